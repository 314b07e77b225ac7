#include "FinderLogic.h"

#include "ExpressionTexts.h"
#include "OwnExpressions.h"
#include "PaletteControls.h"
#include "PaletteLogic.h"
#include "RecentSymbols.h"
#include "SymbolCatalogue.h"

#include <algorithm>

namespace palette {
namespace {

// One entry of a menu: its text (an empty one is a separator) and what
// choosing it does.
template <typename Action>
struct MenuEntry {
    const char* text;
    Action action;
};

// The menu on the finder's list: the entries on one of her expressions,
// then those for all of hers.
enum class ListAction { None, Rename, Delete, Export, Import };
using ListEntry = MenuEntry<ListAction>;
// clang-format off
constexpr ListEntry kOnHers[] = {
    {texts::kRenameEntry, ListAction::Rename},
    {texts::kDeleteEntry, ListAction::Delete},
    {"", ListAction::None},
};
constexpr ListEntry kOnAll[] = {
    {texts::kExportEntry, ListAction::Export},
    {texts::kImportEntry, ListAction::Import},
};
// clang-format on

// The palette's menu.
enum class PaletteAction { OpenFinder, SaveSelection };
// clang-format off
constexpr MenuEntry<PaletteAction> kPaletteMenu[] = {
    {texts::kOpenFinder, PaletteAction::OpenFinder},
    {texts::kSaveSelection, PaletteAction::SaveSelection},
};
// clang-format on

// The entries' texts, as a menu shows them.
template <typename Entries>
std::vector<std::u16string> TextsOf(const Entries& entries)
{
    std::vector<std::u16string> texts;
    for (const auto& entry : entries)
        texts.push_back(Text(entry.text));
    return texts;
}

// A cell's name without the spaces some names carry around them.
std::u16string ShownName(std::u16string_view name)
{
    const std::size_t first = name.find_first_not_of(u' ');
    if (first == std::u16string_view::npos)
        return {};
    return std::u16string(name.substr(first, name.find_last_not_of(u' ') - first + 1));
}

FinderRow RowOf(const FinderItem& item, const Expression* expression)
{
    if (!expression) {
        return {item,
                ShownName(SymbolCatalogue(item.cell.panel, item.cell.index).name),
                Text(DesignOf(item.cell.panel).caption),
                {}};
    }
    // Marked as a whole expression, hers or one the palette has.
    FinderRow row{
        item, expression->name,
        Text(item.kind == FinderItem::Kind::OwnExpression ? texts::kOwnExpression : texts::kReadyExpression),
        expression->runs};
    for (doclink::TextRun& run : row.runs)
        std::replace(run.text.begin(), run.text.end(), u'\r', u' ');
    return row;
}

} // namespace

template <typename Act>
auto FinderLogic::Counted(Act act)
{
    struct Open {
        FinderLogic& logic;
        explicit Open(FinderLogic& logic) : logic(logic) { ++logic.open_; }
        ~Open()
        {
            if (--logic.open_ == 0 && logic.controls_.IsShown())
                logic.controls_.TakeKeyboard();
        }
    } open(*this);
    return act();
}

// The questions of her expressions' flows, counted as the finder's own.
class FinderLogic::CountedDialogs final : public ExpressionDialogs {
public:
    explicit CountedDialogs(FinderLogic& logic) : logic_(logic) { }

    std::optional<std::u16string> AskName(std::u16string_view title, std::u16string_view prompt,
                                          std::u16string_view initial) override
    {
        return logic_.Counted([&] { return logic_.controls_.AskName(title, prompt, initial); });
    }
    NameInUse AskNameInUse(std::u16string_view question) override
    {
        return logic_.Counted([&] { return logic_.controls_.AskNameInUse(question); });
    }
    void Tell(std::u16string_view text) override
    {
        logic_.Counted([&] { logic_.controls_.Tell(text); });
    }

private:
    FinderLogic& logic_;
};

FinderLogic::FinderLogic(FinderControls& controls, PaletteLogic& palette, const RecentStore* recent,
                         OwnExpressions* own)
    : controls_(controls), palette_(palette), recent_(recent), own_(own)
{
    if (own_) {
        finder_.SetOwnExpressions(&own_->List());
        dialogs_ = std::make_unique<CountedDialogs>(*this);
        editing_ = std::make_unique<ExpressionEditing>(*own_, *dialogs_);
    }
}

FinderLogic::~FinderLogic() = default;

void FinderLogic::Open()
{
    if (!controls_.IsShown())
        controls_.RememberKeyboardOwner();
    Show();
}

void FinderLogic::Show()
{
    if (!controls_.IsShown()) {
        recentItems_ = recent_ ? LoadRecent(*recent_) : std::vector<FinderItem>{};
        if (own_)
            own_->RetryIfUnread();
        query_.clear();
        controls_.ClearQuery();
        ShowResults();
    }
    controls_.Show();
    if (editing_)
        editing_->TellFileState();
}

void FinderLogic::OnQueryChanged(std::u16string_view query)
{
    query_ = std::u16string(query);
    ShowResults();
}

void FinderLogic::ShowResults()
{
    rows_.clear();
    for (const FinderItem& item : finder_.Find(query_, recentItems_))
        rows_.push_back(RowOf(item, finder_.ExpressionOf(item)));
    controls_.ShowRows(rows_);
    selected_ = rows_.empty() ? std::nullopt : std::optional<std::size_t>(0);
    if (selected_)
        controls_.SelectRow(*selected_);
}

void FinderLogic::OnKey(FinderKey key)
{
    switch (key) {
    case FinderKey::Down:
        if (selected_ && *selected_ + 1 < rows_.size())
            controls_.SelectRow(++*selected_);
        return;
    case FinderKey::Up:
        if (selected_ && *selected_ > 0)
            controls_.SelectRow(--*selected_);
        return;
    case FinderKey::Enter: return Choose();
    case FinderKey::Escape: return Close(true);
    }
}

void FinderLogic::OnResultClicked(std::size_t row)
{
    if (row >= rows_.size())
        return;
    selected_ = row;
    Choose();
}

void FinderLogic::OnDeactivated()
{
    // A click elsewhere: the keyboard stays where the user put it. A
    // question of the finder's own keeps it open.
    if (open_ == 0 && controls_.IsShown())
        Close(false);
}

void FinderLogic::OnCloseRequested()
{
    Close(true);
}

void FinderLogic::Close(bool giveKeyboardBack)
{
    controls_.Hide();
    if (giveKeyboardBack)
        controls_.GiveKeyboardBack();
}

void FinderLogic::Choose()
{
    if (!selected_)
        return;
    const FinderItem item = rows_[*selected_].item;
    Close(true);
    Type(item);
}

void FinderLogic::Type(const FinderItem& item)
{
    if (!item.IsExpression())
        return palette_.TypeCell(item.cell);
    // A copy: her list may change while the word processor is waited for.
    if (const Expression* expression = finder_.ExpressionOf(item))
        palette_.TypeExpression(Expression(*expression), item);
}

void FinderLogic::SaveSelection()
{
    if (!editing_)
        return;
    // Reading the selection may show the failure box, which keeps the
    // finder open as its own questions do.
    Counted([&] {
        if (editing_->SaveSelection(palette_.ReadSelection()))
            ShowResults();
    });
}

void FinderLogic::OnListMenu(std::optional<std::size_t> row)
{
    if (!editing_)
        return;
    std::vector<ListEntry> entries;
    std::u16string hers;
    if (row && *row < rows_.size() && rows_[*row].item.kind == FinderItem::Kind::OwnExpression) {
        hers = rows_[*row].item.name;
        entries.assign(std::begin(kOnHers), std::end(kOnHers));
    }
    entries.insert(entries.end(), std::begin(kOnAll), std::end(kOnAll));
    Counted([&] {
        const std::optional<std::size_t> chosen = controls_.ChooseFromMenu(TextsOf(entries));
        bool changed = false;
        switch (chosen && *chosen < entries.size() ? entries[*chosen].action : ListAction::None) {
        case ListAction::None: break;
        case ListAction::Rename: changed = editing_->Rename(hers); break;
        case ListAction::Delete: changed = editing_->Remove(hers); break;
        case ListAction::Export: ExportOwn(); break;
        case ListAction::Import:
            ImportOwn();
            changed = true;
            break;
        }
        if (changed)
            ShowResults();
    });
}

void FinderLogic::ExportOwn()
{
    const std::optional<std::u16string> path = controls_.AskFile(true, Text(texts::kExportTitle));
    if (path && !controls_.WriteFile(*path, editing_->ExportText()))
        editing_->ExportFailed(*path);
}

void FinderLogic::ImportOwn()
{
    const std::optional<std::u16string> path = controls_.AskFile(false, Text(texts::kImportTitle));
    if (path)
        editing_->Import(controls_.ReadFile(*path), *path);
}

void FinderLogic::OnPaletteRightClick(PaletteControls& palette)
{
    // The palette never takes the keyboard: the window she types in has it.
    if (!controls_.IsShown())
        controls_.RememberKeyboardOwner();
    const std::optional<std::size_t> chosen = palette.ChooseFromMenu(TextsOf(kPaletteMenu));
    if (chosen && *chosen < std::size(kPaletteMenu)) {
        switch (kPaletteMenu[*chosen].action) {
        case PaletteAction::OpenFinder: return Show();
        case PaletteAction::SaveSelection: SaveSelection(); break;
        }
    }
    if (!controls_.IsShown())
        controls_.GiveKeyboardBack();
}

} // namespace palette
