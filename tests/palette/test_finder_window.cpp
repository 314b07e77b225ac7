// The finder on the palette window: a right click opens it, a typed name
// and Enter (or a click on a result) types that cell as its click does and
// closes it, Esc closes it without typing, an empty field lists the recent
// symbols kept in the settings file across runs, and the names reach
// assistive technology.

#include "FinderWindow.h"
#include "Form1Layout.h"
#include "PaletteFixture.h"
#include "Pictures.h"
#include "QtTwips.h"
#include "RecentFile.h"

#include <QAccessible>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>

using namespace palette;
using namespace palette::testing;

Q_DECLARE_METATYPE(palette::testing::Call)

namespace {

const QString kDiza = QStringLiteral("Al-DizaDorvan");
const QString kZavura = QStringLiteral("Al-ZavuraDorvan");

// Types `text` into `widget` key by key, as a keyboard layout delivers
// Arabic letters: keys with text and no key code of their own.
void Type(QWidget* widget, const QString& text)
{
    for (QChar letter : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(letter), Qt::NoModifier);
}

// A palette whose recent list lives in a file of a throw-away folder.
struct PaletteWithRecent {
    QTemporaryDir folder;
    RecentFile recent{folder.path() + QStringLiteral("/glyphboard/recent-symbols")};
    Palette palette{&recent};

    FinderWindow* finder() const { return &palette.form->Finder(); }
    QLineEdit* query() const { return finder()->findChild<QLineEdit*>(QStringLiteral("FinderQuery")); }
    QListWidget* results() const { return finder()->findChild<QListWidget*>(QStringLiteral("FinderResults")); }

    void rightClick(const QString& control) const
    {
        QTest::mouseClick(palette.form->windowHandle(), Qt::RightButton, {}, palette.centreOf(control));
    }
    void open() const
    {
        rightClick(QStringLiteral("Label1_20"));
        QVERIFY(QTest::qWaitForWindowActive(finder()));
    }
    QStringList names() const
    {
        QStringList shown;
        for (int row = 0; row < results()->count(); ++row)
            shown << results()->item(row)->text();
        return shown;
    }
    QByteArray stored() const
    {
        QFile file(recent.Path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
    }
};

} // namespace

class TestFinderWindow : public QObject {
    Q_OBJECT
private slots:
    void aRightClickAnywhereOpensTheFinder_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("a cell") << QStringLiteral("Label1_3");
        QTest::newRow("a panel button") << QStringLiteral("Command5");
        QTest::newRow("the strip") << QStringLiteral("Label2_2");
        QTest::newRow("the logo") << QStringLiteral("Menu");
    }
    void aRightClickAnywhereOpensTheFinder()
    {
        QFETCH(QString, control);
        PaletteWithRecent p;
        QVERIFY(p.finder()->isHidden());
        p.rightClick(control);
        QVERIFY(QTest::qWaitForWindowActive(p.finder()));
        QCOMPARE(QApplication::focusWidget(), p.query());
        // The right click typed nothing and selected nothing.
        QVERIFY(p.palette.link.calls.empty());
        QCOMPARE(p.palette.form->CurrentPanel(), PanelAlgebra);
    }

    // (query, Down presses, panel showing, what is typed, the stored list)
    void aNameAndEnterTypeTheCellAsItsClickDoes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("downs");
        QTest::addColumn<QString>("panelButton");
        QTest::addColumn<Call>("call");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("a calculus cell from the algebra panel")
            << QStringLiteral("تكامل") << 0 << QStringLiteral("Command3") << Call{u"ت", kZavura.toStdU16String()}
            << QByteArray("glyphboard recent symbols 1\nCalculus 4\n");
        QTest::newRow("with hamza and tashkeel left out or added")
            << QStringLiteral("اِكبر من") << 0 << QStringLiteral("Command6")
            << Call{u"\u0649 ", kDiza.toStdU16String()} << QByteArray("glyphboard recent symbols 1\nAlgebra 4\n");
        QTest::newRow("the second result")
            << QStringLiteral("أكبر من") << 1 << QStringLiteral("Command4") << Call{u"جمس ", kDiza.toStdU16String()}
            << QByteArray("glyphboard recent symbols 1\nAlgebra 1\n");
        QTest::newRow("a delete-first cell deletes first")
            << QStringLiteral("إذا وفقط") << 0 << QStringLiteral("Command5")
            << Call{u" يم ", kDiza.toStdU16String(), true}
            << QByteArray("glyphboard recent symbols 1\nAlgebra 14\n");
        QTest::newRow("a Latin keyword")
            << QStringLiteral("union") << 0 << QStringLiteral("Command3") << Call{u"حح ", kDiza.toStdU16String()}
            << QByteArray("glyphboard recent symbols 1\nAlgebra 23\n");
    }
    void aNameAndEnterTypeTheCellAsItsClickDoes()
    {
        QFETCH(QString, typed);
        QFETCH(int, downs);
        QFETCH(QString, panelButton);
        QFETCH(Call, call);
        QFETCH(QByteArray, stored);
        PaletteWithRecent p;
        p.palette.click(panelButton);
        p.open();
        Type(p.query(), typed);
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(p.query(), Qt::Key_Down);
        QTest::keyClick(p.query(), Qt::Key_Return);
        QVERIFY(p.finder()->isHidden());
        QCOMPARE(p.palette.link.calls, std::vector<Call>{call});
        QCOMPARE(p.stored(), stored);
    }

    void aClickOnAResultTypesIt()
    {
        PaletteWithRecent p;
        p.open();
        Type(p.query(), QStringLiteral("نهاية"));
        QListWidget* results = p.results();
        QVERIFY(results->count() >= 4);
        const QRect second = results->visualItemRect(results->item(1));
        QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, second.center());
        QVERIFY(p.finder()->isHidden());
        QCOMPARE(p.stored(), QByteArray("glyphboard recent symbols 1\nCalculus 25\n"));
        QCOMPARE(p.palette.link.calls.size(), std::size_t(1));
    }

    void escapeClosesWithoutTyping()
    {
        PaletteWithRecent p;
        p.open();
        Type(p.query(), QStringLiteral("تكامل"));
        QTest::keyClick(p.query(), Qt::Key_Escape);
        QVERIFY(p.finder()->isHidden());
        QVERIFY(p.palette.link.calls.empty());
        QCOMPARE(p.stored(), QByteArray("(no file)"));
        // Enter on a query that finds nothing types nothing either.
        p.open();
        Type(p.query(), QStringLiteral("ززز"));
        QTest::keyClick(p.query(), Qt::Key_Return);
        QVERIFY(p.palette.link.calls.empty());
    }

    void aFailureShowsTheFailureBox()
    {
        PaletteWithRecent p;
        p.palette.link.failure = RecordingLink::Failure::LinkError;
        p.open();
        Type(p.query(), QStringLiteral("تكامل"));
        BoxAnswerer answerer(QStringLiteral("Cancel"));
        QTest::keyClick(p.query(), Qt::Key_Return);
        QCOMPARE(answerer.seen.size(), std::size_t(1));
        QCOMPARE(answerer.seen[0].objectName, QString::fromLatin1(kFailureBoxName));
        QVERIFY(p.finder()->isHidden());
        // A symbol that was not typed is not a recent one.
        QCOMPARE(p.stored(), QByteArray("(no file)"));
    }

    // Clicks and the finder both feed the list; an empty field shows it,
    // most recent first, also in the next run of the program.
    void theRecentListSurvivesARestart()
    {
        QTemporaryDir folder;
        const QString path = folder.path() + QStringLiteral("/glyphboard/recent-symbols");
        {
            RecentFile recent(path);
            Palette palette(&recent);
            palette.click(QStringLiteral("Label1_23")); // اتحاد
            palette.click(QStringLiteral("Command6"));
            palette.click(QStringLiteral("Label1_4"));  // تكامل
            palette.click(QStringLiteral("Label1_14")); // no name: not listed
        }
        RecentFile recent(path);
        Palette palette(&recent);
        QTest::mouseClick(palette.form->windowHandle(), Qt::RightButton, {},
                          palette.centreOf(QStringLiteral("Label1_0")));
        FinderWindow* finder = &palette.form->Finder();
        QVERIFY(QTest::qWaitForWindowActive(finder));
        auto* results = finder->findChild<QListWidget*>(QStringLiteral("FinderResults"));
        QCOMPARE(results->count(), 2);
        QCOMPARE(results->item(0)->text(), QStringLiteral("تكامل — تفاضل وتكامل"));
        QCOMPARE(results->item(1)->text(), QStringLiteral("اتحاد — جبر وعمليات"));
    }

    void aDamagedFileIsAnEmptyListAndIsRewrittenWhole()
    {
        PaletteWithRecent p;
        QDir().mkpath(QFileInfo(p.recent.Path()).absolutePath());
        QFile damaged(p.recent.Path());
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("glyphboard recent symbols 1\nAlgebra 23\nCalcu");
        damaged.close();
        p.open();
        QCOMPARE(p.results()->count(), 0);
        Type(p.query(), QStringLiteral("تكامل"));
        QTest::keyClick(p.query(), Qt::Key_Return);
        QCOMPARE(p.stored(), QByteArray("glyphboard recent symbols 1\nCalculus 4\n"));
    }

    void eachResultShowsItsCellPictureNameAndPanel()
    {
        PaletteWithRecent p;
        p.open();
        Type(p.query(), QStringLiteral("تكامل"));
        QListWidgetItem* first = p.results()->item(0);
        QCOMPARE(first->text(), QStringLiteral("تكامل — تفاضل وتكامل"));
        // Calculus cell 4 on the calculus panel's picture, Image3.
        const QImage expected = LoadPicture("Image3").copy(glyphboard::ToPixels(CellRect(4))).toImage();
        const QImage shown = first->icon().pixmap(expected.size()).toImage().convertToFormat(expected.format());
        QCOMPARE(shown, expected);
    }

    void namesReachAssistiveTechnology()
    {
        PaletteWithRecent p;
        // The cells are called by their names on the current panel.
        QCOMPARE(p.palette.control(QStringLiteral("Label1_4"))->accessibleName(), QStringLiteral("اكبر من"));
        p.palette.click(QStringLiteral("Command6"));
        QCOMPARE(p.palette.control(QStringLiteral("Label1_4"))->accessibleName(), QStringLiteral("تكامل"));
        p.palette.click(QStringLiteral("Command3"));
        QCOMPARE(p.palette.control(QStringLiteral("Label1_4"))->accessibleName(), QStringLiteral("اكبر من"));
        // Each result reads as its name and panel.
        p.open();
        Type(p.query(), QStringLiteral("اتحاد"));
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(p.results());
        QVERIFY(list);
        QCOMPARE(list->childCount(), 1);
        QCOMPARE(list->child(0)->text(QAccessible::Name), QStringLiteral("اتحاد، جبر وعمليات"));
    }
};

QTEST_MAIN(TestFinderWindow)
#include "test_finder_window.moc"
