// The pick lists of the city register and the object-type check list.
#include "frmFndStelleZr.h"

#include "core/FieldValue.h"
#include "core/db/Navigation_sql.h"
#include "core/mHelper.h"
#include "core_ui/AutoCompleteComboBoxModule.h"
#include "core_ui/FormBoxes.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/SymbolFont.h"
#include "findspots/FindSpotLists.h"

#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QPushButton>

// Like the other combo queries here, this one selects the key before the text to show. That order
// matters: showSignat and fillHausNr later take the key of the chosen entry from its item data,
// not from its text. The number list goes through fillGoTo instead of fillComboWithRs, and it
// holds the numbers of all find spots, monuments included.
void frmFndStelleZr::fillFSTNr()
{
    FormBoxes::fillGoTo(
        Navigation::executeSQL(
            QStringLiteral("SELECT FndStID, FndStNr FROM tbFundstellen ORDER BY FndStNr;")),
        CBAsgNr);
}

void frmFndStelleZr::fillFSTObj()
{
    Navigation::fillComboWithRs(
        Navigation::executeSQL(FindSpotLists::fstObjSql()),
        CBObject, 1, false, true, false);
}

void frmFndStelleZr::fillGemarkung()
{
    Navigation::fillComboWithRs(
        Navigation::executeSQL(QStringLiteral(
            "SELECT GemarkungID, Gemarkung FROM tbGemarkung ORDER BY Gemarkung;")),
        CBGemarkung, 1, false, true, false);
}

// CBStrasse[0] holds the streets and CBStrasse[1] the house numbers of the chosen street.
// fillHausNr reads the choice made here, so this list has to be filled first.
void frmFndStelleZr::fillStrasse()
{
    Navigation::fillComboWithRs(
        Navigation::executeSQL(
            QStringLiteral("SELECT ID, STR_NAME FROM tbStrasse ORDER BY STR_NAME")),
        CBStrasse[0], 1, false, true, false);
}

// Only records with ObjZu1 = 1 are listed, the same value that the map's monument menu and
// BDZuordnen test for.
void frmFndStelleZr::fillBD_List()
{
    Navigation::fillComboWithRs(
        Navigation::executeSQL(QStringLiteral(
            "SELECT FndStID, FndStNr FROM tbFundstellen WHERE ObjZu1 = 1 ORDER BY FndStNr;")),
        CB_BD, 1, false, true, false);
}

// SigID has to stay the first selected column: markFndStObj and LVDetail_ItemCheck read the key of
// a row from the text of column 0. The rows must also exist before wireObjectHandlers runs, which
// makes just the present rows checkable.
void frmFndStelleZr::fillObjList()
{
    mHelper::ValueTable headers;
    headers.resize(0, 2, 0, 2);
    headers.at(0, 0) = FieldValue(QStringLiteral(" "));
    headers.at(0, 1) = FieldValue(300);
    headers.at(1, 0) = FieldValue(QStringLiteral("  "));
    headers.at(1, 1) = FieldValue(0);
    Navigation::fillListWithRsOH(
        Navigation::executeSQL(QStringLiteral("SELECT SigID, DenkmalTyp FROM tbSignaturen")),
        LVDetail, headers, 0, QString(), false, false, false, 0, true, true);
}

void frmFndStelleZr::fillHausNr()
{
    // With no street chosen the query still runs, with 0 as the street's ID, so the numbers of an
    // earlier street are not kept by skipping it.
    const qint32 street = CBStrasse[0]->currentIndex() < 0
                              ? 0
                              : CBStrasse[0]->itemData(CBStrasse[0]->currentIndex()).toInt();
    // The street key is compared as the keys are (case-insensitive
    // equality): a key holding "_" lists its own numbers only.
    Navigation::fillComboWithRs(
        Navigation::executeSQL(
            QStringLiteral("SELECT tbHausNr.ID, H_HSNR & H_ZUS & H_ZUS_BIS FROM tbStrasse, "
                           "tbHausNr WHERE H_STRSCHL = tbStrasse.STR_SCHL AND tbStrasse.ID = ? "
                           "ORDER BY H_HSNR, H_ZUS, H_ZUS_BIS"),
            {street}),
        CBStrasse[1], 1, false, true, false);
}

qint16 frmFndStelleZr::getSignatChar(qint32 SigID)
{
    return FindSpotLookups::getSignatChar(SigID);
}

// Two lookups lead to the symbol: the chosen entry's key gives a character code, and the code
// gives a character of the symbol font. The text is tested beside the index because emptying the
// edit field of a combo box leaves its index standing.
void frmFndStelleZr::showSignat()
{
    const int code = CBObject->currentIndex() < 0 || CBObject->currentText().isEmpty()
                         ? 0
                         : getSignatChar(CBObject->itemData(CBObject->currentIndex()).toInt());
    const QChar c = SymbolFont::symbolChar(code);
    // A null character empties the label, so the symbol of the previous choice does not stay.
    lblSig->setText(c.isNull() ? QString() : QString(c));
}

void frmFndStelleZr::CBObject_Change()
{
    showSignat();
    CBObject->setToolTip(CBObject->currentText());
    fieldChanged();
}

void frmFndStelleZr::wireListHandlers()
{
    for (QComboBox *cb : {CBObject, CBGemarkung, CBAsgNr})
        AutoCompleteComboBoxModule::attachTypeAhead(cb);
    // The label needs the map's symbol font, since the character set by showSignat is a symbol in
    // that font only.
    QFont symbols(SymbolFont::mapFamily());
    symbols.setPointSizeF(18);
    lblSig->setFont(symbols);
    lblSig->setAlignment(Qt::AlignCenter);
    // A choice (by the user, from code or through the type-ahead) and an
    // edited text: the label, the tooltip and the change mark follow; a
    // typed choice is kept by the next move's question.
    connect(CBObject, &QComboBox::currentIndexChanged, this, [this] { CBObject_Change(); });
    // Typing refreshes the symbol but does not call fieldChanged; the record is marked as changed
    // when the index changes.
    connect(CBObject, &QComboBox::editTextChanged, this, [this] { showSignat(); });
    for (QComboBox *cb : {CBGemarkung, CB_BD})
        connect(cb, &QComboBox::currentIndexChanged, this, [this, cb] {
            cb->setToolTip(cb->currentText());
            fieldChanged();
        });
    // A chosen number offers "gehe zu" as the default button.
    connect(CBAsgNr, &QComboBox::currentIndexChanged, this,
            [this](int index) { btnGehZu->setDefault(index >= 0); });
}
