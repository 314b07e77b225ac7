#pragma once

#include "RecentSymbols.h"

#include <QString>

namespace palette {

// The recent list in the user's settings folder,
// $XDG_CONFIG_HOME/glyphboard/recent-symbols (~/.config/... when the
// variable is unset).
class RecentFile final : public RecentStore {
public:
    RecentFile();
    explicit RecentFile(QString path);

    const QString& Path() const { return path_; }

    std::optional<std::string> Read() const override;
    // Writes a new file beside the old one and renames it into place, so the
    // file is always a whole list, the old or the new.
    bool Write(std::string_view text) override;

private:
    QString path_;
};

} // namespace palette
