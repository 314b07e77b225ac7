// The insertion as a UNO component that runs inside the office: one call per
// click instead of a dozen round trips over the bridge, with the document's
// controllers locked so that Writer lays the paragraph out once, and on the
// office's main thread so that its idle work cannot cut into the click.

#include "InsertionService.h"
#include "MainThreadCall.h"
#include "UnoStrings.h"
#include "WriterSteps.h"

#include <com/sun/star/beans/NamedValue.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/lang/IllegalArgumentException.hpp>
#include <com/sun/star/lang/WrappedTargetRuntimeException.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/task/XJob.hpp>
#include <cppuhelper/implbase2.hxx>
#include <cppuhelper/implementationentry.hxx>
#include <cppuhelper/supportsservice.hxx>
#include <uno/environment.h>
#include <uno/lbnames.h>

#include <chrono>
#include <cstdint>
#include <exception>
#include <string_view>
#include <vector>

namespace doclink::office {

using namespace css;
using css::uno::Reference;

namespace {

// How long a click waits for the office's main thread to take it up before
// it is dropped: far beyond the link's own bound for a call, so that only an
// office whose main thread is stuck for good ever drops one.
constexpr std::chrono::seconds kMainThreadBound{60};

// Called while an exception is handled: throws it on as what may leave a
// UNO call into the office. Only a RuntimeException leaves: no C++
// exception may cross into the office's dispatcher, and a document disposed
// inside the office must never read as a lost bridge on the caller's side.
// A failure with a reason carries the reason's code (see InsertionService.h).
[[noreturn]] void ThrowOnToTheCaller(const Reference<uno::XInterface>& context)
{
    try {
        throw;
    } catch (const DocumentLinkError& error) {
        const OUString message = ToOUString(std::string_view(error.what()));
        if (const std::int32_t code = insertion::CodeOf(error.reason()))
            throw lang::WrappedTargetRuntimeException(message, context, uno::Any(static_cast<sal_Int32>(code)));
        throw uno::RuntimeException(message, context);
    } catch (const uno::Exception& error) {
        throw uno::RuntimeException(error.Message, context);
    } catch (const std::exception& error) {
        throw uno::RuntimeException(ToOUString(std::string_view(error.what())), context);
    }
}

// The runs of a click's arguments: Texts and Fonts, sequences of strings of
// equal length, one pair a run, with Raised, as many booleans, when some run
// is raised; or, from a caller that sends one run so, Text and Font. Throws
// IllegalArgumentException for anything else.
std::vector<TextRun> RunsOf(const uno::Sequence<beans::NamedValue>& arguments,
                            const Reference<uno::XInterface>& context)
{
    OUString text;
    OUString font;
    uno::Sequence<OUString> texts;
    uno::Sequence<OUString> fonts;
    uno::Sequence<sal_Bool> raised;
    bool haveText = false;
    bool haveFont = false;
    bool haveTexts = false;
    bool haveFonts = false;
    for (const beans::NamedValue& argument : arguments) {
        if (argument.Name.equalsAscii(insertion::kText))
            haveText = argument.Value >>= text;
        else if (argument.Name.equalsAscii(insertion::kFont))
            haveFont = argument.Value >>= font;
        else if (argument.Name.equalsAscii(insertion::kTexts))
            haveTexts = argument.Value >>= texts;
        else if (argument.Name.equalsAscii(insertion::kFonts))
            haveFonts = argument.Value >>= fonts;
        else if (argument.Name.equalsAscii(insertion::kRaised) && !(argument.Value >>= raised))
            raised = {};
    }
    std::vector<TextRun> runs;
    if (haveTexts && haveFonts && texts.getLength() == fonts.getLength()
        && (!raised.hasElements() || raised.getLength() == texts.getLength())) {
        for (sal_Int32 i = 0; i < texts.getLength(); ++i)
            runs.push_back({ToU16String(texts[i]), ToU16String(fonts[i]), raised.hasElements() && raised[i]});
    } else if (haveText && haveFont) {
        runs.push_back({ToU16String(text), ToU16String(font)});
    } else {
        throw lang::IllegalArgumentException(
            OUString("an insertion needs a Text and a Font, or Texts, Fonts and Raised of one length"), context, 0);
    }
    return runs;
}

class Insertion final : public cppu::WeakImplHelper2<task::XJob, lang::XServiceInfo> {
public:
    explicit Insertion(Reference<uno::XComponentContext> context) : context_(context), mainThread_(context) { }

    // Arguments: Text (string), Font (string), DeleteFirst (boolean),
    // UndoTitle (string, the name of the click's undo step); or, for a
    // whole expression, Texts and Fonts (sequences of strings of equal
    // length, one pair a run) and Raised (as many booleans) in place of Text
    // and Font. Returns whether
    // the insertion point was collapsed before the click (a boolean), which
    // taking the click back needs. Every failure reaches the caller as a
    // RuntimeException whose message says what went wrong; one with a
    // reason ("no document" among them) carries the reason's code.
    uno::Any SAL_CALL execute(const uno::Sequence<beans::NamedValue>& arguments) override
    {
        bool deleteFirst = false;
        OUString undoTitle;
        for (const beans::NamedValue& argument : arguments) {
            bool read = false;
            if (argument.Name.equalsAscii(insertion::kReadSelection) && (argument.Value >>= read) && read)
                return ReadSelection();
            if (argument.Name.equalsAscii(insertion::kDeleteFirst))
                argument.Value >>= deleteFirst;
            else if (argument.Name.equalsAscii(insertion::kUndoTitle))
                argument.Value >>= undoTitle;
        }
        const std::vector<TextRun> runs = RunsOf(arguments, static_cast<cppu::OWeakObject*>(this));
        const std::u16string undoTitleUnits = ToU16String(undoTitle);
        bool wasCollapsed = true;
        StepContext steps;
        steps.lockControllers = true;
        steps.wasCollapsed = &wasCollapsed;
        try {
            mainThread_.Run(
                [&] {
                    TypeIntoActiveDocument(frame::Desktop::create(context_),
                                           Click{runs, deleteFirst, undoTitleUnits}, steps);
                },
                kMainThreadBound);
        } catch (...) {
            ThrowOnToTheCaller(static_cast<cppu::OWeakObject*>(this));
        }
        return uno::Any(wasCollapsed);
    }

    // The selection's runs in one call, read on the office's main thread.
    uno::Any ReadSelection()
    {
        SelectionRuns selection;
        try {
            mainThread_.Run([&] { selection = ReadActiveSelection(frame::Desktop::create(context_), [] {}); },
                            kMainThreadBound);
        } catch (...) {
            ThrowOnToTheCaller(static_cast<cppu::OWeakObject*>(this));
        }
        uno::Sequence<OUString> texts(static_cast<sal_Int32>(selection.runs.size()));
        uno::Sequence<OUString> fonts(static_cast<sal_Int32>(selection.runs.size()));
        uno::Sequence<sal_Bool> raised(static_cast<sal_Int32>(selection.runs.size()));
        for (std::size_t i = 0; i < selection.runs.size(); ++i) {
            texts.getArray()[i] = ToOUString(selection.runs[i].text);
            fonts.getArray()[i] = ToOUString(selection.runs[i].font);
            raised.getArray()[i] = selection.runs[i].raised;
        }
        const beans::NamedValue answer[] = {
            {OUString::createFromAscii(insertion::kTexts), uno::Any(texts)},
            {OUString::createFromAscii(insertion::kFonts), uno::Any(fonts)},
            {OUString::createFromAscii(insertion::kRaised), uno::Any(raised)},
            {OUString::createFromAscii(insertion::kOnlyText), uno::Any(selection.onlyText)}};
        return uno::Any(uno::Sequence<beans::NamedValue>(answer, 4));
    }

    OUString SAL_CALL getImplementationName() override
    {
        return OUString::createFromAscii(insertion::kImplementationName);
    }
    sal_Bool SAL_CALL supportsService(const OUString& name) override { return cppu::supportsService(this, name); }
    uno::Sequence<OUString> SAL_CALL getSupportedServiceNames() override { return ServiceNames(); }

    static uno::Sequence<OUString> ServiceNames()
    {
        const OUString name = OUString::createFromAscii(insertion::kServiceName);
        return uno::Sequence<OUString>(&name, 1);
    }
    static OUString ImplementationName() { return OUString::createFromAscii(insertion::kImplementationName); }
    static Reference<uno::XInterface> SAL_CALL Create(const Reference<uno::XComponentContext>& context)
    {
        return static_cast<cppu::OWeakObject*>(new Insertion(context));
    }

private:
    const Reference<uno::XComponentContext> context_;
    MainThreadCall mainThread_;
};

const cppu::ImplementationEntry kEntries[] = {{Insertion::Create, Insertion::ImplementationName,
                                               Insertion::ServiceNames, cppu::createSingleComponentFactory, nullptr,
                                               0},
                                              {nullptr, nullptr, nullptr, nullptr, nullptr, 0}};

} // namespace

} // namespace doclink::office

extern "C" SAL_DLLPUBLIC_EXPORT void* SAL_CALL component_getFactory(const char* implementationName,
                                                                    void* serviceManager, void* registryKey)
{
    return cppu::component_getFactoryHelper(implementationName, serviceManager, registryKey,
                                            doclink::office::kEntries);
}

extern "C" SAL_DLLPUBLIC_EXPORT void SAL_CALL
component_getImplementationEnvironment(const char** environmentTypeName, uno_Environment**)
{
    *environmentTypeName = CPPU_CURRENT_LANGUAGE_BINDING_NAME;
}
