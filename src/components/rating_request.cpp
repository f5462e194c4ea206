#include "components/rating_request.h"

#include <QWidget>

#include "gui/http_client.h"
#include "gui/snack_bar.h"
#include "utils/artifact_rating.h"
#include "utils/installation_settings.h"
#include "utils/logging.h"

void fetchstat(QObject* context, std::function<void()> ready) {
    const QUrl url = ratingRequestUrl(installationSettings());
    if (url.isEmpty()) {
        // Not configured: as a reply with a failed status, so the card still opens, and the
        // player is told why it shows no grades.
        applyRatingReply(-1, {});
        if (ready) ready();
        if (auto* widget = qobject_cast<QWidget*>(context))
            showNotSetUpSnackBar(widget, OutsideService::ratingService);
        return;
    }
    // The query is the build the player asked about; a name and password in the address are not.
    logger().info(url.toString(QUrl::FullyEncoded | QUrl::RemoveUserInfo).toStdString());
    HttpClient::instance().get(
        url, {}, context,
        [context, asked = ratingQueryItems(), ready = std::move(ready)](const HttpReply& reply) {
            if (!reply.received()) {
                // No grades, so no card: the player is told why nothing opened.
                logger().info("artifact rating: " + reply.error.toStdString());
                if (auto* widget = qobject_cast<QWidget*>(context))
                    showRequestFailedSnackBar(widget, OutsideService::ratingService, reply.fault());
                return;
            }
            logger().info(reply.bodyForLog());
            // The build changed while the grades were on their way: they grade artifacts the
            // card would not show. The card waits for the grades of the build it shows.
            if (ratingQueryItems() != asked) {
                logger().info("artifact rating: the build changed; asked again");
                fetchstat(context, ready);
                return;
            }
            std::string error;
            const RatingOutcome outcome = applyRatingReply(
                reply.status, std::string_view(reply.body.constData(), reply.body.size()), &error);
            if (outcome == RatingOutcome::failed) {
                // A reply that holds no grades: no card either, and the player is told why.
                logger().info("artifact rating: " + error);
                if (auto* widget = qobject_cast<QWidget*>(context))
                    showRequestFailedSnackBar(widget, OutsideService::ratingService,
                                              HttpFailure::unreadable);
                return;
            }
            if (ready) ready();
        });
}
