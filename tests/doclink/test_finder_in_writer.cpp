// The finder as a teacher uses it beside Writer on a desktop managed by
// openbox, driven through the X server with xdotool: the first entry of the
// menu a right click on the palette opens opens it, a typed name and Enter type that symbol into Writer and
// hand the keyboard back to Writer, so the next letter follows the symbol
// in the text font; Ctrl+Shift+F1 opens it from inside Writer and Esc
// leaves the document as it was; a whole expression found by its name types
// all its runs in one step that one Undo takes back. Run through
// with_window_manager.sh.

#include "CountingObserver.h"
#include "ExpressionTexts.h"
#include "FinderWindow.h"
#include "Form1.h"
#include "DesktopDriver.h"
#include "HeadlessOffice.h"
#include "LibreOfficeDocumentLink.h"
#include "ReadyExpressions.h"
#include "RecentFile.h"
#include "X11Keyboard.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <optional>

using doclink::testing::Activate;
using doclink::testing::ActiveWindow;
using doclink::testing::ClickOn;
using doclink::testing::Describe;
using doclink::testing::HeadlessOffice;
using doclink::testing::HeadlessOfficeOptions;
using doclink::testing::Merged;
using doclink::testing::Paragraph;
using doclink::testing::Run;
using doclink::testing::TypeKeys;
using doclink::testing::WindowNamed;
using doclink::testing::Xdotool;

namespace {

// Clicks the entry `text` of the menu that opens next, through the X server,
// as soon as it shows.
void ClickMenuEntryWhenShown(const char* text)
{
    QTimer::singleShot(50, [text] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return ClickMenuEntryWhenShown(text);
        for (QAction* action : menu->actions()) {
            if (action->text() != QString::fromUtf8(text))
                continue;
            const QPoint at = menu->mapToGlobal(menu->actionGeometry(action).center());
            Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                     QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
        }
    });
}

} // namespace

class TestFinderInWriter : public QObject {
    Q_OBJECT

    std::optional<HeadlessOffice> office_;
    qulonglong writer_ = 0;
    QTemporaryDir settings_;

    void activateWriter()
    {
        Activate(writer_);
        QTRY_COMPARE_WITH_TIMEOUT(ActiveWindow(), writer_, 10000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(qEnvironmentVariableIsSet("DISPLAY"), "run through with_window_manager.sh");
        // A teacher's keyboard: Latin and Arabic layouts. xdotool then finds
        // every letter it types on a key of its own; without the Arabic
        // layout it would remap a spare key for each letter and back, and a
        // letter read after the remapping was undone would be lost.
        Run(QStringLiteral("setxkbmap"), {QStringLiteral("-layout"), QStringLiteral("us,ara")});
        // With the insertion component, as the palette's own office has it.
        office_.emplace("finder-test", HeadlessOfficeOptions{.windowed = true, .withExtension = true});
        office_->Start();
        office_->OpenBlankDocument(u"DejaVu Sans");
        writer_ = WindowNamed(QStringLiteral("LibreOffice Writer"));
        QVERIFY2(writer_ != 0, "Writer shows no window");
    }

    void cleanupTestCase() { office_.reset(); }

    void rightClickNameAndEnterTypeIntoWriter()
    {
        doclink::LibreOfficeDocumentLink::Options options;
        options.pipeName = office_->PipeName();
        doclink::LibreOfficeDocumentLink link(options);
        palette::RecentFile recent(settings_.path() + QStringLiteral("/glyphboard/recent-symbols"));
        palette::Form1 form(
            link, [] {}, &recent);
        form.Load();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        activateWriter();

        // A right click on a cell of the palette, through the X server, and
        // the menu's entry that opens the finder.
        auto* cell = form.findChild<QWidget*>(QStringLiteral("Label1_30"));
        QVERIFY(cell);
        ClickMenuEntryWhenShown(palette::texts::kOpenFinder);
        ClickOn(*cell, 3);
        const qulonglong finder = form.Finder().winId();
        QTRY_COMPARE_WITH_TIMEOUT(ActiveWindow(), finder, 10000);

        // "أقل من" typed without its hamza, then Enter.
        TypeKeys(QStringLiteral("اقل من"));
        Xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        QTRY_VERIFY_WITH_TIMEOUT(!office_->Paragraphs().front().empty(), 15000);
        QVERIFY(form.Finder().isHidden());
        QTRY_COMPARE_WITH_TIMEOUT(ActiveWindow(), writer_, 10000);

        // The next key goes to the document, after the symbol, in the text font.
        TypeKeys(QStringLiteral("x"));
        const std::vector<Paragraph> expected{{{u"آ", u"Al-DizaDorvan"}, {u"x", u"Traditional Arabic"}}};
        QTRY_VERIFY2_WITH_TIMEOUT(office_->Paragraphs() == expected, qPrintable(Describe(office_->Paragraphs())),
                                  15000);
        QCOMPARE(recent.Read().value_or(""), std::string("glyphboard recent symbols 1\nAlgebra 3\n"));
    }

    void shortcutOpensItAndEscapeLeavesTheDocumentAlone()
    {
        doclink::LibreOfficeDocumentLink::Options options;
        options.pipeName = office_->PipeName();
        doclink::LibreOfficeDocumentLink link(options);
        palette::Form1 form(link, [] {});
        form.Load();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        palette::GlobalShortcut shortcut;
        QVERIFY(shortcut.IsGrabbed());
        QObject::connect(&shortcut, &palette::GlobalShortcut::activated, &form, &palette::Form1::OpenFinder);
        activateWriter();
        const std::vector<Paragraph> before = office_->Paragraphs();

        Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+shift+F1")});
        QTRY_COMPARE_WITH_TIMEOUT(ActiveWindow(), qulonglong(form.Finder().winId()), 10000);
        TypeKeys(QStringLiteral("تكامل"));
        Xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        QTRY_VERIFY_WITH_TIMEOUT(form.Finder().isHidden(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(ActiveWindow(), writer_, 10000);
        QTest::qWait(1000);
        QVERIFY2(office_->Paragraphs() == before, qPrintable(Describe(office_->Paragraphs())));

        // Opened by the shortcut, Enter types as well.
        Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+shift+F1")});
        QTRY_COMPARE_WITH_TIMEOUT(ActiveWindow(), qulonglong(form.Finder().winId()), 10000);
        TypeKeys(QStringLiteral("union"));
        Xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        QTRY_COMPARE_WITH_TIMEOUT(ActiveWindow(), writer_, 10000);
        std::vector<Paragraph> expected = before;
        expected.front().push_back({u"حح ", u"Al-DizaDorvan"});
        QTRY_VERIFY2_WITH_TIMEOUT(office_->Paragraphs() == expected, qPrintable(Describe(office_->Paragraphs())),
                                  15000);
    }

    // The quadratic formula found by a word of its name, "قانون" or
    // "المميز", and typed with Enter: the document holds exactly its runs,
    // each piece in its font and the powers raised, the next key lands after
    // it in the text font on the line, Ctrl+Z takes that key back and one
    // more Ctrl+Z the whole formula. It is kept in the recent list.
    void anExpressionTypesWholeAndOneUndoTakesItBack_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("قانون") << QStringLiteral("قانون");
        QTest::newRow("المميز") << QStringLiteral("المميز");
    }

    void anExpressionTypesWholeAndOneUndoTakesItBack()
    {
        QFETCH(QString, typed);
        const std::u16string name = u"القانون العام والمميز: حل المعادلة التربيعية";
        const auto formula = std::find_if(palette::ReadyExpressions().begin(), palette::ReadyExpressions().end(),
                                          [&](const palette::Expression& e) { return e.name == name; });
        QVERIFY(formula != palette::ReadyExpressions().end());
        QVERIFY(std::any_of(formula->runs.begin(), formula->runs.end(),
                            [](const doclink::TextRun& run) { return run.raised; }));
        const auto counts = std::make_shared<doclink::testing::CountingObserver>();
        doclink::LibreOfficeDocumentLink::Options options;
        options.pipeName = office_->PipeName();
        options.observer = counts;
        doclink::LibreOfficeDocumentLink link(options);
        QTemporaryDir settings;
        palette::RecentFile recent(settings.path() + QStringLiteral("/glyphboard/recent-expressions"));
        palette::Form1 form(
            link, [] {}, &recent);
        form.Load();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        activateWriter();
        const std::vector<Paragraph> before = office_->Paragraphs();

        auto* cell = form.findChild<QWidget*>(QStringLiteral("Label1_30"));
        QVERIFY(cell);
        ClickMenuEntryWhenShown(palette::texts::kOpenFinder);
        ClickOn(*cell, 3);
        QTRY_COMPARE_WITH_TIMEOUT(ActiveWindow(), qulonglong(form.Finder().winId()), 10000);
        TypeKeys(typed);
        Xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        QTRY_COMPARE_WITH_TIMEOUT(ActiveWindow(), writer_, 10000);
        std::vector<Paragraph> withFormula = before;
        for (const doclink::TextRun& run : formula->runs)
            withFormula.back().push_back({run.text, run.font, run.raised});
        QTRY_VERIFY2_WITH_TIMEOUT(Merged(office_->Paragraphs()) == Merged(withFormula),
                                  qPrintable(Describe(office_->Paragraphs())), 15000);
        QVERIFY(counts->ThroughComponent());

        TypeKeys(QStringLiteral("x"));
        std::vector<Paragraph> withKey = withFormula;
        withKey.back().push_back({u"x", u"Traditional Arabic"});
        QTRY_VERIFY2_WITH_TIMEOUT(Merged(office_->Paragraphs()) == Merged(withKey),
                                  qPrintable(Describe(office_->Paragraphs())), 15000);

        Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+z")});
        QTRY_VERIFY2_WITH_TIMEOUT(Merged(office_->Paragraphs()) == Merged(withFormula),
                                  qPrintable(Describe(office_->Paragraphs())), 15000);
        Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+z")});
        QTRY_VERIFY2_WITH_TIMEOUT(Merged(office_->Paragraphs()) == Merged(before),
                                  qPrintable(Describe(office_->Paragraphs())), 15000);
        QCOMPARE(QString::fromStdString(recent.Read().value_or("")),
                 QStringLiteral("glyphboard recent symbols 1\nready ") + QString::fromStdU16String(name)
                     + QLatin1Char('\n'));
    }
};

QTEST_MAIN(TestFinderInWriter)
#include "test_finder_in_writer.moc"
