#pragma once

#include <windows.h>

#include <chrono>

namespace doclink {

// How long a call that Word rejects because it is busy (a dialog, a menu
// or the Backstage view open) is tried again before the click fails, and
// the pause between tries.
inline constexpr std::chrono::milliseconds kBusyWait{3000};
inline constexpr std::chrono::milliseconds kBusyRetryPause{100};

// Whether `result` says the callee is busy and the call may be tried again.
inline bool IsBusyRejection(HRESULT result)
{
    return result == RPC_E_CALL_REJECTED || result == RPC_E_SERVERCALL_RETRYLATER;
}

// Registers, while it lives, a COM message filter on the calling thread
// (a single-threaded apartment) that retries calls the callee rejects for
// up to kBusyWait, then lets them fail with RPC_E_CALL_REJECTED
// ("IMessageFilter::RetryRejectedCall method (objidl.h)",
// "CoRegisterMessageFilter function (objbase.h)"). The filter it replaces
// is put back afterwards.
class BusyWordFilter {
public:
    BusyWordFilter();
    ~BusyWordFilter();
    BusyWordFilter(const BusyWordFilter&) = delete;
    BusyWordFilter& operator=(const BusyWordFilter&) = delete;

private:
    IMessageFilter* filter_ = nullptr;
    IMessageFilter* previous_ = nullptr;
    bool registered_ = false;
};

} // namespace doclink
