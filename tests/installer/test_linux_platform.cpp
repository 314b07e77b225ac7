#include "AtomicFile.h"
#include "HomeOwner.h"
#include "LinuxFileSystem.h"
#include "LinuxPaths.h"
#include "LinuxSystemProbe.h"
#include "SystemFacts.h"
#include "WriterProfile.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include <cerrno>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace installer;
using namespace installer::xdg;
namespace fs = std::filesystem;

Q_DECLARE_METATYPE(FailureKind)

namespace {

const LinuxPaths samplePaths{"/h/fonts", "/h/lo/user/template", "/h/Nurvel", "/h/fontconfig", "/h/lock"};

QString Q(const std::u16string& text)
{
    return QString::fromStdU16String(text);
}

void Write(const fs::path& path, const std::string& contents)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}

std::string Read(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

std::vector<std::string> Names(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A writer that fails with the error once `limit` bytes have been written.
BlockWriter FailingAfter(std::size_t limit, int error)
{
    return [limit, error, written = std::size_t(0)](int fd, const char* data, std::size_t size) mutable -> ssize_t {
        if (written >= limit) {
            errno = error;
            return -1;
        }
        const ssize_t count = WriteBlock(fd, data, std::min(size, limit - written));
        written += std::size_t(count);
        return count;
    };
}

} // namespace

class TestLinuxPlatform : public QObject {
    Q_OBJECT

private slots:
    // Each place of the plan is one of the user's XDG folders or
    // LibreOffice's profile, whatever the item's scope; the places only
    // Windows has are none.
    void placesAreTheUsersFolders_data()
    {
        QTest::addColumn<int>("place");
        QTest::addColumn<QString>("folder"); // empty: no such place
        QTest::newRow("templates") << int(Place::TemplatesFolder) << "/h/lo/user/template";
        QTest::newRow("fonts") << int(Place::FontsFolder) << "/h/fonts";
        QTest::newRow("font settings") << int(Place::FontSettingsFolder) << "/h/fontconfig";
        QTest::newRow("program") << int(Place::ProgramFolder) << "/h/Nurvel";
        QTest::newRow("office profile") << int(Place::OfficeProfile) << "/h/lo/user";
        QTest::newRow("start menu") << int(Place::StartMenu) << "";
        QTest::newRow("Word's options") << int(Place::WordOptions) << "";
        QTest::newRow("installed programs") << int(Place::InstalledPrograms) << "";
    }

    void placesAreTheUsersFolders()
    {
        QFETCH(int, place);
        QFETCH(QString, folder);
        LinuxFileSystem files(samplePaths, {});
        for (Scope scope : {Scope::Machine, Scope::User}) {
            const std::optional<std::u16string> found = files.PlaceFolder(Place(place), scope, {});
            QCOMPARE(found ? Q(*found) : QString(), folder);
        }
    }

    void probeNamesTheInstallersFolder_data()
    {
        QTest::addColumn<QString>("linuxPath");
        QTest::newRow("folder") << "/tmp/setup";
        QTest::newRow("root") << "/";
        QTest::newRow("Arabic name") << "/media/قرص";
    }

    void probeNamesTheInstallersFolder()
    {
        QFETCH(QString, linuxPath);
        const fs::path path(linuxPath.toStdU16String());
        QCOMPARE(Q(LinuxSystemProbe(path).InstallerFolder()), linuxPath);
        QCOMPARE(PathOfText(LinuxSystemProbe(path).InstallerFolder()), path);
    }

    void failureKinds_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<FailureKind>("kind");
        // Nothing on Linux is taken for a file held open by the word processor.
        const std::pair<std::vector<int>, FailureKind> kinds[] = {
            {{EACCES, EPERM, EROFS}, FailureKind::Denied},
            {{ENOSPC, EDQUOT, EFBIG}, FailureKind::NoSpace},
            {{ENOENT, ENOTDIR}, FailureKind::NotFound},
            {{ETXTBSY, EBUSY, EEXIST, EISDIR, EIO}, FailureKind::Other},
        };
        for (const auto& [errors, kind] : kinds)
            for (int error : errors)
                QTest::addRow("%s", strerror(error)) << error << kind;
    }

    void failureKinds()
    {
        QFETCH(int, error);
        QFETCH(FailureKind, kind);
        QCOMPARE(FailureKindOf(error), kind);
    }

    void foldersFollowTheEnvironment_data()
    {
        QTest::addColumn<QByteArray>("dataHome");
        QTest::addColumn<QByteArray>("configHome");
        QTest::addColumn<QString>("fonts");
        QTest::addColumn<QString>("templates");
        QTest::addColumn<QString>("install");
        QTest::newRow("defaults") << QByteArray() << QByteArray() << "/home/u/.local/share/fonts"
                                  << "/home/u/.config/libreoffice/4/user/template"
                                  << "/home/u/.local/share/Nurvel";
        QTest::newRow("XDG folders") << QByteArray("/x/data") << QByteArray("/x/config") << "/x/data/fonts"
                                     << "/x/config/libreoffice/4/user/template"
                                     << "/x/data/Nurvel";
        QTest::newRow("relative XDG folders are ignored")
            << QByteArray("data") << QByteArray("config") << "/home/u/.local/share/fonts"
            << "/home/u/.config/libreoffice/4/user/template"
            << "/home/u/.local/share/Nurvel";
    }

    void foldersFollowTheEnvironment()
    {
        QFETCH(QByteArray, dataHome);
        QFETCH(QByteArray, configHome);
        QFETCH(QString, fonts);
        QFETCH(QString, templates);
        QFETCH(QString, install);

        const QByteArray home = qgetenv("HOME");
        qputenv("HOME", "/home/u");
        dataHome.isNull() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", dataHome);
        configHome.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", configHome);
        const LinuxPaths paths = LinuxPaths::FromEnvironment();
        qputenv("HOME", home);

        QCOMPARE(QString::fromStdString(paths.fontsFolder.string()), fonts);
        QCOMPARE(QString::fromStdString(paths.templatesFolder.string()), templates);
        QCOMPARE(QString::fromStdString(paths.installFolder.string()), install);
    }

    void probeReportsLinuxAsAnUnknownWindows()
    {
        LinuxSystemProbe probe("/tmp/setup");
        QCOMPARE(Q(OsVersionName(probe)), "Unknown Windows system");
        QCOMPARE(Q(WindowsFolder(probe)), "C:\\WINDOWS");
        QVERIFY(!LoginName().empty());
        QCOMPARE(Q(CurrentUserName(probe)), Q(LoginName()));
        QCOMPARE(probe.UserNameBuffer().size(), kProbeBufferLength);
        QCOMPARE(Q(probe.InstallerFolder()), "/tmp/setup");
    }

    // The operations' failures, on real files below a temporary folder.
    void fileOperations()
    {
        QTemporaryDir temp;
        const fs::path root = temp.path().toStdString();
        LinuxPaths paths{root / "fonts", root / "lo/user/template", root / "share/Nurvel"};
        std::vector<fs::path> refreshed;
        LinuxFileSystem files(paths, [&](const fs::path& folder) { refreshed.push_back(folder); });
        const auto in = [&](const fs::path& folder, std::u16string_view name) {
            return files.PathIn(PathText(folder), name);
        };
        const fs::path source = root / "setup";
        Write(root / "setup/a.ttf", "font");
        Write(root / "setup/b.dot", "font");

        const auto kindOf = [](auto operation) -> std::optional<FailureKind> {
            try {
                operation();
            } catch (const FileError& error) {
                return error.kind();
            }
            return std::nullopt;
        };
        const std::optional<FailureKind> none;

        // The fonts folder is made on the first copy into it; registering
        // the font, not the copy, refreshes its cache.
        QCOMPARE(kindOf([&] { files.CopyFileReplacing(in(source, u"a.ttf"), in(paths.fontsFolder, u"a.ttf")); }),
                 none);
        QVERIFY(fs::is_regular_file(root / "fonts/a.ttf"));
        QVERIFY(refreshed.empty());
        QCOMPARE(kindOf([&] { files.RegisterFont(in(paths.fontsFolder, u"a.ttf")); }), none);
        QCOMPARE(refreshed, std::vector<fs::path>{root / "fonts"});
        QVERIFY(files.SameContents(in(source, u"a.ttf"), in(source, u"b.dot")));
        QVERIFY(!files.SameContents(in(source, u"a.ttf"), in(source, u"missing")));

        QCOMPARE(kindOf([&] { files.CopyFileReplacing(in(source, u"missing"), in(paths.fontsFolder, u"m.ttf")); }),
                 FailureKind::NotFound);
        QCOMPARE(kindOf([&] { files.CopyFileReplacing(in(source, u"a.ttf"), in(paths.installFolder, u"a.ttf")); }),
                 FailureKind::NotFound); // no install folder yet
        QCOMPARE(kindOf([&] { files.CopyFileReplacing(in(source, u"a.ttf"), in(root / "elsewhere", u"a.ttf")); }),
                 FailureKind::NotFound);
        // Without LibreOffice's profile the templates folder is made with
        // the profile's folders, for LibreOffice's first start.
        QCOMPARE(kindOf([&] { files.TestFolderExists(PathText(paths.templatesFolder)); }), none);
        QVERIFY(fs::is_directory(paths.templatesFolder));
        // Something else in its place is no folder.
        fs::remove(paths.templatesFolder);
        Write(paths.templatesFolder, "a file");
        QCOMPARE(kindOf([&] { files.TestFolderExists(PathText(paths.templatesFolder)); }), FailureKind::NotFound);

        // The install folder is made with the folders above it, once.
        QCOMPARE(kindOf([&] { files.CreateFolder(PathText(paths.installFolder)); }), none);
        QVERIFY(fs::is_directory(paths.installFolder));
        QCOMPARE(kindOf([&] { files.CreateFolder(PathText(paths.installFolder)); }), FailureKind::Other);
        QCOMPARE(kindOf([&] { files.TestFolderExists(PathText(paths.installFolder)); }), none);
        QCOMPARE(refreshed.size(), size_t(1));
    }
    // Run as root with the HOME of another user (sudo -E), the installer
    // finds the folder that is not root's before it writes anything.
    void foldersOfAnotherUserAreFound_data()
    {
        QTest::addColumn<QString>("foreign");
        QTest::newRow("all root's own") << QString();
        QTest::newRow("the home another user's") << QStringLiteral("home");
        QTest::newRow("only the data folder another user's") << QStringLiteral("home/.local/share");
        QTest::newRow("only the cache another user's") << QStringLiteral("home/.cache");
    }

    void foldersOfAnotherUserAreFound()
    {
        if (::geteuid() != 0)
            QSKIP("needs root to give folders to another user");
        QFETCH(QString, foreign);
        QTemporaryDir temp;
        const fs::path root = temp.path().toStdString();
        const fs::path home = root / "home";
        for (const char* folder : {".local/share", ".config", ".cache"})
            fs::create_directories(home / folder);
        if (!foreign.isEmpty())
            QCOMPARE(::chown((root / foreign.toStdString()).c_str(), 65534, 65534), 0);
        const LinuxPaths paths{home / ".local/share/fonts", home / ".config/libreoffice/4/user/template",
                               home / ".local/share/Nurvel", home / ".config/fontconfig/conf.d",
                               home / ".cache/glyphinstall.lock"};
        const std::optional<fs::path> expected =
            foreign.isEmpty() ? std::nullopt : std::optional<fs::path>(root / foreign.toStdString());
        QCOMPARE(FolderOfAnotherUser(paths, home), expected);
    }

    // Every byte of a Linux name survives the trip through the
    // installation's UTF-16 paths, and a backslash stays no separator.
    void namesRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("ASCII") << QByteArray("setup");
        QTest::newRow("Arabic") << QByteArray("قرص التثبيت");
        QTest::newRow("Latin-1 bytes") << QByteArray("d\xe9j\xe0");
        QTest::newRow("backslash") << QByteArray("a\\b\\\\c");
        QTest::newRow("U+F05C itself") << QByteArray("x\xef\x81\x9cy");
        QTest::newRow("overlong and surrogate encodings") << QByteArray("\xc0\xaf\xed\xa0\x80");
        QTest::newRow("cut sequence at the end") << QByteArray("ab\xd8");
    }

    void namesRoundTrip()
    {
        QFETCH(QByteArray, name);
        const std::string bytes = name.toStdString();
        const std::u16string text = Utf16Name(bytes);
        QVERIFY(text.find(u'\\') == std::u16string::npos);
        QCOMPARE(QByteArray::fromStdString(NativeName(text)), name);

        const fs::path folder = fs::path("/media") / bytes / "setup";
        LinuxFileSystem files(samplePaths, {});
        QCOMPARE(PathOfText(files.PathIn(PathText(folder), u"VovediVoda.dot")), folder / "VovediVoda.dot");
    }

    // A copy that fails part-way leaves the destination as it was and no
    // temporary file behind; a finished one has ordinary permissions.
    void copiesAreAtomic()
    {
        QTemporaryDir temp;
        const fs::path root = temp.path().toStdString();
        const std::string big(200000, 'f');
        Write(root / "medium/font.ttf", big);
        Write(root / "medium/program", "a program");
        fs::permissions(root / "medium/font.ttf",
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        fs::permissions(root / "medium/program", fs::perms::owner_read | fs::perms::owner_exec);
        Write(root / "home/font.ttf", "the earlier font");
        const mode_t savedMask = ::umask(022);

        for (const int error : {ENOSPC, EIO}) {
            try {
                CopyAtomically(root / "medium/font.ttf", root / "home/font.ttf", Placement::Replace,
                               FailingAfter(131072, error));
                QFAIL("the copy did not fail");
            } catch (const fs::filesystem_error& failure) {
                QCOMPARE(failure.code().value(), error);
                QCOMPARE(failure.path1(), root / "home/font.ttf");
            }
            QCOMPARE(Read(root / "home/font.ttf"), "the earlier font");
            QCOMPARE(Names(root / "home"), std::vector<std::string>{"font.ttf"});
        }

        CopyAtomically(root / "medium/font.ttf", root / "home/font.ttf", Placement::Replace);
        CopyAtomically(root / "medium/program", root / "home/program", Placement::Replace);
        ::umask(savedMask);
        QCOMPARE(Read(root / "home/font.ttf"), big);
        QCOMPARE(fs::status(root / "home/font.ttf").permissions(), fs::perms(0644));
        QCOMPARE(fs::status(root / "home/program").permissions(), fs::perms(0755));

        // A new name never replaces what is there, a link to nowhere included.
        fs::create_symlink(root / "nowhere", root / "home/link");
        for (const char* taken : {"font.ttf", "link"}) {
            QVERIFY_THROWS_EXCEPTION(fs::filesystem_error, CopyAtomically(root / "medium/program",
                                                                          root / "home" / taken, Placement::New));
        }
        QCOMPARE(Read(root / "home/font.ttf"), big);
        QVERIFY(fs::is_symlink(root / "home/link"));
        QCOMPARE(Names(root / "home"), (std::vector<std::string>{"font.ttf", "link", "program"}));
    }

    // An ordinary profile has no template folder until a template is saved,
    // and a user who never started LibreOffice has no profile at all: either
    // way the folder is made, and what the profile holds stays.
    void templatesFolderIsMadeWhereMissing()
    {
        for (const bool profileThere : {true, false}) {
            QTemporaryDir temp;
            const fs::path root = temp.path().toStdString();
            LinuxPaths paths{root / "fonts", root / "lo/user/template", root / "Nurvel"};
            LinuxFileSystem files(paths, {});
            if (profileThere)
                Write(root / "lo/user/registrymodifications.xcu", "settings");
            files.TestFolderExists(*files.PlaceFolder(Place::TemplatesFolder, Scope::User, {}));
            QVERIFY(fs::is_directory(paths.templatesFolder));
            QCOMPARE(Names(root / "lo/user"),
                     profileThere ? (std::vector<std::string>{"registrymodifications.xcu", "template"})
                                  : std::vector<std::string>{"template"});
        }
    }

    // The template becomes Writer's default for text documents; the user's
    // earlier choice is kept once, so a later installation does not lose it.
    void writerDefaultTemplate_data()
    {
        const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<oor:items "
                                 "xmlns:oor=\"http://openoffice.org/2001/registry\">\n";
        const std::string other = "<item oor:path=\"/org.openoffice.Office.Common/Misc\"><prop "
                                  "oor:name=\"FirstRun\" oor:op=\"fuse\"><value>false</value></prop></item>\n";
        const std::string usersItem =
            "<item oor:path=\"/org.openoffice.Setup/Office/Factories/org.openoffice.Setup:Factory[&apos;com.sun."
            "star.text.TextDocument&apos;]\"><prop oor:name=\"ooSetupFactoryTemplateFile\" "
            "oor:op=\"fuse\"><value>file:///home/u/Mine.ott</value></prop></item>";
        QTest::addColumn<QByteArray>("profile"); // empty: no registrymodifications.xcu yet
        QTest::addColumn<QByteArray>("earlierValue");
        QTest::addColumn<QByteArray>("kept"); // must survive unchanged
        QTest::newRow("no settings yet") << QByteArray() << QByteArray("<value/>") << QByteArray();
        QTest::newRow("other settings") << QByteArray::fromStdString(head + other + "</oor:items>\n")
                                        << QByteArray("<value/>") << QByteArray::fromStdString(other);
        QTest::newRow("the user's own default")
            << QByteArray::fromStdString(head + other + usersItem + "\n</oor:items>\n")
            << QByteArray("<value>file:///home/u/Mine.ott</value>") << QByteArray::fromStdString(other);
    }

    void writerDefaultTemplate()
    {
        QFETCH(QByteArray, profile);
        QFETCH(QByteArray, earlierValue);
        QFETCH(QByteArray, kept);
        QTemporaryDir temp;
        const fs::path user = fs::path(temp.path().toStdString()) / "lo/user";
        fs::create_directories(user / "template");
        if (!profile.isEmpty())
            Write(user / "registrymodifications.xcu", profile.toStdString());
        const fs::path normal = user / "template/Normal dé\xff.dot";

        for (int run = 0; run < 2; ++run)
            SetDefaultWriterTemplate(user, normal);

        const QByteArray written = QByteArray::fromStdString(Read(user / "registrymodifications.xcu"));
        const QByteArray url = QByteArray::fromStdString(FileUrl(normal));
        QVERIFY(url.endsWith("/lo/user/template/Normal%20d%C3%A9%FF.dot"));
        QCOMPARE(written.count("ooSetupFactoryTemplateFile"), 1);
        QVERIFY(written.contains("<value>" + url + "</value></prop></item>\n</oor:items>"));
        QVERIFY(written.contains(kept));
        QVERIFY(!written.contains("Mine.ott"));
        const QByteArray earlier = QByteArray::fromStdString(Read(user / kEarlierTemplateSetting));
        QVERIFY(earlier.contains("ooSetupFactoryTemplateFile\" oor:op=\"fuse\">" + earlierValue + "</prop>"));
    }

    // One installer at a time per user: the lock is the kernel's, so a
    // second holder is refused until the first lets go.
    void oneInstallationAtATime()
    {
        QTemporaryDir temp;
        LinuxPaths paths = samplePaths;
        paths.lockFile = fs::path(temp.path().toStdString()) / "cache/glyphinstall.lock";
        LinuxFileSystem first(paths, {});
        LinuxFileSystem second(paths, {});
        QVERIFY(first.LockInstallation());
        QVERIFY(!second.LockInstallation());
        first.UnlockInstallation();
        QVERIFY(second.LockInstallation());
    }
};

QTEST_APPLESS_MAIN(TestLinuxPlatform)
#include "test_linux_platform.moc"
