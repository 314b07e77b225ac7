#pragma once

#include "OwnExpressions.h"

#include <QString>

namespace palette {

// The teacher's expressions in her settings folder,
// $XDG_CONFIG_HOME/glyphboard/expressions.tsv (~/.config/... when the
// variable is unset).
class ExpressionsFile final : public ExpressionStore {
public:
    ExpressionsFile();
    explicit ExpressionsFile(QString path);

    const QString& Path() const { return path_; }

    FileRead Read() const override;
    // Writes a new file beside the old one and renames it into place, so the
    // file is always whole, the old or the new.
    bool Write(std::string_view text) override;
    // Copies the file to "<name>.damaged-<date and time>" beside it.
    std::string KeepCopy() override;
    std::u16string Location() const override;

private:
    QString path_;
};

} // namespace palette
