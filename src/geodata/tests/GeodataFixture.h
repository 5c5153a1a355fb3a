#pragma once

#include "testsupport/ProgressStandIn.h"
#include "testsupport/TestDb.h"

#include <QList>
#include <QString>
#include <QStringList>

// Two excavations with the shapes of every record kind the geodata exports
// write, on either database kind:
// - "Grabung Süd" (id 1, EPSG 31467): outline and point; trenches "1" (11)
//   and "12a3" (12) with outlines; planum 1-1 (21) and profile 1-P1 (22);
//   feature 17 (31) with an outline of three vertices numbered 10, 20, 30,
//   an inner contour and a point; feature 18 (32), whose dating names no
//   lookup row, with an outline; find group 4711 (41) and single find 4711-2
//   (51, material 120) with points; the shapes tagged;
// - "Ärchen" (id 2, EPSG 25832, remark Null): a trench "A" (13) outline.
class GeodataFixture : public FullSchemaDbTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The fixture's records and shapes (called by SetUp).
    void addRecords();
    // A shape of the owner with its vertices (x, y, z each).
    void addShape(qint32 id, qint32 art, qint32 typ, qint32 owner,
                  const QList<QList<double>> &vertices, qint32 firstNumber = 1,
                  qint32 step = 1);
    // Every shape and vertex removed (to build other sets).
    void clearShapes();
    // The records name lookup rows the master data does not hold, as after an
    // exchange with an installation of other master data: excavation 1's
    // kind, find group 4711's first dating, single find 4711-2's dating, form
    // and material (feature 18's dating names none from the start).
    void nameMissingLookups();

    // A record of a file written after nameMissingLookups(): the file (in the
    // "out" folder) holds count records, one of them named name, with its
    // geometry and its description and dating texts.
    struct KeptRecord
    {
        const char *file, *name, *description, *dating;
        int count;
    };
    // Checks the records as ogrinfo reads their files (with the driver's open
    // options); the reader drops blanks around a text, so the texts are
    // compared without them.
    void expectKeptRecords(const QString &ogrinfo, const QList<KeptRecord> &records,
                           const QString &descriptionField,
                           const QStringList &openOptions = {}) const;

    // The GML files of the data folder's "out" folder, sorted by name.
    QStringList outFiles() const;
    QString outPath(const QString &name) const;

    ProgressStandIn progress;
};
