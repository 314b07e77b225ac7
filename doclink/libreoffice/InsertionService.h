#pragma once

#include "DocumentLink.h"

#include <cstdint>

// The names under which the office offers the insertion component, shared by
// the component and the link that calls it. One call of the service's
// XJob::execute makes one click; its arguments are named values.
namespace doclink::office::insertion {

inline constexpr char kServiceName[] = "org.glyphboard.Insertion";
inline constexpr char kImplementationName[] = "org.glyphboard.comp.Insertion";

inline constexpr char kText[] = "Text";               // string
inline constexpr char kFont[] = "Font";               // string
inline constexpr char kDeleteFirst[] = "DeleteFirst"; // boolean
inline constexpr char kUndoTitle[] = "UndoTitle";     // string, may be left out
// A whole expression in one call: the runs' texts and fonts, pair by pair,
// in place of Text and Font, and whether each is raised.
inline constexpr char kTexts[] = "Texts";   // sequence of strings
inline constexpr char kFonts[] = "Fonts";   // sequence of strings, as many
inline constexpr char kRaised[] = "Raised"; // sequence of booleans, as many; may be left out for none
// Reading the selection instead of typing: ReadSelection (boolean, true)
// alone; the answer is named values Texts, Fonts, Raised and OnlyText
// (boolean).
inline constexpr char kReadSelection[] = "ReadSelection";
inline constexpr char kOnlyText[] = "OnlyText";

// A click or reading the component refuses for a reason of FailureReason
// reaches the caller as a css::lang::WrappedTargetRuntimeException whose
// TargetException holds the reason's code from this table, a long; its
// Message says the same in words. Every other failure is a plain
// RuntimeException. The codes are what the two sides agree on: a code keeps
// its meaning for good, a new reason gets a new one.
struct ReasonCode {
    std::int32_t code;
    FailureReason reason;
};

// clang-format off
inline constexpr ReasonCode kReasonCodes[] = {
    {1, FailureReason::NoDocument},
    {2, FailureReason::ProtectedView},
    {3, FailureReason::ReadOnly},
    {4, FailureReason::ProtectedSection},
    {5, FailureReason::ReadingMode},
    {6, FailureReason::Busy},
    {7, FailureReason::NotAnswering},
};
// clang-format on

// The code of `reason`; 0 for Unknown, which travels as no code at all.
constexpr std::int32_t CodeOf(FailureReason reason)
{
    for (const ReasonCode& row : kReasonCodes) {
        if (row.reason == reason)
            return row.code;
    }
    return 0;
}

// The reason of `code`; Unknown for a code this side does not know.
constexpr FailureReason ReasonOf(std::int32_t code)
{
    for (const ReasonCode& row : kReasonCodes) {
        if (row.code == code)
            return row.reason;
    }
    return FailureReason::Unknown;
}

} // namespace doclink::office::insertion
