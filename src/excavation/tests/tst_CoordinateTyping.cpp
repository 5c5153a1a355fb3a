// What the trench and area windows make of a text typed into a coordinate
// box: a number is stored as typed, anything else (nan, infinity, digits
// beyond a double's range, a dot that would group digits) is refused on
// saving and the stored coordinate stays.
#include "ExcavationTestIds.h"
#include "excavation/ExcavationWindows.h"
#include "excavation/frmFlaeche.h"
#include "excavation/frmSchnitt.h"

#include "core/Navigation_context.h"
#include "core/TextLiterals.h"
#include "core_ui/Navigation_listtips.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/RecordForm.h"
#include "sources/frmThumb.h"
#include "testsupport/RecordWindowTest.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <functional>

namespace {

// A refused row carries 0 in `stored`, but nothing is compared with that 0: for such a row
// typeAndSave expects the 7 that was in the column before.
struct TypedCoordinate
{
    QString typed;
    bool number;
    double stored; // when a number
};

QList<TypedCoordinate> typedCoordinates()
{
    return {
        {QStringLiteral("nan"), false, 0},
        {QStringLiteral("inf"), false, 0},
        {QStringLiteral("-inf"), false, 0},
        {QStringLiteral("+inf"), false, 0},
        {QStringLiteral("1e400"), false, 0},
        {QString(400, QLatin1Char('9')), false, 0},
        {QString(400, QLatin1Char('9')) + QStringLiteral(",5"), false, 0},
        {QStringLiteral("5a"), false, 0},
        // Every dot reads as a decimal comma here, so a grouping dot makes
        // two commas.
        {QStringLiteral("1.000,5"), false, 0},
        {QStringLiteral("1,5"), true, 1.5},
        {QStringLiteral("1.5"), true, 1.5},
        {QStringLiteral("-0,25"), true, -0.25},
        {QStringLiteral("2,1234567"), true, 2.1234567},
        {QStringLiteral("3500000,25"), true, 3500000.25},
        {QString(), true, 0},
    };
}

class CoordinateTyping : public RecordWindowTest
{
protected:
    void SetUp() override
    {
        m_mainSize = QSize(1400, 1000);
        RecordWindowTest::SetUp();
        // A skip or a fatal assertion leaves just the function it stands in, so the base SetUp
        // returns here normally in either case. Without this check the inserts below would run on
        // a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        rights(1, {5, 6});
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (40, 'Testgrabung')"));
        execRaw(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, Sort1, Sort2, "
                  "Sort3, mGUID) VALUES (101, '1', 40, 1, ' ', 0, 'g101')"));
        execRaw(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheSchnittNr, FlaecheArt, "
                  "Sort1, Sort2, Sort3, mGUID) VALUES (201, '3', 101, 1, 3, ' ', 0, 'g201')"));
        Navigation::setAktAsgID(Testgrabung);
        mainEntry("mnuSchnittSuchen", u("1"));
        mainEntry("mnuPopUpGehezuFlaeche", u("1"));
        mainMenu("mnuWerteuebernehmen");
        Excavation::registerWindows();
    }
    void TearDown() override
    {
        Navigation::installThumbPopup({});
        frmThumb::unload();
        RecordWindowTest::TearDown();
    }

    // Types each text into the box, saves, and checks what is stored or
    // refused; every text in a window of its own.
    void typeAndSave(const std::function<QWidget *()> &open, const char *box,
                     const QString &storedSql, const QString &resetSql)
    {
        for (const TypedCoordinate &c : typedCoordinates()) {
            SCOPED_TRACE(box + QString(u(": ") + c.typed.left(20)).toStdString());
            // Put 7 in first. No row of the table stores 7, so reading 7 afterwards shows that a
            // refused text left the column alone, and a value stored by the row before cannot pass
            // for this one.
            execRaw(resetSql);
            QPointer<QWidget> w = open();
            ASSERT_NE(w, nullptr);
            ctl(w, box)->setText(c.typed);
            // The answer has to be queued before the click, because the message comes up while
            // click() is still running.
            if (!c.number)
                script({u("msgbox: OK")});
            // Marked after the text is set, so the comparison covers the messages of saving and
            // not those of typing.
            const int m = mark();
            ctl<QPushButton>(w, "btnSpeichern")->click();
            EXPECT_EQ(textsSince(m), c.number ? QStringList()
                                              : QStringList{u("Bitte eine gültige Zahl eingeben!")});
            EXPECT_DOUBLE_EQ(value(storedSql).toDouble(), c.number ? c.stored : 7.0);
            if (auto *form = dynamic_cast<RecordForm *>(w.data()))
                form->contentChanged = false;
            // Deleting the parent destroys the window with it, as Qt deletes children along with
            // their parent; the next text then starts with a new one.
            delete w->parentWidget();
            flush();
        }
    }
};

} // namespace

TEST_P(CoordinateTyping, TrenchBoxStoresANumberOrRefusesTheText)
{
    typeAndSave(
        [this]() -> QWidget * {
            auto *w = new frmSchnitt;
            showInArea(w);
            return w;
        },
        "txtKoord1X", u("SELECT SchnittKoord1X FROM tbSchnitt WHERE SchnittID = 101"),
        u("UPDATE tbSchnitt SET SchnittKoord1X = 7 WHERE SchnittID = 101"));
}

TEST_P(CoordinateTyping, AreaBoxStoresANumberOrRefusesTheText)
{
    typeAndSave(
        [] () -> QWidget * {
            // The target, area 201, has to be set before LoadNewDoc, which takes just the window
            // number.
            Navigation::setGotoFlaeche(Trench1, 1, false, 201);
            QWidget *w = Navigation::LoadNewDoc(28);
            QCoreApplication::processEvents();
            return w;
        },
        "txtKoord2Y", u("SELECT FlaecheKoord2Y FROM tbFlaeche WHERE FlaecheID = 201"),
        u("UPDATE tbFlaeche SET FlaecheKoord2Y = 7 WHERE FlaecheID = 201"));
}

SEDIMO_DB_BACKENDS(CoordinateTyping);
