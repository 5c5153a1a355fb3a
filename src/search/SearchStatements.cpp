#include "search/SearchStatements.h"

#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/SedimoError.h"
#include "core/db/Module1_rights.h"
#include "core/db/SqlDialect.h"
#include "core/db/SqlTokenizer.h"

namespace {

using S = QString;

constexpr qint32 kMuseumRight = 28;

bool tokensName(const SqlTokenizer::Tokens &tokens, const QString &table)
{
    for (const SqlTokenizer::Token &t : tokens) {
        if (t.kind == SqlTokenizer::Kind::Word && t.text == table)
            return true;
        if (t.kind == SqlTokenizer::Kind::Group && tokensName(t.children, table))
            return true;
        if (t.kind == SqlTokenizer::Kind::Concat)
            for (const SqlTokenizer::Tokens &part : t.parts)
                if (tokensName(part, table))
                    return true;
    }
    return false;
}

bool names(const clsSmartSQL &b, const char *table)
{
    return namesTable(b.SQL(), QString::fromLatin1(table));
}

void where(clsSmartSQL &b, const QString &condition)
{
    b.AddComplexWhereClause(condition, 0);
}

void order(clsSmartSQL &b, std::initializer_list<const char *> columns)
{
    for (const char *c : columns)
        b.AddOrderClause(QString::fromLatin1(c), false);
}

void fields(clsSmartSQL &b, std::initializer_list<const char *> columns)
{
    for (const char *c : columns)
        b.AddField(QString::fromUtf8(c));
}

// A configured term as the alias of an output column: a quoted name, so
// that a term holding "]" or a quote stays one name.
QString termAlias(const QString &column, const QString &term)
{
    return column + S(" AS ") +
           SqlDialect::forTarget(SqlDialect::Target::Jet).quoteIdentifier(term);
}

void addShapes(clsSmartSQL &b, const QString &condition)
{
    b.AddTable(S("tbShapes"));
    b.AddField(S("tbShapes.*"));
    b.AddTable(S("tbShapeKoordinaten"));
    b.AddField(S("tbShapeKoordinaten.*"));
    b.AddField(S("tbAusgrab.EPSG"));
    where(b, condition);
    order(b, {"ShapeArt", "Area DESC", "tbShapes.ShapeID", "ShapeKoordNumber"});
}

QString fupuStatement(clsSmartSQL b)
{
    b.ClearFields();
    b.ClearOrderClause();
    b.AddField(S("FndStID"), S("DISTINCT tbAusgrab"));
    b.AddField(S("FuPuID"), S("tbAusgrab"));
    return b.SQL();
}

QString saveStatement(clsSmartSQL b, const char *idColumn)
{
    b.ClearFields();
    b.ClearOrderClause();
    b.AddField(QString::fromLatin1(idColumn));
    return b.SQL();
}

void finishCount(SearchStatements &out, const clsSmartSQL &b)
{
    out.keySQL = b.SQL();
    out.countSQL = countStatement(out.keySQL);
}

// Features: key, museum rule, display columns, links, order.
void buildFeatures(SearchStatements &out, clsSmartSQL &b, const SearchRunContext &ctx)
{
    b.AddField(S("BfnID"), S("DISTINCT tbBefund"));
    b.AddTable(S("tbBefund"));
    applyMuseumEntryRule(b, 1, ctx);
    if (!out.countOnly) {
        b.AddField(S("BfnNr AS #[Befund-Nr]#"), S("tbBefund"));
        b.AddField(S("BfnLage AS #[Lage]#"), S("tbBefund"));
        b.AddTable(S("tbAuswahl KA"));
        b.AddTable(S("tbAusgrab"));
        b.AddField(S("AuswahlKategorie AS #[Kurzansprache]#"), S("KA"));
        where(b, S("KA.AuswahlID = tbBefund.BfnKurzansprache"));
        fields(b, {"tbAusgrab.AsgTxt", "tbBefund.Sort1", "tbBefund.Sort2", "tbBefund.Sort3"});
        where(b, S("tbAusgrab.AsgID = tbBefund.BfnAsgnr"));
    }
    addLinkJoins(b, 1, out.countOnly);
    if (out.countOnly) {
        where(b, S("tbBefund.BfnID <> 0"));
        finishCount(out, b);
        out.saveIdSQL = saveStatement(b, "tbBefund.BfnID");
        return;
    }
    out.header = {{S("BefundID"), 1},          {S("Befund-Nr"), 800},
                  {ctx.ncBefundnotiz, 1800},   {S("Kurzansprache"), 1400},
                  {ctx.ncAusgrabung, 2000},    {}};
    order(b, {"tbAusgrab.AsgTxt", "tbBefund.Sort1", "tbBefund.Sort2", "tbBefund.Sort3",
              "tbBefund.BfnNr"});
    out.listSQL = b.SQL();

    clsSmartSQL o;
    o.copyValFromObj(b);
    o.ClearFields();
    o.AddField(S("BfnID AS #[BefundID]#"), S("DISTINCT tbBefund"));
    o.AddField(S("BfnAsgnr AS #[asgnr]#"), S("tbBefund"));
    o.AddField(S("BfnNr AS #[Befundnummer]#"), S("tbBefund"));
    o.AddField(termAlias(S("BfnLage"), ctx.ncBefundnotiz), S("tbBefund"));
    fields(o, {"tbAusgrab.AsgTxt", "tbBefund.Sort1", "tbBefund.Sort2", "tbBefund.Sort3"});
    out.outputSQL = o.SQL();

    clsSmartSQL r;
    r.copyValFromObj(b);
    r.ClearFields();
    r.AddField(S("BfnID"), S("DISTINCT tbBefund"));
    fields(r, {"tbBefund.BfnNr", "tbBefund.LastChange", "tbAusgrab.AsgTxt", "tbBefund.Sort1",
               "tbBefund.Sort2", "tbBefund.Sort3"});
    out.ResultSQL = r.SQL();

    if (ctx.useFuPu)
        out.fupuSQL = fupuStatement(b);
    if (ctx.existsShapes) {
        clsSmartSQL m;
        m.copyValFromObj(b);
        m.ClearFields();
        m.ClearOrderClause();
        addShapes(m, S("(ShapeArt = 8 OR ShapeArt = 5) AND shapeBezID = tbBefund.BfnID AND "
                       "tbShapes.ShapeID = tbShapeKoordinaten.ShapeID"));
        out.MapSQL = m.SQL();
    }
}

void listingOrderFnd(clsSmartSQL &b)
{
    order(b, {"tbAusgrab.AsgTxt", "tbFundGrp.Sort1", "tbFundGrp.Sort2", "tbFundGrp.Sort3",
              "tbFundGrp.FndNr"});
}

void buildFindGroups(SearchStatements &out, clsSmartSQL &b, const SearchRunContext &ctx)
{
    b.AddTable(S("tbFundGrp"));
    b.AddField(S("FndGrpID"), S("DISTINCT tbFundGrp"));
    addLinkJoins(b, 2, out.countOnly);
    applyMuseumEntryRule(b, 2, ctx);
    if (out.countOnly) {
        finishCount(out, b);
        out.saveIdSQL = saveStatement(b, "tbFundGrp.FndGrpID");
        return;
    }
    b.AddField(S("tbFundGrp.FndNr"));
    b.AddTable(S("tbAuswahl DatierungA"));
    b.AddTable(S("tbAuswahl DatierungB"));
    b.AddField(S("AuswahlKategorie AS #[DatierungVon]#"), S("DatierungA"));
    b.AddField(S("AuswahlKategorie AS #[DatierungBis]#"), S("DatierungB"));
    where(b, S("DatierungA.AuswahlID = tbFundGrp.FndDatierungVon"));
    where(b, S("DatierungB.AuswahlID = tbFundGrp.FndDatierungBis"));
    b.AddTable(S("tbAusgrab"));
    b.AddField(S("tbAusgrab.AsgTxt"));
    where(b, S("tbAusgrab.AsgID = tbFundGrp.FndAsgNr"));
    listingOrderFnd(b);
    b.AddTable(S("tbBefund"));
    where(b, S("tbBefund.BfnID = tbFundGrp.FndBfnNr"));
    fields(b, {"tbFundGrp.Sort1", "tbFundGrp.Sort2", "tbFundGrp.Sort3"});
    out.header = {{S("FndID"), 1},      {S("Fund-Nr"), 1800}, {S("Dat. von"), 1100},
                  {S("Dat. bis"), 1100}, {ctx.ncAusgrabung, 2100}, {}};
    out.listSQL = b.SQL();

    if (ctx.useFuPu)
        out.fupuSQL = fupuStatement(b);

    clsSmartSQL r;
    r.copyValFromObj(b);
    r.ClearFields();
    r.ClearOrderClause();
    r.AddField(S("FndGrpID"), S("DISTINCT tbFundGrp"));
    fields(r, {"tbFundGrp.FndNr", "tbFundGrp.LastChange", "tbAusgrab.AsgTxt", "tbFundGrp.Sort1",
               "tbFundGrp.Sort2", "tbFundGrp.Sort3"});
    listingOrderFnd(r);
    out.ResultSQL = r.SQL();

    clsSmartSQL m;
    m.copyValFromObj(b);
    m.ClearFields();
    m.ClearOrderClause();
    m.AddField(S("FndGrpID AS FndID"), S("DISTINCT tbFundGrp"));
    m.AddField(S("tbFundGrp.FndNr"));
    if (ctx.existsShapes) {
        addShapes(m, S("ShapeArt = 9 AND shapeBezID = tbFundGrp.FndGrpID AND "
                       "tbShapes.ShapeID = tbShapeKoordinaten.ShapeID"));
    } else {
        if (ctx.localCoordsFnd) {
            m.AddField(S("FndKoordX"), S("tbFundGrp"));
            m.AddField(S("FndKoordY"), S("tbFundGrp"));
            where(m, S("FndKoordX <> 0"));
        } else {
            m.AddField(S("FndKoordRechts AS FndKoordX"), S("tbFundGrp"));
            m.AddField(S("FndKoordHoch AS FndKoordY"), S("tbFundGrp"));
            where(m, S("FndKoordRechts <> 0"));
        }
        m.AddField(S("tbAusgrab.AsgTxt"));
    }
    out.MapSQL = m.SQL();
}

// The run's statement with the plain key column in place of the DISTINCT
// one: the criteria's own texts stay exactly as typed.
QString withoutDistinct(const clsSmartSQL &b)
{
    clsSmartSQL e;
    e.copyValFromObj(b);
    QStringList cols = b.getFieldNames();
    e.ClearFields();
    for (const QString &c : cols)
        e.AddField(c == S("DISTINCT tbEFund.FndID") ? S("tbEFund.FndID") : c);
    return e.SQL();
}

void buildSingleFinds(SearchStatements &out, clsSmartSQL &b, const SearchRunContext &ctx)
{
    b.AddField(S("FndID"), S("DISTINCT tbEFund"));
    b.AddTable(S("tbEFund"));
    addLinkJoins(b, 3, out.countOnly);
    applyMuseumEntryRule(b, 3, ctx);
    if (out.countOnly) {
        out.EFundIDSQL = withoutDistinct(b);
        finishCount(out, b);
        return;
    }
    for (const char *t : {"tbFundGrp", "tbAusgrab", "tbAuswahl DatierungA", "tbBefund",
                          "tbAuswahlTyp", "tbAuswahl FormA", "tbAuswahl MaterialKat",
                          "tbAuswahl MaterialKat2", "tbSchnitt", "tbBfnKomplex"})
        b.AddTable(QString::fromLatin1(t));
    for (const char *c :
         {"FormA.AuswahlID = tbEFund.FndForm", "MaterialKat.AuswahlID = tbEFund.FndMaterialHaupt",
          "MaterialKat2.AuswahlID = tbEFund.FndMaterialUnter", "tbBefund.BfnID = tbFundGrp.FndBfnNr",
          "tbEFund.FndMaterial = tbAuswahlTyp.AuswahlTypID",
          "DatierungA.AuswahlID = tbEFund.FndDatierung", "tbAusgrab.AsgID = tbFundGrp.FndAsgNr",
          "tbEFund.FndGrpNr = tbFundGrp.FndGrpID", "tbSchnitt.SchnittID = tbFundGrp.FndSchnitt",
          "tbBfnKomplex.BfnKomplexID = tbFundGrp.FndKomplex"})
        where(b, QString::fromLatin1(c));
    order(b, {"tbAusgrab.AsgTxt", "tbFundGrp.Sort1", "tbFundGrp.Sort2", "tbFundGrp.Sort3",
              "tbFundGrp.FndNr", "tbEFund.Sort1", "tbEFund.Sort2", "tbEFund.Sort3",
              "tbEFund.FndNr"});
    fields(b, {"tbFundGrp.FndNr", "tbEFund.FndNr", "tbBefund.BfnNr",
               "tbAuswahlTyp.AuswahlTypText"});
    b.AddField(S("AuswahlKategorie AS Materialkategorie"), S("MaterialKat"));
    b.AddField(S("AuswahlKategorie AS Materialkategorie2"), S("MaterialKat2"));
    b.AddField(S("AuswahlKategorie AS Form"), S("FormA"));
    fields(b, {"tbEFund.FndMemo", "tbEFund.FndVerbleib"});
    b.AddField(S("AuswahlKategorie AS DatierungVon"), S("DatierungA"));
    fields(b, {"tbEFund.FndMenge", "tbSchnitt.SchnittNr", "tbBfnKomplex.BfnKomplexNr",
               "tbAusgrab.AsgTxt", "tbFundGrp.Sort1", "tbFundGrp.Sort2", "tbFundGrp.Sort3",
               "tbEFund.Sort1", "tbEFund.Sort2", "tbEFund.Sort3"});
    out.header = {{S("FndID"), 1},         {S("Fundnummer"), 1000},  {S("Fund"), 1200},
                  {S("Befund"), 1},        {S("MaterialKat"), 1400}, {S("Material"), 1},
                  {S("Untermaterial"), 1}, {S("Form"), 1},           {S("Beschreibung"), 1},
                  {S("Verbleib"), 1},      {S("Datierung"), 1000},   {S("Menge"), 500},
                  {ctx.ncSchnitt, 1},      {ctx.ncKomplex, 1},       {ctx.ncAusgrabung, 2000},
                  {}};
    out.EFundIDSQL = withoutDistinct(b);
    out.listSQL = b.SQL();

    clsSmartSQL key;
    key.copyValFromObj(b);
    key.ClearFields();
    key.ClearOrderClause();
    key.AddField(S("FndID"), S("DISTINCT tbEFund"));
    out.totalSQL = S("SELECT SUM(EF1.FndMenge) AS #[Summe]# FROM tbEfund EF1 WHERE EXISTS (") +
                   key.SQL() + S(" AND tbEFund.FndID = EF1.FndID)");

    if (ctx.useFuPu)
        out.fupuSQL = fupuStatement(b);

    clsSmartSQL r;
    r.copyValFromObj(b);
    r.ClearFields();
    r.ClearOrderClause();
    r.AddField(S("FndGrpID"), S("DISTINCT tbFundGrp"));
    where(r, S("Funde.FndGrpID = tbFundGrp.FndGrpID"));
    out.ResultSQL = S("SELECT Funde.FndGrpID, Funde.FndNr, Funde.LastChange FROM tbAusgrab, "
                      "tbFundGrp Funde WHERE EXISTS (") +
                    r.SQL() +
                    S(") AND tbAusgrab.AsgID = FndAsgNr ORDER BY AsgTxt, Sort1, Sort2, Sort3, FndNr");

    clsSmartSQL m;
    m.copyValFromObj(b);
    m.ClearFields();
    m.ClearOrderClause();
    if (ctx.existsShapes) {
        addShapes(m, S("ShapeArt = 10 AND shapeBezID = tbEFund.FndID AND "
                       "tbShapes.ShapeID = tbShapeKoordinaten.ShapeID"));
    } else {
        m.AddField(S("FndID"), S("DISTINCT tbEFund"));
        m.AddField(S("tbEFund.FndNr"));
        if (ctx.localCoords) {
            fields(m, {"tbEFund.FndKoordX", "tbEFund.FndKoordY"});
            where(m, S("tbEFund.FndKoordX <> 0"));
        } else {
            m.AddField(S("FndKoordRechts AS FndKoordX"), S("tbEFund"));
            m.AddField(S("FndKoordHoch AS FndKoordY"), S("tbEFund"));
            where(m, S("tbEFund.FndKoordRechts <> 0"));
        }
        m.AddField(S("tbAusgrab.AsgTxt"));
    }
    out.MapSQL = m.SQL();
}

void listingOrderQ(clsSmartSQL &b)
{
    order(b, {"tbAusgrab.AsgTxt", "tbQuelle.Sort1", "tbQuelle.Sort2", "tbQuelle.Sort3",
              "tbQuelle.Bezname"});
}

void buildSources(SearchStatements &out, clsSmartSQL &b, const SearchRunContext &ctx)
{
    b.AddField(S("QuelleID"), S("DISTINCT tbQuelle"));
    b.AddTable(S("tbQuelle"));
    addLinkJoins(b, 4, out.countOnly);
    applyMuseumEntryRule(b, 4, ctx);
    if (out.countOnly) {
        finishCount(out, b);
        return;
    }
    b.AddField(S("BezName"), S("tbQuelle"));
    b.AddTable(S("tbAuswahl QK"));
    b.AddTable(S("tbAusgrab"));
    b.AddField(S("Auswahlkategorie"), S("QK"));
    fields(b, {"tbAusgrab.AsgTxt", "tbQuelle.Sort1", "tbQuelle.Sort2", "tbQuelle.Sort3"});
    where(b, S("QK.AuswahlID = tbQuelle.QuellenkatID"));
    where(b, S("tbAusgrab.AsgID = tbQuelle.AsgNr"));
    listingOrderQ(b);
    out.header = {{S("QuelleID"), 1}, {S("Name"), 2000}, {S("Kategorie"), 2000},
                  {ctx.ncAusgrabung, 1000}, {}};
    out.listSQL = b.SQL();

    clsSmartSQL r;
    r.copyValFromObj(b);
    r.ClearFields();
    r.AddField(S("QuelleID"), S("DISTINCT tbQuelle"));
    fields(r, {"tbQuelle.BezName", "tbQuelle.LastChange", "tbQuelle.Sort1", "tbQuelle.Sort2",
               "tbQuelle.Sort3", "tbAusgrab.AsgTxt", "tbQuelle.QuellenKatID"});
    out.ResultSQL = r.SQL();

    clsSmartSQL o;
    o.copyValFromObj(b);
    o.ClearFields();
    o.AddField(S("BezName AS #[Bezeichnung]#"), S("DISTINCT tbQuelle"));
    fields(o, {"Herkunft AS #[Herkunft]#", "Groesse AS #[Größe]#",
               "AuswahlKategorie AS #[Kategorie]#", "QuelleID AS #[ID]#", "tbAusgrab.AsgZeit",
               "tbQuelle.Sort1", "tbQuelle.Sort2", "tbQuelle.Sort3", "tbAusgrab.AsgTxt"});
    out.outputSQL = o.SQL();
}

void buildObjects(SearchStatements &out, clsSmartSQL &b)
{
    b.AddField(S("MusObj_ID"), S("DISTINCT tbMusObj"));
    b.AddTable(S("tbMusObj"));
    if (!out.countOnly) {
        b.AddField(S("MusObj_Bezeichnung AS #[Bezeichnung]#"), S("tbMusObj"));
        b.AddTable(S("tbArchiv"));
        b.AddField(S("KartonNr"), S("tbArchiv"));
        where(b, S("tbArchiv.FndID = tbMusObj.MusObj_FndID AND tbArchiv.FndArt = "
                   "tbMusObj.MusObj_FndArt"));
        b.AddField(S("MusObj_SonstInvNr"));
        fields(b, {"tbMusObj.Sort1", "tbMusObj.Sort2", "tbMusObj.Sort3"});
    }
    addLinkJoins(b, 5, out.countOnly);
    if (out.countOnly) {
        finishCount(out, b);
        return;
    }
    out.header = {{S("MusObjID"), 1}, {S("Bezeichnung"), 800}, {S("Inv.-Nr."), 1800},
                  {S("sonst. Inv.-Nr."), 1400}, {}};
    order(b, {"tbMusObj.Sort1", "tbMusObj.Sort2", "tbMusObj.Sort3", "tbMusObj.MusObj_Bezeichnung"});
    out.listSQL = b.SQL();

    clsSmartSQL r;
    r.copyValFromObj(b);
    r.ClearFields();
    r.AddField(S("*"), S("DISTINCT tbMusObj"));
    r.AddField(S("KartonNr"), S("tbArchiv"));
    out.ResultSQL = r.SQL();
}

} // namespace

SearchRunContext SearchRunContext::current()
{
    SearchRunContext c;
    c.museumRight = Module1::getUserRight(kMuseumRight);
    c.existsMusObj = Module1::existsMusObj();
    c.existsShapes = Module1::existsShapes();
    c.useFuPu = Module1::useFuPu();
    c.ncBefundnotiz = Module1::ncBefundnotiz();
    c.ncAusgrabung = Module1::ncAusgrabungsbezeichnung();
    c.ncSchnitt = Module1::ncSchnitt();
    c.ncKomplex = Module1::ncNameKomplex();
    return c;
}

bool namesTable(const QString &statement, const QString &table)
{
    if (table.isEmpty() || !statement.contains(table))
        return false;
    try {
        return tokensName(SqlTokenizer::tokenize(statement), table);
    } catch (const SedimoError &) {
        return false;
    }
}

void applyMuseumEntryRule(clsSmartSQL &b, int kind, const SearchRunContext &ctx)
{
    if (ctx.museumRight || !ctx.existsMusObj)
        return;
    b.AddTable(S("tbAusgrab"));
    switch (kind) {
    case 1:
        where(b, S("tbAusgrab.AsgID = tbBefund.BfnAsgnr"));
        break;
    case 2:
        where(b, S("tbAusgrab.AsgID = tbFundGrp.FndAsgNr"));
        break;
    case 3:
        b.AddTable(S("tbFundGrp"));
        where(b, S("tbAusgrab.AsgID = tbFundGrp.FndAsgNr"));
        where(b, S("tbEFund.FndGrpNr = tbFundGrp.FndGrpID"));
        break;
    case 4:
        where(b, S("tbAusgrab.AsgID = tbQuelle.AsgNr"));
        break;
    default:
        return;
    }
    where(b, S("tbAusgrab.FndStID <> -1"));
}

void addLinkJoins(clsSmartSQL &b, int kind, bool countOnly)
{
    const QString objFnd = S("(tbMusObj.MusObj_FndID = tbFundGrp.FndGrpID AND MusObj_FndArt = 1)");
    const QString objEFnd = S("(tbMusObj.MusObj_FndID = tbEFund.FndID AND MusObj_FndArt = 2)");
    switch (kind) {
    case 1:
        if (names(b, "tbFundGrp")) {
            b.AddTable(S("tbFundGrp"));
            where(b, S("tbBefund.BfnID = tbFundGrp.FndBfnNr"));
        }
        if (names(b, "tbEFund")) {
            b.AddTable(S("tbFundGrp"));
            where(b, S("tbBefund.BfnID = tbFundGrp.FndBfnNr"));
            b.AddTable(S("tbEFund"));
            where(b, S("tbEFund.FndGrpNr = tbFundGrp.FndGrpID"));
        }
        if (names(b, "tbQuelle")) {
            b.AddTable(S("tbQuellenBezug QBezBfn"));
            where(b, S("QBezBfn.BezugID = tbBefund.BfnID"));
            where(b, S("QBezBfn.QuellenBezugKategorie = 391"));
            where(b, S("QBezBfn.QuellenID = tbQuelle.QuelleID"));
        }
        break;
    case 2: {
        QString museumLink = objFnd;
        if (names(b, "tbEFund")) {
            b.AddTable(S("tbEFund"));
            where(b, S("tbEFund.FndGrpNr = tbFundGrp.FndGrpID"));
            museumLink = objEFnd;
        }
        if (names(b, "tbMusObj")) {
            b.AddTable(S("tbMusObj"));
            where(b, museumLink);
        }
        if (names(b, "tbQuelle")) {
            b.AddTable(S("tbQuellenBezug QBezFnd"));
            where(b, S("QBezFnd.BezugID = tbFundGrp.FndGrpID"));
            where(b, S("QBezFnd.QuellenBezugKategorie = 392"));
            where(b, S("QBezFnd.QuellenID = tbQuelle.QuelleID"));
        }
        if (names(b, "tbBefund")) {
            b.AddTable(S("tbBefund"));
            where(b, S("tbBefund.BfnID = tbFundGrp.FndBfnNr"));
            if (countOnly)
                where(b, S("tbBefund.BfnID <> 0"));
        }
        break;
    }
    case 3:
        if (names(b, "tbQuelle")) {
            b.AddTable(S("tbQuellenBezug QBezEfnd"));
            where(b, S("QBezEfnd.BezugID = tbEfund.FndID"));
            where(b, S("QBezEfnd.QuellenBezugKategorie = 395"));
            where(b, S("QBezEfnd.QuellenID = tbQuelle.QuelleID"));
        }
        if (names(b, "tbBefund")) {
            where(b, S("tbBefund.BfnID = tbFundGrp.FndBfnNr"));
            if (countOnly)
                where(b, S("tbBefund.BfnID <> 0"));
            b.AddTable(S("tbFundGrp"));
        }
        if (names(b, "tbFundGrp"))
            where(b, S("tbEFund.FndGrpNr = tbFundGrp.FndGrpID"));
        if (names(b, "tbMusObj")) {
            b.AddTable(S("tbMusObj"));
            where(b, objEFnd);
        }
        break;
    case 4:
        if (names(b, "tbFundGrp")) {
            b.AddTable(S("tbQuellenBezug B1"));
            where(b, S("B1.BezugID = tbFundGrp.FndGrpID"));
            where(b, S("B1.QuellenBezugKategorie = 392"));
            where(b, S("B1.QuellenID = tbQuelle.QuelleID"));
        }
        if (names(b, "tbEFund")) {
            b.AddTable(S("tbQuellenBezug B2"));
            where(b, S("B2.BezugID = tbEFund.FndID"));
            where(b, S("B2.QuellenBezugKategorie = 395"));
            where(b, S("B2.QuellenID = tbQuelle.QuelleID"));
        }
        if (names(b, "tbBefund")) {
            b.AddTable(S("tbQuellenBezug B3"));
            where(b, S("B3.BezugID = tbBefund.BfnID"));
            where(b, S("B3.QuellenBezugKategorie = 391"));
            where(b, S("B3.QuellenID = tbQuelle.QuelleID"));
        }
        break;
    case 5: {
        const bool fnd = names(b, "tbFundGrp");
        const bool efnd = names(b, "tbEFund");
        if (fnd && !efnd) {
            b.AddTable(S("tbFundGrp"));
            where(b, objFnd);
        } else if (efnd && fnd) {
            b.AddTable(S("tbFundGrp"));
            b.AddTable(S("tbEFund"));
            where(b, objEFnd);
            where(b, S("tbEFund.FndGrpNr = tbFundGrp.FndGrpID"));
        } else if (efnd) {
            where(b, objEFnd);
        }
        if (names(b, "tbBefund")) {
            const bool fnd2 = names(b, "tbFundGrp");
            const bool efnd2 = names(b, "tbEFund");
            if (!fnd2 && !efnd2) {
                b.AddTable(S("tbFundGrp"));
                where(b, S("tbBefund.BfnID = tbFundGrp.FndBfnNr AND ") + objFnd);
            } else if (efnd2) {
                where(b, S("(tbBefund.BfnID = tbFundGrp.FndBfnNr AND (tbEFund.FndGrpNr = "
                           "tbFundGrp.FndGrpID AND tbMusObj.MusObj_FndID = tbEFund.FndID AND "
                           "MusObj_FndArt = 2))"));
            }
        }
        if (names(b, "tbQuelle")) {
            if (names(b, "tbEFund")) {
                b.AddTable(S("tbEFund"));
                b.AddTable(S("tbQuellenBezug QBezEfnd"));
                where(b, S("(QBezEfnd.BezugID = tbEfund.FndID AND QBezEfnd.QuellenBezugKategorie "
                           "= 395 AND tbMusObj.MusObj_FndID = tbEFund.FndID AND MusObj_FndArt = 2 "
                           "AND QBezEfnd.QuellenID = tbQuelle.QuelleID)"));
            } else {
                b.AddTable(S("tbFundGrp"));
                b.AddTable(S("tbQuellenBezug QBezEfnd"));
                where(b, S("(QBezEfnd.BezugID = tbFundGrp.FndGrpID AND "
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

QString countStatement(const QString &keyStatement)
{
    return S("SELECT COUNT(*) FROM (") + keyStatement + S(") AS t");
}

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
        buildFeatures(out, b, context);
        break;
    case 2:
        buildFindGroups(out, b, context);
        break;
    case 3:
        buildSingleFinds(out, b, context);
        break;
    case 4:
        buildSources(out, b, context);
        break;
    case 5:
        buildObjects(out, b);
        break;
    default:
        break;
    }
    return out;
}
