#pragma once

// The files the palette keeps in the user's settings folder,
// $XDG_CONFIG_HOME/glyphboard/ (~/.config/glyphboard/ when the variable is
// unset): how they are found, read and written.

#include "FileRead.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace palette {

// The path of `name` in the palette's settings folder.
QString SettingsFilePath(const QString& name);

// The file's bytes; empty when there is no file; the reason when it is
// there and cannot be read, or is larger than `largest` (no file of ours
// is, and a larger one is not read into memory).
FileRead ReadSettingsFile(const QString& path, std::uint64_t largest);

// Writes a new file beside the old one and renames it into place, so the
// file is always whole, the old or the new; makes the folder if needed.
bool WriteSettingsFile(const QString& path, std::string_view text);

} // namespace palette
