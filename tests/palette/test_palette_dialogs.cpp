// Every dialog the palette and the finder open, on a real X server managed
// by openbox (with_window_manager.sh), as a teacher meets it beside the
// always-on-top palette: stacked above the palette wherever the two
// overlap, wholly on the screen, right to left, and with buttons that speak
// Arabic (Qt's own translations loaded, as the program loads them). The
// dialogs come in the flows that open them: the name question, the question
// whether to replace an expression of that name or keep both, a note, the
// export and import file choosers, and a click's failure box.

#include "Dialogs.h"
#include "ExpressionTexts.h"
#include "ExpressionsFile.h"
#include "FinderWindow.h"
#include "OwnExpressions.h"
#include "PaletteFixture.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

using namespace palette;
using namespace palette::testing;

namespace {

// The client windows the window manager manages, bottom first
// (_NET_CLIENT_LIST_STACKING on the root window).
std::vector<xcb_window_t> StackingOrder()
{
    std::vector<xcb_window_t> order;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const char name[] = "_NET_CLIENT_LIST_STACKING";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    if (atom) {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1024), nullptr);
        if (reply) {
            const auto* windows = static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
            order.assign(windows, windows + xcb_get_property_value_length(reply) / sizeof(xcb_window_t));
            std::free(reply);
        }
        std::free(atom);
    }
    xcb_disconnect(connection);
    return order;
}

int PlaceIn(const std::vector<xcb_window_t>& order, const QWidget& window)
{
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] == static_cast<xcb_window_t>(window.winId()))
            return static_cast<int>(i);
    return -1;
}

// What is wrong with `dialog` as it shows beside `palette`; empty when
// nothing is.
QStringList Faults(const QDialog& dialog, const QWidget& palette)
{
    QStringList faults;
    const std::vector<xcb_window_t> order = StackingOrder();
    const int dialogPlace = PlaceIn(order, dialog);
    if (dialog.frameGeometry().intersects(palette.frameGeometry()) && dialogPlace < PlaceIn(order, palette))
        faults << QStringLiteral("it lies under the palette");
    if (!dialog.screen()->geometry().contains(dialog.frameGeometry()))
        faults << QStringLiteral("it is not wholly on the screen");
    if (dialog.layoutDirection() != Qt::RightToLeft)
        faults << QStringLiteral("it is not right to left");
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    for (const QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->isVisible() && button->text().contains(latin))
            faults << QStringLiteral("its button \"%1\" is not Arabic").arg(button->text());
    }
    return faults;
}

// One dialog expected in a flow: what it is, and how the teacher answers
// it once it has been checked.
struct Step {
    QString name;
    std::function<void(QDialog&)> answer;
};

// Checks the dialogs that open, in order, once the window manager shows
// each, and answers them; a dialog that shows and is not expected is
// cancelled.
class DialogChecker {
public:
    DialogChecker(const QWidget& palette, std::vector<Step> steps) : palette_(palette), steps_(std::move(steps))
    {
        QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
        poll_.start(50);
    }
    // What was wrong, dialog by dialog, and the dialogs that never came.
    QStringList Faults() const
    {
        QStringList all = faults_;
        for (std::size_t i = next_; i < steps_.size(); ++i)
            all << steps_[i].name + QStringLiteral(": it never showed");
        return all;
    }

private:
    void Poll()
    {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->windowHandle() || !dialog->windowHandle()->isExposed()
            || PlaceIn(StackingOrder(), *dialog) < 0)
            return;
        if (next_ == steps_.size()) {
            faults_ << QStringLiteral("an unexpected dialog \"%1\"").arg(dialog->windowTitle());
            dialog->reject();
            return;
        }
        const Step& step = steps_[next_++];
        for (const QString& fault : ::Faults(*dialog, palette_))
            faults_ << step.name + QStringLiteral(": ") + fault;
        step.answer(*dialog);
    }

    const QWidget& palette_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    QStringList faults_;
    QTimer poll_;
};

void Cancel(QDialog& dialog)
{
    dialog.reject();
}

// Clicks the button of a message box whose text is `text`.
std::function<void(QDialog&)> Click(const char* text)
{
    return [text](QDialog& dialog) {
        for (QAbstractButton* button : static_cast<QMessageBox&>(dialog).buttons())
            if (button->text() == QString::fromUtf8(text))
                return button->click();
        dialog.reject();
    };
}

// Chooses the entry `text` of the menu that opens next.
void ChooseMenuEntry(const char* text)
{
    QTimer::singleShot(50, [text] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return ChooseMenuEntry(text);
        for (QAction* action : menu->actions())
            if (action->text() == QString::fromUtf8(text))
                menu->setActiveAction(action);
        QTest::keyClick(menu, Qt::Key_Return);
    });
}

const std::vector<doclink::TextRun> kRuns = {{u"\u0633", u"Al-DizaDorvan"}};

} // namespace

class TestPaletteDialogs : public QObject {
    Q_OBJECT

private slots:
    void savingASelectionAsksAboveThePalette()
    {
        QTemporaryDir folder;
        ExpressionsFile file(folder.path() + QStringLiteral("/expressions.tsv"));
        OwnExpressions own(file);
        own.Load();
        QVERIFY(own.Put({u"تجربة", u"", kRuns}) == Saved::Yes);
        Palette palette(nullptr, &own);
        // A selection holding more than text: the note says only its text
        // was kept.
        palette.link.selection = {kRuns, true};

        DialogChecker checker(*palette.form,
                              {{QStringLiteral("the name question"),
                                [](QDialog& dialog) {
                                    static_cast<QInputDialog&>(dialog).setTextValue(QStringLiteral("تجربة"));
                                    dialog.accept();
                                }},
                               {QStringLiteral("replace or keep both"), Click(texts::kKeepBoth)},
                               {QStringLiteral("the note"), Cancel}});
        palette.form->SaveSelection();
        QVERIFY2(checker.Faults().isEmpty(), qPrintable(checker.Faults().join(QStringLiteral("; "))));
    }

    void fileChoosersAndTheFailureBoxShowAboveThePalette()
    {
        QTemporaryDir folder;
        ExpressionsFile file(folder.path() + QStringLiteral("/expressions.tsv"));
        OwnExpressions own(file);
        own.Load();
        Palette palette(nullptr, &own);
        DialogChecker checker(*palette.form, {{QStringLiteral("the export file chooser"), Cancel},
                                              {QStringLiteral("the import file chooser"), Cancel},
                                              {QStringLiteral("the failure box"), Cancel}});

        palette.form->OpenFinder();
        QVERIFY(QTest::qWaitForWindowExposed(&palette.form->Finder()));
        auto* results = palette.form->Finder().findChild<QListWidget*>(QStringLiteral("FinderResults"));
        for (const char* entry : {texts::kExportEntry, texts::kImportEntry}) {
            ChooseMenuEntry(entry);
            emit results->customContextMenuRequested(QPoint(5, 5));
        }
        palette.link.failure = RecordingLink::Failure::LinkError;
        palette.click(QStringLiteral("Label1_0"));
        QVERIFY2(checker.Faults().isEmpty(), qPrintable(checker.Faults().join(QStringLiteral("; "))));
    }
};

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    LoadArabicTranslations();
    TestPaletteDialogs test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_palette_dialogs.moc"
