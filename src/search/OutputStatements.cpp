/*
 * Turns the collected criteria of a search into SQL text for catalogues, lists and id conditions,
 * and the state of the output frames into option structs; no statement is run here. The statement
 * builders start from outCopy, which leaves the caller's criteria as they are, then add tables and
 * joins, then their own fields and order, and return the text. The kind runs through most of them:
 * 1 is features, 2 find groups, 3 single finds. groupInsert works differently, rewriting a
 * finished map statement as text. The file name helpers at the end build on each other:
 * selectedFileName expects a name that exportFileName has completed.
 */
#include "search/OutputStatements.h"

#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/db/clsSmartSQL.h"

namespace OutputStatements {

namespace {

using Qs = QString;

// A condition once: the link joins may have tied the same tables already.
void outWhere(clsSmartSQL &b, const QString &condition)
{
    // The comparison is by text, so a join must be spelled the same way everywhere: with its two
    // sides swapped it would count as new and be added a second time.
    if (!b.getWhereClauses().contains(condition))
        b.AddComplexWhereClause(condition, 0);
}

void outTables(clsSmartSQL &b, std::initializer_list<const char *> tables)
{
    // Unlike conditions, tables are handed on without a check; singleFindBase names tbEFund and
    // tbFundGrp again after outCopy has added them.
    for (const char *t : tables)
        b.AddTable(QString::fromLatin1(t));
}

void outConditions(clsSmartSQL &b, std::initializer_list<const char *> conditions)
{
    for (const char *c : conditions)
        outWhere(b, QString::fromLatin1(c));
}

void outFields(clsSmartSQL &b, const char *table, std::initializer_list<const char *> fields)
{
    // Field texts are read as UTF-8 because some headings hold umlauts, such as "Q-Fläche/Profil";
    // Latin-1 would garble them. The table names are plain ASCII.
    for (const char *f : fields)
        b.AddField(QString::fromUtf8(f), QString::fromLatin1(table));
}

void outOrder(clsSmartSQL &b, std::initializer_list<const char *> columns)
{
    for (const char *c : columns)
        b.AddOrderClause(QString::fromLatin1(c), false);
}

// A private copy of the criteria: their tables, conditions and switches,
// no fields, no order; then the joins that tie the criteria of the other
// kinds to the kind of the output, and the museum-entry rule.
clsSmartSQL outCopy(const clsSmartSQL &searchSQL, int kind, const SearchRunContext &ctx)
{
    clsSmartSQL b;
    b.copyValFromObj(searchSQL);
    // The search's own columns and order must go: foundIDs and foundAsgIDs put the statement
    // inside IN (...), which takes exactly one column, and the other builders set their own list.
    b.ClearFields();
    b.ClearOrderClause();
    switch (kind) {
    case 1:
        b.AddTable(Qs("tbBefund"));
        // The placeholder feature is no record: outputs hold what is listed.
        outWhere(b, Qs("tbBefund.BfnID <> 0"));
        break;
    case 2:
        b.AddTable(Qs("tbFundGrp"));
        break;
    case 3:
        b.AddTable(Qs("tbEFund"));
        b.AddTable(Qs("tbFundGrp"));
        outWhere(b, Qs("tbEFund.FndGrpNr = tbFundGrp.FndGrpID"));
        break;
    default:
        break;
    }
    // Comes after the kind's own table and conditions, so the joins are added to a statement that
    // already holds the record table.
    addLinkJoins(b, kind);
    applyMuseumEntryRule(b, kind, ctx);
    return b;
}

// The single-find search's own sub-query condition names an alias the
// output statements lack.
QString withoutFundeAlias(QString sql)
{
    // Works on the finished SQL and matches the exact text, blanks and brackets included; a
    // statement without this condition comes back unchanged. If the search words its condition
    // differently, this text has to follow.
    return sql.remove(Qs(" AND (Funde.FndGrpID = tbFundGrp.FndGrpID)"));
}

// The single find with its group and excavation; its feature, dating and
// materials are looked-up columns, so that no find is left out for a
// missing lookup row.
void singleFindBase(clsSmartSQL &b)
{
    outTables(b, {"tbEFund", "tbFundGrp", "tbAusgrab"});
    // After outCopy with kind 3 the second condition is already present and outWhere skips it;
    // only the tie to the excavation is new.
    outConditions(b, {"tbAusgrab.AsgID = tbFundGrp.FndAsgNr", "tbEFund.FndGrpNr = tbFundGrp.FndGrpID"});
}

// Dating, material and sub-material all read tbAuswahl, each under an alias of its own, so the
// three lookups can stand side by side in one statement.
QString outChoice(const char *alias, const char *reference)
{
    return lookupValue(Qs("AuswahlKategorie"), Qs("tbAuswahl"), QString::fromLatin1(alias),
                       Qs("AuswahlID"), QString::fromLatin1(reference));
}

QString outDating() { return outChoice("DatierungA", "tbEFund.FndDatierung"); }
// The column names run crosswise: the main material comes from FndMaterial and the type table
// tbAuswahlTyp, while outMaterial reads FndMaterialHaupt from tbAuswahl.
QString outMainMaterial()
{
    return lookupValue(Qs("AuswahlTypText"), Qs("tbAuswahlTyp"), Qs("TypL"), Qs("AuswahlTypID"),
                       Qs("tbEFund.FndMaterial"));
}
QString outMaterial() { return outChoice("MatAL", "tbEFund.FndMaterialHaupt"); }
QString outSubMaterial() { return outChoice("MatBL", "tbEFund.FndMaterialUnter"); }

// Sorts by excavation, then by find group, then by the single find within its group. The three
// sort columns come before the number, so the number decides only between records whose sort
// columns are equal.
void singleFindOrder(clsSmartSQL &b)
{
    outOrder(b, {"tbAusgrab.AsgTxt", "tbFundGrp.Sort1", "tbFundGrp.Sort2", "tbFundGrp.Sort3",
                 "tbFundGrp.FndNr", "tbEFund.Sort1", "tbEFund.Sort2", "tbEFund.Sort3",
                 "tbEFund.FndNr"});
}

void coordinateFields(clsSmartSQL &b, const char *table)
{
    outFields(b, table, {"FndKoordRechts", "FndKoordHoch", "FndKoordHueNN", "FndKoordX", "FndKoordY",
                         "FndKoordZ"});
}

// The tables of a kind's record and how they reach the excavation.
void toExcavation(clsSmartSQL &b, int kind)
{
    switch (kind) {
    case 1:
        b.AddTable(Qs("tbBefund"));
        outWhere(b, Qs("tbAusgrab.AsgID = tbBefund.BfnAsgNr"));
        break;
    case 2:
        b.AddTable(Qs("tbFundGrp"));
        outWhere(b, Qs("tbAusgrab.AsgID = tbFundGrp.FndAsgNr"));
        break;
    case 3:
        b.AddTable(Qs("tbFundGrp"));
        b.AddTable(Qs("tbEFund"));
        outWhere(b, Qs("tbAusgrab.AsgID = tbFundGrp.FndAsgNr"));
        outWhere(b, Qs("tbEFund.FndGrpNr = tbFundGrp.FndGrpID"));
        break;
    default:
        break;
    }
}

} // namespace

// Takes a snapshot of the global settings, so that the builders get their headings and the EPSG
// switch as plain arguments.
OutputTerms OutputTerms::current()
{
    OutputTerms t;
    t.ncAusgrabung = Module1::ncAusgrabungsbezeichnung();
    t.ncSchnitt = Module1::ncSchnitt();
    t.ncFlaeche = Module1::ncFlaeche();
    t.ncFundlage = Module1::ncFundlage();
    t.ncFundnotiz = Module1::ncFundnotiz();
    t.ncKomplex = Module1::ncNameKomplex();
    t.ncPhase = Module1::ncNamePhase();
    t.existsEPSG = Module1::existsEPSG();
    return t;
}

QString criteriaLine(const QStringList &critText, int critCount, bool prefixAlways)
{
    QString lines;
    // Bounded by both the count and the list, so a count that is too large does no harm. With the
    // texts "A" and "B" and a count of 1 the result is "Gefiltert nach:  - A; ", with two blanks
    // before the dash. With a count of 0 the prefix stands alone or the result is empty, depending
    // on prefixAlways.
    for (int i = 0; i < critCount && i < critText.size(); ++i)
        lines += Qs(" - ") + critText.at(i) + Qs("; ");
    if (lines.isEmpty() && !prefixAlways)
        return QString();
    return Qs("Gefiltert nach: ") + lines;
}

QString categoryListText(const QStringList &checkedIds, bool shown)
{
    // A hidden list yields an empty text even if rows in it are still ticked; shown, the ids 3 and
    // 7 give "3;7".
    return shown ? checkedIds.join(QLatin1Char(';')) : QString();
}

QString featureSectionList(const OutputFrameState &frame)
{
    QString list = Qs(";Befundnummer;");
    // Boxes 0 to 9 share their index with their caption, whereas boxes 14 and 16 take the caption
    // one higher, 15 and 17. With boxes 0 and 14 set and the captions "A" and "B" the result is
    // ";Befundnummer;A;B;". A missing caption leaves just its semicolon.
    for (int i = 0; i <= 9; ++i)
        if (frame.boxBFN(i))
            list += frame.labelsBFN.value(i) + QLatin1Char(';');
    if (frame.boxBFN(14))
        list += frame.labelsBFN.value(15) + QLatin1Char(';');
    if (frame.boxBFN(16))
        list += frame.labelsBFN.value(17) + QLatin1Char(';');
    return list;
}

BfnAusgabeOptions featureOptions(const OutputFrameState &frame, const QString &firstLine)
{
    // These switches use boxBFN, for which a greyed box (2) counts as set; the find and
    // single-find options use box, for which only 1 does. Box 17 here is the bracket switch and
    // has nothing to do with caption 17 in featureSectionList.
    BfnAusgabeOptions o;
    o.mitFunden = frame.boxBFN(10);
    o.mArgList = featureSectionList(frame);
    o.QKatList = categoryListText(frame.checkedCategoriesBFN, frame.categoriesBFNShown);
    o.mAngaben = frame.boxBFN(11);
    o.Einzelfunde = frame.boxBFN(12);
    o.rows = frame.boxBFN(15);
    o.FirstLine = firstLine;
    o.unloadRS = false;
    o.BfnBrackets = frame.boxBFN(17);
    return o;
}

FndAusgabeOptions findOptions(const OutputFrameState &frame, const QString &firstLine)
{
    // Finds and single finds read their boxes from the same hash, felder, so an index belongs to
    // one of the two frames and must not be given out twice. The column switches of
    // findCatalogueSQL come from it too.
    FndAusgabeOptions o;
    o.KatNr = 1;
    o.mitEFunden = frame.box(0);
    o.QKatList = categoryListText(frame.checkedCategoriesFnd, frame.categoriesFndShown);
    o.HasKoordinates = frame.box(10);
    o.bBeschreibung = frame.box(6);
    o.FirstLine = firstLine;
    o.BfnBrackets = frame.box(30);
    return o;
}

EFundAusgabeOptions singleFindOptions(const OutputFrameState &frame, const QString &firstLine)
{
    EFundAusgabeOptions o;
    o.vonFndGrp = false;
    o.mitFundGrp = true;
    o.funktion = frame.box(22);
    o.Eigenschaften = frame.box(17);
    o.Masse = frame.box(25);
    o.Archiv = frame.box(27);
    o.Koordinaten = frame.box(13);
    o.QKatList = categoryListText(frame.checkedCategoriesEF, frame.categoriesEFShown);
    o.bBeschreibung = frame.box(19);
    o.FirstLine = firstLine;
    o.BfnBrackets = frame.box(29);
    o.Form = frame.box(21);
    o.VerkFnd = frame.box(31);
    return o;
}

Coupled coupleSingleFindData(int box10Value)
{
    // Box 12 takes over the value of box 10 but can be operated only while that is exactly 1: 1
    // gives (1, enabled), 2 gives (2, disabled) and 0 gives (0, disabled).
    return Coupled{box10Value, box10Value == 1};
}

QString singleFindCatalogueSQL(const clsSmartSQL &searchSQL, const OutputFrameState &frame,
                               const OutputTerms &terms, const SearchRunContext &context)
{
    clsSmartSQL b = outCopy(searchSQL, 3, context);
    singleFindBase(b);
    const bool material = frame.box(12);
    const Qs fg = Qs("tbFundGrp");
    // DISTINCT travels in front of the table name, so this must stay the first field added: SQL
    // accepts the keyword only at the head of the select list. It then covers the whole row, and a
    // find that the criteria's joins return several times is listed once.
    b.AddField(Qs("FndID"), Qs("DISTINCT tbEFund"));
    b.AddField(searchTermAlias(Qs("AsgTxt"), terms.ncAusgrabung), Qs("tbAusgrab"));
    b.AddField(Qs("AsgZeit"), Qs("tbAusgrab"));
    b.AddField(Qs("FndNr AS #[Fundnummer]#"), fg);
    if (frame.box(14))
        b.AddField(Qs("FndBfnNr AS #[Befund]#"), fg);
    if (frame.box(16))
        b.AddField(Qs("FndSchnitt AS #[Quadrant]#"), fg);
    // Boxes 14 and 16 are each asked twice, because the columns they switch alternate and the
    // fields appear in the order they are added.
    if (frame.box(14))
        b.AddField(Qs("FndBfnFlaeche AS #[Q-Fläche/Profil]#"), fg);
    if (frame.box(16)) {
        // FndSchnitt is selected a second time here, now with the configured term; above it stands
        // under the fixed heading "Quadrant".
        b.AddField(searchTermAlias(Qs("FndSchnitt"), terms.ncSchnitt), fg);
        b.AddField(searchTermAlias(Qs("FndFlaeche"), terms.ncFlaeche), fg);
    }
    if (frame.box(20))
        b.AddField(searchTermAlias(Qs("FndLage"), terms.ncFundlage), fg);
    if (frame.box(32))
        b.AddField(searchTermAlias(Qs("FndKomplex"), terms.ncKomplex), fg);
    if (frame.box(33))
        b.AddField(searchTermAlias(Qs("FndPhase"), terms.ncPhase), fg);
    b.AddField(Qs("FndNr AS Fund"), Qs("tbEFund"));
    if (frame.box(15)) {
        // The lookups are complete expressions, so they are added without a table name.
        b.AddField(outDating() + Qs(" AS #[Datierung]#"));
        outFields(b, "tbEFund", {"FndJahrVon AS #[JahrVon]#", "FndJahrBis AS #[JahrBis]#"});
    }
    if (frame.box(26))
        b.AddField(Qs("FndMenge AS #[Menge]#"), Qs("tbEFund"));
    if (material)
        b.AddField(outMainMaterial() + Qs(" & ', ' & ") + outMaterial() + Qs(" & ', ' & ") +
                   outSubMaterial() + Qs("  AS #[Material]#"));
    coordinateFields(b, "tbEFund");
    if (frame.box(24))
        b.AddField(Qs("FndProvenienz AS #[Herstellungsort]#"), Qs("tbEFund"));
    if (frame.box(18))
        b.AddField(Qs("FndLiteratur AS #[Literatur]#"), Qs("tbEFund"));
    // The sort columns are selected although they are not meant as content: many databases let a
    // SELECT DISTINCT be ordered only by columns in its select list.
    outFields(b, "tbFundGrp", {"Sort1", "Sort2", "Sort3"});
    outFields(b, "tbEFund", {"Sort1", "Sort2", "Sort3"});
    singleFindOrder(b);
    return withoutFundeAlias(b.SQL());
}

QString findCatalogueSQL(const clsSmartSQL &searchSQL, const OutputFrameState &frame,
                         const OutputTerms &terms, const SearchRunContext &context)
{
    clsSmartSQL b = outCopy(searchSQL, 2, context);
    b.AddTable(Qs("tbFundGrp"));
    b.AddTable(Qs("tbAusgrab"));
    outWhere(b, Qs("tbAusgrab.AsgID = tbFundGrp.FndAsgNr"));
    const Qs fg = Qs("tbFundGrp");
    // The id, the numbers, the coordinates, the excavation and the sort columns are there whatever
    // is ticked; the boxes below add only optional columns. Box 5 switches all three feature
    // columns together, unlike boxes 14 and 16 of the single-find catalogue.
    outFields(b, "tbFundGrp", {"FndGrpID", "FndAsgnr AS #[asgnr]#", "FndNr AS #[Fundnummer]#"});
    if (frame.box(5))
        outFields(b, "tbFundGrp", {"FndBfnNr AS #[Befundnummer]#", "FndSchnitt AS #[Quadrant]#",
                                   "FndBfnFlaeche AS #[Q-Fläche/Profil]#"});
    if (frame.box(2)) {
        b.AddField(searchTermAlias(Qs("FndSchnitt"), terms.ncSchnitt), fg);
        b.AddField(searchTermAlias(Qs("FndFlaeche"), terms.ncFlaeche), fg);
    }
    if (frame.box(8))
        b.AddField(searchTermAlias(Qs("FndLage"), terms.ncFundlage), fg);
    if (frame.box(3))
        b.AddField(searchTermAlias(Qs("FndKomplex"), terms.ncKomplex), fg);
    if (frame.box(4))
        b.AddField(searchTermAlias(Qs("FndPhase"), terms.ncPhase), fg);
    if (frame.box(1))
        outFields(b, "tbFundGrp",
                  {"FndDatierungVon AS #[Datierung von]#", "FndDatierungBis AS #[Datierung bis]#"});
    if (frame.box(28))
        b.AddField(Qs("FndDatum AS #[Funddatum]#"), fg);
    if (frame.box(7))
        b.AddField(searchTermAlias(Qs("FndSonstiges"), terms.ncFundnotiz), fg);
    coordinateFields(b, "tbFundGrp");
    b.AddField(Qs("AsgZeit"), Qs("tbAusgrab"));
    outFields(b, "tbFundGrp", {"Sort1", "Sort2", "Sort3"});
    b.AddField(Qs("AsgTxt"), Qs("tbAusgrab"));
    outOrder(b, {"tbAusgrab.AsgTxt", "tbFundGrp.Sort1", "tbFundGrp.Sort2", "tbFundGrp.Sort3",
                 "tbFundGrp.FndNr"});
    return b.SQL();
}

// Takes no frame state: the text list has a fixed set of columns. It repeats the joins and order
// of singleFindCatalogueSQL, but keeps the three materials in separate columns.
QString singleFindListSQL(const clsSmartSQL &searchSQL, const OutputTerms &terms,
                          const SearchRunContext &context)
{
    clsSmartSQL b = outCopy(searchSQL, 3, context);
    singleFindBase(b);
    const Qs fg = Qs("tbFundGrp");
    b.AddField(Qs("FndID"), Qs("tbEFund"));
    b.AddField(searchTermAlias(Qs("AsgTxt"), terms.ncAusgrabung), Qs("tbAusgrab"));
    b.AddField(Qs("FndNr AS #[Fundnummer]#"), fg);
    // FndBfnNr holds the feature's id, so the visible number is looked up. As a sub-select it
    // leaves finds without a matching feature in the list, where a join would drop them.
    b.AddField(lookupValue(Qs("BfnNr"), Qs("tbBefund"), Qs("BefundL"), Qs("BfnID"),
                           Qs("tbFundGrp.FndBfnNr")) +
               Qs(" AS #[Befund]#"));
    b.AddField(searchTermAlias(Qs("FndSchnitt"), terms.ncSchnitt), fg);
    b.AddField(Qs("FndFlaeche AS #[Flaeche]#"), fg);
    b.AddField(searchTermAlias(Qs("FndKomplex"), terms.ncKomplex), fg);
    b.AddField(searchTermAlias(Qs("FndPhase"), terms.ncPhase), fg);
    b.AddField(Qs("FndNr AS Fund"), Qs("tbEFund"));
    b.AddField(outDating() + Qs(" AS #[Datierung]#"));
    outFields(b, "tbEFund", {"FndJahrVon AS #[JahrVon]#", "FndJahrBis AS #[JahrBis]#",
                             "FndMenge AS #[Menge]#", "FundEingang AS #[Datum]#",
                             "FndVerbleib AS #[Verbleib]#"});
    b.AddField(outMainMaterial() + Qs(" AS #[Hauptmaterial]#"));
    b.AddField(outMaterial() + Qs(" AS #[Material]#"));
    b.AddField(outSubMaterial() + Qs(" AS #[Untermaterial]#"));
    coordinateFields(b, "tbEFund");
    // Selected only if the database has the column; naming a column that does not exist would make
    // the whole statement fail.
    if (terms.existsEPSG)
        b.AddField(Qs("EPSG"), Qs("tbAusgrab"));
    outFields(b, "tbEFund", {"FndMemo AS #[Beschreibung]#", "FndProvenienz AS #[Herstellungsort]#",
                             "FndLiteratur AS #[Literatur]#"});
    outFields(b, "tbFundGrp", {"Sort1", "Sort2", "Sort3"});
    outFields(b, "tbEFund", {"Sort1", "Sort2", "Sort3"});
    singleFindOrder(b);
    return withoutFundeAlias(b.SQL());
}

QString excavationListSQL(const clsSmartSQL &searchSQL, int kind, const SearchRunContext &context)
{
    clsSmartSQL b = outCopy(searchSQL, kind, context);
    b.AddTable(Qs("tbAusgrab"));
    // One row per excavation, however many records match: 40 features found on two excavations
    // give two rows.
    b.AddField(Qs("*"), Qs("DISTINCT tbAusgrab"));
    // The dating as a looked-up column: a join would drop every excavation
    // without one from the list.
    b.AddField(Qs("(SELECT DatierungA.AuswahlKategorie FROM tbAuswahl DatierungA WHERE "
                  "DatierungA.AuswahlID = tbAusgrab.AsgDatierung) AS Datierung"));
    toExcavation(b, kind);
    b.AddOrderClause(Qs("tbAusgrab.AsgTxt"), false);
    return b.SQL();
}

QString foundIDs(const clsSmartSQL &searchSQL, int kind, const SearchRunContext &context)
{
    const char *column = kind == 1 ? "tbBefund.BfnID"
                         : kind == 2 ? "tbFundGrp.FndGrpID"
                         : kind == 3 ? "tbEFund.FndID"
                                     : nullptr;
    // Rejected before anything is built, so another kind adds no condition at all to the caller's
    // statement.
    if (!column)
        return QString();
    clsSmartSQL b = outCopy(searchSQL, kind, context);
    b.AddField(QString::fromLatin1(column));
    // Starts with AND, so it can only be appended to a statement that already has a WHERE clause.
    return Qs(" AND ") + QString::fromLatin1(column) + Qs(" IN (") + b.SQL() + QLatin1Char(')');
}

QString foundAsgIDs(const clsSmartSQL &searchSQL, int kind, const SearchRunContext &context)
{
    clsSmartSQL b = outCopy(searchSQL, kind, context);
    b.AddTable(Qs("tbAusgrab"));
    b.AddField(Qs("AsgID"), Qs("DISTINCT tbAusgrab"));
    toExcavation(b, kind);
    // As with foundIDs the text continues an existing WHERE clause, and the statement it is added
    // to must contain tbAusgrab under that name.
    return Qs(" AND tbAusgrab.AsgID IN (") + b.SQL() + QLatin1Char(')');
}

// The bound colours typed, so that a server knows them as numbers in the
// select list.
const QLatin1String kGroupValues("?, CAST(? AS INTEGER), CAST(? AS INTEGER)");

// Replaces the field list of the map statement by the shape's id and the bound values, cuts off
// the order and appends a test for shapes already in the group. The field and order texts must
// match those of the map statement character for character; otherwise only an error comes back.
// The map statement must not bring parameter markers of its own, as they would shift the binds.
GroupInsert groupInsert(const QString &mapSQL, int kind, const QString &name, qint64 foreColor,
                        qint64 backColor)
{
    GroupInsert g;
    const Qs order = Qs(" ORDER BY ShapeArt, Area DESC, tbShapes.ShapeID, ShapeKoordNumber");
    QString fields;
    QString replacement;
    if (kind == 1 || kind == 3) {
        fields = Qs("tbShapes.*, tbShapeKoordinaten.*, tbAusgrab.EPSG");
        // The map statement has one row per coordinate of a shape; without DISTINCT a shape with
        // five points would be inserted five times.
        replacement = Qs("DISTINCT tbShapes.ShapeID, ") + kGroupValues;
    } else if (kind == 2) {
        fields = Qs("tbFundGrp.FndGrpID AS FndID, tbFundGrp.FndNr, tbShapes.*, "
                    "tbShapeKoordinaten.*, tbAusgrab.EPSG");
        replacement = Qs("tbShapes.ShapeID, ") + kGroupValues;
    } else {
        g.error = Qs("Diese Ergebnisse lassen sich nicht gruppieren.");
        return g;
    }
    // Only a statement over the shape table can be turned into the insert;
    // one over coordinates (no shape table) selects no shapes.
    if (!mapSQL.contains(fields) || !mapSQL.contains(order) ||
        !mapSQL.contains(Qs(" WHERE "))) {
        g.error = Qs("Die Suchergebnisse haben keine Geometrien, die gruppiert werden können.");
        return g;
    }
    QString select = mapSQL;
    // The order has to go with the old fields: it names coordinate columns that are no longer
    // selected.
    select.remove(order);
    select.replace(fields, replacement);
    g.sql = Qs("INSERT INTO tbShapeTags(ShapeID,Tag,ForeColor,BackColor) ") + select +
            Qs(" AND NOT EXISTS(SELECT tbShapes.ShapeID FROM tbShapeTags WHERE tbShapes.ShapeID = "
               "tbShapeTags.ShapeID AND Tag = ? )");
    // Bound in the order of the markers: the first three fill the select list, and the name again
    // serves the test for existing entries.
    g.binds = {name, foreColor, backColor, name};
    return g;
}

// Each extension has four characters with its dot, which exportFileName and selectedFileName count
// on. An unknown filter gives an empty text, and exportFileName then returns no name.
QString exportExtension(int filterIndex)
{
    switch (filterIndex) {
    case 1:
        return Qs(".gml");
    case 2:
        return Qs(".shp");
    case 3:
        return Qs(".dxf");
    default:
        return QString();
    }
}

QString exportFileName(const QString &chosen, int filterIndex)
{
    const QString ext = exportExtension(filterIndex);
    if (chosen.isEmpty() || ext.isEmpty())
        return QString();
    QString name = chosen;
    if (name.size() < 4)
        name += ext;
    // Compared without regard to case, so "PLAN.GML" stays as it is for filter 1, while "plan"
    // becomes "plan.gml" and "plan.shp" becomes "plan.shp.gml".
    if (name.right(4).compare(ext, Qt::CaseInsensitive) != 0)
        name += ext;
    // A name of four characters or fewer is nothing but the extension, so ".gml" alone counts as
    // no choice.
    return name.size() <= 4 ? QString() : name;
}

QString selectedFileName(const QString &fileName)
{
    // Cuts at the fourth character from the end: "Plan.GML" becomes "Plan_selected.gml". The name
    // must end in a four-character extension; with a shorter one the whole text would appear on
    // both sides of the suffix.
    return fileName.left(fileName.size() - 4) + Qs("_selected") + fileName.right(4).toLower();
}

QString exportKindWord(int kind)
{
    switch (kind) {
    case 1:
        return Qs("Bfn");
    case 2:
        return Qs("Fnd");
    case 3:
        return Qs("EFnd");
    default:
        return QString();
    }
}

} // namespace OutputStatements
