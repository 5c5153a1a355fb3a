/*
 * Drives the editing window for the lookup entries of tbAuswahl in three categories: 0 materials,
 * 1 properties, 2 restoration steps. Controls, ids and positions are indexed by level: 0 to 2 are
 * the nested lists of FrameDetail, 3 and 4 designation and sub category in FrameHaupt. A list's
 * Change handler stores its bound id, sets the buttons and refills the list below. Creating,
 * renaming, deleting and sorting go through StammRecords and then fillAll(), which empties the
 * dependent lists, so handlers copy the ids they still need first. Sort positions and the start
 * category sit in one static RunState.
 */
#include "frmStammDaten.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_values.h"
#include "core/TextLiterals.h"
#include "core/db/Navigation_auswahl.h"
#include "core/db/Navigation_auswahlusage.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core_ui/DataCombo.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Twips.h"
#include "masterdata/frmWarenart.h"

#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

using StammRecords::MaterialTable;

namespace {

// The designation type of a main material (1050 .. 1055); 0 for any other.
qint32 designationType(qint32 mainMaterial)
{
    // The 0 for other materials is a signal: fillDesignations() then loads nothing and getTypNr()
    // keeps its 400. Type 23, that of 1050, is special further on, because the entries below such
    // a designation are stored under type 500 and not under 23 again.
    switch (mainMaterial) {
    case 1050:
        return 23;
    case 1051:
        return 14;
    case 1052:
        return 29;
    case 1053:
        return 24;
    case 1054:
        return 30;
    case 1055:
        return 25;
    default:
        return 0;
    }
}

// Gives the digits of an id or type for building SQL text. Since only a number can come in, the
// result needs no quoting.
QString n(qint64 v)
{
    return QString::number(v);
}

// Level tops inside a list frame (twips).
constexpr int kTops[3] = {480, 2295, 4125};

} // namespace

// The state is a function-local static, created at the first call and shared by all windows of
// this class. What one window leaves in it is still there for the next, and load() reads
// startKategorie from it, so that must be set before a window is constructed.
frmStammDaten::RunState &frmStammDaten::runState()
{
    static RunState state;
    return state;
}


// The number handed over here and in the two methods below is the category number that
// applyKategorie() and kategorie() work with.
void frmStammDaten::showMaterial()
{
    showKategorie<frmStammDaten>(0, QStringLiteral("Material"));
}

void frmStammDaten::showEigenschaften()
{
    showKategorie<frmStammDaten>(1, QStringLiteral("Eigenschaften"));
}

void frmStammDaten::showRest()
{
    showKategorie<frmStammDaten>(2, QStringLiteral("Restaurierungsschritte"));
}

// build() has to come first, because load() fills lists and switches buttons that exist only after
// it.
frmStammDaten::frmStammDaten(QWidget *parent) : StammEditor(QStringLiteral("frmStammDaten"), parent)
{
    build();
    load();
}

frmStammDaten::~frmStammDaten() = default;

void frmStammDaten::build()
{
    Frame1 = frame(this, QStringLiteral("Frame1"), QString(), Twips::rect(120, 120, 7335, 735));
    lblName = label(Frame1, QStringLiteral("lblName"), QStringLiteral("Material"),
                    Twips::rect(405, 225, 4000, 330));
    QFont bold(QStringLiteral("Arial"));
    bold.setBold(true);
    bold.setPointSize(12);
    lblName->setFont(bold);
    const char *kats[] = {"Materialansprachen", "Eigenschaften", "RestFolge"};
    for (int k = 0; k < 3; ++k) {
        optKat[k] = new QRadioButton(QString::fromUtf8(kats[k]), Frame1);
        optKat[k]->setObjectName(arrayName("optKat", k));
        optKat[k]->setGeometry(Twips::rect(4500, 120 + k * 180, 2000, 255));
        // The radio buttons stay hidden and serve as the store of the current category. As
        // siblings in Frame1 they exclude each other, so checking one in applyKategorie() unchecks
        // the previous one, and kategorie() reads the answer back.
        optKat[k]->hide();
    }
    optKat[0]->setChecked(true);

    // FrameHaupt and FrameDetail take the same rectangle. setLayoutFor() shows one and hides the
    // other, so both must never be visible together.
    FrameHaupt =
        frame(this, QStringLiteral("FrameHaupt"), QString(), Twips::rect(120, 870, 7335, 5955));
    FrameDetail =
        frame(this, QStringLiteral("FrameDetail"), QString(), Twips::rect(120, 870, 7335, 5955));

    Label1 = label(FrameHaupt, QStringLiteral("Label1"), QStringLiteral("Hauptmaterial"),
                   Twips::rect(825, 210, 3615, 255));
    DCMat = list(FrameHaupt, QStringLiteral("DCMat"), Twips::rect(825, 480, 3615, 315));
    Label2 = label(FrameHaupt, QStringLiteral("Label2"), QStringLiteral("Bezeichnung"),
                   Twips::rect(825, 2055, 3615, 255));
    DCMat1 = list(FrameHaupt, QStringLiteral("DCMat1"), Twips::rect(825, 2325, 3615, 315));
    Label7 = label(FrameHaupt, QStringLiteral("Label7"), QStringLiteral("Unterkategorie"),
                   Twips::rect(825, 3855, 3615, 255));
    DCMat2 = list(FrameHaupt, QStringLiteral("DCMat2"), Twips::rect(825, 4125, 3615, 315));

    lblKeramikArt = label(FrameDetail, QStringLiteral("lblKeramikArt"),
                          QStringLiteral("Eigenschaftenkategorie"),
                          Twips::rect(825, kTops[0] - 270, 3615, 255));
    DCEigenschaften1 = list(FrameDetail, QStringLiteral("DCEigenschaften1"),
                            Twips::rect(825, kTops[0], 3615, 315));
    lblKeramikFarbe = label(FrameDetail, QStringLiteral("lblKeramikFarbe"),
                            QStringLiteral("Gruppe"), Twips::rect(825, kTops[1] - 270, 3615, 255));
    DCEigenschaften2 = list(FrameDetail, QStringLiteral("DCEigenschaften2"),
                            Twips::rect(825, kTops[1], 3615, 315));
    lblKeramikKurz =
        label(FrameDetail, QStringLiteral("lblKeramikKurz"), QStringLiteral("Eigenschaft"),
              Twips::rect(825, kTops[2] - 270, 3615, 255));
    DCEigenschaften3 = list(FrameDetail, QStringLiteral("DCEigenschaften3"),
                            Twips::rect(825, kTops[2], 3615, 315));

    // One set of buttons per level, placed relative to the top of that level's list. Level 1 sits
    // in FrameDetail at 2295, so its sort button is at 2715 and its import button at 3135; level 3
    // sits in FrameHaupt at 2325, which gives 2745 and 3165. The tops for levels 3 and 4 repeat
    // those of DCMat1 and DCMat2 above and have to change with them.
    for (int level = 0; level < 5; ++level) {
        QWidget *host = level < 3 ? static_cast<QWidget *>(FrameDetail) : FrameHaupt;
        const int top = level < 3 ? kTops[level] : (level == 3 ? 2325 : 4125);
        btnFndNeu[level] = button(host, arrayName("btnFndNeu", level), QStringLiteral("anlegen"),
                                  Twips::rect(4620, top, 780, 315));
        btnLoeschenFndMat[level] =
            button(host, arrayName("btnLoeschenFndMat", level), QStringLiteral("löschen"),
                   Twips::rect(5430, top, 780, 315));
        btnEditFnd[level] = button(host, arrayName("btnEditFnd", level), QStringLiteral("ändern"),
                                   Twips::rect(6240, top, 780, 315));
        cmdSort[level] =
            button(host, arrayName("cmdSort", level), QStringLiteral("Alphabetisch sortieren"),
                   Twips::rect(4620, top + 420, 2400, 315));
        btnListeEinlesen[level] =
            button(host, arrayName("btnListeEinlesen", level),
                   QStringLiteral("aus Liste generieren"), Twips::rect(4620, top + 840, 2400, 315));
        btnHoch[level] =
            button(host, arrayName("btnHoch", level), QString(), Twips::rect(90, top, 645, 375));
        btnHoch[level]->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
        label(host, arrayName("lblPos", level), QStringLiteral("Position"),
              Twips::rect(90, top + 420, 705, 255));
        btnRunter[level] = button(host, arrayName("btnRunter", level), QString(),
                                  Twips::rect(90, top + 720, 645, 375));
        btnRunter[level]->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
        btnHoch[level]->setEnabled(false);
        btnRunter[level]->setEnabled(false);
        // Below the top level, sorting and importing need a chosen parent, so they start disabled
        // and the Change handler of the parent list switches them on. Level 0 has no parent and
        // stays usable.
        if (level > 0) {
            cmdSort[level]->setEnabled(false);
            btnListeEinlesen[level]->setEnabled(false);
        }
        // The level is captured by value, as the loop variable is gone when a click arrives.
        connect(btnFndNeu[level], &QPushButton::clicked, this,
                [this, level] { btnFndNeu_Click(level); });
        connect(btnEditFnd[level], &QPushButton::clicked, this,
                [this, level] { btnEditFnd_Click(level); });
        connect(btnLoeschenFndMat[level], &QPushButton::clicked, this,
                [this, level] { btnLoeschenFndMat_Click(level); });
        connect(btnHoch[level], &QPushButton::clicked, this,
                [this, level] { btnMove_Click(level, true); });
        connect(btnRunter[level], &QPushButton::clicked, this,
                [this, level] { btnMove_Click(level, false); });
        connect(cmdSort[level], &QPushButton::clicked, this,
                [this, level] { cmdSort_Click(level); });
        connect(btnListeEinlesen[level], &QPushButton::clicked, this,
                [this, level] { btnListeEinlesen_Click(level); });
    }
    btnHoch[0]->setToolTip(QStringLiteral("eine Position höher"));
    btnRunter[0]->setToolTip(QStringLiteral("eine Position tiefer"));

    buildFlagFrames(Twips::rect(7560, 5580, 1905, 2475), Twips::rect(7560, 120, 1905, 5325));
    buildRenameFrame(Twips::rect(120, 6840, 7335, 1215));
    btnClose = button(this, QStringLiteral("btnClose"), QStringLiteral("schließen"),
                      Twips::rect(8250, 8145, 1215, 375));
    connect(btnClose, &QPushButton::clicked, this, [this] { reject(); });
    connect(btnOkAendern, &QPushButton::clicked, this, [this] {
        aendernAnsprache();
        txtAendern->clear();
    });
    // Cancelling also resets m_editLevel to 0, the value for no rename in progress;
    // aendernAnsprache() turns that into level -1 and returns without storing.
    connect(btnAbbrechenAendern, &QPushButton::clicked, this, [this] {
        hideAendern();
        m_editLevel = 0;
        txtAendern->clear();
    });

    connect(DCMat, &DataCombo::Change, this, [this] { DCMat_Change(); });
    connect(DCMat1, &DataCombo::Change, this, [this] { DCMat1_Change(); });
    connect(DCMat2, &DataCombo::Change, this, [this] { DCMat2_Change(); });
    connect(DCEigenschaften1, &DataCombo::Change, this, [this] { DCEigenschaften1_Change(); });
    connect(DCEigenschaften2, &DataCombo::Change, this, [this] { DCEigenschaften2_Change(); });
    connect(DCEigenschaften3, &DataCombo::Change, this, [this] { DCEigenschaften3_Change(); });
    // levelList() reads the list members at the time of the call, so this loop may run only after
    // all five lists have been created.
    for (int level = 0; level < 5; ++level)
        connect(levelList(level), &DataCombo::mouseDown, this,
                [this, level] { listMouseDown(level); });

    setFixedSize(Twips::size(9720, 8700));
    Twips::fitCaptions(this);
}

void frmStammDaten::load()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Sub Form_Load()"));
    scope.step([&] { applyKategorie(runState().startKategorie); });
    // The buttons are switched off after the category has been filled, so whatever a Change
    // handler enabled during the fill is undone. From then on the handlers decide, level by level,
    // what may be created, renamed or deleted.
    scope.step([&] {
        for (int level = 0; level < 5; ++level) {
            btnEditFnd[level]->setEnabled(false);
            btnFndNeu[level]->setEnabled(false);
            btnLoeschenFndMat[level]->setEnabled(false);
        }
    });
    scope.step([&] { hideAendern(); });
}

// Reads the category from the hidden radio buttons. It gives -1 if none is checked, which build()
// prevents by checking the first; callers such as fillAll() then load nothing.
int frmStammDaten::kategorie() const
{
    for (int k = 0; k < 3; ++k)
        if (optKat[k]->isChecked())
            return k;
    return -1;
}

// Sets the layout, then loads the top list of the category: the main materials for 0, type 400 for
// 1, type 700 for 2. A number outside 0 to 2 returns at once and leaves layout and category as
// they were.
void frmStammDaten::applyKategorie(int k)
{
    switch (k) {
    case 0:
        setLayoutFor(0);
        fillDCMat();
        break;
    case 1:
        setLayoutFor(1);
        fillDC(DCEigenschaften1, 400, true, 0, 0);
        break;
    case 2:
        setLayoutFor(2);
        fillDC(DCEigenschaften1, 700, true, 0, 0);
        break;
    default:
        return;
    }
    // The category is recorded last, so kategorie() still gives the previous one while the top
    // list is being filled.
    optKat[k]->setChecked(true);
}

void frmStammDaten::setLayoutFor(int k)
{
    FrameHaupt->setVisible(k == 0);
    FrameDetail->setVisible(k != 0);
    // Material flags can be edited for properties only, which agrees with clickedMaterialTable().
    // Period flags are open for properties and closed for restoration steps; for materials their
    // state is left as it is.
    const bool materials = k == 1;
    frameMaterialzuordnung->setEnabled(materials);
    for (QCheckBox *b : chkFormMaterial)
        b->setEnabled(materials);
    setMaterialChecks(false);
    if (k == 1) {
        frameZeit->setEnabled(true);
        for (QCheckBox *b : chkZeit)
            b->setEnabled(true);
        lblKeramikArt->setText(QStringLiteral("Eigenschaftenkategorie"));
        lblKeramikFarbe->setText(QStringLiteral("Gruppe"));
        lblKeramikKurz->setText(QStringLiteral("Eigenschaft"));
    } else if (k == 2) {
        frameZeit->setEnabled(false);
        for (QCheckBox *b : chkZeit)
            b->setEnabled(false);
        lblKeramikArt->setText(QStringLiteral("Arbeitsschritt"));
        lblKeramikFarbe->setText(QStringLiteral("Unterschritt"));
        lblKeramikKurz->setText(QStringLiteral("Detail"));
        // Restoration steps offer sorting on all three levels but no import from a list file, so
        // the import buttons disappear for this category.
        for (int i = 0; i < 3; ++i) {
            cmdSort[i]->show();
            btnListeEinlesen[i]->hide();
        }
    }
    btnClose->move(Twips::toPixels(8250), btnClose->y());
}

// The main materials are not one of the five levels: nothing here creates, moves or sorts them.
// That is why this fill, unlike fillDC(), reads no smallest and largest position.
void frmStammDaten::fillDCMat()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Sub fillDCMat()"));
    scope.step([&] {
        bindRows(DCMat, QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM TBAuswahl WHERE "
                                       "AuswahlTypNr = 34 ORDER BY Sortierung, AuswahlKategorie"));
    });
}

void frmStammDaten::fillDC(DataCombo *list, qint32 typNr, bool topLevelOnly, qint32 parentID,
                           qint16 level)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub fillDC(dc As DataCombo, typNr As Long, "
                                              "topLevelOnly As Boolean, parentID As Long, "
                                              "Index As Integer)"));
    // The tail also closes the bracket opened in the WHERE text. topLevelOnly wins over parentID,
    // and parentID 0 without it means every entry of the type. For type 14 below material 1051 the
    // condition becomes (AuswahlTypNr = 14 AND AuswahlNr = 1051); for the top properties it is
    // (AuswahlTypNr = 400 AND AuswahlNr IS NULL).
    QString tail;
    if (topLevelOnly)
        tail = QStringLiteral(" AND AuswahlNr IS NULL)");
    else if (parentID != 0)
        tail = QStringLiteral(" AND AuswahlNr = ") + n(parentID) + QLatin1Char(')');
    else
        tail = QStringLiteral(")");
    const QString where =
        QStringLiteral(" FROM tbAuswahl WHERE (AuswahlTypNr = ") + n(typNr) + tail;
    // The level is checked before redrawing is locked, so a bad index returns without leaving the
    // list frozen.
    if (!scope.step([&] { checkLevel(level); }))
        return;
    Navigation::lockWindowRedraw(list, true);
    scope.step([&] {
        bindRows(list, QStringLiteral("SELECT *") + where +
                           QStringLiteral(" ORDER BY Sortierung, AuswahlNr, AuswahlKategorie"));
    });
    // The limits use the same condition as the rows, so they describe exactly the group shown.
    // btnMove_Click() hands them to moveEntry() as the ends of the group; they are as old as the
    // last fill of this level.
    scope.step([&] {
        runState().maxSortierung[level] =
            firstValue(QStringLiteral("SELECT MAX(Sortierung)") + where);
        runState().minSortierung[level] =
            firstValue(QStringLiteral("SELECT MIN(Sortierung)") + where);
    });
    Navigation::lockWindowRedraw(list, false);
}

// Loads the entries below one parent. typNr -1 means the type that getTypNr() derives from
// category and material; in category 2 that is 0 for the level asked with here, so callers there
// must pass 710 or 720 themselves.
void frmStammDaten::fillDCUnter(DataCombo *list, qint32 parentID, qint16 level, qint32 typNr)
{
    ErrPtnr::Scope scope(this,
                         QStringLiteral("Public Sub fillDCUnter(dc As DataCombo, parentID As "
                                        "Long, Index As Integer, Optional typNr As Integer = -1)"));
    if (!scope.step([&] { checkLevel(level); }))
        return;
    Navigation::lockWindowRedraw(list, true);
    scope.step([&] {
        const qint32 own = getTypNr(-1);
        QString sql;
        // Below a designation of type 23 the entries are of type 500, whatever typNr says. With
        // main material 1050 and parent 7 the condition is AuswahlNr = 7 AND AuswahlTypNr = 500;
        // with 1051 and typNr -1 it is AuswahlNr = 7 AND AuswahlTypNr = 14.
        if (own == 23)
            sql = QStringLiteral("SELECT * FROM tbAuswahl WHERE (AuswahlNr = ") + n(parentID) +
                  QStringLiteral(" AND AuswahlTypNr = 500) ORDER BY Sortierung, AuswahlKategorie");
        else
            sql = QStringLiteral("SELECT * FROM tbAuswahl WHERE (AuswahlNr = ") + n(parentID) +
                  QStringLiteral(" AND AuswahlTypNr = ") + n(typNr == -1 ? own : typNr) +
                  QStringLiteral(") ORDER BY Sortierung, AuswahlKategorie");
        bindRows(list, sql);
    });
    scope.step([&] {
        // Every child of the parent counts, whatever its type.
        const QString where = QStringLiteral(" FROM tbAuswahl WHERE AuswahlNr = ") + n(parentID);
        // A restoration step can have both 710 and 720 entries directly below it.
        // DCEigenschaften1_Change() then calls this twice with the same parent, and levels 1 and 2
        // receive the same pair of limits.
        runState().maxSortierung[level] =
            firstValue(QStringLiteral("SELECT MAX(Sortierung)") + where);
        runState().minSortierung[level] =
            firstValue(QStringLiteral("SELECT MIN(Sortierung)") + where);
    });
    Navigation::lockWindowRedraw(list, false);
}

// Guards the five-element, level-indexed arrays of RunState against a bad index. It reports by
// throwing, so it has to run inside a scope step, and the caller must stop when that step fails.
void frmStammDaten::checkLevel(qint16 level) const
{
    if (level < 0 || level > 4)
        throw SedimoError(9, QStringLiteral("Index außerhalb des gültigen Bereichs"), objectName());
}

// The main material is used twice: it selects the type and it is the parent of the rows. Material
// 1052 thus loads type 29 with AuswahlNr = 1052. For an unknown material DCMat1 is not touched, so
// both callers empty it beforehand through clearDataCombos().
void frmStammDaten::fillDesignations()
{
    const qint32 main = num(aktMatID);
    const qint32 type = designationType(main);
    if (type != 0)
        fillDC(DCMat1, type, false, main, 3);
}

// Empties the dependent lists and reloads only the first editable list of the category. Deeper
// lists come back when their parent is selected again, so a caller that wants to keep the user's
// place must save the ids before this call and set them afterwards, from the top down. The main
// material in DCMat is not reloaded.
void frmStammDaten::fillAll()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub fillAll()"));
    scope.step([&] { clearDataCombos(); });
    scope.step([&] {
        switch (kategorie()) {
        case 0:
            fillDesignations();
            break;
        case 1:
            fillDC(DCEigenschaften1, 400, true, 0, 0);
            break;
        case 2:
            fillDC(DCEigenschaften1, 700, true, 0, 0);
            break;
        default:
            break;
        }
    });
}

void frmStammDaten::clearList(DataCombo *list)
{
    list->clearRows();
}

// DCMat and DCEigenschaften1 are left out on purpose of the order of calls: DCMat_Change() calls
// this before it reads the bound id of DCMat, and fillAll() reloads DCEigenschaften1 itself where
// it is needed.
void frmStammDaten::clearDataCombos()
{
    for (DataCombo *c : {DCMat1, DCMat2, DCEigenschaften2, DCEigenschaften3})
        clearList(c);
}

// Besides returning the type, this overwrites aktTypNr in the shared state, which cmdSort_Click()
// later uses for levels 3 and 4. A call therefore changes more than its result shows.
qint32 frmStammDaten::getTypNr(qint16 level)
{
    qint32 result = 400;
    if (kategorie() == 2) {
        // Restoration steps get their type from the level alone: 0 gives 700, 1 gives 710, 2 gives
        // 720. Any other level, including the -1 that fillDCUnter() asks with, gives 0, and
        // aktTypNr becomes -1.
        result = level == 0 ? 700 : level == 1 ? 710 : level == 2 ? 720 : 0;
        runState().aktTypNr = -1;
        return result;
    }
    // Outside category 2 the level plays no part. In category 0 the main material decides, so 1053
    // gives 24 on levels 3 and 4 alike; in category 1, or for an unknown material, the result
    // stays 400.
    const qint32 type = designationType(num(aktMatID));
    if (type != 0 && kategorie() == 0)
        result = type;
    runState().aktTypNr = result;
    return result;
}


// ---------------------------------------------------------------- change handling

void frmStammDaten::DCMat_Change()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub DCMat_Change()"));
    scope.step([&] {
        // The lists below are emptied first, since for a material without a designation type
        // nothing refills them and they would go on showing the entries of the previous material.
        clearDataCombos();
        aktMatID = DCMat->boundText();
        const qint32 main = num(aktMatID);
        if (designationType(main) != 0) {
            fillDesignations();
            // Only below 1050 are the sub entries ware types, edited through frmWarenart, so only
            // there does the caption change.
            Label7->setText(main == 1050 ? QStringLiteral("Warenart")
                                         : QStringLiteral("Unterkategorie"));
        }
        btnListeEinlesen[3]->setEnabled(true);
        cmdSort[3]->setEnabled(true);
        showPeriodFlags(main);
    });
}

void frmStammDaten::DCMat1_Change()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub DCMat1_Change()"));
    scope.step([&] {
        aktMat1ID = DCMat1->boundText();
        for (QPushButton *b : {btnRunter[3], btnRunter[4], btnHoch[3], btnHoch[4]})
            b->setEnabled(false);
        // Text that matches no entry can become a new designation, so only creating on level 3 is
        // offered. Level 4 is shut completely, because its entries need a stored designation as
        // parent.
        if (!DCMat1->isMatched()) {
            btnFndNeu[3]->setEnabled(true);
            for (QPushButton *b :
                 {btnLoeschenFndMat[3], btnEditFnd[3], btnFndNeu[4], btnLoeschenFndMat[4],
                  btnEditFnd[4], btnListeEinlesen[4], cmdSort[4]})
                b->setEnabled(false);
            return;
        }
        const qint32 id = num(aktMat1ID);
        // For a chosen entry, creating and changing exclude each other: rename, delete and move
        // come on while creating goes off, and level 4 opens for new sub entries. A matched row
        // without an id offers neither.
        if (id != 0) {
            showPeriodFlags(id);
            btnEditFnd[3]->setEnabled(true);
            btnFndNeu[3]->setEnabled(false);
            for (QPushButton *b : {btnLoeschenFndMat[3], btnFndNeu[4], btnRunter[3], btnHoch[3],
                                   btnListeEinlesen[4], cmdSort[4]})
                b->setEnabled(true);
        } else {
            for (int level : {3, 4}) {
                btnFndNeu[level]->setEnabled(false);
                btnLoeschenFndMat[level]->setEnabled(false);
                btnEditFnd[level]->setEnabled(false);
            }
            btnListeEinlesen[4]->setEnabled(false);
            cmdSort[4]->setEnabled(false);
        }
        if (!isEmptyText(aktMat1ID))
            fillDCUnter(DCMat2, id, 4, -1);
    });
}

void frmStammDaten::DCMat2_Change()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub DCMat2_Change()"));
    scope.step([&] {
        aktMat2ID = DCMat2->boundText();
        btnRunter[4]->setEnabled(false);
        btnHoch[4]->setEnabled(false);
        const qint32 id = num(aktMat2ID);
        // A sub category can be created only below a matched designation, so the state of DCMat1
        // is tested before that of DCMat2 itself.
        if (!DCMat1->isMatched()) {
            btnFndNeu[4]->setEnabled(false);
            btnLoeschenFndMat[4]->setEnabled(false);
            btnEditFnd[4]->setEnabled(false);
        } else if (!DCMat2->isMatched() || id == 0) {
            btnFndNeu[4]->setEnabled(true);
            btnLoeschenFndMat[4]->setEnabled(false);
            btnEditFnd[4]->setEnabled(false);
        } else {
            showPeriodFlags(id);
            btnEditFnd[4]->setEnabled(true);
            btnFndNeu[4]->setEnabled(false);
            btnLoeschenFndMat[4]->setEnabled(true);
            btnRunter[4]->setEnabled(true);
            btnHoch[4]->setEnabled(true);
        }
    });
}

void frmStammDaten::DCEigenschaften1_Change()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub DCEigenschaften1_Change()"));
    scope.step([&] {
        // Moving is switched off on all three levels first and comes back below only for level 0,
        // since a new choice here makes the selections of the lower levels obsolete.
        for (int level : {0, 1, 2}) {
            btnRunter[level]->setEnabled(false);
            btnHoch[level]->setEnabled(false);
        }
        resetFlagAuswahlID(DCEigenschaften1);
        aktEig1ID = DCEigenschaften1->boundText();
        const bool rest = kategorie() == 2;
        const qint32 id = num(aktEig1ID);
        if (!DCEigenschaften1->isMatched()) {
            btnFndNeu[0]->setEnabled(true);
            btnLoeschenFndMat[0]->setEnabled(false);
            btnEditFnd[0]->setEnabled(false);
            for (int level : {1, 2}) {
                btnFndNeu[level]->setEnabled(false);
                btnLoeschenFndMat[level]->setEnabled(false);
                btnEditFnd[level]->setEnabled(false);
            }
            btnListeEinlesen[1]->setEnabled(false);
            cmdSort[1]->setEnabled(false);
        } else if (id != 0) {
            btnEditFnd[0]->setEnabled(true);
            btnFndNeu[0]->setEnabled(false);
            btnLoeschenFndMat[0]->setEnabled(true);
            btnFndNeu[1]->setEnabled(true);
            // A restoration detail may hang directly below the step without a sub step between
            // them, so level 2 opens for new entries already here. For properties the third level
            // has to wait for a choice in the second.
            if (rest)
                btnFndNeu[2]->setEnabled(true);
            showMaterialFlags(clickedMaterialTable(), id);
            showPeriodFlags(id);
            for (QPushButton *b : {btnRunter[0], btnHoch[0], btnListeEinlesen[1], cmdSort[1]})
                b->setEnabled(true);
        } else {
            for (int level : {0, 1, 2}) {
                btnFndNeu[level]->setEnabled(false);
                btnLoeschenFndMat[level]->setEnabled(false);
                btnEditFnd[level]->setEnabled(false);
            }
            btnListeEinlesen[1]->setEnabled(false);
            cmdSort[1]->setEnabled(false);
        }
        if (!isEmptyText(aktEig1ID) && DCEigenschaften1->isMatched()) {
            // For restoration steps both lower lists are filled from the same parent: the sub
            // steps of type 710 and the details of type 720 that belong to the step directly. For
            // properties only the second list is filled here.
            if (rest) {
                DCEigenschaften3->setEnabled(true);
                DCEigenschaften2->setEnabled(true);
                fillDCUnter(DCEigenschaften2, id, 1, 710);
                fillDCUnter(DCEigenschaften3, id, 2, 720);
            } else {
                DCEigenschaften2->setEnabled(true);
                fillDCUnter(DCEigenschaften2, id, 1, -1);
            }
        } else {
            clearList(DCEigenschaften2);
            if (rest)
                clearList(DCEigenschaften3);
        }
        // These lines have the last word on the sort buttons, overriding what the branches above
        // set: a list without rows cannot be sorted. They must stay behind the fills, whose rows
        // they count.
        cmdSort[2]->setEnabled(DCEigenschaften3->visibleCount() > 0);
        cmdSort[1]->setEnabled(DCEigenschaften2->visibleCount() > 0);
    });
}

void frmStammDaten::DCEigenschaften2_Change()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub DCEigenschaften2_Change()"));
    scope.step([&] {
        aktEig2ID = DCEigenschaften2->boundText();
        for (QPushButton *b : {btnRunter[1], btnRunter[2], btnHoch[1], btnHoch[2]})
            b->setEnabled(false);
        resetFlagAuswahlID(DCEigenschaften2);
        const bool rest = kategorie() == 2;
        const qint32 id = num(aktEig2ID);
        // Without a usable entry in this list, a new one may be created only if the first list has
        // a matched entry with an id; otherwise the new entry would have no parent.
        if (!DCEigenschaften2->isMatched() || id == 0) {
            if (DCEigenschaften1->isMatched())
                btnFndNeu[1]->setEnabled(num(aktEig1ID) != 0);
            btnLoeschenFndMat[1]->setEnabled(false);
            btnEditFnd[1]->setEnabled(false);
            if (!rest)
                btnFndNeu[2]->setEnabled(false);
            btnListeEinlesen[2]->setEnabled(false);
            cmdSort[2]->setEnabled(false);
        } else {
            btnEditFnd[1]->setEnabled(true);
            btnFndNeu[1]->setEnabled(false);
            btnLoeschenFndMat[1]->setEnabled(true);
            // For properties, creating on level 2 stays off here even though the parent is now
            // known. DCEigenschaften3_Change() switches it on once the third list has no usable
            // entry chosen and the second one has.
            if (!rest)
                btnFndNeu[2]->setEnabled(false);
            showMaterialFlags(clickedMaterialTable(), id);
            showPeriodFlags(id);
            for (QPushButton *b : {btnHoch[1], btnRunter[1], btnListeEinlesen[2], cmdSort[2]})
                b->setEnabled(true);
        }
        // Choosing a sub step narrows the third list to the details of that sub step. If nothing
        // matches, properties lose the third list, while for restoration steps it is left alone,
        // since it may hold details of the step itself.
        if (!isEmptyText(aktEig2ID) && DCEigenschaften2->isMatched())
            fillDCUnter(DCEigenschaften3, id, 2, rest ? 720 : -1);
        else if (!rest)
            clearList(DCEigenschaften3);
        cmdSort[2]->setEnabled(DCEigenschaften3->visibleCount() > 0);
    });
}

void frmStammDaten::DCEigenschaften3_Change()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub DCEigenschaften3_Change()"));
    scope.step([&] {
        aktEig3ID = DCEigenschaften3->boundText();
        btnRunter[2]->setEnabled(false);
        btnHoch[2]->setEnabled(false);
        resetFlagAuswahlID(DCEigenschaften3);
        const bool rest = kategorie() == 2;
        const qint32 id = num(aktEig3ID);
        const bool matched = DCEigenschaften3->isMatched();
        if (matched && id != 0) {
            btnEditFnd[2]->setEnabled(true);
            btnFndNeu[2]->setEnabled(false);
            btnLoeschenFndMat[2]->setEnabled(true);
            showMaterialFlags(clickedMaterialTable(), id);
            showPeriodFlags(id);
            btnRunter[2]->setEnabled(true);
            btnHoch[2]->setEnabled(true);
            // The return keeps the lines below for the case without a usable entry; they would
            // switch rename and delete off again.
            return;
        }
        if (!matched || !rest) {
            // The parent that permits creating differs: for restoration steps an entry of the
            // first list is enough, for properties it must be one of the second list.
            if (rest && DCEigenschaften1->isMatched())
                btnFndNeu[2]->setEnabled(num(aktEig1ID) != 0);
            else if (!rest && DCEigenschaften2->isMatched())
                btnFndNeu[2]->setEnabled(num(aktEig2ID) != 0);
        }
        btnLoeschenFndMat[2]->setEnabled(false);
        btnEditFnd[2]->setEnabled(false);
    });
}

// A click into a list records the position of its chosen entry in aktSortierung, from where
// btnFndNeu_Click() takes the position for a new entry. Levels 0 to 2 also show the material
// flags. If nothing matches, the recorded position stays as it was, and on levels 0 to 2 the flag
// owner is set to 0.
void frmStammDaten::listMouseDown(int level)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub DC_MouseDown(Index As Integer)"));
    scope.step([&] {
        DataCombo *l = levelList(level);
        if (level <= 2) {
            if (!l->isMatched()) {
                m_flagAuswahlID = 0;
                return;
            }
            const qint32 id = num(levelID(level));
            showMaterialFlags(clickedMaterialTable(), id);
            runState().aktSortierung[level] = Module1::getAuswahlSortierung(id);
        } else if (l->isMatched()) {
            runState().aktSortierung[level] = Module1::getAuswahlSortierung(num(levelID(level)));
        }
    });
}

// Only properties have a material definition table here; the other two categories pass None to
// showMaterialFlags().
StammRecords::MaterialTable frmStammDaten::clickedMaterialTable() const
{
    return kategorie() == 1 ? MaterialTable::FndDef : MaterialTable::None;
}

DataCombo *frmStammDaten::levelList(int level) const
{
    // The order of this array is the level number used by all control arrays, and levelID() lists
    // its ids in the same order. Both must be changed together. The index is not checked, so
    // callers must stay within 0 to 4.
    DataCombo *lists[] = {DCEigenschaften1, DCEigenschaften2, DCEigenschaften3, DCMat1, DCMat2};
    return lists[level];
}

QString frmStammDaten::levelID(int level) const
{
    const QString *ids[] = {&aktEig1ID, &aktEig2ID, &aktEig3ID, &aktMat1ID, &aktMat2ID};
    return *ids[level];
}

// The parent of a level's entries; 0 for the top level.
qint32 frmStammDaten::levelParent(int level) const
{
    switch (level) {
    case 1:
        return num(aktEig1ID);
    case 2:
        // A restoration detail without a chosen sub step belongs to the step itself. With step 40
        // and no match in the second list the parent is 40; once sub step 41 is matched it is 41.
        if (kategorie() == 2 && !DCEigenschaften2->isMatched())
            return num(aktEig1ID);
        return num(aktEig2ID);
    case 3:
        return num(aktMatID);
    case 4:
        return num(aktMat1ID);
    default:
        return 0;
    }
}

// ---------------------------------------------------------------- rename frame

void frmStammDaten::showAendern(const QString &text)
{
    // Both list frames are locked while a name is being edited. aendernAnsprache() reads the
    // chosen ids only when the user confirms, so the selection must not change in between.
    FrameHaupt->setEnabled(false);
    FrameDetail->setEnabled(false);
    setMaterialCaptionRed(true);
    txtAendern->setText(text);
    setRenameControlsEnabled(true);
}

// Undoes showAendern() but leaves m_editLevel alone; callers that end a rename reset it
// themselves.
void frmStammDaten::hideAendern()
{
    FrameHaupt->setEnabled(true);
    FrameDetail->setEnabled(true);
    setMaterialCaptionRed(false);
    setRenameControlsEnabled(false);
}

// ---------------------------------------------------------------- creating

void frmStammDaten::btnFndNeu_Click(int level)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnFndNeu_Click(Index As Integer)"));
    qint32 type = 0;
    scope.step([&] { type = getTypNr(qint16(level)); });
    // btnListeEinlesen_Click() calls this method directly for each name, without a real click. The
    // test on the button keeps the rules of the Change handlers in force there too: where creating
    // is switched off, the name is passed over.
    if (scope.left() || !btnFndNeu[level]->isEnabled())
        return;
    const int k = kategorie();
    // Copies are needed because creating an entry ends in fillAll(), which empties the lists, and
    // their Change handlers write to the aktXxxID members. The typed text is saved for the same
    // reason.
    const QString eig1 = aktEig1ID;
    const QString eig2 = aktEig2ID;
    const QString mat1 = aktMat1ID;
    DataCombo *l = levelList(level);
    const QString text = l->text();
    qint32 *sort = runState().aktSortierung;
    // Selects the given parents again and puts the typed text back last. The pairs must run from
    // the top down, because each selection refills the list below it. Parents without an id are
    // skipped, as with a restoration detail that has no sub step.
    auto restore = [&](std::initializer_list<std::pair<DataCombo *, QString>> chosen) {
        for (const auto &[list, id] : chosen)
            if (num(id) != 0)
                list->setBoundText(id);
        l->setText(text);
    };
    scope.step([&] {
        if (level == 0) {
            newEntryMain(l, type, 0, sort[0]);
        } else if (level == 1) {
            newEntryUnter(DCEigenschaften1, eig1, l, type, 0, k == 2 ? sort[0] : sort[1]);
            restore({{DCEigenschaften1, eig1}});
        } else if (level == 2) {
            if (k == 2) {
                // A new detail goes below the sub step if one is matched, otherwise directly below
                // the step.
                const bool underSubStep = !eig2.isEmpty() && DCEigenschaften2->isMatched();
                newEntryUnter(underSubStep ? DCEigenschaften2 : DCEigenschaften1,
                              underSubStep ? eig2 : eig1, l, type, 0, 0);
            } else {
                newEntryUnter(DCEigenschaften2, eig2, l, type, 0, sort[2]);
            }
            restore({{DCEigenschaften1, eig1}, {DCEigenschaften2, eig2}});
        } else if (level == 3) {
            newEntryMain(l, type, num(aktMatID), sort[3]);
            // Nothing needs selecting again, since fillAll() leaves the main material in DCMat as
            // it is; only the typed text is put back.
            restore({});
        } else if (type == 23) {
            // Entries below a designation of type 23 are ware types, and frmWarenart creates them
            // instead of newEntryUnter(). It receives the designation's id, the name, the position
            // and the three period boxes as numbers. fillAll() is not called on this path, so
            // DCMat1 keeps its selection and only DCMat2 is loaded again.
            qint32 mid = num(mat1);
            QString name = text;
            qint32 position = sort[4];
            bool fromList = m_ausListe;
            StammRecords::PeriodFlags p = periodBoxes();
            qint16 ufg = qint16(p[0]), ma = qint16(p[1]), nz = qint16(p[2]);
            frmWarenart::showNewTemplateWA(mid, name, position, fromList, ufg, ma, nz);
            fillDCUnter(DCMat2, num(mat1), 4, -1);
            l->setText(text);
        } else {
            newEntryUnter(DCMat1, mat1, l, type, 0, sort[4]);
            restore({{DCMat1, mat1}});
        }
    });
}

void frmStammDaten::newEntryMain(DataCombo *list, qint32 type, qint32 parentID, qint32 position)
{
    if (isEmptyText(list->text())) {
        fehlendeEingabe();
        return;
    }
    // An entry of type 400 made here is a top property, so it gets no parent but takes the
    // material flags along. A designation keeps its main material as parent, for example type 14
    // below 1051, and a restoration step of type 700 arrives with parent 0 from the caller.
    StammRecords::NewEntry e = newEntry(list, type, type == 400 ? 0 : parentID, position);
    if (type == 400)
        takeMaterials(e, MaterialTable::FndDef);
    StammRecords::createEntry(e);
    fillAll();
}

void frmStammDaten::newEntryUnter(DataCombo *parentList, const QString &parentID, DataCombo *list,
                                  qint32 type, qint32 fixedParent, qint32 position)
{
    // The text must not be empty and there must be a parent: either a matched entry in the parent
    // list or a fixed one. A fixed parent takes precedence over parentID; the calls in
    // btnFndNeu_Click() pass 0 and so rely on the match.
    if (isEmptyText(list->text()) || !(parentList->isMatched() || fixedParent != 0)) {
        fehlendeEingabe();
        return;
    }
    StammRecords::NewEntry e =
        newEntry(list, type, fixedParent != 0 ? fixedParent : num(parentID), position);
    if (type == 400) {
        takeMaterials(e, MaterialTable::FndDef);
    } else if (Module1::isFndStMode() && (type == 710 || type == 720)) {
        // Only sub steps and details of the restoration steps in this mode switch the shifting
        // off; other entries keep the value set by newEntry().
        e.shiftSiblings = false;
    }
    StammRecords::createEntry(e);
    fillAll();
}

// ---------------------------------------------------------------- renaming

void frmStammDaten::btnEditFnd_Click(int level)
{
    const QString id = levelID(level);
    if (isEmptyText(id))
        return;
    // Ware types are not renamed in the rename frame: their own dialog does it, after which only
    // their list is loaded again. The order of the test matters little for the result, but
    // getTypNr() runs, and updates aktTypNr, just for level 4.
    if (level == 4 && getTypNr(4) == 23) {
        ErrPtnr::Scope scope(this,
                             QStringLiteral("Private Sub btnEditFnd_Click(Index As Integer)"));
        scope.step([&] {
            qint32 wgid = num(id);
            frmWarenart::showAendernWA(wgid);
            fillDCUnter(DCMat2, num(aktMat1ID), 4, -1);
        });
        return;
    }
    // Stored one higher than the level so that 0 can stand for no rename in progress. Level 2 is
    // kept as 3 and turned back into 2 by aendernAnsprache().
    m_editLevel = qint16(level + 1);
    showAendern(levelList(level)->text());
}

void frmStammDaten::aendernAnsprache()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function aendernAnsprache()"));
    const QString text = txtAendern->text();
    // An empty name ends the call before anything is stored, and the rename frame stays open with
    // its level kept.
    if (isEmptyText(text))
        return;
    const int level = m_editLevel - 1;
    if (level < 0 || level > 4)
        return;
    const QString entry = levelID(level);
    const QString eig1 = aktEig1ID, eig2 = aktEig2ID, mat1 = aktMat1ID;
    bool done = false;
    scope.step([&] {
        StammRecords::Rename r;
        r.auswahlID = num(entry);
        r.text = text;
        // For properties the material boxes are stored together with the name, so confirming also
        // saves changed flags.
        if (kategorie() == 1) {
            r.material = MaterialTable::FndDef;
            r.materials = materialBoxes();
        }
        StammRecords::renameEntry(r);
        done = true;
    });
    // After a failed rename the lists are not reloaded and the frame stays in rename mode, with
    // m_editLevel still set.
    if (!done)
        return;
    scope.step([&] {
        fillAll();
        hideAendern();
        m_editLevel = 0;
        // Collects the path to the renamed entry from the top level down, because selecting a
        // parent fills the list in which the next id is looked up. For level 2 that is first list,
        // second list, entry. Parents without an id are skipped below, which covers a detail
        // directly below its restoration step.
        std::vector<std::pair<DataCombo *, QString>> chosen;
        switch (level) {
        case 0:
            chosen = {{DCEigenschaften1, entry}};
            break;
        case 1:
            chosen = {{DCEigenschaften1, eig1}, {DCEigenschaften2, entry}};
            break;
        case 2:
            chosen = {
                {DCEigenschaften1, eig1}, {DCEigenschaften2, eig2}, {DCEigenschaften3, entry}};
            break;
        case 3:
            chosen = {{DCMat1, entry}};
            break;
        default:
            chosen = {{DCMat1, mat1}, {DCMat2, entry}};
            break;
        }
        for (const auto &[list, id] : chosen)
            if (num(id) != 0)
                list->setBoundText(id);
    });
}

// ---------------------------------------------------------------- deleting, moving, sorting

void frmStammDaten::btnLoeschenFndMat_Click(int level)
{
    ErrPtnr::Scope scope(this,
                         QStringLiteral("Private Sub btnLoeschenFndMat_Click(Index As Integer)"));
    DataCombo *l = levelList(level);
    if (!l->isMatched())
        return;
    const QString id = levelID(level);
    const QString eig1 = aktEig1ID, eig2 = aktEig2ID, mat1 = aktMat1ID;
    // The second argument is true for levels 0, 1 and 3, the ones that have a further level
    // beneath them.
    const DeleteAnswer answer = askDeletion(
        QStringLiteral("Fundansprache"), level == 0 || level == 1 || level == 3, num(id), 0,
        QStringLiteral(
            "Suchen Sie die entsprechenden Funde und wählen Sie eine andere Ansprache aus."));
    // A refusal leaves everything untouched. An answer that is neither refusal nor confirmation
    // removes nothing either, but still reloads the lists below.
    if (answer == DeleteAnswer::Refused)
        return;
    const bool confirmed = answer == DeleteAnswer::Confirmed;
    if (confirmed) {
        scope.step([&] {
            StammRecords::Removal r;
            r.auswahlID = num(id);
            r.category = getTypNr(qint16(level));
            r.parentID = levelParent(level);
            if (kategorie() == 1) {
                r.material = MaterialTable::FndDef;
                r.propertyPictures = true;
            }
            // getTypNr() reports the type of the designation, 23, while the ware types below it
            // are stored as 500, so the category is corrected before the removal.
            if (level == 4 && r.category == 23) {
                r.category = 500;
                r.wareType = true;
            }
            StammRecords::removeEntry(r);
        });
    }
    // Only the parents are selected again, since the entry itself may be gone. On level 2 the
    // second list is skipped when it had no id, the case of a detail directly below a restoration
    // step.
    scope.step([&] {
        fillAll();
        if (level == 1 || level == 2)
            DCEigenschaften1->setBoundText(eig1);
        if (level == 2 && num(eig2) != 0)
            DCEigenschaften2->setBoundText(eig2);
        if (level == 4)
            DCMat1->setBoundText(mat1);
    });
}

void frmStammDaten::btnMove_Click(int level, bool up)
{
    qint32 typ = getTypNr(qint16(level));
    // The same correction as for deleting: ware types are of type 500, and moving within type 23
    // would address the designations instead.
    if (level == 4 && typ == 23)
        typ = 500;
    const QString id = levelID(level);
    if (isEmptyText(id))
        return;
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnMove_Click(Index As Integer)"));
    bool moved = false;
    scope.step([&] {
        // The position is read afresh and not taken from aktSortierung, which holds the value of
        // the last click into the list and is out of date after a first move.
        const qint32 pos = Module1::getAuswahlSortierung(num(id));
        moved = StammRecords::moveEntry(num(id), typ, levelParent(level), pos, up,
                                        runState().minSortierung[level],
                                        runState().maxSortierung[level]);
    });
    if (!moved)
        return;
    const bool rest = kategorie() == 2;
    const QString eig1 = aktEig1ID;
    // From level 1 on only the list of the moved entry is loaded again, with the parent and type
    // it was filled by, so the parents keep their selection. Level 0 has no parent to keep and
    // goes through fillAll().
    switch (level) {
    case 0:
        fillAll();
        break;
    case 1:
        fillDCUnter(DCEigenschaften2, num(eig1), 1, rest ? 710 : -1);
        break;
    case 2:
        fillDCUnter(DCEigenschaften3, levelParent(2), 2, rest ? 720 : -1);
        break;
    case 3:
        fillDC(DCMat1, typ, false, num(aktMatID), 3);
        break;
    default:
        fillDCUnter(DCMat2, num(aktMat1ID), 4, -1);
        break;
    }
    if (level != 0 && level != 3)
        levelList(level)->setFocus();
    // Selecting the moved entry again lets the user press the arrow repeatedly to move it further.
    levelList(level)->setBoundText(id);
}

void frmStammDaten::cmdSort_Click(int level)
{
    if (!confirmNewSort())
        return;
    const bool rest = kategorie() == 2;
    qint32 category = 0;
    qint32 parent = 0;
    // Determines type and parent of the group to sort. Below the top level a missing parent ends
    // the call, since there would be no group; level 0 sorts with parent 0.
    switch (level) {
    case 0:
        category = rest ? 700 : 400;
        break;
    case 1:
        if (!DCEigenschaften1->isMatched())
            return;
        category = rest ? 710 : 400;
        parent = num(aktEig1ID);
        break;
    case 2:
        if (rest) {
            if (!DCEigenschaften2->isMatched() && !DCEigenschaften1->isMatched())
                return;
            category = 720;
            // The same choice of parent as in levelParent(): the sub step if one is matched,
            // otherwise the step.
            parent = DCEigenschaften2->isMatched() ? num(aktEig2ID) : num(aktEig1ID);
        } else {
            if (!DCEigenschaften2->isMatched())
                return;
            category = 400;
            parent = num(aktEig2ID);
        }
        break;
    case 3:
        if (!DCMat->isMatched())
            return;
        category = qint32(runState().aktTypNr);
        parent = num(aktMatID);
        break;
    default:
        if (!DCMat1->isMatched())
            return;
        // Below a type 23 designation the group to sort consists of type 500 entries.
        category = qint32(runState().aktTypNr) == 23 ? 500 : qint32(runState().aktTypNr);
        parent = num(aktMat1ID);
        break;
    }
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub cmdSort_Click(Index As Integer)"));
    scope.step([&] { StammRecords::sortGroup(category, parent, level == 0); });
    scope.step([&] { fillAll(); });
}

// ---------------------------------------------------------------- list files

void frmStammDaten::btnListeEinlesen_Click(int level)
{
    QString path;
    if (!chooseListFile(path))
        return;
    // The ware-type dialog stores without waiting while this is set.
    m_ausListe = true;
    DataCombo *target = levelList(level);
    generateFromList(
        path, {DCEigenschaften1, DCEigenschaften2, DCEigenschaften3, DCMat1, DCMat2},
        [&](const QString &name) {
            // Each name goes to the end of its level.
            qint32 category = getTypNr(qint16(level));
            if (level == 4 && num(aktMatID) == 1050)
                category = 500;
            // Level 2 takes the second list as its parent without exception. That is enough here,
            // because the import buttons of levels 0 to 2 are hidden for restoration steps, the
            // one category where a detail can lack a sub step.
            const QString parents[] = {QString(), aktEig1ID, aktEig2ID, aktMatID, aktMat1ID};
            // Asked again for each name, because the previous one may have taken the last place.
            // The result replaces the position in aktSortierung that btnFndNeu_Click() reads for
            // the new entry.
            runState().aktSortierung[level] =
                Module1::getNextAuswahlSortierung(category, num(parents[level]));
            // The name must be in the list before the call, since btnFndNeu_Click() takes the text
            // of the new entry from there.
            target->setText(name);
            btnFndNeu_Click(level);
            m_ausListe = true;
        },
        QStringLiteral("Private Sub btnListeEinlesen_Click(Index As Integer)"));
    // Cleared after the import so that ware types created by hand go through the dialog in the
    // normal way again.
    m_ausListe = false;
}

void frmStammDaten::done(int result)
{
    // The chosen entries and the flag owner do not outlive the window.
    aktMatID.clear();
    aktMat1ID.clear();
    aktMat2ID.clear();
    aktEig1ID.clear();
    aktEig2ID.clear();
    aktEig3ID.clear();
    m_flagAuswahlID = 0;
    StammEditor::done(result);
}

#include "moc_frmStammDaten.cpp"
