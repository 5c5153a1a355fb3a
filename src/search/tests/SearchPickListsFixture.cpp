/*
 * Adds lookup rows and links to the search window's test database and reads pick lists back by
 * three routes: through the program's own recordset, from a combo of an open window, and through
 * the database's command-line shell. All three readers return plain string lists, so a test can
 * compare them directly. SetUp builds on the rows of the base fixture and then clears the period
 * flags. Those flags and the mode switches belong to Module1 and not to the database, so TearDown
 * has to put them back for the next test.
 */
#include "search/tests/SearchPickListsFixture.h"

#include "core/Module1_cmdline.h"
#include "core/Module1_switches.h"
#include "core/FieldValue.h"
#include "core_ui/DataCombo.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "testsupport/OutsideChecker.h"

namespace {

// The statements run in this order, after the base fixture has added its own rows. The UPDATE
// lines rely on that: find group 13 and lookup entries 500 and 501 are not inserted here, and an
// UPDATE that matches no row succeeds without a message. An apostrophe inside a value is doubled
// for SQL, so '12''a' is stored as 12'a.
const char *const kPickRows[] = {
    // Trenches: S1 (no excavation) comes from the base fixture.
    "INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, Sort1) VALUES (2, 'S2', 1, 2)",
    "INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, Sort1) VALUES (3, 'S3', 1, 3)",
    "INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, Sort1) VALUES (4, 'S4', 2, 4)",
    "INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, Sort1) VALUES (5, 'S5', 3, 5)",
    "INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES (1, 3)",
    "INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES (2, 4)",
    "INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheSchnittNr, Sort1) VALUES (1, 'Fl1', 2, 1)",
    "INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheSchnittNr, Sort1) VALUES (2, 'Fl2', 2, 2)",
    "INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheSchnittNr, Sort1) VALUES (3, 'Fl3', 4, 3)",
    // Complexes: K1 (no excavation) comes from the base fixture; the
    // placeholder 0 lies in excavation 1; "12'a" is in excavations 1 and 2.
    "INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexNr, BfnKomplexAsg, Sort1) VALUES (0, '-', "
    "1, 0)",
    "INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexNr, BfnKomplexAsg, Sort1) VALUES (2, 'K2', "
    "1, 2)",
    "INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexNr, BfnKomplexAsg, Sort1) VALUES (3, 'K3', "
    "2, 3)",
    "INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexNr, BfnKomplexAsg, Sort1, Sort2) "
    "VALUES (4, '12''a', 1, 12, 'a')",
    "INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexNr, BfnKomplexAsg, Sort1, Sort2) "
    "VALUES (5, '12''a', 2, 12, 'a')",
    "INSERT INTO tbBfnKomplexzuordnung (BfnID, BfnKomplexID) VALUES (1, 3)",
    "INSERT INTO tbBauphase (BauPhaseID, Bezeichnung, BauPhaseAsg, Sort1) VALUES (1, 'P1', 1, 1)",
    "INSERT INTO tbBauphase (BauPhaseID, Bezeichnung, BauPhaseAsg, Sort1) VALUES (2, 'P2', 2, 2)",
    "INSERT INTO tbBauphase (BauPhaseID, Bezeichnung, BauPhaseAsg, Sort1) VALUES (3, 'Römisch', 1, "
    "5)",
    "INSERT INTO tbBauphase (BauPhaseID, Bezeichnung, BauPhaseAsg, Sort1) VALUES (4, 'Römisch', 2, "
    "5)",
    // Find group 13 lies in trench 3.
    "UPDATE tbFundGrp SET FndSchnitt = 3 WHERE FndGrpID = 13",
    "INSERT INTO tbUser (UserID, UserName, UserRights) VALUES (1, 'Master', -1)",
    "INSERT INTO tbUser (UserID, UserName, UserRights) VALUES (7, 'Berta', 0)",
    "INSERT INTO tbUser (UserID, UserName, UserRights) VALUES (8, 'Anna', 0)",
    // Source categories.
    "UPDATE tbAuswahl SET AuswahlTypNr = 6, Sortierung = 1 WHERE AuswahlID = 500",
    "UPDATE tbAuswahl SET AuswahlTypNr = 6, Sortierung = 2 WHERE AuswahlID = 501",
};

// The tables the criteria of the combos read when the live count runs.
const char *const kCriteriaTables[] = {
    "tbBefAngabe",       "tbBfnBauBezug", "tbFlaechenZuordnung", "tbFndMasse",
    "tbFndZettelMengen", "tbFundDetails", "tbFundRestDetails",   "tbStrat"};

// Lookup entries: id, kind, parent (0 = top level), position, text, UFG, MA, NZ.
struct Entry
{
    // A parent of 0 is written as Null, so the entry with id 0 cannot serve as anyone's parent.
    int id, kind, parent, sort;
    const char *text;
    // Each flag is 0 or 1 and is set per entry, not inherited: 230 has only MA set, while its
    // child 232 has only NZ.
    int ufg, ma, nz;
};
// Parents stand before their children, apart from 500, which the base fixture supplies. SetUp
// pastes the texts into a quoted SQL literal by chained arg() calls, so a new text must not
// contain a bare apostrophe, nor a percent sign followed by a digit, which a later arg() would
// replace.
const Entry kEntries[] = {
    {0, 0, 0, 0, "", 1, 1, 1},
    // datings
    {230, 1, 0, 1, "Frühmittelalter", 0, 1, 0},
    {231, 1, 230, 1, "Merowingerzeit", 0, 1, 0},
    {232, 1, 230, 2, "Karolingerzeit", 0, 0, 1},
    {233, 1, 0, 2, "Eisenzeit", 1, 0, 0},
    {234, 1, 0, 3, "Ohne Phasen", 0, 1, 0},
    // short descriptions
    {940, 9, 0, 1, "Pfostengrube", 0, 1, 0},
    {941, 9, 0, 2, "Siedlungsgrube", 1, 0, 0},
    {942, 9, 940, 1, "rund", 0, 1, 0},
    {943, 9, 940, 2, "eckig", 0, 0, 1},
    // relation kinds, feature details: the periods do not matter
    {1200, 12, 0, 1, "Lage", 1, 0, 0},
    {1201, 12, 1200, 1, "über", 1, 0, 0},
    {1202, 12, 1200, 2, "unter", 1, 0, 0},
    {1700, 7, 0, 1, "Tiefe", 0, 0, 1},
    {1701, 7, 1700, 2, "Breite", 0, 0, 1},
    // measures (3501 has no definition row, 3503 is no top-level one)
    {3500, 350, 0, 1, "Länge", 0, 1, 0},
    {3501, 350, 0, 2, "Dicke", 0, 1, 0},
    {3502, 350, 0, 3, "Gewicht", 1, 0, 0},
    {3503, 350, 3500, 1, "Innenlänge", 0, 1, 0},
    // restoration steps
    {7000, 700, 0, 1, "Reinigung", 1, 0, 0},
    {7001, 700, 0, 2, "Festigung", 0, 1, 0},
    {7002, 710, 7000, 1, "Trocken", 0, 1, 0},
    // genus under Keramik (1050) and Metall (1052)
    {1050, 100, 0, 1, "Keramik", 1, 1, 1},
    {1052, 120, 0, 3, "Metall", 1, 1, 1},
    {10501, 101, 1050, 1, "Irdenware", 0, 1, 0},
    {10521, 121, 1052, 1, "Eisen", 0, 1, 0},
    {10522, 121, 1052, 2, "Bronze", 1, 0, 0},
    {10523, 900, 1052, 3, "Schlacke", 0, 1, 0},
    // forms (3002 without definition row), properties, functions
    {3000, 300, 0, 1, "Topf", 0, 1, 0},
    {3001, 300, 0, 2, "Messer", 0, 1, 0},
    {3002, 300, 0, 3, "Schale", 1, 0, 0},
    {3003, 300, 3000, 1, "Randstück", 0, 1, 0},
    {4000, 400, 0, 1, "Rand", 0, 1, 0},
    {4001, 400, 0, 2, "Verzierung", 0, 1, 0},
    {4002, 400, 0, 3, "Farbe", 0, 0, 1},
    {2500, 250, 0, 1, "Kochen", 0, 1, 0},
    {2501, 250, 0, 2, "Lagern", 0, 0, 1},
    {2502, 250, 2500, 1, "Backen", 0, 1, 0},
    // a sub category of the sources
    {502, 6, 500, 1, "Luftbild", 1, 1, 1},
};

// Definition rows: id, entry, Material1, Material3.
const int kFndDefs[][4] = {{1, 3000, 1, 0}, {2, 3001, 0, 1}, {3, 4000, 1, 0}, {4, 4001, 0, 1}};
// The position in this array decides the id of the definition row, so a value put in the middle
// renumbers those after it.
const int kMasseDefs[] = {3500, 3502, 3503};

} // namespace

void SearchPickListsFixture::SetUp()
{
    // The base comes first because the rows below change and refer to its records.
    SearchWindowFixture::SetUp();
    // A skip or fatal failure in the base SetUp only returns from that function, so it has to be
    // asked for here before any statement is run.
    if (IsSkipped() || HasFatalFailure())
        return;
    QList<Schema::Table> tables;
    // The result is dereferenced at once, so each name in kCriteriaTables must be one the schema
    // knows.
    for (const char *name : kCriteriaTables)
        tables.append(*Schema::table(QLatin1String(name)));
    // This SetUp puts no rows into these tables. They have to exist because a statement that names
    // a missing table fails, even if it would find nothing there.
    createTables(tables);
    for (const char *row : kPickRows)
        exec(QString::fromUtf8(row));
    // The text placeholder stands in quotes and the parent placeholder does not, so the parent
    // arrives as a bare Null or a number: entry 230 gets Null, entry 231 gets 230.
    for (const Entry &e : kEntries)
        exec(QStringLiteral(
                 "INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlNr, Sortierung, "
                 "AuswahlKategorie, UFG, MA, NZ) VALUES (%1, %2, %3, %4, '%5', %6, %7, %8)")
                 .arg(e.id)
                 .arg(e.kind)
                 .arg(e.parent ? QString::number(e.parent) : QStringLiteral("Null"))
                 .arg(e.sort)
                 .arg(QString::fromUtf8(e.text))
                 .arg(e.ufg)
                 .arg(e.ma)
                 .arg(e.nz));
    // Material2 is fixed at 0 in the statement, so the four numbers fill five columns: {2, 3001,
    // 0, 1} becomes (2, 3001, 0, 0, 1).
    for (const auto &d : kFndDefs)
        exec(QStringLiteral("INSERT INTO tbFndDef (FndDefID, DefBezeichnung, Material1, Material2, "
                            "Material3) VALUES (%1, %2, %3, 0, %4)")
                 .arg(d[0])
                 .arg(d[1])
                 .arg(d[2])
                 .arg(d[3]));
    // Ids count up from 1 in array order: 3500 gets 1, 3502 gets 2 and 3503 gets 3.
    int n = 1;
    for (int m : kMasseDefs)
        exec(QStringLiteral("INSERT INTO tbFndMasseDef (FndMasseDefID, DefBezeichnung, Einheit) "
                            "VALUES (%1, %2, 'cm')")
                 .arg(n++)
                 .arg(m));
    // New tables do not reset the menu flags, so each test is given a known start with no period
    // chosen.
    periodMAOnly(false);
}

// GoogleTest calls this even when SetUp was skipped or failed, so it may use nothing that only a
// complete SetUp provides. The base is torn down last, in the reverse order of SetUp.
void SearchPickListsFixture::TearDown()
{
    periodMAOnly(false);
    // SetUp above does not set these two switches; the reset here keeps a test that turns one on
    // from affecting the next.
    Module1::setIsMode4(false);
    Module1::setIsExtendedMode(false);
    SearchWindowFixture::TearDown();
}

// All three flags are written on each call, so an earlier choice of UFG or NZ cannot remain beside
// MA.
void SearchPickListsFixture::periodMAOnly(bool on)
{
    Module1::setStammZeitChecked(Module1::StammZeitPeriod::UFG, false);
    Module1::setStammZeitChecked(Module1::StammZeitPeriod::MA, on);
    Module1::setStammZeitChecked(Module1::StammZeitPeriod::NZ, false);
}

QStringList SearchPickListsFixture::boundValues(const SearchPickLists::Fill &fill)
{
    // The marker keeps a fill without a statement apart from one whose statement ran and gave no
    // rows, which returns an empty list.
    if (fill.sql.isEmpty())
        return {QStringLiteral("none")};
    QStringList out;
    Recordset rs = Navigation::executeSQL(fill.sql);
    // An ASSERT cannot be used in a function that returns a value. The failure is therefore only
    // recorded, and the loop checks isOpen() again so that a failed statement ends in an empty
    // list.
    EXPECT_TRUE(rs.isOpen()) << fill.sql;
    const QString column = fill.boundColumn.isEmpty() ? fill.listField : fill.boundColumn;
    for (; rs.isOpen() && !rs.isEOF(); rs.moveNext())
        out << rs.field(column).toString();
    return out;
}

// A missing control, or one that is not a DataCombo, records a failure and gives an empty list,
// since the loop condition tests the pointer as well.
QStringList SearchPickListsFixture::comboValues(const frmSucheGlobal &w, const char *name)
{
    QStringList out;
    auto *combo = qobject_cast<DataCombo *>(w.control(QString::fromUtf8(name)));
    EXPECT_NE(combo, nullptr) << name;
    // itemData() gives the value stored with the row rather than the text shown for it.
    for (int i = 0; combo && i < combo->count(); ++i)
        out << FieldValue::fromVariant(combo->itemData(i)).toString();
    return out;
}

// The shell is a separate process with its own connection, so it sees only committed rows.
QStringList SearchPickListsFixture::shellIds(const QString &sql)
{
    const QString shell =
        outsideChecker(isPostgres() ? QStringLiteral("psql") : QStringLiteral("sqlite3"));
    // Without a shell the list is empty, just as it is for a statement that finds nothing.
    if (shell.isEmpty())
        return {};
    QStringList args;
    // The options -At and -F make psql print bare rows with | between the columns, which is what
    // sqlite3 does by default, so one parser serves both. The search path has to be set in the
    // same call because each psql run starts a new session.
    if (isPostgres())
        args << QStringLiteral("-h") << params().host << QStringLiteral("-p")
             << QString::number(params().port) << QStringLiteral("-U") << params().user
             << QStringLiteral("-d") << params().database << QStringLiteral("-At")
             << QStringLiteral("-F") << QStringLiteral("|") << QStringLiteral("-c")
             << QStringLiteral("SET search_path TO ") + schema() + QStringLiteral("; ") + sql;
    else
        args << params().mainFile << sql;
    QStringList out;
    // A row whose only column is Null or empty prints as an empty line and is therefore left out
    // of the result.
    for (const QString &line :
         checkerOutput(shell, args).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // psql reports the SET command with a line of its own, which is no result row. From the
        // others only the part before the first | is kept: "12|B1" gives "12".
        if (line != QLatin1String("SET"))
            out << line.section(QLatin1Char('|'), 0, 0);
    }
    return out;
}
