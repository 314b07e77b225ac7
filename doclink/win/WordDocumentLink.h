#pragma once

#include "DocumentLink.h"

#include <memory>
#include <set>
#include <string>

struct IDispatch;

namespace doclink {

class BusyWordFilter;

// Types into the Word window the user works in, calling the automation
// objects' members by name through IDispatch. It never starts Word: every
// click finds the Word window afresh (FindUsersWordWindow), takes that
// window's Window object from its document pane (OBJID_NATIVEOM) and,
// only when no pane answers, Word's Application from the Running Object
// Table. No automation object is kept between clicks, so none can go
// stale when Word is closed or restarted. What it keeps: COM initialised
// on its thread, its message filter for a busy Word, and the full names of
// the documents whose font embedding it has switched on.
//
// Use the link on one thread only, the one that created it; COM is
// initialised there (as a single-threaded apartment) if it is not yet.
class WordDocumentLink final : public DocumentLink {
public:
    WordDocumentLink();
    ~WordDocumentLink() override;
    WordDocumentLink(const WordDocumentLink&) = delete;
    WordDocumentLink& operator=(const WordDocumentLink&) = delete;

    void TypeInFont(const std::u16string& text, const std::u16string& font, bool deleteFirst,
                    const std::u16string& undoTitle) override;

private:
    void InitialiseCom();
    void EmbedFontsOnce(IDispatch& document);

    bool comInitialised_ = false;
    std::unique_ptr<BusyWordFilter> filter_;
    std::set<std::u16string> embeddingDone_;
};

} // namespace doclink
