#include "components/build_actions.h"

#include <exception>

#include <QClipboard>
#include <QGuiApplication>
#include <QHostAddress>
#include <QLabel>
#include <QLocale>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/main_frame.h"
#include "gui/action_icons.h"
#include "gui/http_client.h"
#include "gui/overlay_host.h"
#include "gui/snack_bar.h"
#include "gui/theme.h"
#include "gui/url_opener.h"
#include "utils/build_record_reader.h"
#include "utils/build_record_writer.h"
#include "utils/build_share.h"
#include "utils/element_type.h"
#include "utils/installation_settings.h"
#include "utils/log_secrets.h"
#include "utils/logging.h"
#include "utils/number_text.h"
#include "utils/preferences.h"
#include "utils/preferences_notice.h"
#include "utils/saved_builds.h"
#include "utils/store_turns.h"
#include "utils/translator.h"
#include "variables/switches.h"

namespace {
MainFrame* frameOf(QWidget* context) {
    for (QWidget* w = context; w; w = w->parentWidget())
        if (auto* frame = qobject_cast<MainFrame*>(w)) return frame;
    return nullptr;
}

// Why a pasted text is not a build, in the player's language; the record's key names stay as
// they are written.
QString buildRecordErrorText(const BuildRecordResult& result) {
    if (result.errorKey.empty()) return QString::fromStdString(result.error);
    const QString words = translate(QString::fromStdString(result.errorKey));
    QStringList a;
    for (const std::string& argument : result.arguments) a << QString::fromStdString(argument);
    switch (a.size()) {
        case 0: return words;
        case 1: return words.arg(a[0]);
        case 2: return words.arg(a[0], a[1]);
        default: return words.arg(a[0], a[1], a[2]);
    }
}

// The build page that a share link starts with, in the message that says it is not set up.
constexpr const char* kBuildPageNameKey = "The calculator site's build page";
constexpr const char* kBuildPageSetting = "sites/site_build_page";

// From the POST of a share until its reply, failure or deadline.
bool shareOnItsWay = false;

bool isLoopbackHost(const QString& host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// Saves the build record, and tells whether it is saved.
void saveBuildNow(QWidget* context, const QString& record) {
    try {
        // The store logs a failed write; the player sees why, and the list stays as it was.
        const PreferencesWriteError error = saveBuildRecord(preferences(), record);
        auto message =
            preferencesWriteMessageMaker(preferences(), "Your build could not be saved: %1", error);
        if (message) {
            showErrorSnackBar(context, std::move(message));
            return;
        }
        showSavedSnackBar(
            context,
            QStringLiteral("Your build is saved.Please check your saved builds in Rizoz Edad"));
    } catch (const std::exception& e) {
        logger().error(e);
        showErrorSnackBar(context,
                          [what = QString::fromUtf8(e.what())] { return errorText(what); });
    }
}
}  // namespace

PasteOutcome pasteBuild(QWidget* context, bool acceptAccessCode) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasText() || data->text().isEmpty()) return PasteOutcome::nothing;
    const QString text = data->text();

    // A code copied from a message often brings a blank or a line break along. The pasted text
    // is logged without the code (the logger cuts the token out of it as out of every line).
    const QString accessCode = installationSettings().accessCode();
    const bool isAccessCode = !accessCode.isEmpty() && text.trimmed() == accessCode;
    logger().info(clipForLog(withoutAccessCode(text.toStdString(), accessCode.toStdString())));
    logger().info(QLocale::system().name());

    if (acceptAccessCode && isAccessCode) {
        if (MainFrame* frame = frameOf(context)) {
            frame->activateSpoilerMode();
        } else {
            switches().spoilermode = true;
            logger().info("spoilermode:true");
            showErrorSnackBar(context, QStringLiteral("Unreleased Content Mode Activated"));
        }
        return PasteOutcome::accessCode;
    }

    const BuildRecordResult result = applyBuildRecordText(text.toStdString());
    if (result.ok) {
        showSnackBar(context, {QStringLiteral("Build applied")});
        return PasteOutcome::applied;
    }
    logger().info(result.error);
    showErrorSnackBar(context,
                      [result] { return errorText(buildRecordErrorText(result)); });
    return PasteOutcome::failed;
}

void saveBuild(QWidget* context) {
    // The build as it is now; written, and told, once the store is free of the start's cut.
    std::string record;
    try {
        record = exportdataText();
    } catch (const std::exception& e) {
        logger().error(e);
        showErrorSnackBar(context,
                          [what = QString::fromUtf8(e.what())] { return errorText(what); });
        return;
    }
    storeturns::whenFree(context, [context, record = std::move(record)] {
        saveBuildNow(context, QString::fromStdString(record));
    });
}

QString shareBuildAddress() {
    const QUrl url =
        HttpClient::join(installationSettings().contentServer(), QStringLiteral("/api/dbuilds/"));
    if (url.isEmpty() || !url.isValid()) return {};
    if (url.scheme() == QLatin1String("https")) return url.toString();
    if (url.scheme() == QLatin1String("http") && isLoopbackHost(url.host())) return url.toString();
    return {};
}

void shareBuild(QWidget* context) {
    // A second tap while a share is on its way would store the build twice.
    if (shareOnItsWay) return;
    const QString address = shareBuildAddress();
    if (address.isEmpty()) {
        // The access token never goes out in clear: an address that is not https is refused.
        const bool insecure = !installationSettings().contentServer().isEmpty();
        if (insecure)
            logger().error("share: the content server is not https; the build is not sent");
        showNotSetUpSnackBar(context, OutsideService::contentServer, insecure);
        return;
    }
    std::string body;
    try {
        body = shareRequestBody(switches().currentcharacter, exportdataText());
    } catch (const std::exception& e) {
        logger().error(e);
        return;
    }
    const HttpClient::Headers headers{
        {"content-type", "application/json; charset=UTF-8"},
        {"Authorization", "Bearer " + installationSettings().contentToken().toUtf8()},
    };
    // The reply ends the share even when the window that asked is gone, so that the next tap
    // shares again; what it shows goes to that window only while it lives.
    const QPointer<QWidget> where(context);
    shareOnItsWay = HttpClient::instance().post(
        QUrl(address), QByteArray::fromStdString(body), headers, nullptr,
        [where](const HttpReply& reply) {
            shareOnItsWay = false;
            QWidget* context = where.data();
            if (!context) return;
            // No reply: why, in place of the progress message.
            if (!reply.received()) {
                showRequestFailedSnackBar(context, OutsideService::contentServer, reply.fault());
                return;
            }
            hideCurrentSnackBar(context);
            logger().info(reply.bodyForLog());
            if (reply.status != 200) {
                showErrorSnackBar(context, [status = reply.status] {
                    return translateJoined("Failed to post ",
                                           QString::fromStdString(numtext::integer(status)));
                });
                return;
            }
            const auto number = sharedBuildNumber(reply.body.toStdString());
            if (!number) {
                // Stored or not, there is no link to give: the player is told, not left waiting.
                logger().info("share: the reply holds no build number");
                showRequestFailedSnackBar(context, OutsideService::contentServer,
                                          HttpFailure::unreadable);
                return;
            }
            showShareLinkDialog(context, QString::fromStdString(*number));
        });
    if (shareOnItsWay) showProgressSnackBar(context);
}

QString shareLink(const QString& buildNumber) {
    const QString page =
        Translator::instance().localisedAddress(installationSettings().siteBuildPage());
    if (page.isEmpty()) return {};
    return page + buildNumber;
}

QWidget* showShareLinkDialog(QWidget* context, const QString& buildNumber) {
    OverlayHost* host = OverlayHost::of(context);
    if (!host) return nullptr;
    const QString link = shareLink(buildNumber);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("shareLinkContent"));
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(0);
    auto* text = new QLabel(link.isEmpty() ? buildNumber : link);
    text->setObjectName(QStringLiteral("shareLinkText"));
    text->setProperty("inputText", "small");
    text->setTextFormat(Qt::PlainText);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setWordWrap(true);
    layout->addWidget(text);

    const QColor primary = QColor::fromRgba(ThemeController::instance().scheme().primary);
    auto makeButton = [&](const char* name, const char* key, ActionIcon icon) {
        auto* button = new QPushButton(actionIcon(icon, primary), QString());
        button->setObjectName(QString::fromLatin1(name));
        followLanguage(button, [button, key] {
            button->setText(translate(key));
            button->setAccessibleName(button->text());
        });
        button->setCursor(Qt::PointingHandCursor);
        button->setEnabled(!link.isEmpty());
        layout->addSpacing(10);
        layout->addWidget(button);
        return button;
    };
    QPushButton* open = makeButton("openLinkButton", "Open Link", ActionIcon::link);
    QPushButton* copy = makeButton("copyLinkButton", "Copy Link", ActionIcon::copy);
    if (link.isEmpty()) {
        // The disabled buttons would say nothing: what is not set up and where its address goes.
        auto* notice = new QLabel;
        notice->setObjectName(QStringLiteral("shareLinkNotice"));
        notice->setTextFormat(Qt::PlainText);
        notice->setWordWrap(true);
        notice->setTextInteractionFlags(Qt::TextSelectableByMouse);  // the path can be copied
        // Wide enough for a few words a line; a word-wrapped label alone would ask for little.
        notice->setMinimumWidth(notice->fontMetrics().averageCharWidth() * 44);
        notice->setStyleSheet(
            QStringLiteral("color: %1;").arg(QColor::fromRgba(paletteColor("red", "700")).name()));
        followLanguage(notice, [notice] {
            notice->setText(notSetUpMessage(QString::fromLatin1(kBuildPageNameKey),
                                            QString::fromLatin1(kBuildPageSetting)));
        });
        layout->addSpacing(10);
        layout->addWidget(notice);
    }
    QObject::connect(open, &QPushButton::clicked, content, [link] {
        // A link the system cannot open ends the action without a message.
        if (!openExternalUrl(QUrl(link))) logger().info("Could not launch " + link.toStdString());
    });
    QObject::connect(copy, &QPushButton::clicked, content, [content, link] {
        QGuiApplication::clipboard()->setText(link);
        showSnackBar(content, {QStringLiteral("Copied to your clipboard !")});
    });
    return host->showDialog(content, QStringLiteral("Share Link:"));
}
