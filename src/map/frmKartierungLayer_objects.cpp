// The object choice beside the map: the kind of geometry, the excavation (or
// find spot) and the record a new geometry is bound to, their fillers and
// selection handlers, whether the user may create geometry for the choice,
// and the panel's layer button.
#include "frmKartierungLayer.h"

#include "core/ErrPtnr.h"
#include "core/Navigation_values.h"
#include "core/db/Module1_rights.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/AutoCompleteComboBoxModule.h"
#include "core_ui/Navigation_lists.h"
#include "shapes/IShape.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Asked for without naming a record, whereas excavations and their records are checked against the
// chosen excavation.
constexpr qint32 kFindSpotRight = 21;

// With the two tests below this splits the kinds 1 to 11 so that each belongs to exactly one
// group. The handlers rely on that when they choose what to fill; 0 and -1 belong to none.
bool isFindSpotKind(qint32 kind)
{
    return kind == 1 || kind == 6;
}

bool isExcavationKind(qint32 kind)
{
    return kind == 2 || kind == 7;
}

// The kinds whose geometry belongs to a record of an excavation.
bool isRecordKind(qint32 kind)
{
    return (kind >= 3 && kind <= 5) || (kind >= 8 && kind <= 11);
}

// The write right that lets the user create a record kind's geometry.
qint32 writeRightOf(qint32 kind)
{
    // Kinds that choose from the same table share a right: 4 and 11 both list areas, 5 and 8 the
    // same findings. A kind without a case gives -1.
    switch (kind) {
    case 3:
        return 5;
    case 4:
    case 11:
        return 6;
    case 5:
    case 8:
        return 1;
    case 9:
        return 2;
    case 10:
        return 11;
    default:
        return -1;
    }
}

// These combos are editable, so text in the field alone does not count as a choice; an entry must
// be current.
bool chosen(const QComboBox *combo)
{
    return combo->currentIndex() >= 0;
}

// Puts a text into the combo's edit field and chooses the first entry that
// begins with it; an empty text leaves nothing chosen.
void putBackText(QComboBox *combo, const QString &text)
{
    // Taking the choice away also empties the edit field, so it has to happen before the text is
    // set.
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
    if (!text.isEmpty())
        AutoCompleteComboBoxModule::selectMatchingEntry(combo);
}

} // namespace

// Makes the three combos searchable by typing and connects them and the two buttons to their
// handlers. Each combo must be editable before its lineEdit() is used below, because a combo that
// is not editable has none.
void frmKartierungLayer::connectObjectChoice()
{
    for (QComboBox *combo : {cbObjektAuswahl, CBMassnahmeObj, cbObjekte}) {
        combo->setEditable(true);
        // Otherwise Enter would add the typed text to the list as a new entry without an ID.
        combo->setInsertPolicy(QComboBox::NoInsert);
        AutoCompleteComboBoxModule::attachTypeAhead(combo);
    }
    // The handlers have no error handling of their own: a failure reaches
    // the error reporter under the handler's name.
    auto guarded = [this](const char *declaration, void (frmKartierungLayer::*handler)()) {
        // The returned function keeps only the pointer to the declaration text, so string literals
        // must be passed, which live as long as the program.
        return [this, declaration, handler] {
            ErrPtnr::Scope scope(this, QString::fromLatin1(declaration));
            scope.step([&] { (this->*handler)(); });
        };
    };
    // activated comes only from the user's choice and not from setCurrentIndex(). Code that sets
    // one of these combos therefore calls the handler itself.
    connect(cbObjektAuswahl, qOverload<int>(&QComboBox::activated), this,
            guarded("Private Sub cbObjektAuswahl_Click()", &frmKartierungLayer::cbObjektAuswahl_Click));
    connect(CBMassnahmeObj, qOverload<int>(&QComboBox::activated), this,
            guarded("Private Sub CBMassnahmeObj_Click()", &frmKartierungLayer::CBMassnahmeObj_Click));
    connect(cbObjekte, qOverload<int>(&QComboBox::activated), this,
            guarded("Private Sub cbObjekte_Click()", &frmKartierungLayer::cbObjekte_Click));
    // Enter chooses the entry under the typed text again and runs the
    // selection, when an entry is chosen.
    for (QComboBox *combo : {cbObjektAuswahl, CBMassnahmeObj, cbObjekte})
        connect(combo->lineEdit(), &QLineEdit::returnPressed, this,
                [this, combo] { objectComboEnter(combo); });
    connect(cmdShapeAnlegen, &QPushButton::clicked, this,
            guarded("Private Sub cmdShapeAnlegen_Click()",
                    &frmKartierungLayer::cmdShapeAnlegen_Click));
    connect(cmdCancelShape, &QPushButton::clicked, this,
            guarded("Private Sub cmdCancelShape_Click()",
                    &frmKartierungLayer::cmdCancelShape_Click));
}

// Runs the same handler as a choice from the list. The name under which a failure is reported is
// built from the combo's objectName.
void frmKartierungLayer::objectComboEnter(QComboBox *combo)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub ") + combo->objectName() +
                                   QStringLiteral("_KeyPress(KeyAscii As Integer)"));
    scope.step([&] {
        if (!chosen(combo))
            return;
        AutoCompleteComboBoxModule::selectMatchingEntry(combo);
        if (combo == cbObjektAuswahl)
            cbObjektAuswahl_Click();
        else if (combo == CBMassnahmeObj)
            CBMassnahmeObj_Click();
        else
            cbObjekte_Click();
    });
}

// ------------------------------------------------------------ selection handlers

void frmKartierungLayer::cbObjektAuswahl_Click()
{
    AutoCompleteComboBoxModule::selectMatchingEntry(cbObjektAuswahl);
    cmdShapeAnlegen->setEnabled(false);
    // Has to be read before the fillers run, since they clear the combo.
    const QString remembered = chosen(CBMassnahmeObj) ? CBMassnahmeObj->currentText() : QString();
    clearKoordTree();
    const qint32 kind = Navigation::getComboItemData(cbObjektAuswahl);
    if (kind == 0 || kind == -1) {
        cbObjekte->clear();
    } else if (isFindSpotKind(kind)) {
        fillBD_List();
        cbObjekte->clear();
        if (chosen(CBMassnahmeObj))
            fillKoordTV(Navigation::getComboItemData(CBMassnahmeObj), kind);
    } else if (isExcavationKind(kind)) {
        fillAsgNr();
        // fillAsgNr() has already chosen the current excavation. Kind 2 keeps it when nothing was
        // remembered, while kind 7 then ends with no excavation chosen.
        if (!remembered.isEmpty() || kind == 7)
            putBackText(CBMassnahmeObj, remembered);
        cbObjekte->clear();
        // Enabled exactly when an excavation ends up chosen that the user
        // may write, whatever the excavation's handler set meanwhile.
        cmdShapeAnlegen->setEnabled(false);
        if (chosen(CBMassnahmeObj)) {
            const qint32 asg = Navigation::getComboItemData(CBMassnahmeObj);
            cmdShapeAnlegen->setEnabled(Module1::isUserAllowedToWrite(0, asg));
            fillKoordTV(asg, kind);
        }
    } else if (isRecordKind(kind)) {
        fillAsgNr();
        // Record kinds always go back to the remembered text, so with none remembered the current
        // excavation is deselected again and no records are listed for it.
        putBackText(CBMassnahmeObj, remembered);
        if (chosen(CBMassnahmeObj))
            fillObjectList(kind, Navigation::getComboItemData(CBMassnahmeObj));
    }
}

// What the second combo holds depends on the kind: find spots for 1 and 6, excavations for the
// others. Its item data must therefore be read together with the kind. The coordinate tree is
// emptied first, so it shows nothing when nothing is chosen.
void frmKartierungLayer::CBMassnahmeObj_Click()
{
    clearKoordTree();
    cmdShapeAnlegen->setEnabled(false);
    const qint32 kind = Navigation::getComboItemData(cbObjektAuswahl);
    if (kind == 0 || kind == -1) {
        cbObjekte->clear();
    } else if (isFindSpotKind(kind)) {
        cbObjekte->clear();
        // The right is a general one, so the button does not wait for a find spot to be chosen.
        cmdShapeAnlegen->setEnabled(Module1::getUserRight(kFindSpotRight));
        if (chosen(CBMassnahmeObj))
            fillKoordTV(Navigation::getComboItemData(CBMassnahmeObj), kind);
    } else if (isExcavationKind(kind)) {
        cbObjekte->clear();
        if (chosen(CBMassnahmeObj)) {
            const qint32 asg = Navigation::getComboItemData(CBMassnahmeObj);
            cmdShapeAnlegen->setEnabled(Module1::isUserAllowedToWrite(0, asg));
            fillKoordTV(asg, kind);
        }
    } else if (isRecordKind(kind)) {
        // For record kinds the button stays disabled here; only choosing a record in
        // cbObjekte_Click() can enable it.
        if (chosen(CBMassnahmeObj))
            fillObjectList(kind, Navigation::getComboItemData(CBMassnahmeObj));
    }
}

// The last step of the choice for record kinds: checks the kind's write right for the chosen
// excavation and lists the record's geometries. Without a chosen record the tree stays empty.
void frmKartierungLayer::cbObjekte_Click()
{
    clearKoordTree();
    if (!chosen(cbObjekte))
        return;
    const qint32 kind = Navigation::getComboItemData(cbObjektAuswahl);
    // This never disables: the button was disabled when kind or excavation
    // changed.
    if (isRecordKind(kind) && chosen(CBMassnahmeObj) &&
        Module1::isUserAllowedToWrite(writeRightOf(kind),
                                      Navigation::getComboItemData(CBMassnahmeObj)))
        cmdShapeAnlegen->setEnabled(true);
    fillKoordTV(Navigation::getComboItemData(cbObjekte), kind);
}

// Sets the combos to the record the current geometry belongs to. A shape of kind 5 with FndStID 7
// and BezID 120 sets them to 5, 7 and 120 in turn. Kinds other than 1 to 11 change nothing.
void frmKartierungLayer::setCombosToShape()
{
    // A copy of the pointer, because the handlers below empty the tree and refill lists while the
    // shape's values are still needed.
    const std::shared_ptr<IShape> shape = edit.aktShape;
    if (!shape)
        return;
    const qint32 kind = shape->ShapeKind();
    if (!isFindSpotKind(kind) && !isExcavationKind(kind) && !isRecordKind(kind))
        return;
    // Setting a combo from code is a choice as by the user: each handler
    // refills the next combo before it is set.
    AutoCompleteComboBoxModule::SetListIndexByItemData(cbObjektAuswahl, kind);
    cbObjektAuswahl_Click();
    // Geometries of an excavation carry its ID in BezID. For the other kinds FndStID names the
    // entry of the second combo, and BezID the record in the third.
    AutoCompleteComboBoxModule::SetListIndexByItemData(
        CBMassnahmeObj, isExcavationKind(kind) ? shape->BezID() : shape->FndStID());
    CBMassnahmeObj_Click();
    if (isRecordKind(kind)) {
        AutoCompleteComboBoxModule::SetListIndexByItemData(cbObjekte, shape->BezID());
        cbObjekte_Click();
    }
}

// Shows or hides the layer list, raising it when shown so that no sibling widget covers it.
void frmKartierungLayer::cmdLayer_Click()
{
    LVDetail->setVisible(!LVDetail->isVisible());
    if (LVDetail->isVisible())
        LVDetail->raise();
}

// ------------------------------------------------------------ fillers

void frmKartierungLayer::fillObjectList(qint32 kind, qint32 asg)
{
    switch (kind) {
    case 3:
        fillSchnittList(asg);
        break;
    case 4:
        fillFlaecheList(asg);
        break;
    case 11:
        fillProfilList(asg);
        break;
    case 5:
    case 8:
        fillBefundList(asg);
        break;
    case 9:
        fillFundList(asg);
        break;
    case 10:
        fillEFundList(asg);
        break;
    default:
        break;
    }
}

// Fills the second combo with the excavations, chooses the current one and runs its handler, so
// the tree, the button and the records are already set when this returns. Callers that want
// another excavation have to choose it afterwards.
void frmKartierungLayer::fillAsgNr()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub fillAsgNr()"));
    const QString sql = QStringLiteral("SELECT AsgID, AsgTxt FROM tbAusgrab ORDER BY AsgTxt;");
    scope.step([&] {
        CBMassnahmeObj->clear();
        Navigation::fillComboWithRs(Navigation::executeSQL(sql), CBMassnahmeObj, 1, false, true);
    });
    scope.step([&] {
        // Setting the index does not run the handler, hence the call after it.
        AutoCompleteComboBoxModule::SetListIndexByItemData(CBMassnahmeObj, Navigation::aktAsgID());
        CBMassnahmeObj_Click();
    });
    // The go-to combo lists the same excavations, none chosen.
    scope.step([&] {
        // Keeps the filling and the reset below from being taken for a jump to an excavation.
        const QSignalBlocker block(CBAsgNr);
        Navigation::fillComboWithRs(Navigation::executeSQL(sql), CBAsgNr, 1, false, true);
        CBAsgNr->setCurrentIndex(-1);
    });
}

// Puts the find spots into the same combo that otherwise lists the excavations, so its item data
// are now FndStID values.
void frmKartierungLayer::fillBD_List()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub fillBD_List()"));
    scope.step([&] {
        CBMassnahmeObj->clear();
        Navigation::fillComboWithRs(
            Navigation::executeSQL(QStringLiteral(
                "SELECT FndStID, FndStNr FROM tbFundstellen ORDER BY FndStNr;")),
            CBMassnahmeObj, 1, false, true);
        // A combo that gets its first entries chooses the first one by itself; this takes that
        // choice back, so the user has to pick.
        CBMassnahmeObj->setCurrentIndex(-1);
    });
}

namespace {

// Shared by the record lists. The statement must select the record's ID first and the text to show
// second. Afterwards no record is chosen, which keeps the button from being enabled for a record
// the user did not pick.
void fillRecords(QComboBox *combo, const QString &sql)
{
    combo->clear();
    Navigation::fillComboWithRs(Navigation::executeSQL(sql), combo, 1, false, true);
    combo->setCurrentIndex(-1);
}

} // namespace

// The three sort columns decide the order and the number only breaks ties; the lists below follow
// the same pattern.
void frmKartierungLayer::fillSchnittList(qint32 asg)
{
    fillRecords(cbObjekte, QStringLiteral("SELECT  SchnittID, SchnittNr FROM tbSchnitt WHERE "
                                          "SchnittAsgNr = ") +
                               QString::number(asg) +
                               QStringLiteral(" ORDER BY tbSchnitt.Sort1, tbSchnitt.Sort2, "
                                              "tbSchnitt.Sort3, SchnittNr;"));
}

namespace {

// One statement for both kinds of areas, told apart by FlaecheArt. The excavation is known only to
// the joined tbSchnitt, whose number also leads the text: number 3 and area 12 show as "3 - 12".
QString areaListSql(int flaecheArt, qint32 asg)
{
    return QStringLiteral("SELECT FlaecheID, tbSchnitt.SchnittNr & ' - ' & tbFlaeche.FlaecheNr "
                          "AS #[Name]# FROM tbFlaeche, tbSchnitt WHERE SchnittID = "
                          "FlaecheSchnittNr AND FlaecheArt = ") +
           QString::number(flaecheArt) + QStringLiteral(" AND SchnittAsgNr = ") +
           QString::number(asg) +
           QStringLiteral(" ORDER BY tbSchnitt.Sort1, tbSchnitt.Sort2, tbSchnitt.Sort3, "
                          "tbSchnitt.SchnittNr, tbFlaeche.Sort1, tbFlaeche.Sort2, "
                          "tbFlaeche.Sort3, tbFlaeche.FlaecheNr;");
}

} // namespace

// FlaecheArt 1 holds the areas for kind 4.
void frmKartierungLayer::fillFlaecheList(qint32 asg)
{
    fillRecords(cbObjekte, areaListSql(1, asg));
}

// FlaecheArt 2 holds those for kind 11, from the same table.
void frmKartierungLayer::fillProfilList(qint32 asg)
{
    fillRecords(cbObjekte, areaListSql(2, asg));
}

// Serves kinds 5 and 8, which are bound to the same records and differ only in the geometry drawn
// for them.
void frmKartierungLayer::fillBefundList(qint32 asg)
{
    fillRecords(cbObjekte, QStringLiteral("SELECT BfnID, BfnNr FROM tbBefund WHERE BfnAsgNr = ") +
                               QString::number(asg) +
                               QStringLiteral(" ORDER BY tbBefund.Sort1, tbBefund.Sort2, "
                                              "tbBefund.Sort3, BfnNr;"));
}

// Lists the groups themselves, so the item data are FndGrpID values; fillEFundList() lists the
// single entries within them.
void frmKartierungLayer::fillFundList(qint32 asg)
{
    fillRecords(cbObjekte,
                QStringLiteral("SELECT FndGrpID, FndNr FROM tbFundGrp WHERE FndAsgNr = ") +
                    QString::number(asg) +
                    QStringLiteral(" ORDER BY tbFundGrp.Sort1, tbFundGrp.Sort2, tbFundGrp.Sort3, "
                                   "FndNr;"));
}

// Reaches the excavation through the group, as FndAsgNr belongs to tbFundGrp. Entry 2 of group 17
// shows as "17 - 2", and the order goes by group first, so entries of one group stay together.
void frmKartierungLayer::fillEFundList(qint32 asg)
{
    fillRecords(cbObjekte,
                QStringLiteral("SELECT FndID, tbFundGrp.FndNr & ' - ' & tbEFund.FndNr AS "
                               "#[Name]# FROM tbEFund, tbFundGrp WHERE FndGrpID = FndGrpNr AND "
                               "FndAsgNr = ") +
                    QString::number(asg) +
                    QStringLiteral(" ORDER BY tbFundGrp.Sort1, tbFundGrp.Sort2, "
                                   "tbFundGrp.Sort3, tbFundGrp.FndNr, tbEFund.Sort1, "
                                   "tbEFund.Sort2, tbEFund.Sort3, tbEFund.FndNr;"));
}
