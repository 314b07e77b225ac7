#pragma once

// What the palette says about the teacher's own expressions, in every front
// end: the finder's button, menus, questions and notes, and the palette's
// right-click menu. UTF-8. "%1" stands for a name or a path.

namespace palette::texts {

// Saving the selection: the finder's button, the palette menu's entry and
// the title of the questions and notes it brings.
inline constexpr char kSaveSelection[] = "حفظ التحديد كتعبير";
inline constexpr char kNamePrompt[] = "اسم التعبير:";

// Why a selection is not saved.
inline constexpr char kRefusedEmpty[] = "لا شيء محدد في المستند: حدد التعبير أولًا ثم احفظه.";
inline constexpr char kRefusedTooLong[] = "التحديد أطول من ٢٠٠٠ حرف، فلا يحفظ تعبيرًا. حدد تعبيرًا أقصر.";
inline constexpr char kRefusedNoMathFont[] =
    "ليس في التحديد رمز بخط الرموز، فهو نص عادي لا يحتاج إلى الحفظ تعبيرًا.";
inline constexpr char kRefusedBadName[] = "اكتب للتعبير اسمًا في سطر واحد، لا يزيد على ١٠٠ حرف.";
inline constexpr char kOnlyTextSaved[] = "في التحديد كائن أو جدول أو حقل: حُفظ نصه فقط.";
inline constexpr char kSaveFailed[] = "تعذر حفظ التعبيرات في ملفها، فبقيت كما كانت.";
// A change refused because her file could not be read: "%1" the file, "%2"
// why (a line of kReadFailures).
inline constexpr char kSaveRefusedUnread[] =
    "لم يحفظ التغيير: تعذرت قراءة ملف تعبيراتك %1، لأنه %2. يبقى الملف كما هو، ويحفظ التغيير بعد أن تمكن قراءته.";
// Told when the finder opens and her file could not be read.
inline constexpr char kOwnUnread[] =
    "تعذرت قراءة ملف تعبيراتك %1، لأنه %2، فلا تظهر تعبيراتك الآن. بقي الملف كما هو، ولا يحفظ فيه شيء حتى "
    "تمكن قراءته؛ تعاد المحاولة كلما فتحت نافذة البحث.";
// The damaged file kept whole before her first change replaced it: "%1"
// the copy.
inline constexpr char kDamagedKept[] = "حُفظ ملف التعبيرات كما كان، بأسطره التالفة، في الملف %1.";

// A name already in use, and the three answers.
inline constexpr char kNameInUse[] = "يوجد تعبير باسم «%1». أتستبدله أم تبقي الاثنين؟";
inline constexpr char kReplace[] = "استبدال";
inline constexpr char kKeepBoth[] = "إبقاء الاثنين";
inline constexpr char kCancel[] = "إلغاء";
// Accepts a name typed in a dialog that has no such button of its own.
inline constexpr char kOk[] = "موافق";

// The file of her expressions had damaged lines; the lines follow.
inline constexpr char kDamagedFile[] = "بعض أسطر ملف التعبيرات تالفة فلم تقرأ، وبقي الملف كما هو:\n";

// The finder's list: what a whole expression is marked as.
inline constexpr char kOwnExpression[] = "تعبير من تعبيراتي";
inline constexpr char kReadyExpression[] = "تعبير جاهز";

// The finder's menu on the list.
inline constexpr char kRenameEntry[] = "إعادة تسمية…";
inline constexpr char kRenameTitle[] = "إعادة تسمية";
inline constexpr char kNewNamePrompt[] = "الاسم الجديد:";
inline constexpr char kRenameNameInUse[] = "يوجد تعبير باسم «%1»: اختر اسمًا آخر.";
inline constexpr char kDeleteEntry[] = "حذف";
inline constexpr char kExportEntry[] = "تصدير تعبيراتي إلى ملف…";
inline constexpr char kExportTitle[] = "تصدير تعبيراتي";
inline constexpr char kImportEntry[] = "استيراد تعبيرات من ملف…";
inline constexpr char kImportTitle[] = "استيراد تعبيرات";
// The kind of file the file dialogs offer, and its pattern.
inline constexpr char kFileKind[] = "تعبيرات";
inline constexpr char kFilePattern[] = "*.tsv";
inline constexpr char kCannotWrite[] = "تعذر كتابة الملف %1.";
inline constexpr char kCannotRead[] = "تعذرت قراءة الملف %1، لأنه %2.";
// An import larger than the largest file read: "%1" the file, "%2" its
// size, "%3" the largest.
inline constexpr char kImportTooLarge[] = "لم يستورد الملف %1: حجمه %2، وأكبر ملف يستورد %3.";

// Why a file could not be read, after "لأنه": one line per ReadFailure
// (FileRead.h) but None and TooLarge ("%1" its size, "%2" the largest).
inline constexpr char kNoPermission[] = "لا إذن لك بقراءته";
inline constexpr char kInUse[] = "مفتوح في برنامج آخر يمنع قراءته (برنامج نسخ احتياطي أو مزامنة مثلًا)";
inline constexpr char kNotAFile[] = "ليس ملفًا، بل مجلد أو شيء آخر باسمه";
inline constexpr char kUnavailable[] = "في مكان لا يمكن الوصول إليه الآن (مجلد على الشبكة غير متصل مثلًا)";
inline constexpr char kTooLarge[] = "أكبر من أن يقرأ: حجمه %1، وأكبر ملف يقرأ %2";
inline constexpr char kOtherFailure[] = "لم يسمح النظام بقراءته";
// Sizes of files: "%1" a number.
inline constexpr char kMegabytes[] = "%1 ميغابايت";
inline constexpr char kKilobytes[] = "%1 كيلوبايت";
inline constexpr char kBytes[] = "%1 بايت";
inline constexpr char kImportProblems[] = "لم يستورد ما في هذه الأسطر التالفة:\n";

// The palette's right-click menu: the finder, and saving the selection
// (kSaveSelection).
inline constexpr char kOpenFinder[] = "بحث عن رمز…";

// The finder: its title, its field and its list, as the window and a
// screen reader name them.
inline constexpr char kFinderTitle[] = "بحث عن رمز";
inline constexpr char kQueryName[] = "اسم الرمز";
inline constexpr char kQueryPlaceholder[] = "اكتب اسم الرمز";
inline constexpr char kResultsName[] = "الرموز";

} // namespace palette::texts
