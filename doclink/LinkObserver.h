#pragma once

namespace doclink {

// Watches a document link at work: the calls it makes into the word
// processor, the messages its connection carries, and which way a click
// goes. A link has none unless one is given; the tests and the benchmark
// give one to count round trips, to time a click, or to step in before a
// call. The callbacks come on the link's worker thread, the message ones on
// whichever thread the connection reads and writes on, so an observer
// counts with atomics.
class LinkObserver {
public:
    virtual ~LinkObserver() = default;

    // Before every call the link makes into the word processor. What it
    // throws fails the click, as a refused call would.
    virtual void BeforeCall() { }
    // The link made a new connection to the word processor.
    virtual void Connected() { }
    // A message went out on the connection, and one came back: every message
    // that comes back answers a call that waited for it, one round trip.
    virtual void MessageSent() { }
    virtual void MessageReceived() { }
    // The click or reading about to be made goes through the word
    // processor's insertion component in one call (true) or call by call
    // over the connection (false).
    virtual void Route(bool /*throughComponent*/) { }
};

} // namespace doclink
