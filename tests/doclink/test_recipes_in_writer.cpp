// Every recipe of the guide clicked by hand: the palette window's own cells,
// clicked with the mouse on the offscreen platform, type through the
// LibreOffice link into a headless Writer with the insertion component, and
// what the guide says to type is typed at the insertion point as the
// keyboard types it, raised with Writer's superscript where the guide says
// to raise it. The document must then hold exactly what the finder's ready
// expression of that recipe types into a fresh document: the same text in
// the same fonts, raised where it is raised. The steps are read from the
// ready expressions' own table, the one the guide is made from.

#include "Form1.h"
#include "HeadlessOffice.h"
#include "LibreOfficeDocumentLink.h"
#include "Panels.h"
#include "ReadyExpressions.h"

#include <QFile>
#include <QTest>
#include <QWindow>

#include <optional>

using doclink::testing::HeadlessOffice;
using doclink::testing::HeadlessOfficeOptions;
using doclink::testing::Paragraph;

namespace {

// One row of the table: its steps, each a cell or strip control to click
// (with the panel it lies on) or a text to type, on the line or raised.
struct Step {
    QString panel; // empty for a strip cell or a text
    QString control;
    QString text;
    bool raised = false;
};

QList<QList<Step>> ReadRecipes()
{
    QFile file(QStringLiteral(GLYPHBOARD_EXPRESSIONS));
    QList<QList<Step>> recipes;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return recipes;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        QList<Step>& steps = recipes.emplace_back();
        for (const QString& piece : line.split(QLatin1Char('\t')).mid(3)) {
            const QString kind = piece.section(QLatin1Char(' '), 0, 0);
            const QString index = piece.section(QLatin1Char(' '), 1);
            if (piece.startsWith(QLatin1String("text:")))
                steps.append({{}, {}, piece.mid(5)});
            else if (piece.startsWith(QLatin1String("raised:")))
                steps.append({{}, {}, piece.mid(7), true});
            else if (kind == QLatin1String("Strip"))
                steps.append({{}, QStringLiteral("Label2_") + index, {}});
            else
                steps.append({kind, QStringLiteral("Label1_") + index, {}});
        }
    }
    return recipes;
}

// The button that shows `panel`'s cells.
QString ButtonOf(const QString& panel)
{
    for (const palette::PanelDesign& design : palette::kPanels)
        if (panel == QLatin1String(design.name))
            return QLatin1String(design.button);
    return {};
}

// The document as runs of one font and position each, a paragraph break as
// a run of its own.
std::vector<doclink::TextRun> Runs(const std::vector<Paragraph>& document)
{
    std::vector<doclink::TextRun> runs;
    const std::vector<Paragraph> merged = doclink::testing::Merged(document);
    for (std::size_t p = 0; p < merged.size(); ++p) {
        if (p > 0)
            runs.push_back({u"\r", doclink::kTextFont});
        for (const auto& portion : merged[p])
            runs.push_back({portion.text, portion.complexFont, portion.raised});
    }
    return runs;
}

QString Show(const std::vector<doclink::TextRun>& runs)
{
    QStringList shown;
    for (const doclink::TextRun& run : runs)
        shown << QString::fromStdU16String(u"[" + run.text + u"] in " + run.font + (run.raised ? u" raised" : u""));
    return shown.join(QStringLiteral(" | "));
}

} // namespace

class TestRecipesInWriter : public QObject {
    Q_OBJECT

    std::optional<HeadlessOffice> office_;
    std::optional<doclink::LibreOfficeDocumentLink> link_;
    std::optional<palette::Form1> form_;
    QList<QList<Step>> recipes_;

    void click(const QString& name)
    {
        auto* control = form_->findChild<QWidget*>(name);
        QVERIFY2(control, qPrintable(name));
        QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, {},
                          control->mapTo(&*form_, control->rect().center()));
    }

private slots:
    void initTestCase()
    {
        office_.emplace("recipes-test", HeadlessOfficeOptions{.withExtension = true});
        office_->Start();
        doclink::LibreOfficeDocumentLink::Options options;
        options.pipeName = office_->PipeName();
        link_.emplace(options);
        form_.emplace(*link_, [] {});
        form_->Load();
        QVERIFY(QTest::qWaitForWindowExposed(&*form_));
        recipes_ = ReadRecipes();
        QCOMPARE(recipes_.size(), int(palette::ReadyExpressions().size()));
    }

    void cleanupTestCase()
    {
        form_.reset();
        link_.reset();
        office_.reset();
    }

    void clickedAsTheGuideShowsTypesTheFindersExpression_data()
    {
        QTest::addColumn<int>("row");
        for (int row = 0; row < int(palette::ReadyExpressions().size()); ++row)
            QTest::newRow(qPrintable(QString::fromStdU16String(palette::ReadyExpressions()[row].name))) << row;
    }

    void clickedAsTheGuideShowsTypesTheFindersExpression()
    {
        QFETCH(int, row);
        const palette::Expression& expression = palette::ReadyExpressions()[row];

        office_->CloseDocuments();
        office_->OpenBlankDocument();
        QString panel = QLatin1String(palette::kPanels[0].name);
        click(ButtonOf(panel));
        for (const Step& step : recipes_.value(row)) {
            if (step.raised) {
                office_->TypeRaisedAtCursor(step.text.toStdU16String());
                continue;
            }
            if (!step.text.isEmpty()) {
                office_->TypeAtCursor(step.text.toStdU16String());
                continue;
            }
            if (!step.panel.isEmpty() && step.panel != panel) {
                panel = step.panel;
                click(ButtonOf(panel));
            }
            click(step.control);
        }
        const std::vector<doclink::TextRun> clicked = Runs(office_->Paragraphs());

        office_->CloseDocuments();
        office_->OpenBlankDocument();
        link_->TypeRuns(expression.runs, expression.name);
        const std::vector<doclink::TextRun> found = Runs(office_->Paragraphs());

        QVERIFY2(found == expression.runs, qPrintable(QStringLiteral("the finder typed ") + Show(found)));
        QVERIFY2(clicked == found, qPrintable(QStringLiteral("clicked: ") + Show(clicked)
                                              + QStringLiteral("\nfinder: ") + Show(found)));
    }
};

QTEST_MAIN(TestRecipesInWriter)
#include "test_recipes_in_writer.moc"
