/*
 * Turns recordsets into rich text through two methods of frmRtf, the record of a meeting and the
 * list of sources, and checks the wording, the bold type and stored golden documents. A common
 * fixture installs the progress window and removes it again; the two fixtures built on it fill the
 * tables and supply a recordset whose column names become the captions. The linked records are not
 * in that recordset: the report finds them through the source's ID, so tbQuellenBezug must be
 * filled before the call. The result is read from the sink as plain text and from the text control
 * as a document.
 */
#include "core/Module1_settings.h"
#include "core/Module1_state.h"
#include "core/Navigation_progress.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core_ui/RichTextSink.h"
#include "reports/frmAusgabeStop.h"
#include "reports/frmRtf.h"
#include "testsupport/TestDb.h"
#include "reports/tests/CatalogueDbTest.h"

#include <QApplication>
#include <QTextBlock>
#include <gtest/gtest.h>

namespace {

// A source-report test: the progress window installed, the archive of the
// catalogue tests.
class SourceReportTest : public CatalogueDbTest
{
protected:
    void SetUp() override
    {
        CatalogueDbTest::SetUp();
        if (!IsSkipped())
            frmAusgabeStop::install();
    }
    // The window is hidden before its installation is cleared, and both happen before the base
    // takes down what it set up. This also runs after a skipped SetUp, so it must not rely on the
    // window having been installed.
    void TearDown() override
    {
        Navigation::hideProgress();
        Navigation::installProgressWindow({});
        CatalogueDbTest::TearDown();
    }
};

class MeetingReportTest : public SourceReportTest
{
protected:
    void SetUp() override
    {
        SourceReportTest::SetUp();
        // The base's early return ends only its own SetUp, so the skip has to be asked for again
        // before the inserts.
        if (IsSkipped())
            return;
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgKNr) VALUES (1, 'Nordfeld', '4711')"));
        // The feature without a number has the lower Sort1 and so comes first in the expected
        // text, as an empty entry before the comma. Feature 3 has no link and must not appear.
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1) VALUES (1, '12', 1, 2), "
                  "(2, '', 1, 1), (3, '99', 1, 3)"));
        execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr) VALUES (10, '100', 1)"));
        execRaw(u("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr) VALUES (20, '3', 10)"));
        execRaw(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr) VALUES (30, '3', 1)"));
        execRaw(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheSchnittNr) VALUES "
                  "(40, '12', 30)"));
        execRaw(u("INSERT INTO tbBauphase (BauPhaseID, Bezeichnung) VALUES (50, 'Phase A')"));
        // Source 7: two features (one without a number), a single find, an
        // area; source 8: only a building phase; source 9: nothing.
        execRaw(u("INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) VALUES "
                  "(7, 1, 391), (7, 2, 391), (7, 20, 395), (7, 40, 396), (8, 50, 397)"));
        Navigation::setAktAsgID(1);
    }
    // A meeting's rows as the meeting window gives them.
    static Recordset meeting(int source, const QString &lage)
    {
        // The links take the place of the QuelleID column, between Objektbezeichnung and Datum.
        // QuelleID itself, AsgZeit and the empty Befunde leave no line in the text.
        return Navigation::executeSQL(
            u("SELECT AsgKNr AS #[Fundstellenkennziffer]#, AsgTxt AS #[Objektbezeichnung]#, "
              "%1 AS QuelleID, AsgZeit, '2024-04-03' AS #[Datum]#, '%2' AS #[Lage]#, "
              "'' AS #[Befunde]# FROM tbAusgrab WHERE AsgID = 1")
                .arg(source)
                .arg(lage));
    }
};

TEST_P(MeetingReportTest, TheLinkedRecordsOfTheSourceStandOnceUnderTheirBoldCaption)
{
    // Numbers of one kind are joined by a comma behind one label, and each further kind starts a
    // new line with a tab. Finds and areas carry their parent's number in front, as in 100-3 and
    // 3-12. Without links the caption is left out as well.
    struct Case
    {
        int source;
        const char *links;
    } cases[] = {
        {7, "Lage und Befunde:\tBefund: , 12\r\n\tEinzelfund: 100-3\r\n\tFläche/Profil: 3-12\r\n"},
        {8, "Lage und Befunde:\tPhase: Phase A\r\n"},
        {9, ""},
    };
    for (const Case &c : cases) {
        frmRtf doc;
        // The lower-case start shows that the report capitalises the first letter of the text, and
        // the second line that it does so only there.
        Recordset rs = meeting(c.source, u("am hang\r\nzweite Zeile"));
        EXPECT_TRUE(doc.RTFBesprechungAusgabe(rs, u("3")));
        // The meeting report closes the recordset it is given, so a caller can't go on reading
        // from it.
        EXPECT_FALSE(rs.isOpen());
        const QString text = doc.sink().plainText();
        EXPECT_EQ(text.toStdString(),
                  QString(u("Besprechung Nummer 3\r\n\r\n\r\nFundstellenkennziffer: \t4711\r\n\r\n"
                     "Objektbezeichnung: \tNordfeld\r\n\r\n") +
                   QString::fromUtf8(c.links) +
                   u("Datum: \t2024-04-03\r\n\r\nLage \r\nAm hang\r\nzweite Zeile\r\n\r\n\r\n\r\n"))
                      .toStdString());
        if (c.source == 7)
            expectGolden("meeting_record", *doc.rtfTextControl->document());
        if (*c.links) {
            // The plain text has two characters for a line end where the document counts one
            // position. Without this folding each line before the match would shift the cursor by
            // one.
            const QString flat = QString(text).replace(u("\r\n"), u("\n"));
            QTextCursor cur(doc.rtfTextControl->document());
            // The format at a cursor is that of the character before it, so the position has to be
            // one past the first letter of the caption.
            cur.setPosition(int(flat.indexOf(u("Lage und"))) + 1);
            EXPECT_TRUE(cur.charFormat().fontWeight() >= QFont::Bold);
            // The first kind's label, after the caption and its tab.
            cur.setPosition(int(flat.indexOf(u("Befunde:\t"))) + 10);
            EXPECT_FALSE(cur.charFormat().fontWeight() >= QFont::Bold);
        }
    }
}

TEST_P(MeetingReportTest, LinkLabelsFollowTheConfiguredTerms)
{
    // Writing the setting alone is not enough; the labels follow the terms once they are loaded
    // again.
    ASSERT_TRUE(Module1::Write_INI(u("NameConvention"), u("Fläche"), u("Planum")));
    ASSERT_TRUE(Module1::loadNameConvention());
    frmRtf doc;
    Recordset rs = meeting(7, QString());
    doc.RTFBesprechungAusgabe(rs, u("1"));
    EXPECT_TRUE(doc.sink().plainText().contains(u("\tPlanum/Profil: 3-12\r\n")));
    // The loaded terms belong to Module1 and outlive this fixture, so the usual word is put back
    // for the tests that follow.
    ASSERT_TRUE(Module1::Write_INI(u("NameConvention"), u("Fläche"), u("Fläche")));
    Module1::loadNameConvention();
}

TEST_P(MeetingReportTest, AnEmptyMeetingSaysSo)
{
    frmRtf doc;
    // No excavation has ID 0 here, so the recordset is open but has no row.
    Recordset rs = Navigation::executeSQL(u("SELECT AsgTxt FROM tbAusgrab WHERE AsgID = 0"));
    // The answer is queued before the call, because the message box appears while the report is
    // running.
    script({u("msgbox: OK")});
    const int from = mark();
    EXPECT_FALSE(doc.RTFBesprechungAusgabe(rs, u("1")));
    EXPECT_EQ(textsSince(from), QStringList{u("Keine Datensätze vorhanden!")});
    EXPECT_EQ(doc.sink().plainText(), QString());
}

SEDIMO_DB_BACKENDS(MeetingReportTest);

} // namespace

// ------------------------------------------------------------------ source list

namespace {

class SourceListTest : public SourceReportTest
{
protected:
    void SetUp() override
    {
        SourceReportTest::SetUp();
        if (IsSkipped())
            return;
        exec(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit) VALUES (1, 'Nordfeld', 1)"));
        exec(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr) VALUES (1, '12', 1)"));
        exec(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr) VALUES (30, '3', 1)"));
        exec(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheSchnittNr) VALUES "
               "(40, '12', 30)"));
        // This is the category both sources point to; the query joins it to show the word Foto
        // instead of the number.
        lookup(9201, u("Foto"), 6);
        // Source 1: a photo with its thumbnail, a two-line description, links
        // to a feature and an area; source 2: no origin, a description, no
        // links, no thumbnail.
        thumb(u("AT.jpg"), Qt::red);
        // The description and origin of source 1 begin in lower case to show the capitals the
        // report sets. The NULL fields of source 2 test that an absent value leaves out its line.
        exec(u("INSERT INTO tbQuelle (QuelleID, BezName, QuellenKatID, Laufwerk, Pfad, Name, "
               "Beschreibung, Herkunft, Groesse, AsgNr, Sort1) VALUES "
               "(1, 'Planum 3', 9201, '', '', 'A.jpg', 'blick nach Norden\r\nvom Profil', "
               "'grabung', '1200 x 800', 1, 1), "
               "(2, 'Profilzeichnung', 9201, '', '', 'B.jpg', 'Blatt 4', NULL, NULL, 1, 2)"));
        exec(u("INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) VALUES "
               "(1, 1, 391), (1, 40, 396)"));
        Navigation::setAktAsgID(1);
    }
    // The search window's output columns for the sources.
    static Recordset sources()
    {
        // The description is not among these columns; the report looks it up by the ID. The left
        // join keeps a source whose category is unknown.
        return Navigation::executeSQL(
            u("SELECT BezName AS #[Bezeichnung]#, Herkunft AS #[Herkunft]#, Groesse AS "
              "#[Größe]#, AuswahlKategorie AS #[Kategorie]#, QuelleID AS #[ID]#, "
              "tbAusgrab.AsgZeit, tbQuelle.Sort1, tbQuelle.Sort2, tbQuelle.Sort3, "
              "tbAusgrab.AsgTxt FROM (tbQuelle INNER JOIN tbAusgrab ON tbAusgrab.AsgID = "
              "tbQuelle.AsgNr) LEFT JOIN tbAuswahl ON tbAuswahl.AuswahlID = "
              "tbQuelle.QuellenKatID ORDER BY tbQuelle.Sort1"));
    }
};

TEST_P(SourceListTest, EachSourceWithItsLinesLinksAndThumbnailAsGolden)
{
    struct Case
    {
        const char *golden;
        bool thumbs;
        const char *firstLine;
    } cases[] = {
        {"source_list_thumbs_first_line", true, "Gefiltert nach: Kategorie = Foto"},
        {"source_list", false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.golden);
        frmRtf doc;
        Recordset rs = sources();
        EXPECT_TRUE(doc.RTFQuellenAusgabe(rs, c.thumbs, QString::fromUtf8(c.firstLine)));
        // The caller's recordset stays open.
        EXPECT_TRUE(rs.isOpen());
        expectGolden(c.golden, *doc.rtfTextControl->document());
        const QString text = doc.sink().plainText();
        // The first line is an empty string in the second case, and then no filter line may stand
        // at the top.
        EXPECT_EQ(text.startsWith(u("Gefiltert nach: ")), *c.firstLine != 0);
        EXPECT_EQ(text.contains(u("Bild:")), c.thumbs);
        EXPECT_TRUE(text.contains(u("Inhalt:\tBefund: 12\r\n\tFläche/Profil: 3-12\r\n")))
            << text.toStdString();
        // The description stands above the origin; without an origin alone.
        EXPECT_TRUE(text.contains(u("Beschreibung: \tBlick nach Norden\r\n\tvom Profil\r\n"
                                    "Herkunft: \tGrabung\r\n")));
        // The NULL origin and size of source 2 leave neither a caption nor a gap, so the category
        // follows the description directly.
        EXPECT_TRUE(text.contains(u("Beschreibung: \tBlatt 4\r\nKategorie: \tFoto\r\n")));
    }
}

TEST_P(SourceListTest, AnIdThatIsNoNumberGoesToTheErrorReporter)
{
    frmRtf doc;
    // The name is passed off as the ID, so the report gets Planum 3 where it needs a number.
    Recordset rs = Navigation::executeSQL(
        u("SELECT BezName AS #[Bezeichnung]#, Herkunft AS #[Herkunft]#, BezName AS #[ID]# "
          "FROM tbQuelle ORDER BY QuelleID"));
    script({u("error: 2")});
    const int from = mark();
    EXPECT_FALSE(doc.RTFQuellenAusgabe(rs, false, QString()));
    EXPECT_EQ(kindsSince(from), QStringList{u("error")});
    // The first name is written before the origin's description fails.
    EXPECT_TRUE(doc.sink().plainText().contains(u("Bezeichnung: \tPlanum 3\r\n")));
    // The control must be usable again even when the report breaks off on an error.
    EXPECT_TRUE(doc.rtfTextControl->isEnabled());
}

SEDIMO_DB_BACKENDS(SourceListTest);

} // namespace
