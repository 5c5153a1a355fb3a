/*
 * Checks typed numbers, colours input controls by lock state, and finds, raises or closes open
 * windows by caption. The public functions run their work as a step of an error scope, so their
 * preset result stands when the step fails. The caption search walks the list built by
 * openWindows, whose guarded pointers turn null if a window dies during the walk. While the search
 * closes a window, a nesting counter tells that window's close handling that the program, not the
 * user, is closing it.
 */
#include "Navigation_forms.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/GermanFormat.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "mHelper_ui.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QGuiApplication>
#include <QHash>
#include <QLineEdit>
#include <QList>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTreeWidget>
#include <QWindow>

namespace Navigation {

namespace {

const QString &moduleName()
{
    static const QString name = QStringLiteral("Navigation");
    return name;
}

// The type names the windows' colouring rules are written in.
QString controlTypeName(const QWidget *w)
{
    // Checked before QComboBox: the data-bound combo is one too.
    if (w->inherits("DataCombo"))
        return QStringLiteral("DataCombo");
    if (qobject_cast<const QComboBox *>(w))
        return QStringLiteral("ComboBox");
    if (qobject_cast<const QLineEdit *>(w) || qobject_cast<const QTextEdit *>(w)
        || qobject_cast<const QPlainTextEdit *>(w))
        return QStringLiteral("TextBox");
    if (w->inherits("ListView") || w->inherits("ExListView") || qobject_cast<const QTreeWidget *>(w)
        || qobject_cast<const QListWidget *>(w))
        return QStringLiteral("ListView");
    if (qobject_cast<const QCheckBox *>(w))
        return QStringLiteral("CheckBox");
    // An empty name means a container or an unlisted control: collectControls descends into it,
    // and coloredControls leaves its colours alone.
    return QString();
}

// Sets three palette roles because Qt widgets differ in the one they draw text with: entry fields
// and item views use Text, check boxes WindowText, buttons ButtonText. Starting from the control's
// current palette keeps its other colours.
void setForeColor(QWidget *ctl, const QColor &color)
{
    QPalette p = ctl->palette();
    p.setColor(QPalette::Text, color);
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::ButtonText, color);
    ctl->setPalette(p);
}

// The controls of a window, as its designer placed them: children of plain
// containers (frames, group boxes, tab pages) are controls too, while the
// parts a control is built of (a combo box's edit field, a list's viewport)
// are not.
void collectControls(QWidget *parent, QList<QWidget *> &out)
{
    const QList<QWidget *> children =
        parent->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *w : children) {
        // A dialog parented to the form is also among its children, but its controls belong to
        // that other window.
        if (w->isWindow())
            continue;
        // Containers are listed too, each ahead of its children; the caller filters by type name.
        out.append(w);
        // A spin box has no type name here, so without the extra test its inner edit field would
        // be listed as a text box of the form.
        if (controlTypeName(w).isEmpty() && !qobject_cast<QAbstractSpinBox *>(w))
            collectControls(w, out);
    }
}

// The rule both forms of the check share: a number typed in the German form
// (decimal comma, no grouping needed) is 1, nothing typed (or a zero) 3, and
// anything else 2 after the user was told.
qint16 numericRule(const QString &text, QWidget *parent)
{
    // Emptiness is judged by value, so both flags can be true: "0" parses as a number yet gives 3,
    // while "12,5" gives 1 and "abc" gives 2.
    const bool isEmpty = isEmptyValue(FieldValue(text));
    const bool isNumber = GermanFormat::parseDecimal(text);
    if (!isEmpty && isNumber)
        return 1;
    if (isEmpty)
        return 3;
    DialogService::msgBox(QStringLiteral("Bitte im numerischen Format eingeben!"), MsgStyle::OKOnly,
                          programTitle(), parent);
    return 2;
}

// Shared body of the text box checks; declaration is the signature of the public function that was
// called, so the error scope names that one. The result starts at 0 and keeps it when the step
// fails, for instance on a null box.
qint16 checkNumeric(const QString &declaration, QLineEdit *box, bool replaceKomma)
{
    ErrPtnr::Scope scope(moduleName(), declaration);
    scope.param(QStringLiteral("txtBoxToCheck"), FieldValue::object(box))
        .param(QStringLiteral("replaceKomma"), FieldValue(replaceKomma));
    qint16 result = 0;
    scope.step([&] {
        if (!box)
            throw SedimoError::objectNotSet(moduleName());
        const QString text = box->text();
        result = numericRule(text, box->window());
        // Only an accepted non-zero number is rewritten, "12,5" to "12.5"; zero, empty and
        // rejected texts stay as typed. setText also raises the box's textChanged signal.
        if (result == 1 && replaceKomma)
            box->setText(QString(text).replace(QLatin1Char(','), QLatin1Char('.')));
    });
    return result;
}

} // namespace

QList<OpenWindow> openWindows()
{
    QList<OpenWindow> list;
    // Without a main window the list holds just the top-level windows gathered below.
    QWidget *main = qobject_cast<QWidget *>(Module1::mainWindow());
    if (main) {
        if (QMdiArea *area = main->findChild<QMdiArea *>()) {
            for (QMdiSubWindow *sub : area->subWindowList(QMdiArea::CreationOrder)) {
                OpenWindow w;
                w.frame = sub;
                // A subwindow without an inner widget serves as its own content, so caption and
                // focus still have a target.
                w.content = sub->widget() ? sub->widget() : sub;
                w.area = area;
                list.append(w);
            }
        }
    }
    // The other windows in the order they were first shown (the native
    // windows keep it; the widget list does not).
    QHash<QWindow *, QWidget *> byHandle;
    // Maps native windows back to their widgets; a widget that has no native window yet is left
    // out.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->windowHandle())
            byHandle.insert(w->windowHandle(), w);
    }
    for (QWindow *handle : QGuiApplication::topLevelWindows()) {
        QWidget *w = byHandle.value(handle);
        if (!w || !w->isVisible())
            continue;
        // Menus, drop-down lists and tool tips are top-level windows for Qt as well, but are not
        // windows a caption search should meet. The main window itself passes this filter when
        // visible.
        const Qt::WindowType type = w->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop)
            continue;
        OpenWindow o;
        o.frame = w;
        o.content = w;
        list.append(o);
    }
    return list;
}

qint16 checkNumericTextBox(QLineEdit *txtBoxToCheck, bool replaceKomma)
{
    return checkNumeric(QStringLiteral("Public Function checkNumericTextBox(txtBoxToCheck As "
                                       "TextBox, Optional replaceKomma As Boolean = False) As Integer"),
                        txtBoxToCheck, replaceKomma);
}

// Works on a bare text, so there is no box to rewrite and a decimal comma stays the caller's
// concern.
qint16 checkNumericTextBox(const QString &text, QWidget *dialogParent)
{
    ErrPtnr::Scope scope(moduleName(), QStringLiteral("Public Function checkNumericTextBox(text As "
                                                      "String) As Integer"));
    scope.param(QStringLiteral("text"), FieldValue(text));
    qint16 result = 0;
    scope.step([&] { result = numericRule(text, dialogParent); });
    return result;
}

qint16 checkNumericTextBoxVarek(QLineEdit *txtBoxToCheck, bool replaceKomma)
{
    return checkNumeric(QStringLiteral("Public Function checkNumericTextBoxVarek(txtBoxToCheck As "
                                       "TextBox, Optional replaceKomma As Boolean = False) As Integer"),
                        txtBoxToCheck, replaceKomma);
}

void coloredControls(QWidget *Formular, bool isLocked, const QString &skipName1,
                     const QString &skipName2, bool withListsAndChecks,
                     const QString &skipTypeName)
{
    ErrPtnr::Scope scope(moduleName(),
                         QStringLiteral("Public Sub coloredControls(Formular As Form, isLocked As "
                                        "Boolean, skipName1 As String, skipName2 As String, "
                                        "withListsAndChecks As Boolean, skipTypeName As String)"));
    scope.param(QStringLiteral("Formular"), FieldValue::object(Formular))
        .param(QStringLiteral("isLocked"), FieldValue(isLocked))
        .param(QStringLiteral("skipName1"), FieldValue(skipName1))
        .param(QStringLiteral("skipName2"), FieldValue(skipName2))
        .param(QStringLiteral("withListsAndChecks"), FieldValue(withListsAndChecks))
        .param(QStringLiteral("skipTypeName"), FieldValue(skipTypeName));
    scope.step([&] {
        if (!Formular)
            throw SedimoError::objectNotSet(moduleName());
        // Both colours are chosen once from the lock state, so all controls of one call get the
        // same pair.
        const QColor fore = mHelper::colorFromStored(isLocked ? lockedForeColor() : unlockedForeColor());
        const QColor back = mHelper::colorFromStored(isLocked ? lockedBackColor() : unlockedBackColor());
        QList<QWidget *> controls;
        collectControls(Formular, controls);
        for (QWidget *ctl : controls) {
            const QString t = controlTypeName(ctl);
            const bool colourable =
                t == QLatin1String("DataCombo") || t == QLatin1String("ComboBox")
                || t == QLatin1String("TextBox")
                || (withListsAndChecks
                    && (t == QLatin1String("ListView") || t == QLatin1String("CheckBox")));
            if (!colourable)
                continue;
            // An empty skip text names no control: controls without a name
            // are coloured all the same.
            const QString name = ctl->objectName();
            // skipTypeName needs no test for empty: a control that gets this far has a type name,
            // which an empty text cannot equal.
            if ((!skipName1.isEmpty() && name == skipName1)
                || (!skipName2.isEmpty() && name == skipName2) || t == skipTypeName)
                continue;
            setForeColor(ctl, fore);
            mHelper::setCtlBackColor(ctl, back);
        }
    });
}

// With unloadForm the walk ends at the first match; otherwise it goes on, so of several windows
// with the same caption the last one ends up in front.
bool checkIsThere(const QString &frmName, bool unloadForm)
{
    ErrPtnr::Scope scope(moduleName(), QStringLiteral("Public Function checkIsThere(frmName As "
                                                      "String, unloadForm As Boolean) As Boolean"));
    scope.param(QStringLiteral("frmName"), FieldValue(frmName))
        .param(QStringLiteral("unloadForm"), FieldValue(unloadForm));
    bool result = false;
    scope.step([&] {
        bool found = false;
        for (const OpenWindow &w : openWindows()) {
            // A window closed while an earlier one was brought forward.
            if (!w.frame || !w.content || w.content->windowTitle() != frmName)
                continue;
            if (unloadForm) {
                // Lives until the return below, so close handlers run by close() see
                // closingByProgram() as true, and the destructor resets it on every way out.
                const ProgramCloses byProgram;
                QWidget *frame = w.frame;
                // The window used before the one closed comes to the front, not
                // the next one in the order they were opened (a window opened
                // for a print and closed after it leaves the printing window
                // in front).
                auto *sub = qobject_cast<QMdiSubWindow *>(frame);
                QPointer<QMdiSubWindow> previous;
                // A successor is needed only when the window to close is the active one; closing a
                // background window leaves the active one as it is.
                if (w.area && sub && w.area->activeSubWindow() == sub) {
                    const QList<QMdiSubWindow *> used =
                        w.area->subWindowList(QMdiArea::ActivationHistoryOrder);
                    // The history runs from the earliest to the latest activation, so it is read
                    // backwards: with A, C, B and B closing, C is chosen. Hidden subwindows are
                    // passed over.
                    for (auto it = used.crbegin(); it != used.crend() && !previous; ++it)
                        if (*it != sub && !(*it)->isHidden())
                            previous = *it;
                }
                // Done before the close, since the area would otherwise pick a successor by its
                // own order.
                if (previous)
                    w.area->setActiveSubWindow(previous);
                // close() merely hides a window lacking WA_DeleteOnClose, so that one is deleted
                // here, deferred until control is back in the event loop. With the attribute set,
                // Qt does the deletion.
                if (frame->close()) {
                    if (!frame->testAttribute(Qt::WA_DeleteOnClose))
                        frame->deleteLater();
                } else if (previous && sub) {
                    // The window refused to close, so it becomes active again in place of the
                    // successor.
                    w.area->setActiveSubWindow(sub);
                }
                // Leaves before result is set, which is why a closing call answers false even when
                // it found a window.
                return;
            }
            w.frame->show();
            // Within the main window, raising alone does not make a subwindow the active one; the
            // area has to be told.
            if (w.area)
                w.area->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(w.frame.data()));
            w.frame->raise();
            w.frame->activateWindow();
            w.content->setFocus();
            found = true;
        }
        // Assigned after the whole walk, so an error partway leaves the answer false although a
        // window may already have been brought forward.
        result = found;
    });
    return result;
}

namespace {
// A depth rather than a flag, so that nested closings work: with two guards alive it is 2, and
// when the inner one ends it is 1, still a closing by the program. A plain int without locking,
// meant for the one thread that handles windows.
int &programClosesDepth()
{
    static int depth = 0;
    return depth;
}
} // namespace

ProgramCloses::ProgramCloses()
{
    ++programClosesDepth();
}

// Undoes exactly one count of the constructor; copying is disabled because a copy would count down
// without having counted up.
ProgramCloses::~ProgramCloses()
{
    --programClosesDepth();
}

bool closingByProgram()
{
    return programClosesDepth() > 0;
}

} // namespace Navigation
