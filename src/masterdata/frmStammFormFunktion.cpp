#include "frmStammFormFunktion.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/SedimoError.h"
#include "core/TextLiterals.h"
#include "core/db/Navigation_auswahl.h"
#include "core/db/Navigation_auswahlusage.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core_ui/DataCombo.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Twips.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

using StammRecords::MaterialTable;

namespace {

QString numText(qint64 v)
{
    return QString::number(v);
}

// The usage kind of each category for the deletion test.
qint32 usageKind(int kategorie)
{
    const qint32 kinds[] = {0, 0, 0, 3, 9, 7, 6, 8, 4, 5};
    return kategorie >= 0 && kategorie < 10 ? kinds[kategorie] : -1;
}

// How a category arranges the window (twips; 0 keeps the design value).
struct Arrangement
{
    int width;
    int height;
    int closeLeft;
    int closeTop;
    const char *haupt;
    const char *unter; // nullptr: unchanged
    bool materials;
    QStringList shown;
    QStringList hidden;
    bool shortDetail;  // only the main level inside the detail frame
    bool periodsOnTop; // the period frame takes the top of the right column
};

const QStringList kSubButtons{"btnEditFnd(4)", "btnFndNeu(4)", "btnLoeschenFndMat(4)"};
const QStringList kArrowsBoth{"btnRunter(0)", "btnRunter(1)", "btnHoch(0)",
                              "btnHoch(1)",   "lblPos(0)",    "lblPos(1)"};
const QStringList kUnits{"txtMasseinheit(0)", "txtMasseinheit(1)"};
const QStringList kSorts{"txtSort(0)", "txtSort(1)", "txtSort(2)"};
const QStringList kYears{"txtVon(0)", "txtVon(1)", "txtBis(0)",
                         "txtBis(1)", "lblNix(0)", "lblNix(1)"};

Arrangement arrangement(int k)
{
    const int design = 0;
    switch (k) {
    case 2:
        return {9540,
                design,
                8100,
                design,
                "Bezeichnung",
                "Maßeinheit",
                true,
                kUnits + QStringList{"btnRunter(0)", "btnHoch(0)", "lblPos(0)"},
                QStringList{"DCDetailUnter"} + kSubButtons + kSorts +
                    QStringList{"btnRunter(1)", "btnHoch(1)", "lblPos(1)", "cmdSort(1)",
                                "btnListeEinlesen(3)", "btnListeEinlesen(4)"},
                false,
                false};
    case 3:
        return {9540,
                design,
                8100,
                design,
                "Hauptkategorie",
                "Unterkategorie",
                false,
                kSubButtons + kArrowsBoth + kYears,
                kUnits + kSorts,
                false,
                false};
    case 4:
        return {7350,
                design,
                5790,
                design,
                "StandortKategorie",
                "Standort",
                false,
                kSubButtons + QStringList{"btnRunter(1)", "btnHoch(1)", "lblPos(1)"},
                kUnits + QStringList{"btnLoeschenFndMat(3)", "btnFndNeu(3)", "btnEditFnd(3)"} +
                    kSorts +
                    QStringList{"btnRunter(0)", "btnHoch(0)", "lblPos(0)", "cmdSort(0)",
                                "btnListeEinlesen(3)"},
                false,
                false};
    case 5:
        return {7350, 5220,   5790, 4305, "Mitarbeiter-Status", nullptr, false,
                {},   kUnits, true, false};
    case 6:
    case 7:
        return {9540, 5220,   8100, 4305, k == 6 ? "Objektart" : "Befundangabe", nullptr, false,
                {},   kUnits, true, true};
    case 9:
        return {7350, 5220,   5790, 4305, "Quellenkategorie", nullptr, false,
                {},   kUnits, true, false};
    default: // 0, 1, 8
        return {9540,
                design,
                8100,
                design,
                "Hauptkategorie",
                "Unterkategorie",
                k == 0,
                kSubButtons + kArrowsBoth,
                kUnits + kSorts,
                false,
                false};
    }
}

constexpr int kDesignWidth = 9510;
constexpr int kDesignHeight = 6945;

} // namespace

frmStammFormFunktion::RunState &frmStammFormFunktion::runState()
{
    static RunState state;
    return state;
}

qint32 frmStammFormFunktion::typNrOf(int kategorie)
{
    const qint32 types[] = {300, 250, 350, 1, 600, 40, 2, 7, 9, 6};
    return kategorie >= 0 && kategorie < 10 ? types[kategorie] : 0;
}


void frmStammFormFunktion::showForm()
{
    showKategorie<frmStammFormFunktion>(0, QStringLiteral("Form"));
}
void frmStammFormFunktion::showFunktion()
{
    showKategorie<frmStammFormFunktion>(1, QStringLiteral("Funktion"));
}
void frmStammFormFunktion::showMasse()
{
    showKategorie<frmStammFormFunktion>(2, QStringLiteral("Maßeinheiten"));
}
void frmStammFormFunktion::showDatierung()
{
    showKategorie<frmStammFormFunktion>(3, QStringLiteral("Datierung"));
}
void frmStammFormFunktion::showStandort()
{
    showKategorie<frmStammFormFunktion>(4, QStringLiteral("Standorte Archiv"));
}
void frmStammFormFunktion::showMAStatus()
{
    showKategorie<frmStammFormFunktion>(5, QStringLiteral("Mitarbeiter-Status"));
}
void frmStammFormFunktion::showObjektart()
{
    showKategorie<frmStammFormFunktion>(6, QStringLiteral("Objektart"));
}
void frmStammFormFunktion::showBefAngabe()
{
    showKategorie<frmStammFormFunktion>(7, QStringLiteral("Befundangabe (Maß in Metern)"));
}
void frmStammFormFunktion::showBefAnsprache()
{
    showKategorie<frmStammFormFunktion>(8, QStringLiteral("Befundansprache"));
}
void frmStammFormFunktion::showQuellenKat()
{
    showKategorie<frmStammFormFunktion>(9, QStringLiteral("Quellenkategorien"));
}

frmStammFormFunktion::frmStammFormFunktion(QWidget *parent)
    : StammEditor(QStringLiteral("frmStammFormFunktion"), parent)
{
    build();
    load();
}

frmStammFormFunktion::~frmStammFormFunktion() = default;

QLineEdit *frmStammFormFunktion::textBox(QWidget *parent, const QString &name, const QRect &rect)
{
    auto *t = new QLineEdit(parent);
    t->setObjectName(name);
    t->setGeometry(rect);
    return t;
}

void frmStammFormFunktion::build()
{
    frameTitel =
        frame(this, QStringLiteral("frameTitel"), QString(), Twips::rect(120, 90, 7095, 645));
    lblName = label(frameTitel, QStringLiteral("lblName"), QStringLiteral("Form"),
                    Twips::rect(405, 225, 4500, 330));
    QFont bold(QStringLiteral("Arial"));
    bold.setBold(true);
    bold.setPointSize(12);
    lblName->setFont(bold);
    const char *kats[] = {
        "Form",   "Funktion",  "Maße und Gewichte", "Datierung",       "Standort",
        "Status", "Objektart", "Befundangabe",      "Befundansprache", "Quellenkategorie"};
    for (int k = 0; k < 10; ++k) {
        optKat[k] = new QRadioButton(QString::fromUtf8(kats[k]), frameTitel);
        optKat[k]->setObjectName(arrayName("optKat", k));
        optKat[k]->setGeometry(Twips::rect(4500, 60, 2500, 255));
        optKat[k]->hide();
    }
    optKat[0]->setChecked(true);

    FrameDetail =
        frame(this, QStringLiteral("FrameDetail"), QString(), Twips::rect(120, 750, 7095, 4200));
    lblHaupt = label(FrameDetail, QStringLiteral("lblHaupt"), QStringLiteral("Hauptkategorie"),
                     Twips::rect(735, 240, 3615, 255));
    DCDetailHaupt =
        list(FrameDetail, QStringLiteral("DCDetailHaupt"), Twips::rect(735, 480, 3615, 315));
    lblUnter = label(FrameDetail, QStringLiteral("lblUnter"), QStringLiteral("Unterkategorie"),
                     Twips::rect(735, 2130, 3615, 255));
    DCDetailUnter =
        list(FrameDetail, QStringLiteral("DCDetailUnter"), Twips::rect(735, 2370, 3615, 315));
    txtMasseinheit[0] = textBox(FrameDetail, QStringLiteral("txtMasseinheit(0)"),
                                Twips::rect(735, 2370, 3615, 315));

    const int tops[2] = {480, 2370};
    const int arrowTops[2] = {810, 2700};
    for (int level = 0; level < 2; ++level) {
        const int i = level + 3;
        const int top = tops[level];
        btnFndNeu[i] = button(FrameDetail, arrayName("btnFndNeu", i), QStringLiteral("anlegen"),
                              Twips::rect(4530, top, 780, 315));
        btnLoeschenFndMat[i] = button(FrameDetail, arrayName("btnLoeschenFndMat", i),
                                      QStringLiteral("löschen"), Twips::rect(5340, top, 765, 315));
        btnEditFnd[i] = button(FrameDetail, arrayName("btnEditFnd", i), QStringLiteral("ändern"),
                               Twips::rect(6135, top, 765, 315));
        cmdSort[level] = button(FrameDetail, arrayName("cmdSort", level),
                                QStringLiteral("Alphabetisch sortieren"),
                                Twips::rect(4530, top + 420, 2370, 315));
        btnListeEinlesen[i] =
            button(FrameDetail, arrayName("btnListeEinlesen", i),
                   QStringLiteral("aus Liste generieren"), Twips::rect(4530, top + 870, 2370, 315));
        txtVon[level] = textBox(FrameDetail, arrayName("txtVon", level),
                                Twips::rect(4530, top + 1260, 1095, 315));
        lblNix[level] = label(FrameDetail, arrayName("lblNix", level), QStringLiteral("-"),
                              Twips::rect(5660, top + 1290, 100, 255));
        txtBis[level] = textBox(FrameDetail, arrayName("txtBis", level),
                                Twips::rect(5760, top + 1260, 1095, 315));
        txtSort[level] =
            textBox(FrameDetail, arrayName("txtSort", level), Twips::rect(4000, top, 400, 315));
        btnHoch[level] = button(FrameDetail, arrayName("btnHoch", level), QString(),
                                Twips::rect(90, arrowTops[level], 645, 375));
        btnHoch[level]->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
        lblPos[level] = label(FrameDetail, arrayName("lblPos", level), QStringLiteral("Position"),
                              Twips::rect(90, arrowTops[level] + 450, 705, 285));
        btnRunter[level] = button(FrameDetail, arrayName("btnRunter", level), QString(),
                                  Twips::rect(90, arrowTops[level] + 735, 645, 375));
        btnRunter[level]->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
        for (QWidget *w :
             {static_cast<QWidget *>(txtVon[level]), static_cast<QWidget *>(txtBis[level]),
              static_cast<QWidget *>(lblNix[level]), static_cast<QWidget *>(txtSort[level])})
            w->hide();
        connect(btnFndNeu[i], &QPushButton::clicked, this, [this, i] { btnFndNeu_Click(i); });
        connect(btnEditFnd[i], &QPushButton::clicked, this, [this, i] { btnEditFnd_Click(i); });
        connect(btnLoeschenFndMat[i], &QPushButton::clicked, this,
                [this, i] { btnLoeschenFndMat_Click(i); });
        connect(btnListeEinlesen[i], &QPushButton::clicked, this,
                [this, i] { btnListeEinlesen_Click(i); });
        connect(btnHoch[level], &QPushButton::clicked, this,
                [this, level] { btnMove_Click(level, true); });
        connect(btnRunter[level], &QPushButton::clicked, this,
                [this, level] { btnMove_Click(level, false); });
        connect(cmdSort[level], &QPushButton::clicked, this,
                [this, level] { cmdSort_Click(level); });
    }
    btnHoch[0]->setToolTip(QStringLiteral("eine Position höher"));
    btnRunter[0]->setToolTip(QStringLiteral("eine Position tiefer"));
    cmdSort[1]->setEnabled(false);
    btnListeEinlesen[4]->setEnabled(false);

    buildRenameFrame(Twips::rect(120, 4995, 7095, 1260));
    txtSort[2] =
        textBox(FrameAendern, QStringLiteral("txtSort(2)"), Twips::rect(6600, 120, 400, 315));
    txtSort[2]->hide();
    txtMasseinheit[1] = textBox(FrameAendern, QStringLiteral("txtMasseinheit(1)"),
                                Twips::rect(705, 855, 3615, 315));
    buildFlagFrames(Twips::rect(7260, 3780, 2055, 2475), Twips::rect(7260, 90, 2055, 3555));
    btnClose = button(this, QStringLiteral("btnClose"), QStringLiteral("schließen"),
                      Twips::rect(5790, 6330, 1215, 375));

    connect(btnClose, &QPushButton::clicked, this, [this] { reject(); });
    auto clearRename = [this] {
        txtAendern->clear();
        txtSort[2]->clear();
        txtMasseinheit[1]->clear();
    };
    connect(btnOkAendern, &QPushButton::clicked, this, [this, clearRename] {
        aendernAnsprache();
        clearRename();
    });
    connect(btnAbbrechenAendern, &QPushButton::clicked, this, [this, clearRename] {
        hideAendern();
        m_editLevel = 0;
        clearRename();
    });
    connect(DCDetailHaupt, &DataCombo::Change, this, [this] { DCDetailHaupt_Change(); });
    connect(DCDetailUnter, &DataCombo::Change, this, [this] { DCDetailUnter_Change(); });
    setFixedSize(Twips::size(kDesignWidth, kDesignHeight));
}

void frmStammFormFunktion::load()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Sub Form_Load()"));
    scope.step([&] { initTxtSort(); });
    scope.step([&] { setLayout(runState().startKategorie); });
    scope.step([&] {
        for (int i : {3, 4}) {
            btnEditFnd[i]->setEnabled(false);
            btnFndNeu[i]->setEnabled(false);
            btnLoeschenFndMat[i]->setEnabled(false);
        }
    });
    scope.step([&] { hideAendern(); });
    Twips::fitCaptions(this);
}

void frmStammFormFunktion::initTxtSort()
{
    for (QLineEdit *t : txtSort)
        t->setText(QStringLiteral("0"));
}

void frmStammFormFunktion::setLayout(int k)
{
    const qint32 typ = typNrOf(k);
    fillDC(DCDetailHaupt, typ);
    runState().aktTypNr = typ;
    const Arrangement a = arrangement(k);
    for (QCheckBox *b : chkFormMaterial)
        b->setEnabled(a.materials);
    const int width = a.width;
    const int height = a.height ? a.height : kDesignHeight;
    setFixedSize(Twips::size(width, height));
    btnClose->move(Twips::toPixels(a.closeLeft),
                   a.closeTop ? Twips::toPixels(a.closeTop) : btnClose->y());
    lblHaupt->setText(QString::fromUtf8(a.haupt));
    if (a.unter)
        lblUnter->setText(QString::fromUtf8(a.unter));
    for (const QString &name : a.shown)
        if (auto *w = findChild<QWidget *>(name))
            w->show();
    for (const QString &name : a.hidden)
        if (auto *w = findChild<QWidget *>(name))
            w->hide();
    if (a.shortDetail) {
        FrameDetail->setGeometry(Twips::rect(120, 750, 7095, 2130));
        FrameAendern->setGeometry(Twips::rect(120, 2925, 7095, 1260));
        // The short frame ends above the sub level, which the list has none
        // of: it is not shown at all, so that neither a click nor the tab
        // key reaches a control out of sight.
        for (QWidget *w : FrameDetail->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (w->y() >= FrameDetail->height())
                w->hide();
    }
    if (a.periodsOnTop) {
        // In front of the material frame, which it covers.
        frameZeit->setGeometry(Twips::rect(7260, 90, 2055, 4095));
        frameZeit->setAutoFillBackground(true);
        frameZeit->raise();
    }
    // The narrow window cuts the right column off: it is not shown at all.
    const bool rightColumn = width >= 7260 + 2055;
    frameZeit->setVisible(rightColumn);
    frameMaterialzuordnung->setVisible(rightColumn);
    optKat[k]->setChecked(true);
}

int frmStammFormFunktion::kategorie() const
{
    for (int k = 0; k < 10; ++k)
        if (optKat[k]->isChecked())
            return k;
    return -1;
}

qint32 frmStammFormFunktion::getTypNr() const
{
    return typNrOf(kategorie());
}

StammRecords::MaterialTable frmStammFormFunktion::clickedMaterialTable() const
{
    switch (kategorie()) {
    case 0:
        return MaterialTable::FndDef;
    case 2:
        return MaterialTable::FndMasseDef;
    default:
        return MaterialTable::None;
    }
}

void frmStammFormFunktion::fillDC(DataCombo *list, qint32 typNr)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub fillDC(dc As DataCombo, typNr As Long)"));
    const QString type = typNr == 600 ? QStringLiteral("AuswahlTypNr IN (601, 602, 603, 604)")
                                      : QStringLiteral("AuswahlTypNr = ") + numText(typNr);
    const QString where = QStringLiteral(" FROM tbAuswahl WHERE (") + type +
                          QStringLiteral(" AND AuswahlNr IS NULL)");
    Navigation::lockWindowRedraw(list, true);
    scope.step([&] {
        bindRows(list, QStringLiteral("SELECT *") + where +
                           QStringLiteral(" ORDER BY Sortierung, AuswahlNr, AuswahlKategorie"));
    });
    scope.step([&] {
        runState().maxSortierung[0] = firstValue(QStringLiteral("SELECT MAX(Sortierung)") + where);
        runState().minSortierung[0] = firstValue(QStringLiteral("SELECT MIN(Sortierung)") + where);
    });
    Navigation::lockWindowRedraw(list, false);
}

void frmStammFormFunktion::fillDCUnter(DataCombo *list, qint32 parentID)
{
    ErrPtnr::Scope scope(
        this, QStringLiteral("Public Sub fillDCUnter(dc As DataCombo, parentID As Long)"));
    const QString where = QStringLiteral(" FROM tbAuswahl WHERE AuswahlNr = ") + numText(parentID) +
                          QStringLiteral(" AND AuswahlTypNr < 800");
    Navigation::lockWindowRedraw(list, true);
    scope.step([&] {
        bindRows(list, QStringLiteral("SELECT *") + where +
                           QStringLiteral(" ORDER BY Sortierung, AuswahlKategorie"));
    });
    scope.step([&] {
        runState().maxSortierung[1] = firstValue(QStringLiteral("SELECT MAX(Sortierung)") + where);
        runState().minSortierung[1] = firstValue(QStringLiteral("SELECT MIN(Sortierung)") + where);
    });
    Navigation::lockWindowRedraw(list, false);
}

void frmStammFormFunktion::fillAll()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub fillAll()"));
    const int k = kategorie();
    if (k < 0)
        return;
    scope.step([&] {
        fillDC(DCDetailHaupt, typNrOf(k));
        runState().aktTypNr = typNrOf(k);
    });
    scope.step([&] {
        // No entry chosen (id 0): no flag row is made for the placeholder.
        const qint32 id = num(aktHauptID);
        if (k == 0 && id != 0)
            showMaterialFlags(MaterialTable::FndDef, id);
        if (k == 2) {
            txtMasseinheit[0]->clear();
            if (id != 0)
                showMaterialFlags(MaterialTable::FndMasseDef, id);
        }
    });
}


void frmStammFormFunktion::DCDetailHaupt_Change()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub DCDetailHaupt_Change()"));
    scope.step([&] {
        aktHauptID = DCDetailHaupt->boundText();
        resetFlagAuswahlID(DCDetailHaupt);
        const int k = kategorie();
        const qint32 id = num(aktHauptID);
        const bool matched = DCDetailHaupt->isMatched();
        if (matched && id != 0) {
            showPeriodFlags(id);
            btnEditFnd[3]->setEnabled(true);
            btnLoeschenFndMat[3]->setEnabled(true);
            btnFndNeu[3]->setEnabled(false);
            btnFndNeu[4]->setEnabled(false);
            if (k == 0)
                showMaterialFlags(MaterialTable::FndDef, id);
            if (k == 2) {
                showMaterialFlags(MaterialTable::FndMasseDef, id);
                showMasseinheit(id);
            }
            txtSort[0]->setText(numText(Module1::getAuswahlSortierung(id)));
            btnHoch[0]->setEnabled(true);
            btnRunter[0]->setEnabled(true);
            btnHoch[1]->setEnabled(false);
            btnRunter[1]->setEnabled(false);
            btnListeEinlesen[4]->setEnabled(true);
            cmdSort[1]->setEnabled(true);
            if (k == 3)
                showDatierungJahre(0);
            if (k == 9)
                lockFixedQuellenKat();
        } else if (matched) {
            for (int i : {3, 4}) {
                btnFndNeu[i]->setEnabled(false);
                btnEditFnd[i]->setEnabled(false);
                btnLoeschenFndMat[i]->setEnabled(false);
            }
            setMaterialChecks(false);
            txtSort[0]->clear();
        } else {
            btnFndNeu[3]->setEnabled(true);
            btnEditFnd[3]->setEnabled(false);
            btnLoeschenFndMat[3]->setEnabled(false);
            btnFndNeu[4]->setEnabled(false);
            btnEditFnd[4]->setEnabled(false);
            btnLoeschenFndMat[4]->setEnabled(false);
            setMaterialChecks(true);
            aktHauptID = QStringLiteral("0");
        }
        if (!(matched && id != 0)) {
            for (QPushButton *b : {btnHoch[0], btnRunter[0], btnHoch[1], btnRunter[1],
                                   btnListeEinlesen[4], cmdSort[1]})
                b->setEnabled(false);
        }
        if (k != 2)
            fillDCUnter(DCDetailUnter, num(aktHauptID));
    });
}

void frmStammFormFunktion::DCDetailUnter_Change()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub DCDetailUnter_Change()"));
    scope.step([&] {
        aktUnterID = DCDetailUnter->boundText();
        resetFlagAuswahlID(DCDetailUnter);
        const int k = kategorie();
        const qint32 id = num(aktUnterID);
        if (!DCDetailHaupt->isMatched()) {
            btnFndNeu[4]->setEnabled(false);
            btnEditFnd[4]->setEnabled(false);
            btnLoeschenFndMat[4]->setEnabled(false);
            txtSort[1]->clear();
        } else if (!DCDetailUnter->isMatched()) {
            btnFndNeu[4]->setEnabled(true);
            btnEditFnd[4]->setEnabled(false);
            btnLoeschenFndMat[4]->setEnabled(false);
            if (k == 0)
                showMaterialFlags(MaterialTable::FndDef, num(aktHauptID));
        } else if (id == 0) {
            btnFndNeu[4]->setEnabled(false);
            btnEditFnd[4]->setEnabled(false);
            btnLoeschenFndMat[4]->setEnabled(false);
            setMaterialChecks(true);
            txtSort[1]->clear();
        } else {
            showPeriodFlags(id);
            btnEditFnd[4]->setEnabled(true);
            btnLoeschenFndMat[4]->setEnabled(true);
            btnFndNeu[4]->setEnabled(false);
            if (k == 0)
                showMaterialFlags(MaterialTable::FndDef, id);
            txtSort[1]->setText(numText(Module1::getAuswahlSortierung(id)));
            btnHoch[1]->setEnabled(true);
            btnRunter[1]->setEnabled(true);
            if (k == 3)
                showDatierungJahre(1);
            return;
        }
        btnHoch[1]->setEnabled(false);
        btnRunter[1]->setEnabled(false);
    });
}

void frmStammFormFunktion::showDatierungJahre(int level)
{
    if (level < 0 || level > 1)
        return;
    const auto years = StammRecords::datierungJahre(num(level == 0 ? aktHauptID : aktUnterID));
    txtVon[level]->setText(years.first);
    txtBis[level]->setText(years.second);
}

void frmStammFormFunktion::showMasseinheit(qint32 auswahlID)
{
    txtMasseinheit[0]->setText(StammRecords::masseinheit(auswahlID));
}

void frmStammFormFunktion::lockFixedQuellenKat()
{
    // Source categories the program itself relies on keep their text.
    for (const char *fixed :
         {"945", "1105603618", "383", "349", "352", "351", "350", "382", "965", "406"}) {
        if (aktHauptID == QLatin1String(fixed)) {
            btnEditFnd[3]->setEnabled(false);
            btnFndNeu[3]->setEnabled(false);
            btnLoeschenFndMat[3]->setEnabled(false);
            return;
        }
    }
}

void frmStammFormFunktion::showAendern(const QString &text)
{
    txtAendern->setText(text);
    setRenameControlsEnabled(true);
    FrameDetail->setEnabled(false);
    const int k = kategorie();
    if (k == 0 || k == 2)
        setMaterialCaptionRed(true);
}

void frmStammFormFunktion::hideAendern()
{
    setRenameControlsEnabled(false);
    FrameDetail->setEnabled(true);
    setMaterialCaptionRed(false);
}

// ---------------------------------------------------------------- creating

void frmStammFormFunktion::btnFndNeu_Click(int index)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnFndNeu_Click(Index As Integer)"));
    const qint32 type = getTypNr();
    if (index == 3) {
        const QString text = DCDetailHaupt->text();
        const QString von = txtVon[0]->text(), bis = txtBis[0]->text();
        scope.step([&] { newEntryMain(DCDetailHaupt, type, 0, 1 + num(txtSort[0]->text())); });
        scope.step([&] {
            DCDetailHaupt->setText(text);
            if (type == 1) {
                txtVon[0]->setText(von);
                txtBis[0]->setText(bis);
            }
        });
    } else if (index == 4) {
        const QString haupt = aktHauptID;
        const QString text = DCDetailUnter->text();
        const QString von = txtVon[1]->text(), bis = txtBis[1]->text();
        scope.step([&] {
            newEntryUnter(DCDetailHaupt, haupt, DCDetailUnter, type, 0,
                          1 + num(txtSort[1]->text()));
        });
        scope.step([&] {
            if (num(haupt) != 0)
                DCDetailHaupt->setBoundText(haupt);
            DCDetailUnter->setText(text);
            if (type == 1) {
                txtVon[1]->setText(von);
                txtBis[1]->setText(bis);
            }
        });
    }
}

void frmStammFormFunktion::newEntryMain(DataCombo *list, qint32 type, qint32 parentID,
                                        qint32 position)
{
    const QList<qint32> plain{1, 2, 6, 7, 9, 40, 250};
    if (!plain.contains(type) && type != 300 && type != 350)
        return;
    if (isEmptyText(list->text())) {
        fehlendeEingabe();
        return;
    }
    StammRecords::NewEntry e = newEntry(list, type, parentID, position);
    if (type == 300 || type == 350) {
        // An entry of that text is taken with its one material row.
        e.parentID = 0;
        takeMaterials(e, type == 300 ? MaterialTable::FndDef : MaterialTable::FndMasseDef);
        e.unit = txtMasseinheit[0]->text().isEmpty() ? QStringLiteral("keine Masseinheit")
                                                     : txtMasseinheit[0]->text();
    }
    if (type == 1) {
        e.writeYears = true;
        e.firstYear = txtVon[0]->text();
        e.lastYear = txtBis[0]->text();
    }
    StammRecords::createEntry(e);
    fillAll();
}

void frmStammFormFunktion::newEntryUnter(DataCombo *parentList, const QString &parentID,
                                         DataCombo *list, qint32 type, qint32 fixedParent,
                                         qint32 position)
{
    if (isEmptyText(list->text()) || (fixedParent == 0 && !parentList->isMatched())) {
        fehlendeEingabe();
        return;
    }
    const QList<qint32> kinds{1, 9, 250, 300, 600};
    if (!kinds.contains(type))
        return;
    StammRecords::NewEntry e =
        newEntry(list, type, fixedParent != 0 ? fixedParent : num(parentID), position);
    if (type == 300)
        takeMaterials(e, MaterialTable::FndDef);
    if (type == 1) {
        e.writeYears = true;
        e.firstYear = txtVon[1]->text();
        e.lastYear = txtBis[1]->text();
    }
    StammRecords::createEntry(e);
    fillAll();
}

// ---------------------------------------------------------------- renaming

void frmStammFormFunktion::btnEditFnd_Click(int index)
{
    if (index == 3) {
        if (isEmptyText(aktHauptID))
            return;
        m_editLevel = 4;
        showAendern(DCDetailHaupt->text());
        txtSort[2]->setText(txtSort[0]->text());
        if (kategorie() == 2)
            txtMasseinheit[1]->setText(txtMasseinheit[0]->text());
    } else if (index == 4) {
        if (isEmptyText(aktUnterID))
            return;
        m_editLevel = 5;
        showAendern(DCDetailUnter->text());
        txtSort[2]->setText(txtSort[1]->text());
    }
}

void frmStammFormFunktion::aendernAnsprache()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function aendernAnsprache()"));
    const qint32 p = num(txtSort[2]->text());
    const QString text = txtAendern->text();
    if (isEmptyText(text) || (m_editLevel != 4 && m_editLevel != 5))
        return;
    const bool main = m_editLevel == 4;
    const QString haupt = aktHauptID;
    const QString entry = main ? aktHauptID : aktUnterID;
    const int k = kategorie();
    bool done = false;
    scope.step([&] {
        StammRecords::Rename r;
        r.auswahlID = num(entry);
        r.text = text;
        r.position = p;
        if (k == 0 || k == 2) {
            r.material = k == 0 ? MaterialTable::FndDef : MaterialTable::FndMasseDef;
            r.materials = materialBoxes();
            r.writeUnit = k == 2;
            r.unit = txtMasseinheit[1]->text();
        }
        if (k == 3) {
            r.writeYears = true;
            r.firstYear = txtVon[main ? 0 : 1]->text();
            r.lastYear = txtBis[main ? 0 : 1]->text();
        }
        StammRecords::renameEntry(r);
        done = true;
    });
    if (!done)
        return;
    scope.step([&] {
        fillAll();
        hideAendern();
        m_editLevel = 0;
        if (main) {
            DCDetailHaupt->setBoundText(entry);
        } else {
            if (num(haupt) != 0)
                DCDetailHaupt->setBoundText(haupt);
            if (num(entry) != 0)
                DCDetailUnter->setBoundText(entry);
        }
    });
}

// ---------------------------------------------------------------- deleting, moving, sorting

void frmStammFormFunktion::btnLoeschenFndMat_Click(int index)
{
    ErrPtnr::Scope scope(this,
                         QStringLiteral("Private Sub btnLoeschenFndMat_Click(Index As Integer)"));
    const bool main = index == 3;
    if (!(main ? DCDetailHaupt : DCDetailUnter)->isMatched())
        return;
    const QString haupt = aktHauptID;
    const QString id = main ? aktHauptID : aktUnterID;
    const int k = kategorie();
    const DeleteAnswer answer =
        askDeletion(QStringLiteral("Bezeichnung"), main, num(id), usageKind(k), QString());
    if (answer == DeleteAnswer::Refused)
        return;
    const bool confirmed = answer == DeleteAnswer::Confirmed;
    if (confirmed) {
        scope.step([&] {
            StammRecords::Removal r;
            r.auswahlID = num(id);
            r.category = getTypNr();
            r.parentID = main ? 0 : num(haupt);
            if (k == 0)
                r.material = MaterialTable::FndDef;
            if (k == 2)
                r.material = MaterialTable::FndMasseDef;
            // A sub-dating's years go with it.
            r.yearRows = !main && k == 3;
            StammRecords::removeEntry(r);
        });
    }
    scope.step([&] {
        fillAll();
        if (main) {
            DCDetailHaupt->setText(QString());
        } else {
            DCDetailHaupt->setBoundText(haupt);
            DCDetailUnter->setText(QString());
        }
    });
}

void frmStammFormFunktion::btnMove_Click(int index, bool up)
{
    const QString box = txtSort[index]->text();
    if (isEmptyText(box) && box != QLatin1String("0"))
        return;
    const qint32 pos = num(box);
    const QString haupt = aktHauptID;
    const QString entry = index == 0 ? aktHauptID : aktUnterID;
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnMove_Click(Index As Integer)"));
    bool moved = false;
    scope.step([&] {
        moved = StammRecords::moveEntry(num(entry), getTypNr(), index == 0 ? 0 : num(haupt), pos,
                                        up, runState().minSortierung[index],
                                        runState().maxSortierung[index]);
    });
    if (!moved)
        return;
    txtSort[index]->setText(numText(up ? pos - 1 : pos + 1));
    if (index == 0) {
        fillAll();
        DCDetailHaupt->setBoundText(entry);
    } else {
        fillDCUnter(DCDetailUnter, num(haupt));
        DCDetailUnter->setFocus();
        DCDetailUnter->setBoundText(entry);
    }
}

void frmStammFormFunktion::cmdSort_Click(int index)
{
    if (!confirmNewSort())
        return;
    if (index == 1 && !DCDetailHaupt->isMatched())
        return;
    const qint32 category = qint32(runState().aktTypNr);
    const qint32 parent = index == 0 ? 0 : num(aktHauptID);
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub cmdSort_Click(Index As Integer)"));
    scope.step([&] { StammRecords::sortGroup(category, parent, index == 0); });
    scope.step([&] { fillAll(); });
}

// ---------------------------------------------------------------- list files

void frmStammFormFunktion::btnListeEinlesen_Click(int index)
{
    QString path;
    if (!chooseListFile(path))
        return;
    DataCombo *target = index == 3 ? DCDetailHaupt : DCDetailUnter;
    generateFromList(
        path, {DCDetailHaupt, DCDetailUnter},
        [&](const QString &name) {
            target->setText(name);
            btnFndNeu_Click(index);
        },
        QStringLiteral("Private Sub btnListeEinlesen_Click(Index As Integer)"));
}

void frmStammFormFunktion::done(int result)
{
    aktHauptID.clear();
    aktUnterID.clear();
    m_flagAuswahlID = 0;
    StammEditor::done(result);
}

#include "moc_frmStammFormFunktion.cpp"
