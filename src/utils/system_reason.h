#pragma once
// Why the system refused a file operation, kept apart from the words that tell it: the player
// reads it in the interface language at the moment it is shown, the log keeps the system's own
// text. The reasons a player can act on (no permission, a full or read-only disk, a file where a
// folder should be, a folder, a pipe, a device, a socket or a link where the program keeps a
// file) are told in the player's words; any other is the system's own text, and a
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
        fileInTheWay,  // a file stands where a folder should be
        // Something that is no plain file stands where the program keeps one of its files; the
        // player is told what it is, so that they know what to move away.
        folderInTheWay,
        pipeInTheWay,
        deviceInTheWay,
        socketInTheWay,
        linkInTheWay,   // a link where the program keeps a plain file (its lock)
        danglingLink,   // a link that leads to no file
        linkLoop,       // links that lead round in a loop
        otherInTheWay,  // something else that is no plain file
        other,          // only the system's text says why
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
