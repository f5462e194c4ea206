/*
 * One shared event filter turns a label's mouse selection on when the pointer enters and off again
 * when it leaves, unless text is still selected.
 */
#include "gui/selectable_text.h"

#include <QEvent>
#include <QLabel>

namespace {
class SelectOnHover : public QObject {
  public:
    static SelectOnHover& instance() {
        // Never deleted, so a label can keep it as its filter for as long as the label lives.
        static SelectOnHover* filter = new SelectOnHover;  // lives for the whole process
        return *filter;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The filter is installed only by makeSelectable, which takes a QLabel.
        auto* label = static_cast<QLabel*>(watched);
        if (event->type() == QEvent::Enter)
            label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        else if (event->type() == QEvent::Leave && !label->hasSelectedText())
            label->setTextInteractionFlags(Qt::NoTextInteraction);
        // Returns false so the label still handles every event itself.
        return false;
    }
};
}  // namespace

void makeSelectable(QLabel* label) {
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    // The I-beam cursor shows from the start, before the label is selectable.
    label->setCursor(Qt::IBeamCursor);
    label->installEventFilter(&SelectOnHover::instance());
}
