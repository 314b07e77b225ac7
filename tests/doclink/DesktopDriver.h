#pragma once

// Driving a desktop through the X server from a test that keeps the palette
// handling its events meanwhile: commands run to their end, xdotool, the
// active window, and a document's text in a form a failure can print.

#include "HeadlessOffice.h"

#include <QProcess>
#include <QTest>

#include <vector>

namespace doclink::testing {

// Runs a command to its end while the palette keeps handling its events,
// and returns what it printed.
inline QString Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 60000)) {
        process.kill();
        process.waitForFinished();
        qWarning() << program << arguments << "did not finish";
        return {};
    }
    if (process.exitCode() != 0)
        qWarning() << program << arguments << "failed:" << process.readAllStandardError();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

inline QString Xdotool(const QStringList& arguments)
{
    return Run(QStringLiteral("xdotool"), arguments);
}

inline qulonglong ActiveWindow()
{
    return Xdotool({QStringLiteral("getactivewindow")}).toULongLong();
}

inline QString Describe(const std::vector<Paragraph>& paragraphs)
{
    QStringList seen;
    for (const Paragraph& paragraph : paragraphs)
        for (const auto& portion : paragraph)
            seen << QString::fromStdU16String(portion.text + u" in " + portion.complexFont);
    return seen.join(QStringLiteral(" | "));
}

} // namespace doclink::testing
