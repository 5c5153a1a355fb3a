/*
 * Adds a new source, stores it and brings its file into the archive. btnAdd_Click begins a pending
 * row in rs, clears FullName and chosenFileName and opens the file dialog. btnAktualisieren_Click
 * then stores the row, has Umbenennen move a file of the intake folder, and storeNewSourcePlace
 * writes the final place. lastQuelleID and archiveName carry values between these methods.
 * Navigieren and reReadList can end the window, so a QPointer is tested after them before members
 * are used again.
 */
#include "frmQuelle.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/Module1_files.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_startup.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/PathParts.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Module1_rights.h"
#include "core/db/Navigation_quellname.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mHelper_protokoll.h"
#include "core/mHelper.h"
#include "core_ui/ImageView.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_protocol.h"
#include "core_ui/Navigation_status.h"
#include "pictures/ArchivePaths.h"
#include "pictures/FreeImageAdapter.h"
#include "pictures/mHelpPic_thumbs.h"
#include "pictures/mHelpPic_world.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

namespace {
namespace qcmd {

// Compared with the result of Module1::checkExtension. frmQuelle_files.cpp keeps its own constant
// of the same value, so both have to change together.
constexpr qint16 KindPicture = 2;

// A menu entry that is not found counts as not ticked, since qobject_cast turns a null or foreign
// object into null.
bool takeOverTicked(const char *name)
{
    auto *a = qobject_cast<QAction *>(Navigation::mainWindowChild(QLatin1String(name)));
    return a && a->isChecked();
}

} // namespace qcmd
} // namespace

// To be called once per window: a second call would connect the lambdas again and run each handler
// twice per click. With this as the context object, Qt ends the connections when the window is
// destroyed.
void frmQuelle::wireFiles()
{
    connect(LEAD1, &ImageView::doubleClicked, this, [this] { btnVollAnzeige_Click(); });
    connect(btnExport, &QPushButton::clicked, this, [this] { btnExport_Click(); });
    connect(btnVollAnzeige, &QPushButton::clicked, this, [this] { btnVollAnzeige_Click(); });
}

void frmQuelle::btnAdd_MouseUp(int button)
{
    // The folder import takes the shown source as its model; it is not
    // offered while a new source is pending.
    if (button != Qt::RightButton || isAdding() || !checkChanged())
        return;
    importSourceFolder();
}

// One button with two meanings, told apart by isAdding(). While a source is pending the window
// goes back to showing a record with its buttons enabled; otherwise a new row is begun and the
// window is emptied for it.
void frmQuelle::btnAdd_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnAdd_Click()"));
    if (isAdding()) {
        contentChanged = false;
        QPointer<frmQuelle> alive(this);
        scope.step([&] { Navigation::Navigieren(QStringLiteral("btnAdd"), rs, *this); });
        if (!alive || !rs.isOpen())
            return;
        scope.step([&] { showRecord(); });
        scope.step([&] {
            FullName = getFullNameForQuellen();
            showPreview(FullName);
        });
        scope.step([&] {
            btnGehZu->setEnabled(true);
            CBQuGeheZu->setEnabled(true);
            setRuleEnabled(btnExport, true);
        });
        scope.step([&] { fillAllLists(); });
        scope.step([&] { setRuleEnabled(cmdBesprechung, true); });
        return;
    }
    // Both are asked, whatever the first answers.
    const bool mayLeave = checkChanged();
    const bool mayAdd = Module1::isUserAllowedToWrite(RightQuellen, Navigation::aktAsgID());
    if (!mayLeave || !mayAdd)
        return;
    scope.step([&] {
        LEAD1->setVisible(false);
        rtfThumbView->setVisible(false);
        btnVollAnzeige->setVisible(false);
        FrameAnzeige->setEnabled(false);
        setRuleEnabled(cmdBesprechung, false);
    });
    // Remembered for copyLinksOfLastSource, which runs once the new source is stored. It has to be
    // read before Navigieren moves rs to the new row; with no record shown the earlier value
    // stays.
    scope.step([&] {
        if (hasRecord() && !Navigation::isEmptyValue(rs.field(0)))
            lastQuelleID = Module1::nzLong(rs.field(0));
    });
    // With the menu entry ticked the lists keep showing the links of the previous source, which
    // btnAktualisieren_Click later copies to the new one.
    scope.step([&] {
        if (qcmd::takeOverTicked("mnuWerteQuellZuordnungen"))
            return;
        for (ListView *list : linkLists())
            Navigation::clearListView(list);
    });
    scope.step([&] { clearTxtBoxes(); });
    QPointer<frmQuelle> alive(this);
    scope.step([&] {
        // A window whose list is empty has no record open to add to.
        if (!rs.isOpen())
            rs = openRecord(FieldValue());
        Navigation::Navigieren(QStringLiteral("btnAdd"), rs, *this);
    });
    if (!alive || !isAdding())
        return;
    // While FullName and chosenFileName are empty, btnAktualisieren_Click answers that no file was
    // chosen. A name left from the source before would otherwise be stored with the new row.
    scope.step([&] {
        btnGehZu->setEnabled(false);
        CBQuGeheZu->setEnabled(false);
        setRuleEnabled(btnExport, false);
        contentChanged = false;
        FullName.clear();
        chosenFileName.clear();
    });
    scope.step([&] { OpenDialog(); });
}

// The order carries the method: the row is first stored with the chosen place, then the file is
// moved, and only then is the row pointed at the archive. Thumbnails, map entry and copied links
// come later because they belong to a source that is already stored.
void frmQuelle::btnAktualisieren_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnAktualisieren_Click()"));
    // 1: the chosen file taken apart into drive or share, folder and name.
    scope.step([&] {
        if (!isAdding() || FullName.isEmpty())
            return;
        // For D:/Bilder/a.jpg the last separator has index 9, so the name is a.jpg and the folder
        // passed on is D:/Bilder/ with its closing slash. Laufwerk is set at once, Pfad only in
        // step 4.
        const PathParts parts = PathParts::split(FullName);
        chosenFileName = FullName.mid(parts.lastSeparator + 1);
        const Module1::DriveAndRest place =
            Navigation::quellFolderParts(FullName.left(parts.lastSeparator + 1));
        rs.setValue(QStringLiteral("Laufwerk"), FieldValue(place.drive));
        chosenFolder = place.rest;
        btnVollAnzeige->setEnabled(true);
    });
    if (scope.left())
        return;
    // 2
    if (chosenFileName.isEmpty()) {
        DialogService::msgBox(QStringLiteral("Keine Datei gewählt!"));
        return;
    }
    // 3
    if (!SchreibeDaten()) {
        // Laufwerk was already set on rs in the first step, so a refusal by SchreibeDaten drops
        // the pending edit instead of leaving it half filled.
        dropPendingEdit(rs);
        return;
    }
    // 4: until the file lies in the archive the row points to its chosen
    // place, so a row stored without the move never names a file elsewhere.
    scope.step([&] {
        rs.setValue(QStringLiteral("Name"), FieldValue(chosenFileName));
        rs.setValue(QStringLiteral("altName"), FieldValue(chosenFileName));
        rs.setValue(QStringLiteral("Pfad"), FieldValue(chosenFolder));
        archiveName = chosenFileName;
    });
    if (scope.left())
        return;
    // 5: a row that could not be stored moves no file and claims nothing.
    const QString drive = Module1::nzValue(rs.field(QStringLiteral("Laufwerk"))).toString();
    QPointer<frmQuelle> alive(this);
    bool failed = false;
    scope.step([&] {
        // The new source and its audit row are stored together.
        Navigation::Navigieren(QStringLiteral("btnAktualisieren"), rs, *this, nullptr,
                               Navigation::defaultDeleteQuestion(), false, false, QString(), 1, 0,
                               &failed, {}, [this] {
                                   mHelper::writeProtokoll(QStringLiteral("tbQuelle"),
                                                           Module1::nzLong(rs.field(0)),
                                                           rs.field(1).toString(),
                                                           QStringLiteral("angelegt"));
                               });
    });
    if (!alive || failed || isAdding() || scope.left())
        return;
    contentChanged = false;
    const qint32 newId = Module1::nzLong(addedId);
    // 6-8: the file of the intake folder goes into the archive.
    scope.step([&] {
        const QString intake = mHelper::dataFolderBs() + QStringLiteral("Quellen/");
        // These defaults hold for a file outside the intake folder, or one that Umbenennen could
        // not move: it stays where it is, and storeNewSourcePlace writes the chosen place once
        // more.
        QString name = chosenFileName;
        Module1::DriveAndRest place{drive, chosenFolder};
        bool moved = false;
        if (FullName.startsWith(intake, Qt::CaseSensitive) &&
            Umbenennen(FullName, chosenFileName)) {
            place = Navigation::quellFolderParts(Module1::quellenarchivPath);
            // May differ from chosenFileName, because Umbenennen adds a number in brackets when
            // the name is in use. The way back in the catch block starts from this name too.
            name = archiveName;
            moved = true;
        }
        try {
            storeNewSourcePlace(newId, name, place.drive, place.rest);
        } catch (...) {
            // The row keeps pointing to the chosen place: the file (and its
            // world file) go back.
            if (moved) {
                const QString placed = Module1::quellenarchivPath + name;
                QFile::rename(placed, FullName);
                const QString world = mHelpPic::worldFileName(placed);
                if (!world.isEmpty() && QFileInfo(world).isFile())
                    QFile::rename(world, mHelpPic::worldFileName(FullName));
            }
            throw;
        }
    });
    // 9: the list stands on the new source.
    scope.step([&] { reReadList(FieldValue(newId)); });
    if (!alive)
        return;
    // 10: a picture's thumbnail and its place on the map.
    scope.step([&] {
        if (Module1::checkExtension(FullName) != qcmd::KindPicture)
            return;
        CreateScreenThumb(1024);
        CreateThumb();
    });
    scope.step([&] {
        if (Module1::checkExtension(FullName) != qcmd::KindPicture || !Module1::hasGeoPic())
            return;
        // The world file lies beside the picture where it now is.
        const QString placed = Navigation::getQuellFullName(newId, false, true);
        mHelpPic::WorldArray world;
        double pixelSize = 0;
        if (!mHelpPic::readWorldFile(placed, world, pixelSize))
            return;
        const int answer = DialogService::msgBox(
            QStringLiteral("Das Bild ist georeferenziert.\r\nMöchten Sie das Bild in die "
                           "Kartierung aufnehmen?"),
            MsgStyle::YesNo | MsgStyle::Question, programTitle(), this);
        if (answer != MsgResult::Yes)
            return;
        // addGeoPic needs the pixel size; a header that yields an empty size adds nothing, even
        // after Yes.
        const QSize size = FreeImageAdapter::headerSize(placed);
        if (!size.isEmpty())
            mHelpPic::addGeoPic(placed, world, newId, size.width(), size.height());
    });
    // 11
    scope.step([&] {
        if (qcmd::takeOverTicked("mnuWerteQuellZuordnungen"))
            copyLinksOfLastSource();
    });
    // 12-13: the file's new place is known before the record is read
    // again, so its label names the archive, not the intake folder.
    scope.step([&] { FullName = getFullNameForQuellen(); });
    scope.step([&] { fillAllLists(); });
    scope.step([&] {
        btnAktualisieren->setVisible(false);
        showPreview(FullName);
    });
    scope.step([&] { fillQuellSearch(QString()); });
    scope.step([&] {
        btnGehZu->setEnabled(true);
        CBQuGeheZu->setEnabled(true);
        setRuleEnabled(btnExport, true);
        setRuleEnabled(cmdBesprechung, true);
    });
    scope.step([&] { Navigation::showCountRs(ID_Rs, lastEditor()); });
}

// Works on a record set of its own for the one row, so rs keeps its position. A row that cannot be
// found throws instead of returning quietly: the caller relies on an exception to move the file
// back.
void frmQuelle::storeNewSourcePlace(qint32 id, const QString &name, const QString &drive,
                                    const QString &folder)
{
    Recordset row = openRecord(FieldValue(id));
    if (!onRow(row))
        throw SedimoError(3021, QStringLiteral("Kein aktueller Datensatz."),
                          QStringLiteral("frmQuelle"));
    row.setValue(QStringLiteral("Name"), FieldValue(name));
    row.setValue(QStringLiteral("Laufwerk"), FieldValue(drive));
    row.setValue(QStringLiteral("Pfad"), FieldValue(folder));
    row.setValue(QStringLiteral("LastChange"), FieldValue(Navigation::lastChangeNow()));
    row.update();
}

// Needs rs on the new source and lastQuelleID from btnAdd_Click. The first placeholder is the new
// id, the second the old one: with 40 and 12, the link rows of source 12 are written again under
// source 40.
void frmQuelle::copyLinksOfLastSource()
{
    // Every kind of link of the source shown before, in one statement.
    if (lastQuelleID == 0 || !hasRecord())
        return;
    Navigation::UpdateSQL(
        QStringLiteral("INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) "
                       "SELECT ?, BezugID, QuellenBezugKategorie FROM tbQuellenBezug WHERE "
                       "QuellenID = ?"),
        QVariantList{Module1::nzLong(rs.field(0)), lastQuelleID});
}

// Returns true only when the file, and its world file if there is one, have arrived in the
// archive; ok is set last for that reason. The name really used goes to archiveName, which the
// caller must read. sName has to be a bare name, so that it cannot lead out of the archive folder.
bool frmQuelle::Umbenennen(const QString &sPathName, const QString &sName)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function Umbenennen(sPathName As String, "
                                              "sName As String) As Boolean"));
    bool ok = false;
    scope.step([&] {
        if (!ArchivePaths::isBareName(sName))
            throw SedimoError::invalidArgument(QStringLiteral("frmQuelle"));
        const QString archive = Module1::quellenarchivPath;
        // A georeferenced picture's world file goes with it, under the
        // picture's new name; that name leaves room for both.
        const QString world = mHelpPic::worldFileName(sPathName);
        const bool withWorld = !world.isEmpty() && QFileInfo(world).isFile();
        // When a world file goes along, its name must be free as well, or the second rename would
        // fail on an existing file.
        const auto taken = [&](const QString &n, bool existsOnly) {
            const bool picture = existsOnly ? QFile::exists(archive + n)
                                            : Module1::isFileOk(archive + n);
            return picture ||
                   (withWorld && QFile::exists(mHelpPic::worldFileName(archive + n)));
        };
        QString name = sName;
        if (taken(name, false)) {
            // The number goes before the last four characters, taken as dot and extension:
            // Plan.pdf becomes Plan[0].pdf, then Plan[1].pdf. For names shorter than four
            // characters head is empty and the whole name becomes the tail, so a.b gives [0]a.b.
            const QString head = sName.left(qMax<qsizetype>(0, sName.size() - 4));
            const QString tail = sName.right(qMin<qsizetype>(4, sName.size()));
            for (qint64 n = 0;; ++n) {
                name = head + QLatin1Char('[') + QString::number(n) + QLatin1Char(']') + tail;
                if (!taken(name, true))
                    break;
            }
        }
        if (!QFile::rename(sPathName, archive + name))
            throw SedimoError::fileAccess(sPathName, QStringLiteral("frmQuelle"));
        if (withWorld && !QFile::rename(world, mHelpPic::worldFileName(archive + name))) {
            // Picture and world file belong together, so the picture is put back before the error
            // is raised.
            QFile::rename(archive + name, sPathName);
            throw SedimoError::fileAccess(world, QStringLiteral("frmQuelle"));
        }
        archiveName = name;
        ok = true;
    });
    return ok;
}
