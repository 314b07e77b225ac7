#pragma once

// The files the palette keeps in the user's settings folder,
// $XDG_CONFIG_HOME/glyphboard/ (~/.config/glyphboard/ when the variable is
// unset): how they are found, read and written.

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace palette {

// The path of `name` in the palette's settings folder.
QString SettingsFilePath(const QString& name);

// The file's bytes; nothing when it cannot be read or is larger than
// `largest` (no file of ours is, and a larger one is not read into memory).
std::optional<std::string> ReadSettingsFile(const QString& path, qint64 largest);

// Writes a new file beside the old one and renames it into place, so the
// file is always whole, the old or the new; makes the folder if needed.
bool WriteSettingsFile(const QString& path, std::string_view text);

} // namespace palette
