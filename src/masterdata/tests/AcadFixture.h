#pragma once

// The master-data window on a full database with a small lookup list: a
// dating with a sub entry and one whose only children are year values, a
// feature description, measures with and without definition rows, a form,
// relation kinds, and records that use them.
#include "masterdata/frmACADShow.h"

#include "core/Module1_state.h"
#include "core/TextLiterals.h"
#include "core/db/SqlQuote.h"
#include "core_ui/DataCombo.h"
#include "excavation/AsgTree.h"
#include "testsupport/TestDb.h"

#include <QStringList>
#include <QTreeWidget>
#include <QTreeWidgetItem>

class AcadFixture : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        if (IsSkipped())
            return;
        Module1::loadNameConvention();
        execRaw(u("DELETE FROM tbAuswahl"));
        execRaw(u("DELETE FROM tbAuswahlTyp WHERE AuswahlTypID IN "
                  "(1,2,6,7,9,12,34,250,300,350,400,700,801,802)"));
        execRaw(u("INSERT INTO tbAuswahlTyp (AuswahlTypID, AuswahlTypText) VALUES "
                  "(1, 'Datierung'), (2, 'Grabungsart'), (6, 'Quellenkategorie'), "
                  "(7, 'Befundangabe'), (9, 'Befundansprache'), (12, 'Stratigrafie'), "
                  "(34, 'Hauptmaterial'), (250, 'Funktion'), (300, 'Form'), "
                  "(350, 'Maße und Gewichte'), (400, 'Fundeigenschaft'), (700, 'Restaurierung'), "
                  "(801, 'Jahr von'), (802, 'Jahr bis')"));
        // id, category, parent (0: none), sort, text (nullptr: Null)
        const struct
        {
            int id, category, parent, sort;
            const char *text;
        } entries[] = {
            {17, 1, 0, 1, "Bronzezeit"},
            {18, 1, 17, 1, "Frühe Bronzezeit"},
            {19, 1, 0, 2, "Eisenzeit"},
            {20, 801, 19, 0, "-800"},
            {21, 802, 19, 0, "-450"},
            {22, 1, 0, 3, nullptr},
            {23, 1, 0, 4, "Ältere Zeit"},
            {30, 9, 0, 1, "Grube"},
            {40, 350, 0, 1, "Länge"},
            {41, 350, 40, 1, "Länge innen"},
            {42, 350, 0, 2, "Gewicht"},
            {50, 300, 0, 1, "Schale"},
            {60, 12, 0, 1, "Relation"},
            {61, 12, 60, 2, "über"},
            {62, 12, 60, 1, "unter"},
            {70, 250, 0, 1, "Gefäß"},
            {71, 250, 70, 1, "Vorratsgefäß"},
            {80, 34, 0, 1, "Keramik"},
            {81, 34, 80, 1, "Irdenware"},
            {90, 700, 0, 1, "Gereinigt"},
            {95, 2, 0, 1, "Notgrabung"},
            {96, 2, 95, 1, "Baubegleitung"},
            {97, 6, 0, 1, "Foto"},
            {98, 7, 0, 1, "Verfüllung"},
            {99, 400, 0, 1, "Verziert"},
        };
        for (const auto &e : entries)
            insertEntry(e.id, e.category, e.parent, e.sort, e.text);
        execRaw(u("INSERT INTO tbFndMasseDef (FndMasseDefID, DefBezeichnung, Einheit, Material1, "
                  "Material2, Material3, Material4, Material5, Material6) VALUES "
                  "(1, 40, 'cm', 1, 0, 1, 0, 0, 1), (2, 41, 'cm', 1, 1, 1, 1, 1, 1)"));
        execRaw(u("INSERT INTO tbFndDef (FndDefID, DefBezeichnung, Material1, Material2, "
                  "Material3, Material4, Material5, Material6) VALUES "
                  "(1, 41, 0, 1, 0, 0, 0, 0), (2, 50, 1, 1, 0, 0, 1, 0), "
                  "(3, 40, 0, 0, 0, 0, 0, 0)"));
        // Bronzezeit: 2 excavations (one through its sub entry), 5 features,
        // no phase, 3 find groups (one from the entry to its sub entry counts
        // once), 1 single find; Länge measured once, Länge innen twice;
        // "über" in one relation; Gefäß in one find detail.
        execRaw(u("INSERT INTO tbAusgrab (AsgDatierung) VALUES (17)"));
        execRaw(u("INSERT INTO tbAusgrab (AsgDatierung) VALUES (18)"));
        for (int i = 0; i < 5; ++i)
            execRaw(u("INSERT INTO tbBefund (BfnDatierung) VALUES (17)"));
        execRaw(u("INSERT INTO tbFundGrp (FndDatierungVon, FndDatierungBis) VALUES (17, 18)"));
        execRaw(u("INSERT INTO tbFundGrp (FndDatierungVon, FndDatierungBis) VALUES (19, 18)"));
        execRaw(u("INSERT INTO tbFundGrp (FndDatierungVon) VALUES (17)"));
        execRaw(u("INSERT INTO tbEFund (FndDatierung) VALUES (18)"));
        execRaw(u("INSERT INTO tbFndMasse (FndMasseFndID, MasseBezeichnungID) VALUES (1, 40), "
                  "(1, 41), (2, 41)"));
        execRaw(u("INSERT INTO tbStrat (StratAuswahlID) VALUES (61)"));
        execRaw(u("INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, "
                  "FndDetailAuswahlID) VALUES (1, 70, 71)"));
    }

    // A lookup entry of the current list; parent 0: none, text nullptr: Null.
    void insertEntry(int id, int category, int parent, int sort, const char *text)
    {
        execRaw(QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlNr, "
                               "Sortierung, AuswahlKategorie) VALUES (%1, %2, %3, %4, %5)")
                    .arg(id)
                    .arg(category)
                    .arg(parent ? QString::number(parent) : u("NULL"))
                    .arg(sort)
                    .arg(text ? Navigation::sqlQuote(u(text)) : u("NULL")));
    }

    void TearDown() override
    {
        delete frmACADShow::instance();
        FullSchemaDbTest::TearDown();
    }

    frmACADShow *open()
    {
        frmACADShow::ShowAnsprachen();
        return frmACADShow::instance();
    }

    // Chooses the category by its name as a user picks it.
    static void choose(frmACADShow *w, const char *name) { w->DCAnsprache->pickText(u(name)); }

    static void expand(QTreeWidgetItem *node) { node->setExpanded(true); }

    static QTreeWidgetItem *root(frmACADShow *w) { return w->TVAnsprachen->topLevelItem(0); }

    static QStringList childTexts(const QTreeWidgetItem *node)
    {
        QStringList out;
        for (int i = 0; i < node->childCount(); ++i)
            out << node->child(i)->text(0);
        return out;
    }
};
