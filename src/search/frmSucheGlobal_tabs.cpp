/*
 * Sets up the tabs of the search window: it writes the configured terms into the labels, puts the
 * date pickers on today and fills the first pick lists. Each tab has its own initTab method, and
 * the two find tabs first go through clearFindResult(), because they start without the rows of an
 * earlier search. The excavation list is filled before the complex and phase lists, which are
 * refilled from the values kept above them. Which optional lists and fields appear depends on the
 * modes and settings read from Module1 and mHelper.
 */
#include "search/frmSucheGlobal.h"

#include "core/Module1_cmdline.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/mHelper.h"
#include "core_ui/ListView.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace {

// Joins the two configured terms into one caption, area first: terms A and B give "A/B".
QString searchAreaAndProfile()
{
    return Module1::ncFlaeche() + QStringLiteral("/") + Module1::ncProfil();
}

// Either mode is enough. In any other mode the initTab methods leave the complex and phase lists
// unfilled.
bool searchListsOfComplexesAndPhases()
{
    return Module1::isMode4() || Module1::isExtendedMode();
}

// Takes a QWidget, as control() returns one. The cast passes over a null pointer and any widget
// that is not a QDateEdit.
void searchSetToday(QWidget *picker)
{
    if (auto *d = qobject_cast<QDateEdit *>(picker))
        d->setDate(QDate::currentDate());
}

} // namespace

void frmSucheGlobal::initTabBFN()
{
    c<QLabel>("Label12BFN")->setText(Module1::ncSchnitt());
    c<QLabel>("Label10BFN(2)")->setText(Module1::ncSchnitt());
    c<QLabel>("Label10BFN(4)")->setText(Module1::ncNameKomplex());
    c<QLabel>("Label10BFN(5)")->setText(Module1::ncNamePhase());
    c<QLabel>("Label10BFN(8)")->setText(Module1::ncBefundnotiz());
    c<QLabel>("Label18BFN")->setText(Module1::ncAusgrabungsbezeichnung());
    c<QLabel>("lbl4BFN")->setText(searchAreaAndProfile());
    c<QLabel>("lbl3BFN")->setText(Module1::ncNamePhase());
    c<QLabel>("lbl2BFN")->setText(Module1::ncNameKomplex());
    fillDCAsgBFN();
    fillDCAngabeBFN();
    fillDCStratBFN();
    fillLVQKatEFBFN();
    if (searchListsOfComplexesAndPhases()) {
        fillDCKomplexBFN();
        fillDCBauPhaseBFN();
    }
    // The box takes the program's setting each time the tab is set up, whatever it showed before.
    c<QCheckBox>("chkAusgabeFelderBFN(17)")->setChecked(Module1::befundklammern());
    // Starts disabled, and nothing later in this method enables it.
    control(QStringLiteral("DCBefStratBFN"))->setEnabled(false);
    fillDCBfnHauptKatBFN();
    fillDatierung();
    searchSetToday(control(QStringLiteral("DTPickerVonBFN")));
    searchSetToday(control(QStringLiteral("DTPickerBisBFN")));
}

// The find-group and single-find tabs start from an empty result.
void frmSucheGlobal::clearFindResult()
{
    c<ListView>("LVFndAnzeige")->clear();
    control(QStringLiteral("FrameSort"))->hide();
    control(QStringLiteral("FrameEFPrint"))->hide();
    // The kept recordset goes together with the rows, so that an empty list has no old result
    // behind it.
    rsResult = Recordset();
}

void frmSucheGlobal::initTabFnd()
{
    clearFindResult();
    c<QLabel>("Label22Fnd")->setText(Module1::ncSchnitt());
    c<QLabel>("Label18Fnd")->setText(Module1::ncAusgrabungsbezeichnung());
    c<QLabel>("Label16Fnd(0)")->setText(Module1::ncNameKomplex());
    c<QLabel>("lbl3Fnd")->setText(Module1::ncNamePhase());
    // Both conditions are needed here, and the label and its field are shown or hidden together.
    const bool archive = Module1::hasRest() && mHelper::modArchiv();
    control(QStringLiteral("Label7Fnd"))->setVisible(archive);
    control(QStringLiteral("txtArchivFnd"))->setVisible(archive);
    // initTabEFund() sets these same two boxes, so setting up either tab resets them for both.
    c<QCheckBox>("chkAusgabeFelder(29)")->setChecked(Module1::befundklammern());
    c<QCheckBox>("chkAusgabeFelder(30)")->setChecked(Module1::befundklammern());
    fillDCAsgFnd();
    fillDCDatierungFnd();
    searchSetToday(control(QStringLiteral("DTPickerVonFnd")));
    searchSetToday(control(QStringLiteral("DTPickerBisFnd")));
    if (searchListsOfComplexesAndPhases()) {
        fillDCKomplexFnd();
        fillDCBauphaseFnd();
    }
}

void frmSucheGlobal::initTabEFund()
{
    clearFindResult();
    c<QTabWidget>("SSTabEFnd")->setCurrentIndex(0);
    // Tab index 3 is the fourth tab. Its text is put together from the configured term, so
    // "Literatur" would give "Literatur/Herkunft".
    c<QTabWidget>("SSTabEFnd")->setTabText(3, Module1::captionLiteratur() + QStringLiteral("/Herkunft"));
    c<QLabel>("Label12")->setText(Module1::captionLiteratur());
    for (const char *label : {"Label22", "Label10(2)", "Label10(21)"})
        c<QLabel>(label)->setText(Module1::ncSchnitt());
    c<QLabel>("Label18")->setText(Module1::ncAusgrabungsbezeichnung());
    c<QLabel>("Label16(0)")->setText(Module1::ncNameKomplex());
    c<QLabel>("lbl3")->setText(Module1::ncNamePhase());
    auto *mat = c<QTabWidget>("SSTabMat");
    // Hidden in every mode. Hiding a tab keeps the indexes of those after it, which the call for
    // index 4 below relies on; removing it would shift them.
    mat->setTabVisible(1, false);
    // Wider than the test in initTabFnd(): isFndStMode() alone is enough, even when hasRest() is
    // false. The result also decides about the material tab at index 4.
    const bool archive = Module1::isFndStMode() || (Module1::hasRest() && mHelper::modArchiv());
    control(QStringLiteral("Label7"))->setVisible(archive);
    control(QStringLiteral("txtArchiv"))->setVisible(archive);
    mat->setTabVisible(4, archive);
    c<QCheckBox>("chkAusgabeFelder(29)")->setChecked(Module1::befundklammern());
    c<QCheckBox>("chkAusgabeFelder(30)")->setChecked(Module1::befundklammern());
    fillDCAsg();
    fillDCDatierung();
    fillDCMasse();
    fillDCEigensHaupt();
    resetMaterialDetails(-1);
    fillLVQKategorien();
    searchSetToday(control(QStringLiteral("DTPickerVon")));
    searchSetToday(control(QStringLiteral("DTPickerBis")));
    if (searchListsOfComplexesAndPhases()) {
        fillDCKomplex();
        fillDCBauPhase();
    }
}

// Does not call clearFindResult(), so a result already listed stays. The owner box depends on no
// other list, so its place in the order is free.
void frmSucheGlobal::initTabQ()
{
    fillDCAsgQ();
    searchSetToday(control(QStringLiteral("DTPickerVonQ")));
    searchSetToday(control(QStringLiteral("DTPickerBisQ")));
    fillDCKategorieQ();
    c<QLabel>("Label2Q")->setText(Module1::ncSchnitt());
    c<QLabel>("lbl4Q")->setText(searchAreaAndProfile());
    c<QLabel>("Label18Q")->setText(Module1::ncAusgrabungsbezeichnung());
    fillCBUserQ();
    if (searchListsOfComplexesAndPhases()) {
        fillDCKomplexQ();
        fillDCPhaseQ();
    }
}

void frmSucheGlobal::initTabObj()
{
    // Without museum objects the tab is left untouched, date pickers included.
    if (!Module1::existsMusObj())
        return;
    fillAusstellungen();
    fillCBAnforderung();
    searchSetToday(control(QStringLiteral("DTPickerV_O")));
    searchSetToday(control(QStringLiteral("DTPickerB_O")));
}
