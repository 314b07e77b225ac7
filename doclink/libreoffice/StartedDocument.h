#pragma once

#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/uno/Reference.hxx>

#include <functional>

namespace doclink::office {

// Waits until the office `desktop` belongs to, just started with a new text
// document, shows a text document as its current one: an office answers on
// its pipe before its first document window is there. Calls
// `checkCalledOff` before every call into the office and between tries; it
// throws to give up.
//
// A new document that is blank (untitled, unchanged, empty) and not yet
// right to left is made right to left, its paragraphs beginning at the
// right margin with complex-script text in "Traditional Arabic", as the
// blank Arabic document and the installed template are: without the
// installed template Writer's own default is left to right. A document
// that holds anything is left as it is.
void AwaitNewTextDocument(const css::uno::Reference<css::frame::XDesktop2>& desktop,
                          const std::function<void()>& checkCalledOff);

} // namespace doclink::office
