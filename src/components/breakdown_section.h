#pragma once
// One section of a breakdown panel: a gap, the header line, the block with the rows line, the
// bars line and the striped line, and a gap after. Rows and bars are pooled: a refresh reuses
// the widgets at each position, shows as many as the section has and hides the rest.
#include <QWidget>
#include <vector>

#include "panels/panel_view.h"

class QLabel;
class QHBoxLayout;
class BreakdownBar;
class LineScrollArea;
class StatRowWidget;

class BreakdownSection : public QWidget {
    Q_OBJECT
  public:
    explicit BreakdownSection(QWidget* parent = nullptr);
    void show(const SectionView& s);

    QString headerText() const;
    bool headerShown() const;
    // The shown rows and bars, in order.
    std::vector<const StatRowWidget*> rows() const;
    std::vector<const BreakdownBar*> bars() const;
    const BreakdownBar* stripe() const;
    bool linesShown() const;

  private:
    QWidget* gapBefore_;
    QLabel* header_;
    LineScrollArea* block_;
    QWidget* rowsLine_;
    QHBoxLayout* rowsLayout_;
    QWidget* barsLine_;
    QHBoxLayout* barsLayout_;
    BreakdownBar* stripe_;
    QWidget* gapAfter_;
    std::vector<StatRowWidget*> rowPool_;
    std::vector<BreakdownBar*> barPool_;
    std::size_t rowsShown_ = 0;
    std::size_t barsShown_ = 0;
};
