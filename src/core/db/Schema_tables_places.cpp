#include "Schema_def.h"

// Find spots and their coordinates, the place-name and map-sheet lookups they
// point to, sources with their links and stored pictures, georeferenced
// pictures, coordinate systems and the map geometries.
//
// The place-name lookups live in the main file: the find-spot statements join
// them with tbFundstellen in one statement, which only one database can serve.
// They arrive filled with the database and are only read, so they carry no
// mGUID/LastChange. The list windows read the first column as id and the
// second as label; that fixes the first two columns of most tables here.

namespace Schema::def {

// Named inside the unnamed namespace so that a unity build cannot mix these
// short helper names with those of the other table files.
namespace {
namespace places {

using T = ColType;
constexpr DbFile Main = DbFile::Main;

void addPlaceLookups(QList<Table> &out)
{
    out << table("tbRegBez", Main,
                 {col("RegBezID", T::Long, 0, false),
                  col("RegBez", T::Text, 255)},
                 {"RegBezID"});

    out << table("TbLandKreis", Main,
                 {col("LandkreisID", T::Long, 0, false),
                  col("Landkreis", T::Text, 255),
                  col("RegBezID", T::Long)},
                 {"LandkreisID"},
                 {idx("IX_TbLandKreis_RegBezID", {"RegBezID"})});

    out << table("tbGemeinde", Main,
                 {col("GemeindeID", T::Long, 0, false),
                  col("Gemeinde", T::Text, 255),
                  col("LandkreisID", T::Long)},
                 {"GemeindeID"},
                 {idx("IX_tbGemeinde_LandkreisID", {"LandkreisID"})});

    // GemarkNr is the official district number (text: it is printed inside the
    // parcel identifier and may carry leading zeros), not the row id.
    out << table("tbGemarkung", Main,
                 {col("GemarkungID", T::Long, 0, false),
                  col("Gemarkung", T::Text, 255),
                  col("GemeindeID", T::Long),
                  col("GemarkNr", T::Text, 50)},
                 {"GemarkungID"},
                 {idx("IX_tbGemarkung_GemeindeID", {"GemeindeID"})});

    // Map sheets with their rectangle in find-spot coordinates. tbTK25 must not
    // have columns named Tk25/DGK5 and tbDGK5 none named Blattnr: the sheet
    // queries join both and use those names unqualified.
    out << table("tbTK25", Main,
                 {col("ID", T::Long, 0, false),
                  col("Blattnr", T::Long),
                  col("Bezeichnung", T::Text, 255),
                  col("Rechts_von", T::Double),
                  col("Rechts_bis", T::Double),
                  col("Hoch_von", T::Double),
                  col("Hoch_bis", T::Double)},
                 {"ID"},
                 {idx("IX_tbTK25_Blattnr", {"Blattnr"})});

    out << table("tbDGK5", Main,
                 {col("ID", T::Long, 0, false),
                  col("Tk25", T::Long),
                  col("DGK5", T::Long),
                  col("Bezeichnung", T::Text, 255),
                  col("Rechtsvon", T::Double),
                  col("RechtsBis", T::Double),
                  col("Hochvon", T::Double),
                  col("Hochbis", T::Double)},
                 {"ID"});

    // Monument / object types with their map symbol; the symbol print reads
    // the second column as name and the third as character number.
    out << table("tbSignaturen", Main,
                 {col("SigID", T::Long, 0, false),
                  col("Denkmaltyp", T::Text, 255),
                  col("ASCIIzeichenNr", T::Int16),
                  col("Gruppe", T::Long)},
                 {"SigID"});

    // City street and house-number registers (address zoom of the map).
    out << table("tbStrasse", Main,
                 {col("ID", T::Long, 0, false),
                  col("STR_NAME", T::Text, 255),
                  col("STR_SCHL", T::Text, 50),
                  col("STR_LINKS", T::Double),
                  col("STR_RECHTS", T::Double),
                  col("STR_UNTEN", T::Double),
                  col("STR_OBEN", T::Double)},
                 {"ID"},
                 {idx("IX_tbStrasse_STR_SCHL", {"STR_SCHL"})});

    out << table("tbHausNr", Main,
                 {col("ID", T::Long, 0, false),
                  col("H_STRSCHL", T::Text, 50),
                  col("H_HSNR", T::Long),
                  col("H_ZUS", T::Text, 50),
                  col("H_ZUS_BIS", T::Text, 50),
                  col("H_RW", T::Double),
                  col("H_HW", T::Double)},
                 {"ID"},
                 {idx("IX_tbHausNr_H_STRSCHL", {"H_STRSCHL"})});

    // Coordinate systems; filled from the EPSG statement file of the data folder.
    out << table("tbEPSG", Main,
                 {col("EPSGID", T::Long, 0, false),
                  col("EPSGName", T::Text, 255),
                  col("EPSG_SYS_KIND", T::Text, 255),
                  col("srText", T::Memo),
                  col("proj4Text", T::Memo)},
                 {"EPSGID"});
}

void addFindSpots(QList<Table> &out)
{
    // Id first and designation second: the audit rows and the register window
    // address them by position. FndStNr is unique only by the window's own
    // check (a new row may still hold the entry mask), so its index is plain.
    out << table("tbFundstellen", Main,
                 {col("FndStID", T::Counter, 0, false),
                  col("FndStNr", T::Text, 255),
                  col("Schluesselnummer", T::Text, 255),
                  col("ObjZu1", T::Int16, 0, true, "0"),
                  col("ObjZu2", T::Int16, 0, true, "0"),
                  col("ObjZu3", T::Int16, 0, true, "0"),
                  col("ObjZu4", T::Int16, 0, true, "0"),
                  col("Reg_BezkNr", T::Long),
                  col("LdkkNr", T::Long),
                  col("GemeindeNr", T::Long),
                  col("GemarkNr", T::Long),
                  col("FDORT", T::Text, 255),
                  col("Flur", T::Text, 255),
                  col("Flurstueck", T::Text, 255),
                  col("Grundbesitzer", T::Text, 255),
                  col("TK25ID", T::Long),
                  col("DGK5ID", T::Long),
                  col("SignatID", T::Long),
                  col("Beschreibung", T::Text, 255),
                  col("eins", T::Memo),
                  col("zwei", T::Memo),
                  col("drei", T::Memo),
                  col("vier", T::Memo),
                  col("fuenf", T::Memo),
                  col("sechs", T::Memo),
                  col("sieben", T::Memo),
                  col("acht", T::Memo),
                  col("neun", T::Memo),
                  col("Samtgemeinde", T::Text, 255),
                  col("Erfassung", T::Text, 255),
                  col("ObjNr", T::Text, 255),
                  col("BDZuordnung", T::Long, 0, true, "0"),
                  col("FndStKBeschreibung", T::Memo),
                  guid(),
                  lastChange()},
                 {"FndStID"},
                 {idx("IX_tbFundstellen_FndStNr", {"FndStNr"}),
                  idx("IX_tbFundstellen_GemarkNr", {"GemarkNr"})});

    // Coordinates of a find spot by kind (lookup category 80: centre point,
    // outline points, ...); the count is left empty on computed centre points.
    out << table("tbFndStKoord", Main,
                 {col("FndStKoordID", T::Counter, 0, false),
                  col("FndStID", T::Long),
                  col("FndStKoordArt", T::Long),
                  col("FndStKoordCount", T::Long),
                  col("FndStKoordX", T::Double),
                  col("FndStKoordY", T::Double),
                  col("FndStKoordZ", T::Double),
                  col("FndStKoordGroup", T::Long),
                  guid(),
                  lastChange()},
                 {"FndStKoordID"},
                 {idx("IX_tbFndStKoord_FndStID", {"FndStID", "FndStKoordArt"})});

    // Object types of a find spot. The register adds a pair only when it is
    // not there yet, but rows written before may repeat a pair: no key, a
    // plain index only.
    out << table("tbFndStObj", Main,
                 {col("FndStID", T::Long, 0, false),
                  col("ObjID", T::Long, 0, false),
                  guid(),
                  lastChange()},
                 {},
                 {idx("IX_tbFndStObj_FndStID_ObjID", {"FndStID", "ObjID"})});

    // Centre points of the find spots shown on the city map; emptied and
    // refilled by the register, never created at run time.
    out << table("tbFndStKoorTMP", Main,
                 {col("FndStID", T::Long),
                  col("FndStNr", T::Text, 255),
                  col("Beschreibung", T::Text, 255),
                  col("FndStKoordX", T::Double),
                  col("FndStKoordY", T::Double),
                  col("ASCIIzeichenNr", T::Int16)},
                 {});
}

void addSources(QList<Table> &out)
{
    // Id first and designation second (audit label). QuellCalib stands at
    // ordinal 16 (0-based), where the login's relink step puts it; the columns
    // the upgrades add later follow it.
    out << table("tbQuelle", Main,
                 {col("QuelleID", T::Counter, 0, false),
                  col("BezName", T::Text, 255),
                  col("QuellenKatID", T::Long, 0, true, "0"),
                  col("Laufwerk", T::Text, 255),
                  col("Pfad", T::Text, 255),
                  col("Name", T::Text, 255),
                  col("altName", T::Text, 255),
                  col("Beschreibung", T::Memo),
                  col("Herkunft", T::Text, 255),
                  col("Groesse", T::Text, 255),
                  col("AsgNr", T::Long),
                  col("Sort1", T::Long),
                  col("Sort2", T::Text, 255),
                  col("Sort3", T::Long),
                  guid(),
                  lastChange(),
                  col("QuellCalib", T::Double),
                  col("QuellCalibNew", T::Double, 0, true, "0"),
                  col("LastEditor", T::Long, 0, true, "0"),
                  col("Owner", T::Long, 0, true, "0"),
                  col("IsFndSt", T::Long),
                  col("FndStID", T::Long),
                  col("PrintIt", T::Long, 0, true, "0")},
                 {"QuelleID"},
                 {idx("IX_tbQuelle_AsgNr", {"AsgNr"}),
                  idx("IX_tbQuelle_FndStID", {"IsFndSt", "FndStID"})});

    // Link of a source to a record of one of seven kinds (391-397). The
    // exchange import merges first and removes duplicates afterwards, so the
    // source/record/kind triple carries a plain index, not a unique one.
    out << table("tbQuellenBezug", Main,
                 {col("QuellenBezugID", T::Counter, 0, false),
                  col("QuellenID", T::Long),
                  col("BezugID", T::Long),
                  col("QuellenBezugKategorie", T::Long),
                  guid(),
                  lastChange()},
                 {"QuellenBezugID"},
                 {idx("IX_tbQuellenBezug_Quelle",
                      {"QuellenID", "BezugID", "QuellenBezugKategorie"}),
                  idx("IX_tbQuellenBezug_Bezug", {"BezugID", "QuellenBezugKategorie"})});

    // Stored preview (kind 1) and thumbnail (kind 2) of a source, addressed by
    // position: source, bytes, kind. A row is only ever added, one per kind.
    out << table("tbQuellData", Main,
                 {col("QuellID", T::Long, 0, false),
                  col("QuellBlob", T::Binary),
                  col("Kind", T::Int16, 0, false)},
                 {"QuellID", "Kind"});

    out << table("tbGeoPic", Main,
                 {col("pic_id", T::Counter, 0, false),
                  col("fullname", T::Text, 255),
                  col("minx", T::Double, 0, false),
                  col("miny", T::Double, 0, false),
                  col("maxx", T::Double, 0, false),
                  col("maxy", T::Double, 0, false),
                  col("width", T::Long, 0, false),
                  col("height", T::Long, 0, false),
                  col("epsg", T::Long, 0, false),
                  col("factor", T::Double, 0, false),
                  col("lorder", T::Long, 0, false, "1"),
                  col("quelleid", T::Long, 0, false),
                  guid(false),
                  lastChange("LastChange", false)},
                 {"pic_id"},
                 {idx("IX_tbGeoPic_quelleid", {"quelleid"})});
}

void addShapes(QList<Table> &out)
{
    out << table("tbShapeTags", Main,
                 {col("ShapeID", T::Long, 0, false),
                  col("Tag", T::Text, 255, false),
                  col("ForeColor", T::Long, 0, false),
                  col("BackColor", T::Long, 0, false),
                  col("ShowMe", T::Long, 0, true, "1"),
                  guid(false),
                  lastChange("lastChange", false)},
                 {"ShapeID", "Tag"});

    // ShapeID must stay the first column: the map reads "tbShapes.*" joined
    // with the vertices and takes column 0 as the id. ShapeFndStID holds an
    // excavation id for most kinds, so it is no reference to tbFundstellen.
    out << table("tbShapes", Main,
                 {col("ShapeID", T::Counter, 0, false),
                  col("ShapeFndStID", T::Long, 0, false),
                  col("ShapeBezeichnung", T::Text, 255),
                  col("ShapeBezID", T::Long, 0, false),
                  col("ShapeTyp", T::Long, 0, false),
                  col("ShapeArt", T::Long, 0, false),
                  col("ShapeColor", T::Long, 0, false),
                  col("Area", T::Double, 0, true, "1"),
                  col("CentroidX", T::Double, 0, true, "0"),
                  col("CentroidY", T::Double, 0, true, "0"),
                  col("MinX", T::Double, 0, true, "0"),
                  col("MinY", T::Double, 0, true, "0"),
                  col("MaxX", T::Double, 0, true, "0"),
                  col("MaxY", T::Double, 0, true, "0"),
                  col("ParentID", T::Long, 0, true, "0"),
                  col("ShapeEPSG", T::Long),
                  col("DrawMe", T::Long, 0, true, "1"),
                  guid(false),
                  lastChange("lastChange", false)},
                 {"ShapeID"},
                 {idx("IX_tbShapes_Owner", {"ShapeFndStID", "ShapeBezID", "ShapeArt"}),
                  idx("IX_tbShapes_ParentID", {"ParentID"}),
                  // The rectangle selection and the name search by extent
                  // and kind.
                  idx("IX_tbShapes_MinXY", {"MinX", "MinY"}),
                  idx("IX_tbShapes_ShapeArt", {"ShapeArt"})});

    out << table("tbShapeKoordinaten", Main,
                 {col("ShapeID", T::Long, 0, false),
                  col("ShapeKoordNumber", T::Long, 0, false),
                  col("ShapeKoordX", T::Double, 0, false),
                  col("ShapeKoordY", T::Double, 0, false),
                  col("ShapeKoordZ", T::Double, 0, false),
                  guid(false),
                  lastChange("lastChange", false)},
                 {"ShapeID", "ShapeKoordNumber"},
                 // Snapping looks vertices up by a box around the pointer;
                 // the map's fetch reads each geometry's vertices in their
                 // order from the index alone, never from the table's rows.
                 {idx("IX_tbShapeKoordinaten_XY", {"ShapeKoordX", "ShapeKoordY"}),
                  idx("IX_tbShapeKoordinaten_Cover",
                      {"ShapeID", "ShapeKoordNumber", "ShapeKoordX", "ShapeKoordY"})});

    // Drawing attributes per shape, rebuilt before every group-mode drawing.
    out << table("tbShapesAttributes", Main,
                 {col("ShapeID", T::Long, 0, false),
                  col("foreColor", T::Long, 0, false),
                  col("backColor", T::Long, 0, false),
                  col("lineType", T::Long, 0, false),
                  col("solid", T::Long, 0, false),
                  col("hatch", T::Long, 0, false),
                  col("width", T::Long, 0, false),
                  col("lorder", T::Long, 0, false, "1"),
                  guid(false),
                  lastChange("lastChange", false)},
                 {"ShapeID"});
}

void addOtherTables(QList<Table> &out)
{
    // Points of the plain XYZ import; rows are only ever added. The import
    // names its three columns, so the own id is left to the database.
    out << table("tbKoord", Main,
                 {col("KoordID", T::Counter, 0, false),
                  col("KoordX", T::Double),
                  col("KoordY", T::Double),
                  col("KoordZ", T::Double)},
                 {"KoordID"});

    // Store-location change log of the archive tab; rows are only appended,
    // always with all their columns named, so the own id is the database's.
    out << table("tbStWechsel", Main,
                 {col("ST_WechselID", T::Counter, 0, false),
                  col("ST_Wechsel_FndID", T::Long),
                  col("ST_Wechsel_FndArt", T::Int16),
                  col("ST_Wechsel_AltST", T::Long),
                  col("ST_Wechsel_NeuST", T::Long),
                  col("ST_Wechsel_Bearbeiter", T::Long),
                  col("ST_Wechsel_Grund", T::Text, 255),
                  lastChange("lastChange")},
                 {"ST_WechselID"});

    // Figure references of burials, filled from outside and only read by the
    // feature catalogue; at most one row per burial.
    out << table("Ilvana_Liste", Main,
                 {col("BestID", T::Long, 0, false),
                  col("SK", T::Text, 255),
                  col("Geb", T::Text, 255),
                  col("FotoAn", T::Text, 255),
                  col("FotoBfnd", T::Text, 255)},
                 {"BestID"});

    // Feature renumbering list of the drawing batch (old number -> new
    // number), placed in the database from outside and looked up with LIKE.
    out << table("Trelmo", Main,
                 {col("ALT", T::Text, 255),
                  col("Neu", T::Text, 255)},
                 {},
                 {idx("IX_Trelmo_ALT", {"ALT"})});
}

} // namespace places
} // namespace

void addPlaceTables(QList<Table> &out)
{
    places::addPlaceLookups(out);
    places::addFindSpots(out);
    places::addSources(out);
    places::addShapes(out);
    places::addOtherTables(out);
}

} // namespace Schema::def
