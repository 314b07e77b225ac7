/*
 * Edits a LibreOffice profile's settings file as plain text, never parsing it as XML. ReadSettings
 * loads the file and refuses a partial one, FindItem locates the Writer template item under any of
 * three quote spellings, and WithItem or WithoutItem splice in the change before WriteSettings
 * writes the file back atomically with its old permission bits. Before replacing a setting,
 * SetDefaultWriterTemplate saves it into the next numbered kept file. The restore functions splice
 * the latest kept item back and leave every kept file in place.
 */
#include "WriterProfile.h"

#include "FileError.h"
#include "LinuxPaths.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <system_error>
#include <sys/stat.h>

namespace installer::xdg {
namespace {

namespace fs = std::filesystem;

// Item wraps a value between these two pieces, and the code compares items by exact string
// equality. An item spelled with other quotes is found by FindItem but never equals one built
// here, so it counts as the user's.
constexpr std::string_view kItemStart =
    "<item oor:path=\"/org.openoffice.Setup/Office/Factories/"
    "org.openoffice.Setup:Factory[&apos;com.sun.star.text.TextDocument&apos;]\">"
    "<prop oor:name=\"ooSetupFactoryTemplateFile\" oor:op=\"fuse\">";
constexpr std::string_view kItemEnd = "</prop></item>";
// The same item as another writer may spell it.
constexpr std::string_view kFactoryPaths[] = {
    "Factory[&apos;com.sun.star.text.TextDocument&apos;]",
    "Factory['com.sun.star.text.TextDocument']",
    "Factory[&#39;com.sun.star.text.TextDocument&#39;]",
};
constexpr std::string_view kPropertyName = "oor:name=\"ooSetupFactoryTemplateFile\"";
constexpr std::string_view kEmptyProfile =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n";
constexpr std::string_view kItemsEnd = "</oor:items>";

std::u16string Name(const fs::path& path)
{
    return Utf16Name(path.filename().native());
}

// `reading` tells FileError whether the failure came while reading or while writing.
[[noreturn]] void Fail(const fs::path& path, int error, bool reading)
{
    throw FileError(FailureKindOf(error), path.string() + ": " + std::generic_category().message(error), Name(path),
                    reading);
}

// The settings file, or nothing when there is none. A file that cannot be
// read, or that is not a whole list of settings (empty, cut off while it was
// written), fails: writing it anew would lose every other setting of the
// user's.
std::optional<std::string> ReadSettings(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        // The failed open's errno tells a missing file, which yields nothing, from any other
        // failure, which throws.
        if (errno == ENOENT)
            return std::nullopt;
        Fail(path, errno, true);
    }
    std::string text(std::istreambuf_iterator<char>(file), {});
    if (file.bad())
        Fail(path, EIO, true);
    // Whole means an "<oor:items" opening, a later last "</oor:items>" and only whitespace after
    // it. A file cut off after "</item>" or an empty file fails.
    const std::size_t start = text.find("<oor:items");
    const std::size_t end = text.rfind(kItemsEnd);
    const bool whole = start != std::string::npos && end != std::string::npos && end > start
                       && text.find_first_not_of(" \t\r\n", end + kItemsEnd.size()) == std::string::npos;
    if (!whole)
        throw FileError(FailureKind::Malformed, path.string() + ": not a whole list of settings", Name(path), true);
    return text;
}

std::optional<std::string> ReadKept(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Where the template item sits in the profile text: from the start of its
// line's "<item" to the end of its "</item>", if it is there.
std::optional<std::pair<std::size_t, std::size_t>> FindItem(const std::string& profile)
{
    // Each "<item " start is tried in turn. The view ends at that item's own "</item>", so the
    // factory path and the property name must both sit inside one item.
    for (std::size_t at = profile.find("<item "); at != std::string::npos; at = profile.find("<item ", at + 1)) {
        const std::size_t end = profile.find("</item>", at);
        // Once a started item has no "</item>", no later item can be whole either.
        if (end == std::string::npos)
            return std::nullopt;
        const std::string_view item(profile.data() + at, end - at);
        for (std::string_view path : kFactoryPaths) {
            if (item.find(path) != std::string_view::npos && item.find(kPropertyName) != std::string_view::npos)
                return std::pair{at, end + std::string_view("</item>").size()};
        }
    }
    return std::nullopt;
}

std::string Item(std::string_view value)
{
    std::string item(kItemStart);
    // An empty value gives "<value/>". Item("") is used throughout to mean no template setting.
    item += value.empty() ? std::string("<value/>") : "<value>" + std::string(value) + "</value>";
    item += kItemEnd;
    return item;
}

} // namespace

std::string FileUrl(const fs::path& path)
{
    constexpr std::string_view hex = "0123456789ABCDEF";
    std::string url = "file://";
    for (unsigned char c : path.native()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'
                           || c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            url += char(c);
        } else {
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 0xF];
        }
    }
    return url;
}

std::string EarlierTemplateSettingName(int number)
{
    // 1 or less gives the unnumbered name; 2 gives "glyphboard-earlier-template2.xcu".
    if (number <= 1)
        return kEarlierTemplateSetting;
    return "glyphboard-earlier-template" + std::to_string(number) + ".xcu";
}

namespace {

// Bounds the scan in LatestKept, and SetDefaultWriterTemplate refuses to keep a 1000th setting.
constexpr int kMaxKept = 999;

// The template item the settings hold now: ours to replace, or the user's
// (also the absence of one) to keep.
std::string CurrentItem(const std::string& profile)
{
    const auto found = FindItem(profile);
    // A profile without the item yields Item(""), so an absent setting can be kept and compared
    // like any other.
    return found ? profile.substr(found->first, found->second - found->first) : Item("");
}

// The item a kept-settings file holds.
std::optional<std::string> KeptItem(const fs::path& file)
{
    const std::optional<std::string> text = ReadKept(file);
    if (!text)
        return std::nullopt;
    const auto found = FindItem(*text);
    if (!found)
        return std::nullopt;
    return text->substr(found->first, found->second - found->first);
}

// The number of the latest kept setting, 0 when none is kept.
int LatestKept(const fs::path& profileFolder)
{
    int latest = 0;
    for (int number = 1; number <= kMaxKept; ++number) {
        // symlink_status counts a dangling link as taken. The count stops at the first gap: with
        // files 1, 2 and 4, the latest is 2.
        if (!fs::exists(fs::symlink_status(profileFolder / EarlierTemplateSettingName(number))))
            break;
        latest = number;
    }
    return latest;
}

// The settings with `item` in place of the template item.
std::string WithItem(std::string profile, const std::string& item)
{
    if (const auto found = FindItem(profile)) {
        profile.replace(found->first, found->second - found->first, item);
    } else {
        profile.insert(profile.rfind(kItemsEnd), item + "\n");
    }
    return profile;
}

// The settings without the template item, as they were before an
// installation put it in on a line of its own.
std::string WithoutItem(std::string profile)
{
    if (const auto found = FindItem(profile)) {
        std::size_t end = found->second;
        // The newline after the item goes too, so the line vanishes as it was added.
        if (end < profile.size() && profile[end] == '\n')
            ++end;
        profile.erase(found->first, end - found->first);
    }
    return profile;
}

// Writes the settings back with the permissions they had.
void WriteSettings(const fs::path& registry, const std::string& profile, const BlockWriter& write)
{
    std::optional<mode_t> mode;
    // The mode stays unset when stat fails, as it does for a settings file not yet written.
    if (struct stat status{}; ::stat(registry.c_str(), &status) == 0)
        mode = status.st_mode & 07777;
    try {
        WriteAtomically(registry, profile, write, mode);
    } catch (const fs::filesystem_error& error) {
        // Turns a write error into FileError with reading false, naming the settings file.
        Fail(registry, error.code().value(), false);
    }
}

} // namespace

void TestWriterSettings(const fs::path& profileFolder)
{
    // The text read is discarded; only the throw matters.
    ReadSettings(profileFolder / kSettingsFile);
}

void SetDefaultWriterTemplate(const fs::path& profileFolder, const fs::path& templateFile, const BlockWriter& write)
{
    const fs::path registry = profileFolder / kSettingsFile;
    // A missing settings file is treated as an empty list of settings.
    const std::string profile =
        ReadSettings(registry).value_or(std::string(kEmptyProfile) + std::string(kItemsEnd) + "\n");
    const std::string item = Item(FileUrl(templateFile));
    const std::string current = CurrentItem(profile);
    // Already set: nothing is written and nothing is kept.
    if (current == item)
        return;

    // Keep the user's setting, unless it is ours or kept already (a retry).
    const bool ours = current == Item(FileUrl(templateFile.parent_path() / "Normal.dot"));
    const int latest = LatestKept(profileFolder);
    // A retry finds the current item equal to the latest kept one and keeps nothing more. For
    // example, if file 1 was written and the settings write then failed, the rerun skips straight
    // to the settings.
    if (!ours && (latest == 0 || KeptItem(profileFolder / EarlierTemplateSettingName(latest)) != current)) {
        // Thrown before any file is written.
        if (latest >= kMaxKept)
            throw FileError(FailureKind::Other, "too many kept settings",
                            Name(EarlierTemplateSettingName(latest + 1)));
        const fs::path kept = profileFolder / EarlierTemplateSettingName(latest + 1);
        try {
            // The kept file is written before the settings, so a failure writing the settings
            // still leaves the earlier setting saved.
            WriteAtomically(kept, std::string(kEmptyProfile) + current + "\n" + std::string(kItemsEnd) + "\n",
                            write);
        } catch (const fs::filesystem_error& error) {
            Fail(kept, error.code().value(), false);
        }
    }
    WriteSettings(registry, WithItem(profile, item), write);
}

std::optional<fs::path> RestoreWriterDefault(const fs::path& profileFolder, const BlockWriter& write)
{
    const int latest = LatestKept(profileFolder);
    if (latest == 0)
        return std::nullopt;
    const fs::path kept = profileFolder / EarlierTemplateSettingName(latest);
    const std::optional<std::string> item = KeptItem(kept);
    if (!item)
        throw FileError(FailureKind::Malformed, kept.string() + ": holds no setting", Name(kept), true);
    const fs::path registry = profileFolder / kSettingsFile;
    const std::string profile =
        ReadSettings(registry).value_or(std::string(kEmptyProfile) + std::string(kItemsEnd) + "\n");
    WriteSettings(registry, WithItem(profile, *item), write);
    // The kept file is not removed; a second restore finds the same file again.
    return kept;
}

bool RestoreWriterDefaultIfOurs(const fs::path& profileFolder, const std::vector<fs::path>& ourTemplates,
                                const BlockWriter& write)
{
    const fs::path registry = profileFolder / kSettingsFile;
    const std::optional<std::string> profile = ReadSettings(registry);
    // No settings file: there is nothing of ours to undo.
    if (!profile)
        return false;
    const std::string current = CurrentItem(*profile);
    // Only a setting equal to one of ourTemplates' items is undone. Any other setting counts as
    // the user's change and stays.
    if (std::none_of(ourTemplates.begin(), ourTemplates.end(),
                     [&](const fs::path& ours) { return current == Item(FileUrl(ours)); }))
        return false;
    // The setting the latest installation found, as --restore-writer-default
    // puts it back.
    std::string earlier = Item("");
    if (const int latest = LatestKept(profileFolder); latest > 0) {
        const fs::path kept = profileFolder / EarlierTemplateSettingName(latest);
        const std::optional<std::string> item = KeptItem(kept);
        if (!item)
            throw FileError(FailureKind::Malformed, kept.string() + ": holds no setting", Name(kept), true);
        earlier = *item;
    }
    // An empty earlier setting removes the item line; any other setting is spliced in its place.
    WriteSettings(registry, earlier == Item("") ? WithoutItem(*profile) : WithItem(*profile, earlier), write);
    return true;
}

} // namespace installer::xdg
