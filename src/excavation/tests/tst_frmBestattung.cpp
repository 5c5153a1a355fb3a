// The burial sheet on both database kinds: a feature's burial rows with
// their lookups, heights and age text, the two pictures from the source
// archive, the legend, the step and zoom buttons and the status texts, and
// that nothing of an earlier feature stays on show.
#include "excavation/ZoomPictureView.h"
#include "excavation/frmBestattung.h"

#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Navigation_status.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/TestData.h"
#include "testsupport/TestDb.h"
#include "testsupport/StandInMain.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// These ids are repeated as plain numbers in the SQL of SetUp, so a change here needs the same
// change there. Vanished is left out of tbBefund on purpose.
constexpr qint32 Grave = 500;      // feature "12": two burial rows, pictures of the first
constexpr qint32 NoPicture = 501;  // feature "13": one burial row, no picture files
constexpr qint32 NoBurial = 502;   // feature "14": no burial row
constexpr qint32 Vanished = 777;   // burial rows of a feature that is not there
constexpr qint32 Juvenil = 900001; // lookup entries
constexpr qint32 Weiblich = 900002;
constexpr qint32 Unnamed = 900003;

// The pixel sizes of the two fixture files. The tests tell the pictures apart by size alone, so
// one must stay upright and the other wide; swapped pictures then fail the comparison.
const QSize Skeleton(60, 120);   // data/burial/skeleton_portrait.png
const QSize TeethChart(120, 60); // data/burial/teeth_chart_landscape.png

// SetUp and TearDown run around every test, so each one has its own main window, rows and archive
// folder. The sheet lives in a sub window of the MDI area and goes away with the main window at
// the latest.
class BurialSheet : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp only leaves that function, not this one.
        // Without the check the inserts below would run with no usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (40, 'Testgrabung')"));
        // All three features belong to excavation 40, the number show() passes on. Feature 502
        // gets no burial row in any test.
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr) VALUES (500, '12', 40), "
                  "(501, '13', 40), (502, '14', 40)"));
        // The third entry has an empty text, which the sheet has to show as "nicht benannt"
        // instead of an empty box.
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr, AuswahlNr, "
                  "Sortierung) VALUES (900001, 'juvenil', 9, 1, 1), (900002, 'weiblich', 9, 2, "
                  "2), (900003, '', 9, 3, 3)"));
        // The archive path is a global that outlives the test, so it is kept here and put back in
        // TearDown.
        m_oldArchive = Module1::quellenarchivPath;
        QDir().mkpath(dataPath(u("archiv")));
        // The slash at the end is needed: picture() and the broken-file test join path and file
        // name without adding a separator.
        Module1::quellenarchivPath = dataPath(u("archiv/"));

        main = new QMainWindow;
        main->resize(1400, 950);
        area = new QMdiArea(main);
        main->setCentralWidget(area);
        StandInMain::addStatusPanels(main);
        Module1::setMainWindow(main);
        // isVisible() is true only when every ancestor is shown as well, so the button checks
        // depend on the main window being on show.
        main->show();
        // The feature window the sheet is opened from.
        auto *feature = new QWidget;
        feature->setObjectName(u("frmBfn"));
        featureSub = area->addSubWindow(feature);
        featureSub->show();
    }
    void TearDown() override
    {
        // The global pointer is cleared first, so nothing that runs during the deletion can reach
        // a half-destroyed main window through it.
        Module1::setMainWindow(nullptr);
        // Takes the MDI area, the feature window and any open sheet with it. If SetUp stopped
        // early the pointer is null and the delete does nothing.
        delete main.data();
        // Deletions requested with deleteLater() wait in the event queue. They are carried out
        // here, before the base class takes its turn, so that no window is left over for the next
        // test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Module1::quellenarchivPath = m_oldArchive;
        FullSchemaDbTest::TearDown();
    }

    // A burial row; name columns left out are Null.
    void burial(qint32 id, qint32 bfn, const QString &columns = QString(),
                const QString &values = QString())
    {
        // The values must be finished SQL literals, with text already in quotes. burial(18, 500,
        // "SchaedelFT", "'x'") becomes INSERT INTO tbBestattungen (BestattungID, BfnID,
        // SchaedelFT) VALUES (18, 500, 'x'). The values are filled in last, so a percent sign in
        // them is not taken for a placeholder.
        execRaw(u("INSERT INTO tbBestattungen (BestattungID, BfnID%1) VALUES (%2, %3%4)")
                    .arg(columns.isEmpty() ? QString() : u(", ") + columns)
                    .arg(id)
                    .arg(bfn)
                    .arg(values.isEmpty() ? QString() : u(", ") + values));
    }
    void picture(const char *fixture, const QString &name)
    {
        const QString target = Module1::quellenarchivPath + name;
        // QFile::copy() refuses to overwrite, so an earlier file of that name has to go first. The
        // result is ignored because there is normally nothing to remove.
        QFile::remove(target);
        ASSERT_TRUE(QFile::copy(testDataPath("/burial/") + u(fixture), target))
            << name.toStdString();
    }
    // The two pictures of burial 17.
    void picturesOf17()
    {
        // The name is the BestattungID plus a suffix: _S is expected in picture control 0, _G in
        // control 1.
        picture("skeleton_portrait.png", u("17_S.png"));
        picture("teeth_chart_landscape.png", u("17_G.png"));
    }
    // Burial 17 of feature 12 with everything filled, and a second, plain
    // burial 18.
    void graveWithTwoBurials()
    {
        // The heights are stored as text, the ages as numbers of months. The Skelett text is a
        // marker: if it turned up in the box for the jaw findings, the sheet would be reading the
        // wrong column. The inner %1 and %2 are replaced by the lookup ids before burial() sees
        // the string.
        burial(17, Grave,
               u("SchaedelFT, ZahnKieferbefund, Skelett, Erhaltung, Bemerkungen, KHoeheVon, "
                 "KHoeheBis, AlterFN, GeschlechtBestimmung, AlterInMonatenVon, "
                 "AlterInMonatenBis"),
               u("'Schädel vollständig', 'Kiefer mit Karies', 'nicht gezeigt', 'gut', "
                 "'Beigabe: Fibel', '160', '170', %1, %2, 18, 30")
                   .arg(Juvenil)
                   .arg(Weiblich));
        // Only the skull text is filled and no picture is copied, so anything else still visible
        // after stepping here is left over from burial 17.
        burial(18, Grave, u("SchaedelFT"), u("'zweites Individuum'"));
        picturesOf17();
    }

    // Puts the feature window in front, then opens the sheet from it as
    // its button does.
    frmBestattung *show(qint32 bfn)
    {
        // This also takes the front place away from a sheet that is already open. Otherwise
        // showing it again would be no new activation, and the test of the zoom target relies on
        // one.
        area->setActiveSubWindow(featureSub);
        QCoreApplication::processEvents();
        frmBestattung::ShowBestattung(bfn, 40);
        QCoreApplication::processEvents();
        // The sheet is looked up among the sub windows, so a null result means that none was
        // opened.
        return sheetWindow();
    }
    // With several sheets open this returns the last one in the list and does not complain;
    // sheetCount() is there to check that there is just one.
    frmBestattung *sheetWindow() const
    {
        frmBestattung *found = nullptr;
        for (QMdiSubWindow *sub : area->subWindowList())
            if (auto *w = qobject_cast<frmBestattung *>(sub->widget()))
                found = w;
        return found;
    }
    int sheetCount() const
    {
        int n = 0;
        for (QMdiSubWindow *sub : area->subWindowList())
            n += qobject_cast<frmBestattung *>(sub->widget()) ? 1 : 0;
        return n;
    }
    // EXPECT is used because ASSERT can't stand in a function that returns a value. A wrong name
    // is therefore recorded as a failure and null is handed back.
    template <class T = QLineEdit> static T *ctl(QWidget *w, const QString &name)
    {
        T *c = w->findChild<T *>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    static QString box(QWidget *w, const char *name)
    {
        // The multi-line box is tried without a check, as its absence is no error. Only the second
        // search, for a line edit, reports a missing name, so an empty result from a misspelt box
        // can't pass unnoticed.
        if (auto *memo = w->findChild<QPlainTextEdit *>(QLatin1String(name)))
            return memo->toPlainText();
        auto *line = ctl(w, QLatin1String(name));
        return line ? line->text() : QString();
    }
    static ZoomPictureView *view(QWidget *w, int i)
    {
        return ctl<ZoomPictureView>(w, u("LEADTool1(%1)").arg(i));
    }
    // QPushButton::click() does nothing on a disabled button, just as a real click would, so
    // stepping past the end can be tried without a special case.
    static void click(QWidget *w, const QString &name)
    {
        auto *b = ctl<QPushButton>(w, name);
        ASSERT_NE(b, nullptr);
        b->click();
        QCoreApplication::processEvents();
    }
    static void clickPicture(QWidget *w, int i)
    {
        // The click goes to the widget inside the scrolling view, since that is the one lying
        // under the mouse.
        QWidget *canvas = view(w, i)->widget();
        QTest::mouseClick(canvas, Qt::LeftButton, {}, canvas->rect().center());
        QCoreApplication::processEvents();
    }

    // These pointers turn null when their object is destroyed. The main window owns the other two,
    // so only it is deleted by hand.
    QPointer<QMainWindow> main;
    QPointer<QMdiArea> area;
    QPointer<QMdiSubWindow> featureSub;
    QString m_oldArchive;
};

TEST_P(BurialSheet, ShowsTheFirstBurialWithLookupsHeightsAgeAndBothPictures)
{
    graveWithTwoBurials();
    frmBestattung *w = show(Grave);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u("Bestattung aus Befund: 12"));
    EXPECT_TRUE(w->parentWidget()->isMaximized());
    EXPECT_EQ(box(w, "txtSchaedelFT"), u("Schädel vollständig"));
    // The box under "postcraniales Skelett" shows the jaw findings.
    EXPECT_EQ(box(w, "txtZahnKieferbefund"), u("Kiefer mit Karies"));
    EXPECT_EQ(box(w, "txtErhaltung"), u("gut"));
    EXPECT_EQ(box(w, "txtBemerkungen"), u("Beigabe: Fibel"));
    // The middle of the range, (160 + 170) / 2 = 165; the next box holds half its width, (170 -
    // 160) / 2 = 5.
    EXPECT_EQ(box(w, "txtKHoehe"), u("165"));
    EXPECT_EQ(box(w, "txtKHoeheRange"), u("5"));
    EXPECT_EQ(box(w, "txtAlterFN"), u("juvenil"));
    EXPECT_EQ(box(w, "txtGeschlecht"), u("weiblich"));
    // 18 months are 1 * 12 + 6 and 30 months are 2 * 12 + 6.
    EXPECT_EQ(box(w, "txtAlter"), u("1 Jahre 6 Monate - 2 Jahre 6 Monate"));
    EXPECT_EQ(view(w, 0)->picture().size(), Skeleton);
    EXPECT_EQ(view(w, 1)->picture().size(), TeethChart);
    // A new picture is fitted to its control, yet the status text still names 100 %.
    EXPECT_EQ(view(w, 0)->displayMode(), ZoomPictureView::FitMode);
    EXPECT_EQ(Navigation::statusText(1), u("Zoomfaktor: 100 %"));
    EXPECT_EQ(Navigation::statusText(2), u("Anzahl Datensätze: 2    Aktueller Datensatz Nr: 1"));
    // No message box may have come up while the sheet was loading.
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

// One burial row and one box to look at. Empty columns and values give a row with nothing but its
// ids, so all else is Null.
struct RowCase
{
    const char *what;
    const char *columns;
    const char *values;
    const char *box;
    const char *shown;
};

TEST_P(BurialSheet, ShowsEachColumnAsTheSheetReadsIt)
{
    // The heights follow (from + to) / 2 and (to - from) / 2, with a missing one counted as 0:
    // 172.5 alone gives 86,25 and -86,25, while 180 as the upper height alone gives 90 and 90. The
    // result is not put in order, so 180 to 170 gives -5. Text that is no number leaves the box
    // empty. A lower age of 0 empties the age text even when an upper age is there.
    const RowCase cases[] = {
        {"heights", "KHoeheVon, KHoeheBis", "'160', '170'", "txtKHoehe", "165"},
        {"heights", "KHoeheVon, KHoeheBis", "'160', '170'", "txtKHoeheRange", "5"},
        {"decimal point", "KHoeheVon", "'172.5'", "txtKHoehe", "86,25"},
        {"decimal point", "KHoeheVon", "'172.5'", "txtKHoeheRange", "-86,25"},
        {"no heights", "", "", "txtKHoehe", "0"},
        {"no heights", "", "", "txtKHoeheRange", "0"},
        {"only up to", "KHoeheBis", "'180'", "txtKHoehe", "90"},
        {"only up to", "KHoeheBis", "'180'", "txtKHoeheRange", "90"},
        {"reversed", "KHoeheVon, KHoeheBis", "'180', '170'", "txtKHoehe", "175"},
        {"reversed", "KHoeheVon, KHoeheBis", "'180', '170'", "txtKHoeheRange", "-5"},
        {"height no number", "KHoeheVon, KHoeheBis", "'groß', '170'", "txtKHoehe", ""},
        {"lookup without entry", "AlterFN", "424242", "txtAlterFN", "-"},
        // Null reads as id 0, the master data's entry without text.
        {"lookup Null", "", "", "txtGeschlecht", "nicht benannt"},
        {"entry without text", "GeschlechtBestimmung", "900003", "txtGeschlecht", "nicht benannt"},
        {"no lower age", "AlterInMonatenVon, AlterInMonatenBis", "0, 36", "txtAlter", ""},
        {"months", "AlterInMonatenVon", "6", "txtAlter", "6 Monate"},
        {"text with apostrophe", "Erhaltung", "'Schädel ''schlecht'''", "txtErhaltung",
         "Schädel 'schlecht'"},
        {"Null text", "", "", "txtBemerkungen", ""},
    };
    qint32 id = 100;
    for (const RowCase &c : cases) {
        SCOPED_TRACE(c.what);
        ++id;
        // The case's row must be the only one of the feature, as the sheet shows the first.
        execRaw(u("DELETE FROM tbBestattungen"));
        burial(id, Grave, u(c.columns), u(c.values));
        // The same sheet is filled again for each case, so a value left standing from the case
        // before would fail the comparison too.
        frmBestattung *w = show(Grave);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(box(w, c.box), u(c.shown)) << c.box;
    }
}

TEST_P(BurialSheet, PicturesAreTheArchiveFilesNamedAfterTheBurial)
{
    burial(17, Grave);
    // Burial 19 belongs to the other feature, so showing that feature switches the sheet from a
    // burial with pictures to one without.
    burial(19, NoPicture);
    picturesOf17();
    // A file that is no picture shows nothing.
    QFile broken(Module1::quellenarchivPath + u("19_G.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("kein Bild");
    // Closing writes the buffered bytes out before the sheet tries to read the file.
    broken.close();

    frmBestattung *w = show(Grave);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(view(w, 0)->picture().size(), Skeleton);
    EXPECT_EQ(view(w, 1)->picture().size(), TeethChart);
    // Burial 19 has no skeleton picture and a broken teeth chart: the
    // pictures of burial 17 must not stay.
    show(NoPicture);
    // w is still the right pointer here, because the open sheet is filled anew and not replaced.
    EXPECT_EQ(w->windowTitle(), u("Bestattung aus Befund: 13"));
    EXPECT_FALSE(view(w, 0)->hasPicture());
    EXPECT_FALSE(view(w, 1)->hasPicture());

    // Without an archive folder nothing is looked for.
    Module1::quellenarchivPath.clear();
    // The files of burial 17 are still on disk, so only the empty path can be the reason for the
    // missing picture.
    show(Grave);
    EXPECT_FALSE(view(w, 0)->hasPicture());
}

TEST_P(BurialSheet, AFeatureWithoutBurialRowsClearsTheSheet)
{
    graveWithTwoBurials();
    frmBestattung *w = show(Grave);
    ASSERT_NE(w, nullptr);
    // Makes sure there was a picture to lose; without it the checks after the switch would prove
    // nothing.
    ASSERT_TRUE(view(w, 0)->hasPicture());

    EXPECT_EQ(show(NoBurial), w) << "one sheet serves every feature";
    EXPECT_EQ(sheetCount(), 1);
    // With no burial row the caption drops the feature part altogether, unlike a burial whose
    // feature is missing, which keeps "aus Befund: " with nothing after it.
    EXPECT_EQ(w->windowTitle(), u("Bestattung"));
    for (const char *name :
         {"txtSchaedelFT", "txtZahnKieferbefund", "txtErhaltung", "txtBemerkungen", "txtKHoehe",
          "txtKHoeheRange", "txtGeschlecht", "txtAlterFN", "txtAlter"})
        EXPECT_EQ(box(w, name), QString()) << name;
    EXPECT_FALSE(view(w, 0)->hasPicture());
    EXPECT_FALSE(view(w, 1)->hasPicture());
    EXPECT_EQ(Navigation::statusText(2), u("Anzahl Datensätze: 0    Aktueller Datensatz Nr: 0"));
}

TEST_P(BurialSheet, AClosedSheetIsMadeAnewOnTheNextShowing)
{
    graveWithTwoBurials();
    // The guarded pointer turns null on destruction, which is how the test sees that the sheet is
    // really gone and not just hidden.
    QPointer<frmBestattung> first = show(Grave);
    ASSERT_TRUE(first);
    // The parent is the MDI sub window; closing it is what the user does with the close button.
    first->parentWidget()->close();
    // The closed window is deleted through a posted event, which has to be delivered now or the
    // check below would still find the old sheet.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(first) << "the closed sheet is unloaded";
    frmBestattung *second = show(Grave);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(sheetCount(), 1);
    EXPECT_EQ(second->windowTitle(), u("Bestattung aus Befund: 12"));
    EXPECT_EQ(view(second, 0)->picture().size(), Skeleton);
}

TEST_P(BurialSheet, ABurialOfAMissingFeatureHasNoNumberInTheCaption)
{
    // No tbBefund row has this id, so the sheet has to open and show the row without a feature
    // number.
    burial(30, Vanished, u("SchaedelFT"), u("'verlagert'"));
    frmBestattung *w = show(Vanished);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u("Bestattung aus Befund: "));
    EXPECT_EQ(box(w, "txtSchaedelFT"), u("verlagert"));
}

TEST_P(BurialSheet, StepButtonsMoveThroughTheBurialsAndKeepTheZoomText)
{
    graveWithTwoBurials();
    frmBestattung *w = show(Grave);
    ASSERT_NE(w, nullptr);
    // Leaves 100 % first, so that the return to 100 % after the step can be noticed.
    click(w, u("btnZoom(0)"));
    ASSERT_EQ(Navigation::statusText(1), u("Zoomfaktor: 110 %"));

    click(w, u("btnVor"));
    EXPECT_EQ(box(w, "txtSchaedelFT"), u("zweites Individuum"));
    // Burial 18 has no heights, which count as 0 and are shown as such, whereas a missing age
    // leaves its box empty.
    EXPECT_EQ(box(w, "txtKHoehe"), u("0"));
    EXPECT_EQ(box(w, "txtAlter"), QString());
    // Burial 18 has no pictures of its own.
    EXPECT_FALSE(view(w, 0)->hasPicture());
    // A shown row starts at 100 % again, and the zoom text replaces the
    // navigation's status message.
    EXPECT_EQ(Navigation::statusText(1), u("Zoomfaktor: 100 %"));
    EXPECT_EQ(Navigation::statusText(2), u("Anzahl Datensätze: 2    Aktueller Datensatz Nr: 2"));

    click(w, u("btnVor")); // past the end: stays on the last burial
    EXPECT_EQ(box(w, "txtSchaedelFT"), u("zweites Individuum"));
    EXPECT_FALSE(ctl<QPushButton>(w, u("btnVor"))->isEnabled());

    click(w, u("btnAnfang"));
    EXPECT_EQ(box(w, "txtSchaedelFT"), u("Schädel vollständig"));
    EXPECT_EQ(view(w, 0)->picture().size(), Skeleton);
    click(w, u("btnEnde"));
    EXPECT_EQ(box(w, "txtSchaedelFT"), u("zweites Individuum"));
    click(w, u("btnZurueck"));
    EXPECT_EQ(box(w, "txtSchaedelFT"), u("Schädel vollständig"));
    EXPECT_EQ(Navigation::statusText(1), u("Zoomfaktor: 100 %"));
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

// start and factor are percentages before and after one click; button is the index in the name
// btnZoom(n).
struct SheetZoomCase
{
    const char *what;
    float start;
    int button; // 0 in, 1 out
    float factor;
    const char *status; // "" when the status text stays
};

TEST_P(BurialSheet, ZoomButtonsStepTheSelectedPictureInTens)
{
    // The expected values match rounding a tenth of the factor, halves to the even number, and
    // then going one step: 105 gives 10.5, 10, then 11, so 110, but 115 gives 11.5, 12, then 13,
    // so 130. Simply adding ten and rounding would not give both. At 10 the step out is refused
    // and no text is written.
    const SheetZoomCase cases[] = {
        {"in from 100", 100, 0, 110, "Zoomfaktor: 110 %"},
        {"in from 105", 105, 0, 110, "Zoomfaktor: 110 %"},
        {"in from 115", 115, 0, 130, "Zoomfaktor: 130 %"},
        {"out from 100", 100, 1, 90, "Position  X: 0  Y: 0  Zoomfaktor: 90 %"},
        {"out from 20", 20, 1, 10, "Position  X: 0  Y: 0  Zoomfaktor: 10 %"},
        {"out at 10", 10, 1, 10, ""},
    };
    graveWithTwoBurials();
    frmBestattung *w = show(Grave);
    ASSERT_NE(w, nullptr);
    for (const SheetZoomCase &c : cases) {
        SCOPED_TRACE(c.what);
        view(w, 0)->setZoomFactor(c.start);
        // A marker text, so that a click which writes no status can be told from one which writes
        // the same text again.
        Navigation::setStatusText(1, u("vorher"));
        click(w, u("btnZoom(%1)").arg(c.button));
        EXPECT_FLOAT_EQ(view(w, 0)->zoomFactor(), c.factor);
        EXPECT_EQ(view(w, 0)->displayMode(), ZoomPictureView::ZoomMode);
        EXPECT_EQ(Navigation::statusText(1), *c.status ? u(c.status) : u("vorher"));
        // The picture is laid out at the factor.
        EXPECT_EQ(view(w, 0)->widget()->size(), Skeleton * (c.factor / 100.0));
    }
    // No picture was clicked, so every step went to picture 0, the target after opening.
    EXPECT_FLOAT_EQ(view(w, 1)->zoomFactor(), 100) << "the teeth chart was not selected";
}

TEST_P(BurialSheet, ZoomOutStopsAtTen)
{
    graveWithTwoBurials();
    frmBestattung *w = show(Grave);
    ASSERT_NE(w, nullptr);
    QStringList texts;
    // From 100 nine clicks lead down to 10, so the text at index 8 is the last one written. The
    // two further clicks have to leave the emptied status text as it is.
    for (int i = 0; i < 11; ++i) {
        // Emptied before each click, so each collected text belongs to that click alone.
        Navigation::setStatusText(1, QString());
        click(w, u("btnZoom(1)"));
        texts << Navigation::statusText(1);
    }
    EXPECT_FLOAT_EQ(view(w, 0)->zoomFactor(), 10);
    EXPECT_EQ(texts.at(8), u("Position  X: 0  Y: 0  Zoomfaktor: 10 %"));
    EXPECT_EQ(texts.at(9), QString());
    EXPECT_EQ(texts.at(10), QString());
}

TEST_P(BurialSheet, TheClickedPictureIsTheZoomTargetUntilTheNextActivation)
{
    graveWithTwoBurials();
    frmBestattung *w = show(Grave);
    ASSERT_NE(w, nullptr);
    // Selecting shows in two places: selectedPicture() gives the index, and appearance() is 1 on
    // the chosen picture and 0 on the other.
    clickPicture(w, 1);
    EXPECT_EQ(w->selectedPicture(), 1);
    EXPECT_EQ(view(w, 1)->appearance(), 1);
    EXPECT_EQ(view(w, 0)->appearance(), 0);
    click(w, u("btnZoom(0)"));
    EXPECT_FLOAT_EQ(view(w, 1)->zoomFactor(), 110);
    EXPECT_FLOAT_EQ(view(w, 0)->zoomFactor(), 100);

    clickPicture(w, 0);
    click(w, u("btnZoom(0)"));
    EXPECT_FLOAT_EQ(view(w, 0)->zoomFactor(), 110);
    EXPECT_EQ(view(w, 0)->appearance(), 1);
    EXPECT_EQ(view(w, 1)->appearance(), 0);

    clickPicture(w, 1);
    show(Grave); // comes to the front again: the skeleton is the target
    EXPECT_EQ(w->selectedPicture(), 0);
    click(w, u("btnZoom(0)"));
    // Picture 0 stood at 110 before the sheet was shown again. Reaching 110 and not 120 proves
    // that the showing had set it back to 100; picture 1, also at 110 before, is back at 100 as
    // well.
    EXPECT_FLOAT_EQ(view(w, 0)->zoomFactor(), 110);
    EXPECT_FLOAT_EQ(view(w, 1)->zoomFactor(), 100);
}

TEST_P(BurialSheet, LegendShowsTheTeethChartColours)
{
    struct Legend
    {
        QRgb colour;
        const char *text;
    };
    // The position in the array is the index in lblZahn(n) and lblZahntxt(n), so the order
    // matters.
    const Legend legend[7] = {
        {qRgb(128, 0, 128), "Milchzahn"},
        {qRgb(255, 255, 255), "intravitaler Zahnverlust"},
        {qRgb(64, 64, 64), "nicht beurteilbar"},
        {qRgb(255, 0, 0), "vorhandener Zahn"},
        {qRgb(255, 255, 0), "postmortaler Zahnverlust"},
        {qRgb(0, 0, 255), "Karies"},
        {qRgb(0, 192, 0), "Zahnstein"},
    };
    graveWithTwoBurials();
    frmBestattung *w = show(Grave);
    ASSERT_NE(w, nullptr);
    // The colours are read from a rendered image of the whole sheet, which tests what is drawn and
    // not just what a label was told.
    const QImage shot = w->grab().toImage();
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        auto *swatch = ctl<QLabel>(w, u("lblZahn(%1)").arg(i));
        auto *text = ctl<QLabel>(w, u("lblZahntxt(%1)").arg(i));
        ASSERT_TRUE(swatch && text);
        EXPECT_TRUE(swatch->text().isEmpty());
        EXPECT_EQ(text->text(), u(legend[i].text));
        // The centre keeps clear of any frame around the swatch; mapTo() turns it into a position
        // in the sheet, which is where the image is read.
        const QPoint centre = swatch->mapTo(w, swatch->rect().center());
        EXPECT_EQ(shot.pixel(centre), legend[i].colour);
        // Each swatch stands left of its text, 0-3 in the left column.
        EXPECT_LT(swatch->geometry().right(), text->geometry().left());
        // Swatch 4 opens the right column and starts at the top again, so it can't be compared
        // with swatch 3. All others must lie below the one before.
        if (i > 0 && i != 4) {
            EXPECT_GT(swatch->y(), ctl<QLabel>(w, u("lblZahn(%1)").arg(i - 1))->y());
        }
    }
    // The text of the left column must begin left of the first swatch of the right column.
    EXPECT_LT(ctl<QLabel>(w, u("lblZahntxt(0)"))->x(), ctl<QLabel>(w, u("lblZahn(4)"))->x());
    // The skeleton picture is shown, fitted, in its control.
    const QPoint middle = view(w, 0)->mapTo(w, view(w, 0)->rect().center());
    // Only a pixel other than the window background is asked for, as the exact colour depends on
    // the scaling of the fitted picture.
    EXPECT_NE(shot.pixel(middle), view(w, 0)->palette().color(QPalette::Window).rgb());
    expectCaptionsFit(w);
}

TEST_P(BurialSheet, MoveButtonsCarryTheirPicturesAndTooltips)
{
    graveWithTwoBurials();
    frmBestattung *w = show(Grave);
    ASSERT_NE(w, nullptr);
    const struct
    {
        const char *name;
        const char *tip;
    } buttons[] = {{"btnAnfang", "Zum ersten Datensatz"},
                   {"btnZurueck", "Einen Datensatz zurück"},
                   {"btnVor", "Einen Datensatz vor"},
                   {"btnEnde", "Zum letzten Datensatz"}};
    for (const auto &b : buttons) {
        auto *button = ctl<QPushButton>(w, QLatin1String(b.name));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolTip(), u(b.tip)) << b.name;
        EXPECT_FALSE(button->icon().isNull()) << b.name;
        EXPECT_TRUE(button->isVisible()) << b.name;
    }
    EXPECT_EQ(ctl<QPushButton>(w, u("btnZoom(0)"))->text(), u("Zoom In"));
    EXPECT_EQ(ctl<QPushButton>(w, u("btnZoom(1)"))->text(), u("Zoom Out"));
    // The sheet stores nothing.
    for (const char *name : {"btnAdd", "btnDelete", "btnAktualisieren"})
        EXPECT_FALSE(ctl<QPushButton>(w, QLatin1String(name))->isVisible()) << name;
}

// A skeleton scan decodes to more than Qt's default image limit of 128 MB;
// the sheet still shows it.
TEST(BurialPictures, LargeScanIsRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("scan.png"));
    {
        // At four bytes a pixel this is 6000 * 6000 * 4 = 144,000,000 bytes, about 137 MB when
        // counted in units of 1024 * 1024, and so just above the limit. Being one colour, the file
        // itself stays small; it is the decoded size that counts.
        QImage scan(6000, 6000, QImage::Format_RGB32);
        scan.fill(QColor(240, 230, 200));
        ASSERT_TRUE(scan.save(path, "PNG"));
    }
    // The reader is static, so this test needs neither a sheet nor a database and stands outside
    // the fixture.
    const QImage read = ZoomPictureView::readPicture(path);
    // An image refused for its size would come back null, with a size of 0 by 0.
    EXPECT_EQ(read.size(), QSize(6000, 6000));
}

// Tests written with TEST_P run only once their suite is given its parameters; this ties them to
// the database kinds.
SEDIMO_DB_BACKENDS(BurialSheet);

} // namespace
