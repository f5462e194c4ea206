#pragma once
// The pager under a list served page by page: a previous-page button, "page/count" and a
// next-page button in three equal parts. It shows what it is given and reports the taps.
#include <QWidget>

#include "utils/list_pager.h"

class QLabel;
class QToolButton;

class PagerBar : public QWidget {
    Q_OBJECT
  public:
    // `width` is the bar's width; the object names of the parts start with `name`
    // ("<name>Previous", "<name>Text", "<name>Next").
    PagerBar(const QString& name, int width, QWidget* parent = nullptr);

    void setView(const PagerView& view);
    QString text() const;

  signals:
    void previousRequested();
    void nextRequested();

  private:
    QToolButton* previous_;
    QLabel* text_;
    QToolButton* next_;
};
