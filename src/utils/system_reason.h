#pragma once
// Why the system refused a file operation, kept apart from the words that tell it: the player
// reads it in the interface language at the moment it is shown, the log keeps the system's own
// text. The reasons a player can act on (no permission, a full or read-only disk, a file where a
// folder should be or the other way round, a file of somebody else's where the program would
// make its own) are told in the player's words; any other is the system's own text, and a
// failure without one says that the system gave no reason.
#include <system_error>

#include <QString>

class QFileDevice;

struct SystemReason {
    enum class Kind {
        none,  // the system gave no reason
        permissionDenied,
        diskFull,
        readOnlyDisk,
        fileInTheWay,    // a file stands where a folder should be
        folderInTheWay,  // a folder stands where a file should be
        foreignFile,     // a file the program did not make stands where it would make its own
        other,           // only the system's text says why
    };
    Kind kind = Kind::none;
    QString system;  // the system's own text; empty when it gave none

    static SystemReason of(const std::error_code& error);
    // The last failure of a file: Qt keeps no more of it than its kind and the system's text.
    static SystemReason of(const QFileDevice& file);

    // In the interface language.
    QString text() const;
    // For the log: the system's text, or what is known without it.
    QString logText() const;

    bool operator==(const SystemReason&) const = default;
};
