#pragma once

#include "ClickTimeLimit.h"
#include "DocumentLink.h"
#include "LinkObserver.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace doclink {

class BoundedWorker;
class WriterSession;

// Types into the active LibreOffice Writer document through a UNO bridge
// over a named pipe. When nothing listens on the pipe it starts the office
// itself and keeps trying for a while. A lost office (killed, closed) drops
// the bridge, so the next insertion connects afresh; an office that does not
// answer is given up after a bound instead of freezing the caller, and the
// insertion then takes itself back if the office wakes up. On the
// application's thread the wait keeps serving paint, move and close events
// and holds user input back until it is over.
class LibreOfficeDocumentLink final : public DocumentLink {
public:
    struct Options {
        std::string pipeName;
        // Program and arguments that make an office listen on the pipe; empty
        // to never start one.
        std::vector<std::string> startCommand;
        // How long to keep trying to connect after starting the office.
        std::chrono::milliseconds startBound{8000};
        // The longest the caller waits for one insertion, connecting included.
        std::chrono::milliseconds callBound{kClickTimeLimit};
        // Told of the link's calls, connections and messages; none for the
        // palette. Shared with the jobs, which may outlive the link.
        std::shared_ptr<LinkObserver> observer;
    };

    // The options the palette uses for `pipeName`: start the office on it
    // with "soffice --accept=pipe,name=...;urp;StarOffice.ComponentContext
    // --writer", a new text document, which also makes an office already
    // running under the same profile open the pipe.
    static Options DefaultOptions(const std::string& pipeName);

    explicit LibreOfficeDocumentLink(Options options);
    // Drops the bridge and every reference into the office. Call on the
    // thread that made the insertions.
    ~LibreOfficeDocumentLink() override;

    void TypeInFont(const std::u16string& text, const std::u16string& font, bool deleteFirst,
                    const std::u16string& undoTitle) override;
    void TypeRuns(const std::vector<TextRun>& runs, const std::u16string& undoTitle) override;
    SelectionRuns ReadSelection() override;

private:
    Options options_;
    std::shared_ptr<WriterSession> session_;
    std::unique_ptr<BoundedWorker> worker_;
    // True while an insertion waits for the office.
    bool waiting_ = false;
};

} // namespace doclink
