#pragma once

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
// in place of Text and Font.
inline constexpr char kTexts[] = "Texts"; // sequence of strings
inline constexpr char kFonts[] = "Fonts"; // sequence of strings, as many
// Reading the selection instead of typing: ReadSelection (boolean, true)
// alone; the answer is named values Texts, Fonts and OnlyText (boolean).
inline constexpr char kReadSelection[] = "ReadSelection";
inline constexpr char kOnlyText[] = "OnlyText";

} // namespace doclink::office::insertion
