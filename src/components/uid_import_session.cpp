#include "components/uid_import_session.h"

#include "calculator/global_state.h"
#include "gui/http_client.h"
#include "gui/snack_bar.h"
#include "utils/installation_settings.h"
#include "utils/json.h"
#include "utils/logging.h"
#include "utils/number_text.h"
#include "utils/preference_keys.h"
#include "utils/preferences.h"
#include "utils/showcase_apply.h"
#include "utils/store_review.h"
#include "utils/store_turns.h"
#include "utils/translator.h"
#include "utils/uid_import.h"
#include "variables/switches.h"

UidImportSession::UidImportSession(QObject* parent) : QObject(parent) {}
UidImportSession::~UidImportSession() = default;

QString UidImportSession::initialUid() const {
    std::string& last = switches().lastuid;
    if (last.empty()) {
        // The preference file is outside input: only a UID is taken from it.
        const std::string stored =
            preferences().text(prefkey::uid).value_or(QString()).toStdString();
        last = isValidUid(stored) ? stored : std::string();
    }
    return QString::fromStdString(last);
}

QString UidImportSession::notSetUpText() {
    const OutsideService service = uidRequestService(GlobalState::instance().cnMode());
    return installationSettings().address(service).isEmpty() ? notSetUpMessage(service) : QString();
}

bool UidImportSession::fetch(QWidget* context, std::function<void()> replyArrived) {
    const bool cnMode = GlobalState::instance().cnMode();
    if (installationSettings().address(uidRequestService(cnMode)).isEmpty()) return false;
    const QString uid = QString::fromStdString(switches().lastuid);
    if (!uid.isEmpty())
        storeturns::whenFree(this, [uid] { preferences().setText(prefkey::uid, uid); });
    const QUrl url = uidRequestUrl(uid, cnMode, installationSettings());
    if (url.isEmpty()) {
        // An address that is not one: as a request that got no reply.
        logger().info("import from uid: no request sent");
        return false;
    }
    showProgressSnackBar(context);
    // The window's snack bar, also when the dialog has been closed before the reply arrives.
    const QPointer<QWidget> where(context ? context->window() : nullptr);
    HttpClient::instance().get(
        url, {{QByteArrayLiteral("user-agent"), uidUserAgent()}}, this,
        [this, where, service = uidRequestService(cnMode),
         done = std::move(replyArrived)](const HttpReply& reply) {
            if (!reply.received()) {
                // No reply ends the request as a reply would, and says why nothing came.
                logger().info("import from uid: " + reply.error.toStdString());
                if (where) showRequestFailedSnackBar(where, service, reply.fault());
                if (done) done();
                return;
            }
            if (where) hideCurrentSnackBar(where);
            if (done) done();
            if (reply.status != 200) {
                if (where)
                    showErrorSnackBar(where, [status = reply.status] {
                        return translateJoined(
                            "Failed to get ", QString::fromStdString(numtext::integer(status)));
                    });
                return;
            }
            auto parsed = parseShowcaseReply(reply.body);
            if (!parsed) {
                // The button is back to "import": without a word the player would not know that
                // the import failed. The list and the last reply stay as they were.
                logger().info("import from uid: the reply is not a showcase object");
                if (where) showRequestFailedSnackBar(where, service, HttpFailure::unreadable);
                return;
            }
            reply_ = std::make_shared<const Json>(std::move(*parsed));
            if (const auto list = reply_->find("avatarInfoList"); list != reply_->end())
                logger().debug(clipForLog(list->dump()));
            // Positions of an earlier, longer reply are dropped: they do not exist in this one.
            avatarIds_ = showcasedAvatarIds(*reply_);
            emit changed();
            // Kept like any reply, but nobody is showcased: without a word the empty strip would
            // read as an import that worked. Entries the catalogue does not know are a showcase
            // all the same; the strip leaves them out as it always has.
            if (avatarIds_.empty()) {
                logger().info("import from uid: the reply showcases no characters");
                if (where)
                    showErrorSnackBar(where, [service] { return noShowcaseMessage(service); });
            }
            inappreview(this);
        });
    return true;
}

bool UidImportSession::apply(int position, const std::string& applyId) {
    if (!reply_) return false;
    const auto keep =
        reply_;  // the apply may start a new fetch's reply handling later; keep this one
    return setPanelFromUid(*keep, position, applyId);
}
