/*
 * Checks the text and the character formats that frmRtf writes for the photo log and the generic
 * list. The tests build disconnected recordsets with rows(), hand them to an output method and
 * read the result from the document's sink as plain text or, for colours and weights, through a
 * text cursor. The output methods close the recordset they are given, so another run needs a new
 * one. The excavation name and the feature numbers come from tables filled in SetUp, and the
 * current excavation set in Navigation selects the name.
 */
#include "core/FieldValue.h"
#include "core/Navigation_progress.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "core_ui/RichTextSink.h"
#include "core_ui/OutputRun.h"
#include "reports/frmAusgabeStop.h"
#include "reports/frmRtf.h"
#include "testsupport/TestDb.h"

#include <QApplication>
#include <QTextBlock>
#include <gtest/gtest.h>

namespace {

struct Column
{
    const char *name;
    QMetaType::Type type;
};

// A recordset of the given columns and rows, standing on its first row.
Recordset rows(const QList<Column> &columns, const QList<QVariantList> &values)
{
    Recordset rs = Recordset::disconnected();
    for (const Column &c : columns)
        rs.appendField(u(c.name), c.type, 255);
    rs.open();
    for (const QVariantList &row : values) {
        rs.addNew();
        // A row may have fewer values than there are columns; the remaining fields stay unset.
        for (int i = 0; i < row.size(); ++i)
            rs.setValue(i, FieldValue::fromVariant(row.at(i)));
        rs.update();
    }
    if (!values.isEmpty())
        rs.moveFirst();
    return rs;
}

// The format of the character at the position.
QTextCharFormat formatAt(frmRtf &doc, int position)
{
    QTextCursor c(doc.rtfTextControl->document());
    // charFormat() returns the format of the character before the cursor, hence the step to
    // position + 1.
    c.setPosition(position + 1);
    return c.charFormat();
}

class ListReportTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip in the base SetUp ends just that function, so it has to be asked for here before
        // the tables are created.
        if (IsSkipped())
            return;
        frmAusgabeStop::install();
        QList<Schema::Table> tables;
        for (const char *name : {"tbAusgrab", "tbBefund", "tbBfnKomplexzuordnung", "tbBfnBauBezug"})
            tables.append(*Schema::table(u(name)));
        createTables(tables);
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (1, 'Nordfeld')"));
        // Sort1 puts 7a before 12, against both the id order and the text order, so the expected
        // (7a), (12) shows that the features are sorted by it.
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, Sort1) VALUES (1, '12', 2), (2, '7a', 1), "
                  "(3, '30', 3)"));
        // Key 5 is used twice: as a complex it leads to features 1 and 2, as a building phase to
        // feature 3. The numbers in the output thus show which table was read.
        execRaw(u("INSERT INTO tbBfnKomplexzuordnung (BfnID, BfnKomplexID) VALUES (1, 5), (2, 5)"));
        execRaw(u("INSERT INTO tbBfnBauBezug (BfnID, BauPhaseID) VALUES (3, 5)"));
        Navigation::setAktAsgID(1);
    }
    void TearDown() override
    {
        Navigation::hideProgress();
        Navigation::installProgressWindow({});
        DbTest::TearDown();
    }
};

TEST_P(ListReportTest, ThePhotoLogWritesItsTitleAndTheFilledColumnsButNeverTheDiaryId)
{
    // Null, empty text and 0 count as not filled, so Bemerkung and the whole second row give no
    // captions, just the blank lines. The first letter of a value is raised (foto 1 to Foto 1),
    // and the text after a line break goes on behind a tab.
    Recordset rs = rows({{"TagebuchID", QMetaType::Int},
                         {"Bezeichnung", QMetaType::QString},
                         {"Beschreibung", QMetaType::QString},
                         {"Bemerkung", QMetaType::QString}},
                        {{4, u("foto 1"), u("Nordprofil\r\nmit Grube"), u("0")},
                         {5, QString(), QVariant(), QString()}});
    frmRtf doc;
    EXPECT_TRUE(doc.FotoBAusgabeRTF(rs));
    EXPECT_FALSE(rs.isOpen());
    EXPECT_EQ(doc.sink().plainText().toStdString(),
              std::string("Fotobuch der Ausgrabung Nordfeld\r\n\r\n\r\n"
                          "Bezeichnung: \tFoto 1\r\nBeschreibung: \tNordprofil\r\n\tmit Grube\r\n"
                          "\r\n\r\n\r\n\r\n"));

    // No excavation has the id 9, so a blank stands for its name and the title ends in two spaces.
    Navigation::setAktAsgID(9);
    Recordset again = rows({{"Bezeichnung", QMetaType::QString}}, {{u("x")}});
    frmRtf other;
    other.FotoBAusgabeRTF(again);
    EXPECT_TRUE(other.sink().plainText().startsWith(u("Fotobuch der Ausgrabung  \r\n")));
}

TEST_P(ListReportTest, TheGenericListFramesTheStatusRedAndBoldAndStressesNames)
{
    Recordset rs = rows({{"Status", QMetaType::QString},
                         {"Objektbezeichnung", QMetaType::QString},
                         {"Typ", QMetaType::QString}},
                        {{u("erfasst"), u("Hügel 3"), u("grab")}});
    frmRtf doc;
    EXPECT_TRUE(doc.RTFAusgabeGenerell(rs, u("Denkmäler und Fundstellen"), false));
    const QString text = doc.sink().plainText();
    EXPECT_EQ(text.toStdString(),
              std::string("Denkmäler und Fundstellen\r\n\r\n\r\n"
                          "Status: \t*** erfasst ***\r\n"
                          "Objektbezeichnung: \tHügel 3\r\nTyp: \tGrab\r\n\r\n\r\n"));
    // Positions in the document count a paragraph break as one.
    const QString flat = QString(text).replace(u("\r\n"), u("\n"));
    const QTextCharFormat status = formatAt(doc, int(flat.indexOf(u("erfasst"))));
    EXPECT_EQ(status.foreground().color(), QColor(255, 0, 0));
    EXPECT_TRUE(status.fontWeight() >= QFont::Bold);
    EXPECT_DOUBLE_EQ(status.fontPointSize(), 13);
    const QTextCharFormat name = formatAt(doc, int(flat.indexOf(u("Hügel"))));
    EXPECT_EQ(name.foreground().color(), QColor(0, 0, 0));
    EXPECT_TRUE(name.fontWeight() >= QFont::Bold);
    EXPECT_DOUBLE_EQ(name.fontPointSize(), 11);
    const QTextCharFormat plain = formatAt(doc, int(flat.indexOf(u("Grab"))));
    EXPECT_FALSE(plain.fontWeight() >= QFont::Bold);
}

TEST_P(ListReportTest, IdColumnsGiveTheFeaturesOfTheComplexOrOfTheBuildingPhase)
{
    // Both cases read the same KomplexID 5, and the title decides where it is looked up: with
    // KOMPLEXE in it the features of the complex come out, with the other title those of the
    // building phase. withExcavation adds the excavation name to the title.
    struct Case
    {
        const char *title;
        bool withExcavation;
        const char *expected;
    } cases[] = {
        {"Liste der KOMPLEXE", false,
         "Liste der KOMPLEXE\r\n\r\n\r\nBefunde: \t(7a), (12)\r\nName: \tA\r\n\r\n\r\n"},
        {"Denkmäler und Fundstellen", true,
         "Denkmäler und Fundstellen der Ausgrabung Nordfeld\r\n\r\n\r\nBefunde: \t(30)\r\nName: "
         "\tA\r\n\r\n\r\n"},
    };
    for (const Case &c : cases) {
        Recordset rs = rows({{"KomplexID", QMetaType::Int}, {"Name", QMetaType::QString}},
                            {{5, u("a")}});
        frmRtf doc;
        EXPECT_TRUE(doc.RTFAusgabeGenerell(rs, QString::fromUtf8(c.title), c.withExcavation));
        EXPECT_EQ(doc.sink().plainText().toStdString(), std::string(c.expected));
    }
    // No features: nothing for the column.
    Recordset none = rows({{"PhaseID", QMetaType::Int}}, {{77}});
    frmRtf empty;
    EXPECT_TRUE(empty.RTFAusgabeGenerell(none, u("Phasen"), false));
    EXPECT_EQ(empty.sink().plainText(), u("Phasen\r\n\r\n\r\n\r\n\r\n"));
}

TEST_P(ListReportTest, AnIdThatIsNoNumberGoesToTheErrorReporterWhoseAnswerDecides)
{
    // Answer 1 skips the field that failed, so row 1 still gives its name; answer 2 ends the
    // output before the first name.
    for (const char *answer : {"error: 1", "error: 2"}) {
        Recordset rs = rows({{"KomplexID", QMetaType::QString}, {"Name", QMetaType::QString}},
                            {{u("x"), u("a")}, {u("5"), u("b")}});
        frmRtf doc;
        script({u(answer)});
        const int from = mark();
        const bool result = doc.RTFAusgabeGenerell(rs, u("Komplexe"), false);
        EXPECT_EQ(kindsSince(from), QStringList{u("error")});
        const QString text = doc.sink().plainText();
        if (QLatin1String(answer) == QLatin1String("error: 1")) {
            // Goes on with the next column and the next row.
            EXPECT_TRUE(result);
            EXPECT_TRUE(text.contains(u("Name: \tA")));
            EXPECT_TRUE(text.contains(u("Name: \tB")));
        } else {
            EXPECT_FALSE(result);
            EXPECT_FALSE(text.contains(u("Name:")));
        }
        EXPECT_FALSE(rs.isOpen());
        // Both ways out must give back what the run took: the text control enabled, the normal
        // cursor and no active output run.
        EXPECT_TRUE(doc.rtfTextControl->isEnabled());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_FALSE(OutputRun::active());
    }
}

TEST_P(ListReportTest, EmptyInputSaysSoAndWritesNothing)
{
    Recordset rs = rows({{"Name", QMetaType::QString}}, {});
    frmRtf doc;
    // One answer per output call, queued in front because the message comes up inside the call.
    script({u("msgbox: OK"), u("msgbox: OK")});
    const int from = mark();
    EXPECT_FALSE(doc.FotoBAusgabeRTF(rs));
    Recordset rs2 = rows({{"Name", QMetaType::QString}}, {});
    EXPECT_FALSE(doc.RTFAusgabeGenerell(rs2, u("Titel"), false));
    EXPECT_EQ(textsSince(from),
              (QStringList{u("Keine Datensätze vorhanden!"), u("Keine Datensätze vorhanden!")}));
    EXPECT_EQ(doc.sink().plainText(), QString());
    EXPECT_FALSE(rs.isOpen());
    EXPECT_FALSE(rs2.isOpen());
}

// The TEST_P tests above get their parameter values here, so the line has to name the fixture they
// use.
SEDIMO_DB_BACKENDS(ListReportTest);

} // namespace
