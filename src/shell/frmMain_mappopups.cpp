/*
 * Carries out the commands of the main window's pop-up menus for the map, exhibitions, store
 * locations, measures, loan objects, ware types and restoration sequences. wireMappopupsCommands
 * ties the entry names to the handlers. A handler that needs an id finds it as text in the "Tag"
 * property of a menu or an entry, which has to be filled before the click; some entries share one
 * holder. The text is parsed by the small helpers at the top, and the work then goes to a document
 * window, a dialog or the database. Emptying the tag ends the hand-over, and for the picture menu
 * it also tells the map to redraw.
 */
#include "frmMain.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Module1_connection.h"
#include "core/Navigation_lookup.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/db/Connection.h"
#include "core/db/Module1_rights.h"
#include "core/db/Navigation_auswahlusage.h"
#include "core/db/Navigation_duplicates.h"
#include "core/db/Navigation_sql.h"
#include "core/mStringFunctions.h"
#include "core/modInputForm.h"
#include "core_ui/Navigation_opener.h"
#include "map/MapGroupDialogs.h"
#include "map/MapVertexCommands.h"
#include "map/Module1_shapes.h"
#include "map/frmKartierungLayer.h"
#include "masterdata/frmWarenart.h"
#include "museum/mHelper_standorte.h"

#include <QAction>
#include <QMenu>

namespace {

// The holder of a handed-over value: the pop-up menu itself when the name is
// a menu, else the entry.
QObject *tagHolder(const frmMain *main, const QString &name)
{
    // Menus are searched first, so a menu wins if an action has the same object name. The result
    // is null when neither exists; readTag and clearTag both allow for that.
    if (QMenu *menu = main->findChild<QMenu *>(name))
        return menu;
    return main->findChild<QAction *>(name);
}

// A missing holder, a property that was never set and an emptied tag all come back as an empty
// string, so callers need one test only. Surrounding blanks are dropped here.
QString readTag(const frmMain *main, const QString &name)
{
    QObject *holder = tagHolder(main, name);
    return holder ? holder->property("Tag").toString().trimmed() : QString();
}

// The property is set to an empty string rather than removed, and a name without a holder is
// ignored.
void clearTag(const frmMain *main, const QString &name)
{
    if (QObject *holder = tagHolder(main, name))
        holder->setProperty("Tag", QString());
}

// A handed-over id as a whole number; false for anything else, so that no
// text of a window ever becomes part of a statement.
bool wholeNumber(const QString &text, qint32 *value)
{
    bool ok = false;
    // toInt refuses empty text, fractions and values beyond 32 bits: "12" gives 12, while "12,5"
    // and "" give false. On false *value keeps what the caller put there, so the result has to be
    // tested before the number is used.
    const qint32 v = text.trimmed().toInt(&ok);
    if (ok)
        *value = v;
    return ok;
}

// Gives plain digits with at most a leading minus and no grouping, whatever the locale. That is
// why the result can be joined into a statement or an entry name such as "mnuDrawOrder_" plus an
// index.
QString num(qint64 value)
{
    return QString::number(value);
}

// Whatever ends the box other than Yes counts as a refusal, so callers can leave at once on false.
bool ask(const QString &text, const QString &title = QString())
{
    return DialogService::msgBox(text, MsgStyle::YesNo | MsgStyle::Question, title) ==
           MsgResult::Yes;
}

// These pop-ups change master data that the window showing them does not
// guard for every user, so each tests the matching right itself.
bool hasRight(qint32 right, const QString &what)
{
    // The message on refusal is shown here, so a caller just returns. Callers put this test after
    // the check of the id where both are needed in one condition, so that a click without an id
    // stays silent.
    if (Module1::getUserRight(right))
        return true;
    DialogService::msgBox(QStringLiteral("Sie haben leider keine Berechtigung, um ") + what +
                          QStringLiteral(" zu ändern."));
    return false;
}

// The id a ware-type entry was handed (the holder's tag, emptied here); false
// when there is none or the user may not change ware types.
bool takeWareTypeTag(const frmMain *main, const QString &holder, qint32 *id)
{
    // The tag is emptied before either test, so a refused or malformed hand-over does not linger
    // for the next click. The number is tested first; the right is only looked up, and its message
    // only shown, when there is an id to act on.
    const QString tag = readTag(main, holder);
    clearTag(main, holder);
    return wholeNumber(tag, id) && hasRight(13, QStringLiteral("Warenarten"));
}

// A coordinate as the windows hand it over: the German form of the find-spot
// map or the C form of the feature window, neither grouping digits, so a
// "," or a "." is the decimal separator.
bool coordinate(QString text, double *value)
{
    text = text.trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    if (text.isEmpty() || text.count(QLatin1Char('.')) > 1)
        return false;
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (ok)
        *value = v;
    return ok;
}

// The document of the map window.
constexpr qint16 kMapDocument = 43;

} // namespace

// Has to run before the entries can do anything here. Entries are addressed by object name, with
// the index as a suffix, so a renamed entry needs the same change here and wherever a handler
// builds the name for its tag.
void frmMain::wireMappopupsCommands()
{
    for (int i = 0; i < 4; ++i) {
        const QByteArray draw = "mnuDrawOrder_" + QByteArray::number(i);
        // The index is captured by value, because the loop variable is gone by the time the entry
        // is clicked. With i = 2 the entry mnuDrawOrder_2 calls mnuDrawOrder_Click(2).
        wire(draw.constData(), [this, i] { mnuDrawOrder_Click(i); });
        const QByteArray exhibition = "mnuPopUpChangeAusstellung_" + QByteArray::number(i);
        wire(exhibition.constData(), [this, i] { mnuPopUpChangeAusstellung_Click(i); });
    }
    wire("mnuPopUpChangeMassnahme_0", [this] { mnuPopUpChangeMassnahme_Click(0); });
    wire("mnuPopUpChangeMassnahme_1", [this] { mnuPopUpChangeMassnahme_Click(1); });
    wire("mnuPopUpDelObj_LV", [this] { mnuPopUpDelObj_LV_Click(); });
    wire("mnuPopUpWANew", [this] { mnuPopUpWANew_Click(); });
    wire("mnuPopUpWAEdit", [this] { mnuPopUpWAEdit_Click(); });
    wire("mnuPopUpWADelete", [this] { mnuPopUpWADelete_Click(); });
    wire("mnuPopUpRSNew", [this] { mnuPopUpRSNew_Click(); });
    wire("mnuPopUpRSEdit", [this] { mnuPopUpRSEdit_Click(); });
    wire("mnuPopUpRSDelete", [this] { mnuPopUpRSDelete_Click(); });
    // Selecting all layers and selecting none share one handler; the flag tells them apart.
    wire("mnuPopSelAllLayer", [this] { mnuPopSelLayer_Click(true); });
    wire("mnuPopSelNoneLayer", [this] { mnuPopSelLayer_Click(false); });
    wire("mnuPopUpGeheZuKoord_0", [this] { mnuPopUpGeheZuKoord_Click(0); });
    wire("mnuPopUpGeheZuKoord_1", [this] { mnuPopUpGeheZuKoord_Click(1); });
    wire("PopUpInsertKoord", [this] { PopUpInsertKoord_Click(); });
    wire("PopUpEditKoord", [this] { PopUpEditKoord_Click(); });
    wire("PopUpDeleteKoord", [this] { PopUpDeleteKoord_Click(); });
    wire("mnuPopUpEditTag_0", [this] { mnuPopUpEditTag_Click(0); });
    wire("mnuDeleteShape", [this] { mnuDeleteShape_Click(); });
    wire("mnuPopUpRenameStandort", [this] { mnuPopUpRenameStandort_Click(); });
    wire("mnuPopUpNewStandort", [this] { mnuPopUpNewStandort_Click(); });
    wire("mnuPopUpDeleteStandort", [this] { mnuPopUpDeleteStandort_Click(); });
    wire("mnuPopUpBDZO", [this] { mnuPopUpBDZO_Click(); });
    wire("mnuShapeNewFndStID", [this] { mnuShapeNewFndStID_Click(); });
}

// ------------------------------------------------------------ map window

void frmMain::mnuPopSelLayer_Click(bool all)
{
    ErrPtnr::Scope scope(QStringLiteral("frmMain"),
                         all ? QStringLiteral("Private Sub mnuPopSelAllLayer_Click()")
                             : QStringLiteral("Private Sub mnuPopSelNoneLayer_Click()"));
    scope.step([&] {
        // With the map closed the pointer is null and the command does nothing. The member is
        // looked up by name at run time, so renaming it or changing its parameter type in the map
        // window still compiles but makes this call fail.
        if (QPointer<QWidget> map = Navigation::openDocumentWindow(kMapDocument))
            QMetaObject::invokeMethod(map.data(), "settAllLayer", Q_ARG(bool, all));
    });
}

// Index 0 moves the map to a coordinate handed over in the entry's tag; index 1 moves it to the
// extent of the current id from Navigation::aktAsgID() and needs no tag. Both go through
// LoadNewDoc rather than the look-up of an open window used by the layer commands.
void frmMain::mnuPopUpGeheZuKoord_Click(int index)
{
    ErrPtnr::Scope scope(QStringLiteral("frmMain"),
                         QStringLiteral("Private Sub mnuPopUpGeheZuKoord_Click(Index As Integer)"));
    scope.step([&] {
        const QString entry = QStringLiteral("mnuPopUpGeheZuKoord_") + num(index);
        if (index == 0) {
            // The tag holds "x;y". The semicolon keeps the parts apart even when the numbers have
            // a decimal comma: "3456789,5;5432100,25" gives 3456789.5 and 5432100.25.
            const QStringList parts =
                mStringFunctions::splitToArray(readTag(this, entry), QStringLiteral(";"));
            // Emptied before the parts are checked, so an unusable pair is dropped as well. The
            // parts were already copied out of the tag. The return further down leaves only this
            // step.
            clearTag(this, entry);
            double x = 0, y = 0;
            if (parts.size() < 2 || !coordinate(parts.at(0), &x) || !coordinate(parts.at(1), &y))
                return;
            QPointer<QWidget> map = Navigation::LoadNewDoc(kMapDocument);
            if (map)
                QMetaObject::invokeMethod(map.data(), "WMSMoveTo", Q_ARG(double, x),
                                          Q_ARG(double, y), Q_ARG(bool, true));
        } else if (index == 1) {
            QPointer<QWidget> map = Navigation::LoadNewDoc(kMapDocument);
            if (!map)
                return;
            QMetaObject::invokeMethod(map.data(), "WMSSetAsgExtens",
                                      Q_ARG(qint32, Navigation::aktAsgID()));
            map->setFocus();
        }
    });
}

// ------------------------------------------------------------ map vertices

void frmMain::PopUpInsertKoord_Click()
{
    const QString menu = QStringLiteral("mnuPopUpKoordMap");
    const QString entry = QStringLiteral("PopUpInsertKoord");
    const QString result = MapVertexCommands::insertKoord(
        readTag(this, menu), readTag(this, QStringLiteral("PopUpEditKoord")));
    if (QObject *holder = tagHolder(this, entry))
        holder->setProperty("Tag", result);
    clearTag(this, menu);
}

// The entry's own tag works in both directions: it is an input to editKoord and is then
// overwritten with the result. The order matters, since a result written earlier would replace the
// input.
void frmMain::PopUpEditKoord_Click()
{
    const QString menu = QStringLiteral("mnuPopUpKoordMap");
    const QString entry = QStringLiteral("PopUpEditKoord");
    const QString result = MapVertexCommands::editKoord(readTag(this, menu), readTag(this, entry));
    if (QObject *holder = tagHolder(this, entry))
        holder->setProperty("Tag", result);
    clearTag(this, menu);
}

// Needs only the menu's tag; the entry's tag serves purely for the result. The menu's tag is
// emptied last, after the command has read it and the result is in place.
void frmMain::PopUpDeleteKoord_Click()
{
    const QString menu = QStringLiteral("mnuPopUpKoordMap");
    const QString entry = QStringLiteral("PopUpDeleteKoord");
    const QString result = MapVertexCommands::deleteKoord(readTag(this, menu));
    if (QObject *holder = tagHolder(this, entry))
        holder->setProperty("Tag", result);
    clearTag(this, menu);
}

// ------------------------------------------------------------ map geometries

void frmMain::mnuPopUpEditTag_Click(int index)
{
    ErrPtnr::Scope scope(QStringLiteral("frmMain"),
                         QStringLiteral("Private Sub mnuPopUpEditTag_Click(Index As Integer)"));
    scope.step([&] {
        // The id of the geometry sits in the tag of mnuDeleteShape, not in that of the clicked
        // entry. Editing groups, deleting the geometry and creating a find spot for it all read
        // this one holder, so a change to its name affects three handlers.
        const QString entry = QStringLiteral("mnuDeleteShape");
        qint32 id = 0;
        const bool haveId = wholeNumber(readTag(this, entry), &id);
        if (index == 0 && haveId) {
            // The cast gives null both for a closed map and for a window of another class, so the
            // single test below covers both.
            auto *map = qobject_cast<frmKartierungLayer *>(
                Navigation::openDocumentWindow(kMapDocument).data());
            if (map)
                MapGroupDialogs::editShapeGroups(map, id);
        }
        // Reached with or without a usable id and for any index, so the shared holder does not
        // carry the geometry over to the next command.
        clearTag(this, entry);
    });
}

namespace {

// The document of the find-spot register.
constexpr qint16 kFindSpotRegister = 8;

// Calls the open register's member with the id; nothing while it is closed
// (opening it would make a find spot current that the user did not choose).
void callFindSpotRegister(const char *member, qint32 id)
{
    QPointer<QWidget> w = Navigation::openDocumentWindow(kFindSpotRegister);
    if (!w)
        return;
    // The value is not used afterwards, but its type must match the member's return type, or Qt
    // refuses the call at run time.
    qint32 result = 0;
    QMetaObject::invokeMethod(w.data(), member, Q_RETURN_ARG(qint32, result), Q_ARG(qint32, id));
}

} // namespace

void frmMain::mnuPopUpBDZO_Click()
{
    ErrPtnr::Scope scope(QStringLiteral("frmMain"), QStringLiteral("Private Sub mnuPopUpBDZO_Click()"));
    scope.step([&] {
        const QString entry = QStringLiteral("mnuPopUpBDZO");
        qint32 id = 0;
        // Here the id comes from the entry's own tag, unlike in the next two handlers, which read
        // the tag of mnuDeleteShape.
        if (wholeNumber(readTag(this, entry), &id))
            callFindSpotRegister("BDZuordnen", id);
        clearTag(this, entry);
    });
}

void frmMain::mnuShapeNewFndStID_Click()
{
    ErrPtnr::Scope scope(QStringLiteral("frmMain"),
                         QStringLiteral("Private Sub mnuShapeNewFndStID_Click()"));
    scope.step([&] {
        const QString entry = QStringLiteral("mnuDeleteShape");
        qint32 id = 0;
        if (wholeNumber(readTag(this, entry), &id))
            callFindSpotRegister("NewFndStIDForShape", id);
        clearTag(this, entry);
    });
}

void frmMain::mnuDeleteShape_Click()
{
    ErrPtnr::Scope scope(QStringLiteral("frmMain"),
                         QStringLiteral("Private Sub mnuDeleteShape_Click()"));
    scope.step([&] {
        const QString entry = QStringLiteral("mnuDeleteShape");
        qint32 id = 0;
        if (wholeNumber(readTag(this, entry), &id)) {
            // These three are passed as variables to deleteShape and are not read afterwards; only
            // the id decides what is deleted here.
            qint32 bezID = 0, fndStID = 0, kind = 0;
            Module1::deleteShape(id, true, true, bezID, fndStID, kind, 0);
        }
        clearTag(this, entry);
    });
}

// ------------------------------------------------------------ map pictures

void frmMain::mnuDrawOrder_Click(int index)
{
    ErrPtnr::Scope scope(QStringLiteral("frmMain"),
                         QStringLiteral("Private Sub mnuDrawOrder_Click(Index As Integer)"));
    scope.step([&] {
        const QString menu = QStringLiteral("popupMnuGeoPic");
        qint32 id = 0;
        // This return and the others inside the step leave the menu's tag as it is. As an emptied
        // tag is the signal to redraw, a click that changes nothing must not reach the clearing at
        // the end.
        if (!wholeNumber(readTag(this, menu), &id))
            return;
        const QString where = QStringLiteral("pic_id = ") + num(id);
        if (index == 0 || index == 1) {
            const QString lorder = Navigation::getSQLResult(QStringLiteral("lorder"),
                                                            QStringLiteral("tbGeoPic"), where);
            qint32 epsg = 0;
            // Without a coordinate system there is no set of pictures to
            // order it in: nothing changes and the map is not redrawn.
            if (!wholeNumber(Navigation::getSQLResult(QStringLiteral("EPSG"),
                                                      QStringLiteral("tbGeoPic"), where),
                             &epsg))
                return;
            const qint32 l = lorder.toInt();
            const QString sameSystem = QStringLiteral(" AND epsg = ") + num(epsg);
            if (index == 0) {
                // The highest position is looked for only among pictures with the same EPSG value,
                // so pictures of other systems do not count towards the back.
                const QString last = Navigation::getSQLResult(
                    QStringLiteral("max(lorder)"), QStringLiteral("tbGeoPic"),
                    QStringLiteral("EPSG = ") + num(epsg));
                if (last == lorder)
                    return; // already at the back
                // Closes the gap first, then moves the picture. With positions 1, 2, 3, 4 and the
                // picture at 2, the pictures at 3 and 4 go to 2 and 3, and the picture then takes
                // 4. In the reverse order the picture would already stand at 4 and be shifted down
                // to 3 along with the other one.
                Navigation::UpdateSQL(
                    QStringLiteral("UPDATE tbGeoPic SET lorder = lorder - 1 WHERE lorder > ") +
                        num(l) + sameSystem,
                    2);
                Navigation::UpdateSQL(QStringLiteral("UPDATE tbGeoPic SET lorder = ") +
                                          num(last.toInt()) + QStringLiteral(" WHERE ") + where,
                                      2);
            } else {
                if (lorder.toDouble() == 1)
                    return; // already on top
                // The mirror image: with the picture at 3, those at 1 and 2 move to 2 and 3, and
                // position 1 is free for it. Pictures behind it keep their place. Setting the
                // picture to 1 first would let this statement push it on to 2.
                Navigation::UpdateSQL(
                    QStringLiteral("UPDATE tbGeoPic SET lorder = lorder + 1 WHERE lorder < ") +
                        num(l) + sameSystem,
                    2);
                Navigation::UpdateSQL(
                    QStringLiteral("UPDATE tbGeoPic SET lorder = 1 WHERE ") + where, 2);
            }
        } else if (index == 2 || index == 3) {
            // The flag belongs to the source in tbQuelle, so it is reached through the picture's
            // Quelleid. If several pictures share a source, they share the flag too. Without a
            // numeric Quelleid nothing is written, but the tag is still emptied below.
            qint32 quelle = 0;
            if (wholeNumber(Navigation::getSQLResult(QStringLiteral("Quelleid"),
                                                     QStringLiteral("tbGeoPic"), where),
                            &quelle))
                Navigation::UpdateSQL(QStringLiteral("UPDATE tbQuelle SET PrintIt = ") +
                                          num(index == 3 ? 1 : 0) +
                                          QStringLiteral(" WHERE QuelleID = ") + num(quelle),
                                      2);
        } else {
            return;
        }
        // The emptied value tells the map window to redraw.
        clearTag(this, menu);
    });
}

// ------------------------------------------------------------ exhibitions

void frmMain::mnuPopUpChangeAusstellung_Click(int index)
{
    ErrPtnr::Scope scope(
        QStringLiteral("frmMain"),
        QStringLiteral("Private Sub mnuPopUpChangeAusstellung_Click(Index As Integer)"));
    scope.step([&] {
        const QString entry = QStringLiteral("mnuPopUpChangeAusstellung_") + num(index);
        // Read and emptied before the right is tested, so a refused click leaves no id behind for
        // a later one.
        const QString tag = readTag(this, entry);
        clearTag(this, entry);
        if (!hasRight(24, QStringLiteral("Ausstellungen")))
            return;
        // What the number identifies depends on the index: an exhibition for 0 and 2, but a loan
        // for 1. Index 3 works without it, which is why a missing id is not refused here but
        // inside the cases.
        qint32 p = 0;
        const bool haveId = wholeNumber(tag, &p);
        switch (index) {
        case 0: {
            if (!haveId || !ask(QStringLiteral("Möchten Sie die Ausstellung wirklich umbenennen?")))
                return;
            const QString present = Navigation::getSQLResult(
                QStringLiteral("MusAus_Bezeichnung"), QStringLiteral("tbMusAusstellung"),
                QStringLiteral("MusAus_ID =  ") + num(p));
            const QString name =
                modInputForm::InputBoxEx(QStringLiteral("Geben Sie bitte die neue Bezeichnung ein"),
                                         QStringLiteral("Neue Bezeichnung"), present);
            // An empty input leaves the name as it was. The name is bound as a parameter because
            // it is free text and may contain quotes; the id is a parsed number and can be joined
            // in.
            if (!name.isEmpty())
                Navigation::UpdateSQL(
                    QStringLiteral(
                        "UPDATE tbMusAusstellung SET MusAus_Bezeichnung = ? WHERE MusAus_ID = ") +
                        num(p),
                    QVariantList{name});
            break;
        }
        case 1: {
            if (!haveId ||
                !ask(QStringLiteral(
                    "Möchten Sie wirklich den Leihvorgang für diese Ausstellung löschen?")))
                return;
            // The loan goes with its requirement rows and texts, or nothing goes.
            Transaction tx(*Module1::dbConnection());
            // The three statements end in "= " so that the same loan id completes each of them. A
            // result other than 1 leaves before commit(), so the loan row cannot disappear while
            // its requirement rows stay, or the reverse.
            for (const char *statement :
                 {"DELETE FROM tbMusAnforderung WHERE MusAnforderung_AusleihID = ",
                  "DELETE FROM tbMusAnforderungTxt WHERE MusAnforderung_AusleihID = ",
                  "DELETE FROM tbMusAusleihe WHERE MusAusleihe_ID = "})
                if (Navigation::UpdateSQL(QString::fromLatin1(statement) + num(p), 2) != 1)
                    return;
            tx.commit();
            break;
        }
        case 2: {
            if (Navigation::aktUserID() != 1) {
                DialogService::msgBox(
                    QStringLiteral("Nur der Administrator darf eine Ausstellung löschen!"));
                return;
            }
            if (!haveId || !ask(QStringLiteral("Möchten Sie die Ausstellung wirklich löschen?")))
                return;
            Transaction tx(*Module1::dbConnection());
            if (Navigation::UpdateSQL(
                    QStringLiteral("DELETE FROM tbMusAusstellung WHERE MusAus_ID = ") + num(p), 2)
                != 1)
                return;
            // The requirement rows know only their loan, not the exhibition, so they are found
            // through tbMusAusleihe. The loans must therefore still exist at this point; deleting
            // them first would leave these two statements without a match.
            for (const char *table : {"tbMusAnforderung", "tbMusAnforderungTxt"})
                if (Navigation::UpdateSQL(
                        QStringLiteral("DELETE FROM ") + QString::fromLatin1(table) +
                            QStringLiteral(" WHERE EXISTS(SELECT MusAnforderung_AusleihID "
                                           "FROM tbMusAusleihe WHERE MusAnforderung_AusleihID = "
                                           "MusAusleihe_ID AND "
                                           "tbMusAusleihe.MusAusleihe_AusstellungID = ") +
                            num(p) + QStringLiteral(")"),
                        2)
                    != 1)
                    return;
            if (Navigation::UpdateSQL(
                    QStringLiteral("DELETE FROM tbMusAusleihe WHERE MusAusleihe_AusstellungID = ") +
                        num(p),
                    2)
                != 1)
                return;
            // Reached only when all four statements returned 1.
            tx.commit();
            break;
        }
        case 3: {
            if (!ask(QStringLiteral("Möchten Sie eine neue Ausstellung anlegen?")))
                return;
            const QString name =
                modInputForm::InputBoxEx(QStringLiteral("Geben Sie bitte die Bezeichnung ein"),
                                         QStringLiteral("Bezeichnung"));
            if (!name.isEmpty())
                Navigation::UpdateSQL(
                    QStringLiteral("INSERT INTO tbMusAusstellung (MusAus_Bezeichnung) VALUES (?)"),
                    QVariantList{name});
            break;
        }
        default:
            break;
        }
    });
}

// ------------------------------------------------------------ store locations

namespace {

// The entry whose Tag hands the chosen location to all three entries.
const QString kStandortTagEntry = QStringLiteral("mnuPopUpDeleteStandort");

// The chosen location, the Tag emptied; "" unless the administrator is
// signed in, who alone reaches the tree's maintenance.
QString takeStandortTag(const frmMain *main)
{
    // The tag is emptied for every user, not only for the administrator. Callers see an empty
    // string in the refused case, which wholeNumber rejects, so the command ends without a
    // message.
    const QString tag = readTag(main, kStandortTagEntry);
    clearTag(main, kStandortTagEntry);
    return Navigation::aktUserID() == Module1::AdministratorID ? tag : QString();
}

// Asks the entry's question (Yes/No, exclamation) and runs the operation on
// the chosen location on Yes.
void confirmedStandort(const frmMain *main, const QString &declaration, const QStringList &lines,
                       const QString &title, const std::function<void(const QString &)> &op)
{
    ErrPtnr::Scope scope(QStringLiteral("frmMain"), declaration);
    scope.step([&] {
        const QString tag = takeStandortTag(main);
        qint32 id = 0;
        if (wholeNumber(tag, &id) &&
            DialogService::msgBox(lines.join(kCrLf), MsgStyle::YesNo | MsgStyle::Exclamation,
                                  title) == MsgResult::Yes)
            op(tag);
    });
}

} // namespace

// Has no question of its own in front, so it calls takeStandortTag directly instead of going
// through confirmedStandort.
void frmMain::mnuPopUpRenameStandort_Click()
{
    ErrPtnr::Scope scope(QStringLiteral("frmMain"),
                         QStringLiteral("Private Sub mnuPopUpRenameStandort_Click()"));
    scope.step([&] {
        const QString tag = takeStandortTag(this);
        qint32 id = 0;
        if (wholeNumber(tag, &id))
            mHelper::renameStandort(tag);
    });
}

void frmMain::mnuPopUpNewStandort_Click()
{
    confirmedStandort(this, QStringLiteral("Private Sub mnuPopUpNewStandort_Click()"),
                      {QStringLiteral("Achtung!"),
                       QStringLiteral("Sie sind im Begriff neue Standort zu erzeugen."),
                       QStringLiteral("Sind Sie sicher? ")},
                      QStringLiteral("Erzeugen von Standorten"), mHelper::createStandorte);
}

void frmMain::mnuPopUpDeleteStandort_Click()
{
    confirmedStandort(
        this, QStringLiteral("Private Sub mnuPopUpDeleteStandort_Click()"),
        {QStringLiteral("Achtung!"),
         QStringLiteral("Sie sind im Begriff den Standort und alle Standorte darunter "),
         QStringLiteral("dauerhaft zu löschen."),
         QStringLiteral("Dieser Vorgang kann nicht rückgängig gemacht werden."),
         QStringLiteral("Sind Sie sicher? ")},
        QStringLiteral("Löschen von Standorten"),
        [](const QString &id) { mHelper::deleteStandort(id); });
}

// ------------------------------------------------------------ measures

void frmMain::mnuPopUpChangeMassnahme_Click(int index)
{
    ErrPtnr::Scope scope(
        QStringLiteral("frmMain"),
        QStringLiteral("Private Sub mnuPopUpChangeMassnahme_Click(Index As Integer)"));
    scope.step([&] {
        clearTag(this, QStringLiteral("mnuPopUpChangeMassnahme_") + num(index));
        if (index != 0)
            return;
        if (!ask(QStringLiteral("Möchten Sie eine neue Maßnahme anlegen?")))
            return;
        QString name;
        // Repeats until the name is free. An empty input or any answer but Yes to the duplicate
        // message ends the whole command, with nothing written so far.
        for (;;) {
            name = modInputForm::InputBoxEx(QStringLiteral("Geben Sie bitte die Bezeichnung ein"),
                                            QStringLiteral("Bezeichnung"));
            if (name.isEmpty())
                return;
            // The typed name is compared as a value, never as a pattern.
            if (Navigation::isDoubleName(QStringLiteral("tbAusgrab"), QStringLiteral("AsgTxt"),
                                         name) == 0)
                break;
            if (DialogService::msgBox(
                    QStringLiteral("Diese Bezeichnung ist schon vorhanden!") + kCrLf +
                        QStringLiteral("Möchten Sie eine andere Bezeichnung eingeben?"),
                    MsgStyle::YesNo | MsgStyle::Critical) != MsgResult::Yes)
                return;
        }
        const qint32 user = Navigation::aktUserID();
        // The five placeholders are filled in column order: AsgTxt, AsgBearbeiterIn, AsgAenId,
        // AsgBemerkung and AsgMKZ. The user's id therefore appears twice in the list. The other
        // columns get fixed numbers in the statement text, so adding a column means keeping both
        // sequences in step.
        if (Navigation::UpdateSQL(
                QStringLiteral("INSERT INTO tbAusgrab (AsgTxt, AsgArt, AsgBearbeiterIn, "
                               "AsgGrabungsart, AsgAenId, AsgBemerkung, AsgZeit, FndStID, "
                               "AsgMKZ) VALUES (?, 1, ?, 0, ?, ?, 1, -1, ?)"),
                QVariantList{name, user, user, QStringLiteral("Erzeugt aus Museumsmodul"),
                             QStringLiteral("Extern")}) != Navigation::UpdateResult::Done)
            return;
        // The new row's own key, not a second look-up by the name.
        const auto connection = Module1::dbConnection();
        bool ok = false;
        // Has to be read before the next insert, since the rights row below would replace the last
        // key. No connection, a key that is no number and a key of 0 or less all end the command
        // before a rights row could point to no measure.
        const qint32 newId = connection ? connection->lastInsertId().toInt(&ok) : 0;
        if (!ok || newId <= 0)
            return;
        // The new measure's key is stored in the UserRight column, which ties the right to this
        // one measure.
        Navigation::UpdateSQL(QStringLiteral("INSERT INTO tbUserRights (UserID, UserRight, "
                                             "RightValue) VALUES (") +
                                  num(user) + QStringLiteral(", ") + num(newId) +
                                  QStringLiteral(", -10)"),
                              2);
    });
}

// ------------------------------------------------------------ loan objects

void frmMain::mnuPopUpDelObj_LV_Click()
{
    ErrPtnr::Scope scope(QStringLiteral("frmMain"),
                         QStringLiteral("Private Sub mnuPopUpDelObj_LV_Click()"));
    scope.step([&] {
        const QString list = QStringLiteral("mnuPopUpLV_Obj_List");
        const QString entry = QStringLiteral("mnuPopUpDelObj_LV");
        qint32 contract = 0, object = 0;
        // The contract's id comes from the menu and the object's from the entry. If the first is
        // unusable the second is not even read, but both tags are emptied below in any case, so a
        // half-filled pair cannot mix with the next one.
        const bool ids = wholeNumber(readTag(this, list), &contract) &&
                         wholeNumber(readTag(this, entry), &object);
        clearTag(this, list);
        clearTag(this, entry);
        if (!ids || !hasRight(24, QStringLiteral("Leihverträge")))
            return;
        // Both ids are needed: with contract 5 and object 12 only that pairing goes, while the
        // object's rows under other contracts and the contract's other objects stay.
        Navigation::UpdateSQL(QStringLiteral("DELETE FROM tbLV_Obj WHERE LV_ID = ") +
                                  num(contract) + QStringLiteral(" AND Obj_ID = ") + num(object),
                              2);
    });
}

// ------------------------------------------------------------ ware types

void frmMain::mnuPopUpWANew_Click()
{
    ErrPtnr::Scope scope(QStringLiteral("frmMain"),
                         QStringLiteral("Private Sub mnuPopUpWANew_Click()"));
    scope.step([&] {
        qint32 mainMaterial = 0;
        // This tag carries the main material for the new ware type, not a ware type, and sits on
        // the entry itself. Editing and deleting instead read the ware type's id from the menu
        // mnuPopUpWarenArt.
        if (!takeWareTypeTag(this, QStringLiteral("mnuPopUpWANew"), &mainMaterial))
            return;
        frmWarenart::showNewTemplateWA(mainMaterial, QStringLiteral("Neue Warenart"), 1, false, -1,
                                       -1, -1);
    });
}

void frmMain::mnuPopUpWAEdit_Click()
{
    ErrPtnr::Scope scope(QStringLiteral("frmMain"),
                         QStringLiteral("Private Sub mnuPopUpWAEdit_Click()"));
    scope.step([&] {
        qint32 id = 0;
        if (!takeWareTypeTag(this, QStringLiteral("mnuPopUpWarenArt"), &id))
            return;
        frmWarenart::showAendernWA(id);
    });
}

void frmMain::mnuPopUpWADelete_Click()
{
    ErrPtnr::Scope scope(QStringLiteral("frmMain"),
                         QStringLiteral("Private Sub mnuPopUpWADelete_Click()"));
    scope.step([&] {
        qint32 id = 0;
        if (!takeWareTypeTag(this, QStringLiteral("mnuPopUpWarenArt"), &id))
            return;
        if (!ask(QStringLiteral("Sie beabsichtigen, die Warenart: ") +
                     Navigation::getAuswahlText(id, 500) + QStringLiteral(" zu löschen.") + kCrLf +
                     QStringLiteral("Sind Sie sicher?"),
                 QStringLiteral("Löschen bestätigen")))
            return;
        // Checked after the confirmation and before the first delete: a ware type still in use is
        // reported and all three tables stay untouched.
        if (Module1::IstAuswahlInVerwendung(0, id)) {
            DialogService::msgBox(
                QStringLiteral("Sie beabsichtigen, eine Warenart zu löschen, die noch in "
                               "Verwendung ist.") +
                    kCrLf +
                    QStringLiteral("Suchen Sie die entsprechenden Funde und wählen Sie eine "
                                   "andere Ansprache aus."),
                MsgStyle::OKOnly | MsgStyle::Critical, QStringLiteral("Löschen nicht möglich!"));
            return;
        }
        // One id addresses all three tables, though the column is named differently in each:
        // AuswahlID, WarenartBezeichnung and WarenartID.
        Navigation::UpdateSQL(QStringLiteral("DELETE FROM tbAuswahl WHERE AuswahlID = ") + num(id),
                              2);
        Navigation::UpdateSQL(
            QStringLiteral("DELETE FROM tbWarenart WHERE WarenartBezeichnung = ") + num(id), 2);
        Navigation::UpdateSQL(
            QStringLiteral("DELETE FROM tbWarenDetails WHERE WarenartID = ") + num(id), 2);
    });
}

// ------------------------------------------------------------ restoration

namespace {

// The Tag of the sequence menu: sequence, material class and main material,
// separated by ";", taken and emptied. An empty sequence reads as 0; false
// when a value is no whole number.
bool takeSequenceTag(const frmMain *main, qint32 *restID, qint32 *hauptKat, qint32 *matID)
{
    const QString menu = QStringLiteral("mnuPopUpRS");
    const QStringList parts =
        mStringFunctions::splitToArray(readTag(main, menu), QStringLiteral(";"));
    clearTag(main, menu);
    *restID = 0;
    const QString first = parts.value(0).trimmed();
    // An empty first part is accepted before wholeNumber could reject it, which leaves the 0 set
    // above. The other two parts have no such exception.
    return (first.isEmpty() || wholeNumber(first, restID)) && wholeNumber(parts.value(1), hauptKat) &&
           wholeNumber(parts.value(2), matID);
}

} // namespace

void frmMain::mnuPopUpRSNew_Click()
{
    ErrPtnr::Scope scope(QStringLiteral("frmMain"),
                         QStringLiteral("Private Sub mnuPopUpRSNew_Click()"));
    scope.step([&] {
        qint32 id = 0, hauptKat = 0, matID = 0;
        if (takeSequenceTag(this, &id, &hauptKat, &matID))
            frmWarenart::showNewTemplateRest(id, hauptKat, matID);
    });
}

void frmMain::mnuPopUpRSEdit_Click()
{
    ErrPtnr::Scope scope(QStringLiteral("frmMain"),
                         QStringLiteral("Private Sub mnuPopUpRSEdit_Click()"));
    scope.step([&] {
        qint32 id = 0, hauptKat = 0, matID = 0;
        if (takeSequenceTag(this, &id, &hauptKat, &matID))
            frmWarenart::showAendernRest(id, hauptKat, matID);
    });
}

// Splits the tag itself instead of calling takeSequenceTag, and the difference matters: there an
// empty sequence counts as 0, while here ";3;12" fails the number test and nothing is deleted. The
// material class and main material are not needed.
void frmMain::mnuPopUpRSDelete_Click()
{
    ErrPtnr::Scope scope(QStringLiteral("frmMain"),
                         QStringLiteral("Private Sub mnuPopUpRSDelete_Click()"));
    scope.step([&] {
        const QString menu = QStringLiteral("mnuPopUpRS");
        const QString tag = readTag(this, menu);
        clearTag(this, menu);
        qint32 id = 0;
        if (tag.isEmpty() ||
            !wholeNumber(mStringFunctions::splitToArray(tag, QStringLiteral(";")).value(0), &id) ||
            !hasRight(26, QStringLiteral("Bearbeitungsfolgen")))
            return;
        if (!ask(QStringLiteral("Sie beabsichtigen, die Bearbeitungsfolge: ") +
                     Navigation::getAuswahlText(id, 900) + QStringLiteral(" zu löschen.") + kCrLf +
                     QStringLiteral("Sind Sie sicher?"),
                 QStringLiteral("Löschen bestätigen")))
            return;
        // Removes the entry from tbAuswahl first and then the rows that refer to the same id, as
        // RestSchrittBezeichnung in the steps table and as RestSchrittID in the details table.
        Navigation::UpdateSQL(QStringLiteral("DELETE FROM tbAuswahl WHERE AuswahlID = ") + num(id),
                              2);
        Navigation::UpdateSQL(
            QStringLiteral("DELETE FROM tbRestBearbSchritte WHERE RestSchrittBezeichnung = ") +
                num(id),
            2);
        Navigation::UpdateSQL(
            QStringLiteral("DELETE FROM tbRestBearbSchritteDetails WHERE RestSchrittID = ") +
                num(id),
            2);
    });
}
