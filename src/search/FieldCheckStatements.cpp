/*
 * Builds the queries that list an excavation's records whose chosen field is filled or not filled,
 * with the texts and headers that go with them. A field is picked by its label from fields(), and
 * its TestKind tells condition() how to read its columns. search() and output() differ in the
 * columns they select; both go through build(), which joins the tables, tests and order. The group
 * decides which tables are in FROM, so conditions, columns and order have to name only tables of
 * that group. Labels partly come from Module1 and are read anew at each call.
 */
#include "search/FieldCheckStatements.h"

#include "core/Module1_state.h"
#include "core/db/SqlDialect.h"
#include "core/db/SqlQuote.h"

namespace FieldCheckStatements {

namespace {

QString Qs(const char *text)
{
    // Read as UTF-8 because labels such as "Maße" hold letters outside ASCII.
    return QString::fromUtf8(text);
}

Field f(const QString &text, TestKind kind, QStringList columns)
{
    return Field{text, kind, std::move(columns)};
}

QString areaProfile()
{
    return Module1::ncFlaeche() + QLatin1Char('/') + Module1::ncProfil();
}

// The record's id that a link table's column refers to.
QString recordId(Group group)
{
    // Restoration shares the table of single finds. Find groups have no linked field; one added
    // there would need its own id here, since tbEFund is not in their FROM.
    return group == Group::Features ? Qs("tbBefund.BfnID") : Qs("tbEFund.FndID");
}

QString isSet(const QString &c)
{
    // A stored 0 counts as not filled, just like Null. The brackets keep the test whole when it is
    // joined to others with AND or OR.
    return Qs("(") + c + Qs(" IS NOT NULL AND ") + c + Qs(" <> 0)");
}

QString isUnset(const QString &c)
{
    // The exact opposite of isSet(). Null needs its own test, because in SQL a comparison of Null
    // with 0 is not true.
    return Qs("(") + c + Qs(" IS NULL OR ") + c + Qs(" = 0)");
}

// FROM and the tests every query of the group has: its excavation and, for
// single finds, their find group. withExcavation joins the excavation table
// (the outputs of find groups and single finds read its columns).
QString fromAndBase(Group group, bool withTrench, bool withExcavation, QString &where)
{
    // The tests are handed back through where, which is overwritten. Each variant holds exactly
    // one "?", for the excavation's id, and build() binds exactly one value.
    switch (group) {
    case Group::Features:
        where = Qs("tbBefund.BfnAsgNr = ?");
        // The join goes through the link table, so a feature assigned to two trenches gives two
        // rows, and one without a trench gives none.
        if (withTrench) {
            where += Qs(" AND tbSchnitt.SchnittID = tbSchnittZuordnung.SchnittID AND "
                        "tbSchnittZuordnung.BfnID = tbBefund.BfnID");
            return Qs(" FROM tbBefund, tbSchnitt, tbSchnittZuordnung");
        }
        return Qs(" FROM tbBefund");
    case Group::FindGroups:
        where = Qs("tbFundGrp.FndAsgNr = ?");
        if (withExcavation) {
            where += Qs(" AND tbAusgrab.AsgID = tbFundGrp.FndAsgNr");
            return Qs(" FROM tbFundGrp, tbAusgrab");
        }
        return Qs(" FROM tbFundGrp");
    case Group::SingleFinds:
    // Single finds carry no excavation of their own here. They reach it through their find group,
    // which is why tbFundGrp is always joined.
    case Group::Restoration:
        where = Qs("tbFundGrp.FndGrpID = tbEFund.FndGrpNr AND tbFundGrp.FndAsgNr = ?");
        if (withExcavation) {
            where += Qs(" AND tbAusgrab.AsgID = tbFundGrp.FndAsgNr");
            return Qs(" FROM tbEFund, tbFundGrp, tbAusgrab");
        }
        return Qs(" FROM tbEFund, tbFundGrp");
    }
    return QString();
}

QString orderBy(Group group, bool withTrench)
{
    switch (group) {
    case Group::Features:
        // The trench number may only be sorted by when tbSchnitt is in FROM, so withTrench has to
        // be the value given to fromAndBase().
        return Qs(" ORDER BY ") + (withTrench ? Qs("tbSchnitt.SchnittNr, ") : QString()) +
               Qs("tbBefund.Sort1, tbBefund.Sort2, tbBefund.Sort3, tbBefund.BfnNr");
    case Group::FindGroups:
        return Qs(" ORDER BY tbFundGrp.Sort1, tbFundGrp.Sort2, tbFundGrp.Sort3, tbFundGrp.FndNr");
    case Group::SingleFinds:
    case Group::Restoration:
        return Qs(" ORDER BY tbFundGrp.Sort1, tbFundGrp.Sort2, tbFundGrp.Sort3, tbFundGrp.FndNr, "
                  "tbEFund.Sort1, tbEFund.Sort2, tbEFund.Sort3, tbEFund.FndNr");
    }
    return QString();
}

Statement build(const Request &r, const QString &columns, bool withTrench, bool withExcavation)
{
    QString where;
    // Has to run before the text is put together, because it fills where. Unfilled "Befund" for
    // find groups, for example, gives "FROM tbFundGrp WHERE (tbFundGrp.FndBfnNr IS NULL OR
    // tbFundGrp.FndBfnNr = 0) AND tbFundGrp.FndAsgNr = ?".
    const QString from = fromAndBase(r.group, withTrench, withExcavation, where);
    Statement s;
    // numberListCondition is appended without a joining word, so it has to be empty or bring its
    // own " AND ", as numberListCondition() does.
    s.sql = Qs("SELECT ") + columns + from + Qs(" WHERE ") +
            condition(r.group, r.field, r.filled, r.dbKind) + Qs(" AND ") + where +
            r.numberListCondition + orderBy(r.group, withTrench);
    s.binds << r.asgID;
    return s;
}

} // namespace

QStringList groupTexts(bool withRestoration)
{
    // The wording must stay equal to that in groupText(), because groupOf() finds a group by
    // comparing with it.
    QStringList g{Qs("Befunde"), Qs("Funde"), Qs("Einzelfunde")};
    if (withRestoration)
        g << Qs("Restaurierung");
    return g;
}

std::optional<Group> groupOf(const QString &text)
{
    // The comparison is exact, letter case included. A text that names no group gives nullopt.
    for (Group g : {Group::Features, Group::FindGroups, Group::SingleFinds, Group::Restoration})
        if (groupText(g) == text)
            return g;
    return std::nullopt;
}

QString groupText(Group group)
{
    switch (group) {
    case Group::Features: return Qs("Befunde");
    case Group::FindGroups: return Qs("Funde");
    case Group::SingleFinds: return Qs("Einzelfunde");
    case Group::Restoration: return Qs("Restaurierung");
    }
    return QString();
}

QList<Field> fields(Group group)
{
    using K = TestKind;
    // The kind fixes what the columns mean, and condition() reads them by position. Id, Text and
    // Date have one column; Range has from and to; Dating has the dating's id, then the from and
    // to years. Linked has a table and the column in it that holds the record's id. A new field
    // has to follow the same order, and the order of the fields here is the order in which
    // fieldTexts() lists them.
    switch (group) {
    case Group::Features:
        return {f(Qs("Ansprache"), K::Id, {Qs("tbBefund.BfnKurzansprache")}),
                f(Qs("Beschreibung"), K::Text, {Qs("tbBefund.BfnMemo")}),
                f(Qs("Datierung"), K::Dating,
                  {Qs("tbBefund.BfnDatierung"), Qs("tbBefund.BfnJahrVon"),
                   Qs("tbBefund.BfnJahrBis")}),
                f(Module1::ncBefundnotiz(), K::Text, {Qs("tbBefund.BfnLage")}),
                f(Module1::ncSchnitt(), K::Linked, {Qs("tbSchnittZuordnung"), Qs("BfnID")}),
                f(areaProfile(), K::Linked, {Qs("tbFlaechenZuordnung"), Qs("BfnID")}),
                f(Module1::ncNamePhase(), K::Linked, {Qs("tbBfnBauBezug"), Qs("BfnID")}),
                f(Module1::ncNameKomplex(), K::Linked, {Qs("tbBfnKomplexZuordnung"), Qs("BfnID")}),
                f(Qs("Stratigraphie"), K::Linked, {Qs("tbStrat"), Qs("StratBfnID")})};
    case Group::FindGroups:
        return {f(Qs("Beschreibung"), K::Text, {Qs("tbFundGrp.FndMemo")}),
                f(Qs("Datierung"), K::Range,
                  {Qs("tbFundGrp.FndDatierungVon"), Qs("tbFundGrp.FndDatierungBis")}),
                f(Module1::ncSchnitt(), K::Id, {Qs("tbFundGrp.FndSchnitt")}),
                f(areaProfile(), K::Id, {Qs("tbFundGrp.FndFlaeche")}),
                f(Qs("Befund"), K::Id, {Qs("tbFundGrp.FndBfnNr")}),
                f(Module1::ncFundnotiz(), K::Text, {Qs("tbFundGrp.FndSonstiges")})};
    case Group::SingleFinds:
        return {f(Qs("Ansprache"), K::Id, {Qs("tbEFund.FndMaterial")}),
                f(Qs("Eigenschaften"), K::Linked, {Qs("tbFundDetails"), Qs("FndDetailFndID")}),
                f(Qs("Beschreibung"), K::Text, {Qs("tbEFund.FndMemo")}),
                f(Qs("Datierung"), K::Dating,
                  {Qs("tbEFund.FndDatierung"), Qs("tbEFund.FndJahrVon"), Qs("tbEFund.FndJahrBis")}),
                f(Qs("Verbleib"), K::Text, {Qs("tbEFund.FndVerbleib")}),
                f(Qs("Herstellungsort"), K::Text, {Qs("tbEFund.FndProvenienz")}),
                f(Qs("Literatur"), K::Text, {Qs("tbEFund.FndLiteratur")}),
                f(Qs("Maße"), K::Linked, {Qs("tbFndMasse"), Qs("FndMasseFndID")})};
    case Group::Restoration:
        return {f(Qs("Beschreibung"), K::Text, {Qs("tbEFund.RestBeschreibung")}),
                f(Qs("Bemerkung"), K::Text, {Qs("tbEFund.RestBemerkung")}),
                f(Qs("Herstellung"), K::Text, {Qs("tbEFund.RestHerstellung")}),
                f(Qs("Zustand"), K::Text, {Qs("tbEFund.RestZustand")}),
                f(Qs("Maßnahmen"), K::Text, {Qs("tbEFund.RestMassnahmen")}),
                f(Qs("Eingang"), K::Date, {Qs("tbEFund.RestEingang")}),
                f(Qs("Ausgang"), K::Date, {Qs("tbEFund.RestAusgang")}),
                f(Qs("Berichtsdatum"), K::Date, {Qs("tbEFund.RestDatumBericht")}),
                f(Qs("Bearbeitungsschritte"), K::Linked,
                  {Qs("tbFundRestDetails"), Qs("FndDetailFndID")})};
    }
    return {};
}

QStringList fieldTexts(Group group)
{
    QStringList out;
    for (const Field &x : fields(group))
        out << x.text;
    return out;
}

std::optional<Field> field(Group group, const QString &text)
{
    // The first match wins, should two labels of a group be the same. A label built from Module1's
    // terms is found only while those terms are the ones it was listed with.
    for (const Field &x : fields(group))
        if (x.text == text)
            return x;
    return std::nullopt;
}

QString condition(Group group, const Field &fd, bool filled, int dbKind)
{
    const QStringList &c = fd.columns;
    switch (fd.kind) {
    case TestKind::Id:
        // The column holds an id or a number, so 0 stands for no entry.
        return filled ? isSet(c.at(0)) : isUnset(c.at(0));
    case TestKind::Text: {
        // The Oracle server keeps no empty texts: the Null test alone.
        if (dbKind == 1)
            return c.at(0) + (filled ? Qs(" IS NOT NULL") : Qs(" IS NULL"));
        // Null and the empty text both count as not filled, so the filled test has to rule out
        // both.
        return filled ? Qs("(") + c.at(0) + Qs(" IS NOT NULL AND NOT (") + c.at(0) +
                            Qs(" LIKE ''))")
                      : Qs("(") + c.at(0) + Qs(" IS NULL OR ") + c.at(0) + Qs(" LIKE '')");
    }
    case TestKind::Date:
        return c.at(0) + (filled ? Qs(" IS NOT NULL") : Qs(" IS NULL"));
    case TestKind::Linked:
        // The subquery refers to the row of the outer query, so its table need not be in FROM and
        // many linked rows still give one result row. Filled "Stratigraphie" becomes "EXISTS
        // (SELECT * FROM tbStrat WHERE tbStrat.StratBfnID = tbBefund.BfnID)".
        return (filled ? Qs("EXISTS (SELECT * FROM ") : Qs("NOT EXISTS (SELECT * FROM ")) +
               c.at(0) + Qs(" WHERE ") + c.at(0) + QLatin1Char('.') + c.at(1) + Qs(" = ") +
               recordId(group) + QLatin1Char(')');
    case TestKind::Dating:
        // One of the three is enough to be filled, while unfilled needs all three unset. The
        // joining word therefore changes from OR to AND, and each record falls on exactly one
        // side. A record with only a from year of 1200 counts as filled.
        return filled ? Qs("(") + isSet(c.at(0)) + Qs(" OR ") + isSet(c.at(1)) + Qs(" OR ") +
                            isSet(c.at(2)) + QLatin1Char(')')
                      : Qs("(") + isUnset(c.at(0)) + Qs(" AND ") + isUnset(c.at(1)) + Qs(" AND ") +
                            isUnset(c.at(2)) + QLatin1Char(')');
    case TestKind::Range:
        return filled ? Qs("(") + isSet(c.at(0)) + Qs(" OR ") + isSet(c.at(1)) + QLatin1Char(')')
                      : Qs("(") + isUnset(c.at(0)) + Qs(" AND ") + isUnset(c.at(1)) +
                            QLatin1Char(')');
    }
    return QString();
}

Statement search(const Request &r)
{
    QString columns;
    // The trench applies to features alone. For the other groups the flag is dropped, since their
    // FROM has no tbSchnitt.
    const bool trench = r.group == Group::Features && r.withTrench;
    switch (r.group) {
    case Group::Features:
        // The id comes first in every group, and the columns stand in the order of headers(). A
        // change here has to be made there too.
        columns = trench ? Qs("tbBefund.BfnID, tbSchnitt.SchnittNr, tbBefund.BfnNr")
                         : Qs("tbBefund.BfnID, tbBefund.BfnNr");
        break;
    case Group::FindGroups:
        columns = Qs("tbFundGrp.FndGrpID, tbFundGrp.FndNr");
        break;
    case Group::SingleFinds:
    case Group::Restoration:
        columns = Qs("tbEFund.FndID, tbFundGrp.FndNr, tbEFund.FndNr");
        break;
    }
    return build(r, columns, trench, false);
}

Statement output(const Request &r)
{
    QString columns;
    switch (r.group) {
    case Group::Features:
        columns = Qs("tbBefund.BfnID AS BefundID, tbBefund.BfnAsgnr AS asgnr, tbBefund.BfnNr AS "
                     "#[Befundnummer]#");
        break;
    case Group::FindGroups:
        columns = Qs("tbFundGrp.FndGrpID, tbFundGrp.FndNr AS #[Fundnummer]#, tbFundGrp.FndAsgNr "
                     "AS asgNr, tbAusgrab.AsgZeit");
        break;
    case Group::SingleFinds:
    case Group::Restoration:
        // The excavation term is the user's: a quoted name, whatever it holds.
        columns = Qs("tbEFund.FndID, tbFundGrp.FndNr AS #[Fundnummer]#, tbEFund.FndNr AS "
                     "#[Fund]#, tbAusgrab.AsgTxt AS ") +
                  SqlDialect::forTarget(SqlDialect::Target::Jet)
                      .quoteIdentifier(Module1::ncAusgrabungsbezeichnung());
        break;
    }
    // No trench is joined, so a feature appears once however many trenches it has. The excavation
    // table is joined for the groups whose columns above read from tbAusgrab.
    return build(r, columns, false, r.group != Group::Features);
}

QList<SearchResultList::Column> headers(Group group, bool withTrench)
{
    switch (group) {
    case Group::Features:
        // To fit the rows of search(), this has to get the same withTrench as the request: three
        // columns with the trench, two without.
        if (withTrench)
            return {{Qs("BfnID"), 1}, {Qs("Schnitt"), 1200}, {Qs("Nummer"), 800}};
        return {{Qs("BfnID"), 1}, {Qs("Nummer"), 1600}};
    case Group::FindGroups:
        return {{Qs("FndID"), 1}, {Qs("Nummer"), 1600}};
    case Group::SingleFinds:
    case Group::Restoration:
        return {{Qs("FndID"), 1}, {Qs("Fundnummer"), 1600}, {Qs("Fund"), 1600}};
    }
    return {};
}

QString numberListCondition(Group group, const QStringList &entries)
{
    QStringList taken;
    for (const QString &e : entries)
        if (e.size() < 256)
            taken << Navigation::sqlQuote(e);
    // An empty list gives no condition at all, because "IN ()" is not valid SQL.
    if (taken.isEmpty())
        return QString();
    QString column;
    switch (group) {
    case Group::Features: column = Qs("tbBefund.BfnNr"); break;
    case Group::FindGroups: column = Qs("tbFundGrp.FndNr"); break;
    case Group::SingleFinds:
    // For single finds and restoration the list is compared with the find's own number, not with
    // the number of its find group.
    case Group::Restoration: column = Qs("tbEFund.FndNr"); break;
    }
    // Starts with " AND " so that build() can append it directly after the tests of the group,
    // ahead of ORDER BY.
    return Qs(" AND ") + column + Qs(" IN (") + taken.join(Qs(", ")) + Qs(") ");
}

QString choiceText(bool filled)
{
    return filled ? Qs("ausgefüllte Einträge") : Qs("nicht ausgefüllte Einträge");
}

QString title(bool filled, Group group, const QString &fieldText)
{
    const char *phrase = "";
    switch (group) {
    case Group::Features: phrase = " in den Befunden in Feld: "; break;
    case Group::FindGroups: phrase = " in den Funden in Feld: "; break;
    case Group::SingleFinds: phrase = " in den Einzelfunden in Feld: "; break;
    case Group::Restoration: phrase = " in der Restaurierung in Feld: "; break;
    }
    // Filled features and the field "Datierung" give "ausgefüllte Einträge in den Befunden in
    // Feld: Datierung".
    return choiceText(filled) + Qs(phrase) + fieldText;
}

} // namespace FieldCheckStatements
