// Prints the palette's ready expressions for an end-to-end test, one line
// per run in typing order, tab-separated, written as the fake Word logs
// texts and runs (LogText.h, FakeWord.h: a raised run's font as
// "<font> raised"):
//
//   expression name | font | text

#include "LogText.h"
#include "ReadyExpressions.h"

#include <cstdio>

int main()
{
    for (const palette::Expression& expression : palette::ReadyExpressions())
        for (const doclink::TextRun& run : expression.runs)
            std::printf("%s\t%s\t%s\n", testing_win::LogText(expression.name).c_str(),
                        (testing_win::LogText(run.font) + (run.raised ? " raised" : "")).c_str(),
                        testing_win::LogText(run.text).c_str());
    return 0;
}
