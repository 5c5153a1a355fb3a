// Restoration working-step sequences: DCBearbeitung offers the sequences of
// the material class (and of the chosen main material); Enter copies the
// chosen sequence's steps onto the shown single find at once, optionally
// after removing its earlier steps ("vorher löschen").
#include "frmFndGruppen.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core/db/Module1_finddetails.h"
#include "core/db/Module1_rights.h"
#include "core/db/Navigation_sql.h"
#include "core/mCreateGUID.h"
#include "core_ui/DataCombo.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Twips.h"
#include "core_ui/UiServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

// Offers restoration sequences in DCBearbeitung and turns the chosen one into rows of
// tbFundRestDetails. fillDCBearbeitung loads the chooser, its Change handler keeps the bound value
// in m_bearbeitungText, and sequencesEvent leads Enter to applySequence and a right click to the
// popup menu. wireSequences has to run first, since it creates the check box the other methods use
// and installs the event filter.
qint32 frmFndGruppen::aktMaterialAuswahlID() const
{
    const qint16 nr = aktMaterialNr();
    // Classes 1 to 6 become the ids 1050 to 1055, so class 3 gives 1052; any other number gives 0.
    return nr >= 1 && nr <= 6 ? 1049 + nr : 0;
}

void frmFndGruppen::wireSequences()
{
    chkBSLoeschen = new QCheckBox(QStringLiteral("vorher löschen"), Frame[7]);
    chkBSLoeschen->setObjectName(QStringLiteral("chkBSLoeschen"));
    registerControl(chkBSLoeschen);
    chkBSLoeschen->setGeometry(Twips::toPixels(QRect(150, 150, 2000, 240)));
    chkBSLoeschen->setVisible(false);
    // applySequence and the right click read this copy of the bound value, not the chooser itself.
    connect(DCBearbeitung, &DataCombo::Change, this, [this] {
        m_bearbeitungText = DCBearbeitung->boundText();
        DCBearbeitung->setToolTip(DCBearbeitung->text());
    });
    DCBearbeitung->installEventFilter(this);
}

// Returning true consumes the event; false lets the chooser handle it as usual.
bool frmFndGruppen::sequencesEvent(QObject *watched, QEvent *event)
{
    if (watched != DCBearbeitung)
        return false;
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Qt reports the main key as Key_Return and the keypad's as Key_Enter. The key is consumed
        // even if applySequence declines, so it does not go on to a default button.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            applySequence();
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            DCBearbeitung_RightClick();
            return true;
        }
        btnGehZu->setDefault(false);
    }
    return false;
}

void frmFndGruppen::fillDCBearbeitung()
{
    // The check box belongs to the sequences, which only restoration shows.
    chkBSLoeschen->setVisible(m_fndModus == QLatin1String("Restaurierung"));
    if (m_fndModus != QLatin1String("Restaurierung"))
        return;
    QString sql = QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl, "
                                 "tbRestBearbSchritte WHERE AuswahlTypNr = 900 ");
    QVariantList binds;
    // The values must be bound in the order of the placeholders: with main material 77 and class 3
    // they are 77 and 1052, without a main material just 1052.
    if (CBMaterialHaupt->currentIndex() < 0) {
        sql += QStringLiteral(" AND RestSchrittGattung = ?");
        binds << aktMaterialAuswahlID();
    } else {
        sql += QStringLiteral(" AND (RestSchrittGattung = ? OR RestSchrittGattung = ?)");
        binds << Navigation::getComboItemData(CBMaterialHaupt) << aktMaterialAuswahlID();
    }
    sql += QStringLiteral(" AND RestSchrittBezeichnung = AuswahlID ORDER BY  AuswahlKategorie");
    // The old choice goes before the new rows come, so that Enter cannot apply a sequence picked
    // from the former list. The kept value is cleared here directly and does not depend on a
    // Change signal.
    DCBearbeitung->setBoundText(QString());
    DCBearbeitung->setText(QString());
    m_bearbeitungText.clear();
    DCBearbeitung->setRowSource(Navigation::executeSQL(sql, binds),
                                QStringLiteral("AuswahlKategorie"), QStringLiteral("AuswahlID"));
}

void frmFndGruppen::applySequence()
{
    // Each of the tests up to the connection returns silently before anything is written. The kept
    // value counts only while the chooser also reports a match.
    if (m_bearbeitungText.isEmpty() || !DCBearbeitung->isMatched())
        return;
    // The same right as the restoration case of rightOfMode, tested here without regard to the
    // mode.
    if (!(ownEFund || Module1::isUserAllowedToWrite(19, Navigation::aktAsgID())))
        return;
    const qint32 findID = shownEFundID();
    if (findID == 0)
        return;
    bool ok = false;
    const qint32 sequence = m_bearbeitungText.toInt(&ok);
    if (!ok)
        return;
    std::shared_ptr<Connection> conn = Module1::dbConnection();
    if (!conn)
        return;
    // All steps or none, with the removal of the former ones.
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub applySequence()"));
    scope.step([&] {
        Transaction tx(*conn);
        // Has to come before the inserts, which write the same category 1 and would be deleted
        // too. Unchecked, the new steps are added to those already there, so applying a sequence
        // twice stores its steps twice.
        if (chkBSLoeschen->isChecked())
            conn->execute(QStringLiteral("DELETE FROM tbFundRestDetails WHERE FndDetailFndID = ? "
                                         "AND FndDetailsKat = 1"),
                          QVariantList{findID});
        Recordset steps = conn->query(
            QStringLiteral("SELECT tbRestBearbSchritteDetails.FndDetailAuswahlHauptID, "
                           "tbRestBearbSchritteDetails.FndDetailAuswahlID FROM "
                           "tbRestBearbSchritteDetails WHERE "
                           "tbRestBearbSchritteDetails.RestSchrittID = ? ORDER BY "
                           "tbRestBearbSchritteDetails.LastChange"),
            QVariantList{sequence});
        const bool server = Module1::dbKind() == 2;
        // Taken once for the whole run: with a start at 10:00:00, three steps get 10:00:00,
        // 10:00:01 and 10:00:02.
        const QDateTime start = QDateTime::currentDateTime();
        qint32 n = 0;
        // A sequence without steps inserts nothing, yet a removal made above is still committed.
        while (onRow(steps)) {
            // One second apart, so that the order by time is the sequence's.
            QVariantList values{findID, Module1::nzLong(steps.field(0)),
                                Module1::nzLong(steps.field(1))};
            QString sql;
            if (server) {
                sql = QStringLiteral("INSERT INTO tbFundRestDetails (FndDetailFndID, "
                                     "FndDetailAuswahlHauptID, FndDetailAuswahlID, FndDetailsKat, "
                                     "mGUID, LastChange) VALUES (?, ?, ?, 1, ?, ?)");
                // Appended before the time because mGUID stands before LastChange in the column
                // list.
                values << mCreateGUID::newGUIDString();
            } else {
                sql = QStringLiteral("INSERT INTO tbFundRestDetails (FndDetailFndID, "
                                     "FndDetailAuswahlHauptID, FndDetailAuswahlID, FndDetailsKat, "
                                     "LastChange) VALUES (?, ?, ?, 1, ?)");
            }
            values << start.addSecs(n);
            insertDetailRow(*conn, sql, values);
            ++n;
            steps.moveNext();
        }
        steps.close();
        // Reached only after the last insert; an error thrown earlier skips it.
        tx.commit();
    });
    writeDataInList();
}

void frmFndGruppen::DCBearbeitung_RightClick()
{
    if (!(ownEFund || Module1::isUserAllowedToWrite(19, Navigation::aktAsgID())))
        return;
    QObject *main = Module1::mainWindow();
    auto *menu = main ? main->findChild<QMenu *>(QStringLiteral("mnuPopUpRS")) : nullptr;
    if (!menu)
        return;
    // Editing and deleting need a chosen sequence, so their entries show only then.
    const bool chosen = DCBearbeitung->isMatched() && !m_bearbeitungText.isEmpty();
    for (const char *name : {"mnuPopUpRSEdit", "mnuPopUpRSDelete"})
        if (auto *a = main->findChild<QAction *>(QLatin1String(name)))
            a->setVisible(chosen);
    const qint32 mainMaterial =
        CBMaterialHaupt->currentIndex() < 0 ? 0 : Navigation::getComboItemData(CBMaterialHaupt);
    // Three parts separated by semicolons: sequence, class id, main material. Sequence 1200 in
    // class 3 without a main material gives "1200;1052;0"; with nothing chosen the first part is
    // empty.
    const QString tag = m_bearbeitungText + QLatin1Char(';') +
                        QString::number(aktMaterialAuswahlID()) + QLatin1Char(';') +
                        QString::number(mainMaterial);
    menu->setProperty("Tag", tag);
    UiServices::popupMenu(menu);
    // Runs whatever was picked in the menu. In restoration mode it also clears the choice, so a
    // sequence must be chosen again before Enter applies one.
    fillDCBearbeitung();
}
