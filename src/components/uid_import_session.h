#pragma once
// What the import by UID keeps between openings of its dialog: the last successful reply of
// the profile service and the showcased characters' ids by position. It also sends the request,
// so a reply that arrives after the dialog was closed still updates it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "utils/json_fwd.h"

class UidImportSession : public QObject {
    Q_OBJECT
  public:
    explicit UidImportSession(QObject* parent = nullptr);
    ~UidImportSession() override;

    // The text for the field when the dialog opens: the UID typed last in this process, else the
    // stored preference "uid" (which then becomes the one typed last); "" when that is no UID.
    QString initialUid() const;

    // When the profile service of the current data source has no address: that it is not set
    // up and where its address goes; "" when it has one.
    static QString notSetUpText();

    // Stores the UID typed last as the preference "uid" (when not empty), shows the loading bar
    // over `context` and asks the profile service. `replyArrived` runs when the request ends:
    // when a reply arrives, whatever its status, and when none does (the red snack bar then says
    // why: not reached, connection broken off, no answer in time). A reply of status 200 that is
    // no showcase object is told there as one that could not be read, and one that showcases
    // nobody (no list, or an empty one) is kept and told there as such. When the service has no
    // address, nothing is sent and notSetUpText() is left for the caller to show. Returns
    // whether a request was sent.
    bool fetch(QWidget* context, std::function<void()> replyArrived);

    // The last reply of status 200; null before the first.
    const Json* reply() const { return reply_.get(); }
    // The showcased characters of that reply by position ("" where an entry has no usable id).
    const std::vector<std::string>& avatarIds() const { return avatarIds_; }

    // Applies the showcased character at `position` of the current reply as `applyId`.
    bool apply(int position, const std::string& applyId);

  signals:
    void changed();

  private:
    std::shared_ptr<const Json> reply_;
    std::vector<std::string> avatarIds_;
};
