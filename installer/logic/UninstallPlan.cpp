#include "UninstallPlan.h"

#include <array>

namespace installer {

namespace {

constexpr std::array<const char16_t*, 4> kFontFiles{u"NurvelSans.ttf", u"NurvelSansB.ttf", u"Vudida.ttf",
                                                    u"Dizever.ttf"};
// The install folder's files, the uninstaller itself last.
constexpr std::array<const char16_t*, 7> kProgramFiles{
    u"NurvelT.nrv",          u"NurvelV.nrv",         u"Glyphboard.exe",  u"Docpush.exe",
    u"GlyphboardGuide.html", u"GlyphboardGuide.pdf", u"Glyphinstall.exe"};
constexpr std::array<const char16_t*, 5> kWordVersions{u"12.0", u"13.0", u"14.0", u"15.0", u"16.0"};

std::u16string Trimmed(std::u16string folder)
{
    while (folder.size() > 3 && (folder.back() == u'\\' || folder.back() == u'/'))
        folder.pop_back();
    return folder;
}

bool ListHas(const std::u16string& list, const std::u16string& item)
{
    std::size_t from = 0;
    while (from <= list.size()) {
        std::size_t end = list.find(u';', from);
        if (end == std::u16string::npos)
            end = list.size();
        if (list.compare(from, end - from, item) == 0)
            return true;
        from = end + 1;
    }
    return false;
}

char16_t Lower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool StartsOrEndsWith(const std::u16string& text, const std::u16string& part, bool atEnd)
{
    if (text.size() < part.size())
        return false;
    const std::size_t offset = atEnd ? text.size() - part.size() : 0;
    for (std::size_t i = 0; i < part.size(); ++i) {
        if (Lower(text[offset + i]) != part[i])
            return false;
    }
    return true;
}

} // namespace

std::vector<UninstallStep> PlanUninstall(const InstalledRecord& record)
{
    std::vector<UninstallStep> steps;
    for (const char16_t* shortcut : {kPaletteShortcut, kGuideShortcut})
        steps.push_back({UninstallAction::RemoveShortcut, shortcut});

    const std::u16string fonts = Trimmed(record.fontsFolder);
    if (!fonts.empty()) {
        steps.push_back({UninstallAction::CancelPendingFontUpdates, fonts});
        for (const char16_t* font : kFontFiles)
            steps.push_back({UninstallAction::RemoveFont, fonts + u"\\" + font});
    }

    const std::u16string templates = Trimmed(record.templatesFolder);
    if (!templates.empty()) {
        steps.push_back({UninstallAction::RemoveNormalIfProducts, templates + u"\\Normal.dot"});
        steps.push_back({UninstallAction::RemoveFile, templates + u"\\VovediVoda.dot"});
    }
    for (const char16_t* version : kWordVersions) {
        if (ListHas(record.wordVersionsSet, version))
            steps.push_back({UninstallAction::ResetWordPersonalTemplates, version});
    }

    const std::u16string folder = Trimmed(record.installFolder);
    if (!folder.empty()) {
        for (const char16_t* file : kProgramFiles)
            steps.push_back({UninstallAction::RemoveFile, folder + u"\\" + file});
    }
    steps.push_back({UninstallAction::RemoveEntry, {}});
    if (!folder.empty())
        steps.push_back({UninstallAction::RemoveFolderAfterExit, folder});
    return steps;
}

bool UninstallKeeps(const std::u16string& fileName)
{
    const std::size_t separator = fileName.find_last_of(u"\\/");
    const std::u16string name = separator == std::u16string::npos ? fileName : fileName.substr(separator + 1);
    return name.size() >= std::u16string(u"oldnormal.dot").size() && StartsOrEndsWith(name, u"oldnormal", false)
           && StartsOrEndsWith(name, u".dot", true);
}

} // namespace installer
