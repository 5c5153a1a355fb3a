// The object documentation through the real finds window: the reads of a
// find, the choice and the exits of the run, the print to PDF read back
// with poppler's tools, and the preview.
#include "finds/tests/FindsWindowTest.h"
#include "FindLabelStub.h"
#include "PdfPrinters.h"

#include "core/Module1_settings.h"
#include "core/Module1_state.h"
#include "core_ui/PrinterService.h"
#include "reports/mPrint_objdoc.h"
#include "testsupport/OutsideChecker.h"
#include "testsupport/PdfWords.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Finds 11, 12, 13 of group 1 in excavation 40: find 11 with a landscape
// object picture, an archive row worth 1500, two X-ray sources and a
// cleaning detail; find 12 with an upright picture; find 13 without.
class ObjDocPrint : public FindsWindowTest
{
protected:
    // Sets up the data shared by the tests below: the PDF printer, one group with three finds, the
    // choice entries, and the archive, detail and source rows of find 11. Tests add their own
    // pictures, since most of them need other sizes or none.
    void SetUp() override
    {
        FindsWindowTest::SetUp();
        // A skip or a fatal failure inside the base SetUp returns from that function alone, so
        // this one has to ask for it and stop before it touches the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(m_printers.install() && m_files.isValid());
        rights({2, 11, 19, 24});
        // The load has to follow the write; called earlier, it could not pick up the firm name
        // stored here.
        ASSERT_TRUE(Module1::Write_INI(u("NameConvention"), u("Firmenname"), u("Grabungsfirma")));
        ASSERT_TRUE(Module1::loadNameConvention());
        execRaw(u("UPDATE tbAusgrab SET AsgMKZ = 'M 12' WHERE AsgID = 40"));
        execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, Sort2, Sort3, mGUID) "
                  "VALUES (1, '1', 40, 1, ' ', 0, 'g1')"));
        single(11, "1.1", 1, 100, 1);
        single(12, "1.2", 1, 100, 2);
        single(13, "1.3", 1, 100, 3);
        // The template's own entries of these ids give way to the fixture's.
        execRaw(u("DELETE FROM tbAuswahl WHERE AuswahlID IN (349, 701, 705, 966, 967, 7011, "
                  "7012, 7051, 7052, 7053, 7100, 7101)"));
        auswahl(701, "Festigung", 700);
        auswahl(705, "Reinigung", 700);
        // The last argument ties main entry 7051 to its parent 705. The caption "Reinigung -
        // mechanisch" is made of these two texts, and a choice of category 705 finds the details
        // through this link.
        auswahl(7051, "mechanisch", 7050, 705);
        auswahl(7052, "skalpell", 7051);
        auswahl(7053, "Pinsel", 7051);
        auswahl(349, "Röntgenbild", 7);
        auswahl(966, "Zeichnung", 7);
        execRaw(u("INSERT INTO tbArchiv (FndID, FndArt, FndVersW) VALUES (11, 2, 1500)"));
        // skalpell (7052) goes in before Pinsel (7053), so the expected "Pinsel, skalpell" shows
        // that the read puts values in an order of its own, not that of ids or inserts.
        for (qint32 value : {7052, 7053})
            execRaw(u("INSERT INTO tbFundRestDetails (FndDetailFndID, FndDetailAuswahlHauptID, "
                      "FndDetailAuswahlID, FndDetailsKat) VALUES (11, 7051, %1, 1)")
                        .arg(value));
        // The small x is deliberate test data: the joined list is expected as "X 12, X 13", with
        // its first letter raised.
        source(1, "x 12", 349, 11);
        source(2, "X 13", 349, 11);
    }
    // Runs also after a failed ASSERT, so a test that leaves early is cleaned up too. The
    // statement observer and the viewer's handler capture locals of the test body by reference;
    // those are gone by now, so both must be cleared before anything can call them again.
    void TearDown() override
    {
        PdfPrinters::remove();
        dialogs().setDialogHandler(u("frmBeschreibung"), {});
        dialogs().setDialogHandler(u("frmChkRestKat"), {});
        ObjDoc::setStatementObserver({});
        FindsWindowTest::TearDown();
    }
    // A source of the category linked to a record (kind 395: a single find).
    void source(qint32 id, const char *name, qint32 category, qint32 record, int kind = 395,
                const QString &file = QString())
    {
        // The id doubles as Sort1, so the sources of a record rank by id whatever the order of the
        // inserts; the picture test relies on this. Path and file name go in through one
        // two-string arg() call, so a percent sign in the temporary path is not taken for a
        // placeholder. Without a file both stay empty.
        execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, QuellenKatID, Laufwerk, Pfad, Name, "
                  "Sort1, PrintIt) VALUES (%1, '%2', %3, '', '%4', '%5', %1, 1)")
                    .arg(id)
                    .arg(u(name))
                    .arg(category)
                    .arg(file.isEmpty() ? QString() : m_files.path() + u("/"), file));
        execRaw(u("INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) VALUES "
                  "(%1, %2, %3)")
                    .arg(id)
                    .arg(record)
                    .arg(kind));
    }
    // A JPEG object picture of find fnd.
    void picture(qint32 id, qint32 fnd, int w, int h)
    {
        // The file is named after the source, not the find, so one find can have several pictures
        // and a test can damage a chosen one by its id.
        const QString name = u("objekt%1.jpg").arg(id);
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        // A failed ASSERT returns from this helper only: the source row is then not written, but
        // the calling test goes on.
        ASSERT_TRUE(img.save(m_files.filePath(name), "JPG"));
        source(id, "Objekt", ObjDoc::kObjectPictureCategory, fnd, 395, name);
    }
    QStringList written() const { return m_printers.written(); }
    // Takes the position that mark() gave before a run and returns the titles of the dialogs
    // logged since, oldest first. An entry without a title yields an empty string instead of being
    // dropped.
    QStringList titlesSince(int m) const
    {
        QStringList out;
        const auto &t = dialogs().transcript();
        for (int i = m; i < t.size(); ++i)
            out.append(t[i].value(u("title")).toString());
        return out;
    }

    PdfPrinters m_printers;
    QTemporaryDir m_files;
};

} // namespace

TEST_P(ObjDocPrint, ReadsOfAFindArchiveSourcesAndDetails)
{
    QString owner, value;
    // The row of find 11 was stored without an owner, hence the dash; the amount gets its currency
    // sign in the read. Find 12 below shows the reverse, an owner with a NULL amount.
    ASSERT_TRUE(ObjDoc::readArchive(11, owner, value));
    EXPECT_EQ(owner, u("-"));
    EXPECT_EQ(value, u("1500 €"));
    execRaw(u("INSERT INTO tbArchiv (FndID, FndArt, FndVersW, Eigentuemer) VALUES (12, 2, NULL, "
              "'Land')"));
    ASSERT_TRUE(ObjDoc::readArchive(12, owner, value));
    EXPECT_EQ(owner, u("Land"));
    EXPECT_EQ(value, u("-"));
    // The archive row of a find group with the same id is not the find's.
    execRaw(u("INSERT INTO tbArchiv (FndID, FndArt, FndVersW) VALUES (13, 1, 5)"));
    // Find 13 has a row, but with FndArt 1 where the finds' rows above carry 2. The result is
    // false, not a pair of dashes.
    EXPECT_FALSE(ObjDoc::readArchive(13, owner, value));

    // A feature's link with the find's id, a drawing and a category without text.
    source(3, "B 1", 349, 11, 391);
    source(4, "Plan", 966, 11);
    auswahl(967, "", 7);
    source(5, "ohne", 967, 11);
    // With false as second argument, categories 966 and 967 stay out and the X-ray group remains.
    // "B 1" has the X-ray category too, but its link is of kind 391 instead of 395, so it appears
    // in neither this list nor the full one below.
    const QList<ObjDoc::Group> listed = ObjDoc::sourceGroups(ObjDoc::readSources(11, false));
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed[0].caption, u("Röntgenbild"));
    EXPECT_EQ(listed[0].values, u("X 12, X 13"));
    QStringList all;
    for (const ObjDoc::Group &g : ObjDoc::sourceGroups(ObjDoc::readSources(11, true)))
        all << g.caption + u(": ") + g.values;
    // The groups come in the order of their captions' stored texts. The empty text of category 967
    // therefore stands first and is shown as "Bild".
    EXPECT_EQ(all, (QStringList{u("Bild: Ohne"), u("Röntgenbild: X 12, X 13"), u("Zeichnung: Plan")}));

    // Details by the main entry's parent or the main entry itself; a main
    // entry without a parent; details of another kind or category left out.
    auswahl(7011, "chemisch", 7010, 701);
    auswahl(7012, "Zitronensäure", 7011);
    auswahl(7100, "Lagerung", 7100);
    auswahl(7101, "trocken", 7100);
    const auto detail = [&](qint32 fnd, qint32 main, qint32 value, int kind) {
        execRaw(u("INSERT INTO tbFundRestDetails (FndDetailFndID, FndDetailAuswahlHauptID, "
                  "FndDetailAuswahlID, FndDetailsKat) VALUES (%1, %2, %3, %4)")
                    .arg(fnd)
                    .arg(main)
                    .arg(value)
                    .arg(kind));
    };
    detail(12, 7011, 7012, 0);
    detail(12, 7100, 7101, 1);
    // Find 11 matches through 705, the parent of its main entry 7051. Category 7100 adds nothing
    // here, because the detail that uses it belongs to find 12.
    const QList<ObjDoc::Group> details =
        ObjDoc::detailGroups(ObjDoc::readDetails(11, {705, 7100}));
    ASSERT_EQ(details.size(), 1);
    EXPECT_EQ(details[0].caption, u("Reinigung - mechanisch"));
    // Only the first letter of the joined list would be raised; "skalpell" in second place keeps
    // its small letter.
    EXPECT_EQ(details[0].values, u("Pinsel, skalpell"));
    // Category 701 is the parent of main entry 7011, so the row would match by category; its kind
    // 0 alone keeps it out.
    EXPECT_TRUE(ObjDoc::readDetails(12, {701}).isEmpty()); // kind 0
    // Here the chosen category is the main entry itself. Having no parent, it gives the caption
    // without a dash.
    const QList<ObjDoc::Group> own = ObjDoc::detailGroups(ObjDoc::readDetails(12, {7100}));
    ASSERT_EQ(own.size(), 1);
    EXPECT_EQ(own[0].caption, u("Lagerung"));
    EXPECT_EQ(own[0].values, u("Trocken"));
}

TEST_P(ObjDocPrint, ObjectPictureIsTheFirstSourceAndAMissingFileGivesNone)
{
    // The picture with the higher id is stored first, so picking 20 cannot come from the order of
    // the inserts. The swapped sides, 30 by 20 against 20 by 30, tell which file was loaded.
    picture(21, 11, 30, 20);
    picture(20, 11, 20, 30);
    EXPECT_EQ(ObjDoc::objectPictureId(11), 20);
    EXPECT_EQ(mPrint::objectPicture(11).size(), QSize(20, 30));
    EXPECT_TRUE(mPrint::objectPicture(13).isNull());
    ASSERT_TRUE(QFile::remove(m_files.filePath(u("objekt20.jpg"))));
    // The file of source 21 is still there, yet the result is null: a missing first picture is not
    // replaced by the next one.
    EXPECT_TRUE(mPrint::objectPicture(11).isNull()); // "(n.v.)"
    QFile bad(m_files.filePath(u("objekt20.jpg")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("kein Bild");
    bad.close();
    // A file that exists but holds no image throws, unlike a missing one. The run depends on this
    // difference: null means no picture page, an exception goes to the error dialog.
    EXPECT_THROW(mPrint::objectPicture(11), std::exception);
}

TEST_P(ObjDocPrint, ChoiceWithoutInsuranceOrOwnerReadsNoArchiveRow)
{
    frmFndGruppen *w = openWindow("Restaurierung");
    w->GotoFund(11, true, true);
    QStringList statements;
    ObjDoc::setStatementObserver([&](const QString &sql) { statements << sql; });
    // A choice reads "categories;insurance;owner". "705;0;1" asks for the owner and one category,
    // so both tables are read; ";1;0" needs the archive row for the insurance value but has no
    // category, so the details are not queried.
    const struct
    {
        const char *choice;
        bool archive, details;
    } cases[] = {{";0;0", false, false}, {"705;0;1", true, true}, {";1;0", true, false}};
    for (const auto &c : cases) {
        statements.clear();
        const ObjDoc::Page p =
            ObjDoc::readPage(*w, ObjDocChoice::parse(u(c.choice)), false, QDate(2026, 12, 19));
        bool archive = false, details = false;
        for (const QString &sql : statements) {
            archive = archive || sql.contains(u("tbArchiv"));
            details = details || sql.contains(u("tbFundRestDetails"));
        }
        EXPECT_EQ(archive, c.archive) << c.choice;
        EXPECT_EQ(details, c.details) << c.choice;
        // Find 11 does have an archive row, so the page's flag is false exactly when the choice
        // kept the row from being read.
        EXPECT_EQ(p.archive, c.archive) << c.choice;
        EXPECT_EQ(p.fundstelle, u("Grabung - M 12")) << c.choice;
        EXPECT_EQ(p.fund, u("1 - 1.1")) << c.choice;
        EXPECT_EQ(p.beschreibung, u("Rest 11")) << c.choice;
    }
}

TEST_P(ObjDocPrint, ChoiceThatIsNoneOrRefusedEndsBeforeThePrintDialog)
{
    frmFndGruppen *w = openWindow("Restaurierung");
    // Three early exits: an empty choice opens the category dialog, which is closed unanswered; a
    // choice of two parts instead of three ends silently; a category part that is no list of
    // numbers ends in an error message.
    const struct
    {
        const char *choice;
        bool closeDialog;
        QStringList kinds;
    } cases[] = {
        {"", true, {u("dialog")}},
        {"1;0", false, {}},
        {"1) OR (1=1;0;0", false, {u("error")}},
    };
    for (const auto &c : cases) {
        if (c.closeDialog)
            dialogs().setDialogHandler(u("frmChkRestKat"), [](QDialog *d) { d->close(); });
        if (c.kinds.contains(u("error")))
            script({u("error: 1")});
        // PrintObjDoc writes the choice back into its last argument, as the PDF test shows, so
        // each case needs a fresh variable.
        QString kat = u(c.choice);
        const int m = mark();
        mPrint::PrintObjDoc(*w, {11, 12}, kat);
        dialogs().setDialogHandler(u("frmChkRestKat"), {});
        EXPECT_EQ(kindsSince(m), c.kinds) << c.choice;
        EXPECT_FALSE(titlesSince(m).contains(u("Fundzettel drucken"))) << c.choice;
        EXPECT_TRUE(written().isEmpty()) << c.choice;
        EXPECT_EQ(PrinterService::currentPrinterName(), u("Büro"));
    }
}

TEST_P(ObjDocPrint, ThreeFindsPrintDataAndPicturePagesToThePdfPrinter)
{
    const QString pdfinfo = outsideChecker(u("pdfinfo"));
    const QString pdftotext = outsideChecker(u("pdftotext"));
    const QString pdfimages = outsideChecker(u("pdfimages"));
    if (pdfinfo.isEmpty() || pdftotext.isEmpty() || pdfimages.isEmpty())
        return;
    picture(20, 11, 3000, 2000);
    picture(21, 12, 2000, 3000);
    frmFndGruppen *w = openWindow("Restaurierung");
    // The empty choice brings up the category dialog first. The script ticks the insurance value
    // and leaves the categories as offered, which is why 701 and 705 come back in kat.
    script({u("dialog: frmChkRestKat chkVersW=1; click Command1"),
            u("dialog: frmPrint cbPrinter=PDF; click btnPrint")});
    const int unit = PrinterService::scaleMode();
    QString kat;
    mPrint::PrintObjDoc(*w, {11, 12, 13}, kat);
    EXPECT_EQ(kat, u("701, 705;1;0"));
    ASSERT_EQ(written(), QStringList{u("001-Objektdokumentation.pdf")});
    const QString file = m_printers.pdf.filePath(u("001-Objektdokumentation.pdf"));
    const QString info = checkerOutput(pdfinfo, {file});
    // Finds 11 and 12 take a data page and a picture page, find 13 a data page alone: 2 + 2 + 1 =
    // 5.
    EXPECT_TRUE(info.contains(QRegularExpression(u("Pages:\\s+5\\n")))) << info.toStdString();
    // pdftotext closes each page with a form feed, so the split can leave an empty last piece; the
    // count is therefore a lower bound. Index 4 is the fifth page.
    const QStringList pages = checkerOutput(pdftotext, {file, u("-")}).split(QLatin1Char('\f'));
    ASSERT_GE(pages.size(), 5);
    EXPECT_TRUE(pages[4].contains(u("1 - 1.3"))) << pages[4].toStdString();
    EXPECT_TRUE(pages[1].contains(u("Objektbild"))) << pages[1].toStdString();
    const QString layout = checkerOutput(pdftotext, {u("-layout"), file, u("-")});
    for (const char *t : {"Objektdokumentation", "Fundstelle", "Maße", "Versicherungswert",
                          "1500 €", "Objektbild", "Reinigung - mechanisch", "Pinsel, skalpell"})
        EXPECT_TRUE(layout.contains(u(t))) << t;
    EXPECT_TRUE(layout.contains(QRegularExpression(u("Röntgenbild +X 12, X 13"))))
        << layout.toStdString();
    const QList<PdfWord> words = pdfWordsOf(checkerOutput(pdftotext, {u("-bbox"), file, u("-")}), 5);
    // Returns the first word with exactly this text, so "Grabung" does not hit "Grabungsfirma". A
    // missing word is reported as a failure, and the empty word returned lets the remaining checks
    // run.
    const auto word = [&](const QString &text) {
        for (const PdfWord &wd : words)
            if (wd.text == text)
                return wd;
        ADD_FAILURE() << "no word " << text.toStdString();
        return PdfWord{};
    };
    for (const char *label : {"Fundstelle", "Maße", "Versicherungswert", "Röntgenbild"})
        EXPECT_NEAR(word(u(label)).x, 20, 0.3) << label;
    for (const char *value : {"Grabung", "1500", "X"})
        EXPECT_NEAR(word(u(value)).x, 56, 0.3) << value;
    // The pictures: 170 mm wide, 200 mm high, at about 300 ppi.
    const QList<PdfImage> images = pdfImagesOf(checkerOutput(pdfimages, {u("-list"), file}));
    ASSERT_EQ(images.size(), 2);
    EXPECT_EQ(images[0].page, 2);
    EXPECT_EQ(images[1].page, 4);
    EXPECT_NEAR(images[0].widthMm, 170, 0.5);
    EXPECT_NEAR(images[1].heightMm, 200, 0.5);
    // 3000 pixels across 170 mm would be about 448 ppi. About 300 shows that the picture is
    // reduced, to some 2000 pixels, before it reaches the PDF.
    EXPECT_NEAR(images[0].ppi, 300, 3);
    // The window stands on the last find, on its restoration tab.
    EXPECT_EQ(w->printFndID(), 13);
    EXPECT_EQ(w->FndModus(), u("Restaurierung"));
    // The job went to the PDF printer chosen in the dialog, so the old printer and the scale unit
    // must have been put back afterwards.
    EXPECT_EQ(PrinterService::currentPrinterName(), u("Büro"));
    EXPECT_EQ(PrinterService::scaleMode(), unit);
}

TEST_P(ObjDocPrint, PreviewShowsTheFirstFindAndCancellingTheNextDialogPrintsNothing)
{
    picture(20, 11, 300, 200);
    frmFndGruppen *w = openWindow("Restaurierung");
    QImage shown;
    int viewers = 0;
    // The image is copied out before the click, because the label and its pixmap belong to the
    // dialog. The count lives outside the handler and shows that three finds open a single viewer.
    dialogs().setDialogHandler(u("frmBeschreibung"), [&](QDialog *d) {
        ++viewers;
        shown = d->findChild<QLabel *>(u("picGraphiz"))->pixmap().toImage();
        d->grab().save(QDir::temp().filePath(u("sedimo-objdoc-preview.png")));
        d->findChild<QPushButton *>(u("cmdClose"))->click();
    });
    script({u("dialog: frmChkRestKat click Command1"), u("dialog: frmPrint click btnPreview"),
            u("dialog: frmPrint click btnCancel")});
    const int m = mark();
    const int unit = PrinterService::scaleMode();
    QString kat;
    mPrint::PrintObjDoc(*w, {11, 12, 13}, kat);
    EXPECT_EQ(PrinterService::scaleMode(), unit);
    // The print dialog appears twice: closing the preview leads back to it, and cancelling there
    // ends the run.
    EXPECT_EQ(titlesSince(m), (QStringList{u("Kategorien"), u("Fundzettel drucken"),
                                           u("Fundzettelvorschau"), u("Fundzettel drucken")}));
    EXPECT_EQ(viewers, 1);
    EXPECT_TRUE(written().isEmpty());
    // One page of about 210.7 by 290 mm at 96 dpi: no picture page after it.
    ASSERT_FALSE(shown.isNull());
    // 210.7 / 25.4 * 96 is about 796 pixels and 290 / 25.4 * 96 about 1096; the tolerance of 2
    // absorbs the rounding.
    EXPECT_NEAR(shown.width(), 797, 2);
    EXPECT_NEAR(shown.height(), 1096, 2);
    EXPECT_EQ(w->printFndID(), 11);
    EXPECT_EQ(PrinterService::currentPrinterName(), u("Büro"));
}

TEST_P(ObjDocPrint, LeavingAtAnUnreadablePictureDropsTheJobAndRestoresThePrinter)
{
    picture(20, 11, 30, 20);
    // picture() has already written a valid file and its source row. Overwriting the file alone
    // keeps the row, so the run meets a picture that exists but cannot be decoded.
    QFile bad(m_files.filePath(u("objekt20.jpg")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
    bad.write("kein Bild");
    bad.close();
    frmFndGruppen *w = openWindow("Restaurierung");
    const int unit = PrinterService::scaleMode();
    script({u("dialog: frmPrint cbPrinter=PDF; click btnPrint"), u("error: 2")});
    // A complete choice is passed in, so no category dialog opens and the first dialog logged is
    // the print dialog.
    QString kat = u(";0;0");
    const int m = mark();
    mPrint::PrintObjDoc(*w, {11, 12}, kat);
    EXPECT_EQ(kindsSince(m), (QStringList{u("dialog"), u("error")}));
    EXPECT_TRUE(written().isEmpty());
    EXPECT_EQ(PrinterService::currentPrinterName(), u("Büro"));
    EXPECT_EQ(PrinterService::scaleMode(), unit);
    // Find 12 was not reached: leaving at the first find's picture ends the whole run.
    EXPECT_EQ(w->printFndID(), 11);
}

TEST_P(ObjDocPrint, PageTextsJoinMainAndSubValuesAndFallBackToTheLegacyTexts)
{
    // The first line of fields is input, the second the expected page. An empty sub value leaves
    // the main value without a comma ("Topf"), and an empty memo or measures text gives way to the
    // old text; a filled one wins over it.
    const struct
    {
        const char *formUnter, *materialUnter, *memo, *massnahmen;
        const char *objekt, *material, *beschreibung, *weitere;
    } cases[] = {
        {"", "fein", "", "", "Topf", "Keramik, fein", "Alt beschrieben", "Alt bemerkt"},
        {"Rand", "", "Neu", "Festigen", "Topf, Rand", "Keramik", "Neu", "Festigen"},
    };
    for (const auto &c : cases) {
        // The stub supplies the window's texts, while the excavation and the archive row still
        // come from the database. The find number shows the mix: "101" is the stub's group number,
        // the stored group has '1'.
        FindLabelStub frm(1);
        frm.fndID = 11;
        frm.rest.fndEinzelNr = u("1.1");
        frm.rest.formHaupt = u("Topf");
        frm.rest.formUnter = u(c.formUnter);
        frm.rest.materialHaupt = u("Keramik");
        frm.rest.materialUnter = u(c.materialUnter);
        frm.rest.memo = u(c.memo);
        frm.rest.weitereMassnahmen = u(c.massnahmen);
        frm.rest.altBeschreibung = u("Alt beschrieben");
        frm.rest.altBemerkung = u("Alt bemerkt");
        frm.rest.herstellung = u("gedreht");
        frm.rest.zustand = u("rissig");
        const ObjDoc::Page p =
            ObjDoc::readPage(frm, ObjDocChoice::parse(u(";1;1")), false, QDate(2026, 12, 19));
        EXPECT_EQ(p.objekt, u(c.objekt));
        EXPECT_EQ(p.material, u(c.material));
        EXPECT_EQ(p.beschreibung, u(c.beschreibung));
        EXPECT_EQ(p.weitereMassnahmen, u(c.weitere));
        EXPECT_EQ(p.herstellung, u("gedreht"));
        EXPECT_EQ(p.zustand, u("rissig"));
        EXPECT_EQ(p.fund, u("101 - 1.1"));
        EXPECT_EQ(p.fundstelle, u("Grabung - M 12")); // excavation 40 of the window
        EXPECT_TRUE(p.archive);
        EXPECT_EQ(p.versW, u("1500 €"));
    }
    // A group without its excavation row: the separator stands alone.
    execRaw(u("DELETE FROM tbAusgrab WHERE AsgID = 40"));
    FindLabelStub frm(1);
    frm.fndID = 12;
    EXPECT_EQ(ObjDoc::readPage(frm, ObjDocChoice::parse(u(";0;0")), false, QDate()).fundstelle,
              u(" - "));
}

// TEST_P bodies run only for the parameters of an instantiation, which this line supplies for the
// suite.
SEDIMO_DB_BACKENDS(ObjDocPrint);
