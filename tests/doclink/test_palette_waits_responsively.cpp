// The palette while a click waits on an office that does not answer: on a
// real X server (a private Xvfb) the window repaints and moves, and a click
// made meanwhile with the real mouse is held back and typed after the first
// click, in its turn, never inside it and never lost. Closed from the window
// manager meanwhile, the palette closes within 2 s and the click is called
// off; so it does with the failure box up.

#include "FailureBox.h"
#include "Form1.h"
#include "HeadlessOffice.h"
#include "LibreOfficeDocumentLink.h"

#include <QApplication>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

using doclink::testing::HeadlessOffice;
using doclink::testing::Paragraph;

namespace {

// Passes every click on to the real link and counts the clicks that have
// started and ended, to show that a held-back click never runs inside
// another one.
class CountingLink final : public doclink::DocumentLink {
public:
    explicit CountingLink(doclink::DocumentLink& link) : link_(link) { }
    void TypeInFont(const std::u16string& text, const std::u16string& font, bool deleteFirst,
                    const std::u16string& undoTitle) override
    {
        ++started;
        overlapped = overlapped || started != ended + 1;
        try {
            link_.TypeInFont(text, font, deleteFirst, undoTitle);
        } catch (...) {
            ++ended;
            throw;
        }
        ++ended;
    }
    void TypeRuns(const std::vector<doclink::TextRun>& runs, const std::u16string& undoTitle) override
    {
        link_.TypeRuns(runs, undoTitle);
    }
    doclink::SelectionRuns ReadSelection() override { return link_.ReadSelection(); }
    int started = 0;
    int ended = 0;
    bool overlapped = false;

private:
    doclink::DocumentLink& link_;
};

// Counts the paint events of a widget.
class PaintCounter final : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Asks the window to close the way a window manager does when its close
// box is clicked: the WM_DELETE_WINDOW message of the WM_PROTOCOLS client
// message, sent to the window from another connection.
void SendCloseRequest(WId window)
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const auto atom = [&](const char* name) {
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
        const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_NONE);
        std::free(reply);
        return value;
    };
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(window);
    message.type = atom("WM_PROTOCOLS");
    message.data.data32[0] = atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, xcb_window_t(window), XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&message));
    // A round trip, so that the server has passed the message on before
    // this connection goes: on a busy machine it may otherwise hold a
    // closing connection's last request back for seconds.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    xcb_disconnect(connection);
}

// A link whose every click fails as when the word processor does not
// answer, so that the palette shows its failure box at once.
class NotAnsweringLink final : public doclink::DocumentLink {
public:
    void TypeInFont(const std::u16string&, const std::u16string&, bool, const std::u16string&) override { Fail(); }
    void TypeRuns(const std::vector<doclink::TextRun>&, const std::u16string&) override { Fail(); }
    doclink::SelectionRuns ReadSelection() override { Fail(); }

private:
    [[noreturn]] static void Fail()
    {
        throw doclink::DocumentLinkError("the word processor did not answer", doclink::FailureReason::NotAnswering);
    }
};

// The longest the palette may take to close once asked.
constexpr auto kCloseBound = std::chrono::seconds(2);

// Asks `form` to close as the window manager does as soon as `ready()`
// holds, and notes when it was hidden. Should it still show kCloseBound
// after the request, it runs `giveUp`, which must end whatever keeps the
// palette open, so that the test ends and fails instead of hanging.
class CloseRequest final : public QObject {
public:
    CloseRequest(palette::Form1& form, std::function<bool()> ready, std::function<void()> giveUp)
        : form_(form), ready_(std::move(ready)), giveUp_(std::move(giveUp))
    {
        form_.installEventFilter(this);
        connect(&poll_, &QTimer::timeout, this, [this] { Poll(); });
        poll_.start(20);
    }
    bool ClosedInTime() const { return sentAt_ && hiddenAt_ && *hiddenAt_ - *sentAt_ <= kCloseBound; }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && sentAt_ && !hiddenAt_)
            hiddenAt_ = std::chrono::steady_clock::now();
        return false;
    }

private:
    void Poll()
    {
        if (!sentAt_) {
            if (ready_()) {
                SendCloseRequest(form_.winId());
                sentAt_ = std::chrono::steady_clock::now();
            }
        } else if (hiddenAt_ || std::chrono::steady_clock::now() - *sentAt_ > kCloseBound) {
            poll_.stop();
            if (!hiddenAt_)
                giveUp_();
        }
    }

    palette::Form1& form_;
    std::function<bool()> ready_;
    std::function<void()> giveUp_;
    QTimer poll_;
    std::optional<std::chrono::steady_clock::time_point> sentAt_;
    std::optional<std::chrono::steady_clock::time_point> hiddenAt_;
};

// Closes the modal dialog open now, if any, once the event loop runs.
void CloseOpenDialogSoon()
{
    QTimer::singleShot(500, [] {
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
    });
}

} // namespace

class TestPaletteWaitsResponsively : public QObject {
    Q_OBJECT

    std::optional<HeadlessOffice> office_;

private slots:
    void initTestCase()
    {
        office_.emplace("palette-wait-test");
        office_->Start();
    }

    void cleanupTestCase() { office_.reset(); }

    void repaintsMovesAndHoldsClicksBackWhileAClickWaits()
    {
        office_->OpenBlankDocument(u"DejaVu Sans");
        doclink::LibreOfficeDocumentLink::Options options;
        options.pipeName = office_->PipeName();
        options.callBound = std::chrono::seconds(8);
        doclink::LibreOfficeDocumentLink link(options);
        CountingLink counting(link);
        palette::Form1 form(counting, [] {});
        form.Load();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        PaintCounter painted;
        form.installEventFilter(&painted);

        const auto centre = [&form](const char* name) {
            auto* control = form.findChild<QWidget*>(QString::fromLatin1(name));
            return control->mapTo(&form, control->rect().center());
        };
        const QPoint first = centre("Label1_0");  // "حمس " in Al-DizaDorvan
        const QPoint second = centre("Label2_4"); // "{س،ص}" in Al-DizaDorvan

        int paintsWhileWaiting = 0;
        int startedWhileWaiting = 0;
        QPoint movedTo;
        const QPoint start = form.pos();
        QTimer::singleShot(400, &form, [&] {
            // The real mouse clicks the second cell; the window system
            // holds the click back while the first one waits.
            const QPoint at = form.mapToGlobal(second);
            QProcess::execute(QStringLiteral("xdotool"),
                              {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                               QStringLiteral("click"), QStringLiteral("1")});
            painted.paints = 0;
            form.update();
            form.move(start + QPoint(40, 30));
        });
        QTimer::singleShot(2000, &form, [&] {
            paintsWhileWaiting = painted.paints;
            movedTo = form.pos();
            startedWhileWaiting = counting.started;
            office_->Thaw();
        });

        office_->Freeze();
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, first);
        QCOMPARE(startedWhileWaiting, 1);
        QVERIFY(paintsWhileWaiting > 0);
        QCOMPARE(movedTo, start + QPoint(40, 30));

        // The held-back click comes now, after the first one.
        QTRY_COMPARE_WITH_TIMEOUT(counting.ended, 2, 10000);
        QVERIFY(!counting.overlapped);
        const std::vector<Paragraph> expected{{{u"حمس {س،ص}", u"Al-DizaDorvan"}}};
        const std::vector<Paragraph> actual = office_->Paragraphs();
        QStringList seen;
        for (const Paragraph& paragraph : actual)
            for (const auto& portion : paragraph)
                seen << QString::fromStdU16String(portion.text + u" in " + portion.complexFont);
        QVERIFY2(actual == expected, qPrintable(seen.join(QStringLiteral(" | "))));
    }

    void closesAtOnceWhileAClickWaits()
    {
        office_->OpenBlankDocument(u"DejaVu Sans");
        doclink::LibreOfficeDocumentLink::Options options;
        options.pipeName = office_->PipeName();
        options.callBound = std::chrono::seconds(60);
        doclink::LibreOfficeDocumentLink link(options);
        CountingLink counting(link);
        palette::Form1 form(counting, [] {});
        form.Load();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* cell = form.findChild<QWidget*>(QStringLiteral("Label1_0"));

        // Asked while the click waits. Should the close wait for the
        // office, the office is thawed well before the click's bound, and
        // any box the palette shows is closed.
        const CloseRequest close(
            form, [&] { return counting.started == 1; },
            [&] {
                office_->Thaw();
                CloseOpenDialogSoon();
            });
        office_->Freeze();
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, cell->mapTo(&form, cell->rect().center()));
        office_->Thaw();
        QVERIFY(close.ClosedInTime());
        QCOMPARE(counting.ended, 1);

        // The click was called off: whatever the office did of it once
        // thawed is taken back.
        QTest::qWait(1000);
        for (const Paragraph& paragraph : office_->Paragraphs())
            for (const auto& portion : paragraph)
                QCOMPARE(QString::fromStdU16String(portion.text), QString());
    }

    void closesAtOnceWithTheFailureBoxUp()
    {
        NotAnsweringLink link;
        palette::Form1 form(link, [] {});
        form.Load();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* cell = form.findChild<QWidget*>(QStringLiteral("Label1_0"));

        const auto failureBox = [] {
            QWidget* box = QApplication::activeModalWidget();
            return box && box->objectName() == QLatin1String(palette::kFailureBoxName) && box->isVisible()
                       ? box
                       : nullptr;
        };
        const CloseRequest close(
            form, [&] { return failureBox() != nullptr; }, CloseOpenDialogSoon);
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, cell->mapTo(&form, cell->rect().center()));
        QVERIFY(close.ClosedInTime());
        QVERIFY(!failureBox());
    }
};

namespace {

// Starts a private X server, ended with this process however it ends, and
// points DISPLAY at it. Returns its process id, or -1.
pid_t StartXServer()
{
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(fds[0]);
        const std::string displayFd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", displayFd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    // Xvfb writes the number of the display it took, then a new line.
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (pid < 0 || number.empty())
        return -1;
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return pid;
}

} // namespace

int main(int argc, char* argv[])
{
    const pid_t server = StartXServer();
    if (server < 0) {
        std::fprintf(stderr, "cannot start Xvfb\n");
        return 1;
    }
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    int status = 0;
    {
        QApplication application(argc, argv);
        TestPaletteWaitsResponsively test;
        status = QTest::qExec(&test, argc, argv);
    }
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    return status;
}

#include "test_palette_waits_responsively.moc"
