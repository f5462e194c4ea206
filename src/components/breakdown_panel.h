#pragma once
// One renderer for the four breakdown panels: a card with the title and, per section of the
// panel's model, the header line, the rows line over the bars line (and a striped third line
// where the model asks for one). Refreshing evaluates the model and updates the widgets in place:
// the section widgets stay, and row and bar widgets are reused by position, so a bar at the same
// place animates from its old width to the new one.
#include <vector>

#include "gui/card.h"
#include "panels/panel_context.h"
#include "panels/panel_view.h"

class QLabel;
class QVBoxLayout;
class BreakdownSection;

class BreakdownPanel : public Card {
    Q_OBJECT
  public:
    using Model = void (*)(const PanelContext&, PanelView&);

    BreakdownPanel(const QString& objectName, Model model, QWidget* parent = nullptr);

    // Evaluates the model on the context and shows the result.
    void refresh(const PanelContext& c);
    const PanelView& view() const { return view_; }

    // The widgets of one section, for tests and the column.
    const BreakdownSection* section(int index) const {
        return sections_.at(static_cast<std::size_t>(index));
    }
    int sectionCount() const { return static_cast<int>(sections_.size()); }
    QString titleText() const;

  private:
    void show(const PanelView& v);

    Model model_;
    PanelView view_;
    QLabel* title_;
    QVBoxLayout* layout_;
    QVBoxLayout* inset_ = nullptr;  // the padded column of the sections that sit in it
    std::vector<BreakdownSection*> sections_;
};
