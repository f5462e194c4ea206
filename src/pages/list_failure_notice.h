#pragma once
// What a list of the content server shows in place of its progress ring when no list came (no
// reply, or one that holds none): why, in the words of the red snack bar, kept in the interface
// language. Hidden until a fault is set.
#include <QLabel>

#include "gui/http_client.h"

class ListFailureNotice : public QLabel {
    Q_OBJECT
  public:
    explicit ListFailureNotice(const QString& objectName, QWidget* parent = nullptr);

    // Shows why the list did not come.
    void showFailure(const RequestFault& fault);

  private:
    void retranslate();
    RequestFault fault_;
};
