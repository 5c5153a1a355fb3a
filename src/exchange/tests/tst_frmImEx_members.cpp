/*
 * Runs the data export category by category against a small, fully known database and reads the
 * written XML members back to compare their row keys. The fixture redirects the archive path,
 * fixes the clock, switches the optional schema parts on and fills the tables. A test then adjusts
 * rows or settings, calls run() and checks files, copies, messages and the shared export state.
 * Because that state, the flags, the clock and the paths belong to the process and not to the
 * fixture, SetUp sets them and TearDown puts them back. Expected answers to message boxes must be
 * queued with script() before the run that raises them. The expected keys depend on the rows in
 * fill(), so a change there has to be carried into the key lists.
 */
#include "exchange/frmImEx.h"
#include "exchange/frmImEx_state.h"

#include "core/Module1_cmdline.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/TextLiterals.h"
#include "core/db/Module1_auditlog.h"
#include "core/db/Recordset.h"
#include "core/db/RowsetXml.h"
#include "core/db/mDBHelper_binary.h"
#include "core/mHelper.h"
#include "testsupport/TestDb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <algorithm>
#include <ostream>

// Readable texts in the failure messages.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// The two times lie on either side of the 2026-01-01 date used by the date filter test: a row
// stamped 2020-01-01 counts as unchanged, one stamped 2026-06-01 as changed.
const QString kMemberOld = u("2020-01-01 00:00:00");
const QString kMemberNew = u("2026-06-01 00:00:00");
// The text starts with AND because it is a further condition for a query, not a whole one; filters
// passed to run() keep this form.
const QString kChosenOne = u("AND TbAusgrab.AsgID IN (1)");

// A member file as the test reads it back: column names in order, and per
// row the attributes present (a Null value has none).
struct MemberFile
{
    // Stays false when the file cannot be opened and when it is not well-formed, so a test has to
    // check it before trusting an empty row list.
    bool ok = false;
    QStringList columns;
    QList<QHash<QString, QString>> rows; // keys lower case
};

// A file that cannot be opened gives a result with ok false and no failure of its own, leaving the
// verdict to the caller. A malformed file adds a failure here with the parser's error text.
MemberFile readMemberFile(const QString &path)
{
    MemberFile m;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return m;
    QXmlStreamReader xml(&f);
    const QString rowset = u("urn:schemas-microsoft-com:rowset");
    // atEnd() also turns true after a parse error, so a damaged file leaves the loop and
    // hasError() below decides about it.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("AttributeType")) {
            // A name in the rowset namespace wins over the plain one, since a column whose name is
            // no valid XML name carries its real name there. Row attributes are stored under their
            // plain names, so for such a column the two lists would differ.
            const QString alias = xml.attributes().value(rowset, u("name")).toString();
            m.columns << (alias.isEmpty() ? xml.attributes().value(u("name")).toString() : alias);
        } else if (xml.name() == QLatin1String("row") &&
                   xml.namespaceUri() == QLatin1String("#RowsetSchema")) {
            // Elements called row in another namespace are passed over; the rowset format puts its
            // data rows in #RowsetSchema.
            QHash<QString, QString> row;
            for (const QXmlStreamAttribute &a : xml.attributes())
                row.insert(a.name().toString().toLower(), a.value().toString());
            m.rows << row;
        }
    }
    m.ok = !xml.hasError();
    if (!m.ok && QFile::exists(path))
        ADD_FAILURE() << path.toStdString() << ": " << xml.errorString().toStdString();
    return m;
}

// The values of the columns ("a/b" for two), row by row.
QStringList memberKeys(const MemberFile &m, const QString &columns)
{
    QStringList out;
    // The row keys were lowered when read, so the requested column names are lowered too; tests
    // can then write them in any case.
    const QStringList cols = columns.toLower().split(QLatin1Char('/'));
    for (const auto &row : m.rows) {
        QStringList parts;
        // A Null value has no attribute and shows as <null>, which keeps it apart from an empty
        // text. A misspelt column name gives the same mark in each row.
        for (const QString &c : cols)
            parts << row.value(c, u("<null>"));
        out << parts.join(QLatin1Char('/'));
    }
    return out;
}

// Shorter keys come first and equal lengths compare as text, which puts plain numbers in numeric
// order: 20, 100, 1000 instead of 100, 1000, 20. Duplicates are kept, so a row written twice still
// fails a comparison. The list is taken by value and the caller's order stays as it was.
QStringList sortedKeys(QStringList l)
{
    std::sort(l.begin(), l.end(), [](const QString &a, const QString &b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    return l;
}

// Subfolders are not listed, and a folder that does not exist gives an empty list, so "nothing
// copied" looks the same with and without the folder.
QStringList filesOf(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
    return names;
}

// One expected file with the keys of its rows. The columns are joined with a slash where one
// column does not identify a row, so "1/5" under "FndStID/ObjID" means FndStID 1 and ObjID 5.
struct ExpectedMember
{
    const char *file;
    const char *columns;
    const char *keys; // "," between rows; "" none
    // When true, the rows must also come in the given order; otherwise both sides are sorted
    // before they are compared.
    bool ordered = false;
};

// Empty parts are skipped so that "" becomes an empty list. Without that it would become a list
// with one empty key, and a member without rows could not be expected.
QStringList splitKeys(const char *keys)
{
    return QString::fromUtf8(keys).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// Two excavations (1 chosen, 2 not) and the placeholder 0, with rows in every
// table the members read; every row last changed long ago.
class MemberExport : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        // The base class may skip the test or fail to provide a database; filling tables would
        // then only add misleading errors.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The export state outlives a test, so counts and ticked boxes from an earlier one must go
        // before this one starts.
        frmImEx::state() = frmImEx::State();
        m_archive = Module1::quellenarchivPath;
        // The audit member is cut off relative to the current time. A fixed clock keeps the dated
        // rows in fill() on their intended sides of that limit.
        Module1::setAuditClock([] { return QDateTime(QDate(2026, 12, 29), QTime(12, 0)); });
        QDir().mkpath(exportDir());
        QDir().mkpath(targetDir());
        QDir().mkpath(dataPath(u("archiv")));
        QDir().mkpath(dataPath(u("fotos")));
        // The archive is pointed into the test's own data folder; the former value was kept in
        // m_archive just before so that TearDown can put it back.
        Module1::quellenarchivPath = dataPath(u("archiv/"));
        // With the optional parts switched on, the optional members are written too. The switch
        // test later turns single parts off from this full state.
        Module1::setHasGemarkung(true);
        Module1::setHasFndStObj(true);
        Module1::setHasBestattungen(true);
        Module1::setHasCAD(true);
        Module1::setHasArchiv(true);
        Module1::setHasRest(true);
        mHelper::setModRestaurierung(true);
        Module1::setHasAusgrabZusatz(true);
        Module1::setHasMAZuordnungN(true);
        // Comes last, after the flags and paths are set; the source rows it writes contain the
        // test's folder name.
        fill();
    }
    // Undoes the process-wide settings whether or not the test changed them, and before the base
    // class takes the database down. The empty clock function removes the fixed time set in SetUp.
    void TearDown() override
    {
        frmImEx::state() = frmImEx::State();
        Module1::quellenarchivPath = m_archive;
        Module1::setAuditClock({});
        mDBHelper::setKeepsServerCopiesForTests(false);
        Module1::resetSchemaFlagsForTests();
        Module1::setIsExtendedMode(false);
        FullSchemaDbTest::TearDown();
    }

    // The folder texts end in a slash because file names are appended by plain concatenation
    // throughout.
    QString exportDir() const { return dataPath(u("Tmp/Export/")); }
    QString targetDir() const { return dataPath(u("ziel/")); }
    // SetUp does not create this folder; where a test finds it without having made it, the export
    // did.
    QString copyDir() const { return targetDir() + u("QuellenExport/"); }
    MemberFile member(const QString &file) const { return readMemberFile(exportDir() + file); }

    // Exports the categories in the order given, one call each. The export state is not reset in
    // between, so exportedCount adds up over the list. The defaults describe an exchange file for
    // excavation 1; server alone stands for a synchronisation, and server with backup for a backup
    // run.
    void run(std::initializer_list<int> kats, const QString &filter = kChosenOne, bool server = false,
             bool backup = false)
    {
        for (int k : kats)
            frmImEx::ExportData(qint16(k), exportDir(), targetDir(), filter, server, backup);
    }

    // Inserts one row per list entry. An entry is a ready SQL value list in the order of the
    // columns, so the caller writes the quotes around texts and dates itself.
    void rows(const QString &table, const QString &columns, const QStringList &values)
    {
        for (const QString &v : values)
            execRaw(u("INSERT INTO ") + table + u(" (") + columns + u(") VALUES (") + v + u(")"));
    }
    // Marks the matching rows as changed by moving lastChange from 2020 to June 2026. Rows that
    // are not touched keep the old time, so a test can change a parent and its detail
    // independently.
    void touch(const QString &table, const QString &where)
    {
        execRaw(u("UPDATE ") + table + u(" SET lastChange = '") + kMemberNew + u("' WHERE ") + where);
    }

    // Gives most tables one row for excavation 1 and a counterpart for excavation 2, so a missing
    // excavation filter shows up as an extra key. Ids of 200 or 2000, and 20 for features, belong
    // to the second excavation. Extra rows are there for special cases explained below.
    void fill()
    {
        // Rows already in these tables would appear as unexpected keys or collide with the ids
        // below. tbAuswahl is not in the list, so a test that needs it empty has to clear it
        // itself.
        const QStringList clear{
            u("tbAusgrab"), u("tbAusgrabZusatz"), u("tbProtokoll"), u("tbFundstellen"),
            u("tbFndStKoord"), u("tbFndStObj"), u("tbShapes"), u("tbShapeKoordinaten"),
            u("tbShapeTags"), u("tbGeoPic"), u("tbBefund"), u("tbBefAngabe"), u("tbStrat"),
            u("tbQuadrant"), u("tbBfnFlaeche"), u("tbBestattungen"), u("tbCad"), u("tbFundGrp"),
            u("tbFndZettelMengen"), u("tbEFund"), u("tbArchiv"), u("tbFundDetails"),
            u("tbFndEigenschaftenBild"), u("tbFundRestDetails"), u("tbFndMasse"),
            u("tbFndZuordnung"), u("tbBfnKomplex"), u("tbBfnKomplexzuordnung"), u("tbBauphase"),
            u("tbBfnBauBezug"), u("tbSchnitt"), u("tbSchnittZuordnung"), u("tbSchnittKomplexZO"),
            u("tbFlaeche"), u("tbFlaechenZuordnung"), u("tbQuelle"), u("tbQuellenBezug"),
            u("tbQuellData"), u("tbBesprechung"), u("tbTagebuch"), u("tbTagebuchMAZuordnung"),
            u("tbFotobuch"), u("tbMitarbeiter"), u("tbMitarbeiterZuordnung"),
            u("tbMitarbeiterZuordnungN"), u("tbUser")};
        for (const QString &t : clear)
            execRaw(u("DELETE FROM ") + t);
        const QString o = u("'") + kMemberOld + u("'");
        // Excavation 0 is a real row, so a filter that lets it through would show it in the base
        // member.
        rows(u("tbAusgrab"), u("AsgID, AsgTxt, lastChange"),
             {u("0, 'Platzhalter', ") + o, u("1, 'Nordfeld', ") + o, u("2, 'Südhang', ") + o});
        rows(u("tbAusgrabZusatz"), u("AsgZusatzID, AsgZusatzTxt, AsgID"),
             {u("1, 'a', 1"), u("2, 'b', 2")});
        // With the clock at 29.12.2026 12:00, row 1 is a day old, row 2 sits exactly on the 60-day
        // limit and row 3 lies far before it. Moving the clock or these times shifts the result.
        rows(u("tbProtokoll"), u("ProtID, ProtTable, ID, Bezeichnung, UserID, Vorgang, lastChange"),
             {u("1, 'tbBefund', 10, '1', 1, 'geändert', '2026-12-28 12:00:00'"),
              u("2, 'tbBefund', 20, '2', 1, 'geändert', '2026-10-30 12:00:00'"),
              u("3, 'tbBefund', 11, '3', 1, 'angelegt', '2026-01-01 00:00:00'")});
        // Find spots carry no excavation here, and both are expected in an export of excavation 1.
        rows(u("tbFundstellen"), u("FndStID, FndStNr"), {u("1, 'FS 1'"), u("2, 'FS 2'")});
        rows(u("tbFndStKoord"), u("FndStKoordID, FndStID"), {u("1, 1"), u("2, 2")});
        rows(u("tbFndStObj"), u("FndStID, ObjID"), {u("1, 5"), u("2, 6")});
        const QString shape = u("ShapeTyp, ShapeArt, ShapeColor");
        // Shape 1 has ShapeBezID 1 and shape 2 has ShapeBezID 2. Shape 3 has 0 there and is still
        // expected when excavation 1 alone is chosen, so the shape filter cannot be a plain
        // comparison with the excavation id.
        rows(u("tbShapes"), u("ShapeID, ShapeBezID, ShapeFndStID, ") + shape,
             {u("1, 1, 2, 1, 1, 0"), u("2, 2, 2, 1, 1, 0"), u("3, 0, 1, 1, 1, 0")});
        // Two vertices on shape 1 make the vertex number part of the key; the member has to follow
        // its shape, giving 1/1, 1/2 and 3/1 for excavation 1.
        rows(u("tbShapeKoordinaten"),
             u("ShapeID, ShapeKoordNumber, ShapeKoordX, ShapeKoordY, ShapeKoordZ"),
             {u("1, 1, 0, 0, 0"), u("1, 2, 1, 1, 0"), u("2, 1, 5, 5, 0"), u("3, 1, 7, 7, 0")});
        rows(u("tbShapeTags"), u("ShapeID, Tag, ForeColor, BackColor"),
             {u("1, 'A', 0, 0"), u("2, 'B', 0, 0")});
        const QString geo = u("minx, miny, maxx, maxy, width, height, epsg, factor");
        // Picture 2 hangs on source 3, which belongs to excavation 2. It must stay out through its
        // source, as the row has no excavation of its own.
        rows(u("tbGeoPic"), u("pic_id, quelleid, ") + geo,
             {u("1, 1, 0, 0, 1, 1, 1, 1, 0, 1"), u("2, 3, 0, 0, 1, 1, 1, 1, 0, 1")});

        // Feature 10 has a memo with a comma, a line break and umlauts. Feature 11 has an empty
        // number and a Null memo, two values that look alike when printed but must stay different
        // in the file.
        rows(u("tbBefund"), u("BfnID, BfnNr, BfnAsgNr, BfnMemo, Sort1, Sort2, Sort3, lastChange"),
             {u("10, '1', 1, 'Grube mit Holzkohle," "\r\n" "Verfärbung ä ö ü ß', 1, ' ', 0, ") + o,
              u("11, '', 1, NULL, 2, ' ', 0, ") + o, u("20, '5', 2, 'x', 1, ' ', 0, ") + o});
        // Feature 10 has two details and feature 11 one. The date test can therefore change one
        // detail of a changed feature, leave its neighbour alone and change a detail of an
        // unchanged feature.
        rows(u("tbBefAngabe"), u("BfnAngabeID, BfnID, lastChange"),
             {u("100, 10, ") + o, u("101, 11, ") + o, u("102, 10, ") + o, u("200, 20, ") + o});
        // Row 200 belongs to feature 20 but refers to feature 10. It is expected to stay out for
        // excavation 1, so the owner in StratBfnID decides and not the feature referred to.
        rows(u("tbStrat"), u("StratID, StratBfnID, StratBezugBfnID, lastChange"),
             {u("100, 10, 11, ") + o, u("200, 20, 10, ") + o});
        rows(u("tbQuadrant"), u("BfnQuadrantID, BfnQuadrantBfnID, lastChange"),
             {u("100, 10, ") + o, u("200, 20, ") + o});
        rows(u("tbBfnFlaeche"), u("BfnFlaecheID, BfnFlaecheBfnID, lastChange"),
             {u("100, 10, ") + o, u("200, 20, ") + o});
        rows(u("tbBestattungen"), u("BestattungID, BfnID, lastChange"),
             {u("100, 10, ") + o, u("200, 20, ") + o});
        // Drawings are expected without an excavation filter: row 2 belongs to feature 20 and
        // still goes out with excavation 1.
        rows(u("tbCad"), u("tbCADID, tbCADBfnID"), {u("1, 10"), u("2, 20")});

        rows(u("tbFundGrp"), u("FndGrpID, FndNr, FndAsgNr, lastChange"),
             {u("100, 'F1', 1, ") + o, u("101, 'F2', 1, ") + o, u("200, 'F3', 2, ") + o});
        rows(u("tbFndZettelMengen"), u("FundGrpID, FundZettelKatNr, lastChange"),
             {u("100, 1, ") + o, u("101, 1, ") + o, u("200, 1, ") + o});
        // A single find names no excavation; it reaches one through its group, as 1000 does
        // through group 100.
        rows(u("tbEFund"), u("FndID, FndNr, FndGrpNr, lastChange"),
             {u("1000, 'E1', 100, ") + o, u("1010, 'E2', 101, ") + o,
              u("2000, 'E3', 200, ") + o});
        // The id is read together with FndArt: 1 goes with group ids, 2 with single finds. The row
        // 1000 with art 1 would need a group 1000, which does not exist, so it must stay out
        // although find 1000 is exported.
        rows(u("tbArchiv"), u("FndID, FndArt"),
             {u("100, 1"), u("1000, 2"), u("1000, 1"), u("200, 1"), u("2000, 2")});
        const QString detail = u("FndDetailFndID, FndDetailAuswahlHauptID, FndDetailAuswahlID");
        rows(u("tbFundDetails"), detail, {u("1000, 5, 6"), u("2000, 5, 6")});
        rows(u("tbFundRestDetails"), detail, {u("1000, 5, 6"), u("2000, 5, 6")});
        rows(u("tbFndMasse"), u("MasseBezeichnungID, FndMasseFndID"), {u("1, 1000"), u("1, 2000")});
        // One side in the chosen excavation is enough. Find 1000 brings in 1000/2000 and
        // 2000/1000, while 2000/3000 touches it on neither side.
        rows(u("tbFndZuordnung"), u("FndZuFndID1, FndZuFndID2"),
             {u("1000, 2000"), u("2000, 1000"), u("2000, 3000")});
        // Both rows are expected in the member whatever their excavation. The second has no
        // picture path, so there is a row to write but no file to copy.
        rows(u("tbFndEigenschaftenBild"), u("AuswahlID, EigenschaftAsgNr, EigenschaftPicPath"),
             {u("500, 1, 'ring.jpg'"), u("501, 2, NULL")});

        rows(u("tbBfnKomplex"), u("BfnKomplexID, BfnKomplexAsg, lastChange"),
             {u("1, 1, ") + o, u("2, 2, ") + o});
        rows(u("tbBfnKomplexzuordnung"), u("BfnID, BfnKomplexID, lastChange"),
             {u("10, 1, ") + o, u("20, 2, ") + o});
        rows(u("tbBauphase"), u("BauPhaseID, BauPhaseAsg, lastChange"),
             {u("1, 1, ") + o, u("2, 2, ") + o});
        rows(u("tbBfnBauBezug"), u("BfnID, BauPhaseID, lastChange"),
             {u("10, 1, ") + o, u("20, 2, ") + o});
        rows(u("tbSchnitt"), u("SchnittID, SchnittAsgNr, lastChange"),
             {u("1, 1, ") + o, u("2, 2, ") + o});
        rows(u("tbSchnittZuordnung"), u("BfnID, SchnittID, lastChange"),
             {u("10, 1, ") + o, u("20, 2, ") + o});
        rows(u("tbSchnittKomplexZO"), u("SchnittID, KomplexID, mGUID, lastChange"),
             {u("1, 1, '{00000000-0000-0000-0000-000000000001}', ") + o,
              u("2, 2, '{00000000-0000-0000-0000-000000000002}', ") + o});
        rows(u("tbFlaeche"), u("FlaecheID, FlaecheSchnittNr, lastChange"),
             {u("1, 1, ") + o, u("2, 2, ") + o});
        rows(u("tbFlaechenZuordnung"), u("BfnID, FlaecheID, lastChange"),
             {u("10, 1, ") + o, u("20, 2, ") + o});

        const QString fotos = u("'") + dataPath(u("fotos/")) + u("'");
        // Sort1 runs 1, 2 for the sources of excavation 1, which fixes the order that the ordered
        // check of Quellen.xml expects. The drive is empty, so Pfad and Name alone lead to the
        // file.
        rows(u("tbQuelle"), u("QuelleID, BezName, Laufwerk, Pfad, Name, AsgNr, Sort1, lastChange"),
             {u("1, 'Foto 1', '', ") + fotos + u(", 'foto1.jpg', 1, 1, ") + o,
              u("2, 'Plan 2', '', ") + fotos + u(", 'plan2.tif', 1, 2, ") + o,
              u("3, 'Fremd', '', ") + fotos + u(", 'fremd.jpg', 2, 1, ") + o});
        rows(u("tbQuellenBezug"), u("QuellenBezugID, QuellenID, BezugID, QuellenBezugKategorie, lastChange"),
             {u("1, 1, 10, 391, ") + o, u("2, 3, 20, 391, ") + o});
        rows(u("tbBesprechung"), u("BespID, QuelleID, lastChange"),
             {u("1, 1, ") + o, u("2, 3, ") + o});
        rows(u("tbTagebuch"), u("TagebuchID, TagebuchAsg, lastChange"),
             {u("1, 1, ") + o, u("2, 2, ") + o});
        rows(u("tbTagebuchMAZuordnung"), u("TagebuchID, MAID, lastChange"),
             {u("1, 1, ") + o, u("2, 2, ") + o});
        rows(u("tbFotobuch"), u("FotobuchID, FotobuchAsg, lastChange"),
             {u("1, 1, ") + o, u("2, 2, ") + o});
        rows(u("tbMitarbeiter"), u("MitarbeiterID, MANachname, lastChange"),
             {u("1, 'Müller', ") + o, u("2, 'Schmidt', ") + o, u("3, 'Weiß', ") + o});
        // Person 1 works in both excavations, 2 in the second and 3 in the first. Choosing
        // excavation 1 brings persons 1 and 3 with their full assignments, so 1/2 is expected
        // although excavation 2 was not chosen.
        rows(u("tbMitarbeiterZuordnung"), u("MAID, AsgID, lastChange"),
             {u("1, 1, ") + o, u("1, 2, ") + o, u("2, 2, ") + o, u("3, 1, ") + o});
        // In the dated table person 3 is assigned to excavation 2 alone. The row 3/2 is expected
        // to stay out even though the undated table brings person 3 into the export.
        rows(u("tbMitarbeiterZuordnungN"), u("MAID, AsgID, StartDate, EndDate, mGUID, lastChange"),
             {u("1, 1, ") + o + u(", ") + o + u(", '{00000000-0000-0000-0000-000000000011}', ") + o,
              u("1, 2, ") + o + u(", ") + o + u(", '{00000000-0000-0000-0000-000000000012}', ") + o,
              u("2, 2, ") + o + u(", ") + o + u(", '{00000000-0000-0000-0000-000000000013}', ") + o,
              u("3, 2, ") + o + u(", ") + o + u(", '{00000000-0000-0000-0000-000000000014}', ") + o});
        // Ids 1 and -1 are the rows the user member has to leave out. Anna has a password text
        // that the test can search for in the file; Bert shows that a user without one is exported
        // as well.
        rows(u("tbUser"), u("UserID, UserName, UserPwd, UserRights, PWHash"),
             {u("1, 'Admin', 'adminpw', 1, 'h1'"), u("-1, 'Master', 'masterpw', -1, 'h0'"),
              u("2, 'Anna', 'geheim', 0, 'h2'"), u("3, 'Bert', NULL, 0, NULL")});
    }

    // The located source files and pictures: foto1.jpg beside its stored
    // place, the thumbnails and the property picture in the archive.
    void sourceFiles()
    {
        // The files have different contents, so a copy can be told from its neighbours by its
        // bytes. A thumbnail is named after the source with T.jpg at the end, which turns
        // plan2.tif into plan2T.jpg. The file plan2.tif itself is not created.
        writeBytes(dataPath(u("fotos/foto1.jpg")), "foto1");
        writeBytes(dataPath(u("archiv/foto1T.jpg")), "foto1 klein");
        writeBytes(dataPath(u("archiv/plan2T.jpg")), "plan2 klein");
        writeBytes(dataPath(u("archiv/ring.jpg")), "ring");
        writeBytes(dataPath(u("archiv/ringT.jpg")), "ring klein");
        // Belongs to excavation 2: the file can be found, so its absence among the copies shows
        // that the filter kept it out.
        writeBytes(dataPath(u("fotos/fremd.jpg")), "fremd");
    }

    // Compares each listed member with its expected keys. The ASSERT leaves this function and not
    // the calling test, so after a missing file the rest of the list is skipped while the test
    // itself goes on.
    void expectMembers(const std::vector<ExpectedMember> &expected)
    {
        for (const ExpectedMember &e : expected) {
            SCOPED_TRACE(e.file);
            const MemberFile m = member(QString::fromUtf8(e.file));
            ASSERT_TRUE(m.ok) << "not written or not well-formed";
            const QStringList got = memberKeys(m, QString::fromUtf8(e.columns));
            if (e.ordered)
                EXPECT_EQ(got, splitKeys(e.keys));
            else
                EXPECT_EQ(sortedKeys(got), sortedKeys(splitKeys(e.keys)));
        }
    }

    // Archive path found by SetUp, kept until TearDown writes it back.
    QString m_archive;
};

// Supplies the databases the TEST_P cases below run on. Where the two kinds are meant to differ, a
// test asks isPostgres().
SEDIMO_DB_BACKENDS(MemberExport);

// The members of the base and the ten data categories, for excavation 1.
const std::vector<ExpectedMember> kChosenRows = {
    {"Ausgrabung.xml", "AsgID", "1"},
    {"Fundstellen.xml", "FndStID", "1,2"},
    {"FundstellenKoord.xml", "FndStKoordID", "1,2"},
    {"FndStObj.xml", "FndStID/ObjID", "1/5,2/6"},
    {"Shapes.xml", "ShapeID", "1,3"},
    {"ShapeKoordinaten.xml", "ShapeID/ShapeKoordNumber", "1/1,1/2,3/1"},
    {"ShapeGroups.xml", "ShapeID/Tag", "1/A"},
    {"GeoPics.xml", "pic_id", "1"},
    {"AusgrabZusatz.xml", "AsgZusatzID", "1"},
    {"Befund.xml", "BfnID", "10,11"},
    {"Befundangabe.xml", "BfnAngabeID", "100,101,102"},
    {"Strat.xml", "StratID", "100"},
    {"Quadrant.xml", "BfnQuadrantID", "100"},
    {"Bfnflaeche.xml", "BfnFlaecheID", "100"},
    {"Bestattungen.xml", "BestattungID", "100"},
    {"CAD.xml", "tbCADID", "1,2"},
    {"Fund.xml", "FndGrpID", "100,101"},
    {"FundMengen.xml", "FundGrpID", "100,101"},
    {"Einzelfunde.xml", "FndID", "1000,1010"},
    {"Archiv.xml", "FndID/FndArt", "100/1,1000/2"},
    {"Funddetails.xml", "FndDetailFndID", "1000"},
    {"FundEBilder.xml", "AuswahlID", "500,501"},
    {"FundRestdetails.xml", "FndDetailFndID", "1000"},
    {"FundMasse.xml", "FndMasseFndID", "1000"},
    {"Fundzuordnung.xml", "FndZuFndID1/FndZuFndID2", "1000/2000,2000/1000"},
    {"Befundkomplex.xml", "BfnKomplexID", "1"},
    {"Befundkomplexzuordnung.xml", "BfnID/BfnKomplexID", "10/1"},
    {"Bauphase.xml", "BauPhaseID", "1"},
    {"Bauphasenzuordnung.xml", "BfnID/BauPhaseID", "10/1"},
    {"Schnitte.xml", "SchnittID", "1"},
    {"Schnittzuordnung.xml", "BfnID/SchnittID", "10/1"},
    {"Flaeche.xml", "FlaecheID", "1"},
    {"Flaechenzuordnung.xml", "BfnID/FlaecheID", "10/1"},
    {"Quellen.xml", "QuelleID", "1,2", true},
    {"Quellenzuordnung.xml", "QuellenBezugID", "1"},
    {"Besprechung.xml", "BespID", "1"},
    {"Tagebuch.xml", "TagebuchID", "1"},
    {"TagebuchMitarbeiter.xml", "TagebuchID/MAID", "1/1"},
    {"Fotobuch.xml", "FotobuchID", "1"},
    {"Mitarbeiter.xml", "MitarbeiterID", "1,3"},
    {"Mitarbeiterzuordnung.xml", "MAID/AsgID", "1/1,1/2,3/1"},
    {"MitarbeiterzuordnungN.xml", "MAID/AsgID", "1/1,1/2"},
};

// Exports the base and categories 0 to 9 in one go and compares the keys, the exact set of files,
// the count, the copied pictures and the messages.
TEST_P(MemberExport, BaseAndDataCategoriesWriteTheChosenExcavationsRowsUnderTheirNames)
{
    sourceFiles();
    // With this box ticked, categories 1 and 6 copy pictures and each shows one notice, hence the
    // two queued answers.
    frmImEx::state().chkBilder = true;
    script({u("msgbox: OK"), u("msgbox: OK")});
    const int from = mark();
    run({-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9});

    expectMembers(kChosenRows);
    QStringList names;
    for (const ExpectedMember &e : kChosenRows)
        names << QString::fromUtf8(e.file);
    // The audit member exists on the file database alone, so it is checked apart from the shared
    // list and its name joins the expected files only there.
    if (!isPostgres()) {
        names << u("Protokoll.xml");
        expectMembers({{"Protokoll.xml", "ProtID", "1"}});
    }
    // filesOf() returns names in sorted order, so the expected names need the same order before
    // the two lists are compared.
    names.sort();
    EXPECT_EQ(filesOf(exportDir()), names);
    // The count adds up over the eleven calls: 42 members on PostgreSQL, 43 with the audit member
    // on the file database.
    EXPECT_EQ(frmImEx::state().exportedCount, names.size());

    const QString xmllint = outsideChecker(u("xmllint"));
    if (xmllint.isEmpty())
        return;
    for (const ExpectedMember &e : kChosenRows) {
        const QString path = exportDir() + QString::fromUtf8(e.file);
        QProcess lint;
        lint.start(xmllint, {u("--noout"), path});
        ASSERT_TRUE(lint.waitForFinished(30000));
        EXPECT_EQ(lint.exitCode(), 0) << e.file << lint.readAllStandardError().toStdString();
        // The rows sit in a namespace, and a plain "row" in XPath would match none of them;
        // local-name() finds them without a declared prefix.
        EXPECT_EQ(checkerOutput(xmllint, {u("--xpath"), u("count(//*[local-name()=\"row\"])"),
                                          path})
                      .trimmed()
                      .toInt(),
                  splitKeys(e.keys).size())
            << e.file;
    }

    // plan2 comes as a thumbnail alone because its original is not on disk, and nothing of
    // excavation 2 is here. Both the property pictures and the sources end up in this one folder.
    EXPECT_EQ(filesOf(copyDir()), (QStringList{u("foto1.jpg"), u("foto1T.jpg"), u("plan2T.jpg"),
                                               u("ring.jpg"), u("ringT.jpg")}));
    EXPECT_EQ(readBytes(copyDir() + u("foto1.jpg")), QByteArray("foto1"));
    // The notices follow the order of the categories: property pictures from category 1, then
    // sources from category 6.
    EXPECT_EQ(textsSince(from),
              (QStringList{u("Die Fundeigenschaftenbilder liegen in dem Unterordner ") + copyDir() +
                               u(".") + kCrLf +
                               u("Dieser Ordner muss mit der Exportdatei weitergegeben werden."),
                           u("Die Quellen werden in den Unterordner ") + copyDir() +
                               u(" kopiert.") + kCrLf +
                               u("Dieser Ordner muss mit der Exportdatei weitergegeben werden.")}));
}

// Checks values instead of keys: what a text, a Null, a time and a GUID look like in the file,
// first with the Qt reader and then with a reader of a different make.
TEST_P(MemberExport, MembersKeepNullApartFromEmptyTextWithUmlautsBreaksSecondsAndGuids)
{
    // Hour, minute and second are all different and not zero, so a dropped or swapped part of the
    // time would show.
    execRaw(u("UPDATE tbBefund SET lastChange = '2025-03-04 05:06:07' WHERE BfnID = 10"));
    run({0});
    const MemberFile m = member(u("Befund.xml"));
    ASSERT_EQ(m.rows.size(), 2);
    // The row order is not promised here, so the rows are picked by their id.
    const auto &first = m.rows.at(0).value(u("bfnid")) == QLatin1String("10") ? m.rows.at(0)
                                                                                : m.rows.at(1);
    // first refers into m.rows and is not a copy, so comparing addresses tells which of the two
    // rows is left over.
    const auto &second = &first == &m.rows.at(0) ? m.rows.at(1) : m.rows.at(0);
    // An XML parser turns raw line breaks inside an attribute into spaces. The break comes back as
    // \r\n only if the writer put it down as character references.
    EXPECT_EQ(first.value(u("bfnmemo")), u("Grube mit Holzkohle,\r\nVerfärbung ä ö ü ß"));
    EXPECT_EQ(first.value(u("lastchange")), u("2025-03-04T05:06:07"));
    // value() returns an empty text for a missing attribute as well, so contains() has to prove
    // that the attribute is there before the empty value means anything.
    EXPECT_TRUE(second.contains(u("bfnnr"))) << "the empty number must stay an empty text";
    EXPECT_EQ(second.value(u("bfnnr")), QString());
    EXPECT_FALSE(second.contains(u("bfnmemo"))) << "Null must be left out";
    // The row was inserted without a GUID, so the expected one is read from the database. It must
    // be in braces with upper case digits, and the file must hold the same text.
    const QString guid = scalarRaw(u("SELECT mGUID FROM tbBefund WHERE BfnID = 10")).toString();
    EXPECT_EQ(first.value(u("mguid")), guid);
    EXPECT_TRUE(QRegularExpression(u("^\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}$"))
                    .match(guid)
                    .hasMatch())
        << guid.toStdString();
    // Row keys were lowered on reading but the column list was not, so this checks the spelling
    // written to the file.
    EXPECT_TRUE(m.columns.contains(u("BfnMemo"))) << m.columns.join(u(",")).toStdString();

    // A reader of another installation sees the same.
    const QString python = outsideChecker(u("/usr/bin/python3"));
    if (python.isEmpty())
        return;
    // repr() makes the difference visible in plain output: an empty text prints as '' and a
    // missing attribute as None, while the line break prints as \r\n.
    const QString script = u(
        "import sys, xml.etree.ElementTree as E\n"
        "rows = [r for r in E.parse(sys.argv[1]).iter() if r.tag == '{#RowsetSchema}row']\n"
        "r = {x.get('BfnID'): x for x in rows}\n"
        "print(repr(r['10'].get('BfnMemo')), repr(r['11'].get('BfnNr')), "
        "repr(r['11'].get('BfnMemo')))\n");
    EXPECT_EQ(checkerOutput(python, {u("-c"), script, exportDir() + u("Befund.xml")}).trimmed(),
              u("'Grube mit Holzkohle,\\r\\nVerfärbung ä ö ü ß' '' None"));
}

// The same three texts as ExpectedMember without the order flag; the rows are compared in sorted
// order.
struct DatedMemberCase
{
    const char *file;
    const char *columns;
    const char *keys;
};

// Touches parents and details separately, so each expected key tells whose change time the member
// looks at: its own, its parent's, both or none.
TEST_P(MemberExport, DateFilterTestsOwnOrParentChangeTimesAsEachMemberSays)
{
    touch(u("tbBefund"), u("BfnID = 10"));
    // Detail 100 is changed and hangs on the changed feature 10, 101 is changed on the unchanged
    // feature 11, and 102 is unchanged on feature 10. Only 100 meets both conditions.
    touch(u("tbBefAngabe"), u("BfnAngabeID IN (100, 101)"));
    touch(u("tbFundGrp"), u("FndGrpID = 100"));
    // The count of group 101 is changed while the group is not; group 100 is the other way round.
    // The member expects 100, so the group's time decides.
    touch(u("tbFndZettelMengen"), u("FundGrpID = 101"));
    // Find 1010 is itself changed but its group 101 is not. The expected find is 1000, unchanged
    // in the changed group 100.
    touch(u("tbEFund"), u("FndID = 1010"));
    touch(u("tbTagebuch"), u("TagebuchID = 1"));
    touch(u("tbMitarbeiter"), u("MitarbeiterID = 1"));
    // The assignment of person 3 is changed but not the person; for person 1 it is the reverse.
    // Mitarbeiter.xml therefore expects 1 and Mitarbeiterzuordnung.xml 3/1, each by its own time.
    touch(u("tbMitarbeiterZuordnung"), u("MAID = 3"));
    touch(u("tbQuelle"), u("QuelleID = 1"));
    touch(u("tbQuellenBezug"), u("QuellenBezugID = 1"));
    frmImEx::state().chkDate = true;
    // Lies between the old and the new row times; the touched rows are those after it.
    frmImEx::state().dateBis = QDate(2026, 1, 1);
    run({-1, 0, 1, 6, 7, 9});
    const DatedMemberCase cases[] = {
        {"Ausgrabung.xml", "AsgID", "1"},      // the base is never dated
        {"Fundstellen.xml", "FndStID", "1,2"},
        {"Befund.xml", "BfnID", "10"},
        // changed detail of an unchanged feature out, unchanged detail out
        {"Befundangabe.xml", "BfnAngabeID", "100"},
        {"Strat.xml", "StratID", ""},
        {"CAD.xml", "tbCADID", "1,2"},
        {"Fund.xml", "FndGrpID", "100"},
        // an unchanged count of a changed find group goes, a changed one of an
        // unchanged group does not
        {"FundMengen.xml", "FundGrpID", "100"},
        {"Einzelfunde.xml", "FndID", "1000"},
        {"Funddetails.xml", "FndDetailFndID", "1000"},
        {"Fundzuordnung.xml", "FndZuFndID1/FndZuFndID2", "1000/2000,2000/1000"},
        {"Archiv.xml", "FndID/FndArt", "100/1,1000/2"},
        {"FundEBilder.xml", "AuswahlID", "500,501"},
        {"Quellen.xml", "QuelleID", "1"},
        {"Quellenzuordnung.xml", "QuellenBezugID", "1"},
        {"Besprechung.xml", "BespID", ""},
        {"Tagebuch.xml", "TagebuchID", "1"},
        // the staff row of a changed entry, whatever its own time
        {"TagebuchMitarbeiter.xml", "TagebuchID/MAID", "1/1"},
        {"Mitarbeiter.xml", "MitarbeiterID", "1"},
        {"Mitarbeiterzuordnung.xml", "MAID/AsgID", "3/1"},
    };
    // One call per member, so a missing file ends the check of that member alone and the others
    // are still compared.
    for (const DatedMemberCase &c : cases)
        expectMembers({{c.file, c.columns, c.keys}});
}

// With both excavations chosen, shape 3, which is linked to neither by ShapeBezID, could be paired
// with each of them and come out twice. The key comparison keeps duplicates and would show that.
TEST_P(MemberExport, ShapeOfTwoChosenExcavationsIsWrittenOnceWithItsVerticesAndTags)
{
    run({-1}, u("AND TbAusgrab.AsgID IN (1, 2)"));
    expectMembers({{"Shapes.xml", "ShapeID", "1,2,3"},
                   {"ShapeKoordinaten.xml", "ShapeID/ShapeKoordNumber", "1/1,1/2,2/1,3/1"},
                   {"ShapeGroups.xml", "ShapeID/Tag", "1/A,2/B"}});
}

// Checks both which users go out and that the password columns are missing from the column list
// itself, not merely empty in the rows.
TEST_P(MemberExport, UsersMemberHasNoPasswordsAndNeitherAdministratorNorMasterRow)
{
    run({13});
    const MemberFile m = member(u("Benutzer.xml"));
    ASSERT_TRUE(m.ok);
    EXPECT_EQ(sortedKeys(memberKeys(m, u("UserID"))), (QStringList{u("2"), u("3")}));
    QStringList lower;
    for (const QString &c : m.columns)
        lower << c.toLower();
    EXPECT_FALSE(lower.contains(u("userpwd")));
    EXPECT_FALSE(lower.contains(u("pwhash")));
    EXPECT_TRUE(lower.contains(u("username")));
    EXPECT_TRUE(lower.contains(u("mguid")));
    // Searching the raw bytes also catches the password text under some other column name.
    EXPECT_FALSE(readBytes(exportDir() + u("Benutzer.xml")).contains("geheim"));
}

// The lists are split by type number: 9 goes to the feature list, 14 and 38 share the find list, 1
// goes to the dating list. run() still passes the excavation filter, which these rows could not
// satisfy, so it must have no effect.
TEST_P(MemberExport, LookupCategoriesWriteTheirListsWithoutFilters)
{
    // Entries that came with the schema would show up among the expected ids.
    execRaw(u("DELETE FROM tbAuswahl"));
    rows(u("tbAuswahl"), u("AuswahlID, AuswahlKategorie, AuswahlTypNr"),
         {u("9101, 'Grube', 9"), u("9102, 'Keramik', 14"), u("9103, 'Glas', 38"),
          u("9104, 'Römisch', 1")});
    run({10, 11, 12});
    expectMembers({{"Befundkurzansprache.xml", "AuswahlID", "9101"},
                   {"Fundkurzansprache.xml", "AuswahlID", "9102,9103"},
                   {"Datierung.xml", "AuswahlID", "9104"}});
}

// No feature has been marked as a burial, so this category leaves no file behind. Category 0
// behaves differently and writes its members even without rows.
TEST_P(MemberExport, BurialCategoryWithoutBurialWritesNoFileAtAll)
{
    run({14});
    EXPECT_EQ(filesOf(exportDir()), QStringList());
    EXPECT_EQ(frmImEx::state().exportedCount, 0);
}

// A feature counts as a burial when its short description holds the number 78 directly or the id
// of a list entry with that number. Feature 11 uses the first form and feature 10 the second, by
// way of entry 9201.
TEST_P(MemberExport, BurialFeaturesGoWithSevenColumnsInSortOrderAndTheirDetails)
{
    rows(u("tbAuswahl"), u("AuswahlID, AuswahlKategorie, AuswahlTypNr, AuswahlNr"),
         {u("9201, 'Körpergrab', 9, 78")});
    execRaw(u("UPDATE tbBefund SET BfnKurzansprache = 78 WHERE BfnID = 11"));
    execRaw(u("UPDATE tbBefund SET BfnKurzansprache = 9201 WHERE BfnID IN (10, 20)"));
    // Feature 11 has Sort1 2, so raising feature 10 from 1 to 3 reverses their order. Expecting 11
    // before 10 then proves sorting by this column and not by id.
    execRaw(u("UPDATE tbBefund SET Sort1 = 3 WHERE BfnID = 10"));
    run({14});
    const MemberFile m = member(u("Befund.xml"));
    QStringList lower;
    for (const QString &c : m.columns)
        lower << c.toLower();
    // The list is compared in sequence, so the order of the seven columns is checked as well as
    // their names.
    EXPECT_EQ(lower, (QStringList{u("bfnid"), u("bfnnr"), u("bfnasgnr"), u("bfnkurzansprache"),
                                  u("sort1"), u("sort2"), u("sort3")}));
    EXPECT_EQ(memberKeys(m, u("BfnID")), (QStringList{u("11"), u("10")}));
    expectMembers({{"Befundangabe.xml", "BfnAngabeID", "100,101,102"}});
    EXPECT_EQ(frmImEx::state().exportedCount, 2);
}

// Excavation 0 exists but has no features. The members must still be written with their column
// definitions, so that a reader finds an empty table and not a missing one.
TEST_P(MemberExport, CategoryWithoutRowsWritesEveryMemberWithColumnsAndNoRows)
{
    run({0}, u("AND TbAusgrab.AsgID IN (0)"));
    for (const char *file : {"Befund.xml", "Befundangabe.xml", "Strat.xml", "Quadrant.xml",
                             "Bfnflaeche.xml", "Bestattungen.xml"}) {
        SCOPED_TRACE(file);
        const MemberFile m = member(QString::fromUtf8(file));
        ASSERT_TRUE(m.ok);
        EXPECT_TRUE(m.rows.isEmpty());
        EXPECT_FALSE(m.columns.isEmpty());
    }
    // Six empty members from the list above and CAD.xml, whose rows do not depend on the
    // excavation.
    EXPECT_EQ(frmImEx::state().exportedCount, 7); // with every CAD row
}

// Here the filter excludes the placeholder by a condition instead of naming ids; rows of both real
// excavations have to come through.
TEST_P(MemberExport, EveryExcavationTickedLeavesThePlaceholderOut)
{
    run({-1, 0}, u("AND tbAusgrab.AsgID <> 0 "));
    expectMembers({{"Ausgrabung.xml", "AsgID", "1,2"}, {"Befund.xml", "BfnID", "10,11,20"}});
}

TEST_P(MemberExport, AuditMemberOnlyOnTheFileDatabaseAndStrictlyAfterTheCutOff)
{
    run({-1});
    if (isPostgres()) {
        EXPECT_FALSE(QFile::exists(exportDir() + u("Protokoll.xml")));
        return;
    }
    // 60 days before 29.12.2026 12:00 is 30.10.2026 12:00: that row is out.
    expectMembers({{"Protokoll.xml", "ProtID", "1"}});
}

// A setting to change, the category to run and the files that must or must not be there
// afterwards. The present files show that the category really ran, so an absent file is not simply
// the result of an export that did nothing.
struct MemberSwitchCase
{
    const char *name;
    std::function<void()> set;
    int kat;
    QStringList present;
    QStringList absent;
};

TEST_P(MemberExport, SwitchesDecideWhichMembersAreWritten)
{
    const MemberSwitchCase cases[] = {
        {"extended variant", [] { Module1::setIsExtendedMode(true); }, 4,
         {u("SchnittKomplexzuordnung.xml")}, {}},
        {"standard variant", [] {}, 4, {u("Schnitte.xml")}, {u("SchnittKomplexzuordnung.xml")}},
        {"extended: no drawings", [] { Module1::setIsExtendedMode(true); }, 0, {u("Befund.xml")},
         {u("CAD.xml")}},
        {"no drawings table", [] { Module1::setHasCAD(false); }, 0, {u("Befund.xml")},
         {u("CAD.xml")}},
        {"no burials", [] { Module1::setHasBestattungen(false); }, 0, {u("Bfnflaeche.xml")},
         {u("Bestattungen.xml")}},
        {"no find spots", [] { Module1::setHasGemarkung(false); }, -1, {u("Shapes.xml")},
         {u("Fundstellen.xml"), u("FundstellenKoord.xml"), u("FndStObj.xml")}},
        {"no objects", [] { Module1::setHasFndStObj(false); }, -1, {u("Fundstellen.xml")},
         {u("FndStObj.xml")}},
        {"no restoration", [] { mHelper::setModRestaurierung(false); }, 1, {u("FundMasse.xml")},
         {u("FundRestdetails.xml")}},
        {"no archive", [] { Module1::setHasArchiv(false); }, 1, {u("Fund.xml")},
         {u("Archiv.xml")}},
        {"no dated staff", [] { Module1::setHasMAZuordnungN(false); }, 9,
         {u("Mitarbeiterzuordnung.xml")}, {u("MitarbeiterzuordnungN.xml")}},
        {"no supplements", [] { Module1::setHasAusgrabZusatz(false); }, -1, {u("GeoPics.xml")},
         {u("AusgrabZusatz.xml")}},
    };
    for (const MemberSwitchCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is emptied between cases; a file left by the previous one could satisfy the
        // present list or break the absent list.
        QDir(exportDir()).removeRecursively();
        QDir().mkpath(exportDir());
        // Puts the settings back to the full state first, so that set() is the only difference and
        // no case depends on the one before it.
        Module1::setIsExtendedMode(false);
        Module1::setHasCAD(true);
        Module1::setHasBestattungen(true);
        Module1::setHasGemarkung(true);
        Module1::setHasFndStObj(true);
        mHelper::setModRestaurierung(true);
        Module1::setHasArchiv(true);
        Module1::setHasMAZuordnungN(true);
        Module1::setHasAusgrabZusatz(true);
        c.set();
        run({c.kat});
        for (const QString &f : c.present)
            EXPECT_TRUE(QFile::exists(exportDir() + f)) << f.toStdString();
        for (const QString &f : c.absent)
            EXPECT_FALSE(QFile::exists(exportDir() + f)) << f.toStdString();
    }
}

// The numbers lie below the base, just above the last category used here and far beyond it. The
// count starts at 3 so that a reset to zero would be noticed as well as an increase.
TEST_P(MemberExport, UnknownCategoryWritesNothingAndCountsNothing)
{
    frmImEx::state().exportedCount = 3;
    for (int k : {99, -3, 15})
        run({k});
    EXPECT_EQ(filesOf(exportDir()), QStringList());
    EXPECT_EQ(frmImEx::state().exportedCount, 3);
}

// Separates the two kinds of failure: when the first query of category 0 is refused, the whole
// category ends, while a refused later member costs just that member.
TEST_P(MemberExport, FailedFirstQueryEndsTheCategoryAndAFailedNextMemberGoesOn)
{
    execRaw(u("DROP TABLE tbBefund"));
    execRaw(u("DROP TABLE tbFundstellen"));
    execRaw(u("DROP TABLE tbStrat"));
    // Continue after each refused query.
    script({u("error: 1"), u("error: 1")});
    const int from = mark();
    // Two reports are expected for three dropped tables: category 0 stops at tbBefund and never
    // reaches tbStrat, and the base reports tbFundstellen and carries on.
    run({0, -1});
    EXPECT_EQ(kindsSince(from), (QStringList{u("error"), u("error")}));
    EXPECT_FALSE(QFile::exists(exportDir() + u("Befund.xml")));
    EXPECT_FALSE(QFile::exists(exportDir() + u("Befundangabe.xml"))) << "the category ended";
    EXPECT_FALSE(QFile::exists(exportDir() + u("Fundstellen.xml")));
    EXPECT_TRUE(QFile::exists(exportDir() + u("FundstellenKoord.xml")));
    EXPECT_TRUE(QFile::exists(exportDir() + u("AusgrabZusatz.xml")));

    // A member without a test goes on to its save, which fails in its turn
    // (a second report), and then to the next member.
    QDir(exportDir()).removeRecursively();
    QDir().mkpath(exportDir());
    // The table comes back with a few columns so that the first query succeeds again and the
    // category gets as far as tbStrat, which is still missing.
    execRaw(u("CREATE TABLE tbBefund (BfnID INTEGER, BfnAsgNr INTEGER, lastChange TEXT)"));
    script({u("error: 1"), u("error: 1")});
    const int again = mark();
    run({0});
    EXPECT_EQ(kindsSince(again), (QStringList{u("error"), u("error")}));
    EXPECT_TRUE(QFile::exists(exportDir() + u("Befund.xml")));
    EXPECT_FALSE(QFile::exists(exportDir() + u("Strat.xml")));
    EXPECT_TRUE(QFile::exists(exportDir() + u("Quadrant.xml")));
}

// A second export into the same folders replaces files of the same name and leaves foreign ones
// alone, in the export folder as well as among the copies.
TEST_P(MemberExport, RepeatedCategoryReplacesItsMembersAndSameNamedCopies)
{
    sourceFiles();
    frmImEx::state().chkBilder = true;
    // Each of the two runs shows its notice again, so two answers are needed.
    script({u("msgbox: OK"), u("msgbox: OK")});
    QDir().mkpath(copyDir());
    writeBytes(copyDir() + u("foto1.jpg"), "alt");
    writeBytes(copyDir() + u("anderes.jpg"), "bleibt");
    writeBytes(exportDir() + u("Quellen.xml"), "alt");
    writeBytes(exportDir() + u("Fremd.xml"), "bleibt");
    run({6});
    EXPECT_EQ(readBytes(copyDir() + u("foto1.jpg")), QByteArray("foto1"));
    EXPECT_EQ(readBytes(copyDir() + u("anderes.jpg")), QByteArray("bleibt"));
    EXPECT_EQ(readBytes(exportDir() + u("Fremd.xml")), QByteArray("bleibt"));
    // The second run has one source fewer. Key 1 alone proves that the file was written afresh and
    // not added to.
    execRaw(u("DELETE FROM tbQuelle WHERE QuelleID = 2"));
    run({6});
    expectMembers({{"Quellen.xml", "QuelleID", "1"}});
    // Three members per run, counted again in the second run although they replace files of the
    // first.
    EXPECT_EQ(frmImEx::state().exportedCount, 6);
}

// One kind of run with the expected copies. The results are given per database because a
// synchronisation copies the thumbnail on PostgreSQL and nothing on the file database.
struct SourceCopyCase
{
    const char *name;
    bool server;
    bool backup;
    // Value for the box chkBilder, which decides about copies in a local run.
    bool quellen;
    // Whether the database is treated as holding stored copies of the sources, from which a
    // missing thumbnail can be taken.
    bool serverCopies;
    QStringList onFile;   // what QuellenExport holds afterwards on the file database
    QStringList onServer; // on PostgreSQL
    bool notice;
    QStringList restored; // thumbnails written from stored copies into the archive
};

// Runs category 6 once per kind of run and compares the copies, the number of notices and the
// thumbnail put back into the archive.
TEST_P(MemberExport, SourceCopiesFollowKindServerBackupAndTheSourcesBox)
{
    const QStringList local{u("foto1.jpg"), u("foto1T.jpg")};
    const SourceCopyCase cases[] = {
        {"local", false, false, true, false, local, local, true, {}},
        {"local, box off", false, false, false, false, {}, {}, false, {}},
        {"sync", true, false, true, false, {}, {u("foto1T.jpg")}, false, {}},
        {"backup", true, true, true, false, {}, {}, false, {}},
        {"stored copies, local", false, false, true, true,
         {u("foto1.jpg"), u("foto1T.jpg"), u("plan2T.jpg")},
         {u("foto1.jpg"), u("foto1T.jpg"), u("plan2T.jpg")}, true, {}},
        {"stored copies, sync", true, false, true, true, {}, {}, false, {u("plan2T.jpg")}},
        {"stored copies, backup", true, true, true, true, {}, {}, false, {}},
    };
    writeBytes(dataPath(u("fotos/foto1.jpg")), "foto1");
    writeBytes(dataPath(u("archiv/foto1T.jpg")), "foto1 klein");
    // This file lies in neither the source folder nor the archive, so a plan2T.jpg found later can
    // only come from the copy stored in the database.
    writeBytes(dataPath(u("plan2T.jpg")), "aus der Datenbank");
    mDBHelper::setKeepsServerCopiesForTests(true);
    mDBHelper::addBLOB(dataPath(u("plan2T.jpg")), 2, mDBHelper::BlobThumbnail);
    // Source 1 gets a stored thumbnail too although it already has one in the archive, while
    // source 2 has no file at all and depends on the stored copy.
    mDBHelper::addBLOB(dataPath(u("plan2T.jpg")), 1, mDBHelper::BlobThumbnail);
    for (const SourceCopyCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Copies and the restored thumbnail of the previous case must go first, otherwise they
        // would count as results of this one.
        QDir(copyDir()).removeRecursively();
        QFile::remove(dataPath(u("archiv/plan2T.jpg")));
        mDBHelper::setKeepsServerCopiesForTests(c.serverCopies);
        frmImEx::state().chkBilder = c.quellen;
        if (c.notice)
            script({u("msgbox: OK")});
        const int from = mark();
        run({6}, kChosenOne, c.server, c.backup);
        EXPECT_EQ(filesOf(copyDir()), isPostgres() ? c.onServer : c.onFile);
        EXPECT_EQ(textsSince(from).size(), c.notice ? 1 : 0);
        EXPECT_EQ(QFile::exists(dataPath(u("archiv/plan2T.jpg"))), !c.restored.isEmpty());
        // In a local run the thumbnail goes straight into the copy folder; its content shows that
        // it was taken from the database.
        if (c.serverCopies && !c.server) {
            EXPECT_EQ(readBytes(copyDir() + u("plan2T.jpg")), QByteArray("aus der Datenbank"));
        }
    }
}

// Two sources are chosen and neither has a file on disk. The notice still appears, once and not
// per source, and the folder it names exists even though it is empty.
TEST_P(MemberExport, SourceNoticeComesOnceAlsoWhenNoFileExists)
{
    frmImEx::state().chkBilder = true;
    script({u("msgbox: OK")});
    const int from = mark();
    run({6});
    EXPECT_EQ(textsSince(from),
              QStringList{u("Die Quellen werden in den Unterordner ") + copyDir() +
                          u(" kopiert.") + kCrLf +
                          u("Dieser Ordner muss mit der Exportdatei weitergegeben werden.")});
    EXPECT_TRUE(QDir(copyDir()).exists());
    EXPECT_EQ(filesOf(copyDir()), QStringList());
}

// Source names with a folder part must not be followed, although files wait at each place such a
// name would lead to. c.jpg is the ordinary case showing that copying itself worked.
TEST_P(MemberExport, OnlyBareFileNamesAreCopied)
{
    const QString fotos = dataPath(u("fotos/"));
    QDir().mkpath(fotos + u("sub"));
    QDir().mkpath(dataPath(u("archiv/sub")));
    // Each would be reached by joining a name with a folder in it.
    writeBytes(dataPath(u("a.jpg")), "darüber");
    writeBytes(dataPath(u("aT.jpg")), "darüber");
    writeBytes(fotos + u("sub/a.jpg"), "im Unterordner");
    writeBytes(dataPath(u("archiv/sub/aT.jpg")), "klein");
    writeBytes(dataPath(u("b.jpg")), "darüber");
    execRaw(u("DELETE FROM tbQuelle"));
    const QString f = u("'") + fotos + u("'");
    // Joined with the source folder, ../a.jpg would lead to the file one level up and sub/a.jpg to
    // the one in the subfolder. The third source has no name, which leaves just the folder.
    rows(u("tbQuelle"), u("QuelleID, Laufwerk, Pfad, Name, AsgNr"),
         {u("1, '', ") + f + u(", '../a.jpg', 1"), u("2, '', ") + f + u(", 'sub/a.jpg', 1"),
          u("3, '', ") + f + u(", '', 1"), u("4, '', ") + f + u(", 'c.jpg', 1")});
    writeBytes(fotos + u("c.jpg"), "c");
    // The same check for property pictures: from the archive folder this path would reach b.jpg in
    // the folder above.
    execRaw(u("UPDATE tbFndEigenschaftenBild SET EigenschaftPicPath = '../b.jpg' WHERE "
              "AuswahlID = 500"));
    frmImEx::state().chkBilder = true;
    script({u("msgbox: OK"), u("msgbox: OK")});
    run({1, 6});
    EXPECT_EQ(filesOf(copyDir()), QStringList{u("c.jpg")});
    // A copy written under ../a.jpg would land beside the QuellenExport folder, so the target
    // folder is checked too, including subfolders.
    EXPECT_EQ(QDir(targetDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{u("QuellenExport")});
    EXPECT_EQ(QDir(copyDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{u("c.jpg")});
}

// A synchronisation takes the property pictures along even with the box off and shows no notice.
// An exchange file takes them, with a notice, when the box is ticked.
TEST_P(MemberExport, PropertyPicturesGoWithTheServerRunsAndWithTickedSources)
{
    sourceFiles();
    struct Case
    {
        const char *name;
        bool server;
        bool quellen;
        bool copied;
        bool notice;
    } const cases[] = {
        {"exchange file, sources ticked", false, true, true, true},
        {"exchange file, sources not ticked", false, false, false, false},
        {"synchronisation", true, false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(copyDir()).removeRecursively();
        frmImEx::state().chkBilder = c.quellen;
        if (c.notice)
            script({u("msgbox: OK")});
        const int from = mark();
        run({1}, kChosenOne, c.server, false);
        EXPECT_EQ(filesOf(copyDir()),
                  (c.copied ? QStringList{u("ring.jpg"), u("ringT.jpg")} : QStringList()));
        EXPECT_EQ(textsSince(from).size(), c.notice ? 1 : 0);
    }
}

// The refused copy of the first source is reported and answered with continue; the thumbnail of
// the second source and the later member Besprechung.xml must still appear.
TEST_P(MemberExport, FailedCopyIsReportedAndTheNextSourceIsStillCopied)
{
    sourceFiles();
    // A folder where the copy of foto1.jpg should go cannot be replaced.
    QDir().mkpath(copyDir() + u("foto1.jpg"));
    frmImEx::state().chkBilder = true;
    // The notice comes before the copying starts, so its answer is queued ahead of the one for the
    // error.
    script({u("msgbox: OK"), u("error: 1")});
    const int from = mark();
    run({6});
    EXPECT_EQ(kindsSince(from), (QStringList{u("msgbox"), u("error")}));
    EXPECT_TRUE(QFileInfo(copyDir() + u("foto1.jpg")).isDir());
    EXPECT_EQ(readBytes(copyDir() + u("plan2T.jpg")), QByteArray("plan2 klein"));
    EXPECT_TRUE(QFile::exists(exportDir() + u("Besprechung.xml")));
}

// Each member read back as the import reads it holds the rows of its query.
TEST_P(MemberExport, MembersOpenAgainWithTheRowsOfTheirQueries)
{
    execRaw(u("UPDATE tbBefund SET lastChange = '2025-03-04 05:06:07' WHERE BfnID = 10"));
    // The picture box is left off, so no notice appears and no answer has to be queued.
    run({-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    for (const ExpectedMember &e : kChosenRows) {
        SCOPED_TRACE(e.file);
        // Opens the member with the program's own reader, not the test's, so writer and reader are
        // checked against each other on the same key lists.
        Recordset rs = RowsetXml::open(exportDir() + QString::fromUtf8(e.file));
        const QStringList cols = QString::fromUtf8(e.columns).split(QLatin1Char('/'));
        QStringList keys;
        for (; !rs.isEOF(); rs.moveNext()) {
            QStringList parts;
            for (const QString &c : cols)
                parts << rs.field(c).toString();
            keys << parts.join(QLatin1Char('/'));
        }
        EXPECT_EQ(sortedKeys(keys), sortedKeys(splitKeys(e.keys)));
    }
    Recordset features = RowsetXml::open(exportDir() + u("Befund.xml"));
    // The checks below sit inside conditions in a loop. Without these marks a member lacking one
    // of the two features would pass unnoticed.
    bool seen10 = false;
    bool seen11 = false;
    for (; !features.isEOF(); features.moveNext()) {
        const qint64 id = features.field(u("BfnID")).toLongLong();
        if (id == 10) {
            seen10 = true;
            EXPECT_EQ(features.field(u("BfnMemo")).toString(),
                      u("Grube mit Holzkohle,\r\nVerfärbung ä ö ü ß"));
            EXPECT_EQ(features.field(u("LastChange")).toDateTime(),
                      QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7)));
            EXPECT_EQ(features.field(u("mGUID")).toString(),
                      scalarRaw(u("SELECT mGUID FROM tbBefund WHERE BfnID = 10")).toString());
        } else if (id == 11) {
            seen11 = true;
            // isText() holds for the empty number while isNull() holds for the missing memo;
            // toString() alone would not tell the two apart.
            EXPECT_TRUE(features.field(u("BfnNr")).isText());
            EXPECT_EQ(features.field(u("BfnNr")).toString(), QString());
            EXPECT_TRUE(features.field(u("BfnMemo")).isNull());
        }
    }
    EXPECT_TRUE(seen10 && seen11);
}

} // namespace
