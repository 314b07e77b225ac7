// The uninstall's plan: which steps, in which order, and what it keeps.

#include "UninstallPlan.h"

#include <QTest>

using namespace installer;

namespace {

QString Q(const std::u16string& text)
{
    return QString::fromStdU16String(text);
}

// A step as one line: "action target".
QStringList Lines(const std::vector<UninstallStep>& steps)
{
    static const char* const names[] = {
        "shortcut",     "cancel-pending",  "font",  "normal-if-products", "file",
        "word-setting", "logon-component", "entry", "uninstaller",        "folder-after-exit"};
    QStringList lines;
    for (const UninstallStep& step : steps)
        lines << (QString(names[static_cast<int>(step.action)]) + " " + Q(step.target)).trimmed();
    return lines;
}

const QStringList kShortcuts{"shortcut Glyphboard.lnk",
                             QString::fromUtf16(u"shortcut \u062f\u0644\u064a\u0644 Glyphboard.lnk")};
const QStringList kFonts{"cancel-pending F:\\Fonts", "font F:\\Fonts\\NurvelSans.ttf",
                         "font F:\\Fonts\\NurvelSansB.ttf", "font F:\\Fonts\\Vudida.ttf",
                         "font F:\\Fonts\\Dizever.ttf"};
const QStringList kTemplates{"normal-if-products T:\\Templates\\Normal.dot", "file T:\\Templates\\VovediVoda.dot"};
const QStringList kProgram{"file c:\\Nurvel\\NurvelT.nrv",          "file c:\\Nurvel\\NurvelV.nrv",
                           "file c:\\Nurvel\\Glyphboard.exe",       "file c:\\Nurvel\\Docpush.exe",
                           "file c:\\Nurvel\\GlyphboardGuide.html", "file c:\\Nurvel\\GlyphboardGuide.pdf",
                           "file c:\\Nurvel\\VovediVoda.dot"};

} // namespace

class TestUninstallPlan : public QObject {
    Q_OBJECT

private slots:
    void plan_data()
    {
        QTest::addColumn<QString>("install");
        QTest::addColumn<QString>("templates");
        QTest::addColumn<QString>("fonts");
        QTest::addColumn<QString>("wordVersions");
        QTest::addColumn<QStringList>("expected");

        // The logon component goes whether the installation was the
        // machine's or a user's: a user's has none to remove. What lets
        // the removal run again goes after everything else: the component,
        // the entry, the uninstaller the entry names, then its folder.
        const QStringList end{"logon-component {5D2E8B31-7A4C-4F19-9E06-B3C1D84A2F57}", "entry",
                              "uninstaller c:\\Nurvel\\Glyphinstall.exe", "folder-after-exit c:\\Nurvel"};
        QTest::newRow("everything, Word 365 set")
            << "c:\\Nurvel\\"
            << "T:\\Templates\\"
            << "F:\\Fonts"
            << "16.0" << kShortcuts + kFonts + kTemplates + QStringList{"word-setting 16.0"} + kProgram + end;
        QTest::newRow("two Words set, in version order")
            << "c:\\Nurvel"
            << "T:\\Templates"
            << "F:\\Fonts\\"
            << "16.0;12.0"
            << kShortcuts + kFonts + kTemplates + QStringList{"word-setting 12.0", "word-setting 16.0"} + kProgram
                   + end;
        // A list item is a whole version: "116.0" is not "16.0".
        QTest::newRow("no Word setting made") << "c:\\Nurvel"
                                              << "T:\\Templates"
                                              << "F:\\Fonts"
                                              << "116.0;12" << kShortcuts + kFonts + kTemplates + kProgram + end;
        QTest::newRow("no fonts or templates recorded") << "c:\\Nurvel"
                                                        << ""
                                                        << ""
                                                        << "" << kShortcuts + kProgram + end;
    }

    void plan()
    {
        QFETCH(QString, install);
        QFETCH(QString, templates);
        QFETCH(QString, fonts);
        QFETCH(QString, wordVersions);
        QFETCH(QStringList, expected);
        const std::vector<UninstallStep> steps =
            PlanUninstall({install.toStdU16String(), templates.toStdU16String(), fonts.toStdU16String(),
                           wordVersions.toStdU16String()});
        QCOMPARE(Lines(steps), expected);
        for (const UninstallStep& step : steps)
            QVERIFY2(!UninstallKeeps(step.target), qPrintable(Q(step.target)));
    }

    void keeps_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("kept");
        QTest::newRow("first backup") << "OldNormal.dot" << true;
        QTest::newRow("numbered backup, full path") << "T:\\Templates\\OldNormal3.dot" << true;
        QTest::newRow("other letter case") << "oldnormal (2).DOT" << true;
        QTest::newRow("the global template") << "Normal.dot" << false;
        QTest::newRow("the product's template") << "VovediVoda.dot" << false;
        QTest::newRow("not a .dot") << "OldNormal.dotm" << false;
        QTest::newRow("backup name in a folder name") << "T:\\OldNormal.dot\\x.dot" << false;
    }

    void keeps()
    {
        QFETCH(QString, name);
        QFETCH(bool, kept);
        QCOMPARE(UninstallKeeps(name.toStdU16String()), kept);
    }
};

QTEST_GUILESS_MAIN(TestUninstallPlan)
#include "test_uninstall_plan.moc"
