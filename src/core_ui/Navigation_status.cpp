/*
 * Works on the main window from outside: it writes the three status labels, switches the tool bar
 * and menu entries, and settles a recordset when its record window closes. The widgets are found
 * by object name on every call and none is cached, so the helpers do nothing, or answer empty,
 * false or null, while there is no main window or no such child. RsUnload ties the parts together:
 * it asks about a pending row, stores or drops it, and then unlocks the main window through the
 * same helpers. Its database and window actions run as steps of an ErrPtnr scope, and the values
 * they fill are preset for the case that a step fails.
 */
#include "Navigation_status.h"

#include "Navigation_opener.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Module1_connection.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"

#include <QAction>
#include <QDateTime>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QToolBar>
#include <QWidget>
#include <functional>

namespace {

const QString &statusModuleName()
{
    static const QString name = QStringLiteral("Navigation");
    return name;
}

QObject *mainWindow()
{
    return Module1::mainWindow();
}

// Null until a switch is registered; setValueTransferEnabled then goes straight to the single
// named menu. There is one for the whole process, and a later registration replaces the earlier
// one.
Navigation::ValueTransferSwitch g_valueTransferSwitch = nullptr;

// Number 2 finds the label "sbStatusBar_Panel2". A number outside 1 to 3 gives null just as a
// missing main window does, so callers have to check the result before they use it.
QLabel *panel(int number)
{
    QObject *main = mainWindow();
    if (!main || number < 1 || number > 3)
        return nullptr;
    return main->findChild<QLabel *>(QStringLiteral("sbStatusBar_Panel") + QString::number(number));
}

// Unlocks what an add locked; the tool bar comes back only while a record
// window is left to use it.
void unlockMainWindow(bool toolbarOnlyWithChild)
{
    // The menus are unlocked in either case. When the flag is set and no record window is current,
    // the tool bar is left as it is; it is not disabled here.
    Navigation::lockMainMenus(false);
    if (!toolbarOnlyWithChild || Navigation::mainHasActiveChild())
        Navigation::enableMainToolbar(true);
}

} // namespace

namespace Navigation {

QDateTime lastChangeNow()
{
    const QDateTime now = QDateTime::currentDateTime();
    // Cuts the milliseconds off instead of rounding: 14:03:27.845 becomes 14:03:27.000.
    return now.addMSecs(-now.time().msec());
}

void setStatusText(int number, const QString &text)
{
    if (QLabel *label = panel(number))
        label->setText(text);
}

QString statusText(int number)
{
    QLabel *label = panel(number);
    return label ? label->text() : QString();
}

void enableMainToolbar(bool enable)
{
    QObject *main = mainWindow();
    if (!main)
        return;
    if (auto *bar = main->findChild<QToolBar *>(QStringLiteral("myToolBar")))
        bar->setEnabled(enable);
}

bool mainHasActiveChild()
{
    QObject *main = mainWindow();
    if (!main)
        return false;
    auto *area = main->findChild<QMdiArea *>();
    // currentSubWindow still answers while a window outside the area, such as a message box, has
    // the focus; activeSubWindow would then be null.
    return area && area->currentSubWindow();
}

void showCountRs(Recordset &rs, qint32 lVal)
{
    ErrPtnr::Scope scope(statusModuleName(),
                         QStringLiteral("Public Sub showCountRs(rs As Recordset, "
                                        "Optional lVal As Long = 0)"));
    // These presets are what the panels show when a reading step below fails or there is no
    // current record: count and position 0, no date and no user name.
    long count = 0;
    long position = 0;
    QString date = QStringLiteral("nicht erfasst");
    QString userName;
    scope.step([&] {
        count = rs.recordCount();
        position = rs.absolutePosition();
    });
    scope.step([&] {
        // The last change is only read for a current record.
        if (position < 1)
            return;
        const FieldValue last = rs.field(QStringLiteral("LastChange"));
        if (isEmptyValue(last))
            return;
        // The name belongs to the user number passed in, not to a field of the row. The date is
        // assigned only after this lookup, so a lookup that fails leaves the text "nicht erfasst"
        // as well.
        if (lVal != 0) {
            userName = getSQLResult(QStringLiteral("UserName"), QStringLiteral("tbUser"),
                                    QStringLiteral("UserID = ") + QString::number(lVal));
        }
        date = last.toDateTime().toString(QStringLiteral("dd-MM-yyyy"));
    });
    // With 12 rows and the third one current, the panel reads "Anzahl Datensätze: 12    Aktueller
    // Datensatz Nr: 3".
    scope.step([&] {
        // Off the rows (an empty list, a new record) the recordset reports a
        // negative marker, not a record number.
        setStatusText(2, QStringLiteral("Anzahl Datensätze: ") + QString::number(count) +
                             QStringLiteral("    Aktueller Datensatz Nr: ") +
                             QString::number(position < 1 ? 0 : position));
    });
    scope.step([&] {
        QString text = QStringLiteral("Letzte Änderung: ") + date;
        if (!userName.isEmpty())
            text += QStringLiteral(" - ") + userName;
        setStatusText(3, text);
    });
}

void resetStatus()
{
    ErrPtnr::Scope scope(statusModuleName(), QStringLiteral("Public Sub resetStatus()"));
    scope.step([] { setStatusText(1, QStringLiteral("Status ")); });
    scope.step([] { setStatusText(2, QString()); });
    scope.step([] { setStatusText(3, QString()); });
}

int pendingAddQuestion()
{
    return DialogService::msgBox(
        QStringLiteral("Sie sollten erst entweder einen neuen Datensatz anlegen\r\n"
                       "oder den aktuellen Vorgang abbrechen.\r\n"
                       "Drücken Sie Ja um einen neuen Datensatz anzulegen\r\n"
                       "Drücken Sie Nein um die Anlage eines neuen Datensatz abzubrechen."),
        MsgStyle::YesNo | MsgStyle::Information,
        QStringLiteral("Achtung, nicht abgeschlossener Vorgang"));
}

// The edit mode decides the path: changed rows and pending new ones lead to a question, an
// unchanged recordset is closed at once. The result stays 0 except when the user wants to complete
// a pending add, which gives 2 and leaves rs open with that row.
qint16 RsUnload(Recordset &rs)
{
    ErrPtnr::Scope scope(statusModuleName(),
                         QStringLiteral("Public Function RsUnload(rs As Recordset) "
                                        "As Integer"));
    qint16 result = 0;
    if (!rs.isOpen()) {
        scope.step([] { unlockMainWindow(true); });
        // rs is the caller's own object, so the caller holds a fresh, closed recordset afterwards.
        rs = Recordset();
        return result;
    }
    const std::function<void()> closeRs = [&rs] {
        if (rs.isOpen())
            rs.close();
    };
    EditMode state = EditMode::None;
    // BOF and EOF together mean that there is no row. The edit mode is then not read at all and
    // the recordset takes the None path, which closes it without a question.
    scope.step([&] { state = (rs.isBOF() && rs.isEOF()) ? EditMode::None : rs.editMode(); });
    const QString title = QStringLiteral("Achtung, nicht abgeschlossener Vorgang");
    const int style = MsgStyle::YesNo | MsgStyle::Information;
    switch (state) {
    case EditMode::InProgress: {
        // Preset to No: if the question itself fails, the code goes on with the branch that
        // cancels the changes.
        int answer = MsgResult::No;
        scope.step([&] {
            answer = DialogService::msgBox(
                QStringLiteral("Sie haben den Datensatz geändert!\r\n"
                               "Drücken Sie Ja um die Änderungen zu sichern\r\n"
                               "Drücken Sie Nein um die Änderungen zu verwerfen."),
                style, title);
        });
        if (answer == MsgResult::Yes) {
            // The stamp is set before the update so that it is stored in the same write as the
            // user's changes.
            scope.step([&] { rs.setValue(QStringLiteral("LastChange"), lastChangeNow()); });
            scope.step([&] { rs.update(); });
            scope.step([&] {
                // Reads the stored row back so that rs shows what the database now holds; database
                // kind 2 goes without this.
                if (Module1::dbKind() != 2)
                    rs.resync(AffectRecords::Current);
            });
            scope.step([] { unlockMainWindow(false); });
        } else {
            scope.step([&] { rs.cancelUpdate(); });
            scope.step(closeRs);
            scope.step([] { unlockMainWindow(true); });
            scope.step([] { resetStatus(); });
        }
        break;
    }
    case EditMode::Add: {
        int answer = MsgResult::No;
        scope.step([&] { answer = pendingAddQuestion(); });
        if (answer == MsgResult::Yes) {
            // The window stays open with the new record pending; the menus
            // are free again, as after every closing attempt.
            result = 2;
            scope.step([] { lockMainMenus(false); });
        } else {
            // The pending row is cancelled first, so that the recordset is not closed with an add
            // still open.
            scope.step([&] { rs.cancelUpdate(); });
            scope.step(closeRs);
            scope.step([] { unlockMainWindow(true); });
        }
        break;
    }
    case EditMode::None:
        scope.step(closeRs);
        scope.step([] { unlockMainWindow(true); });
        break;
    case EditMode::Delete:
        break;
    }
    // A recordset closed above is swapped for a fresh one. One that is still open, as after saved
    // changes, stays with the caller.
    if (!rs.isOpen())
        rs = Recordset();
    return result;
}

void setMainMenuEnabled(const char *name, bool on)
{
    QObject *main = mainWindow();
    if (!main)
        return;
    // Searched as a plain QObject because the name may belong to a QMenu or to a QAction; an
    // object of another type is left alone.
    QObject *o = main->findChild<QObject *>(QLatin1String(name));
    if (auto *menu = qobject_cast<QMenu *>(o)) {
        // The menu and its title: a title enabled over a menu disabled as a
        // whole opens on entries that cannot be chosen.
        menu->setEnabled(on);
        menu->menuAction()->setEnabled(on);
    } else if (auto *action = qobject_cast<QAction *>(o))
        action->setEnabled(on);
}

void setValueTransferSwitch(ValueTransferSwitch valueSwitch)
{
    g_valueTransferSwitch = valueSwitch;
}

void setValueTransferEnabled(bool on)
{
    QObject *main = mainWindow();
    if (!main)
        return;
    if (g_valueTransferSwitch && g_valueTransferSwitch(main, on))
        return;
    setMainMenuEnabled("mnuWerteuebernehmen", on);
}

void setMainMenuTag(const char *name, const QString &tag)
{
    // "Tag" is kept as a dynamic property on the object, so it works for menus and actions alike
    // and is read back with property("Tag"). An unknown name is ignored.
    if (QObject *entry = mainWindowChild(QLatin1String(name)))
        entry->setProperty("Tag", tag);
}

QObject *mainWindowChild(const QString &name)
{
    QObject *main = mainWindow();
    return main ? main->findChild<QObject *>(name) : nullptr;
}

} // namespace Navigation
