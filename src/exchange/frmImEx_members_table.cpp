// The table of members an exchange file holds: for each member its table,
// its columns and the statement that selects its rows (all, the chosen
// excavations', changed since the last exchange, or their dependants).
#include "frmImEx_members.h"

#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/db/Schema.h"
#include "core/mHelper.h"

#include <QLatin1String>

namespace ImExMembers {

namespace {

// Turns the table's plain char texts into QString, so that + joins text. Two bare const char
// pointers can't be added, and several pieces below begin with such a field.
QString l1(const char *text)
{
    return QLatin1String(text);
}

// The switch for members that depend on no schema flag or setting. MemberWriter::write calls
// m.when() without testing for null, so each row of the table needs a function here, even one with
// nothing to decide.
bool always()
{
    return true;
}

// "<column> >= ? AND " with D bound, the head of every dated condition.
QString changedSince(Statement &s, const QueryContext &c, const QString &column)
{
    // The value is bound in the same call that returns its placeholder. The placeholders are
    // positional, so callers must call this in the order in which the returned texts stand in the
    // statement; otherwise values and question marks no longer pair up. A row whose change time is
    // NULL fails the comparison and stays out of a dated export.
    s.binds << c.since;
    return column + QStringLiteral(" >= ? AND ");
}

// Decides whether the member's own change time is tested. Under OwnAndParent this and parentDated
// are both true, and dependentRows then joins the two tests with AND: a tbBefAngabe row goes along
// only when it has changed since the date and its tbBefund record has too.
bool ownDated(const Member &m, const QueryContext &c)
{
    return c.dated && (m.rule == DateRule::Own || m.rule == DateRule::OwnAndParent);
}

// Decides whether the owners' change time is tested inside the key subquery. With Parent alone the
// row's own time plays no part: every tbEFund row of a changed find group goes along, whenever
// that row itself was last changed.
bool parentDated(const Member &m, const QueryContext &c)
{
    return c.dated && (m.rule == DateRule::OwnAndParent || m.rule == DateRule::Parent);
}

// An empty select means every column, but of the member's table only: "tbBefund" gives
// "tbBefund.*". The table name in front matters in mainRecords, where a bare star would also bring
// in the columns of tbAusgrab and other joined tables. The first character is read directly, so
// select may be empty but never null.
QString columnsOf(const Member &m)
{
    return *m.select ? l1(m.select) : l1(m.table) + QStringLiteral(".*");
}

// The owners' keys of the chosen excavations, as a subquery.
QString ownerKeys(Statement &s, const Owners &o, const QueryContext &c, bool dated)
{
    // For kFeatures without a date this gives "SELECT tbBefund.BfnID FROM tbBefund, tbAusgrab
    // WHERE tbBefund.BfnAsgnr = tbAusgrab.AsgID " and then the filter. The text has no brackets of
    // its own; the caller puts them around it.
    QString sql = QStringLiteral("SELECT ") + l1(o.key) + QStringLiteral(" FROM ") + l1(o.from) +
                  QStringLiteral(" WHERE ");
    // The dated condition stands before the join because it ends in "AND "; when it is left out,
    // WHERE is followed directly by the join and the statement stays valid.
    if (dated)
        sql += changedSince(s, c, l1(o.changed));
    // The filter brings its own leading "AND " and the narrower text its own leading blank, so
    // only the blank after the join is added here.
    return sql + l1(o.join) + QLatin1Char(' ') + c.filter + l1(o.narrower);
}

// Every row of the table.
Statement allRows(const Member &m, const QueryContext &)
{
    // The tail follows the table name directly and must therefore begin with a blank, as in "
    // WHERE AuswahlTypNr = 9". Neither the excavation filter nor the date is looked at, and
    // nothing is bound.
    return {QStringLiteral("SELECT ") + columnsOf(m) + QStringLiteral(" FROM ") + l1(m.table) +
                l1(m.tail),
            {}};
}

// The main records of a category: the owners themselves.
Statement mainRecords(const Member &m, const QueryContext &c)
{
    Statement s;
    // The owners are used without a test, so a table row with this builder must name them; the
    // same holds for dependentRows and eitherSide.
    const Owners &o = *m.owners;
    // Selects from the owners' table list, not from m.table alone, because the excavation filter
    // needs tbAusgrab in the join. Where the join can meet a record more than once, the member's
    // column list has to remove the repeats, as the DISTINCT for tbMitarbeiter does.
    s.sql = QStringLiteral("SELECT ") + columnsOf(m) + QStringLiteral(" FROM ") + l1(o.from) +
            QStringLiteral(" WHERE ");
    if (ownDated(m, c))
        s.sql += changedSince(s, c, l1(o.changed));
    // The tail comes last, after the filter and the narrowing condition, since it may hold an
    // ORDER BY.
    s.sql += l1(o.join) + QLatin1Char(' ') + c.filter + l1(o.narrower) + l1(m.tail);
    return s;
}

// Rows whose link column holds the key of one of the owners.
Statement dependentRows(const Member &m, const QueryContext &c)
{
    Statement s;
    s.sql = QStringLiteral("SELECT ") + columnsOf(m) + QStringLiteral(" FROM ") + l1(m.table) +
            QStringLiteral(" WHERE ");
    // This own date is bound first and the owners' date, inside ownerKeys, second, just as their
    // placeholders follow each other in the text. Under OwnAndParent the since value is therefore
    // bound twice.
    if (ownDated(m, c))
        s.sql += changedSince(s, c, l1(m.table) + QStringLiteral(".lastChange"));
    // The link is tested with IN and not joined, so a row comes once even when the subquery yields
    // its owner's key several times, as kStaff does for a person with several assignments.
    s.sql += l1(m.table) + QLatin1Char('.') + l1(m.link) + QStringLiteral(" IN (") +
             ownerKeys(s, *m.owners, c, parentDated(m, c)) + QLatin1Char(')');
    return s;
}

// Relations between finds: either side may be the owner.
Statement eitherSide(const Member &m, const QueryContext &c)
{
    Statement s;
    const QString t = l1(m.table);
    s.sql = QStringLiteral("SELECT ") + columnsOf(m) + QStringLiteral(" FROM ") + t +
            QStringLiteral(" WHERE ") + t + QStringLiteral(".FndZuFndID1 IN (");
    // The subquery is built afresh for each side rather than reused as text: each call to
    // ownerKeys also binds its own date. A dated export has two placeholders here and needs two
    // values. A relation whose two sides both match still comes once, since the conditions are
    // joined by OR.
    s.sql += ownerKeys(s, *m.owners, c, parentDated(m, c)) + QStringLiteral(") OR ") + t +
             QStringLiteral(".FndZuFndID2 IN (");
    s.sql += ownerKeys(s, *m.owners, c, parentDated(m, c)) + QLatin1Char(')');
    return s;
}

// Needs a filter that really holds a condition: the first four characters are cut off so that the
// rest can follow WHERE. "AND tbAusgrab.AsgID = 5" becomes "tbAusgrab.AsgID = 5".
Statement chosenExcavations(const Member &m, const QueryContext &c)
{
    // The filter begins with "AND ".
    return {QStringLiteral("SELECT ") + columnsOf(m) + QStringLiteral(" FROM tbAusgrab WHERE ") +
                c.filter.mid(4),
            {}};
}

// Uses the audit limit instead of the date filter, and no excavation filter. The limit is the
// audit clock's present time less the days the log is kept: with 30 days, rows from the last 30
// days go along, and one exactly on the limit does not.
Statement recentAudit(const Member &m, const QueryContext &c)
{
    return {QStringLiteral("SELECT ") + columnsOf(m) +
                QStringLiteral(" FROM tbProtokoll WHERE LastChange > ?"),
            {c.auditSince}};
}

// A shape goes once, whichever of its two owner columns names a chosen
// excavation, and so do its vertices and tags: a row repeated per match would
// arrive twice with the same mGUID.
Statement shapesOfChosen(const Member &m, const QueryContext &c)
{
    const QString t = l1(m.table);
    // The brackets keep the two alternatives together. AND binds tighter than OR, so without them
    // the filter that follows would restrict only the second one. The closing blank separates the
    // text from the filter's "AND ".
    const QString owner = QStringLiteral("(tbAusgrab.AsgID = tbShapes.ShapeBezID OR "
                                         "tbAusgrab.AsgID = tbShapes.ShapeFndStID) ");
    QString exists;
    // For tbShapes itself the subquery refers to the outer row. Vertices and tags have no owner
    // columns used here, so their subquery takes in tbShapes and finds the shape through ShapeID.
    if (t == QLatin1String("tbShapes"))
        exists = QStringLiteral("SELECT tbAusgrab.AsgID FROM tbAusgrab WHERE ") + owner;
    else
        exists = QStringLiteral("SELECT tbShapes.ShapeID FROM tbShapes, tbAusgrab WHERE "
                                "tbShapes.ShapeID = ") +
                 t + QStringLiteral(".ShapeID AND ") + owner;
    // The filter goes inside the EXISTS brackets, because tbAusgrab is known only there.
    return {QStringLiteral("SELECT ") + columnsOf(m) + QStringLiteral(" FROM ") + t +
                QStringLiteral(" WHERE EXISTS (") + exists + c.filter + QLatin1Char(')'),
            {}};
}

// Archive rows of find groups (FndArt 1) and of single finds (FndArt 2).
Statement archiveRows(const Member &m, const QueryContext &c)
{
    // FndID is read against a different table depending on FndArt, so each EXISTS tests both
    // together. A row with FndArt 1 and FndID 40 goes along only if find group 40 belongs to a
    // chosen excavation; a single find with the id 40 doesn't count for it. The filter is needed
    // in both subqueries, and it has no placeholders, so nothing is bound twice.
    return {QStringLiteral("SELECT ") + columnsOf(m) +
                QStringLiteral(" FROM tbArchiv WHERE EXISTS (SELECT tbFundGrp.FndGrpID FROM "
                               "tbFundGrp, tbAusgrab WHERE tbFundGrp.FndAsgnr = tbAusgrab.AsgID "
                               " AND tbArchiv.FndArt = 1 AND tbFundGrp.FndGrpID = tbArchiv.FndID ") +
                c.filter +
                QStringLiteral(") OR EXISTS (SELECT tbEFund.FndID FROM tbEFund, tbFundGrp, "
                               "tbAusgrab WHERE tbFundGrp.FndAsgnr = tbAusgrab.AsgID  AND "
                               "tbArchiv.FndArt = 2 AND tbFundGrp.FndGrpID = tbEFund.FndGrpNr AND "
                               "tbEFund.FndID = tbArchiv.FndID ") +
                c.filter + QLatin1Char(')'),
            {}};
}

// The users other installations may take over: never the administrator or
// the master-password row, never a password or its hash.
Statement otherUsers(const Member &m, const QueryContext &)
{
    // The columns come from the schema, less the two named below, so a column added to tbUser
    // there is exported without a change here. One that must not leave the installation has to be
    // added to the exclusion.
    QStringList columns;
    if (const Schema::Table *t = Schema::table(l1(m.table))) {
        for (const Schema::Column &col : t->columns) {
            if (col.name.compare(QLatin1String("UserPwd"), Qt::CaseInsensitive) != 0 &&
                col.name.compare(QLatin1String("PWHash"), Qt::CaseInsensitive) != 0)
                columns << l1(m.table) + QLatin1Char('.') + col.name;
        }
    }
    return {QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                QStringLiteral(" FROM tbUser WHERE UserID > 1"),
            {}};
}

// In these entries changed and join may name only tables listed in from, and from must include
// tbAusgrab, which the excavation filter relies on. A join is written without blanks around it.
const Owners kFeatures{"tbBefund.BfnID", "tbBefund, tbAusgrab",
                       "tbBefund.BfnAsgnr = tbAusgrab.AsgID", "tbBefund.lastChange"};
// The same records as kFeatures, narrowed to those whose BfnKurzansprache is 78 itself or the id
// of a tbAuswahl row with AuswahlNr 78. The outer brackets keep the OR from undoing the join and
// the filter before it.
const Owners kBurials{"tbBefund.BfnID", "tbBefund, tbAusgrab",
                      "tbBefund.BfnAsgnr = tbAusgrab.AsgID", "tbBefund.lastChange",
                      " AND (tbBefund.BfnKurzansprache = 78 OR tbBefund.BfnKurzansprache IN "
                      "(SELECT tbAuswahl.AuswahlID FROM tbAuswahl WHERE tbAuswahl.AuswahlNr = 78))"};
const Owners kFindGroups{"tbFundGrp.FndGrpID", "tbFundGrp, tbAusgrab",
                         "tbFundGrp.FndAsgnr = tbAusgrab.AsgID", "tbFundGrp.lastChange"};
// A single find counts as changed with its find group.
const Owners kSingleFinds{"tbEFund.FndID", "tbEFund, tbAusgrab, tbFundGrp",
                          "tbFundGrp.FndGrpId = tbEFund.FndGrpNr AND tbFundGrp.FndAsgnr = "
                          "tbAusgrab.AsgID",
                          "tbFundGrp.lastChange"};
const Owners kComplexes{"tbBfnKomplex.BfnKomplexID", "tbBfnKomplex, tbAusgrab",
                        "tbBfnKomplex.BfnKomplexAsg = tbAusgrab.AsgID", "tbBfnKomplex.lastChange"};
const Owners kPhases{"tbBauphase.BauPhaseID", "tbBauphase, tbAusgrab",
                     "tbBauphase.BauPhaseAsg = tbAusgrab.AsgID", "tbBauphase.lastChange"};
const Owners kTrenches{"tbSchnitt.SchnittID", "tbSchnitt, tbAusgrab",
                       "tbSchnitt.SchnittAsgNr = tbAusgrab.AsgID", "tbSchnitt.lastChange"};
// tbFlaeche is tied to its excavation through tbSchnitt, so both links are needed. Only
// tbFlaeche's own change time counts; a change to the tbSchnitt record alone doesn't make its
// areas count as changed.
const Owners kAreas{"tbFlaeche.FlaecheID", "tbFlaeche, tbSchnitt, tbAusgrab",
                    "tbFlaeche.FlaecheSchnittNr = tbSchnitt.SchnittID AND tbSchnitt.SchnittAsgNr "
                    "= tbAusgrab.AsgID",
                    "tbFlaeche.lastChange"};
const Owners kSources{"tbQuelle.QuelleID", "tbQuelle, tbAusgrab",
                      "tbQuelle.AsgNr = tbAusgrab.AsgID", "tbQuelle.lastChange"};
// Reaches the excavation through the source record. The only member using this is built by
// mainRecords and never dated, so key and changed aren't read for it.
const Owners kGeoPics{"tbGeoPic.pic_id", "tbGeoPic, tbQuelle, tbAusgrab",
                      "tbGeoPic.quelleID = tbQuelle.QuelleID AND tbQuelle.AsgNr = tbAusgrab.AsgID",
                      "tbGeoPic.LastChange"};
const Owners kSupplements{"tbAusgrabZusatz.AsgZusatzID", "tbAusgrabZusatz, tbAusgrab",
                          "tbAusgrabZusatz.AsgID = tbAusgrab.AsgID", "tbAusgrabZusatz.lastChange"};
const Owners kDiary{"tbTagebuch.TagebuchID", "tbTagebuch, tbAusgrab",
                    "tbTagebuch.TagebuchAsg = tbAusgrab.AsgID", "tbTagebuch.lastChange"};
const Owners kPhotoLog{"tbFotobuch.FotobuchID", "tbFotobuch, tbAusgrab",
                       "tbFotobuch.FotobuchAsg = tbAusgrab.AsgID", "tbFotobuch.lastChange"};
// Staff with an assignment to a chosen excavation; in a subquery the
// assignment table there is its own, apart from an outer one.
const Owners kStaff{"tbMitarbeiter.MitarbeiterID", "tbMitarbeiter, tbMitarbeiterZuordnung, tbAusgrab",
                    "tbMitarbeiter.MitarbeiterID = tbMitarbeiterZuordnung.MAID AND "
                    "tbMitarbeiterZuordnung.AsgID = tbAusgrab.AsgID",
                    "tbMitarbeiter.lastChange"};
// Takes the ids from the assignment table itself, without tbMitarbeiter. Inside the subquery its
// name means the inner table, so the excavation filter chooses persons and the outer query then
// returns each of their assignments.
const Owners kDatedStaff{"tbMitarbeiterZuordnungN.MAID", "tbMitarbeiterZuordnungN, tbAusgrab",
                         "tbMitarbeiterZuordnungN.AsgID = tbAusgrab.AsgID",
                         "tbMitarbeiterZuordnungN.lastChange"};

// This and the switches below are asked when the member's turn comes, not when the table is set
// up. A false answer skips that member only and the category goes on.
bool withFindSpots()
{
    return Module1::hasGemarkung();
}
bool withFindSpotObjects()
{
    return Module1::hasGemarkung() && Module1::hasFndStObj();
}
// The audit log goes into an export only when dbKind is 0.
bool onFileDatabase()
{
    return Module1::dbKind() == 0;
}
bool withCad()
{
    return Module1::hasCAD() && !Module1::isExtendedMode();
}
// Needs both the schema flag and the module setting; the setting isn't asked when the flag is off.
bool withRestoration()
{
    return Module1::hasRest() && mHelper::modRestaurierung();
}

using R = DateRule;
using F = OnFail;

// clang-format off
const Member kMembers[] = {
    // Find-spot export: everything, without filters.
    {-2, "Fundstellen.xml", "tbFundstellen", withFindSpots, R::None, F::Next, allRows},
    {-2, "FundstellenKoord.xml", "tbFndStKoord", withFindSpots, R::None, F::Next, allRows},
    {-2, "FndStObj.xml", "tbFndStObj", withFindSpotObjects, R::None, F::Next, allRows},
    {-2, "Shapes.xml", "tbShapes", Module1::existsShapes, R::None, F::Next, allRows},
    {-2, "ShapeKoordinaten.xml", "tbShapeKoordinaten", Module1::existsShapes, R::None, F::Next, allRows},
    {-2, "ShapeGroups.xml", "tbShapeTags", Module1::existsShapes, R::None, F::End, allRows},

    // The base of every data and burial export; never dated.
    {-1, "Ausgrabung.xml", "tbAusgrab", always, R::None, F::Next, chosenExcavations},
    {-1, "Protokoll.xml", "tbProtokoll", onFileDatabase, R::None, F::Next, recentAudit},
    {-1, "Fundstellen.xml", "tbFundstellen", withFindSpots, R::None, F::Next, allRows},
    {-1, "FundstellenKoord.xml", "tbFndStKoord", withFindSpots, R::None, F::Next, allRows},
    {-1, "FndStObj.xml", "tbFndStObj", withFindSpotObjects, R::None, F::Next, allRows},
    {-1, "Shapes.xml", "tbShapes", Module1::existsShapes, R::None, F::Next, shapesOfChosen},
    {-1, "ShapeKoordinaten.xml", "tbShapeKoordinaten", Module1::existsShapes, R::None, F::Next, shapesOfChosen},
    {-1, "ShapeGroups.xml", "tbShapeTags", Module1::existsShapes, R::None, F::Next, shapesOfChosen},
    {-1, "GeoPics.xml", "tbGeoPic", Module1::existsShapes, R::None, F::Next, mainRecords, &kGeoPics},
    {-1, "AusgrabZusatz.xml", "tbAusgrabZusatz", Module1::hasAusgrabZusatz, R::None, F::End, mainRecords, &kSupplements},

    {0, "Befund.xml", "tbBefund", always, R::Own, F::End, mainRecords, &kFeatures},
    {0, "Befundangabe.xml", "tbBefAngabe", always, R::OwnAndParent, F::NoTest, dependentRows, &kFeatures, "BfnID"},
    {0, "Strat.xml", "tbStrat", always, R::OwnAndParent, F::NoTest, dependentRows, &kFeatures, "StratBfnID"},
    {0, "Quadrant.xml", "tbQuadrant", always, R::OwnAndParent, F::NoTest, dependentRows, &kFeatures, "BfnQuadrantBfnID"},
    {0, "Bfnflaeche.xml", "tbBfnFlaeche", always, R::OwnAndParent, F::NoTest, dependentRows, &kFeatures, "BfnFlaecheBfnID"},
    {0, "Bestattungen.xml", "tbBestattungen", Module1::hasBestattungen, R::OwnAndParent, F::NoTest, dependentRows, &kFeatures, "BfnID"},
    {0, "CAD.xml", "tbCad", withCad, R::None, F::NoTest, allRows},

    {1, "Fund.xml", "tbFundGrp", always, R::Own, F::End, mainRecords, &kFindGroups},
    {1, "FundMengen.xml", "tbFndZettelMengen", always, R::Parent, F::NoTest, dependentRows, &kFindGroups, "FundGrpID"},
    {1, "Einzelfunde.xml", "tbEFund", always, R::Parent, F::NoTest, dependentRows, &kFindGroups, "FndGrpNr"},
    {1, "Archiv.xml", "tbArchiv", Module1::hasArchiv, R::None, F::NoTest, archiveRows},
    {1, "Funddetails.xml", "tbFundDetails", always, R::Parent, F::NoTest, dependentRows, &kSingleFinds, "FndDetailFndID"},
    {1, "FundEBilder.xml", "tbFndEigenschaftenBild", always, R::None, F::NoTest, allRows},
    {1, "FundRestdetails.xml", "tbFundRestDetails", withRestoration, R::Parent, F::NoTest, dependentRows, &kSingleFinds, "FndDetailFndID"},
    {1, "FundMasse.xml", "tbFndMasse", always, R::Parent, F::NoTest, dependentRows, &kSingleFinds, "FndMasseFndID"},
    {1, "Fundzuordnung.xml", "tbFndZuordnung", always, R::Parent, F::NoTest, eitherSide, &kSingleFinds},

    {2, "Befundkomplex.xml", "tbBfnKomplex", always, R::Own, F::End, mainRecords, &kComplexes},
    {2, "Befundkomplexzuordnung.xml", "tbBfnKomplexzuordnung", always, R::OwnAndParent, F::NoTest, dependentRows, &kComplexes, "BfnKomplexID"},

    {3, "Bauphase.xml", "tbBauphase", always, R::Own, F::End, mainRecords, &kPhases},
    {3, "Bauphasenzuordnung.xml", "tbBfnBauBezug", always, R::OwnAndParent, F::NoTest, dependentRows, &kPhases, "BauPhaseID"},

    {4, "Schnitte.xml", "tbSchnitt", always, R::Own, F::End, mainRecords, &kTrenches},
    {4, "Schnittzuordnung.xml", "tbSchnittZuordnung", always, R::OwnAndParent, F::NoTest, dependentRows, &kTrenches, "SchnittID"},
    {4, "SchnittKomplexzuordnung.xml", "tbSchnittKomplexZO", Module1::isExtendedMode, R::OwnAndParent, F::NoTest, dependentRows, &kTrenches, "SchnittID"},

    {5, "Flaeche.xml", "tbFlaeche", always, R::Own, F::End, mainRecords, &kAreas},
    {5, "Flaechenzuordnung.xml", "tbFlaechenZuordnung", always, R::OwnAndParent, F::NoTest, dependentRows, &kAreas, "FlaecheID"},

    {6, "Quellen.xml", "tbQuelle", always, R::Own, F::End, mainRecords, &kSources, "", "",
     " ORDER BY AsgTxt, tbQuelle.Sort1, tbQuelle.Sort2, tbQuelle.Sort3, BezName"},
    {6, "Quellenzuordnung.xml", "tbQuellenBezug", always, R::OwnAndParent, F::NoTest, dependentRows, &kSources, "QuellenID"},
    {6, "Besprechung.xml", "tbBesprechung", Module1::existsBesprechung, R::Own, F::End, dependentRows, &kSources, "QuelleID"},

    {7, "Tagebuch.xml", "tbTagebuch", always, R::Own, F::End, mainRecords, &kDiary},
    {7, "TagebuchMitarbeiter.xml", "tbTagebuchMAZuordnung", always, R::Parent, F::NoTest, dependentRows, &kDiary, "TagebuchID"},

    {8, "Fotobuch.xml", "tbFotobuch", always, R::Own, F::End, mainRecords, &kPhotoLog},

    // Staff go with every assignment they have, also to excavations not chosen.
    {9, "Mitarbeiter.xml", "tbMitarbeiter", always, R::Own, F::End, mainRecords, &kStaff, "", "DISTINCT tbMitarbeiter.*"},
    {9, "Mitarbeiterzuordnung.xml", "tbMitarbeiterZuordnung", always, R::Own, F::NoTest, dependentRows, &kStaff, "MAID"},
    {9, "MitarbeiterzuordnungN.xml", "tbMitarbeiterZuordnungN", Module1::hasMAZuordnungN, R::Own, F::NoTest, dependentRows, &kDatedStaff, "MAID"},

    // Lookup lists and users: neither filter applies.
    {10, "Befundkurzansprache.xml", "tbAuswahl", always, R::None, F::End, allRows, nullptr, "", "", " WHERE AuswahlTypNr = 9"},
    {11, "Fundkurzansprache.xml", "tbAuswahl", always, R::None, F::End, allRows, nullptr, "", "",
     " WHERE AuswahlTypNr IN (14, 15, 23, 24, 25, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38) "},
    {12, "Datierung.xml", "tbAuswahl", always, R::None, F::End, allRows, nullptr, "", "", " WHERE AuswahlTypNr = 1"},
    {13, "Benutzer.xml", "tbUser", always, R::None, F::End, otherUsers},

    // Burials: the features with their seven columns, in their order; no
    // burial, no member at all.
    {14, "Befund.xml", "tbBefund", always, R::Own, F::EndWhenEmpty, mainRecords, &kBurials, "",
     "tbBefund.BfnID, tbBefund.BfnNr, tbBefund.BfnAsgnr, tbBefund.BfnKurzansprache, "
     "tbBefund.Sort1, tbBefund.Sort2, tbBefund.Sort3",
     " ORDER BY tbBefund.Sort1, tbBefund.Sort2, tbBefund.Sort3"},
    {14, "Befundangabe.xml", "tbBefAngabe", always, R::Parent, F::NoTest, dependentRows, &kBurials, "BfnID"},
};
// clang-format on

} // namespace

// Keeps the order of the table, which carries meaning: the main member stands first in most
// categories, and if its query fails under End, its dependants aren't written. Category 2 gives
// Befundkomplex.xml and then Befundkomplexzuordnung.xml. An unknown category such as 99 gives an
// empty list, and ExportData then writes nothing.
std::vector<const Member *> ofCategory(qint16 kat)
{
    // Holds pointers into the constant table, not copies. They stay valid as long as the program
    // runs, and callers must not delete them.
    std::vector<const Member *> out;
    for (const Member &m : kMembers) {
        if (m.kat == kat)
            out.push_back(&m);
    }
    return out;
}

} // namespace ImExMembers
