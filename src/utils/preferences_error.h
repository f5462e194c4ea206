#pragma once
// Why a write of the preference store failed: the step that failed, the file or folder it
// concerned, and the system's reason. The player reads it in the interface language when it is
// shown; the log keeps it in English.
#include <QString>

#include "utils/system_reason.h"

struct PreferencesWriteError {
    enum class Step {
        none,               // the write succeeded
        notKeptAside,       // the file did not read whole and cannot be kept aside: not replaced
        creatingFolder,     // its folder is missing and cannot be made
        folderNotWritable,  // nothing can be made in its folder
        lockFile,           // the lock file cannot be made in its folder
        busy,               // another instance of the program holds the lock
        inTheWay,           // something that is no plain file the program can use stands at the
                            // store's path or the lock's (place): a pipe, a device, a folder, a
                            // link that leads to no file, a lock file it cannot open
        writing,            // the new file cannot be written
        readingBack,        // the new file did not read back as it was written
        syncing,            // the new file, or the folder's new entry, did not reach the disk
        replacing,          // the new file cannot take the place of the old one
    };
    Step step = Step::none;
    QString place;  // the file or folder, with the system's separators
    SystemReason reason;

    bool isEmpty() const { return step == Step::none; }
    // What failed and why, in the interface language: "the preferences file … cannot be
    // written (the disk is full)".
    QString text() const;
    QString logText() const;

    bool operator==(const PreferencesWriteError&) const = default;
};
