#pragma once

#include "AtomicFile.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace installer::xdg {

// The settings of a LibreOffice user profile folder ("…/libreoffice/4/user")
// that say which template new Writer text documents start from: the text
// document factory's template file in the profile's
// registrymodifications.xcu, in the one-item-a-line form LibreOffice writes
// there itself. LibreOffice reads the file when it starts and writes it back
// when it ends, so a change counts from its next start, and a change made
// while it runs is lost.
//
// Every function here throws installer::FileError naming the file that
// failed: the settings file when it cannot be read, is empty or cut off
// (then nothing is written at all), or cannot be written.

// The name of the profile's settings file.
inline constexpr char kSettingsFile[] = "registrymodifications.xcu";

// Fails unless the profile's settings file is missing (a profile that has
// none yet) or can be read and holds a whole list of settings.
void TestWriterSettings(const std::filesystem::path& profileFolder);

// Makes `templateFile` the template new Writer text documents start from.
// The setting it replaces is kept first, unless it is ours (a template in
// the same template folder under the name `templateFile` or Normal.dot) or
// the same as the latest one kept: the first in
// glyphboard-earlier-template.xcu, later ones numbered from 2
// (glyphboard-earlier-template2.xcu, ...), beside the settings, each an item
// that restores it. An earlier kept setting is never replaced. The settings
// file keeps its permissions.
void SetDefaultWriterTemplate(const std::filesystem::path& profileFolder, const std::filesystem::path& templateFile,
                              const BlockWriter& write = WriteBlock);

// Puts the latest kept setting back into the settings file and returns the
// file it came from; nothing when no setting was kept.
std::optional<std::filesystem::path> RestoreWriterDefault(const std::filesystem::path& profileFolder,
                                                          const BlockWriter& write = WriteBlock);

// While the setting names one of `ourTemplates`, puts back the setting the
// latest installation found before it (the latest kept one), or no setting
// where there was none (the item goes, as the installation put it in); true
// then.
// A setting the user changed since stays, and so does every kept file.
bool RestoreWriterDefaultIfOurs(const std::filesystem::path& profileFolder,
                                const std::vector<std::filesystem::path>& ourTemplates,
                                const BlockWriter& write = WriteBlock);

// The file URL of an absolute path, every byte outside the unreserved set
// percent-encoded.
std::string FileUrl(const std::filesystem::path& path);

// The name of the file that keeps the user's first earlier setting; the
// name of the number'th (from 2) has the number before ".xcu".
inline constexpr const char* kEarlierTemplateSetting = "glyphboard-earlier-template.xcu";
std::string EarlierTemplateSettingName(int number);

} // namespace installer::xdg
