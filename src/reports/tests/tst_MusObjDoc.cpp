// The museum object documentation of a loan: its choice, requirement
// groups and page rows on a surface with fixed metrics, its reads on both
// database kinds, and the print to PDF read back with poppler's tools.
#include "PdfPrinters.h"
#include "RecordedPage.h"
#include "finds/tests/FindsWindowTest.h"

#include "core/Module1_settings.h"
#include "core/db/mDBHelper_musobj.h"
#include "core_ui/PrinterService.h"
#include "reports/mPrint_musobj.h"
#include "testsupport/OutsideChecker.h"
#include "testsupport/PdfWords.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using Op = RecordingSurface::Op;
using MusPage = MusObjDoc::Page;

MusPage musPage()
{
    // The texts of the rows are filled except the insurance value, while versWWanted,
    // zustandShown, massnahmenShown and requirementsWanted keep their defaults. A row missing from
    // a drawn page is then due to a flag or the find kind, not to an empty value.
    MusPage p;
    p.firm = u("Museum Nord");
    p.today = QDate(2026, 12, 19);
    p.bezeichnung = u("Schale");
    p.invNr = u("K 17");
    p.fund = u("17 - 3");
    p.fundstelle = u("Nordfeld - M 12, Ort, Stadt");
    p.singleFind = true;
    p.material = u("Keramik");
    p.masse = u("H 12 cm");
    p.datierung = u("Römisch");
    p.memo = u("Memo");
    p.restBeschreibung = u("Restauriert");
    p.zustand = u("Stabil");
    p.massnahmen = u("Festigen");
    p.name = u("Meier");
    return p;
}

} // namespace

TEST(MusObjChoiceText, FiveFieldsWholeNumbersAndAnyNonZeroFlag)
{
    using S = MusObjChoice::Status;
    // The text holds the category list and four flags, split by semicolons. A flag is set by a
    // number other than 0, so 2 and -1 both count. Four fields or an empty text give None. A list
    // with more than whole numbers in it gives Refused, and then neither categories nor flags are
    // kept, although four ones follow.
    const struct
    {
        const char *text;
        S status;
        QList<qint32> categories;
        bool b, z, m, v;
    } cases[] = {
        {"12, 15;1;0;0;1", S::Ok, {12, 15}, true, false, false, true},
        {";0;0;0;0", S::Ok, {}, false, false, false, false},
        {";2;-1;0;0", S::Ok, {}, true, true, false, false},
        {"", S::None, {}, false, false, false, false},
        {"12;1;1;1", S::None, {}, false, false, false, false},
        {"12) OR (1=1;1;1;1;1", S::Refused, {}, false, false, false, false},
    };
    for (const auto &c : cases) {
        const MusObjChoice got = MusObjChoice::parse(u(c.text));
        EXPECT_EQ(got.status, c.status) << c.text;
        EXPECT_EQ(got.categories, c.categories) << c.text;
        EXPECT_EQ(got.beschreibung, c.b) << c.text;
        EXPECT_EQ(got.zustand, c.z) << c.text;
        EXPECT_EQ(got.massnahmen, c.m) << c.text;
        EXPECT_EQ(got.versW, c.v) << c.text;
    }
}

TEST(MusObjGroups, RequirementsJoinedWithTheFreeTextAndCaptionsOfTwoLevels)
{
    const FieldValue null = FieldValue::null();
    const auto freeText = [](qint32 nr) { return nr == 5 ? u("Luftfeuchte 50 %") : QString(); };
    // Neighbouring rows with the same two captions form one group, and s. Freifeld is replaced by
    // the free text of its number. The first value gets a capital (kühl to Kühl), later ones keep
    // their letter. A null upper level leaves the lower caption alone, without the dash, and a
    // null value still yields its group, with empty values.
    const QList<ObjDoc::Group> g = MusObjDoc::requirementGroups(
        {{u("Klima"), u("Temperatur"), u("kühl"), 0},
         {u("Klima"), u("Temperatur"), u("dunkel"), 0},
         {u("Klima"), u("Temperatur"), u("s. Freifeld"), 5},
         {null, u("Licht"), u("s. Freifeld"), 6},
         {null, u("Licht"), u("dunkel"), 0},
         {u("Handhabung"), u("Transport"), null, 0}},
        freeText);
    ASSERT_EQ(g.size(), 3);
    EXPECT_EQ(g[0].caption, u("Klima - Temperatur"));
    EXPECT_EQ(g[0].values, u("Kühl, dunkel, Luftfeuchte 50 %"));
    EXPECT_EQ(g[1].caption, u("Licht"));
    EXPECT_EQ(g[1].values, u(", dunkel")); // a missing free text leaves its separator
    EXPECT_EQ(g[2].caption, u("Handhabung - Transport"));
    EXPECT_EQ(g[2].values, QString());
}

TEST(MusObjPage, RowsByKindAndChoice)
{
    // A find group has no rows for material, size and dating, although musPage() fills them.
    // Condition and measures depend on their flags in the same way.
    const struct
    {
        const char *name;
        bool single, versW, zustand, massnahmen, requirements;
        QStringList drawn, absent;
    } cases[] = {
        {"single find, description and insurance", true, true, false, false, true,
         {u("Objektbezeichnung "), u("Inv.-Nr. "), u("Fund "), u("Fundstelle"), u("Material "),
          u("Maße "), u("Datierung "), u("Versicherungswert"), u("Beschreibung "),
          u("Klima - Temperatur"), u("Name ")},
         {u("Zustand "), u("Weitere Maßnahmen ")}},
        {"find group", false, false, false, false, false,
         {u("Objektbezeichnung "), u("Inv.-Nr. "), u("Fund "), u("Fundstelle"),
          u("Beschreibung "), u("Name ")},
         {u("Material "), u("Maße "), u("Datierung "), u("Versicherungswert"), u("Zustand "),
          u("Weitere Maßnahmen "), u("Klima - Temperatur")}},
        {"single find, all", true, true, true, true, false,
         {u("Zustand "), u("Weitere Maßnahmen ")},
         {}},
    };
    for (const auto &c : cases) {
        RecordedPage sh;
        MusPage p = musPage();
        p.singleFind = c.single;
        p.versWWanted = c.versW;
        p.versW = u("-");
        p.zustandShown = c.zustand;
        p.massnahmenShown = c.massnahmen;
        p.requirementsWanted = c.requirements;
        // The group is there in all three cases; requirementsWanted alone decides if it is drawn.
        p.requirements = {{u("Klima - Temperatur"), u("Kühl, dunkel"), true}};
        mPrint::drawMusObjPage(sh.s, p);
        // The index must rise from label to label, so the loop checks the drawing order of the
        // rows along with their place in the label column at 20 mm.
        int last = -1;
        for (const QString &label : c.drawn) {
            EXPECT_GT(sh.index(label), last) << c.name << " " << label.toStdString();
            last = sh.index(label);
            EXPECT_DOUBLE_EQ(sh.text(label).x, 20) << c.name;
        }
        for (const QString &label : c.absent)
            EXPECT_FALSE(sh.drawn(label)) << c.name << " " << label.toStdString();
    }
}

TEST(MusObjPage, GeometryOfHeaderRowsDescriptionAndRequirements)
{
    RecordedPage sh;
    MusPage p = musPage();
    p.versWWanted = true;
    p.versW = u("1500 €");
    p.requirementsWanted = true;
    p.requirements = {{u("Klima - Temperatur"), u("Kühl, dunkel"), true}};
    mPrint::drawMusObjPage(sh.s, p);
    EXPECT_EQ(sh.text(u("Museum Nord")).font.size, 10);
    const Op title = sh.text(u("Objektdokumentation "));
    EXPECT_DOUBLE_EQ(title.y, 19);
    EXPECT_EQ(title.font.size, 11);
    // rows from 31, 7 mm apart (4 mm a line and 3)
    EXPECT_DOUBLE_EQ(sh.text(u("Objektbezeichnung ")).y, 31);
    EXPECT_DOUBLE_EQ(sh.text(u("Schale")).x, 56);
    EXPECT_EQ(sh.text(u("Schale")).font.size, 10);
    // Insurance is the eighth row, after seven of 7 mm: 31 + 49 = 80.
    EXPECT_DOUBLE_EQ(sh.text(u("Versicherungswert")).y, 31 + 7 * 7);
    EXPECT_DOUBLE_EQ(sh.text(u("1500 €")).x, 56);
    // the description and the restoration description 2 mm apart
    const Op description = sh.text(u("Beschreibung "));
    // Eight rows lie above, so 87. The memo takes one 4 mm line and a gap of 2, which puts the
    // restoration text at 93.
    EXPECT_DOUBLE_EQ(description.y, 31 + 8 * 7);
    EXPECT_DOUBLE_EQ(sh.text(u("Memo")).y, description.y);
    EXPECT_DOUBLE_EQ(sh.text(u("Restauriert")).y, description.y + 6);
    // the requirement caption 2 below, its rule, the entries 3 below the rule
    const Op caption = sh.text(u("Klima - Temperatur"));
    // 93 + 4 + 2 = 99 for the caption. Its 4 mm line, 1 mm to the rule and 3 mm below it put the
    // entries at 107, and another line with a gap of 2 brings the name to 113.
    EXPECT_DOUBLE_EQ(caption.y, description.y + 12);
    EXPECT_DOUBLE_EQ(sh.text(u("Kühl, dunkel")).y, caption.y + 4 + 1 + 3);
    EXPECT_DOUBLE_EQ(sh.text(u("Name ")).y, caption.y + 8 + 4 + 2);
}

TEST(MusObjPage, EmptyDescriptionAndFirmName)
{
    RecordedPage sh;
    MusPage p = musPage();
    p.firm.clear();
    p.memo.clear();
    p.restBeschreibung.clear();
    mPrint::drawMusObjPage(sh.s, p);
    ASSERT_FALSE(sh.s.lines().isEmpty());
    EXPECT_DOUBLE_EQ(sh.s.lines()[0].y, 9);
    // Without a firm name the header loses one 4 mm line, so the title moves up from 19 to 15.
    EXPECT_DOUBLE_EQ(sh.text(u("Objektdokumentation ")).y, 15);
    // An empty description still takes one line, 4 mm and the gap of 2. The empty restoration text
    // takes no room.
    EXPECT_DOUBLE_EQ(sh.text(u("Name ")).y, sh.text(u("Beschreibung ")).y + 4 + 2);
}

namespace {

// Loan 1 of museum object 1, single find 11 (group 1 "17", excavation 40)
// with its archive row, restoration texts, two requirements and a free
// text; pictures added by the tests.
class MusObjPrint : public FindsWindowTest
{
protected:
    void SetUp() override
    {
        FindsWindowTest::SetUp();
        // A skip or a fatal failure in the base SetUp leaves just that function, so both are asked
        // for before the data is written.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(m_printers.install() && m_files.isValid());
        // The firm name must be in the settings before loadNameConvention reads them, so these two
        // steps keep their order.
        ASSERT_TRUE(Module1::Write_INI(u("NameConvention"), u("Firmenname"), u("Museum Nord")));
        ASSERT_TRUE(Module1::loadNameConvention());
        execRaw(u("UPDATE tbAusgrab SET AsgMKZ = 'M 12', AsgOrt = 'Dorf', AsgStadt = 'Stadt' "
                  "WHERE AsgID = 40"));
        execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, Sort2, Sort3, mGUID) "
                  "VALUES (1, '17', 40, 1, ' ', 0, 'g1')"));
        single(11, "3", 1, 100, 1);
        execRaw(u("UPDATE tbEFund SET RestZustand = 'stabil', RestMassnahmen = 'festigen' WHERE "
                  "FndID = 11"));
        execRaw(u("INSERT INTO tbArchiv (FndID, FndArt, KartonNr) VALUES (11, 2, 'K 17')"));
        // MusObj_FndArt 2 points to a single find and 1 to a find group. Object 3 has the kind 3,
        // which leads to no find, and loan 4 below names object 99, which has no row. Both serve
        // the cases where the object is not found.
        execRaw(u("INSERT INTO tbMusObj (MusObj_ID, MusObj_Bezeichnung, MusObj_FndArt, "
                  "MusObj_FndID) VALUES (1, 'Schale', 2, 11), (2, 'Gruppe', 1, 1), (3, 'Anders', "
                  "3, 11)"));
        execRaw(u("INSERT INTO tbMusAusleihe (MusAusleihe_ID, MusAusleihe_MusObjID, "
                  "MusAusleihe_AusstellungID, MusAusleihe_VWert) VALUES (1, 1, 0, 1500), (2, 2, "
                  "0, 0), (3, 3, 0, 0), (4, 99, 0, 0)"));
        // The ids are freed first, in case they are taken already. Then Klima 801 holds Temperatur
        // 811, which holds the three entries 821 to 823.
        execRaw(u("DELETE FROM tbAuswahl WHERE AuswahlID IN (801, 811, 821, 822, 823)"));
        auswahl(801, "Klima", 800);
        auswahl(811, "Temperatur", 801, 801);
        auswahl(821, "kühl", 811, 811);
        auswahl(822, "dunkel", 811, 811);
        auswahl(823, "s. Freifeld", 811, 811);
        // arg() replaces both places of %1, so one call fills the entry's id and its
        // MusAnforderung_AuswahlNr.
        for (qint32 entry : {821, 822, 823})
            execRaw(u("INSERT INTO tbMusAnforderung (MusAnforderung_AuswahlID, "
                      "MusAnforderung_AusleihID, MusAnforderung_AuswahlNr) VALUES (%1, 1, %1)")
                        .arg(entry));
        execRaw(u("INSERT INTO tbMusAnforderungTxt (MusAnforderung_AuswahlID, "
                  "MusAnforderung_AusleihID, MusAnforderung_Txt) VALUES (823, 1, 'Luftfeuchte "
                  "50 %')"));
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even after SetUp has stopped early, so remove() has to cope
        // with printers that were not installed.
        PdfPrinters::remove();
        FindsWindowTest::TearDown();
    }
    // A JPEG linked to a record with the link kind, changed at the time.
    void picture(qint32 id, qint32 record, int kind, int w, int h, const char *changed)
    {
        const QString name = u("bild%1.jpg").arg(id);
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        ASSERT_TRUE(img.save(m_files.filePath(name), "JPG"));
        // The first arg() fills both places of %1, id and sort number. The two-argument arg() then
        // sets %2 and %3 in one pass, so a percent sign in the folder path is not taken for a
        // place marker. The path needs its closing slash, because the file name is stored apart.
        execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, QuellenKatID, Laufwerk, Pfad, Name, "
                  "Sort1, PrintIt) VALUES (%1, 'Bild', 0, '', '%2', '%3', %1, 1)")
                    .arg(id)
                    .arg(m_files.path() + u("/"), name));
        execRaw(u("INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie, "
                  "LastChange) VALUES (%1, %2, %3, '%4')")
                    .arg(id)
                    .arg(record)
                    .arg(kind)
                    .arg(u(changed)));
    }
    QStringList written() const { return m_printers.written(); }
    QString pdf() const { return m_printers.pdf.filePath(u("001-Objektdokumentation.pdf")); }
    // The painted size of each picture of the PDF in mm.
    QList<QSizeF> pictureSizes()
    {
        QList<QSizeF> out;
        for (const PdfImage &i :
             pdfImagesOf(checkerOutput(outsideChecker(u("pdfimages")), {u("-list"), pdf()})))
            out.append({i.widthMm, i.heightMm});
        return out;
    }

    PdfPrinters m_printers;
    QTemporaryDir m_files;
};

} // namespace

TEST_P(MusObjPrint, FreeTextOfARequirementDirectAndThroughItsParent)
{
    EXPECT_EQ(mDBHelper::getMusAnforderungTxt(823, 1, false), u("Luftfeuchte 50 %"));
    // Entry 824 has no free text of its own: with true the text of its parent 823 is found, with
    // false nothing. The last check asks for 823 under loan 2 and gets nothing, so the loan is
    // part of the key.
    auswahl(824, "Unterpunkt", 823, 823);
    EXPECT_EQ(mDBHelper::getMusAnforderungTxt(824, 1, true), u("Luftfeuchte 50 %"));
    EXPECT_EQ(mDBHelper::getMusAnforderungTxt(824, 1, false), QString());
    EXPECT_EQ(mDBHelper::getMusAnforderungTxt(823, 2, false), QString());
}

TEST_P(MusObjPrint, LoanOfASingleFindPrintsPageOneAndTheNewestPicture)
{
    const QString pdfinfo = outsideChecker(u("pdfinfo"));
    const QString pdftotext = outsideChecker(u("pdftotext"));
    if (pdfinfo.isEmpty() || pdftotext.isEmpty() || outsideChecker(u("pdfimages")).isEmpty())
        return;
    // The later picture is the wide one, so the printed shape tells which was taken: 3000 x 2000
    // fills a width of 170 mm. The upright one at a height of 200 mm would be about 133 mm wide.
    picture(31, 11, 395, 2000, 3000, "2026-01-01 10:00:00");
    picture(32, 11, 395, 3000, 2000, "2026-06-01 10:00:00");
    script({u("dialog: frmChkRestKat click Command1"),
            u("dialog: frmPrint cbPrinter=PDF; click btnPrint")});
    // The empty text makes the choice dialog appear before the print dialog, and the choice made
    // there comes back through this same variable.
    QString text;
    mPrint::PrintMusObjDoc(1, text);
    EXPECT_TRUE(text.endsWith(u(";1;1;1;1"))) << text.toStdString();
    EXPECT_TRUE(text.startsWith(u("801")) || text.contains(u(", 801"))) << text.toStdString();
    ASSERT_EQ(written(), QStringList{u("001-Objektdokumentation.pdf")});
    // One page for the documentation and one for the picture.
    EXPECT_TRUE(checkerOutput(pdfinfo, {pdf()}).contains(QRegularExpression(u("Pages:\\s+2\\n"))));
    const QString layout = checkerOutput(pdftotext, {u("-layout"), pdf(), u("-")});
    for (const char *t : {"Objektbezeichnung", "Inv.-Nr.", "K 17", "17 - 3", "1500 €",
                          "Grabung - M 12, Dorf, Stadt", "Objektbild", "stabil", "festigen"})
        EXPECT_TRUE(layout.contains(u(t))) << t;
    // The entries stand in the value column below the caption's rule.
    EXPECT_TRUE(layout.contains(
        QRegularExpression(u("Klima - Temperatur\\s*\\n\\s*\\n +Kühl, dunkel, Luftfeuchte 50 %"))))
        << layout.toStdString();
    const QList<PdfWord> words =
        pdfWordsOf(checkerOutput(pdftotext, {u("-bbox"), pdf(), u("-")}), 5);
    const auto word = [&](const QString &t) {
        for (const PdfWord &wd : words)
            if (wd.text == t)
                return wd;
        // A missing word is a non-fatal failure, and the empty PdfWord lets the remaining words be
        // checked.
        ADD_FAILURE() << "no word " << t.toStdString();
        return PdfWord{};
    };
    for (const char *label : {"Objektbezeichnung", "Inv.-Nr.", "Versicherungswert"})
        EXPECT_NEAR(word(u(label)).x, 20, 0.3) << label;
    // pdftotext splits at spaces, so K and 1500 are the first words of K 17 and 1500 €.
    for (const char *value : {"Schale", "K", "1500"})
        EXPECT_NEAR(word(u(value)).x, 56, 0.3) << value;
    const QList<QSizeF> sizes = pictureSizes();
    ASSERT_EQ(sizes.size(), 1);
    EXPECT_NEAR(sizes[0].width(), 170, 0.5);
    EXPECT_EQ(PrinterService::currentPrinterName(), u("Büro"));
}

TEST_P(MusObjPrint, FindGroupObjectShowsTheGroupsPictureNotTheSingleFindsOfTheSameId)
{
    if (outsideChecker(u("pdfimages")).isEmpty())
        return;
    single(1, "1", 1, 100, 9); // a single find whose id is the group's
    // Id 1 now names both the group and a single find. Link kind 392 belongs to the group and 395
    // to the single find; the picture of kind 395 is newer and would win if the id alone were
    // compared.
    picture(41, 1, 392, 2000, 3000, "2026-01-01 10:00:00");
    picture(42, 1, 395, 3000, 2000, "2026-06-01 10:00:00");
    execRaw(u("INSERT INTO tbArchiv (FndID, FndArt, KartonNr) VALUES (1, 1, 'G 1')"));
    // The choice text is already complete, so no choice dialog comes up and just the print dialog
    // is scripted.
    script({u("dialog: frmPrint cbPrinter=PDF; click btnPrint")});
    QString text = u(";0;0;0;0");
    mPrint::PrintMusObjDoc(2, text);
    ASSERT_EQ(written(), QStringList{u("001-Objektdokumentation.pdf")});
    const QList<QSizeF> sizes = pictureSizes();
    ASSERT_EQ(sizes.size(), 1);
    EXPECT_NEAR(sizes[0].height(), 200, 0.5); // the group's upright picture
}

TEST_P(MusObjPrint, UnknownLoanOrObjectOrCancelPrintsNothingAndKeepsPrinterAndUnit)
{
    // Loan 77 does not exist, loan 4 names a missing object, loan 3 an object of kind 3, and loan
    // 1 is complete but cancelled.
    const struct
    {
        qint32 loan;
        const char *message; // "": the print dialog cancelled
    } cases[] = {{77, "Leihvorgang konnte nicht gefunden werden"},
                 {4, "Objekt konnte nicht gefunden werden"},
                 {3, "Objekt konnte nicht gefunden werden"},
                 {1, ""}};
    const int unit = PrinterService::scaleMode();
    for (const auto &c : cases) {
        if (*c.message)
            script({u("dialog: frmPrint cbPrinter=PDF; click btnPrint"), u("msgbox: OK")});
        else
            script({u("dialog: frmPrint cbPrinter=PDF; click btnCancel")});
        QString text = u(";0;0;0;1");
        const int m = mark();
        mPrint::PrintMusObjDoc(c.loan, text);
        // The print dialog is entry 0 and the message entry 1, so the message comes after the
        // dialog. On cancel there is no entry 1, and value(1) gives the empty string that matches
        // the empty message.
        EXPECT_EQ(textsSince(m).value(1), u(c.message)) << c.loan;
        EXPECT_EQ(textsSince(m).size(), *c.message ? 2 : 1) << c.loan;
        EXPECT_TRUE(written().isEmpty()) << c.loan;
        EXPECT_EQ(PrinterService::currentPrinterName(), u("Büro")) << c.loan;
        EXPECT_EQ(PrinterService::scaleMode(), unit) << c.loan;
    }
}

TEST_P(MusObjPrint, ObjectWithoutArchiveRowPrintsAnEmptyInventoryNumber)
{
    execRaw(u("DELETE FROM tbArchiv"));
    // Category 801 without flags: the insurance value is not wanted, yet the requirements under
    // Klima are still read.
    const MusObjChoice choice = MusObjChoice::parse(u("801;0;0;0;0"));
    MusPage p;
    ASSERT_EQ(MusObjDoc::readPage(1, choice, QDate(2026, 12, 19), p), MusObjDoc::ReadResult::Ok);
    EXPECT_EQ(p.invNr, QString());
    EXPECT_EQ(p.fund, u("17 - 3"));
    EXPECT_FALSE(p.versWWanted);
    ASSERT_EQ(p.requirements.size(), 1);
    EXPECT_EQ(p.requirements[0].caption, u("Klima - Temperatur"));
    EXPECT_EQ(p.requirements[0].values, u("Kühl, dunkel, Luftfeuchte 50 %"));
    MusPage group;
    ASSERT_EQ(MusObjDoc::readPage(2, choice, QDate(2026, 12, 19), group),
              MusObjDoc::ReadResult::Ok);
    // A find group shows just its own number, where the single find adds a dash and 3. The
    // insurance value 0 of loan 2 is formatted as 0 € and not left empty, although the choice does
    // not ask for it.
    EXPECT_EQ(group.fund, u("17"));
    EXPECT_EQ(group.versW, u("0 €"));
}

SEDIMO_DB_BACKENDS(MusObjPrint);
