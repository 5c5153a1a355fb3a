/*
 * Edits one stratigraphic relation between the window's own feature and another feature of the
 * same excavation. Loading takes the feature and relation IDs from the shared navigation state,
 * opens the matching rows and then either starts a new relation or shows the stored one. Saving
 * checks the two choices, writes them to the row and stores the relation, its audit row and the
 * counter-relation in one transaction; deleting can take the counter-relation along. Both lists
 * keep their bound IDs in m_bezugArt and m_bfnBezug, which the checks and writes use. Closing ends
 * in reject(), which clears the shared context.
 */
#include "frmStrat.h"

#include "mStrat.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Module1_dbconnect.h"
#include "core/db/Navigation_records.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mDBHelper_delprot.h"
#include "core/db/mHelper_protokoll.h"
#include "core_ui/DataCombo.h"
#include "core_ui/JointCommit.h"
#include "core_ui/Module1_windows.h"
#include "core_ui/Navigation_protocol.h"
#include "core_ui/Twips.h"

#include <QFont>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

// Gives a stored ID as plain number text, so it can be compared directly with the lists' bound
// text: a stored 7 becomes "7". No row, or an empty value, gives an empty string, which
// checkDoubleData() reads as "not stored yet".
QString storedText(const Recordset &r, const char *field)
{
    if (!onRowOrAdding(r))
        return QString();
    const FieldValue v = r.field(QLatin1String(field));
    return Navigation::isEmptyValue(v) ? QString() : QString::number(v.toLong());
}

void duplicateMessage()
{
    DialogService::msgBox(QStringLiteral("Dieser stratigrafische Bezug existiert schon."),
                          MsgStyle::Information, QStringLiteral("Achtung"));
}

} // namespace

frmStrat::frmStrat(QWidget *parent) : RecordDialog(parent)
{
    setObjectName(QStringLiteral("frmStrat"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(8.25);
    setFont(arial);
    setFixedSize(Twips::size(4545, 2550));
    QFont bold = font();
    bold.setBold(true);

    auto label = [this](const char *name, const QString &text, const QRect &r,
                        Qt::Alignment align) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        l->setAlignment(align | Qt::AlignVCenter);
        l->setGeometry(r);
        return l;
    };
    Label1 = label("Label1", QStringLiteral("Eigene Befund-Nr.:"), Twips::rect(0, 240, 1815, 255),
                   Qt::AlignRight);
    Label1->setFont(bold);
    lblBfnNr = label("lblBfnNr", QString(), Twips::rect(2040, 240, 2295, 255), Qt::AlignLeft);
    lblBfnNr->setFont(bold);
    lblFieldLabel2 = label("lblFieldLabel(2)", QStringLiteral("Bezugsart:"),
                           Twips::rect(930, 855, 885, 255), Qt::AlignRight);
    Label2 = label("Label2", QStringLiteral("Bezug zu Befund-Nr.:"),
                   Twips::rect(120, 1470, 1695, 255), Qt::AlignRight);

    DCBezugArt = new DataCombo(this);
    DCBezugArt->setObjectName(QStringLiteral("DCBezugArt"));
    DCBezugArt->setGeometry(Twips::rect(2040, 840, 2295, 330));
    DCBfnBezug = new DataCombo(this);
    DCBfnBezug->setObjectName(QStringLiteral("DCBfnBezug"));
    DCBfnBezug->setGeometry(Twips::rect(2040, 1440, 2295, 330));
    // Both lists take typed text; only a text naming an entry can be saved.
    for (DataCombo *list : {DCBezugArt, DCBfnBezug}) {
        list->setEditable(true);
        list->setInsertPolicy(QComboBox::NoInsert);
    }
    // These handlers keep the two ID members in step with the lists. The checks, the writes and
    // the delete read the members, so a list change that bypassed them would save the former
    // choice.
    connect(DCBezugArt, &DataCombo::Change, this, [this] { m_bezugArt = DCBezugArt->boundText(); });
    connect(DCBfnBezug, &DataCombo::Change, this, [this] { m_bfnBezug = DCBfnBezug->boundText(); });

    btnAktualisieren->setGeometry(Twips::rect(1920, 2040, 735, 375));
    btnDelete->setGeometry(Twips::rect(2760, 2040, 735, 375));
    btnAdd->setGeometry(Twips::rect(3600, 2040, 735, 375));
    btnAdd->setToolTip(QStringLiteral("Neuen Datensatz anlegen"));
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Keeps the button from becoming the dialog's default, so Enter in a list does not cancel.
    btnCancel->setAutoDefault(false);
    // Same place as btnAdd: Form_Load() hides btnAdd when it shows btnCancel, so the two must not
    // be made visible together.
    btnCancel->setGeometry(Twips::rect(3600, 2040, 735, 375));
    btnCancel->setVisible(false);
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancel_Click(); });
    btnAnfang->setToolTip(QStringLiteral("Zum ersten Datensatz"));
    btnZurueck->setToolTip(QString::fromUtf8("Einen Datensatz zurück"));
    btnVor->setToolTip(QStringLiteral("Einen Datensatz vor"));
    btnEnde->setToolTip(QStringLiteral("Zum letzten Datensatz"));
    // The four navigation buttons share one spot because Form_Load() hides them all; the window
    // deals with a single relation.
    for (QPushButton *b : {btnAnfang, btnZurueck, btnVor, btnEnde})
        b->setGeometry(Twips::rect(0, 600, 615, 375));
}

frmStrat::~frmStrat() = default;

// The entry with AuswahlID 0 is let in whatever its type, since leseDaten() selects "0" for a row
// without a kind. The brackets keep the OR from loosening the type condition.
void frmStrat::fillDCBezugArt()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub fillDCBezugArt()"));
    scope.step([&] {
        Recordset kinds = Navigation::executeSQL(
            QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM TbAuswahl WHERE "
                           "(AuswahlTypNr = 12 AND AuswahlNr IS NOT NULL) OR AuswahlID = 0 "
                           "ORDER BY AuswahlKategorie"));
        if (!kinds.isOpen())
            throw SedimoError::objectNotSet(objectName());
        DCBezugArt->setRowSource(kinds, QStringLiteral("AuswahlKategorie"),
                                 QStringLiteral("AuswahlID"));
    });
}

// The order counts: the IDs are read first, both lists are filled before a record is shown, and
// the recordset is open before btnAdd_Click() or showRecord() use it.
void frmStrat::Form_Load()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub Form_Load()"));
    m_ownID = Navigation::gotoID().trimmed();
    const qint32 own = m_ownID.toInt();
    const qint32 relation = Navigation::gotoSubID();
    fillDCBezugArt();
    scope.step([&] { initializeButtons(); });
    scope.step([&] {
        // Leaves the own feature out, because a feature cannot be related to itself. Feature 7 of
        // excavation 3 gets the other features of excavation 3.
        Recordset features = Navigation::executeSQL(
            QStringLiteral("SELECT BfnID, BfnNr FROM tbBefund WHERE BfnAsgnr = ? AND BfnID <> ? "
                           "ORDER BY Sort1, Sort2, Sort3, BfnID"),
            QVariantList{Navigation::getBfnAsg(own), own});
        if (!features.isOpen())
            throw SedimoError::objectNotSet(objectName());
        DCBfnBezug->setRowSource(features, QStringLiteral("BfnNr"), QStringLiteral("BfnID"));
    });
    // The relations of the own feature are all the window reaches: its own
    // rows, the counter-rows pointing at it, and the row it is to show. The
    // table holds those of every excavation.
    scope.step([&] {
        // With feature 7 and relation 42 this reads WHERE StratBfnID = 7 OR StratBezugBfnID = 7 OR
        // StratID = 42. The second condition is needed so that deleteOppositeStrat() can find
        // counter-rows through the same recordset.
        rs = Module1::openMyDatabase(QStringLiteral("tbStrat"), false,
                                     QStringLiteral("WHERE StratBfnID = ") + QString::number(own) +
                                         QStringLiteral(" OR StratBezugBfnID = ") +
                                         QString::number(own) + QStringLiteral(" OR StratID = ") +
                                         QString::number(relation),
                                     QStringLiteral("ORDER BY StratID"));
        if (!rs.isOpen())
            throw SedimoError::objectNotSet(objectName());
        rs.setFilter(QString());
    });
    scope.step([&] {
        m_ownNumber = Navigation::bfnNrSuchen(m_ownID, 2);
        lblBfnNr->setText(m_ownNumber);
    });
    for (QPushButton *b : {btnAnfang, btnZurueck, btnVor, btnEnde})
        b->setVisible(false);
    btnDelete->setEnabled(false);
    btnCancel->setVisible(false);
    scope.step([&] {
        // Whether the table holds any relation at all, without reading it.
        Recordset any = Navigation::executeSQL(
            QStringLiteral("SELECT CASE WHEN EXISTS (SELECT StratID FROM tbStrat) THEN 1 ELSE 0 "
                           "END AS AnyRelation"));
        if (!any.isOpen())
            throw SedimoError::objectNotSet(objectName());
        const bool tableEmpty = any.isEOF() || any.field(0).toLong() == 0;
        any.close();
        // An empty table leads to a new relation even when none was asked for. The return leaves
        // just this step, so showRecord() below still runs and shows the pending row.
        if (tableEmpty) {
            btnAdd_Click();
            return;
        }
        // The request for a new relation is used up here, so that it does not carry over to the
        // next window that reads it.
        if (own != 0 && Navigation::gotoNew()) {
            btnAdd_Click();
            Navigation::setGotoNew(false);
            return;
        }
        // Moving to the first row needs at least one row, and starting there lets the search cover
        // the whole set.
        if (rs.recordCount() > 0) {
            rs.moveFirst();
            rs.find(QStringLiteral("StratID = ") + QString::number(relation));
        }
        // A stored relation is shown with both lists locked. It can be deleted or left, and
        // btnCancel takes the place of btnAdd.
        btnAktualisieren->setVisible(true);
        DCBezugArt->setEnabled(false);
        DCBfnBezug->setEnabled(false);
        btnAdd->setVisible(false);
        btnDelete->setEnabled(true);
        btnCancel->setVisible(true);
    });
    scope.step([&] { showRecord(); });
}

// Relies on Form_Load() having looked up m_ownNumber; the number is appended to the caption
// already set.
void frmStrat::Form_Activate()
{
    setWindowTitle(windowTitle() + QStringLiteral(" zu Befund Nr : ") + m_ownNumber);
}

// Fills the lists from the current or pending row. A missing related feature or kind selects "0",
// which is the normal case for a new relation.
bool frmStrat::leseDaten()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function leseDaten() As Boolean"));
    scope.step([&] {
        if (!onRowOrAdding(rs))
            throw SedimoError::objectNotSet(objectName());
        const QString related = storedText(rs, "StratBezugBfnID");
        DCBfnBezug->setBoundText(related.isEmpty() ? QStringLiteral("0") : related);
        const QString kind = storedText(rs, "StratAuswahlID");
        DCBezugArt->setBoundText(kind.isEmpty() ? QStringLiteral("0") : kind);
    });
    return true;
}

// Returns true when the save must be refused, after telling the user why. The own feature as
// target comes first and gets the duplicate message, then blank lists, then a relation that
// already exists. Text matching no entry is not refused here; btnAktualisieren_Click() handles it
// with its own question.
bool frmStrat::checkDoubleData()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Function checkDoubleData() As Boolean"));
    bool refuse = false;
    scope.step([&] {
        if (!m_bfnBezug.isEmpty() && m_bfnBezug == m_ownID) {
            duplicateMessage();
            refuse = true;
            return;
        }
        if (DCBezugArt->text().isEmpty() || DCBfnBezug->text().isEmpty()) {
            DialogService::msgBox(QString::fromUtf8("Bitte alle Felder ausfüllen."),
                                  MsgStyle::Information, QStringLiteral("Achtung"));
            refuse = true;
            return;
        }
        const QString storedKind = storedText(rs, "StratAuswahlID");
        const QString storedRelated = storedText(rs, "StratBezugBfnID");
        const bool isNew = storedKind.isEmpty() || storedRelated.isEmpty();
        // An unchanged stored relation must skip the query, or it would find its own row and be
        // refused as a duplicate. Stored kind 3 and feature 9 with the same two chosen gives false
        // for both flags.
        const bool changed = m_bezugArt != storedKind || m_bfnBezug != storedRelated;
        if (!(isNew || changed) || Navigation::isEmptyValue(FieldValue(m_bezugArt)) ||
            Navigation::isEmptyValue(FieldValue(m_bfnBezug)) || !DCBezugArt->isMatched() ||
            !DCBfnBezug->isMatched())
            return;
        // Looks in one direction: for feature 7, kind 3 and related feature 9 it seeks the row (7,
        // 3, 9). The counter-row belongs to feature 9 and so does not match.
        Recordset found = Navigation::executeSQL(
            QStringLiteral("SELECT StratID FROM tbStrat WHERE StratBfnID = ? AND "
                           "StratAuswahlID = ? AND StratBezugBfnID = ?"),
            QVariantList{m_ownID.toInt(), m_bezugArt.toInt(), m_bfnBezug.toInt()});
        if (!found.isOpen())
            throw SedimoError::objectNotSet(objectName());
        const bool exists = !found.isEOF();
        found.close();
        if (exists) {
            duplicateMessage();
            refuse = true;
        }
    });
    return refuse;
}

// Puts the two choices into the row's fields without storing the row; that is left to
// Navigieren(). It repeats the checks itself, so they also hold for a caller that has not made
// them. False means a refusal, a missing choice or a failed write.
bool frmStrat::SchreibeDaten()
{
    if (checkDoubleData())
        return false;
    if (Navigation::isEmptyValue(FieldValue(m_bfnBezug)) ||
        Navigation::isEmptyValue(FieldValue(m_bezugArt)))
        return false;
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function schreibeDaten() As Boolean"));
    bool written = false;
    scope.step([&] {
        rs.setValue(QStringLiteral("StratBezugBfnID"), FieldValue(m_bfnBezug.toInt()));
        rs.setValue(QStringLiteral("StratAuswahlID"), FieldValue(m_bezugArt.toInt()));
        written = true;
    });
    return written;
}

// Starts a new relation, or withdraws one that is pending. If UpdateModus was set before the call
// and is clear afterwards, the addition was given up and the window closes.
void frmStrat::btnAdd_Click()
{
    if (!rs.isOpen())
        return;
    const bool wasPending = UpdateModus;
    // The window may be gone when Navigieren() returns, so the pointer is tested before any member
    // is read. The inner block ends the error scope before the window closes.
    QPointer<frmStrat> alive(this);
    {
        ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnAdd_Click()"));
        scope.step([&] { Navigation::Navigieren(QStringLiteral("btnAdd"), rs, *this); });
    }
    if (alive && wasPending && !UpdateModus)
        closeWindow();
}

void frmStrat::btnAktualisieren_Click()
{
    {
        ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnAktualisieren_Click()"));
        if (!scope.step([&] {
                Module1::checkDataComboMatch(DCBezugArt, m_bezugArt);
                Module1::checkDataComboMatch(DCBfnBezug, m_bfnBezug);
            }))
            return;
    }
    // The user has already seen the reason, so the window just stays open for another try.
    if (checkDoubleData())
        return;
    if (Navigation::isEmptyValue(FieldValue(m_bezugArt)) ||
        Navigation::isEmptyValue(FieldValue(m_bfnBezug)) || !DCBezugArt->isMatched() ||
        !DCBfnBezug->isMatched()) {
        const int answer = DialogService::msgBox(
            QString::fromUtf8("Eines der Felder ist nicht korrekt ausgefüllt.\r\nDrücken Sie OK, "
                              "um es zu wiederholen.\r\nDrücken Sie Abbrechen, um das Fenster zu "
                              "schliessen."),
            MsgStyle::OKCancel | MsgStyle::Exclamation, QStringLiteral("Hinweis"));
        // OK goes back to the lists. Cancel on a new relation runs btnAdd_Click(), which withdraws
        // the pending row; on a stored one it closes through btnCancel_Click().
        if (answer != MsgResult::OK) {
            if (UpdateModus)
                btnAdd_Click();
            else
                btnCancel_Click();
        }
        return;
    }
    if (!m_ownID.isEmpty()) {
        ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnAktualisieren_Click()"));
        if (!scope.step(
                [&] { rs.setValue(QStringLiteral("StratBfnID"), FieldValue(m_ownID.toInt())); }))
            return;
    }
    if (!SchreibeDaten())
        return;
    // Both values are taken before the save, because Navigieren() may change UpdateModus and the
    // current row. After a rollback they tell which state to restore; a new relation has no ID to
    // return to, so it gets an empty text.
    const bool adding = UpdateModus;
    const QString shownId = adding ? QString() : storedText(rs, "StratID");
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnAktualisieren_Click()"));
    // The relation, its audit row and its counter-relation are stored
    // together: a failure or a crash between them must not leave a relation
    // that only one of its two features knows.
    JointCommit together(scope, rs);
    if (!together.began())
        return;
    bool failed = false;
    Navigation::Navigieren(QStringLiteral("btnAktualisieren"), rs, *this, nullptr,
                           Navigation::defaultDeleteQuestion(), false, true, QString(), 1, 0,
                           &failed);
    bool stored = false;
    if (!failed) {
        // ID and label are read after the row is stored and before createOppositeStrat() uses the
        // same recordset for the counter-row, which can move it off this relation.
        const qint32 id = rs.field(QStringLiteral("StratID")).toLong();
        const QString label = rs.field(1).toString();
        stored = together.finish(scope, [&] {
            try {
                mHelper::writeProtokoll(QStringLiteral("tbStrat"), id, label,
                                        QStringLiteral("angelegt"));
                createOppositeStrat();
            } catch (...) {
                // A counter-row the recordset took in and the database did
                // not must not count as present when the step is repeated.
                showRelation(QString::number(id));
                throw;
            }
        });
    }
    // Covers both a failed Navigieren() and a failure in the joint step. The window stays open,
    // and m_ownID must still be set for the next try.
    if (!stored) {
        together.rollback();
        resumeAfterRollback(adding, shownId);
        return;
    }
    // The own ID is dropped just now because createOppositeStrat() needed it during the save.
    m_ownID.clear();
    Navigation::setGotoID(QString());
    closeWindow();
}

// Reads the rows afresh and goes to the given relation. With an empty ID or an empty set no search
// is made, and the position is whatever requery() leaves.
void frmStrat::showRelation(const QString &id)
{
    // A row the database refused is dropped, not written again on leaving.
    if (rs.editMode() != EditMode::None)
        rs.cancelUpdate();
    rs.requery();
    if (rs.recordCount() > 0 && !id.isEmpty()) {
        rs.moveFirst();
        rs.find(QStringLiteral("StratID = ") + id);
    }
}

void frmStrat::resumeAfterRollback(bool adding, const QString &shownId)
{
    // Nothing of the save is stored: a new relation is pending again with
    // the choices made, a stored one shows what the database holds.
    ErrPtnr::Scope restore =
        ErrPtnr::Scope::withoutEntry(objectName(), QStringLiteral("btnAktualisieren_Click"));
    restore.step([&] {
        // If the new row is still pending, the failure came before it was stored, so its fields
        // are intact and nothing has to be rebuilt.
        if (!rs.isOpen() || (adding && UpdateModus && rs.editMode() == EditMode::Add))
            return;
        showRelation(shownId);
        if (!adding)
            return;
        // The flag must be cleared first: with it still set, the row would count as pending and
        // "btnAdd" would withdraw an addition instead of starting one.
        UpdateModus = false;
        Navigation::Navigieren(QStringLiteral("btnAdd"), rs, *this);
    });
}

// Stores the same relation as seen from the other feature. If feature 7 is related to 9, the
// counter-row belongs to 9 and points back at 7.
void frmStrat::createOppositeStrat()
{
    mStrat::insertOppositeStratRow(rs, m_ownID.toInt(), m_bfnBezug.toInt(), m_bezugArt.toInt());
}

// Takes kind and related feature as arguments because the relation itself is already being deleted
// when this runs, and the lists may no longer show it.
void frmStrat::deleteOppositeStrat(qint32 kind, qint32 relatedFeature)
{
    const qint32 own = m_ownID.toInt();
    // The counter-row and its log row go together or not at all.
    std::unique_ptr<Transaction> tx = Navigation::transactionFor(rs);
    {
        // The filter object lives for this block, so the narrowed view of rs applies to the search
        // and the deletion and not to the logging below. One matching row is deleted.
        mStrat::OppositeRowsFilter counterRows(rs, own, relatedFeature, kind);
        if (rs.recordCount() > 0) {
            rs.moveFirst();
            rs.deleteCurrent();
            rs.update();
        }
    }
    // The log row is written also when the counter-row was missing: a
    // server copy may still hold it.
    mDBHelper::writeStratDeleteProtocol(relatedFeature, own, mStrat::oppositeKind(kind));
    // transactionFor() can return nothing, and then there is no transaction of its own to commit
    // here.
    if (tx)
        tx->commit();
}

void frmStrat::btnDelete_Click()
{
    qint32 kind = 0;
    qint32 related = 0;
    bool withCounter = false;
    {
        ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnDelete_Click()"));
        if (!scope.step([&] {
                // Kind and related feature are noted before anything is deleted, for the log rows
                // and the counter-row. Text that matches no entry counts as 0.
                kind = DCBezugArt->isMatched() ? m_bezugArt.toInt() : 0;
                // An opposite kind of 0 means there is no counter-relation, so the extra question
                // is skipped. A Yes deletes nothing yet; it is carried out inside the deletion
                // below.
                if (mStrat::oppositeKind(kind) != 0)
                    withCounter =
                        DialogService::msgBox(
                            QString::fromUtf8("Sie löschen einen stratigrafischen Bezug der einen "
                                              "Gegenbezug besitzt.\r\nSoll der entsprechende "
                                              "Bezug auch gelöscht werden? "),
                            MsgStyle::YesNo | MsgStyle::Question,
                            QString::fromUtf8("Löschabfrage")) == MsgResult::Yes;
                related = DCBfnBezug->isMatched() ? m_bfnBezug.toInt() : 0;
            }))
            return;
    }
    const qint32 own = m_ownID.toInt();
    // The relation, its audit and log rows and, when asked for, its
    // counter-relation with its log row are deleted in one transaction.
    const bool deleted = Navigation::Navigieren(
        QStringLiteral("btnDelete"), rs, *this, nullptr,
        QString::fromUtf8("Möchten Sie diesen stratigrafischen Bezug löschen?"), false, true,
        QStringLiteral("tbStrat"), 1, 0, nullptr, [&] {
            mDBHelper::writeStratDeleteProtocol(own, related, kind);
            if (withCounter)
                deleteOppositeStrat(kind, related);
        });
    // Without a completed deletion the window stays open on the relation.
    if (!deleted)
        return;
    closeWindow();
}

void frmStrat::btnCancel_Click()
{
    m_ownID.clear();
    Navigation::setGotoID(QString());
    closeWindow();
}

// A visible dialog gets a close event, which QDialog answers by calling reject(). A hidden one
// would not get there that way, so reject() is called directly. Both ways thus pass the same
// unload check.
void frmStrat::closeWindow()
{
    if (isVisible())
        close();
    else
        reject();
}

// Empties the shared ID and the new-record request along with the pending state and both choices,
// so that the next showing starts without leftovers.
void frmStrat::clearContext()
{
    Navigation::setGotoID(QString());
    Navigation::setGotoNew(false);
    UpdateModus = false;
    m_bezugArt.clear();
    m_bfnBezug.clear();
}

// Escape also arrives here. The unload check comes first: if it refuses, the window stays open and
// must keep its choices and context, so nothing may be cleared before it.
void frmStrat::reject()
{
    if (!unloadRequested())
        return;
    clearContext();
    QDialog::reject();
}

#include "moc_frmStrat.cpp"
