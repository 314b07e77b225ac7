#pragma once

#include "ExpressionEditing.h"
#include "Finder.h"
#include "FinderItem.h"
#include "SymbolCell.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace palette {

class OwnExpressions;
class RecentStore;

// The finder: a small window with a search field ("FinderQuery") and a list
// of results ("FinderResults"): cells, each with its picture cut from its
// panel picture, its Arabic name and its panel; and whole expressions, each
// with a picture of it drawn in its fonts, its name and what it is (one of
// hers or a ready one). Unlike the palette it takes the keyboard while it
// is open. Up and Down move through the results; Enter, or a click on a
// result, closes the finder, hands the keyboard back to the window that had
// it and types the item through `type`; Esc closes it without typing. With
// an empty field it lists the recent symbols and expressions.
//
// With the teacher's own expressions, the button "FinderSaveSelection"
// saves the selection of her document as one of them under a name she
// gives; a right click on the list renames or deletes one of hers, exports
// all of hers to one file or imports such a file.
class FinderWindow : public QWidget, private ExpressionDialogs {
    Q_OBJECT
public:
    using TypeFunction = std::function<void(const FinderItem&)>;
    // Reads the selection of the document; nothing when it could not be
    // read (the reader has said why).
    using ReadFunction = std::function<std::optional<doclink::SelectionRuns>()>;

    // `recent` and `own` (either may be null) must outlive the window.
    FinderWindow(const RecentStore* recent, TypeFunction type, OwnExpressions* own = nullptr,
                 ReadFunction read = {});

    // Saves the document's selection as one of her expressions: asks for a
    // name, and whether to replace one of the same name or keep both.
    void SaveSelection();
    // Her expressions to and from one file to share.
    void ExportOwn(const QString& path);
    void ImportOwn(const QString& path);

    // Remembers which window has the keyboard, lists the recent symbols and
    // takes the keyboard. Opening it while it is open only raises it.
    void Open();

    // The cell a result stands for, as the list holds it.
    static SymbolCell CellOf(int row, const QListWidget& results);
    // The item a result stands for, cell or expression.
    static FinderItem ItemOf(int row, const QListWidget& results);

    // What the finder searches and how it finds what an item names.
    Finder& Search() { return finder_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void ShowResults();
    void ShowListMenu(const QPoint& at);
    // ExpressionDialogs
    std::optional<std::u16string> AskName(std::u16string_view title, std::u16string_view prompt,
                                          std::u16string_view initial) override;
    NameInUse AskNameInUse(std::u16string_view question) override;
    void Tell(std::u16string_view text) override;
    // Runs `show` (a dialog or menu of the finder) with the finder kept open,
    // then gives the finder the keyboard again.
    template <typename Show>
    auto WithDialog(Show show);
    void Choose();
    void Dismiss();
    void CloseAndGiveKeyboardBack();

    const RecentStore* recent_;
    TypeFunction type_;
    OwnExpressions* own_;
    ReadFunction read_;
    Finder finder_;
    // What she does with her expressions; with `own` only.
    std::unique_ptr<ExpressionEditing> editing_;
    // Dialogs and menus of the finder open now: while one is, the finder
    // stays open although it is not the active window.
    int dialogs_ = 0;
    // The recent list as it was when the finder opened.
    std::vector<FinderItem> recentItems_;
    // The X11 window that had the keyboard when the finder opened (0 for
    // none or without X11).
    std::uint32_t previousWindow_ = 0;
    QLineEdit* query_;
    QListWidget* results_;
    QPushButton* save_ = nullptr;
};

} // namespace palette
