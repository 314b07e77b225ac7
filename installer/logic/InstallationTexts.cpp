/*
 * Builds the installer's report lines. FailureText joins a verb for the action, the file name and
 * a bracketed reason found by failure kind. PartNotInstalledLine puts the part that was not
 * installed before a failure text, and the two notes wrap a folder path in fixed text.
 */
#include "InstallationTexts.h"

namespace installer {
namespace {

struct Reason {
    FailureKind kind;
    std::u16string_view text;
};

// The reason of a failure of any other kind, and of a kind without a row.
constexpr std::u16string_view kOtherReason = u"غير موجود أو خطأ في القرص";

// Searched in order and the first match wins. A kind with no row falls back to kOtherReason.
constexpr Reason kReasons[] = {
    {FailureKind::Permission, u"مستخدم أو محمي من الكتابة"},
    {FailureKind::Other, kOtherReason},
    {FailureKind::Denied, u"لا صلاحية أو القرص للقراءة فقط"},
    {FailureKind::NoSpace, u"القرص ممتلئ"},
    {FailureKind::NotFound, u"غير موجود"},
    {FailureKind::Malformed, u"ناقص أو تالف، لم يغير"},
    {FailureKind::NotOwn, u"رابط إلى مكان آخر أو لحساب آخر، لم يغير شيء"},
};

std::u16string_view ReasonText(FailureKind kind)
{
    for (const Reason& reason : kReasons) {
        if (reason.kind == kind)
            return reason.text;
    }
    return kOtherReason;
}

std::u16string_view Verb(FileAction action)
{
    switch (action) {
    case FileAction::Read: return u"تعذرت قراءة ";
    case FileAction::CreateFolder: return u"تعذر إنشاء المجلد ";
    case FileAction::Register: return u"تعذر تسجيل الخط ";
    case FileAction::Write: return u"تعذرت كتابة ";
    case FileAction::SetDefault: return u"تعذر جعل القالب افتراضيا في ";
    case FileAction::AddComponent: return u"تعذرت إضافة ";
    // Copy breaks out to share the final return, which also catches any value outside the enum.
    case FileAction::Copy: break;
    }
    return u"تعذر نسخ ";
}

} // namespace

std::u16string FailureText(FileAction action, std::u16string_view fileName, FailureKind kind)
{
    // Each verb ends with a space, so for Copy, "a.ttf" and NoSpace the text is the copy verb,
    // then "a.ttf (", the full-disk reason and ")".
    std::u16string text(Verb(action));
    text += fileName;
    text += u" (";
    text += ReasonText(kind);
    text += u")";
    return text;
}

std::u16string PartNotInstalledLine(InstallPart part, std::u16string_view failure)
{
    std::u16string line;
    // There is no default case, so a value outside the enum leaves only the failure text.
    switch (part) {
    case InstallPart::Template: line = u"لم يثبت القالب: "; break;
    case InstallPart::Fonts: line = u"لم تثبت الخطوط: "; break;
    case InstallPart::ProgramFiles: line = u"لم تثبت ملفات البرنامج: "; break;
    case InstallPart::OfficeComponent: line = u"لم تثبت إضافة البرنامج في برنامج الكتابة: "; break;
    }
    line += failure;
    // Only the component's line adds that the palette still types without it, just slower.
    if (part == InstallPart::OfficeComponent)
        line += u"، والبرنامج يكتب بدونها ولكن أبطأ";
    return line;
}

std::u16string KeptSettingsNote(std::u16string_view folder)
{
    std::u16string note = u"حفظت إعدادات القالب الافتراضي السابقة لبرنامج الكتابة في المجلد ";
    note += folder;
    note += u" (glyphboard-earlier-template*.xcu)، ولإرجاع آخرها شغل: Glyphinstall --restore-writer-default";
    return note;
}

std::u16string FolderKeptNote(std::u16string_view folder)
{
    std::u16string note = u"بقي المجلد ";
    note += folder;
    note += u" لأن فيه ملفات لم يضعها التثبيت.";
    return note;
}

} // namespace installer
