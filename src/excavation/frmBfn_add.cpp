// Adding a feature: the Add button with the take-over of values from the
// feature shown before, and the OK button that stores the new feature with
// its copied assignments and its stratum row in one transaction.
#include "frmBfn.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Module1_dbconnect.h"
#include "core/db/mHelper_protokoll.h"
#include "core_ui/LockableComboBox.h"
#include "core_ui/Navigation_protocol.h"
#include "core_ui/Navigation_status.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

const QColor TakenOverBack(224, 224, 224);

// Tells whether a main menu option is switched on. No main window, an unknown name or an action
// that cannot be checked counts as off, so a missing entry just disables its take-over.
bool ticked(const QString &name)
{
    QObject *main = Module1::mainWindow();
    if (!main)
        return false;
    const QAction *a = main->findChild<QAction *>(name);
    return a && a->isCheckable() && a->isChecked();
}

void paintBack(QWidget *w, bool takenOver)
{
    if (takenOver) {
        QPalette p = w->palette();
        p.setColor(QPalette::Base, TakenOverBack);
        w->setPalette(p);
    } else {
        // An empty palette removes the own colour, and the widget follows the inherited one again.
        w->setPalette(QPalette());
    }
}

SedimoError notStored()
{
    return SedimoError(0, QStringLiteral("Der neue Befund wurde nicht gespeichert."),
                       QStringLiteral("frmBfn"));
}

} // namespace

// These are all the controls checkWerte can grey out. endAdd resets the colour of exactly this
// list, so a field added there must be added here too or it stays grey.
QList<QWidget *> frmBfn::takeOverControls() const
{
    return {CBBfnKurzHaupt, CBBfnKurzUnter, CBDatierung, CBDatierung2,
            txtDatVon,      txtDatBis,      txtBfnTxt,   txtBfnDatum};
}

void frmBfn::enableAddBlocked(bool enabled)
{
    for (QWidget *w : std::initializer_list<QWidget *>{btnFinden, CBBfnGeheZu, TVSchnitt, cmdHolz,
                                                       cmdMauer, optTVFnd[0], optTVFnd[1]})
        w->setEnabled(enabled);
}

void frmBfn::endAdd()
{
    for (QWidget *w : takeOverControls())
        paintBack(w, false);
    enableAddBlocked(true);
    // Setting the box fires lockFields through its toggled signal, but not when it was ticked
    // already; the direct call that follows covers that case.
    chkLocked->setChecked(true);
    lockFields(true);
}

void frmBfn::btnAdd_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnAdd_Click()"));
    // While a new feature is open the same button leaves adding again. The change mark is cleared
    // first, as the entries are being given up.
    if (isAdding()) {
        contentChanged = false;
        scope.step([&] { Navigation::Navigieren(QStringLiteral("btnAdd"), rs, *this); });
        if (!rs.isOpen())
            return;
        scope.step([&] { alleListenFuellen(); });
        endAdd();
        return;
    }
    // Both are asked, in this order, whatever the first answers.
    const bool settled = checkChanged();
    const bool allowed = mayWriteFeature();
    if (!settled || !allowed)
        return;
    // Values can be taken over only from a feature that is shown. The flag is used up by
    // checkWerte.
    if (rs.isOpen() && hasRow(rs))
        takeOverPending = true;
    enableAddBlocked(false);
    chkLocked->setChecked(false);
    // The order from here on matters. Unlocking first frees all fields, checkWerte then locks
    // those to be taken over, and clearAll empties the ones left unlocked. With clearAll before
    // checkWerte the values to keep would be gone.
    lockFields(false);
    scope.step([&] { checkWerte(); });
    scope.step([&] { clearAll(); });
    if (!rs.isOpen())
        rs = openRecord(FieldValue());
    scope.step([&] { Navigation::Navigieren(QStringLiteral("btnAdd"), rs, *this); });
    // Emptying the fields fired their change signals, which is no edit by the user.
    contentChanged = false;
}

// Remembers the shown feature as the template and locks the fields whose menu option is ticked.
// The lock is what carries the values over: the clearing methods pass over locked fields.
void frmBfn::checkWerte()
{
    if (!takeOverPending)
        return;
    // Read now, while rs still stands on the old feature; copyBfnAssignments needs this ID after
    // rs has moved on.
    templateBfnID = Module1::nzLong(rs.field(QStringLiteral("BfnID")));
    auto take = [](const QList<QWidget *> &controls) {
        for (QWidget *w : controls) {
            if (auto *c = qobject_cast<LockableComboBox *>(w))
                c->setLocked(true);
            else if (auto *t = qobject_cast<QLineEdit *>(w))
                t->setReadOnly(true);
            else if (auto *m = qobject_cast<QPlainTextEdit *>(w))
                m->setReadOnly(true);
            paintBack(w, true);
        }
    };
    if (ticked(QStringLiteral("mnuBfnKurzAnsprache")))
        take({CBBfnKurzHaupt, CBBfnKurzUnter});
    if (ticked(QStringLiteral("mnuBfnDatierung")))
        take({CBDatierung, CBDatierung2, txtDatVon, txtDatBis});
    if (ticked(QStringLiteral("mnuBfnLage")))
        take({txtBfnTxt});
    if (ticked(QStringLiteral("mnuBfnWU_5")))
        take({txtBfnDatum});
    takeOverPending = false;
}

// Builds one INSERT for each ticked option. With newID 12, templateID 7 and mnuBfnWU_0 ticked, the
// complex links of feature 7 are selected again with 12 as their BfnID. The IDs are joined in as
// text, which works because both are integers.
QStringList frmBfn::assignmentCopies(qint32 newID, qint32 templateID)
{
    const QString n = QString::number(newID);
    const QString t = QString::number(templateID);
    const QString area =
        QStringLiteral("INSERT INTO tbFlaechenZuordnung(BfnID,FlaecheID) SELECT ") + n +
        QStringLiteral(", F1.FlaecheID FROM tbFlaeche, tbFlaechenZuordnung F1 "
                       "WHERE F1.BfnID = ") +
        t + QStringLiteral(" AND tbFlaeche.FlaecheID = F1.FlaecheID AND FlaecheArt = ");
    // The position in this array is the number at the end of the action name, mnuBfnWU_0 to
    // mnuBfnWU_4, so the order must not change. The last two differ just in the FlaecheArt they
    // ask for.
    const QString statements[5] = {
        QStringLiteral("INSERT INTO tbBfnKomplexZuordnung(BfnID,BfnKomplexID) SELECT ") + n +
            QStringLiteral(", F1.BfnKomplexID FROM tbBfnKomplexZuordnung F1 WHERE F1.BfnID = ") + t,
        QStringLiteral("INSERT INTO tbBfnBaubezug(BfnID,BauPhaseID) SELECT ") + n +
            QStringLiteral(", F1.BauPhaseID FROM tbBfnBaubezug F1 WHERE F1.BfnID = ") + t,
        QStringLiteral("INSERT INTO tbSchnittZuordnung(BfnID,SchnittID) SELECT ") + n +
            QStringLiteral(", F1.SchnittID FROM tbSchnittZuordnung F1 WHERE F1.BfnID = ") + t,
        area + QLatin1Char('1'), area + QLatin1Char('2')};
    QStringList out;
    for (int i = 0; i < 5; ++i)
        if (ticked(QStringLiteral("mnuBfnWU_%1").arg(i)))
            out << statements[i];
    return out;
}

void frmBfn::copyBfnAssignments(qint32 newID)
{
    // Without a template there is nothing to copy.
    if (templateBfnID == 0)
        return;
    Connection &c = *Module1::dbConnection();
    for (const QString &sql : assignmentCopies(newID, templateBfnID))
        c.execute(sql);
}

// True when exactly one row was inserted. If tbBefund has no row with this ID the SELECT yields
// nothing, and the caller gets false.
bool frmBfn::createStratBfn(qint32 bfnID)
{
    // The stored row gives the number: on a server rs no longer holds a
    // row just added.
    return Module1::dbConnection()->execute(
               QStringLiteral("INSERT INTO tbStratum (BfnID, StratumName) SELECT BfnID, BfnNr "
                              "FROM tbBefund WHERE BfnID = ?"),
               {bfnID}) == 1;
}

void frmBfn::btnAktualisieren_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnAktualisieren_Click()"));
    if (!isAdding() || !mayWriteFeature())
        return;
    bool written = false;
    if (!scope.step([&] { written = SchreibeDaten(); }) || !written)
        return;
    // Kept before storing, because rs may no longer hold the new row when the audit row needs the
    // number.
    const QString number = rs.field(QStringLiteral("BfnNr")).toString();
    qint32 newID = 0;
    bool failed = false;
    QPointer<QWidget> alive(this);
    // The feature, its copied assignments, its stratum row and its audit
    // row are stored together or not at all; a refusal of any of them keeps
    // the new feature pending for correction.
    scope.step([&] {
        Navigation::Navigieren(QStringLiteral("btnAktualisieren"), rs, *this, nullptr,
                               Navigation::defaultDeleteQuestion(), false, false, QString(), 1, 0,
                               &failed, {}, [&] {
                                   // The first column of rs is taken as the new ID. Zero means
                                   // that no ID came back; the copies would then hang on no
                                   // feature, so the exception gives up the whole store.
                                   newID = Module1::nzLong(rs.field(0));
                                   if (newID == 0)
                                       throw notStored();
                                   copyBfnAssignments(newID);
                                   if (!createStratBfn(newID))
                                       throw notStored();
                                   mHelper::writeProtokoll(QStringLiteral("tbBefund"), newID,
                                                           number, QStringLiteral("angelegt"));
                               });
    });
    // The window may have been destroyed meanwhile, so alive is tested before any member is
    // touched. After a failure adding stays open and the fields keep what was typed.
    if (!alive || failed || isAdding())
        return;
    contentChanged = false;
    scope.step([&] { reReadList(FieldValue(newID)); });
    if (!alive)
        return;
    scope.step([&] { alleListenFuellen(); });
    scope.step([&] { fillBfnSearch(); });
    endAdd();
    scope.step([&] {
        if (ID_Rs.isOpen())
            Navigation::showCountRs(ID_Rs, lastEditor());
    });
}
