#pragma once

// Driving a desktop through the X server from a test that keeps the palette
// handling its events meanwhile: commands run to their end, xdotool, the
// active window, and a document's text in a form a failure can print.

#include "HeadlessOffice.h"

#include <QProcess>
#include <QTest>
#include <QWidget>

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

// The first visible window whose title holds `name`, once there is one; 0
// when none comes.
inline qulonglong WindowNamed(const QString& name)
{
    const QString found = Xdotool({QStringLiteral("search"), QStringLiteral("--sync"),
                                   QStringLiteral("--onlyvisible"), QStringLiteral("--name"), name});
    return found.section(QLatin1Char('\n'), 0, 0).toULongLong();
}

// Asks the window manager to give `window` the keyboard, and waits for it.
inline void Activate(qulonglong window)
{
    Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(window)});
}

// Clicks mouse `button` at the middle of `widget`, through the X server.
inline void ClickOn(const QWidget& widget, int button)
{
    const QPoint target = widget.mapToGlobal(widget.rect().center());
    Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(target.x()),
             QString::number(target.y()), QStringLiteral("click"), QString::number(button)});
}

// Types `text` into the window that has the keyboard, a key at a time.
inline void TypeKeys(const QString& text)
{
    Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("100"), text});
}

inline QString Describe(const std::vector<Paragraph>& paragraphs)
{
    QStringList seen;
    for (const Paragraph& paragraph : paragraphs)
        for (const auto& portion : paragraph)
            seen << QString::fromStdU16String(portion.text + u" in " + portion.complexFont
                                              + (portion.raised ? u" raised" : u""));
    return seen.join(QStringLiteral(" | "));
}

} // namespace doclink::testing
