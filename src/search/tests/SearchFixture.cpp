/*
 * Fills a test database with a small fixed set of features, find groups, single finds and linked
 * rows, and gives two independent ways to a search result. searchStatement turns criteria into a
 * query on one kind of record and ids runs it, while likeMatches works out in plain C++ whether a
 * text fits a pattern, without asking the database. SetUp has to run first: it creates the tables,
 * collects the INSERT statements in m_rows and executes them in one transaction. fixtureScript
 * then writes the same tables and rows out for the database kind in use.
 */
#include "search/tests/SearchFixture.h"

#include "core/TextLiterals.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "core/db/SqlQuote.h"
#include "search/SearchCriteria.h"

namespace {

// SetUp and fixtureScript both walk this list, so the created tables and the script agree. A table
// named in an INSERT has to be here or its row fails in SetUp, and each name has to be known to
// Schema, because the looked-up pointer is dereferenced at once.
const char *const kTables[] = {"tbBefund",          "tbSchnitt",        "tbSchnittZuordnung",
                               "tbFlaechenZuordnung", "tbStrat",        "tbBefAngabe",
                               "tbAuswahl",         "tbAuswahlTyp",     "tbBauphase",
                               "tbBfnBauBezug",     "tbBfnKomplex",     "tbBfnKomplexzuordnung",
                               "tbFundGrp",         "tbArchiv",         "tbFndZettelMengen",
                               "tbEFund",           "tbFndMasse",       "tbFundDetails",
                               "tbFundRestDetails", "tbMusObj",         "tbMusAusleihe",
                               "tbMusAusstellung",  "tbMusAnforderung", "tbMusAnforderungTxt"};

// A null pointer becomes the bare word Null, so a missing text stays distinct from an empty one
// and from a text such as the "0" in the memo of feature 10. Other values are read as UTF-8 and
// quoted, which keeps O'Brien one literal.
QString text(const char *v)
{
    return v ? Navigation::sqlQuote(QString::fromUtf8(v)) : u("Null");
}

// Puts the value between # signs, the date form of the dialect the other rows are written in. The
// time is optional: RestEingang is given as a bare day, LastChange down to the second. A null
// pointer gives Null, again without delimiters.
QString date(const char *v)
{
    return v ? u("#") + u(v) + u("#") : u("Null");
}

QString num(double v)
{
    return QString::number(v, 'g', 17);
}

// The rows besides features and find groups, in the file database's dialect.
const char *const kOtherRows[] = {
    "INSERT INTO tbAuswahlTyp (AuswahlTypID, AuswahlTypText) VALUES (100, 'Keramik')",
    "INSERT INTO tbAuswahlTyp (AuswahlTypID, AuswahlTypText) VALUES (110, 'Glas')",
    "INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlNr) VALUES (100, 'Grube', 0)",
    "INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlNr) VALUES (101, 'Pfostengrube', 100)",
    "INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlNr) VALUES (102, 'Abfallgrube', 100)",
    "INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlNr) VALUES (110, 'Mauer', 0)",
    "INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlNr) VALUES (200, 'Römisch', 0)",
    "INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlNr) VALUES (201, 'Mittelkaiserzeit', 200)",
    "INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlNr) VALUES (210, 'Mittelalter', 0)",
    "INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlNr) VALUES (300, 'liegt über', 0)",
    "INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlNr) VALUES (301, 'schneidet', 0)",
    "INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlNr) VALUES (961, 'Koordinate', 0)",
    "INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlNr) VALUES (962, 'Tiefe', 0)",
    "INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlNr) VALUES (400, 'Magazin A', 0)",
    "INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlNr) VALUES (401, 'Werkstatt', 0)",
    "INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlNr) VALUES (402, 'Depot O''Brien', 0)",
    "INSERT INTO tbSchnitt (SchnittID, SchnittNr) VALUES (1, 'S1')",
    "INSERT INTO tbSchnitt (SchnittID, SchnittNr) VALUES (2, 'O''3')",
    "INSERT INTO tbSchnitt (SchnittID, SchnittNr) VALUES (3, 'S12')",
    "INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES (1, 1)",
    "INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES (2, 2)",
    "INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES (3, 3)",
    "INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) VALUES (1, 5)",
    "INSERT INTO tbStrat (StratID, StratBfnID, StratBezugBfnID, StratAuswahlID) VALUES (1, 1, 2, 300)",
    "INSERT INTO tbStrat (StratID, StratBfnID, StratBezugBfnID, StratAuswahlID) VALUES (2, 3, 2, 301)",
    "INSERT INTO tbStrat (StratID, StratBfnID, StratBezugBfnID, StratAuswahlID) VALUES (3, 4, 1, 300)",
    // One detail row of feature 3 lies in the box X 1,5..2, Y -3; feature 2
    // has the X in one row and the Y in another.
    "INSERT INTO tbBefAngabe (BfnAngabeID, BfnID, BefAngabe, Wert, XKoord, YKoord, Hoehe) "
    "VALUES (1, 1, 961, Null, 1.5, 3, 10)",
    "INSERT INTO tbBefAngabe (BfnAngabeID, BfnID, BefAngabe, Wert, XKoord, YKoord, Hoehe) "
    "VALUES (2, 1, 962, 2, Null, Null, Null)",
    "INSERT INTO tbBefAngabe (BfnAngabeID, BfnID, BefAngabe, Wert, XKoord, YKoord, Hoehe) "
    "VALUES (3, 2, 961, Null, 1.8, 5, 0)",
    "INSERT INTO tbBefAngabe (BfnAngabeID, BfnID, BefAngabe, Wert, XKoord, YKoord, Hoehe) "
    "VALUES (4, 3, 961, -5, 1.8, -3, 0)",
    "INSERT INTO tbBefAngabe (BfnAngabeID, BfnID, BefAngabe, Wert, XKoord, YKoord, Hoehe) "
    "VALUES (5, 2, 961, Null, 9, -3, 0)",
    "INSERT INTO tbBauphase (BauPhaseID, Bezeichnung) VALUES (1, 'Phase 2')",
    "INSERT INTO tbBauphase (BauPhaseID, Bezeichnung) VALUES (2, 'Phase 3')",
    "INSERT INTO tbBfnBauBezug (BfnID, BauPhaseID) VALUES (1, 1)",
    "INSERT INTO tbBfnBauBezug (BfnID, BauPhaseID) VALUES (4, 2)",
    "INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexNr) VALUES (1, 'K1')",
    "INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexNr) VALUES (2, 'K2')",
    "INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexNr) VALUES (3, 'L1')",
    "INSERT INTO tbBfnKomplexzuordnung (BfnID, BfnKomplexID) VALUES (2, 1)",
    // Archive rows of find groups (FndArt 1): row 2 names no store location
    // 0 in the list, row 4 belongs to a single find.
    "INSERT INTO tbArchiv (FndID, FndArt, RegalPlatzArchiv, KartonNr, ZEB2004, StORestaurierung, "
    "StOSonst, Leihnehmer, mGUID, LastChange) VALUES (1, 1, 'R1', 'Box 7', 400, 401, 402, Null, "
    "'{A0000000-0000-0000-0000-000000000001}', #2026-01-01#)",
    "INSERT INTO tbArchiv (FndID, FndArt, RegalPlatzArchiv, KartonNr, ZEB2004, StORestaurierung, "
    "StOSonst, Leihnehmer, mGUID, LastChange) VALUES (2, 1, 'R2', 'Box 9', 400, 401, 0, Null, "
    "'{A0000000-0000-0000-0000-000000000002}', #2026-01-01#)",
    "INSERT INTO tbArchiv (FndID, FndArt, RegalPlatzArchiv, KartonNr, ZEB2004, StORestaurierung, "
    "StOSonst, Leihnehmer, mGUID, LastChange) VALUES (3, 1, 'R3', 'K8', 400, 401, 402, 'Museum', "
    "'{A0000000-0000-0000-0000-000000000003}', #2026-01-01#)",
    "INSERT INTO tbArchiv (FndID, FndArt, RegalPlatzArchiv, KartonNr, ZEB2004, StORestaurierung, "
    "StOSonst, Leihnehmer, mGUID, LastChange) VALUES (5, 1, 'R5', Null, 400, 401, 402, Null, "
    "'{A0000000-0000-0000-0000-000000000005}', #2026-01-01#)",
    "INSERT INTO tbArchiv (FndID, FndArt, RegalPlatzArchiv, KartonNr, ZEB2004, StORestaurierung, "
    "StOSonst, Leihnehmer, mGUID, LastChange) VALUES (4, 2, 'R4', 'Box 4', 400, 401, 402, Null, "
    "'{A0000000-0000-0000-0000-000000000004}', #2026-01-01#)",
    "INSERT INTO tbFndZettelMengen (FundGrpID, FundZettelKatNr, FndzettelKatMenge) VALUES (1, 0, '3')",
    "INSERT INTO tbFndZettelMengen (FundGrpID, FundZettelKatNr, FndzettelKatMenge) VALUES (1, 1, '5')",
    "INSERT INTO tbFndZettelMengen (FundGrpID, FundZettelKatNr, FndzettelKatMenge) VALUES (2, 0, '0')",
    "INSERT INTO tbFndZettelMengen (FundGrpID, FundZettelKatNr, FndzettelKatMenge) VALUES (3, 0, '')",
    "INSERT INTO tbFndZettelMengen (FundGrpID, FundZettelKatNr, FndzettelKatMenge) VALUES (4, 0, Null)",
    "INSERT INTO tbFndZettelMengen (FundGrpID, FundZettelKatNr, FndzettelKatMenge) VALUES (5, 0, '15')",
    "INSERT INTO tbFndZettelMengen (FundGrpID, FundZettelKatNr, FndzettelKatMenge) VALUES (5, 1, '2')",
    "INSERT INTO tbFndZettelMengen (FundGrpID, FundZettelKatNr, FndzettelKatMenge) VALUES (6, 1, '7')",
    // Single finds: detail entries of the form (300) and function (250)
    // lists, a main entry 500 with its sub entry 501, the name "Spiralfibel"
    // in both lists; restoration steps; measure kinds; loan requirements.
    "INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr, AuswahlNr) VALUES (500, 'Spiralfibel', 300, Null)",
    "INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr, AuswahlNr) VALUES (501, 'Spiralfibel klein', 300, 500)",
    "INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr, AuswahlNr) VALUES (510, 'spiralfibel', 250, Null)",
    "INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr, AuswahlNr) VALUES (520, '1 OR 1=1', 300, Null)",
    "INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr, AuswahlNr) VALUES (521, 'O''Brien', 250, Null)",
    "INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr, AuswahlNr) VALUES (600, 'Reinigung', 0, Null)",
    "INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr, AuswahlNr) VALUES (601, 'Festigung', 0, Null)",
    "INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr, AuswahlNr) VALUES (700, 'Länge', 350, Null)",
    "INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr, AuswahlNr) VALUES (701, 'Breite', 350, Null)",
    "INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr, AuswahlNr) VALUES (800, 'Klima', 0, Null)",
    "INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr, AuswahlNr) VALUES (801, 'Licht', 0, Null)",
    "INSERT INTO tbFundRestDetails (FndDetailFndID, FndDetailAuswahlHauptID, FndDetailAuswahlID) VALUES (1, 0, 600)",
    "INSERT INTO tbFundRestDetails (FndDetailFndID, FndDetailAuswahlHauptID, FndDetailAuswahlID) VALUES (1, 0, 601)",
    "INSERT INTO tbFundRestDetails (FndDetailFndID, FndDetailAuswahlHauptID, FndDetailAuswahlID) VALUES (2, 0, 600)",
    "INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, FndDetailAuswahlID) VALUES (3, 500, 501)",
    "INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, FndDetailAuswahlID) VALUES (4, 0, 500)",
    "INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, FndDetailAuswahlID) VALUES (5, 0, 510)",
    "INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, FndDetailAuswahlID) VALUES (6, 0, 520)",
    "INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, FndDetailAuswahlID) VALUES (7, 0, 521)",
    "INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, FndDetailAuswahlID) VALUES (1, 0, 521)",
    "INSERT INTO tbFndMasse (MasseBezeichnungID, FndMasseFndID, FndMasseWert) VALUES (700, 1, 0)",
    "INSERT INTO tbFndMasse (MasseBezeichnungID, FndMasseFndID, FndMasseWert) VALUES (700, 2, 4.5)",
    "INSERT INTO tbFndMasse (MasseBezeichnungID, FndMasseFndID, FndMasseWert) VALUES (701, 2, 2.5)",
    "INSERT INTO tbFndMasse (MasseBezeichnungID, FndMasseFndID, FndMasseWert) VALUES (701, 3, 0)",
    "INSERT INTO tbFndMasse (MasseBezeichnungID, FndMasseFndID, FndMasseWert) VALUES (700, 4, 12.5)",
    "INSERT INTO tbArchiv (FndID, FndArt, RegalPlatzArchiv, KartonNr, ZEB2004, StORestaurierung, "
    "StOSonst, Leihnehmer, mGUID, LastChange) VALUES (2, 2, 'R6', 'K9', 400, 401, 402, Null, "
    "'{A0000000-0000-0000-0000-000000000006}', #2026-01-01#)",
    // Museum objects 1 (of single find 4), 2 (of find group 1), 3 outside.
    "INSERT INTO tbMusObj (MusObj_ID, MusObj_Bezeichnung, MusObj_FndArt, MusObj_FndID, MusObj_SonstInvNr, "
    "MusObj_Protokoll, MusObj_Museales, MusObj_Extern, LastChange) VALUES (1, 'Fibel O''Brien', 2, 4, "
    "'INV-1', 'restauriert', Null, 0, #2026-03-10 09:00:00#)",
    "INSERT INTO tbMusObj (MusObj_ID, MusObj_Bezeichnung, MusObj_FndArt, MusObj_FndID, MusObj_SonstInvNr, "
    "MusObj_Protokoll, MusObj_Museales, MusObj_Extern, LastChange) VALUES (2, 'Schale', 1, 1, Null, Null, "
    "'Vitrine 3', 0, #2026-03-12 00:00:00#)",
    "INSERT INTO tbMusObj (MusObj_ID, MusObj_Bezeichnung, MusObj_FndArt, MusObj_FndID, MusObj_SonstInvNr, "
    "MusObj_Protokoll, MusObj_Museales, MusObj_Extern, LastChange) VALUES (3, 'Lampe', 2, 99, Null, Null, "
    "Null, 1, #2026-01-01 00:00:00#)",
    "INSERT INTO tbMusAusstellung (MusAus_ID, MusAus_Bezeichnung, MusAus_LN_Adresse, MusAus_LN_Kontakt) "
    "VALUES (1, 'Rom', 'Museum Rom', 'Frau Öztürk')",
    "INSERT INTO tbMusAusstellung (MusAus_ID, MusAus_Bezeichnung, MusAus_LN_Adresse, MusAus_LN_Kontakt) "
    "VALUES (2, 'Bonn', 'Landesmuseum Bonn', Null)",
    "INSERT INTO tbMusAusleihe (MusAusleihe_ID, MusAusleihe_MusObjID, MusAusleihe_AusstellungID, "
    "MusAusleihe_Fertig, MusAusleihe_VWert) VALUES (1, 1, 1, 0, 1500)",
    "INSERT INTO tbMusAusleihe (MusAusleihe_ID, MusAusleihe_MusObjID, MusAusleihe_AusstellungID, "
    "MusAusleihe_Fertig, MusAusleihe_VWert) VALUES (2, 2, 1, 1, 1.5)",
    "INSERT INTO tbMusAusleihe (MusAusleihe_ID, MusAusleihe_MusObjID, MusAusleihe_AusstellungID, "
    "MusAusleihe_Fertig, MusAusleihe_VWert) VALUES (3, 2, 2, 0, 1000)",
    "INSERT INTO tbMusAnforderung (MusAnforderung_AuswahlID, MusAnforderung_AusleihID, "
    "MusAnforderung_AuswahlNr) VALUES (800, 1, 0)",
    "INSERT INTO tbMusAnforderung (MusAnforderung_AuswahlID, MusAnforderung_AusleihID, "
    "MusAnforderung_AuswahlNr) VALUES (801, 1, 0)",
    "INSERT INTO tbMusAnforderung (MusAnforderung_AuswahlID, MusAnforderung_AusleihID, "
    "MusAnforderung_AuswahlNr) VALUES (800, 2, 0)",
    "INSERT INTO tbMusAnforderung (MusAnforderung_AuswahlID, MusAnforderung_AusleihID, "
    "MusAnforderung_AuswahlNr) VALUES (801, 3, 0)",
    "INSERT INTO tbMusAnforderungTxt (MusAnforderung_AuswahlID, MusAnforderung_AusleihID, "
    "MusAnforderung_Txt) VALUES (800, 1, '18 °C, 50 % Feuchte')",
};

} // namespace

// The list is built once and returned by reference, so SetUp inserts the same values a test can
// compute its expectation from. Leading digits of the number stand in sort1, "12a" gives 12, and a
// number that begins with a letter has its digits in sort3, "A7" gives 7; "Öl" has 0 in both. The
// kurz values 101 and 102 name 100 as their AuswahlNr in kOtherRows, so features 1 to 3 belong to
// one main entry.
const QList<SearchFixture::Feature> &SearchFixture::features()
{
    // The change times test the edges of a day: features 4, 1 and 10 lie on the same day at
    // midnight, 14:00 and 23:59:59, while 3 is one second before it and 2 is the first moment
    // after. Other rows hold texts with a meaning of their own in SQL or LIKE, such as a percent
    // sign, an underscore, a backslash or a quote. "Rom " in feature 8 keeps its trailing space,
    // and feature 13 has no number at all.
    static const QList<Feature> rows = {
        {1, "1", 1, "Grube mit Keramik", "Nord", 100, 200, 100, 200, 1, 0, "2026-03-10 14:00:00"},
        {2, "2", 1, "O'Brien fand es", nullptr, 101, 201, 150, 250, 2, 0, "2026-03-11 00:00:00"},
        {3, "12a", 1, nullptr, nullptr, 102, 210, 1100, 1200, 12, 0, "2026-03-09 23:59:59"},
        {4, "15", 2, "öllampe im Schutt", "Süd", 110, 0, 0, 0, 15, 0, "2026-03-10 00:00:00"},
        {5, "A7", 2, "Pfad C:\\Fundort", "West", 0, 200, 1150, 1300, 0, 7, "2026-02-01 08:00:00"},
        {6, "B9", 2, "100% sicher", "a_b", 0, 0, 50, 60, 0, 9, "2026-02-01 08:00:00"},
        {7, "20", 1, "x' OR '1'='1", "Rom", 0, 0, 0, 300, 20, 0, "2026-01-01 12:00:00"},
        {8, "30", 3, "Rom ", nullptr, 0, 0, 1000, 1100, 30, 0, "2026-01-01 12:00:00"},
        {9, "9", 3, nullptr, "Tor", 0, 0, 0, 0, 9, 0, nullptr},
        {10, "Öl", 3, "0", "_", 0, 201, 0, 0, 0, 0, "2026-03-10 23:59:59"},
        {11, "11", 3, "a\\'); DROP TABLE tbBefund; --", nullptr, 0, 0, 0, 0, 11, 0, nullptr},
        {12, "40", 3, nullptr, nullptr, 0, 0, 0, 0, 40, 0, nullptr},
        {13, nullptr, 3, nullptr, nullptr, 0, 0, 0, 0, 0, 0, nullptr},
    };
    return rows;
}

// Groups 1 to 4 point to features 1, 2, 4 and 5. Groups 5 to 8 have feature 0, for which tbBefund
// has no row here, so they drop out as soon as a search links to the features.
const QList<SearchFixture::FindGroup> &SearchFixture::findGroups()
{
    // "Grube" stands in a different text column each time: in the memo of group 1, FndSonstiges of
    // 2, RestAltBeschreibung of 4 and RestAltBemerkung of 8. A search over the texts that leaves
    // out one of these columns loses exactly one group. For the dating, 200 is the start value in
    // group 1 but the end value in group 2, and X 3.5 occurs in groups 1 and 3 with different Y.
    static const QList<FindGroup> rows = {
        {1, "1", 1, 1, 1, 5, 1, 1, 200, 0, 3.5, 1, 0, 100, 200, 50, "Keramik Grube", nullptr, nullptr,
         nullptr, nullptr, 1, 0, "2026-03-10 14:00:00"},
        {2, "2", 1, 2, 2, 0, 2, 2, 0, 200, 7, 2, 1, 101, 201, 51, nullptr, "Grube", nullptr, nullptr,
         nullptr, 2, 0, "2026-03-11 00:00:00"},
        {3, "3", 2, 4, 3, 0, 0, 3, 201, 201, 3.5, 3, 2, 102, 202, 52, nullptr, nullptr, "Nord", nullptr,
         nullptr, 3, 0, "2026-03-09 12:00:00"},
        {4, "A5", 2, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "O'Brien", nullptr, nullptr, "Grube alt",
         nullptr, 0, 5, nullptr},
        {5, "12", 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "öllampe", "100%", "C:\\Fundort", nullptr,
         nullptr, 12, 0, nullptr},
        {6, "15", 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
         15, 0, nullptr},
        {7, "A9", 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "x' OR '1'='1", nullptr, "Rom", nullptr,
         nullptr, 0, 9, nullptr},
        {8, "16", 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, "_", nullptr, nullptr, "Grube", 16,
         0, nullptr},
    };
    return rows;
}

// Finds 1 and 2 belong to group 1, 3 and 4 to group 2, 5 and 6 to group 3, so they reach features
// 1, 2 and 4. Finds 7 and 8 sit in groups 5 and 8, which have no feature, and are lost in a search
// that links that far.
const QList<SearchFixture::SingleFind> &SearchFixture::singleFinds()
{
    // The provenance column varies one word: "Rom", "!=Rom", "Köln Rom", "Rom " and "rom" in finds
    // 1, 2, 4, 6 and 8, and Null in 3, 5 and 7. An exact search without regard to case gives 1 and
    // 8, one for the word anywhere gives all five. The restoration dates cover a span of days in
    // find 1, a single day in find 2, an entry without an exit in find 4 and none in the rest.
    static const QList<SingleFind> rows = {
        {1, "E1", 1, "Grube Rand", "Rom", nullptr, "Magazin", 100, 200, 200, 110, 31, 0, "2026-01-05",
         "2026-02-01", 100.5, 3, "2026-03-10 14:00:00"},
        {2, "E2", 1, nullptr, "!=Rom", "Müller 1990", nullptr, 1100, 1200, 201, 110, 31, 32, "2026-01-05",
         "2026-01-05", 10.5, 4, "2026-03-11 00:00:00"},
        {3, "E3", 2, "O'Brien", nullptr, nullptr, nullptr, 0, 0, 210, 120, 0, 0, nullptr, nullptr, 10.5, 5,
         "2026-03-09 23:59:59"},
        {4, "A4", 2, "öllampe", "Köln Rom", "x' OR '1'='1", "Vitrine", 1150, 1300, 0, 0, 0, 0,
         "2026-01-05", nullptr, 0, 5, nullptr},
        {5, "E5", 3, "100% sicher", nullptr, "a_b", nullptr, 50, 60, 200, 100, 0, 0, nullptr, nullptr, 11,
         0, nullptr},
        {6, "E6", 3, "\\'); DROP TABLE tbEFund; --", "Rom ", nullptr, "Grube", 0, 300, 0, 100, 0, 0,
         nullptr, nullptr, 0, 0, nullptr},
        {7, "E7", 5, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, nullptr},
        {8, "Öl", 8, "Rom", "rom", "Rom", nullptr, 1000, 1100, 0, 0, 0, 0, nullptr, nullptr, 0, 0,
         "2026-03-10 23:59:59"},
    };
    return rows;
}

void SearchFixture::SetUp()
{
    DbTest::SetUp();
    // A skip or fatal failure in DbTest::SetUp returns only from that function; without this check
    // the code below would go on with a database that may not be there.
    if (IsSkipped() || HasFatalFailure())
        return;
    QList<Schema::Table> tables;
    for (const char *name : kTables)
        tables.append(*Schema::table(u(name)));
    createTables(tables);
    // The statements are gathered as text before they run, because fixtureScript needs them again.
    // The list starts empty so that no row is entered twice.
    m_rows.clear();
    // Column list and values run in parallel, so a new column has to be added at the same place in
    // both. Texts and dates go through the helpers, which write Null for a null pointer; the ids
    // and years are integers and need no quoting.
    for (const Feature &f : features())
        m_rows << u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, BfnMemo, BfnLage, BfnKurzansprache, "
                    "BfnDatierung, BfnJahrVon, BfnJahrBis, Sort1, Sort3, LastChange) VALUES (") +
                      QString::number(f.id) + u(", ") + text(f.nr) + u(", ") + QString::number(f.asg) +
                      u(", ") + text(f.memo) + u(", ") + text(f.lage) + u(", ") +
                      QString::number(f.kurz) + u(", ") + QString::number(f.dat) + u(", ") +
                      QString::number(f.jahrVon) + u(", ") + QString::number(f.jahrBis) + u(", ") +
                      QString::number(f.sort1) + u(", ") + QString::number(f.sort3) + u(", ") +
                      date(f.lastChange) + u(")");
    // The six coordinates pass through num to keep their fractions, such as X 3.5; the other
    // numbers in the joined list are written as integers. Joining them with the same separator
    // keeps their order equal to the column order.
    for (const FindGroup &g : findGroups())
        m_rows << u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndBfnNr, FndSchnitt, FndFlaeche, "
                    "FndPhase, FndKomplex, FndDatierungVon, FndDatierungBis, FndKoordX, FndKoordY, "
                    "FndKoordZ, FndKoordRechts, FndKoordHoch, FndKoordHueNN, FndMemo, FndSonstiges, "
                    "FndLage, RestAltBeschreibung, RestAltBemerkung, Sort1, Sort3, LastChange) VALUES (") +
                      QString::number(g.id) + u(", ") + text(g.nr) + u(", ") +
                      QStringList{QString::number(g.asg), QString::number(g.bfn),
                                  QString::number(g.schnitt), QString::number(g.flaeche),
                                  QString::number(g.phase), QString::number(g.komplex),
                                  QString::number(g.datVon), QString::number(g.datBis), num(g.x),
                                  num(g.y), num(g.z), num(g.rechts), num(g.hoch), num(g.hueNN)}
                          .join(u(", ")) +
                      u(", ") + text(g.memo) + u(", ") + text(g.sonst) + u(", ") + text(g.lage) +
                      u(", ") + text(g.restBeschreibung) + u(", ") + text(g.restBemerkung) + u(", ") +
                      QString::number(g.sort1) + u(", ") + QString::number(g.sort3) + u(", ") +
                      date(g.lastChange) + u(")");
    for (const SingleFind &f : singleFinds())
        m_rows << u("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMemo, FndProvenienz, FndLiteratur, "
                    "FndVerbleib, FndJahrVon, FndJahrBis, FndDatierung, FndMaterial, FndMaterialHaupt, "
                    "FndMaterialUnter, RestEingang, RestAusgang, FndKoordRechts, FndKoordX, LastChange) "
                    "VALUES (") +
                      QStringList{QString::number(f.id), text(f.nr), QString::number(f.grp), text(f.memo),
                                  text(f.provenienz), text(f.literatur), text(f.verbleib),
                                  QString::number(f.jahrVon), QString::number(f.jahrBis),
                                  QString::number(f.datierung), QString::number(f.material),
                                  QString::number(f.haupt), QString::number(f.unter),
                                  date(f.restEingang), date(f.restAusgang), num(f.rechts), num(f.x),
                                  date(f.lastChange)}
                          .join(u(", ")) +
                      u(")");
    // These rows refer to ids of the three lists above, so a change of an id there has to be
    // followed here. Museum object 3 names single find 99, which does not exist, and vanishes when
    // objects are linked to finds. The amounts in tbFndZettelMengen are given as text, with "0",
    // an empty text and Null as separate cases and "15", which would sort before "3" as text.
    for (const char *row : kOtherRows)
        m_rows << u(row);
    try {
        // All rows go in under one transaction. If one throws, control leaves the block before
        // commit is reached, and the catch reports the description as a fatal failure. Only
        // SedimoError is handled here; another type of exception leaves SetUp.
        Transaction tx(conn());
        for (const QString &row : m_rows)
            conn().execute(row);
        tx.commit();
    } catch (const SedimoError &e) {
        FAIL() << e.description().toStdString();
    }
}

// Works on a copy, so the criteria object can be used for several targets in turn. Tables and
// conditions are kept, the fields are replaced by the id of the target record, and links are added
// for tables the criteria bring in. The result is only the text of the statement; ids runs it.
QString SearchFixture::searchStatement(const SearchCriteria &c, Target target)
{
    clsSmartSQL q;
    q.copyValFromObj(c.SearchSQL);
    // With other columns left in the field list, DISTINCT would compare whole rows and could
    // return the same id more than once.
    q.ClearFields();
    // By the table list: a typed text may name a table too.
    const auto names = [&](const char *table) {
        // Asks the criteria, not the copy, so tables added to q below do not change the answer.
        return c.SearchSQL.getTableNames().contains(u(table), Qt::CaseInsensitive);
    };
    if (target == Target::Features) {
        q.AddField(u("DISTINCT tbBefund.BfnID"));
        q.AddTable(u("tbBefund"));
        // Without the link each feature would pair with every matching find group, and a condition
        // on the groups would no longer narrow the features. With it, a condition met only by
        // group 3 leads to feature 4.
        if (names("tbFundGrp")) {
            q.AddTable(u("tbFundGrp"));
            q.AddComplexWhereClause(u("tbBefund.BfnID = tbFundGrp.FndBfnNr"), 0);
        }
        // Sorts by the selected column itself. PostgreSQL demands this of a SELECT DISTINCT, and
        // it gives the ids a fixed order to compare against.
        q.AddOrderClause(u("BfnID"), false, u("tbBefund"));
    } else if (target == Target::SingleFinds) {
        q.AddField(u("DISTINCT tbEFund.FndID"));
        q.AddTable(u("tbEFund"));
        if (names("tbFundGrp")) {
            q.AddTable(u("tbFundGrp"));
            q.AddComplexWhereClause(u("tbEFund.FndGrpNr = tbFundGrp.FndGrpID"), 0);
        }
        // A single find has no feature of its own; the way leads through FndGrpNr to the group and
        // from there through FndBfnNr. This clause therefore relies on tbFundGrp being in the
        // statement by the branch above.
        if (names("tbBefund"))
            q.AddComplexWhereClause(u("tbBefund.BfnID = tbFundGrp.FndBfnNr"), 0);
        q.AddOrderClause(u("FndID"), false, u("tbEFund"));
    } else if (target == Target::Objects) {
        // No link is added for museum objects, so whatever ties them to finds or loans has to come
        // with the criteria.
        q.AddField(u("DISTINCT tbMusObj.MusObj_ID"));
        q.AddTable(u("tbMusObj"));
        q.AddOrderClause(u("MusObj_ID"), false, u("tbMusObj"));
    } else {
        q.AddField(u("DISTINCT tbFundGrp.FndGrpID"));
        q.AddTable(u("tbFundGrp"));
        // The group row holds the feature id itself, so one condition is enough. Groups 5 to 8
        // with feature 0 match nothing and fall away, even if the condition on the features is a
        // wide one.
        if (names("tbBefund"))
            q.AddComplexWhereClause(u("tbBefund.BfnID = tbFundGrp.FndBfnNr"), 0);
        q.AddOrderClause(u("FndGrpID"), false, u("tbFundGrp"));
    }
    return q.SQL();
}

// Gives the first column as text in the order of the statement. Errors are not caught, so a
// statement the database rejects throws into the calling test.
QStringList SearchFixture::ids(const QString &jetSql)
{
    QStringList out;
    Recordset rs = conn().query(jetSql);
    for (; !rs.isEOF(); rs.moveNext())
        out << rs.field(0).toString();
    return out;
}

// Gives 13 after SetUp, one for each entry of features(), with the feature without a number
// included. Another value means that a statement run since then changed the table.
int SearchFixture::featureCount()
{
    return scalarRaw(u("SELECT COUNT(*) FROM tbBefund")).toInt();
}

// Needs a finished SetUp: m_rows is filled there, and without it the script holds the table
// definitions alone. The definitions come first because the INSERT statements need the tables.
QStringList SearchFixture::fixtureScript()
{
    QStringList out;
    for (const char *name : kTables) {
        const Schema::Table *t = Schema::table(u(name));
        out << (isPostgres() ? Schema::postgresDdl(*t) : Schema::sqliteDdl(*t));
    }
    // The rows are stored in the file database's dialect, so each is translated for the current
    // connection, as the definitions above are chosen by database kind.
    for (const QString &row : m_rows)
        out << conn().translate(row);
    return out;
}

// Compares the whole value with a LIKE pattern, without regard to case: % stands for any run of
// characters, even an empty one, and _ for exactly one. There is no escape character, so a
// backslash is an ordinary letter. "Öl%" fits "öllampe", while "Rom" does not fit "Rom " because
// of the trailing space.
bool likeMatches(const char *value, const QString &pattern)
{
    // As in SQL, Null fits no pattern, not even a lone %; an empty text does fit it.
    if (!value)
        return false;
    const QString v = QString::fromUtf8(value).toCaseFolded();
    const QString p = pattern.toCaseFolded();
    // Dynamic programming over pattern and value positions.
    QList<bool> row(v.size() + 1, false);
    // row[j] says whether the pattern read so far fits the first j characters of the value. Before
    // the first pattern character only the empty beginning fits, hence one extra entry for j = 0.
    row[0] = true;
    for (const QChar pc : p) {
        QList<bool> next(v.size() + 1, false);
        if (pc == QLatin1Char('%')) {
            bool any = false;
            for (qsizetype j = 0; j <= v.size(); ++j) {
                // Once an earlier position fits, all later ones do too, since % may swallow the
                // characters between. For "%Rom" against "Köln Rom" all nine entries turn true,
                // and the three letters then leave only position 8.
                any = any || row[j];
                next[j] = any;
            }
        } else {
            // A letter or _ uses up one character, so position j follows from j - 1 in the
            // previous row, and next[0] stays false. The loop has to start at 1 for that reason,
            // as j - 1 is also the index into the value.
            for (qsizetype j = 1; j <= v.size(); ++j)
                next[j] = row[j - 1] && (pc == QLatin1Char('_') || v.at(j - 1) == pc);
        }
        row = next;
    }
    // Only the last entry covers the whole value. For "Rom" against "Rom " position 3 is true but
    // position 4 is not, so the answer is false.
    return row[v.size()];
}
