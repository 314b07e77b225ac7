#pragma once

#include <windows.h>

namespace doclink::word {

// Word's Application class. Only looked up in the Running Object Table
// (GetActiveObject), never created: Word's automation classes are
// single-use, so creating one starts a new, hidden Word with no document
// ("GetObject and CreateObject behavior of Office automation servers").
inline constexpr CLSID kApplicationClass = {
    0x000209FF, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// Word's application-global object: class Global, interface _Global.
inline constexpr CLSID kGlobalClass = {
    0x000209F0, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID kGlobalInterface = {
    0x000209B9, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// The window classes of Word's main window and of its document pane, the
// innermost document window, which answers OBJID_NATIVEOM with its Window
// object ("AccessibleObjectFromWindow function (oleacc.h)").
inline constexpr wchar_t kMainWindowClass[] = L"OpusApp";
inline constexpr wchar_t kFrameWindowClass[] = L"_WwF";
inline constexpr wchar_t kPaneWindowClass[] = L"_WwG";

// wdNoProtection, Document.ProtectionType of a document anyone may edit
// ("WdProtectionType enumeration (Word)", "Document.ProtectionType property
// (Word)").
inline constexpr long kNoProtection = -1;

} // namespace doclink::word
