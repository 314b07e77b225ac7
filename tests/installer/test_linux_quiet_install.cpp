// Glyphinstall --quiet as a deployment script runs it: the real program,
// copied into a temporary installer folder, installing into a temporary
// home with no display and removing itself again (--uninstall --quiet),
// and its exit status, log and stderr for each way the run can end.

#include "OfficeStandIn.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sys/file.h>

namespace fs = std::filesystem;
using installer::testing::Office;

namespace {

const char* const kSourceFiles[] = {"VovediVoda.dot",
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
const fs::path kProfile = "home/.config/libreoffice/4/user";
const fs::path kLockFile = "home/.cache/glyphinstall.lock";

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

// Every file below the folder with its contents, and every folder.
std::map<fs::path, std::string> Tree(const fs::path& folder)
{
    std::map<fs::path, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        tree[fs::relative(entry.path(), folder)] = entry.is_regular_file() ? Read(entry.path()) : "(folder)";
    return tree;
}

// A machine of one user who has started LibreOffice once, and an
// installer folder holding the program under test with small source files.
struct Machine {
    QTemporaryDir temp;
    fs::path root = temp.path().toStdString();
    fs::path log = root / "run.log";

    Machine()
    {
        for (const char* name : kSourceFiles)
            Write(root / "setup" / name, name);
        fs::copy_file(GLYPHINSTALL_PROGRAM, root / "setup/Glyphinstall");
        Write(root / kProfile / "registrymodifications.xcu",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<oor:items "
              "xmlns:oor=\"http://openoffice.org/2001/registry\">\n</oor:items>\n");
    }

    struct Run {
        int status;
        QString errors;
    };

    // The installer as a script starts it: no display, no Qt platform
    // chosen for it, the temporary home as HOME.
    Run Install(const QStringList& arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_DATA_HOME",
                                 "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("HOME"), QString::fromStdString((root / "home").string()));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QString::fromStdString((root / "setup/Glyphinstall").string()), arguments);
        if (!process.waitForFinished(120000))
            return {-1, QStringLiteral("did not end")};
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardError())};
    }
};

class TestLinuxQuietInstall : public QObject {
    Q_OBJECT

private slots:
    // A quiet installation needs no display and ends with 0.
    void installsForTheUserWithoutADisplay()
    {
        Machine machine;
        const Machine::Run run =
            machine.Install({QStringLiteral("--quiet"), QString::fromStdString("--log=" + machine.log.string())});
        QVERIFY2(run.status == 0, qPrintable(run.errors));
        QCOMPARE(QString::fromStdString(Read(machine.root / "home/.local/share/fonts/Vudida.ttf")),
                 QStringLiteral("Vudida.ttf"));
        QCOMPARE(QString::fromStdString(Read(machine.root / "home/.local/share/Nurvel/Glyphboard")),
                 QStringLiteral("Glyphboard"));
        QCOMPARE(QString::fromStdString(Read(machine.root / kProfile / "template/VovediVoda.ott")),
                 QStringLiteral("VovediVoda.ott"));
        const std::string log = Read(machine.log);
        QVERIFY2(log.find("fonts folder (not opened)") != std::string::npos, log.c_str());
        QVERIFY2(log.ends_with("exit code 0: done\n"), log.c_str());
    }

    // Her home, as a desktop user has it: her own default template in
    // LibreOffice, her Normal.dot, her fonts and font settings, among them
    // a Vudida.ttf and an alias file of the installation's names. Installed
    // and removed again (with a later medium installed over the first on
    // the way), the home is as it was, but for her backups: her Normal.dot
    // as OldNormal.dot and her default template's setting, kept beside the
    // profile. Caches do not count.
    void uninstallGivesHerHomeBack_data()
    {
        QTest::addColumn<bool>("upgraded");
        QTest::newRow("installed once") << false;
        QTest::newRow("a later medium installed over it") << true;
    }

    void uninstallGivesHerHomeBack()
    {
        QFETCH(bool, upgraded);
        Machine machine;
        const fs::path home = machine.root / "home";
        Write(machine.root / kProfile / "registrymodifications.xcu",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<oor:items "
              "xmlns:oor=\"http://openoffice.org/2001/registry\">\n<item "
              "oor:path=\"/org.openoffice.Setup/Office/Factories/"
              "org.openoffice.Setup:Factory[&apos;com.sun.star.text.TextDocument&apos;]\"><prop "
              "oor:name=\"ooSetupFactoryTemplateFile\" oor:op=\"fuse\"><value>file:///srv/school/letter.ott</value>"
              "</prop></item>\n<item oor:path=\"/org.openoffice.Office.Common/Misc\"><prop "
              "oor:name=\"FirstRun\" oor:op=\"fuse\"><value>false</value></prop></item>\n</oor:items>\n");
        Write(machine.root / kProfile / "template/Normal.dot", "her Normal.dot");
        Write(home / ".local/share/fonts/Vudida.ttf", "her own Vudida");
        Write(home / ".local/share/fonts/Hers.ttf", "another font of hers");
        Write(home / ".config/fontconfig/conf.d/65-traditional-arabic.conf", "her own alias");
        Write(home / ".config/fontconfig/conf.d/10-hers.conf", "another setting of hers");
        const auto without = [](std::map<fs::path, std::string> tree) {
            std::erase_if(tree, [](const auto& entry) { return entry.first.begin()->string() == ".cache"; });
            return tree;
        };
        auto expected = without(Tree(home));
        expected.erase(kProfile.lexically_relative("home") / "template/Normal.dot");
        expected[kProfile.lexically_relative("home") / "template/OldNormal.dot"] = "her Normal.dot";

        const std::string log = "--log=" + machine.log.string();
        const Machine::Run installed = machine.Install({QStringLiteral("--quiet"), QString::fromStdString(log)});
        QVERIFY2(installed.status == 0, qPrintable(installed.errors));
        QCOMPARE(Read(home / ".local/share/fonts/Vudida.ttf"), std::string("Vudida.ttf"));
        if (upgraded) {
            Write(machine.root / "setup/Vudida.ttf", "a later Vudida.ttf");
            const Machine::Run again = machine.Install({QStringLiteral("--quiet"), QString::fromStdString(log)});
            QVERIFY2(again.status == 0, qPrintable(again.errors));
            QCOMPARE(Read(home / ".local/share/fonts/Vudida.ttf"), std::string("a later Vudida.ttf"));
        }
        const Machine::Run removed = machine.Install(
            {QStringLiteral("--uninstall"), QStringLiteral("--quiet"), QString::fromStdString(log)});
        QVERIFY2(removed.status == 0, qPrintable(removed.errors + QString::fromStdString(Read(machine.log))));

        auto after = without(Tree(home));
        const fs::path kept = kProfile.lexically_relative("home") / "glyphboard-earlier-template.xcu";
        QVERIFY2(after.contains(kept), "the earlier setting was not kept");
        QVERIFY(after[kept].find("file:///srv/school/letter.ott") != std::string::npos);
        after.erase(kept);
        for (const auto& [path, contents] : after)
            QVERIFY2(expected.contains(path) && expected.at(path) == contents, path.c_str());
        for (const auto& [path, contents] : expected)
            QVERIFY2(after.contains(path), path.c_str());
        // Removed once, it finds nothing more to remove.
        const Machine::Run nothing = machine.Install({QStringLiteral("--uninstall"), QStringLiteral("--quiet")});
        QCOMPARE(nothing.status, 8);
    }

    // Each other ending has its status; none of them changes the home, and
    // the log, where one was asked for and the line was accepted, ends with
    // the status and why.
    void otherEndingsChangeNothing_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("situation");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("logEnd"); // empty: no log is written
        QTest::addColumn<QString>("error");  // a line stderr holds
        QTest::newRow("the office running") << QStringList{QStringLiteral("--quiet")} << "office" << 4
                                            << "exit code 4: the word processor is running"
                                            << "";
        QTest::newRow("another installation")
            << QStringList{QStringLiteral("--quiet")} << "locked" << 3 << "exit code 3: another installation"
            << "";
        QTest::newRow("an unknown option")
            << QStringList{QStringLiteral("--quiet"), QStringLiteral("--silent")} << "" << 2 << ""
            << "usage: Glyphinstall [--quiet] [--uninstall] [--log=FILE] | --restore-writer-default";
        QTest::newRow("a Windows switch") << QStringList{QStringLiteral("/quiet")} << "" << 2 << ""
                                          << "Glyphinstall: /quiet: unknown switch";
    }

    void otherEndingsChangeNothing()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, situation);
        QFETCH(int, status);
        QFETCH(QString, logEnd);
        QFETCH(QString, error);
        Machine machine;
        std::optional<Office> office;
        int lock = -1;
        if (situation == QStringLiteral("office")) {
            office.emplace(machine.root);
        } else if (situation == QStringLiteral("locked")) {
            Write(machine.root / kLockFile, "");
            lock = ::open((machine.root / kLockFile).c_str(), O_RDWR);
            QCOMPARE(::flock(lock, LOCK_EX | LOCK_NB), 0);
        }
        const auto before = Tree(machine.root / "home");
        arguments.append(QString::fromStdString("--log=" + machine.log.string()));
        const Machine::Run run = machine.Install(arguments);
        if (lock >= 0)
            ::close(lock);
        QCOMPARE(run.status, status);
        auto after = Tree(machine.root / "home");
        // The lock is taken, empty, before anything else.
        if (!before.contains(fs::path(".cache/glyphinstall.lock")) && !logEnd.isEmpty()) {
            after.erase(".cache/glyphinstall.lock");
            after.erase(".cache");
        }
        for (const auto& [path, contents] : after)
            QVERIFY2(before.contains(path) && before.at(path) == contents, path.c_str());
        for (const auto& [path, contents] : before)
            QVERIFY2(after.contains(path), path.c_str());
        if (logEnd.isEmpty()) {
            QVERIFY(!fs::exists(machine.log));
        } else {
            const std::string log = Read(machine.log);
            const std::string last = log.substr(log.rfind('\n', log.size() - 2) + 1);
            QVERIFY2(QString::fromStdString(last).startsWith(logEnd), log.c_str());
        }
        if (!error.isEmpty())
            QVERIFY2(run.errors.split(QLatin1Char('\n')).contains(error), qPrintable(run.errors));
    }
};

} // namespace

QTEST_GUILESS_MAIN(TestLinuxQuietInstall)
#include "test_linux_quiet_install.moc"
