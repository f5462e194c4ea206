#pragma once
// A collapsible section: a title row that opens and closes the body below it. The open state
// belongs to the widget, so refreshing the content never changes it.
#include <QWidget>

class QToolButton;
class QVBoxLayout;

class ExpansionTile : public QWidget {
    Q_OBJECT
  public:
    ExpansionTile(const QString& titleKey, bool expanded, QWidget* parent = nullptr);

    QWidget* body() const { return body_; }
    QVBoxLayout* bodyLayout() const { return bodyLayout_; }
    bool isExpanded() const;
    void setExpanded(bool expanded);
    QString titleKey() const { return titleKey_; }
    // The title follows the interface language.
    void retranslate();

  private:
    QString titleKey_;
    QToolButton* header_;
    QWidget* body_;
    QVBoxLayout* bodyLayout_;
};
