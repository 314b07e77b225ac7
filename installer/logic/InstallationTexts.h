#pragma once

#include "FileSystem.h"

#include <string>
#include <string_view>

namespace installer {

// Consent-page captions set while and after the installation runs.
inline constexpr std::u16string_view kCopyingFontsCaption = u"الآن يتم نسخ الخطوط اللآزمة";
inline constexpr std::u16string_view kWordRunningCaption =
    u"برنامج الوورد يعمل الآن، فضلا أغلق الوورد ثم اضغض مفتاح نعم";
// Another installer holds the lock: nothing was touched, Yes tries again.
inline constexpr std::u16string_view kBusyCaption =
    u"برنامج تثبيت آخر يعمل الآن، فضلا انتظر حتى ينتهي ثم اضغط مفتاح نعم";
// The wizard waits for that installer to end, then installs by itself.
inline constexpr std::u16string_view kWaitingCaption =
    u"برنامج تثبيت آخر يعمل الآن، وسيبدأ التثبيت وحده حين ينتهي…";

// An installation refused because the product's Windows Installer package
// is installed: what to do instead.
inline constexpr std::u16string_view kInstalledByPackageText =
    u"برنامج Glyphboard مثبت على هذا الجهاز بحزمة Windows Installer، فلا يثبت فوقها. أزل الحزمة أولا من قائمة البرامج المثبتة.";

// Lines the success page adds to its caption.
// The fonts went into the user's own fonts folder, not the machine's.
inline constexpr std::u16string_view kUserFontsNote = u"ثُبّتت الخطوط لحسابك فقط، فلا صلاحية لك على خطوط الجهاز";
// A font the system held is replaced when the computer restarts.
inline constexpr std::u16string_view kRestartNote = u"أعد تشغيل الجهاز ليكتمل تحديث الخطوط";

// What the installation was doing with a file when it failed.
enum class FileAction {
    Copy,
    Read,
    CreateFolder,
    Register,
    Write,        // a settings file
    SetDefault,   // making the template the one new documents start from
    AddComponent, // adding the palette's component to the word processor
};

// The parts of the installation that can fail on their own.
// OfficeComponent is the palette's component inside the word processor;
// without it the palette still types, through the slower way.
enum class InstallPart { Template, Fonts, ProgramFiles, OfficeComponent };

// Names the file that could not be copied, read or made and why, in a few
// words: a line of it fits the consent page and the last page.
std::u16string FailureText(FileAction action, std::u16string_view fileName, FailureKind kind);

// One line of the report of an incomplete installation: the part that was
// not installed, then the failure that stopped it.
std::u16string PartNotInstalledLine(InstallPart part, std::u16string_view failure);

// The last page's note on the word processor's default-template settings
// the installations replaced: kept, numbered, in `folder`, and how to put
// the latest back.
std::u16string KeptSettingsNote(std::u16string_view folder);

// Heads the report of an installation that left parts out.
inline constexpr std::u16string_view kIncompleteHeading = u"لم يكتمل التثبيت:";

} // namespace installer
