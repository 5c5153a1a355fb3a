/*
 * Turns collected search criteria into the SQL texts of one run and executes none of them.
 * buildSearchStatements copies the criteria, clears their fields and order, and passes the copy to
 * the function of the kind sought. That function adds the key column, the joins from addLinkJoins
 * and, for kinds 1 to 4, the museum rule. A count-only run ends there, while a listing adds
 * display columns and derives its further statements from copies of the same builder. Call order
 * matters, because addLinkJoins decides by the tables the statement names at that moment.
 */
#include "search/SearchStatements.h"

#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/SedimoError.h"
#include "core/db/Module1_rights.h"
#include "core/db/SqlDialect.h"
#include "core/db/SqlTokenizer.h"

namespace {

using Qs = QString;

constexpr qint32 kStmtMuseumRight = 28;

// Walks the token tree depth first and stops at the first Word token equal to the table name. The
// comparison is exact, so letter case counts, and text held in tokens of other kinds is not
// compared.
bool stmtTokensName(const SqlTokenizer::Tokens &tokens, const QString &table)
{
    for (const SqlTokenizer::Token &t : tokens) {
        if (t.kind == SqlTokenizer::Kind::Word && t.text == table)
            return true;
        if (t.kind == SqlTokenizer::Kind::Group && stmtTokensName(t.children, table))
            return true;
        // A concatenation keeps its operands in parts rather than in children, so each operand is
        // searched as a token list of its own.
        if (t.kind == SqlTokenizer::Kind::Concat)
            for (const SqlTokenizer::Tokens &part : t.parts)
                if (stmtTokensName(part, table))
                    return true;
    }
    return false;
}

// Renders the statement afresh on every call, so tables and conditions added a moment ago already
// count as named. The order of the tests in addLinkJoins rests on this.
bool stmtNames(const clsSmartSQL &b, const char *table)
{
    return namesTable(b.SQL(), QString::fromLatin1(table));
}

void stmtWhere(clsSmartSQL &b, const QString &condition)
{
    b.AddComplexWhereClause(condition, 0);
}

// A descending column carries its direction in its own text, as "Area DESC" does in stmtAddShapes.
void stmtOrder(clsSmartSQL &b, std::initializer_list<const char *> columns)
{
    for (const char *c : columns)
        b.AddOrderClause(QString::fromLatin1(c), false);
}

// Read as UTF-8, unlike the names in stmtOrder, because output aliases such as "#[Größe]#" hold
// letters outside ASCII.
void stmtFields(clsSmartSQL &b, std::initializer_list<const char *> columns)
{
    for (const char *c : columns)
        b.AddField(QString::fromUtf8(c));
}

// A selection entry's text (tbAuswahl) under an alias of the column list.
QString stmtChoice(const char *alias, const char *reference, const char *as)
{
    // With "KA", "tbBefund.BfnKurzansprache" and "#[Kurzansprache]#" this gives (SELECT
    // KA.AuswahlKategorie FROM tbAuswahl KA WHERE KA.AuswahlID = tbBefund.BfnKurzansprache) AS
    // #[Kurzansprache]#.
    return lookupValue(Qs("AuswahlKategorie"), Qs("tbAuswahl"), QString::fromLatin1(alias),
                       Qs("AuswahlID"), QString::fromLatin1(reference)) +
           Qs(" AS ") + QString::fromUtf8(as);
}

QString stmtTermAlias(const QString &column, const QString &term)
{
    return searchTermAlias(column, term);
}

// The source link of a record: the link row under its alias, of the link
// kind, from the record's id to the source.
void stmtSourceLink(clsSmartSQL &b, const char *alias, const char *recordId, int linkKind)
{
    const QString a = QString::fromLatin1(alias);
    b.AddTable(Qs("tbQuellenBezug ") + a);
    stmtWhere(b, a + Qs(".BezugID = ") + QString::fromLatin1(recordId));
    stmtWhere(b, a + Qs(".QuellenBezugKategorie = ") + QString::number(linkKind));
    // The source end of the link. tbQuelle itself is not added here, so it has to be among the
    // statement's tables already.
    stmtWhere(b, a + Qs(".QuellenID = tbQuelle.QuelleID"));
}

// The local or global coordinates of a record for the map, with the
// condition that it has some (its column named with conditionPrefix), and
// the excavation's name.
void stmtCoordinates(clsSmartSQL &m, const char *table, bool local, const char *conditionPrefix)
{
    const QString t = QString::fromLatin1(table);
    const QString prefix = QString::fromLatin1(conditionPrefix);
    if (local) {
        m.AddField(Qs("FndKoordX"), t);
        m.AddField(Qs("FndKoordY"), t);
        // A Null coordinate fails "<> 0" just as a zero does, so both drop out. Single finds pass
        // "tbEFund." as the prefix because tbFundGrp is joined there too and has a column of the
        // same name.
        stmtWhere(m, prefix + Qs("FndKoordX <> 0"));
    } else {
        // The global columns take the names of the local ones, so the reader of the result finds
        // FndKoordX and FndKoordY whichever pair was chosen.
        m.AddField(Qs("FndKoordRechts AS FndKoordX"), t);
        m.AddField(Qs("FndKoordHoch AS FndKoordY"), t);
        stmtWhere(m, prefix + Qs("FndKoordRechts <> 0"));
    }
    m.AddField(Qs("tbAusgrab.AsgTxt"));
}

// Gives one row per coordinate point, with the columns of its shape repeated. The condition must
// tie tbShapes to tbShapeKoordinaten by ShapeID, or every shape would be paired with every point.
// The order keeps the points of one shape together and in sequence, larger areas first within a
// ShapeArt. tbAusgrab must already be joined, for its EPSG column.
void stmtAddShapes(clsSmartSQL &b, const QString &condition)
{
    b.AddTable(Qs("tbShapes"));
    b.AddField(Qs("tbShapes.*"));
    b.AddTable(Qs("tbShapeKoordinaten"));
    b.AddField(Qs("tbShapeKoordinaten.*"));
    b.AddField(Qs("tbAusgrab.EPSG"));
    stmtWhere(b, condition);
    stmtOrder(b, {"ShapeArt", "Area DESC", "tbShapes.ShapeID", "ShapeKoordNumber"});
}

// Reduces the result to its distinct excavation pairs: a hundred records of one excavation give
// one row. The order has to go, because a SELECT DISTINCT may sort only by columns it selects and
// the sort columns are no longer among them. The builder comes in by value, so the caller's own
// fields stay.
QString stmtFupu(clsSmartSQL b)
{
    b.ClearFields();
    b.ClearOrderClause();
    b.AddField(Qs("FndStID"), Qs("DISTINCT tbAusgrab"));
    b.AddField(Qs("FuPuID"), Qs("tbAusgrab"));
    return b.SQL();
}

// Selects the bare id without DISTINCT, unlike keySQL, so a feature joined to two matching find
// groups can appear twice in this statement.
QString stmtSave(clsSmartSQL b, const char *idColumn)
{
    b.ClearFields();
    b.ClearOrderClause();
    b.AddField(QString::fromLatin1(idColumn));
    return b.SQL();
}

// Call this while the key is the sole field. A further column would make rows of one record
// differ, and DISTINCT would then count that record more than once.
void stmtFinishCount(SearchStatements &out, const clsSmartSQL &b)
{
    out.keySQL = b.SQL();
    out.countSQL = countStatement(out.keySQL);
}

// Features: key, museum rule, display columns, links, order.
void stmtFeatures(SearchStatements &out, clsSmartSQL &b, const SearchRunContext &ctx)
{
    b.AddField(Qs("BfnID"), Qs("DISTINCT tbBefund"));
    b.AddTable(Qs("tbBefund"));
    applyMuseumEntryRule(b, 1, ctx);
    // Display columns stay out of a count-only run, whose key statement must consist of the id
    // alone.
    if (!out.countOnly) {
        b.AddField(Qs("BfnNr AS #[Befund-Nr]#"), Qs("tbBefund"));
        b.AddField(Qs("BfnLage AS #[Lage]#"), Qs("tbBefund"));
        b.AddTable(Qs("tbAusgrab"));
        b.AddField(stmtChoice("KA", "tbBefund.BfnKurzansprache", "#[Kurzansprache]#"));
        stmtFields(b, {"tbAusgrab.AsgTxt", "tbBefund.Sort1", "tbBefund.Sort2", "tbBefund.Sort3"});
        stmtWhere(b, Qs("tbAusgrab.AsgID = tbBefund.BfnAsgnr"));
    }
    addLinkJoins(b, 1);
    // The placeholder feature is no record: neither counted nor listed.
    stmtWhere(b, Qs("tbBefund.BfnID <> 0"));
    if (out.countOnly) {
        stmtFinishCount(out, b);
        out.saveIdSQL = stmtSave(b, "tbBefund.BfnID");
        return;
    }
    // The captions follow the order of the first five fields. Sort1 to Sort3 come after them
    // without captions; they are selected because DISTINCT demands the ORDER BY columns in the
    // field list.
    out.header = {{Qs("BefundID"), 1},          {Qs("Befund-Nr"), 800},
                  {ctx.ncBefundnotiz, 1800},   {Qs("Kurzansprache"), 1400},
                  {ctx.ncAusgrabung, 2000},    {}};
    stmtOrder(b, {"tbAusgrab.AsgTxt", "tbBefund.Sort1", "tbBefund.Sort2", "tbBefund.Sort3",
              "tbBefund.BfnNr"});
    out.listSQL = b.SQL();

    clsSmartSQL o;
    o.copyValFromObj(b);
    o.ClearFields();
    o.AddField(Qs("BfnID AS #[BefundID]#"), Qs("DISTINCT tbBefund"));
    o.AddField(Qs("BfnAsgnr AS #[asgnr]#"), Qs("tbBefund"));
    o.AddField(Qs("BfnNr AS #[Befundnummer]#"), Qs("tbBefund"));
    o.AddField(stmtTermAlias(Qs("BfnLage"), ctx.ncBefundnotiz), Qs("tbBefund"));
    // The copy kept the list's order, as just the fields were cleared, so the sort columns must be
    // selected again. The same holds for the record window's statement below.
    stmtFields(o, {"tbAusgrab.AsgTxt", "tbBefund.Sort1", "tbBefund.Sort2", "tbBefund.Sort3"});
    out.outputSQL = o.SQL();

    clsSmartSQL r;
    r.copyValFromObj(b);
    r.ClearFields();
    r.AddField(Qs("BfnID"), Qs("DISTINCT tbBefund"));
    stmtFields(r, {"tbBefund.BfnNr", "tbBefund.LastChange", "tbAusgrab.AsgTxt", "tbBefund.Sort1",
               "tbBefund.Sort2", "tbBefund.Sort3"});
    out.ResultSQL = r.SQL();

    if (ctx.useFuPu)
        out.fupuSQL = stmtFupu(b);
    // Features have no coordinate fallback as kinds 2 and 3 do: without the shape tables MapSQL
    // stays empty.
    if (ctx.existsShapes) {
        clsSmartSQL m;
        m.copyValFromObj(b);
        m.ClearFields();
        m.ClearOrderClause();
        stmtAddShapes(m, Qs("(ShapeArt = 8 OR ShapeArt = 5) AND shapeBezID = tbBefund.BfnID AND "
                       "tbShapes.ShapeID = tbShapeKoordinaten.ShapeID"));
        out.MapSQL = m.SQL();
    }
}

// Shared by the list and the record window's statement, so both run through the find groups in the
// same sequence.
void stmtOrderFnd(clsSmartSQL &b)
{
    stmtOrder(b, {"tbAusgrab.AsgTxt", "tbFundGrp.Sort1", "tbFundGrp.Sort2", "tbFundGrp.Sort3",
              "tbFundGrp.FndNr"});
}

void stmtFindGroups(SearchStatements &out, clsSmartSQL &b, const SearchRunContext &ctx)
{
    b.AddTable(Qs("tbFundGrp"));
    b.AddField(Qs("FndGrpID"), Qs("DISTINCT tbFundGrp"));
    // The joins are settled before the display columns come in, so they answer to the criteria and
    // not to tables a lookup column mentions.
    addLinkJoins(b, 2);
    applyMuseumEntryRule(b, 2, ctx);
    if (out.countOnly) {
        stmtFinishCount(out, b);
        out.saveIdSQL = stmtSave(b, "tbFundGrp.FndGrpID");
        return;
    }
    b.AddField(Qs("tbFundGrp.FndNr"));
    b.AddField(stmtChoice("DatierungA", "tbFundGrp.FndDatierungVon", "#[DatierungVon]#"));
    b.AddField(stmtChoice("DatierungB", "tbFundGrp.FndDatierungBis", "#[DatierungBis]#"));
    b.AddTable(Qs("tbAusgrab"));
    b.AddField(Qs("tbAusgrab.AsgTxt"));
    stmtWhere(b, Qs("tbAusgrab.AsgID = tbFundGrp.FndAsgNr"));
    stmtOrderFnd(b);
    stmtFields(b, {"tbFundGrp.Sort1", "tbFundGrp.Sort2", "tbFundGrp.Sort3"});
    out.header = {{Qs("FndID"), 1},      {Qs("Fund-Nr"), 1800}, {Qs("Dat. von"), 1100},
                  {Qs("Dat. bis"), 1100}, {ctx.ncAusgrabung, 2100}, {}};
    out.listSQL = b.SQL();

    if (ctx.useFuPu)
        out.fupuSQL = stmtFupu(b);

    clsSmartSQL r;
    r.copyValFromObj(b);
    r.ClearFields();
    r.ClearOrderClause();
    r.AddField(Qs("FndGrpID"), Qs("DISTINCT tbFundGrp"));
    stmtFields(r, {"tbFundGrp.FndNr", "tbFundGrp.LastChange", "tbAusgrab.AsgTxt", "tbFundGrp.Sort1",
               "tbFundGrp.Sort2", "tbFundGrp.Sort3"});
    stmtOrderFnd(r);
    out.ResultSQL = r.SQL();

    clsSmartSQL m;
    m.copyValFromObj(b);
    m.ClearFields();
    m.ClearOrderClause();
    // Named FndID in the result, the key name that the coordinate map of single finds uses as
    // well.
    m.AddField(Qs("FndGrpID AS FndID"), Qs("DISTINCT tbFundGrp"));
    m.AddField(Qs("tbFundGrp.FndNr"));
    if (ctx.existsShapes) {
        stmtAddShapes(m, Qs("ShapeArt = 9 AND shapeBezID = tbFundGrp.FndGrpID AND "
                       "tbShapes.ShapeID = tbShapeKoordinaten.ShapeID"));
    } else {
        // Find groups follow localCoordsFnd, single finds follow localCoords; the two choices are
        // independent of each other.
        stmtCoordinates(m, "tbFundGrp", ctx.localCoordsFnd, "");
    }
    out.MapSQL = m.SQL();
}

// The run's statement with the plain key column in place of the DISTINCT
// one: the criteria's own texts stay exactly as typed.
QString stmtWithoutDistinct(const clsSmartSQL &b)
{
    // Works on the list of fields and not on the finished text. AddField with a table stores
    // "table.column", so the key of stmtSingleFinds is found as "DISTINCT tbEFund.FndID". If that
    // key is written differently, this comparison must change with it, or the DISTINCT stays in
    // unnoticed. Tables, conditions and order are carried over from the copied builder.
    clsSmartSQL e;
    e.copyValFromObj(b);
    QStringList cols = b.getFieldNames();
    e.ClearFields();
    for (const QString &c : cols)
        e.AddField(c == Qs("DISTINCT tbEFund.FndID") ? Qs("tbEFund.FndID") : c);
    return e.SQL();
}

void stmtSingleFinds(SearchStatements &out, clsSmartSQL &b, const SearchRunContext &ctx)
{
    b.AddField(Qs("FndID"), Qs("DISTINCT tbEFund"));
    b.AddTable(Qs("tbEFund"));
    // Must run before the display columns are added. The lookup of BfnNr further down names
    // tbBefund, and addLinkJoins would take that for a feature criterion, join the table and drop
    // the finds that belong to the placeholder feature.
    addLinkJoins(b, 3);
    applyMuseumEntryRule(b, 3, ctx);
    if (out.countOnly) {
        out.EFundIDSQL = stmtWithoutDistinct(b);
        stmtFinishCount(out, b);
        return;
    }
    b.AddTable(Qs("tbFundGrp"));
    b.AddTable(Qs("tbAusgrab"));
    stmtWhere(b, Qs("tbAusgrab.AsgID = tbFundGrp.FndAsgNr"));
    // A single find has no excavation column in these joins; it reaches tbAusgrab through its find
    // group, so both conditions are needed.
    stmtWhere(b, Qs("tbEFund.FndGrpNr = tbFundGrp.FndGrpID"));
    stmtOrder(b, {"tbAusgrab.AsgTxt", "tbFundGrp.Sort1", "tbFundGrp.Sort2", "tbFundGrp.Sort3",
              "tbFundGrp.FndNr", "tbEFund.Sort1", "tbEFund.Sort2", "tbEFund.Sort3",
              "tbEFund.FndNr"});
    stmtFields(b, {"tbFundGrp.FndNr", "tbEFund.FndNr"});
    // A lookup instead of a join: a find whose group has no feature row stays in the list with
    // this column empty.
    b.AddField(lookupValue(Qs("BfnNr"), Qs("tbBefund"), Qs("BefundL"), Qs("BfnID"),
                           Qs("tbFundGrp.FndBfnNr")) +
               Qs(" AS BfnNr"));
    b.AddField(lookupValue(Qs("AuswahlTypText"), Qs("tbAuswahlTyp"), Qs("TypL"), Qs("AuswahlTypID"),
                           Qs("tbEFund.FndMaterial")) +
               Qs(" AS AuswahlTypText"));
    b.AddField(stmtChoice("MaterialKat", "tbEFund.FndMaterialHaupt", "Materialkategorie"));
    b.AddField(stmtChoice("MaterialKat2", "tbEFund.FndMaterialUnter", "Materialkategorie2"));
    b.AddField(stmtChoice("FormA", "tbEFund.FndForm", "Form"));
    stmtFields(b, {"tbEFund.FndMemo", "tbEFund.FndVerbleib"});
    b.AddField(stmtChoice("DatierungA", "tbEFund.FndDatierung", "DatierungVon"));
    b.AddField(Qs("tbEFund.FndMenge"));
    b.AddField(lookupValue(Qs("SchnittNr"), Qs("tbSchnitt"), Qs("SchnittL"), Qs("SchnittID"),
                           Qs("tbFundGrp.FndSchnitt")) +
               Qs(" AS SchnittNr"));
    b.AddField(lookupValue(Qs("BfnKomplexNr"), Qs("tbBfnKomplex"), Qs("KomplexL"),
                           Qs("BfnKomplexID"), Qs("tbFundGrp.FndKomplex")) +
               Qs(" AS BfnKomplexNr"));
    stmtFields(b, {"tbAusgrab.AsgTxt", "tbFundGrp.Sort1", "tbFundGrp.Sort2", "tbFundGrp.Sort3",
               "tbEFund.Sort1", "tbEFund.Sort2", "tbEFund.Sort3"});
    // Fifteen captions in the order of the first fifteen fields, so the fourth, "Befund", belongs
    // to BfnNr. Those of width 1 are selected but hidden. A field inserted among them needs its
    // caption at the same position.
    out.header = {{Qs("FndID"), 1},         {Qs("Fundnummer"), 1000},  {Qs("Fund"), 1200},
                  {Qs("Befund"), 1},        {Qs("MaterialKat"), 1400}, {Qs("Material"), 1},
                  {Qs("Untermaterial"), 1}, {Qs("Form"), 1},           {Qs("Beschreibung"), 1},
                  {Qs("Verbleib"), 1},      {Qs("Datierung"), 1000},   {Qs("Menge"), 500},
                  {ctx.ncSchnitt, 1},      {ctx.ncKomplex, 1},       {ctx.ncAusgrabung, 2000},
                  {}};
    out.EFundIDSQL = stmtWithoutDistinct(b);
    out.listSQL = b.SQL();

    clsSmartSQL key;
    key.copyValFromObj(b);
    key.ClearFields();
    key.ClearOrderClause();
    key.AddField(Qs("FndID"), Qs("DISTINCT tbEFund"));
    // The sum runs over tbEfund alone and uses the search merely as a test, so joins cannot
    // multiply quantities: a find of quantity 5 matched through two source links adds 5, not 10.
    // The text appended after key.SQL() starts with AND, which works because the key statement
    // ends in its WHERE conditions; these exist from the joins above, and the order was cleared.
    out.totalSQL = Qs("SELECT SUM(EF1.FndMenge) AS #[Summe]# FROM tbEfund EF1 WHERE EXISTS (") +
                   key.SQL() + Qs(" AND tbEFund.FndID = EF1.FndID)");

    if (ctx.useFuPu)
        out.fupuSQL = stmtFupu(b);

    clsSmartSQL r;
    r.copyValFromObj(b);
    r.ClearFields();
    r.ClearOrderClause();
    r.AddField(Qs("FndGrpID"), Qs("DISTINCT tbFundGrp"));
    // Funde is an alias of the outer statement below, so this copy runs only inside its EXISTS.
    // The record window thus gets find groups, each once, however many of their single finds
    // match.
    stmtWhere(r, Qs("Funde.FndGrpID = tbFundGrp.FndGrpID"));
    out.ResultSQL = Qs("SELECT Funde.FndGrpID, Funde.FndNr, Funde.LastChange FROM tbAusgrab, "
                      "tbFundGrp Funde WHERE EXISTS (") +
                    r.SQL() +
                    Qs(") AND tbAusgrab.AsgID = FndAsgNr ORDER BY AsgTxt, Sort1, Sort2, Sort3, FndNr");

    clsSmartSQL m;
    m.copyValFromObj(b);
    m.ClearFields();
    m.ClearOrderClause();
    if (ctx.existsShapes) {
        stmtAddShapes(m, Qs("ShapeArt = 10 AND shapeBezID = tbEFund.FndID AND "
                       "tbShapes.ShapeID = tbShapeKoordinaten.ShapeID"));
    } else {
        // The distinct key belongs to the coordinate form alone; the shape form has one row per
        // point.
        m.AddField(Qs("FndID"), Qs("DISTINCT tbEFund"));
        m.AddField(Qs("tbEFund.FndNr"));
        stmtCoordinates(m, "tbEFund", ctx.localCoords, "tbEFund.");
    }
    out.MapSQL = m.SQL();
}

void stmtOrderQ(clsSmartSQL &b)
{
    stmtOrder(b, {"tbAusgrab.AsgTxt", "tbQuelle.Sort1", "tbQuelle.Sort2", "tbQuelle.Sort3",
              "tbQuelle.Bezname"});
}

void stmtSources(SearchStatements &out, clsSmartSQL &b, const SearchRunContext &ctx)
{
    b.AddField(Qs("QuelleID"), Qs("DISTINCT tbQuelle"));
    b.AddTable(Qs("tbQuelle"));
    // As with the other kinds, the links are added before the display columns, and a count-only
    // run needs them too.
    addLinkJoins(b, 4);
    applyMuseumEntryRule(b, 4, ctx);
    if (out.countOnly) {
        stmtFinishCount(out, b);
        return;
    }
    b.AddField(Qs("BezName"), Qs("tbQuelle"));
    b.AddTable(Qs("tbAusgrab"));
    b.AddField(stmtChoice("QK", "tbQuelle.QuellenkatID", "Auswahlkategorie"));
    stmtFields(b, {"tbAusgrab.AsgTxt", "tbQuelle.Sort1", "tbQuelle.Sort2", "tbQuelle.Sort3"});
    stmtWhere(b, Qs("tbAusgrab.AsgID = tbQuelle.AsgNr"));
    stmtOrderQ(b);
    out.header = {{Qs("QuelleID"), 1}, {Qs("Name"), 2000}, {Qs("Kategorie"), 2000},
                  {ctx.ncAusgrabung, 1000}, {}};
    out.listSQL = b.SQL();

    clsSmartSQL r;
    r.copyValFromObj(b);
    r.ClearFields();
    r.AddField(Qs("QuelleID"), Qs("DISTINCT tbQuelle"));
    stmtFields(r, {"tbQuelle.BezName", "tbQuelle.LastChange", "tbQuelle.Sort1", "tbQuelle.Sort2",
               "tbQuelle.Sort3", "tbAusgrab.AsgTxt", "tbQuelle.QuellenKatID"});
    out.ResultSQL = r.SQL();

    clsSmartSQL o;
    o.copyValFromObj(b);
    o.ClearFields();
    o.AddField(Qs("BezName AS #[Bezeichnung]#"), Qs("DISTINCT tbQuelle"));
    stmtFields(o, {"Herkunft AS #[Herkunft]#", "Groesse AS #[Größe]#"});
    o.AddField(stmtChoice("QK", "tbQuelle.QuellenkatID", "#[Kategorie]#"));
    // QuelleID keeps two sources of the same name, origin and size as two rows under DISTINCT. The
    // other columns are those the copied order sorts by.
    stmtFields(o, {
               "QuelleID AS #[ID]#", "tbAusgrab.AsgZeit",
               "tbQuelle.Sort1", "tbQuelle.Sort2", "tbQuelle.Sort3", "tbAusgrab.AsgTxt"});
    out.outputSQL = o.SQL();
}

// The object's box from its find's archive row (one per find and kind);
// an object without one is listed with the box empty.
QString stmtBox()
{
    // An id alone is ambiguous, since find group 7 and single find 7 are different records. FndArt
    // tells them apart, with 1 for tbFundGrp and 2 for tbEFund.
    return Qs("(SELECT ArchivL.KartonNr FROM tbArchiv ArchivL WHERE ArchivL.FndID = "
              "tbMusObj.MusObj_FndID AND ArchivL.FndArt = tbMusObj.MusObj_FndArt) AS KartonNr");
}

// Takes no run context, because objects are not subject to the museum rule and their captions are
// fixed. It fills the list and the record window's statement; output, map and total stay empty.
void stmtObjects(SearchStatements &out, clsSmartSQL &b)
{
    b.AddField(Qs("MusObj_ID"), Qs("DISTINCT tbMusObj"));
    b.AddTable(Qs("tbMusObj"));
    if (!out.countOnly) {
        b.AddField(Qs("MusObj_Bezeichnung AS #[Bezeichnung]#"), Qs("tbMusObj"));
        b.AddField(stmtBox());
        b.AddField(Qs("MusObj_SonstInvNr"));
        stmtFields(b, {"tbMusObj.Sort1", "tbMusObj.Sort2", "tbMusObj.Sort3"});
    }
    addLinkJoins(b, 5);
    if (out.countOnly) {
        stmtFinishCount(out, b);
        return;
    }
    out.header = {{Qs("MusObjID"), 1}, {Qs("Bezeichnung"), 800}, {Qs("Inv.-Nr."), 1800},
                  {Qs("sonst. Inv.-Nr."), 1400}, {}};
    stmtOrder(b, {"tbMusObj.Sort1", "tbMusObj.Sort2", "tbMusObj.Sort3", "tbMusObj.MusObj_Bezeichnung"});
    out.listSQL = b.SQL();

    clsSmartSQL r;
    r.copyValFromObj(b);
    r.ClearFields();
    // All columns of the table are selected, which covers the sort columns of the order copied
    // along. The box comes from another table and has to be added again.
    r.AddField(Qs("*"), Qs("DISTINCT tbMusObj"));
    r.AddField(stmtBox());
    out.ResultSQL = r.SQL();
}

} // namespace

// Leaves localCoordsFnd and localCoords at their default of true; a caller with another choice
// sets them on the returned value.
SearchRunContext SearchRunContext::current()
{
    SearchRunContext c;
    c.museumRight = Module1::getUserRight(kStmtMuseumRight);
    c.existsMusObj = Module1::existsMusObj();
    c.existsShapes = Module1::existsShapes();
    c.useFuPu = Module1::useFuPu();
    c.ncBefundnotiz = Module1::ncBefundnotiz();
    c.ncAusgrabung = Module1::ncAusgrabungsbezeichnung();
    c.ncSchnitt = Module1::ncSchnitt();
    c.ncKomplex = Module1::ncNameKomplex();
    return c;
}

// Builds a subselect for one value, so key must identify a single row of table. "BfnNr",
// "tbBefund", "BefundL", "BfnID" and "tbFundGrp.FndBfnNr" give (SELECT BefundL.BfnNr FROM tbBefund
// BefundL WHERE BefundL.BfnID = tbFundGrp.FndBfnNr). The alias keeps the inner row apart from a
// tbBefund joined outside. The caller appends the output name.
QString lookupValue(const QString &column, const QString &table, const QString &alias,
                    const QString &key, const QString &reference)
{
    return Qs("(SELECT ") + alias + QLatin1Char('.') + column + Qs(" FROM ") + table +
           QLatin1Char(' ') + alias + Qs(" WHERE ") + alias + QLatin1Char('.') + key + Qs(" = ") +
           reference + QLatin1Char(')');
}

QString searchTermAlias(const QString &column, const QString &term)
{
    return column + Qs(" AS ") +
           SqlDialect::forTarget(SqlDialect::Target::Jet).quoteIdentifier(term);
}

bool namesTable(const QString &statement, const QString &table)
{
    // A table name absent from the text cannot be one of its tokens, so tokenizing is spared. The
    // empty name needs its own test, as every string contains it.
    if (table.isEmpty() || !statement.contains(table))
        return false;
    try {
        return stmtTokensName(SqlTokenizer::tokenize(statement), table);
    } catch (const SedimoError &) {
        return false;
    }
}

// Does nothing for a user with the right or without the museum table. Otherwise it brings its own
// join to tbAusgrab, because a count-only run has no other place that adds one.
void applyMuseumEntryRule(clsSmartSQL &b, int kind, const SearchRunContext &ctx)
{
    if (ctx.museumRight || !ctx.existsMusObj)
        return;
    b.AddTable(Qs("tbAusgrab"));
    switch (kind) {
    case 1:
        stmtWhere(b, Qs("tbAusgrab.AsgID = tbBefund.BfnAsgnr"));
        break;
    case 2:
        stmtWhere(b, Qs("tbAusgrab.AsgID = tbFundGrp.FndAsgNr"));
        break;
    // Two steps lead from a single find to its excavation: first to the group, then from the group
    // to tbAusgrab.
    case 3:
        b.AddTable(Qs("tbFundGrp"));
        stmtWhere(b, Qs("tbAusgrab.AsgID = tbFundGrp.FndAsgNr"));
        stmtWhere(b, Qs("tbEFund.FndGrpNr = tbFundGrp.FndGrpID"));
        break;
    case 4:
        stmtWhere(b, Qs("tbAusgrab.AsgID = tbQuelle.AsgNr"));
        break;
    default:
        return;
    }
    stmtWhere(b, Qs("tbAusgrab.FndStID <> -1"));
}

// Tests and additions alternate on the same builder, so a join added by one branch can make a
// later test true. Reordering the branches can therefore change the result. A kind outside 1 to 5
// adds nothing.
void addLinkJoins(clsSmartSQL &b, int kind)
{
    // MusObj_FndArt says which table MusObj_FndID points into, so the id comparison must not be
    // used without it.
    const QString objFnd = Qs("(tbMusObj.MusObj_FndID = tbFundGrp.FndGrpID AND MusObj_FndArt = 1)");
    const QString objEFnd = Qs("(tbMusObj.MusObj_FndID = tbEFund.FndID AND MusObj_FndArt = 2)");
    switch (kind) {
    case 1:
        if (stmtNames(b, "tbFundGrp")) {
            b.AddTable(Qs("tbFundGrp"));
            stmtWhere(b, Qs("tbBefund.BfnID = tbFundGrp.FndBfnNr"));
        }
        // A feature knows its single finds only through their group, so tbFundGrp joins in even if
        // the criteria name tbEFund alone.
        if (stmtNames(b, "tbEFund")) {
            b.AddTable(Qs("tbFundGrp"));
            stmtWhere(b, Qs("tbBefund.BfnID = tbFundGrp.FndBfnNr"));
            b.AddTable(Qs("tbEFund"));
            stmtWhere(b, Qs("tbEFund.FndGrpNr = tbFundGrp.FndGrpID"));
        }
        if (stmtNames(b, "tbQuelle")) {
            // The link kind must fit the id it is compared with: 391 goes with features, 392 with
            // find groups and 395 with single finds throughout this function.
            stmtSourceLink(b, "QBezBfn", "tbBefund.BfnID", 391);
        }
        break;
    case 2: {
        // The object hangs on the group unless the criteria also name single finds; then it must
        // belong to the matching single find itself.
        QString museumLink = objFnd;
        if (stmtNames(b, "tbEFund")) {
            b.AddTable(Qs("tbEFund"));
            stmtWhere(b, Qs("tbEFund.FndGrpNr = tbFundGrp.FndGrpID"));
            museumLink = objEFnd;
        }
        if (stmtNames(b, "tbMusObj")) {
            b.AddTable(Qs("tbMusObj"));
            stmtWhere(b, museumLink);
        }
        if (stmtNames(b, "tbQuelle")) {
            stmtSourceLink(b, "QBezFnd", "tbFundGrp.FndGrpID", 392);
        }
        if (stmtNames(b, "tbBefund")) {
            b.AddTable(Qs("tbBefund"));
            stmtWhere(b, Qs("tbBefund.BfnID = tbFundGrp.FndBfnNr"));
            stmtWhere(b, Qs("tbBefund.BfnID <> 0"));
        }
        break;
    }
    case 3:
        if (stmtNames(b, "tbQuelle")) {
            stmtSourceLink(b, "QBezEfnd", "tbEfund.FndID", 395);
        }
        if (stmtNames(b, "tbBefund")) {
            stmtWhere(b, Qs("tbBefund.BfnID = tbFundGrp.FndBfnNr"));
            stmtWhere(b, Qs("tbBefund.BfnID <> 0"));
            b.AddTable(Qs("tbFundGrp"));
        }
        // Also true when the criteria named just tbBefund, because the branch above has brought
        // tbFundGrp in. Tested before that branch, the group would stay without a link to its
        // single find and the feature condition would match through any group.
        if (stmtNames(b, "tbFundGrp"))
            stmtWhere(b, Qs("tbEFund.FndGrpNr = tbFundGrp.FndGrpID"));
        if (stmtNames(b, "tbMusObj")) {
            b.AddTable(Qs("tbMusObj"));
            stmtWhere(b, objEFnd);
        }
        break;
    case 4:
        // B1, B2 and B3 are separate link rows. A search that names both groups and features finds
        // sources with a link to each, which one shared row could not fulfil, since it holds a
        // single link kind.
        if (stmtNames(b, "tbFundGrp")) {
            stmtSourceLink(b, "B1", "tbFundGrp.FndGrpID", 392);
        }
        if (stmtNames(b, "tbEFund")) {
            stmtSourceLink(b, "B2", "tbEFund.FndID", 395);
        }
        if (stmtNames(b, "tbBefund")) {
            stmtSourceLink(b, "B3", "tbBefund.BfnID", 391);
        }
        break;
    case 5: {
        const bool fnd = stmtNames(b, "tbFundGrp");
        const bool efnd = stmtNames(b, "tbEFund");
        if (fnd && !efnd) {
            b.AddTable(Qs("tbFundGrp"));
            stmtWhere(b, objFnd);
        } else if (efnd && fnd) {
            b.AddTable(Qs("tbFundGrp"));
            b.AddTable(Qs("tbEFund"));
            stmtWhere(b, objEFnd);
            stmtWhere(b, Qs("tbEFund.FndGrpNr = tbFundGrp.FndGrpID"));
        } else if (efnd) {
            stmtWhere(b, objEFnd);
        }
        if (stmtNames(b, "tbBefund")) {
            const bool fnd2 = stmtNames(b, "tbFundGrp");
            const bool efnd2 = stmtNames(b, "tbEFund");
            // With no find table named, the find group is the bridge between the object and its
            // feature.
            if (!fnd2 && !efnd2) {
                b.AddTable(Qs("tbFundGrp"));
                stmtWhere(b, Qs("tbBefund.BfnID = tbFundGrp.FndBfnNr AND ") + objFnd);
            } else if (efnd2) {
                stmtWhere(b, Qs("(tbBefund.BfnID = tbFundGrp.FndBfnNr AND (tbEFund.FndGrpNr = "
                           "tbFundGrp.FndGrpID AND tbMusObj.MusObj_FndID = tbEFund.FndID AND "
                           "MusObj_FndArt = 2))"));
            }
        }
        if (stmtNames(b, "tbQuelle")) {
            // Both branches may use one alias because just one of them runs. Link kind and
            // MusObj_FndArt change together: 395 with 2 for single finds, 392 with 1 for find
            // groups.
            if (stmtNames(b, "tbEFund")) {
                b.AddTable(Qs("tbEFund"));
                b.AddTable(Qs("tbQuellenBezug QBezEfnd"));
                stmtWhere(b, Qs("(QBezEfnd.BezugID = tbEfund.FndID AND QBezEfnd.QuellenBezugKategorie "
                           "= 395 AND tbMusObj.MusObj_FndID = tbEFund.FndID AND MusObj_FndArt = 2 "
                           "AND QBezEfnd.QuellenID = tbQuelle.QuelleID)"));
            } else {
                b.AddTable(Qs("tbFundGrp"));
                b.AddTable(Qs("tbQuellenBezug QBezEfnd"));
                stmtWhere(b, Qs("(QBezEfnd.BezugID = tbFundGrp.FndGrpID AND "
                           "QBezEfnd.QuellenBezugKategorie = 392 AND tbMusObj.MusObj_FndID = "
                           "tbFundGrp.FndGrpID AND MusObj_FndArt = 1 AND QBezEfnd.QuellenID = "
                           "tbQuelle.QuelleID)"));
            }
        }
        break;
    }
    default:
        break;
    }
}

// The subselect gets the name t because some databases demand one for a subselect in FROM.
QString countStatement(const QString &keyStatement)
{
    return Qs("SELECT COUNT(*) FROM (") + keyStatement + Qs(") AS t");
}

// Works on a copy, so the same criteria can be counted first and listed afterwards. Tables and
// conditions are kept; fields and order are the business of each kind. An unknown kind returns
// with kind and countOnly set and all statements empty.
SearchStatements buildSearchStatements(const clsSmartSQL &searchSQL, int kind, bool countOnly,
                                       const SearchRunContext &context)
{
    SearchStatements out;
    out.kind = kind;
    out.countOnly = countOnly;
    clsSmartSQL b;
    b.copyValFromObj(searchSQL);
    b.ClearFields();
    b.ClearOrderClause();
    switch (kind) {
    case 1:
        stmtFeatures(out, b, context);
        break;
    case 2:
        stmtFindGroups(out, b, context);
        break;
    case 3:
        stmtSingleFinds(out, b, context);
        break;
    case 4:
        stmtSources(out, b, context);
        break;
    case 5:
        stmtObjects(out, b);
        break;
    default:
        break;
    }
    return out;
}
