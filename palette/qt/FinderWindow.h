#pragma once

#include "SymbolCell.h"
#include "SymbolFinder.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

class QLineEdit;
class QListWidget;

namespace palette {

class RecentStore;

// The finder: a small window with a search field ("FinderQuery") and a list
// of results ("FinderResults"), each the cell's picture cut from its panel
// picture, its Arabic name and its panel. Unlike the palette it takes the
// keyboard while it is open. Up and Down move through the results; Enter,
// or a click on a result, closes the finder, hands the keyboard back to the
// window that had it and types the cell through `type`; Esc closes it
// without typing. With an empty field it lists the recent symbols.
class FinderWindow : public QWidget {
    Q_OBJECT
public:
    using TypeFunction = std::function<void(SymbolCell)>;

    // `recent` (may be null) must outlive the window.
    FinderWindow(const RecentStore* recent, TypeFunction type);

    // Remembers which window has the keyboard, lists the recent symbols and
    // takes the keyboard. Opening it while it is open only raises it.
    void Open();

    // The cell a result stands for, as the list holds it.
    static SymbolCell CellOf(int row, const QListWidget& results);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void ShowResults();
    void Choose();
    void Dismiss();
    void CloseAndGiveKeyboardBack();

    const RecentStore* recent_;
    TypeFunction type_;
    SymbolFinder finder_;
    // The recent list as it was when the finder opened.
    std::vector<SymbolCell> recentCells_;
    // The X11 window that had the keyboard when the finder opened (0 for
    // none or without X11).
    std::uint32_t previousWindow_ = 0;
    QLineEdit* query_;
    QListWidget* results_;
};

} // namespace palette
