#pragma once

#include "BoundedWorker.h"
#include "DocumentLink.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

namespace doclink {

// Raised once a click is called off. The click's job holds it and checks it
// before every call it makes; the caller raises it when it stops waiting.
using CalledOffFlag = std::shared_ptr<std::atomic<bool>>;

// One click on the word processor, the same rule for every link:
// - the click's calls run on `worker` (made at the first click), off the
//   window's thread; `wait` waits for the worker until a deadline while the
//   window's own events are served, and says whether it finished;
// - a click called off earlier may still wait on a hung word processor:
//   this one waits its turn within its own time limit and sends nothing
//   before;
// - a click that does not finish within `limit` is called off: `callOff`
//   is told through the flag the job was given, so that the job makes no
//   further call and takes back what the word processor carries out later;
// - only input is held back during a wait, so nothing but a program of our
//   own making can start a click while another waits.
// `who` names the word processor in the errors ("Word", "the office").
// `startJob(calledOff)` gives the job, which owns copies of everything it
// touches: it may outlive this call and even the link.
template <typename Wait, typename StartJob, typename CallOff>
void RunBoundedClick(bool& waiting, std::unique_ptr<BoundedWorker>& worker, std::chrono::milliseconds limit,
                     const std::string& who, Wait wait, StartJob startJob, CallOff callOff)
{
    if (waiting)
        throw DocumentLinkError("another insertion is still waiting for " + who);
    struct Waiting {
        bool& flag;
        explicit Waiting(bool& flag) : flag(flag) { flag = true; }
        ~Waiting() { flag = false; }
    } waitingNow(waiting);

    const auto deadline = std::chrono::steady_clock::now() + limit;
    if (!worker)
        worker = std::make_unique<BoundedWorker>();
    if (!wait(*worker, deadline))
        throw DocumentLinkError(who + " still did not answer a click it was sent before; nothing was sent",
                                FailureReason::NotAnswering);

    const CalledOffFlag calledOff = std::make_shared<std::atomic<bool>>(false);
    worker->Start(startJob(calledOff));
    if (wait(*worker, deadline)) {
        worker->TakeFailure();
        return;
    }
    callOff(calledOff);
    throw DocumentLinkError(who + " did not answer within " + std::to_string(limit.count())
                                + " ms; the click was called off and is taken back if it is carried out later",
                            FailureReason::NotAnswering);
}

} // namespace doclink
