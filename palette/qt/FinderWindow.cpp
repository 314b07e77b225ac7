#include "FinderWindow.h"

#include "Dialogs.h"
#include "ExpressionTexts.h"
#include "Form1Layout.h"
#include "OwnExpressions.h"
#include "Pictures.h"
#include "QtTwips.h"
#include "RecentSymbols.h"
#include "SymbolCatalogue.h"
#include "X11Keyboard.h"

#include <QAccessible>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTextLayout>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace palette {
namespace {

constexpr int kCellRole = Qt::UserRole;
// An expression's result: its kind (FinderItem::Kind) and its name.
constexpr int kKindRole = Qt::UserRole + 1;
constexpr int kNameRole = Qt::UserRole + 2;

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
    return QString::fromUtf8(DesignOf(panel).caption);
}

// The cell's picture, cut from the picture of its panel where the palette
// shows it.
QPixmap CellPicture(SymbolCell cell)
{
    const char* owner = DesignOf(cell.panel).owner;
    return LoadPicture(owner).copy(glyphboard::ToPixels(CellRect(cell.index)));
}

QSize PictureSize()
{
    const QSize cell = glyphboard::ToPixels(kCellSize);
    return {cell.width() * kPictureCells, cell.height()};
}

// The expression as the document shows it, right to left, each run in its
// font, scaled down to the picture column when wider.
QPixmap ExpressionPicture(const Expression& expression)
{
    QString text;
    QList<QTextLayout::FormatRange> formats;
    for (const doclink::TextRun& run : expression.runs) {
        QTextLayout::FormatRange range;
        range.start = static_cast<int>(text.size());
        range.length = static_cast<int>(run.text.size());
        range.format.setFontFamilies({FromUtf16(run.font)});
        formats.append(range);
        text += FromUtf16(run.text).replace(QChar(u'\r'), QChar(u' '));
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

FinderWindow::FinderWindow(const RecentStore* recent, TypeFunction type, OwnExpressions* own, ReadFunction read)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint),
      recent_(recent),
      type_(std::move(type)),
      own_(own),
      read_(std::move(read)),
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
    results_->setIconSize(PictureSize());
    results_->setUniformItemSizes(true);
    results_->setFocusPolicy(Qt::NoFocus); // the keys stay in the field
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(query_);
    layout->addWidget(results_);
    if (own_) {
        finder_.SetOwnExpressions(&own_->List());
        editing_ = std::make_unique<ExpressionEditing>(*own_, static_cast<ExpressionDialogs&>(*this));
        save_ = new QPushButton(QString::fromUtf8(texts::kSaveSelection), this);
        save_->setObjectName(QStringLiteral("FinderSaveSelection"));
        save_->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(save_);
        connect(save_, &QPushButton::clicked, this, &FinderWindow::SaveSelection);
        results_->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(results_, &QWidget::customContextMenuRequested, this, &FinderWindow::ShowListMenu);
    }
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
        recentItems_ = recent_ ? LoadRecent(*recent_) : std::vector<FinderItem>{};
        query_->clear();
        ShowResults();
        show();
    }
    raise();
    activateWindow();
    // A damaged file of her expressions is told of once: what was left out.
    if (editing_)
        editing_->TellProblemsOnce();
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

FinderItem FinderWindow::ItemOf(int row, const QListWidget& results)
{
    const QListWidgetItem* item = results.item(row);
    const auto kind = static_cast<FinderItem::Kind>(item->data(kKindRole).toInt());
    const QString name = item->data(kNameRole).toString();
    switch (kind) {
    case FinderItem::Kind::Cell: return CellOf(row, results);
    case FinderItem::Kind::ReadyExpression: return FinderItem::Ready(name.toStdU16String());
    case FinderItem::Kind::OwnExpression: return FinderItem::Own(name.toStdU16String());
    }
    return CellOf(row, results);
}

void FinderWindow::ShowResults()
{
    const QString text = query_->text();
    results_->clear();
    for (const FinderItem& found : finder_.Find(
             std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), text.size()), recentItems_)) {
        QString name;
        QString where;
        QPixmap picture;
        if (const Expression* expression = finder_.ExpressionOf(found)) {
            name = FromUtf16(expression->name);
            // Marked as a whole expression, hers or one the palette has.
            where = QString::fromUtf8(found.kind == FinderItem::Kind::OwnExpression ? texts::kOwnExpression
                                                                                    : texts::kReadyExpression);
            picture = ExpressionPicture(*expression);
        } else {
            const SymbolCell cell = found.cell;
            name = FromUtf16(SymbolCatalogue(cell.panel, cell.index).name).trimmed();
            where = PanelCaption(cell.panel);
            // The list draws it in the middle of the picture column.
            picture = CellPicture(cell);
        }
        auto* item = new QListWidgetItem(QIcon(picture), name + QStringLiteral(" — ") + where, results_);
        item->setData(kCellRole, found.cell.panel * kCellCount + found.cell.index);
        item->setData(kKindRole, static_cast<int>(found.kind));
        item->setData(kNameRole, FromUtf16(found.name));
        // A screen reader reads the name, then the panel or the kind.
        item->setData(Qt::AccessibleTextRole, name + QStringLiteral("، ") + where);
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
    if (event->type() == QEvent::WindowDeactivate && isVisible() && dialogs_ == 0)
        hide();
    return QWidget::event(event);
}

void FinderWindow::Choose()
{
    const int row = results_->currentRow();
    if (row < 0)
        return;
    const FinderItem item = ItemOf(row, *results_);
    CloseAndGiveKeyboardBack();
    type_(item);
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

template <typename Show>
auto FinderWindow::WithDialog(Show show)
{
    struct Open {
        FinderWindow& finder;
        explicit Open(FinderWindow& finder) : finder(finder) { ++finder.dialogs_; }
        ~Open()
        {
            if (--finder.dialogs_ == 0 && finder.isVisible()) {
                finder.activateWindow();
                finder.query_->setFocus();
            }
        }
    } open(*this);
    return show();
}

void FinderWindow::Tell(std::u16string_view text)
{
    QMessageBox box(QMessageBox::Information, QString::fromUtf8(texts::kSaveSelection), FromUtf16(text),
                    QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("FinderNote"));
    WithDialog([&] { return RunDialog(box); });
}

ExpressionDialogs::NameInUse FinderWindow::AskNameInUse(std::u16string_view question)
{
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(texts::kSaveSelection), FromUtf16(question),
                    QMessageBox::NoButton, this);
    box.setObjectName(QStringLiteral("FinderNameInUse"));
    QPushButton* replace = box.addButton(QString::fromUtf8(texts::kReplace), QMessageBox::AcceptRole);
    QPushButton* both = box.addButton(QString::fromUtf8(texts::kKeepBoth), QMessageBox::ActionRole);
    box.addButton(QString::fromUtf8(texts::kCancel), QMessageBox::RejectRole);
    box.setDefaultButton(both);
    WithDialog([&] { return RunDialog(box); });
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
    const QString typed =
        WithDialog([&] { return AskText(this, FromUtf16(title), FromUtf16(prompt), FromUtf16(initial), &ok); });
    if (!ok)
        return std::nullopt;
    return typed.toStdU16String();
}

void FinderWindow::SaveSelection()
{
    if (!editing_ || !read_)
        return;
    if (editing_->SaveSelection(read_()))
        ShowResults();
}

void FinderWindow::ShowListMenu(const QPoint& at)
{
    QMenu menu(this);
    QListWidgetItem* item = results_->itemAt(at);
    const int row = item ? results_->row(item) : -1;
    if (row >= 0 && ItemOf(row, *results_).kind == FinderItem::Kind::OwnExpression) {
        const std::u16string name = ItemOf(row, *results_).name;
        menu.addAction(QString::fromUtf8(texts::kRenameEntry), this, [this, name] {
            if (editing_->Rename(name))
                ShowResults();
        });
        menu.addAction(QString::fromUtf8(texts::kDeleteEntry), this, [this, name] {
            if (editing_->Remove(name))
                ShowResults();
        });
        menu.addSeparator();
    }
    const QString filter =
        QString::fromUtf8(texts::kFileKind) + QStringLiteral(" (") + QString::fromUtf8(texts::kFilePattern) + u')';
    menu.addAction(QString::fromUtf8(texts::kExportEntry), this, [this, filter] {
        const QString path =
            WithDialog([&] { return AskSaveFileName(this, QString::fromUtf8(texts::kExportTitle), filter); });
        if (!path.isEmpty())
            ExportOwn(path);
    });
    menu.addAction(QString::fromUtf8(texts::kImportEntry), this, [this, filter] {
        const QString path =
            WithDialog([&] { return AskOpenFileName(this, QString::fromUtf8(texts::kImportTitle), filter); });
        if (!path.isEmpty())
            ImportOwn(path);
    });
    WithDialog([&] { return menu.exec(results_->viewport()->mapToGlobal(at)); });
}

void FinderWindow::ExportOwn(const QString& path)
{
    const std::string text = editing_->ExportText();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), static_cast<qint64>(text.size())) < 0
        || !file.commit())
        editing_->ExportFailed(ToUtf16(path));
}

void FinderWindow::ImportOwn(const QString& path)
{
    QFile file(path);
    std::optional<std::string> text;
    if (file.open(QIODevice::ReadOnly))
        text = file.readAll().toStdString();
    editing_->Import(text, ToUtf16(path));
    ShowResults();
}

} // namespace palette
