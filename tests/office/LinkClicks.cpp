// Clicks catalogue texts into the active document of an office through the
// palette's link, alone in its process as the palette is, and reports what
// it measured on standard output:
//
//   path component|remote     the way the link typed the last click
//   connections N              connections the link made to the office
//   round-trips R              calls that waited for an answer, per click
//   click MS                   one line per timed click, in milliseconds
//   in-link MS                 one line per timed click: the part of it
//                              before its first message went out and after
//                              its last answer came back, in milliseconds
//
//   glyphboard_link_clicks PIPE click|read|expression CLICKS [WARM-UP [PAUSE-MS]]
//
// With "read" each click reads the selection of the active document instead
// (as saving it as an expression does); with "expression" it types a whole
// expression of ten runs. The link goes the way the office offers: through
// the insertion component when the office has the extension.
//
// PAUSE-MS, untimed, before every click lets the office finish the idle
// work the click before it started, as it does between a person's clicks.
//
// A paragraph break, not timed, follows every 40th text, so that the
// paragraphs stay as long as a line of mathematics.

#include "CatalogueTexts.h"
#include "CountingObserver.h"
#include "LibreOfficeDocumentLink.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kSymbolsPerParagraph = 40;

using Clock = std::chrono::steady_clock;

// Counts as the tests' observer does, and notes when a click's first message
// went out and its last answer came back.
class TimingObserver final : public doclink::testing::CountingObserver {
public:
    void MessageSent() override
    {
        CountingObserver::MessageSent();
        const std::lock_guard lock(mutex_);
        if (!sentFirst_)
            firstSent_ = Clock::now();
        sentFirst_ = true;
    }
    void MessageReceived() override
    {
        CountingObserver::MessageReceived();
        const std::lock_guard lock(mutex_);
        lastReceived_ = Clock::now();
    }

    // Starts a click afresh.
    void Restart()
    {
        const std::lock_guard lock(mutex_);
        sentFirst_ = false;
        lastReceived_ = {};
    }
    // From the click's first message to its last answer; zero without one.
    Clock::duration Exchange() const
    {
        const std::lock_guard lock(mutex_);
        return sentFirst_ && lastReceived_ > firstSent_ ? lastReceived_ - firstSent_ : Clock::duration::zero();
    }

private:
    mutable std::mutex mutex_;
    bool sentFirst_ = false;
    Clock::time_point firstSent_;
    Clock::time_point lastReceived_;
};

struct Timed {
    double click;
    double inLink;
};

// One click of `action` with the catalogue cell `cell`.
void Click(doclink::LibreOfficeDocumentLink& link, const std::string& action,
           const doclink::testing::CatalogueText& cell)
{
    if (action == "read") {
        link.ReadSelection();
    } else if (action == "expression") {
        std::vector<doclink::TextRun> runs;
        for (int run = 0; run < 10; ++run)
            runs.push_back(
                {run % 2 ? std::u16string(u"\u0633") : cell.text, run % 2 ? doclink::kTextFont : cell.font});
        link.TypeRuns(runs, cell.text);
    } else {
        link.TypeInFont(cell.text, cell.font, false, cell.text);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const std::string action = argc > 2 ? argv[2] : "";
    if (argc < 4 || (action != "click" && action != "read" && action != "expression")) {
        std::fprintf(stderr, "usage: %s PIPE click|read|expression CLICKS [WARM-UP [PAUSE-MS]]\n", argv[0]);
        return 2;
    }
    const int clicks = std::atoi(argv[3]);
    const int warmUp = argc > 4 ? std::atoi(argv[4]) : 0;
    const std::chrono::milliseconds pause(argc > 5 ? std::atoi(argv[5]) : 0);

    std::vector<doclink::testing::CatalogueText> catalogue;
    for (auto& cell : doclink::testing::ReadCatalogue())
        if (!cell.text.empty())
            catalogue.push_back(std::move(cell));

    const auto observer = std::make_shared<TimingObserver>();
    doclink::LibreOfficeDocumentLink::Options options;
    options.pipeName = argv[1];
    options.observer = observer;
    doclink::LibreOfficeDocumentLink link(options);

    std::vector<Timed> timed;
    doclink::testing::Traffic before;
    try {
        for (int i = 0; i < warmUp + clicks; ++i) {
            if (i == warmUp)
                before = observer->Counted();
            std::this_thread::sleep_for(pause);
            observer->Restart();
            const auto start = Clock::now();
            Click(link, action, catalogue[static_cast<std::size_t>(i) % catalogue.size()]);
            const Clock::duration took = Clock::now() - start;
            const std::chrono::duration<double, std::milli> inLink = took - observer->Exchange();
            if (i >= warmUp)
                timed.push_back({std::chrono::duration<double, std::milli>(took).count(), inLink.count()});
            if ((i + 1) % kSymbolsPerParagraph == 0) {
                // Kept out of the round-trip count, as out of the timing.
                const auto paragraphBefore = observer->Counted();
                link.TypeInFont(u"\r", doclink::kTextFont, false, u"");
                const auto paragraphAfter = observer->Counted();
                if (i >= warmUp) {
                    before.messagesReceived += paragraphAfter.messagesReceived - paragraphBefore.messagesReceived;
                    before.messagesSent += paragraphAfter.messagesSent - paragraphBefore.messagesSent;
                }
            }
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "glyphboard_link_clicks: %s\n", error.what());
        return 1;
    }

    const auto traffic = observer->Counted();
    std::printf("path %s\n", observer->ThroughComponent() ? "component" : "remote");
    std::printf("connections %ld\n", traffic.connections);
    std::printf("round-trips %.2f\n",
                clicks > 0 ? double(traffic.messagesReceived - before.messagesReceived) / clicks : 0.0);
    std::printf("messages-sent %.2f\n",
                clicks > 0 ? double(traffic.messagesSent - before.messagesSent) / clicks : 0.0);
    for (const Timed& click : timed)
        std::printf("click %.4f\nin-link %.4f\n", click.click, click.inLink);
    return 0;
}
