#include "FinderWindow.h"

#include "Dialogs.h"
#include "ExpressionTexts.h"
#include "Form1Layout.h"
#include "MenuChoice.h"
#include "Pictures.h"
#include "QtTwips.h"
#include "SettingsFiles.h"
#include "X11Keyboard.h"

#include <QAccessible>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace palette {
namespace {

// The picture column: wide enough for an expression; a cell's picture
// shows in its middle.
constexpr int kPictureCells = 3;

QString FromUtf16(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

std::u16string_view ToUtf16(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

QString FromUtf8(const char* text)
{
    return QString::fromUtf8(text);
}

// The cell's picture, cut from the picture of its panel where the palette
// shows it.
QPixmap CellPicture(SymbolCell cell)
{
    return LoadPicture(DesignOf(cell.panel).owner).copy(glyphboard::ToPixels(CellRect(cell.index)));
}

QSize PictureSize()
{
    const QSize cell = glyphboard::ToPixels(kCellSize);
    return {cell.width() * kPictureCells, cell.height()};
}

// The expression's runs right to left, each in its font, scaled down to
// the picture column when wider.
QPixmap ExpressionPicture(const std::vector<doclink::TextRun>& runs)
{
    QString text;
    QList<QTextLayout::FormatRange> formats;
    for (const doclink::TextRun& run : runs) {
        QTextLayout::FormatRange range;
        range.start = static_cast<int>(text.size());
        range.length = static_cast<int>(run.text.size());
        range.format.setFontFamilies({FromUtf16(run.font)});
        formats.append(range);
        text += FromUtf16(run.text);
    }
    QFont font;
    font.setPixelSize(PictureSize().height() * 2 / 3);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    layout.setTextOption(option);
    layout.setFormats(formats);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(100000);
    layout.endLayout();
    const QRectF bounds = line.naturalTextRect();
    const qreal width = std::max<qreal>(1, line.naturalTextWidth());
    const qreal scale = std::min<qreal>(1, PictureSize().width() / width);

    QPixmap picture(PictureSize());
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate((picture.width() - width * scale) / 2, (picture.height() - line.height() * scale) / 2);
    painter.scale(scale, scale);
    layout.draw(&painter, QPointF(-bounds.left(), 0));
    return picture;
}

} // namespace

FinderWindow::FinderWindow(QWidget* paletteWindow, PaletteLogic& palette, const RecentStore* recent,
                           OwnExpressions* own)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint),
      paletteWindow_(paletteWindow),
      query_(new QLineEdit(this)),
      results_(new QListWidget(this)),
      logic_(*this, palette, recent, own)
{
    setObjectName(QStringLiteral("Finder"));
    setWindowTitle(FromUtf8(texts::kFinderTitle));
    setLayoutDirection(Qt::RightToLeft);
    query_->setObjectName(QStringLiteral("FinderQuery"));
    query_->setAccessibleName(FromUtf8(texts::kQueryName));
    query_->setPlaceholderText(FromUtf8(texts::kQueryPlaceholder));
    query_->setClearButtonEnabled(true);
    results_->setObjectName(QStringLiteral("FinderResults"));
    results_->setAccessibleName(FromUtf8(texts::kResultsName));
    results_->setIconSize(PictureSize());
    results_->setUniformItemSizes(true);
    results_->setFocusPolicy(Qt::NoFocus); // the keys stay in the field
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(query_);
    layout->addWidget(results_);
    if (own) {
        save_ = new QPushButton(FromUtf8(texts::kSaveSelection), this);
        save_->setObjectName(QStringLiteral("FinderSaveSelection"));
        save_->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(save_);
        connect(save_, &QPushButton::clicked, this, [this] { logic_.SaveSelection(); });
        results_->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(results_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
            const QListWidgetItem* item = results_->itemAt(at);
            menuAt_ = results_->viewport()->mapToGlobal(at);
            logic_.OnListMenu(item ? std::optional<std::size_t>(results_->row(item)) : std::nullopt);
        });
    }
    resize(360, 420);

    query_->installEventFilter(this);
    connect(query_, &QLineEdit::textChanged, this,
            [this](const QString& text) { logic_.OnQueryChanged(ToUtf16(text)); });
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
        logic_.OnResultClicked(static_cast<std::size_t>(results_->row(item)));
    });
}

bool FinderWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == query_ && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Down: logic_.OnKey(FinderKey::Down); return true;
        case Qt::Key_Up: logic_.OnKey(FinderKey::Up); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter: logic_.OnKey(FinderKey::Enter); return true;
        case Qt::Key_Escape: logic_.OnKey(FinderKey::Escape); return true;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool FinderWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowDeactivate && isVisible())
        logic_.OnDeactivated();
    // The close box: the logic closes it.
    if (event->type() == QEvent::Close) {
        event->ignore();
        if (isVisible())
            logic_.OnCloseRequested();
        return true;
    }
    return QWidget::event(event);
}

// The verbs.

bool FinderWindow::IsShown() const
{
    return isVisible();
}

void FinderWindow::Show()
{
    if (!isVisible()) {
        // Below the palette's frame, at its left edge.
        move(paletteWindow_->frameGeometry().bottomLeft() + QPoint(0, 1));
        show();
    }
    raise();
    TakeKeyboard();
}

void FinderWindow::Hide()
{
    hide();
}

void FinderWindow::RememberKeyboardOwner()
{
    previousWindow_ = ActiveX11Window();
}

void FinderWindow::GiveKeyboardBack()
{
    if (previousWindow_ && previousWindow_ != static_cast<std::uint32_t>(winId()))
        RequestX11Activation(previousWindow_);
}

void FinderWindow::TakeKeyboard()
{
    activateWindow();
    // The finder asks for the keyboard the way it later hands it back, as
    // the user's own choice, which no window manager takes for stealing.
    RequestX11Activation(static_cast<std::uint32_t>(winId()));
    query_->setFocus();
}

void FinderWindow::ClearQuery()
{
    query_->clear();
}

void FinderWindow::ShowRows(const std::vector<FinderRow>& rows)
{
    results_->clear();
    for (const FinderRow& row : rows) {
        // A cell's picture shows in the middle of the picture column.
        const QPixmap picture = row.item.IsExpression() ? ExpressionPicture(row.runs) : CellPicture(row.item.cell);
        auto* item = new QListWidgetItem(QIcon(picture), FromUtf16(row.Label()), results_);
        item->setData(Qt::AccessibleTextRole, FromUtf16(row.SpokenText()));
    }
}

void FinderWindow::SelectRow(std::size_t row)
{
    results_->setCurrentRow(static_cast<int>(row));
}

std::optional<std::size_t> FinderWindow::ChooseFromMenu(const std::vector<std::u16string>& entries)
{
    return palette::ChooseFromMenu(this, QStringLiteral("FinderMenu"), entries, menuAt_);
}

std::optional<std::u16string> FinderWindow::AskFile(bool toWrite, std::u16string_view title)
{
    const QString filter = FromUtf8(texts::kFileKind) + QStringLiteral(" (") + FromUtf8(texts::kFilePattern) + u')';
    const QString path =
        toWrite ? AskSaveFileName(this, FromUtf16(title), filter) : AskOpenFileName(this, FromUtf16(title), filter);
    if (path.isEmpty())
        return std::nullopt;
    return path.toStdU16String();
}

FileRead FinderWindow::ReadFile(std::u16string_view path)
{
    return ReadSettingsFile(FromUtf16(path), kLargestExpressionsFile);
}

bool FinderWindow::WriteFile(std::u16string_view path, std::string_view text)
{
    return WriteSettingsFile(FromUtf16(path), text);
}

void FinderWindow::Tell(std::u16string_view text)
{
    QMessageBox box(QMessageBox::Information, FromUtf8(texts::kSaveSelection), FromUtf16(text), QMessageBox::Ok,
                    this);
    box.setObjectName(QStringLiteral("FinderNote"));
    RunDialog(box);
}

ExpressionDialogs::NameInUse FinderWindow::AskNameInUse(std::u16string_view question)
{
    QMessageBox box(QMessageBox::Question, FromUtf8(texts::kSaveSelection), FromUtf16(question),
                    QMessageBox::NoButton, this);
    box.setObjectName(QStringLiteral("FinderNameInUse"));
    QPushButton* replace = box.addButton(FromUtf8(texts::kReplace), QMessageBox::AcceptRole);
    QPushButton* both = box.addButton(FromUtf8(texts::kKeepBoth), QMessageBox::ActionRole);
    box.addButton(FromUtf8(texts::kCancel), QMessageBox::RejectRole);
    box.setDefaultButton(both);
    RunDialog(box);
    if (box.clickedButton() == replace)
        return NameInUse::Replace;
    if (box.clickedButton() == both)
        return NameInUse::KeepBoth;
    return NameInUse::Cancel;
}

std::optional<std::u16string> FinderWindow::AskName(std::u16string_view title, std::u16string_view prompt,
                                                    std::u16string_view initial)
{
    bool ok = false;
    const QString typed = AskText(this, FromUtf16(title), FromUtf16(prompt), FromUtf16(initial), &ok);
    if (!ok)
        return std::nullopt;
    return typed.toStdU16String();
}

} // namespace palette
