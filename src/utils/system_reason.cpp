#include "utils/system_reason.h"

#include <array>

#include <QFileDevice>

#include "utils/translator.h"

namespace {
using Kind = SystemReason::Kind;

struct KnownError {
    std::errc error;
    Kind kind;
};
constexpr std::array kKnownErrors{
    KnownError{std::errc::permission_denied, Kind::permissionDenied},
    KnownError{std::errc::operation_not_permitted, Kind::permissionDenied},
    KnownError{std::errc::no_space_on_device, Kind::diskFull},
    KnownError{std::errc::read_only_file_system, Kind::readOnlyDisk},
    KnownError{std::errc::not_a_directory, Kind::fileInTheWay},
    KnownError{std::errc::file_exists, Kind::fileInTheWay},
};

QString systemText(const std::error_code& error) {
    return QString::fromLocal8Bit(error.message()).trimmed();
}
}  // namespace

SystemReason SystemReason::of(const std::error_code& error) {
    if (!error) return {};
    const QString text = systemText(error);
    const std::error_condition condition = error.default_error_condition();
    if (condition.category() == std::generic_category())
        for (const KnownError& known : kKnownErrors)
            if (condition.value() == static_cast<int>(known.error)) return {known.kind, text};
    return {text.isEmpty() ? Kind::none : Kind::other, text};
}

SystemReason SystemReason::of(const QFileDevice& file) {
    const QString text = file.errorString().trimmed();
    if (file.error() == QFileDevice::ResourceError) return {Kind::diskFull, text};
    if (file.error() == QFileDevice::NoError || text.isEmpty() ||
        text == QLatin1String("Unknown error"))
        return {};
    // Qt keeps only the system's text of the error, which is the system's message for the
    // error number: a reason the player can act on is known by that message.
    for (const KnownError& known : kKnownErrors)
        if (text == systemText(std::make_error_code(known.error))) return {known.kind, text};
    return {Kind::other, text};
}

namespace {
// The words of a reason the player can act on: the translation key, and the log's English.
const char* wordsOf(Kind kind) {
    switch (kind) {
        case Kind::none:
        case Kind::other:
            break;
        case Kind::permissionDenied:
            return "permission denied";
        case Kind::diskFull:
            return "the disk is full";
        case Kind::readOnlyDisk:
            return "the disk is read-only";
        case Kind::fileInTheWay:
            return "a file stands where a folder should be";
        case Kind::folderInTheWay:
            return "it is a folder, not a file";
        case Kind::pipeInTheWay:
            return "it is a pipe, not a file";
        case Kind::deviceInTheWay:
            return "it is a device, not a file";
        case Kind::socketInTheWay:
            return "it is a socket, not a file";
        case Kind::linkInTheWay:
            return "it is a link, not a file";
        case Kind::danglingLink:
            return "it is a link that leads to no file";
        case Kind::linkLoop:
            return "it is a link that leads round in a loop";
        case Kind::otherInTheWay:
            return "it is not a file";
    }
    return nullptr;
}
}  // namespace

QString SystemReason::text() const {
    if (const char* words = wordsOf(kind)) return translate(words);
    if (!system.isEmpty()) return system;
    return translate("the system gave no reason");
}

QString SystemReason::logText() const {
    // The same reason as the player reads: a reason known without the system's text is told, not
    // left out.
    if (!system.isEmpty()) return system;
    if (const char* words = wordsOf(kind)) return QString::fromLatin1(words);
    return QStringLiteral("no reason given");
}
