// The text measures and the source pictures of a single find: the
// statements, the picture pages and the picture box, on a recording
// surface, on both database kinds.
#include "RecordedPage.h"
#include "finds/tests/FindsWindowTest.h"

#include "core/Module1_settings.h"
#include "reports/mPrint_primitives.h"
#include "reports/mPrint_sourcepics.h"

#include <QImage>
#include <QTemporaryDir>

// A width is the sum of separately rounded pieces, so it can fall short of rounding the whole. For
// 301 characters of 0.25 mm the pieces are 300, giving 75, and 1, giving 0.25 and so 0; the answer
// is 75.
TEST(SourcePictureTexts, WidthIsMeasuredInPiecesOf300EachRoundedBeforeItIsAdded)
{
    const struct
    {
        // Halves go to the even number: 2 characters are 0.5 and give 0, 6 characters are 1.5 and
        // give 2. In the same way 302 characters are 75 plus 0.5, which stays 75, while 900 are
        // three full pieces of 75.
        int chars, width;
    } cases[] = {{0, 0}, {300, 75}, {301, 75}, {302, 75}, {900, 225}, {2, 0}, {6, 2}};
    // The printer and the picture variant must agree on the same lengths; they take surface and
    // text in opposite order.
    for (bool printer : {true, false}) {
        FixedMetricsSurface s(200, 287, printer);
        s.setScaleMode(PrintSurface::Millimetres);
        s.setCharWidthMm(0.25);
        for (const auto &c : cases) {
            const QString text(c.chars, QLatin1Char('a'));
            const int got = printer ? mPrint::getPrinterTextWidth(s, text)
                                    : mPrint::getPictureTextWidth(text, s);
            EXPECT_EQ(got, c.width) << c.chars << " " << printer;
        }
    }
    // The whole of 302 characters would be 75.5, rounded to 76.
    FixedMetricsSurface s;
    s.setScaleMode(PrintSurface::Millimetres);
    s.setCharWidthMm(0.25);
    // Unlike the 0.5 of a last piece, 75.5 goes up here because 76 is the even neighbour. This
    // shows that the 75 above comes from the cutting into pieces and not from the rounding rule.
    EXPECT_EQ(mPrint::wholeMm(s.textWidth(QString(302, QLatin1Char('a')))), 76);
}

TEST(SourcePictureTexts, StatementPerDatabaseKind)
{
    // The first argument picks the database kind, the second the order of the rows. With false the
    // name patterns are compared without UPPER, with true both sides are wrapped in it.
    const QString plain = mPrint::sourcePictureStatement(false, 0);
    EXPECT_TRUE(plain.contains(u("(tbQuelle.Name LIKE '%.jpg' OR tbQuelle.Name LIKE '%.tif' OR "
                                 "tbQuelle.Name LIKE '%.bmp' OR tbQuelle.Name LIKE '%.png')")));
    EXPECT_TRUE(plain.endsWith(u(" ORDER BY Sort1, Sort2, Sort3, BezName")));
    // Argument 2 yields the very text of argument 0, so the order by sort fields holds for both.
    EXPECT_EQ(mPrint::sourcePictureStatement(false, 2), plain);
    const QString oracle = mPrint::sourcePictureStatement(true, 1);
    EXPECT_TRUE(oracle.contains(u("(UPPER(tbQuelle.Name) LIKE UPPER('%.jpg') OR "
                                  "UPPER(tbQuelle.Name) LIKE UPPER('%.tif') OR "
                                  "UPPER(tbQuelle.Name) LIKE UPPER('%.bmp') OR "
                                  "UPPER(tbQuelle.Name) LIKE UPPER('%.png'))")));
    // Argument 1 puts the latest change first, so the first row that comes back is the newest
    // picture.
    EXPECT_TRUE(oracle.endsWith(u(" ORDER BY tbQuelle.lastChange DESC")));
    // Only the record's ID is bound, at the question mark. The kind 395 and the PrintIt condition
    // are fixed in the text, so a caller can't widen the selection by its arguments.
    EXPECT_TRUE(oracle.startsWith(u("SELECT tbQuelle.* FROM tbQuelle, tbQuellenbezug WHERE "
                                    "QuellenID = QuelleID AND BezugID = ? AND PrintIt = 1 AND "
                                    "QuellenBezugKategorie = 395 AND ")));
}

namespace {

// Single find 11 "3" of group 1 "17" in excavation 40, renamed "Grabung Nord".
class SourcePictures : public FindsWindowTest
{
protected:
    // A skip or a failed assertion in the base SetUp returns only from that function. Both have to
    // be asked for here, or the inserts below would run without a usable database.
    void SetUp() override
    {
        FindsWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(m_files.isValid());
        ASSERT_TRUE(Module1::Write_INI(u("NameConvention"), u("Firmenname"), u("Museum Nord")));
        // The firm name has to be in the settings before this call, which loads the terms from
        // there.
        ASSERT_TRUE(Module1::loadNameConvention());
        execRaw(u("UPDATE tbAusgrab SET AsgTxt = 'Grabung Nord' WHERE AsgID = 40"));
        execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, Sort2, Sort3, mGUID) "
                  "VALUES (1, '17', 40, 1, ' ', 0, 'g1')"));
        single(11, "3", 1, 100, 1);
    }
    // A picture source of excavation 40 linked to record with the kind.
    void source(qint32 id, const char *bez, const QString &name, int sort, int w, int h,
                int printIt = 1, int kind = 395, qint32 record = 11, const char *changed = "2026-01-01 10:00:00")
    {
        if (w > 0) {
            QImage img(w, h, QImage::Format_RGB32);
            img.fill(Qt::gray);
            ASSERT_TRUE(img.save(m_files.filePath(name), "JPG"));
        }
        execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, QuellenKatID, AsgNr, Laufwerk, Pfad, "
                  "Name, Sort1, PrintIt, LastChange) VALUES (%1, '%2', 0, 40, '', '%3', '%4', %5, "
                  "%6, '%7')")
                    .arg(id)
                    .arg(u(bez), m_files.path() + u("/"), name)
                    .arg(sort)
                    .arg(printIt)
                    .arg(u(changed)));
        execRaw(u("INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) VALUES "
                  "(%1, %2, %3)")
                    .arg(id)
                    .arg(record)
                    .arg(kind));
    }
    // Each test gets its own folder, deleted with the fixture, so no picture is left over for the
    // next test.
    QTemporaryDir m_files;
};

} // namespace

// Seven sources are stored and three may print. Source 4 fails on its extension, 5 on PrintIt 0, 6
// on its kind 391 and 7 on its missing file. The upper-case a.JPG must be found on both database
// kinds.
TEST_P(SourcePictures, APageForEachPictureInSortOrderWithItsCaption)
{
    source(1, "Ansicht von oben", u("c.jpg"), 3, 300, 200);
    source(2, "Seite", u("a.JPG"), 1, 200, 300);
    source(3, "Quadrat", u("b.png"), 2, 100, 100);
    source(4, "Bericht", u("bericht.pdf"), 4, 0, 0);
    source(5, "Nicht drucken", u("d.jpg"), 5, 30, 20, 0);
    source(6, "Befund", u("e.jpg"), 6, 30, 20, 1, 391);
    source(7, "Fehlt", u("fehlt.jpg"), 7, 0, 0);
    RecordedPage p;
    p.s.setFontSize(10);
    mPrint::printSourcePicturePages(p.s, 11);
    // The first page is the report's, left empty here.
    EXPECT_EQ(p.s.page(), 4);
    QStringList captions;
    // Bold sets the captions apart from the other texts on the pages.
    for (const RecordedPage::Op &op : p.s.texts())
        if (op.font.bold)
            captions << op.text;
    // Sort1 is 1 for source 2, 2 for source 3 and 3 for source 1, so the order differs from that
    // of the IDs.
    EXPECT_EQ(captions, (QStringList{u("Grabung Nord - 17/3 - Seite"),
                                     u("Grabung Nord - 17/3 - Quadrat"),
                                     u("Grabung Nord - 17/3 - Ansicht von oben")}));
    const RecordedPage::Op caption = p.text(u("Grabung Nord - 17/3 - Ansicht von oben"));
    EXPECT_EQ(caption.font.size, 11);
    EXPECT_DOUBLE_EQ(caption.x, 20);
    QList<RecordedPage::Op> pictures;
    for (const RecordedPage::Op &op : p.s.ops())
        if (op.kind == RecordingSurface::Picture)
            pictures.append(op);
    // The indexes below need all three pictures, so a wrong count has to end the test here.
    ASSERT_EQ(pictures.size(), 3);
    EXPECT_DOUBLE_EQ(pictures[0].y2 - pictures[0].y, 200); // upright
    EXPECT_DOUBLE_EQ(pictures[1].y2 - pictures[1].y, 200); // square
    EXPECT_DOUBLE_EQ(pictures[1].x, 0);
    EXPECT_DOUBLE_EQ(pictures[2].x2 - pictures[2].x, 170); // landscape
    // A picture 170 wide, centred in a width of 200, leaves (200 - 170) / 2 = 15 on each side. The
    // square above is 200 wide and so begins at 0.
    EXPECT_DOUBLE_EQ(pictures[2].x, 15);
    // firm 8..12, rule 13, caption at 19, its date line to 23: picture at 41
    EXPECT_DOUBLE_EQ(pictures[2].y, 41);
    // The footer at the scale height - 20 with the path (wrapped in the
    // box); 9 pt afterwards.
    QString footer;
    for (const RecordedPage::Op &op : p.s.texts())
        if (op.page == 4 && op.y >= 267)
            footer += op.text;
    QString expected =
        u("Grabung Nord - 17/3 - Ansicht von oben - Pfad: ") + m_files.filePath(u("c.jpg"));
    // Wrapping can swallow or move blanks, so both sides are compared without them. The removal
    // works in place, which is why neither string is const.
    EXPECT_EQ(footer.remove(u' '), expected.remove(u' '));
    EXPECT_EQ(p.s.font().size, 9);
}

TEST_P(SourcePictures, NoPictureBeginsNoPage)
{
    source(7, "Fehlt", u("fehlt.jpg"), 7, 0, 0);
    RecordedPage p;
    p.s.print(u("Bericht"));
    mPrint::printSourcePicturePages(p.s, 11);
    mPrint::printNewestSourcePicture(p.s, 11, 40, 20);
    EXPECT_EQ(p.s.page(), 1);
    // The one operation is the text printed above; neither call may add a heading, a rule or an
    // empty page.
    EXPECT_EQ(p.s.ops().size(), 1);
}

// The older picture has the lower Sort1, so taking the first in sort order would choose the wrong
// one.
TEST_P(SourcePictures, BoxOfTheNewestPictureAtTheRightMarginLeavesCursorAndFont)
{
    source(1, "Alt", u("alt.jpg"), 1, 300, 200, 1, 395, 11, "2026-01-01 10:00:00");
    source(2, "Neu", u("neu.jpg"), 2, 100, 100, 1, 395, 11, "2026-06-01 10:00:00");
    RecordedPage p;
    p.s.setFontSize(9);
    p.s.setCurrentY(77);
    mPrint::printNewestSourcePicture(p.s, 11, 40, 20);
    QList<RecordedPage::Op> pictures;
    for (const RecordedPage::Op &op : p.s.ops())
        if (op.kind == RecordingSurface::Picture)
            pictures.append(op);
    ASSERT_EQ(pictures.size(), 1);
    // The arguments 40 and 20 are the top edge and the right margin: 200 - 20 = 180. The square
    // picture fills a box of 50, from 130 to 180 and from 40 to 90.
    EXPECT_DOUBLE_EQ(pictures[0].x2, 180);
    EXPECT_DOUBLE_EQ(pictures[0].x, 130);
    EXPECT_DOUBLE_EQ(pictures[0].y, 40);
    EXPECT_DOUBLE_EQ(pictures[0].y2, 90);
    // The path in 6 pt from 1 mm below the picture, wrapped in its box.
    const RecordedPage::Op path = p.s.texts().value(0);
    QString joined;
    for (const RecordedPage::Op &op : p.s.texts()) {
        EXPECT_EQ(op.font.size, 6);
        joined += op.text;
    }
    // The pieces joined without a separator give the whole path, so the wrapping loses no
    // character.
    EXPECT_EQ(joined, m_files.filePath(u("neu.jpg")));
    EXPECT_DOUBLE_EQ(path.x, 130);
    EXPECT_DOUBLE_EQ(path.y, 91);
    // The cursor ends at the top edge handed in, not at the 77 set before, so the text that
    // follows can run beside the picture.
    EXPECT_DOUBLE_EQ(p.s.currentY(), 40);
    EXPECT_EQ(p.s.font().size, 9);
}

SEDIMO_DB_BACKENDS(SourcePictures);
