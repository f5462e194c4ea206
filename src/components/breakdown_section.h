#pragma once
// One section of a breakdown panel: a gap, the header line, the legend (the stat rows, wrapped
// onto as many lines as the panel's width needs), the block with the bars line and the striped
// line (which scrolls sideways where the bars are longer than the panel), and a gap after. Rows
// and bars are pooled: a refresh reuses the widgets at each position, shows as many as the
// section has and hides the rest.
#include <QWidget>
#include <vector>

#include "panels/panel_view.h"

class QLabel;
class QHBoxLayout;
class BreakdownBar;
class FlowLayout;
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
    FlowLayout* rowsLayout_;
    QWidget* barsLine_;
    QHBoxLayout* barsLayout_;
    BreakdownBar* stripe_;
    QWidget* gapAfter_;
    std::vector<StatRowWidget*> rowPool_;
    std::vector<BreakdownBar*> barPool_;
    std::size_t rowsShown_ = 0;
    std::size_t barsShown_ = 0;
};
