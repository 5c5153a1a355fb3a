// The DXF backend: what it reads of a drawing, checked against ogrinfo on
// the same files, what it refuses, its selection filters and its explode.

#include "cad/DxfCad.h"
#include "cad/DxfReaderLoader.h"
#include "core/SedimoError.h"
#include "geodata/mHelpPic_dxf.h"
#include "geodata/tests/ShapefileReadBack.h"
#include "testsupport/OutsideChecker.h"
#include "testsupport/TestData.h"
#include "testsupport/TestFixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString cadData(const char *name) { return testDataPath("/") + QLatin1String(name); }

// Returns the first match in drawing order, or a null pointer, which the tests check with
// ASSERT_TRUE before most uses.
CadModelEntityPtr firstOfType(const CadDrawing &d, const char *type)
{
    for (const CadModelEntityPtr &e : d.model)
        if (e->type == QLatin1String(type))
            return e;
    return {};
}

// The name is compared with its case, unlike the layer filter of a selection, and a null pointer
// means that the layer is not there.
std::shared_ptr<CadModelLayer> layerNamed(const CadDrawing &d, const char *name)
{
    for (const auto &l : d.layers)
        if (l->name() == QLatin1String(name))
            return l;
    return {};
}

// A drawing opened through the application, as the procedures use it.
struct DxfCadOpened
{
    // The application is kept beside the document because a test opens a second drawing through
    // the same instance to see what both share.
    std::shared_ptr<DxfCad> app = std::make_shared<DxfCad>(QStringLiteral("AutoCAD.Application"));
    CadDocumentPtr doc;
    explicit DxfCadOpened(const QString &path) { doc = app->DocumentsOpen(path); }
    // Codes and values belong together by position: {0, 2} with {"INSERT", "befnr"} asks for the
    // type INSERT and the block name befnr. Each call adds a selection set under the given name
    // and returns its entities.
    QVector<CadEntityPtr> select(const QString &name, const QVector<qint16> &codes,
                                 const QVariantList &values)
    {
        CadSelectionSetPtr set = doc->SelectionSetsAdd(name);
        set->Select(5, QVariant(), QVariant(), codes, values);
        return set->entities();
    }
};

} // namespace

// One layer is off but not frozen and another frozen but on, so a reader that mixed up the two
// states, or derived one from the other, would fail.
TEST(DxfCadReader, LayerFlagsGiveOnAndFrozen)
{
    const CadDrawing d = DxfCad::readDxf(cadData("labels_r2000.dxf"));
    struct Case { const char *name; bool on; bool frozen; };
    for (const Case &c : {Case{"Schatten", false, false}, Case{"Gefroren", true, true},
                          Case{"Befunde", true, false}}) {
        SCOPED_TRACE(c.name);
        const auto l = layerNamed(d, c.name);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->LayerOn(), c.on);
        EXPECT_EQ(l->Freeze(), c.frozen);
    }
}

// The blanks around " 7 " must survive the reading; trimming is left to the users of the text, as
// DWG_ChangeBfnNr does. The two files store their umlauts in different encodings, yet must give
// the same text.
TEST(DxfCadReader, AttributeKeepsItsBlanksAndUmlautsReadInBothVersions)
{
    for (const char *file : {"labels_r2000.dxf", "labels_r2010.dxf"}) {
        SCOPED_TRACE(file);
        const CadDrawing d = DxfCad::readDxf(cadData(file));
        const auto ins = firstOfType(d, "INSERT");
        ASSERT_TRUE(ins);
        EXPECT_EQ(ins->EntityName(), QStringLiteral("AcDbBlockReference"));
        ASSERT_EQ(ins->GetAttributes().size(), 1);
        EXPECT_EQ(ins->GetAttributes()[0]->TagString(), QStringLiteral("NR"));
        EXPECT_EQ(ins->GetAttributes()[0]->TextString(), QStringLiteral(" 7 "));
        const auto text = firstOfType(d, "TEXT");
        ASSERT_TRUE(text);
        EXPECT_EQ(text->TextString(), QStringLiteral("Grubenfüllung Öl"));
        EXPECT_DOUBLE_EQ(text->InsertionPoint().z, 1.5);
    }
}

TEST(DxfCadReader, PolylinesGiveClosedFlagAndTriplesOfA3dPolyline)
{
    const CadDrawing d = DxfCad::readDxf(cadData("labels_r2000.dxf"));
    const auto lw = firstOfType(d, "LWPOLYLINE");
    ASSERT_TRUE(lw);
    EXPECT_EQ(lw->EntityName(), QStringLiteral("AcDbPolyline"));
    EXPECT_TRUE(lw->closed());
    // Pairs of x and y: the points 0,0 and 4,0 and 4,3. The closing side is told by closed()
    // alone; the first point is not repeated at the end.
    EXPECT_EQ(lw->Coordinates(), (QVector<double>{0, 0, 4, 0, 4, 3}));
    const auto p3 = firstOfType(d, "POLYLINE");
    ASSERT_TRUE(p3);
    EXPECT_EQ(p3->EntityName(), QStringLiteral("AcDb3dPolyline"));
    EXPECT_FALSE(p3->closed());
    // A 3D polyline gives x, y and z for each point, so nine values are three points. A caller
    // must know the entity name before it steps through the coordinates.
    EXPECT_EQ(p3->Coordinates(), (QVector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    const auto line = firstOfType(d, "LINE");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->Color(), 5);
    EXPECT_EQ(lw->Color(), 256);
}

// An insert has no extent of its own; its box comes from the block's content, scaled and moved to
// the insertion point. Here that gives a square with sides of 6, from 10,20 to 16,26.
TEST(DxfCadReader, BoxOfAnInsertIsItsBlockScaledAndMoved)
{
    const CadDrawing d = DxfCad::readDxf(cadData("labels_r2000.dxf"));
    const auto ins = firstOfType(d, "INSERT");
    ASSERT_TRUE(ins);
    mACAD::Corner lo, hi;
    ins->GetBoundingBox(lo, hi);
    EXPECT_DOUBLE_EQ(lo.x, 10);
    EXPECT_DOUBLE_EQ(lo.y, 20);
    EXPECT_DOUBLE_EQ(hi.x, 16);
    EXPECT_DOUBLE_EQ(hi.y, 26);
    const auto text = firstOfType(d, "TEXT");
    text->GetBoundingBox(lo, hi);
    EXPECT_DOUBLE_EQ(lo.x, 5);
    EXPECT_DOUBLE_EQ(hi.y, 6);
}

TEST(DxfCadReader, BinaryAndCutDrawingsAreRefused)
{
    QTemporaryDir dir;
    const QString namedTxt = dir.filePath(QStringLiteral("plan.txt"));
    // The same content under another extension must still open, so a refusal below is due to the
    // content or to the absence of the file, not to its name.
    ASSERT_TRUE(QFile::copy(cadData("labels_r2000.dxf"), namedTxt));
    EXPECT_NO_THROW(DxfCad::readDxf(namedTxt)); // any extension
    // A binary drawing, one that breaks off and one that does not exist end in the same error
    // number, so callers need to handle one case.
    for (const char *file : {"binary.dwg", "cut.dxf", "missing.dxf"}) {
        SCOPED_TRACE(file);
        try {
            DxfCad::readDxf(cadData(file));
            // Reached only when the reader did not throw. An exception of another type is not
            // caught here and fails the test as well.
            ADD_FAILURE() << "read";
        } catch (const SedimoError &e) {
            EXPECT_EQ(e.number(), CadErrors::cannotOpen);
        }
    }
}

struct UnusableReader
{
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char *name;
    // What the library's file holds: "" none, "program:<file>" a copy of one
    // of the build's libraries, else these bytes.
    const char *content;
    const char *reason; // what the log names
};

// GoogleTest finds this through the parameter's type, so it has to stay in the same namespace as
// the struct. Without it a failure would print the struct's raw bytes.
void PrintTo(const UnusableReader &c, std::ostream *os)
{
    *os << c.name;
}

class DrawingsWithoutTheirReader : public SedimoTest,
                                   public ::testing::WithParamInterface<UnusableReader>
{
protected:
    void TearDown() override
    {
        // The list of candidates outlives a single test, so it is put back here; later tests would
        // otherwise look for the library in this test's data folder.
        DxfReaderLoader::useCandidates(DxfReaderLoader::libraryCandidates());
        SedimoTest::TearDown();
    }
};

// Without the reader's library a drawing does not open, as a file that is
// no drawing does not, and the program log says why once; nothing crashes.
TEST_P(DrawingsWithoutTheirReader, ADrawingDoesNotOpenAndTheLogSaysWhyOnce)
{
    const UnusableReader &c = GetParam();
    // The library is placed in the test's own folder and made the sole candidate, so the usable
    // one from the build cannot be picked up instead.
    const QString library = dataPath(QString::fromLatin1(DxfReaderLibrary::kLibraryFile));
    placeLibraryFile(library, c.content);
    DxfReaderLoader::useCandidates({library});

    const QString drawing = cadData("labels_r2000.dxf");
    // The second attempt must fail just like the first, while the log line counted below stays a
    // single one.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            DxfCad::readDxf(drawing);
            ADD_FAILURE() << "read";
        } catch (const SedimoError &e) {
            EXPECT_EQ(e.number(), CadErrors::cannotOpen);
            // The error gives the drawing's path and the same wording in each case; the cause
            // stands in the log, where it is looked for below.
            EXPECT_EQ(e.description(), QStringLiteral("Die Zeichnung ") + drawing +
                                           QString::fromUtf8(" kann nicht geöffnet werden."));
        }
    }
    const QString log = QString::fromLatin1(readBytes(dataPath(QStringLiteral("Sedimo.log"))));
    EXPECT_EQ(log.count(QString::fromUtf8("DXF-Leser nicht verfügbar")), 1) << log.toStdString();
    EXPECT_TRUE(log.contains(QString::fromUtf8(c.reason))) << log.toStdString();

    // With the library back, the same drawing opens.
    DxfReaderLoader::useCandidates(DxfReaderLoader::libraryCandidates());
    // Setting new candidates must also drop the remembered failure, or the drawing would stay
    // unreadable until the program is started again.
    EXPECT_FALSE(DxfCad::readDxf(drawing).model.isEmpty());
}

// Covers three stages of loading: no file at all, a file the system's loader rejects, and a real
// library that lacks the function sedimoReadDxf. The text of the second is long because the loader
// reports a file shorter than a header differently. "invalid ELF header" is the loader's own
// wording on Linux.
INSTANTIATE_TEST_SUITE_P(
    Libraries, DrawingsWithoutTheirReader,
    ::testing::Values(UnusableReader{"Missing", "", "libsedimo_dxf.so fehlt (gesucht: "},
                      UnusableReader{"NotALibrary",
                                     "Dies ist keine Bibliothek, nur ein Text, der lang genug "
                                     "ist, um als Kopf einer Datei gelesen zu werden.",
                                     "invalid ELF header"},
                      UnusableReader{"WithoutTheEntryPoint", "program:libBrunakt.so",
                                     "sedimoReadDxf fehlt in "}),
    [](const ::testing::TestParamInfo<UnusableReader> &info) { return info.param.name; });

// A drawing of one entity whose count group states the count; the rest of
// the groups are those the entity needs to be read at all.
QByteArray countedDrawing(const char *entity, const char *code, const char *count)
{
    // Code and value stand on lines of their own, as DXF wants it. Two points follow the count,
    // 0,0 and 1,1, so 2 is the count that agrees with the content.
    return QByteArray("  0\nSECTION\n  2\nENTITIES\n  0\n") + entity + "\n  8\n0\n " + code +
           "\n" + count + "\n 10\n0\n 20\n0\n 10\n1\n 20\n1\n  0\nENDSEC\n  0\nEOF\n";
}

// A count taken at its word could reserve memory for millions of points. The refusal therefore has
// to follow from comparing the count with the size of the file, which here stays below 200 bytes.
TEST(DxfCadReader, ACountBeyondWhatTheFileCanHoldIsRefusedBeforeItIsRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case { const char *entity, *code, *count; bool read; };
    // Each limit is met from another side: 100000 is an ordinary number too large for the file,
    // 2147483647 is the largest 32-bit value, and the one with 23 digits fits no 64-bit integer,
    // so it must not wrap round to something small. "+50000" needs its sign understood. A negative
    // count claims no more than the file holds and is read.
    const Case cases[] = {
        {"LWPOLYLINE", "90", "2", true},
        {"LWPOLYLINE", "90", "100000", false},
        {"LWPOLYLINE", "90", "100000000", false},
        {"LWPOLYLINE", "90", "99999999999999999999999", false},
        {"SPLINE", "72", "2147483647", false},
        {"SPLINE", "73", "50000", false},
        {"SPLINE", "74", "+50000", false},
        {"LEADER", "76", "2147483647", false},
        {"LEADER", "76", "2", true},
        // The same groups mean something else in other entities.
        {"TEXT", "72", "50000", true},
        {"LWPOLYLINE", "90", "-5", true},
    };
    for (const Case &c : cases) {
        const QByteArray bytes = countedDrawing(c.entity, c.code, c.count);
        SCOPED_TRACE(bytes.constData());
        const QString path = dir.filePath(QStringLiteral("feind.dxf"));
        QFile f(path);
        // The path is reused for each case, so the former content must be cut off; a rest of a
        // longer drawing would otherwise follow the new one.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        // Closing writes out what is still buffered; without it the reader could meet an empty
        // file.
        f.close();
        ASSERT_LT(bytes.size(), 200);
        try {
            DxfCad::readDxf(path);
            // Reached only after a reading without an error, as the line in the handler is only
            // after a refusal, so exactly one of the two checks c.read.
            EXPECT_TRUE(c.read) << "read";
        } catch (const SedimoError &e) {
            EXPECT_FALSE(c.read) << e.description().toStdString();
            EXPECT_EQ(e.number(), CadErrors::cannotOpen);
            EXPECT_EQ(e.description(), QStringLiteral("Die Zeichnung ") + path +
                                           QString::fromUtf8(" kann nicht geöffnet werden."));
        }
    }
}

TEST(DxfCadReader, ReadsWhatOgrinfoReadsOfTheSameDrawing)
{
    const QString ogrinfo = outsideChecker(QStringLiteral("ogrinfo"));
    // Without ogrinfo there is nothing to compare with, and the test ends here.
    if (ogrinfo.isEmpty())
        return;
    // Keeps GDAL from replacing an insert by the geometry of its block. It then stays one feature
    // with a point, a block name and attributes, which can be set against one entity of the
    // reader.
    qputenv("DXF_INLINE_BLOCKS", "FALSE");
    for (const char *file : {"labels_r2000.dxf", "labels_r2010.dxf"}) {
        SCOPED_TRACE(file);
        // GDAL takes the R2010 file's code page from its header, where
        // AutoCAD since 2007 reads UTF-8.
        if (QByteArray(file).contains("2010"))
            qputenv("DXF_ENCODING", "UTF-8");
        else
            qunsetenv("DXF_ENCODING");
        const MapTests::OgrLayer ogr = MapTests::readOgr(ogrinfo, cadData(file));
        const CadDrawing d = DxfCad::readDxf(cadData(file));
        // ogrinfo lists the block's polyline and attribute definition first.
        ASSERT_EQ(ogr.features.size(), d.model.size() + 2);
        // Both sides are compared by position, which needs the same order in both; the offset of 2
        // passes over the two features of the block.
        for (qsizetype i = 0; i < d.model.size(); ++i) {
            const CadModelEntity &e = *d.model[i];
            const MapTests::OgrFeature &f = ogr.features[i + 2];
            SCOPED_TRACE(e.type.toStdString());
            EXPECT_EQ(f.values.value(QStringLiteral("Layer")), e.layer);
            // The field lists the subclass markers from the general to the special, so the entity
            // name has to be its end.
            EXPECT_TRUE(f.values.value(QStringLiteral("SubClasses")).endsWith(e.entityName));
            // Writes 10 as "10" and 1.5 as "1.5", without trailing zeros, to match the numbers in
            // ogrinfo's geometry text.
            auto num = [](double v) { return QString::number(v, 'g', 12); };
            QStringList points;
            if (e.type == QLatin1String("INSERT")) {
                EXPECT_EQ(f.values.value(QStringLiteral("BlockName")), e.blockName);
                // GDAL writes a list as its length and its items. The tag NR with the text " 7 "
                // gives "(1:NR  7 )", with two blanks before the 7: one as separator and one from
                // the text.
                EXPECT_EQ(f.values.value(QStringLiteral("BlockAttributes")),
                          QStringLiteral("(1:") + e.attributes[0]->tag + QLatin1Char(' ')
                              + e.attributes[0]->text + QLatin1Char(')'));
            }
            if (e.type == QLatin1String("TEXT") || e.type == QLatin1String("INSERT")
                || e.type == QLatin1String("MTEXT")) {
                EXPECT_EQ(f.geometry, QStringLiteral("POINT Z (%1 %2 %3)")
                                          .arg(num(e.insertion.x), num(e.insertion.y),
                                               num(e.insertion.z)));
            }
            if (e.type == QLatin1String("TEXT")) {
                EXPECT_EQ(f.values.value(QStringLiteral("Text")), e.text);
            }
            if (e.type == QLatin1String("MTEXT")) { // ogrinfo breaks the line itself
                EXPECT_TRUE(ogr.raw.contains(DxfCad::mtextLines(e.text).join(QLatin1Char('\n'))));
            }
            if (e.type == QLatin1String("LWPOLYLINE")) {
                // The condition k + 1 < size stops before an incomplete pair and also copes with
                // an empty list.
                for (qsizetype k = 0; k + 1 < e.coordinates.size(); k += 2)
                    points << num(e.coordinates[k]) + QLatin1Char(' ') + num(e.coordinates[k + 1]);
                // ogrinfo repeats the first point of a closed line and the reader does not, so it
                // is added for the comparison: 0 0, 4 0, 4 3 becomes "LINESTRING (0 0,4 0,4 3,0
                // 0)".
                if (e.isClosed)
                    points << points.first();
                EXPECT_EQ(f.geometry, QStringLiteral("LINESTRING (") + points.join(QLatin1Char(','))
                                          + QLatin1Char(')'));
            }
            if (e.type == QLatin1String("POLYLINE") || e.type == QLatin1String("LINE")) {
                for (qsizetype k = 0; k + 2 < e.coordinates.size(); k += 3)
                    points << num(e.coordinates[k]) + QLatin1Char(' ') + num(e.coordinates[k + 1])
                                  + QLatin1Char(' ') + num(e.coordinates[k + 2]);
                EXPECT_EQ(f.geometry, QStringLiteral("LINESTRING Z (") + points.join(QLatin1Char(','))
                                          + QLatin1Char(')'));
            }
        }
    }
    // The environment belongs to the whole test process; left set, both values would reach GDAL
    // calls of later tests.
    qunsetenv("DXF_INLINE_BLOCKS");
    qunsetenv("DXF_ENCODING");
}

using DxfCadMapExport = SedimoTest;

// Reads back what the program's own export writes. The layers have to be made from the names on
// the entities and count as on and not frozen, since there is no table that says otherwise.
TEST_F(DxfCadMapExport, ReadsADrawingWithoutHeaderOrLayerTable)
{
    const QString path = dataPath(QStringLiteral("export.dxf"));
    mHelpPic::openDxf(path);
    mHelpPic::dxfText(QStringLiteral("Bef. 12 ä"), 1, 2, 3, QStringLiteral("Befund"), 1);
    mHelpPic::dxfPolyline({0, 5, 5}, {0, 0, 5}, {0, 0, 0}, QStringLiteral("Umriss"), 2, true);
    // The export must be closed before the file is read, so that it is complete on disk.
    mHelpPic::closeDxf();
    const CadDrawing d = DxfCad::readDxf(path);
    const auto text = firstOfType(d, "TEXT");
    ASSERT_TRUE(text);
    // The export writes texts and layer names in capitals.
    EXPECT_EQ(text->text, QStringLiteral("BEF. 12 Ä"));
    for (const char *name : {"BEFUND", "UMRISS"}) {
        const auto l = layerNamed(d, name);
        ASSERT_TRUE(l) << name;
        EXPECT_TRUE(l->LayerOn());
        EXPECT_FALSE(l->Freeze());
    }
    const auto poly = firstOfType(d, "POLYLINE");
    ASSERT_TRUE(poly);
    EXPECT_TRUE(poly->closed());
    // This flat polyline gives pairs, unlike the 3D one above: the points 0,0 and 5,0 and 5,5.
    // Just the first six values are compared, so further ones after them do not matter.
    EXPECT_EQ(poly->Coordinates().mid(0, 6), (QVector<double>{0, 0, 5, 0, 5, 5}));
}

// Code 0 filters by type, 2 by block name and 8 by layer, and the values match without regard to
// case: "befnr" finds the block and "schatten" the layer.
TEST(DxfCadFilters, PatternsCodesAndGroupsChooseTheEntities)
{
    DxfCadOpened o(cadData("labels_r2000.dxf"));
    struct Case { const char *name; QVector<qint16> codes; QVariantList values; int count; };
    // "*POLYLINE" finds the LWPOLYLINE and the POLYLINE, hence 2. Conditions side by side must
    // hold together, so TEXT and MTEXT need the OR brackets under code -4 to find either. The dot
    // stands for itself; a filter turned into a regular expression has to escape it.
    const QList<Case> cases{
        {"polylines", {0}, {QStringLiteral("*POLYLINE")}, 2},
        {"inserts", {0}, {QStringLiteral("Insert")}, 1},
        {"block", {0, 2}, {QStringLiteral("INSERT"), QStringLiteral("befnr")}, 1},
        {"other block", {0, 2}, {QStringLiteral("INSERT"), QStringLiteral("X")}, 0},
        {"layer", {8}, {QStringLiteral("schatten")}, 2},
        {"one character", {8}, {QStringLiteral("Schatte?")}, 2},
        {"alternatives", {0}, {QStringLiteral("text,line")}, 2},
        {"dot is no wildcard", {8}, {QStringLiteral("Schatte.")}, 0},
        {"or", {-4, 0, 0, -4},
         {QStringLiteral("<OR"), QStringLiteral("TEXT"), QStringLiteral("MTEXT"),
          QStringLiteral("OR>")}, 2},
        {"text on layer", {0, 8}, {QStringLiteral("TEXT"), QStringLiteral("Befunde")}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(o.select(QLatin1String(c.name), c.codes, c.values).size(), c.count);
    }
}

TEST(DxfCadCommands, ExplodeSplitsMultilineTextsOfThePreviousSelection)
{
    DxfCadOpened o(cadData("labels_r2000.dxf"));
    o.select(QStringLiteral("MT"), {0}, {QStringLiteral("MTEXT")});
    // "_P" means the previous selection, so the MTEXT selection just above must stay directly
    // before this command; another selection in between would be exploded instead. Each "\r"
    // stands for the Enter key.
    o.doc->SendCommand(QStringLiteral("_EXPLODE\r_P\r"));
    const QVector<CadEntityPtr> texts = o.select(QStringLiteral("T"), {0, 8},
                                                 {QStringLiteral("TEXT"), QStringLiteral("Schatten")});
    // The multiline text becomes one TEXT per line, in reading order and on the same layer. The
    // original must be gone, as the last check shows, and the drawing now counts as changed.
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0]->TextString(), QStringLiteral("Grube"));
    EXPECT_EQ(texts[1]->TextString(), QStringLiteral("17"));
    EXPECT_DOUBLE_EQ(texts[1]->InsertionPoint().x, 30);
    EXPECT_FALSE(o.doc->Saved());
    EXPECT_TRUE(o.select(QStringLiteral("M2"), {0}, {QStringLiteral("MTEXT")}).isEmpty());
}

TEST(DxfCadCommands, OtherCommandsAndSavingAsDwgAreNotOffered)
{
    DxfCadOpened o(cadData("labels_r2000.dxf"));
    // Gives the number of the error a call raises, or 0 when it raises none, so an expected 438
    // also proves that the call was refused. Both returns must have the same type, since the
    // lambda's return type is deduced from them.
    auto number = [](const std::function<void()> &f) {
        try {
            f();
        } catch (const SedimoError &e) {
            return e.number();
        }
        return 0;
    };
    EXPECT_EQ(number([&] { o.doc->SendCommand(QStringLiteral("_ZOOM\r_E\r")); }), 438);
    EXPECT_EQ(number([&] { o.doc->SaveAs(QStringLiteral("/tmp/x.dwg"), 24); }), 438);
    // A variable nobody has set reads as 0, which is the starting point for the checks below.
    EXPECT_EQ(o.doc->GetVariable(QStringLiteral("SDI")).toInt(), 0);
    o.doc->SetVariable(QStringLiteral("SDI"), 1);
    EXPECT_EQ(o.doc->GetVariable(QStringLiteral("SDI")).toInt(), 1);
    // The value belongs to the program, not to one drawing; another
    // instance starts with 0 again.
    const CadDocumentPtr second = o.app->DocumentsOpen(cadData("labels_r2010.dxf"));
    EXPECT_EQ(second->GetVariable(QStringLiteral("SDI")).toInt(), 1);
    DxfCadOpened other(cadData("labels_r2000.dxf"));
    EXPECT_EQ(other.doc->GetVariable(QStringLiteral("SDI")).toInt(), 0);
}
