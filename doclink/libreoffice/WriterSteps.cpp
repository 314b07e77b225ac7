#include "WriterSteps.h"

#include "DocumentLink.h"
#include "MathFonts.h"
#include "UnoStrings.h"

#include <com/sun/star/beans/XMultiPropertySet.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/document/XUndoManagerSupplier.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextRangeCompare.hpp>
#include <com/sun/star/text/XTextSection.hpp>
#include <com/sun/star/text/XTextViewCursorSupplier.hpp>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace doclink::office {

using namespace css;
using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

namespace {

// The messages of the failures the user can mend, each with its reason.
constexpr char kReadOnlyMessage[] = "the document is read-only";
constexpr char kProtectedSectionMessage[] = "the insertion point is in a protected section";
constexpr char kNoDocumentMessage[] = "no document";

// Writer keeps a font per script class and draws each character in the
// font of its class: Latin (CharFontName), Asian and complex (right to
// left). The symbols' characters must draw in the math font whatever class
// Writer gives them.
const OUString kLatinFontProperty("CharFontName");
const OUString kAsianFontProperty("CharFontNameAsian");
const OUString kComplexFontProperty("CharFontNameComplex");

// A raised run is set as Writer's own automatic superscript, what Format ▸
// Character ▸ Position ▸ Superscript and Ctrl+Shift+P give: the office's
// mark for an automatic raise (DFLT_ESC_AUTO_SUPER), at 58 % of the size.
// Text on the line has neither raise nor reduction.
const OUString kEscapementProperty("CharEscapement");
const OUString kEscapementHeightProperty("CharEscapementHeight");
constexpr sal_Int16 kAutomaticSuperscript = 14000;
constexpr sal_Int8 kSuperscriptHeight = 58;

// The Latin and Asian fonts at a place, to be left there after a click.
struct OtherFonts {
    OUString latin;
    OUString asian;
};

OtherFonts ReadOtherFonts(const Reference<text::XTextRange>& place)
{
    const Reference<beans::XPropertySet> properties(place, UNO_QUERY_THROW);
    OtherFonts fonts;
    properties->getPropertyValue(kLatinFontProperty) >>= fonts.latin;
    properties->getPropertyValue(kAsianFontProperty) >>= fonts.asian;
    return fonts;
}

// Sets the right-to-left font of `range` to `complex` and its Latin and
// Asian fonts to `others`, in one call, and with `raised` given, sets it
// raised or on the line; an empty name (a selection of mixed fonts has
// none) is left out. The names go in the order the property set expects
// them, sorted by name.
void SetFonts(const Reference<text::XTextRange>& range, std::u16string_view complex, const OtherFonts& others,
              std::optional<bool> raised = std::nullopt)
{
    std::vector<OUString> names;
    std::vector<uno::Any> values;
    if (raised) {
        names.push_back(kEscapementProperty);
        values.push_back(uno::Any(*raised ? kAutomaticSuperscript : sal_Int16(0)));
        names.push_back(kEscapementHeightProperty);
        values.push_back(uno::Any(*raised ? kSuperscriptHeight : sal_Int8(100)));
    }
    const auto add = [&](const OUString& name, const OUString& value) {
        if (!value.isEmpty()) {
            names.push_back(name);
            values.push_back(uno::Any(value));
        }
    };
    add(kLatinFontProperty, others.latin);
    add(kAsianFontProperty, others.asian);
    add(kComplexFontProperty, ToOUString(complex));
    Reference<beans::XMultiPropertySet>(range, UNO_QUERY_THROW)
        ->setPropertyValues(uno::Sequence<OUString>(names.data(), static_cast<sal_Int32>(names.size())),
                            uno::Sequence<uno::Any>(values.data(), static_cast<sal_Int32>(values.size())));
}

void SetAllFonts(const Reference<text::XTextRange>& range, std::u16string_view font, std::optional<bool> raised)
{
    SetFonts(range, font, OtherFonts{ToOUString(font), ToOUString(font)}, raised);
}

// Deletes the character before the collapsed view cursor in logical order,
// as a backspace does; at the start of a paragraph that joins it to the one
// before, at the start of the text it does nothing.
void DeleteCharacterBefore(const Reference<text::XText>& text, const Reference<text::XTextViewCursor>& cursor)
{
    const Reference<text::XTextCursor> before = text->createTextCursorByRange(cursor->getStart());
    if (before->goLeft(1, true))
        before->setString(OUString());
}

// Leaves `position` (a collapsed range) so that the next character typed
// there comes in the text font, and on the line with `onTheLine`, without
// touching a character around it.
// Writer gives an attribute set on a collapsed cursor inside a word to the
// whole word; a cursor that has been expanded to the same place is an empty
// selection instead, on which the attribute waits at exactly that place for
// the next typed character. Returns that cursor.
Reference<text::XTextCursor> LeaveTextFontAt(const Reference<text::XText>& text,
                                             const Reference<text::XTextRange>& position, const OtherFonts& others,
                                             bool onTheLine, const std::function<void()>& checkCalledOff)
{
    checkCalledOff();
    const Reference<text::XTextCursor> empty = text->createTextCursorByRange(position);
    checkCalledOff();
    empty->gotoRange(position, true);
    checkCalledOff();
    SetFonts(Reference<text::XTextRange>(empty.get()), kTextFont, others,
             onTheLine ? std::optional<bool>(false) : std::nullopt);
    return empty;
}

// Throws when the user could not type at the view cursor: the office
// carries out calls over the API even where its own keyboard is refused.
void CheckEditable(const Reference<text::XTextDocument>& document, const Reference<text::XTextViewCursor>& cursor,
                   const std::function<void()>& checkCalledOff)
{
    checkCalledOff();
    const Reference<frame::XStorable> storable(document, UNO_QUERY);
    if (storable.is() && storable->isReadonly())
        throw DocumentLinkError(kReadOnlyMessage, FailureReason::ReadOnly);
    checkCalledOff();
    Reference<beans::XPropertySet> section(
        Reference<beans::XPropertySet>(cursor, UNO_QUERY_THROW)->getPropertyValue(OUString("TextSection")),
        UNO_QUERY);
    // A section inside a protected one is protected, too.
    while (section.is()) {
        checkCalledOff();
        bool isProtected = false;
        section->getPropertyValue(OUString("IsProtected")) >>= isProtected;
        if (isProtected)
            throw DocumentLinkError(kProtectedSectionMessage, FailureReason::ProtectedSection);
        checkCalledOff();
        section.set(Reference<text::XTextSection>(section, UNO_QUERY_THROW)->getParentSection(), UNO_QUERY);
    }
}

// The changing steps of a click; `changed` is raised once the document has
// been changed, so that a failure knows whether there is anything to undo.
void Apply(const Reference<text::XText>& text, const Reference<text::XTextViewCursor>& cursor, const Click& click,
           const StepContext& context, bool& changed)
{
    const auto& checkCalledOff = context.checkCalledOff;
    // The Latin and Asian fonts the next typed character would have had.
    checkCalledOff();
    const OtherFonts before = ReadOtherFonts(Reference<text::XTextRange>(cursor.get()));
    // A selected range goes the way typing would take it: it is what the
    // backspace deletes and what the text replaces. With neither, it stays
    // and the insertion point is its end.
    checkCalledOff();
    const bool typesText =
        std::any_of(click.runs.begin(), click.runs.end(), [](const TextRun& run) { return !run.text.empty(); });
    if (!cursor->isCollapsed()) {
        if (click.deleteFirst || typesText) {
            checkCalledOff();
            cursor->setString(OUString());
            changed = true;
        }
        checkCalledOff();
        cursor->collapseToEnd();
    } else if (click.deleteFirst) {
        checkCalledOff();
        DeleteCharacterBefore(text, cursor);
        changed = true;
    }

    // Each run goes in through a cursor of its own, which then spans exactly
    // that run (U+000D makes a paragraph break); the font is set on that
    // range, never on the insertion point, so that Writer's rule for a
    // collapsed cursor inside a word cannot spread it to the word around.
    // The next run starts where the last one ends. A click with a raised
    // run sets every run raised or on the line, since a run typed after a
    // raised one would take its raise, and leaves the insertion point on
    // the line; other clicks leave the position as the text around has it.
    const bool anyRaised =
        std::any_of(click.runs.begin(), click.runs.end(), [](const TextRun& run) { return run.raised; });
    checkCalledOff();
    Reference<text::XTextRange> at = cursor->getStart();
    bool first = true;
    for (const TextRun& run : click.runs) {
        if (!first)
            checkCalledOff();
        first = false;
        const Reference<text::XTextCursor> inserted = text->createTextCursorByRange(at);
        if (!run.text.empty()) {
            checkCalledOff();
            inserted->setString(ToOUString(run.text));
            changed = true;
            checkCalledOff();
            SetAllFonts(Reference<text::XTextRange>(inserted.get()), run.font,
                        anyRaised ? std::optional<bool>(run.raised) : std::nullopt);
        }
        at = inserted->getEnd();
    }
    const Reference<text::XTextCursor> end = LeaveTextFontAt(text, at, before, anyRaised, checkCalledOff);
    changed = true;
    checkCalledOff();
    cursor->gotoRange(end->getStart(), false);
}

// Undoes the click's step if it is the newest one. Writer selects what an
// undo brings back; an insertion point that was collapsed is made so again.
void UndoClick(const Reference<document::XUndoManager>& undo, const OUString& title,
               const Reference<text::XTextViewCursor>& cursor, bool wasCollapsed)
{
    if (!undo->isUndoPossible() || undo->getCurrentUndoActionTitle() != title)
        return;
    undo->undo();
    if (wasCollapsed)
        cursor->collapseToEnd();
}

// Takes back what a called-off or failed click did, as far as the office
// still answers; the original failure is what the caller hears of.
void RollBack(const Reference<document::XUndoManager>& undo, const OUString& title, bool changed,
              const Reference<text::XTextViewCursor>& cursor, bool wasCollapsed)
{
    try {
        undo->leaveUndoContext();
        if (changed)
            UndoClick(undo, title, cursor, wasCollapsed);
    } catch (const uno::Exception&) {
        // The office is gone or refuses: nothing more can be done from here.
    }
}

// Keeps the document's controllers locked while it lives; the unlock runs on
// every way out, an exception included, so that no view stays frozen.
class ControllerLock {
public:
    explicit ControllerLock(Reference<frame::XModel> model) : model_(std::move(model))
    {
        model_->lockControllers();
    }
    ~ControllerLock()
    {
        try {
            model_->unlockControllers();
        } catch (const uno::Exception&) {
            // A document closed meanwhile has no view left to unlock.
        }
    }
    ControllerLock(const ControllerLock&) = delete;
    ControllerLock& operator=(const ControllerLock&) = delete;

private:
    Reference<frame::XModel> model_;
};

} // namespace

namespace {

// The font a run of the selection is kept in: its right-to-left font when
// that is a math font, the text font otherwise.
std::u16string RunFont(const OUString& complexFont)
{
    const std::u16string font = ToU16String(complexFont);
    return glyphboard::IsMathFontFamily(font) ? font : kTextFont;
}

void Append(std::vector<TextRun>& runs, std::u16string text, std::u16string font, bool raised)
{
    if (text.empty())
        return;
    if (!runs.empty() && runs.back().font == font && runs.back().raised == raised)
        runs.back().text += text;
    else
        runs.push_back({std::move(text), std::move(font), raised});
}

bool Supports(const Reference<uno::XInterface>& object, const char* service)
{
    const Reference<lang::XServiceInfo> info(object, UNO_QUERY);
    return info.is() && info->supportsService(OUString::createFromAscii(service));
}

// The text document she works in and its view cursor, where a click types
// and a selection is read.
struct ActiveText {
    Reference<text::XTextDocument> document;
    Reference<text::XTextViewCursor> cursor;
};

ActiveText ReachActiveText(const Reference<frame::XDesktop2>& desktop, const std::function<void()>& checkCalledOff)
{
    checkCalledOff();
    const Reference<text::XTextDocument> document(desktop->getCurrentComponent(), UNO_QUERY);
    if (!document.is())
        throw DocumentLinkError(std::string(kNoDocumentMessage) + ": the office has no text document open",
                                FailureReason::NoDocument);
    checkCalledOff();
    const Reference<text::XTextViewCursorSupplier> view(
        Reference<frame::XModel>(document, UNO_QUERY_THROW)->getCurrentController(), UNO_QUERY);
    if (!view.is())
        throw DocumentLinkError(std::string(kNoDocumentMessage) + ": the text document has no view",
                                FailureReason::NoDocument);
    checkCalledOff();
    return {document, view->getViewCursor()};
}

} // namespace

SelectionRuns ReadActiveSelection(const Reference<frame::XDesktop2>& desktop,
                                  const std::function<void()>& checkCalledOff)
{
    const Reference<text::XTextViewCursor> cursor = ReachActiveText(desktop, checkCalledOff).cursor;
    SelectionRuns selection;
    checkCalledOff();
    if (cursor->isCollapsed())
        return selection;
    // A text cursor over the selection enumerates its paragraphs (and
    // tables), each clipped to the selection, and each paragraph its text
    // portions: plain text, fields, frames of embedded objects and so on.
    checkCalledOff();
    const Reference<text::XText> text = cursor->getText();
    checkCalledOff();
    const Reference<text::XTextCursor> range =
        text->createTextCursorByRange(Reference<text::XTextRange>(cursor.get()));
    // A selection longer than the palette keeps is answered with its first
    // kLongestSelectionRead + 1 characters, as text alone: enough to refuse
    // it, without reading a whole book. A cursor moved that far from the
    // selection's start ("XTextCursor::goRight") still ends before the
    // selection's end ("XTextRangeCompare::compareRegionEnds": 1) only when
    // the selection is longer.
    checkCalledOff();
    const Reference<text::XTextRangeCompare> compare(text, UNO_QUERY);
    if (compare.is()) {
        const Reference<text::XTextCursor> probe = text->createTextCursorByRange(range->getStart());
        checkCalledOff();
        probe->goRight(static_cast<sal_Int16>(kLongestSelectionRead + 1), true);
        checkCalledOff();
        if (compare->compareRegionEnds(Reference<text::XTextRange>(probe.get()),
                                       Reference<text::XTextRange>(range.get()))
            == 1) {
            checkCalledOff();
            selection.runs.push_back({ToU16String(probe->getString()), kTextFont});
            return selection;
        }
    }
    const Reference<container::XEnumeration> paragraphs =
        Reference<container::XEnumerationAccess>(range, UNO_QUERY_THROW)->createEnumeration();
    bool firstParagraph = true;
    while ((checkCalledOff(), paragraphs->hasMoreElements())) {
        checkCalledOff();
        const Reference<uno::XInterface> paragraph(paragraphs->nextElement(), UNO_QUERY);
        if (!Supports(paragraph, "com.sun.star.text.Paragraph")) {
            selection.onlyText = true; // a table
            continue;
        }
        if (!firstParagraph)
            Append(selection.runs, u"\r", kTextFont, false);
        firstParagraph = false;
        checkCalledOff();
        const Reference<container::XEnumeration> portions =
            Reference<container::XEnumerationAccess>(paragraph, UNO_QUERY_THROW)->createEnumeration();
        while ((checkCalledOff(), portions->hasMoreElements())) {
            checkCalledOff();
            const Reference<beans::XPropertySet> portion(portions->nextElement(), UNO_QUERY_THROW);
            OUString type;
            checkCalledOff();
            portion->getPropertyValue(OUString("TextPortionType")) >>= type;
            if (type == "SoftPageBreak" || type == "Bookmark" || type == "Redline" || type == "ReferenceMark"
                || type == "DocumentIndexMark" || type == "InContentMetadata")
                continue;
            if (type != "Text")
                selection.onlyText = true;
            if (type != "Text" && type != "TextField")
                continue; // a frame, footnote or other object: no text of its own here
            OUString font;
            checkCalledOff();
            portion->getPropertyValue(kComplexFontProperty) >>= font;
            // Superscript of any raise reads as raised; subscript does not.
            sal_Int16 escapement = 0;
            checkCalledOff();
            portion->getPropertyValue(kEscapementProperty) >>= escapement;
            checkCalledOff();
            Append(selection.runs, ToU16String(Reference<text::XTextRange>(portion, UNO_QUERY_THROW)->getString()),
                   RunFont(font), escapement > 0);
        }
    }
    return selection;
}

void TakeBack(const Reference<frame::XDesktop2>& desktop, const Click& click, bool wasCollapsed)
{
    try {
        const Reference<frame::XModel> document(desktop->getCurrentComponent(), UNO_QUERY);
        if (!document.is())
            return;
        const Reference<text::XTextViewCursor> cursor =
            Reference<text::XTextViewCursorSupplier>(document->getCurrentController(), UNO_QUERY_THROW)
                ->getViewCursor();
        UndoClick(Reference<document::XUndoManagerSupplier>(document, UNO_QUERY_THROW)->getUndoManager(),
                  ToOUString(click.undoTitle), cursor, wasCollapsed);
    } catch (const uno::Exception&) {
        // The office is gone or refuses: nothing more can be done from here.
    }
}

void TypeIntoActiveDocument(const Reference<frame::XDesktop2>& desktop, const Click& click,
                            const StepContext& context)
{
    const auto& checkCalledOff = context.checkCalledOff;
    const auto [document, cursor] = ReachActiveText(desktop, checkCalledOff);
    checkCalledOff();
    const Reference<text::XText> text = cursor->getText();
    checkCalledOff();
    const Reference<document::XUndoManager> undo =
        Reference<document::XUndoManagerSupplier>(document, UNO_QUERY_THROW)->getUndoManager();

    CheckEditable(document, cursor, checkCalledOff);

    const OUString title = ToOUString(click.undoTitle);
    checkCalledOff();
    const bool wasCollapsed = cursor->isCollapsed();
    if (context.wasCollapsed)
        *context.wasCollapsed = wasCollapsed;
    checkCalledOff();
    if (context.touched)
        *context.touched = true;
    std::optional<ControllerLock> lock;
    if (context.lockControllers)
        lock.emplace(Reference<frame::XModel>(document, UNO_QUERY_THROW));
    undo->enterUndoContext(title);
    bool changed = false;
    try {
        Apply(text, cursor, click, context, changed);
        checkCalledOff();
    } catch (...) {
        RollBack(undo, title, changed, cursor, wasCollapsed);
        throw;
    }
    undo->leaveUndoContext();
    // Called off while the last call was under way: the click is taken back
    // whole rather than left to appear after its failure was reported.
    try {
        checkCalledOff();
    } catch (...) {
        try {
            UndoClick(undo, title, cursor, wasCollapsed);
        } catch (const uno::Exception&) {
            // As in RollBack.
        }
        throw;
    }
}

} // namespace doclink::office
