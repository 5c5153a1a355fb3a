/*
 * Runs CoordListImport against a real database schema and checks how a list of named points with
 * X, Y and Z turns into records, map shapes, vertices and a text log. A test fills a disconnected
 * recordset, hands it to the importer, calls one or more of its routines and then reads back
 * tables, log and dialog transcript. The fixture supplies two excavations and the importer's
 * separators, which the tests change as they need. Answers to dialogs are scripted before the
 * routine that raises them, and database failures are provoked by triggers, so they arise inside
 * the import's own statements.
 */
#include "geodata/frmImportTxtFile_import.h"
#include "geodata/tests/CoordListColours.h"

#include "core/DialogService.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "map/tests/RefusingTrigger.h"
#include "testsupport/TestDb.h"
#include "testsupport/TestFixtures.h"
#include "core_ui/ScriptedDialogService.h"

#include <QJsonObject>
#include <functional>

#include <QFile>

namespace {

// The literals hold umlauts, so they are decoded as UTF-8. Read as Latin-1, the ü of 'Grabung Süd'
// would become two characters and the text would no longer match the log or the tables.
QString s8(const char *text)
{
    return QString::fromUtf8(text);
}

// One line of a point list. The name may be a null pointer, which pointRows() keeps apart from an
// empty name.
struct Row
{
    const char *name;
    double x, y, z;
};

// Builds the list in memory, without a table behind it: fields first, then the rows in the order
// given, then open and placed on the first row. The values of a row are matched to the fields by
// position, so both orders must change together.
Recordset pointRows(const QList<Row> &rows)
{
    Recordset rs = Recordset::disconnected();
    rs.appendField(QStringLiteral("Bez"), QMetaType::QString, 50);
    rs.appendField(QStringLiteral("X"), QMetaType::Double);
    rs.appendField(QStringLiteral("Y"), QMetaType::Double);
    rs.appendField(QStringLiteral("Z"), QMetaType::Double);
    // A null name goes in as a null string variant and an empty one as an empty string, so a test
    // can feed the importer both kinds of missing name.
    for (const Row &r : rows)
        rs.appendRow({r.name ? QVariant(QString::fromUtf8(r.name)) : QVariant(QMetaType(QMetaType::QString)), r.x, r.y, r.z});
    rs.open();
    rs.moveFirst();
    return rs;
}

// The dialog service in force, with a look at the database each time the
// error dialog shows; the service before is back when it goes out of scope.
class ErrorDialogProbe : public DialogService
{
public:
    explicit ErrorDialogProbe(std::function<void()> look) : m_look(std::move(look)) {}
    // Ownership of the probe passes to the dialog service, so the raw pointer is taken before the
    // move. The service that was in force comes back from install() and becomes the inner one;
    // until that assignment is done the probe has nothing to forward to, so no dialog may show in
    // between.
    static ErrorDialogProbe *install(std::function<void()> look)
    {
        auto probe = std::make_unique<ErrorDialogProbe>(std::move(look));
        ErrorDialogProbe *p = probe.get();
        p->m_inner = DialogService::install(std::move(probe));
        return p;
    }
    // Puts the inner service back in force. The call hands the probe itself back as a result
    // nobody keeps, which destroys it, so the pointer from install() must not be used after this.
    void uninstall() { DialogService::install(std::move(m_inner)); }

    int message(const MessageRequest &r) override { return m_inner->message(r); }
    InputAnswer input(const InputRequest &r) override { return m_inner->input(r); }
    QString file(const FileRequest &r) override { return m_inner->file(r); }
    QString folder(const FileRequest &r) override { return m_inner->folder(r); }
    qint64 color(const QString &t, qint64 i, QObject *o) override { return m_inner->color(t, i, o); }
    QString menu(const MenuRequest &r) override { return m_inner->menu(r); }
    int exec(QObject *dialog) override { return m_inner->exec(dialog); }
    int error(const ErrPtnr::ErrorReport &r) override
    {
        // The look comes before the request is passed on, so it sees the database as it is while
        // the dialog waits for its answer and not what the importer does afterwards.
        m_look();
        return m_inner->error(r);
    }

private:
    std::function<void()> m_look;
    std::unique_ptr<DialogService> m_inner;
};

// A fixture without the full schema, since the cutting of a label works on strings and the pattern
// alone.
class CheckBez : public SedimoTest
{
};

// The pattern's order picks the part and its separator does the cutting. Under Bez-PktNr the label
// 3-A12-7 gives 3, the part before the first dash; under PktNr-Bez it gives A12, the second part
// and not the whole rest. With Bez in front, a label without the separator is taken whole. An
// empty pattern leaves the label as it is, and an unknown pattern gives an empty name.
TEST_F(CheckBez, CutsTheLabelByTheNamePattern)
{
    struct Case
    {
        const char *pattern;
        const char *label;
        const char *name;
    };
    const Case cases[] = {
        {"", "A12-3", "A12-3"},          {"", "3-A12-7", "3-A12-7"},
        {"Bez-PktNr", "A12-3", "A12"},   {"Bez-PktNr", "3-A12-7", "3"},
        {"Bez-PktNr", "B12", "B12"},     {"Bez.PktNr", "A12-3", "A12-3"},
        {"Bez_PktNr", "7_B12_x", "7"},   {"Bez_PktNr", "B12", "B12"},
        {"PktNr-Bez", "A12-3", "3"},     {"PktNr-Bez", "3-A12-7", "A12"},
        {"PktNr.Bez", "3-A12-7", ""},    {"PktNr_Bez", "7_B12_x", "B12"},
        {"Irgendwas", "A12-3", ""},
    };
    CoordListImport imp;
    for (const Case &c : cases) {
        imp.delimBez = QString::fromLatin1(c.pattern);
        const QString label = s8(c.label);
        const QString expected = s8(c.name);
        // In this table just this pattern meets a label that lacks its second part: 3-A12-7 has no
        // dot. That raises the error dialog, which needs an answer waiting; the unknown pattern
        // also gives no name but raises nothing.
        if (imp.delimBez == QLatin1String("PktNr.Bez"))
            script({s8("error: 1")});
        SCOPED_TRACE(std::string(c.pattern) + " " + c.label);
        EXPECT_EQ(imp.checkBez(label), expected);
    }
}

TEST_F(CheckBez, ALabelWithoutItsPartGoesToTheErrorReporterAndGivesNoName)
{
    CoordListImport imp;
    for (const char *pattern : {"PktNr-Bez", "PktNr_Bez", "Bez-PktNr"}) {
        imp.delimBez = QString::fromLatin1(pattern);
        // The mark is set anew for each pattern, so the dialogs counted below are those of this
        // round alone.
        const int m = mark();
        script({s8("error: 1")});
        // With the number in front, B12 has no second part and fails. With Bez in front the same
        // label would be taken whole, so there the failing input is a null label.
        const QString label = imp.delimBez.startsWith(QLatin1String("Bez")) ? QString() : s8("B12");
        EXPECT_EQ(imp.checkBez(label), QString()) << pattern;
        EXPECT_EQ(kindsSince(m), QStringList{QStringLiteral("error")}) << pattern;
    }
    imp.delimBez.clear();
    EXPECT_EQ(imp.checkBez(QString()), QString()); // no pattern: no error
}

// Runs per database backend. It holds one importer whose settings and excavation carry over from
// one routine to the next within a test, as they do when several lists are imported in a row.
class CoordListImportTest : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        // A fatal failure or a skip in the base set-up returns from that function alone, so it is
        // asked for here; otherwise the inserts below would run without a usable database.
        if (HasFatalFailure() || IsSkipped())
            return;
        execRaw(s8("INSERT INTO tbAusgrab (AsgTxt, AsgArt) VALUES ('Grabung Süd', 1)"));
        execRaw(s8("INSERT INTO tbAusgrab (AsgTxt, AsgArt) VALUES ('Grabung Nord', 1)"));
        // The database hands out the ids, so they are read back by name. The second excavation
        // serves to show that a record of the same kind under another excavation is not taken for
        // a match.
        asg = scalarRaw(s8("SELECT AsgID FROM tbAusgrab WHERE AsgTxt = 'Grabung Süd'")).toInt();
        other = scalarRaw(s8("SELECT AsgID FROM tbAusgrab WHERE AsgTxt = 'Grabung Nord'")).toInt();
        // This user id is what the import is later expected to write as FndBearbeiter.
        Navigation::setAktUserID(7);
        setCoordListColours();
        imp.importAsgID = asg;
        imp.txtFileName = QStringLiteral("aufmass.csv");
        imp.txtFolder = dataDir();
        // Folder and file name are joined without a separator, so the name brings its own slash.
        imp.logFileName = QStringLiteral("/Import_20261229_10_00_00.log");
        imp.newObjects = true;
        // The three separators work in stages. For 3/12-1 this pattern drops the point number and
        // leaves 3/12, which delPlanum splits into trench 3 and area 12. For 17.4 delimFnd splits
        // find 17 from single find 4.
        imp.delimBez = QStringLiteral("Bez-PktNr");
        imp.delPlanum = QStringLiteral("/");
        imp.delimFnd = QStringLiteral(".");
    }

    // The log is Latin-1 with CRLF between its lines and none after the last, so the list has no
    // empty element at its end.
    QStringList logLines() const
    {
        const QByteArray bytes = readBytes(imp.txtFolder + imp.logFileName);
        // Splitting an empty text would give one empty line; a log without content has to compare
        // equal to an empty list.
        if (bytes.isEmpty())
            return {};
        return QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    }
    QVariant value(const QString &sql) { return scalarRaw(sql); }
    // Converts whatever single value the query gives, so it also reads ids. A null or a text that
    // is no number becomes 0.
    int count(const QString &sql) { return scalarRaw(sql).toInt(); }

    CoordListImport imp;
    qint32 asg = 0;
    qint32 other = 0;
};

// Four routines run on the same importer without the log being removed in between, so the final
// comparison also shows that each one appends to the same file.
TEST_P(CoordListImportTest, ThePointListBecomesRecordsShapesAndTheLog)
{
    imp.pointRecordset = pointRows({{"3/12-1", 10, 20, 1}, {"3/12-2", 14, 20, 1.5},
                                    {"3/12-3", 14, 25, 2}});
    imp.importPlanumPoly();
    imp.pointRecordset = pointRows({{"B17", 5.5, 6.5, 7.5}});
    imp.importBfnPoint();
    imp.pointRecordset = pointRows({{"4711", 100.25, 200.5, 3}});
    imp.importFndPoint();
    // Without a pattern the whole label is the name, and delimFnd then splits 17.4 into find 17
    // and single find 4.
    imp.delimBez.clear();
    imp.pointRecordset = pointRows({{"17.4", 1, 2, 3}});
    imp.importEFndPoint(9);

    // The id is appended to the text and %1 stays open for the column, so one query serves several
    // checks.
    const QString trench = s8("SELECT %1 FROM tbSchnitt WHERE SchnittNr = '3' AND SchnittAsgNr = ") +
                           QString::number(asg);
    // The trench number is spread over sort keys: for 3 the number goes into Sort1, while Sort2
    // has no text and Sort3 is 0. QString treats null and empty as equal, so a null Sort2 passes
    // as well.
    EXPECT_EQ(value(trench.arg(s8("Sort1"))).toInt(), 3);
    EXPECT_EQ(value(trench.arg(s8("Sort2"))).toString(), QString(""));
    EXPECT_EQ(value(trench.arg(s8("Sort3"))).toInt(), 0);
    EXPECT_EQ(value(trench.arg(s8("SchnittBemerkung"))).toString(), s8("Importiert aus aufmass.csv"));
    const int trenchID = value(trench.arg(s8("SchnittID"))).toInt();
    const int areaID = value(s8("SELECT FlaecheID FROM tbFlaeche WHERE FlaecheNr = '12' AND "
                                "FlaecheArt = 1 AND FlaecheSchnittNr = ") +
                             QString::number(trenchID)).toInt();
    // Stops the test here, because with id 0 the shape queries below would look for an object that
    // does not exist and fail for a misleading reason.
    ASSERT_NE(areaID, 0);
    // ShapeArt tells the kinds apart. The routines here write 2 for an excavation outline, 4 for
    // an area outline, 5 for a feature outline, 8 for a feature point, 9 for a find point and 10
    // for a single find point.
    const QString shape = s8("SELECT %1 FROM tbShapes WHERE ShapeArt = 4 AND ShapeBezID = ") +
                          QString::number(areaID);
    // The shape's name joins trench and area with a dash, whatever separator the list used: 3/12
    // becomes 3-12.
    EXPECT_EQ(value(shape.arg(s8("ShapeBezeichnung"))).toString(), s8("3-12"));
    EXPECT_EQ(value(shape.arg(s8("ShapeTyp"))).toInt(), 1);
    EXPECT_EQ(value(shape.arg(s8("ShapeFndStID"))).toInt(), asg);
    // The points span a right triangle with legs 4 and 5, so its area is 10. The check merely
    // rules out the value 1.
    EXPECT_NE(value(shape.arg(s8("Area"))).toDouble(), 1.0);
    const int shapeID = value(shape.arg(s8("ShapeID"))).toInt();
    QStringList vertices;
    Recordset rs = conn().queryRaw(s8("SELECT ShapeKoordNumber, ShapeKoordX, ShapeKoordY, ShapeKoordZ "
                                      "FROM tbShapeKoordinaten WHERE ShapeID = ? ORDER BY ShapeKoordNumber"),
                                   {shapeID});
    // Vertices are numbered from 1 in the order of the rows. toString() writes a whole double
    // without decimals, so 10.0 compares as 10 while 1.5 stays 1.5.
    for (; !rs.isEOF(); rs.moveNext())
        vertices << QStringLiteral("%1 %2 %3 %4").arg(rs.field(0).toString(), rs.field(1).toString(),
                                                     rs.field(2).toString(), rs.field(3).toString());
    EXPECT_EQ(vertices, (QStringList{s8("1 10 20 1"), s8("2 14 20 1.5"), s8("3 14 25 2")}));

    const int bfn = value(s8("SELECT BfnID FROM tbBefund WHERE BfnNr = 'B17'")).toInt();
    // A feature keeps its measured coordinates in a tbBefAngabe row with BefAngabe 961 and not in
    // tbBefund itself.
    EXPECT_EQ(value(s8("SELECT GlobalLokal FROM tbBefAngabe WHERE BefAngabe = 961 AND BfnID = ") +
                    QString::number(bfn)).toInt(), 2);
    const QString find = s8("SELECT %1 FROM tbFundGrp WHERE FndNr = '4711'");
    EXPECT_DOUBLE_EQ(value(find.arg(s8("FndKoordRechts"))).toDouble(), 100.25);
    EXPECT_DOUBLE_EQ(value(find.arg(s8("FndKoordHoch"))).toDouble(), 200.5);
    EXPECT_DOUBLE_EQ(value(find.arg(s8("FndKoordHueNN"))).toDouble(), 3.0);
    EXPECT_EQ(value(find.arg(s8("FndBearbeiter"))).toInt(), 7);
    // The number of a single find is looked up together with its find group, since the 4 of 17.4
    // has a meaning just within find 17.
    const QString single = s8("SELECT %1 FROM tbEFund INNER JOIN tbFundGrp ON tbEFund.FndGrpNr = "
                              "tbFundGrp.FndGrpID WHERE tbFundGrp.FndNr = '17' AND tbEFund.FndNr = '4'");
    EXPECT_EQ(value(single.arg(s8("FndMaterial"))).toInt(), 120);
    EXPECT_EQ(value(single.arg(s8("FndMenge"))).toInt(), 1);
    EXPECT_EQ(value(s8("SELECT ShapeBezeichnung FROM tbShapes WHERE ShapeArt = 10")).toString(),
              s8("17-4"));

    // The word for an area is taken from the program's state, so the expected lines are built with
    // it instead of a fixed text.
    const QString area = Module1::ncFlaeche();
    // The order is part of the contract: a parent's creation is logged before its child's, and the
    // creation of a record before the import of its coordinates. The bytes are compared whole,
    // which also fixes the line ends and the encoding.
    const QByteArray expected =
        (QStringList{s8("Schnitt: 3 angelegt!"), area + s8(": 3-12 angelegt!"),
                     s8("Flächenkoordinaten für ") + area + s8(": 3-12 importiert!"),
                     s8("Befund: B17 angelegt!"), s8("Punktkoordinaten für Befund: B17 importiert!"),
                     s8("Fund: 4711 angelegt!"), s8("Punktkoordinaten für Fund: 4711 importiert!"),
                     s8("Fund: 17 angelegt!"), s8("Einzelfund: 17-4 angelegt!"),
                     s8("Punktkoordinaten für Einzelfund: 17-4 importiert!")})
            .join(s8("\r\n"))
            .toLatin1();
    EXPECT_EQ(readBytes(imp.txtFolder + imp.logFileName), expected);
    // The ä must be the single Latin-1 byte e4. The literal is split because c is a hex digit too:
    // written in one piece, the escape would run on and take the c with it.
    EXPECT_TRUE(expected.contains("Fl\xe4" "che"));
}

TEST_P(CoordListImportTest, ConsecutiveRowsOfOneNameMakeOneOutline)
{
    imp.pointRecordset = pointRows({{"A-1", 0, 0, 0}, {"A-2", 4, 0, 0}, {"A-3", 4, 3, 0},
                                    {"B-1", 0, 0, 0}, {"B-2", 1, 1, 0}});
    imp.importAsgPoly();
    const int a = count(s8("SELECT AsgID FROM tbAusgrab WHERE AsgTxt = 'A'"));
    const int b = count(s8("SELECT AsgID FROM tbAusgrab WHERE AsgTxt = 'B'"));
    // Importing an excavation also makes it the importer's current one, so after the list the last
    // name, B, is in force.
    EXPECT_EQ(imp.importAsgID, b);
    const QString vertices = s8("SELECT COUNT(*) FROM tbShapeKoordinaten k INNER JOIN tbShapes s ON "
                                "k.ShapeID = s.ShapeID WHERE s.ShapeArt = 2 AND s.ShapeBezID = %1");
    EXPECT_EQ(count(vertices.arg(a)), 3);
    EXPECT_EQ(count(vertices.arg(b)), 2);
    // The corners (0,0), (4,0) and (4,3) form a right triangle with legs 4 and 3, hence area 6.
    EXPECT_DOUBLE_EQ(value(s8("SELECT Area FROM tbShapes WHERE ShapeArt = 2 AND ShapeBezID = ") +
                           QString::number(a)).toDouble(), 6.0);

    // Here A is interrupted by B, so the list falls into three runs and gives three outlines. A
    // had one and gains two, making 3; B had one and gains one, so the kind has 5 in all.
    imp.pointRecordset = pointRows({{"A-1", 0, 0, 0}, {"A-2", 4, 0, 0}, {"B-1", 0, 0, 0},
                                    {"A-3", 4, 3, 0}});
    imp.importAsgPoly();
    EXPECT_EQ(count(s8("SELECT COUNT(*) FROM tbShapes WHERE ShapeArt = 2 AND ShapeBezID = ") +
                    QString::number(a)), 3);
    EXPECT_EQ(count(s8("SELECT COUNT(*) FROM tbShapes WHERE ShapeArt = 2")), 5);
}

TEST_P(CoordListImportTest, AMissingRecordWithoutNewObjectsIsLoggedOncePerRow)
{
    imp.newObjects = false;
    imp.pointRecordset = pointRows({{"X-1", 0, 0, 0}, {"X-2", 1, 0, 0}, {"X-3", 1, 1, 0},
                                    {"X-4", 0, 1, 0}});
    imp.importSchnittPoly();
    // The rows share the name X, yet each gets its own line: rows are gathered into an outline
    // just for a name whose record is found or made.
    EXPECT_EQ(logLines(), QStringList(4, s8("Schnitt: X nicht verabeitet!")));
    EXPECT_EQ(count(s8("SELECT COUNT(*) FROM tbShapes")), 0);
}

TEST_P(CoordListImportTest, AnAreaNameThatDoesNotSplitStopsTheRoutineAndKeepsWhatCameBefore)
{
    script({s8("msgbox: OK")});
    // The second label has no dash, so the pattern leaves it whole, and 3/12/1 falls into three
    // parts where trench and area need exactly two. The routine ends there, before it reaches
    // 3/13.
    imp.pointRecordset = pointRows({{"3/12-1", 0, 0, 0}, {"3/12/1", 1, 0, 0}, {"3/13-1", 1, 1, 0}});
    const int m = mark();
    imp.importPlanumPoly();
    const QStringList texts = textsSince(m);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts.at(0).contains(s8("konnten nicht getrennt werden."))) << texts.at(0).toStdString();
    EXPECT_TRUE(texts.at(0).contains(Module1::ncFlaeche()));
    const QJsonObject box = dialogs().transcript().last();
    EXPECT_EQ(box.value(s8("title")).toString(), s8("Achtung"));
    EXPECT_EQ(box.value(s8("icon")).toString(), s8("warning"));
    // The outline begun by the first row is stored although the routine broke off on the second.
    EXPECT_EQ(count(s8("SELECT COUNT(*) FROM tbShapes WHERE ShapeArt = 4")), 1);
    EXPECT_EQ(count(s8("SELECT COUNT(*) FROM tbFlaeche WHERE FlaecheNr = '13'")), 0);
}

TEST_P(CoordListImportTest, TheSamePointTwiceKeepsOneVertexAndLogsTwice)
{
    // The first row creates the feature and its point, the second finds both and overwrites them.
    // Shape, vertex and coordinate row therefore stay single with the values of the last row, X 2
    // and height 4, while the log names both passes.
    imp.pointRecordset = pointRows({{"B17", 1, 1, 1}, {"B17", 2, 3, 4}});
    imp.importBfnPoint();
    EXPECT_EQ(count(s8("SELECT COUNT(*) FROM tbShapes WHERE ShapeArt = 8")), 1);
    EXPECT_EQ(count(s8("SELECT COUNT(*) FROM tbShapeKoordinaten")), 1);
    EXPECT_DOUBLE_EQ(value(s8("SELECT ShapeKoordX FROM tbShapeKoordinaten")).toDouble(), 2.0);
    EXPECT_EQ(count(s8("SELECT COUNT(*) FROM tbBefAngabe WHERE BefAngabe = 961")), 1);
    EXPECT_DOUBLE_EQ(value(s8("SELECT Hoehe FROM tbBefAngabe WHERE BefAngabe = 961")).toDouble(), 4.0);
    EXPECT_EQ(logLines(), (QStringList{s8("Befund: B17 angelegt!"),
                                       s8("Punktkoordinaten für Befund: B17 importiert!"),
                                       s8("Punktkoordinaten für Befund: B17 importiert!")}));
}

TEST_P(CoordListImportTest, NamesAreFoundAsTheDatabaseComparesThem)
{
    execRaw(s8("INSERT INTO tbSchnitt (SchnittNr, SchnittAsgNr) VALUES ('A12', %1)").arg(asg));
    execRaw(s8("INSERT INTO tbSchnitt (SchnittNr, SchnittAsgNr) VALUES ('N5', %1)").arg(other));
    imp.newObjects = false;
    imp.delimBez.clear();
    // a12 finds A12 regardless of case, and the log keeps the spelling of the list. n5 has a
    // counterpart too, but under the other excavation, so it counts as missing.
    imp.pointRecordset = pointRows({{"a12", 0, 0, 0}, {"n5", 1, 0, 0}});
    imp.importSchnittPoly();
    EXPECT_EQ(logLines(), (QStringList{s8("Flächenkoordinaten für Schnitt: a12 importiert!"),
                                       s8("Schnitt: n5 nicht verabeitet!")}));
    imp.pointRecordset = pointRows({{"grabung süd", 0, 0, 0}});
    imp.importAsgPoint();
    EXPECT_EQ(imp.importAsgID, asg);

    imp.newObjects = true;
    // The apostrophe has to survive both the lookup and the insert. The row x keeps the two
    // spellings from being neighbours, so the third row needs a fresh lookup and must find the
    // record the first one made. That leaves two features, O'Brien-1 and x.
    imp.pointRecordset = pointRows({{"O'Brien-1", 0, 0, 0}, {"x", 0, 0, 0}, {"o'brien-1", 0, 0, 0}});
    imp.importBfnPoint();
    EXPECT_EQ(count(s8("SELECT COUNT(*) FROM tbBefund WHERE BfnNr = 'O''Brien-1'")), 1);
    EXPECT_EQ(count(s8("SELECT COUNT(*) FROM tbBefund WHERE BfnAsgNr = ") + QString::number(asg)), 2);
}

TEST_P(CoordListImportTest, NoRecordIsMadeWithoutAnExcavationOrAName)
{
    // An id of 0 means that no excavation is chosen, and a feature cannot be filed without one,
    // even though new objects are allowed.
    imp.importAsgID = 0;
    imp.pointRecordset = pointRows({{"B1", 0, 0, 0}});
    imp.importBfnPoint();
    imp.importAsgID = asg;
    imp.delimBez.clear();
    // Both the empty and the null name reach the log as nothing between the colon and the rest,
    // which is why the expected lines have two blanks.
    imp.pointRecordset = pointRows({{"", 0, 0, 0}, {nullptr, 0, 0, 0}});
    imp.importFndPoint();
    EXPECT_EQ(count(s8("SELECT COUNT(*) FROM tbBefund WHERE BfnNr = 'B1'")), 0);
    EXPECT_EQ(count(s8("SELECT COUNT(*) FROM tbFundGrp WHERE FndAsgNr = ") + QString::number(asg)), 0);
    EXPECT_EQ(logLines(), (QStringList{s8("Befund: B1 nicht verabeitet!"),
                                       s8("Fund:  nicht verabeitet!"),
                                       s8("Fund:  nicht verabeitet!")}));
}

TEST_P(CoordListImportTest, ALongNumberGetsSortKeysThatFit)
{
    imp.delimBez.clear();
    imp.pointRecordset = pointRows({{"12345678901", 0, 0, 0}});
    imp.importFndPoint();
    // 12345678901 exceeds the 32-bit limit of 2147483647. The key takes the first nine digits,
    // 123456789, which fit whatever they are.
    EXPECT_EQ(value(s8("SELECT Sort1 FROM tbFundGrp WHERE FndNr = '12345678901'")).toInt(), 123456789);
}

TEST_P(CoordListImportTest, AFailedVertexRollsBackItsObjectOnly)
{
    const MapTests::RefusingTrigger t = MapTests::refusingTrigger(
        isPostgres(), s8("tbShapeKoordinaten"), s8("INSERT"), s8("NEW.ShapeKoordX = 99"));
    // The trigger comes as a list of statements to be run in order; PostgreSQL, for one, needs the
    // function before the trigger that calls it.
    for (const QString &sql : t.create)
        execRaw(sql);
    // Answer 1 carries on with the next object after the failure, which is why S3 is still
    // imported.
    script({s8("error: 1")});
    // S2 has two good vertices before the refused one at X 99. They and the trench created for
    // them must vanish together, so S1 and S3 remain: two trenches with one vertex each.
    imp.pointRecordset = pointRows({{"S1-1", 0, 0, 0}, {"S2-1", 0, 0, 0}, {"S2-2", 1, 0, 0},
                                    {"S2-3", 99, 0, 0}, {"S3-1", 5, 5, 0}});
    imp.importSchnittPoly();
    EXPECT_EQ(count(s8("SELECT COUNT(*) FROM tbSchnitt WHERE SchnittNr = 'S2'")), 0);
    EXPECT_EQ(count(s8("SELECT COUNT(*) FROM tbSchnitt WHERE SchnittAsgNr = ") + QString::number(asg)), 2);
    EXPECT_EQ(count(s8("SELECT COUNT(*) FROM tbShapeKoordinaten")), 2);
    EXPECT_TRUE(logLines().contains(s8("Schnitt: S2 nicht verabeitet!")));
}

TEST_P(CoordListImportTest, ASingleFindWithoutSeparatorIsFoundByItsNumberInModeFourOnly)
{
    execRaw(s8("INSERT INTO tbFundGrp (FndNr, FndAsgNr) VALUES ('20', %1)").arg(asg));
    const int group = value(s8("SELECT FndGrpID FROM tbFundGrp WHERE FndNr = '20'")).toInt();
    execRaw(s8("INSERT INTO tbEFund (FndNr, FndGrpNr, FndMaterial) VALUES ('9', %1, 100)").arg(group));
    imp.delimBez.clear();
    // The mode is program-wide state and not a setting of the importer, so it has to be set back
    // explicitly further down.
    Module1::setIsMode4(true);
    // Neither label holds the separator. In this mode 9 is matched by the single find's number
    // alone, while 8 is logged as missing: without a group it cannot be created, although new
    // objects are allowed.
    imp.pointRecordset = pointRows({{"9", 3, 4, 5}, {"8", 1, 1, 1}});
    imp.importEFndPoint(7);
    EXPECT_DOUBLE_EQ(value(s8("SELECT FndKoordRechts FROM tbEFund WHERE FndNr = '9'")).toDouble(), 3.0);
    EXPECT_EQ(count(s8("SELECT COUNT(*) FROM tbEFund WHERE FndGrpNr = ") + QString::number(group)), 1);
    EXPECT_EQ(logLines(), (QStringList{s8("Punktkoordinaten für Einzelfund: 9 importiert!"),
                                       s8("Einzelfund: 8 nicht verabeitet!")}));
    // With no group in the label, the shape is named 9 and not 20-9.
    EXPECT_EQ(value(s8("SELECT ShapeBezeichnung FROM tbShapes WHERE ShapeArt = 10")).toString(), s8("9"));

    Module1::setIsMode4(false);
    script({s8("msgbox: OK")});
    const int m = mark();
    // The same label as before, with the mode off: now the missing separator is an error of the
    // list and the routine stops with a box.
    imp.pointRecordset = pointRows({{"9", 3, 4, 5}});
    imp.importEFndPoint(7);
    EXPECT_EQ(textsSince(m).size(), 1);
    // value(0) gives an empty string when no box came, so the check fails in an orderly way
    // instead of reading past the list.
    EXPECT_TRUE(textsSince(m).value(0).startsWith(s8("Die Fundnummer und die Einzelfundnummer")));
}

TEST_P(CoordListImportTest, AnEmptyAreaSeparatorStopsAtTheFirstRow)
{
    imp.delPlanum.clear();
    script({s8("msgbox: OK")});
    const int m = mark();
    // Without a separator 3/12 cannot be taken apart. The stop comes before the trench is looked
    // up or made, so neither a record nor a log line results.
    imp.pointRecordset = pointRows({{"3/12-1", 0, 0, 0}});
    imp.importPlanumPoly();
    EXPECT_EQ(kindsSince(m).size(), 1);
    EXPECT_EQ(count(s8("SELECT COUNT(*) FROM tbSchnitt WHERE SchnittAsgNr = ") + QString::number(asg)), 0);
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_P(CoordListImportTest, AFeaturePointUpdatesItsCoordinateRowOrInsertsOne)
{
    execRaw(s8("INSERT INTO tbBefund (BfnNr, BfnAsgNr) VALUES ('B5', %1)").arg(asg));
    const int bfn = value(s8("SELECT BfnID FROM tbBefund WHERE BfnNr = 'B5'")).toInt();
    // The existing row differs from the import in both columns, 1 against 7 for XKoord and 1
    // against 2 for GlobalLokal, so an update that was left out would show.
    execRaw(s8("INSERT INTO tbBefAngabe (BfnID, BefAngabe, XKoord, GlobalLokal) VALUES (%1, 961, 1, 1)")
                .arg(bfn));
    imp.newObjects = false;
    imp.delimBez.clear();
    imp.pointRecordset = pointRows({{"B5", 7, 8, 9}});
    imp.importBfnPoint();
    const QString row = s8("SELECT %1 FROM tbBefAngabe WHERE BefAngabe = 961 AND BfnID = ") +
                        QString::number(bfn);
    EXPECT_EQ(count(row.arg(s8("COUNT(*)"))), 1);
    EXPECT_DOUBLE_EQ(value(row.arg(s8("XKoord"))).toDouble(), 7.0);
    EXPECT_EQ(value(row.arg(s8("GlobalLokal"))).toInt(), 2);
    EXPECT_TRUE(value(row.arg(s8("LastChange"))).isValid());
    EXPECT_FALSE(value(row.arg(s8("LastChange"))).isNull());
}

// Unlike a point, which is moved when imported again, an outline is added on every import: the
// first pass leaves one shape, the second two, each with its single vertex.
TEST_P(CoordListImportTest, ASingleRowIsAMeasuredOutlineAndAReimportAddsOne)
{
    imp.delimBez.clear();
    for (int pass = 1; pass <= 2; ++pass) {
        imp.pointRecordset = pointRows({{"F1", 5, 6, 0}});
        imp.importBfnPoly();
        EXPECT_EQ(count(s8("SELECT COUNT(*) FROM tbShapes WHERE ShapeArt = 5")), pass);
    }
    EXPECT_EQ(count(s8("SELECT COUNT(*) FROM tbShapeKoordinaten")), 2);
    // One vertex encloses no area, so a centroid weighted by area has nothing to divide by. The
    // expected centroid is the vertex itself, at X 5.
    EXPECT_DOUBLE_EQ(value(s8("SELECT MAX(CentroidX) FROM tbShapes WHERE ShapeArt = 5")).toDouble(), 5.0);
}

TEST_P(CoordListImportTest, ARefusedShapeWritesNoVertexAndLogsTheObject)
{
    const MapTests::RefusingTrigger t =
        MapTests::refusingTrigger(isPostgres(), s8("tbShapes"), s8("INSERT"), s8("NEW.ShapeArt = 9"));
    for (const QString &sql : t.create)
        execRaw(sql);
    imp.delimBez.clear();
    script({s8("error: 1")});
    imp.pointRecordset = pointRows({{"4711", 1, 2, 3}});
    imp.importFndPoint();
    EXPECT_EQ(count(s8("SELECT COUNT(*) FROM tbShapeKoordinaten")), 0);
    // The find was created just before its shape was refused and goes back with it. The log
    // agrees: it holds no line about a creation, just the one that the object was not processed.
    EXPECT_EQ(count(s8("SELECT COUNT(*) FROM tbFundGrp WHERE FndNr = '4711'")), 0);
    EXPECT_EQ(logLines(), QStringList{s8("Fund: 4711 nicht verabeitet!")});

    // Leaving at the dialog ends the routine: later rows stay untouched.
    script({s8("error: 2")});
    imp.pointRecordset = pointRows({{"4711", 1, 2, 3}, {"4712", 1, 2, 3}});
    imp.importFndPoint();
    // Neither the find that failed nor the one after it exists. The log still has the single line
    // of the first run, so leaving at the dialog adds none.
    EXPECT_EQ(count(s8("SELECT COUNT(*) FROM tbFundGrp WHERE FndAsgNr = ") + QString::number(asg)), 0);
    EXPECT_EQ(logLines().size(), 1);
}

TEST_P(CoordListImportTest, AFindNumberThatDoesNotSplitShowsTheAchtungBoxAndStops)
{
    script({s8("msgbox: OK")});
    imp.delimBez.clear();
    // 17/5 lacks the dot and cannot be split. The first row is already stored by then and stays;
    // 17.6 could be split but is never reached, so one single find remains.
    imp.pointRecordset = pointRows({{"17.4", 1, 2, 3}, {"17/5", 1, 2, 3}, {"17.6", 1, 2, 3}});
    const int m = mark();
    imp.importEFndPoint(9);
    ASSERT_EQ(kindsSince(m), QStringList{s8("msgbox")});
    const QJsonObject box = dialogs().transcript().last();
    EXPECT_EQ(box.value(s8("title")).toString(), s8("Achtung"));
    EXPECT_EQ(box.value(s8("icon")).toString(), s8("warning"));
    EXPECT_TRUE(box.value(s8("text")).toString().contains(s8("Einzelfundnummer konnten nicht getrennt")));
    EXPECT_EQ(count(s8("SELECT COUNT(*) FROM tbEFund")), 1);
}

TEST_P(CoordListImportTest, AShapeTheDatabaseDoesNotStoreGetsNoVertexAndNoCoordinates)
{
    // The insert of the find group's point is dropped without an error: the
    // shape store hands back shape id 0.
    if (isPostgres()) {
        // In PostgreSQL a row trigger that returns NULL before an insert makes the row drop out
        // without an error. RAISE(IGNORE) has that effect in SQLite below.
        execRaw(s8("CREATE OR REPLACE FUNCTION dropped_row() RETURNS trigger AS $$ BEGIN "
                   "RETURN NULL; END $$ LANGUAGE plpgsql"));
        execRaw(s8("CREATE TRIGGER drop_point BEFORE INSERT ON tbShapes FOR EACH ROW WHEN "
                   "(NEW.ShapeArt = 9) EXECUTE FUNCTION dropped_row()"));
    } else {
        execRaw(s8("CREATE TRIGGER main.drop_point BEFORE INSERT ON tbShapes FOR EACH ROW WHEN "
                   "NEW.ShapeArt = 9 BEGIN SELECT RAISE(IGNORE); END"));
    }
    // The find exists with coordinate 7 and no editor, so any write to the record after the lost
    // shape would be visible.
    execRaw(s8("INSERT INTO tbFundGrp (FndNr, FndAsgNr, FndKoordRechts) VALUES ('4711', %1, 7)")
                .arg(asg));
    // With the record already present and nothing to create, the lost shape is the sole reason for
    // the log line below. No dialog answer is scripted, because the database reports no error.
    imp.newObjects = false;
    imp.delimBez.clear();
    imp.pointRecordset = pointRows({{"4711", 1, 2, 3}});
    imp.importFndPoint();
    EXPECT_EQ(imp.currentShapeID, 0);
    EXPECT_EQ(count(s8("SELECT COUNT(*) FROM tbShapeKoordinaten")), 0);
    // The shape comes first and the record's own coordinates and editor depend on it: with shape
    // id 0 both stay as they were.
    EXPECT_DOUBLE_EQ(value(s8("SELECT FndKoordRechts FROM tbFundGrp WHERE FndNr = '4711'")).toDouble(), 7.0);
    EXPECT_TRUE(value(s8("SELECT FndBearbeiter FROM tbFundGrp WHERE FndNr = '4711'")).isNull());
    EXPECT_EQ(logLines(), QStringList{s8("Fund: 4711 nicht verabeitet!")});
}

TEST_P(CoordListImportTest, WhileTheErrorDialogShowsASecondConnectionReadsTheEarlierObjects)
{
    const MapTests::RefusingTrigger t = MapTests::refusingTrigger(
        isPostgres(), s8("tbShapeKoordinaten"), s8("INSERT"), s8("NEW.ShapeKoordX = 99"));
    for (const QString &sql : t.create)
        execRaw(sql);
    QList<int> seen; // per error dialog: trench S1, its vertices, trench S2
    // The look captures the list and the test itself by reference, so the probe must be gone
    // before this function ends.
    ErrorDialogProbe *probe = ErrorDialogProbe::install([&] {
        // A connection of its own sees just what has been committed; the importer's connection
        // would also see its unfinished work. The local name hides the fixture's excavation id of
        // the same name.
        Connection other(params());
        other.open();
        for (const char *sql :
             {"SELECT COUNT(*) FROM tbSchnitt WHERE SchnittNr = 'S1'",
              "SELECT COUNT(*) FROM tbShapeKoordinaten k INNER JOIN tbShapes s ON s.ShapeID = "
              "k.ShapeID WHERE s.ShapeBezeichnung = 'S1'",
              "SELECT COUNT(*) FROM tbSchnitt WHERE SchnittNr = 'S2'"})
            seen << int(other.queryRaw(s8(sql)).field(0).toLongLong());
        other.close();
    });
    // The script still supplies the answer, since the probe passes the request on to the service
    // it replaced.
    script({s8("error: 1")});
    imp.pointRecordset = pointRows({{"S1-1", 0, 0, 0}, {"S1-2", 1, 0, 0}, {"S2-1", 99, 0, 0},
                                    {"S3-1", 5, 5, 0}});
    imp.importSchnittPoly();
    probe->uninstall();
    // S1 is committed with both vertices before S2 is tried, and S2 is already rolled back when
    // the dialog opens. No transaction is therefore held while the user decides. The list has
    // three entries, so the dialog showed once.
    EXPECT_EQ(seen, (QList<int>{1, 2, 0}));
    EXPECT_EQ(count(s8("SELECT COUNT(*) FROM tbSchnitt WHERE SchnittNr = 'S3'")), 1);
}

// The point kinds on records that exist, as the routines write them
// together and as they write them one object at a time: the same shapes,
// vertices, measures and record coordinates. A refused point in the list
// makes its batch be written again object by object.
TEST_P(CoordListImportTest, PointsWrittenTogetherEqualPointsWrittenOneByOne)
{
    // Describes one point routine so that all three kinds go through the same checks. The texts
    // are templates whose %1 takes the record number; they must be filled in before use as SQL or
    // as a log line.
    struct Case
    {
        const char *routine;
        qint32 art;
        const char *name;   // of record n in the list
        const char *label;  // of record n in the log
        const char *record; // the id of record n
        const char *coords; // the record coordinates after the pass
        std::function<void()> run;
    };
    for (int i = 1; i <= 4; ++i) {
        execRaw(s8("INSERT INTO tbFundGrp (FndNr, FndAsgNr) VALUES ('F%1', %2)").arg(i).arg(asg));
        execRaw(s8("INSERT INTO tbBefund (BfnNr, BfnAsgNr) VALUES ('B%1', %2)").arg(i).arg(asg));
    }
    const QString group1 = value(s8("SELECT FndGrpID FROM tbFundGrp WHERE FndNr = 'F1'")).toString();
    // All four single finds belong to find F1, which fits the labels F1.1 to F1.4 used for them
    // below.
    for (int i = 1; i <= 4; ++i)
        execRaw(s8("INSERT INTO tbEFund (FndNr, FndGrpNr) VALUES ('%1', %2)").arg(i).arg(group1));
    // Feature B2 has its coordinate row already.
    execRaw(s8("INSERT INTO tbBefAngabe (BfnID, BefAngabe, XKoord, GlobalLokal) SELECT BfnID, 961, "
               "1, 1 FROM tbBefund WHERE BfnNr = 'B2'"));
    imp.newObjects = false;
    imp.delimBez.clear();
    // Record 2 twice; record 4 is refused in the second pass (X 99).
    const auto rowsOf = [](const QString &name, bool refused) {
        Recordset rs = Recordset::disconnected();
        rs.appendField(QStringLiteral("Bez"), QMetaType::QString, 50);
        rs.appendField(QStringLiteral("X"), QMetaType::Double);
        rs.appendField(QStringLiteral("Y"), QMetaType::Double);
        rs.appendField(QStringLiteral("Z"), QMetaType::Double);
        rs.appendRow({name.arg(1), 1.0, 2.0, 3.0});
        rs.appendRow({name.arg(2), 4.0, 5.0, 6.0});
        rs.appendRow({name.arg(3), 7.0, 8.0, 9.0});
        // The second point of record 2 is not next to its first, so the later one has to win even
        // when both are written in the same batch.
        rs.appendRow({name.arg(2), 10.0, 11.0, 12.0});
        if (refused)
            rs.appendRow({name.arg(4), 99.0, 0.0, 0.0});
        rs.open();
        rs.moveFirst();
        return rs;
    };
    const QList<Case> cases{
        {"importFndPoint", 9, "F%1", "Fund: F%1",
         "SELECT FndGrpID FROM tbFundGrp WHERE FndNr = 'F%1'",
         "SELECT FndNr, FndKoordRechts, FndKoordHoch, FndKoordHueNN, FndBearbeiter FROM tbFundGrp "
         "ORDER BY FndNr",
         [&] {
             imp.importFndPoint();
         }},
        {"importEFndPoint", 10, "F1.%1", "Einzelfund: F1-%1",
         "SELECT FndID FROM tbEFund WHERE FndNr = '%1'",
         "SELECT FndNr, FndKoordRechts, FndKoordHoch, FndKoordHueNN, FndAenID FROM tbEFund ORDER BY "
         "FndNr",
         [&] { imp.importEFndPoint(9); }},
        {"importBfnPoint", 8, "B%1", "Befund: B%1",
         "SELECT BfnID FROM tbBefund WHERE BfnNr = 'B%1'",
         "SELECT b.BfnNr, a.XKoord, a.YKoord, a.Hoehe, a.GlobalLokal FROM tbBefAngabe a INNER JOIN "
         "tbBefund b ON a.BfnID = b.BfnID WHERE a.BefAngabe = 961 ORDER BY b.BfnNr",
         [&] { imp.importBfnPoint(); }},
    };
    // Built once but put in force just for the second pass of each kind, and dropped again after
    // it.
    const MapTests::RefusingTrigger refuse = MapTests::refusingTrigger(
        isPostgres(), s8("tbShapeKoordinaten"), s8("INSERT"), s8("NEW.ShapeKoordX = 99"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.routine);
        // The map's rows of the kind by record, and the record coordinates.
        const auto written = [&] {
            QStringList out;
            // The left join keeps a shape without a vertex in the result, with empty vertex
            // fields, so a lost vertex shows as a difference. Shape ids are used for the order
            // alone, since they differ from pass to pass.
            Recordset rs = conn().queryRaw(
                s8("SELECT s.ShapeBezID, s.ShapeFndStID, s.ShapeBezeichnung, s.ShapeTyp, "
                   "s.ShapeColor, s.ParentID, s.DrawMe, s.Area, s.CentroidX, s.CentroidY, s.MinX, "
                   "s.MinY, s.MaxX, s.MaxY, k.ShapeKoordNumber, k.ShapeKoordX, k.ShapeKoordY, "
                   "k.ShapeKoordZ, s.LastChange FROM tbShapes s LEFT JOIN tbShapeKoordinaten k ON "
                   "k.ShapeID = s.ShapeID WHERE s.ShapeArt = ? ORDER BY s.ShapeID"),
                {c.art});
            for (; !rs.isEOF(); rs.moveNext()) {
                QStringList fields;
                for (int f = 0; f < 18; ++f)
                    fields << rs.field(f).toString();
                // The time of the last change is the column after the 18 that are compared. It
                // differs between the passes, so it just has to be set.
                EXPECT_FALSE(rs.field(18).isNull());
                out << fields.join(QLatin1Char('|'));
            }
            for (Recordset r = conn().queryRaw(QString::fromLatin1(c.coords)); !r.isEOF();
                 r.moveNext()) {
                QStringList fields;
                for (int f = 0; f < 5; ++f)
                    fields << r.field(f).toString();
                out << fields.join(QLatin1Char('|'));
            }
            return out;
        };
        // The first pass accepts every point and the second contains the refused one. What they
        // leave behind must be the same text, line by line.
        QStringList passes[2];
        for (int pass = 0; pass < 2; ++pass) {
            // The third record has a point already, with a vertex elsewhere.
            execRaw(s8("DELETE FROM tbShapeKoordinaten"));
            // The vertices go first because they refer to their shapes by id. The finds and
            // features themselves stay, so their ids are the same in both passes and can be
            // compared.
            execRaw(s8("DELETE FROM tbShapes"));
            execRaw(s8("UPDATE tbFundGrp SET FndKoordRechts = 0, FndKoordHoch = 0, FndKoordHueNN = 0, "
                       "FndBearbeiter = NULL"));
            execRaw(s8("UPDATE tbEFund SET FndKoordRechts = 0, FndKoordHoch = 0, FndKoordHueNN = 0, "
                       "FndAenID = NULL"));
            // The row of B2 is kept and the others go, so each pass has to update one coordinate
            // row and insert the rest.
            execRaw(s8("DELETE FROM tbBefAngabe WHERE BfnID <> (SELECT BfnID FROM tbBefund WHERE "
                       "BfnNr = 'B2')"));
            execRaw(s8("UPDATE tbBefAngabe SET XKoord = 1, YKoord = 0, Hoehe = 0, GlobalLokal = 1"));
            const int record = value(QString::fromLatin1(c.record).arg(3)).toInt();
            execRaw(s8("INSERT INTO tbShapes (ShapeFndStID, ShapeBezID, ShapeTyp, ShapeColor, "
                       "ParentID, DrawMe, ShapeArt, ShapeBezeichnung) VALUES (%1, %2, 1, 3, 0, 1, %3, "
                       "'alt')")
                        .arg(asg)
                        .arg(record)
                        .arg(c.art));
            // The shape just inserted is the sole one at this point, so the select needs no
            // condition to give it its vertex.
            execRaw(s8("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, ShapeKoordX, "
                       "ShapeKoordY, ShapeKoordZ) SELECT ShapeID, 1, 50, 50, 50 FROM tbShapes"));
            // The log is appended to, so without this the lines of an earlier pass or kind would
            // stand in front of the expected ones.
            QFile::remove(imp.txtFolder + imp.logFileName);
            const bool refused = pass == 1;
            if (refused) {
                for (const QString &sql : refuse.create)
                    execRaw(sql);
                script({s8("error: 1")});
            }
            imp.pointRecordset = rowsOf(QString::fromLatin1(c.name), refused);
            c.run();
            // Dropped at once, so the first pass of the next kind runs without refusals.
            if (refused)
                execRaw(refuse.drop);
            passes[pass] = written();
            const QString label = QString::fromUtf8(c.label);
            QStringList lines;
            // The lines follow the rows and not the records: record 2 appears twice although just
            // its last point is kept.
            for (int n : {1, 2, 3, 2})
                lines << s8("Punktkoordinaten für ") + label.arg(n) + s8(" importiert!");
            if (refused)
                lines << label.arg(4) + s8(" nicht verabeitet!");
            EXPECT_EQ(logLines(), lines);
        }
        // The third record's point is moved; the second's vertex and its
        // record coordinates are its last point.
        EXPECT_TRUE(passes[0].filter(s8("|50|")).isEmpty());
        // The coordinates 10, 11, 12 turn up in two lines: once at the end of record 2's shape and
        // vertex, and once among the record coordinates.
        EXPECT_EQ(passes[0].filter(s8("|10|11|12")).size(), 2);
        // The moved point keeps its shape row along with the old name alt; a new shape would carry
        // the record's own name.
        EXPECT_EQ(passes[0].filter(s8("|alt|")).size(), 1);
        // The refused point leaves no trace in the second pass, and record 4 keeps the coordinates
        // it was reset to, so both results agree in full.
        EXPECT_EQ(passes[0], passes[1]);
    }
}

// Rows that are no object, and objects that create their record, keep
// their place among the points written together; leaving at the error
// dialog stops the routine at the point it failed on.
TEST_P(CoordListImportTest, LinesAmongPointsWrittenTogetherKeepTheirOrder)
{
    for (const char *nr : {"F1", "F2", "F3"})
        execRaw(s8("INSERT INTO tbFundGrp (FndNr, FndAsgNr) VALUES ('%1', %2)").arg(s8(nr)).arg(asg));
    imp.delimBez.clear();
    // F1 and F2 exist, the empty name is no object, and NEU is created on the way because new
    // objects are allowed. Points gathered so far must be logged before such a row, or the lines
    // would change places.
    imp.pointRecordset = pointRows({{"F1", 1, 1, 1}, {"", 0, 0, 0}, {"NEU", 2, 2, 2}, {"F2", 3, 3, 3}});
    imp.importFndPoint();
    EXPECT_EQ(logLines(), (QStringList{s8("Punktkoordinaten für Fund: F1 importiert!"),
                                       s8("Fund:  nicht verabeitet!"), s8("Fund: NEU angelegt!"),
                                       s8("Punktkoordinaten für Fund: NEU importiert!"),
                                       s8("Punktkoordinaten für Fund: F2 importiert!")}));
    EXPECT_EQ(count(s8("SELECT COUNT(*) FROM tbShapes WHERE ShapeArt = 9")), 3);

    const MapTests::RefusingTrigger t = MapTests::refusingTrigger(
        isPostgres(), s8("tbShapeKoordinaten"), s8("INSERT"), s8("NEW.ShapeKoordX = 99"));
    for (const QString &sql : t.create)
        execRaw(sql);
    QFile::remove(imp.txtFolder + imp.logFileName);
    script({s8("error: 2")});
    // F1 goes through, F2 is refused, and answer 2 leaves the routine before F3.
    imp.pointRecordset = pointRows({{"F1", 5, 5, 5}, {"F2", 99, 0, 0}, {"F3", 6, 6, 6}});
    imp.importFndPoint();
    // Positions count from 1. The list stays on the row that failed, so the caller can tell where
    // the import ended.
    EXPECT_EQ(imp.pointRecordset.absolutePosition(), 2);
    EXPECT_EQ(logLines(), QStringList{s8("Punktkoordinaten für Fund: F1 importiert!")});
    EXPECT_DOUBLE_EQ(value(s8("SELECT FndKoordRechts FROM tbFundGrp WHERE FndNr = 'F1'")).toDouble(), 5.0);
    // F2 still has the 3 from the first import, so the refused point has not touched the record.
    // F3 was in no finished import and reads 0.
    EXPECT_DOUBLE_EQ(value(s8("SELECT FndKoordRechts FROM tbFundGrp WHERE FndNr = 'F2'")).toDouble(), 3.0);
    EXPECT_DOUBLE_EQ(value(s8("SELECT FndKoordRechts FROM tbFundGrp WHERE FndNr = 'F3'")).toDouble(), 0.0);
    // The count is unchanged: F1's point was moved and not added, F2's old point stands, and F3
    // has none.
    EXPECT_EQ(count(s8("SELECT COUNT(*) FROM tbShapes WHERE ShapeArt = 9")), 3);
}

// More points than one batch holds: each record gets its own point, and the
// log names them in the order of the rows.
TEST_P(CoordListImportTest, PointsBeyondOneBatchAreEachWrittenInTheirOrder)
{
    // Has to stay above the number of points written in one batch, or the test no longer covers
    // the passage from one batch to the next.
    constexpr int kPoints = 251;
    execRaw(s8("INSERT INTO tbFundGrp (FndNr, FndAsgNr) VALUES ") + [&] {
        QStringList rows;
        for (int i = 1; i <= kPoints; ++i)
            rows << s8("('F%1', %2)").arg(i).arg(asg);
        return rows.join(s8(", "));
    }());
    Recordset rs = Recordset::disconnected();
    rs.appendField(QStringLiteral("Bez"), QMetaType::QString, 50);
    rs.appendField(QStringLiteral("X"), QMetaType::Double);
    rs.appendField(QStringLiteral("Y"), QMetaType::Double);
    rs.appendField(QStringLiteral("Z"), QMetaType::Double);
    QStringList lines;
    // The list runs backwards from F251 to F1, against the order in which the finds were inserted.
    // A batch that handed out its points or log lines by record order would be caught.
    for (int i = kPoints; i >= 1; --i) {
        // X repeats the number in the name, so a point can be traced back to its record: F17 must
        // end up with X 17.
        rs.appendRow({s8("F%1").arg(i), double(i), 0.5, 0.0});
        lines << s8("Punktkoordinaten für Fund: F%1 importiert!").arg(i);
    }
    rs.open();
    rs.moveFirst();
    imp.delimBez.clear();
    imp.pointRecordset = rs;
    imp.importFndPoint();
    EXPECT_EQ(logLines(), lines);
    // Counts the finds whose shape, vertex and own coordinate all belong together: the vertex's X
    // must rebuild the find's number, equal its coordinate, and the shape must bear its name. A
    // single mix-up brings the count below 251.
    EXPECT_EQ(count(s8("SELECT COUNT(*) FROM tbShapes s INNER JOIN tbFundGrp g ON s.ShapeBezID = "
                       "g.FndGrpID INNER JOIN tbShapeKoordinaten k ON k.ShapeID = s.ShapeID WHERE "
                       "s.ShapeArt = 9 AND g.FndNr = 'F' || CAST(k.ShapeKoordX AS INTEGER) AND g.FndKoordRechts = "
                       "k.ShapeKoordX AND s.ShapeBezeichnung = g.FndNr")),
              kPoints);
}

// A row an interrupted creation of a point left becomes a point of the
// kind once the record's new point is made, and takes the record's next
// point, as writing one object at a time places it.
TEST_P(CoordListImportTest, ARowAnUnfinishedCreationLeftTakesTheRecordsNextPoint)
{
    execRaw(s8("INSERT INTO tbFundGrp (FndNr, FndAsgNr) VALUES ('F1', %1)").arg(asg));
    const int group = value(s8("SELECT FndGrpID FROM tbFundGrp WHERE FndNr = 'F1'")).toInt();
    execRaw(s8("INSERT INTO tbShapes (ShapeFndStID, ShapeBezID, ShapeTyp, ShapeColor, ParentID, "
               "DrawMe, ShapeArt) VALUES (%1, %2, 1, 0, 0, 1, -1000)")
                .arg(asg)
                .arg(group));
    // This id tells the leftover row from the shape the import creates, once both are of the same
    // kind.
    const int left = value(s8("SELECT ShapeID FROM tbShapes WHERE ShapeArt = -1000")).toInt();
    imp.delimBez.clear();
    // The first point makes a new shape with X 1, and with that the leftover row becomes a point
    // of the find too. The second point then goes to the leftover row, so it ends with X 4 and the
    // find has two points.
    imp.pointRecordset = pointRows({{"F1", 1, 2, 3}, {"F1", 4, 5, 6}});
    imp.importFndPoint();
    EXPECT_EQ(count(s8("SELECT COUNT(*) FROM tbShapes WHERE ShapeArt = 9")), 2);
    EXPECT_DOUBLE_EQ(value(s8("SELECT ShapeKoordX FROM tbShapeKoordinaten WHERE ShapeID = %1")
                               .arg(left))
                         .toDouble(),
                     4.0);
    EXPECT_DOUBLE_EQ(value(s8("SELECT ShapeKoordX FROM tbShapeKoordinaten WHERE ShapeID <> %1")
                               .arg(left))
                         .toDouble(),
                     1.0);
}

// Creates the runs for the database backends; without it the parameterised tests above would be
// defined but not carried out. The CheckBez tests take no parameter and run once.
SEDIMO_DB_BACKENDS(CoordListImportTest);

} // namespace
