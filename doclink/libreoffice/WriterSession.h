#pragma once

#include "BoundedClick.h"
#include "LibreOfficeDocumentLink.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace doclink {

namespace office {
class OfficeConnection;
} // namespace office

// The UNO side of the link: owns the connection to the office and makes the
// calls of one insertion. Runs on the link's worker thread; CallOff() may be
// called from any thread.
class WriterSession {
public:
    explicit WriterSession(LibreOfficeDocumentLink::Options options);
    ~WriterSession();

    // Connects when needed and types the text. Before each of its calls into
    // the office it checks `calledOff` and stops once it is raised. Throws
    // DocumentLinkError.
    void TypeInFont(const std::u16string& text, const std::u16string& font, bool deleteFirst,
                    const std::u16string& undoTitle, const CalledOffFlag& calledOff);
    // The same for a whole expression: its runs in one call, one undo step.
    void Type(const std::vector<TextRun>& runs, bool deleteFirst, const std::u16string& undoTitle,
              const CalledOffFlag& calledOff);

    // Connects when needed and reads the selection of the active document.
    SelectionRuns ReadSelection(const CalledOffFlag& calledOff);

    // Calls off the insertion of `calledOff`: it stops waiting for an office
    // to start and makes no further change. A call already waiting on a
    // frozen office finishes when the office wakes up; the insertion then
    // takes back what it did, so that it never shows after its failure.
    void CallOff(const CalledOffFlag& calledOff);

    // Drops the connection and every reference into the office.
    void Close();

private:
    // The live connection, made afresh when needed; raises `started` when
    // the office had to be started for it.
    std::shared_ptr<office::OfficeConnection> Connection(const std::atomic<bool>& calledOff, bool& started);
    void Drop(const std::shared_ptr<office::OfficeConnection>& connection);
    void StartOffice();

    const LibreOfficeDocumentLink::Options options_;
    std::mutex mutex_;
    std::shared_ptr<office::OfficeConnection> connection_;
};

} // namespace doclink
