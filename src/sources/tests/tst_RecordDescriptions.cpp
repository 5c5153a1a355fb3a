// The hover pop-up's record descriptions: the lines each record kind shows,
// the window sizes, the linked picture and the records that show nothing, on
// both database kinds.
#include "testsupport/TestDb.h"

#include "core/TextLiterals.h"
#include "core_ui/Twips.h"
#include "sources/frmThumb.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <functional>

namespace {

class RecordDescriptions : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgMKZ) VALUES (1, 'Nordfeld', 'NF-7')"));
        execRaw(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, SchnittAnlage, "
                  "SchnittBemerkung) VALUES (3, '3', 1, '2024-05-06 00:00:00', 'Sondage')"));
        execRaw(
            u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr) VALUES (4, NULL, 1)"));
        execRaw(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, FlaecheSchnittNr, "
                  "FlaecheNiveau, FlaecheBemerkung) VALUES (2, '2', 1, 3, 101.5, 'Planum')"));
        execRaw(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, FlaecheSchnittNr) "
                  "VALUES (5, 'West', 2, 3)"));
        execRaw(u("DELETE FROM tbAuswahl WHERE AuswahlID IN (0, 1040, 1050)"));
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES (0, '')"));
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES (700, 'Grube')"));
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES (701, 'Römisch')"));
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES (1050, 'Keramik')"));
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES (702, 'Terra "
                  "sigillata')"));
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES (703, 'Rand')"));
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, BfnKurzansprache, BfnDatierung, "
                  "BfnMemo) VALUES (45, '45', 1, 700, 701, 'Verfüllung dunkel')"));
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, BfnKurzansprache) "
                  "VALUES (46, '46', 1, 999)"));
        execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndSchnitt, FndFlaeche, "
                  "FndBfnNr, FndMemo) VALUES (9, '9', 1, 3, 2, 45, 'Scherben')"));
        execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndSchnitt, FndFlaeche, "
                  "FndBfnNr) VALUES (10, '10', 1, NULL, NULL, NULL)"));
        execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndSchnitt, FndFlaeche, "
                  "FndBfnNr) VALUES (11, '11', 1, NULL, NULL, 45)"));
        // 0 names the database's placeholder trench and feature "-".
        execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndSchnitt, FndFlaeche, "
                  "FndBfnNr) VALUES (12, '12', 1, 0, 0, 0)"));
        execRaw(u("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMaterial, FndMaterialHaupt, "
                  "FndMaterialUnter, FndForm, FndMemo) VALUES (901, '4', 9, 100, 702, 0, 703, "
                  "'Wandscherbe')"));
        execRaw(u("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMaterial, FndMaterialHaupt, "
                  "FndMaterialUnter, FndForm) VALUES (902, '5', 9, 100, 702, 0, 9999)"));
        execRaw(u("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMaterial, FndMaterialHaupt, "
                  "FndMaterialUnter, FndForm, FndMemo) VALUES (903, '6', 9, 0, 0, 0, 0, "
                  "'nur Notiz')"));
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES (1040, '')"));
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgArt, AsgAusgraeber, AsgVon, "
                  "AsgBemerkung) VALUES (2, 'Südhang', 1, 'Dr. Maier', '2024-03-02 00:00:00', "
                  "'Rettung vor Baubeginn')"));
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgArt, AsgVon, AsgBis) VALUES (3, "
                  "'Kirchberg', 2, '2023-07-01 00:00:00', '2023-08-15 14:30:00')"));
    }
    void TearDown() override
    {
        frmThumb::unload();
        QCoreApplication::processEvents();
        FullSchemaDbTest::TearDown();
    }
};

struct DescriptionCase
{
    const char *name;
    std::function<void()> show;
    const char *text; // nullptr: the pop-up shows nothing
    int widthTwips;
    int heightTwips;
};

TEST_P(RecordDescriptions, EachRecordKindShowsItsLines)
{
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
    };
    for (const DescriptionCase &c : cases) {
        SCOPED_TRACE(c.name);
        frmThumb::unload();
        QCoreApplication::processEvents();
        c.show();
        if (!c.text) {
            EXPECT_FALSE(frmThumb::shown());
            EXPECT_EQ(frmThumb::descriptionText(), QString());
            continue;
        }
        ASSERT_TRUE(frmThumb::shown());
        EXPECT_EQ(frmThumb::descriptionText().toStdString(), std::string(c.text));
        EXPECT_EQ(frmThumb::window()->size(), Twips::size(c.widthTwips, c.heightTwips));
        EXPECT_EQ(frmThumb::lastNr(), 0);
    }
}

TEST_P(RecordDescriptions, NewestPrintablePictureStandsLeftOfTheText)
{
    const QString folder = QDir(dataDir()).absolutePath();
    QImage old(40, 30, QImage::Format_RGB32);
    old.fill(Qt::red);
    ASSERT_TRUE(old.save(folder + u("/alt.png")));
    QImage fresh(80, 40, QImage::Format_RGB32);
    fresh.fill(Qt::blue);
    ASSERT_TRUE(fresh.save(folder + u("/neu.png")));
    ASSERT_TRUE(fresh.save(folder + u("/ungedruckt.png")));
    const auto source = [&](int id, const char *name, int printIt, const char *changed) {
        execRaw(u("INSERT INTO tbQuelle (QuelleID, Laufwerk, Pfad, Name, PrintIt, LastChange) "
                  "VALUES (%1, '', '%2/', '%3', %4, '%5')")
                    .arg(id)
                    .arg(folder, u(name))
                    .arg(printIt)
                    .arg(u(changed)));
        execRaw(u("INSERT INTO tbQuellenBezug (QuellenBezugID, QuellenID, BezugID, "
                  "QuellenBezugKategorie) VALUES (%1, %1, 3, 394)")
                    .arg(id));
    };
    source(1, "alt.png", 1, "2020-01-01 00:00:00");
    source(2, "neu.png", 1, "2021-01-01 00:00:00");
    source(3, "ungedruckt.png", 0, "2023-01-01 00:00:00");

    frmThumb::showSchnittBeschreibung(3, true, {});
    ASSERT_TRUE(frmThumb::shown());
    QWidget *w = frmThumb::window();
    auto *pic = w->findChild<QLabel *>(u("picThumb"));
    auto *text = w->findChild<QPlainTextEdit *>(u("txtBeschreibung"));
    ASSERT_TRUE(pic && text);
    ASSERT_TRUE(pic->isVisible());
    // The newest printable source is the wide blue one, scaled to the
    // thumbnail's longest side.
    const QImage shown = pic->pixmap().toImage();
    EXPECT_EQ(shown.width(), 2 * shown.height());
    EXPECT_EQ(QColor(shown.pixel(1, 1)), QColor(Qt::blue));
    EXPECT_EQ(text->geometry().left(), shown.width() + 5);
    EXPECT_EQ(w->width(), shown.width() + 5 + Twips::size(4050, 2685).width());
    EXPECT_EQ(w->height(), shown.height());

    // Without a picture of its own kind the description stays alone.
    frmThumb::showFlaecheBeschreibung(2, true, {});
    EXPECT_FALSE(frmThumb::window()->findChild<QLabel *>(u("picThumb"))->isVisible());
    EXPECT_EQ(frmThumb::window()->size(), Twips::size(4050, 2685));
}

SEDIMO_DB_BACKENDS(RecordDescriptions);

} // namespace
