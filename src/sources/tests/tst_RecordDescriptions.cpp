// The hover pop-up's record descriptions: the lines each record kind shows,
// the window sizes, the linked picture and the records that show nothing, on
// both database kinds.
#include "testsupport/TestDb.h"

#include "core/Module1_cmdline.h"
#include "core/TextLiterals.h"
#include "core/db/mExportDB_mengen.h"
#include "core_ui/Twips.h"
#include "sources/frmThumb.h"

#include <functional>

namespace {

// Fills the schema with a small set of linked records, in which each variant of a description has
// its own record: complete, with empty fields, or pointing to a lookup entry that does not exist.
// The expected texts below depend on these exact values, so a changed row usually means a changed
// text.
class RecordDescriptions : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        // A skip or fatal failure in the base class only returns from its own SetUp; without this
        // check the inserts would run without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Has no AsgArt, so its own description starts with the bare name. The NF-7 follows the
        // name in the texts of find groups and single finds, but not in those of trenches, areas
        // and features.
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgMKZ) VALUES (1, 'Nordfeld', 'NF-7')"));
        // A time of midnight is left out of the text: "Angelegt am: 06.05.2024".
        execRaw(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, SchnittAnlage, "
                  "SchnittBemerkung) VALUES (3, '3', 1, '2024-05-06 00:00:00', 'Sondage')"));
        execRaw(
            u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr) VALUES (4, NULL, 1)"));
        // FlaecheArt 1 is labelled "Fläche", and the level 101.5 appears with a decimal comma as
        // "101,5".
        execRaw(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, FlaecheSchnittNr, "
                  "FlaecheNiveau, FlaecheBemerkung) VALUES (2, '2', 1, 3, 101.5, 'Planum')"));
        // FlaecheArt 2 is labelled "Profil". Without level and remark the text ends after the
        // heading's blank line.
        execRaw(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, FlaecheSchnittNr) "
                  "VALUES (5, 'West', 2, 3)"));
        // Makes room for the rows inserted below under these numbers, which would otherwise
        // collide with entries the schema may bring along.
        execRaw(u("DELETE FROM tbAuswahl WHERE AuswahlID IN (0, 1040, 1050)"));
        // An existing entry with an empty text. A field holding 0 therefore finds an entry and
        // adds nothing, whereas a number without an entry keeps the whole pop-up from showing.
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES (0, '')"));
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES (700, 'Grube')"));
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES (701, 'Römisch')"));
        // This text is shown for FndMaterial 100, so the material class is not itself the
        // AuswahlID.
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES (1050, 'Keramik')"));
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES (702, 'Terra "
                  "sigillata')"));
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES (703, 'Rand')"));
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, BfnKurzansprache, BfnDatierung, "
                  "BfnMemo) VALUES (45, '45', 1, 700, 701, 'Verfüllung dunkel')"));
        // 999 has no entry in tbAuswahl, so feature 46 shows nothing at all, not just a text
        // without its interpretation.
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, BfnKurzansprache) "
                  "VALUES (46, '46', 1, 999)"));
        // The complete group: trench, area and feature are all set and appear in one line,
        // separated by commas.
        execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndSchnitt, FndFlaeche, "
                  "FndBfnNr, FndMemo) VALUES (9, '9', 1, 3, 2, 45, 'Scherben')"));
        // With no context the line for it and its blank line disappear, and the missing memo is
        // shown as "-".
        execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndSchnitt, FndFlaeche, "
                  "FndBfnNr) VALUES (10, '10', 1, NULL, NULL, NULL)"));
        execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndSchnitt, FndFlaeche, "
                  "FndBfnNr) VALUES (11, '11', 1, NULL, NULL, 45)"));
        // 0 names the database's placeholder trench and feature "-".
        execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndSchnitt, FndFlaeche, "
                  "FndBfnNr) VALUES (12, '12', 1, 0, 0, 0)"));
        // Shown as "9 - 4", the number of the group followed by that of the find. FndMaterialUnter
        // 0 leads to the empty entry and leaves no stray comma between "Terra sigillata" and
        // "Rand".
        execRaw(u("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMaterial, FndMaterialHaupt, "
                  "FndMaterialUnter, FndForm, FndMemo) VALUES (901, '4', 9, 100, 702, 0, 703, "
                  "'Wandscherbe')"));
        // Only the form is wrong here: 9999 has no entry, and that alone suppresses the pop-up.
        execRaw(u("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMaterial, FndMaterialHaupt, "
                  "FndMaterialUnter, FndForm) VALUES (902, '5', 9, 100, 702, 0, 9999)"));
        // All lookups are 0, so the material line is left out and the memo follows the heading
        // directly.
        execRaw(u("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMaterial, FndMaterialHaupt, "
                  "FndMaterialUnter, FndForm, FndMemo) VALUES (903, '6', 9, 0, 0, 0, 0, "
                  "'nur Notiz')"));
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES (1040, '')"));
        // AsgArt 1 puts "Grabung: " before the name. AsgBis stays empty, so the period is left
        // open: "02.03.2024 - ".
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgArt, AsgAusgraeber, AsgVon, "
                  "AsgBemerkung) VALUES (2, 'Südhang', 1, 'Dr. Maier', '2024-03-02 00:00:00', "
                  "'Rettung vor Baubeginn')"));
        // AsgArt 2 gives "Notgrabung: ". The end has a time and is shown with it, the start at
        // midnight without: "01.07.2023 - 15.08.2023 14:30:00".
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgArt, AsgVon, AsgBis) VALUES (3, "
                  "'Kirchberg', 2, '2023-07-01 00:00:00', '2023-08-15 14:30:00')"));
        // Find-ticket quantities of group 13: two counted, one 0, one empty.
        execRaw(u("DELETE FROM tbFndZettelKat WHERE FundZettelKatNr IN (901, 902, 903, 904)"));
        for (const char *kat : {"(901, 'Keramik')", "(902, 'Glas')", "(903, 'Knochen')",
                                "(904, 'Metall')"})
            execRaw(u("INSERT INTO tbFndZettelKat (FundZettelKatNr, FndZettelBezeichnung) "
                      "VALUES ") +
                    u(kat));
        execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndSchnitt, FndFlaeche, "
                  "FndBfnNr, FndMemo) VALUES (13, '13', 1, 3, NULL, NULL, 'Knochen und Keramik')"));
        // Quantities are texts here, so 0, an empty text and NULL are three separate cases.
        // Category 903 is inserted before 901, so an order by insertion would put "Knochen" before
        // "Keramik" and fail the test. Group 9 gets a single NULL quantity, which must not add a
        // line to its description.
        for (const char *menge : {"(13, 903, '3')", "(13, 901, '12')", "(13, 902, '0')",
                                  "(13, 904, '')", "(9, 904, NULL)"})
            execRaw(u("INSERT INTO tbFndZettelMengen (FundGrpID, FundZettelKatNr, "
                      "FndzettelKatMenge) VALUES ") +
                    u(menge));
        // A single find with a dating and a year range, and one whose material
        // class number (105) names no lookup entry.
        execRaw(u("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMaterial, FndMaterialHaupt, "
                  "FndMaterialUnter, FndForm, FndDatierung, FndJahrVon, FndJahrBis, FndMemo) "
                  "VALUES (904, '7', 9, 100, 702, 0, 703, 701, 50, 150, 'Topf')"));
        execRaw(u("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMaterial, FndMaterialHaupt, "
                  "FndMaterialUnter, FndForm) VALUES (905, '8', 9, 105, 702, 0, 703)"));
        // The coordinates cover the number format: 3512345.456 is rounded to 3512345,46, the exact
        // half 5712345.125 goes to the even 5712345,12, and 5712400.0 loses its decimals. The date
        // has a time other than midnight, so it is shown with it.
        execRaw(u("INSERT INTO tbGeoPic (pic_id, fullname, minx, miny, maxx, maxy, width, height, "
                  "epsg, factor, lorder, quelleid, mGUID, LastChange) VALUES (1, "
                  "'/daten/plan.tif', 3512345.456, 5712345.125, 3512400.5, 5712400.0, 800, 600, "
                  "31467, 0.1, 1, 5, '{6B29FC40-CA47-1067-B31D-00DD010662DA}', "
                  "'2024-05-06 14:30:00')"));
        // Both descriptions are filled so that the two variants differ: "Keller" appears only
        // while Module1::setIsZr(true) is in force.
        execRaw(u("INSERT INTO tbFundstellen (FndStID, FndStNr, FDORT, Beschreibung, "
                  "FndStKBeschreibung) VALUES (8, 'FS 8', 'Altstadt', 'Mauerzug', 'Keller')"));
        // MusObj_FndArt 1 makes MusObj_FndID a find group, so the object shows the same text as
        // group 10.
        execRaw(u("INSERT INTO tbMusObj (MusObj_ID, MusObj_Bezeichnung, MusObj_FndArt, "
                  "MusObj_FndID, mGUID, LastChange) VALUES (1, 'Vitrine 1', 1, 10, "
                  "'{6B29FC40-CA47-1067-B31D-00DD010662DB}', '2024-01-01 00:00:00')"));
        // MusObj_FndArt 2 makes it a single find, so the object shows the text of 901.
        execRaw(u("INSERT INTO tbMusObj (MusObj_ID, MusObj_Bezeichnung, MusObj_FndArt, "
                  "MusObj_FndID, mGUID, LastChange) VALUES (2, 'Vitrine 2', 2, 901, "
                  "'{6B29FC40-CA47-1067-B31D-00DD010662DC}', '2024-01-01 00:00:00')"));
    }
    // Closes the pop-up and handles the events still queued for it before the base class tears
    // down. GoogleTest also calls this after a skipped SetUp, when no pop-up was opened.
    void TearDown() override
    {
        frmThumb::unload();
        QCoreApplication::processEvents();
        FullSchemaDbTest::TearDown();
    }
};

// One call and what the pop-up must show after it. The call is wrapped in a function because the
// table is built before the loop: each one runs only when its turn comes, after the previous
// pop-up has been closed.
struct DescriptionCase
{
    const char *name;
    std::function<void()> show;
    const char *text; // nullptr: the pop-up shows nothing
    // In twips, 1440 to the inch, and converted by Twips::size before the comparison. Not looked
    // at when text is nullptr, hence the zeros there.
    int widthTwips;
    int heightTwips;
};

TEST_P(RecordDescriptions, EachRecordKindShowsItsLines)
{
    // The texts are compared in full, including each \r\n, so an omitted field must also take its
    // label and line break with it. Text passed in as an addition is expected at the very end,
    // unchanged: "|x" follows "Topf" directly.
    const DescriptionCase cases[] = {
        {"trench with date and remark", [] { frmThumb::showSchnittBeschreibung(3, false, {}); },
         "Nordfeld\r\nSchnitt: 3\r\n\r\nAngelegt am: 06.05.2024\r\n\r\nSondage", 4050, 2685},
        {"trench without number, added text",
         [] { frmThumb::showSchnittBeschreibung(4, false, u("\r\nTags: A")); },
         "Nordfeld\r\nSchnitt: \r\n\r\n\r\nTags: A", 4050, 2685},
        {"missing trench", [] { frmThumb::showSchnittBeschreibung(77, false, {}); }, nullptr, 0, 0},
        {"area with remark and level", [] { frmThumb::showFlaecheBeschreibung(2, false, {}); },
         "Nordfeld\r\nSchnitt: 3 - Fläche: 2\r\n\r\nPlanum\r\n\r\nNiveau: 101,5", 4050, 2685},
        {"profile", [] { frmThumb::showFlaecheBeschreibung(5, false, {}); },
         "Nordfeld\r\nSchnitt: 3 - Profil: West\r\n\r\n", 4050, 2685},
        {"feature, small window", [] { frmThumb::showBefundBeschreibung(45, false, false, {}); },
         "Nordfeld\r\nBefund: 45\r\n\r\nGrube\r\nDatierung: Römisch\r\nVerfüllung dunkel", 4050,
         2685},
        {"feature, big window leaves out interpretation and dating",
         [] { frmThumb::showBefundBeschreibung(45, true, false, {}); },
         "Nordfeld\r\nBefund: 45\r\n\r\nVerfüllung dunkel", 8000, 4000},
        {"feature whose interpretation entry is missing",
         [] { frmThumb::showBefundBeschreibung(46, false, false, {}); }, nullptr, 0, 0},
        {"find group with trench, area and feature",
         [] { frmThumb::showFundBeschreibung(9, false, {}); },
         "Nordfeld NF-7\r\nFundnummer: 9\r\nSchnitt: 3, Fläche/Profil: 2, Befund: 45\r\n\r\n"
         "Beschreibung:\r\nScherben",
         4050, 2685},
        {"find group without context and memo",
         [] { frmThumb::showFundBeschreibung(10, false, {}); },
         "Nordfeld NF-7\r\nFundnummer: 10\r\nBeschreibung:\r\n-", 4050, 2685},
        {"find group with a feature only", [] { frmThumb::showFundBeschreibung(11, false, {}); },
         "Nordfeld NF-7\r\nFundnummer: 11\r\nBefund: 45\r\n\r\nBeschreibung:\r\n-", 4050, 2685},
        {"find group linked to the placeholder records",
         [] { frmThumb::showFundBeschreibung(12, false, {}); },
         "Nordfeld NF-7\r\nFundnummer: 12\r\nSchnitt: -, Befund: -\r\n\r\nBeschreibung:\r\n-", 4050,
         2685},
        {"single find", [] { frmThumb::showEinzelFundBeschreibung(901, false, false, {}); },
         "Nordfeld NF-7\r\nEinzelfund: 9 - 4\r\nKeramik, Terra sigillata, Rand\r\nWandscherbe",
         4050, 2685},
        {"single find whose form entry is missing",
         [] { frmThumb::showEinzelFundBeschreibung(902, true, false, {}); }, nullptr, 0, 0},
        {"single find whose entries are all empty",
         [] { frmThumb::showEinzelFundBeschreibung(903, false, false, {}); },
         "Nordfeld NF-7\r\nEinzelfund: 9 - 6\r\nnur Notiz", 4050, 2685},
        {"excavation without kind of measure",
         [] { frmThumb::showMassnahmeBeschreibung(1, {}); }, "Nordfeld\r\n\r\n", 4050, 2685},
        {"excavation with kind, head, open period and remark",
         [] { frmThumb::showMassnahmeBeschreibung(2, u("\r\n\r\nTags: B")); },
         "Grabung: Südhang\r\n\r\nLeitung: Dr. Maier\r\n\r\nZeitraum: 02.03.2024 - \r\n\r\n"
         "Rettung vor Baubeginn\r\n\r\nTags: B",
         4050, 2685},
        {"excavation with a period ending at a time",
         [] { frmThumb::showMassnahmeBeschreibung(3, {}); },
         "Notgrabung: Kirchberg\r\n\r\nZeitraum: 01.07.2023 - 15.08.2023 14:30:00\r\n\r\n", 4050,
         2685},
        {"missing excavation", [] { frmThumb::showMassnahmeBeschreibung(78, {}); }, nullptr, 0, 0},
        {"find note", [] { frmThumb::showFndInfo(u("Keramik:\r\nRand; Öl")); },
         "Keramik:\r\nRand; Öl", 2000, 900},
        {"find group with one context part and its quantities",
         [] { frmThumb::showFundBeschreibung(13, false, {}); },
         "Nordfeld NF-7\r\nFundnummer: 13\r\nSchnitt: 3\r\n\r\nKeramik: \r\n12\r\nKnochen: "
         "\r\n3\r\n\r\nBeschreibung:\r\nKnochen und Keramik",
         4050, 2685},
        {"find group, added text without a separator",
         [] { frmThumb::showFundBeschreibung(10, false, u("\r\n\r\nTags: Gruppe A")); },
         "Nordfeld NF-7\r\nFundnummer: 10\r\nBeschreibung:\r\n-\r\n\r\nTags: Gruppe A", 4050,
         2685},
        {"single find with dating and years, added text",
         [] { frmThumb::showEinzelFundBeschreibung(904, true, false, u("|x")); },
         "Nordfeld NF-7\r\nEinzelfund: 9 - 7\r\nKeramik, Terra sigillata, Rand\r\nDatierung: "
         "Römisch, 50 n. Chr. bis 150 n. Chr.\r\nTopf|x",
         4050, 2685},
        {"single find whose material class names no entry",
         [] { frmThumb::showEinzelFundBeschreibung(905, false, false, {}); }, nullptr, 0, 0},
        {"georeferenced picture", [] { frmThumb::showGeoPicBeschreibung(1); },
         "Georeferenziertes Bild\r\n\r\nName: /daten/plan.tif\r\n\r\nMin: 3512345,46 / "
         "5712345,12\r\nMax: 3512400,5 / 5712400\r\nBreite: 800 Pixel - Höhe: 600 Pixel\r\n"
         "Angelegt am: 06.05.2024 14:30:00",
         4050, 2685},
        {"missing georeferenced picture", [] { frmThumb::showGeoPicBeschreibung(2); }, nullptr, 0,
         0},
        {"find spot outside the city variant", [] { frmThumb::showFundSTBeschreibung(8); },
         "FS 8\r\nAltstadt\r\n\r\nMauerzug", 4000, 2000},
        {"find spot in the city variant",
         [] {
             // The switch outlives the call, so it is set back inside the same function; otherwise
             // the cases after this one would run in the city variant.
             Module1::setIsZr(true);
             frmThumb::showFundSTBeschreibung(8);
             Module1::setIsZr(false);
         },
         "FS 8\r\nAltstadt\r\n\r\nMauerzug\r\nKeller", 4000, 2000},
        {"missing find spot", [] { frmThumb::showFundSTBeschreibung(9); }, nullptr, 0, 0},
        {"museum object of a find group", [] { frmThumb::showObjektBeschreibung(1); },
         "Nordfeld NF-7\r\nFundnummer: 10\r\nBeschreibung:\r\n-", 4050, 2685},
        {"museum object of a single find", [] { frmThumb::showObjektBeschreibung(2); },
         "Nordfeld NF-7\r\nEinzelfund: 9 - 4\r\nKeramik, Terra sigillata, Rand\r\nWandscherbe",
         4050, 2685},
        {"missing museum object", [] { frmThumb::showObjektBeschreibung(3); }, nullptr, 0, 0},
    };
    for (const DescriptionCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case without a pop-up; one left open by the previous case would make a
        // record that shows nothing look as if it had shown something.
        frmThumb::unload();
        QCoreApplication::processEvents();
        c.show();
        if (!c.text) {
            // Both are checked, since a text could be left behind without a visible window. A null
            // QString equals an empty one, so either passes.
            EXPECT_FALSE(frmThumb::shown());
            EXPECT_EQ(frmThumb::descriptionText(), QString());
            continue;
        }
        // Ends the test instead of continuing, because the window pointer is dereferenced below.
        ASSERT_TRUE(frmThumb::shown());
        // Converted to UTF-8 to match the literals, umlauts included, and to be printed readably
        // on failure.
        EXPECT_EQ(frmThumb::descriptionText().toStdString(), std::string(c.text));
        EXPECT_EQ(frmThumb::window()->size(), Twips::size(c.widthTwips, c.heightTwips));
        EXPECT_EQ(frmThumb::lastNr(), 0);
    }
}

// Checks the quantities part on its own, without the pop-up. The text for group 13 is the one that
// stands between the context line and "Beschreibung:" in its description above.
TEST_P(RecordDescriptions, FindTicketQuantitiesInCategoryOrder)
{
    struct Case
    {
        const char *name;
        qint32 group;
        const char *text;
    };
    // Of the four rows of group 13 the 0 and the empty text drop out; the rest come by category
    // number, 901 with 12 and then 903 with 3, each as a label line and a quantity line. A group
    // without usable quantities and a group that does not exist both give an empty text.
    const Case cases[] = {
        {"counted categories by number, 0 and empty left out", 13,
         "Keramik: \r\n12\r\nKnochen: \r\n3\r\n"},
        {"only a category without quantity", 9, ""},
        {"no quantities", 10, ""},
        {"no such group", 77, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mExportDB::getFundMengen(c.group).toStdString(), std::string(c.text));
    }
}

SEDIMO_DB_BACKENDS(RecordDescriptions);

} // namespace
