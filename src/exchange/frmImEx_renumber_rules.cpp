// The rules of renumbering: which column of which member refers to which
// table, and under which condition of the row, so that a changed number
// reaches every row that names it.
#include "frmImEx_renumber_rules.h"

#include "core/FieldValue.h"
#include "core/Module1_schema_flags.h"

#include <QSet>
#include <cmath>

// A number stored as text counts like a number, because both sides are compared as double. Text
// that does not parse leaves ok false and equals no id, so a stray word in a reference column is
// not taken for id 0.
bool sameStagedId(const FieldValue &value, qint64 id)
{
    // Null and empty are sorted out first: a row without a reference points to no record, whatever
    // id is asked for.
    if (value.isNull() || value.isEmpty())
        return false;
    bool ok = false;
    const double d = value.toDouble(&ok);
    return ok && std::isfinite(d) && d == static_cast<double>(id);
}

// The wanted value's own type picks the comparison: a text is compared as text without regard to
// case, anything else as a number through sameStagedId. With the values 1, 2, 6, 7, a row holding
// "6" gives found true, so a plain condition matches and a negated one does not.
bool RenumberCondition::matches(const FieldValue &value) const
{
    // This comes before the negation, so a condition without a column matches every row even when
    // negated is set.
    if (isEmpty())
        return true;
    bool found = false;
    for (const QVariant &wanted : values) {
        if (wanted.typeId() == QMetaType::QString) {
            if (!value.isNull() && !value.isEmpty() &&
                value.toString().compare(wanted.toString(), Qt::CaseInsensitive) == 0)
                found = true;
        } else if (sameStagedId(value, wanted.toLongLong())) {
            found = true;
        }
        if (found)
            break;
    }
    // The inequality flips the result for a negated condition. Null finds nothing, so found is
    // false: the plain condition gives false and the negated one true.
    return found != negated;
}

namespace {

using Rule = frmImEx::RenumberRule;

// The values go in as ints, so matches() compares them as numbers and a staged "394" meets the
// condition 394.
RenumberCondition kinds(const char *column, std::initializer_list<int> values, bool negated = false)
{
    RenumberCondition c;
    c.column = QString::fromLatin1(column);
    for (int v : values)
        c.values << v;
    c.negated = negated;
    return c;
}

// The defaults describe the plain case: an empty condition covers every row of the member, and a
// null switch keeps the rule on.
Rule rule(const char *table, const char *member, const char *column,
          RenumberCondition condition = {}, bool (*enabled)() = nullptr)
{
    return Rule{QString::fromLatin1(table), QString::fromLatin1(member),
                QString::fromLatin1(column), std::move(condition), enabled};
}

// Builds the list in two passes: first the references written out by hand, then one audit rule for
// each table named in them. A table added to the hand-written part therefore gets its audit rule
// without further work.
QList<Rule> buildRules()
{
    const char *q = "QuellenBezugKategorie";
    // Some columns refer to different tables depending on the row, and their value sets must stay
    // disjoint so that one reference belongs to one table. A Shapes.xml row with ShapeArt 4 has
    // its ShapeBezID in tbFlaeche. Its ShapeFndStID belongs to tbAusgrab, since 4 is not among 1,
    // 2, 6, 7; with ShapeArt 2 it would belong to tbFundstellen. These two ShapeFndStID rules
    // share one value set, one of them negated, so a change to one set must be made in the other.
    QList<Rule> r = {
        rule("tbFundstellen", "Ausgrabung.xml", "FndStID"),
        rule("tbFundstellen", "FundstellenKoord.xml", "FndStID"),
        rule("tbFundstellen", "Fund.xml", "FndStNr"),
        rule("tbFundstellen", "FndStObj.xml", "FndStID"),
        rule("tbFundstellen", "Quellen.xml", "FndStID"),
        rule("tbFundstellen", "Shapes.xml", "ShapeBezID", kinds("ShapeArt", {1, 6})),
        rule("tbFundstellen", "Shapes.xml", "ShapeFndStID", kinds("ShapeArt", {1, 2, 6, 7})),

        rule("tbAusgrab", "Schnitte.xml", "SchnittAsgNr"),
        rule("tbAusgrab", "Befund.xml", "BfnAsgNr"),
        rule("tbAusgrab", "Fund.xml", "FndAsgNr"),
        rule("tbAusgrab", "Bauphase.xml", "BauPhaseAsg"),
        rule("tbAusgrab", "Befundkomplex.xml", "BfnKomplexAsg"),
        rule("tbAusgrab", "Quellen.xml", "AsgNr"),
        rule("tbAusgrab", "Tagebuch.xml", "TagebuchAsg"),
        rule("tbAusgrab", "Fotobuch.xml", "FotobuchAsg"),
        rule("tbAusgrab", "Mitarbeiterzuordnung.xml", "AsgID"),
        rule("tbAusgrab", "MitarbeiterzuordnungN.xml", "AsgID", {}, &Module1::hasMAZuordnungN),
        rule("tbAusgrab", "AusgrabZusatz.xml", "AsgID", {}, &Module1::hasAusgrabZusatz),
        rule("tbAusgrab", "Besprechung.xml", "AsgNr"),
        rule("tbAusgrab", "FundEBilder.xml", "EigenschaftAsgNr"),
        rule("tbAusgrab", "Shapes.xml", "ShapeBezID", kinds("ShapeArt", {2, 7})),
        rule("tbAusgrab", "Shapes.xml", "ShapeFndStID", kinds("ShapeArt", {1, 2, 6, 7}, true)),

        rule("tbSchnitt", "Fund.xml", "FndSchnitt"),
        rule("tbSchnitt", "Flaeche.xml", "FlaecheSchnittNr"),
        rule("tbSchnitt", "Schnittzuordnung.xml", "SchnittID"),
        rule("tbSchnitt", "Quellenzuordnung.xml", "BezugID", kinds(q, {394})),
        rule("tbSchnitt", "SchnittKomplexzuordnung.xml", "SchnittID"),
        rule("tbSchnitt", "Shapes.xml", "ShapeBezID", kinds("ShapeArt", {3})),

        rule("tbFlaeche", "Fund.xml", "FndFlaeche"),
        rule("tbFlaeche", "Flaechenzuordnung.xml", "FlaecheID"),
        rule("tbFlaeche", "Quellenzuordnung.xml", "BezugID", kinds(q, {396})),
        rule("tbFlaeche", "Shapes.xml", "ShapeBezID", kinds("ShapeArt", {4, 11})),

        rule("tbBefund", "Fund.xml", "FndBfnNr"),
        rule("tbBefund", "Schnittzuordnung.xml", "BfnID"),
        rule("tbBefund", "Flaechenzuordnung.xml", "BfnID"),
        rule("tbBefund", "Quellenzuordnung.xml", "BezugID", kinds(q, {391})),
        rule("tbBefund", "Strat.xml", "StratBezugBfnID"),
        rule("tbBefund", "Strat.xml", "StratBfnID"),
        rule("tbBefund", "Befundkomplexzuordnung.xml", "BfnID"),
        rule("tbBefund", "Bauphasenzuordnung.xml", "BfnID"),
        rule("tbBefund", "Befundangabe.xml", "BfnID"),
        rule("tbBefund", "Quadrant.xml", "BfnQuadrantBfnID"),
        rule("tbBefund", "Bfnflaeche.xml", "BfnFlaecheBfnID"),
        rule("tbBefund", "CAD.xml", "tbCADBfnID", {}, &Module1::hasCAD),
        rule("tbBefund", "Bestattungen.xml", "BfnID", {}, &Module1::hasBestattungen),
        rule("tbBefund", "Shapes.xml", "ShapeBezID", kinds("ShapeArt", {5, 8})),

        rule("tbFundGrp", "Einzelfunde.xml", "FndGrpNr"),
        rule("tbFundGrp", "FundMengen.xml", "FundGrpID"),
        rule("tbFundGrp", "Quellenzuordnung.xml", "BezugID", kinds(q, {392})),
        rule("tbFundGrp", "Archiv.xml", "FndID", kinds("FndArt", {1}), &Module1::hasArchiv),
        rule("tbFundGrp", "Shapes.xml", "ShapeBezID", kinds("ShapeArt", {9})),

        rule("tbEFund", "Funddetails.xml", "FndDetailFndID"),
        rule("tbEFund", "FundMasse.xml", "FndMasseFndID"),
        rule("tbEFund", "Fundzuordnung.xml", "FndZuFndID1"),
        rule("tbEFund", "Fundzuordnung.xml", "FndZuFndID2"),
        rule("tbEFund", "Quellenzuordnung.xml", "BezugID", kinds(q, {395})),
        rule("tbEFund", "Archiv.xml", "FndID", kinds("FndArt", {2}), &Module1::hasArchiv),
        rule("tbEFund", "FundRestdetails.xml", "FndDetailFndID", {}, &Module1::hasRest),
        rule("tbEFund", "Shapes.xml", "ShapeBezID", kinds("ShapeArt", {10})),

        rule("tbQuelle", "Fotobuch.xml", "FotobuchQuellID"),
        rule("tbQuelle", "Quellenzuordnung.xml", "QuellenID"),
        rule("tbQuelle", "Besprechung.xml", "QuelleID"),
        rule("tbQuelle", "GeoPics.xml", "quelleid"),

        rule("tbBfnKomplex", "Fund.xml", "FndKomplex"),
        rule("tbBfnKomplex", "Quellenzuordnung.xml", "BezugID", kinds(q, {393})),
        rule("tbBfnKomplex", "Befundkomplexzuordnung.xml", "BfnKomplexID"),
        rule("tbBfnKomplex", "SchnittKomplexzuordnung.xml", "KomplexID"),

        rule("tbBauphase", "Fund.xml", "FndPhase"),
        rule("tbBauphase", "Quellenzuordnung.xml", "BezugID", kinds(q, {397})),
        rule("tbBauphase", "Bauphasenzuordnung.xml", "BauphaseID"),

        rule("tbMitarbeiter", "Mitarbeiterzuordnung.xml", "MAID"),
        rule("tbMitarbeiter", "MitarbeiterzuordnungN.xml", "MAID", {}, &Module1::hasMAZuordnungN),
        rule("tbMitarbeiter", "TagebuchMitarbeiter.xml", "MAID"),

        rule("tbTagebuch", "TagebuchMitarbeiter.xml", "TagebuchID"),

        rule("tbQuadrant", "Bfnflaeche.xml", "BfnFlaecheQuadID"),

        rule("tbBfnFlaeche", "Fund.xml", "FndBfnFlaeche"),

        rule("tbShapes", "Shapes.xml", "ParentID"),
        rule("tbShapes", "ShapeKoordinaten.xml", "ShapeID"),
        rule("tbShapes", "ShapeGroups.xml", "ShapeID"),
    };
    // The audit rows travel with the data: each names its table and record.
    QList<QString> tables;
    // The names are gathered in a list of their own because the next loop appends to r, and
    // growing a list while iterating over it would invalidate the iteration. Each table enters
    // once, however many rules name it.
    for (const Rule &each : r) {
        if (!tables.contains(each.table))
            tables << each.table;
    }
    // The 15 tables above give 15 rules on the same member and column, told apart by ProtTable. An
    // audit row with ID 12 and ProtTable "tbBefund" follows tbBefund's record 12 and not the
    // record 12 of another table.
    for (const QString &table : tables) {
        RenumberCondition named;
        named.column = QStringLiteral("ProtTable");
        // The table name is stored as text, so matches() ignores its letter case here.
        named.values << table;
        r << Rule{table, QStringLiteral("Protokoll.xml"), QStringLiteral("ID"), named, nullptr};
    }
    return r;
}

} // namespace

// The list is built on the first call and then shared, so the returned reference stays valid. It
// keeps the switches as function pointers, not as results, so isOn() asks for the current state
// each time.
const QList<frmImEx::RenumberRule> &frmImEx::renumberRules()
{
    static const QList<RenumberRule> rules = buildRules();
    return rules;
}
