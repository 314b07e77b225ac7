#pragma once

#include "FileError.h"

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

// Word's own line on the success page: that its personal templates setting
// now names the templates folder (Word 2007 and later), that the folder the
// teacher chose was kept, or that Word before 2007 has the template as
// Normal.dot only.
inline constexpr std::u16string_view kPersonalTemplateNote =
    u"الوورد 2007 وما بعده: القالب VovediVoda.dot في القوالب الشخصية (ملف ← جديد ← شخصي)";
inline constexpr std::u16string_view kOwnTemplatesKeptNote =
    u"الوورد 2007 وما بعده: القالب VovediVoda.dot في مجلد القوالب، وبقي مجلد القوالب الشخصية الذي اختير في الوورد كما هو";
inline constexpr std::u16string_view kNormalTemplateNote =
    u"الوورد 2003 وما قبله: القالب العام Normal.dot هو قالب البرنامج";

// What the removal says.
inline constexpr std::u16string_view kRemoved = u"أزيل برنامج Glyphboard وخطوطه وقالبه.";
inline constexpr std::u16string_view kBackupsKept =
    u"بقيت نسخ القالب العام القديم (OldNormal*.dot) في مجلد القوالب.";
inline constexpr std::u16string_view kNothingInstalled = u"برنامج Glyphboard غير مثبت.";
inline constexpr std::u16string_view kNeedsAdministrator =
    u"ثُبّت البرنامج لكل المستخدمين، فإزالته تحتاج صلاحية المسؤول.";
inline constexpr std::u16string_view kUninstallBusy = u"برنامج تثبيت آخر يعمل الآن، فضلا انتظر حتى ينتهي.";
// Something the removal could not take away; the lines after it name each.
inline constexpr std::u16string_view kNotRemoved =
    u"لم تكتمل الإزالة، فبقي ما يلي. أغلق ما يستعمله ثم أعد الإزالة:";
// A font the system held goes when the computer restarts.
inline constexpr std::u16string_view kRemovedAtRestart = u"أعد تشغيل الجهاز لتكتمل الإزالة.";
// The program folder holds files the installation did not put there: they
// and the folder stay.
std::u16string FolderKeptNote(std::u16string_view folder);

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
