#pragma once

#include "ClickTimeLimit.h"
#include "DocumentLink.h"

#include <chrono>
#include <memory>
#include <set>
#include <string>

namespace doclink {

class BoundedWorker;

// Types into the Word window the user works in, through the objects of
// Word's object model (WordObjects.h). It never starts Word: every
// click finds the Word window afresh (FindUsersWordWindow), takes that
// window's Window object from its document pane (OBJID_NATIVEOM) and,
// only when no pane answers, Word's Application from the Running Object
// Table. No automation object is kept between clicks, so none can go
// stale when Word is closed or restarted. What it keeps: its worker thread
// (with COM and the message filter for a busy Word), and the full names of
// the documents whose font embedding it has switched on.
//
// The calls run on a worker thread of the link's own, in a single-threaded
// apartment there, while the calling thread waits for them at most
// Options::timeLimit serving its windows' messages except input: the
// palette repaints, moves and closes meanwhile, and clicks made meanwhile
// come afterwards, in order. A click that Word does not finish in time is
// called off: it makes no further call, and should Word carry out the call
// it was in, the click undoes its own undo record. Use the link from one
// thread, the window's.
class WordDocumentLink final : public DocumentLink {
public:
    struct Options {
        std::chrono::milliseconds timeLimit = kClickTimeLimit;
    };

    WordDocumentLink();
    explicit WordDocumentLink(Options options);
    ~WordDocumentLink() override;
    WordDocumentLink(const WordDocumentLink&) = delete;
    WordDocumentLink& operator=(const WordDocumentLink&) = delete;

    void TypeInFont(const std::u16string& text, const std::u16string& font, bool deleteFirst,
                    const std::u16string& undoTitle) override;
    void TypeRuns(const std::vector<TextRun>& runs, const std::u16string& undoTitle) override;
    SelectionRuns ReadSelection() override;

private:
    Options options_;
    std::unique_ptr<BoundedWorker> worker_;
    // Shared with the jobs, which may outlive the link.
    std::shared_ptr<std::set<std::u16string>> embeddingDone_;
    bool waiting_ = false;
};

} // namespace doclink
