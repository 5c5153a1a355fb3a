/*
 * Links two single finds or removes such a link, storing it as two rows in tbFndZuordnung, one for
 * each direction. openForm runs the dialog modally and returns whether rows were changed. load
 * decides between two modes: an existing link is shown and can only be deleted, while a missing
 * one lets the user pick a partner and save it. Saving and deleting treat both directions in one
 * transaction and log only the rows they really changed. Every way out passes through closeEvent,
 * which asks about a pending row in the recordset rs, so both actions settle rs before they close.
 */
#include "frmEinzelFndZuordnung.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Module1_connection.h"
#include "core/Module1_state.h"
#include "core/SedimoError.h"
#include "core/TextLiterals.h"
#include "core/db/Connection.h"
#include "core/db/Module1_findlookups.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mDBHelper_delprot.h"
#include "core/db/mHelper_protokoll.h"
#include "core/mCreateGUID.h"
#include "core_ui/DataCombo.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/Twips.h"

#include <QCloseEvent>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {

// Looks in one direction only: with the row (3, 7) stored, asking for 7 and 3 gives false.
bool rowExists(Connection &c, qint32 from, qint32 to)
{
    Recordset found = c.query(QStringLiteral("SELECT FndZuFndID1 FROM tbFndZuordnung WHERE "
                                             "FndZuFndID1 = ? AND FndZuFndID2 = ?"),
                              QVariantList{from, to});
    return !found.isEOF();
}

} // namespace

frmEinzelFndZuordnung::frmEinzelFndZuordnung(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEinzelFndZuordnung"));
    setWindowTitle(QStringLiteral("Einzelfundzuordnung"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Arial"), 8));
    setFixedSize(Twips::size(4560, 1905));
    LabelBfnKomplex = new QLabel(u("Zugehörige FundNr:"), this);
    LabelBfnKomplex->setObjectName(QStringLiteral("LabelBfnKomplex"));
    LabelBfnKomplex->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelBfnKomplex->setGeometry(Twips::rect(0, 390, 1575, 255));
    DCFndID = new DataCombo(this);
    DCFndID->setObjectName(QStringLiteral("DCFndID"));
    DCFndID->setGeometry(Twips::rect(1680, 360, 2655, 330));
    btnAktualisieren = new QPushButton(QStringLiteral("OK"), this);
    btnAktualisieren->setObjectName(QStringLiteral("btnAktualisieren"));
    btnAktualisieren->setGeometry(Twips::rect(2040, 1080, 735, 375));
    // OK and the delete button share the same place, so only one of them may be visible at a time.
    // OK stays hidden until a find is chosen.
    btnAktualisieren->setVisible(false);
    btnDelete = new QPushButton(this);
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    btnDelete->setGeometry(Twips::rect(2040, 1080, 735, 375));
    btnAdd = new QPushButton(QStringLiteral("Cancel"), this);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnAdd->setToolTip(QStringLiteral("Abbrechen"));
    btnAdd->setGeometry(Twips::rect(2880, 1080, 735, 375));
    // In a QDialog push buttons are auto-default, and Enter would press one of them. Switching
    // this off keeps Enter in the combo from triggering a button.
    for (QPushButton *b : {btnAktualisieren, btnDelete, btnAdd})
        b->setAutoDefault(false);
    connect(btnAktualisieren, &QPushButton::clicked, this, [this] { btnAktualisieren_Click(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDelete_Click(); });
    connect(btnAdd, &QPushButton::clicked, this, [this] { btnAdd_Click(); });
    connect(DCFndID, &DataCombo::mouseDown, this, [this] { DCFndID_Click(); });
    initializeButtons();
}

frmEinzelFndZuordnung::~frmEinzelFndZuordnung() = default;

void frmEinzelFndZuordnung::initializeButtons()
{
    btnDelete->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
}

bool frmEinzelFndZuordnung::openForm(qint32 own, qint32 related, qint32 /*kind*/)
{
    frmEinzelFndZuordnung dialog(qobject_cast<QWidget *>(Module1::mainWindow()));
    dialog.load(own, related);
    // exec returns when the dialog is closed. The answer is read from m_result, since closeEvent
    // ends the dialog with Rejected in every case.
    DialogService::instance().exec(&dialog);
    return dialog.m_result;
}

void frmEinzelFndZuordnung::load(qint32 own, qint32 related)
{
    m_own = own;
    m_related = related;
    m_result = false;
    // Only the direction asked for decides the mode; a one-sided row the
    // other way round is completed by the next save.
    rs = Navigation::executeSQL(QStringLiteral("SELECT * FROM tbFndZuordnung WHERE "
                                               "FndZuFndID1 = ? AND FndZuFndID2 = ?"),
                                QVariantList{own, related});
    // A recordset that is at its beginning and its end at once has no rows. If the query gave no
    // open recordset, the dialog starts in the mode for a new link.
    m_viewMode = rs.isOpen() && !(rs.isBOF() && rs.isEOF());
    if (!m_viewMode) {
        // The pending row stands for the new link until OK: closing asks
        // about it.
        if (rs.isOpen()) {
            // This row serves only as the mark of an unsaved link. The real rows are written by
            // insertMissing, and btnAktualisieren_Click discards this one.
            rs.addNew();
            rs.setValue(0, FieldValue(own));
        }
        btnDelete->setVisible(false);
        fillMainDC(own, false);
        return;
    }
    // The list has to include finds that are already linked, or the bound value set next would
    // have no row to match.
    fillMainDC(own, true);
    DCFndID->setBoundText(QString::number(related));
    // The partner of an existing link cannot be changed. The disabled combo also keeps
    // DCFndID_Click from showing the OK button over the delete button.
    DCFndID->setEnabled(false);
    btnAktualisieren->setVisible(false);
}

void frmEinzelFndZuordnung::fillMainDC(qint32 findID, bool existing)
{
    ErrPtnr::Scope scope(this, QStringLiteral("fillMainDC"));
    qint32 excavation = 0;
    // A step of its own: if the look-up fails, the excavation stays 0 and the list is still
    // requested with that value.
    scope.step([&] { excavation = Module1::getEinzelFndAsg(findID); });
    // The entries read as group number and find number, for example "12: 3". The find itself is
    // left out by the last condition, so it cannot be linked to itself.
    QString sql = QStringLiteral(
        "SELECT tbEFund.FndID, tbFundGrp.FndNr & ': ' & tbEFund.FndNr AS Name FROM tbFundGrp, "
        "tbEFund WHERE tbFundGrp.FndAsgNr = ? AND tbEFund.FndGrpNr = tbFundGrp.FndGrpID AND "
        "FndID <> ?");
    QVariantList args{excavation, findID};
    if (!existing) {
        // A find already linked either way is not offered for a new link.
        sql += QStringLiteral(" AND tbEFund.FndID NOT IN (SELECT FndZuFndID1 FROM tbFndZuordnung "
                              "WHERE FndZuFndID2 = ?) AND tbEFund.FndID NOT IN (SELECT "
                              "FndZuFndID2 FROM tbFndZuordnung WHERE FndZuFndID1 = ?)");
        // The id is needed twice more, once for each direction. For find 8 in excavation 2 the
        // binds are 2, 8, 8, 8.
        args << findID << findID;
    }
    sql += QStringLiteral(" ORDER BY tbFundGrp.Sort1, tbFundGrp.Sort2, tbFundGrp.Sort3, "
                          "tbFundGrp.FndNr, tbEfund.Sort1, tbEfund.Sort2, tbEfund.Sort3, "
                          "tbEfund.FndNr");
    scope.step([&] { DCFndID->setText(QString()); });
    scope.step([&] {
        DCFndID->setRowSource(Navigation::executeSQL(sql, args), QStringLiteral("Name"),
                              QStringLiteral("FndID"));
    });
}

void frmEinzelFndZuordnung::DCFndID_Click()
{
    // OK appears only once the text matches a row of the list, and not in the view mode, where the
    // combo is disabled.
    if (DCFndID->isEnabled() && DCFndID->isMatched())
        btnAktualisieren->setVisible(true);
}

bool frmEinzelFndZuordnung::insertMissing(qint32 from, qint32 to)
{
    // Returns true only if a row was added, which decides about the log entry and the dialog's
    // result. The caller holds the transaction that joins both directions.
    Connection &c = *Module1::dbConnection();
    if (rowExists(c, from, to))
        return false;
    // With database kind 0 the row is inserted without mGUID; with any other kind it gets a new
    // one.
    if (Module1::dbKind() != 0)
        c.execute(QStringLiteral("INSERT INTO tbFndZuordnung (FndZuFndID1, FndZuFndID2, mGUID) "
                                 "VALUES (?, ?, ?)"),
                  QVariantList{from, to, mCreateGUID::newGUIDString()});
    else
        c.execute(QStringLiteral("INSERT INTO tbFndZuordnung (FndZuFndID1, FndZuFndID2) VALUES "
                                 "(?, ?)"),
                  QVariantList{from, to});
    return true;
}

void frmEinzelFndZuordnung::btnAktualisieren_Click()
{
    if (m_viewMode)
        return;
    if (!DCFndID->isMatched()) {
        const int answer = DialogService::msgBox(
            u("Sie haben keinen Fund gewählt.\r\nDrücken Sie OK, um einen zu wählen.\r\n"
              "Drücken Sie Abbrechen, um das Fenster zu schliessen."),
            MsgStyle::OKCancel | MsgStyle::Exclamation, QStringLiteral("Hinweis"));
        // Cancel closes the dialog through the same path as its Cancel button. After OK the dialog
        // stays open for another choice.
        if (answer != MsgResult::OK)
            btnAdd_Click();
        return;
    }
    const qint32 chosen = DCFndID->boundText().toInt();
    bool forward = false;
    bool backward = false;
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnAktualisieren_Click()"));
    // Both directions or neither: a link stored one way only would show on
    // one find and not on the other.
    const bool stored = scope.step([&] {
        Transaction tx(*Module1::dbConnection());
        // For find 8 and the chosen 11 the rows are (8, 11) and (11, 8). If (11, 8) already
        // exists, only the first is inserted and logged, which completes a one-sided link.
        forward = insertMissing(m_own, chosen);
        backward = insertMissing(chosen, m_own);
        if (forward)
            mHelper::writeProtokoll(QStringLiteral("tbFndZuordnung"), m_own,
                                    QString::number(chosen), QStringLiteral("angelegt"));
        if (backward)
            mHelper::writeProtokoll(QStringLiteral("tbFndZuordnung"), chosen,
                                    QString::number(m_own), QStringLiteral("angelegt"));
        tx.commit();
    });
    if (!stored)
        return;
    // The link is stored by now. Without dropping the pending row, closeEvent would still ask
    // about it.
    if (rs.isOpen() && rs.editMode() == EditMode::Add)
        rs.cancelUpdate();
    // Set before close(), since openForm reads it as soon as the dialog ends. It stays false if
    // both rows were already there.
    m_result = forward || backward;
    close();
}

void frmEinzelFndZuordnung::btnDelete_Click()
{
    if (!m_viewMode)
        return;
    if (DialogService::msgBox(u("Möchten Sie den Datensatz löschen?"),
                              MsgStyle::YesNo | MsgStyle::Exclamation,
                              QStringLiteral("Abfrage")) != MsgResult::Yes)
        return;
    const qint32 a = m_own;
    const qint32 b = m_related;
    qint64 forward = 0;
    qint64 backward = 0;
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnDelete_Click()"));
    const bool deleted = scope.step([&] {
        Transaction tx(*Module1::dbConnection());
        const QString sql =
            QStringLiteral("DELETE FROM tbFndZuordnung WHERE FndZuFndID1 = ? AND FndZuFndID2 = ?");
        // Both directions are deleted whichever one opened the dialog. The row counts show which
        // of them existed, and only those are written to the delete log.
        forward = Module1::dbConnection()->execute(sql, QVariantList{a, b});
        backward = Module1::dbConnection()->execute(sql, QVariantList{b, a});
        if (forward > 0)
            mDBHelper::writeDeleteProtocol(QStringLiteral("tbFndZuordnung"), a, b, QString(),
                                           QStringLiteral("-"), QStringLiteral("-"), 0);
        if (backward > 0)
            mDBHelper::writeDeleteProtocol(QStringLiteral("tbFndZuordnung"), b, a, QString(),
                                           QStringLiteral("-"), QStringLiteral("-"), 0);
        tx.commit();
    });
    if (!deleted)
        return;
    m_result = forward > 0 || backward > 0;
    // With the recordset closed, closeEvent skips its question and the dialog closes at once.
    rs.close();
    close();
}

void frmEinzelFndZuordnung::btnAdd_Click()
{
    close();
}

void frmEinzelFndZuordnung::reject()
{
    // Escape calls reject(), which by default would end the dialog without a close event. Going
    // through close() makes sure that a pending link is asked about here too.
    close();
}

void frmEinzelFndZuordnung::closeEvent(QCloseEvent *event)
{
    // A pending new link is asked about: Yes keeps the dialog open.
    if (rs.isOpen() && Navigation::RsUnload(rs) != 0) {
        event->ignore();
        return;
    }
    event->accept();
    // Ends the modal loop in openForm. The code Rejected carries no meaning there, as the outcome
    // lies in m_result.
    done(QDialog::Rejected);
}

#include "moc_frmEinzelFndZuordnung.cpp"
