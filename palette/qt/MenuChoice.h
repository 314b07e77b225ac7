#pragma once

#include <QPoint>
#include <QString>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace palette {

// A right-to-left menu of `entries` (an empty one a separator) over `owner`
// at `at`, its object name `name`: the index of the entry chosen, nothing
// when she chose none.
std::optional<std::size_t> ChooseFromMenu(QWidget* owner, const QString& name,
                                          const std::vector<std::u16string>& entries, QPoint at);

} // namespace palette
