#pragma once

// A small harness for test programs that use no toolkit (the Windows cross
// build has no Qt): named cases, checks that report and go on, and an exit
// status for CTest.

#include <cstdio>
#include <exception>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace check {

inline int& FailureCount()
{
    static int count = 0;
    return count;
}

inline std::string& CurrentCase()
{
    static std::string name;
    return name;
}

inline void Report(const char* file, int line, const std::string& message)
{
    ++FailureCount();
    std::printf("FAIL %s\n  %s:%d: %s\n", CurrentCase().c_str(), file, line, message.c_str());
}

template <typename T>
std::string Show(const T& value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

inline std::string Show(const std::vector<std::string>& lines)
{
    std::string text = "[\n";
    for (const std::string& line : lines)
        text += "      " + line + "\n";
    return text + "    ]";
}

template <typename A, typename B>
void Equal(const A& actual, const B& expected, const char* actualText, const char* file, int line)
{
    if (!(actual == expected)) {
        Report(file, line,
               std::string(actualText) + "\n    is:       " + Show(actual) + "\n    expected: " + Show(expected));
    }
}

// The exception of type E that `action` throws, or nothing.
template <typename E, typename Action>
std::optional<E> Catch(Action&& action)
{
    try {
        action();
    } catch (const E& error) {
        return error;
    }
    return std::nullopt;
}

// A UTF-16 text as UTF-8, for messages and logs.
inline std::string Utf8(std::u16string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

struct Case {
    const char* name;
    void (*run)();
};

// Runs every case, also after a failing one; the result is the exit status.
inline int Run(std::initializer_list<Case> cases)
{
    for (const Case& c : cases) {
        CurrentCase() = c.name;
        const int before = FailureCount();
        try {
            c.run();
        } catch (const std::exception& error) {
            Report(__FILE__, __LINE__, std::string("unexpected exception: ") + error.what());
        } catch (...) {
            Report(__FILE__, __LINE__, "unexpected exception");
        }
        if (FailureCount() == before)
            std::printf("PASS %s\n", c.name);
    }
    std::printf("%d failure(s)\n", FailureCount());
    std::fflush(stdout);
    return FailureCount() == 0 ? 0 : 1;
}

} // namespace check

#define CHECK(condition) ((condition) ? void() : check::Report(__FILE__, __LINE__, "failed: " #condition))
#define CHECK_EQ(actual, expected) check::Equal((actual), (expected), #actual, __FILE__, __LINE__)
