// The source criteria on both database kinds: each criterion's condition,
// line and the sources it finds, typed texts taken literally, the link
// aliases, the category rule, the last-change day and the steps that fail.
#include "search/SearchCriteria.h"
#include "search/SearchFormState.h"
#include "search/SearchStatements.h"
#include "search/tests/SearchTestSupport.h"

#include "core/Module1_cmdline.h"
#include "core/Module1_connection.h"
#include "core/TextLiterals.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "testsupport/TestDb.h"

#include <QDate>
#include <functional>

namespace {

using SourceSetup = std::function<void(SearchFormState &)>;

// Only these tables are created. A criterion that reaches into another one needs its name added
// here, spelled as in the schema.
const char *const kSourceTables[] = {"tbAusgrab", "tbBefund", "tbQuelle", "tbQuellenBezug",
                               "tbSchnitt", "tbBfnKomplex", "tbBauphase"};

// Five sources; 1 and 2 changed at the last minute of 9 March and the first
// of 10 March; trenches numbered 3, 13, 30 and 4; two complexes share the
// number 12a.
const char *const kSourceRows[] = {
    "INSERT INTO tbAusgrab (AsgID, AsgTxt, FndStID) VALUES (1, 'Nord', 0)",
    "INSERT INTO tbAusgrab (AsgID, AsgTxt, FndStID) VALUES (2, 'Süd', 0)",
    "INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1) VALUES (10, 'B10', 1, 10)",
    "INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1) VALUES (11, 'B11', 2, 11)",
    "INSERT INTO tbQuelle (QuelleID, BezName, AsgNr, Herkunft, QuellenkatID, Beschreibung, Groesse, "
    "LastChange, Owner) VALUES (1, 'Q1', 1, 'Archiv', 500, 'Foto der Grube', 'A4', "
    "#2026-03-09 23:59:00#, 7)",
    "INSERT INTO tbQuelle (QuelleID, BezName, AsgNr, Herkunft, QuellenkatID, Beschreibung, Groesse, "
    "LastChange, Owner) VALUES (2, 'Q2', 1, Null, 500, 'Zeichnung', '10x15', #2026-03-10 00:00:00#, 8)",
    "INSERT INTO tbQuelle (QuelleID, BezName, AsgNr, Herkunft, QuellenkatID, Beschreibung, Groesse, "
    "LastChange, Owner) VALUES (3, 'Q3', 2, 'O''Brien', 501, Null, Null, #2026-03-01 12:00:00#, 7)",
    "INSERT INTO tbQuelle (QuelleID, BezName, AsgNr, Herkunft, QuellenkatID, Beschreibung, Groesse, "
    "LastChange, Owner) VALUES (4, 'Q4', 2, 'Öl', 501, 'abc!=x', 'öl', Null, 0)",
    "INSERT INTO tbQuelle (QuelleID, BezName, AsgNr, Herkunft, QuellenkatID, Beschreibung, Groesse, "
    "LastChange, Owner) VALUES (5, 'Q5', 1, 'öl', 500, 'FOTO', '0', Null, 8)",
    "INSERT INTO tbSchnitt (SchnittID, SchnittNr) VALUES (3, '3')",
    "INSERT INTO tbSchnitt (SchnittID, SchnittNr) VALUES (13, '13')",
    "INSERT INTO tbSchnitt (SchnittID, SchnittNr) VALUES (30, '30')",
    "INSERT INTO tbSchnitt (SchnittID, SchnittNr) VALUES (4, '4')",
    "INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexNr) VALUES (1, '12a')",
    "INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexNr) VALUES (2, '12a')",
    "INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexNr) VALUES (3, '7')",
    "INSERT INTO tbBauphase (BauphaseID, Bezeichnung) VALUES (1, 'Phase 2')",
    "INSERT INTO tbBauphase (BauphaseID, Bezeichnung) VALUES (2, 'Phase 3')",
    // feature links
    "INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) VALUES (1, 10, 391)",
    "INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) VALUES (2, 10, 391)",
    "INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) VALUES (5, 10, 391)",
    "INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) VALUES (3, 11, 391)",
    // the id 10 as a find group is another record
    "INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) VALUES (4, 10, 392)",
    // trenches and areas
    "INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) VALUES (1, 3, 394)",
    "INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) VALUES (2, 3, 394)",
    "INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) VALUES (3, 13, 394)",
    "INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) VALUES (4, 30, 394)",
    "INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) VALUES (5, 4, 394)",
    "INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) VALUES (1, 5, 396)",
    "INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) VALUES (3, 5, 396)",
    // complexes and phases
    "INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) VALUES (3, 1, 393)",
    "INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) VALUES (5, 2, 393)",
    "INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) VALUES (2, 3, 393)",
    "INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) VALUES (4, 1, 397)",
    "INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) VALUES (1, 2, 397)",
};

// Each call of collect() or found() replaces s and c, so lines(), where() and direct looks at c
// speak of the latest call only.
class SourceCriteria : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure in the base only returns from the base's own SetUp, so it has to
        // be asked for here before the connection is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        Module1::setIsMode4(false);
        Module1::setIsExtendedMode(false);
        QList<Schema::Table> tables;
        // The lookup result is dereferenced unchecked, so each name has to be one the schema
        // knows.
        for (const char *name : kSourceTables)
            tables.append(*Schema::table(u(name)));
        createTables(tables);
        // The rows write their times as #...#, which neither SQLite nor PostgreSQL reads by
        // itself, so they go through execute() and not executeRaw(). One transaction covers them
        // all.
        Transaction tx(conn());
        for (const char *row : kSourceRows)
            conn().execute(u(row));
        tx.commit();
    }
    void TearDown() override
    {
        // These settings outlive the test object. The kind is put back too, since one test
        // switches it away from that of the connection.
        Module1::setIsMode4(false);
        Module1::setIsExtendedMode(false);
        Module1::setDbKind(kind());
        DbTest::TearDown();
    }
    void collect(const SourceSetup &setup)
    {
        // Both objects are new each time, so no criterion, line or saveEnabled value carries over.
        // Only the source criteria are run, not those of the other tabs.
        s = SearchFormState();
        setup(s);
        c = SearchCriteria();
        c.getSearchCriteriaQuellen(s);
    }
    // The sources the criteria find, in id order.
    QStringList found(const SourceSetup &setup)
    {
        collect(setup);
        clsSmartSQL q;
        // The query is built on a copy, so c.SearchSQL keeps its own fields and tables for the
        // checks that follow a call.
        q.copyValFromObj(c.SearchSQL);
        q.ClearFields();
        // Several link rows may lead to the same source; DISTINCT lists it once.
        q.AddField(u("DISTINCT tbQuelle.QuelleID"));
        // Without any criterion the copy names no table. Adding it here makes such a search return
        // all five sources, which is how the tests recognise that nothing was added.
        q.AddTable(u("tbQuelle"));
        q.AddOrderClause(u("QuelleID"), false, u("tbQuelle"));
        QStringList out;
        Recordset rs = conn().query(q.SQL());
        for (; !rs.isEOF(); rs.moveNext())
            out << rs.field(0).toString();
        return out;
    }
    // Cut to CritCount, which alone says how many entries are valid.
    QStringList lines() const { return c.CritText.mid(0, c.CritCount); }
    QStringList where() const { return c.SearchSQL.getWhereClauses(); }

    SearchFormState s;
    SearchCriteria c;
};

// Gives texts because found() returns its ids as texts. Lists are compared in order, so the
// numbers have to be passed in ascending order.
QStringList sourceIds(std::initializer_list<int> v)
{
    QStringList out;
    for (int i : v)
        out << QString::number(i);
    return out;
}

TEST_P(SourceCriteria, NothingSetNamesNoSourceTableAndLeavesSavingAsItWas)
{
    collect([](SearchFormState &) {});
    EXPECT_EQ(c.SearchSQL.SQL(), QString());
    EXPECT_FALSE(c.SearchSQL.getTableNames().contains(u("tbQuelle")));
    EXPECT_EQ(c.CritCount, 0);
    // Set by hand to show that a run which adds nothing leaves the value alone instead of clearing
    // it.
    c.saveEnabled = true;
    c.getSearchCriteriaQuellen(s);
    EXPECT_TRUE(c.saveEnabled);
    // A typed text that matches no entry, a cleared combo ("0"), owner data 0,
    // a text reading as 0 and an empty picker add nothing either.
    collect([](SearchFormState &s) {
        // The kept id 10 is a real feature with sources 1, 2 and 5; only the false match flag
        // keeps it out.
        s.lookups.insert(u("DCBfnNrQ"), {u("B99"), false, u("10")});
        s.choose(u("DCSchnittQ"), u("3"), u("0"));
        s.texts.insert(u("CBUserQ"), u("niemand"));
        s.itemData.insert(u("CBUserQ"), FieldValue(0));
        s.texts.insert(u("txtMemoQ"), u("0"));
        s.checks.insert(u("chkLastChangeQ"), true);
        // The bis date is left out, so the ticked box has no complete range.
        s.dates.insert(u("DTPickerVonQ"), QDate(2026, 3, 1));
    });
    EXPECT_EQ(c.SearchSQL.SQL(), QString());
    EXPECT_FALSE(c.saveEnabled);
}

TEST_P(SourceCriteria, TextCriteriaAreNegatedOnlyByALeadingMark)
{
    // The control, the text typed into it, the sources it should find and the single criteria line
    // it should leave.
    struct Case
    {
        const char *box, *typed;
        QStringList expected;
        const char *line;
    };
    // "!=Foto" leaves 2, 3 and 4: source 3 has no description and counts as not containing it,
    // while 5 has FOTO and drops out because case is folded. "Öl" finds 4 and 5 only if umlauts
    // are folded too, which SQLite's built-in UPPER and LIKE don't do by default. "_" needs one
    // character, so source 3 with its empty size is missing.
    const Case cases[] = {
        {"txtMemoQ", "!=Foto", sourceIds({2, 3, 4}), "Quelle - Beschreibung: nicht enthalten: 'Foto'"},
        {"txtMemoQ", "  !=  Foto", sourceIds({2, 3, 4}), "Quelle - Beschreibung: nicht enthalten: 'Foto'"},
        // In the middle the mark is part of the text.
        {"txtMemoQ", "abc!=x", sourceIds({4}), "Quelle - Beschreibung: 'abc!=x'"},
        {"txtHerkunftQ", "O'Brien", sourceIds({3}), "Quelle - Herkunft: 'O'Brien'"},
        {"txtHerkunftQ", "Öl", sourceIds({4, 5}), "Quelle - Herkunft: 'Öl'"},
        {"txtHerkunftQ", "öl", sourceIds({4, 5}), "Quelle - Herkunft: 'öl'"},
        // The user's own wildcards keep their meaning; empty columns never match.
        {"txtHerkunftQ", "%", sourceIds({1, 3, 4, 5}), "Quelle - Herkunft: '%'"},
        {"txtGroesseQ", "_", sourceIds({1, 2, 4, 5}), "Quelle - Größe: '_'"},
        {"txtHerkunftQ", "x' OR '1'='1", sourceIds({}), "Quelle - Herkunft: 'x' OR '1'='1'"},
        {"txtGroesseQ", "!=öl", sourceIds({1, 2, 3, 5}), "Quelle - Größe: nicht enthalten: 'öl'"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.typed);
        // The statement is streamed only on failure, after found() has filled c, so it is the one
        // that was run.
        EXPECT_EQ(found([&](SearchFormState &s) { s.texts.insert(u(k.box), u(k.typed)); }), k.expected)
            << c.SearchSQL.SQL().toStdString();
        // Compared as a whole list, so a second line for the same criterion would fail as well.
        EXPECT_EQ(lines(), QStringList{u(k.line)});
        EXPECT_TRUE(c.saveEnabled);
        // Still the criteria's own field, as found() clears the fields of its copy only.
        EXPECT_EQ(c.SearchSQL.getFieldNames(), QStringList{u("tbQuelle.QuelleID")});
    }
    // "0" reads as the number 0: no criterion.
    EXPECT_EQ(found([](SearchFormState &s) { s.texts.insert(u("txtGroesseQ"), u("0")); }), sourceIds({1, 2, 3, 4, 5}));
    // Source 5 has the size '0' and would be the only hit if the text were searched for; all five
    // came back instead.
    EXPECT_EQ(c.CritCount, 0);
}

TEST_P(SourceCriteria, LinkCriteriaEachUseTheirOwnAlias)
{
    // Trench and area together: both links must hold for one source.
    EXPECT_EQ(found([](SearchFormState &s) {
                  // Trench 3 is linked to sources 1 and 2, area 5 to 1 and 3, which leaves 1. The
                  // links are separate rows of kinds 394 and 396, so under one shared alias no row
                  // could meet both conditions.
                  s.choose(u("DCSchnittQ"), u("3"), u("3"));
                  s.choose(u("DCFlaecheQ"), u("F5"), u("5"));
              }),
              sourceIds({1}));
    // The order is compared too: the link aliases in the order of their criteria, then the source
    // table.
    EXPECT_EQ(c.SearchSQL.getTableNames(),
              (QStringList{u("tbQuellenBezug B5"), u("tbQuellenBezug B6"), u("tbQuelle")}));
    EXPECT_EQ(lines(), (QStringList{u("Quelle - gehört zu Schnitt: 3"), u("Quelle - gehört zu Fläche/Profil: F5")}));
    // The feature link is kind 391 only: the find group with the same id is
    // another record.
    EXPECT_EQ(found([](SearchFormState &s) { s.choose(u("DCBfnNrQ"), u("B10"), u("10")); }), sourceIds({1, 2, 5}));
    EXPECT_EQ(lines(), QStringList{u("Quelle - gehört zu Befund: B10")});
    // The same id 10 as for the feature above, now through the row of kind 392, gives source 4 and
    // none of 1, 2 and 5.
    EXPECT_EQ(found([](SearchFormState &s) { s.choose(u("DCFundGrpQ"), u("F10"), u("10")); }), sourceIds({4}));
    // The fixture has no link row for an excavation; sources 3 and 4 are found by their own AsgNr
    // 2.
    EXPECT_EQ(found([](SearchFormState &s) { s.choose(u("DCAsgQ"), u("Süd"), u("2")); }), sourceIds({3, 4}));
    EXPECT_EQ(lines(), QStringList{u("Quelle - gehört zu Ausgrabung: Süd")});
    // Phase 1 is linked to source 4 in the row of kind 397; complex 3 in the next check leads to
    // source 2 through kind 393.
    EXPECT_EQ(found([](SearchFormState &s) { s.choose(u("DCPhaseQ"), u("Phase 2"), u("1")); }), sourceIds({4}));
    EXPECT_EQ(found([](SearchFormState &s) { s.choose(u("DCBfnKomplexQ"), u("7"), u("3")); }), sourceIds({2}));

    // The extended variant finds trench 3 by its number: 13 and 30 as well.
    Module1::setIsExtendedMode(true);
    // The pattern also matches 13 and 30, which brings in sources 3 and 4. Source 5 hangs on
    // trench 4 and stays out.
    EXPECT_EQ(found([](SearchFormState &s) { s.choose(u("DCSchnittQ"), u("3"), u("3")); }), sourceIds({1, 2, 3, 4}));
    // No phase has the id 99, so the hit can only come from the name Phase 2.
    EXPECT_EQ(found([](SearchFormState &s) { s.choose(u("DCPhaseQ"), u("Phase 2"), u("99")); }), sourceIds({4}));
    Module1::setIsExtendedMode(false);
    // UI mode 4: the complex number names both complexes 12a; the kept value
    // is not read as a number there.
    Module1::setIsMode4(true);
    // Complexes 1 and 2 share the number and lead to sources 3 and 5. Outside this mode a kept
    // value that is no number is a conversion error for the same combo.
    EXPECT_EQ(found([](SearchFormState &s) { s.choose(u("DCBfnKomplexQ"), u("12a"), u("12a")); }), sourceIds({3, 5}));
    EXPECT_EQ(lines(), QStringList{u("Quelle - gehört zu Komplex: 12a")});
}

TEST_P(SourceCriteria, CategoryAppliesOnlyWhileItsTextIsAnEntryWithAKeptId)
{
    // Sources 3 and 4 carry the category 501 themselves, in QuellenkatID; no link row is involved.
    EXPECT_EQ(found([](SearchFormState &s) { s.choose(u("DCKategorieQ"), u("Plan"), u("501")); }), sourceIds({3, 4}));
    EXPECT_EQ(lines(), QStringList{u("Quelle - Kategorie: Plan")});
    // No kept id, or a text that is no entry: nothing.
    EXPECT_EQ(found([](SearchFormState &s) { s.choose(u("DCKategorieQ"), u("Plan"), QString()); }),
              sourceIds({1, 2, 3, 4, 5}));
    // The id 500 would find 1, 2 and 5, so the full list shows that the unmatched text rules it
    // out.
    EXPECT_EQ(found([](SearchFormState &s) { s.lookups.insert(u("DCKategorieQ"), {u("Pla"), false, u("500")}); }),
              sourceIds({1, 2, 3, 4, 5}));
    // Speaks of the last call only, the one with the partial text.
    EXPECT_EQ(c.CritCount, 0);
}

TEST_P(SourceCriteria, LastChangeTakesTheWholeBisDayAndNoMore)
{
    // Makes a setup for each pair of days. The inner lambda captures the dates by value, because
    // the parameters are gone by the time found() calls it.
    const auto range = [](const QDate &von, const QDate &bis) {
        return [von, bis](SearchFormState &s) {
            s.checks.insert(u("chkLastChangeQ"), true);
            s.dates.insert(u("DTPickerVonQ"), von);
            s.dates.insert(u("DTPickerBisQ"), bis);
        };
    };
    // Source 1 changed at 23:59 on that day and is in; source 2 changed one minute later, at 00:00
    // on the 10th, and is out.
    EXPECT_EQ(found(range(QDate(2026, 3, 9), QDate(2026, 3, 9))), sourceIds({1}));
    // The line names the bis day as chosen, day first, although the condition reaches to that
    // day's last minute.
    EXPECT_EQ(lines(), (QStringList{u("Quelle - letzte Änderung von: 09-03-2026"),
                                    u("Quelle - letzte Änderung bis: 09-03-2026")}));
    // With the 10th as bis, midnight of that day belongs to the range and source 2 joins in.
    // Sources 4 and 5 have no change time and match no range.
    EXPECT_EQ(found(range(QDate(2026, 3, 1), QDate(2026, 3, 10))), sourceIds({1, 2, 3}));
    // von after bis: nothing added, nothing said.
    EXPECT_EQ(found(range(QDate(2026, 3, 10), QDate(2026, 3, 9))), sourceIds({1, 2, 3, 4, 5}));
    // Sources 4 and 5 were in the list just compared, although they have no change time, so no
    // date condition was set.
    EXPECT_EQ(c.CritCount, 0);
}

TEST_P(SourceCriteria, OwnerIsReadFromTheChosenRowsData)
{
    EXPECT_EQ(found([](SearchFormState &s) {
                  // The name occurs nowhere in the fixture and only feeds the line; the 7 in the
                  // row's data selects sources 1 and 3.
                  s.texts.insert(u("CBUserQ"), u("Meier"));
                  s.itemData.insert(u("CBUserQ"), FieldValue(7));
              }),
              sourceIds({1, 3}));
    EXPECT_EQ(lines(), QStringList{u("Quelle - Besitzer: Meier")});
}

TEST_P(SourceCriteria, OracleFoldsTheTextColumnsButNotTheTrenchPattern)
{
    // Changes only the kind for which the SQL text is built; the connection stays what it was. The
    // conditions are therefore read as text after collect() and not run through found().
    // TearDown() restores the kind.
    Module1::setDbKind(1);
    Module1::setIsExtendedMode(true);
    collect([](SearchFormState &s) {
        s.texts.insert(u("txtMemoQ"), u("!=foto"));
        s.choose(u("DCSchnittQ"), u("3"), u("3"));
    });
    const QStringList w = where();
    // The IS NULL part keeps sources without a description in a negated search, since NOT LIKE on
    // NULL is not true.
    EXPECT_TRUE(w.contains(u("(UPPER(tbQuelle.Beschreibung) NOT LIKE UPPER('%foto%') OR tbQuelle.Beschreibung IS NULL)")))
        << w.join(u(" | ")).toStdString();
    // Same alias B5 as in the plain trench search, but without UPPER on either side of the
    // pattern.
    EXPECT_TRUE(w.contains(u("B5.BezugID IN (SELECT tbSchnitt.SchnittID FROM tbSchnitt WHERE SchnittNr LIKE '%3%')")))
        << w.join(u(" | ")).toStdString();
}

TEST_P(SourceCriteria, AKeptIdThatIsNoNumberIsTheConversionErrorAndNoStatement)
{
    for (const char *combo : {"DCBfnNrQ", "DCAsgQ", "DCKategorieQ", "DCBfnKomplexQ"}) {
        SCOPED_TRACE(combo);
        // The answer has to be in place before collect(), because the error comes up during that
        // call. The mark then limits the check to this combo's events.
        script({u("error: 1")});
        const int m = mark();
        collect([&](SearchFormState &s) {
            // The value begins with a digit, so a reading that stops at the first non-digit would
            // accept it as 5. The memo text belongs to a criterion that has to survive the failed
            // one.
            s.choose(u(combo), u("B10"), u("5 OR 1=1"));
            s.texts.insert(u("txtMemoQ"), u("Foto"));
        });
        // Exactly one message: the bad value is reported once and the rest of the run adds no
        // further one.
        EXPECT_EQ(kindsSince(m), QStringList{u("error")});
        EXPECT_FALSE(c.SearchSQL.SQL().contains(u("1=1")));
        // Skipping the failed step keeps the later criteria.
        EXPECT_TRUE(lines().contains(u("Quelle - Beschreibung: 'Foto'")));
    }
}

// A source search by feature link, a feature-tab criterion and a negated
// description: the same sources on both kinds, through one 391 link row.
TEST_P(SourceCriteria, SourceSearchCombinesItsLinkWithTheFeatureTab)
{
    // Filled by hand and not through collect(), since this test needs collectSearchCriteria(),
    // which takes in the feature tab as well as the source tab.
    s = SearchFormState();
    s.choose(u("DCBfnNrQ"), u("B10"), u("10"));
    s.choose(u("DCAsgBFN"), u("Nord"), u("1"));
    s.texts.insert(u("txtMemoQ"), u("!=Foto"));
    c = SearchCriteria();
    c.collectSearchCriteria(s);
    const SearchStatements st = buildSearchStatements(c.SearchSQL, 4, true, SearchRunContext{});
    // The feature join reuses the link alias: one link row of kind 391.
    EXPECT_EQ(st.keySQL.count(u("tbQuellenBezug")), 1) << st.keySQL.toStdString();
    QStringList out;
    Recordset rs = conn().query(st.keySQL);
    for (; !rs.isEOF(); rs.moveNext())
        out << rs.field(0).toString();
    // The key statement's order is not part of the check. Sorting as text is enough for ids of one
    // digit.
    out.sort();
    // Feature 10 belongs to excavation 1 and is linked to sources 1, 2 and 5; the negated text
    // drops 1 (Foto der Grube) and 5 (FOTO), which leaves 2.
    EXPECT_EQ(out, sourceIds({2})) << st.keySQL.toStdString();
}

// Each test above runs once per database kind, with SetUp() building tables and rows afresh for
// every run.
SEDIMO_DB_BACKENDS(SourceCriteria);

} // namespace
