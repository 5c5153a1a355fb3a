// Saved searches: the criteria controls of all tabs and the ticked detail
// collections in an ".ast" file, and back.
#include "search/frmSucheGlobal.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/mHelper.h"
#include "core_ui/DataCombo.h"
#include "search/CollectionKEY.h"
#include "search/SavedSearchFile.h"

#include <QByteArray>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>

namespace {

// The collections and their sections, in the order a save writes them.
struct PersistCollection
{
    // The key in the window's collections map.
    const char *collection;
    // The section of the file that holds the entries. It must be spelled the same in
    // kPersistLoadOrder, which is matched against it letter by letter.
    const char *section;
    // Used by loading alone, which hands it to the file to decide which entries are accepted.
    // Saving writes the entries without looking at it.
    SavedSearchFile::ItemRule rule;
};
// A new collection needs a row here and its section in kPersistLoadOrder. With the row alone it
// would be saved but passed over on loading.
const PersistCollection kPersistCollections[] = {
    {"colDetails", "Details", SavedSearchFile::ItemRule::IdOrName},
    {"colDetailText", "FndEigen", SavedSearchFile::ItemRule::AnyText},
    {"colRestBearb", "RestBearb", SavedSearchFile::ItemRule::SameId},
    {"colRestText", "RestBearbStr", SavedSearchFile::ItemRule::AnyText},
    {"colAnforderungen", "MusAnforderung", SavedSearchFile::ItemRule::SameId},
    {"colAnforderungText", "MusAnforderungTxt", SavedSearchFile::ItemRule::AnyText},
};
// The order loading restores them: requirements before the single-find
// lists, as the detail combos refill their lists from them.
const char *const kPersistLoadOrder[] = {"Details", "MusAnforderung", "MusAnforderungTxt",
                                         "FndEigen", "RestBearb", "RestBearbStr"};

// Option buttons and check boxes placed directly on one of these frames are left out of a saved
// search; see persistLeftOut.
const char *const kPersistFrames[] = {"FrameButtons", "FrameSortBFN", "FrameSort", "FrameEFPrint",
                                      "FrameFndResult", "FrameframeSearchCrit"};

QString persistFilter()
{
    return QStringLiteral("Suchkriterien (*.ast)");
}

QString persistFolder()
{
    return mHelper::dataFolder() + QStringLiteral("/Suchabfragen");
}

// Controls whose value a saved search never holds: the help and criteria
// texts, the thumbnail switch, the output choices on the frames and the
// museum tab's loan switches.
bool persistLeftOut(const QString &name, const QWidget *w)
{
    for (const char *n : {"txtSearchInfo", "txtSearchCritAusgabe", "chkBilder", "chkWurdeVerliehen_O",
                          "chkIstVerliehen_O", "chkExtern_O"})
        if (name == QLatin1String(n))
            return true;
    // From here on only option buttons and check boxes can be left out. A text field or combo on
    // one of the frames is still saved.
    if (!qobject_cast<const QRadioButton *>(w) && !qobject_cast<const QCheckBox *>(w))
        return false;
    // Only the direct parent is compared. A box inside a further container on such a frame does
    // not match and would be saved.
    const QWidget *parent = w->parentWidget();
    for (const char *f : kPersistFrames)
        if (parent && parent->objectName() == QLatin1String(f))
            return true;
    return false;
}

// The control's value as the file holds it; "" for none.
QString persistValue(const QWidget *w)
{
    // DataCombo is asked for first, so that it is read through its own text() whatever else it may
    // also be cast to. persistRestore keeps the same order, and the two must stay in step.
    if (auto *dc = qobject_cast<const DataCombo *>(w))
        return dc->text();
    if (auto *cb = qobject_cast<const QComboBox *>(w))
        return cb->currentText();
    if (auto *le = qobject_cast<const QLineEdit *>(w))
        return le->text();
    if (auto *pe = qobject_cast<const QPlainTextEdit *>(w))
        return pe->toPlainText();
    // An option that is off gives no text and so no entry in the file. Loading relies on the
    // set-up by showSearch for it and restores just the chosen ones.
    if (auto *opt = qobject_cast<const QRadioButton *>(w))
        return opt->isChecked() ? SavedSearchFile::trueText() : QString();
    // An unchecked box is likewise not written, although persistRestore accepts a "0" for it.
    if (auto *chk = qobject_cast<const QCheckBox *>(w))
        return chk->checkState() == Qt::Unchecked
                   ? QString()
                   : QString::number(OutputStatements::checkValue(chk->checkState()));
    if (auto *de = qobject_cast<const QDateEdit *>(w))
        return de->date().isValid() ? SavedSearchFile::dateText(de->dateTime()) : QString();
    return QString();
}

// Puts the value back; false when it does not fit the control's kind. A
// control of any other kind passes the entry over (true).
bool persistRestore(QWidget *w, const QString &value)
{
    if (auto *dc = qobject_cast<DataCombo *>(w)) {
        dc->setText(value);
    } else if (auto *cb = qobject_cast<QComboBox *>(w)) {
        if (cb->isEditable()) {
            cb->setEditText(value);
        } else {
            // A list without typing takes only one of its entries.
            const int row = cb->findText(value, Qt::MatchFixedString);
            // The comparison ignores letter case. A value that is no longer in the list leaves the
            // current choice as it was, and the caller reports the entry.
            if (row < 0)
                return false;
            cb->setCurrentIndex(row);
        }
    } else if (auto *le = qobject_cast<QLineEdit *>(w)) {
        le->setText(value);
    } else if (auto *pe = qobject_cast<QPlainTextEdit *>(w)) {
        pe->setPlainText(value);
    } else if (auto *opt = qobject_cast<QRadioButton *>(w)) {
        bool ok = false;
        // Text that cannot be read as a truth value leaves the button unchanged instead of
        // switching it off.
        const bool on = SavedSearchFile::readBool(value, &ok);
        if (!ok)
            return false;
        opt->setChecked(on);
    } else if (auto *chk = qobject_cast<QCheckBox *>(w)) {
        const QString v = value.trimmed();
        // Just the three check states are accepted, after trimming: " 1 " passes, while "3" or an
        // empty value is refused before toInt could turn bad text into 0.
        if (v != QLatin1String("0") && v != QLatin1String("1") && v != QLatin1String("2"))
            return false;
        if (v == QLatin1String("2"))
            chk->setTristate(true);
        chk->setCheckState(OutputStatements::checkStateOf(v.toInt()));
    } else if (auto *de = qobject_cast<QDateEdit *>(w)) {
        const QDateTime d = SavedSearchFile::readDate(value);
        if (!d.isValid())
            return false;
        de->setDateTime(d);
    }
    return true;
}

} // namespace

void frmSucheGlobal::wirePersist()
{
    connect(c<QPushButton>("cmdSaveSearch"), &QPushButton::clicked, this, [this] { cmdSaveSearch_Click(); });
    connect(c<QPushButton>("cmdLoadSearch"), &QPushButton::clicked, this, [this] { cmdLoadSearch_Click(); });
}

void frmSucheGlobal::cmdSaveSearch_Click()
{
    saveQuery();
}

void frmSucheGlobal::cmdLoadSearch_Click()
{
    loadQuery();
}

// Works in three stages: get the file name, collect the entries in memory, then test and write
// them. The disk is not touched before the last stage, so a cancelled or refused save leaves an
// existing file as it was.
void frmSucheGlobal::saveQuery()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub saveQuery()"));
    QString name;
    scope.step([&] {
        FileRequest r;
        r.title = QStringLiteral("Geben Sie bitte den Namen der Datei ein.");
        r.folder = persistFolder();
        r.filter = persistFilter();
        r.save = true;
        r.owner = this;
        const QString chosen = DialogService::instance().file(r);
        // A cancelled dialog returns from the lambda with name still empty, which ends the save at
        // the test behind the step. Declining to replace a file takes the same way out.
        if (chosen.isEmpty())
            return;
        name = SavedSearchFile::withExtension(chosen);
        // The dialog asked about the name it returned, not about the
        // extended one.
        if (name != chosen && QFile::exists(name) &&
            DialogService::msgBox(QStringLiteral("Die Datei ") + name +
                                      QStringLiteral(" existiert bereits. Möchten Sie sie ersetzen?"),
                                  MsgStyle::YesNo | MsgStyle::Question, QString(), this) != MsgResult::Yes)
            name.clear();
    });
    if (name.isEmpty() || scope.left())
        return;
    SavedSearchFile file;
    scope.step([&] {
        for (const QString &control : controlOrder()) {
            // The loop variable has the same name as the method control(), hence the explicit
            // this.
            QWidget *w = this->control(control);
            if (!w || persistLeftOut(control, w))
                continue;
            const QString value = persistValue(w);
            // Empty values are not written, so on loading such a control keeps what showSearch
            // gave it.
            if (!value.isEmpty())
                file.add(QStringLiteral("Controls"), control, value);
        }
        QString description;
        // Bounded by the count and by the list's size, so a count that is too high cannot read
        // past the end. The criteria "A" and "B" give " - A;  - B; ". loadQuery does not read this
        // section back.
        for (int i = 0; i < criteria.CritCount && i < criteria.CritText.size(); ++i)
            description += QStringLiteral(" - ") + criteria.CritText.at(i) + QStringLiteral("; ");
        if (!description.isEmpty())
            file.add(QStringLiteral("SearchCrit"), QStringLiteral("Description"), description);
        // Uses value() so that saving adds no collection to the map; a missing one simply gives no
        // entries. The first part of an entry becomes the name in the file and the second its
        // value.
        for (const PersistCollection &p : kPersistCollections)
            for (const CollectionKEY::Entry &e : collections.value(QLatin1String(p.collection)))
                file.add(QLatin1String(p.section), e.first.toString(), e.second);
    });
    if (scope.left())
        return;
    SavedSearchFile::Entry bad;
    // Tested before writing, so that a character the file cannot hold stops the save while the old
    // file is still whole.
    const QString refused = file.firstUnstorable(&bad);
    if (!refused.isEmpty()) {
        // For a control the message names its key alone; for the other sections it shows the place
        // as the file object returned it.
        DialogService::msgBox(
            QStringLiteral("Die Suche wurde nicht gespeichert: „") +
                (refused.startsWith(QLatin1String("Controls/")) ? bad.key : refused) +
                QStringLiteral("“ enthält ein Zeichen, das eine Suchdatei nicht aufnehmen kann "
                               "(einen Zeilenumbruch oder ein Zeichen außerhalb von Windows-1252)."),
            MsgStyle::Exclamation, QString(), this);
        return;
    }
    QString error;
    if (!file.save(name, &error))
        DialogService::msgBox(QStringLiteral("Die Suche konnte nicht gespeichert werden: ") + error,
                              MsgStyle::Critical, QString(), this);
}

// Reads the whole file before it changes the window, so a cancelled dialog or an unreadable file
// leaves the current search standing. Entries that do not fit are gathered in skipped and shown at
// the end, while the rest are still applied.
void frmSucheGlobal::loadQuery()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub loadQuery()"));
    FileRequest r;
    r.title = QStringLiteral("Geben Sie bitte die Datei an.");
    r.folder = persistFolder();
    r.filter = persistFilter();
    r.owner = this;
    const QString chosen = DialogService::instance().file(r);
    if (chosen.isEmpty())
        return;
    SavedSearchFile file;
    QStringList skipped;
    QString error;
    if (!SavedSearchFile::load(chosen, &file, &skipped, &error)) {
        DialogService::msgBox(QStringLiteral("Die Suche wurde nicht geladen: ") + chosen +
                                  QStringLiteral("\r\n") + error,
                              MsgStyle::Exclamation, QString(), this);
        return;
    }
    // The window is set up anew first: a stored value always wins over
    // what the set-up puts there.
    showSearch(SearchKind);
    {
        // Holds the criteria update back while many controls change one after the other. The block
        // ends before updateCriteria is called, so the flag has its former value again by then.
        QScopedValueRollback<bool> quiet(NoCritUpdate, true);
        // The collections are restored before the controls. Setting the text of CBAnforderung_O
        // can run CBAnforderung_O_Change, which fills its list and uses colAnforderungen, so the
        // collection must be complete by then.
        for (const char *section : kPersistLoadOrder) {
            for (const PersistCollection &p : kPersistCollections) {
                if (qstrcmp(p.section, section) != 0)
                    continue;
                // A reference, so that Add changes the window's own collection; a missing one is
                // created. Nothing is emptied here, so an id the collection already holds counts
                // as a duplicate as well.
                CollectionKEY &list = collections[QLatin1String(p.collection)];
                for (const SavedSearchFile::CollectionEntry &e :
                     file.collection(QLatin1String(section), p.rule, &skipped)) {
                    // One id is held once per collection.
                    if (list.contains(e.key)) {
                        skipped.append(QLatin1String(section) + QStringLiteral(": ") + e.item +
                                       QLatin1Char('=') + e.key);
                        continue;
                    }
                    // Item first and key second, matching the name and value order in which
                    // saveQuery wrote them.
                    list.Add(QVariant(e.item), e.key);
                }
            }
        }
        // Control names as the file spells them, letter case aside.
        QHash<QString, QString> names;
        for (const QString &name : controlOrder())
            names.insert(name.toLower(), name);
        for (const SavedSearchFile::Entry &e : file.section(QStringLiteral("Controls"))) {
            // A name the window does not know becomes an empty string here, and when no control
            // comes back the entry is listed as skipped.
            QWidget *w = control(names.value(e.key.toLower()));
            if (!w) {
                skipped.append(QStringLiteral("Controls: ") + e.key + QLatin1Char('=') + e.value);
                continue;
            }
            // A file may name such a control all the same. It is passed over without a message,
            // since a saved search is not meant to set it.
            if (persistLeftOut(names.value(e.key.toLower()), w))
                continue;
            // Starts as false and each entry has a step of its own, so an entry whose step does
            // not complete is listed as not restored.
            bool restored = false;
            scope.step([&] { restored = persistRestore(w, e.value); });
            if (!restored)
                skipped.append(QStringLiteral("Controls: ") + e.key + QLatin1Char('=') + e.value);
        }
    }
    // Recounts once for the whole search, now that collections and controls are both in place.
    updateCriteria();
    QString text = QStringLiteral("Suche geladen");
    if (!skipped.isEmpty())
        text += QStringLiteral("\r\n\r\nNicht übernommen:\r\n") + skipped.join(QStringLiteral("\r\n"));
    DialogService::msgBox(text, MsgStyle::OKOnly, QString(), this);
}

// Returns the section as "key=value" pieces joined by a null character, with none at the end: a=1
// and b=2 give "a=1", a null, "b=2". Callers must split at that character. A file that cannot be
// loaded and a section without entries both give an empty string.
QString frmSucheGlobal::readIniSection(const QString &fileName, const QString &section)
{
    SavedSearchFile file;
    if (!SavedSearchFile::load(fileName, &file))
        return QString();
    QStringList entries;
    for (const SavedSearchFile::Entry &e : file.section(section))
        entries.append(e.key + QLatin1Char('=') + e.value);
    return entries.join(QChar(0));
}
