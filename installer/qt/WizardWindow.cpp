#include "WizardWindow.h"

#include "QtTwips.h"
#include "SetTopmost.h"
#include "WizardLayout.h"
#include "WizardPictures.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>

#include <stdexcept>
#include <string>

namespace installer::wizard {
namespace {

// The window's size is given for the whole window; Qt sizes the client area,
// so take off a fixed single border (3 pixels a side) and the title bar.
constexpr QSize kFrameAllowance{6, 25};

using glyphboard::ToPixels;

QString Text(const char16_t* text)
{
    return QString::fromUtf16(text);
}

QString Text(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Where the Windows fonts are missing, a sans-serif face with Arabic
// letters stands in for them whose lines are spaced as theirs are (about
// 1.2 times the size) and whose letters are about as wide: DejaVu Sans
// Condensed. Noto Sans Arabic spaces its lines for tall marks at twice the
// size, so the labels, laid out for Tahoma, would lose their last line; it
// serves only where DejaVu Sans is missing.
QFont FontFor(Look look)
{
    QFont font;
    const QString family = look == Look::Caption ? QStringLiteral("MS Sans Serif") : QStringLiteral("Tahoma");
    font.setFamilies({family, QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans"),
                      QStringLiteral("Noto Sans Arabic")});
    font.setPointSizeF(look == Look::Caption ? 12 : 9.75);
    font.setBold(true);
    return font;
}

// Labels of one text line are not wrapped: a wrapped word would fall below
// the label and vanish.
constexpr int kTwoLines = 500; // twips

void StyleLabel(QLabel& label, Look look, int height)
{
    label.setFont(FontFor(look));
    label.setTextFormat(Qt::PlainText);
    const bool wraps = height >= kTwoLines;
    label.setWordWrap(wraps);
    label.setAutoFillBackground(true);
    // A single line sits in the middle, so that fonts with tall lines are
    // not cut at the label's lower edge.
    label.setAlignment((look == Look::RightAligned ? Qt::AlignRight : Qt::AlignHCenter)
                       | (wraps ? Qt::AlignTop : Qt::AlignVCenter));
    switch (look) {
    case Look::Caption:
        label.setBackgroundRole(QPalette::Button);
        label.setForegroundRole(QPalette::ButtonText);
        break;
    case Look::RedBand: {
        QPalette palette = label.palette();
        palette.setColor(QPalette::Window, QColor(255, 0, 0));
        palette.setColor(QPalette::WindowText, palette.color(QPalette::HighlightedText));
        label.setPalette(palette);
        break;
    }
    default:
        label.setBackgroundRole(QPalette::Base);
        label.setForegroundRole(QPalette::Text);
        break;
    }
    if (look == Look::Bordered) {
        label.setFrameStyle(QFrame::Box | QFrame::Plain);
        label.setLineWidth(1);
    }
}

} // namespace

WizardWindow::WizardWindow(SystemProbe& probe, PlatformSteps& steps, Desktop& desktop, WizardLogic::Options options,
                           QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint),
      logic_(*this, probe, steps, desktop, options)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(Text(kWindowCaption));
    setWindowIcon(WindowIcon());
    BuildControls();
    ConnectHandlers();
    logic_.Load();
}

template <typename Widget>
Widget* WizardWindow::Find(WizardControl role) const
{
    const auto found = controls_.find(role);
    auto* widget = found == controls_.end() ? nullptr : qobject_cast<Widget*>(found->second);
    if (!widget)
        throw std::logic_error("the wizard window has no control of that type for role "
                               + std::to_string(static_cast<int>(role)));
    return widget;
}

void WizardWindow::BuildControls()
{
    glyphboard::ForEachControlBottomFirst<Control>(
        kContainers, [this](const char* container, const Control& control) {
            controls_[control.role] =
                CreateControl(control, container ? Find<QWidget>(RoleOf(container).value()) : this);
        });
    auto* timer = new QTimer(this);
    timer->setObjectName(QLatin1String(kTimer.name));
    controls_[kTimer.role] = timer;
}

QWidget* WizardWindow::CreateControl(const Control& control, QWidget* parent)
{
    QWidget* widget = nullptr;
    switch (control.kind) {
    case Kind::Rectangle: {
        auto* frame = new QFrame(parent);
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
        frame->setLineWidth(1);
        widget = frame;
        break;
    }
    case Kind::Label:
    case Kind::Box: {
        auto* label = new QLabel(Text(control.caption), parent);
        StyleLabel(*label, control.kind == Kind::Box ? Look::Bordered : control.look, control.rect.height);
        widget = label;
        break;
    }
    case Kind::Button: widget = new QPushButton(Text(control.caption), parent); break;
    case Kind::PictureButton: {
        auto* button = new QPushButton(parent);
        button->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
        button->setIconSize({32, 32});
        widget = button;
        break;
    }
    case Kind::Logo:
    case Kind::DocumentIcon: {
        auto* picture = new QLabel(parent);
        picture->setAlignment(Qt::AlignLeft | Qt::AlignTop); // unstretched
        picture->setPixmap(control.kind == Kind::Logo ? Logo() : WordProcessorIcon());
        widget = picture;
        break;
    }
    case Kind::List:
    case Kind::FileList:
        // Placed below the visible part of the window. The folder test of
        // the installation goes through the platform's file system.
        widget = new QListWidget(parent);
        break;
    case Kind::Page: {
        // Hidden until a button opens it; moved into place at load.
        auto* page = new QFrame(parent);
        page->setAutoFillBackground(true); // covers the welcome view
        page->hide();
        widget = page;
        break;
    }
    }
    widget->setObjectName(QLatin1String(control.name));
    widget->setGeometry(ToPixels(control.rect));
    return widget;
}

void WizardWindow::ConnectHandlers()
{
    for (const auto& container : kContainers)
        for (const Control& control : container.controls)
            if (control.kind == Kind::Button || control.kind == Kind::PictureButton)
                connect(Find<QPushButton>(control.role), &QPushButton::clicked, this,
                        [this, role = control.role] { logic_.OnClick(role); });
    connect(Find<QTimer>(kTimer.role), &QTimer::timeout, this, [this] { logic_.OnTick(); });
}

void WizardWindow::Show(WizardControl control)
{
    Find<QWidget>(control)->show();
}

void WizardWindow::Hide(WizardControl control)
{
    Find<QWidget>(control)->hide();
}

void WizardWindow::Move(WizardControl control, glyphboard::TwipPoint to)
{
    Find<QWidget>(control)->move(ToPixels(to));
}

std::u16string WizardWindow::Caption(WizardControl label)
{
    return Find<QLabel>(label)->text().toStdU16String();
}

void WizardWindow::SetCaption(WizardControl label, std::u16string_view caption)
{
    Find<QLabel>(label)->setText(Text(caption));
}

void WizardWindow::AddListEntry(WizardControl list, std::u16string_view entry)
{
    Find<QListWidget>(list)->addItem(Text(entry));
}

std::u16string WizardWindow::SelectListEntry(WizardControl list, int index)
{
    auto* widget = Find<QListWidget>(list);
    widget->setCurrentRow(index);
    return widget->currentItem() ? widget->currentItem()->text().toStdU16String() : std::u16string();
}

void WizardWindow::ShowReport(WizardControl label, WizardControl box, std::u16string_view report)
{
    // The report takes the whole box, wrapped, in a small plain type whose
    // lines are not spaced for tall Arabic marks, so that a line for each
    // part fits. A report longer than the box scrolls inside it rather than
    // running past its edge: the label sits in a scroll area laid over the
    // box, made at the first report.
    auto* widget = Find<QLabel>(label);
    auto* area = qobject_cast<QScrollArea*>(widget->parentWidget()->parentWidget());
    if (!area) {
        area = new QScrollArea(widget->parentWidget());
        area->setFrameShape(QFrame::NoFrame);
        area->setWidgetResizable(true);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setWidget(widget);
        // Transparent, as the label was on its page.
        area->setAutoFillBackground(false);
        area->viewport()->setAutoFillBackground(false);
        widget->setAutoFillBackground(false);
    }
    widget->setText(Text(report));
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans Arabic")});
    font.setPointSizeF(8);
    widget->setFont(font);
    widget->setWordWrap(true);
    widget->setAlignment(Qt::AlignRight | Qt::AlignTop);
    widget->show();
    area->setGeometry(Find<QWidget>(box)->geometry().adjusted(2, 2, -2, -2));
    area->raise();
    area->show();
}

void WizardWindow::StartTimer(WizardControl timer, int intervalMs)
{
    Find<QTimer>(timer)->start(intervalMs);
}

void WizardWindow::MakeTopmost()
{
    SetTopmost(*this);
}

void WizardWindow::SetOuterSize(glyphboard::TwipSize size)
{
    setFixedSize(ToPixels(size) - kFrameAllowance);
}

void WizardWindow::CloseWindow()
{
    close();
}

} // namespace installer::wizard
