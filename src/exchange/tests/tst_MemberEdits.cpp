/*
 * Checks how frmImEx edits the XML members waiting in the import folder: renumbering the ids that
 * point to a table, renumbering a staged row's own id, deleting rows and finding files by name.
 * The tests stage small members through writeMember, call the static frmImEx functions and read
 * the files back, either as a Recordset, through xmllint, or as raw bytes or a hash where nothing
 * may be rewritten. Most edits turn id 5 into 9, with neighbours such as 50 and 6 that must stay.
 * The MemberEdits fixture supplies the folder and turns on the Module1 switches for optional
 * tables, which have to be set before an edit is called.
 */
#include "exchange/frmImEx.h"
#include "exchange/frmImEx_renumber_rules.h"

#include "core/Module1_schema_flags.h"
#include "core/TextLiterals.h"
#include "core/db/Recordset.h"
#include "core/db/RowsetXml.h"
#include "testsupport/TestFixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {

// A staged member: the named columns (all whole numbers, unless the name
// ends in "$", a text) and their rows.
void writeMember(const QString &path, const QStringList &columns, const QList<QVariantList> &rows)
{
    // Values are matched to fields by position, so each row has to list its values in the order of
    // the columns. A name like "ProtTable$" becomes the text field ProtTable with width 255.
    Recordset rs = Recordset::disconnected();
    // The name is taken as a copy because the "$" is cut off below, and the caller's list must
    // keep it.
    for (QString c : columns) {
        const bool isText = c.endsWith(QLatin1Char('$'));
        if (isText)
            c.chop(1);
        rs.appendField(c, isText ? QMetaType::QString : QMetaType::Int, isText ? 255 : 0);
    }
    // The fields have to be complete here, since rows are added only to the opened recordset.
    rs.open();
    for (const QVariantList &row : rows) {
        rs.addNew();
        for (int i = 0; i < row.size(); ++i)
            rs.setValue(i, FieldValue::fromVariant(row.at(i)));
        rs.update();
    }
    // A member without rows has no first row to go to, so the cursor is moved back only when
    // something was added.
    if (!rows.isEmpty())
        rs.moveFirst();
    RowsetXml::save(rs, path);
}

QStringList columnOf(const QString &path, const QString &column)
{
    // Gives the values as text in file order, so a lost, added or reordered row shows up in the
    // comparison as well as a wrong value. Numbers are therefore expected as strings such as "9".
    Recordset rs = RowsetXml::open(path);
    QStringList out;
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext())
        out << rs.field(column).toString();
    return out;
}

QString run(const QString &program, const QStringList &arguments)
{
    // Waits up to 20 seconds and returns only standard output. If the program cannot be started
    // the result is empty, which rowsWith turns into 0.
    QProcess p;
    p.start(program, arguments);
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// How many rows of the member hold value in column, as xmllint counts them.
int rowsWith(const QString &path, const QString &column, const QString &value)
{
    // Reads the file without RowsetXml, so an error shared by its reading and writing cannot hide
    // here. local-name() makes the namespace prefix irrelevant, and the attribute is compared as a
    // whole: "5" does not count a row holding "50".
    return run(u("xmllint"),
               {u("--xpath"),
                u("count(//*[local-name()='row'][@%1='%2'])").arg(column, value), path})
        .toInt();
}

// sha256sum prints the hash followed by the file name, so only the part before the first space is
// kept.
QString sha256(const QString &path)
{
    return run(u("sha256sum"), {path}).section(QLatin1Char(' '), 0, 0);
}

// Fixture with an import folder and every optional table in use. A test that needs a table out of
// use turns off its switch itself.
class MemberEdits : public SedimoTest
{
protected:
    void SetUp() override
    {
        SedimoTest::SetUp();
        m_folder = dataPath(u("Tmp/Import/"));
        QDir().mkpath(m_folder);
        // The switches live in Module1 and not in the fixture, so they are reset first and then
        // set to a known state.
        Module1::resetSchemaFlagsForTests();
        setSwitches(true);
    }
    void TearDown() override
    {
        // Values set by this test would otherwise outlive the fixture object and reach whatever
        // runs next in the same process.
        Module1::resetSchemaFlagsForTests();
        SedimoTest::TearDown();
    }
    // Covers the optional tables whose members are renumbered only while their switch is on. A
    // further switch of that kind belongs here too, or its rules would be tested in the reset
    // state.
    static void setSwitches(bool on)
    {
        Module1::setHasMAZuordnungN(on);
        Module1::setHasAusgrabZusatz(on);
        Module1::setHasCAD(on);
        Module1::setHasArchiv(on);
        Module1::setHasRest(on);
        Module1::setHasBestattungen(on);
    }
    // Plain joining: it relies on m_folder ending in a slash and does not look for other letter
    // cases, unlike frmImEx::memberPath.
    QString member(const QString &name) const { return m_folder + name; }
    // Takes the ids by value, so tests can pass literals and nothing done to the arguments reaches
    // the caller.
    void renumber(const QString &table, qint32 from, qint32 to)
    {
        frmImEx::UpdateTableByImport(table, from, to);
    }
    QString m_folder;
};

TEST_F(MemberEdits, RenumberingAFeatureMovesEveryStagedReferenceAndLeavesOtherMembersAsTheyWere)
{
    // FndBfnNr goes from 5, 50, 9 to 9, 50, 9, hence the count of two below. The 5s in FndSchnitt
    // are ids of another table and have to stay.
    writeMember(member(u("Fund.xml")), {u("FndGrpID"), u("FndBfnNr"), u("FndSchnitt")},
                {{1, 5, 5}, {2, 50, 5}, {3, 9, 7}});
    // Two columns of this member point to a feature, so it is edited twice in one renumbering and
    // the second edit must keep the result of the first. StratAuswahlID holds a 5 that is no
    // feature id.
    writeMember(member(u("Strat.xml")),
                {u("StratID"), u("StratBfnID"), u("StratBezugBfnID"), u("StratAuswahlID")},
                {{1, 5, 7, 100}, {2, 7, 5, 100}, {3, 7, 8, 5}});
    // Only the first row qualifies: 392 and 394 mark references to other tables, and the last row
    // has the right category but id 6.
    writeMember(member(u("Quellenzuordnung.xml")),
                {u("QuellenID"), u("BezugID"), u("QuellenBezugKategorie")},
                {{1, 5, 391}, {2, 5, 392}, {3, 5, 394}, {4, 6, 391}});
    writeMember(member(u("Bestattungen.xml")), {u("BestID"), u("BfnID")}, {{1, 5}, {5, 6}});
    // ShapeArt 5 lets ShapeBezID follow here, while kRuleCases uses 8 for the same table, so more
    // than one value satisfies this condition. With ShapeArt 9 the same id belongs to something
    // else.
    writeMember(member(u("Shapes.xml")),
                {u("ShapeID"), u("ShapeArt"), u("ShapeBezID"), u("ShapeFndStID"), u("ParentID")},
                {{1, 5, 5, 5, 5}, {2, 9, 5, 5, 5}});
    // Here the condition is a text: the id follows only where ProtTable names the renumbered
    // table.
    writeMember(member(u("Protokoll.xml")), {u("ProtID"), u("ProtTable$"), u("ID")},
                {{1, u("tbBefund"), 5}, {2, u("tbFundGrp"), 5}});
    // The writer's spelling differs from the rule's in letter case.
    writeMember(member(u("BfnFlaeche.xml")), {u("BfnFlaecheID"), u("BfnFlaecheBfnID")}, {{1, 5}});
    // Members with nothing of feature 5 in a renumbered column.
    writeMember(member(u("Einzelfunde.xml")), {u("FndID"), u("FndGrpNr")}, {{5, 5}});
    // BfnID 5 is the feature's own key. Renumbering a table changes the places that point to it,
    // while the staged row itself is changed by checkDoubleXmlTable.
    writeMember(member(u("Befund.xml")), {u("BfnID"), u("BfnAsgNr")}, {{5, 5}});
    // BfnID is a renumbered column, but it holds 6; the 5 is in SchnittID. With no matching row
    // the file must not even be written again.
    writeMember(member(u("Schnittzuordnung.xml")), {u("BfnID"), u("SchnittID")}, {{6, 5}});
    const QStringList unchanged = {u("Einzelfunde.xml"), u("Befund.xml"),
                                   u("Schnittzuordnung.xml")};
    // Hashes are taken before the edit because equal rows alone would not show that a file had
    // been rewritten.
    QMap<QString, QString> before;
    for (const QString &name : unchanged)
        before[name] = sha256(member(name));

    renumber(u("tbBefund"), 5, 9);

    EXPECT_EQ(rowsWith(member(u("Fund.xml")), u("FndBfnNr"), u("9")), 2);
    EXPECT_EQ(rowsWith(member(u("Fund.xml")), u("FndBfnNr"), u("50")), 1);
    EXPECT_EQ(rowsWith(member(u("Fund.xml")), u("FndSchnitt"), u("5")), 2);
    EXPECT_EQ(rowsWith(member(u("Strat.xml")), u("StratBfnID"), u("9")), 1);
    EXPECT_EQ(rowsWith(member(u("Strat.xml")), u("StratBezugBfnID"), u("9")), 1);
    EXPECT_EQ(rowsWith(member(u("Strat.xml")), u("StratAuswahlID"), u("5")), 1);
    // Compared as a list because a count could not tell which of the three rows with id 5 was
    // changed.
    EXPECT_EQ(columnOf(member(u("Quellenzuordnung.xml")), u("BezugID")),
              (QStringList{u("9"), u("5"), u("5"), u("6")}));
    EXPECT_EQ(rowsWith(member(u("Bestattungen.xml")), u("BfnID"), u("9")), 1);
    EXPECT_EQ(rowsWith(member(u("Bestattungen.xml")), u("BestID"), u("5")), 1);
    EXPECT_EQ(columnOf(member(u("Shapes.xml")), u("ShapeBezID")), (QStringList{u("9"), u("5")}));
    EXPECT_EQ(columnOf(member(u("Shapes.xml")), u("ParentID")), (QStringList{u("5"), u("5")}));
    EXPECT_EQ(columnOf(member(u("Protokoll.xml")), u("ID")), (QStringList{u("9"), u("5")}));
    EXPECT_EQ(columnOf(member(u("BfnFlaeche.xml")), u("BfnFlaecheBfnID")), QStringList{u("9")});
    for (const QString &name : unchanged)
        EXPECT_EQ(sha256(member(name)), before[name]) << name.toStdString();
}

// One place a renumbered table is pointed to: rows holding the old id that
// meet the condition follow it; the same id under another condition value
// and another id stay.
struct RuleCase
{
    // The table whose id changes, then the file and the column in which that id is stored.
    const char *table;
    const char *member;
    const char *column;
    // When this is empty, the two values below are not used.
    const char *conditionColumn; // "" none
    int meets;                   // a condition value that counts
    int missesIt;                // one that does not
};

// One entry for each place, so a new rule needs an entry here to be exercised. For
// QuellenBezugKategorie the value that misses is always one that counts for another table: 394
// counts for tbSchnitt and misses for tbFlaeche, 396 the other way round. A rule that ignored its
// condition or mixed up two categories would therefore fail.
const RuleCase kRuleCases[] = {
    {"tbFundstellen", "Ausgrabung.xml", "FndStID", "", 0, 0},
    {"tbFundstellen", "FundstellenKoord.xml", "FndStID", "", 0, 0},
    {"tbFundstellen", "Fund.xml", "FndStNr", "", 0, 0},
    {"tbFundstellen", "FndStObj.xml", "FndStID", "", 0, 0},
    {"tbFundstellen", "Quellen.xml", "FndStID", "", 0, 0},
    {"tbFundstellen", "Shapes.xml", "ShapeBezID", "ShapeArt", 6, 2},
    {"tbFundstellen", "Shapes.xml", "ShapeFndStID", "ShapeArt", 7, 3},
    {"tbAusgrab", "Schnitte.xml", "SchnittAsgNr", "", 0, 0},
    {"tbAusgrab", "Befund.xml", "BfnAsgNr", "", 0, 0},
    {"tbAusgrab", "Fund.xml", "FndAsgNr", "", 0, 0},
    {"tbAusgrab", "Bauphase.xml", "BauPhaseAsg", "", 0, 0},
    {"tbAusgrab", "Befundkomplex.xml", "BfnKomplexAsg", "", 0, 0},
    {"tbAusgrab", "Quellen.xml", "AsgNr", "", 0, 0},
    {"tbAusgrab", "Tagebuch.xml", "TagebuchAsg", "", 0, 0},
    {"tbAusgrab", "Fotobuch.xml", "FotobuchAsg", "", 0, 0},
    {"tbAusgrab", "Mitarbeiterzuordnung.xml", "AsgID", "", 0, 0},
    {"tbAusgrab", "MitarbeiterzuordnungN.xml", "AsgID", "", 0, 0},
    {"tbAusgrab", "AusgrabZusatz.xml", "AsgID", "", 0, 0},
    {"tbAusgrab", "Besprechung.xml", "AsgNr", "", 0, 0},
    {"tbAusgrab", "FundEBilder.xml", "EigenschaftAsgNr", "", 0, 0},
    {"tbAusgrab", "Shapes.xml", "ShapeBezID", "ShapeArt", 2, 1},
    {"tbAusgrab", "Shapes.xml", "ShapeFndStID", "ShapeArt", 5, 6},
    {"tbSchnitt", "Fund.xml", "FndSchnitt", "", 0, 0},
    {"tbSchnitt", "Flaeche.xml", "FlaecheSchnittNr", "", 0, 0},
    {"tbSchnitt", "Schnittzuordnung.xml", "SchnittID", "", 0, 0},
    {"tbSchnitt", "Quellenzuordnung.xml", "BezugID", "QuellenBezugKategorie", 394, 396},
    {"tbSchnitt", "SchnittKomplexzuordnung.xml", "SchnittID", "", 0, 0},
    {"tbSchnitt", "Shapes.xml", "ShapeBezID", "ShapeArt", 3, 4},
    {"tbFlaeche", "Fund.xml", "FndFlaeche", "", 0, 0},
    {"tbFlaeche", "Flaechenzuordnung.xml", "FlaecheID", "", 0, 0},
    {"tbFlaeche", "Quellenzuordnung.xml", "BezugID", "QuellenBezugKategorie", 396, 394},
    {"tbFlaeche", "Shapes.xml", "ShapeBezID", "ShapeArt", 11, 3},
    {"tbBefund", "Fund.xml", "FndBfnNr", "", 0, 0},
    {"tbBefund", "Schnittzuordnung.xml", "BfnID", "", 0, 0},
    {"tbBefund", "Flaechenzuordnung.xml", "BfnID", "", 0, 0},
    {"tbBefund", "Quellenzuordnung.xml", "BezugID", "QuellenBezugKategorie", 391, 392},
    {"tbBefund", "Strat.xml", "StratBezugBfnID", "", 0, 0},
    {"tbBefund", "Strat.xml", "StratBfnID", "", 0, 0},
    {"tbBefund", "Befundkomplexzuordnung.xml", "BfnID", "", 0, 0},
    {"tbBefund", "Bauphasenzuordnung.xml", "BfnID", "", 0, 0},
    {"tbBefund", "Befundangabe.xml", "BfnID", "", 0, 0},
    {"tbBefund", "Quadrant.xml", "BfnQuadrantBfnID", "", 0, 0},
    {"tbBefund", "Bfnflaeche.xml", "BfnFlaecheBfnID", "", 0, 0},
    {"tbBefund", "CAD.xml", "tbCADBfnID", "", 0, 0},
    {"tbBefund", "Bestattungen.xml", "BfnID", "", 0, 0},
    {"tbBefund", "Shapes.xml", "ShapeBezID", "ShapeArt", 8, 9},
    {"tbFundGrp", "Einzelfunde.xml", "FndGrpNr", "", 0, 0},
    {"tbFundGrp", "FundMengen.xml", "FundGrpID", "", 0, 0},
    {"tbFundGrp", "Quellenzuordnung.xml", "BezugID", "QuellenBezugKategorie", 392, 391},
    {"tbFundGrp", "Archiv.xml", "FndID", "FndArt", 1, 2},
    {"tbFundGrp", "Shapes.xml", "ShapeBezID", "ShapeArt", 9, 5},
    {"tbEFund", "Funddetails.xml", "FndDetailFndID", "", 0, 0},
    {"tbEFund", "FundMasse.xml", "FndMasseFndID", "", 0, 0},
    {"tbEFund", "Fundzuordnung.xml", "FndZuFndID1", "", 0, 0},
    {"tbEFund", "Fundzuordnung.xml", "FndZuFndID2", "", 0, 0},
    {"tbEFund", "Quellenzuordnung.xml", "BezugID", "QuellenBezugKategorie", 395, 392},
    {"tbEFund", "Archiv.xml", "FndID", "FndArt", 2, 1},
    {"tbEFund", "FundRestdetails.xml", "FndDetailFndID", "", 0, 0},
    {"tbEFund", "Shapes.xml", "ShapeBezID", "ShapeArt", 10, 9},
    {"tbQuelle", "Fotobuch.xml", "FotobuchQuellID", "", 0, 0},
    {"tbQuelle", "Quellenzuordnung.xml", "QuellenID", "", 0, 0},
    {"tbQuelle", "Besprechung.xml", "QuelleID", "", 0, 0},
    {"tbQuelle", "GeoPics.xml", "quelleid", "", 0, 0},
    {"tbBfnKomplex", "Fund.xml", "FndKomplex", "", 0, 0},
    {"tbBfnKomplex", "Quellenzuordnung.xml", "BezugID", "QuellenBezugKategorie", 393, 397},
    {"tbBfnKomplex", "Befundkomplexzuordnung.xml", "BfnKomplexID", "", 0, 0},
    {"tbBfnKomplex", "SchnittKomplexzuordnung.xml", "KomplexID", "", 0, 0},
    {"tbBauphase", "Fund.xml", "FndPhase", "", 0, 0},
    {"tbBauphase", "Quellenzuordnung.xml", "BezugID", "QuellenBezugKategorie", 397, 393},
    {"tbBauphase", "Bauphasenzuordnung.xml", "BauphaseID", "", 0, 0},
    {"tbMitarbeiter", "Mitarbeiterzuordnung.xml", "MAID", "", 0, 0},
    {"tbMitarbeiter", "MitarbeiterzuordnungN.xml", "MAID", "", 0, 0},
    {"tbMitarbeiter", "TagebuchMitarbeiter.xml", "MAID", "", 0, 0},
    {"tbTagebuch", "TagebuchMitarbeiter.xml", "TagebuchID", "", 0, 0},
    {"tbQuadrant", "Bfnflaeche.xml", "BfnFlaecheQuadID", "", 0, 0},
    {"tbBfnFlaeche", "Fund.xml", "FndBfnFlaeche", "", 0, 0},
    {"tbShapes", "Shapes.xml", "ParentID", "", 0, 0},
    {"tbShapes", "ShapeKoordinaten.xml", "ShapeID", "", 0, 0},
    {"tbShapes", "ShapeGroups.xml", "ShapeID", "", 0, 0},
};

TEST_F(MemberEdits, EachRenumberedTableMovesEveryPlaceThatPointsToIt)
{
    for (const RuleCase &c : kRuleCases) {
        // Names the entry in a failure message, since all entries share the same expectations.
        SCOPED_TRACE(std::string(c.table) + " " + c.member + " " + c.column);
        const QString path = member(QString::fromLatin1(c.member));
        const QString column = QString::fromLatin1(c.column);
        const QString condition = QString::fromLatin1(c.conditionColumn);
        // Many entries share a file name but need different columns, so each one starts without
        // the file.
        QFile::remove(path);
        if (condition.isEmpty()) {
            // The 50 guards against matching part of a number, and the 9 shows that a row already
            // holding the new id is kept as it is. Where a table has two places in one member, as
            // tbBefund has in Strat.xml, only the tested column is present.
            writeMember(path, {u("RowID"), column}, {{1, 5}, {2, 50}, {3, 9}});
        } else {
            // Row 1 meets both the id and the condition and becomes 9. Row 2 fails on the
            // condition and row 3 on the id, so the column reads 9, 5, 50.
            writeMember(path, {u("RowID"), column, condition},
                        {{1, 5, c.meets}, {2, 5, c.missesIt}, {3, 50, c.meets}});
        }
        renumber(QString::fromLatin1(c.table), 5, 9);
        const QStringList expected = condition.isEmpty()
                                         ? QStringList{u("9"), u("50"), u("9")}
                                         : QStringList{u("9"), u("5"), u("50")};
        EXPECT_EQ(columnOf(path, column), expected);
        // A file left behind would be found again by later entries for the same table, with
        // columns that do not belong to them.
        QFile::remove(path);
    }
}

TEST_F(MemberEdits, TheAuditRowsOfEveryRenumberedTableFollowIt)
{
    // The same tables as in kRuleCases; one added there belongs here as well.
    const QStringList tables = {u("tbFundstellen"), u("tbAusgrab"),   u("tbSchnitt"),
                                u("tbFlaeche"),     u("tbBefund"),    u("tbFundGrp"),
                                u("tbEFund"),       u("tbQuelle"),    u("tbBfnKomplex"),
                                u("tbBauphase"),    u("tbMitarbeiter"), u("tbTagebuch"),
                                u("tbQuadrant"),    u("tbBfnFlaeche"), u("tbShapes")};
    for (const QString &table : tables) {
        SCOPED_TRACE(table.toStdString());
        const QString path = member(u("Protokoll.xml"));
        // The second row shows that the name in ProtTable is compared without regard to letter
        // case, although the table name passed to the renumbering has to match exactly.
        writeMember(path, {u("ProtID"), u("ProtTable$"), u("ID")},
                    {{1, table, 5}, {2, table.toUpper(), 5}, {3, u("tbAndere"), 5}});
        renumber(table, 5, 9);
        EXPECT_EQ(columnOf(path, u("ID")), (QStringList{u("9"), u("9"), u("5")}));
    }
}

TEST_F(MemberEdits, MembersOfOptionalTablesStayWhileTheirTableIsNotInUse)
{
    struct Case
    {
        const char *table;
        const char *member;
        const char *column;
        // Setter of the switch that governs the member; called with false it takes the table out
        // of use.
        void (*off)(bool);
    };
    // MitarbeiterzuordnungN.xml appears twice because two tables point to it, and both edits have
    // to respect the switch.
    const Case cases[] = {
        {"tbAusgrab", "MitarbeiterzuordnungN.xml", "AsgID", &Module1::setHasMAZuordnungN},
        {"tbMitarbeiter", "MitarbeiterzuordnungN.xml", "MAID", &Module1::setHasMAZuordnungN},
        {"tbAusgrab", "AusgrabZusatz.xml", "AsgID", &Module1::setHasAusgrabZusatz},
        {"tbFundGrp", "Archiv.xml", "FndID", &Module1::setHasArchiv},
        {"tbEFund", "FundRestdetails.xml", "FndDetailFndID", &Module1::setHasRest},
        {"tbBefund", "CAD.xml", "tbCADBfnID", &Module1::setHasCAD},
        {"tbBefund", "Bestattungen.xml", "BfnID", &Module1::setHasBestattungen},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.member);
        // Turning everything on first restores the switch of the previous case, so only the one
        // under test can hold the edit back.
        setSwitches(true);
        c.off(false);
        const QString path = member(QString::fromLatin1(c.member));
        // FndArt is there for Archiv.xml, whose rule depends on it. With the values 1 and 2 one of
        // the rows would match if the switch were ignored; for the other members it is just an
        // additional column.
        writeMember(path, {u("RowID"), QString::fromLatin1(c.column), u("FndArt")},
                    {{1, 5, 1}, {2, 5, 2}});
        const QByteArray before = readBytes(path);
        renumber(QString::fromLatin1(c.table), 5, 9);
        EXPECT_EQ(readBytes(path), before);
        QFile::remove(path);
    }
}

TEST_F(MemberEdits, ATableWithoutRuleOrInOtherLetterCaseChangesNothing)
{
    // Both reference columns hold 5, so an accepted "TBBEFUND" or "tbfundstellen" would visibly
    // change this file.
    writeMember(member(u("Fund.xml")), {u("FndGrpID"), u("FndBfnNr"), u("FndStNr")}, {{1, 5, 5}});
    writeMember(member(u("FndStObj.xml")), {u("FndStID"), u("ObjID")}, {{5, 5}});
    const QByteArray fund = readBytes(member(u("Fund.xml")));
    const QByteArray obj = readBytes(member(u("FndStObj.xml")));
    // FndStObj.xml is a place that points to tbFundstellen, but no rule starts from tbFndStObj
    // itself.
    renumber(u("tbFndStObj"), 5, 9);
    renumber(u("TBBEFUND"), 5, 9);
    renumber(u("tbfundstellen"), 5, 9);
    EXPECT_EQ(readBytes(member(u("Fund.xml"))), fund);
    EXPECT_EQ(readBytes(member(u("FndStObj.xml"))), obj);
}

TEST_F(MemberEdits, AnEditThatMatchesNoRowLeavesTheFileBytesAndAnAbsentMemberStaysAbsent)
{
    // Remembers the position in the dialog record, so that the end of the test can show that none
    // of these edits raised one.
    const int dialogsBefore = mark();
    const QString path = member(u("Fund.xml"));
    // Both texts contain the digit 5 without being the number 5, which would expose a search for
    // part of the text.
    writeMember(path, {u("FndGrpID"), u("FndBfnNr$")}, {{1, u("50")}, {2, u("15")}});
    const QByteArray before = readBytes(path);
    qint32 from = 5, to = 9;
    // UpdateXmlTable takes the full path, and without a condition column it applies to every row
    // with the old id. The next call reaches the same column through the rules for tbBefund.
    frmImEx::UpdateXmlTable(path, u("FndBfnNr"), from, to, QString(), 0);
    renumber(u("tbBefund"), 5, 9);
    EXPECT_EQ(readBytes(path), before);
    // A text "5" is the number 5.
    writeMember(path, {u("FndGrpID"), u("FndBfnNr$")}, {{1, u("5")}, {2, u("50")}});
    frmImEx::UpdateXmlTable(path, u("FndBfnNr"), from, to, QString(), 0);
    EXPECT_EQ(columnOf(path, u("FndBfnNr")), (QStringList{u("9"), u("50")}));
    // The condition value and a name in another letter case.
    writeMember(member(u("Quellenzuordnung.xml")),
                {u("QuellenID"), u("BezugID"), u("QuellenBezugKategorie")},
                {{1, 5, 391}, {2, 5, 392}});
    // File and column are both spelled differently from what is stored. The condition 392 selects
    // the second row, so the result is 5, 9.
    frmImEx::UpdateXmlTable(member(u("QUELLENZUORDNUNG.XML")), u("bezugid"), from, to,
                            u("QuellenBezugKategorie"), 392);
    EXPECT_EQ(columnOf(member(u("Quellenzuordnung.xml")), u("BezugID")),
              (QStringList{u("5"), u("9")}));

    // No Strat.xml was staged, and an edit must not create one.
    frmImEx::UpdateXmlTable(member(u("Strat.xml")), u("StratBfnID"), from, to, QString(), 0);
    // Fund.xml is staged without FndAsgNr, so a place whose column is missing also has to pass
    // without a dialog.
    renumber(u("tbAusgrab"), 5, 9);
    EXPECT_FALSE(QFileInfo::exists(member(u("Strat.xml"))));
    EXPECT_TRUE(kindsSince(dialogsBefore).isEmpty());
}

TEST_F(MemberEdits, AMemberThatCannotBeReadIsReportedAndContinueGoesOnWithTheNextPlace)
{
    writeBytes(member(u("Fund.xml")), QByteArrayLiteral("<xml kaputt"));
    writeMember(member(u("Schnittzuordnung.xml")), {u("BfnID"), u("SchnittID")}, {{5, 1}});
    // The answer has to be laid down before the call, because the dialog comes up in the middle of
    // the renumbering.
    script({u("error: 1")});
    renumber(u("tbBefund"), 5, 9);
    // The unreadable file keeps its bytes, and the edit of the other member shows that the
    // renumbering went on after the error.
    EXPECT_EQ(readBytes(member(u("Fund.xml"))), QByteArrayLiteral("<xml kaputt"));
    EXPECT_EQ(columnOf(member(u("Schnittzuordnung.xml")), u("BfnID")), QStringList{u("9")});
}

TEST_F(MemberEdits, RenumberingTheStagedRowChecksThatTheNewIdIsFree)
{
    const QString path = member(u("Befund.xml"));
    // Writes the member anew and returns its bytes, so each step starts from its own rows and can
    // check that nothing was written.
    auto stage = [&](const QList<QVariantList> &rows) {
        writeMember(path, {u("BfnID"), u("BfnAsgNr"), u("BfnNr$")}, rows);
        return readBytes(path);
    };
    qint32 from = 5, to = 9;

    // Id 9 is already taken by the second row. Changing 5 to 9 would leave two rows with the same
    // key, so the call returns false and writes nothing.
    QByteArray before = stage({{5, 5, u("a")}, {9, 1, u("b")}});
    EXPECT_FALSE(frmImEx::checkDoubleXmlTable(from, to, u("Befund.xml")));
    EXPECT_EQ(readBytes(path), before);

    // The 5 stands only in BfnAsgNr. The old id is looked for in the member's own key, so there is
    // no row to renumber and the result is false.
    before = stage({{6, 5, u("a")}});
    EXPECT_FALSE(frmImEx::checkDoubleXmlTable(from, to, u("Befund.xml")));
    EXPECT_EQ(readBytes(path), before);

    stage({{5, 5, u("a")}, {6, 5, u("b")}});
    // Takes only the member's name, in any letter case, and finds the import folder itself. Since
    // 9 is free, the key changes from 5 to 9, while the equal number in BfnAsgNr stays.
    EXPECT_TRUE(frmImEx::checkDoubleXmlTable(from, to, u("befund.XML")));
    EXPECT_EQ(columnOf(path, u("BfnID")), (QStringList{u("9"), u("6")}));
    EXPECT_EQ(columnOf(path, u("BfnAsgNr")), (QStringList{u("5"), u("5")}));

    // An absent member counts as nothing renumbered and is not created.
    EXPECT_FALSE(frmImEx::checkDoubleXmlTable(from, to, u("Fund.xml")));
    EXPECT_FALSE(QFileInfo::exists(member(u("Fund.xml"))));
}

TEST_F(MemberEdits, DeletingAShapesVerticesLeavesTheOtherShapesVertices)
{
    const QString path = member(u("ShapeKoordinaten.xml"));
    // The rows of shape 5 stand both next to each other and apart, so a loop that skipped the row
    // after a deleted one would leave one behind. Shape 50 must not be taken for 5.
    writeMember(path, {u("ShapeID"), u("KoordNr"), u("X$")},
                {{5, 1, u("a")}, {5, 2, u("b")}, {6, 1, u("c")}, {5, 3, u("d")}, {50, 1, u("e")}});
    qint32 none = 7;
    const QByteArray before = readBytes(path);
    // No row belongs to shape 7, so the file has to stay the same byte for byte.
    frmImEx::DelRecordsInXmlTable(none, u("ShapeKoordinaten.xml"));
    EXPECT_EQ(readBytes(path), before);
    qint32 id = 5;
    frmImEx::DelRecordsInXmlTable(id, u("shapekoordinaten.xml"));
    EXPECT_EQ(columnOf(path, u("ShapeID")), (QStringList{u("6"), u("50")}));
    // Checks a second column to show that the remaining rows kept their own values and were not
    // merely given the right ids.
    EXPECT_EQ(columnOf(path, u("X")), (QStringList{u("c"), u("e")}));
    frmImEx::DelRecordsInXmlTable(id, u("ShapeGroups.xml"));
    EXPECT_FALSE(QFileInfo::exists(member(u("ShapeGroups.xml"))));
}

TEST_F(MemberEdits, MemberPathFindsFilesAndFoldersInAnyLetterCase)
{
    writeBytes(member(u("Bfnflaeche.xml")), "x");
    QDir().mkpath(member(u("QuellenExport")));
    // The result carries the spelling found on disk and not the one asked for, which matters on
    // file systems that distinguish letter case.
    EXPECT_EQ(frmImEx::memberPath(m_folder, u("BfnFlaeche.xml")), member(u("Bfnflaeche.xml")));
    EXPECT_EQ(frmImEx::memberPath(m_folder, u("Quellenexport")), member(u("QuellenExport")));
    // The folder may be given without its closing slash, and the path is still joined correctly.
    EXPECT_EQ(frmImEx::memberPath(m_folder.chopped(1), u("Bfnflaeche.xml")),
              member(u("Bfnflaeche.xml")));
    // Nothing of that name exists, and the empty string tells the caller so.
    EXPECT_EQ(frmImEx::memberPath(m_folder, u("Fund.xml")), QString());
}

} // namespace

namespace {

TEST_F(MemberEdits, ASaveThatFailsIsReportedAndLeavesTheMemberWhole)
{
    writeMember(member(u("Fund.xml")), {u("FndGrpID"), u("FndBfnNr")}, {{1, 5}});
    writeMember(member(u("Befund.xml")), {u("BfnID"), u("BfnAsgNr")}, {{5, 1}});
    const QByteArray fund = readBytes(member(u("Fund.xml")));
    const QByteArray befund = readBytes(member(u("Befund.xml")));
    // Without write permission on the folder, no file can be created or replaced in it. Read and
    // execute rights for others stay, because the user the edits run as still has to find and read
    // the members.
    QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                        QFileDevice::ReadOther | QFileDevice::ExeOther);
    // The superuser is not held back by permission bits, so the failure only occurs when the edits
    // run as an ordinary user.
    asOrdinaryUser([&] {
        // One answer for each expected error: the first for saving Fund.xml during the
        // renumbering, the second for saving Befund.xml in checkDoubleXmlTable.
        script({u("error: 1"), u("error: 1")});
        const int before = mark();
        renumber(u("tbBefund"), 5, 9);
        qint32 from = 5, to = 9;
        // Id 5 is present and 9 is free, so the false comes from the failed save alone.
        EXPECT_FALSE(frmImEx::checkDoubleXmlTable(from, to, u("Befund.xml")));
        EXPECT_EQ(kindsSince(before), (QStringList{u("error"), u("error")}));
        EXPECT_EQ(readBytes(member(u("Fund.xml"))), fund);
        EXPECT_EQ(readBytes(member(u("Befund.xml"))), befund);
    });
    // Write permission has to come back before the test ends, or the files in the folder could not
    // be removed or replaced afterwards.
    QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ExeOwner);
}

} // namespace
