#pragma once

#include "OwnExpressions.h"

#include <optional>
#include <string>
#include <string_view>

namespace palette {

// The teacher's expressions in her roaming application data folder,
// %APPDATA%\Glyphboard\expressions.tsv, so that they follow her from one
// computer of a school network to the next.
class ExpressionsFileWin final : public ExpressionStore {
public:
    ExpressionsFileWin();
    // The file at `path` (tests).
    explicit ExpressionsFileWin(std::wstring path);

    const std::wstring& Path() const { return path_; }

    FileRead Read() const override;
    // Writes a new file beside the old one and moves it into place, so the
    // file is always whole, the old or the new.
    bool Write(std::string_view text) override;
    // Copies the file to "<name>.damaged-<date and time>" beside it.
    std::string KeepCopy() override;
    std::u16string Location() const override;

private:
    std::wstring path_;
};

// A file of expressions, hers or one she imports: its whole content; empty
// when there is no file; why not when it is there but cannot be read, is
// no file, or is larger than `largest` bytes.
FileRead ReadExpressionsFile(const std::wstring& path, std::uint64_t largest);
// Replaces the file at `path` with `text` whole, through a temporary file in
// the same folder (which is made when missing); false when it could not.
bool WriteWholeFile(const std::wstring& path, std::string_view text);

} // namespace palette
