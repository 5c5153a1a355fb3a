#include "frmQuelle.h"

#include "core/BrowseFolderEX.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_connection.h"
#include "core/Module1_files.h"
#include "core/Module1_folders.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_files.h"
#include "core/Navigation_progress.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core/db/Module1_rights.h"
#include "core/db/Navigation_quellname.h"
#include "core/db/Navigation_sort.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/db/mDBHelper_binary.h"
#include "core/mCreateGUID.h"
#include "core/mHelper.h"
#include "core/mHelper_system.h"
#include "core/mStringFunctions.h"
#include "core_ui/ImageView.h"
#include "core_ui/cFileOpenSave.h"
#include "core_ui/Navigation_protocol.h"
#include "core_ui/Navigation_status.h"
#include "pictures/FreeImageAdapter.h"
#include "pictures/mHelpPic_thumbs.h"

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace {
namespace qimp {

constexpr qint16 KindPicture = 2;
constexpr int ThumbSide = 200;
constexpr qint16 ScreenSide = 1024;

// The file dialog's kinds: the usual source kinds first, then each alone;
// "(*)" marks kinds that only their own program opens.
constexpr const char *kSourceFilter =
    "Alle Quellendateien |*.bmp;*.tif;*.jpg;*.png;*.psd;*.gif;*.txt;*.rtf;*.pdf;*.ai;*.dxf;*.shp;"
    "*.mxd;|Bitmap (*.bmp)|*.bmp|Tiff (*.tif)|*.tif|JPEG (*.jpg)|*.jpg|PNG (*.png)|*.png|"
    "Photoshop (*.psd)|*.psd|GIF (*.gif)|*.gif|Text (*.txt)|*.txt|RTF (*.rtf)|*.rtf|"
    "PDF(*) (*.pdf)|*.pdf|Illustrator(*) (*.ai)|*.ai|DXF(*) (*.dxf)|*.dxf|"
    "ArcView Shape(*) (*.shp)|*.shp|ArcViewProjekt(*) (*.mxd)|*.mxd|"
    "Alle Dateien(*) (*.*)|*|";

const QString kQuestionTitle = QStringLiteral("Quellen importieren");

// A chosen name in the chosen folder, with the folder's own separator
// (a folder given with backslashes keeps them).
QString joinChosen(const QString &folder, const QString &name)
{
    if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder + name;
    const bool backslashes = folder.contains(QLatin1Char('\\')) && !folder.contains(QLatin1Char('/'));
    return folder + (backslashes ? QLatin1Char('\\') : QLatin1Char('/')) + name;
}

void noSourceFiles()
{
    DialogService::msgBox(QStringLiteral("Keine Quelldateien vorhanden!"), MsgStyle::OKOnly,
                          programTitle());
}

// Hands a mouse-button release on a control, with the keys held, to the
// window.
class MouseUpHook : public QObject
{
public:
    using Handler = std::function<void(int, Qt::KeyboardModifiers)>;
    MouseUpHook(QObject *parent, Handler onUp) : QObject(parent), m_onUp(std::move(onUp)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto *me = static_cast<QMouseEvent *>(event);
            m_onUp(int(me->button()), me->modifiers());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    Handler m_onUp;
};

} // namespace qimp
} // namespace

QString frmQuelle::sourceFileFilter()
{
    return cFileOpenSave::dialogFilter(QString::fromUtf8(qimp::kSourceFilter));
}

QString frmQuelle::importBezName(const QString &fileName)
{
    // A name without room for an extension keeps itself whole.
    return fileName.size() < 4 ? fileName : fileName.left(fileName.size() - 4);
}

frmQuelle::ImportOwner frmQuelle::importOwner(bool findSpotVariant, bool lvx, bool fndStQuelle,
                                              qint32 templateAsgNr, qint32 aktFndSt,
                                              qint32 aktLeih)
{
    if (fndStQuelle && findSpotVariant)
        return {false, 0, 1, aktFndSt};
    if (fndStQuelle && lvx)
        return {false, 0, 2, aktLeih};
    return {true, templateAsgNr, 0, 0};
}

void frmQuelle::wireImports()
{
    btnAdd->installEventFilter(new qimp::MouseUpHook(
        btnAdd, [this](int b, Qt::KeyboardModifiers) { btnAdd_MouseUp(b); }));
    cmdRecreateThumbs->installEventFilter(new qimp::MouseUpHook(
        cmdRecreateThumbs,
        [this](int b, Qt::KeyboardModifiers m) { cmdRecreateThumbs_MouseUp(b, m); }));
    connect(cmdRecreateThumbs, &QPushButton::clicked, this,
            [this] { recreateThumbsOfExcavation(); });
}

void frmQuelle::cmdRecreateThumbs_MouseUp(int button, Qt::KeyboardModifiers modifiers)
{
    // Ctrl alone with the right button: the whole database; with Shift or
    // Alt as well nothing starts.
    if (button == Qt::RightButton && modifiers == Qt::ControlModifier)
        recreateAllThumbs();
}

void frmQuelle::OpenDialog()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Sub OpenDialog() "));
    FileRequest r;
    r.title = QStringLiteral("Datei(en) zu den Quellen hinzufügen  mit (*) gekennzeichnete "
                             "Formate können nur in der entsprechenden Anwendung geöffnet werden");
    r.filter = sourceFileFilter();
    r.owner = this;
    FilesAnswer chosen;
    scope.step([&] { chosen = DialogService::instance().files(r); });
    if (chosen.names.isEmpty() || scope.left())
        return;
    if (chosen.names.size() > 1) {
        AddMultipleToQuellen(chosen.folder, QStringList{chosen.folder} + chosen.names);
        return;
    }
    // One file: the new record waits for OK with it.
    scope.step([&] {
        FullName = qimp::joinChosen(chosen.folder, chosen.names.first());
        showPreview(FullName);
    });
    scope.step([&] { txtEingabeName->setText(chosen.names.first()); });
}

frmQuelle::ImportTemplate frmQuelle::readImportTemplate(bool withTexts)
{
    ImportTemplate t;
    t.withTexts = withTexts;
    const QString laufwerk = Module1::nzValue(rs.field(QStringLiteral("Laufwerk"))).toString();
    const QString pfad = Module1::nzValue(rs.field(QStringLiteral("Pfad"))).toString();
    const QString name = Module1::nzValue(rs.field(QStringLiteral("Name"))).toString();
    t.fullName = laufwerk + pfad + name;
    // An empty number (a find spot's source has no AsgNr) reads as 0.
    t.asgNr = Module1::nzLong(rs.field(QStringLiteral("AsgNr")));
    t.katID = Module1::nzLong(rs.field(QStringLiteral("QuellenkatID")));
    if (withTexts) {
        t.beschreibung = Module1::nzValue(rs.field(QStringLiteral("Beschreibung"))).toString();
        t.herkunft = Module1::nzValue(rs.field(QStringLiteral("Herkunft"))).toString();
        t.groesse = Module1::nzValue(rs.field(QStringLiteral("Groesse"))).toString();
        t.printIt = Module1::nzLong(rs.field(QStringLiteral("PrintIt")));
        Recordset links = Navigation::executeSQL(
            QStringLiteral("SELECT * FROM tbQuellenBezug WHERE QuellenID = ?"),
            QVariantList{Module1::nzLong(rs.field(0))});
        for (; links.isOpen() && !links.isEOF(); links.moveNext())
            t.links.append({Module1::nzLong(links.field(QStringLiteral("BezugID"))),
                            Module1::nzLong(links.field(QStringLiteral("QuellenBezugKategorie")))});
    }
    return t;
}

bool frmQuelle::importFile(ErrPtnr::Scope &scope, const ImportTemplate &t, const QString &folder,
                           const QString &name)
{
    const ImportOwner owner = importOwner(Module1::isFndStMode() || Module1::isZr(),
                                          Module1::isLVX(), isFndStQuelle, t.asgNr,
                                          Navigation::aktFndStID(), Navigation::aktLeihID());
    const bool server = Module1::dbKind() == 1 || Module1::dbKind() == 2;
    // Row and links of one file are stored together: a stop or a failure
    // keeps every file done before it whole.
    std::unique_ptr<Transaction> tx;
    scope.step([&] {
        tx = Navigation::transactionFor(rs);
        rs.addNew();
        const Module1::DriveAndRest place = Module1::splitDriveAndRest(folder);
        rs.setValue(QStringLiteral("BezName"), FieldValue(importBezName(name)));
        rs.setValue(QStringLiteral("Laufwerk"), FieldValue(place.drive));
        rs.setValue(QStringLiteral("Pfad"),
                    FieldValue(mStringFunctions::addBackslash(place.rest)));
        rs.setValue(QStringLiteral("altName"), FieldValue(name));
        rs.setValue(QStringLiteral("Name"), FieldValue(name));
        FullName = folder + name;
        rs.setValue(QStringLiteral("QuellenkatID"), FieldValue(t.katID));
        if (t.withTexts) {
            rs.setValue(QStringLiteral("Beschreibung"), FieldValue(t.beschreibung));
            rs.setValue(QStringLiteral("Herkunft"), FieldValue(t.herkunft));
            // A picture's size is its own: the thumbnail step below fills it
            // from the picture loaded, never from the template's picture.
            if (Module1::checkExtension(name) != qimp::KindPicture)
                rs.setValue(QStringLiteral("Groesse"), FieldValue(t.groesse));
        }
        if (owner.setAsgNr) {
            rs.setValue(QStringLiteral("AsgNr"), FieldValue(owner.asgNr));
        } else {
            rs.setValue(QStringLiteral("IsFndSt"), FieldValue(owner.isFndSt));
            rs.setValue(QStringLiteral("FndStID"), FieldValue(owner.fndStID));
        }
        rs.setValue(QStringLiteral("Owner"), FieldValue(Navigation::aktUserID()));
        rs.setValue(QStringLiteral("LastEditor"), FieldValue(Navigation::aktUserID()));
        rs.setValue(QStringLiteral("PrintIt"), FieldValue(t.printIt));
        if (t.rowGuid && server)
            rs.setValue(QStringLiteral("mGUID"), FieldValue(mCreateGUID::newGUIDString()));
        rs.setValue(QStringLiteral("LastChange"), FieldValue(Navigation::lastChangeNow()));
        // The keys come from the number text alone, so they are written with
        // the row; the saved row is read back with its generated key and
        // stays the current row on every database kind.
        Navigation::setSortKeys(rs, QStringLiteral("BezName"));
        rs.update();
    });
    if (scope.left()) {
        if (rs.editMode() == EditMode::Add)
            rs.cancelUpdate();
        return false;
    }
    const qint32 id = Module1::nzLong(rs.field(0));
    bool linksGiven = true;
    for (const auto &link : t.links) {
        scope.step([&] {
            qint32 result;
            if (t.linkGuid && server)
                result = Navigation::UpdateSQL(
                    QStringLiteral("INSERT INTO tbQuellenBezug (QuellenID, BezugID, "
                                   "QuellenBezugKategorie, mGUID) VALUES (?, ?, ?, ?)"),
                    QVariantList{id, link.first, link.second, mCreateGUID::newGUIDString()});
            else
                result = Navigation::UpdateSQL(
                    QStringLiteral("INSERT INTO tbQuellenBezug (QuellenID, BezugID, "
                                   "QuellenBezugKategorie) VALUES (?, ?, ?)"),
                    QVariantList{id, link.first, link.second});
            // The statement's own error dialog was left: the file is not
            // stored half, and the run ends here.
            linksGiven = result == Navigation::UpdateResult::Done;
        });
        if (!linksGiven || scope.left())
            break;
    }
    if (!linksGiven || scope.left()) {
        tx.reset();
        rs.requery();
        return false;
    }
    scope.step([&] {
        if (tx)
            tx->commit();
    });
    tx.reset();
    if (scope.left())
        return false;
    if (Module1::checkExtension(name) != qimp::KindPicture)
        return true;
    // The view is emptied first: a picture the loader refuses leaves it
    // empty, and nothing is made from the picture shown before.
    scope.step([&] {
        LEAD1->clear();
        showPreview(folder + name);
    });
    scope.step([&] { CreateScreenThumb(qimp::ScreenSide); });
    scope.step([&] { CreateThumb(); });
    return !scope.left();
}

void frmQuelle::cancelPendingAdd()
{
    // The new record the add button started gives way to the import; the
    // window shows the source it showed before.
    if (isAdding()) {
        Navigation::Navigieren(QStringLiteral("btnAdd"), rs, *this, nullptr,
                               Navigation::defaultDeleteQuestion(), false, false);
        contentChanged = false;
        if (onRow(rs))
            showRecord();
    } else {
        dropPendingEdit(rs);
    }
}

void frmQuelle::closeAfterImport()
{
    DialogService::msgBox(QStringLiteral("Die Quellen müssen einmal geschlossen werden."),
                          MsgStyle::OKOnly, programTitle(), this);
    contentChanged = false;
    // The window goes with its frame: a frame left behind would show an
    // empty area, and the next opening would find it instead of a new window.
    if (wasActivated)
        unloadForm();
    else
        unloadOnActivate = true;
}

void frmQuelle::AddMultipleToQuellen(const QString &folder, const QStringList &names)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub AddMultipleToQuellen(folder As "
                                              "String, names() As String)"));
    scope.param(QStringLiteral("folder"), FieldValue(folder));
    Navigation::setStopAusgabe(false);
    cancelPendingAdd();

    ImportTemplate t;
    if (hasRecord()) {
        const QString text = QStringLiteral(
            "Möchten Sie basierend auf den Daten der letzten angezeigten Quelle, \r\n"
            "alle ausgewählten Quellen einlesen, wählen Sie bitte JA.\r\n"
            "Falls Sie die ausgewählten Quellen nur einlesen möchten \r\n"
            "ohne die Verknüpfungen und Beschreibungen zu übernehmen, wählen Sie NEIN.");
        const int answer = DialogService::msgBox(
            text, MsgStyle::YesNoCancel | MsgStyle::Exclamation, qimp::kQuestionTitle, this);
        if (answer == MsgResult::Cancel)
            return;
        const bool withTemplate = answer == MsgResult::Yes;
        if (!scope.step([&] { t = readImportTemplate(withTemplate); }))
            return;
        t.withTemplate = withTemplate;
        if (!withTemplate)
            t.printIt = 1;
        t.rowGuid = t.linkGuid = withTemplate;
    } else {
        const int answer = DialogService::msgBox(
            QStringLiteral("Möchten Sie alle ausgewählten Quellen einlesen?"),
            MsgStyle::YesNo | MsgStyle::Question, qimp::kQuestionTitle, this);
        if (answer != MsgResult::Yes)
            return;
        t.katID = 0;
        t.asgNr = Navigation::aktAsgID();
        t.printIt = 1;
    }
    if (folder.size() <= 2) {
        qimp::noSourceFiles();
        return;
    }
    const qsizetype n = names.size() - 1;
    if (n < 1)
        return;
    const QString dir = qimp::joinChosen(folder, QString());
    scope.step([&] {
        Navigation::progressWindow().showQuellenImportStopp();
        Navigation::remoteWriteProgressBar(qint32(qMax<qsizetype>(n, 1)),
                                           QStringLiteral("Max"), true);
    });
    for (qsizetype k = 1; k <= n && !scope.left(); ++k) {
        Navigation::remoteWriteProgressBar(qint32(k), QStringLiteral("Value"), true);
        const QString &name = names.at(k);
        const bool own = t.withTemplate ? dir + name == t.fullName : name.isEmpty();
        const qint16 kind = Module1::checkExtension(name);
        const bool accepted = kind == 2 || kind == 3 || kind == 4 || kind == 7;
        if (!own && accepted && !(t.withTemplate && rs.editMode() == EditMode::Add) &&
            !importFile(scope, t, dir, name))
            break;
        QCoreApplication::processEvents();
        if (Navigation::stopAusgabe())
            break;
    }
    Navigation::hideProgress();
    closeAfterImport();
}

void frmQuelle::importSourceFolder()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub importSourceFolder()"));
    if (!Module1::isUserAllowedToWrite(RightQuellen, Navigation::aktAsgID()))
        return;
    // The import copies the shown source: without one there is no model.
    if (!hasRecord())
        return;
    const int answer = DialogService::msgBox(
        QStringLiteral("Möchten Sie basierend auf den Daten der aktuellen Quelle, \r\n"
                       "alle Quellen eines Ordners (incl. Unterordner) einlesen?"),
        MsgStyle::YesNo | MsgStyle::Question, qimp::kQuestionTitle, this);
    if (answer != MsgResult::Yes)
        return;
    ImportTemplate t;
    if (!scope.step([&] { t = readImportTemplate(true); }))
        return;
    t.withTemplate = true;
    t.printIt = 0;
    t.rowGuid = t.linkGuid = false;

    QString chosen = BrowseFolderEX::browseForFolder(
        QStringLiteral("Wählen Sie den Quellenordner"),
        mHelper::dataFolder() + QStringLiteral("/Quellen/"), this, true, QString(), true, false);
    if (!chosen.isEmpty())
        chosen = mStringFunctions::addBackslash(chosen);
    if (chosen.size() <= 2) {
        qimp::noSourceFiles();
        return;
    }
    QStringList files{QString()};
    const qint32 n = mHelper::findFilesRecursive(chosen, files, QStringLiteral("*"), false);
    if (n < 1)
        return;
    scope.step([&] {
        Navigation::progressWindow().showQuellenImportStopp();
        Navigation::remoteWriteProgressBar(n, QStringLiteral("Max"), true);
    });
    bool pastFirst = true;
    for (qint32 k = 1; k <= n && !scope.left(); ++k) {
        Navigation::remoteWriteProgressBar(k, QStringLiteral("Value"), true);
        const QString &path = files.at(k - 1);
        const qsizetype cut = path.lastIndexOf(QLatin1Char('/')) + 1;
        const QString name = path.mid(cut);
        const qint16 kind = Module1::checkExtension(name);
        const bool accepted = kind == 2 || kind == 3 || kind == 4 || kind == 7;
        if (path != t.fullName && accepted && rs.editMode() != EditMode::Add &&
            !importFile(scope, t, path.left(cut), name))
            break;
        QCoreApplication::processEvents();
        if (Navigation::stopAusgabe()) {
            pastFirst = k > 1;
            break;
        }
    }
    Navigation::hideProgress();
    // A stop during the first file keeps the window as it was.
    if (pastFirst)
        closeAfterImport();
}

bool frmQuelle::CreateThumb()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Function CreateThumb() As Boolean"));
    if (!hasRecord())
        return false;
    const int w = LEAD1->pictureWidth();
    const int h = LEAD1->pictureHeight();
    // An empty view has no size to scale by: no thumbnail and no size text.
    if (w <= 0 || h <= 0)
        return false;
    bool ok = false;
    scope.step([&] {
        if (Navigation::isEmptyValue(Module1::nzValue(rs.field(QStringLiteral("Groesse"))))) {
            rs.setValue(QStringLiteral("Groesse"),
                        FieldValue(QString::number(w) + QStringLiteral(" x ") +
                                   QString::number(h) + QStringLiteral(" Pixel")));
            rs.update();
            rs.resync(AffectRecords::Current);
        }
    });
    scope.step([&] {
        const QString name = Module1::nzValue(rs.field(QStringLiteral("Name"))).toString();
        const QString target = mHelpPic::writeArchivePicture(
            FreeImageAdapter::fromQImage(LEAD1->picture()), name, QStringLiteral("T.jpg"),
            qimp::ThumbSide);
        if (target.isEmpty())
            return;
        if (mDBHelper::keepsServerCopies())
            mDBHelper::addBLOB(target, Module1::nzLong(rs.field(0)), mDBHelper::BlobThumbnail);
        ok = true;
    });
    return ok;
}

void frmQuelle::CreateScreenThumb(qint16 size)
{
    // The preview kept in the database exists only where the database keeps
    // server copies; on disk it lives only until it is stored.
    if (!mDBHelper::keepsServerCopies() || !hasRecord())
        return;
    const int w = LEAD1->pictureWidth();
    const int h = LEAD1->pictureHeight();
    if (w <= 0 || h <= 0)
        return;
    const QString name = Module1::nzValue(rs.field(QStringLiteral("Name"))).toString();
    const QString target = mHelpPic::writeArchivePicture(
        FreeImageAdapter::fromQImage(LEAD1->picture()), name, QStringLiteral("PREV_1024.jpg"),
        size);
    if (target.isEmpty())
        return;
    mDBHelper::addBLOB(target, Module1::nzLong(rs.field(0)), mDBHelper::BlobPreview);
    QFile::remove(target);
}

void frmQuelle::recreateThumbs(bool onlyMissing)
{
    Recordset q = onlyMissing
                      ? Navigation::executeSQL(QStringLiteral("SELECT QuelleID, Name FROM tbQuelle"))
                      : Navigation::executeSQL(
                            QStringLiteral("SELECT QuelleID, Name FROM tbQuelle WHERE AsgNr = ?"),
                            QVariantList{Navigation::aktAsgID()});
    if (!q.isOpen() || (q.isBOF() && q.isEOF()))
        return;
    const long rows = q.recordCount();
    Navigation::progressWindow().showCreateThumb();
    Navigation::remoteWriteProgressBar(qint32(rows), QStringLiteral("Max"), false,
                                       QStringLiteral("Thumbnailerstellung"));
    qint32 count = 0;
    for (; !q.isEOF() && !Navigation::stopAusgabe(); q.moveNext()) {
        Navigation::remoteWriteProgressBar(++count, QStringLiteral("Value"), false,
                                           QStringLiteral("Bild"));
        const QString name = Module1::nzValue(q.field(1)).toString();
        if (!name.isEmpty() && Module1::checkExtension(name) == qimp::KindPicture) {
            const qint32 id = Module1::nzLong(q.field(0));
            const QString full = Navigation::getQuellFullName(id, false, false);
            const QString thumb = mHelpPic::thumbName(name);
            const bool skip = full.contains(QLatin1String("n.v.")) ||
                              (onlyMissing && !thumb.isEmpty() &&
                               Navigation::FileExists(Module1::quellenarchivPath + thumb));
            if (!skip)
                mHelpPic::CreateThumbFromFile(full, name, id);
        }
        QCoreApplication::processEvents();
    }
    Navigation::setStopAusgabe(false);
    Navigation::hideProgress();
}

void frmQuelle::recreateThumbsOfExcavation()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub recreateThumbsOfExcavation()"));
    scope.step([&] { recreateThumbs(false); });
}

void frmQuelle::recreateAllThumbs()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub recreateAllThumbs()"));
    scope.step([&] { recreateThumbs(true); });
}
