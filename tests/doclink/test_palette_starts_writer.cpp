// A click when no office listens, as a teacher meets it who starts the
// palette first: the link starts a windowed Writer with the palette's own
// start command (a throw-away profile added), waits for its new document and
// types the click there, in a right-to-left paragraph. Run through
// with_window_manager.sh.

#include "HeadlessOffice.h"
#include "LibreOfficeDocumentLink.h"

#include <QTest>

#include <algorithm>
#include <optional>

using doclink::LibreOfficeDocumentLink;
using doclink::testing::HeadlessOffice;
using doclink::testing::HeadlessOfficeOptions;
using doclink::testing::Paragraph;

namespace {

// Writer's values for a right-to-left paragraph that begins at the right
// margin (css::text::WritingMode2::RL_TB, css::style::ParagraphAdjust_RIGHT).
constexpr int kRightToLeft = 1;
constexpr int kAdjustRight = 1;

} // namespace

class TestPaletteStartsWriter : public QObject {
    Q_OBJECT

    std::optional<HeadlessOffice> office_;

private slots:
    void initTestCase()
    {
        QVERIFY2(qEnvironmentVariableIsSet("DISPLAY"), "run through with_window_manager.sh");
        office_.emplace("start-test", HeadlessOfficeOptions{.windowed = true});
        office_->PrepareProfile();
    }

    void cleanupTestCase() { office_.reset(); }

    void clickWithoutOfficeTypesIntoNewRightToLeftDocument()
    {
        LibreOfficeDocumentLink::Options options = LibreOfficeDocumentLink::DefaultOptions(office_->PipeName());
        // The palette's own command, nothing taken away: only the office's
        // program path and the throw-away profile are the test's.
        const std::vector<std::string>& command = options.startCommand;
        QVERIFY(std::find(command.begin(), command.end(), "--writer") != command.end());
        QVERIFY(std::find(command.begin(), command.end(), "--norestore") == command.end());
        options.startCommand.front() = office_->StartCommand().front();
        options.startCommand.push_back("-env:UserInstallation=file://" + office_->ProfileDir());

        LibreOfficeDocumentLink link(options);
        try {
            link.TypeInFont(u"حمس ", u"Al-DizaDorvan", false, u"حمس");
        } catch (const doclink::DocumentLinkError& error) {
            QFAIL(error.what());
        }

        const std::vector<Paragraph> expected{{{u"حمس ", u"Al-DizaDorvan"}}};
        QCOMPARE(office_->Paragraphs(), expected);
        QCOMPARE(office_->CursorWritingMode(), kRightToLeft);
        QCOMPARE(office_->CursorParagraphAdjust(), kAdjustRight);
        QCOMPARE(office_->CursorComplexFont(), std::u16string(u"Traditional Arabic"));
    }
};

QTEST_MAIN(TestPaletteStartsWriter)
#include "test_palette_starts_writer.moc"
