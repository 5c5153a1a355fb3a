// The DWG batch without its window, over the scripted CAD program: a run's
// labels of features that exist and of features it creates, a stop asked
// for in the first drawing, and the import of an older drawing whose layer
// names a new feature with its trench; what it reports on the way.

#include "cad/DwgBatch.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "testsupport/FakeCad.h"
#include "testsupport/TestDb.h"

#include <gtest/gtest.h>

namespace {

QString batchU(const char *s)
{
    return QString::fromUtf8(s);
}

// The block name and the tag BEFNR match the options the test sets. The lower box corner lies at
// x, which the test reads back as tbCADXMin: the label "7" at 1 gives the row "7|a.dwg|1".
CadModelEntityPtr batchLabel(const char *number, double x)
{
    auto e = FakeCad::insert(batchU("0"), batchU("BEF"), x, x, {{batchU("BEFNR"), batchU(number)}});
    e->hasBox = true;
    e->boxMin = e->insertion;
    e->boxMax = {x + 1, x + 1, 0};
    return e;
}

// A closed square of 100 by 100, stored as x, y pairs without repeating the first point. The
// import takes its numbers from the layer name: S01_F02_0123 is expected to give feature 123
// linked to trench 1.
CadModelEntityPtr batchOutline(const char *layer)
{
    auto e = std::make_shared<CadModelEntity>();
    e->type = batchU("LWPOLYLINE");
    e->entityName = batchU("AcDbPolyline");
    e->layer = batchU(layer);
    e->color = 1;
    e->coordinates = {0, 0, 100, 0, 100, 100, 0, 100};
    e->isClosed = true;
    return e;
}

class DwgBatchCases : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        // The base class may skip or fail the test while it prepares the database; a return from
        // there does not end this method, so it must stop itself before it writes rows.
        if (IsSkipped() || HasFatalFailure())
            return;
        execRaw(batchU("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit) VALUES (1, 'Markt', 1)"));
        // Feature 70 with the number 7 is the one that exists beforehand. The clean-up between the
        // cases spares it by its ID.
        execRaw(batchU("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, BfnMemo, Sort1, Sort2, "
                       "Sort3) VALUES (70, '7', 1, 'alt', 7, ' ', 0)"));
        // Must name the AsgID of the rows just inserted, or the label "7" would not find its
        // feature.
        Navigation::setAktAsgID(1);
        savedColor = Module1::colorBfnPoly();
        Module1::setColorBfnPoly(4321);
        for (const char *name : {"/p/a.dwg", "/p/b.dwg", "/p/alt.dwg"}) {
            CadDrawing d;
            for (const char *layer : {"0", "S01_F02_0123"})
                d.layers << std::make_shared<CadModelLayer>(batchU(layer), true, false);
            s.drawings.insert(batchU(name), d);
        }
        s.drawings[batchU("/p/a.dwg")].model = {batchLabel("7", 1)};
        s.drawings[batchU("/p/b.dwg")].model = {batchLabel("8", 2)};
        s.drawings[batchU("/p/alt.dwg")].model = {batchOutline("S01_F02_0123")};
        s.drawings.insert(batchU("/start.dwg"), CadDrawing{});
        // The scripted program has to be installed before getRunning is asked for it, and the
        // drawings are scripted before that.
        FakeCad::install(s);
        batch.cadApp = CadConnector::getRunning(batchU("AutoCAD.Application"));
        batch.cadApp->DocumentsOpen(batchU("/start.dwg"));
    }
    void TearDown() override
    {
        // The application is let go before the scripted program behind it is removed.
        batch.cadApp.reset();
        FakeCad::uninstall();
        Module1::setColorBfnPoly(savedColor);
        FullSchemaDbTest::TearDown();
    }
    // Rows are sorted as text, whatever order the database returns, so the expected lists must
    // stand in text order too: "123|..." comes before "7|alt".
    QStringList rows(const char *sql)
    {
        QStringList out;
        EXPECT_TRUE(shellRows(batchU(sql), out));
        out.sort();
        return out;
    }
    FakeCad::Script s;
    DwgBatch batch;
    qint32 savedColor = 0;
};

} // namespace

TEST_P(DwgBatchCases, RunsAndImportsReachTheirRecordsWithoutAWindow)
{
    // One table serves both ways into the batch. An empty drawings list selects the import; the
    // remaining lists are the rows and status texts expected afterwards.
    struct Case
    {
        const char *what;
        QStringList drawings; // a run over them; empty: the import of alt.dwg
        bool stopAfterFirst;
        QStringList features, indexRows, trenchLinks, statuses;
    };
    // In the run over three drawings alt.dwg holds an outline but no label, so neither a feature
    // 123 nor an index row is expected from it; these come from the import alone, in the last
    // case.
    const Case cases[] = {
        {"a label of an existing feature",
         {batchU("/p/a.dwg")},
         false,
         {batchU("7|alt")},
         {batchU("7|a.dwg|1")},
         {},
         {batchU("a.dwg wird verarbeitet... (1 von 1)")}},
        {"a label of a new feature",
         {batchU("/p/b.dwg")},
         false,
         {batchU("7|alt"), batchU("8|Automatisch aus DWG erzeugt")},
         {batchU("8|b.dwg|2")},
         {},
         {batchU("b.dwg wird verarbeitet... (1 von 1)")}},
        {"a stop in the first drawing",
         {batchU("/p/a.dwg"), batchU("/p/b.dwg")},
         true,
         {batchU("7|alt")},
         {batchU("7|a.dwg|1")},
         {},
         {batchU("a.dwg wird verarbeitet... (1 von 1)")}},
        {"three drawings counted on the way",
         {batchU("/p/a.dwg"), batchU("/p/b.dwg"), batchU("/p/alt.dwg")},
         false,
         {batchU("7|alt"), batchU("8|Automatisch aus DWG erzeugt")},
         {batchU("7|a.dwg|1"), batchU("8|b.dwg|2")},
         {},
         {batchU("a.dwg wird verarbeitet... (1 von 2)"), batchU("b.dwg wird verarbeitet... (2 von 2)"),
          batchU("alt.dwg wird verarbeitet... (2 von 2)")}},
        {"a new feature with its trench from an older drawing",
         {},
         false,
         {batchU("123|Erzeugt durch DWG-Import"), batchU("7|alt")},
         {},
         {batchU("123|1")},
         {batchU("Modelspace"), batchU("1"), batchU("Fertig")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one database, so each starts by clearing what the one before it left.
        // Index rows and trench links go before the features they refer to.
        execRaw(batchU("DELETE FROM tbCad"));
        execRaw(batchU("DELETE FROM tbSchnittZuordnung"));
        execRaw(batchU("DELETE FROM tbBefund WHERE BfnID <> 70 AND BfnAsgNr = 1"));
        s.log.clear();
        batch.options = DwgBatchOptions{};
        batch.options.names = batchU("BEF");
        batch.options.numberTag = batchU("BEFNR");
        batch.options.createFeatures = true;
        QStringList statuses;
        int drawingsDone = 0;
        // Returning false after a finished drawing asks the batch to stop; other events go on. The
        // lambda holds this pass's variables by reference, so it has to be set anew in each pass.
        batch.report = [&](DwgBatch::Event event, const DwgBatch &b) {
            if (event == DwgBatch::Event::Status)
                statuses << b.status();
            if (event != DwgBatch::Event::DrawingDone)
                return true;
            ++drawingsDone;
            return !c.stopAfterFirst;
        };
        if (c.drawings.isEmpty()) {
            // The import works on the drawing that is open, so the test opens it first;
            // runDrawings opens its drawings itself.
            batch.cadApp->DocumentsOpen(batchU("/p/alt.dwg"));
            EXPECT_TRUE(batch.ImportShapesFromOldDoc());
        } else {
            DwgBatch::RunSteps step;
            QString notOpened;
            batch.runDrawings(c.drawings, qint32(c.drawings.size()), step, notOpened);
            EXPECT_FALSE(step.failed()) << step.message().toStdString();
            EXPECT_EQ(notOpened, QString());
            EXPECT_EQ(drawingsDone, c.stopAfterFirst ? 1 : c.drawings.size());
            // The program's log was cleared above, so it counts this case's openings. After a stop
            // in the first drawing it must hold one, which shows that the second was not opened at
            // all.
            EXPECT_EQ(s.log.filter(batchU("Open ")).size(), drawingsDone);
        }
        EXPECT_EQ(rows("SELECT BfnNr, BfnMemo FROM tbBefund WHERE BfnAsgNr = 1"), c.features);
        // The cast to a whole number keeps the expected text the same however a database prints a
        // floating-point value.
        EXPECT_EQ(rows("SELECT b.BfnNr, c.tbCADName, CAST(c.tbCADXMin AS INTEGER) FROM tbCad c "
                       "JOIN tbBefund b ON b.BfnID = c.tbCADBfnID"),
                  c.indexRows);
        EXPECT_EQ(rows("SELECT b.BfnNr, t.SchnittNr FROM tbSchnittZuordnung z JOIN tbBefund b ON "
                       "b.BfnID = z.BfnID JOIN tbSchnitt t ON t.SchnittID = z.SchnittID"),
                  c.trenchLinks);
        EXPECT_EQ(statuses, c.statuses);
        // Without a window nothing may wait for an answer, so no case may have raised a message
        // box.
        EXPECT_TRUE(dialogs().transcript().isEmpty());
    }
}

SEDIMO_DB_BACKENDS(DwgBatchCases);
