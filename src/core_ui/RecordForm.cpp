#include "RecordForm.h"
#include "AutoCompleteComboBoxModule.h"
#include "ChildActivation.h"

#include "EventForwarder.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "Navigation_opener.h"
#include "Navigation_protocol.h"
#include "Navigation_status.h"
#include "core/SedimoError.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_sql.h"
#include "core/db/RowWrites.h"
#include "core/db/mHelper_protokoll.h"
#include "core/Module1_connection.h"

#include <QApplication>
#include <QComboBox>
#include <QCloseEvent>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QStyle>

namespace {

QPushButton *makeButton(QWidget *parent, const char *name)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

// Every record form alive, for the question whether a hidden dialog still
// holds a new record.
QList<RecordForm *> &liveForms()
{
    static QList<RecordForm *> forms;
    return forms;
}

// Hands every announced write to each record form alive.
void listenToRowWrites()
{
    static bool listening = false;
    if (listening)
        return;
    listening = true;
    RowWrites::setListener([](const QString &table, const QVariant &id) {
        const QList<RecordForm *> forms = liveForms();
        for (RecordForm *form : forms)
            // A form that an earlier one's reading closed is gone.
            if (liveForms().contains(form))
                form->rowWrittenElsewhere(table, id);
    });
}

// Whether the current row of r is the row of table with this key.
bool showsRow(const Recordset &r, const QString &table, const QVariant &id)
{
    if (!onRow(r) || r.editMode() == EditMode::Add || r.fieldCount() == 0)
        return false;
    if (r.fieldInfo(0).baseTable.compare(table, Qt::CaseInsensitive) != 0)
        return false;
    const FieldValue shown = r.field(0);
    if (shown.isNull() || shown.isEmpty())
        return false;
    bool okShown = false, okId = false;
    const qlonglong a = shown.toVariant().toLongLong(&okShown);
    const qlonglong b = id.toLongLong(&okId);
    return okShown && okId ? a == b : shown.toString() == id.toString();
}

} // namespace

// The window's own events that the record form answers: the first showing,
// the frame becoming the active window again, and Enter reaching the window
// unused.
class RecordFormEvents : public QObject
{
public:
    RecordFormEvents(RecordForm *form, QWidget *self) : QObject(self), m_form(form)
    {
        self->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_form->m_self)
            return false;
        if (event->type() == QEvent::Show)
            m_form->onShown();
        else if (event->type() == QEvent::WindowActivate)
            m_form->onFrameActivated();
        else if (event->type() == QEvent::KeyPress)
            return m_form->pressDefaultButton(static_cast<QKeyEvent *>(event));
        return false;
    }

private:
    RecordForm *m_form;
};

// Key preview for every record window: one filter on the application hands
// each key press and release to the record window that holds the control it
// is meant for, once, before the control sees it.
class RecordFormKeyPreview : public QObject
{
public:
    static void ensureInstalled()
    {
        static QPointer<RecordFormKeyPreview> filter;
        if (filter || !qApp)
            return;
        filter = new RecordFormKeyPreview(qApp);
        qApp->installEventFilter(filter);
    }

protected:
    explicit RecordFormKeyPreview(QObject *parent) : QObject(parent) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        if (!watched->isWidgetType())
            return false;
        auto *receiver = static_cast<QWidget *>(watched);
        auto *key = static_cast<QKeyEvent *>(event);
        // A key the first control did not use travels up to its parents as
        // the same event; the window saw it already.
        if (passingUp(receiver, key))
            return false;
        m_last = key;
        m_lastType = key->type();
        m_lastKey = key->key();
        m_lastTime = key->timestamp();
        m_lastReceiver = receiver;
        for (QWidget *w = receiver; w; w = w->parentWidget()) {
            if (auto *form = dynamic_cast<RecordForm *>(w))
                return form->previewKey(key);
            if (w->isWindow())
                break;
        }
        return false;
    }

private:
    bool passingUp(const QWidget *receiver, const QKeyEvent *key) const
    {
        return key == m_last && key->type() == m_lastType && key->key() == m_lastKey &&
               key->timestamp() == m_lastTime && m_lastReceiver && receiver != m_lastReceiver &&
               receiver->isAncestorOf(m_lastReceiver);
    }

    const QKeyEvent *m_last = nullptr;
    QEvent::Type m_lastType = QEvent::None;
    int m_lastKey = 0;
    quint64 m_lastTime = 0;
    QPointer<QWidget> m_lastReceiver;
};

RecordForm::RecordForm(QWidget *self)
    : m_self(self)
{
    liveForms().append(this);
    m_activation = std::make_unique<ChildActivation>(
        self, ChildActivation::Hooks{[this] { runHook("Form_Activate", [this] { Form_Activate(); }); },
                                     {},
                                     [this] { onFrameActivated(); }});
    new RecordFormEvents(this, self);
    RecordFormKeyPreview::ensureInstalled();
    listenToRowWrites();
    btnAnfang = makeButton(self, "btnAnfang");
    btnZurueck = makeButton(self, "btnZurueck");
    btnVor = makeButton(self, "btnVor");
    btnEnde = makeButton(self, "btnEnde");
    btnAdd = makeButton(self, "btnAdd");
    btnDelete = makeButton(self, "btnDelete");
    btnAktualisieren = makeButton(self, "btnAktualisieren");
    btnAktualisieren->setText(QStringLiteral("OK"));
    btnAktualisieren->setVisible(false);

    m_layout = new QHBoxLayout;
    m_layout->setObjectName(QStringLiteral("navigationLayout"));
    for (QPushButton *b : {btnAnfang, btnZurueck, btnVor, btnEnde, btnAdd, btnDelete,
                           btnAktualisieren})
        m_layout->addWidget(b);
    m_layout->addStretch(1);

    for (QPushButton *b : {btnAnfang, btnZurueck, btnVor, btnEnde}) {
        const QString name = b->objectName();
        QObject::connect(b, &QPushButton::clicked, self, [this, name] { moveButton_Click(name); });
    }
    QObject::connect(btnAdd, &QPushButton::clicked, self, [this] { btnAdd_Click(); });
    QObject::connect(btnAktualisieren, &QPushButton::clicked, self,
                     [this] { btnAktualisieren_Click(); });
    QObject::connect(btnDelete, &QPushButton::clicked, self, [this] { btnDelete_Click(); });
    initializeButtons();
}

RecordForm::~RecordForm()
{
    liveForms().removeOne(this);
    // Copies of the list may outlive the window; its moves must not call in.
    if (ID_Rs.isOpen())
        ID_Rs.setMoveCompleteHandler({});
    // The layout is handed to the window's own layout; one that never was
    // belongs to nobody.
    if (m_layout && !m_layout->parent())
        delete m_layout;
}

QPushButton *RecordForm::button(const QString &name) const
{
    for (QPushButton *b : {btnAnfang, btnZurueck, btnVor, btnEnde, btnDelete, btnAdd,
                           btnAktualisieren}) {
        if (b && b->objectName() == name)
            return b;
    }
    return nullptr;
}

void RecordForm::unloadForm()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(m_self->parentWidget()))
        sub->close();
    else
        m_self->close();
}

void RecordForm::closeEmptyWithoutRight()
{
    DialogService::msgBox(QStringLiteral("Es ist kein Datensatz vorhanden und Sie haben nicht "
                                         "die Berechtigung einen neuen anzulegen.\r\n"
                                         "Das Fenster wird geschlossen."));
    unloadForm();
}

void RecordForm::load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    runHook("Form_Load", [this] { Form_Load(); });
}

void RecordForm::runHook(const char *procName, const std::function<void()> &hook)
{
    // The hooks run from Qt's event delivery, which no exception may cross.
    ErrPtnr::Scope scope =
        ErrPtnr::Scope::withoutEntry(m_self->objectName(), QString::fromLatin1(procName));
    scope.step(hook);
}

void RecordForm::onShown()
{
    load();
    if (m_self->isWindow()) {
        runHook("Form_Activate", [this] { Form_Activate(); });
        return;
    }
    m_activation->watch();
}

void RecordForm::onFrameActivated()
{
    // The frame is back on the active child (a modal dialog or editor over
    // it closed, the program got the focus back): no activation, but the
    // menus are this window's again. The other children of the frame hear
    // of it too and leave the menus alone.
    auto *sub = qobject_cast<QMdiSubWindow *>(m_self->parentWidget());
    QMdiArea *area = sub ? sub->mdiArea() : nullptr;
    if (!m_activation->isActiveChild() || !area || area->activeSubWindow() != sub)
        return;
    runHook("restoreMainMenus", [this] { restoreMainMenus(); });
}

void RecordForm::restoreMainMenus()
{
    const bool adding = UpdateModus || isAdding();
    const bool locked = adding || hiddenDialogAdding();
    const bool frameUsable = adding && frameUsableWhileAdding;
    Navigation::lockMainMenus(locked);
    Navigation::enableMainToolbar(!locked || frameUsable);
    if (locked && frameUsable)
        Navigation::setMainMenuEnabled("mnuAusgabe", true);
    ownMainMenus();
}

bool RecordForm::hiddenDialogAdding()
{
    for (const RecordForm *form : liveForms()) {
        const QWidget *w = form->m_self;
        if (!form->m_loaded || !qobject_cast<const QDialog *>(w) || w->isVisible())
            continue;
        if (form->UpdateModus && form->rs.isOpen() && form->rs.editMode() == EditMode::Add)
            return true;
    }
    return false;
}

void RecordForm::ownMainMenus()
{
    Navigation::setMainMenuEnabled("mnuWerteuebernehmen", false);
}

bool RecordForm::pressDefaultButton(QKeyEvent *event)
{
    if (qobject_cast<QDialog *>(m_self))
        return false;
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    if (event->modifiers() & ~Qt::KeypadModifier)
        return false;
    QPushButton *ok = btnAktualisieren;
    if (!ok || !ok->isDefault() || !ok->isVisibleTo(m_self) || !ok->isEnabled())
        return false;
    ok->click();
    return true;
}

void RecordForm::initializeButtons()
{
    QStyle *style = m_self->style();
    btnAnfang->setIcon(style->standardIcon(QStyle::SP_MediaSkipBackward));
    btnZurueck->setIcon(style->standardIcon(QStyle::SP_MediaSeekBackward));
    btnVor->setIcon(style->standardIcon(QStyle::SP_MediaSeekForward));
    btnEnde->setIcon(style->standardIcon(QStyle::SP_MediaSkipForward));
    btnDelete->setIcon(style->standardIcon(QStyle::SP_TrashIcon));
    Navigation::setAddButtonNormal(*this);
}

QString RecordForm::changedTitle() const
{
    return m_self->windowTitle();
}

QString RecordForm::deleteQuestion() const
{
    return Navigation::defaultDeleteQuestion();
}

bool RecordForm::isAdding() const
{
    return btnAdd && btnAdd->text() == QLatin1String("Cancel");
}

void RecordForm::markChanged(bool &mark)
{
    if (isReading || (isAdding() && !marksWhileAdding))
        return;
    mark = true;
    if (btnSpeichern)
        btnSpeichern->setEnabled(true);
    else if (btnAktualisieren)
        btnAktualisieren->setVisible(true);
}

QString RecordForm::unsavedChangesText(const QString &firstLine)
{
    return (firstLine.isEmpty() ? QStringLiteral("Sie haben den Datensatz geändert, aber nicht "
                                                 "gespeichert.")
                                : firstLine)
           + QStringLiteral("\r\nDrücken Sie Ja, um zu speichern.\r\n"
                            "Drücken Sie Nein, um die Änderungen zu verwerfen.");
}

int RecordForm::askToSaveChanges(const QString &firstLine) const
{
    return DialogService::msgBox(unsavedChangesText(firstLine),
                                 MsgStyle::YesNo | MsgStyle::Exclamation, changedTitle());
}

bool RecordForm::checkChanged()
{
    if (!hasUnsavedEdits())
        return true;
    ErrPtnr::Scope scope(m_self, QStringLiteral("Public Function checkChanged() As Boolean"));
    int answer = MsgResult::No;
    if (!scope.step([&] { answer = askToSaveChanges(); }))
        return false;
    bool result = false;
    if (answer == MsgResult::Yes) {
        scope.step([&] { result = storeChangedRecord(); });
    } else {
        // The row holds none of the edits; the controls show the stored
        // record again at once, so that no later store (after a navigation
        // that found nothing, say) writes what the user discarded. The mark
        // stays as the window left it until the next record is read.
        scope.step([&] {
            dropPendingEdits();
            if (!isAdding() && onRow(rs)) {
                const bool mark = contentChanged;
                showRecord();
                contentChanged = mark;
            }
        });
        result = true;
    }
    // Edits that could not be stored can still be saved from here.
    if (btnSpeichern)
        btnSpeichern->setEnabled(!result);
    else if (btnAktualisieren && !UpdateModus)
        btnAktualisieren->setVisible(!result);
    return result;
}

bool RecordForm::storeChangedRecord()
{
    if (isAdding() || !btnSpeichern) {
        btnAktualisieren_Click();
        return !isAdding() && !contentChanged;
    }
    return storeEdits(changeAuditTable());
}

void RecordForm::dropPendingEdit(Recordset &r)
{
    if (r.isOpen() && !(r.isBOF() && r.isEOF()) && r.editMode() == EditMode::InProgress)
        r.cancelUpdate();
}

void RecordForm::undoFailedStore(Recordset &r)
{
    if (r.editMode() == EditMode::InProgress)
        r.cancelUpdate();
    else if (onRow(r))
        r.resync(AffectRecords::Current);
}

bool RecordForm::leavePendingAdd()
{
    if (!isAdding())
        return true;
    if (Navigation::pendingAddQuestion() == MsgResult::Yes)
        return false;
    QPointer<QWidget> alive(m_self);
    // The window's own cancelling: it shows the record it showed before, or
    // closes when it had none (its recordset is released then).
    btnAdd_Click();
    return alive && !isAdding() && rs.isOpen();
}

void RecordForm::rowWrittenElsewhere(const QString &table, const QVariant &id)
{
    if (!m_loaded)
        return;
    runHook("rowWrittenBesides", [&] { rowWrittenBesides(table, id); });
    QList<Recordset *> hit;
    for (Recordset *r : shownRecordsets())
        if (r && showsRow(*r, table, id))
            hit.append(r);
    if (hit.isEmpty())
        return;
    runHook("rowWrittenElsewhere", [&] {
        if (hasUnsavedEdits() || isAdding()) {
            for (Recordset *r : hit)
                r->takeNewerRow();
            m_newerRowTaken = true;
            return;
        }
        for (Recordset *r : hit) {
            dropPendingEdit(*r);
            r->resync(AffectRecords::Current);
        }
        showStoredRecord();
    });
}

void RecordForm::showNewerRowAfterSave()
{
    if (!m_newerRowTaken)
        return;
    runHook("showStoredRecord", [this] { showStoredRecord(); });
}

void RecordForm::showRecord()
{
    m_newerRowTaken = false;
    if (onRow(rs) || (rs.isOpen() && rs.editMode() == EditMode::Add)) {
        isReading = true;
        try {
            leseDaten();
        } catch (...) {
            isReading = false;
            throw;
        }
        isReading = false;
    }
    contentChanged = false;
}

void RecordForm::moveButton_Click(const QString &name)
{
    if (!checkChanged())
        return;
    Navigation::Navigieren(name, hasIdList ? ID_Rs : rs, *this, nullptr,
                           Navigation::defaultDeleteQuestion(), true, true, QString(), 1,
                           lastEditor());
    // A list window showed the record when its list moved.
    if (!hasIdList)
        showRecord();
}

void RecordForm::btnAdd_Click()
{
    if (isAdding()) {
        contentChanged = false;
        Navigation::Navigieren(QStringLiteral("btnAdd"), rs, *this);
        showRecord();
        return;
    }
    if (!checkChanged())
        return;
    if (!mayWrite())
        return;
    // A list window whose list is empty has no record open to add to.
    if (hasIdList && !rs.isOpen())
        rs = openRecord(FieldValue());
    prepareNewRecord();
    Navigation::Navigieren(QStringLiteral("btnAdd"), rs, *this);
    contentChanged = false;
}

void RecordForm::btnAktualisieren_Click()
{
    const bool adding = UpdateModus;
    if (!SchreibeDaten()) {
        // What the refused check had already written must not be stored by
        // the next move; the edits stay in the controls.
        dropPendingEdit(rs);
        return;
    }
    bool failed = false;
    QPointer<QWidget> alive(m_self);
    // A list window's one-record recordset read again on a server no longer
    // holds a record just added to an empty list: that is no reason to close
    // the window, its list decides.
    Navigation::Navigieren(QStringLiteral("btnAktualisieren"), rs, *this, nullptr,
                           Navigation::defaultDeleteQuestion(), !hasIdList, !hasIdList,
                           QString(), 1, 0, &failed, {}, [this, adding] { writeWithSave(adding); });
    if (!alive || failed)
        return;
    contentChanged = false;
    if (hasIdList && adding)
        reReadList(addedId);
    afterSave(adding);
    if (alive && !adding)
        showNewerRowAfterSave();
}

void RecordForm::btnDelete_Click()
{
    if (!mayDelete())
        return;
    FieldValue id;
    if (onRow(rs))
        id = rs.field(0);
    QPointer<QWidget> alive(m_self);
    const bool deleted = Navigation::Navigieren(
        QStringLiteral("btnDelete"), rs, *this, linkedRecordset(), deleteQuestion(), !hasIdList,
        !hasIdList, auditTable(), auditNameField(), 0, nullptr, [this, id] { writeWithDelete(id); });
    if (!deleted || !alive)
        return;
    if (hasIdList)
        reReadList();
    else
        showRecord();
}

bool RecordForm::addOrSaveKey(QKeyEvent *event, const std::function<void()> &save)
{
    if (event->type() != QEvent::KeyPress || !(event->modifiers() & Qt::ControlModifier)
        || !btnAdd->isEnabled())
        return false;
    if (event->key() == Qt::Key_N) {
        btnAdd_Click();
        return true;
    }
    if (event->key() != Qt::Key_S)
        return false;
    if (isAdding())
        btnAktualisieren_Click();
    else
        save();
    return true;
}

bool RecordForm::unloadRequested()
{
    if (checkChangedOnClose() && !checkChanged())
        return false;
    if (Navigation::RsUnload(rs) == 2)
        return false;
    UpdateModus = false;
    contentChanged = false;
    if (ID_Rs.isOpen())
        ID_Rs.close();
    ID_Rs = Recordset();
    return true;
}

void RecordForm::setIdList(const Recordset &list)
{
    ID_Rs = list;
    watchIdList();
    onListMoved();
    Navigation::showCountRs(ID_Rs, lastEditor());
}

void RecordForm::watchIdList()
{
    ID_Rs.setMoveCompleteHandler([this](MoveReason) { onListMoved(); });
}

void RecordForm::moveIdListQuietly(const std::function<void()> &moves)
{
    ID_Rs.setMoveCompleteHandler({});
    try {
        moves();
    } catch (...) {
        watchIdList();
        throw;
    }
    watchIdList();
}

void RecordForm::onListMoved()
{
    if (!onRow(ID_Rs)) {
        return;
    }
    rs = openRecord(ID_Rs.field(0));
    showRecord();
}

Recordset RecordForm::openRecord(const FieldValue &)
{
    throw SedimoError::invalidArgument(QStringLiteral("RecordForm"));
}

bool RecordForm::renameConfirmed(const QString &firstLine, const QString &title)
{
    return DialogService::msgBox(
               (firstLine.isEmpty() ? QString::fromUtf8("Sie haben den Namen geändert.")
                                    : firstLine) +
               QString::fromUtf8(
                   "\r\n"
                   "Wenn Sie das beabsichtigen, klicken Sie auf 'OK', wenn Sie einen neuen \r\n"
                   "Datensatz anlegen wollen, klicken Sie auf 'Abbrechen' und klicken Sie auf \r\n"
                   "die Schaltfläche 'neuen Datensatz anlegen'"),
               MsgStyle::OKCancel | MsgStyle::Information,
               title.isEmpty() ? QString::fromUtf8("Änderung Name") : title) ==
           MsgResult::OK;
}

bool RecordForm::gotoRecordOf(const QString &column, qint32 id)
{
    const QVariant mark = onRowOrAdding(rs) ? rs.bookmark() : QVariant();
    rs.moveFirst();
    if (!rs.find(column + QStringLiteral(" = ") + QString::number(id))) {
        if (mark.isValid())
            rs.setBookmark(mark);
        DialogService::msgBox(QStringLiteral("Leider nichts gefunden!"));
        return false;
    }
    showRecord();
    Navigation::showCountRs(rs, 0);
    Navigation::enableNaviButtons(*this);
    return true;
}

void RecordForm::goToChosenEntry(QComboBox *chooser, const std::function<void(qint32)> &geheZu)
{
    qint32 id = 0;
    if (!chooser->currentText().isEmpty()) {
        const qint32 index = AutoCompleteComboBoxModule::selectMatchingEntry(chooser);
        if (index >= 0)
            id = Module1::nzLong(FieldValue::fromVariant(chooser->itemData(index)));
    }
    if (!checkChanged())
        return;
    if (id == 0) {
        DialogService::msgBox(QStringLiteral("Leider nichts gefunden!"));
        return;
    }
    geheZu(id);
    if (rs.isOpen())
        Navigation::showCountRs(rs, 0);
}

bool RecordForm::gotoListRecord(const FieldValue &id)
{
    if (!ID_Rs.isOpen() || ID_Rs.recordCount() < 1)
        return false;
    const bool found = openListRecordOf(id);
    if (onRow(ID_Rs))
        showRecord();
    if (!found)
        return false;
    Navigation::enableNaviButtons(*this);
    Navigation::showCountRs(ID_Rs, lastEditor());
    return true;
}

bool RecordForm::openListRecordOf(const FieldValue &id, const QString &column)
{
    if (!ID_Rs.isOpen())
        return false;
    const QVariant mark = onRow(ID_Rs) ? ID_Rs.bookmark() : QVariant();
    auto key = [&] { return column.isEmpty() ? ID_Rs.field(0) : ID_Rs.field(column); };
    bool found = false;
    // Only the record the list lands on is opened, not every one it passes.
    moveIdListQuietly([&] {
        if (ID_Rs.recordCount() > 0)
            ID_Rs.moveFirst();
        while (onRow(ID_Rs) && !found) {
            found = key() == id;
            if (!found)
                ID_Rs.moveNext();
        }
        if (!found && mark.isValid())
            ID_Rs.setBookmark(mark);
    });
    if (found) {
        Recordset opened = openRecord(ID_Rs.field(0));
        if (onRow(opened)) {
            rs = opened;
            return true;
        }
        // Another user deleted it since the list was read: the list stands
        // on the record shown again, so that its save, move and close work
        // on that record.
        found = false;
        if (mark.isValid())
            moveIdListQuietly([&] { ID_Rs.setBookmark(mark); });
    }
    if (onRow(ID_Rs))
        rs = openRecord(ID_Rs.field(0));
    return false;
}

void RecordForm::reReadList(const FieldValue &id)
{
    if (!ID_Rs.isOpen())
        return;
    const long position = ID_Rs.absolutePosition();
    ID_Rs.requery();
    if (ID_Rs.recordCount() < 1) {
        rs = Recordset();
        unloadForm();
        return;
    }
    // A re-read after a commit or a delete is no jump: the protocol's
    // confirmation stays in the status bar.
    const QString status = Navigation::statusText(1);
    if (!id.isEmpty() && gotoListRecord(id)) {
        Navigation::setStatusText(1, status);
        return;
    }
    const long count = ID_Rs.recordCount();
    ID_Rs.setAbsolutePosition(position >= 1 && position <= count ? position : count);
    Navigation::showCountRs(ID_Rs, lastEditor());
}

RecordWindow::RecordWindow(QWidget *parent)
    : QWidget(parent)
    , RecordForm(this)
{
}

// The window's event handlers stop before its controls are freed.
RecordWindow::~RecordWindow()
{
    EventForwarder::releaseAll(this);
}

void RecordWindow::closeEvent(QCloseEvent *event)
{
    if (!unloadRequested()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

RecordDialog::RecordDialog(QWidget *parent)
    : QDialog(parent)
    , RecordForm(this)
{
}

RecordDialog::~RecordDialog()
{
    EventForwarder::releaseAll(this);
}

void RecordDialog::reject()
{
    if (unloadRequested())
        QDialog::reject();
}

bool RecordForm::storeEdits(const QString &auditTable)
{
    // Only a stored record shown can take edits: a window left without one
    // stores nothing.
    if (!onRow(rs) || rs.editMode() == EditMode::Add)
        return false;
    if (!SchreibeDaten())
        return false;
    ErrPtnr::Scope scope(m_self, QStringLiteral("Private Sub btnSpeichern_Click()"));
    bool stored = false;
    scope.step([&] {
        // The row, what the window stores with it and its audit row reach
        // the database together: one commit, and none of them without the
        // others.
        std::unique_ptr<Transaction> tx = Navigation::transactionFor(rs);
        rs.setValue(QStringLiteral("LastChange"), FieldValue(Navigation::lastChangeNow()));
        rs.update();
        storeWithRecord();
        if (!auditTable.isEmpty())
            mHelper::writeProtokoll(auditTable, rs.field(0).toLong(),
                                    rs.field(int(auditNameField())).toString(),
                                    QString::fromUtf8("geändert"));
        if (tx)
            tx->commit();
        stored = true;
    });
    if (!stored) {
        // Nothing reached the database: the row is read back as stored (in
        // a scope of its own, since the answer may have left this one), the
        // controls keep the edits, and the record stays unsaved.
        ErrPtnr::Scope reread(m_self, QStringLiteral("Private Sub btnSpeichern_Click()"));
        reread.step([&] { undoFailedStore(rs); });
        contentChanged = true;
        if (btnSpeichern)
            btnSpeichern->setEnabled(true);
        return false;
    }
    scope.step([&] {
        if (Module1::dbKind() != 2)
            rs.resync(AffectRecords::Current);
    });
    showNewerRowAfterSave();
    if (btnSpeichern)
        btnSpeichern->setEnabled(false);
    contentChanged = false;
    return true;
}

#include "moc_RecordForm.cpp"
