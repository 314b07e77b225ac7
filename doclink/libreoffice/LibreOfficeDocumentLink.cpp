#include "LibreOfficeDocumentLink.h"

#include "BoundedClick.h"
#include "BoundedWorker.h"
#include "WriterSession.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>
#include <utility>
#include <vector>

namespace doclink {

LibreOfficeDocumentLink::Options LibreOfficeDocumentLink::DefaultOptions(const std::string& pipeName)
{
    Options options;
    options.pipeName = pipeName;
    // A new text document to type into, and the office's own recovery kept:
    // an office started this way saves AutoRecovery copies and offers the
    // documents of a crashed session back, as one started from the menu.
    options.startCommand = {"soffice", "--accept=pipe,name=" + pipeName + ";urp;StarOffice.ComponentContext",
                            "--writer"};
    return options;
}

LibreOfficeDocumentLink::LibreOfficeDocumentLink(Options options)
    : options_(std::move(options)), session_(std::make_shared<WriterSession>(options_))
{
}

LibreOfficeDocumentLink::~LibreOfficeDocumentLink()
{
    // A worker still busy here waits on an office that froze during a click
    // that was called off already; dropping the connection wakes it, and it
    // ends on its own.
    worker_.reset();
    session_->Close();
}

namespace {

bool IsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::ContextMenu: return true;
    default: return false;
    }
}

// Holds the user's input back for as long as it lives and then hands it on
// to the same receivers, in its order. Qt's own way, an event loop that
// excludes user input, also holds back the window manager's close request
// (the X11 plugin counts it as input), so a palette closed during a wait
// would stay open until the wait is over.
class HeldBackInput final : public QObject {
public:
    HeldBackInput() { QCoreApplication::instance()->installEventFilter(this); }
    ~HeldBackInput() override
    {
        QCoreApplication::instance()->removeEventFilter(this);
        for (auto& [receiver, event] : held_) {
            if (receiver)
                QCoreApplication::postEvent(receiver, event.release());
        }
    }

    // True once a window was asked to close during the wait.
    bool CloseRequested() const { return closeRequested_; }

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() == QEvent::Close && receiver->isWindowType())
            closeRequested_ = true;
        if (!event->spontaneous() || !IsUserInput(event->type()))
            return false;
        held_.emplace_back(QPointer<QObject>(receiver), std::unique_ptr<QEvent>(event->clone()));
        return true;
    }

private:
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> held_;
    bool closeRequested_ = false;
};

// Waits until `worker` is idle or `deadline` has passed; true when idle.
// On the application's own thread it keeps serving the application's events
// meanwhile (paint, window moves, timers, a close), except user input: clicks
// and keys are held back until the wait is over, and then delivered in their
// order. The wait ends at once, the worker still busy, when a window is
// asked to close (the user is done with the palette) or the application is
// told to quit.
bool WaitServingEvents(BoundedWorker& worker, std::chrono::steady_clock::time_point deadline)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread()) {
        return worker.WaitIdle(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()));
    }
    // Most clicks are over in a few milliseconds: no event loop for them.
    if (worker.WaitIdle(std::chrono::milliseconds(50)))
        return true;
    const HeldBackInput heldBack;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (worker.WaitIdle(std::chrono::milliseconds(0)) || std::chrono::steady_clock::now() >= deadline
            || heldBack.CloseRequested())
            loop.quit();
    });
    poll.start(10);
    loop.exec();
    return worker.WaitIdle(std::chrono::milliseconds(0));
}

} // namespace

void LibreOfficeDocumentLink::TypeInFont(const std::u16string& text, const std::u16string& font, bool deleteFirst,
                                         const std::u16string& undoTitle)
{
    RunBoundedClick(
        waiting_, worker_, options_.callBound, "the office", WaitServingEvents,
        [&](const CalledOffFlag& calledOff) {
            return [session = session_, text, font, deleteFirst, undoTitle, calledOff] {
                session->TypeInFont(text, font, deleteFirst, undoTitle, calledOff);
            };
        },
        // The session sends nothing more, and takes back what the office
        // carries out of a call it was sent, should it wake up. Whether
        // anything shows in the document meanwhile is not known here.
        [this](const CalledOffFlag& calledOff) { session_->CallOff(calledOff); });
}

void LibreOfficeDocumentLink::TypeRuns(const std::vector<TextRun>& runs, const std::u16string& undoTitle)
{
    // The same bounded click as a cell's, with every run in its one call.
    RunBoundedClick(
        waiting_, worker_, options_.callBound, "the office", WaitServingEvents,
        [&](const CalledOffFlag& calledOff) {
            return [session = session_, runs, undoTitle, calledOff] {
                session->Type(runs, false, undoTitle, calledOff);
            };
        },
        [this](const CalledOffFlag& calledOff) { session_->CallOff(calledOff); });
}

SelectionRuns LibreOfficeDocumentLink::ReadSelection()
{
    // Within the same time limit as a click; a reading called off changes
    // nothing, so there is nothing to take back.
    const auto selection = std::make_shared<SelectionRuns>();
    RunBoundedClick(
        waiting_, worker_, options_.callBound, "the office", WaitServingEvents,
        [&](const CalledOffFlag& calledOff) {
            return [session = session_, selection, calledOff] { *selection = session->ReadSelection(calledOff); };
        },
        [this](const CalledOffFlag& calledOff) { session_->CallOff(calledOff); });
    return *selection;
}

} // namespace doclink
