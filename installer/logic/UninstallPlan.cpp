#include "UninstallPlan.h"

#include "InstallationPlan.h"

#include <array>

namespace installer {

namespace {

std::u16string Trimmed(std::u16string folder)
{
    while (folder.size() > 3 && (folder.back() == u'\\' || folder.back() == u'/'))
        folder.pop_back();
    return folder;
}

bool ListHas(const std::u16string& list, std::u16string_view item)
{
    std::size_t from = 0;
    while (from <= list.size()) {
        std::size_t end = list.find(u';', from);
        if (end == std::u16string::npos)
            end = list.size();
        if (std::u16string_view(list).substr(from, end - from) == item)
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

std::u16string In(const std::u16string& folder, std::u16string_view name)
{
    return folder + u"\\" + std::u16string(name);
}

// The order of removal: what points at the program first, then the fonts
// (their pending updates cancelled before), the templates, the word
// processor's settings and the program's files; then what a removal that
// left something behind keeps so that it can be run again: the logon
// component, the entry and the uninstaller the entry names; the running
// uninstaller's own folder last, after it has ended.
enum class Phase {
    Shortcuts,
    Fonts,
    Templates,
    Settings,
    ProgramFiles,
    LogonComponent,
    Entry,
    Uninstaller,
    Folder,
    None
};

Phase PhaseOf(const PlanItem& item)
{
    switch (item.undo) {
    case Undo::RemoveShortcut: return Phase::Shortcuts;
    case Undo::RemoveFont: return Phase::Fonts;
    case Undo::RemoveIfProducts: return Phase::Templates;
    case Undo::RemoveFile:
        return item.place == Place::TemplatesFolder ? Phase::Templates
               : item.place == Place::ProgramFolder ? Phase::ProgramFiles
                                                    : Phase::None;
    case Undo::ResetIfOurs: return item.place == Place::WordOptions ? Phase::Settings : Phase::None;
    case Undo::RemoveEntry: return item.place == Place::LogonComponents ? Phase::LogonComponent : Phase::Entry;
    case Undo::RemoveLast: return Phase::Uninstaller;
    case Undo::RemoveAfterExit: return Phase::Folder;
    case Undo::Nothing: return Phase::None;
    }
    return Phase::None;
}

} // namespace

std::vector<UninstallStep> PlanUninstall(const InstalledRecord& record)
{
    const std::u16string fonts = Trimmed(record.fontsFolder);
    const std::u16string templates = Trimmed(record.templatesFolder);
    const std::u16string folder = Trimmed(record.installFolder);
    const InstallationPlan installed = EverythingInstalled(SystemKind::Windows);

    std::vector<UninstallStep> steps;
    for (Phase phase : {Phase::Shortcuts, Phase::Fonts, Phase::Templates, Phase::Settings, Phase::ProgramFiles,
                        Phase::LogonComponent, Phase::Entry, Phase::Uninstaller, Phase::Folder}) {
        if (phase == Phase::Fonts && !fonts.empty())
            steps.push_back({UninstallAction::CancelPendingFontUpdates, fonts});
        for (const PlanItem& item : installed) {
            if (PhaseOf(item) != phase)
                continue;
            switch (phase) {
            case Phase::Shortcuts:
                steps.push_back({UninstallAction::RemoveShortcut, std::u16string(item.name)});
                break;
            case Phase::Fonts:
                if (!fonts.empty())
                    steps.push_back({UninstallAction::RemoveFont, In(fonts, item.name)});
                break;
            case Phase::Templates:
                if (!templates.empty())
                    steps.push_back({item.undo == Undo::RemoveIfProducts ? UninstallAction::RemoveNormalIfProducts
                                                                         : UninstallAction::RemoveFile,
                                     In(templates, item.name)});
                break;
            case Phase::Settings:
                if (ListHas(record.wordVersionsSet, item.name))
                    steps.push_back({UninstallAction::ResetWordPersonalTemplates, std::u16string(item.name)});
                break;
            case Phase::ProgramFiles:
                if (!folder.empty())
                    steps.push_back({UninstallAction::RemoveFile, In(folder, item.name)});
                break;
            case Phase::LogonComponent:
                steps.push_back({UninstallAction::RemoveLogonComponent, std::u16string(item.name)});
                break;
            case Phase::Entry: steps.push_back({UninstallAction::RemoveEntry, {}}); break;
            case Phase::Uninstaller:
                if (!folder.empty())
                    steps.push_back({UninstallAction::RemoveUninstaller, In(folder, item.name)});
                break;
            case Phase::Folder:
                if (!folder.empty())
                    steps.push_back({UninstallAction::RemoveFolderAfterExit, folder});
                break;
            case Phase::None: break;
            }
        }
    }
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
