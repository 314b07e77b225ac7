#pragma once

// The palette's stores in memory, for the tests of the logic over them: the
// recent list, and her expressions' file with the failures a real file has.

#include "FileRead.h"
#include "OwnExpressions.h"
#include "RecentSymbols.h"

#include <optional>
#include <string>
#include <vector>

namespace palette::testing {

struct MemoryRecentStore final : RecentStore {
    std::optional<std::string> Read() const override { return text; }
    bool Write(std::string_view written) override
    {
        text = std::string(written);
        return true;
    }
    std::optional<std::string> text;
};

// Her file: its text (none: no file yet), why it cannot be read when it
// cannot, writes that fail when asked to, and the copies kept of it.
struct MemoryExpressionStore final : ExpressionStore {
    FileRead Read() const override
    {
        ++reads;
        if (failure != ReadFailure::None)
            return {{}, failure, size};
        return {text.value_or("")};
    }
    bool Write(std::string_view written) override
    {
        ++writes;
        if (failWrites)
            return false;
        text = std::string(written);
        return true;
    }
    std::string KeepCopy() override
    {
        copies.push_back(text.value_or(""));
        return "expressions.tsv.damaged";
    }
    std::u16string Location() const override { return u"C:\\her\\expressions.tsv"; }

    std::optional<std::string> text;
    ReadFailure failure = ReadFailure::None;
    std::uint64_t size = 0;
    bool failWrites = false;
    mutable int reads = 0;
    int writes = 0;
    std::vector<std::string> copies;
};

} // namespace palette::testing
