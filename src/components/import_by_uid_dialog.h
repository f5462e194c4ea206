#pragma once
// The import dialog: a field for the player's UID, the countdown button that asks the profile
// service, the showcased characters as a row of pictures (a tap applies one to the build), the
// help text and the service's logo band. When the profile service has no address, a tap says so
// inside the dialog, where the player is looking, not in the window's snack bar at the bottom
// edge. Its lists live in the session, so reopening the dialog shows the last ones again.
#include <QPointer>
#include <QWidget>

class KavrelTimerButton;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QScrollArea;
class UidImportSession;

class ImportByUidDialog : public QWidget {
    Q_OBJECT
  public:
    ImportByUidDialog(UidImportSession& session, QWidget* parent = nullptr);

    KavrelTimerButton* button() const { return button_; }
    QLineEdit* field() const { return field_; }
    // Says, inside the dialog, that the profile service is not set up (hidden otherwise).
    QLabel* notice() const { return notice_; }

  private:
    bool onTap();
    void retranslate();
    void rebuildAvatars();
    void applyTheme();

    UidImportSession& session_;
    QLineEdit* field_;
    KavrelTimerButton* button_;
    QScrollArea* row_;
    QWidget* rowContent_;
    QHBoxLayout* rowLayout_;
    QLabel* notice_;
    QLabel* help_;
    QLabel* hint_;
    QLabel* importLabel_;  // the button's label, in the ink of its fill
    QWidget* band_;
};

// Opens the dialog over the window that holds `context`.
void showImportUIDDialog(QWidget* context, UidImportSession& session);
