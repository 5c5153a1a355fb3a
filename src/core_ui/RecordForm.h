#pragma once

#include "core/db/Recordset.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <functional>

#include <memory>

class QComboBox;
class QHBoxLayout;
class QKeyEvent;
class QMdiSubWindow;
class ChildActivation;
class QPushButton;

// What every record window shares: its state, its recordsets, the seven
// buttons the navigation protocol switches, and the standard handling of
// those buttons around the protocol. A window supplies how it shows a
// record (leseDaten), how it checks and writes one (SchreibeDaten), and
// where it differs, the hooks below.
//
// Two ways of keeping records:
// - a list-and-record window (hasIdList) keeps the ids of its selection in
//   ID_Rs and the one record at ID_Rs's position in rs: moves run on ID_Rs,
//   and every move opens and shows that record (openRecord);
// - every other window keeps all its records in rs and moves on it.
class RecordForm
{
public:
    virtual ~RecordForm();

    // True from the start of adding a record until the add is completed,
    // cancelled or abandoned.
    bool UpdateModus = false;
    // The shown record was edited and not yet saved.
    bool contentChanged = false;
    // True while leseDaten fills the controls (their change events must not
    // mark the record as edited).
    bool isReading = false;
    // The id (first field) of the record the last completed add stored,
    // set by the protocol when it stores the record.
    FieldValue addedId;

    Recordset ID_Rs;
    Recordset rs;

    QPushButton *btnAnfang = nullptr;
    QPushButton *btnZurueck = nullptr;
    QPushButton *btnVor = nullptr;
    QPushButton *btnEnde = nullptr;
    QPushButton *btnDelete = nullptr;
    QPushButton *btnAdd = nullptr;
    QPushButton *btnAktualisieren = nullptr; // the save button, caption "OK"
    // The button that stores the edits of a stored record ("Speichern") in
    // a window that has one; without it OK stores them.
    QPushButton *btnSpeichern = nullptr;

    // The window itself.
    QWidget *formWidget() const { return m_self; }
    // One of the seven buttons by its name; null for other names.
    QPushButton *button(const QString &name) const;
    // The seven buttons in a row (first, previous, next, last, add, delete,
    // OK) for the window's layout.
    QHBoxLayout *navigationLayout() const { return m_layout; }
    // Closes the window; its unload handling runs and may keep it open.
    void unloadForm();
    // An empty window whose user may not add a record says so and closes.
    void closeEmptyWithoutRight();
    // Runs the window's load work (Form_Load) once: the window opener calls
    // it right after making the window, and a window made otherwise loads
    // when it is first shown.
    void load();
    bool isLoaded() const { return m_loaded; }

    // --- the window's own parts ---
    // Shows the current record of rs in the controls.
    virtual bool leseDaten() = 0;
    // Checks the controls and writes them into rs; false when a check
    // refused (the window said why).
    virtual bool SchreibeDaten() = 0;
    // True when the shown record may be left: without edits at once,
    // otherwise after the question. Yes stores them (storeChangedRecord):
    // when that fails the edits stay, Speichern stays enabled and the answer
    // is false. No drops what was written into the row, shows the stored
    // record again (not a new one being added) and is true; the record stays
    // marked changed until the next one is read. Speichern is disabled after
    // a stored or dropped change.
    virtual bool checkChanged();
    // Gives the six picture buttons their pictures.
    virtual void initializeButtons();

    // A new record is being added: the add button reads "Cancel".
    bool isAdding() const;
    // Set by a command that starts or finds an add and leaves the main
    // window's tool bar and output menu usable for it (the new excavation
    // from a find spot's tree): when a dialog over the window closes, they
    // are put back usable. The protocol clears it when it starts an add.
    bool frameUsableWhileAdding = false;
    // A record dialog that hid itself with its new record still pending
    // (it takes a point from the map and shows itself again): while one is
    // loaded, the main menus stay locked whichever window is active.
    static bool hiddenDialogAdding();
    // An edit of the shown record: marks it changed and offers its save
    // (enables Speichern, or shows OK in a window without it). Not while
    // the controls are being filled, nor while a new record is being added
    // (unless the window stores those with Speichern's help too).
    void markChanged() { markChanged(contentChanged); }
    // The same for a part of the record that the window tracks under a
    // mark of its own.
    void markChanged(bool &mark);
    // Before a request from elsewhere replaces the shown record: a pending
    // new record is kept (false) or dropped (true) as the user answers.
    bool leavePendingAdd();

    // --- the standard button handling (the buttons are connected to these) ---
    // First, previous, next, last: checkChanged, the protocol, then the
    // record at the new position is shown.
    virtual void moveButton_Click(const QString &name);
    // Cancels a pending add, or (after checkChanged, the write check and the
    // window's preparation) starts one.
    virtual void btnAdd_Click();
    // SchreibeDaten, then the protocol saves the record with writeWithSave;
    // afterSave runs only when they were committed.
    virtual void btnAktualisieren_Click();
    // The window's own refusal, the protocol's question and delete, then the
    // window's follow-up work and, for a list window, the list read again.
    virtual void btnDelete_Click();

    // The unload handling: true when the window may close. Asks about a
    // pending new record (and unsaved edits held in rs), closes the
    // recordsets and unlocks the main window.
    bool unloadRequested();

    // Shows the current record of rs (leseDaten with isReading set), or
    // nothing when rs has none; contentChanged is cleared.
    void showRecord();
    // Moves ID_Rs to the row whose first column is id and shows that record;
    // false when the list has no such row (it then stays where it was).
    bool gotoListRecord(const FieldValue &id);
    // The go-to of a window that keeps all its records in rs: rs to the
    // first row whose column holds id, that record shown with the count and
    // the moving buttons enabled; "Leider nichts gefunden!" and rs back where
    // it stood when no row holds it (false then).
    bool gotoRecordOf(const QString &column, qint32 id);
    // "gehe zu" beside a chooser of records: the entry that begins with the
    // typed text chosen, the unsaved-changes question, then geheZu with the
    // entry's id and the count shown; "Leider nichts gefunden!" when no
    // entry (or one without id) matched.
    void goToChosenEntry(QComboBox *chooser, const std::function<void(qint32)> &geheZu);
    // The go-to's move: ID_Rs to the row whose column (the first one when
    // "") holds id, without opening the records it passes, and that record
    // opened into rs. A record another user deleted meanwhile opens nothing:
    // the list goes back to the row it stood on and that record is opened
    // again, as when no row holds id; false then. The record is not shown.
    bool openListRecordOf(const FieldValue &id, const QString &column = QString());
    // Another window or command of this program stored the record of table
    // with this id (RowWrites). A window showing it without unsaved edits
    // reads and shows it again at once; one with edits keeps them, and its
    // next save stores what it changed over the newer row (the other
    // window's columns stay), then shows the record as stored.
    void rowWrittenElsewhere(const QString &table, const QVariant &id);

    // Reads ID_Rs again; goes to the row of id when it is there, otherwise
    // to the same position (or the last row). Closes the window when the
    // list is empty.
    void reReadList(const FieldValue &id = FieldValue());

protected:
    // self: the window (the subclass of QWidget or QDialog that is this
    // record form); the buttons are created as its children.
    explicit RecordForm(QWidget *self);

    // A list-and-record window; set before the list is first opened.
    bool hasIdList = false;
    // Takes a new id list (list-and-record windows), shows its first record.
    void setIdList(const Recordset &list);
    // Runs moves of ID_Rs (a requery, a search) without opening or showing
    // the records it passes; the list's moves open records again afterwards.
    void moveIdListQuietly(const std::function<void()> &moves);

    // Speichern's work on a stored record: the window's writer, then in one
    // transaction LastChange and the row, storeWithRecord and the
    // "geändert" audit row for auditTable (none for ""), then the row read
    // back (not on the server). A refused or failed store keeps the edits in
    // the controls, the record marked changed and Speichern enabled; false
    // when nothing was stored.
    bool storeEdits(const QString &auditTable);
    // What the window stores together with a changed row, in its
    // transaction.
    virtual void storeWithRecord() {}
    // The one unsaved-changes question ("... geändert, aber nicht
    // gespeichert" and how to answer), with the window's own first line
    // where it asks about a part of its record; the answer (MsgResult).
    int askToSaveChanges(const QString &firstLine = QString()) const;
public:
    // The text of that question, for a window that asks it without being a
    // record form.
    static QString unsavedChangesText(const QString &firstLine = QString());
    // The question before a changed name is stored ("Änderung Name": is it
    // meant, or should a new record be added?); true for OK. A window that
    // calls its name otherwise gives its own first line and title.
    static bool renameConfirmed(const QString &firstLine = QString(),
                                const QString &title = QString());
protected:
    // Unsaved edits of the shown record that checkChanged asks about.
    virtual bool hasUnsavedEdits() const { return contentChanged; }
    // Yes to the question: stores the edits; false when that refused or
    // failed. By default a new record is stored by OK, a stored one by
    // Speichern's work with the audit table of a change, and in a window
    // without Speichern by OK.
    virtual bool storeChangedRecord();
    // The audit table of a change stored by the question ("" for none).
    virtual QString changeAuditTable() const { return QString(); }
    // Cancels what was written into r and not stored (a new record being
    // added stays); the controls keep showing the edits.
    static void dropPendingEdit(Recordset &r);
    // After a store that reached nothing: what was written into r is
    // dropped, or a row whose update was rolled back is read back as the
    // database holds it.
    static void undoFailedStore(Recordset &r);
    // No to the question: the edits of the shown record are not stored.
    virtual void dropPendingEdits() { dropPendingEdit(rs); }
    // True while a new record's typing marks it changed (its Speichern then
    // stores it by OK).
    bool marksWhileAdding = false;

    // --- load, activation and keys ---
    // The window's load work: opening its recordsets, filling its lists,
    // showing its first record. Runs once, before the window is first shown.
    virtual void Form_Load() {}
    // Runs each time the window really becomes the active one. A window in
    // the window area: when the area's active child changes to it, not when
    // a modal dialog over it closes nor when the program gets the focus back
    // (the same child stays active then). A dialog: each time it is shown.
    virtual void Form_Activate() {}
    // The main window's entries that belong to this window while it is the
    // active one ("Werte übernehmen" is off by default). Put back, with the
    // add lock of the main menus and the tool bar, when the window area's
    // active child is this window again without a change of window: a modal
    // dialog over it may have set them for itself and left them so.
    virtual void ownMainMenus();
    // Key preview: sees every key press and release meant for a control of
    // the window before that control does. The key passes on to the
    // control unless this returns true.
    virtual bool previewKey(QKeyEvent *event)
    {
        Q_UNUSED(event)
        return false;
    }
    // Ctrl+N and Ctrl+S of a key press while adding is allowed (the add
    // button enabled, also when hidden): N as a click on add, S confirms a
    // new record (OK) or runs save for the shown one. True for either key.
    bool addOrSaveKey(QKeyEvent *event, const std::function<void()> &save);

    // --- hooks ---
    // The updatable one-record recordset of the record with this id; an
    // empty id asks for an empty one to add into. List-and-record windows
    // must supply it.
    virtual Recordset openRecord(const FieldValue &id);
    // The write check before an add; the window shows its own message.
    virtual bool mayWrite() { return true; }
    // Prepares the controls for a new record (before the protocol adds it).
    virtual void prepareNewRecord() {}
    // The window's own refusal of a delete (dependent records); it shows
    // its own message.
    virtual bool mayDelete() { return true; }
    virtual QString deleteQuestion() const;
    // The recordsets whose current rows the window shows, each with its
    // table's key as first column: rs by default.
    virtual QList<Recordset *> shownRecordsets() { return {&rs}; }
    // Shows the record again as the database now holds it, after another
    // window wrote it: showRecord, and in a window that lists rows of the
    // record beside its fields, those lists too.
    virtual void showStoredRecord() { showRecord(); }
    // A second recordset whose current row goes with the record; none by
    // default.
    virtual Recordset *linkedRecordset() { return nullptr; }
    // Another window announced the write of a record (RowWrites) that the
    // window may show apart from its recordsets (a tab over a table of its
    // own); runs before the shown recordsets are compared.
    virtual void rowWrittenBesides(const QString &table, const QVariant &id)
    {
        Q_UNUSED(table)
        Q_UNUSED(id)
    }
    // The audit table of a delete ("" for none), the field that labels the
    // record there, and the user shown with the last change after a move.
    virtual QString auditTable() const { return QString(); }
    virtual qint16 auditNameField() const { return 1; }
    virtual qint32 lastEditor() const { return 0; }
    // What the window stores with the record OK writes (its own
    // "angelegt"/"geändert" audit row, rows that belong to the record), in
    // the transaction of the row, rs on the stored row: added tells a new
    // record from a change. When it throws, nothing is stored.
    virtual void writeWithSave(bool added) { Q_UNUSED(added) }
    // After the record and what goes with it were committed: the window's
    // follow-up (lists, controls); added as for writeWithSave.
    virtual void afterSave(bool added) { Q_UNUSED(added) }
    // Inside the delete's transaction, with the record of id and its audit
    // row: the rows that go with it (dependent rows, the deletion log).
    // When it throws, nothing is deleted.
    virtual void writeWithDelete(const FieldValue &id) { Q_UNUSED(id) }
    // Whether the window asks checkChanged before it closes.
    virtual bool checkChangedOnClose() const { return false; }
    // The title of the unsaved-changes question (the window's caption by
    // default).
    virtual QString changedTitle() const;

private:
    void onListMoved();
    void watchIdList();

    friend class RecordFormEvents;
    friend class RecordFormKeyPreview;
    // The first showing: load, then the activation of a dialog, or the
    // watch of the window area's active child.
    void onShown();
    void onFrameActivated();
    // The main window's menus and tool bar as this active window needs them.
    void restoreMainMenus();
    // Enter while the protocol made OK the default button of a window in
    // the window area (QDialog does this itself); true when OK was pressed.
    bool pressDefaultButton(QKeyEvent *event);
    void runHook(const char *procName, const std::function<void()> &hook);

    // After a save: the record as stored, where another window's write was
    // taken under the edits (rowWrittenElsewhere).
    void showNewerRowAfterSave();

    QWidget *m_self;
    QHBoxLayout *m_layout = nullptr;
    bool m_loaded = false;
    // Another window stored a shown row while the window held edits.
    bool m_newerRowTaken = false;
    // Whether this window is the window area's active child.
    std::unique_ptr<ChildActivation> m_activation;
};

// A record window in the main window's window area.
class RecordWindow : public QWidget, public RecordForm
{
    Q_OBJECT
public:
    explicit RecordWindow(QWidget *parent = nullptr);
    ~RecordWindow() override;

protected:
    void closeEvent(QCloseEvent *event) override;
};

// A modal record dialog (the assignment dialogs): closing, Escape and
// Cancel all pass the unload handling.
class RecordDialog : public QDialog, public RecordForm
{
    Q_OBJECT
public:
    explicit RecordDialog(QWidget *parent = nullptr);
    ~RecordDialog() override;

    void reject() override;
};
