#pragma once
// File permissions as a plain user meets them, in the calling thread: while one of these lives,
// the superuser's power to write into any folder is set aside (Linux keeps it per thread), so a
// test of a read-only folder runs as root too, as on CI. Elsewhere nothing changes: the test
// checks whether the folder still takes a file, and skips when it does.
#if defined(__linux__)
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

class PlainUserFiles {
  public:
    PlainUserFiles() {
#if defined(__linux__)
        if (syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct plain[2] = {saved_[0], saved_[1]};
        plain[0].effective &=
            ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        changed_ = syscall(SYS_capset, &header_, plain) == 0;
#endif
    }
    ~PlainUserFiles() {
#if defined(__linux__)
        if (changed_) syscall(SYS_capset, &header_, saved_);
#endif
    }
    PlainUserFiles(const PlainUserFiles&) = delete;
    PlainUserFiles& operator=(const PlainUserFiles&) = delete;

  private:
#if defined(__linux__)
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool changed_ = false;
#endif
};
