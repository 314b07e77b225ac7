#pragma once

#include "FinderControls.h"
#include "FinderLogic.h"

#include <QWidget>

#include <cstdint>
#include <optional>
#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace palette {

class OwnExpressions;
class PaletteLogic;
class RecentStore;

// The finder on Qt: a small window below the palette with a search field
// ("FinderQuery") and a list of results ("FinderResults"), each with its
// picture, its name and what it is (FinderRow); with her own expressions
// also the button "FinderSaveSelection" and a menu on the list. What it
// does is FinderLogic's; the window draws and answers the verbs. Its notes
// are "FinderNote" boxes, its name-in-use question "FinderNameInUse".
class FinderWindow : public QWidget, private FinderControls {
    Q_OBJECT
public:
    // `paletteWindow` is the window it opens below; `palette` types what
    // she chooses. `recent` and `own` may be null; all must outlive it.
    FinderWindow(QWidget* paletteWindow, PaletteLogic& palette, const RecentStore* recent, OwnExpressions* own);

    FinderLogic& Logic() { return logic_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    // FinderControls
    bool IsShown() const override;
    void Show() override;
    void Hide() override;
    void RememberKeyboardOwner() override;
    void GiveKeyboardBack() override;
    void TakeKeyboard() override;
    void ClearQuery() override;
    void ShowRows(const std::vector<FinderRow>& rows) override;
    void SelectRow(std::size_t row) override;
    std::optional<std::size_t> ChooseFromMenu(const std::vector<std::u16string>& entries) override;
    std::optional<std::u16string> AskFile(bool toWrite, std::u16string_view title) override;
    FileRead ReadFile(std::u16string_view path) override;
    bool WriteFile(std::u16string_view path, std::string_view text) override;
    std::optional<std::u16string> AskName(std::u16string_view title, std::u16string_view prompt,
                                          std::u16string_view initial) override;
    NameInUse AskNameInUse(std::u16string_view question) override;
    void Tell(std::u16string_view text) override;

    QWidget* paletteWindow_;
    QLineEdit* query_;
    QListWidget* results_;
    QPushButton* save_ = nullptr;
    // Where the last right click on the list was, for its menu.
    QPoint menuAt_;
    // The X11 window that had the keyboard when the finder opened (0 for
    // none or without X11).
    std::uint32_t previousWindow_ = 0;
    FinderLogic logic_;
};

} // namespace palette
