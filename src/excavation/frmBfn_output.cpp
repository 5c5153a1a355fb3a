// The feature window's recording sheets (timber and masonry PDF forms), its
// output as a one-feature catalogue, the burial link, the label shortcuts,
// and the wiring of the finds tree and the source and drawing lists.
#include "frmBfn.h"

#include "AsgTree.h"
#include "ListSort.h"
#include "frmBestattung.h"
#include "frmTagebuch.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/Module1_files.h"
#include "core/Module1_folders.h"
#include "core/Module1_state.h"
#include "core/Navigation_files.h"
#include "core/Navigation_values.h"
#include "core/db/Navigation_records.h"
#include "core/db/Navigation_sql.h"
#include "core/db/SqlDialect.h"
#include "core/mHelper.h"
#include "core_ui/ExListView.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Navigation_tmplistmenu.h"
#include "reports/frmRtf.h"
#include "sources/frmThumb.h"
#include "sources/mDBHelper_pdf.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <functional>

namespace {

// Hands the events of one object to a function; the function says whether
// the event is used up.
class EventHook : public QObject
{
public:
    // The watched object becomes the parent and so deletes the hook with itself; that is why the
    // callers below can create hooks with new and keep no pointer.
    EventHook(QObject *watched, std::function<bool(QEvent *)> f)
        : QObject(watched), m_f(std::move(f))
    {
        watched->installEventFilter(this);
    }

protected:
    // True stops the event before the watched object sees it, false lets it pass on. The function
    // runs before the object's own handling.
    bool eventFilter(QObject *, QEvent *event) override { return m_f(event); }

private:
    std::function<bool(QEvent *)> m_f;
};

// Accepts both the main Return key and the Enter key of the number pad, which Qt reports as
// different keys.
bool isEnter(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Describes one kind of recording sheet, so that makeRecordingSheet can serve all kinds with the
// same steps.
struct SheetKind
{
    // Key compared by sheetKind; it has to match the text the button handlers pass, letter case
    // included.
    const char *kind;
    // Stands between excavation code and feature number in the file name, and so keeps the sheets
    // of one feature apart.
    const char *fileCode;
    // Name of the blank form inside the Vorlagen folder under the data folder.
    const char *templateFile;
    // Start of the source's description; the feature number is appended directly, hence the space
    // at its end.
    const char *description;
    qint32 category;
    const char *noRightSheet;
};

const SheetKind kSheets[] = {
    {"Holz", "_HBB_Bef", "Fennhafen_Formular_Holzbefundbogen_Reader.pdf",
     "Holzbefundbogen zu Befund-Nr. ", 480089422, "Holzbefundbogen"},
    {"Mauer", "_MWB_Bef", "Fennhafen_Formular_Mauerwerksbogen_Reader.pdf",
     "Mauerwerksbogen zu Befund-Nr. ", 1264517025, "Mauerwerksbogen"},
};

// Returns a pointer into the constant table, which the caller must not delete, or null for an
// unknown kind.
const SheetKind *sheetKind(const QString &kind)
{
    for (const SheetKind &s : kSheets)
        if (kind == QLatin1String(s.kind))
            return &s;
    return nullptr;
}

// A sheet's file name from the stored excavation code and feature number:
// characters no file name may hold, path separators among them, become "_",
// so the name never leaves its folder. Empty when nothing usable is left.
QString sheetFileName(const QString &asgKnr, const QString &fileCode, const QString &bfnNr)
{
    // With code A1, file code _HBB_Bef and feature number 12/3 this gives FhA1_HBB_Bef12/3.pdf,
    // and the loop below turns it into FhA1_HBB_Bef12_3.pdf.
    QString name = QStringLiteral("Fh") + asgKnr + fileCode + bfnNr + QStringLiteral(".pdf");
    for (QChar &c : name) {
        // Codes below 32 and 127 are control characters; the listed ones are separators or
        // reserved in Windows file names.
        if (c.unicode() < 32 || c.unicode() == 127 || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    }
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    return name;
}

// True when path (existing or not) lies directly in folder, links resolved.
bool liesIn(const QString &path, const QString &folder)
{
    // The canonical path is empty for a folder that does not exist, so the folder has to be made
    // before this test can succeed.
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    if (canonicalFolder.isEmpty())
        return false;
    const QFileInfo target(path);
    // An existing target is resolved itself, so a link that points elsewhere is judged by where it
    // leads. A missing target has no canonical path, so its parent folder is resolved instead.
    const QString where = target.exists() ? QFileInfo(target.canonicalFilePath()).path()
                                          : QFileInfo(target.absolutePath()).canonicalFilePath();
    return where == canonicalFolder;
}

// A path as messages may show it: whole inside the data folder, else its
// file name only.
QString shownPath(const QString &path)
{
    const QString data = QFileInfo(mHelper::dataFolder()).canonicalFilePath();
    const QString dir = QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
    // The added slash keeps neighbours out: with data folder /srv/data, the folder /srv/data2 does
    // not match, while /srv/data/pdf does.
    if (!data.isEmpty() && (dir == data || dir.startsWith(data + QLatin1Char('/'))))
        return path;
    return QFileInfo(path).fileName();
}

} // namespace

// ------------------------------------------------------------------ wiring

void frmBfn::wireFindsAndSources()
{
    // This wiring is meant to run once per window: connections and event hooks add up, so a second
    // run would make each action happen twice.
    m_fndTree = std::make_shared<AsgTree>(TVFunde);
    TVFunde->setRootIsDecorated(true);
    lblBestattung->setText(QStringLiteral("-> Bestattung"));
    lblBestattung->setVisible(false);

    // Switching between the two buttons emits toggled for both, once off and once on; testing on
    // runs the handler just for the newly chosen one. The index is captured by value because the
    // loop variable is gone by then.
    for (int i = 0; i < 2; ++i)
        connect(optTVFnd[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optTVFnd_Click(i);
        });
    connect(TVFunde, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem *node) { TVFunde_Expand(node); });
    connect(TVFunde, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *, int) { TVFunde_DblClick(); });
    // Enter acts like a double click and is used up here, so the tree does not react to it a
    // second time.
    new EventHook(TVFunde, [this](QEvent *e) {
        if (!isEnter(e))
            return false;
        TVFunde_DblClick();
        return true;
    });
    // Mouse events of a tree widget arrive at its viewport, not at the widget itself, and their
    // positions are already in the coordinates itemAt expects.
    new EventHook(TVFunde->viewport(), [this](QEvent *e) {
        if (e->type() == QEvent::MouseButtonPress)
            TVFunde_MouseDown(static_cast<QMouseEvent *>(e)->position().toPoint());
        return false;
    });

    // Linked sources.
    LVQuellen->setRootIsDecorated(false);
    // Qt's own sorting stays off because ListSort sorts on header clicks; the sections must be
    // clickable or sectionClicked is not emitted.
    LVQuellen->setSortingEnabled(false);
    LVQuellen->header()->setSectionsClickable(true);
    connect(LVQuellen->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { ListSort::headerClick(LVQuellen, column); });
    connect(LVQuellen, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item, int) { LVQuellen_ItemDblClick(item); });
    new EventHook(LVQuellen, [this](QEvent *e) {
        if (e->type() != QEvent::KeyPress)
            return false;
        // Any key press in the list closes the preview, which belongs to the item under the mouse.
        // The event is passed on, so the arrow keys still move the selection.
        frmThumb::unload();
        if (isEnter(e))
            LVQuellen_ItemDblClick(LVQuellen->currentItem());
        return false;
    });
    // Without tracking, move events arrive just while a mouse button is held, and hovering would
    // go unnoticed.
    LVQuellen->viewport()->setMouseTracking(true);
    auto hot = std::make_shared<QPointer<QObject>>();
    // Remembers the item under the mouse. It is shared because the handlers below outlive this
    // function and must see the same value.
    auto hotItem = std::make_shared<QTreeWidgetItem *>(nullptr);
    // Clearing the list deletes its items, so the remembered pointer is dropped beforehand.
    // Otherwise it would dangle, and a new item at the same address would be taken for the old
    // one.
    connect(LVQuellen->model(), &QAbstractItemModel::modelAboutToBeReset, this,
            [hotItem] { *hotItem = nullptr; });
    // The same precaution for single rows; any removal forgets the item, and the next mouse move
    // finds it again.
    connect(LVQuellen->model(), &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [hotItem] { *hotItem = nullptr; });
    new EventHook(LVQuellen->viewport(), [this, hotItem](QEvent *e) {
        if (e->type() == QEvent::MouseMove) {
            QTreeWidgetItem *item =
                LVQuellen->itemAt(static_cast<QMouseEvent *>(e)->position().toPoint());
            // Moves arrive in quick succession, so the handler is called just when the item
            // changes. Over empty space the new item is null, and the handler receives that too.
            if (item != *hotItem) {
                *hotItem = item;
                LVQuellen_HotItemChanged(item);
            }
        } else if (e->type() == QEvent::Leave && *hotItem) {
            *hotItem = nullptr;
            // Leaving the list is reported like moving onto empty space, but just if an item was
            // hot before.
            LVQuellen_HotItemChanged(nullptr);
        } else if (e->type() == QEvent::MouseButtonRelease) {
            // Releasing the button on empty space closes an open preview.
            if (!LVQuellen->itemAt(static_cast<QMouseEvent *>(e)->position().toPoint()) &&
                frmThumb::shown())
                frmThumb::unload();
        }
        return false;
    });

    // Drawings.
    LVDWG->setRootIsDecorated(false);
    LVDWG->setSortingEnabled(false);
    LVDWG->header()->setSectionsClickable(true);
    connect(LVDWG->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { ListSort::headerClick(LVDWG, column); });
    connect(LVDWG, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item, int) { LVDWG_ItemDblClick(item); });
    new EventHook(LVDWG, [this](QEvent *e) {
        // The current item is null when nothing is current, and it is handed on as it is. The key
        // is not used up, so the list also receives it.
        if (isEnter(e))
            LVDWG_ItemDblClick(LVDWG->currentItem());
        return false;
    });
    new EventHook(LVDWG->viewport(), [this](QEvent *e) {
        if (e->type() != QEvent::MouseButtonRelease)
            return false;
        auto *m = static_cast<QMouseEvent *>(e);
        // Passes the item under the pointer, null on empty space, with button and modifier keys,
        // so LVDWG_MouseUp can tell the kinds of click apart.
        LVDWG_MouseUp(LVDWG->itemAt(m->position().toPoint()), m->button(), m->modifiers());
        return false;
    });

    // Sheets, output, burial and the label shortcuts.
    connect(cmdHolz, &QPushButton::clicked, this, [this] { cmdHolz_Click(); });
    connect(cmdMauer, &QPushButton::clicked, this, [this] { cmdMauer_Click(); });
    connect(btnAusgabe, &QPushButton::clicked, this, [this] { btnAusgabe_Click(); });
    connect(btnBestattung, &QPushButton::clicked, this, [this] { btnBestattung_Click(); });
    // A label has no clicked signal, so its mouse release is caught here and leads to the same
    // handler as the button.
    new EventHook(lblBestattung, [this](QEvent *e) {
        if (e->type() == QEvent::MouseButtonRelease)
            btnBestattung_Click();
        return false;
    });
    // These labels are looked up by name. The hook uses the returned object at once, so a renamed
    // label has to be renamed here as well.
    new EventHook(ctl("Label2"), [this](QEvent *e) {
        if (e->type() == QEvent::MouseButtonRelease)
            Label2_MouseUp(static_cast<QMouseEvent *>(e)->button());
        return false;
    });
    new EventHook(ctl("Label5"), [this](QEvent *e) {
        if (e->type() == QEvent::MouseButtonRelease)
            Label5_Click();
        return false;
    });
    new EventHook(ctl("Label6"), [this](QEvent *e) {
        if (e->type() == QEvent::MouseButtonDblClick)
            Label6_DblClick();
        return false;
    });
}

// ------------------------------------------------------------------ recording sheets

void frmBfn::cmdHolz_Click()
{
    // Without write permission no sheet is made; the message sends the user to the existing sheet
    // in the source list instead.
    if (!mayWriteFeature()) {
        DialogService::msgBox(QString::fromUtf8(
            "Sie haben keine Berechtigung für diesen Vorgang. Um sich den vorhandenen "
            "Holzbefundbogen an zu schauen, \r\nklicken Sie unten rechts auf die die "
            "entsprechende Quelle"));
        return;
    }
    // The feature number is passed as text, since it goes into the file name and the description
    // unchanged.
    if (hasRow(rs))
        makeRecordingSheet(QStringLiteral("Holz"), rs.field(QStringLiteral("BfnNr")).toString());
}

void frmBfn::cmdMauer_Click()
{
    // Checked before the row, so a user without permission gets the message even when no feature
    // is shown.
    if (!mayWriteFeature()) {
        DialogService::msgBox(QString::fromUtf8(
            "Sie haben keine Berechtigung für diesen Vorgang. Um sich den vorhandenen "
            "Mauerwerksbogen an zu schauen, \r\nklicken Sie unten rechts auf die die "
            "entsprechende Quelle"));
        return;
    }
    if (hasRow(rs))
        makeRecordingSheet(QStringLiteral("Mauer"), rs.field(QStringLiteral("BfnNr")).toString());
}

// Works out the file name and folder, creates and registers the form if the feature has none yet,
// then opens the first copy it finds. Each path returns 0, so the result does not tell success
// from failure.
qint16 frmBfn::makeRecordingSheet(const QString &kind, const QString &bfnNr)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Function makeRecordingSheet(kind As "
                                              "String, BfnNr As String) As Integer"));
    const SheetKind *sheet = sheetKind(kind);
    if (!sheet || !hasRow(rs))
        return 0;
    // The IDs are read once at the start, so all later steps work for the same feature.
    const qint32 asg = Module1::nzLong(rs.field(QStringLiteral("BfnAsgNr")));
    const qint32 bfnID = Module1::nzLong(rs.field(QStringLiteral("BfnID")));
    QString name;
    QString pdfFolder;
    QString target;
    // A return inside a step leaves just that lambda; this flag carries the wish to stop out to
    // the function.
    bool stop = false;
    scope.step([&] {
        name = sheetFileName(Navigation::getAsgKnr(asg), QLatin1String(sheet->fileCode), bfnNr);
        pdfFolder = Module1::asgPDFFolder();
        // A missing folder is made; writing beside it is never an option.
        if (!QFileInfo(pdfFolder).isDir() && !QDir().mkpath(pdfFolder)) {
            DialogService::msgBox(
                QString::fromUtf8("Der PDF-Ordner der Grabung konnte nicht angelegt werden. "
                                  "Der Erfassungsbogen wurde nicht erstellt."),
                MsgStyle::Exclamation);
            stop = true;
            return;
        }
        target = name.isEmpty() ? QString() : QDir(pdfFolder).filePath(name);
        // Must follow the creation of the folder, because liesIn rejects every target while the
        // folder is missing.
        if (target.isEmpty() || !liesIn(target, pdfFolder)) {
            DialogService::msgBox(
                QString::fromUtf8("Aus dieser Befundnummer lässt sich kein Dateiname im "
                                  "PDF-Ordner der Grabung bilden. Der Erfassungsbogen wurde "
                                  "nicht erstellt."),
                MsgStyle::Exclamation);
            stop = true;
        }
    });
    if (stop || scope.left())
        return 0;

    bool registered = false;
    // Name and excavation are both compared, so a source of the same name in another excavation
    // does not count. The values are bound as parameters, not pasted into the statement.
    scope.step([&] {
        Recordset found = Navigation::executeSQL(
            QStringLiteral("SELECT Name FROM tbQuelle WHERE Name = ? AND AsgNr = ?"),
            QVariantList{name, asg});
        registered = hasRow(found);
    });
    // A form is created just when there is neither a source entry nor a file. With an entry but no
    // file, the search below tries the other places; with a file but no entry, that file is opened
    // as it is.
    if (!registered && !Navigation::FileExists(target)) {
        scope.step([&] {
            const QString templ =
                QDir(mHelper::dataFolder())
                    .filePath(QStringLiteral("Vorlagen/") + QLatin1String(sheet->templateFile));
            // QFile::copy fails if the template is missing or the target already exists, so it
            // cannot overwrite a form that has been filled in.
            if (!QFile::copy(templ, target)) {
                DialogService::msgBox(QStringLiteral("Die Vorlage \"Vorlagen/") +
                                          QLatin1String(sheet->templateFile) +
                                          QString::fromUtf8("\" konnte nicht kopiert werden. "
                                                            "Der Erfassungsbogen wurde nicht "
                                                            "erstellt."),
                                      MsgStyle::Exclamation);
                stop = true;
                return;
            }
            // Registered after the copy has succeeded, so a failed copy leaves no source entry
            // behind.
            mDBHelper::addPDFToQuellen(target, bfnID, QString::fromUtf8(sheet->description) + bfnNr,
                                       sheet->category);
        });
        if (stop || scope.left())
            return 0;
        // Reloads the source list so that the newly registered sheet shows up in it.
        scope.step([&] { fillQuellen(); });
    }

    scope.step([&] {
        // A candidate file together with the folder handed to the opener along with it.
        struct Place
        {
            QString file;
            QString folder;
        };
        QList<Place> places;
        const QString ext = Module1::getExtPDFFolder();
        const bool wood = kind == QLatin1String("Holz");
        // The order of the list is the order of preference. An external PDF folder comes first if
        // one is set, though for timber sheets just when dbKind is 1; then come the excavation's
        // folder and the source archive.
        if (!ext.isEmpty() && (!wood || Module1::dbKind() == 1))
            places.append({QDir(ext).filePath(name), pdfFolder});
        places.append({target, pdfFolder});
        if (!Module1::quellenarchivPath.isEmpty())
            places.append(
                {QDir(Module1::quellenarchivPath).filePath(name), Module1::quellenarchivPath});
        for (const Place &p : places) {
            // The first existing file wins; the return ends the step and so skips the message
            // below.
            if (Navigation::FileExists(p.file)) {
                Module1::openFileWithShell(this, p.file, p.folder);
                return;
            }
        }
        const QString shown = shownPath(target);
        // Cuts the four characters of .pdf from the name and puts them back as part of the
        // sentence.
        DialogService::msgBox(QStringLiteral("Die Datei ") + shown.left(shown.size() - 4) +
                              QStringLiteral(".pdf ist nicht auffindbar!"));
    });
    return 0;
}

// ------------------------------------------------------------------ output

QString frmBfn::featureReportSQL(const QString &noteTerm, qint32 bfnID)
{
    // The note term is the user's own word: it becomes a quoted name, never
    // part of the statement's text.
    const QString term = SqlDialect::forTarget(SqlDialect::Target::Jet).quoteIdentifier(noteTerm);
    // The note term becomes the column name of BfnLage. The ID is an integer, so it can be joined
    // to the text without quoting.
    return QStringLiteral("SELECT tbBefund.BfnID AS BefundID, BfnAsgnr AS asgnr, tbBefund.BfnNr "
                          "AS #[Befundnummer]#, tbBefund.BfnLage AS ") +
           term + QStringLiteral(" FROM tbBefund WHERE BfnID = ") + QString::number(bfnID) +
           QStringLiteral(" ORDER BY tbBefund.Sort1, tbBefund.Sort2, tbBefund.Sort3, "
                          "tbBefund.BfnNr");
}

void frmBfn::btnAusgabe_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnAusgabe_Click()"));
    const qint32 bfnID = shownFeatureId();
    // 0 means that no feature is shown, so no report window is opened.
    if (bfnID == 0)
        return;
    // Becomes null by itself if the window is destroyed before the next step uses it; a window
    // that could not be loaded leaves it null as well.
    QPointer<QWidget> doc;
    scope.step([&] { doc = Navigation::LoadNewDoc(16, false); });
    if (!doc)
        return;
    scope.step([&] {
        auto *rtf = qobject_cast<frmRtf *>(doc.data());
        if (!rtf)
            return;
        // The rows are fetched after the window is known to be a frmRtf, so no query runs for a
        // window that cannot take them.
        Recordset rows =
            Navigation::openRowsOrFail(featureReportSQL(Module1::ncBefundnotiz(), bfnID));
        rtf->bfnAusgabeRTF(rows, featureOutputOptions(Module1::befundklammern()));
    });
}

// ------------------------------------------------------------------ burial and labels

void frmBfn::btnBestattung_Click()
{
    // Both IDs come from the current row, so without one there is nothing to show.
    if (!hasRow(rs))
        return;
    frmBestattung::ShowBestattung(Module1::nzLong(rs.field(QStringLiteral("BfnID"))),
                                  Module1::nzLong(rs.field(QStringLiteral("BfnAsgNr"))));
}

void frmBfn::Label2_MouseUp(Qt::MouseButton button)
{
    // Without a current row the ID becomes 0, and the test below then ends the call for any
    // button.
    const qint32 bfnID = hasRow(rs) ? Module1::nzLong(rs.field(QStringLiteral("BfnID"))) : 0;
    if (bfnID == 0 || button != Qt::RightButton)
        return;
    Navigation::popupTmpListMenu(3, QString::number(bfnID)); // the feature list
}

void frmBfn::Label5_Click()
{
    ErrPtnr::Scope scope =
        ErrPtnr::Scope::withoutEntry(objectName(), QStringLiteral("Label5_Click"));
    scope.step([&] {
        // The label works as a switch: a click closes an open preview, whichever one it is, and
        // the next click shows the description of the feature.
        if (frmThumb::shown()) {
            frmThumb::unload();
            return;
        }
        const qint32 bfnID = shownFeatureId();
        if (bfnID != 0)
            frmThumb::showBefundBeschreibung(bfnID, true, true, QString());
    });
}

void frmBfn::Label6_DblClick()
{
    ErrPtnr::Scope scope =
        ErrPtnr::Scope::withoutEntry(objectName(), QStringLiteral("Label6_DblClick"));
    const QString typed = txtBfnDatum->text().trimmed();
    // The pattern wants two digits for day and month. Day 5 and month 3 typed as 5.3. fail here
    // and pass the shorter pattern below.
    QDate d = QDate::fromString(typed, QStringLiteral("dd.MM.yyyy"));
    if (!d.isValid())
        d = QDate::fromString(typed, QStringLiteral("d.M.yyyy"));
    // Empty or unreadable text ends the call without a message.
    if (!d.isValid())
        return;
    scope.step([&] {
        // The date is written out again with two digits each, so 5.3. reaches getTagebuchID as
        // 05.03. and both ways of typing lead to the same diary entry.
        frmTagebuch::openOn(Navigation::getTagebuchID(d.toString(QStringLiteral("dd.MM.yyyy"))));
    });
}
