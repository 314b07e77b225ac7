// Measures a whole expression of ten runs against a single click, both
// through the palette's link and the insertion component of a headless
// Writer, into right-to-left paragraphs of a fresh blank document each
// round. Short rounds alternate the two so that a change of load on the
// machine meets both alike. Each call waits an untimed pause first, as a
// person's clicks come apart, so that the office's idle work after a call
// does not fall into the next one's time.
//
//   build/bench/expression_latency [calls per way and round] [rounds] [pause ms]
//
// Prints each way's median and 95th percentile in milliseconds and its
// answers from the office per call, then
// "ratio expression/click: median M p95 P".

#include "CountingObserver.h"
#include "HeadlessOffice.h"
#include "LibreOfficeDocumentLink.h"
#include "MathFonts.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWarmUp = 5;
constexpr int kCallsPerParagraph = 10;

// The first math font, in which "[" and "/" draw the middle radical.
const std::u16string kDiza{glyphboard::kMathFontFamilies[0]};
const std::u16string kArabic = doclink::kTextFont;

// A root over a sum of five terms: ten runs, math font and text font in
// turn, as a recipe's pieces come.
const std::vector<doclink::TextRun> kExpression = {
    {u"[", kDiza},   {u"س", kArabic}, {u"/", kDiza},   {u"+", kArabic}, {u"/", kDiza},
    {u"ص", kArabic}, {u"/", kDiza},   {u"−", kArabic}, {u"/", kDiza},   {u"٤", kArabic},
};

struct Way {
    const char* label;
    std::vector<double> milliseconds;
    long answers = 0;
    long calls = 0;
};

double At(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(fraction * (values.size() - 1) + 0.5)];
}

void Round(doclink::testing::HeadlessOffice& office, doclink::LibreOfficeDocumentLink& link,
           const doclink::testing::CountingObserver& counts, bool expression, int calls,
           std::chrono::milliseconds pause, Way& way)
{
    office.OpenBlankDocument();
    for (int i = 0; i < kWarmUp + calls; ++i) {
        std::this_thread::sleep_for(pause);
        const long before = counts.Counted().messagesReceived;
        const auto start = Clock::now();
        if (expression)
            link.TypeRuns(kExpression, u"جذر");
        else
            link.TypeInFont(u"[", kDiza, false, u"جذر");
        const std::chrono::duration<double, std::milli> took = Clock::now() - start;
        if (i >= kWarmUp) {
            way.milliseconds.push_back(took.count());
            way.answers += counts.Counted().messagesReceived - before;
            ++way.calls;
        }
        if ((i + 1) % kCallsPerParagraph == 0)
            link.TypeInFont(u"\r", kArabic, false, u"");
    }
    office.CloseDocuments();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int calls = argc > 1 ? std::atoi(argv[1]) : 40;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    const std::chrono::milliseconds pause(argc > 3 ? std::atoi(argv[3]) : 50);
    try {
        doclink::testing::HeadlessOffice office("expression-bench", {.withExtension = true});
        office.Start();
        const auto counts = std::make_shared<doclink::testing::CountingObserver>();
        doclink::LibreOfficeDocumentLink::Options options;
        options.pipeName = office.PipeName();
        options.observer = counts;
        doclink::LibreOfficeDocumentLink link(options);
        Way click{"click"};
        Way expression{"expression"};
        for (int round = 0; round < rounds; ++round) {
            Round(office, link, *counts, false, calls, pause, click);
            Round(office, link, *counts, true, calls, pause, expression);
        }
        if (!counts->ThroughComponent())
            throw std::runtime_error("the office has no insertion component");
        for (const Way* way : {&click, &expression})
            std::printf("%-10s median %.3f ms  p95 %.3f ms  answers per call %.2f  (%ld calls)\n", way->label,
                        At(way->milliseconds, 0.5), At(way->milliseconds, 0.95),
                        double(way->answers) / double(way->calls), way->calls);
        std::printf("ratio expression/click: median %.2f p95 %.2f\n",
                    At(expression.milliseconds, 0.5) / At(click.milliseconds, 0.5),
                    At(expression.milliseconds, 0.95) / At(click.milliseconds, 0.95));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "expression_latency: %s\n", error.what());
        return 1;
    }
    return 0;
}
