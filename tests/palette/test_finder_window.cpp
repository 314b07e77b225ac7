// The finder on the palette window: a right click opens the palette's menu,
// whose entries open the finder and save the selection; a typed name
// and Enter (or a click on a result) types that cell as its click does and
// closes it, Esc closes it without typing, an empty field lists the recent
// symbols kept in the settings file across runs, and the names reach
// assistive technology.

#include "ExpressionTexts.h"
#include "FinderWindow.h"
#include "Form1Layout.h"
#include "PaletteFixture.h"
#include "Pictures.h"
#include "QtTwips.h"
#include "ExpressionsFile.h"
#include "RecentFile.h"
#include "WithoutReadingEverything.h"

#include <QAccessible>
#include <QInputDialog>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>

#include <functional>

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

// Chooses the entry `text` of the menu that opens next, as soon as it
// shows, and notes the entries it had in `entries`.
void ChooseMenuEntry(const char* text, QStringList* entries = nullptr)
{
    QTimer::singleShot(0, [text, entries] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return ChooseMenuEntry(text, entries);
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            if (entries)
                *entries << action->text();
            if (action->text() == QString::fromUtf8(text))
                chosen = action;
        }
        // As a click does: the menu closes, then the entry acts.
        if (chosen)
            menu->setActiveAction(chosen);
        QTest::keyClick(menu, chosen ? Qt::Key_Return : Qt::Key_Escape);
    });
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
        ChooseMenuEntry(texts::kOpenFinder);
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

// Types `name` into the name dialog as soon as it opens and accepts it,
// or cancels it when `name` is empty.
void AnswerNameDialog(const QString& name)
{
    QTimer::singleShot(0, [name] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return AnswerNameDialog(name);
        if (name.isEmpty())
            return dialog->reject();
        dialog->setTextValue(name);
        dialog->accept();
    });
}

// A palette whose own expressions live in a file of a throw-away folder,
// holding `stored` at the start when given, after `prepare` has had its way
// with the file's path.
struct PaletteWithOwn {
    QTemporaryDir folder;
    ExpressionsFile file{folder.path() + QStringLiteral("/glyphboard/expressions.tsv")};
    OwnExpressions own{file};
    std::unique_ptr<Palette> palette;

    explicit PaletteWithOwn(const QByteArray& stored = {}, const std::function<void(const QString&)>& prepare = {})
    {
        if (!stored.isEmpty())
            file.Write(stored.toStdString());
        if (prepare)
            prepare(file.Path());
        own.Load();
        palette = std::make_unique<Palette>(nullptr, &own);
    }
    FinderWindow* finder() const { return &palette->form->Finder(); }
    QLineEdit* query() const { return finder()->findChild<QLineEdit*>(QStringLiteral("FinderQuery")); }
    QListWidget* results() const { return finder()->findChild<QListWidget*>(QStringLiteral("FinderResults")); }
    void open() const
    {
        palette->form->OpenFinder();
        QVERIFY(QTest::qWaitForWindowActive(finder()));
    }
    void save() const { finder()->findChild<QPushButton*>(QStringLiteral("FinderSaveSelection"))->click(); }
};

// The file's bytes, or what stands at its place.
QByteArray Stored(const QString& path)
{
    if (QFileInfo(path).isDir())
        return QByteArrayLiteral("(a folder)");
    QFile file(path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArrayLiteral("(unreadable)");
}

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
        QStringList entries;
        ChooseMenuEntry(texts::kOpenFinder, &entries);
        p.rightClick(control);
        QCOMPARE(entries,
                 (QStringList{QString::fromUtf8(texts::kOpenFinder), QString::fromUtf8(texts::kSaveSelection)}));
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

    // A ready expression is listed by its name, marked as an expression,
    // with a picture; Enter types all its runs in one call titled with its
    // name, and it joins the recent list.
    void anExpressionIsListedMarkedAndTypedWhole()
    {
        PaletteWithRecent p;
        p.open();
        Type(p.query(), QStringLiteral("اقتضاء"));
        QVERIFY(p.results()->count() >= 1);
        QCOMPARE(p.results()->item(0)->text(), QStringLiteral("اقتضاء — تعبير جاهز"));
        QVERIFY(!p.results()->item(0)->icon().isNull());
        QTest::keyClick(p.query(), Qt::Key_Return);
        QVERIFY(p.finder()->isHidden());
        QVERIFY(p.palette.link.calls.empty());
        QCOMPARE(p.palette.link.expressions.size(), std::size_t(1));
        QVERIFY(p.palette.link.expressions[0].first == u"اقتضاء");
        const std::vector<doclink::TextRun> runs = {{u"س = ٢ ", u"Traditional Arabic"},
                                                    {u"\u0626\u0020", u"Al-DizaDorvan"},
                                                    {u" ٢س = ٤", u"Traditional Arabic"}};
        QVERIFY(p.palette.link.expressions[0].second == runs);
        QCOMPARE(p.stored(),
                 QByteArray("glyphboard recent symbols 1\nready ") + QStringLiteral("اقتضاء").toUtf8() + "\n");
    }

    // The selection saved under a name becomes one of hers: listed above
    // the ready expressions that match as well, marked as hers, typed whole, kept in her file.
    // A name in use asks whether to replace it or keep both.
    void theSelectionSavedUnderANameIsListedAboveTheReadyOnes()
    {
        PaletteWithOwn p;
        const std::vector<doclink::TextRun> runs = {{u"س ", u"Traditional Arabic"},
                                                    {u"\u0626\u0020", u"Al-DizaDorvan"}};
        p.palette->link.selection = {runs, false};
        p.open();
        AnswerNameDialog(QStringLiteral("اقتضاء مختصر"));
        p.save();
        QVERIFY(p.own.Find(u"اقتضاء مختصر"));
        // Both begin with the query: hers comes first.
        Type(p.query(), QStringLiteral("اقت"));
        QCOMPARE(p.results()->item(0)->text(), QStringLiteral("اقتضاء مختصر — تعبير من تعبيراتي"));
        QCOMPARE(p.results()->item(1)->text(), QStringLiteral("اقتضاء — تعبير جاهز"));
        QTest::keyClick(p.query(), Qt::Key_Return);
        QCOMPARE(p.palette->link.expressions.size(), std::size_t(1));
        QVERIFY(p.palette->link.expressions[0].second == runs);

        // The same name again: keep both.
        p.open();
        AnswerNameDialog(QStringLiteral("اقتضاء مختصر"));
        BoxAnswerer keepBoth(QStringLiteral("إبقاء الاثنين"));
        p.save();
        QCOMPARE(keepBoth.seen.size(), std::size_t(1));
        QCOMPARE(keepBoth.seen[0].objectName, QStringLiteral("FinderNameInUse"));
        QVERIFY(p.own.Find(u"اقتضاء مختصر (2)"));
        OwnExpressions again(p.file);
        again.Load();
        QCOMPARE(again.List().size(), std::size_t(2));
    }

    // The palette menu's second entry saves the selection as the finder's
    // button does, with the finder closed.
    void thePaletteMenuSavesTheSelection()
    {
        PaletteWithOwn p;
        const std::vector<doclink::TextRun> runs = {{u"\u0626\u0020", u"Al-DizaDorvan"}};
        p.palette->link.selection = {runs, false};
        ChooseMenuEntry(texts::kSaveSelection);
        AnswerNameDialog(QStringLiteral("تجربة"));
        QTest::mouseClick(p.palette->form->windowHandle(), Qt::RightButton, {},
                          p.palette->centreOf(QStringLiteral("Label1_3")));
        QTRY_VERIFY(p.own.Find(u"تجربة"));
        QVERIFY(p.own.Find(u"تجربة")->runs == runs);
        QVERIFY(p.finder()->isHidden());
        QVERIFY(p.palette->link.calls.empty());
    }

    // A damaged file of hers: the sound expressions are listed, the finder
    // names the bad line once, and the file stays as it was.
    void aDamagedFileIsNamedAndLeftAsItWas()
    {
        const QByteArray stored = QStringLiteral("glyphboard expressions 1\n"
                                                 "جيد\tAl-DizaDorvan\t[\n"
                                                 "تالف\tArial\tس\n")
                                      .toUtf8();
        PaletteWithOwn p(stored);
        BoxAnswerer answerer(QStringLiteral("OK"));
        p.palette->form->OpenFinder();
        QTRY_COMPARE(answerer.seen.size(), std::size_t(1));
        // The note leaves the finder open, with the keyboard.
        QVERIFY(p.finder()->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(p.finder()));
        QCOMPARE(answerer.seen[0].objectName, QStringLiteral("FinderNote"));
        QVERIFY2(answerer.seen[0].text.contains(QStringLiteral("line 3")), qPrintable(answerer.seen[0].text));
        Type(p.query(), QStringLiteral("جيد"));
        QCOMPARE(p.results()->item(0)->text(), QStringLiteral("جيد — تعبير من تعبيراتي"));
        QFile file(p.file.Path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), stored);
    }

    // What cannot be an expression is refused with its reason before any
    // name is asked; a selection with an object saves its text and says so.
    void aSelectionThatCannotBeSavedSaysWhy_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("font");
        QTest::addColumn<bool>("onlyText");
        QTest::addColumn<QString>("said");
        QTest::addColumn<bool>("saved");
        QTest::newRow("nothing selected")
            << QString() << QStringLiteral("Traditional Arabic") << false << QStringLiteral("لا شيء محدد") << false;
        QTest::newRow("plain text") << QStringLiteral("سلام") << QStringLiteral("Traditional Arabic") << false
                                    << QStringLiteral("ليس في التحديد رمز بخط الرموز") << false;
        QTest::newRow("too long") << QString(2001, QChar(u'[')) << QStringLiteral("Al-DizaDorvan") << false
                                  << QStringLiteral("أطول من ٢٠٠٠ حرف") << false;
        QTest::newRow("with an object") << QStringLiteral("[") << QStringLiteral("Al-DizaDorvan") << true
                                        << QStringLiteral("حُفظ نصه فقط") << true;
    }
    void aSelectionThatCannotBeSavedSaysWhy()
    {
        QFETCH(QString, text);
        QFETCH(QString, font);
        QFETCH(bool, onlyText);
        QFETCH(QString, said);
        QFETCH(bool, saved);
        PaletteWithOwn p;
        doclink::SelectionRuns selection;
        if (!text.isEmpty())
            selection.runs.push_back({text.toStdU16String(), font.toStdU16String()});
        selection.onlyText = onlyText;
        p.palette->link.selection = selection;
        p.open();
        if (saved)
            AnswerNameDialog(QStringLiteral("تجربة"));
        BoxAnswerer answerer(QStringLiteral("OK"));
        p.save();
        QCOMPARE(answerer.seen.size(), std::size_t(1));
        QVERIFY2(answerer.seen[0].text.contains(said), qPrintable(answerer.seen[0].text));
        QCOMPARE(p.own.List().size(), std::size_t(saved ? 1 : 0));
    }

    // A name as long as a name may be, starting with "#", and the twin that
    // "keep both" makes of it: both read back after a restart.
    void aLongNameAndItsTwinSurviveARestart()
    {
        const QString name = QStringLiteral("#١ تجربة") + QString(92, QChar(u'س'));
        const QString twin = name.left(96) + QStringLiteral(" (2)");
        PaletteWithOwn p;
        p.palette->link.selection = {{{u"\u0626\u0020", u"Al-DizaDorvan"}}, false};
        p.open();
        AnswerNameDialog(name);
        p.save();
        AnswerNameDialog(name);
        BoxAnswerer keepBoth(QStringLiteral("إبقاء الاثنين"));
        p.save();
        QCOMPARE(keepBoth.seen.size(), std::size_t(1));

        OwnExpressions again(p.file);
        again.Load();
        QCOMPARE(again.Problems().size(), std::size_t(0));
        QCOMPARE(again.List().size(), std::size_t(2));
        QCOMPARE(QString::fromStdU16String(again.List()[0].name), name);
        QCOMPARE(QString::fromStdU16String(again.List()[1].name), twin);
        Palette restarted(nullptr, &again);
        restarted.form->OpenFinder();
        auto* query = restarted.form->Finder().findChild<QLineEdit*>(QStringLiteral("FinderQuery"));
        Type(query, QStringLiteral("تجربة"));
        auto* results = restarted.form->Finder().findChild<QListWidget*>(QStringLiteral("FinderResults"));
        QCOMPARE(results->count(), 2);
        QCOMPARE(results->item(1)->text(), twin + QStringLiteral(" — تعبير من تعبيراتي"));
    }

    // Her file there but unreadable: the finder says so and why, a save is
    // refused with that reason before any name is asked, and the file
    // stays as it was.
    void anUnreadableFileIsSaidAndNeverReplaced_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("why");
        QTest::newRow("mode 000") << false << QStringLiteral("لا إذن لك بقراءته");
        QTest::newRow("a folder at its place") << true << QStringLiteral("ليس ملفًا");
    }
    void anUnreadableFileIsSaidAndNeverReplaced()
    {
        QFETCH(bool, folder);
        QFETCH(QString, why);
        const QByteArray stored = QStringLiteral("glyphboard expressions 1\nجيد\tAl-DizaDorvan\t[\n").toUtf8();
        WithoutReadingEverything asATeacher;
        PaletteWithOwn p(stored, [&](const QString& path) {
            if (folder) {
                QFile::remove(path);
                QDir().mkpath(path);
            } else {
                QFile::setPermissions(path, {});
            }
        });
        p.palette->link.selection = {{{u"[", u"Al-DizaDorvan"}}, false};
        BoxAnswerer answerer(QStringLiteral("OK"));
        p.palette->form->OpenFinder();
        QTRY_COMPARE(answerer.seen.size(), std::size_t(1));
        QVERIFY2(answerer.seen[0].text.startsWith(QStringLiteral("تعذرت قراءة ملف تعبيراتك ")),
                 qPrintable(answerer.seen[0].text));
        QVERIFY2(answerer.seen[0].text.contains(why), qPrintable(answerer.seen[0].text));
        QVERIFY(QTest::qWaitForWindowActive(p.finder()));
        p.save();
        QTRY_COMPARE(answerer.seen.size(), std::size_t(2));
        QVERIFY2(answerer.seen[1].text.startsWith(QStringLiteral("لم يحفظ التغيير")),
                 qPrintable(answerer.seen[1].text));
        QVERIFY(p.palette->link.log.contains(QStringLiteral("read selection")));
        QCOMPARE(Stored(p.file.Path()), folder ? QByteArrayLiteral("(a folder)") : stored);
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
        ChooseMenuEntry(texts::kOpenFinder);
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
