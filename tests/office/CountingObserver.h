#pragma once

#include "LinkObserver.h"

#include <atomic>
#include <functional>

namespace doclink::testing {

// What crossed a link's connections to the office so far. Every message
// that comes back answers a call that waited for it: one round trip.
struct Traffic {
    long connections = 0;
    long messagesSent = 0;
    long messagesReceived = 0;
};

// Counts a link's connections and messages, remembers which way its last
// click went, and runs `beforeCall` (when set) before every call the link
// makes into the office, on the link's worker thread: a test freezes the
// office or fails the click there.
class CountingObserver : public LinkObserver {
public:
    std::function<void()> beforeCall;

    Traffic Counted() const { return {connections_, messagesSent_, messagesReceived_}; }
    // True when the last click or reading went through the insertion
    // component.
    bool ThroughComponent() const { return throughComponent_; }

    void BeforeCall() override
    {
        if (beforeCall)
            beforeCall();
    }
    void Connected() override { ++connections_; }
    void MessageSent() override { ++messagesSent_; }
    void MessageReceived() override { ++messagesReceived_; }
    void Route(bool throughComponent) override { throughComponent_ = throughComponent; }

private:
    std::atomic<long> connections_{0};
    std::atomic<long> messagesSent_{0};
    std::atomic<long> messagesReceived_{0};
    std::atomic<bool> throughComponent_{false};
};

} // namespace doclink::testing
