// Real installations on Linux: the wizard over the Linux platform layer,
// from a temporary installer folder into a temporary home folder, in the
// situations where a careless installer loses the user's files or says
// something untrue.

#include "AtomicFile.h"
#include "InstallationTexts.h"
#include "InstallerFakes.h"
#include "LinuxFileSystem.h"
#include "LinuxPaths.h"
#include "LinuxSystemProbe.h"
#include "OfficeStandIn.h"
#include "WizardWindow.h"
#include "WriterProfile.h"

#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <fstream>
#include <functional>
#include <linux/capability.h>
#include <map>
#include <optional>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace installer;
using namespace installer::xdg;
using installer::testing::Office;
using installer::testing::RecordingDesktop;
using installer::wizard::WizardWindow;
namespace fs = std::filesystem;

namespace {

// The palette is a Linux program without extension; the other program
// keeps its Windows name.
const char* const sourceFiles[] = {"VovediVoda.dot",
                                   "VovediVoda.ott",
                                   "NurvelSans.ttf",
                                   "NurvelSansB.ttf",
                                   "Vudida.ttf",
                                   "Dizever.ttf",
                                   "NurvelT.nrv",
                                   "NurvelV.nrv",
                                   "Glyphboard",
                                   "Docpush.exe",
                                   "GlyphboardGuide.html",
                                   "GlyphboardGuide.pdf",
                                   "65-traditional-arabic.conf"};
// The four fonts among the source files; Installed() expects each under the fonts folder with its
// own name as contents, and the font failure cases erase them again.
const char* const fontFiles[] = {"NurvelSans.ttf", "NurvelSansB.ttf", "Vudida.ttf", "Dizever.ttf"};
// The files Installed() expects under the Nurvel folder, under the same names as on the medium;
// Glyphboard is the only one the machine gives the owner execute bit.
const char* const programFiles[] = {"NurvelT.nrv", "NurvelV.nrv",          "Glyphboard",
                                    "Docpush.exe", "GlyphboardGuide.html", "GlyphboardGuide.pdf"};
// Every path here is relative to Machine::root, and "home" is the folder HOME points at, so these
// paths are also the keys of the trees that Files() and Installed() build.
const fs::path profile = "home/.config/libreoffice/4/user";
const fs::path templates = profile / "template";
const fs::path fonts = "home/.local/share/fonts";
const fs::path install = "home/.local/share/Nurvel";
// The settings file that Summarise rewrites into a short phrase, so that comparisons look at which
// template is the default rather than at the whole XML.
const fs::path settings = profile / "registrymodifications.xcu";
// Has a FirstRun item, which Summarise reports as "FirstRun kept, "; this shows whether an
// installation kept the items the user already had or wrote a new file.
const std::string ordinarySettings =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\">\n"
    "<item oor:path=\"/org.openoffice.Office.Common/Misc\"><prop oor:name=\"FirstRun\" "
    "oor:op=\"fuse\"><value>false</value></prop></item>\n</oor:items>\n";
// A template of the user's own as Writer's default for text documents.
const std::string usersDefaultItem =
    "<item oor:path=\"/org.openoffice.Setup/Office/Factories/org.openoffice.Setup:Factory[&apos;com.sun.star.text."
    "TextDocument&apos;]\"><prop oor:name=\"ooSetupFactoryTemplateFile\" oor:op=\"fuse\"><value>file:///home/u/"
    "Mine.ott</value></prop></item>\n";

using Tree = std::map<fs::path, std::string>;

// Creates missing parent folders first, so a case can write into a template folder that does not
// exist yet; the stream truncates an existing file and writes the bytes unchanged.
void Write(const fs::path& path, const std::string& contents)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}

// Reads the whole file as raw bytes; a file that cannot be opened reads as an empty string rather
// than raising an error.
std::string Read(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Converts the installer's UTF-16 text constants into QString, so they can be compared with the
// labels' text.
QString Q(std::u16string_view text)
{
    return QString::fromStdU16String(std::u16string(text));
}

// Root keeps the permissions of an ordinary user for as long as this lives:
// without the capabilities that override file modes, a file of mode 0200
// cannot be read and one of mode 0444 cannot be written, as for everybody
// else. Capabilities belong to the thread; the wizard runs on this one.
class OrdinaryPermissions {
public:
    // Reads the current sets into saved_ and clears only the effective bits, keeping the permitted
    // set, so the destructor's capset may raise them again. Bit capability%32 of word
    // capability/32 is cleared; for example, capability 35 would clear bit 3 of reduced[1].
    OrdinaryPermissions()
    {
        syscall(SYS_capget, &header_, saved_);
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            reduced[capability / 32].effective &= ~(1u << (capability % 32));
        syscall(SYS_capset, &header_, reduced);
    }
    // Puts back the effective set read at construction; this succeeds because the permitted set
    // was never reduced.
    ~OrdinaryPermissions() { syscall(SYS_capset, &header_, saved_); }
    // Copies are forbidden because each copy would restore the capabilities again when it is
    // destroyed.
    OrdinaryPermissions(const OrdinaryPermissions&) = delete;
    OrdinaryPermissions& operator=(const OrdinaryPermissions&) = delete;

private:
    // Version 3 of the interface takes two data words, which is why saved_ has two elements; pid 0
    // names the calling thread.
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
};

// Writes like write(2), except into the temporary file of `name`: there half
// of the block reaches the disk, then the write fails with `error`, or, when
// `error` is 0, the process is killed.
BlockWriter FailingOn(const std::string& name, int error)
{
    // Captures name and error by value, because the writer is called long after FailingOn has
    // returned.
    return [=](int fd, const char* data, std::size_t size) -> ssize_t {
        // Finds the path of the open descriptor through its /proc link, since the writer receives
        // only the descriptor.
        const fs::path target = fs::read_symlink("/proc/self/fd/" + std::to_string(fd));
        // Only a file whose name begins with "." + name + "." fails. For "Normal.dot", a file
        // named ".Normal.dot.<something>" fails, while Normal.dot itself and every other file are
        // written normally.
        if (!target.filename().string().starts_with("." + name + "."))
            return WriteBlock(fd, data, size);
        // Half the block is written first, so a partly written temporary file exists when the
        // failure comes; the cases then check that the real file kept its old contents.
        WriteBlock(fd, data, size / 2);
        // SIGKILL cannot be caught, so the process dies with no cleanup; only the forked child in
        // the killed-installer case uses this.
        if (error == 0)
            ::raise(SIGKILL);
        // Sets errno as a real failing write would, so the installer reports the kind, for example
        // ENOSPC as no space.
        errno = error;
        return -1;
    };
}

// The Flatpak config folder under the machine's home; Files() summarises a profile there in the
// same way as the native one.
const fs::path flatpakConfig = fs::path("home") / kFlatpakOfficeConfig;

// The three ways Install() can end; the order must match the names array in toString.
enum class Page { Success, Incomplete, Consent };

// What the user sees when the installation has ended.
struct Shown {
    Page page;
    QString text; // the report of the incomplete page, else the consent caption

    bool operator==(const Shown&) const = default;
};

// QCOMPARE uses this overload for Shown, so a failed comparison prints the page name and text;
// pages is indexed by the enum's value.
char* toString(const Shown& shown)
{
    const char* pages[] = {"success", "incomplete", "consent"};
    return QTest::toString(QStringLiteral("%1 page: %2").arg(QLatin1String(pages[int(shown.page)]), shown.text));
}

// A temporary machine: an installer folder "setup" holding small source
// files (each holds its own name) and the home folder "home" of a user who
// has started LibreOffice once (a profile with settings but no template
// folder), with the environment pointing at it for as long as it lives.
struct Machine {
    // The declaration order matters: root is built from temp, medium from root, and savedHome is
    // read before the constructor body changes HOME.
    QTemporaryDir temp;
    fs::path root = temp.path().toStdString();
    fs::path medium = root / "setup"; // the installer's folder
    QByteArray savedHome = qgetenv("HOME");

    // The XDG variables are unset so the folders fall back to the XDG defaults under HOME, such as
    // $HOME/.local/share, instead of the real user's folders.
    Machine()
    {
        qputenv("HOME", QByteArray::fromStdString((root / "home").string()));
        for (const char* variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
            qunsetenv(variable);
        for (const char* name : sourceFiles)
            Write(root / "setup" / name, name);
        // Only Glyphboard is given the owner execute bit, so the tests can check that the
        // installer keeps it on that file alone.
        fs::permissions(root / "setup/Glyphboard", fs::perms::owner_exec, fs::perm_options::add);
        // Writing the settings file makes the profile look like one whose owner has started
        // LibreOffice once, without a template folder.
        Write(root / settings, ordinarySettings);
    }
    ~Machine()
    {
        qputenv("HOME", savedHome);
        // Remove the temporary folder whatever modes and names (not valid
        // UTF-8, which Qt cannot name) a case left in it.
        std::error_code error;
        // Adds owner permissions before removing, so that folders left at 0555 or unreadable files
        // can be deleted. The error_code overloads never throw in a destructor. Links are skipped
        // because permissions would follow them to targets outside root.
        for (const auto& entry : fs::recursive_directory_iterator(root, error))
            if (!entry.is_symlink())
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, error);
        fs::remove_all(root, error);
    }

    // Reads the environment on each call, so the paths follow the HOME set by the constructor.
    LinuxPaths Paths() const { return LinuxPaths::FromEnvironment(); }

    // The note under the success caption of the last Install(), if any.
    QString lastPageNote;

    // The installer's folder as the machine starts.
    Tree Medium() const
    {
        // Only the setup folder as built by the constructor; the office case adds the files it
        // expects and compares the result with Files().
        Tree tree;
        for (const char* name : sourceFiles)
            tree[fs::path("setup") / name] = name;
        return tree;
    }

    // Runs the wizard as an ordinary user from start to the click on Yes.
    Shown Install(const BlockWriter& write = WriteBlock, LinuxFileSystem::Unopkg unopkg = {})
    {
        // Lives until Install returns, so the whole wizard run, including every file operation,
        // happens without the permission-overriding capabilities.
        const OrdinaryPermissions ordinary;
        LinuxSystemProbe probe(medium);
        // Folder refreshes are ignored here; the writer and the unopkg runner are the ones the
        // case passed in.
        LinuxFileSystem files(
            Paths(), [](const fs::path&) {}, write, OfficeRunsOnProfile, std::move(unopkg));
        RecordingDesktop desktop;
        PlatformSteps steps = LinuxSteps(files);
        WizardWindow window(probe, steps, desktop);
        window.show();
        const auto click = [&](const char* name) {
            QTest::mouseClick(window.findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
        };
        // Command1 starts the wizard. The slot of the Timer1 timer is then run five times
        // directly, without waiting for the real timer.
        click("Command1");
        for (int tick = 0; tick < 5; ++tick)
            QMetaObject::invokeMethod(window.findChild<QTimer*>(QStringLiteral("Timer1")), "timeout");
        // Command3 is the Yes button of the consent page.
        click("Command3");
        // Whether Yes is still visible is read before the outcome is decided, so the consent
        // branch can check it.
        const bool yes = window.findChild<QWidget*>(QStringLiteral("Command3"))->isVisible();
        // Picture4 is visible only on a last page; otherwise the wizard stayed on the consent
        // page, and its caption is returned.
        if (!window.findChild<QWidget*>(QStringLiteral("Picture4"))->isVisible()) {
            const QString consent = window.findChild<QLabel*>(QStringLiteral("Label3"))->text();
            // Only while it waits for another installation is Yes hidden.
            if (yes == (consent == Q(kWaitingCaption)))
                qWarning("the consent page with Yes shown wrongly");
            return {Page::Consent, consent};
        }
        // The note on kept settings, the last line of either last page, is
        // kept apart, for the cases that look at it.
        QString caption = window.findChild<QLabel*>(QStringLiteral("Label11"))->text();
        // The Arabic success caption; after any note is cut off, the whole caption must equal it
        // for the page to count as Success.
        const QString success = QStringLiteral("تم التثبيت بنجاح");
        // Cleared so that a note from an earlier Install() on the same machine cannot remain.
        lastPageNote.clear();
        // mid(lastLine) starts at the newline and the note is stored without it. For "A\nrun
        // Glyphinstall --restore-writer-default", the note is the second line and the caption
        // becomes "A", so it still equals Success().
        const qsizetype lastLine = caption.lastIndexOf(QLatin1Char('\n'));
        if (lastLine >= 0 && caption.mid(lastLine).contains(QStringLiteral("--restore-writer-default"))) {
            lastPageNote = caption.mid(lastLine + 1);
            caption.truncate(lastLine);
        }
        return {caption == success ? Page::Success : Page::Incomplete, caption};
    }

    // Every file and link below the machine, by relative path: a file with
    // its contents, a link as "-> target". LibreOffice's settings read as
    // what matters in them: which installed template is the default.
    Tree Files() const
    {
        Tree tree;
        // The iterator does not follow links to folders, so a dangling fonts link is listed as a
        // link. Folders themselves are not recorded, so an empty folder leaves no entry.
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const fs::path name = fs::relative(entry.path(), root);
            if (entry.is_symlink())
                tree[name] = "-> " + fs::read_symlink(entry.path()).string();
            else if (entry.is_regular_file())
                tree[name] = Read(entry.path());
        }
        // For the Flatpak profile, the base is flatpakConfig joined with "libreoffice/4/user", so
        // both possible profiles are summarised.
        for (const fs::path& base : {profile, flatpakConfig / profile.lexically_relative("home/.config")})
            Summarise(tree, base);
        return tree;
    }

    // Replaces the settings text with the name of the installed template that is the default, and
    // each kept earlier-default file with its value element; other contents stay as read.
    void Summarise(Tree& tree, const fs::path& base) const
    {
        // contains is checked before operator[], so an absent settings file is not added to the
        // tree as an empty entry.
        if (tree.contains(base / settings.filename())) {
            std::string& text = tree[base / settings.filename()];
            for (const char* name : {"VovediVoda.ott", "Normal.dot"}) {
                // Looks for the file URL of the installed template's absolute path under root,
                // inside a value element.
                const std::string item = "<value>" + FileUrl(root / base / "template" / name) + "</value>";
                if (text.find(item) != std::string::npos)
                    text = std::string(text.find("FirstRun") != std::string::npos ? "FirstRun kept, " : "") + name
                           + " the default";
            }
        }
        for (int number = 1; number <= 3; ++number) {
            const fs::path kept = base / EarlierTemplateSettingName(number);
            if (!tree.contains(kept))
                continue;
            std::string& text = tree[kept];
            const std::size_t start = text.find("<value");
            const std::size_t end = text.find("</prop>", start);
            if (start != std::string::npos && end != std::string::npos)
                text = "earlier default kept: " + text.substr(start, end - start);
        }
    }

    // The tree of a complete installation from scratch.
    Tree Installed() const
    {
        // The baseline tree of a complete installation; each case's adjust edits a copy of it into
        // the tree that case expects.
        Tree tree;
        for (const char* name : sourceFiles)
            tree[fs::path("setup") / name] = name;
        // Must match what Summarise produces when the settings keep FirstRun and the Writer
        // template is the default.
        tree[settings] = "FirstRun kept, VovediVoda.ott the default";
        // An empty value is kept, because the ordinary profile names no default template of its
        // own.
        tree[profile / kEarlierTemplateSetting] = "earlier default kept: <value/>";
        // The Word template is installed as Normal.dot, so that file holds the contents of
        // VovediVoda.dot.
        tree[templates / "Normal.dot"] = "VovediVoda.dot";
        tree[templates / "VovediVoda.ott"] = "VovediVoda.ott";
        tree["home/.config/fontconfig/conf.d/65-traditional-arabic.conf"] = "65-traditional-arabic.conf";
        for (const char* font : fontFiles)
            tree[fonts / font] = font;
        for (const char* file : programFiles)
            tree[install / file] = file;
        tree["home/.cache/glyphinstall.lock"] = "";
        return tree;
    }
};

Shown Success()
{
    return {Page::Success, QStringLiteral("تم التثبيت بنجاح")};
}

// Builds the expected report from the same text functions the wizard uses: the heading, a newline,
// then the line for the part that was not installed.
Shown Incomplete(InstallPart part, FileAction action, std::u16string_view file, FailureKind kind)
{
    return {Page::Incomplete, Q(std::u16string(kIncompleteHeading) + u'\n'
                                + PartNotInstalledLine(part, FailureText(action, file, kind)))};
}

struct Scenario {
    const char* name;
    // Sets the machine up, and may run earlier installations on it.
    std::function<void(Machine&)> prepare;
    // The installation under test.
    std::function<Shown(Machine&)> install;
    // Compared with what install returns; the tree check follows only if this comparison passes.
    Shown shown;
    // From the tree of a complete installation to the tree expected.
    std::function<void(Machine&, Tree&)> adjust;
};

// The profile as the machine has it before any installation.
void untouchedProfile(Machine&, Tree& t)
{
    for (const fs::path& file :
         {profile / kEarlierTemplateSetting, templates / "Normal.dot", templates / "VovediVoda.ott"})
        t.erase(file);
    t[settings] = ordinarySettings;
}

const std::vector<Scenario>& Scenarios()
{
    const auto plain = [](Machine& m) { return m.Install(); };
    const auto asInstalled = [](Machine&, Tree&) {};
    // Static, so scenario_data and scenario index the same vector, which is built only once.
    static const std::vector<Scenario> scenarios{
        {"ordinary profile: the template folder is made and the template made Writer's default", [](Machine&) {},
         plain, Success(), asInstalled},
        {"the user's Normal.dot, then an edited Normal.dot at a later installation",
         [](Machine& m) {
             Write(m.root / templates / "Normal.dot", "user's template");
             QCOMPARE(m.Install(), Success());
             // The second run keeps both user versions, as OldNormal.dot and then OldNormal2.dot,
             // and writes the product template again.
             Write(m.root / templates / "Normal.dot", "edited");
         },
         plain, Success(),
         [](Machine&, Tree& t) {
             t[templates / "OldNormal.dot"] = "user's template";
             t[templates / "OldNormal2.dot"] = "edited";
         }},
        {"a newer medium: the earlier product template is kept too",
         [](Machine& m) {
             Write(m.root / templates / "Normal.dot", "user's template");
             QCOMPARE(m.Install(), Success());
             // The earlier product template becomes OldNormal2.dot, beside the user's
             // OldNormal.dot, while Normal.dot takes the newer contents.
             Write(m.root / "setup/VovediVoda.dot", "newer template");
         },
         plain, Success(),
         [](Machine&, Tree& t) {
             t["setup/VovediVoda.dot"] = "newer template";
             t[templates / "Normal.dot"] = "newer template";
             t[templates / "OldNormal.dot"] = "user's template";
             t[templates / "OldNormal2.dot"] = "VovediVoda.dot";
         }},
        {"a read-only medium, installed twice: the files installed can be written",
         [](Machine& m) {
             // Keeps the owner execute bit where it was set and makes everything read-only: for
             // example 0544 for Glyphboard and 0444 for the others. The folder becomes 0555.
             for (const auto& entry : fs::directory_iterator(m.root / "setup"))
                 fs::permissions(entry.path(),
                                 fs::perms::owner_exec & fs::status(entry.path()).permissions() | fs::perms(0444));
             fs::permissions(m.root / "setup", fs::perms(0555));
             QCOMPARE(m.Install(), Success());
             for (const char* file : {"home/.local/share/fonts/Vudida.ttf", "home/.local/share/Nurvel/NurvelT.nrv",
                                      "home/.config/libreoffice/4/user/template/Normal.dot"})
                 QCOMPARE(fs::status(m.root / file).permissions(), fs::perms(0644));
             // Only the palette keeps execute bits on the copy; the second Install must overwrite
             // these 0644 and 0755 files.
             QCOMPARE(fs::status(m.root / install / "Glyphboard").permissions(), fs::perms(0755));
         },
         plain, Success(), asInstalled},
        {"an unreadable Normal.dot is neither kept nor replaced",
         [](Machine& m) {
             Write(m.root / templates / "Normal.dot", "user's template");
             // Mode 0200: under OrdinaryPermissions the file cannot be read, even when the test
             // runs as root.
             fs::permissions(m.root / templates / "Normal.dot", fs::perms::owner_write);
         },
         plain, Incomplete(InstallPart::Template, FileAction::Read, u"Normal.dot", FailureKind::Denied),
         [](Machine&, Tree& t) {
             t[templates / "Normal.dot"] = "user's template";
             t[settings] = ordinarySettings;
             t.erase(profile / kEarlierTemplateSetting);
             t.erase(templates / "VovediVoda.ott");
         }},
        {"LibreOffice never started: the profile is prepared with the template as the default",
         [](Machine& m) { fs::remove_all(m.root / "home/.config/libreoffice"); }, plain, Success(),
         [](Machine&, Tree& t) { t[settings] = "VovediVoda.ott the default"; }},
        {"the fonts folder a dangling link",
         [](Machine& m) {
             fs::create_directories(m.root / fonts.parent_path());
             // The fonts folder becomes a link to a missing path, so copying the first font fails
             // with NotFound and the link itself stays in the tree.
             fs::create_symlink(m.root / "gone", m.root / fonts);
         },
         plain, Incomplete(InstallPart::Fonts, FileAction::Copy, u"NurvelSans.ttf", FailureKind::NotFound),
         [](Machine& m, Tree& t) {
             for (const char* font : fontFiles)
                 t.erase(fonts / font);
             t.erase("home/.config/fontconfig/conf.d/65-traditional-arabic.conf");
             t[fonts] = "-> " + (m.root / "gone").string();
         }},
        {"a medium folder named with a backslash and a byte that is not UTF-8",
         [](Machine& m) {
             // Qt cannot name this folder, which is why the destructor walks with std::filesystem;
             // extract moves each expected entry to the new folder name.
             m.medium = m.root / "a\\b \xe9";
             fs::rename(m.root / "setup", m.medium);
         },
         plain, Success(),
         [](Machine&, Tree& t) {
             for (const char* name : sourceFiles)
                 t[fs::path("a\\b \xe9") / name] = t.extract(fs::path("setup") / name).mapped();
         }},
        {"the disk full while a font is written", [](Machine&) {},
         [](Machine& m) { return m.Install(FailingOn("Dizever.ttf", ENOSPC)); },
         Incomplete(InstallPart::Fonts, FileAction::Copy, u"Dizever.ttf", FailureKind::NoSpace),
         [](Machine&, Tree& t) {
             t.erase(fonts / "Dizever.ttf");
             t.erase("home/.config/fontconfig/conf.d/65-traditional-arabic.conf");
         }},
        {"the disk full while Normal.dot is written, then a rerun",
         [](Machine& m) {
             Write(m.root / templates / "Normal.dot", "user's template");
             // The report names VovediVoda.dot, the source of the copy, and the user's Normal.dot
             // keeps its contents. The rerun then keeps that file as OldNormal.dot.
             QCOMPARE(m.Install(FailingOn("Normal.dot", ENOSPC)),
                      Incomplete(InstallPart::Template, FileAction::Copy, u"VovediVoda.dot", FailureKind::NoSpace));
             QCOMPARE(Read(m.root / templates / "Normal.dot"), "user's template");
         },
         plain, Success(), [](Machine&, Tree& t) { t[templates / "OldNormal.dot"] = "user's template"; }},
        {"the disk full while the Writer template is written, then a rerun",
         [](Machine& m) {
             // A failed Writer template leaves neither the file nor changed settings, so the rerun
             // can complete the ordinary installation.
             QCOMPARE(m.Install(FailingOn("VovediVoda.ott", ENOSPC)),
                      Incomplete(InstallPart::Template, FileAction::Copy, u"VovediVoda.ott", FailureKind::NoSpace));
             QVERIFY(!fs::exists(m.root / templates / "VovediVoda.ott"));
             QCOMPARE(Read(m.root / settings), ordinarySettings);
         },
         plain, Success(), asInstalled},
        {"a medium without the Writer template: the Word template is Writer's default",
         [](Machine& m) { fs::remove(m.root / "setup/VovediVoda.ott"); }, plain, Success(),
         [](Machine&, Tree& t) {
             t.erase("setup/VovediVoda.ott");
             t.erase(templates / "VovediVoda.ott");
             t[settings] = "FirstRun kept, Normal.dot the default";
         }},
        {"an earlier installation made the Word template the default: the user's own choice stays kept",
         [](Machine& m) {
             // The user's own default is inserted before the closing tag, and the Writer template
             // is moved off the medium, so the first run makes Normal.dot the default. Moving it
             // back lets the second run make it the default while keeping Mine.ott.
             std::string ownDefault = ordinarySettings;
             ownDefault.insert(ownDefault.rfind("</oor:items>"), usersDefaultItem);
             Write(m.root / settings, ownDefault);
             fs::rename(m.root / "setup/VovediVoda.ott", m.root / "VovediVoda.ott");
             QCOMPARE(m.Install(), Success());
             QCOMPARE(m.Files()[settings], "FirstRun kept, Normal.dot the default");
             fs::rename(m.root / "VovediVoda.ott", m.root / "setup/VovediVoda.ott");
         },
         plain, Success(),
         [](Machine&, Tree& t) {
             t[profile / kEarlierTemplateSetting] = "earlier default kept: <value>file:///home/u/Mine.ott</value>";
         }},
        {"an installer killed while writing Normal.dot, then a rerun",
         [](Machine& m) {
             Write(m.root / templates / "Normal.dot", "user's template");
             // The child copies with a writer that kills it halfway through. _exit skips the test
             // framework's cleanup in the child. The parent checks that the child died by a signal
             // and that Normal.dot is unchanged.
             const pid_t child = fork();
             if (child == 0) {
                 LinuxFileSystem files(m.Paths(), {}, FailingOn("Normal.dot", 0));
                 files.CopyFileReplacing(PathText(m.root / "setup/VovediVoda.dot"),
                                         PathText(m.root / templates / "Normal.dot"));
                 _exit(0);
             }
             int status = 0;
             waitpid(child, &status, 0);
             QVERIFY(WIFSIGNALED(status));
             QCOMPARE(Read(m.root / templates / "Normal.dot"), "user's template");
         },
         plain, Success(), [](Machine&, Tree& t) { t[templates / "OldNormal.dot"] = "user's template"; }},
        {"an office running on the profile: nothing touched, the user asked to close it, then Yes again",
         [](Machine& m) { Write(m.root / templates / "Normal.dot", "user's template"); },
         [](Machine& m) {
             // Held in an optional so the office can be ended by reset() before the second
             // Install.
             std::optional<Office> office(std::in_place, m.root);
             const Shown shown = m.Install();
             // Any other result is prefixed, so a failure shows that it came from the run made
             // while the office was open.
             if (shown != Shown{Page::Consent, Q(kWordRunningCaption)})
                 return Shown{shown.page, QStringLiteral("while the office ran: ") + shown.text};
             // Only the medium, the lock file, the user's Normal.dot and the unchanged settings
             // may exist; any other file means something was touched.
             Tree untouched = m.Medium();
             untouched.insert({{"home/.cache/glyphinstall.lock", ""},
                               {templates / "Normal.dot", "user's template"},
                               {settings, ordinarySettings}});
             if (m.Files() != untouched)
                 return Shown{Page::Consent, QStringLiteral("something was touched while the office ran")};
             office.reset();
             return m.Install();
         },
         Success(), [](Machine&, Tree& t) { t[templates / "OldNormal.dot"] = "user's template"; }},
        {"settings the user cannot read: named, and the profile left as it was",
         [](Machine& m) { fs::permissions(m.root / settings, fs::perms::owner_write); }, plain,
         Incomplete(InstallPart::Template, FileAction::Read, u"registrymodifications.xcu", FailureKind::Denied),
         untouchedProfile},
        {"empty settings: named, and the profile left as it was", [](Machine& m) { Write(m.root / settings, ""); },
         plain,
         Incomplete(InstallPart::Template, FileAction::Read, u"registrymodifications.xcu", FailureKind::Malformed),
         [](Machine& m, Tree& t) {
             untouchedProfile(m, t);
             t[settings] = "";
         }},
        {"settings cut off: named, and the profile left as it was",
         [](Machine& m) { Write(m.root / settings, ordinarySettings.substr(0, ordinarySettings.size() / 2)); },
         plain,
         Incomplete(InstallPart::Template, FileAction::Read, u"registrymodifications.xcu", FailureKind::Malformed),
         [](Machine& m, Tree& t) {
             untouchedProfile(m, t);
             t[settings] = ordinarySettings.substr(0, ordinarySettings.size() / 2);
         }},
        {"private settings stay private", [](Machine& m) { fs::permissions(m.root / settings, fs::perms(0600)); },
         [](Machine& m) {
             // The mode is checked after installing, and any change is reported through the text
             // so that the comparison fails.
             const Shown shown = m.Install();
             if (fs::status(m.root / settings).permissions() != fs::perms(0600))
                 return Shown{Page::Success, QStringLiteral("settings mode changed")};
             return shown;
         },
         Success(), asInstalled},
        {"a default the user chose after the first installation is kept by the next, numbered",
         [](Machine& m) {
             // The default the user chooses after the first run is kept by the second run under
             // the number-2 name, separate from the first run's kept file.
             QCOMPARE(m.Install(), Success());
             std::string chosen = ordinarySettings;
             chosen.insert(chosen.rfind("</oor:items>"), usersDefaultItem);
             Write(m.root / settings, chosen);
         },
         plain, Success(),
         [](Machine&, Tree& t) {
             t[profile / EarlierTemplateSettingName(2)] =
                 "earlier default kept: <value>file:///home/u/Mine.ott</value>";
         }},
        {"only a Flatpak LibreOffice: template and alias where it reads them",
         [](Machine& m) {
             // Only the Flatpak profile exists; each expected profile file, and the fontconfig
             // file, is moved under flatpakConfig with extract.
             fs::remove_all(m.root / "home/.config/libreoffice");
             Write(m.root / flatpakConfig / settings.lexically_relative("home/.config"), ordinarySettings);
         },
         plain, Success(),
         [](Machine&, Tree& t) {
             for (const fs::path& file : {fs::path(settings), profile / kEarlierTemplateSetting,
                                          templates / "Normal.dot", templates / "VovediVoda.ott",
                                          fs::path("home/.config/fontconfig/conf.d/65-traditional-arabic.conf")})
                 t[flatpakConfig / file.lexically_relative("home/.config")] = t.extract(file).mapped();
         }},
        {"unopkg failing: said so, the rest installed",
         [](Machine& m) { Write(m.medium / "glyphboard.oxt", "zip"); },
         [](Machine& m) { return m.Install(WriteBlock, [](const QStringList&) { return false; }); },
         Shown{Page::Incomplete, Q(std::u16string(kIncompleteHeading) + u'\n'
                                   + PartNotInstalledLine(InstallPart::OfficeComponent,
                                                          FailureText(FileAction::AddComponent, u"glyphboard.oxt",
                                                                      FailureKind::Other)))},
         [](Machine&, Tree& t) { t["setup/glyphboard.oxt"] = "zip"; }},
        // The wizard waits for the other to end, and says so.
        {"two installers at once: the second touches nothing",
         [](Machine& m) { Write(m.root / templates / "Normal.dot", "user's template"); },
         [](Machine& m) {
             // first holds the lock until the lambda returns, so the wizard's whole run meets a
             // held lock.
             LinuxFileSystem first(m.Paths(), {});
             if (!first.LockInstallation())
                 qFatal("no lock");
             return m.Install();
         },
         Shown{Page::Consent, Q(kWaitingCaption)},
         [](Machine& m, Tree& t) {
             // The whole tree is replaced: besides the medium, only the lock file, the user's
             // Normal.dot and the unchanged settings may exist.
             t = {{"home/.cache/glyphinstall.lock", ""},
                  {templates / "Normal.dot", "user's template"},
                  {settings, ordinarySettings}};
             for (const char* name : sourceFiles)
                 t[fs::path("setup") / name] = name;
         }},
    };
    return scenarios;
}

} // namespace

class TestLinuxInstallation : public QObject {
    Q_OBJECT

private slots:
    // Each row carries only the index into Scenarios(), and the scenario's name becomes the row
    // name.
    void scenario_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(Scenarios().size()); ++i)
            QTest::newRow(Scenarios()[i].name) << i;
    }

    void scenario()
    {
        QFETCH(int, index);
        const Scenario& scenario = Scenarios()[index];
        Machine machine;
        scenario.prepare(machine);
        // A QCOMPARE inside a prepare lambda returns only from the lambda, so the failure is
        // checked here before installing.
        if (QTest::currentTestFailed())
            return;
        // Built after prepare, because adjust can depend on the machine, for example on root for
        // the dangling link.
        Tree expected = machine.Installed();
        scenario.adjust(machine, expected);

        QCOMPARE(scenario.install(machine), scenario.shown);
        const Tree tree = machine.Files();
        // Compares each expected path on its own first, so that a failure names the file; the
        // final whole-tree comparison then also catches extra files.
        for (const auto& [path, contents] : expected)
            QCOMPARE(QString::fromStdString(tree.contains(path) ? tree.at(path) : "(missing) " + path.string()),
                     QString::fromStdString(contents));
        QCOMPARE(tree, expected);
    }

    // Two installations with the user's own choice of default between them:
    // restoring puts her choice back, not the state before the first.
    void restoringPutsTheLatestKeptChoiceBack()
    {
        Machine machine;
        QCOMPARE(machine.Install(), Success());
        std::string chosen = ordinarySettings;
        chosen.insert(chosen.rfind("</oor:items>"), usersDefaultItem);
        Write(machine.root / settings, chosen);
        // Mode 0600 is set so the test can check that restoring keeps the mode of the settings.
        fs::permissions(machine.root / settings, fs::perms(0600));
        QCOMPARE(machine.Install(), Success());
        QCOMPARE(machine.Files()[settings], "FirstRun kept, VovediVoda.ott the default");
        // The last page says where her choice is kept and how to restore it.
        const QString note = machine.lastPageNote;
        QVERIFY2(note.contains(QString::fromStdString((machine.root / profile).string())), qPrintable(note));
        QVERIFY2(note.contains(QStringLiteral("glyphboard-earlier-template*.xcu")), qPrintable(note));
        QVERIFY2(note.contains(QStringLiteral("Glyphinstall --restore-writer-default")), qPrintable(note));

        // Restoring uses the number-2 file, the one the second run kept, and writes the user's
        // chosen settings back byte for byte.
        QCOMPARE(RestoreWriterDefault(machine.root / profile),
                 std::optional<fs::path>(machine.root / profile / EarlierTemplateSettingName(2)));
        QCOMPARE(Read(machine.root / settings), chosen);
        QCOMPARE(fs::status(machine.root / settings).permissions(), fs::perms(0600));
    }

    // Only the palette stays executable, and the program files land under
    // their Linux names beside the fonts the file manager is shown.
    void programsAndFontsInTheUsersFolders()
    {
        Machine machine;
        std::vector<fs::path> refreshed;
        // The callback records each folder the installer asks to refresh.
        LinuxFileSystem files(machine.Paths(), [&](const fs::path& folder) { refreshed.push_back(folder); });
        LinuxSystemProbe probe(machine.root / "setup");
        RecordingDesktop desktop;
        PlatformSteps steps = LinuxSteps(files);
        WizardWindow window(probe, steps, desktop);
        window.show();
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Command3")), Qt::LeftButton);
        QVERIFY(window.findChild<QWidget*>(QStringLiteral("Picture4"))->isVisible());

        const fs::path fontsFolder = machine.root / fonts;
        // Expects four refresh requests, all for the fonts folder, and a single request to show
        // that folder on the desktop.
        QCOMPARE(refreshed, std::vector<fs::path>(4, fontsFolder));
        QCOMPARE(desktop.explored, std::vector<std::u16string>{PathText(fontsFolder)});
        const auto executable = [&](const fs::path& file) {
            return (fs::status(machine.root / file).permissions() & fs::perms::owner_exec) != fs::perms::none;
        };
        // Only Glyphboard keeps the owner execute bit; Docpush.exe and the installed Normal.dot
        // must not have it.
        QVERIFY(executable(install / "Glyphboard"));
        QVERIFY(!executable(install / "Docpush.exe"));
        QVERIFY(!executable(templates / "Normal.dot"));
    }
};

QTEST_MAIN(TestLinuxInstallation)
#include "test_linux_installation.moc"
