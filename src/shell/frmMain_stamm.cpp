#include "frmMain.h"
#include "exchange/frmImEx.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Module1_connection.h"
#include "core/Module1_instance.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/TextLiterals.h"
#include "core/db/Connection.h"
#include "core/db/Module1_jetfiles.h"
#include "core/db/Module1_rights.h"
#include "core/modShellKill.h"
#include "exchange/CGUnzipFiles.h"
#include "exchange/CGZipFiles.h"
#include "exchange/DbSnapshot.h"
#include "masterdata/frmStammDaten.h"
#include "masterdata/frmStammFormFunktion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <zip.h>

#include <cstdio>
#include <memory>

// A master-data copy is a zip archive whose one entry is the master-data
// file. It comes from another installation, so the import takes nothing of
// it on trust: the archive must hold exactly that one entry, the entry is
// unpacked into a work folder, must be a database with the users and rights,
// and only then replaces the master data in one rename.
namespace {

QString stmFilter()
{
    return QStringLiteral("Stammdatendateien (*.stm);;STM-Dateien (*.stm)");
}

struct StammZipClose
{
    void operator()(zip_t *z) const { zip_discard(z); }
};

// The entry names of an archive; false when it is no readable archive.
bool archiveEntries(const QString &path, QStringList &names)
{
    int error = 0;
    const QByteArray file = QFile::encodeName(path);
    std::unique_ptr<zip_t, StammZipClose> zip(zip_open(file.constData(), ZIP_RDONLY, &error));
    if (!zip)
        return false;
    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char *raw = zip_get_name(zip.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        names << (raw ? QString::fromUtf8(raw) : QString());
    }
    return count >= 0;
}

// A master-data file: an SQLite database, intact, with the users and rights
// the next start logs in with.
bool isMasterDataFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.read(16) != QByteArray("SQLite format 3", 16))
        return false;
    file.close();
    try {
        ConnectionParams p;
        p.kind = 0;
        p.mainFile = path;
        Connection c(p);
        c.open();
        const QStringList check = c.queryColumn(QStringLiteral("PRAGMA quick_check"));
        const bool ok = check == QStringList{QStringLiteral("ok")} &&
                        c.tableExists(QStringLiteral("tbUser")) &&
                        c.tableExists(QStringLiteral("tbUserRights"));
        c.close();
        return ok;
    } catch (const std::exception &) {
        return false;
    }
}

void refuseImport(const QString &why)
{
    DialogService::msgBox(
        QStringLiteral("Die Datei kann nicht als Stammdatenkopie importiert werden.") + kCrLf + why,
        MsgStyle::OKOnly | MsgStyle::Exclamation, QStringLiteral("Stammdaten importieren"));
}

bool holdsImportRights()
{
    return Module1::getUserRight(12) && Module1::getUserRight(13) && Module1::getUserRight(17);
}

} // namespace

void frmMain::mnuStammExport_Click()
{
    ErrPtnr::Scope scope(QStringLiteral("frmMain"), QStringLiteral("Sub mnuStammExport_Click()"));
    scope.step([&] {
        if (!(Module1::getUserRight(12) || Module1::getUserRight(13) || Module1::getUserRight(14) ||
              Module1::getUserRight(10))) {
            DialogService::msgBox(QStringLiteral(
                "Sie haben leider keine Berechtigung, um die Stammdaten zu exportieren."));
            return;
        }
        FileRequest r;
        r.title = QStringLiteral("Speichern");
        r.filter = stmFilter();
        r.save = true;
        r.owner = this;
        const QString target = DialogService::instance().file(r);
        if (target.isEmpty())
            return;

        // The copy is packed from a consistent snapshot. The passwords and
        // hashes of the other users leave the installation only when the
        // administrator hands them on.
        QTemporaryDir work;
        if (!work.isValid())
            throw SedimoError::fileAccess(QDir::tempPath(), QStringLiteral("frmMain"));
        const QString copy = work.filePath(Module1::kStammFile);
        DbSnapshot::write(Module1::dbFolder() + Module1::kStammFile, copy);
        const qint32 user = Navigation::aktUserID();
        if (user != 1) {
            ConnectionParams p;
            p.kind = 0;
            p.mainFile = copy;
            Connection c(p);
            c.open();
            c.execute(
                QStringLiteral("UPDATE tbUser SET UserPwd = Null, PWHash = Null WHERE UserID <> ?"),
                {user});
            c.close();
        }

        CGZipFiles zip;
        zip.ZipFileName = target;
        zip.UpdatingZip = false;
        zip.AddFile(copy);
        if (zip.MakeZipFile() != 0)
            DialogService::msgBox(zip.GetLastMessage());
        else
            DialogService::msgBox(QStringLiteral("Die Stammdaten wurden in die Datei ") + target +
                                  QStringLiteral(" exportiert."));
    });
}

void frmMain::mnuStammImport_Click()
{
    ErrPtnr::Scope scope(QStringLiteral("frmMain"), QStringLiteral("Sub mnuStammImport_Click()"));
    scope.step([&] {
        if (Module1::dbKind() != 0) {
            // The server path replaces the master data as well, so it asks
            // for the same rights.
            if (!holdsImportRights()) {
                DialogService::msgBox(QStringLiteral(
                    "Sie haben leider keine Berechtigung, um die Stammdaten zu importieren."));
                return;
            }
            frmImEx::ExportStammServer();
            return;
        }
        if (!holdsImportRights())
            return;
        if (DialogService::msgBox(
                QStringLiteral("Die alten Stammdaten werden beim Import überschrieben.") + kCrLf +
                    QStringLiteral("Sind Sie wirklich sicher?"),
                MsgStyle::YesNo | MsgStyle::Exclamation,
                QStringLiteral("ACHTUNG")) != MsgResult::Yes)
            return;
        if (DialogService::msgBox(QStringLiteral("Sind Sie wirklich sicher?"),
                                  MsgStyle::YesNo | MsgStyle::Question,
                                  QStringLiteral("Löschen")) != MsgResult::Yes)
            return;
        FileRequest r;
        r.title = QStringLiteral("Wählen Sie bitte die Import-Datei aus.");
        r.filter = stmFilter();
        r.owner = this;
        const QString archive = DialogService::instance().file(r);
        if (archive.isEmpty())
            return;

        QStringList entries;
        if (!archiveEntries(archive, entries)) {
            refuseImport(QStringLiteral("Sie ist kein lesbares ZIP-Archiv."));
            return;
        }
        if (entries != QStringList{Module1::kStammFile}) {
            refuseImport(QStringLiteral("Sie muss genau einen Eintrag \"") + Module1::kStammFile +
                         QStringLiteral("\" enthalten."));
            return;
        }
        const QString db = Module1::dbFolder();
        const QString live = db + Module1::kStammFile;
        // The work folder lies beside the master data, so the final rename
        // stays on one file system and replaces the file in one step.
        QTemporaryDir work(db + QStringLiteral("StammImport-XXXXXX"));
        if (!work.isValid())
            throw SedimoError::fileAccess(db, QStringLiteral("frmMain"));
        CGUnzipFiles unzip;
        unzip.OverWriteFiles = false;
        const QString unpacked = work.filePath(Module1::kStammFile);
        if (unzip.Unzip(archive, work.path()) != 0 || !QFileInfo(unpacked).isFile()) {
            refuseImport(unzip.GetLastMessage());
            return;
        }
        if (!isMasterDataFile(unpacked)) {
            refuseImport(QStringLiteral("Sie enthält keine Stammdatenbank."));
            return;
        }

        // One generation of the previous master data is kept; where the old
        // one cannot go to the recycle bin, the new copy replaces it.
        const QString bak = db + QStringLiteral("KelvasaStamm.bak");
        if (QFileInfo::exists(bak))
            modShellKill::shellDeleteFiles(bak, true);
        DbSnapshot::write(live, bak);

        // The master data are attached to the program's connection.
        const std::shared_ptr<Connection> conn = Module1::dbConnection();
        if (conn)
            conn->close();
        if (std::rename(QFile::encodeName(unpacked).constData(),
                        QFile::encodeName(live).constData()) != 0) {
            if (conn)
                conn->open();
            throw SedimoError::fileAccess(live, QStringLiteral("frmMain"));
        }
        DialogService::msgBox(QStringLiteral("Die Stammdaten wurden importiert.") + kCrLf +
                              QStringLiteral("Sedimo wird neu gestartet!"));
        Module1::restartProgram();
    });
}

void frmMain::wireMasterDataEditors()
{
    const QString finds =
        QStringLiteral("Sie haben leider keine Berechtigung, um die Fundstammdaten zu ändern.");
    const QString features =
        QStringLiteral("Sie haben leider keine Berechtigung, um die Befundangaben zu ändern.");
    const QString other =
        QStringLiteral("Sie haben leider keine Berechtigung, um diese Daten zu ändern.");
    const struct
    {
        const char *name;
        qint32 right;
        QString refusal;
        void (*open)();
    } entries[] = {
        {"mnuFndMaterial1", 13, finds, frmStammDaten::showMaterial},
        {"mnuFndEigenschaften", 13, finds, frmStammDaten::showEigenschaften},
        {"mnuFndForm", 13, finds, frmStammFormFunktion::showForm},
        {"mnuFndFunktion", 13, finds, frmStammFormFunktion::showFunktion},
        {"mnuFndMasse", 13, finds, frmStammFormFunktion::showMasse},
        {"mnuBfnAnsprache", 12, features, frmStammFormFunktion::showBefAnsprache},
        {"mnuStammBefAngabe", 12, features, frmStammFormFunktion::showBefAngabe},
        {"mnuDatierung", 14,
         QStringLiteral("Sie haben leider keine Berechtigung, um die Datierungen zu ändern."),
         frmStammFormFunktion::showDatierung},
        {"mnuStammMAStatus", 23, other, frmStammFormFunktion::showMAStatus},
        {"mnuStammObjektArt", 22, other, frmStammFormFunktion::showObjektart},
        {"mnuArchivStandStamm", 13,
         QStringLiteral("Sie haben leider keine Berechtigung, um die Archiv Standorte zu ändern."),
         frmStammFormFunktion::showStandort},
        {"mnuQuellKatStamm", 25,
         QStringLiteral("Sie haben leider keine Berechtigung, um die Quellenkategorien zu ändern."),
         frmStammFormFunktion::showQuellenKat},
        {"mnuRestStamm", 26,
         QStringLiteral("Sie haben leider keine Berechtigung, Bearbeitungsschritte zu bearbeiten."),
         frmStammDaten::showRest},
    };
    for (const auto &e : entries) {
        const qint32 right = e.right;
        const QString refusal = e.refusal;
        void (*open)() = e.open;
        const QString name = QString::fromLatin1(e.name);
        wire(e.name, [right, refusal, open, name] {
            ErrPtnr::Scope scope(QStringLiteral("frmMain"), QStringLiteral("Private Sub ") + name +
                                                                QStringLiteral("_Click()"));
            bool allowed = false;
            if (!scope.step([&] { allowed = Module1::getUserRight(right); }))
                return;
            if (!allowed) {
                DialogService::msgBox(refusal);
                return;
            }
            scope.step([&] { open(); });
        });
    }
}
