// Every line of the wizard's texts shows whole in its label: the wrapped
// text, in the label's own font, is no taller than the label, and a label
// of one line is wide enough for it. Measured on the window itself, with
// the fonts this machine gives it.

#include "InstallationTexts.h"
#include "InstallerFakes.h"
#include "WizardLayout.h"
#include "WizardWindow.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTest>

using installer::testing::FakeFileSystem;
using installer::testing::FixedProbe;
using installer::testing::RecordingDesktop;
using installer::wizard::WizardWindow;

namespace {

struct Wizard {
    FixedProbe probe;
    FakeFileSystem files;
    installer::PlatformSteps steps = files.Steps();
    RecordingDesktop desktop;
    WizardWindow window{probe, steps, desktop};
};

QString Text(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

class TestWizardTextFits : public QObject {
    Q_OBJECT

private slots:
    // Each label with a text: its caption from the layout tables, and the
    // consent label also with the captions the installation puts there.
    void textFits_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        for (const auto& container : installer::wizard::kContainers)
            for (const auto& control : container.controls)
                if (control.kind == installer::wizard::Kind::Label && control.caption[0] != u'\0')
                    QTest::newRow(control.name) << control.name << Text(control.caption);
        QTest::newRow("Label3 copying fonts") << "Label3" << Text(installer::kCopyingFontsCaption);
        QTest::newRow("Label3 word processor running") << "Label3" << Text(installer::kWordRunningCaption);
        QTest::newRow("Label3 another installation") << "Label3" << Text(installer::kBusyCaption);
        QTest::newRow("Label3 waiting for another installation") << "Label3" << Text(installer::kWaitingCaption);
        QTest::newRow("Label3 program folder refused")
            << "Label3"
            << Text(installer::FailureText(installer::FileAction::CreateFolder, u"c:\\Nurvel",
                                           installer::FailureKind::NotOwn));
    }
    void textFits()
    {
        QFETCH(QString, label);
        QFETCH(QString, text);
        Wizard wizard;
        auto* widget = wizard.window.findChild<QLabel*>(label);
        QVERIFY(widget);
        widget->setText(text);

        // What QLabel paints: the text laid out in the contents rectangle
        // with the label's alignment, wrapped where the label wraps.
        const QRect box = widget->contentsRect();
        const int flags = int(widget->alignment()) | (widget->wordWrap() ? int(Qt::TextWordWrap) : 0);
        const QRect needed = QFontMetrics(widget->font()).boundingRect(box, flags, text);
        if (needed.height() > box.height() || needed.width() > box.width())
            qWarning("%s needs %dx%d pixels, has %dx%d", qPrintable(label), needed.width(), needed.height(),
                     box.width(), box.height());
        QVERIFY(needed.height() <= box.height());
        QVERIFY(needed.width() <= box.width());
    }
};

QTEST_MAIN(TestWizardTextFits)
#include "test_wizard_text_fits.moc"
