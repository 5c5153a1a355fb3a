#include "ScriptedDialogService.h"

#include "core/Navigation_progress.h"

#include "ErrPtnrDialog.h"
#include "WidgetDialogService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QJsonArray>
#include <QListWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QMetaProperty>
#include <QRegularExpression>
#include <QTimer>

#include <memory>

namespace {

QString stripAmpersand(QString s)
{
    s.remove(QLatin1Char('&'));
    return s;
}

// Sets a control's value through its user property (text of a line edit,
// checked state of a check box, current text of a combo box, value of a
// spin box ...).
bool setControlValue(QObject *control, const QString &value, QString *why)
{
    const QMetaProperty p = control->metaObject()->userProperty();
    if (!p.isValid()) {
        *why = QStringLiteral("control %1 has no value").arg(control->objectName());
        return false;
    }
    QVariant v;
    switch (p.metaType().id()) {
    case QMetaType::Bool: {
        const QString t = value.trimmed().toLower();
        v = (t == QLatin1String("1") || t == QLatin1String("true") || t == QLatin1String("wahr"));
        break;
    }
    case QMetaType::Int:
        v = value.trimmed().toInt();
        break;
    case QMetaType::Double:
        v = value.trimmed().toDouble();
        break;
    default:
        v = value;
        break;
    }
    if (!p.write(control, v)) {
        *why = QStringLiteral("control %1 refused the value").arg(control->objectName());
        return false;
    }
    return true;
}

// "<answer>; wait <ms>": the real dialog is shown that long before the
// answer, painted and taking events, so that a screenshot shows it and the
// windows behind it meet a modal dialog as they do with a user. The suffix
// is cut off; -1 without one.
int cutWait(QString *v)
{
    static const QRegularExpression suffix(QStringLiteral(";\\s*wait\\s+(\\d+)\\s*$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = suffix.match(*v);
    if (!m.hasMatch())
        return -1;
    *v = v->left(m.capturedStart()).trimmed();
    return m.captured(1).toInt();
}

// Keeps a dialog shown, modal, for so many milliseconds (or until it ends).
void holdShown(QDialog *dialog, int ms)
{
    const DialogService::Showing showing;
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    QEventLoop shown;
    QTimer::singleShot(ms, &shown, &QEventLoop::quit);
    QObject::connect(dialog, &QDialog::finished, &shown, &QEventLoop::quit);
    shown.exec();
    dialog->hide();
}

// The real file dialog of a request, shown for a while before the scripted
// answer.
void holdFileDialog(const FileRequest &r, QFileDialog::FileMode mode, int ms)
{
    if (ms < 0)
        return;
    QFileDialog dlg(QApplication::activeWindow(), r.title, r.folder, r.filter);
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setFileMode(mode);
    dlg.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    holdShown(&dlg, ms);
}

// The rows of a list or tree control as a script names them: by their text (column 0), or
// "#n" for the n-th row from 1 (a tree's rows counted from the top, children after their
// parent, as they stand).
struct ListRows
{
    QListWidget *list = nullptr;
    QTreeWidget *tree = nullptr;

    explicit ListRows(QObject *control)
        : list(qobject_cast<QListWidget *>(control)), tree(qobject_cast<QTreeWidget *>(control))
    {
    }
    bool valid() const { return list || tree; }

    struct Row
    {
        QListWidgetItem *listItem = nullptr;
        QTreeWidgetItem *treeItem = nullptr;
    };

    QList<Row> all() const
    {
        QList<Row> rows;
        if (list) {
            for (int i = 0; i < list->count(); ++i)
                rows.append(Row{list->item(i), nullptr});
        } else {
            for (QTreeWidgetItemIterator it(tree); *it; ++it)
                rows.append(Row{nullptr, *it});
        }
        return rows;
    }
    static QString text(const Row &r)
    {
        return r.listItem ? r.listItem->text() : r.treeItem->text(0);
    }
    // Whether the row shows a box (a tree's rows are checkable by default, but show a box
    // only once they hold a check state).
    static bool hasBox(const Row &r)
    {
        const QVariant state =
            r.listItem ? r.listItem->data(Qt::CheckStateRole) : r.treeItem->data(0, Qt::CheckStateRole);
        const Qt::ItemFlags flags = r.listItem ? r.listItem->flags() : r.treeItem->flags();
        return state.isValid() && (flags & Qt::ItemIsUserCheckable);
    }
    static Qt::CheckState checkState(const Row &r)
    {
        return r.listItem ? r.listItem->checkState() : r.treeItem->checkState(0);
    }

    // The row a script names; false (with the reason) when the list holds none such.
    bool find(const QString &name, Row *row, QString *why) const
    {
        const QList<Row> rows = all();
        if (name.startsWith(QLatin1Char('#'))) {
            bool ok = false;
            const int n = name.mid(1).toInt(&ok);
            if (ok && n >= 1 && n <= rows.size()) {
                *row = rows.at(n - 1);
                return true;
            }
        } else {
            for (const Row &r : rows) {
                if (text(r) == name) {
                    *row = r;
                    return true;
                }
            }
        }
        *why = QStringLiteral("list %1 holds no row \"%2\"").arg(control()->objectName(), name);
        return false;
    }
    QObject *control() const { return list ? static_cast<QObject *>(list) : tree; }

    // What a user's click on the row's box does: the box changes (itemChanged) and the row
    // is clicked.
    void setChecked(const Row &r, bool on) const
    {
        const Qt::CheckState state = on ? Qt::Checked : Qt::Unchecked;
        if (r.listItem) {
            if (r.listItem->checkState() != state)
                r.listItem->setCheckState(state);
            emit list->itemClicked(r.listItem);
        } else {
            if (r.treeItem->checkState(0) != state)
                r.treeItem->setCheckState(0, state);
            emit tree->itemClicked(r.treeItem, 0);
        }
    }
    // What a user's click on the rows does (Ctrl held from the second row on).
    bool select(const QList<Row> &rows, QString *why) const
    {
        QAbstractItemView *view = list ? static_cast<QAbstractItemView *>(list) : tree;
        if (rows.size() > 1 && view->selectionMode() != QAbstractItemView::MultiSelection &&
            view->selectionMode() != QAbstractItemView::ExtendedSelection) {
            *why = QStringLiteral("list %1 selects one row only").arg(view->objectName());
            return false;
        }
        view->clearSelection();
        // Whole rows, as a click selects them, added one by one.
        const QItemSelectionModel::SelectionFlags rowSelect =
            QItemSelectionModel::Select | QItemSelectionModel::Rows;
        for (const Row &r : rows) {
            if (r.listItem) {
                list->setCurrentItem(r.listItem, rowSelect);
                list->scrollToItem(r.listItem);
                emit list->itemClicked(r.listItem);
            } else {
                tree->setCurrentItem(r.treeItem, 0, rowSelect);
                tree->scrollToItem(r.treeItem);
                emit tree->itemClicked(r.treeItem, 0);
            }
        }
        return true;
    }
    QStringList checkedRows() const
    {
        QStringList out;
        for (const Row &r : all())
            if (hasBox(r) && checkState(r) == Qt::Checked)
                out.append(text(r));
        return out;
    }
};

// A list part "check:a|b", "uncheck:a|b" or "select:a" on a list or tree control; the step
// is appended to *steps for the transcript.
bool applyListValue(QObject *control, const QString &value, QJsonArray *steps, QString *why)
{
    const ListRows rows(control);
    const qsizetype colon = value.indexOf(QLatin1Char(':'));
    const QString action = value.left(colon).trimmed();
    QList<ListRows::Row> named;
    QStringList names;
    for (const QString &raw : value.mid(colon + 1).split(QLatin1Char('|'))) {
        const QString name = raw.trimmed();
        if (name.isEmpty())
            continue;
        ListRows::Row row;
        if (!rows.find(name, &row, why))
            return false;
        named.append(row);
        names.append(ListRows::text(row));
    }
    if (named.isEmpty()) {
        *why = QStringLiteral("\"%1\" names no row of list %2").arg(value, control->objectName());
        return false;
    }
    QJsonObject step{{QStringLiteral("list"), control->objectName()},
                     {QStringLiteral("action"), action},
                     {QStringLiteral("rows"), QJsonArray::fromStringList(names)}};
    if (action == QLatin1String("select")) {
        if (!rows.select(named, why))
            return false;
    } else {
        for (const ListRows::Row &r : named) {
            if (!ListRows::hasBox(r)) {
                *why = QStringLiteral("row \"%1\" of list %2 has no box to tick")
                           .arg(ListRows::text(r), control->objectName());
                return false;
            }
        }
        for (const ListRows::Row &r : named)
            rows.setChecked(r, action == QLatin1String("check"));
        step.insert(QStringLiteral("ticked"), QJsonArray::fromStringList(rows.checkedRows()));
    }
    steps->append(step);
    return true;
}

bool isListValue(QObject *control, const QString &value)
{
    if (!ListRows(control).valid())
        return false;
    const QString action = value.section(QLatin1Char(':'), 0, 0).trimmed();
    return value.contains(QLatin1Char(':')) &&
           (action == QLatin1String("check") || action == QLatin1String("uncheck") ||
            action == QLatin1String("select"));
}

} // namespace

ScriptedDialogService::ScriptedDialogService(const QStringList &script)
{
    addScript(script);
}

ScriptedDialogService::~ScriptedDialogService() = default;

void ScriptedDialogService::addScript(const QStringList &lines)
{
    for (const QString &l : lines) {
        const QString t = l.trimmed();
        if (t.isEmpty() || t.startsWith(QLatin1Char('#')))
            continue;
        m_script.append(t);
    }
}

QStringList ScriptedDialogService::readScriptFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")));
}

void ScriptedDialogService::setDialogHandler(const QString &objectName, DialogHandler handler)
{
    if (!handler) {
        m_handlers.remove(objectName); // the script answers the dialog again
        return;
    }
    m_handlers.insert(objectName, std::move(handler));
}

void ScriptedDialogService::setUnexpectedCallback(std::function<void(const QString &)> cb)
{
    m_unexpectedCb = std::move(cb);
}

void ScriptedDialogService::setTranscriptFile(const QString &path)
{
    m_transcript.setFile(path);
}

bool ScriptedDialogService::take(const QString &kind, QString *value)
{
    if (m_script.isEmpty())
        return false;
    const QString &line = m_script.first();
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    if (colon < 0 || line.left(colon).trimmed() != kind)
        return false;
    *value = line.mid(colon + 1).trimmed();
    m_script.removeFirst();
    return true;
}

void ScriptedDialogService::record(QJsonObject entry, bool unscripted)
{
    m_transcript.record(std::move(entry), unscripted);
}

void ScriptedDialogService::unscriptedDialog(QJsonObject entry, const QString &what)
{
    const QString next = m_script.isEmpty() ? QStringLiteral("(end of script)") : m_script.first();
    const QString msg = QStringLiteral("unexpected %1 dialog \"%2\" (next script line: %3)")
                            .arg(entry.value(QStringLiteral("kind")).toString(), what, next);
    m_unexpected.append(msg);
    record(entry, true);
    if (m_unexpectedCb)
        m_unexpectedCb(msg);
}

int ScriptedDialogService::message(const MessageRequest &r)
{
    QJsonObject e = DialogTranscript::messageEntry(r);
    QString v;
    if (take(QStringLiteral("msgbox"), &v)) {
        const QString line = v;
        const int wait = cutWait(&v);
        // "; stop": the answer is given, then the stop flag of a running
        // output is set, as a user's click on its stop button would.
        const QString stopSuffix = QStringLiteral("; stop");
        const bool thenStop = v.endsWith(stopSuffix, Qt::CaseInsensitive);
        if (thenStop)
            v = v.chopped(stopSuffix.size()).trimmed();
        const auto showFirst = [&] {
            if (wait >= 0)
                showMessageFor(r, wait);
        };
        const auto answered = [&](const QString &answer, int result) {
            e.insert(QStringLiteral("answer"), answer);
            record(e, false);
            if (thenStop)
                Navigation::setStopAusgabe(true);
            return result;
        };
        // The box's close button.
        if (v.compare(QLatin1String("<close>"), Qt::CaseInsensitive) == 0) {
            showFirst();
            return answered(QStringLiteral("<close>"), r.cancelResult);
        }
        bool isNumber = false;
        const int n = v.toInt(&isNumber);
        for (int i = 0; i < r.buttons.size(); ++i) {
            const bool hit = isNumber ? (n == i + 1)
                                      : stripAmpersand(r.buttons[i].caption)
                                                .compare(stripAmpersand(v), Qt::CaseInsensitive)
                                            == 0;
            if (hit) {
                showFirst();
                return answered(stripAmpersand(r.buttons[i].caption), r.buttons[i].result);
            }
        }
        m_script.prepend(QStringLiteral("msgbox: ") + line); // not a button of this box
    }
    e.insert(QStringLiteral("answer"), DialogTranscript::cancelText());
    unscriptedDialog(e, r.text);
    return r.cancelResult;
}

InputAnswer ScriptedDialogService::input(const InputRequest &r)
{
    QJsonObject e = DialogTranscript::inputEntry(r);
    InputAnswer a;
    QString v;
    if (!take(QStringLiteral("input"), &v)) {
        e.insert(QStringLiteral("answer"), DialogTranscript::cancelText());
        unscriptedDialog(e, r.prompt);
        return a;
    }
    if (v != DialogTranscript::cancelText()) {
        QString text = v == QLatin1String("<enter>") ? r.defaultText : v;
        if (r.maxLength > 0)
            text = text.left(r.maxLength); // the entry accepts no more characters
        a.text = text;
        a.cancelled = false;
    }
    e.insert(QStringLiteral("answer"), DialogTranscript::inputAnswerText(r, a));
    record(e, false);
    return a;
}

QString ScriptedDialogService::file(const FileRequest &r)
{
    QJsonObject e = DialogTranscript::fileEntry(QStringLiteral("file"), r);
    r.chosenFilter = 0;
    QString v;
    if (!take(QStringLiteral("file"), &v)) {
        unscriptedDialog(e, r.title);
        return QString();
    }
    holdFileDialog(r, r.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile, cutWait(&v));
    // "<path> | <n>": the filter entry chosen; without it the one shown first.
    const int entries = r.filter.isEmpty() ? 0 : int(r.filter.split(QStringLiteral(";;")).size());
    int entry = entries == 0 ? 0 : (r.filterIndex >= 1 && r.filterIndex <= entries ? r.filterIndex : 1);
    const qsizetype bar = v.lastIndexOf(QLatin1Char('|'));
    if (bar >= 0) {
        bool number = false;
        const int n = v.mid(bar + 1).trimmed().toInt(&number);
        if (number && n > 0) {
            entry = n;
            v = v.left(bar).trimmed();
        }
    }
    if (!v.isEmpty())
        r.chosenFilter = entry;
    e.insert(QStringLiteral("answer"), v);
    if (r.chosenFilter > 0)
        e.insert(QStringLiteral("filterIndex"), r.chosenFilter);
    record(e, false);
    return v;
}

QString ScriptedDialogService::folder(const FileRequest &r)
{
    QJsonObject e = DialogTranscript::fileEntry(QStringLiteral("folder"), r);
    QString v;
    if (!take(QStringLiteral("folder"), &v)) {
        unscriptedDialog(e, r.title);
        return QString();
    }
    holdFileDialog(r, QFileDialog::Directory, cutWait(&v));
    e.insert(QStringLiteral("answer"), v);
    record(e, false);
    return v;
}

FilesAnswer ScriptedDialogService::files(const FileRequest &r)
{
    QJsonObject e = DialogTranscript::fileEntry(QStringLiteral("files"), r);
    QString v;
    if (!take(QStringLiteral("files"), &v)) {
        unscriptedDialog(e, r.title);
        return FilesAnswer();
    }
    holdFileDialog(r, QFileDialog::ExistingFiles, cutWait(&v));
    // "<folder>|<name>|<name>...": the folder first, then the bare names.
    const QStringList parts = v.split(QLatin1Char('|'));
    FilesAnswer a;
    if (parts.size() >= 2) {
        a.folder = parts.first();
        a.names = parts.mid(1);
        a.names.removeAll(QString());
        if (a.names.isEmpty())
            a.folder.clear();
    }
    e.insert(QStringLiteral("answer"),
             a.names.isEmpty() ? DialogTranscript::cancelText() : v);
    record(e, false);
    return a;
}

qint64 ScriptedDialogService::color(const QString &title, qint64, QObject *)
{
    QJsonObject e = DialogTranscript::colorEntry(title);
    QString v;
    if (!take(QStringLiteral("color"), &v)) {
        unscriptedDialog(e, title);
        return -1;
    }
    e.insert(QStringLiteral("answer"), v);
    record(e, false);
    const QColor c = QColor::fromString(v);
    if (v.isEmpty() || !c.isValid())
        return -1;
    return c.red() + 256 * c.green() + 65536 * c.blue();
}

std::optional<FontChoice> ScriptedDialogService::font(const FontRequest &r)
{
    QJsonObject e = DialogTranscript::fontEntry(r);
    QString v;
    if (!take(QStringLiteral("font"), &v)) {
        unscriptedDialog(e, r.title);
        return std::nullopt;
    }
    FontChoice chosen;
    if (v.isEmpty() || v == DialogTranscript::cancelText() ||
        !DialogTranscript::parseFont(v, &chosen)) {
        // A line that names no font cancels, as an empty colour line does.
        e.insert(QStringLiteral("answer"), DialogTranscript::cancelText());
        record(e, false);
        return std::nullopt;
    }
    e.insert(QStringLiteral("answer"), DialogTranscript::fontText(chosen));
    record(e, false);
    return chosen;
}

int ScriptedDialogService::error(const ErrPtnr::ErrorReport &r)
{
    QJsonObject e{{QStringLiteral("kind"), QStringLiteral("error")},
                  {QStringLiteral("title"), r.windowTitle},
                  {QStringLiteral("text"), r.text1},
                  {QStringLiteral("module"), r.modul},
                  {QStringLiteral("procedure"), r.proc}};
    // "dialog: ErrPtnr ..." drives the real error dialog: the script can use
    // its protocol buttons (and answer their message boxes) before it
    // presses an answer button.
    const QString next = m_script.isEmpty() ? QString() : m_script.first();
    if (next.startsWith(QLatin1String("dialog:"))
        && next.mid(7).trimmed().section(QLatin1Char(' '), 0, 0) == QLatin1String("ErrPtnr")) {
        const int answer = ErrPtnrDialog::run(r, this);
        e.insert(QStringLiteral("answer"), answer);
        record(e, false);
        return answer;
    }
    QString v;
    if (take(QStringLiteral("error"), &v)) {
        bool ok = false;
        const int n = v.toInt(&ok);
        if (ok && n >= 0 && n <= 3 && (r.contBits & (1u << n))) {
            e.insert(QStringLiteral("answer"), n);
            record(e, false);
            return n;
        }
        m_script.prepend(QStringLiteral("error: ") + v);
    }
    e.insert(QStringLiteral("answer"), ErrPtnr::Leave);
    unscriptedDialog(e, r.text1);
    return ErrPtnr::Leave;
}

QString ScriptedDialogService::menu(const MenuRequest &r)
{
    QJsonObject e = DialogTranscript::menuEntry(r);
    QString v;
    if (take(QStringLiteral("menu"), &v)) {
        // The menu closed without a choice, as by Escape or a click beside it.
        if (v == DialogTranscript::cancelText()) {
            e.insert(QStringLiteral("answer"), v);
            record(e, false);
            return QString();
        }
        for (const MenuEntry &m : r.entries) {
            if (m.objectName == v && m.enabled) {
                e.insert(QStringLiteral("answer"), v);
                record(e, false);
                return v;
            }
        }
        m_script.prepend(QStringLiteral("menu: ") + v);
    }
    unscriptedDialog(e, r.objectName);
    return QString();
}

bool ScriptedDialogService::applyDialogLine(QDialog *dialog, const QString &body, QString *why,
                                            QJsonArray *listSteps)
{
    QJsonArray ownSteps;
    if (!listSteps)
        listSteps = &ownSteps;
    const QString name = body.section(QLatin1Char(' '), 0, 0);
    if (name != dialog->objectName()) {
        *why = QStringLiteral("script names dialog %1").arg(name);
        return false;
    }
    const QStringList parts = body.section(QLatin1Char(' '), 1).split(QLatin1Char(';'));
    for (const QString &raw : parts) {
        const QString part = raw.trimmed();
        if (part.isEmpty())
            continue;
        if (part.startsWith(QLatin1String("wait "))) {
            // The dialog stays shown for so many milliseconds, painted and
            // taking events, so that a screenshot can be taken of it.
            bool ok = false;
            const int ms = part.mid(5).trimmed().toInt(&ok);
            if (!ok || ms < 0) {
                *why = QStringLiteral("cannot read \"%1\"").arg(part);
                return false;
            }
            QEventLoop shown;
            QTimer::singleShot(ms, &shown, &QEventLoop::quit);
            QObject::connect(dialog, &QDialog::finished, &shown, &QEventLoop::quit);
            shown.exec();
            continue;
        }
        if (part.startsWith(QLatin1String("click "))) {
            const QString button = part.mid(6).trimmed();
            auto *b = dialog->findChild<QAbstractButton *>(button);
            if (!b || !b->isEnabled()) {
                *why = QStringLiteral("no enabled button %1").arg(button);
                return false;
            }
            b->click();
            continue;
        }
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        if (eq < 0) {
            *why = QStringLiteral("cannot read \"%1\"").arg(part);
            return false;
        }
        const QString control = part.left(eq).trimmed();
        QObject *c = dialog->findChild<QObject *>(control);
        if (!c) {
            *why = QStringLiteral("no control %1").arg(control);
            return false;
        }
        const QString value = part.mid(eq + 1);
        if (isListValue(c, value)) {
            if (!applyListValue(c, value, listSteps, why))
                return false;
        } else if (ListRows(c).valid()) {
            *why = QStringLiteral("list %1 takes check:, uncheck: or select:, not \"%2\"")
                       .arg(control, value);
            return false;
        } else if (!setControlValue(c, value, why)) {
            return false;
        }
    }
    return true;
}

void ScriptedDialogService::showMessageFor(const MessageRequest &r, int ms)
{
    QWidget *parent = qobject_cast<QWidget *>(r.owner);
    std::unique_ptr<QMessageBox> box(WidgetDialogService::buildMessageBox(
        r, parent ? parent : QApplication::activeWindow()));
    holdShown(box.get(), ms);
}

int ScriptedDialogService::exec(QObject *obj)
{
    auto *dialog = qobject_cast<QDialog *>(obj);
    const QString name = obj ? obj->objectName() : QString();
    QJsonObject e = DialogTranscript::dialogEntry(obj);
    if (!dialog) {
        unscriptedDialog(e, name);
        return 0;
    }
    bool finished = false;
    const auto conn = QObject::connect(dialog, &QDialog::finished, dialog,
                                       [&finished](int) { finished = true; });
    dialog->setResult(0);
    const Showing showing;
    // Shown (without a modal loop) so that it behaves as it does for a user:
    // Enter reaches the default button, the close box and visibility work.
    // Modal, as exec() shows it: a window manager makes the modal dialog the
    // active window, as it does for the user. The dialog's own modality is
    // put back once it is hidden.
    struct Modality
    {
        QDialog *dialog;
        Qt::WindowModality before;
        ~Modality()
        {
            if (!dialog->isVisible())
                dialog->setWindowModality(before);
        }
    } modality{dialog, dialog->windowModality()};
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();

    QString why;
    QJsonArray listSteps;
    try {
        if (auto it = m_handlers.constFind(name); it != m_handlers.constEnd()) {
            (*it)(dialog);
        } else {
            // A dialog that stays open after a line (a protocol button, a
            // check) takes the next "dialog:" line for the same dialog.
            QString v;
            while (!finished && dialog->isVisible() && take(QStringLiteral("dialog"), &v)) {
                if (!applyDialogLine(dialog, v, &why, &listSteps)) {
                    m_script.prepend(QStringLiteral("dialog: ") + v);
                    break;
                }
            }
        }
    } catch (...) {
        QObject::disconnect(conn);
        dialog->hide();
        throw;
    }
    QObject::disconnect(conn);
    if (!listSteps.isEmpty())
        e.insert(QStringLiteral("lists"), listSteps);
    // A dialog that only hid itself has been answered too: it stays loaded
    // for its next showing.
    if (!finished && dialog->isVisible()) {
        e.insert(QStringLiteral("answer"), DialogTranscript::cancelText());
        // Why the script's line did not answer it (a row the list does not hold, ...).
        if (!why.isEmpty())
            e.insert(QStringLiteral("reason"), why);
        unscriptedDialog(e, why.isEmpty() ? name : name + QStringLiteral(": ") + why);
        dialog->reject();
        return dialog->result();
    }
    e.insert(QStringLiteral("answer"), dialog->result());
    record(e, false);
    return dialog->result();
}
