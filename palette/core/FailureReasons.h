#pragma once

#include "DocumentLink.h"

#include <string_view>

namespace palette {

// The failure box's title and its prompt ("the word processor is not
// working"), the same on every platform.
inline constexpr std::u16string_view kFailureBoxTitle = u"Close Program";
inline constexpr std::u16string_view kFailurePrompt = u"برنامج الوورد لا يعمل";
// The box's buttons are those of Windows' message box type 6: Cancel, Try
// Again and Continue, which Windows names in its own language. Where the
// palette draws the box itself, it names them so in Arabic: Cancel as every
// dialog of the palette does (texts::kCancel), "try again", "continue".
inline constexpr std::u16string_view kFailureTryAgain = u"إعادة المحاولة";
inline constexpr std::u16string_view kFailureContinue = u"متابعة";

// What the failure box says under its prompt, by the reason the link gave:
// what the user can do so that the next click types. A failure without a
// known reason (the word processor cannot be reached at all) adds no line.
struct FailureReasonLine {
    doclink::FailureReason reason;
    std::u16string_view line;
};

// clang-format off
inline constexpr FailureReasonLine kFailureReasonLines[] = {
    // "open a document or create a new one"
    {doclink::FailureReason::NoDocument,       u"افتح مستندًا أو أنشئ مستندًا جديدًا"},
    // "press Enable Editing at the top of the document"
    {doclink::FailureReason::ProtectedView,    u"اضغط «تمكين التحرير» أعلى المستند"},
    // "the document is read-only or protected: stop the protection or save a copy of it"
    {doclink::FailureReason::ReadOnly,         u"المستند للقراءة فقط أو محمي: أوقف الحماية أو احفظ منه نسخة"},
    // "the cursor is in a protected section: move it into text that can be edited"
    {doclink::FailureReason::ProtectedSection, u"المؤشر في قسم محمي: انقله إلى نص يمكن تحريره"},
    // "close Reading Mode"
    {doclink::FailureReason::ReadingMode,      u"أغلق وضع القراءة"},
    // "close the dialog in Word"
    {doclink::FailureReason::Busy,             u"أغلق مربع الحوار المفتوح في الوورد"},
    // "the word processor is not answering: wait a little, then try again"
    {doclink::FailureReason::NotAnswering,     u"برنامج الوورد لا يستجيب: انتظر قليلًا ثم أعد المحاولة"},
};
// clang-format on

// The line for `reason`; empty for a reason without one.
inline std::u16string_view FailureLine(doclink::FailureReason reason)
{
    for (const FailureReasonLine& entry : kFailureReasonLines) {
        if (entry.reason == reason)
            return entry.line;
    }
    return {};
}

} // namespace palette
