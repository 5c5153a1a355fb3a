// The museum object's own fields: reading the current object into the
// window, checking and storing the five fields, and the change marks of the
// text boxes.
#include "frmMuseum.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Module1_connection.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core/db/Module1_dbconnect.h"
#include "core/db/Navigation_duplicates.h"
#include "core/db/Navigation_sort.h"
#include "core/db/mHelper_protokoll.h"
#include "core/mHelper.h"
#include "core_ui/Navigation_protocol.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/mHelper_ui.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// One of the object's own fields. The table of these rows drives the reading in leseDaten, the
// length checks before the save and the change marks while typing. The UPDATE in storeObject names
// its columns itself, so a new field needs a place there as well.
struct MusOwnField
{
    // The number setBoxText, boxText, line and memo know the box by.
    int box;
    const char *column;
    const char *label;
    // The greatest length in characters that the length checks are given for this box.
    qint16 limit;
};

// The object's own fields in the order the save checks their lengths.
const MusOwnField kMusOwnFields[] = {
    {100, "MusObj_Bezeichnung", "Die Objektbezeichnung", 255},
    {102, "MusObj_SonstInvNr", "Die sonstigen Inv.Nr.", 255},
    {400, "MusObj_Akt_Standort", "Der aktuelle Standort", 255},
    {301, "MusObj_Protokoll", "Das Protokoll", 4000},
    {306, "MusObj_Museales", "Museales", 4000},
};

// Gives null for a box that is not one of the object's own fields; txtMuseum_Change uses this to
// pass over such boxes. The pointer leads into the constant table and stays valid.
const MusOwnField *musOwnField(int box)
{
    for (const MusOwnField &f : kMusOwnFields) {
        if (f.box == box)
            return &f;
    }
    return nullptr;
}

// A refusal of the save: the reason and how to go on, under "Hinweis".
void musRefuse(const QString &reason)
{
    DialogService::msgBox(reason + QStringLiteral("\r\nDrücken Sie OK, um es zu wiederholen."),
                          MsgStyle::OKOnly | MsgStyle::Exclamation, QStringLiteral("Hinweis"));
}

} // namespace

// Fills the whole window from the row rs stands on. Without a row the own fields get empty texts
// and the find's keys become 0, so that no value of the last object is used for a jump. The result
// is true in both cases.
bool frmMuseum::leseDaten()
{
    const bool row = onRow(rs);
    cmdPrint->setEnabled(false);
    for (const MusOwnField &f : kMusOwnFields) {
        const FieldValue v = row ? rs.field(QLatin1String(f.column)) : FieldValue();
        setBoxText(f.box, v.toString());
    }
    const FieldValue user = row ? rs.field(QStringLiteral("LastChangeUserID")) : FieldValue();
    // A row without a user is treated as last changed by user 1.
    m_lastUserID = user.isNull() || user.isEmpty() ? 1 : user.toLong();
    readStandort();
    if (row) {
        readFundDaten();
    } else {
        clearFundTxtBoxes();
        fundAsgID = 0;
        fundBfnID = 0;
    }
    setStandortPathLabel();
    fillAusstellungen();
    // The first entry: the exhibition lent to last, or the separator.
    if (ComboBox200[0]->count() > 0)
        ComboBox200[0]->setCurrentIndex(0);
    else
        leseDatenAusstellung();
    // The marks are cleared after everything has been filled, so that one raised by the filling
    // itself does not count as an edit of the user.
    contentChanged = false;
    standortChanged = false;
    ausstellungChanged = false;
    ausleiheChanged = false;
    btnSpeichern->setEnabled(false);
    if (row)
        Navigation::showCountRs(rs, m_lastUserID);
    update();
    return true;
}


// Writes nothing itself: it checks the entries and asks the user, and storeObject writes when the
// answer is true. The order is fixed: cut the designation, look for a duplicate, refuse an empty
// one, confirm a rename, then check the other fields.
bool frmMuseum::schreibeDaten()
{
    if (!onRow(rs))
        return false;
    QLineEdit *designation = line(100);
    // Cut to the column's size on the server databases, with a message.
    mHelper::checkTextLength(designation, QStringLiteral("Die Objektbezeichnung"), 255, false);
    // Read after the length check, so a name that was cut is compared and stored in its cut form.
    const QString name = designation->text();
    const qint32 ownID = rs.field(0).toLong();
    const qint32 holder = Navigation::isDoubleName(QStringLiteral("tbMusObj"),
                                                   QStringLiteral("MusObj_Bezeichnung"), name);
    // The lookup gives the key of the object that holds the name, or 0. Saving object 7 goes on
    // with 0 or 7, since keeping its own name is no duplicate, and is refused with 9.
    if (holder != 0 && holder != ownID) {
        musRefuse(QStringLiteral(
            "Die Objektbezeichnung existiert schon, geben Sie bitte eine andere ein."));
        return false;
    }
    if (Navigation::isEmptyValue(FieldValue(name))) {
        musRefuse(QStringLiteral("Bitte erst eine Objektbezeichnung eingeben."));
        return false;
    }
    // Field 1 is taken as the stored designation and field 0 as the key, so the recordset's column
    // order counts here. An object whose stored designation is empty is named without a question.
    const FieldValue stored = rs.field(1);
    if (!stored.toString().isEmpty() && stored.toString() != name) {
        constexpr int SystemModal = 4096;
        const int answer = DialogService::msgBox(
            QStringLiteral("Sie haben die Objektbezeichnung geändert.\r\n"
                           "Wenn Sie das beabsichtigen, klicken Sie auf 'OK', wenn Sie einen "
                           "neuen \r\n"
                           "Datensatz anlegen wollen, klicken Sie auf 'Abbrechen' und klicken "
                           "Sie auf \r\n"
                           "die Schaltfläche 'neuen Datensatz anlegen'"),
            MsgStyle::OKCancel | MsgStyle::Information | SystemModal,
            QStringLiteral("Änderung Fundnummer"));
        if (answer != MsgResult::OK) {
            // Every unsaved edit of the window goes: the stored object again.
            showRecord();
            return false;
        }
    }
    // Box 100 was checked at the top, before its text was used.
    for (const MusOwnField &f : kMusOwnFields) {
        if (f.box == 100)
            continue;
        // line gives null for the multi-line boxes; those are fetched with memo and checked by the
        // variant for them.
        if (QLineEdit *box = line(f.box))
            mHelper::checkTextLength(box, QString::fromUtf8(f.label), f.limit, false);
        else
            mHelper::checkTextLengthU(memo(f.box), QString::fromUtf8(f.label), f.limit, false);
    }
    return true;
}

// Checks, writes and rereads the current object. False means that nothing was stored, because the
// check refused, the user cancelled or the writing broke off; checkChanged then keeps its caller
// from leaving the object.
bool frmMuseum::storeObject()
{
    if (!schreibeDaten())
        return false;
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnSpeichern_Click()"));
    // Becomes true after the commit and not before, so a step that breaks off anywhere on the way
    // is seen as not stored.
    bool stored = false;
    scope.step([&] {
        // Only the object's own row is written, by its key, whatever else
        // the recordset of a search holds beside it.
        const qint32 id = rs.field(0).toLong();
        const QString name = boxText(100);
        // Three keys for the list's order: the first and third are stored as numbers, the second
        // as text. They are computed anew from each saved name, since openAllObjects sorts by
        // them.
        const QStringList keys = Navigation::getSortKeys(name);
        Connection &c = *Module1::dbConnection();
        // The row and its protocol entry are written before one common commit.
        Transaction tx(c);
        // An empty second key is stored as a single space.
        c.execute(QStringLiteral("UPDATE tbMusObj SET MusObj_Bezeichnung = ?, Sort1 = ?, "
                                 "Sort2 = ?, Sort3 = ?, MusObj_SonstInvNr = ?, "
                                 "MusObj_Protokoll = ?, MusObj_Museales = ?, "
                                 "MusObj_Akt_Standort = ?, LastChange = ?, "
                                 "LastChangeUserID = ? WHERE MusObj_ID = ?"),
                  {name, keys.at(0).toInt(), Navigation::ifEmpty(keys.at(1), QStringLiteral(" ")),
                   keys.at(2).toInt(), boxText(102), boxText(301), boxText(306), boxText(400),
                   Navigation::lastChangeNow(), Navigation::aktUserID(), id});
        mHelper::writeProtokoll(QStringLiteral("tbMusObj"), id,
                                name + QStringLiteral(" - ") + rs.field(2).toString(),
                                QStringLiteral("geändert"));
        tx.commit();
        stored = true;
    });
    if (!stored)
        return false;
    // Starts as true, so that a reread that breaks off is not taken for an object that has left
    // the list.
    bool shown = true;
    scope.step([&] { shown = Navigation::rereadStored(rs); });
    // From here the object is stored. The marks for location, exhibition and loan are not touched,
    // as those have saves of their own.
    contentChanged = false;
    btnSpeichern->setEnabled(false);
    // An object that left the list (a search's result it no longer meets):
    // the window shows the object it now stands on.
    if (!shown)
        showRecord();
    else
        Navigation::showCountRs(rs, m_lastUserID);
    return true;
}

// The result is not needed here: the window stays on the object whether or not it was stored.
void frmMuseum::btnSpeichern_Click()
{
    storeObject();
}

// Runs on each change of a text box. isReading keeps out the changes made while a record is being
// filled in, and boxes outside the table, such as those of the find, do not mark the object as
// changed.
void frmMuseum::txtMuseum_Change(int index)
{
    if (isReading)
        return;
    const MusOwnField *f = musOwnField(index);
    if (!f)
        return;
    markChanged();
    // While typing, the last argument is true; the checks before the save pass false.
    if (QLineEdit *box = line(index))
        mHelper::checkTextLength(box, QString::fromUtf8(f->label), f->limit, true);
    else
        mHelper::checkTextLengthU(memo(index), QString::fromUtf8(f->label), f->limit, true);
}
