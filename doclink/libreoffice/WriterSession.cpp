#include "WriterSession.h"

#include "InsertionService.h"
#include "OfficeConnection.h"
#include "StartedDocument.h"
#include "UnoStrings.h"
#include "WriterSteps.h"

#include <com/sun/star/beans/NamedValue.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/lang/WrappedTargetRuntimeException.hpp>

#include <QProcess>
#include <QStringList>

#include <functional>
#include <thread>
#include <vector>

namespace doclink {

using namespace css;
using rtl::OUString;
using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;
using office::OfficeConnection;
using office::ToOUString;
using office::ToUtf8;

namespace {

constexpr std::chrono::milliseconds kSetupRetry{3000};
// How long a new connection may take to hear from the office it reached.
constexpr std::chrono::milliseconds kHandshakeBound{3000};

// One click through the office's insertion component: a single call, which
// runs the same steps inside the office. Returns whether the insertion point
// was collapsed before the click.
bool TypeThroughComponent(const Reference<task::XJob>& insertion, const office::Click& click)
{
    std::vector<beans::NamedValue> arguments;
    // A click of one run on the line goes as Text and Font, which every
    // version of the component reads; a whole expression as Texts, Fonts
    // and Raised.
    if (click.runs.size() == 1 && !click.runs[0].raised) {
        arguments.push_back(
            {OUString::createFromAscii(office::insertion::kText), uno::Any(ToOUString(click.runs[0].text))});
        arguments.push_back(
            {OUString::createFromAscii(office::insertion::kFont), uno::Any(ToOUString(click.runs[0].font))});
    } else {
        const auto count = static_cast<sal_Int32>(click.runs.size());
        uno::Sequence<OUString> texts(count);
        uno::Sequence<OUString> fonts(count);
        uno::Sequence<sal_Bool> raised(count);
        for (sal_Int32 i = 0; i < count; ++i) {
            texts.getArray()[i] = ToOUString(click.runs[i].text);
            fonts.getArray()[i] = ToOUString(click.runs[i].font);
            raised.getArray()[i] = click.runs[i].raised;
        }
        arguments.push_back({OUString::createFromAscii(office::insertion::kTexts), uno::Any(texts)});
        arguments.push_back({OUString::createFromAscii(office::insertion::kFonts), uno::Any(fonts)});
        arguments.push_back({OUString::createFromAscii(office::insertion::kRaised), uno::Any(raised)});
    }
    arguments.push_back({OUString::createFromAscii(office::insertion::kDeleteFirst), uno::Any(click.deleteFirst)});
    arguments.push_back(
        {OUString::createFromAscii(office::insertion::kUndoTitle), uno::Any(ToOUString(click.undoTitle))});
    bool wasCollapsed = true;
    insertion->execute(uno::Sequence<beans::NamedValue>(arguments.data(),
                                                        static_cast<sal_Int32>(arguments.size()))) >>= wasCollapsed;
    return wasCollapsed;
}

// The selection through the component, in one call.
SelectionRuns ReadThroughComponent(const Reference<task::XJob>& insertion)
{
    const beans::NamedValue arguments[] = {
        {OUString::createFromAscii(office::insertion::kReadSelection), uno::Any(true)}};
    uno::Sequence<beans::NamedValue> answer;
    insertion->execute(uno::Sequence<beans::NamedValue>(arguments, 1)) >>= answer;
    uno::Sequence<OUString> texts;
    uno::Sequence<OUString> fonts;
    uno::Sequence<sal_Bool> raised;
    SelectionRuns selection;
    for (const beans::NamedValue& value : answer) {
        if (value.Name.equalsAscii(office::insertion::kTexts))
            value.Value >>= texts;
        else if (value.Name.equalsAscii(office::insertion::kFonts))
            value.Value >>= fonts;
        else if (value.Name.equalsAscii(office::insertion::kRaised))
            value.Value >>= raised;
        else if (value.Name.equalsAscii(office::insertion::kOnlyText))
            value.Value >>= selection.onlyText;
    }
    if (texts.getLength() != fonts.getLength() || (raised.hasElements() && raised.getLength() != texts.getLength()))
        throw DocumentLinkError("the office answered the reading of the selection with runs of no font");
    for (sal_Int32 i = 0; i < texts.getLength(); ++i)
        selection.runs.push_back(
            {office::ToU16String(texts[i]), office::ToU16String(fonts[i]), raised.hasElements() && raised[i]});
    return selection;
}

std::string Seconds(std::chrono::milliseconds duration)
{
    return std::to_string((duration.count() + 999) / 1000) + " s";
}

// The reason the insertion component gave for refusing a call, from the
// exception's TargetException (see InsertionService.h).
FailureReason ComponentReason(const uno::Any& target)
{
    sal_Int32 code = 0;
    return (target >>= code) ? office::insertion::ReasonOf(code) : FailureReason::Unknown;
}

// A call that failed because the connection was lost.
struct LostConnection {
    std::string message;
    FailureReason reason = FailureReason::Unknown;
};

// A RuntimeException means a lost connection when the bridge is gone, and a
// refused call otherwise, which is thrown on as a DocumentLinkError.
LostConnection LostOrRefused(const OfficeConnection& connection, const OUString& message, FailureReason reason)
{
    if (!connection.IsAlive())
        return {ToUtf8(message), reason};
    throw DocumentLinkError("the office refused a call: " + ToUtf8(message), reason);
}

// Called while a UNO exception is handled: an office that refused the call
// throws it on as a DocumentLinkError; a connection that was lost (the
// bridge disposed, or the office gone) is given back, so that the caller
// drops it and decides whether to try once more.
LostConnection LostConnectionOrThrow(const OfficeConnection& connection)
{
    try {
        throw;
    } catch (const lang::DisposedException& error) {
        return {ToUtf8(error.Message)};
    } catch (const lang::WrappedTargetRuntimeException& error) {
        return LostOrRefused(connection, error.Message, ComponentReason(error.TargetException));
    } catch (const uno::RuntimeException& error) {
        return LostOrRefused(connection, error.Message, FailureReason::Unknown);
    } catch (const uno::Exception& error) {
        throw DocumentLinkError("the office refused a call: " + ToUtf8(error.Message));
    }
}

// Before every call into the office: tells the observer, then stops a click
// that was called off.
std::function<void()> CalledOffCheck(const std::shared_ptr<LinkObserver>& observer,
                                     const std::atomic<bool>& calledOff, const char* what)
{
    return [observer, &calledOff, what] {
        if (observer)
            observer->BeforeCall();
        if (calledOff)
            throw DocumentLinkError(std::string("the ") + what + " was called off");
    };
}

// The office's insertion component, when it has one; the observer hears
// which way the click goes.
Reference<task::XJob> InsertionOf(OfficeConnection& office, const std::shared_ptr<LinkObserver>& observer)
{
    const Reference<task::XJob> insertion = office.Insertion();
    if (observer)
        observer->Route(insertion.is());
    return insertion;
}

} // namespace

WriterSession::WriterSession(LibreOfficeDocumentLink::Options options) : options_(std::move(options)) { }

WriterSession::~WriterSession()
{
    Close();
}

void WriterSession::TypeInFont(const std::u16string& text, const std::u16string& font, bool deleteFirst,
                               const std::u16string& undoTitle, const CalledOffFlag& calledOff)
{
    Type({TextRun{text, font}}, deleteFirst, undoTitle, calledOff);
}

void WriterSession::Type(const std::vector<TextRun>& runs, bool deleteFirst, const std::u16string& undoTitle,
                         const CalledOffFlag& calledOff)
{
    // A lost office is noticed at the first call of a click; when nothing has
    // been done yet, the click connects once more and starts over.
    bool started = false;
    for (int attempt = 0;; ++attempt) {
        const std::shared_ptr<OfficeConnection> office = Connection(*calledOff, started);
        bool touched = false;
        LostConnection lost;
        try {
            const office::Click click{runs, deleteFirst, undoTitle};
            const Reference<task::XJob> insertion = InsertionOf(*office, options_.observer);
            const auto checkCalledOff = CalledOffCheck(options_.observer, *calledOff, "insertion");
            // The office this click started answers before it shows the new
            // document; the click waits for it, within its own bound.
            if (started)
                office::AwaitNewTextDocument(office->Desktop(), checkCalledOff);
            if (insertion.is()) {
                checkCalledOff();
                const bool wasCollapsed = TypeThroughComponent(insertion, click);
                // Called off while the office was at it: the click is taken
                // back whole rather than left to appear after its failure
                // was reported.
                if (*calledOff)
                    office::TakeBack(office->Desktop(), click, wasCollapsed);
                checkCalledOff();
            } else {
                office::StepContext steps;
                steps.checkCalledOff = checkCalledOff;
                steps.touched = &touched;
                // No controller lock over the bridge: a palette that dies or
                // gives up between lock and unlock would leave the view frozen.
                office::TypeIntoActiveDocument(office->Desktop(), click, steps);
            }
            return;
        } catch (const uno::Exception&) {
            lost = LostConnectionOrThrow(*office);
        }
        Drop(office);
        if (touched || attempt > 0 || *calledOff)
            throw DocumentLinkError("the connection to the office was lost: " + lost.message, lost.reason);
    }
}

SelectionRuns WriterSession::ReadSelection(const CalledOffFlag& calledOff)
{
    bool started = false;
    for (int attempt = 0;; ++attempt) {
        const std::shared_ptr<OfficeConnection> office = Connection(*calledOff, started);
        LostConnection lost;
        try {
            const auto checkCalledOff = CalledOffCheck(options_.observer, *calledOff, "reading");
            const Reference<task::XJob> insertion = InsertionOf(*office, options_.observer);
            if (insertion.is()) {
                checkCalledOff();
                return ReadThroughComponent(insertion);
            }
            return office::ReadActiveSelection(office->Desktop(), checkCalledOff);
        } catch (const uno::Exception&) {
            lost = LostConnectionOrThrow(*office);
        }
        // Reading changes nothing, so a lost office is tried once more.
        Drop(office);
        if (attempt > 0 || *calledOff)
            throw DocumentLinkError("the connection to the office was lost: " + lost.message, lost.reason);
    }
}

std::shared_ptr<OfficeConnection> WriterSession::Connection(const std::atomic<bool>& calledOff, bool& started)
{
    std::shared_ptr<OfficeConnection> stale;
    {
        std::lock_guard lock(mutex_);
        if (connection_ && connection_->IsAlive())
            return connection_;
        stale = connection_;
    }
    Drop(stale);

    // A new bridge is now and then dropped by the office while it is being
    // set up; that is retried for a moment, and for longer after starting
    // the office.
    auto deadline = std::chrono::steady_clock::now() + kSetupRetry;
    bool startedHere = false;
    std::shared_ptr<OfficeConnection> office;
    for (;;) {
        std::string failure;
        try {
            office = OfficeConnection::Connect(options_.pipeName, kHandshakeBound, options_.observer);
            break;
        } catch (const connection::NoConnectException&) {
            failure = "nothing listens on pipe \"" + options_.pipeName + "\"";
            if (!startedHere) {
                if (options_.startCommand.empty())
                    throw DocumentLinkError("the office is unreachable: " + failure);
                StartOffice();
                startedHere = started = true;
                deadline = std::chrono::steady_clock::now() + options_.startBound;
            }
        } catch (const uno::Exception& error) {
            failure =
                "the office on pipe \"" + options_.pipeName + "\" dropped the connection: " + ToUtf8(error.Message);
        }
        if (calledOff || std::chrono::steady_clock::now() >= deadline)
            throw DocumentLinkError(
                "the office is unreachable: " + failure
                + (startedHere ? " within " + Seconds(options_.startBound) + " of starting it" : ""));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    std::lock_guard lock(mutex_);
    connection_ = office;
    return office;
}

void WriterSession::StartOffice()
{
    QStringList arguments;
    for (std::size_t i = 1; i < options_.startCommand.size(); ++i)
        arguments << QString::fromStdString(options_.startCommand[i]);
    // Detached and with its output discarded: the office outlives the
    // palette, as a word processor started by hand would.
    QProcess office;
    office.setProgram(QString::fromStdString(options_.startCommand.front()));
    office.setArguments(arguments);
    office.setStandardOutputFile(QProcess::nullDevice());
    office.setStandardErrorFile(QProcess::nullDevice());
    if (!office.startDetached())
        throw DocumentLinkError("the office is unreachable and cannot be started: " + options_.startCommand.front()
                                + " does not run");
}

void WriterSession::Drop(const std::shared_ptr<OfficeConnection>& office)
{
    if (!office)
        return;
    office->Dispose();
    std::lock_guard lock(mutex_);
    if (connection_ == office)
        connection_.reset();
}

void WriterSession::CallOff(const CalledOffFlag& calledOff)
{
    // The connection stays: a call the frozen office was sent returns when
    // it wakes up, and the click then takes back what it did.
    *calledOff = true;
}

void WriterSession::Close()
{
    std::shared_ptr<OfficeConnection> office;
    {
        std::lock_guard lock(mutex_);
        office = std::move(connection_);
    }
    if (office)
        office->Dispose();
}

} // namespace doclink
