/*
 * Builds the descriptions of the find, archive, museum and loan tables as plain values and appends
 * them to a list that the caller owns. No statement is run here: each table(...) value holds a
 * name, the database file, the columns in order, the key columns and the indexes. addFindTables is
 * the way in and passes the same list through four static helpers, one per subject. The helpers
 * share no state but that list. Lookup and definition tables go to DbFile::Stamm, records and
 * registers to DbFile::Main. Column order is part of the contract, because some readers address
 * columns by position instead of by name.
 */
#include "Schema_def.h"

// Finds, their master data (lookup lists, definitions, ware types, restoration
// sequences), the find archive and the museum / loan register.
//
// Conventions kept here:
// - Record tables start with their integer id and, where a window reads it as
//   the label, the number or name second.
// - Columns that an upgrade adds to older files stand where the upgrade puts
//   them (appended, or moved in front of Sort1), so that its probe finds them.
// - Links that may hold duplicate rows get plain indexes, never unique keys.
namespace Schema::def {

namespace {
using namespace types;
} // namespace

// The arguments of col are name, type, size, nullable and default, so size 0 has to be written out
// wherever a non-text column sets one of the last two. For example, col("UFG", L, 0, false, "1")
// refuses null and becomes 1 when an insert leaves it out. Links between tables are plain numbers:
// no foreign key is declared, so whoever deletes a lookup row has to consider the records that
// still hold its id.
static void addMasterDataTables(QList<Table> &out)
{
    // The id is a plain L, not the C that tbAuswahl uses for ids the database may set, so the type
    // numbers are fixed values that the writer supplies. There is no mGUID or LastChange column,
    // so code that treats all master tables alike cannot count on finding them here.
    out << table("tbAuswahlTyp", DbFile::Stamm,
                 {col("AuswahlTypID", L, 0, false),
                  col("AuswahlTypText", T, 255)},
                 {"AuswahlTypID"});

    // Ids are set by the database when a writer leaves them out, but fixed ids
    // (0, negative, large) are inserted too. The period flags were appended by
    // the upgrade as 32-bit, not nullable, default 1.
    out << table("tbAuswahl", DbFile::Stamm,
                 {col("AuswahlID", C, 0, false),
                  col("AuswahlKategorie", T, 255),
                  col("AuswahlTypNr", L),
                  col("AuswahlNr", L),
                  col("Sortierung", L),
                  guid(),
                  lastChange(),
                  col("UFG", L, 0, false, "1"),
                  col("MA", L, 0, false, "1"),
                  col("NZ", L, 0, false, "1")},
                 {"AuswahlID"},
                 {idx("ixAuswahl_TypNr", {"AuswahlTypNr"}),
                  idx("ixAuswahl_Nr", {"AuswahlNr"})});

    // The material flags are read by position: third to eighth column here,
    // fourth to ninth in tbFndMasseDef (after Einheit).
    out << table("tbFndDef", DbFile::Stamm,
                 {col("FndDefID", C, 0, false),
                  col("DefBezeichnung", L),
                  col("Material1", L, 0, true, "1"),
                  col("Material2", L, 0, true, "1"),
                  col("Material3", L, 0, true, "1"),
                  col("Material4", L, 0, true, "1"),
                  col("Material5", L, 0, true, "1"),
                  col("Material6", L, 0, true, "1"),
                  guid(),
                  lastChange()},
                 {"FndDefID"},
                 {idx("ixFndDef_DefBezeichnung", {"DefBezeichnung"})});

    // Einheit moves every flag one place to the right compared with tbFndDef: counted from 0,
    // Material4 is column 5 there and column 6 here. A column inserted before the flags would make
    // positional readers take the wrong flag without any error about a missing name. An insert
    // that leaves the flags out gets 1 in all six, but an explicit null is also accepted, so
    // readers can meet 0, 1 and null.
    out << table("tbFndMasseDef", DbFile::Stamm,
                 {col("FndMasseDefID", C, 0, false),
                  col("DefBezeichnung", L),
                  col("Einheit", T, 255),
                  col("Material1", L, 0, true, "1"),
                  col("Material2", L, 0, true, "1"),
                  col("Material3", L, 0, true, "1"),
                  col("Material4", L, 0, true, "1"),
                  col("Material5", L, 0, true, "1"),
                  col("Material6", L, 0, true, "1"),
                  guid(),
                  lastChange()},
                 {"FndMasseDefID"},
                 {idx("ixFndMasseDef_DefBezeichnung", {"DefBezeichnung"})});

    // Category 0 is a real category here, unlike the link columns elsewhere whose default 0 stands
    // for an unset value, so a test for "greater than 0" would lose it. The number is spelled
    // FundZettelKatNr, as in tbFndZettelMengen, while the label begins with Fnd; statements have
    // to keep both spellings.
    out << table("tbFndZettelKat", DbFile::Stamm,
                 {col("FundZettelKatNr", L, 0, false),
                  col("FndZettelBezeichnung", T, 255)},
                 {"FundZettelKatNr"});

    // The sequence window numbers rows itself (first column); the older key on
    // the name entry stays as a unique index.
    out << table("tbRestBearbSchritte", DbFile::Stamm,
                 {col("RestSchrittID", C, 0, false),
                  col("RestSchrittBezeichnung", L),
                  col("RestSchrittAsgNr", L),
                  col("RestSchrittBeschreibung", M),
                  col("RestSchrittGattung", L, 0, true, "0"),
                  col("RestSchrittPicPath", T, 255),
                  guid(false),
                  lastChange("LastChange", false)},
                 {"RestSchrittID"},
                 {idx("uxRestBearbSchritte_Bez", {"RestSchrittBezeichnung"}, true)});

    // RestSchrittID is L here because it repeats: a step has one row per detail. The key covers
    // all three ids, so (5, 12, 40) and (5, 12, 41) can stand side by side, while a second (5, 12,
    // 40) is refused. FndDetailsKat is outside the key, so two rows that differ only in it collide
    // as well. Since the step id leads the key, reading all details of one step needs no index of
    // its own.
    out << table("tbRestBearbSchritteDetails", DbFile::Stamm,
                 {col("RestSchrittID", L, 0, false),
                  col("FndDetailAuswahlHauptID", L, 0, false),
                  col("FndDetailAuswahlID", L, 0, false),
                  col("FndDetailsKat", L, 0, true, "0"),
                  guid(false),
                  lastChange("LastChange", false)},
                 {"RestSchrittID", "FndDetailAuswahlHauptID", "FndDetailAuswahlID"});

    // Close to tbRestBearbSchritte in shape, but not interchangeable with it. The index on the
    // name entry is plain, so several ware types may share one entry. The order differs too:
    // counted from 0, WarenartAsgNr is column 4, whereas RestSchrittAsgNr is column 2, and
    // LastChange stands before mGUID. WarenartBezeichnung is a number, so a window that wants text
    // has to resolve it first.
    out << table("tbWarenart", DbFile::Stamm,
                 {col("WarenartID", C, 0, false),
                  col("WarenartBezeichnung", L),
                  col("WarenartBeschreibung", M),
                  col("WarenartGattung", L, 0, true, "0"),
                  col("WarenartAsgNr", L),
                  col("WarenartPicPath", T, 255),
                  lastChange(),
                  guid()},
                 {"WarenartID"},
                 {idx("ixWarenart_Bezeichnung", {"WarenartBezeichnung"})});

    // The empty braces are the key list and have to stay, since the index list is the argument
    // after it. Without a key the same triple can be stored more than once: a join then returns
    // the ware type's detail once per copy, and a delete by the three ids removes all copies
    // together. There is no FndDetailsKat column, unlike in the detail tables of finds and
    // restoration steps, so a copy between them cannot simply take all columns.
    out << table("tbWarenDetails", DbFile::Stamm,
                 {col("WarenartID", L, 0, false),
                  col("FndDetailAuswahlHauptID", L, 0, false),
                  col("FndDetailAuswahlID", L, 0, false),
                  guid(),
                  lastChange()},
                 {},
                 {idx("ixWarenDetails_Key",
                      {"WarenartID", "FndDetailAuswahlHauptID", "FndDetailAuswahlID"})});
}

// Several tables here pair a combined index with one on a later column, because a combined index
// serves a search only from its leading column on. ixFndMasse_Key begins with the measure's
// definition, so fetching all measures of one find relies on ixFndMasse_FndID; ixFndZuordnung_ID2
// does the same for the second find of a relation. Dropping the shorter index as a duplicate would
// turn those lookups into full scans.
static void addFindRecordTables(QList<Table> &out)
{
    // The columns with default 0 are still nullable: an insert that leaves FndPhase out stores 0,
    // one that names it with null stores null, and a filter on "= 0" finds only the first. For the
    // coordinates this means that 0 can simply be a value nobody entered. FndNr is text and sorts
    // "10" before "9"; Sort1 and Sort3 are numeric and Sort2 is text. The six coordinates run X,
    // Y, Z, Rechts, Hoch, HueNN here but start with Rechts in tbEFund, so positions cannot be
    // carried from one table to the other.
    out << table("tbFundGrp", DbFile::Main,
                 {col("FndGrpID", C, 0, false),
                  col("FndNr", T, 255),
                  col("FndAsgNr", L),
                  col("FndDatum", Dt),
                  col("FndLage", M),
                  col("FndMemo", M),
                  col("FndSonstiges", M),
                  col("FndBfnNr", L, 0, true, "0"),
                  col("FndSchnitt", L, 0, true, "0"),
                  col("FndFlaeche", L, 0, true, "0"),
                  col("FndBfnFlaeche", L, 0, true, "0"),
                  col("FndPhase", L, 0, true, "0"),
                  col("FndKomplex", L, 0, true, "0"),
                  col("FndDatierungVon", L, 0, true, "0"),
                  col("FndDatierungBis", L, 0, true, "0"),
                  col("FndKoordX", D, 0, true, "0"),
                  col("FndKoordY", D, 0, true, "0"),
                  col("FndKoordZ", D, 0, true, "0"),
                  col("FndKoordRechts", D, 0, true, "0"),
                  col("FndKoordHoch", D, 0, true, "0"),
                  col("FndKoordHueNN", D, 0, true, "0"),
                  col("FndBearbeiter", L),
                  col("FndStNr", L, 0, true, "0"),
                  col("RestAltBeschreibung", M),
                  col("RestAltBemerkung", M),
                  col("Sort1", L, 0, true, "0"),
                  col("Sort2", T, 255),
                  col("Sort3", L, 0, true, "0"),
                  guid(),
                  lastChange()},
                 {"FndGrpID"},
                 {idx("ixFundGrp_AsgNr", {"FndAsgNr"}),
                  idx("ixFundGrp_BfnNr", {"FndBfnNr"}),
                  // The global search's criteria over all excavations; the
                  // dating matches either column, so both are indexed.
                  idx("ixFundGrp_Schnitt", {"FndSchnitt"}),
                  idx("ixFundGrp_Flaeche", {"FndFlaeche"}),
                  idx("ixFundGrp_Komplex", {"FndKomplex"}),
                  idx("ixFundGrp_Phase", {"FndPhase"}),
                  idx("ixFundGrp_DatierungVon", {"FndDatierungVon"}),
                  idx("ixFundGrp_DatierungBis", {"FndDatierungBis"}),
                  idx("ixFundGrp_Sort1", {"Sort1"}),
                  idx("ixFundGrp_Sort3", {"Sort3"}),
                  idx("ixFundGrp_LastChange", {"LastChange"})});

    // The coordinate columns were appended by an upgrade, after everything else.
    out << table("tbEFund", DbFile::Main,
                 {col("FndID", C, 0, false),
                  col("FndNr", T, 255),
                  col("FndGrpNr", L),
                  col("FndMenge", L, 0, true, "1"),
                  col("FundEingang", Dt),
                  col("FndVerbleib", T, 255),
                  col("FndAnalyse", I16, 0, true, "0"),
                  col("FndMemo", M),
                  col("FndLiteratur", M),
                  col("FndProvenienz", M),
                  col("FndJahrVon", L, 0, true, "0"),
                  col("FndJahrBis", L, 0, true, "0"),
                  col("FndDatierung", L, 0, true, "0"),
                  col("FndMaterialHaupt", L, 0, true, "0"),
                  col("FndMaterialUnter", L, 0, true, "0"),
                  col("FndForm", L, 0, true, "0"),
                  col("FndMaterial", L),
                  col("FndInventar", T, 255),
                  col("FndBearbeiterin", L),
                  col("FndAenID", L),
                  col("RestBeschreibung", M),
                  col("RestBemerkung", M),
                  col("RestHerstellung", M),
                  col("RestZustand", M),
                  col("RestMassnahmen", M),
                  col("RestEingang", Dt),
                  col("RestAusgang", Dt),
                  col("RestDatumBericht", Dt),
                  col("RestBearbeiterIn", L, 0, true, "0"),
                  col("Sort1", L, 0, true, "0"),
                  col("Sort2", T, 255),
                  col("Sort3", L, 0, true, "0"),
                  guid(),
                  lastChange(),
                  col("FndKoordRechts", D, 0, true, "0"),
                  col("FndKoordHoch", D, 0, true, "0"),
                  col("FndKoordHueNN", D, 0, true, "0"),
                  col("FndKoordX", D, 0, true, "0"),
                  col("FndKoordY", D, 0, true, "0"),
                  col("FndKoordZ", D, 0, true, "0")},
                 {"FndID"},
                 // The search's single criteria over all finds (material, dating,
                 // last change, coordinates) read these instead of every row.
                 {idx("ixEFund_GrpNr", {"FndGrpNr"}),
                  idx("ixEFund_MaterialHaupt", {"FndMaterialHaupt"}),
                  idx("ixEFund_MaterialUnter", {"FndMaterialUnter"}),
                  idx("ixEFund_Datierung", {"FndDatierung"}),
                  idx("ixEFund_LastChange", {"LastChange"}),
                  idx("ixEFund_KoordX", {"FndKoordX"}),
                  idx("ixEFund_KoordRechts", {"FndKoordRechts"})});

    // One row per find group and category 0..5; the start-up completes missing
    // rows, the exchange merges by the two leading columns.
    out << table("tbFndZettelMengen", DbFile::Main,
                 {col("FundGrpID", L, 0, false),
                  col("FundZettelKatNr", L, 0, false),
                  col("FndzettelKatMenge", M),
                  guid(),
                  lastChange()},
                 {},
                 {idx("ixFndZettelMengen_Key", {"FundGrpID", "FundZettelKatNr"}),
                 // The amount beside the key: a statement that reads a group's
                 // amounts by category (the map's find-group points) finds
                 // them in the index without visiting the table's rows.
                 idx("ixFndZettelMengen_Menge",
                     {"FundGrpID", "FundZettelKatNr", "FndzettelKatMenge"})});

    // The one-off conversion may insert a pair twice: no unique key.
    out << table("tbFundDetails", DbFile::Main,
                 {col("FndDetailFndID", L, 0, false),
                  col("FndDetailAuswahlHauptID", L, 0, false),
                  col("FndDetailAuswahlID", L, 0, false),
                  col("FndDetailsKat", L, 0, true, "0"),
                  guid(),
                  lastChange()},
                 {},
                 {idx("ixFundDetails_Key",
                      {"FndDetailFndID", "FndDetailAuswahlHauptID", "FndDetailAuswahlID"}),
                  idx("ixFundDetails_AuswahlID", {"FndDetailAuswahlID"})});

    // The first four columns match tbFundDetails, but here the triple is a real key. Copying rows
    // over from tbFundDetails therefore fails on a pair stored twice there, unless the duplicates
    // are removed first. FndDetailsKat does not belong to the key, so one triple cannot be kept
    // under two categories. A search by FndDetailAuswahlID alone gets no help from the key, where
    // that column comes third; tbFundDetails has a separate index for it.
    out << table("tbFundRestDetails", DbFile::Main,
                 {col("FndDetailFndID", L, 0, false),
                  col("FndDetailAuswahlHauptID", L, 0, false),
                  col("FndDetailAuswahlID", L, 0, false),
                  col("FndDetailsKat", L, 0, true, "0"),
                  guid(false),
                  lastChange("LastChange", false)},
                 {"FndDetailFndID", "FndDetailAuswahlHauptID", "FndDetailAuswahlID"});

    // Duplicating a single find copies its measures without a test: no unique key.
    out << table("tbFndMasse", DbFile::Main,
                 {col("MasseBezeichnungID", L, 0, false),
                  col("FndMasseFndID", L, 0, false),
                  col("FndMasseKatID", L),
                  col("FndMasseWert", D),
                  guid(),
                  lastChange()},
                 {},
                 {idx("ixFndMasse_Key", {"MasseBezeichnungID", "FndMasseFndID"}),
                  idx("ixFndMasse_FndID", {"FndMasseFndID"}),
                  idx("ixFndMasse_Wert", {"MasseBezeichnungID", "FndMasseWert"})});

    // Each relation is stored twice, (A,B) and (B,A).
    out << table("tbFndZuordnung", DbFile::Main,
                 {col("FndZuFndID1", L, 0, false),
                  col("FndZuFndID2", L, 0, false),
                  guid()},
                 {},
                 {idx("ixFndZuordnung_Key", {"FndZuFndID1", "FndZuFndID2"}),
                  idx("ixFndZuordnung_ID2", {"FndZuFndID2"})});

    // The exchange import may bring rows whose mGUID is already here: plain index.
    out << table("tbFndEigenschaftenBild", DbFile::Main,
                 {col("AuswahlID", L, 0, false),
                  col("EigenschaftAsgNr", L, 0, false),
                  col("EigenschaftBeschreibung", M),
                  col("EigenschaftPicPath", T, 255),
                  guid(false),
                  lastChange("LastChange", false)},
                 {"AuswahlID"},
                 {idx("ixFndEigenschaftenBild_GUID", {"mGUID"})});
}

// Find groups and single finds draw their ids from separate counters, so an id names a find only
// together with its kind: FndID 7 with FndArt 1 is group 7, and FndID 7 with FndArt 2 is single
// find 7. A lookup by FndID alone can return both. tbMusObj stores the same pair the other way
// round, kind first, and with a 32-bit kind instead of the 16-bit one in tbArchiv.
static void addArchiveAndMuseumTables(QList<Table> &out)
{
    // FndArt 1 = find group, 2 = single find. The last three columns were
    // appended by the loan-variant upgrade.
    out << table("tbArchiv", DbFile::Main,
                 {col("FndID", L, 0, false),
                  col("FndArt", I16, 0, false),
                  col("RegalPlatzArchiv", T, 255),
                  col("KartonNr", T, 255),
                  col("ZEB2004", L, 0, true, "0"),
                  col("ZEB2003", L, 0, true, "0"),
                  col("StORestaurierung", L, 0, true, "0"),
                  col("StOSonst", L, 0, true, "0"),
                  col("StOBemerkungen", T, 255),
                  col("Leihnehmer", T, 255),
                  col("Ausstellungen", T, 255),
                  col("SonderAusstellungen", T, 255),
                  guid(false),
                  lastChange("LastChange", false),
                  col("FndVersW", L, 0, true, "0"),
                  col("Eigentuemer", M),
                  col("KartonID", L, 0, true, "0")},
                 {"FndID", "FndArt"},
                 {idx("ixArchiv_ZEB2004", {"ZEB2004"})});

    // Tree readers take id and name from the first two columns of SELECT *.
    // Roots carry a parent id that names no row (0).
    out << table("tbStandort", DbFile::Main,
                 {col("ID_Standort", C, 0, false),
                  col("Standort_Bezeichnung", T, 255),
                  col("Standort_Kat", L),
                  col("Standort_Nr", L, 0, true, "0"),
                  col("Sortierung", L),
                  col("LastChange", Dt)},
                 {"ID_Standort"},
                 {idx("ixStandort_Nr", {"Standort_Nr"})});

    // A new object needs its name, kind and find id, which are not nullable and have no default.
    // Sort1 and Sort3 refuse null here, although tbFundGrp and tbEFund allow it, so values copied
    // from there have to be turned into 0 when they are null. An insert that leaves
    // lastChangeUserID out is credited to user 1. The index on kind and find is plain, so one find
    // may appear in several objects.
    out << table("tbMusObj", DbFile::Main,
                 {col("MusObj_ID", C, 0, false),
                  col("MusObj_Bezeichnung", T, 255, false),
                  col("MusObj_FndArt", L, 0, false),
                  col("MusObj_FndID", L, 0, false),
                  col("MusObj_InvNr", T, 255),
                  col("MusObj_SonstInvNr", T, 255),
                  col("MusObj_Protokoll", M),
                  col("MusObj_Museales", M),
                  col("MusObj_Fundarchiv", L, 0, false, "0"),
                  col("MusObj_Standort", L, 0, false, "0"),
                  col("MusObj_Akt_Standort", T, 255),
                  col("MusObj_Extern", L, 0, false, "0"),
                  col("Sort1", L, 0, false, "0"),
                  col("Sort2", T, 255),
                  col("Sort3", L, 0, false, "0"),
                  guid(false),
                  lastChange("LastChange", false),
                  col("lastChangeUserID", L, 0, false, "1")},
                 {"MusObj_ID"},
                 {idx("ixMusObj_Fnd", {"MusObj_FndArt", "MusObj_FndID"})});

    // A repeated requirement insert is refused by the key; the window relies on it.
    out << table("tbMusAnforderung", DbFile::Main,
                 {col("MusAnforderung_AuswahlID", L, 0, false),
                  col("MusAnforderung_AusleihID", L, 0, false),
                  col("MusAnforderung_AuswahlNr", L, 0, false),
                  guid(false),
                  col("lastChange", Dt, 0, false, "Now()"),
                  col("lastChangeUserID", L, 0, false, "1")},
                 {"MusAnforderung_AuswahlID", "MusAnforderung_AusleihID"});

    // Uses the same key as tbMusAnforderung, which allows at most one text per pair. The two
    // tables are not tied to each other: a requirement may have no text row, so a statement that
    // lists requirements with their texts needs an outer join to keep those without one. Removing
    // a requirement together with its text takes a delete in each table.
    out << table("tbMusAnforderungTxt", DbFile::Main,
                 {col("MusAnforderung_AuswahlID", L, 0, false),
                  col("MusAnforderung_AusleihID", L, 0, false),
                  col("MusAnforderung_Txt", M),
                  guid(false),
                  col("lastChange", Dt, 0, false, "Now()"),
                  col("lastChangeUserID", L, 0, false, "1")},
                 {"MusAnforderung_AuswahlID", "MusAnforderung_AusleihID"});

    // Each row ties one object to one exhibition, and both ids must be given because they have no
    // default. Neither index is unique, so the same object can be lent to the same exhibition
    // again. The two dates may be null, and a comparison with null is never true, so a period
    // filter drops loans with an open end unless it tests for null as well. The Now() default
    // takes effect only on insert; an update has to set lastChange itself.
    out << table("tbMusAusleihe", DbFile::Main,
                 {col("MusAusleihe_ID", C, 0, false),
                  col("MusAusleihe_MusObjID", L, 0, false),
                  col("MusAusleihe_AusstellungID", L, 0, false),
                  col("MusAusleihe_Protokoll", M),
                  col("MusAusleihe_Bemerkungen", M),
                  col("MusAusleihe_Anforderungen", M),
                  col("MusAusleihe_Fertig", L, 0, false, "0"),
                  col("MusAusleihe_Von", Dt),
                  col("MusAusleihe_Bis", Dt),
                  col("MusAusleihe_VWert", D, 0, false, "0"),
                  col("MusAusleihe_Leihvertrag", T, 255),
                  col("MusAusleihe_Versicherung", T, 255),
                  guid(false),
                  col("lastChange", Dt, 0, false, "Now()"),
                  col("lastChangeUserID", L, 0, false, "1")},
                 {"MusAusleihe_ID"},
                 {idx("ixMusAusleihe_MusObjID", {"MusAusleihe_MusObjID"}),
                  idx("ixMusAusleihe_AusstellungID", {"MusAusleihe_AusstellungID"})});

    // These exhibitions are separate from those in tbAusstellung, and each table has its own
    // counter. Id 3 here and id 3 there are unrelated rows, so an id taken from one table must not
    // be looked up in the other. The name is required, while the address and contact columns may
    // stay null. Apart from the key there is no index, so a search by name reads the whole table.
    out << table("tbMusAusstellung", DbFile::Main,
                 {col("MusAus_ID", C, 0, false),
                  col("MusAus_Bezeichnung", T, 255, false),
                  col("MusAus_LN_Adresse", M),
                  col("MusAus_LN_Kontakt", M),
                  col("MusAus_Lieferadresse", M),
                  col("MusAus_Transp_Kontakt", M),
                  col("Sort1", L, 0, false, "0"),
                  col("Sort2", T, 255),
                  col("Sort3", L, 0, false, "0"),
                  guid(false),
                  col("lastChange", Dt, 0, false, "Now()"),
                  col("lastChangeUserID", L, 0, false, "1")},
                 {"MusAus_ID"});
}

// The reserved rows 0 work together with the default 0 of the link columns: an unset link still
// finds a partner row to join with. Because LNID and Ausstellung_ID are counters, such a row has
// to be inserted with its id named. If row 0 of tbLeihnehmer were deleted, loans without a
// borrower would vanish from every inner join on LV_LN.
static void addLoanRegisterTables(QList<Table> &out)
{
    // The borrower window binds its 18 text boxes to columns 1..18 by position.
    // Row 0 is reserved for "no borrower".
    out << table("tbLeihnehmer", DbFile::Main,
                 {col("LNID", C, 0, false),
                  col("LN_Name", T, 255),
                  col("LN_AP_VN", T, 255),
                  col("LN_AP_NN", T, 255),
                  col("LN_AP_Telefon", T, 255),
                  col("LN_AP_Mobiltelefon", T, 255),
                  col("LN_AP_Email", T, 255),
                  col("LN_Chef_VN", T, 255),
                  col("LN_Chef_NN", T, 255),
                  col("LN_Chef_Telefon", T, 255),
                  col("LN_Chef_Mobiltelefon", T, 255),
                  col("LN_Chef_Email", T, 255),
                  col("LN_Adresse_Str", T, 255),
                  col("LN_Adresse_Zusatz", T, 255),
                  col("LN_Adresse_Nr", T, 255),
                  col("LN_Adresse_PLZ", T, 255),
                  col("LN_Adresse_Stadt", T, 255),
                  col("LN_Adresse_Land", T, 255),
                  col("LN_Bemerkung", M),
                  lastChange(),
                  guid()},
                 {"LNID"});

    // Positions 0, 1 and 3..7 are read by position. Row 0 means "no exhibition".
    out << table("tbAusstellung", DbFile::Main,
                 {col("Ausstellung_ID", C, 0, false),
                  col("Ausstellung_Bez", T, 255),
                  col("Ausstellung_Inst", L, 0, true, "0"),
                  col("Ausstellung_AP_VN", T, 255),
                  col("Ausstellung_AP_NN", T, 255),
                  col("Ausstellung_AP_Telefon", T, 255),
                  col("Ausstellung_AP_Mobiltelefon", T, 255),
                  col("Ausstellung_AP_Email", T, 255),
                  col("Ausstellung_Von", Dt),
                  col("Ausstellung_Bis", Dt),
                  col("Ausstellung_Aufbau", Dt),
                  col("Ausstellung_Abbau", Dt),
                  col("Ausstellung_Beschreibung", M),
                  col("Ausstellung_Bemerkung", M),
                  col("Ausstellung_Bearbeiter", L),
                  lastChange(),
                  guid()},
                 {"Ausstellung_ID"},
                 {idx("ixAusstellung_Inst", {"Ausstellung_Inst"})});

    // An insert that leaves LV_LN out stores 0 and so joins to the "no borrower" row. Writing null
    // explicitly is allowed but matches no row, so a loan saved that way is missing from an inner
    // join; writers should store 0 instead. The lent objects are not columns here but rows of
    // tbLV_Obj that carry this LVID in LV_ID, so a loan without objects is a valid row.
    out << table("tbLeihvertrag", DbFile::Main,
                 {col("LVID", C, 0, false),
                  col("LV_Bezeichnung", T, 255),
                  col("LV_Protokoll", M),
                  col("LV_LN", L, 0, true, "0"),
                  col("LV_Anlass", L, 0, true, "0"),
                  col("Sort1", L, 0, true, "0"),
                  col("Sort2", T, 255),
                  col("Sort3", L, 0, true, "0"),
                  lastChange(),
                  guid()},
                 {"LVID"},
                 {idx("ixLeihvertrag_LN", {"LV_LN"}),
                  idx("ixLeihvertrag_Anlass", {"LV_Anlass"})});

    // An object entered twice on a loan is listed twice; lastChange is never
    // written by the program but orders the exhibition history.
    out << table("tbLV_Obj", DbFile::Main,
                 {col("LV_ID", L, 0, false),
                  col("Obj_ID", L, 0, false),
                  lastChange("lastChange")},
                 {},
                 {idx("ixLV_Obj_Key", {"LV_ID", "Obj_ID"}),
                  idx("ixLV_Obj_Obj", {"Obj_ID"})});

    // Lookup entry (or material class entry 1050..1055) to external thesaurus term.
    out << table("tbVeldamarKonkordanz", DbFile::Main,
                 {col("id", L, 0, false),
                  col("type", L),
                  col("xtree_id", T, 255)},
                 {"id"},
                 {idx("ixVeldamarKonkordanz_type", {"type"})});
}

// The one function here with external linkage. It appends to out and neither clears it nor checks
// for names already present, so tables added by others before the call are kept, and a second call
// on the same list would add every definition twice. A table added inside a helper reaches the
// list by itself; a new helper has to be called here.
void addFindTables(QList<Table> &out)
{
    // The helpers never read the list, so none depends on another having run. Their order decides
    // only where the tables stand in it: the lookups come first, ahead of the records that hold
    // their numbers.
    addMasterDataTables(out);
    addFindRecordTables(out);
    // tbArchiv and tbMusObj point by kind and id to the tables appended by the call before, so the
    // tables pointed to stand earlier in the list.
    addArchiveAndMuseumTables(out);
    // The loan register has its own borrower, exhibition and contract tables and does not reuse
    // the museum tables above, even where the columns look alike.
    addLoanRegisterTables(out);
}

} // namespace Schema::def
