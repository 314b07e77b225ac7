#pragma once

// Root reads every file whatever its mode, and the tests run as root on
// CI. For as long as a WithoutReadingEverything lives, the process gives up
// that right (the capabilities CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH,
// capabilities(7)), as a teacher's account never has it.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace palette::testing {

class WithoutReadingEverything {
public:
    WithoutReadingEverything()
    {
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        syscall(SYS_capget, &header_, saved_);
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        syscall(SYS_capset, &header_, lowered);
    }
    ~WithoutReadingEverything() { syscall(SYS_capset, &header_, saved_); }
    WithoutReadingEverything(const WithoutReadingEverything&) = delete;
    WithoutReadingEverything& operator=(const WithoutReadingEverything&) = delete;

private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
};

} // namespace palette::testing
