#include "MenuChoice.h"

#include <QMenu>

#include <algorithm>

namespace palette {

std::optional<std::size_t> ChooseFromMenu(QWidget* owner, const QString& name,
                                          const std::vector<std::u16string>& entries, QPoint at)
{
    QMenu menu(owner);
    menu.setObjectName(name);
    menu.setLayoutDirection(Qt::RightToLeft);
    std::vector<QAction*> actions;
    for (const std::u16string& entry : entries)
        actions.push_back(entry.empty() ? menu.addSeparator() : menu.addAction(QString::fromStdU16String(entry)));
    const auto chosen = std::find(actions.begin(), actions.end(), menu.exec(at));
    if (chosen == actions.end())
        return std::nullopt;
    return static_cast<std::size_t>(chosen - actions.begin());
}

} // namespace palette
