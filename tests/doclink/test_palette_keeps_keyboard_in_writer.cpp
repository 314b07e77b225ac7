// The palette as a teacher meets it on a desktop: Writer shows its document
// in a window, a real window manager (openbox) manages both windows, and
// xdotool clicks and types through the X server. A click on a cell must
// leave Writer's document active, so that the next key lands there, and the
// palette must stay above Writer when Writer is raised and clicked. A click
// that fails shows the failure box, which takes the keyboard while it is
// open; once it is closed the keyboard must be back in Writer.
// Run through with_window_manager.sh, on the xcb platform.

#include "Form1.h"
#include "DesktopDriver.h"
#include "HeadlessOffice.h"
#include "LibreOfficeDocumentLink.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QTest>

#include <optional>

using doclink::testing::Activate;
using doclink::testing::ActiveWindow;
using doclink::testing::ClickOn;
using doclink::testing::Describe;
using doclink::testing::HeadlessOffice;
using doclink::testing::HeadlessOfficeOptions;
using doclink::testing::Paragraph;
using doclink::testing::Run;
using doclink::testing::TypeKeys;
using doclink::testing::WindowNamed;
using doclink::testing::Xdotool;

namespace {

// The managed windows from bottom to top, as the window manager stacks them.
QList<qulonglong> StackingOrder()
{
    const QString line =
        Run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    QList<qulonglong> windows;
    const qsizetype hash = line.indexOf(QLatin1Char('#'));
    for (const QString& id : line.mid(hash + 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
        windows << id.trimmed().toULongLong(nullptr, 16);
    return windows;
}

} // namespace

class TestPaletteKeepsKeyboardInWriter : public QObject {
    Q_OBJECT

    std::optional<HeadlessOffice> office_;
    qulonglong writer_ = 0;

private slots:
    void initTestCase()
    {
        QVERIFY2(qEnvironmentVariableIsSet("DISPLAY"), "run through with_window_manager.sh");
        office_.emplace("keyboard-test", HeadlessOfficeOptions{.windowed = true});
        office_->Start();
        office_->OpenBlankDocument(u"DejaVu Sans");
        writer_ = WindowNamed(QStringLiteral("LibreOffice Writer"));
        QVERIFY2(writer_ != 0, "Writer shows no window");
    }

    void cleanupTestCase() { office_.reset(); }

    void clickLeavesTheKeyboardInTheDocument()
    {
        doclink::LibreOfficeDocumentLink::Options options;
        options.pipeName = office_->PipeName();
        doclink::LibreOfficeDocumentLink link(options);
        palette::Form1 form(link, [] {});
        form.Load();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const qulonglong palette = form.winId();

        Activate(writer_);
        QTRY_COMPARE_WITH_TIMEOUT(ActiveWindow(), writer_, 10000);

        // The algebra panel's first cell, clicked through the X server.
        auto* cell = form.findChild<QWidget*>(QStringLiteral("Label1_0"));
        QVERIFY(cell);
        ClickOn(*cell, 1);
        QTRY_VERIFY_WITH_TIMEOUT(!office_->Paragraphs().front().empty(), 15000);
        QCOMPARE(ActiveWindow(), writer_);
        QVERIFY(ActiveWindow() != palette);

        // The next key goes to the document, after the symbol.
        TypeKeys(QStringLiteral("x"));
        const std::vector<Paragraph> expected{{{u"حمس ", u"Al-DizaDorvan"}, {u"x", u"Traditional Arabic"}}};
        QTRY_VERIFY2_WITH_TIMEOUT(office_->Paragraphs() == expected, qPrintable(Describe(office_->Paragraphs())),
                                  15000);

        // Writer raised and clicked in its own window: the palette stays above it.
        Activate(writer_);
        Xdotool({QStringLiteral("windowraise"), QString::number(writer_)});
        const QString geometry =
            Xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QString::number(writer_)});
        int x = 0, y = 0, width = 0, height = 0;
        for (const QString& line : geometry.split(QLatin1Char('\n'))) {
            const QString value = line.section(QLatin1Char('='), 1);
            if (line.startsWith(QLatin1String("X=")))
                x = value.toInt();
            else if (line.startsWith(QLatin1String("Y=")))
                y = value.toInt();
            else if (line.startsWith(QLatin1String("WIDTH=")))
                width = value.toInt();
            else if (line.startsWith(QLatin1String("HEIGHT=")))
                height = value.toInt();
        }
        const QPoint inWriter(x + width - 60, y + height - 60);
        QVERIFY2(!form.frameGeometry().contains(inWriter), "Writer's window lies under the palette");
        Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(inWriter.x()),
                 QString::number(inWriter.y()), QStringLiteral("click"), QStringLiteral("1")});
        QTRY_COMPARE_WITH_TIMEOUT(ActiveWindow(), writer_, 10000);
        QTest::qWait(500);
        const QList<qulonglong> stacking = StackingOrder();
        QVERIFY2(stacking.contains(writer_) && stacking.contains(palette),
                 qPrintable(QStringLiteral("stacking: %1").arg(stacking.size())));
        QVERIFY(stacking.indexOf(palette) > stacking.indexOf(writer_));
    }

    void failureBoxGivesTheKeyboardBack()
    {
        // A read-only document refuses the click, so the box comes up.
        office_->OpenReadOnlyDocument();
        QTRY_VERIFY_WITH_TIMEOUT(ActiveWindow() != 0 && ActiveWindow() != writer_, 15000);
        const qulonglong readOnly = ActiveWindow();

        doclink::LibreOfficeDocumentLink::Options options;
        options.pipeName = office_->PipeName();
        doclink::LibreOfficeDocumentLink link(options);
        palette::Form1 form(link, [] {});
        form.Load();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        Activate(readOnly);
        QTRY_COMPARE_WITH_TIMEOUT(ActiveWindow(), readOnly, 10000);

        // The box is closed once the window manager has given it the
        // keyboard, as a teacher closes it.
        bool boxHadKeyboard = false;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            if (ActiveWindow() != box->winId())
                return;
            boxHadKeyboard = true;
            box->reject();
        });
        closer.start(200);

        auto* cell = form.findChild<QWidget*>(QStringLiteral("Label1_0"));
        QVERIFY(cell);
        ClickOn(*cell, 1);
        QTRY_VERIFY_WITH_TIMEOUT(boxHadKeyboard, 30000);
        closer.stop();
        QTRY_COMPARE_WITH_TIMEOUT(ActiveWindow(), readOnly, 10000);
    }
};

QTEST_MAIN(TestPaletteKeepsKeyboardInWriter)
#include "test_palette_keeps_keyboard_in_writer.moc"
