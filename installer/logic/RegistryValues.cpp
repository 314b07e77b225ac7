#include "RegistryValues.h"

#include "Feedback.h"
#include "InstallerSwitches.h"

namespace installer {
namespace {

std::uint32_t NumberOf(std::u16string_view text)
{
    std::uint32_t number = 0;
    for (const char16_t c : text)
        number = number * 10 + static_cast<std::uint32_t>(c - u'0');
    return number;
}

// A version as the logon components compare it: "1.2.3" as "1,2,3".
std::u16string CommaVersion(std::u16string version)
{
    for (char16_t& c : version) {
        if (c == u'.')
            c = u',';
    }
    return version;
}

std::u16string Text(const PlanItem& item, const ValueSources& sources)
{
    using glyphboard::InstallerSwitch;
    const std::u16string uninstaller =
        u"\"" + (sources.inProgramFolder ? sources.inProgramFolder(sources.uninstallerName) : u"") + u"\" ";
    // The removal takes away the installation of the entry's own scope.
    const std::u16string removal =
        uninstaller
        + glyphboard::WindowsSwitches({InstallerSwitch::Uninstall, item.scope == Scope::Machine
                                                                       ? InstallerSwitch::AllUsers
                                                                       : InstallerSwitch::CurrentUser});
    switch (item.datum) {
    case Datum::None:
    case Datum::Number:
    case Datum::ProgramFolderKilobytes: break;
    case Datum::Text: return std::u16string(item.text);
    case Datum::Version: return glyphboard::kProgramVersion;
    case Datum::CommaVersion: return CommaVersion(glyphboard::kProgramVersion);
    case Datum::Publisher: return glyphboard::kPublisher;
    case Datum::ProgramFolder: return sources.programFolder;
    case Datum::ProgramFile: return sources.inProgramFolder ? sources.inProgramFolder(item.text) : u"";
    case Datum::RemovalCommand: return removal;
    case Datum::QuietRemovalCommand: return removal + u" " + glyphboard::WindowsSwitches({InstallerSwitch::Quiet});
    case Datum::UserPartCommand: return uninstaller + glyphboard::UserPartSwitches();
    case Datum::TemplatesFolder: return sources.templatesFolder;
    case Datum::FontsFolder: return sources.fontsFolder;
    case Datum::WordVersionsSet: return sources.wordVersionsSet;
    }
    return {};
}

} // namespace

RegistryData ValueOf(const PlanItem& item, const ValueSources& sources)
{
    if (item.datum == Datum::Number)
        return {RegistryData::Type::Number, {}, NumberOf(item.text)};
    if (item.datum == Datum::ProgramFolderKilobytes)
        return {RegistryData::Type::Number, {}, sources.kilobytes};
    return {item.kind == ItemKind::WordSetting ? RegistryData::Type::ExpandText : RegistryData::Type::Text,
            Text(item, sources)};
}

std::u16string ShownData(const RegistryData& data)
{
    if (data.type != RegistryData::Type::Number)
        return data.text;
    std::u16string text;
    for (const char c : std::to_string(data.number))
        text += char16_t(c);
    return text;
}

} // namespace installer
