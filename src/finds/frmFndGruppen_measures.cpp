// The measures of the single find (frame 3): the kind chosen in CBMasse, the
// value typed in txtMasse in German number form, stored at once by
// btnSpeichernMasse. The button's enabled state is the mark of a pending
// input that the change check asks about.
#include "frmFndGruppen.h"

#include "core/DialogService.h"
#include "core/FieldValue.h"
#include "core/GermanFormat.h"
#include "core/Module1_connection.h"
#include "core/Navigation_values.h"
#include "core/db/Module1_measures.h"
#include "core/db/Module1_rights.h"
#include "core/db/Navigation_auswahl.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Twips.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The unit label is created here, not taken from the form, and both handlers are connected here.
// The lambdas drop the signal's argument, since the handlers read the combo themselves.
void frmFndGruppen::wireMeasures()
{
    // The unit stands between the value and the button.
    lblEinheit = new QLabel(Frame[3]);
    lblEinheit->setObjectName(QStringLiteral("lblEinheit"));
    registerControl(lblEinheit);
    txtMasse->setGeometry(Twips::toPixels(QRect(150, 780, 780, 315)));
    lblEinheit->setGeometry(Twips::toPixels(QRect(990, 825, 420, 240)));
    connect(CBMasse, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int) { CBMasse_Change(); });
    connect(btnSpeichernMasse, &QPushButton::clicked, this, [this] { btnSpeichernMasse_Click(); });
}

void frmFndGruppen::fillCBMasse()
{
    // Clearing and refilling would fire the index signal at every step; with signals blocked,
    // CBMasse_Change runs just once, by the direct call at the end.
    const QSignalBlocker block(CBMasse);
    // The number becomes part of a column name, for example 3 gives "Material3 = 1", so anything
    // outside 1 to 6 must never reach the SQL and empties the list instead.
    const qint16 nr = aktMaterialNr();
    if (nr < 1 || nr > 6) {
        CBMasse->clear();
    } else {
        Navigation::fillComboWithRs(
            Navigation::executeSQL(
                QStringLiteral("SELECT AuswahlID, AuswahlKategorie, Einheit FROM tbAuswahl, "
                               "tbFndMasseDef WHERE ((AuswahlTypNr = 350 AND AuswahlNr IS NULL "
                               "AND AuswahlID = DefBezeichnung AND Material%1 = 1) ")
                    .arg(nr) +
                Module1::getZeitFilterSQL() +
                QStringLiteral(" ) ORDER BY Sortierung, AuswahlKategorie")),
            CBMasse, 1, false, true);
    }
    CBMasse_Change();
}

// Without a chosen kind there is nothing to store, so the button is off and no unit shows.
// Choosing a kind alone already counts as pending input, even before a value is typed.
void frmFndGruppen::CBMasse_Change()
{
    if (CBMasse->currentText().isEmpty() || CBMasse->currentIndex() < 0) {
        btnSpeichernMasse->setDefault(false);
        btnSpeichernMasse->setEnabled(false);
        lblEinheit->clear();
        return;
    }
    btnSpeichernMasse->setEnabled(true);
    btnSpeichernMasse->setDefault(true);
    lblEinheit->setText(Module1::getMasseEinheit(Navigation::getComboItemData(CBMasse)));
}

void frmFndGruppen::btnSpeichernMasse_Click()
{
    if (!(ownEFund || Module1::isUserAllowedToWrite(11, Navigation::aktAsgID()))) {
        DialogService::msgBox(QStringLiteral("Sie haben für diesen Vorgang keine Berechtigung"));
        return;
    }
    // An empty box is a valid input meaning "delete this measure"; numeric stays false for it,
    // which is why the later test looks at both.
    const QString typed = txtMasse->text().trimmed();
    bool numeric = false;
    const double value = typed.isEmpty() ? 0.0 : GermanFormat::toDouble(typed, &numeric);
    if (!typed.isEmpty() && !numeric) {
        DialogService::msgBox(QStringLiteral("Der Wert für ein Maß muss numerisch sein."));
    } else {
        const bool kind = !CBMasse->currentText().isEmpty() && CBMasse->currentIndex() >= 0;
        const bool find = oRsFnd.isOpen() && !oRsFnd.isBOF() && !oRsFnd.isEOF();
        // Zero stands for no current single find. Nothing is written then, but the input is still
        // reset below.
        const qint32 findID = find ? Module1::nzLong(oRsFnd.field(0)) : 0;
        if (kind && findID != 0) {
            const qint32 kindID = Navigation::getComboItemData(CBMasse);
            if (typed.isEmpty())
                Module1::deleteFndMasse(findID, kindID);
            else
                Module1::setzeFndMasse(findID, kindID, value);
            writeDataInList();
        }
        // Dropping the selection fires CBMasse_Change, which also clears the unit. If no entry was
        // selected no signal comes, so the button is switched off separately below.
        CBMasse->setCurrentIndex(-1);
    }
    txtMasse->clear();
    btnSpeichernMasse->setEnabled(false);
}
