#include "BusyWait.h"

namespace doclink {

namespace {

class RetryingFilter final : public IMessageFilter {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (iid == IID_IUnknown || iid == IID_IMessageFilter) {
            *object = static_cast<IMessageFilter*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG left = InterlockedDecrement(&references_);
        if (left == 0)
            delete this;
        return left;
    }

    // Calls into the palette are served as usual.
    DWORD STDMETHODCALLTYPE HandleInComingCall(DWORD, HTASK, DWORD, LPINTERFACEINFO) override
    {
        return SERVERCALL_ISHANDLED;
    }
    // Returning a pause of 100 ms or more makes COM wait that long and try
    // again; -1 cancels the call, which then fails with RPC_E_CALL_REJECTED.
    DWORD STDMETHODCALLTYPE RetryRejectedCall(HTASK, DWORD elapsed, DWORD) override
    {
        if (elapsed >= static_cast<DWORD>(kBusyWait.count()))
            return static_cast<DWORD>(-1);
        return static_cast<DWORD>(kBusyRetryPause.count());
    }
    // Window messages that arrive while a call waits are dispatched, so the
    // palette keeps painting.
    DWORD STDMETHODCALLTYPE MessagePending(HTASK, DWORD, DWORD) override { return PENDINGMSG_WAITDEFPROCESS; }

private:
    LONG references_ = 1;
};

} // namespace

BusyWordFilter::BusyWordFilter() : filter_(new RetryingFilter)
{
    registered_ = SUCCEEDED(CoRegisterMessageFilter(filter_, &previous_));
}

BusyWordFilter::~BusyWordFilter()
{
    if (registered_) {
        IMessageFilter* ours = nullptr;
        CoRegisterMessageFilter(previous_, &ours);
        if (ours)
            ours->Release();
    }
    if (previous_)
        previous_->Release();
    filter_->Release();
}

} // namespace doclink
