// Photographs the real programs' windows for the teacher's guide, on Qt's
// offscreen platform: the palette on each panel, every palette cell and the
// strip's ready-made expressions as the window shows them, the finder with a
// name typed and with its recent symbols, and every page of the installer
// wizard.
//
//   guideshots OUT_DIR
//
// Writes OUT_DIR/palette-<Panel>.png, cells/<Panel>-<index>.png,
// cells/Strip-<index>.png, finder-search.png, finder-recent.png and
// wizard-<page>.png.

#include "DocumentLink.h"
#include "FinderWindow.h"
#include "Form1.h"
#include "InstallerFakes.h"
#include "PanelLayout.h"
#include "Panels.h"
#include "RecentSymbols.h"
#include "WizardWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <cstdio>

namespace {

// The palette only types when a cell is clicked; the pictures click none.
class NoDocument final : public doclink::DocumentLink {
public:
    void TypeInFont(const std::u16string&, const std::u16string&, bool, const std::u16string&) override { }
    void TypeRuns(const std::vector<doclink::TextRun>&, const std::u16string&) override { }
    doclink::SelectionRuns ReadSelection() override { return {}; }
};

// A recent list held in memory, as a teacher's might read after a few clicks.
class RecentInMemory final : public palette::RecentStore {
public:
    explicit RecentInMemory(std::string text) : text_(std::move(text)) { }
    std::optional<std::string> Read() const override { return text_; }
    bool Write(std::string_view text) override
    {
        text_ = text;
        return true;
    }

private:
    std::string text_;
};

// The panels by palette::Panel, as the catalogue names them.
constexpr const char* kPanelNames[palette::kPanelCount] = {"Algebra", "Letters", "Geometry", "Calculus"};

// The strip cells whose faces show ready-made expressions.
constexpr int kStripExpressions[] = {4, 5};

bool Save(const QPixmap& picture, const QString& path)
{
    if (picture.isNull() || !picture.save(path)) {
        std::fprintf(stderr, "guideshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

template <typename Widget = QWidget>
Widget* Find(const QWidget& window, const QString& name)
{
    auto* widget = window.findChild<Widget*>(name);
    if (!widget)
        qFatal("guideshots: the window has no control %s", qPrintable(name));
    return widget;
}

// A control's area as the user sees it: grabbed from its container, so that
// a transparent cell shows the panel picture beneath it.
QPixmap GrabControl(const QWidget& control)
{
    return control.parentWidget()->grab(control.geometry());
}

void Click(const QWidget& window, const char* name)
{
    Find<QAbstractButton>(window, QLatin1String(name))->click();
    QApplication::processEvents();
}

// The face a cell shows: the cell of the drawn panel picture under the
// cell's centre, with its grid lines. The cells' click areas are smaller than
// the faces and do not always sit centred on them.
QRect FaceUnder(const QWidget& cell, const QWidget& picture, const QWidget& picture1)
{
    const QPoint origin = &picture == &picture1 ? QPoint() : picture.pos();
    const QPoint centre = cell.geometry().center() - origin;
    const auto& xs = picturegen::kGridX;
    const auto& ys = picturegen::kGridY;
    for (std::size_t column = 0; column + 1 < xs.size(); ++column) {
        for (std::size_t row = 0; row + 1 < ys.size(); ++row) {
            const QRect face(QPoint(xs[column], ys[row]), QPoint(xs[column + 1], ys[row + 1]));
            if (face.contains(centre))
                return face.translated(origin);
        }
    }
    qFatal("guideshots: %s lies outside its panel picture", qPrintable(cell.objectName()));
}

bool PhotographPalette(const QDir& out)
{
    NoDocument link;
    palette::Form1 window(link, [] {});
    window.Load();
    QApplication::processEvents();
    QWidget* picture1 = Find(window, QStringLiteral("Picture1"));
    bool ok = true;
    for (const palette::PanelDesign& panel : palette::kPanels) {
        const QString name = QLatin1String(kPanelNames[panel.panel]);
        Click(window, panel.button);
        ok &= Save(window.grab(), out.filePath(QStringLiteral("palette-%1.png").arg(name)));
        const QWidget* picture = panel.Overlay() ? Find(window, QLatin1String(panel.Overlay())) : picture1;
        for (int i = 0; i < 56; ++i) {
            const QWidget* cell = Find(window, QStringLiteral("Label1_%1").arg(i));
            ok &= Save(picture1->grab(FaceUnder(*cell, *picture, *picture1)),
                       out.filePath(QStringLiteral("cells/%1-%2.png").arg(name).arg(i)));
        }
    }
    for (int i : kStripExpressions) {
        const auto* cell = Find(window, QStringLiteral("Label2_%1").arg(i));
        ok &= Save(GrabControl(*cell), out.filePath(QStringLiteral("cells/Strip-%1.png").arg(i)));
    }
    return ok;
}

// The finder as a right click opens it: first with its empty field listing
// the recent symbols, then with a name typed without its hamza ("اقل" for
// "أقل"), which still finds it.
bool PhotographFinder(const QDir& out)
{
    using palette::SymbolCell;
    RecentInMemory recent(
        palette::FormatRecent({SymbolCell{palette::PanelLetters, 2}, SymbolCell{palette::PanelLetters, 16},
                               SymbolCell{palette::PanelAlgebra, 8}, SymbolCell{palette::PanelAlgebra, 3}}));
    NoDocument link;
    palette::Form1 window(
        link, [] {}, &recent);
    window.Load();
    window.OpenFinder();
    QApplication::processEvents();
    QWidget& finder = window.Finder();
    bool ok = Save(finder.grab(), out.filePath(QStringLiteral("finder-recent.png")));
    Find<QLineEdit>(finder, QStringLiteral("FinderQuery"))->setText(QStringLiteral("اقل"));
    QApplication::processEvents();
    ok &= Save(finder.grab(), out.filePath(QStringLiteral("finder-search.png")));
    return ok;
}

bool PhotographWizard(const QDir& out)
{
    using namespace installer::testing;
    FixedProbe probe;
    probe.version = {true, 10, 0, 19045};
    probe.userName = u"مريم";
    FakeFileSystem files;
    files.AddFolder(u"C:\\WINDOWS\\fonts");
    RecordingDesktop desktop;
    installer::PlatformSteps steps = files.Steps();
    installer::wizard::WizardWindow window(probe, steps, desktop);
    window.show();
    QApplication::processEvents();
    bool ok = Save(window.grab(), out.filePath(QStringLiteral("wizard-welcome.png")));
    Click(window, "Command1");
    // The Yes button shows from the fifth tick of Timer1.
    for (int i = 0; i < 5; ++i)
        QMetaObject::invokeMethod(Find<QTimer>(window, QStringLiteral("Timer1")), "timeout");
    QApplication::processEvents();
    ok &= Save(window.grab(), out.filePath(QStringLiteral("wizard-consent.png")));
    Click(window, "Command5");
    ok &= Save(window.grab(), out.filePath(QStringLiteral("wizard-help.png")));
    Click(window, "Command8");
    // The success and farewell pages, shown as the installation shows them;
    // the installation itself is not run against the fake files.
    Find(window, QStringLiteral("Picture4"))->show();
    QApplication::processEvents();
    ok &= Save(window.grab(), out.filePath(QStringLiteral("wizard-success.png")));
    Click(window, "Command6");
    ok &= Save(window.grab(), out.filePath(QStringLiteral("wizard-farewell.png")));
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: guideshots OUT_DIR\n");
        return 2;
    }
    QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(QStringLiteral("cells"))) {
        std::fprintf(stderr, "guideshots: cannot create %s\n", argv[1]);
        return 1;
    }
    const bool ok = PhotographPalette(out) && PhotographFinder(out) && PhotographWizard(out);
    return ok ? 0 : 1;
}
