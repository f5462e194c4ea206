#pragma once
// A strip of build cards on the Rizoz Edad page: a progress ring while its list loads (and for
// good when a reply could not be read), why the list did not come when no reply came at all, or
// a horizontally scrolling row of cards in their order. A
// strip can make its cards only as their places scroll into view (the saved builds may be more
// than a hundred).
#include <functional>
#include <vector>

#include <QWidget>

class ListFailureNotice;
class ProgressRing;
class QScrollArea;
struct RequestFault;

class CardStrip : public QWidget {
    Q_OBJECT
  public:
    using Factory = std::function<QWidget*(int index)>;

    // `loadingHeight`: the height of the box that holds the progress ring.
    CardStrip(const QString& name, int loadingHeight, QWidget* parent = nullptr);

    void showLoading();
    // Neither ring nor cards: the strip takes no room.
    void showNothing();
    // In place of the ring: why no list came.
    void showFailure(const RequestFault& fault);
    // `count` cards in a row, card i made by `make(i)`; with `lazy` a card is made when its
    // place first comes into view, else all at once. Every card has the first card's size.
    void showCards(int count, Factory make, bool lazy);

    bool isLoading() const;
    int cardCount() const { return int(cards_.size()); }
    // The cards made so far, in order (nullptr for a place not yet in view).
    const std::vector<QWidget*>& cards() const { return cards_; }
    QScrollArea* row() const { return row_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void make(int index);
    void place(int index, QWidget* card);
    void makeVisible();

    int loadingHeight_;
    QWidget* loadingBox_;
    ProgressRing* ring_;
    ListFailureNotice* notice_;
    QScrollArea* row_;
    QWidget* content_ = nullptr;
    Factory factory_;
    std::vector<QWidget*> cards_;
    QSize slot_;
};
