#include "FinderWindow.h"

#include "Form1Layout.h"
#include "Pictures.h"
#include "QtTwips.h"
#include "RecentSymbols.h"
#include "SymbolCatalogue.h"
#include "X11Keyboard.h"

#include <QAccessible>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include <cstring>

namespace palette {
namespace {

constexpr int kCellRole = Qt::UserRole;

QString FromUtf16(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

const PanelDesign& DesignOf(Panel panel)
{
    for (const PanelDesign& design : kPanels)
        if (design.panel == panel)
            return design;
    return kPanels[0];
}

// The caption of the button that selects `panel`: "تفاضل وتكامل".
QString PanelCaption(Panel panel)
{
    const char* button = DesignOf(panel).button;
    for (const ControlDesign& design : kForm1Controls)
        if (std::strcmp(design.name, button) == 0 && design.caption)
            return QString::fromUtf8(design.caption);
    return {};
}

// The cell's picture, cut from the picture of its panel where the palette
// shows it.
QPixmap CellPicture(SymbolCell cell)
{
    const char* owner = DesignOf(cell.panel).owner;
    return LoadPicture(owner).copy(glyphboard::ToPixels(CellRect(cell.index)));
}

} // namespace

FinderWindow::FinderWindow(const RecentStore* recent, TypeFunction type)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint),
      recent_(recent),
      type_(std::move(type)),
      query_(new QLineEdit(this)),
      results_(new QListWidget(this))
{
    setObjectName(QStringLiteral("Finder"));
    setWindowTitle(QStringLiteral("بحث عن رمز"));
    setLayoutDirection(Qt::RightToLeft);
    query_->setObjectName(QStringLiteral("FinderQuery"));
    query_->setAccessibleName(QStringLiteral("اسم الرمز"));
    query_->setPlaceholderText(QStringLiteral("اكتب اسم الرمز"));
    query_->setClearButtonEnabled(true);
    results_->setObjectName(QStringLiteral("FinderResults"));
    results_->setAccessibleName(QStringLiteral("الرموز"));
    results_->setIconSize(glyphboard::ToPixels(kCellSize));
    results_->setUniformItemSizes(true);
    results_->setFocusPolicy(Qt::NoFocus); // the keys stay in the field
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(query_);
    layout->addWidget(results_);
    resize(360, 420);

    query_->installEventFilter(this);
    connect(query_, &QLineEdit::textChanged, this, &FinderWindow::ShowResults);
    // The keyboard stays in the field, so a screen reader learns of the
    // result Up and Down reach from the list's focus and selection events.
    connect(results_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0 || !QAccessible::isActive())
            return;
        for (QAccessible::Event type : {QAccessible::Selection, QAccessible::Focus}) {
            QAccessibleEvent event(results_, type);
            event.setChild(row);
            QAccessible::updateAccessibility(&event);
        }
    });
    connect(results_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        results_->setCurrentItem(item);
        Choose();
    });
}

void FinderWindow::Open()
{
    if (!isVisible()) {
        previousWindow_ = ActiveX11Window();
        recentCells_ = recent_ ? LoadRecent(*recent_) : std::vector<SymbolCell>{};
        query_->clear();
        ShowResults();
        show();
    }
    raise();
    activateWindow();
    // The finder asks for the keyboard the way it later hands it back, as
    // the user's own choice, which no window manager takes for stealing.
    RequestX11Activation(static_cast<std::uint32_t>(winId()));
    query_->setFocus();
}

SymbolCell FinderWindow::CellOf(int row, const QListWidget& results)
{
    const int key = results.item(row)->data(kCellRole).toInt();
    return {static_cast<Panel>(key / kCellCount), key % kCellCount};
}

void FinderWindow::ShowResults()
{
    const QString text = query_->text();
    results_->clear();
    for (SymbolCell cell : finder_.Find(
             std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), text.size()), recentCells_)) {
        const QString name = FromUtf16(SymbolCatalogue(cell.panel, cell.index).name).trimmed();
        const QString panel = PanelCaption(cell.panel);
        auto* item = new QListWidgetItem(QIcon(CellPicture(cell)), name + QStringLiteral(" — ") + panel, results_);
        item->setData(kCellRole, cell.panel * kCellCount + cell.index);
        // A screen reader reads the name, then the panel.
        item->setData(Qt::AccessibleTextRole, name + QStringLiteral("، ") + panel);
    }
    if (results_->count())
        results_->setCurrentRow(0);
}

bool FinderWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == query_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int row = results_->currentRow();
        switch (key) {
        case Qt::Key_Down:
            if (row + 1 < results_->count())
                results_->setCurrentRow(row + 1);
            return true;
        case Qt::Key_Up:
            if (row > 0)
                results_->setCurrentRow(row - 1);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter: Choose(); return true;
        case Qt::Key_Escape: Dismiss(); return true;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool FinderWindow::event(QEvent* event)
{
    // A click elsewhere closes the finder; the keyboard stays where the user
    // put it.
    if (event->type() == QEvent::WindowDeactivate && isVisible())
        hide();
    return QWidget::event(event);
}

void FinderWindow::Choose()
{
    const int row = results_->currentRow();
    if (row < 0)
        return;
    const SymbolCell cell = CellOf(row, *results_);
    CloseAndGiveKeyboardBack();
    type_(cell);
}

void FinderWindow::Dismiss()
{
    CloseAndGiveKeyboardBack();
}

void FinderWindow::CloseAndGiveKeyboardBack()
{
    hide();
    if (previousWindow_ && previousWindow_ != static_cast<std::uint32_t>(winId()))
        RequestX11Activation(previousWindow_);
}

} // namespace palette
