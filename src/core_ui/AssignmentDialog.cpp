/*
 * Runs the dialog that links one context record to a record picked from a list; a LinkKind
 * supplies the names of the link table and its columns, so one class serves several kinds of link.
 * Form_Load reads the links of the context record and either starts a new link or shows a stored
 * one, which can be deleted but not edited. Adding, saving and deleting go through
 * Navigation::Navigieren, which may close the dialog; the handlers therefore watch themselves
 * through a QPointer and copy what they need beforehand. Saving and deleting also depend on
 * m_mayWrite, which Form_Load sets.
 */
#include "core_ui/AssignmentDialog.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/TextLiterals.h"
#include "core/db/Connection.h"
#include "core/db/Module1_dbconnect.h"
#include "core/db/Module1_rights.h"
#include "core/db/Navigation_records.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mDBHelper_delprot.h"
#include "core/db/mHelper_protokoll.h"
#include "core_ui/AutoCompleteComboBoxModule.h"
#include "core_ui/Navigation_forms.h"
#include "core_ui/Navigation_protocol.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/Twips.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>

AssignmentDialog::AssignmentDialog(const LinkKind &kind, QComboBox *list, QWidget *parent)
    : RecordDialog(parent)
    , m_list(list)
    , m_kind(kind)
{
    // With CustomizeWindowHint only the hints named here apply, so the title bar has no close
    // button and the user leaves through the dialog's own buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The choice list takes only texts that begin one of its entries.
    m_list->setParent(this);
    m_list->setEditable(true);
    // Keeps a typed text from becoming an entry of its own, which would have no ID behind it.
    m_list->setInsertPolicy(QComboBox::NoInsert);
    AutoCompleteComboBoxModule::attachTypeAhead(m_list);

    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Push buttons in a QDialog are auto-default, so Enter could otherwise press Cancel.
    btnCancel->setAutoDefault(false);
    btnCancel->setToolTip(QStringLiteral("Abbrechen"));
    btnCancel->setVisible(false);
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancel_Click(); });
    btnAdd->setToolTip(QStringLiteral("Abbrechen"));
    btnAnfang->setToolTip(QStringLiteral("Zum ersten Datensatz"));
    btnZurueck->setToolTip(u("Einen Datensatz zurück"));
    btnVor->setToolTip(QStringLiteral("Einen Datensatz vor"));
    btnEnde->setToolTip(QStringLiteral("Zum letzten Datensatz"));
}

AssignmentDialog::~AssignmentDialog() = default;

// The order of the steps matters: the query needs the context ID, the choice of mode needs the
// rows, and the right is applied after the mode has set the buttons.
void AssignmentDialog::Form_Load()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub Form_Load()"));
    m_contextID = readContextID();
    // Only the context record's rows: the link tables grow with every
    // feature of every excavation.
    scope.step([&] {
        // For context 42 and kind 3 the condition reads: contextColumn = 42 AND kindColumn = 3. A
        // null kindColumn drops the second half. The values are integers, so they need no quoting.
        QString where = QStringLiteral("WHERE ") + QLatin1String(m_kind.contextColumn)
                        + QStringLiteral(" = ") + QString::number(m_contextID);
        if (m_kind.kindColumn)
            where += QStringLiteral(" AND ") + QLatin1String(m_kind.kindColumn)
                     + QStringLiteral(" = ") + QString::number(linkKindValue());
        rs = Module1::openMyDatabase(QLatin1String(m_kind.linkTable), false, where,
                                     QLatin1String(m_kind.order));
    });
    scope.step([&] { fillLabels(); });
    // The list is filled either here or after the mode is set, as fillsListAfterMode decides.
    if (!fillsListAfterMode())
        scope.step([&] { fillChoiceList(); });
    for (QPushButton *b : {btnAnfang, btnEnde, btnVor, btnZurueck})
        b->setVisible(false);
    btnDelete->setEnabled(false);
    btnCancel->setVisible(false);
    scope.step([&] {
        // An empty link table leads to a new link before anything else is looked at. Next comes a
        // request for a new link, which counts only with a context record; in the remaining cases
        // a stored link is shown.
        if (noLinkAtAll()) {
            startNewLink();
            return;
        }
        if (m_contextID != 0 && Navigation::gotoNew()) {
            startNewLink();
            // The request is used up here, so the next dialog does not start a new link because of
            // it.
            Navigation::setGotoNew(false);
            return;
        }
        // The search starts at the first row and looks for the chosen record that linkToShow
        // names.
        if (rs.isOpen() && rs.recordCount() > 0) {
            rs.moveFirst();
            rs.find(QLatin1String(m_kind.choiceColumn) + QStringLiteral(" = ")
                    + QString::number(linkToShow()));
        }
        enterShowingMode();
    });
    if (fillsListAfterMode())
        scope.step([&] { fillChoiceList(); });
    scope.step([&] {
        m_mayWrite = Module1::isUserAllowedToWrite(m_kind.right, rightsExcavation());
    });
    // Has to follow enterShowingMode, which enables btnDelete; the other way round a user without
    // the right would see the button enabled.
    applyRight();
    scope.step([&] { showRecord(); });
}

bool AssignmentDialog::noLinkAtAll()
{
    // Whether the link table holds any row at all, without reading it.
    Recordset any = Navigation::executeSQL(
        QStringLiteral("SELECT CASE WHEN EXISTS (SELECT ") + QLatin1String(m_kind.contextColumn)
        + QStringLiteral(" FROM ") + QLatin1String(m_kind.linkTable)
        + QStringLiteral(") THEN 1 ELSE 0 END AS AnyLink"));
    // A failed query must not pass for an empty table, which would start a new link.
    if (!any.isOpen())
        throw SedimoError::objectNotSet(objectName());
    // The query gives one row with 1 or 0; a result without a row is taken as empty too.
    const bool empty = any.isEOF() || any.field(0).toLong() == 0;
    any.close();
    return empty;
}

void AssignmentDialog::startNewLink()
{
    Navigation::Navigieren(QStringLiteral("btnAdd"), rs, *this);
}

// A stored link is not edited: the list is locked and saving is hidden, which leaves deleting and
// closing.
void AssignmentDialog::enterShowingMode()
{
    btnAktualisieren->setVisible(false);
    btnAdd->setVisible(false);
    m_list->setEnabled(false);
    btnDelete->setEnabled(true);
    btnCancel->setVisible(true);
}

// Only takes away what the mode has enabled and never enables anything, so it can be called after
// either mode.
void AssignmentDialog::applyRight()
{
    if (m_mayWrite)
        return;
    btnAktualisieren->setEnabled(false);
    btnDelete->setEnabled(false);
}

// All measures are in twips. The step of 840 is the button width of 735 plus a gap of 105, so with
// okLeft 100 the buttons start at 100, 940 and 1780.
void AssignmentDialog::placeButtons(int okLeft, int top, int navLeft, int navTop)
{
    btnAktualisieren->setGeometry(Twips::rect(okLeft, top, 735, 375));
    btnDelete->setGeometry(Twips::rect(okLeft + 840, top, 735, 375));
    // Cancel of a new link and Close of a shown one share their place.
    btnAdd->setGeometry(Twips::rect(okLeft + 1680, top, 735, 375));
    btnCancel->setGeometry(Twips::rect(okLeft + 1680, top, 735, 375));
    // All four share one place, and Form_Load hides them.
    for (QPushButton *b : {btnAnfang, btnZurueck, btnVor, btnEnde})
        b->setGeometry(Twips::rect(navLeft, navTop, 615, 375));
}

// Meaningful only where the context record is a feature, since m_contextID is looked up as BfnID.
qint32 AssignmentDialog::featureExcavation() const
{
    return Navigation::getSQLResult(QStringLiteral("BfnAsgnr"), QStringLiteral("tbBefund"),
                                    QStringLiteral("BfnID = ") + QString::number(m_contextID))
        .toInt();
}

QString AssignmentDialog::featureCaptionTail() const
{
    return QStringLiteral(" zu Befund Nr : ")
           + Navigation::bfnNrSuchen(QString::number(m_contextID), 2);
}

// The list is editable, so it can show a text that belongs to no entry; the index is then -1.
bool AssignmentDialog::choiceMatched() const
{
    return m_list->currentIndex() >= 0;
}

// 0 stands for no choice, and SchreibeDaten refuses to store it.
qint32 AssignmentDialog::chosenID() const
{
    const int index = m_list->currentIndex();
    return index < 0 ? 0 : m_list->itemData(index, Qt::UserRole).toInt();
}

void AssignmentDialog::chooseID(const FieldValue &id)
{
    // An empty value clears both the selection and the typed text, so nothing of the previous
    // record stays visible.
    if (Navigation::isEmptyValue(id)) {
        m_list->setCurrentIndex(-1);
        m_list->clearEditText();
        return;
    }
    AutoCompleteComboBoxModule::SetListIndexByItemData(m_list, id.toLong());
}

bool AssignmentDialog::leseDaten()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function leseDaten() As Boolean"));
    scope.step([&] {
        // Without a row to read from, an empty value is passed on, which clears the list.
        chooseID(onRowOrAdding(rs) ? rs.field(QLatin1String(m_kind.choiceColumn)) : FieldValue());
    });
    return false;
}

void AssignmentDialog::showDuplicateMessage()
{
    DialogService::msgBox(QStringLiteral("Sie versuchen einen Datensatz einzugeben, der schon "
                                         "existiert. "),
                          MsgStyle::OKCancel, QStringLiteral("Achtung"));
}

// True means a link to the chosen record exists already and the user has been told, so the caller
// only has to give up.
bool AssignmentDialog::checkDoubleData()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Function checkDoubleData() As Boolean"));
    bool result = false;
    scope.step([&] {
        if (m_list->currentIndex() < 0)
            return;
        const QString chosen = QString::number(chosenID());
        const FieldValue current =
            onRowOrAdding(rs) ? rs.field(QLatin1String(m_kind.choiceColumn)) : FieldValue();
        const bool currentEmpty = Navigation::isEmptyValue(current);
        // The row already holds this choice; the query below would find that very row and report
        // it as a duplicate of itself.
        if (!currentEmpty && QString::number(current.toLong()) == chosen)
            return;
        QString sql = QStringLiteral("SELECT ") + QLatin1String(m_kind.choiceColumn)
                      + QStringLiteral(" FROM ") + QLatin1String(m_kind.linkTable)
                      + QStringLiteral(" WHERE ") + QLatin1String(m_kind.contextColumn)
                      + QStringLiteral(" = ? AND ") + QLatin1String(m_kind.choiceColumn)
                      + QStringLiteral(" = ?");
        // The values follow the order of the question marks: context, choice and, if its condition
        // is added, the kind.
        QVariantList binds{m_contextID, chosenID()};
        if (m_kind.kindColumn) {
            sql += QStringLiteral(" AND ") + QLatin1String(m_kind.kindColumn)
                   + QStringLiteral(" = ?");
            binds << linkKindValue();
        }
        // Asks the table and not rs, which holds the links as they were when the dialog opened.
        Recordset found = Navigation::executeSQL(sql, binds);
        if (!found.isOpen())
            throw SedimoError::objectNotSet(objectName());
        const bool exists = !found.isEOF();
        found.close();
        if (exists) {
            showDuplicateMessage();
            result = true;
        }
    });
    return result;
}

// Puts the choice, the context and the kind into the current row without storing it. True requires
// both a chosen record and a context ID other than 0.
bool AssignmentDialog::SchreibeDaten()
{
    if (checkDoubleData())
        return false;
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function SchreibeDaten() As Boolean"));
    bool result = false;
    scope.step([&] {
        const qint32 chosen = chosenID();
        rs.setValue(QLatin1String(m_kind.choiceColumn), FieldValue(chosen));
        result = chosen != 0;
    });
    scope.step([&] {
        if (m_contextID == 0) {
            result = false;
            return;
        }
        rs.setValue(QLatin1String(m_kind.contextColumn), FieldValue(m_contextID));
        if (m_kind.kindColumn)
            rs.setValue(QLatin1String(m_kind.kindColumn), FieldValue(linkKindValue()));
        // Comes last, when context and kind are already in the row.
        afterContextWritten();
    });
    return result;
}

// In a new link this button is the way to cancel. The dialog closes afterwards unless a new link
// is still pending.
void AssignmentDialog::btnAdd_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnAdd_Click()"));
    QPointer<AssignmentDialog> alive(this);
    scope.step([&] { Navigation::Navigieren(QStringLiteral("btnAdd"), rs, *this); });
    if (!alive)
        return;
    // The protocol closed the dialog itself when no link of the context
    // record remains.
    if (rs.isOpen() && !isAdding() && isVisible())
        close();
}

// The checks go from cheap to costly: right and mode, a matched entry, then the query for
// duplicates in SchreibeDaten. Only after them is the link inserted, the protocol run and the
// dialog closed.
void AssignmentDialog::btnAktualisieren_Click()
{
    if (!m_mayWrite || !UpdateModus)
        return;
    if (!choiceMatched()) {
        const int answer = DialogService::msgBox(
            missingChoiceText(), MsgStyle::OKCancel | MsgStyle::Exclamation, u("Hinweis"));
        // OK leaves the user at the list for another try; any other answer cancels the new link.
        if (answer != MsgResult::OK)
            btnAdd_Click();
        return;
    }
    if (!SchreibeDaten())
        return;
    // The link and its audit row reach the database together. The audit row
    // names the link by its first column (the context record) and the text
    // of its second (the chosen record), or by the stored row's own columns.
    const LinkKind kind = m_kind;
    // Reads members of the dialog, so it may run only while the dialog exists. It is called here
    // after the insert, or handed to the protocol if the insert failed.
    const auto writeAudit = [this, kind] {
        qint32 auditID = m_contextID;
        QString auditLabel = QString::number(chosenID());
        if (kind.auditByRowColumns) {
            auditID = rs.field(0).toLong();
            auditLabel = rs.field(1).toString();
        }
        mHelper::writeProtokoll(QLatin1String(kind.linkTable), auditID, auditLabel,
                                QStringLiteral("angelegt"));
    };
    // The check above and this insert are two statements; the table's key
    // refuses a link that another user stored in between, and that refusal
    // reads as the duplicate it is. Any other failure is met again by the
    // protocol's save below, which reports it.
    bool inserted = false;
    // Keeps the unsaved values of the row, so that after a failed insert the row is pending again
    // and can be saved once more.
    const std::shared_ptr<const Recordset::PendingWrite> pending = rs.pendingWrite();
    try {
        std::unique_ptr<Transaction> tx = Navigation::transactionFor(rs);
        rs.setValue(QStringLiteral("LastChange"), FieldValue(Navigation::lastChangeNow()));
        rs.update();
        // Follows update(), because the text may be taken from columns of the stored row.
        writeAudit();
        // tx can be null, in which case there is nothing to commit. An exception destroys tx
        // before the handlers below run.
        if (tx)
            tx->commit();
        inserted = true;
    } catch (const SedimoError &e) {
        rs.restorePending(pending);
        // The user stays in the dialog with the new link still pending and can choose another
        // record.
        if (e.dbFailure() == DbFailure::Duplicate) {
            showDuplicateMessage();
            return;
        }
    } catch (...) {
        rs.restorePending(pending);
        throw;
    }
    // The protocol may close the dialog: what follows needs nothing of it.
    QPointer<AssignmentDialog> alive(this);
    bool failed = false;
    // If the link is already inserted, an empty function is passed, so the audit row is not
    // written a second time; otherwise the protocol gets writeAudit for its own save.
    const bool stored = Navigation::Navigieren(
        QStringLiteral("btnAktualisieren"), rs, *this, nullptr,
        Navigation::defaultDeleteQuestion(), true, true, QString(), 1, 0, &failed, {},
        inserted ? std::function<void()>() : std::function<void()>(writeAudit));
    // A link that reached the table is stored, whatever the protocol's
    // second write of its time stamp met.
    if (!inserted && (failed || !stored))
        return;
    if (kind.refreshesFeature)
        refreshFeatureWindow();
    // The pointer turns null when the dialog is deleted, so members are reached only while they
    // exist.
    if (alive)
        afterLinkStored();
    if (alive && isVisible())
        close();
}

QString AssignmentDialog::deleteText() const
{
    return u("Möchten Sie diesen Bezug löschen?");
}

void AssignmentDialog::btnDelete_Click()
{
    if (!m_mayWrite)
        return;
    // Read before the deletion, after which the row can no longer supply them for the log.
    qint32 contextValue = 0;
    qint32 choiceValue = 0;
    QString guid;
    {
        ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnDelete_Click()"));
        // If one of the values cannot be read, nothing is deleted, as the log entry would be
        // incomplete.
        if (!scope.step([&] {
                contextValue = rs.field(QLatin1String(m_kind.contextColumn)).toLong();
                choiceValue = rs.field(QLatin1String(m_kind.choiceColumn)).toLong();
                if (m_kind.guidInDeletionLog)
                    guid = rs.field(QStringLiteral("mGUID")).toString();
            }))
            return;
    }
    const LinkKind kind = m_kind;
    // A kind may log its deletions under another table name; null means the link table itself.
    const QString auditTable = QLatin1String(kind.deleteAuditTable ? kind.deleteAuditTable
                                                                   : kind.linkTable);
    const qint32 relation = linkKindValue();
    QPointer<AssignmentDialog> alive(this);
    // The context record is the first id, the chosen record the second.
    Navigation::Navigieren(QStringLiteral("btnDelete"), rs, *this, nullptr, deleteText(), true,
                           true, auditTable, 1, 0, nullptr, [&] {
                               // Uses only the local values read above, none from the row being
                               // deleted.
                               mDBHelper::writeDeleteProtocol(auditTable, contextValue,
                                                              choiceValue, guid,
                                                              QStringLiteral("-"),
                                                              QStringLiteral("-"), relation);
                           });
    if (kind.refreshesFeature)
        refreshFeatureWindow();
    if (alive && isVisible())
        close();
}

void AssignmentDialog::btnCancel_Click()
{
    close();
}

void AssignmentDialog::reject()
{
    // A pending new link the user keeps keeps the dialog, and with it the
    // hand-over values it was opened with.
    if (!unloadRequested())
        return;
    clearContext();
    QDialog::reject();
}

// Both values are shared by all dialogs through Navigation; left in place, they would steer the
// next one that opens.
void AssignmentDialog::clearContext()
{
    Navigation::setGotoID(QString());
    Navigation::setGotoNew(false);
}

void AssignmentDialog::keyPressEvent(QKeyEvent *event)
{
    // Escape closes a shown link where Close is the cancel button; it never
    // abandons a new link.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Accepted in either case, so the key does not reach QDialog, which would reject the
        // dialog and with it a new link.
        event->accept();
        // btnCancel is visible only while a stored link is shown, so its visibility tells the two
        // modes apart.
        if (m_kind.escapeCloses && btnCancel->isVisible())
            btnCancel_Click();
        return;
    }
    RecordDialog::keyPressEvent(event);
}

void AssignmentDialog::refreshFeatureWindow()
{
    // The feature window's position tree shows the feature's links; it is
    // rebuilt when a feature window is open at all.
    for (const Navigation::OpenWindow &w : Navigation::openWindows()) {
        // The content may have been deleted while its entry is still listed, hence the test for
        // null.
        QWidget *content = w.content.data();
        if (content && (content->inherits("frmBfn")
                        || content->objectName() == QLatin1String("frmBfn"))) {
            // Called by name, so this code does not need the window's class; fillMainTV has to
            // stay a slot or invokable method there, or the call does nothing but log a warning.
            QMetaObject::invokeMethod(content, "fillMainTV");
            return;
        }
    }
}

#include "moc_AssignmentDialog.cpp"
