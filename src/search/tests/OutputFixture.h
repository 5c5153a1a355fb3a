/*
 * Adds drawn shapes to the records of the base fixture and offers an id query without repeats.
 * SetUp runs the base SetUp first, creates the further tables, then writes shape and vertex rows
 * that refer to the base records by id.
 */
#pragma once

#include "search/tests/SearchWindowFixture.h"

#include "core/db/Schema.h"

// The search window's records with shapes: one shape of three vertices for
// feature 1, find group 10 and single find 100, and one for the museum
// feature 3 (shape ids 1 to 4).
class OutputFixture : public SearchWindowFixture
{
protected:
    void SetUp() override
    {
        SearchWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        QList<Schema::Table> tables;
        for (const char *name : {"tbShapes", "tbShapeKoordinaten", "tbShapeTags", "tbFndZettelMengen", "tbFundDetails",
                                 "tbFundRestDetails", "tbMusAnforderung", "tbMusAusleihe",
                                 "tbBefAngabe", "tbBfnBauBezug", "tbFlaechenZuordnung", "tbFndMasse", "tbFndZettelKat", "tbFndZuordnung", "tbQuadrant", "tbStrat"})
            tables.append(*Schema::table(u(name)));
        createTables(tables);
        int shape = 1;
        // The pairs are ShapeArt and ShapeBezID: 8 goes with features 1 and 3, 9 with find group
        // 10, 10 with single find 100.
        for (auto [art, bez] : {std::pair{8, 1}, {9, 10}, {10, 100}, {8, 3}}) {
            exec(QStringLiteral("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeTyp, "
                                "ShapeArt, ShapeColor, Area) VALUES (%1, 0, %2, 5, %3, 0, 1)")
                     .arg(shape).arg(bez).arg(art));
            // X runs 0, 10, 20 at Y 1.
            for (int v = 0; v < 3; ++v)
                exec(QStringLiteral("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, "
                                    "ShapeKoordX, ShapeKoordY, ShapeKoordZ) VALUES (%1, %2, %3, 1, 0)")
                         .arg(shape).arg(v).arg(v * 10));
            ++shape;
        }
    }

    // Sorting comes first and the first of equal ids stays: 10, 2, 10 gives 2, 10.
    QStringList distinctSorted(const QString &sql)
    {
        QStringList v = sortedIds(sql);
        v.removeDuplicates();
        return v;
    }
};
