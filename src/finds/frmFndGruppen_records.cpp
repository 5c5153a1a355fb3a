// Record operations of the finds window: starting and cancelling an add with
// the description templates, committing a new find group or single find with
// its audit row, coordinates, map point and archive row, deleting finds with
// their dependent rows, duplicating, and the print button.
#include "frmFndGruppen.h"
#include "frmFndGruppen_zettel_queries.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Module1_rights.h"
#include "core/db/Navigation_duplicates.h"
#include "core/db/Navigation_records.h"
#include "core/db/mDBHelper_delprot.h"
#include "core/db/mDBHelper_musobj.h"
#include "core/db/mHelper_protokoll.h"
#include "core/mCreateGUID.h"
#include "core/mHelper.h"
#include "core/mStringFunctions.h"
#include "core/modInputForm.h"
#include "core_ui/DataCombo.h"
#include "core_ui/JointCommit.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_forms.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Navigation_protocol.h"
#include "core_ui/Navigation_status.h"
#include "reports/mPrint_finds.h"
#include "reports/mPrint_restoration.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTreeWidget>

namespace {

const QString &addQuestion()
{
    static const QString text = QStringLiteral("Aktuellen Datensatz löschen?");
    return text;
}

const char *const kKoordColumns[6] = {"FndKoordX",      "FndKoordY",    "FndKoordZ",
                                      "FndKoordRechts", "FndKoordHoch", "FndKoordHueNN"};

double number(const Recordset &r, const char *column)
{
    const FieldValue v = r.field(QLatin1String(column));
    return Navigation::isEmptyValue(v) ? 0.0 : v.toVariant().toDouble();
}

// A description template of the data folder, read as any text file of
// unknown origin; line breaks as they are. Empty when there is no such file.
QString readTemplate(const QString &fileName)
{
    const QString path = Module1::dbFolder() + fileName;
    if (!QFileInfo::exists(path))
        return QString();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw SedimoError(75,
                          QStringLiteral("Die Vorlage ") + fileName +
                              QStringLiteral(" kann nicht gelesen werden."),
                          QStringLiteral("frmFndGruppen"));
    const QByteArray bytes = f.readAll();
    return mStringFunctions::decodeText(bytes);
}

// The map point of a find (kind 9 group, 10 single find) at its global
// coordinates; none without shape tables or without both of Rechts/Hoch. A
// point that is not stored throws, so the find is not stored without it.
void placeMapPoint(qint32 bezID, qint32 kind, const QString &name, double rechts, double hoch,
                   double hueNN)
{
    if (!Module1::existsShapes() || rechts == 0.0 || hoch == 0.0)
        return;
    FndTicket::setMapPoint(bezID, kind, name, rechts, hoch, hueNN);
}

// The archive row of a new find; whether mGUID is given follows the database
// kind (the file database fills it by its column default).
void insertArchiveRow(qint32 fndID, qint32 fndArt)
{
    const int kind = Module1::dbKind();
    const bool withGuid = kind == 2 || (kind == 1 && fndArt == 2);
    Connection &c = *Module1::dbConnection();
    if (withGuid)
        c.execute(QStringLiteral("INSERT INTO tbArchiv (FndID, FndArt, mGUID) VALUES (?, ?, ?)"),
                  {fndID, fndArt, mCreateGUID::newGUIDString()});
    else
        c.execute(QStringLiteral("INSERT INTO tbArchiv (FndID, FndArt) VALUES (?, ?)"),
                  {fndID, fndArt});
}

void deleteShapes(Connection &c, qint32 bezID, qint32 kind)
{
    if (!Module1::existsShapes())
        return;
    // Vertices before their shapes.
    c.execute(QStringLiteral("DELETE FROM tbShapeKoordinaten WHERE EXISTS (SELECT "
                             "tbShapes.ShapeID FROM tbShapes WHERE tbShapeKoordinaten.ShapeID = "
                             "tbShapes.ShapeID AND ShapeBezID = ? AND ShapeArt = ?)"),
              {bezID, kind});
    c.execute(QStringLiteral("DELETE FROM tbShapes WHERE ShapeBezID = ? AND ShapeArt = ?"),
              {bezID, kind});
}

// The refusal of a delete of a museum object; true when the find is one.
bool museumGuard(qint32 fndID, qint32 fndArt)
{
    const qint32 musObj = mDBHelper::getMusObjID(fndID, fndArt);
    if (musObj == 0)
        return false;
    const QString first = fndArt == 1
                              ? QStringLiteral("Die Fundnummer ist als Museumsobjekt erfasst. ")
                              : QStringLiteral("Der Einzelfund ist als Museumsobjekt erfasst. ");
    const QString lines =
        first + QStringLiteral("\r\nSie müssen erst das Museumsobjekt löschen.\r\n");
    if (Module1::getUserRight(28)) {
        if (DialogService::msgBox(lines + QStringLiteral("Möchten Sie dorthin gehen?"),
                                  MsgStyle::YesNo | MsgStyle::Critical,
                                  mHelper::appTitle()) == MsgResult::Yes) {
            Navigation::checkIsThere(QStringLiteral("Museum "), false);
            // The museum window shows the object once it is opened.
            if (QPointer<QWidget> museum = Navigation::LoadNewDoc(44))
                QMetaObject::invokeMethod(museum, "geheZu", Q_ARG(qint32, musObj));
        }
    } else {
        DialogService::msgBox(lines + QStringLiteral("Wenden Sie sich an jemanden, der die "
                                                     "Berechtigung dazu hat."),
                              MsgStyle::OKOnly, mHelper::appTitle());
    }
    return true;
}

// What goes with a find when it is deleted: its own row, then the rows that
// hang on it (every "?" takes the find's id), then its map shapes.
struct FindCascade
{
    const char *table;
    const char *rowStatement;
    const char *refusal;
    std::initializer_list<const char *> dependents;
    qint32 shapeKind;
};

const FindCascade kGroupCascade{
    "tbFundGrp",
    "DELETE FROM tbFundGrp WHERE FndGrpID = ?",
    "Die Fundnummer wurde nicht gelöscht.",
    {"DELETE FROM tbFndZettelMengen WHERE FundGrpID = ?",
     "DELETE FROM tbArchiv WHERE FndID = ? AND FndArt = 1",
     "DELETE FROM tbQuellenbezug WHERE BezugID = ? AND QuellenBezugKategorie = 392"},
    9};

const FindCascade kSingleCascade{
    "tbEFund",
    "DELETE FROM tbEFund WHERE FndID = ?",
    "Der Fund wurde nicht gelöscht.",
    {"DELETE FROM tbFundDetails WHERE FndDetailFndID = ?",
     "DELETE FROM tbArchiv WHERE FndID = ? AND FndArt = 2",
     "DELETE FROM tbFndZuordnung WHERE FndZuFndID2 = ? OR FndZuFndID1 = ?",
     "DELETE FROM tbQuellenbezug WHERE BezugID = ? AND QuellenBezugKategorie = 395"},
    10};

// Deletes a find with everything that hangs on it in one transaction, so
// that a failure leaves no orphans; the audit row, the deletion-log row and
// the status text follow only once the delete stands. False when nothing
// was deleted.
bool deleteFind(ErrPtnr::Scope &scope, const FindCascade &cascade, qint32 id, const QString &label,
                const QString &guid, const QString &number)
{
    bool deleted = false;
    scope.step([&] {
        Connection &c = *Module1::dbConnection();
        Transaction tx(c);
        if (c.execute(QLatin1String(cascade.rowStatement), {id}) != 1)
            throw SedimoError(0, QString::fromUtf8(cascade.refusal),
                              QStringLiteral("frmFndGruppen"));
        for (const char *sql : cascade.dependents) {
            const QString statement = QLatin1String(sql);
            c.execute(statement, QVariantList(statement.count(QLatin1Char('?')), id));
        }
        deleteShapes(c, id, cascade.shapeKind);
        // The audit and deletion-log rows go with the find.
        const QString table = QLatin1String(cascade.table);
        mHelper::writeProtokoll(table, id, label, QStringLiteral("gelöscht"));
        mDBHelper::writeDeleteProtocol(table, id, 0, guid, number, QStringLiteral("-"), 0);
        tx.commit();
        deleted = true;
    });
    if (!deleted)
        return false;
    scope.step([&] { Navigation::setStatusText(1, QStringLiteral("Datensatz wurde gelöscht ")); });
    return true;
}

bool confirmDelete(const QString &question)
{
    return DialogService::msgBox(question, MsgStyle::YesNo | MsgStyle::Question,
                                 QStringLiteral("Bitte Löschoperation bestätigen!")) ==
           MsgResult::Yes;
}

// Empties a control the way an add starts: a data combo (bound value 0, then
// no text), a text box, an option button or a check box.
void emptyControl(QWidget *w, bool withCheckBoxes, bool &fillingDC)
{
    if (auto *dc = qobject_cast<DataCombo *>(w)) {
        fillingDC = true;
        dc->setBoundValue(FieldValue(0));
        dc->setText(QString());
        fillingDC = false;
    } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
        e->clear();
    } else if (auto *t = qobject_cast<QPlainTextEdit *>(w)) {
        t->clear();
    } else if (auto *o = qobject_cast<QRadioButton *>(w)) {
        const bool exclusive = o->autoExclusive();
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(exclusive);
    } else if (auto *c = qobject_cast<QCheckBox *>(w); c && withCheckBoxes) {
        c->setChecked(false);
    }
}

void emptyComboText(QComboBox *c)
{
    if (!c)
        return;
    c->setCurrentIndex(-1);
    if (c->isEditable())
        c->setEditText(QString());
}

void enableAll(std::initializer_list<QWidget *> widgets, bool on)
{
    for (QWidget *w : widgets)
        if (w)
            w->setEnabled(on);
}

// Starts the add on target (the window's controls keep what they show) and
// locks what must not be used while it is pending.
void beginAdd(frmFndGruppen &w, Recordset &target, bool single)
{
    Navigation::Navigieren(QStringLiteral("btnAdd"), target, w, nullptr, addQuestion(), true, true);
    if (single)
        w.btnAdd->setEnabled(true);
    enableAll({w.btnGehZu, w.CBFndGeheZu, w.btnDruck, w.TabStrip1}, false);
    w.contentChanged = false;
    w.eFundChanged = false;
    w.TabStripZettel->setEnabled(false);
    w.fndAsgID = Navigation::aktAsgID();
}

const char *const kDuplicateEvaluation[] = {
    "FndForm",    "FndLiteratur",  "FndMemo",        "FndDatierung", "FndJahrVon",
    "FndJahrBis", "FndProvenienz", "FndKoordRechts", "FndKoordHoch", "FndKoordHueNN",
    "FndKoordX",  "FndKoordY",     "FndKoordZ"};
const char *const kDuplicateRestoration[] = {
    "RestBeschreibung", "RestBemerkung", "RestHerstellung", "RestZustand",
    "RestMassnahmen",   "RestEingang",   "RestAusgang"};

// The copy of columns from the source single find (F1) to the new one (FQ)
// in its two-table form.
template <size_t N> QString copyColumns(const char *const (&columns)[N])
{
    QStringList sets;
    for (const char *c : columns)
        sets << QStringLiteral("FQ.%1 = F1.%1").arg(QLatin1String(c));
    return QStringLiteral("UPDATE tbEFund FQ, tbEfund F1 SET ") + sets.join(QStringLiteral(", ")) +
           QStringLiteral(" WHERE F1.FndID = ? And FQ.FndID = ?");
}

} // namespace

// The single finds read again, on the one with this id (or the first).
static void reloadOn(Recordset &r, qint32 id)
{
    r.requery();
    if (isEmptySet(r))
        return;
    for (r.moveFirst(); !r.isEOF(); r.moveNext())
        if (Module1::nzLong(r.field(QStringLiteral("FndID"))) == id)
            return;
    r.moveFirst();
}

// --- adding ---

void frmFndGruppen::btnAdd_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnAdd_Click()"));
    scope.step([&] { startOrCancelAdd(false); });
}

void frmFndGruppen::startOrCancelAdd(bool force)
{
    const bool ticket = m_fndModus == QLatin1String("Zettel");
    const bool single =
        m_fndModus == QLatin1String("Auswertung") || m_fndModus == QLatin1String("Restaurierung");
    if (!ticket && !single)
        return;
    const bool restoration = m_fndModus == QLatin1String("Restaurierung");
    QWidget *cmdBerechnen = control(QStringLiteral("cmdBerechnen"));

    // A pending copy is cancelled, or another add begins: no copy then.
    m_duplicateOf = {};
    if (isAdding()) {
        contentChanged = false;
        eFundChanged = false;
        Recordset &target = ticket ? rs : oRsFnd;
        Navigation::Navigieren(QStringLiteral("btnAdd"), target, *this, nullptr, addQuestion(),
                               false, true);
        if (!target.isOpen())
            return;
        if (ticket) {
            enableAll({btnGehZu, CBFndGeheZu, btnDruck, TabStrip1, TabStripZettel, TVFunde,
                       cmdBerechnen, btnShowInMap},
                      true);
            leseDaten();
            return;
        }
        enableAll({btnGehZu, CBFndGeheZu, btnDruck, TabStrip1, TabStripZettel, Frame[0], Frame[3],
                   FrameNutzung},
                  true);
        enableEFundFields(true, false);
        if (restoration && DCBearbeitung)
            DCBearbeitung->setEnabled(true);
        if (isEmptySet(oRsFnd)) {
            enableAll({btnGehZu, btnDruck, Frame[0], Frame[3], FrameNutzung, btnSpeichern}, false);
            enableEFundFields(false, false);
            return;
        }
        enableAll({btnGehZu, btnDruck}, true);
        leseDaten();
        return;
    }

    if (single)
        showLastEFund(); // the last number as a hint for the new one
    // The change check asks in every case, before the right decides.
    const qint32 asg = Navigation::aktAsgID();
    const bool changed = checkChanged();
    if (ticket) {
        if (!((Module1::isUserAllowedToWrite(2, asg) || ownFndGrp) && changed))
            return;
        clearControls();
        TVFunde->setEnabled(false);
        if (!rs.isOpen())
            rs = openRecord(FieldValue());
        beginAdd(*this, rs, false);
        enableAll({cmdBerechnen, btnShowInMap}, false);
        return;
    }
    const bool allowed = Module1::isUserAllowedToWrite(restoration ? 19 : 11, asg);
    if (!((allowed || ownEFund || force) && changed))
        return;
    enableEFundFields(true, false);
    clearControls();
    if (!restoration) {
        raise();
        activateWindow();
    }
    if (!oRsFnd.isOpen())
        holeAlleFunde(onRow(rs) ? rs.field(QStringLiteral("FndGrpID")) : FieldValue());
    beginAdd(*this, oRsFnd, true);
    if (restoration && DCBearbeitung)
        DCBearbeitung->setEnabled(false);
}

void frmFndGruppen::clearControls()
{
    const bool ticket = m_fndModus == QLatin1String("Zettel");
    const bool single =
        m_fndModus == QLatin1String("Auswertung") || m_fndModus == QLatin1String("Restaurierung");
    // Emptying is no edit of the shown record.
    const bool wasReading = isReading;
    isReading = true;
    struct Restore
    {
        bool &flag;
        bool value;
        ~Restore() { flag = value; }
    } restore{isReading, wasReading};

    if (ticket) {
        for (QWidget *frame : {static_cast<QWidget *>(FrameFndBeschreibung),
                               static_cast<QWidget *>(FrameFndAufnahme),
                               static_cast<QWidget *>(FrameFndAufnahmeKoord)})
            for (QWidget *w : frame->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                emptyControl(w, false, isFillingDC);
        LVQuellenGrp->clearAll();
        // A large tree empties without repainting after every node.
        TVFunde->setUpdatesEnabled(false);
        TVFunde->clear();
        TVFunde->setUpdatesEnabled(true);
        TVFunde->setEnabled(false);
        if (const QString text = readTemplate(QStringLiteral("FndBeschreibungVlg.txt"));
            !text.isEmpty())
            txtSonstiges->setPlainText(text);
        for (QComboBox *c : {CBBfnNr, CBSchnitt, CBFlaeche, CBFndPhase, CBFndKomplex,
                             CBGrobDatierung[0], CBGrobDatierung[1]})
            emptyComboText(c);
    } else if (single) {
        QList<QWidget *> frames(std::begin(Frame), std::end(Frame));
        frames << FrameNutzung;
        for (QWidget *frame : frames)
            if (frame)
                for (QWidget *w : frame->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                    emptyControl(w, true, isFillingDC);
        for (ListView *l : {LVDetail, LVFundDetails, LVFundBeziehung, LVQuellen})
            if (l)
                l->clearAll();
        for (QComboBox *c : {CBEigensHaupt, CBEigensUnter, CBMaterialHaupt, CBMaterialUnter,
                             CBDatierung, CBDatierung2})
            emptyComboText(c);
        CBNutzung->setCurrentIndex(-1);
        const QString text = readTemplate(m_fndModus == QLatin1String("Auswertung")
                                              ? QStringLiteral("EFndBeschreibungVlg.txt")
                                              : QStringLiteral("RestBeschreibungVlg.txt"));
        if (!text.isEmpty())
            txtMemo->setPlainText(text);
        enableAll({Frame[0], Frame[3], FrameNutzung}, false);
    }
    btnDuplicate->setEnabled(false);
}

// --- committing ---

void frmFndGruppen::btnAktualisieren_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnAktualisieren_Click()"));
    const bool ticket = m_fndModus == QLatin1String("Zettel");
    const bool restoration = m_fndModus == QLatin1String("Restaurierung");
    const bool single = m_fndModus == QLatin1String("Auswertung") || restoration;
    if (!ticket && !single)
        return;
    // No second command while this one runs.
    QPointer<QWidget> bar(Frame3);
    Frame3->setEnabled(false);
    struct Reenable
    {
        QPointer<QWidget> &w;
        ~Reenable()
        {
            if (w)
                w->setEnabled(true);
        }
    } reenable{bar};

    Recordset &target = ticket ? rs : oRsFnd;
    // A new find and what belongs to it (the audit rows, the ticket's
    // quantities, the group's coordinates on its single finds or the single
    // find's coordinates from its group, the map point, the archive row)
    // are stored together: a failure or a crash on the way leaves none of
    // them. The single find's writer already inserts its row.
    JointCommit together(scope, target);
    if (!together.began())
        return;
    if (!SchreibeDaten())
        return;
    QWidget *cmdBerechnen = control(QStringLiteral("cmdBerechnen"));
    bool failed = false;
    if (ticket) {
        enableAll({btnGehZu, btnDruck, CBFndGeheZu, TabStrip1, TabStripZettel, TVFunde,
                   cmdBerechnen, btnShowInMap},
                  true);
    } else {
        enableAll({btnGehZu, btnDruck, CBFndGeheZu, TabStrip1, Frame[0], Frame[3], FrameNutzung},
                  true);
        enableEFundFields(true, false);
        if (restoration && DCBearbeitung)
            DCBearbeitung->setEnabled(true);
        TabStripZettel->setEnabled(true);
    }
    // The ticket's quantities are stored with the new group's id, once the
    // commit gave it one.
    QStringList quantities;
    if (ticket)
        for (QPlainTextEdit *box : txtAngabe)
            quantities << box->toPlainText();
    QPointer<QWidget> alive(this);
    Navigation::Navigieren(QStringLiteral("btnAktualisieren"), target, *this, nullptr,
                           addQuestion(), true, true, QString(), 1, 0, &failed);
    if (!alive)
        return;
    const qint32 id = failed ? 0 : Module1::nzLong(addedId);
    const QString asgName = Navigation::getAsgName(Navigation::aktAsgID());
    bool stored = false;
    if (id != 0 && ticket) {
        stored = together.finish(scope, [&] {
            Recordset row = Module1::dbConnection()->query(
                QStringLiteral("SELECT FndNr, FndKoordRechts, FndKoordHoch, FndKoordHueNN FROM "
                               "tbFundGrp WHERE FndGrpID = ?"),
                {id});
            const QString fndNr = onRow(row) ? row.field(0).toString() : QString();
            // What every save of a ticket writes, the new group's first
            // included, then what only its creation writes.
            mHelper::writeProtokoll(QStringLiteral("tbFundGrp"), id, fndNr,
                                    QStringLiteral("geändert"));
            mHelper::writeProtokoll(QStringLiteral("tbFundGrp"), id, fndNr,
                                    QStringLiteral("angelegt"));
            FndTicket::writeQuantities(id, quantities);
            FndTicket::pushCoordinates(id);
            if (onRow(row))
                placeMapPoint(id, 9, asgName + QStringLiteral(" / ") + fndNr,
                              number(row, "FndKoordRechts"), number(row, "FndKoordHoch"),
                              number(row, "FndKoordHueNN"));
            if (Module1::hasArchiv())
                insertArchiveRow(id, 1);
        });
    } else if (id != 0) {
        stored = together.finish(scope, [&] {
            mHelper::writeProtokoll(QStringLiteral("tbEFund"), id,
                                    oRsFnd.field(QStringLiteral("FndNr")).toString(),
                                    QStringLiteral("angelegt"));
            // A single find lies where its find group lies.
            QVariantList values;
            for (const char *c : kKoordColumns)
                values << rs.field(QLatin1String(c)).toVariant();
            values << id;
            Module1::dbConnection()->execute(
                QStringLiteral("UPDATE tbEFund SET FndKoordX = ?, FndKoordY = ?, FndKoordZ = ?, "
                               "FndKoordRechts = ?, FndKoordHoch = ?, FndKoordHueNN = ? WHERE "
                               "FndID = ?"),
                values);
            double rechts = number(rs, "FndKoordRechts");
            double hoch = number(rs, "FndKoordHoch");
            double hueNN = number(rs, "FndKoordHueNN");
            const DuplicateOf dup = m_duplicateOf;
            if (dup.source != 0 && dup.source != id) {
                copyDuplicateRows(dup.source, id, dup.restoration);
                // A copy lies where its source lies, and its map point too.
                Recordset row = Module1::dbConnection()->query(
                    QStringLiteral("SELECT FndKoordRechts, FndKoordHoch, FndKoordHueNN FROM "
                                   "tbEFund WHERE FndID = ?"),
                    {id});
                rechts = onRow(row) ? number(row, "FndKoordRechts") : 0.0;
                hoch = onRow(row) ? number(row, "FndKoordHoch") : 0.0;
                hueNN = onRow(row) ? number(row, "FndKoordHueNN") : 0.0;
            }
            placeMapPoint(id, 10,
                          asgName + QStringLiteral(" / ") +
                              rs.field(QStringLiteral("FndNr")).toString() + QStringLiteral("-") +
                              oRsFnd.field(QStringLiteral("FndNr")).toString(),
                          rechts, hoch, hueNN);
            if (Module1::hasArchiv())
                insertArchiveRow(id, 2);
        });
    }
    if (!stored) {
        together.rollback();
        resumeAdd(target, single);
        return;
    }

    // The window shows what was stored.
    if (ticket) {
        // List and record agree on the new find group.
        scope.step([&] { reReadList(FieldValue(id)); });
        if (!alive)
            return;
        scope.step([&] { leseDaten(); });
        scope.step([&] { fillFndSearch(false); });
        return;
    }
    if (restoration)
        scope.step([&] { fillFndSearch(false); });
    scope.step([&] { reloadOn(oRsFnd, id); });
    scope.step([&] { leseDaten(); });
    if (!restoration)
        scope.step([&] { fillFndSearch(false); });
}

void frmFndGruppen::resumeAdd(Recordset &target, bool single)
{
    // Nothing of the new find is stored: the add is pending again with what
    // the controls show, so that OK stores it once the cause is mended.
    ErrPtnr::Scope restore = ErrPtnr::Scope::withoutEntry(QStringLiteral("frmFndGruppen"),
                                                          QStringLiteral("btnAktualisieren_Click"));
    restore.step([&] {
        if (!target.isOpen() || (isAdding() && target.editMode() == EditMode::Add))
            return;
        if (target.editMode() != EditMode::None)
            target.cancelUpdate();
        target.requery();
        UpdateModus = false;
        if (!single)
            TVFunde->setEnabled(false);
        beginAdd(*this, target, single);
        if (!single)
            enableAll({control(QStringLiteral("cmdBerechnen")), btnShowInMap}, false);
    });
}

// --- deleting ---

void frmFndGruppen::btnDelete_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnDelete_Click()"));
    const bool ticket = m_fndModus == QLatin1String("Zettel");
    const bool evaluation = m_fndModus == QLatin1String("Auswertung");
    const bool restoration = m_fndModus == QLatin1String("Restaurierung");
    // The button follows the right, but a delete must not rest on that.
    if ((ticket || evaluation || restoration) && (!rightOfMode() || isAdding()))
        return;
    QPointer<QWidget> alive(this);

    if (ticket && onRow(rs)) {
        const qint32 id = Module1::nzLong(rs.field(QStringLiteral("FndGrpID")));
        bool hasSingles = false;
        if (!scope.step([&] {
                hasSingles = onRow(Module1::dbConnection()->query(
                    QStringLiteral("SELECT FndID FROM tbEFund WHERE FndGrpNr = ?"), {id}));
            }))
            return;
        if (hasSingles) {
            DialogService::msgBox(QStringLiteral("Löschen Sie bitte erst die Einzelfunde"),
                                  MsgStyle::OKOnly, mHelper::appTitle());
            return;
        }
        if (museumGuard(id, 1))
            return;
        const QString guid = rs.field(QStringLiteral("mGUID")).toString();
        const QString fndNr = rs.field(QStringLiteral("FndNr")).toString();
        const QString label = rs.field(1).toString();
        if (confirmDelete(QStringLiteral("Möchten Sie diese Fundnummer löschen?"))) {
            if (deleteFind(scope, kGroupCascade, id, label, guid, fndNr)) {
                contentChanged = false;
                // The next find group takes the deleted one's place; the
                // window closes when none is left.
                scope.step([&] { reReadList(); });
                if (!alive)
                    return;
                scope.step([&] {
                    if (onRow(ID_Rs))
                        rs = openRecord(ID_Rs.field(0));
                });
                if (rs.isOpen())
                    scope.step([&] { leseDaten(); });
            }
        }
    } else if (evaluation && onRow(oRsFnd)) {
        const qint32 id = Module1::nzLong(oRsFnd.field(QStringLiteral("FndID")));
        const qint32 group = rsValue("FndGrpID");
        if (museumGuard(id, 2))
            return;
        const QString guid = oRsFnd.field(QStringLiteral("mGUID")).toString();
        const QString fndNr = oRsFnd.field(QStringLiteral("FndNr")).toString();
        const QString label = oRsFnd.field(1).toString();
        if (confirmDelete(QStringLiteral("Möchten Sie diesen Fund löschen? "))) {
            const long position = oRsFnd.absolutePosition();
            if (deleteFind(scope, kSingleCascade, id, label, guid, fndNr)) {
                eFundChanged = false;
                scope.step([&] {
                    oRsFnd.requery();
                    // The single find before the deleted one, or the first.
                    if (oRsFnd.recordCount() > 0)
                        oRsFnd.setAbsolutePosition(
                            qBound(1L, position - 1, long(oRsFnd.recordCount())));
                });
                if (!isEmptySet(oRsFnd)) {
                    scope.step([&] { leseDaten(); });
                } else {
                    int tab = 0;
                    scope.step([&] {
                        Recordset left = Module1::dbConnection()->query(
                            QStringLiteral("SELECT FndMaterial FROM tbEFund WHERE FndGrpNr = ? "
                                           "AND FndMaterial IN (100, 110, 120, 130, 140, 150) "
                                           "ORDER BY FndMaterial"),
                            {group});
                        if (onRow(left))
                            tab = (Module1::nzLong(left.field(0)) - 100) / 10 + 1;
                    });
                    // Otherwise the emptied material class stays and is
                    // emptied as a class without single finds is: an add
                    // started and cancelled at once.
                    scope.step([&] {
                        if (tab > 0) {
                            selectMaterialTab(tab);
                        } else {
                            startOrCancelAdd(true);
                            startOrCancelAdd(true);
                        }
                    });
                }
            }
        }
    } else if (restoration && onRow(oRsFnd)) {
        if (DialogService::msgBox(QStringLiteral("Möchten Sie alle Restaurierungsdaten löschen?"),
                                  MsgStyle::YesNo | MsgStyle::Exclamation,
                                  QStringLiteral("Löschvorgang bestätigen")) == MsgResult::Yes) {
            const qint32 id = Module1::nzLong(oRsFnd.field(QStringLiteral("FndID")));
            bool done = false;
            scope.step([&] {
                Connection &c = *Module1::dbConnection();
                Transaction tx(c);
                const qint32 user = Navigation::aktUserID();
                c.execute(QStringLiteral("UPDATE tbEFund SET RestBeschreibung = ?, "
                                         "RestHerstellung = ?, RestZustand = ?, RestBemerkung = "
                                         "?, RestMassnahmen = ?, FndVerbleib = ?, RestEingang = "
                                         "NULL, RestAusgang = NULL, RestBearbeiterIn = ?, "
                                         "FndAenID = ?, LastChange = ? WHERE FndID = ?"),
                          {QString(""), QString(""), QString(""), QString(""), QString(""),
                           QString(""), user, user, QVariant(Navigation::lastChangeNow()), id});
                c.execute(QStringLiteral("DELETE FROM tbFundRestDetails WHERE FndDetailFndID = ?"),
                          {id});
                tx.commit();
                done = true;
            });
            if (done) {
                eFundChanged = false;
                scope.step([&] { Navigation::requeryAtRow(oRsFnd); });
                scope.step([&] { leseDaten(); });
            }
        }
    }
    // A window that closed itself is not brought back by a refill.
    if (alive && isVisible())
        scope.step([&] { fillFndSearch(false); });
}

// --- duplicating ---

void frmFndGruppen::duplicateFund()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub duplicateFund()"));
    const bool ticket = m_fndModus == QLatin1String("Zettel");
    const bool single =
        m_fndModus == QLatin1String("Auswertung") || m_fndModus == QLatin1String("Restaurierung");
    if (!ticket && !single)
        return;
    const auto retry = QStringLiteral("\r\nDrücken Sie OK, um es zu wiederholen.");

    if (ticket) {
        const qint32 asg = Navigation::aktAsgID();
        const bool changed = checkChanged();
        if (!((Module1::isUserAllowedToWrite(2, asg) || ownFndGrp) && changed))
            return;
        qint32 scopeAsg = onRow(rs) ? Module1::nzLong(rs.field(QStringLiteral("FndAsgNr"))) : 0;
        if (scopeAsg == 0)
            scopeAsg = asg;
        QString typed;
        for (;;) {
            typed = modInputForm::InputBoxEx(
                QStringLiteral("Geben Sie bitte die neue Fundnummer ein."));
            if (typed.isEmpty())
                return;
            if (Navigation::isDoubleName(QStringLiteral("tbFundGrp"), QStringLiteral("FndNr"),
                                         typed, QStringLiteral("FndAsgNr"), scopeAsg) == 0)
                break;
            DialogService::msgBox(QStringLiteral("Die Fundnummer existiert schon, geben Sie "
                                                 "bitte eine andere ein.") +
                                      retry,
                                  MsgStyle::OKOnly | MsgStyle::Exclamation,
                                  QStringLiteral("Hinweis"));
        }
        txtFndNr->setText(typed);
        TVFunde->setEnabled(false);
        beginAdd(*this, rs, false);
        btnAktualisieren_Click();
        return;
    }

    if (!onRow(oRsFnd))
        return;
    const qint32 source = Module1::nzLong(oRsFnd.field(QStringLiteral("FndID")));
    showLastEFund(); // the last number as a hint for the new one
    const qint32 asg = Navigation::aktAsgID();
    const bool changed = checkChanged();
    if (!((Module1::isUserAllowedToWrite(11, asg) || ownEFund) && changed))
        return;
    const bool copyRestoration =
        (Module1::isUserAllowedToWrite(19, asg) || ownEFund) && Module1::hasRest();
    enableEFundFields(true, false);
    const qint32 group = rsValue("FndGrpID");
    QString typed;
    for (;;) {
        typed = modInputForm::InputBoxEx(
            QStringLiteral("Geben Sie bitte die neue Einzelfundnummer ein."));
        if (typed.isEmpty())
            return;
        if (Navigation::isDoubleName(QStringLiteral("tbEFund"), QStringLiteral("FndNr"), typed,
                                     QStringLiteral("FndGrpNr"), group) == 0)
            break;
        DialogService::msgBox(QStringLiteral("Die Einzelfundnummer existiert schon, geben Sie "
                                             "bitte eine andere ein.") +
                                  retry,
                              MsgStyle::OKOnly | MsgStyle::Exclamation, QStringLiteral("Hinweis"));
    }
    txtFndEinzelNr->setText(typed);
    raise();
    activateWindow();
    beginAdd(*this, oRsFnd, true);
    // The copy's rows are stored in the commit of its record: all or none.
    m_duplicateOf = {source, copyRestoration};
    QPointer<frmFndGruppen> alive(this);
    btnAktualisieren_Click();
    // A copy whose commit failed stays pending as a copy: the next OK stores
    // it with its rows, or the add's cancelling forgets it.
    if (alive && !isAdding())
        m_duplicateOf = {};
}

void frmFndGruppen::copyDuplicateRows(qint32 source, qint32 copy, bool restoration)
{
    Connection &c = *Module1::dbConnection();
    c.execute(QStringLiteral("INSERT INTO tbFundDetails(FndDetailFndID,"
                             "FndDetailAuswahlHauptID,FndDetailAuswahlID,FndDetailsKat, "
                             "LastChange) SELECT ?, F1.FndDetailAuswahlHauptID,"
                             "F1.FndDetailAuswahlID, F1.FndDetailsKat, F1.LastChange FROM "
                             "tbFunddetails F1 WHERE F1.FndDetailFndID = ?"),
              {copy, source});
    if (restoration) {
        c.execute(QStringLiteral("INSERT INTO tbFundRestDetails(FndDetailFndID,"
                                 "FndDetailAuswahlHauptID,FndDetailAuswahlID,FndDetailsKat, "
                                 "LastChange) SELECT ?, F1.FndDetailAuswahlHauptID,"
                                 "F1.FndDetailAuswahlID, F1.FndDetailsKat, F1.LastChange "
                                 "FROM tbFundRestDetails F1 WHERE F1.FndDetailFndID = ?"),
                  {copy, source});
        c.execute(copyColumns(kDuplicateRestoration), {source, copy});
    }
    c.execute(copyColumns(kDuplicateEvaluation), {source, copy});
    c.execute(QStringLiteral("INSERT INTO tbFndMasse(MasseBezeichnungID,FndMasseFndID,"
                             "FndMasseKatID,FndMasseWert) SELECT F1.MasseBezeichnungID, ?, "
                             "F1.FndMasseKatID,F1.FndMasseWert FROM tbFndMasse F1 WHERE "
                             "F1.FndMasseFndID = ?"),
              {copy, source});
}

// --- printing ---

void frmFndGruppen::btnDruck_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnDruck_Click()"));
    scope.step([&] {
        if (m_fndModus == QLatin1String("Restaurierung"))
            mPrint::PrintRestBericht(*this, m_filterSuche);
        else if (mPrint::smallLabelsChosen())
            mPrint::PrintFundZettelKlein(*this, true);
        else
            mPrint::PrintFundZettel3(*this);
    });
}
