#pragma once

#include <string_view>

class QWidget;

namespace palette {

inline constexpr const char* kFailureBoxName = "FailureBox";

// Tells the user that the word processor could not be driven: one modal box
// with the buttons Cancel (the default), Try Again and Continue and no icon.
// Which button closes it makes no difference; the caller just carries on.
// A non-empty `reasonLine` goes under the prompt as a second line. The
// window that had the keyboard before the box gets it back afterwards.
void ShowFailureBox(QWidget* parent, std::u16string_view reasonLine);

} // namespace palette
