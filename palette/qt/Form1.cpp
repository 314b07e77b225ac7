#include "Form1.h"

#include "DesignTables.h"
#include "FailureBox.h"
#include "FinderWindow.h"
#include "Form1Layout.h"
#include "FrameShape.h"
#include "HotSpot.h"
#include "MenuChoice.h"
#include "Pictures.h"
#include "SetTopmost.h"
#include "QtTwips.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QPushButton>

namespace palette {

using glyphboard::ToPixels;
using glyphboard::ToTwips;

namespace {

// Controls of a picture box are placed relative to its client area, inside
// its border.
QPoint ClientOrigin(QWidget* container)
{
    if (auto* frame = qobject_cast<QFrame*>(container))
        return frame->contentsRect().topLeft();
    return {};
}

} // namespace

Form1::Form1(doclink::DocumentLink& link, BeepFunction beep, RecentStore* recent, OwnExpressions* own)
    : QWidget(nullptr),
      beep_(std::move(beep)),
      logic_(*this, link, recent),
      finder_(std::make_unique<FinderWindow>(this, logic_, recent, own))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(kWindowCaption));
    setWindowIcon(QIcon(LoadPicture("Form1Icon")));
    // Fixed border with system menu and close box, no minimize or maximize.
    // A tool window that never takes the keyboard: a click on a cell leaves
    // the word processor's document active, so the next typed key lands
    // there, as with an on-screen keyboard. Clicks, hovers and tooltips do
    // not need the focus.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setGeometry(QRect(ToPixels(kClientOrigin), ToPixels(kStoredClientSize)));
    setFixedSize(ToPixels(kStoredClientSize));

    ForEachControlBottomFirst(
        [&](const ControlId* container, const ControlDesign& design, const std::string& name) {
            Create(design, name, container ? Control(*container) : this);
        });

    // Tab order: Text1 first, so it holds the focus inside the window, then
    // Command2 and the panels' buttons in the order of kPanels; the window
    // never takes the keyboard, so no key reaches it.
    QWidget* text1 = Control({Role::FocusTextBox});
    QWidget* previous = Control({Role::ExitButton});
    setTabOrder(text1, previous);
    for (const PanelDesign& panel : kPanels) {
        QWidget* button = Control({Role::PanelButton, panel.panel});
        setTabOrder(previous, button);
        previous = button;
    }
    text1->setFocus();
    // A right click anywhere opens the palette's menu, over Text1 too.
    text1->setContextMenuPolicy(Qt::NoContextMenu);
    NameCells();
}

Form1::~Form1() = default;

Form1::BeepFunction Form1::DefaultBeep()
{
    return [] { QApplication::beep(); };
}

QWidget* Form1::Create(const ControlDesign& design, const std::string& name, QWidget* container)
{
    const QString caption = design.caption ? QString::fromUtf8(design.caption) : QString();
    QWidget* widget = nullptr;
    switch (design.kind) {
    case ControlKind::Button: {
        auto* button = new QPushButton(caption, container);
        connect(button, &QPushButton::clicked, this, [this, id = design.id] { logic_.OnClick(id); });
        widget = button;
        break;
    }
    case ControlKind::TextBox: widget = new QLineEdit(caption, container); break;
    case ControlKind::Frame: widget = new FrameShape(container); break;
    case ControlKind::PictureBox:
    case ControlKind::SunkenPictureBox:
    case ControlKind::Label:
    case ControlKind::Image:
    case ControlKind::BorderedImage:
    case ControlKind::Cell:
    case ControlKind::GridCell:
    case ControlKind::CellGrid: {
        auto* spot = new HotSpot(container);
        if (design.kind == ControlKind::SunkenPictureBox) {
            spot->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            spot->setLineWidth(2);
        } else if (design.kind == ControlKind::Label || design.kind == ControlKind::BorderedImage
                   || design.kind == ControlKind::GridCell) {
            spot->setFrameStyle(QFrame::Box | QFrame::Plain);
            spot->setLineWidth(1);
        }
        // Picture boxes paint the default background below their picture and
        // children; labels, images and cells are transparent.
        spot->setAutoFillBackground(design.kind == ControlKind::PictureBox
                                    || design.kind == ControlKind::SunkenPictureBox);
        if (!PictureSize(design.name).isEmpty())
            spot->setPixmap(LoadPicture(design.name));
        if (design.kind == ControlKind::Label) {
            QFont font(QString::fromUtf8(kLabelFont.face));
            font.setPointSizeF(kLabelFont.centiPoints / 100.0);
            font.setWeight(kLabelFont.bold ? QFont::Bold : QFont::Normal);
            spot->setFont(font);
            spot->setTextFormat(Qt::PlainText);
            spot->setText(caption);
        }
        connect(spot, &HotSpot::clicked, this, [this, id = design.id] { logic_.OnClick(id); });
        connect(spot, &HotSpot::mouseMoved, this, [this, id = design.id] { logic_.OnMouseMove(id); });
        widget = spot;
        break;
    }
    }
    widget->setObjectName(QString::fromStdString(name));
    const QRect rect = ToPixels(design.rect);
    widget->setGeometry(QRect(ClientOrigin(container) + rect.topLeft(), rect.size()));
    widget->setVisible(design.visible);
    controls_[design.id] = widget;
    return widget;
}

QWidget* Form1::Control(ControlId control) const
{
    // Every identity the logic names is a row of the design tables.
    return controls_.at(control);
}

void Form1::Load()
{
    logic_.Load();
}

Panel Form1::CurrentPanel() const
{
    return logic_.CurrentPanel();
}

void Form1::OpenFinder()
{
    finder_->Logic().Open();
}

void Form1::SaveSelection()
{
    finder_->Logic().SaveSelection();
}

void Form1::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    menuAt_ = event->globalPos();
    finder_->Logic().OnPaletteRightClick(*this);
}

void Form1::NameCells()
{
    const Panel panel = logic_.CurrentPanel();
    for (int i = 0; i < kCellCount; ++i)
        Control({Role::Cell, i})
            ->setAccessibleName(QString::fromUtf16(SymbolCatalogue(panel, i).name.data(),
                                                   static_cast<qsizetype>(SymbolCatalogue(panel, i).name.size())));
}

// The verbs. Visibility is the control's own flag, not whether it is on
// screen: Image4 counts as shown in the collapsed view, where it lies outside
// the client area, and every control counts before the window is shown.

bool Form1::IsVisible(ControlId control) const
{
    return !Control(control)->isHidden();
}

void Form1::Show(ControlId control)
{
    Control(control)->show();
    NameCellsAfter(control);
}

void Form1::Hide(ControlId control)
{
    Control(control)->hide();
    NameCellsAfter(control);
}

// Showing or hiding a panel picture changes the current panel, and with it
// what every cell is called.
void Form1::NameCellsAfter(ControlId control)
{
    if (control.role == Role::PanelOverlay)
        NameCells();
}

TwipPoint Form1::Position(ControlId control) const
{
    QWidget* widget = Control(control);
    return ToTwips(widget->pos() - ClientOrigin(widget->parentWidget()));
}

void Form1::Move(ControlId control, TwipPoint to)
{
    QWidget* widget = Control(control);
    widget->move(ClientOrigin(widget->parentWidget()) + ToPixels(to));
}

void Form1::SetToolTip(ControlId control, std::u16string_view text)
{
    Control(control)->setToolTip(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
}

void Form1::RemoveBorder(ControlId control)
{
    static_cast<HotSpot*>(Control(control))->setFrameShape(QFrame::NoFrame);
}

void Form1::SetClientSize(TwipSize size)
{
    setFixedSize(ToPixels(size));
}

void Form1::MakeTopmost()
{
    SetTopmost(*this);
    // Qt lets closing a tool window leave the program running, and says so
    // again whenever the window flags change; the palette is the program's
    // only window, so closing it ends the program.
    setAttribute(Qt::WA_QuitOnClose);
}

void Form1::ShowWindow()
{
    show();
}

void Form1::CloseWindow()
{
    // Closing the only window ends the program.
    close();
}

void Form1::Beep()
{
    beep_();
}

std::optional<std::size_t> Form1::ChooseFromMenu(const std::vector<std::u16string>& entries)
{
    return palette::ChooseFromMenu(this, QStringLiteral("PaletteMenu"), entries, menuAt_);
}

void Form1::ShowFailureBox(std::u16string_view reasonLine)
{
    // A click called off because the palette was closed while it waited
    // has nobody left to tell.
    if (!isVisible())
        return;
    palette::ShowFailureBox(this, reasonLine);
}

} // namespace palette
