#pragma once
// The skill damage panel of the main window: up to four boxes (normal attack, skill, burst,
// reactions) of damage rows on a light red ground that scrolls. It reads the build state, the
// switches and the results after every change (at most once per event-loop turn) and on every
// change of language, and updates its rows in place.
#include <QWidget>
#include <array>

#include "panels/skill_damage/skill_view.h"

class QLabel;
class StateNotifier;

namespace skillpanel {
class RowColumn;
struct RowLabels;

// One box: a white rounded card with its title and its rows.
class SkillBox : public QWidget {
    Q_OBJECT
  public:
    explicit SkillBox(QWidget* parent = nullptr);
    void showBox(const BoxView& box, const RowLabels& labels);
    QString titleText() const;
    RowColumn* rows() const { return rows_; }
    // The white face that the box draws; its content stays inside it.
    QRect face() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QLabel* title_;
    RowColumn* rows_;
};
}  // namespace skillpanel

class SkillDamagePanel : public QWidget {
    Q_OBJECT
  public:
    explicit SkillDamagePanel(QWidget* parent = nullptr);

    // Reads the state now (the panel also does this by itself after every change).
    void refresh();

    const skillpanel::SkillPanelView& view() const { return view_; }
    skillpanel::SkillBox* box(skillpanel::Box b) const {
        return boxes_[static_cast<std::size_t>(b)];
    }
    int refreshCount() const { return refreshes_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    skillpanel::SkillPanelView view_;
    std::array<skillpanel::SkillBox*, 4> boxes_{};
    StateNotifier* notifier_;
    int refreshes_ = 0;
    bool refreshQueued_ = false;
};
