/*
 * These tests call the lookup functions of Navigation and Module1 against rows seeded with raw SQL
 * and compare each answer with a fixed text or number. Lookups by id run through one table for a
 * filled row, an absent row and a row of Nulls; searches by number, name, relation or day run on a
 * second set of rows. Where a read is expected to fail, the test first queues an answer for the
 * error dialog, then makes the call, then looks at the queue or the last error report. The archive
 * path, current excavation and current user outlive a test, so the fixture puts them back.
 */
#include "testsupport/TestDb.h"

#include "core/ErrPtnr.h"
#include "core/Module1_settings.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/db/Module1_findlookups.h"
#include "core/db/Navigation_records.h"

#include <QStringList>
#include <functional>

namespace {

// Turns a list result into text so that it fits the same table as the single-value lookups: {501,
// 4} becomes "501|4", and an empty list becomes "".
QString joined(const QList<qint32> &v)
{
    QStringList parts;
    for (qint32 x : v)
        parts << QString::number(x);
    return parts.join(QLatin1Char('|'));
}

// Keeps the static state that the tests change from leaking into later ones. A test may set the
// archive path, the current excavation or the current user without undoing it.
class RecordLookupTest : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        // Saved after the base SetUp has run, so what TearDown brings back is the state as the
        // base class left it.
        m_oldArchive = Module1::quellenarchivPath;
        m_oldAsg = Navigation::aktAsgID();
        m_oldUser = Navigation::aktUserID();
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: first the saved values, then the base class.
        Module1::quellenarchivPath = m_oldArchive;
        Navigation::setAktAsgID(m_oldAsg);
        Navigation::setAktUserID(m_oldUser);
        FullSchemaDbTest::TearDown();
    }

    // Row 501 of every table holds values, row 502 Null in every column read.
    void seedPresentAndNullRows()
    {
        // AsgZeit is a stored 0 here and Null in row 502. The pair separates a real zero, answered
        // as 0, from a scheme never chosen, which is answered as 1.
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgKNr, AsgStadt, AsgTxt, AsgZeit) "
                  "VALUES (501, 'K1', 'Köln', 'Grabung Süd', 0)"));
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgKNr, AsgStadt, AsgTxt, AsgZeit) "
                  "VALUES (502, NULL, NULL, NULL, NULL)"));
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr) VALUES (501, '12a', 7), "
                  "(502, NULL, NULL)"));
        // Burial 501 has two rows and burial 502 has one without a name. istBestattung must say
        // "ja" for both, so what counts is that a row exists, neither how many there are nor what
        // the name holds.
        execRaw(u("INSERT INTO tbBestattungen (BfnID, BestattName) VALUES (501, 'A'), (501, 'B'), "
                  "(502, NULL)"));
        execRaw(u("INSERT INTO tbQuadrant (BfnQuadrantID, BfnQuadrantBezeichnung) "
                  "VALUES (501, 'Q1'), (502, NULL)"));
        execRaw(u("INSERT INTO tbBfnFlaeche (BfnFlaecheID, BfnFlaecheBezeichnung) "
                  "VALUES (501, 'Fl A'), (502, NULL)"));
        execRaw(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, FlaecheSchnittNr, "
                  "FlaecheBemerkung) VALUES (501, 'P1', 2, 501, 'Bem P'), "
                  "(502, NULL, NULL, NULL, NULL)"));
        execRaw(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittBemerkung) "
                  "VALUES (501, 'S1', 'Bem S'), (502, NULL, NULL)"));
        execRaw(u("INSERT INTO tbBauphase (BauPhaseID, Bezeichnung) VALUES (501, 'Phase I'), "
                  "(502, NULL)"));
        execRaw(u("INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexNr) VALUES (501, 'K-3'), "
                  "(502, NULL)"));
        execRaw(u("INSERT INTO tbQuelle (QuelleID, AsgNr, Beschreibung, BezName, Name) "
                  "VALUES (501, 7, 'Zeichnung', 'Z 1', 'z1.jpg'), (502, NULL, NULL, NULL, NULL)"));
        // Row 502 keeps its excavation number and lacks just the picture path, so getFEPath is
        // left with the bare archive folder for it.
        execRaw(u("INSERT INTO tbFndEigenschaftenBild (AuswahlID, EigenschaftAsgNr, "
                  "EigenschaftPicPath) VALUES (501, 7, 'bilder/a.jpg'), (502, 7, NULL)"));
        // Clears the three ids first, so that the users inserted next are the only ones carrying
        // them. User 1 has to exist because getMyUserName falls back to it.
        execRaw(u("DELETE FROM tbUser WHERE UserID IN (1, 501, 502)"));
        // The doubled quote is SQL escaping; the stored text is geh'eim, and the lookup must
        // return it with the single quote.
        execRaw(u("INSERT INTO tbUser (UserID, UserName, UserPwd) VALUES (1, 'admin', 'x'), "
                  "(501, 'anna', 'geh''eim'), (502, NULL, NULL)"));
        execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndAsgNr, FndNr) VALUES (501, 7, 'F12'), "
                  "(502, NULL, NULL)"));
        // The find rows set no excavation of their own: 7 is reached from find 501 through
        // FndGrpNr 501 to FndAsgNr in tbFundGrp. Find 502 does carry a group number, 502, so the
        // Null met on its way to an excavation is the one in the group row.
        execRaw(u("INSERT INTO tbEFund (FndID, FndGrpNr, FndNr, FndMaterial) "
                  "VALUES (501, 501, '3', 4), (502, 502, NULL, NULL)"));
    }

private:
    QString m_oldArchive;
    qint32 m_oldAsg = 0;
    qint32 m_oldUser = 0;
};

// One lookup by id: its call (result as text, lists joined with "|") and
// what it answers for a row with values (501), a missing row (999) and a row
// whose column is Null (502). An error answer goes to the error dialog; the
// test leaves it, and the lookup then hands back its empty value.
struct LookupCase
{
    const char *module;
    // Serves twice: as the trace label of a failing case and as the procedure name expected in the
    // error report. It therefore has to match the name the lookup reports itself under.
    const char *proc;
    // Takes the id as its argument so that one entry can be asked for 501, 999 and 502 in turn.
    std::function<QString(qint32)> call;
    QString present;
    QString missing;
    // Set for getEinzelFndGrpNr alone; the other lookups answer a missing row with a default and
    // no dialog.
    bool missingIsError;
    QString null;
    bool nullIsError;
};

TEST_P(RecordLookupTest, EachLookupAnswersItsFixedValuesForPresentMissingAndNullRows)
{
    seedPresentAndNullRows();
    // getFEPath puts this folder in front of the stored path: "/archiv/quellen/" and
    // "bilder/a.jpg" give "/archiv/quellen/bilder/a.jpg". The closing slash must be part of the
    // setting, as the expected text has no other source for it.
    Module1::quellenarchivPath = u("/archiv/quellen/");
    // A single space, which is not the same answer as "". Several lookups return the space for a
    // missing row and the empty text for a Null column, and the table holds them to that
    // difference.
    const QString blank = u(" ");
    const auto num = [](qint32 v) { return QString::number(v); };
    const auto flag = [](bool v) { return v ? u("ja") : u("nein"); };
    using namespace Navigation;
    // The columns after the call are: present, missing, missing is an error, Null, Null is an
    // error. Defaults differ by lookup and must not be evened out: a missing row gives 1 for the
    // excavation numbers, "0" for getUserName, the name of user 1 for getMyUserName and three
    // elements, " ", 0 and 0, for getFlaecheNr. An excavation number left after a Null error is 0,
    // not 1.
    const QList<LookupCase> cases = {
        {"Navigation", "getAsgKnr", [](qint32 id) { return getAsgKnr(id); }, u("K1"), blank, false, u(""), false},
        {"Navigation", "getAsgCity", [](qint32 id) { return getAsgCity(id); }, u("Köln"), blank, false, u(""), false},
        {"Navigation", "getAsgName", [](qint32 id) { return getAsgName(id); }, u("Grabung Süd"), blank, false, u(""), true},
        {"Navigation", "istBestattung", [&](qint32 id) { return flag(istBestattung(id)); }, u("ja"), u("nein"), false, u("ja"), false},
        {"Navigation", "getBfnAsg", [&](qint32 id) { return num(getBfnAsg(id)); }, u("7"), u("1"), false, u("0"), true},
        // An excavation that never chose its scheme works in scheme 1.
        {"Navigation", "getAsgZeit", [&](qint32 id) { return num(getAsgZeit(id)); }, u("0"), u("1"), false, u("1"), false},
        {"Navigation", "getBfnNr", [](qint32 id) { return getBfnNr(id); }, u("12a"), u(""), false, u(""), true},
        {"Navigation", "getQuadrantName", [](qint32 id) { return getQuadrantName(id); }, u("Q1"), u(""), false, u(""), true},
        {"Navigation", "getBfnFlaecheName", [](qint32 id) { return getBfnFlaecheName(id); }, u("Fl A"), u(""), false, u(""), true},
        {"Navigation", "getFlaecheBemerkung", [](qint32 id) { return getFlaecheBemerkung(id); }, u("Bem P"), blank, false, u(""), false},
        {"Navigation", "getSchnittBemerkung", [](qint32 id) { return getSchnittBemerkung(id); }, u("Bem S"), blank, false, u(""), false},
        {"Navigation", "getMyUserName", [](qint32 id) { return getMyUserName(id, false); }, u("anna"), u("admin"), false, u(""), true},
        {"Navigation", "getUserName", [](qint32 id) { return getUserName(id); }, u("anna"), u("0"), false, u(""), true},
        {"Navigation", "getUserPWD", [](qint32 id) { return getUserPWD(id); }, u("geh'eim"), blank, false, u(""), true},
        {"Navigation", "getQuellAsg", [&](qint32 id) { return num(getQuellAsg(id)); }, u("7"), u("1"), false, u("0"), true},
        {"Navigation", "getQuellBeschreibung", [](qint32 id) { return getQuellBeschreibung(id); }, u("Zeichnung"), u(""), false, u(""), false},
        {"Navigation", "getFEPath", [](qint32 id) { return getFEPath(id); }, u("/archiv/quellen/bilder/a.jpg"), blank, false, u("/archiv/quellen/"), false},
        {"Navigation", "getPhaseName", [](qint32 id) { return getPhaseName(id); }, u("Phase I"), blank, false, u(""), true},
        {"Navigation", "getKomplexName", [](qint32 id) { return getKomplexName(id); }, u("K-3"), blank, false, u(""), true},
        {"Navigation", "getSchnittName", [](qint32 id) { return getSchnittName(id); }, u("S1"), blank, false, u(""), true},
        {"Navigation", "getFlaecheNr", [](qint32 id) { return getFlaecheNr(id).join(QLatin1Char('|')); }, u("P1|2|501"), u(" |0|0"), false, u(""), true},
        {"Module1", "getEinzelFndAsg", [&](qint32 id) { return num(Module1::getEinzelFndAsg(id)); }, u("7"), u("1"), false, u("0"), true},
        {"Module1", "getEinzelFndGrpNr", [](qint32 id) { return joined(Module1::getEinzelFndGrpNr(id)); }, u("501|4"), u(""), true, u(""), true},
        {"Module1", "getEinzelFndName", [](qint32 id) { return Module1::getEinzelFndName(id); }, u("3"), u(""), false, u(""), true},
        {"Module1", "getFndGrpAsg", [&](qint32 id) { return num(Module1::getFndGrpAsg(id)); }, u("7"), u("1"), false, u("0"), true},
        {"Module1", "getFndGrpName", [](qint32 id) { return Module1::getFndGrpName(id); }, u("F12"), u(""), false, u(""), true},
    };
    for (const LookupCase &c : cases) {
        SCOPED_TRACE(c.proc);
        {
            SCOPED_TRACE("row present");
            EXPECT_EQ(c.call(501), c.present);
        }
        // Runs one id with the dialog answer queued beforehand, because the dialog appears while
        // the lookup is still running. Answer 2 leaves the lookup, answer 1 goes on after the
        // failed read.
        const auto check = [&](const char *what, qint32 id, const QString &expected, bool error) {
            SCOPED_TRACE(what);
            if (error)
                script({u("error: 2")});
            EXPECT_EQ(c.call(id), expected);
            // An answer still in the queue means the expected dialog never asked for it, which the
            // returned value alone would not reveal, since "" can come from either way.
            EXPECT_TRUE(dialogs().remaining().isEmpty()) << "no error dialog came";
            if (error) {
                // Looked at just in the error case, where this very call must have filed the
                // report.
                EXPECT_EQ(ErrPtnr::lastReport().modul, QString::fromUtf8(c.module));
                EXPECT_EQ(ErrPtnr::lastReport().proc, QString::fromUtf8(c.proc));
            }
        };
        check("row missing", 999, c.missing, c.missingIsError);
        check("column Null", 502, c.null, c.nullIsError);
    }
}

TEST_P(RecordLookupTest, ContinuingAfterANullReadKeepsWhatStoodBefore)
{
    seedPresentAndNullRows();
    // Going on reads the next element; the Null ones stay empty.
    execRaw(u("UPDATE tbFlaeche SET FlaecheArt = 1 WHERE FlaecheID = 502"));
    // Two answers for two Null reads. Row 502 now holds Null, 1, Null, so the dialog comes for the
    // number and again for the trench, while the kind between them is read normally and keeps its
    // place in the list.
    script({u("error: 1"), u("error: 1")});
    EXPECT_EQ(Navigation::getFlaecheNr(502), QStringList({u(""), u("1"), u("")}));
    script({u("error: 1")});
    EXPECT_EQ(Navigation::getAsgName(502), u(""));
    script({u("error: 1")});
    // The group number 502 is read before the material fails. Going on keeps it and leaves 0 for
    // the Null material, where leaving gave an empty list in the table above.
    EXPECT_EQ(Module1::getEinzelFndGrpNr(502), QList<qint32>({502, 0}));
}

// Covers the ids that are not plain row keys: 0 for phases and complexes, and 0 for the user name.
TEST_P(RecordLookupTest, SpecialIdsOfTheLookups)
{
    seedPresentAndNullRows();
    // Id 0 of phases and complexes is the placeholder, shown as a blank even
    // when a row carries that id.
    execRaw(u("DELETE FROM tbBauphase WHERE BauPhaseID = 0"));
    execRaw(u("DELETE FROM tbBfnKomplex WHERE BfnKomplexID = 0"));
    // The two names are there to be ignored. A lookup that went to the table for id 0 would return
    // "Null-Phase" or "Null-K" instead of the blank.
    execRaw(u("INSERT INTO tbBauphase (BauPhaseID, Bezeichnung) VALUES (0, 'Null-Phase')"));
    execRaw(u("INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexNr) VALUES (0, 'Null-K')"));
    EXPECT_EQ(Navigation::getPhaseName(0), u(" "));
    EXPECT_EQ(Navigation::getKomplexName(0), u(" "));

    Navigation::setAktUserID(501);
    // Id 0 stands for the current user, so the name comes from row 501 set just before.
    EXPECT_EQ(Navigation::getUserName(0), u("anna"));
}

// getMyUserName does more than read: for an id without a row it also rewrites the remembered last
// user.
TEST_P(RecordLookupTest, UnknownLastUserFallsBackToTheFirstAdministrator)
{
    seedPresentAndNullRows();
    Module1::saveLastUser(501);
    EXPECT_EQ(Navigation::getMyUserName(501, false), u("anna"));
    // A known user leaves the remembered number as saveLastUser wrote it.
    EXPECT_EQ(Module1::Read_INI(u("LastUser"), u("UserNr")), u("501"));
    EXPECT_EQ(Navigation::getMyUserName(777, false), u("admin"));
    // User 777 has no row, so the answer is "admin" and the stored number moves from 501 to 1, the
    // id of that user.
    EXPECT_EQ(Module1::Read_INI(u("LastUser"), u("UserNr")), u("1"));
}

// --- Number searches -------------------------------------------------------

class RecordSearchTest : public RecordLookupTest
{
protected:
    // No id is used in two of these tables, so an id returned from the wrong table cannot pass for
    // the right one.
    void seedSearchRows()
    {
        // Number '12a' occurs in excavations 1 and 2. '1201' would match the pattern 12_1 and '7x'
        // the pattern 7%, which shows whether a search treats its text as a pattern.
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr) VALUES "
                  "(11, '12a', 1), (21, '12a', 2), (12, '1201', 1), (13, 'O''Neil', 1), "
                  "(14, '7x', 1), (15, NULL, 1)"));
        execRaw(u("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr) VALUES (31, '5b', 1)"));
        execRaw(u("INSERT INTO tbQuelle (QuelleID, Name, BezName) VALUES (41, 'plan.tif', "
                  "'Plan 1'), (42, 'foto.jpg', NULL)"));
        execRaw(u("INSERT INTO tbFundstellen (FndStID, FndStNr) VALUES (51, 'FS 9')"));
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr) "
                  "VALUES (61, 'schneidet', 20), (62, 'liegt über', 20)"));
        // Relations 71 and 72 are the same kind with the two features swapped, and 73 joins the
        // same features as 71 by another kind. Direction and kind both have to enter the search to
        // tell them apart.
        execRaw(u("INSERT INTO tbStrat (StratID, StratBfnID, StratBezugBfnID, StratAuswahlID) "
                  "VALUES (71, 11, 12, 61), (72, 12, 11, 61), (73, 11, 12, 62)"));
        // The same day is kept for two excavations, so a date alone does not settle which entry is
        // meant.
        execRaw(u("INSERT INTO tbTagebuch (TagebuchID, TagebuchDatum, TagebuchAsg) VALUES "
                  "(81, '2024-03-05 00:00:00', 1), (82, '2024-03-05 00:00:00', 2), "
                  "(83, '2024-03-06 00:00:00', 1)"));
    }
};

TEST_P(RecordSearchTest, SearchesAnswerTheRecordOrZero)
{
    seedSearchRows();
    using namespace Navigation;
    struct Case
    {
        const char *what;
        std::function<QString()> call;
        QString expected;
    };
    const auto num = [](qint32 v) { return QString::number(v); };
    // The second argument picks the direction: 1 goes from number to id, 2 from id to number, and
    // 3 gives a source's designation. bfnNrSuchen takes wildcards, so "7%" finds feature 14 with
    // number '7x'. getBfnID compares the text literally apart from letter case: "12A" finds 11,
    // while "7%" and "12_1" find nothing and give 0.
    const QList<Case> cases = {
        {"feature number of an id", [] { return bfnNrSuchen(u("12"), 2); }, u("1201")},
        {"feature number of a deleted id", [] { return bfnNrSuchen(u("99"), 2); }, u("0")},
        {"feature id of a number", [] { return bfnNrSuchen(u("1201"), 1); }, u("12")},
        {"feature search keeps wildcards", [] { return bfnNrSuchen(u("7%"), 1); }, u("14")},
        {"feature search with an apostrophe", [] { return bfnNrSuchen(u("O'Neil")); }, u("13")},
        {"feature search without a match", [] { return bfnNrSuchen(u("8")); }, u("0")},
        {"single-find number of an id", [] { return fndNrSuchen(u("31"), 2); }, u("5b")},
        {"single-find id of a number", [] { return fndNrSuchen(u("5b"), 1); }, u("31")},
        {"source id of a file name", [] { return QNrSuchen(u("plan.tif"), 1); }, u("41")},
        {"source file name", [] { return QNrSuchen(u("41"), 2); }, u("plan.tif")},
        {"source designation", [] { return QNrSuchen(u("41"), 3); }, u("Plan 1")},
        {"source designation of a missing source", [] { return QNrSuchen(u("49"), 3); }, u("0")},
        {"find spot number", [] { return FndStNrSuchen(51); }, u("FS 9")},
        {"find spot missing", [] { return FndStNrSuchen(59); }, u("0")},
        {"relation", [] { return stratIDSuchen(11, u("schneidet"), 12); }, u("71")},
        {"reverse relation", [] { return stratIDSuchen(12, u("schneidet"), 11); }, u("72")},
        {"other relation kind", [] { return stratIDSuchen(11, u("liegt über"), 12); }, u("73")},
        {"relation missing", [] { return stratIDSuchen(13, u("schneidet"), 11); }, u("0")},
        {"feature id within one excavation", [&] { return num(getBfnID(u("12a"), 2)); }, u("21")},
        {"feature id ignores letter case", [&] { return num(getBfnID(u("12A"), 1)); }, u("11")},
        {"feature id is no pattern", [&] { return num(getBfnID(u("12_1"), 1)); }, u("0")},
        {"feature id: percent is no wildcard", [&] { return num(getBfnID(u("7%"), 1)); }, u("0")},
        {"feature id with an apostrophe", [&] { return num(getBfnID(u("O'Neil"), 1)); }, u("13")},
        {"feature id in another excavation", [&] { return num(getBfnID(u("1201"), 2)); }, u("0")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.call(), c.expected);
    }
    // A number in two excavations: the search over all finds one of them.
    EXPECT_TRUE(QStringList({u("11"), u("21")}).contains(bfnNrSuchen(u("12a"))));
}

TEST_P(RecordSearchTest, DiaryDayOfTheCurrentExcavation)
{
    seedSearchRows();
    Navigation::setAktAsgID(2);
    // The text is day.month.year. Entries 81 and 82 share this day, and the current excavation 2
    // selects 82.
    EXPECT_EQ(Navigation::getTagebuchID(u("05.03.2024")), 82);
    Navigation::setAktAsgID(1);
    EXPECT_EQ(Navigation::getTagebuchID(u("06.03.2024")), 83);
    EXPECT_EQ(Navigation::getTagebuchID(u("07.03.2024")), 0);
    Navigation::setAktAsgID(0);
    // With no excavation chosen the answer is 0, although two entries exist for that day.
    EXPECT_EQ(Navigation::getTagebuchID(u("05.03.2024")), 0);
}

TEST_P(RecordSearchTest, NullOrUnreadableValuesGoToTheErrorDialog)
{
    seedSearchRows();
    // A Null designation cannot be read as text: leaving gives "".
    script({u("error: 2")});
    EXPECT_EQ(Navigation::QNrSuchen(u("42"), 3), u(""));
    EXPECT_EQ(ErrPtnr::lastReport().proc, u("QNrSuchen"));
    // An id that is no number never reaches the statement; going on counts
    // as "no row".
    script({u("error: 1"), u("error: 1")});
    // Put into a condition as it stands, this text would hold for every row and bring back some
    // feature's number; the expected "0" rules that out.
    EXPECT_EQ(Navigation::bfnNrSuchen(u("1 OR 1=1"), 2), u("0"));
    EXPECT_EQ(ErrPtnr::lastReport().proc, u("bfnNrSuchen"));
}

// Parameterized tests run only for fixtures that are instantiated, and a derived fixture does not
// rerun the tests of its base. Each of the two therefore needs its own line.
SEDIMO_DB_BACKENDS(RecordLookupTest);
SEDIMO_DB_BACKENDS(RecordSearchTest);

} // namespace
