/*
 * Tests RunInstallation end to end on a Machine built over FakeFileSystem, checking the outcome,
 * every file written, the wizard's controls and the folders the desktop was asked to show. A table
 * of Scenarios holds the rows. Each row prepares a fresh Machine and names its outcome and its
 * exact file changes. The scenario slot rebuilds the expected file map from the prepared map plus
 * those changes, then compares whole maps. Further data-driven slots cover where the template and
 * fonts land, the uninstall entry, backups over repeated runs, font registration, fonts the system
 * holds open, the fixed failure wording, notes about kept settings and the program folder's
 * contents. Every slot builds its own Machine, so state carries over only between the Install
 * calls made within one slot.
 */
#include "Installation.h"
#include "InstallationTexts.h"
#include "InstallerFakes.h"

#include <QTest>

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

using namespace installer;
using installer::testing::FakeFileSystem;
using installer::testing::kMediumFiles;
using installer::testing::RecordingDesktop;

namespace {

// Version names put into InstallationFacts::versionName: xp is the default on every Machine, and
// me is set by OnMe together with the windowsMe flag.
constexpr std::u16string_view xp = u"Windows XP (Whistler) ";
constexpr std::u16string_view me = u"Windows ME ";
// The folder every source file is seeded into. It is also the last field of the facts, so the
// installer reads its copies from here.
const std::u16string source = u"E:\\setup";
const std::u16string& templates = installer::testing::kStudentTemplates;
// The templates folder used once the Machine is switched to ME. The ME scenarios create it
// themselves, because the constructor only creates the default templates folder.
const std::u16string meTemplates = u"C:\\WINDOWS\\Application Data\\Microsoft\\Templates";
const std::u16string fonts = u"C:\\WINDOWS\\fonts";
// Never created by the constructor, so each scenario decides whether the program folder already
// exists before the run.
const std::u16string installFolder = u"C:\\Nurvel";
// The caption the consent page starts with. Scenarios that end before any caption change expect
// nothing else, and the rest expect copying, wordRunning or a failure text instead.
constexpr std::u16string_view consentCaption = u"هل توافق على تثبيت الملف؟";

// Joins a folder and a file name with a single backslash, the path form every expected change and
// FailOn target is written in.
std::u16string In(const std::u16string& folder, std::u16string_view name)
{
    return folder + u"\\" + std::u16string(name);
}

// Converts to QString so that QCOMPARE can print both sides of a failed caption or report
// comparison readably.
QString Q(std::u16string_view text)
{
    return QString::fromStdU16String(std::u16string(text));
}

// The wizard's controls as plain values.
class FakeControls : public InstallationControls {
public:
    // Starts at the consent caption and is overwritten by each SetConsentCaption call, so after a
    // run it holds the last caption set.
    std::u16string caption{consentCaption};
    // Starts visible. The scenario slot expects it hidden only after Completed or Incomplete, and
    // still shown after WordRunning, Failed or Busy, where pressing Yes again is expected.
    bool yesVisible = true;
    // Set by both success-page calls. The scenario slot expects it true exactly when the outcome
    // is Completed.
    bool successShown = false;
    std::u16string successNotes;     // the lines the success page adds, if any
    std::u16string incompleteReport; // empty unless the incomplete page is shown

    void Started() override { }
    void SetConsentCaption(const std::u16string& text) override { caption = text; }
    void SetYesVisible(bool visible) override { yesVisible = visible; }
    void ShowSuccessPage() override { successShown = true; }
    // Records the notes as well as showing the page. Slots that look for the user-fonts,
    // personal-template, restart or kept-settings notes read successNotes afterwards, and it stays
    // empty when the plain ShowSuccessPage is used.
    void ShowSuccessPageWithNotes(const std::u16string& notes) override
    {
        successShown = true;
        successNotes = notes;
    }
    void ShowIncompletePage(const std::u16string& report) override { incompleteReport = report; }
};

// A machine with the word processor's templates folder and the user's own
// Normal.dot, the Windows fonts folder, and every source file in the
// installer's folder (each file holds its own name).
struct Machine {
    // Declared before steps on purpose: members initialise in declaration order, and steps is
    // taken from files.Steps(), so files must already exist at that point.
    FakeFileSystem files;
    PlatformSteps steps = files.Steps();
    // One log kept for the Machine's whole life, so slots that call Install twice pass the same
    // log to both runs.
    InstallLog log;
    RecordingDesktop desktop;
    FakeControls controls;
    // Field order follows the InstallationFacts constructor: system kind, the user name "student",
    // the version name, the Windows folder, and the source folder.
    InstallationFacts facts{SystemKind::Windows, u"student", std::u16string(xp), u"C:\\WINDOWS", source};

    // Seeds the start menus, the Windows, fonts and templates folders, a Normal.dot holding
    // "user's template", and one file per kMediumFiles name in the source folder. Each of those
    // files holds its own name, so an expected change of "Vudida.ttf" means a copy of the source
    // file.
    Machine()
    {
        installer::testing::AddStartMenus(files);
        files.AddFolder(u"C:\\WINDOWS");
        files.AddFolder(fonts);
        files.AddFolder(templates);
        files.AddFile(In(templates, u"Normal.dot"), "user's template");
        files.AddFolder(source);
        for (const char16_t* name : kMediumFiles)
            files.AddFile(In(source, name), QString::fromStdU16String(name).toStdString());
    }

    // Returns only the outcome. Effects are read back from files, desktop and controls, and
    // because those members persist, a second call runs over the first run's results.
    InstallationOutcome Install() { return RunInstallation(controls, steps, desktop, facts, log).outcome; }
    // Changes only the facts. An ME scenario must still add meTemplates itself, or the template
    // part has no folder.
    void OnMe()
    {
        facts.versionName = me;
        facts.windowsMe = true;
    }
    // Paths handed to font registration, in order. The comparison in
    // fontsAreRegisteredAfterTheirCopies lowers its expected names, so these come back in lower
    // case.
    const std::vector<std::u16string>& registered() const { return files.registered; }
};

using Change = std::pair<std::u16string, std::string>;

// The two writes of a normal template swap: the user's Normal.dot kept as OldNormal.dot, and
// Normal.dot then holding the source template's contents.
std::vector<Change> TemplateSwapped()
{
    return {{In(templates, u"OldNormal.dot"), "user's template"}, {In(templates, u"Normal.dot"), "VovediVoda.dot"}};
}

// Expected copies into folder. Each file's contents equal its name, as the Machine constructor
// seeds the sources.
std::vector<Change> Copied(const std::u16string& folder, std::initializer_list<const char16_t*> names)
{
    std::vector<Change> changes;
    for (const char16_t* name : names)
        changes.push_back({In(folder, name), QString::fromStdU16String(name).toStdString()});
    return changes;
}

// Takes the left vector by value so that chained sums such as TemplateSwapped() + allFonts() +
// allProgramFiles() append in order without changing either operand.
std::vector<Change> operator+(std::vector<Change> a, const std::vector<Change>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The four fonts of a full installation. The ME scenario expects only the last two.
const auto allFonts = [] {
    return Copied(fonts, {u"NurvelSans.ttf", u"NurvelSansB.ttf", u"Vudida.ttf", u"Dizever.ttf"});
};
// The six program files, in the order the copy-failure scenarios imply: a failure at NurvelV
// leaves only NurvelT copied, and a failure at Docpush leaves the three before it.
const auto allProgramFiles = [] {
    return Copied(installFolder, {u"NurvelT.nrv", u"NurvelV.nrv", u"Glyphboard.exe", u"Docpush.exe",
                                  u"GlyphboardGuide.html", u"GlyphboardGuide.pdf"});
};

// One row of the scenario table. prepare runs on a fresh Machine before the expected file map is
// snapshotted, so files prepare adds count as already there and are not changes.
struct Scenario {
    const char* name;
    std::function<void(Machine&)> prepare;
    InstallationOutcome outcome;
    // On Completed, the scenario slot also adds Glyphinstall.exe and the two start-menu shortcuts,
    // so rows never list those.
    std::vector<Change> changes; // every file written; all others stay as they were
    // Compared against desktop.explored as either exactly {fonts} or empty.
    bool explored;               // the fonts folder was shown
    std::u16string caption;      // Label3 afterwards
    // Compared with the incomplete page's text. Empty means the page must not have been shown.
    std::u16string report = {};  // the incomplete page's report, if shown
};

// The consent page's captions as the design words them.
const std::u16string copying = u"الآن يتم نسخ الخطوط اللآزمة";
// The caption for a file held open, expected after every WordRunning outcome.
const std::u16string wordRunning = u"برنامج الوورد يعمل الآن، فضلا أغلق الوورد ثم اضغض مفتاح نعم";

// The incomplete page's report of the parts, each with its failure.
std::u16string Report(std::initializer_list<std::pair<InstallPart, std::u16string>> parts)
{
    std::u16string report(kIncompleteHeading);
    for (const auto& [part, failure] : parts)
        report += u'\n' + PartNotInstalledLine(part, failure);
    return report;
}

// Adds files to the default templates folder, replacing any file of the same name; the
// backup-numbering rows use it to replace the seeded Normal.dot.
void WithUserFiles(Machine& m, std::initializer_list<std::pair<const char16_t*, const char*>> files)
{
    for (const auto& [name, contents] : files)
        m.files.AddFile(In(templates, name), contents);
}

// Built once on first use and then shared, because scenario_data and each scenario row call this
// again and index into the same vector.
const std::vector<Scenario>& Scenarios()
{
    static const std::vector<Scenario> scenarios{
        {"first installation", [](Machine&) {}, InstallationOutcome::Completed,
         TemplateSwapped() + allFonts() + allProgramFiles(), true, copying},
        {"ME: templates in the Windows folder, no NurvelSans, no Docpush",
         [](Machine& m) {
             // Normal.dot is placed only in meTemplates. The expected changes show the default
             // templates folder left untouched and, on ME, NurvelSans, NurvelSansB and Docpush.exe
             // never written.
             m.OnMe();
             m.files.AddFolder(meTemplates);
             m.files.AddFile(In(meTemplates, u"Normal.dot"), "user's template");
         },
         InstallationOutcome::Completed,
         std::vector<Change>{{In(meTemplates, u"OldNormal.dot"), "user's template"},
                             {In(meTemplates, u"Normal.dot"), "VovediVoda.dot"}}
             + Copied(fonts, {u"Vudida.ttf", u"Dizever.ttf"})
             + Copied(installFolder, {u"NurvelT.nrv", u"NurvelV.nrv", u"Glyphboard.exe", u"GlyphboardGuide.html",
                                      u"GlyphboardGuide.pdf"}),
         true, copying},
        {"no Normal.dot yet: nothing to keep",
         [](Machine& m) { m.files.files.erase(FakeFileSystem::Key(In(templates, u"Normal.dot"))); },
         InstallationOutcome::Completed,
         std::vector<Change>{{In(templates, u"Normal.dot"), "VovediVoda.dot"}} + allFonts() + allProgramFiles(),
         true, copying},
        {"word processor holds Normal.dot at the backup",
         [](Machine& m) { m.files.FailOn(In(templates, u"Normal.dot"), FailureKind::Permission); },
         InstallationOutcome::WordRunning,
         {},
         false,
         wordRunning},
        {"word processor holds Normal.dot at the replacement",
         [](Machine& m) { m.files.FailOn(In(templates, u"Normal.dot"), FailureKind::Permission, -1, true); },
         InstallationOutcome::WordRunning,
         {{In(templates, u"OldNormal.dot"), "user's template"}},
         false,
         wordRunning},
        {"a font held open", [](Machine& m) { m.files.FailOn(In(fonts, u"Vudida.ttf"), FailureKind::Permission); },
         InstallationOutcome::WordRunning,
         TemplateSwapped() + Copied(fonts, {u"NurvelSans.ttf", u"NurvelSansB.ttf"}), false, wordRunning},
        {"templates folder missing, install folder there: fonts and program files all the same",
         [](Machine& m) {
             // Starts from an empty file system, so the start menus and the templates folder are
             // gone. The source files are copied back from a fresh Machine by key prefix, because
             // AddFile's contents would otherwise be lost.
             m.files = {};
             m.files.AddFolder(u"C:\\WINDOWS");
             m.files.AddFolder(fonts);
             m.files.AddFolder(installFolder);
             m.files.AddFolder(source);
             // Matched on the key form, since the map is keyed by FakeFileSystem::Key.
             for (const auto& [path, contents] : Machine().files.files)
                 if (path.starts_with(FakeFileSystem::Key(source)))
                     m.files.files[path] = contents;
         },
         InstallationOutcome::Incomplete, allFonts() + allProgramFiles(), true, copying,
         Report({{InstallPart::Template, FailureText(FileAction::Copy, u"Normal.dot", FailureKind::Other)}})},
        {"templates folder missing, no install folder: the install folder is made",
         [](Machine& m) { m.files.folders.erase(FakeFileSystem::Key(templates)); }, InstallationOutcome::Incomplete,
         allFonts() + allProgramFiles(), true, copying,
         Report({{InstallPart::Template, FailureText(FileAction::Copy, u"Normal.dot", FailureKind::Other)}})},
        {"source font missing, install folder there",
         [](Machine& m) {
             // Vudida fails, so only the two fonts before it are expected, and explored is false:
             // the fonts folder is shown only when the font part succeeds.
             m.files.files.erase(FakeFileSystem::Key(In(source, u"Vudida.ttf")));
             m.files.AddFolder(installFolder);
         },
         InstallationOutcome::Incomplete,
         TemplateSwapped() + Copied(fonts, {u"NurvelSans.ttf", u"NurvelSansB.ttf"}) + allProgramFiles(), false,
         copying, Report({{InstallPart::Fonts, FailureText(FileAction::Copy, u"Vudida.ttf", FailureKind::Other)}})},
        {"source font missing, no install folder",
         [](Machine& m) { m.files.files.erase(FakeFileSystem::Key(In(source, u"Dizever.ttf"))); },
         InstallationOutcome::Incomplete,
         TemplateSwapped() + Copied(fonts, {u"NurvelSans.ttf", u"NurvelSansB.ttf", u"Vudida.ttf"})
             + allProgramFiles(),
         false, copying,
         Report({{InstallPart::Fonts, FailureText(FileAction::Copy, u"Dizever.ttf", FailureKind::Other)}})},
        {"fonts folder refused (no rights): reported, not taken for a running word processor",
         [](Machine& m) { m.files.FailOn(In(fonts, u"NurvelSans.ttf"), FailureKind::Denied); },
         InstallationOutcome::Incomplete, TemplateSwapped() + allProgramFiles(), false, copying,
         Report({{InstallPart::Fonts, FailureText(FileAction::Copy, u"NurvelSans.ttf", FailureKind::Denied)}})},
        {"template and fonts both fail: both reported",
         [](Machine& m) {
             // The backup OldNormal.dot is written, but writing the new Normal.dot fails. The
             // report therefore names VovediVoda.dot, the source of the replacement, not
             // Normal.dot.
             m.files.FailOn(In(templates, u"Normal.dot"), FailureKind::NoSpace, -1, true);
             m.files.FailOn(In(fonts, u"Dizever.ttf"), FailureKind::NoSpace);
         },
         InstallationOutcome::Incomplete,
         std::vector<Change>{{In(templates, u"OldNormal.dot"), "user's template"}}
             + Copied(fonts, {u"NurvelSans.ttf", u"NurvelSansB.ttf", u"Vudida.ttf"}) + allProgramFiles(),
         false, copying,
         Report({{InstallPart::Template, FailureText(FileAction::Copy, u"VovediVoda.dot", FailureKind::NoSpace)},
                 {InstallPart::Fonts, FailureText(FileAction::Copy, u"Dizever.ttf", FailureKind::NoSpace)}})},
        {"unreadable Normal.dot: neither kept nor replaced",
         [](Machine& m) { m.files.unreadable.insert(FakeFileSystem::Key(In(templates, u"Normal.dot"))); },
         InstallationOutcome::Incomplete, allFonts() + allProgramFiles(), true, copying,
         Report({{InstallPart::Template, FailureText(FileAction::Read, u"Normal.dot", FailureKind::Denied)}})},
        // A link where the program folder goes, or another account's
        // folder this run may not take over: refused before anything.
        {"program folder not the program's own: nothing touched",
         [](Machine& m) { m.files.foreignFolders.insert(FakeFileSystem::Key(installFolder)); },
         InstallationOutcome::Failed,
         {},
         false,
         FailureText(FileAction::CreateFolder, installFolder, FailureKind::NotOwn)},
        {"another installer running: nothing touched",
         [](Machine& m) { m.files.lockedElsewhere = true; },
         InstallationOutcome::Busy,
         {},
         false,
         std::u16string(kBusyCaption)},
        {"later installation, Normal.dot edited since: kept under the next number",
         [](Machine& m) {
             WithUserFiles(m, {{u"OldNormal.dot", "user's template"}, {u"Normal.dot", "edited"}});
         },
         InstallationOutcome::Completed,
         std::vector<Change>{{In(templates, u"OldNormal2.dot"), "edited"},
                             {In(templates, u"Normal.dot"), "VovediVoda.dot"}}
             + allFonts() + allProgramFiles(),
         true, copying},
        {"newer medium over an older product template, two backups there already",
         [](Machine& m) {
             WithUserFiles(m, {{u"OldNormal.dot", "user's template"},
                               {u"OldNormal2.dot", "edited"},
                               {u"Normal.dot", "older VovediVoda.dot"}});
         },
         InstallationOutcome::Completed,
         std::vector<Change>{{In(templates, u"OldNormal3.dot"), "older VovediVoda.dot"},
                             {In(templates, u"Normal.dot"), "VovediVoda.dot"}}
             + allFonts() + allProgramFiles(),
         true, copying},
        {"Normal.dot already kept under a numbered name: no further backup",
         [](Machine& m) {
             WithUserFiles(
                 m,
                 {{u"OldNormal.dot", "user's template"}, {u"OldNormal2.dot", "edited"}, {u"Normal.dot", "edited"}});
         },
         InstallationOutcome::Completed,
         std::vector<Change>{{In(templates, u"Normal.dot"), "VovediVoda.dot"}} + allFonts() + allProgramFiles(),
         true, copying},
        {"install folder there from an earlier installation",
         [](Machine& m) {
             m.files.AddFolder(installFolder);
             m.files.AddFile(In(installFolder, u"Glyphboard.exe"), "old program");
         },
         InstallationOutcome::Completed, TemplateSwapped() + allFonts() + allProgramFiles(), true, copying},
        {"program file fails once (other): copied again from the first",
         [](Machine& m) { m.files.FailOn(In(installFolder, u"NurvelV.nrv"), FailureKind::Other, 1); },
         InstallationOutcome::Completed, TemplateSwapped() + allFonts() + allProgramFiles(), true, copying},
        {"program file fails on both passes (other)",
         [](Machine& m) { m.files.FailOn(In(installFolder, u"NurvelV.nrv"), FailureKind::Other, 2); },
         InstallationOutcome::Failed, TemplateSwapped() + allFonts() + Copied(installFolder, {u"NurvelT.nrv"}),
         true, u"تعذر نسخ NurvelV.nrv (غير موجود أو خطأ في القرص)"},
        {"program file held open on the first pass",
         [](Machine& m) { m.files.FailOn(In(installFolder, u"Glyphboard.exe"), FailureKind::Permission, 1); },
         InstallationOutcome::WordRunning,
         TemplateSwapped() + allFonts() + Copied(installFolder, {u"NurvelT.nrv", u"NurvelV.nrv"}), true,
         wordRunning},
        {"program file fails (other), then held open on the second pass",
         [](Machine& m) {
             m.files.FailOn(In(installFolder, u"Docpush.exe"), FailureKind::Other, 1);
             m.files.FailOn(In(installFolder, u"Docpush.exe"), FailureKind::Permission, 1);
         },
         InstallationOutcome::Failed,
         TemplateSwapped() + allFonts()
             + Copied(installFolder, {u"NurvelT.nrv", u"NurvelV.nrv", u"Glyphboard.exe"}),
         true, u"تعذر نسخ Docpush.exe (مستخدم أو محمي من الكتابة)"},
        {"program file fails after an earlier failure: no second pass, both named",
         [](Machine& m) {
             m.files.AddFolder(installFolder);
             m.files.FailOn(In(templates, u"OldNormal.dot"), FailureKind::Other);
             m.files.FailOn(In(installFolder, u"NurvelT.nrv"), FailureKind::Other, 1);
         },
         InstallationOutcome::Failed, allFonts(), true,
         std::u16string(u"تعذر نسخ NurvelT.nrv (غير موجود أو خطأ في القرص)") + u"\n"
             + PartNotInstalledLine(InstallPart::Template,
                                    FailureText(FileAction::Copy, u"OldNormal.dot", FailureKind::Other))},
    };
    return scenarios;
}

} // namespace

class TestInstallation : public QObject {
    Q_OBJECT

private slots:
    // Rows carry only an index into Scenarios(), which keeps the data table to int, a type QTest
    // already knows, while the row is named after the scenario.
    void scenario_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(Scenarios().size()); ++i)
            QTest::newRow(Scenarios()[i].name) << i;
    }

    void scenario()
    {
        QFETCH(int, index);
        const Scenario& expected = Scenarios()[index];

        // Each row starts from a fresh Machine, so failures queued by one scenario never reach
        // another.
        Machine machine;
        expected.prepare(machine);
        // Snapshotted after prepare and before the run. The expected map is this snapshot with the
        // listed changes written over it, so any file the run writes beyond those makes the
        // whole-map comparison fail.
        FakeFileSystem::Files files = machine.files.files;
        for (const auto& [path, contents] : expected.changes)
            files[FakeFileSystem::Key(path)] = contents;
        // A complete installation is made known to the system, with the
        // installer beside the program to remove it again.
        if (expected.outcome == InstallationOutcome::Completed) {
            // The uninstaller is expected to hold its own name, as if copied from the source
            // folder like the other program files.
            files[FakeFileSystem::Key(In(installFolder, u"Glyphinstall.exe"))] = "Glyphinstall.exe";
            for (const char16_t* shortcut : {u"Glyphboard.lnk", u"دليل Glyphboard.lnk"})
                files[FakeFileSystem::Key(In(u"C:\\Menu\\Own", shortcut))] = "a shortcut";
        }

        QCOMPARE(machine.Install(), expected.outcome);

        QCOMPARE(machine.files.files, files);
        // Only the fonts folder is ever expected to be shown, at most once.
        QCOMPARE(machine.desktop.explored,
                 expected.explored ? std::vector<std::u16string>{fonts} : std::vector<std::u16string>{});
        QCOMPARE(Q(machine.controls.caption), Q(expected.caption));
        QCOMPARE(Q(machine.controls.incompleteReport), Q(expected.report));
        QCOMPARE(machine.controls.successShown, expected.outcome == InstallationOutcome::Completed);
        const bool ended = expected.outcome == InstallationOutcome::Completed
                           || expected.outcome == InstallationOutcome::Incomplete;
        // Yes disappears only when the run has ended, whether complete or not. After WordRunning,
        // Failed or Busy it must stay, so the user can close what blocks the run and press Yes
        // again.
        QCOMPARE(machine.controls.yesVisible, !ended);
    }

    // Where the template and the fonts go: the templates folder inside the
    // known roaming folder, wherever the profile lies, with the template
    // also under its own name for the personal templates; the user's own
    // fonts folder when the machine's may not be written.
    void whereTemplateAndFontsGo_data()
    {
        QTest::addColumn<bool>("knownFolder");
        QTest::addColumn<bool>("fontsFolderWritable");
        QTest::addColumn<bool>("userFonts");
        QTest::addColumn<QString>("templatesFolder");
        QTest::addColumn<QString>("fontsFolder");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("notes");

        // A profile path not named after the account and on another drive, so the templates folder
        // can only be found through roamingFolder.
        const QString roamingTemplates = "D:\\Profiles\\م.أحمد\\AppData\\Roaming\\Microsoft\\Templates";
        const QString userFonts = "C:\\Users\\s\\AppData\\Local\\Microsoft\\Windows\\Fonts";
        const int completed = int(InstallationOutcome::Completed);
        // Row columns: known roaming folder, fonts folder writable, user fonts folder present,
        // expected templates folder, expected fonts folder, outcome, and success notes.
        QTest::newRow("no known folder") << false << true << false << Q(templates) << Q(fonts) << completed << "";
        QTest::newRow("known folder: T inside it")
            << true << true << false << roamingTemplates << Q(fonts) << completed << "";
        QTest::newRow("fonts folder not writable: the user's own fonts")
            << true << false << true << roamingTemplates << userFonts << completed << Q(kUserFontsNote);
        // Without a user fonts folder the fonts part fails as Incomplete, yet Normal.dot is still
        // replaced in the default templates folder.
        QTest::newRow("fonts folder not writable, no fonts of a user's own: refused as before")
            << false << false << false << Q(templates) << Q(fonts) << int(InstallationOutcome::Incomplete) << "";
    }

    void whereTemplateAndFontsGo()
    {
        QFETCH(bool, knownFolder);
        QFETCH(bool, fontsFolderWritable);
        QFETCH(bool, userFonts);
        QFETCH(QString, templatesFolder);
        QFETCH(QString, fontsFolder);
        QFETCH(int, outcome);
        QFETCH(QString, notes);

        Machine machine;
        const std::u16string t = templatesFolder.toStdU16String();
        // Only this branch gives the roaming templates folder a Normal.dot. Otherwise the default
        // templates folder from the constructor, which t then names, is used.
        if (knownFolder) {
            // A profile folder that is not named after the user, on another drive.
            machine.files.roamingFolder = u"D:\\Profiles\\م.أحمد\\AppData\\Roaming";
            machine.files.AddFolder(t);
            machine.files.AddFile(In(t, u"Normal.dot"), "user's template");
        }
        // Both are set: the folder is marked read-only so the installer can choose the user's
        // fonts, and the first font copy there is also made to fail with Denied.
        if (!fontsFolderWritable) {
            machine.files.readOnlyFolders.insert(FakeFileSystem::Key(fonts));
            machine.files.FailOn(In(fonts, u"NurvelSans.ttf"), FailureKind::Denied);
        }
        // In the row with a user fonts folder, fontsFolder names it, so the later Vudida check
        // looks there.
        if (userFonts)
            machine.files.userFontsFolder = fontsFolder.toStdU16String();

        QCOMPARE(int(machine.Install()), outcome);

        // Returns an empty QString for a missing file, which lets the checks below compare against
        // "" for anything that must not exist.
        const auto contents = [&](const std::u16string& path) {
            const auto found = machine.files.files.find(FakeFileSystem::Key(path));
            return found == machine.files.files.end() ? QString() : QString::fromStdString(found->second);
        };
        QCOMPARE(contents(In(t, u"Normal.dot")), "VovediVoda.dot");
        QCOMPARE(contents(In(t, u"OldNormal.dot")), "user's template");
        // The extra copy under its own name appears only with a known roaming folder, for the
        // personal templates.
        QCOMPARE(contents(In(t, u"VovediVoda.dot")), knownFolder ? "VovediVoda.dot" : "");
        const bool fontsIn = outcome == int(InstallationOutcome::Completed);
        // In the refused row, Vudida is absent even though only NurvelSans was made to fail, so a
        // failure at the first font stops the later ones too.
        QCOMPARE(contents(In(fontsFolder.toStdU16String(), u"Vudida.ttf")), fontsIn ? "Vudida.ttf" : "");
        if (fontsIn)
            QCOMPARE(machine.desktop.explored, std::vector<std::u16string>{fontsFolder.toStdU16String()});
        QCOMPARE(Q(machine.controls.successNotes), notes);
    }

    // Only a complete installation is made known to the system (start
    // menu, uninstall entry, the word processor's personal templates); what
    // that did shows on the success page, and a failure of it is reported.
    void completeInstallationsAreAnnounced_data()
    {
        QTest::addColumn<bool>("templatePartFails");
        QTest::addColumn<bool>("announceFails");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<bool>("announced");
        QTest::newRow("complete") << false << false << int(InstallationOutcome::Completed) << true;
        QTest::newRow("template part failed") << true << false << int(InstallationOutcome::Incomplete) << false;
        QTest::newRow("announcement refused") << false << true << int(InstallationOutcome::Incomplete) << false;
    }

    void completeInstallationsAreAnnounced()
    {
        QFETCH(bool, templatePartFails);
        QFETCH(bool, announceFails);
        QFETCH(int, outcome);
        QFETCH(bool, announced);

        Machine machine;
        // Set to 16, which the expected WordPersonalTemplatesSet below turns into every version
        // from 12.0 up to 16.0.
        machine.files.wordVersion = 16;
        const std::u16string entry = u"HKCU\\installed-programs\\Glyphboard";
        // Removing the templates folder makes only the template part fail, giving Incomplete, and
        // no uninstall entry may be written.
        if (templatePartFails)
            machine.files.folders.erase(FakeFileSystem::Key(templates));
        // FailOn targets the registry entry's path, so writing the uninstall entry is refused with
        // Denied.
        if (announceFails)
            machine.files.FailOn(entry, FailureKind::Denied);

        QCOMPARE(int(machine.Install()), outcome);
        const auto value = [&](std::u16string_view name) {
            // Missing values read as "(none)", so a run that wrote no entry compares against that
            // text.
            return Q(machine.files.RegistryText(entry, name).value_or(u"(none)"));
        };
        QCOMPARE(value(u"DisplayName"), announced ? QStringLiteral("Glyphboard") : QStringLiteral("(none)"));
        if (announced) {
            // The folders the removal reads back, as the installation used them.
            QCOMPARE(value(u"InstallLocation"), Q(installFolder));
            QCOMPARE(value(u"TemplatesFolder"), Q(templates));
            QCOMPARE(value(u"FontsFolder"), Q(fonts));
            QCOMPARE(value(u"WordPersonalTemplatesSet"), QStringLiteral("12.0;13.0;14.0;15.0;16.0"));
            QCOMPARE(Q(machine.controls.successNotes), Q(kPersonalTemplateNote));
        }
        // The refused announcement is reported as a program-files part failing with the Register
        // action on Glyphboard, even though every file was copied.
        if (announceFails)
            QVERIFY(machine.controls.incompleteReport.find(
                        PartNotInstalledLine(InstallPart::ProgramFiles,
                                             FailureText(FileAction::Register, u"Glyphboard", FailureKind::Denied)))
                    != std::u16string::npos);
    }

    // A user who closes the word processor and presses Yes again, or who
    // installs a second time, keeps the backup of their own Normal.dot.
    void laterRunsKeepTheUsersBackup_data()
    {
        QTest::addColumn<bool>("fontHeldOpenFirst");
        QTest::newRow("second installation") << false;
        QTest::newRow("retry after a font was held open") << true;
    }

    void laterRunsKeepTheUsersBackup()
    {
        QFETCH(bool, fontHeldOpenFirst);
        Machine machine;
        // Only the first Install meets the held Dizever.ttf, because the count is 1, so the second
        // run is expected to complete.
        if (fontHeldOpenFirst)
            machine.files.FailOn(In(fonts, u"Dizever.ttf"), FailureKind::Permission, 1);

        const InstallationOutcome first = machine.Install();
        QCOMPARE(first, fontHeldOpenFirst ? InstallationOutcome::WordRunning : InstallationOutcome::Completed);
        QCOMPARE(machine.Install(), InstallationOutcome::Completed);

        // After two runs the backup still holds the user's template: the second run must not back
        // up the product's own Normal.dot over it.
        QCOMPARE(machine.files.files.at(FakeFileSystem::Key(In(templates, u"OldNormal.dot"))), "user's template");
        QCOMPARE(machine.files.files.at(FakeFileSystem::Key(In(templates, u"Normal.dot"))), "VovediVoda.dot");
    }

    // Each font is registered right after its copy; a registration that
    // fails is a failure of that step, with the copy's own consequences.
    void fontsAreRegisteredAfterTheirCopies_data()
    {
        QTest::addColumn<bool>("onMe");
        QTest::addColumn<QString>("refused"); // font whose registration fails
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QStringList>("registered");
        QTest::addColumn<QStringList>("installedFonts");
        // Row columns: run as ME, the font whose registration fails (empty for none), the failure
        // kind, the outcome, the fonts registered, and the fonts left in the folder.
        const QStringList all{"NurvelSans.ttf", "NurvelSansB.ttf", "Vudida.ttf", "Dizever.ttf"};
        const int other = int(FailureKind::Other);
        const int permission = int(FailureKind::Permission);
        QTest::newRow("all four") << false << QString() << other << int(InstallationOutcome::Completed) << all
                                  << all;
        QTest::newRow("ME: the math fonts only")
            << true << QString() << other << int(InstallationOutcome::Completed)
            << QStringList{"Vudida.ttf", "Dizever.ttf"} << QStringList{"Vudida.ttf", "Dizever.ttf"};
        // Vudida is copied but its registration is refused. NurvelSans and NurvelSansB are
        // registered before it, and Dizever is neither copied nor registered.
        QTest::newRow("refused: later fonts skipped")
            << false << "Vudida.ttf" << other << int(InstallationOutcome::Incomplete)
            << QStringList{"NurvelSans.ttf", "NurvelSansB.ttf"}
            << QStringList{"NurvelSans.ttf", "NurvelSansB.ttf", "Vudida.ttf"};
        // A Permission failure at the first registration gives WordRunning with nothing
        // registered, though NurvelSans has already been copied.
        QTest::newRow("denied: the word processor page")
            << false << "NurvelSans.ttf" << permission << int(InstallationOutcome::WordRunning) << QStringList{}
            << QStringList{"NurvelSans.ttf"};
    }

    void fontsAreRegisteredAfterTheirCopies()
    {
        QFETCH(bool, onMe);
        QFETCH(QString, refused);
        QFETCH(int, kind);
        QFETCH(int, outcome);
        QFETCH(QStringList, registered);
        QFETCH(QStringList, installedFonts);

        Machine machine;
        // Without the program folder the run would not reach the program files in the failing
        // rows.
        machine.files.AddFolder(installFolder); // the program files land even after a failure
        if (onMe) {
            machine.OnMe();
            // The ME row needs its templates folder, or the template part would fail and change
            // the outcome.
            machine.files.AddFolder(meTemplates);
        }
        if (!refused.isEmpty())
            machine.files.FailRegistration(In(fonts, refused.toStdU16String()), FailureKind(kind));

        QCOMPARE(int(machine.Install()), outcome);

        QStringList registeredNames;
        // Keeps only the file name after the last backslash, so the order of registration is
        // compared and the folder is ignored.
        for (const std::u16string& path : machine.registered())
            registeredNames << Q(path).section(u'\\', -1);
        QStringList inFontsFolder;
        // The map is keyed by FakeFileSystem::Key, so the prefix is built with Key and a trailing
        // backslash so that sibling folders whose names start the same way are excluded.
        for (const auto& [path, contents] : machine.files.files)
            if (path.starts_with(FakeFileSystem::Key(fonts) + u"\\"))
                inFontsFolder << Q(path).section(u'\\', -1);
        // The names read back from keys and registered() are lower case, so the expected lists are
        // lowered too. Folder contents come from a sorted map, so both sides are sorted;
        // registration order is compared unsorted.
        std::transform(installedFonts.begin(), installedFonts.end(), installedFonts.begin(),
                       [](const QString& name) { return name.toLower(); });
        inFontsFolder.sort();
        installedFonts.sort();
        std::transform(registered.begin(), registered.end(), registered.begin(),
                       [](const QString& name) { return name.toLower(); });
        QCOMPARE(registeredNames, registered);
        QCOMPARE(inFontsFolder, installedFonts);
        // The fonts folder is shown exactly when no registration failed.
        QCOMPARE(machine.desktop.explored.empty(), !refused.isEmpty());
        // Only Incomplete rows look for the Register failure text in the report. The Permission
        // row shows the word processor's caption instead.
        if (outcome == int(InstallationOutcome::Incomplete))
            QVERIFY(machine.controls.incompleteReport.find(
                        FailureText(FileAction::Register, refused.toStdU16String(), FailureKind(kind)))
                    != std::u16string::npos);
    }

    // The system holds the fonts it has loaded open: a later installation
    // leaves the unchanged fonts in place and registers them again, while a
    // changed font held open is still the word processor's page.
    //
    // A changed font is unloaded and copied again; one the system still
    // holds takes its place at the next start where the platform can
    // arrange that (the success page asks for a restart), and only where
    // it cannot is it the word processor's page.
    void laterRunsOverFontsTheSystemHolds_data()
    {
        // Row columns: source Vudida changed, fonts still held after unload, restart copies
        // available, outcome, Vudida's contents after the run, what waits for the restart, and
        // registrations in the second run.
        QTest::addColumn<bool>("fontChanged");
        QTest::addColumn<bool>("heldAfterUnload");
        QTest::addColumn<bool>("restartCopies");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("installedVudida");
        QTest::addColumn<QString>("vudidaAtRestart");
        QTest::addColumn<int>("registered");
        const int completed = int(InstallationOutcome::Completed);
        const QString later = "Vudida.ttf, a later version";
        // Nothing changed, so every font is left in place and registered again, 4 in all, and
        // nothing is unloaded, even though every font is held.
        QTest::newRow("same fonts") << false << true << true << completed << "Vudida.ttf"
                                    << "" << 4;
        QTest::newRow("changed, let go once unloaded") << true << false << false << completed << later << "" << 4;
        // Vudida keeps its old bytes, the later version waits in atRestart, and Vudida is not
        // counted among this run's registrations: 3 of 4.
        QTest::newRow("changed, still held: replaced at restart")
            << true << true << true << completed << "Vudida.ttf" << later << 3;
        // Without restart copies the held Vudida stops the run: only NurvelSans and NurvelSansB
        // have been registered, 2 in all, and the outcome is WordRunning.
        QTest::newRow("changed, still held, no restart copies")
            << true << true << false << int(InstallationOutcome::WordRunning) << "Vudida.ttf"
            << "" << 2;
    }

    void laterRunsOverFontsTheSystemHolds()
    {
        QFETCH(bool, fontChanged);
        QFETCH(bool, heldAfterUnload);
        QFETCH(bool, restartCopies);
        QFETCH(int, outcome);
        QFETCH(QString, installedVudida);
        QFETCH(QString, vudidaAtRestart);
        QFETCH(int, registered);
        Machine machine;
        // The first run must complete so that all four fonts are installed before the second run
        // meets them.
        QCOMPARE(machine.Install(), InstallationOutcome::Completed);
        for (const char16_t* font : {u"NurvelSans.ttf", u"NurvelSansB.ttf", u"Vudida.ttf", u"Dizever.ttf"}) {
            // Held fonts fail with Permission on every attempt, so unloading does not free them.
            // Otherwise they are merely loaded, and a changed one can be unloaded and replaced.
            if (heldAfterUnload)
                machine.files.FailOn(In(fonts, font), FailureKind::Permission, -1, true);
            else
                machine.files.loadedFonts.insert(FakeFileSystem::Key(In(fonts, font)));
        }
        machine.files.restartCopies = restartCopies;
        if (fontChanged)
            machine.files.AddFile(In(source, u"Vudida.ttf"), "Vudida.ttf, a later version");
        // Clears the first run's registrations so the count covers the second run only.
        machine.files.registered.clear();

        QCOMPARE(int(machine.Install()), outcome);
        QCOMPARE(int(machine.registered().size()), registered);
        const std::u16string vudida = FakeFileSystem::Key(In(fonts, u"Vudida.ttf"));
        QCOMPARE(QString::fromStdString(machine.files.files.at(vudida)), installedVudida);
        const auto pending = machine.files.atRestart.find(vudida);
        QCOMPARE(pending == machine.files.atRestart.end() ? QString() : QString::fromStdString(pending->second),
                 vudidaAtRestart);
        // Only a font with other bytes is let go of.
        QCOMPARE(machine.files.unloaded,
                 fontChanged ? std::vector<std::u16string>{vudida} : std::vector<std::u16string>{});
        // The restart note is expected exactly when a copy is pending for the next start.
        const bool askRestart = !vudidaAtRestart.isEmpty();
        QCOMPARE(machine.controls.successNotes.find(kRestartNote) != std::u16string::npos, askRestart);
        QCOMPARE(machine.controls.caption.find(kWordRunningCaption) != std::u16string::npos,
                 outcome == int(InstallationOutcome::WordRunning));
    }

    // The failure texts the scenarios above compose, fixed by hand: the
    // verb of the action, the file, the reason in brackets; a report line
    // names the part first.
    void failureTexts_data()
    {
        QTest::addColumn<std::u16string>("text");
        QTest::addColumn<std::u16string>("expected");
        QTest::newRow("copy, other") << FailureText(FileAction::Copy, u"Normal.dot", FailureKind::Other)
                                     << std::u16string(u"تعذر نسخ Normal.dot (غير موجود أو خطأ في القرص)");
        QTest::newRow("read, denied") << FailureText(FileAction::Read, u"Normal.dot", FailureKind::Denied)
                                      << std::u16string(u"تعذرت قراءة Normal.dot (لا صلاحية أو القرص للقراءة فقط)");
        QTest::newRow("folder, no space")
            << FailureText(FileAction::CreateFolder, u"C:\\Nurvel", FailureKind::NoSpace)
            << std::u16string(u"تعذر إنشاء المجلد C:\\Nurvel (القرص ممتلئ)");
        QTest::newRow("register, not found")
            << FailureText(FileAction::Register, u"Vudida.ttf", FailureKind::NotFound)
            << std::u16string(u"تعذر تسجيل الخط Vudida.ttf (غير موجود)");
        QTest::newRow("program copy, in use")
            << FailureText(FileAction::Copy, u"Docpush.exe", FailureKind::Permission)
            << std::u16string(u"تعذر نسخ Docpush.exe (مستخدم أو محمي من الكتابة)");
        QTest::newRow("fonts line") << PartNotInstalledLine(InstallPart::Fonts, u"x")
                                    << std::u16string(u"لم تثبت الخطوط: x");
        QTest::newRow("template line") << PartNotInstalledLine(InstallPart::Template, u"x")
                                       << std::u16string(u"لم يثبت القالب: x");
        QTest::newRow("program files line") << PartNotInstalledLine(InstallPart::ProgramFiles, u"x")
                                            << std::u16string(u"لم تثبت ملفات البرنامج: x");
        QTest::newRow("heading") << std::u16string(kIncompleteHeading) << std::u16string(u"لم يكتمل التثبيت:");
        QTest::newRow("another installer busy")
            << std::u16string(kBusyCaption)
            << std::u16string(u"برنامج تثبيت آخر يعمل الآن، فضلا انتظر حتى ينتهي ثم اضغط مفتاح نعم");
    }

    void failureTexts()
    {
        QFETCH(std::u16string, text);
        QFETCH(std::u16string, expected);
        QCOMPARE(QString::fromStdU16String(text), QString::fromStdU16String(expected));
    }

    // Every action and every kind of failure has words of its own, so that
    // no two failures read alike.
    void failureTextsTellEveryCaseApart()
    {
        const FileAction actions[] = {FileAction::Copy, FileAction::Read, FileAction::CreateFolder,
                                      FileAction::Register};
        const FailureKind kinds[] = {FailureKind::Permission, FailureKind::Other, FailureKind::Denied,
                                     FailureKind::NoSpace, FailureKind::NotFound};
        std::set<std::u16string> texts;
        for (FileAction action : actions)
            for (FailureKind kind : kinds)
                texts.insert(FailureText(action, u"f", kind));
        // Four actions times five kinds gives 20 texts. The set drops duplicates, so any two
        // combinations worded alike make the size fall short.
        QCOMPARE(texts.size(), std::size(actions) * std::size(kinds));
    }

    // Kept word-processor settings are named, with their folder and how to
    // put them back, on the success page and under an incomplete report;
    // with none kept, the success page keeps its own caption alone.
    void lastPageSaysWhereKeptSettingsAre_data()
    {
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("fontsFail");
        QTest::newRow("none kept") << QString() << false;
        QTest::newRow("kept, success") << QStringLiteral("/home/t/.config/libreoffice/4/user") << false;
        QTest::newRow("kept, incomplete") << QStringLiteral("/home/t/.config/libreoffice/4/user") << true;
    }
    void lastPageSaysWhereKeptSettingsAre()
    {
        QFETCH(QString, kept);
        QFETCH(bool, fontsFail);
        Machine machine;
        // Only an office has such settings; there the fonts are the user's own.
        machine.facts.system = SystemKind::Linux;
        machine.files.userFontsFolder = fonts;
        machine.files.keptSettingsFolder = kept.toStdU16String();
        // A NoSpace failure at Vudida makes the fonts part fail, so the note must appear under the
        // incomplete report instead of on the success page.
        if (fontsFail)
            machine.files.FailOn(In(fonts, u"Vudida.ttf"), FailureKind::NoSpace);
        machine.Install();
        const QString page = Q(fontsFail ? machine.controls.incompleteReport : machine.controls.successNotes);
        // Exactly one last page appears: the success page when fonts succeed, and the incomplete
        // page otherwise.
        QVERIFY(machine.controls.successShown != fontsFail);
        if (kept.isEmpty()) {
            // With nothing kept, the success notes must stay empty so the page keeps its own
            // caption alone.
            QVERIFY2(page.isEmpty(), qPrintable(page));
            return;
        }
        // The note must give the folder, the file pattern of the kept settings and the command
        // that restores the default.
        QVERIFY2(page.contains(kept), qPrintable(page));
        QVERIFY2(page.contains(QStringLiteral("glyphboard-earlier-template*.xcu")), qPrintable(page));
        QVERIFY2(page.contains(QStringLiteral("Glyphinstall --restore-writer-default")), qPrintable(page));
    }

    // The program folder keeps the plan's files only: what stood there is
    // taken away before the copies, and once the uninstaller is placed the
    // folder is made the program's own again, so that the files copied
    // since get its owner.
    void programFolderHoldsOnlyThePlansFiles()
    {
        Machine machine;
        machine.files.AddFolder(installFolder);
        // Files from earlier that are not in the plan must be gone after a completed run.
        machine.files.AddFile(In(installFolder, u"version.dll"), "planted");
        machine.files.AddFile(In(installFolder, u"install.log"), "an earlier log");
        QCOMPARE(machine.Install(), InstallationOutcome::Completed);
        QVERIFY(!machine.files.Exists(In(installFolder, u"version.dll")));
        QVERIFY(!machine.files.Exists(In(installFolder, u"install.log")));
        const std::vector<std::u16string> names{u"NurvelT.nrv",     u"NurvelV.nrv",          u"Glyphboard.exe",
                                                u"Docpush.exe",     u"GlyphboardGuide.html", u"GlyphboardGuide.pdf",
                                                u"Glyphinstall.exe"};
        // Two restrictions of installFolder are expected, one before the copies and one after the
        // uninstaller is placed, each keeping the six program files plus Glyphinstall.exe.
        QCOMPARE(machine.files.restricted.size(), std::size_t(2));
        for (const auto& [folder, kept] : machine.files.restricted) {
            QCOMPARE(folder, FakeFileSystem::Key(installFolder));
            QCOMPARE(kept, names);
        }
    }

    void retryAfterTheWordProcessorIsClosedCompletes()
    {
        Machine machine;
        // The count of 1 blocks only the first run, which ends as WordRunning; the retry runs over
        // the same Machine and log.
        machine.files.FailOn(In(templates, u"Normal.dot"), FailureKind::Permission, 1);
        QCOMPARE(machine.Install(), InstallationOutcome::WordRunning);
        QCOMPARE(machine.Install(), InstallationOutcome::Completed);
        QVERIFY(machine.controls.successShown);
        // The backup written or attempted on the first run still holds the user's template after
        // the retry.
        QCOMPARE(machine.files.files.at(FakeFileSystem::Key(In(templates, u"OldNormal.dot"))), "user's template");
        QCOMPARE(machine.files.files.at(FakeFileSystem::Key(In(templates, u"Normal.dot"))), "VovediVoda.dot");
    }
};

// Runs the slots without a QApplication, since nothing here needs an event loop or widgets.
QTEST_APPLESS_MAIN(TestInstallation)
#include "test_installation.moc"
