/*
 * Shows, exports and deletes the source on which rs stands, and exchanges text with the photo log
 * and with picture metadata. FullName, the path that display, export and metadata reading use, is
 * worked out from the current record by getFullNameForQuellen, so it has to be fetched again when
 * the record changes. Deleting asks checkBoundData first and touches files only after the rows are
 * gone. Stored names are checked before they lead to a file that is exported or deleted.
 */
#include "frmQuelle.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_connection.h"
#include "core/Module1_files.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_startup.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_files.h"
#include "core/Navigation_values.h"
#include "core/PathParts.h"
#include "core/db/Module1_rights.h"
#include "core/db/Navigation_quellname.h"
#include "core/db/Navigation_records.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mDBHelper_delprot.h"
#include "core/mHelpPic_thumbrule.h"
#include "core/mHelper.h"
#include "core/modShellKill.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Navigation_protocol.h"
#include "core_ui/Navigation_status.h"
#include "pictures/ArchivePaths.h"
#include "pictures/mHelpPic.h"
#include "pictures/mHelpPic_thumbs.h"
#include "pictures/mHelpPic_world.h"
#include "pictures/modEXIFTool.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QPlainTextEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>

namespace {
namespace qfiles {

// The kinds of Module1::checkExtension that "Anzeigen" tells apart.
constexpr qint16 KindInk = 1, KindPicture = 2, KindRtf = 3, KindText = 4, KindOwnProgram = 7;

QString storedText(const Recordset &rs, const char *column)
{
    return Module1::nzValue(rs.field(QLatin1String(column))).toString();
}

void setLabelColor(QLabel *label, const QColor &color)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
}

// The canonical form of a folder, ending in "/"; "" when it does not exist.
QString canonicalFolder(const QString &folder)
{
    // canonicalFilePath returns an empty string for a missing path. Without the test the added
    // slash would turn a missing folder into the root folder.
    const QString c = QFileInfo(folder).canonicalFilePath();
    return c.isEmpty() ? QString() : c + QLatin1Char('/');
}

// The stored names of a source joined to its files may only reach files
// directly in the archive or in the row's own folder: a name with a
// folder part, or a place leading elsewhere, finds nothing to delete.
bool mayDeleteFileOf(const QString &path, const QStringList &folders)
{
    for (const QString &dir : folders)
        if (!dir.isEmpty() && ArchivePaths::liesDirectlyIn(path, dir))
            return true;
    return false;
}

// Stored text and the photo log's text: the new one after the old one.
QString appendedText(const FieldValue &stored, const QString &added)
{
    // For a stored Archiv and an added Foto 3 the result holds both on separate lines. The line
    // break adds two characters, which count against the column size in setFBData.
    if (Navigation::isEmptyValue(stored, true))
        return added;
    return stored.toString() + QStringLiteral("\r\n") + added;
}

} // namespace qfiles
} // namespace

// Both joined texts are built and measured before the first setValue, then stored with one update,
// so the two columns change together. The call returns without a message when rs stands on another
// source or on a pending new row.
void frmQuelle::setFBData(qint32 QuellID, const QString &Herkunft, const QString &Beschreibung)
{
    // The photo log relies on the window showing the source; another one
    // is left alone.
    if (!hasRecord() || rs.editMode() == EditMode::Add || Module1::nzLong(rs.field(0)) != QuellID)
        return;
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub setFBData(QuellID As Long, Herkunft As "
                                              "String, Beschreibung As String)"));
    const QString herkunft = qfiles::appendedText(rs.field(QStringLiteral("Herkunft")), Herkunft);
    const QString beschreibung =
        qfiles::appendedText(rs.field(QStringLiteral("Beschreibung")), Beschreibung);
    // A joined text the column cannot hold would fail half-way: the source
    // stays as it is, and the user learns why.
    for (const auto &[column, text] :
         {std::pair{QStringLiteral("Herkunft"), herkunft},
          std::pair{QStringLiteral("Beschreibung"), beschreibung}}) {
        const int size = rs.fieldInfo(rs.fieldIndex(column)).definedSize;
        // A size of zero or less is taken as no limit. With a limit of 255, a stored text of 250
        // and an added one of 4 characters make 256 with the line break, so nothing is written.
        if (size > 0 && text.size() > size) {
            DialogService::msgBox(
                QStringLiteral("Der Fotobucheintrag kann der Quelle nicht hinzugefügt werden: "
                               "Das Feld ") +
                    column + QStringLiteral(" fasst höchstens ") + QString::number(size) +
                    QStringLiteral(" Zeichen.\r\nDie Quelle bleibt unverändert."),
                MsgStyle::OKOnly | MsgStyle::Exclamation, QStringLiteral("Hinweis"));
            return;
        }
    }
    const bool stored = scope.step([&] {
        try {
            rs.setValue(QStringLiteral("Herkunft"), FieldValue(herkunft));
            rs.setValue(QStringLiteral("Beschreibung"), FieldValue(beschreibung));
            rs.update();
        } catch (...) {
            // Takes back a value already set, so rs is not left in a half-finished edit for the
            // next caller.
            rs.cancelUpdate();
            throw;
        }
    });
    if (!stored)
        return;
    scope.step([&] {
        if (Module1::dbKind() != 2)
            rs.resync(AffectRecords::Current);
    });
    scope.step([&] { leseDaten(); });
}

// Returns the path of the shown source's file, or an empty string without a record. In extended
// mode it also sets lblDNG as a side effect, so calling it after a change of record keeps the
// label in step; outside that mode the label is not touched.
QString frmQuelle::getFullNameForQuellen()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function getFullNameForQuellen()"));
    QString full;
    if (!hasRecord())
        return full;
    scope.step([&] {
        full = Navigation::getQuellFullName(Module1::nzLong(rs.field(0)), false, false);
    });
    if (scope.left() || !Module1::isExtendedMode())
        return full;
    scope.step([&] {
        // The raw picture beside a JPG lies at its stored place, whether or
        // not the JPG went into the archive.
        const QString name = qfiles::storedText(rs, "Name");
        // The label is emptied for other names, or it would still speak of the source shown
        // before.
        if (!name.endsWith(QLatin1String("JPG"), Qt::CaseInsensitive)) {
            lblDNG->setToolTip(QString());
            lblDNG->setText(QString());
            return;
        }
        // The test above has made sure that the last three characters are the extension: IMG_7.JPG
        // becomes IMG_7.dng, looked for on the stored drive and folder.
        const QString dng = qfiles::storedText(rs, "Laufwerk") + qfiles::storedText(rs, "Pfad") +
                            name.left(name.size() - 3) + QStringLiteral("dng");
        const bool there = Module1::isFileOk(dng);
        qfiles::setLabelColor(lblDNG, there ? QColor(0, 255, 0) : QColor(255, 0, 0));
        lblDNG->setText(there ? QStringLiteral("DNG vorhanden")
                              : QStringLiteral("DNG nicht vorhanden"));
        lblDNG->setToolTip(dng);
    });
    return full;
}

// Opens the file in the viewer that fits its kind. LoadNewDoc is given no path, so the file
// travels through Navigation::showFileName, which is set before the call and emptied on both ways
// out; a name left there would still be standing afterwards.
void frmQuelle::btnVollAnzeige_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnVollAnzeige_Click()"));
    scope.step([&] {
        const QString kat = CBKat->currentText();
        if ((kat == QLatin1String("Holzbefundbogen") || kat == QLatin1String("Mauerwerksbogen")) &&
            !Module1::isUserAllowedToWrite(RightQuellen, Navigation::aktAsgID())) {
            DialogService::msgBox(
                QStringLiteral("Sie haben keine Berechtigung, um die Quelle anzuzeigen.\r\nSie "
                               "können stattdessen die Quelle exportieren und sich dann "
                               "anschauen."),
                MsgStyle::OKOnly | MsgStyle::Exclamation, QStringLiteral("Keine Berechtigung"));
            return;
        }
        Navigation::setShowFileName(FullName);
        // A web address is recognised before the extension is looked at: one ending in .jpg could
        // otherwise be taken for a picture file and sent to the picture viewer.
        const qint16 kind = FullName.startsWith(QLatin1String("http"))
                                ? qfiles::KindOwnProgram
                                : Module1::checkExtension(FullName);
        try {
            switch (kind) {
            case qfiles::KindPicture:
                // Set before LoadNewDoc so that the flag already holds when the viewer loads.
                // m_raisedFndStRequest records that this window raised it.
                if (isFndStQuelle) {
                    Module1::setQuellenForFndSt(true);
                    m_raisedFndStRequest = true;
                }
                Navigation::LoadNewDoc(2, false);
                break;
            case qfiles::KindRtf:
            case qfiles::KindText:
                Navigation::LoadNewDoc(16, false);
                break;
            case qfiles::KindOwnProgram: {
                const QString file = Navigation::showFileName();
                const PathParts parts = PathParts::split(file);
                Module1::openFileWithShell(this, file, file.left(parts.lastSeparator + 1));
                break;
            }
            case qfiles::KindInk:
                Navigation::LoadNewDoc(12, false);
                break;
            default:
                break;
            }
        } catch (...) {
            Navigation::setShowFileName(QString());
            throw;
        }
        Navigation::setShowFileName(QString());
    });
}

// Copies the file behind FullName to a folder the user picks, under the name in altName. The
// checks come before anything is written, and refusals share the one message in fail; cancelling
// the folder choice or answering No to replacing a file ends quietly.
void frmQuelle::btnExport_Click()
{
    FileRequest r;
    r.title = QStringLiteral("Wählen Sie den Speicherort");
    r.folder = mHelper::dataFolderBs();
    r.owner = Navigation::mainWindowChild(QString());
    const QString picked = DialogService::instance().folder(r);
    if (picked.isEmpty())
        return;
    const QString target = PathParts::endsWithSeparator(picked) ? picked
                                                                 : picked + QLatin1Char('/');
    auto fail = [&] {
        DialogService::msgBox(QStringLiteral("Die Quelle konnte nicht exportiert werden. \r\n"
                                             "Überprüfen Sie, ob ") +
                                  FullName + QStringLiteral(" exisitiert."),
                              MsgStyle::OKOnly | MsgStyle::Critical,
                              QStringLiteral("Export fehlgeschlagen!"));
    };
    if (!hasRecord())
        return fail();
    // Only the file name of the stored former name counts: a folder part
    // in it must not lead the copy out of the chosen folder.
    QString name = PathParts::split(qfiles::storedText(rs, "altName")).fileName;
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return fail();
    // FullName can be the preview picture instead of the source's own file. The copy then takes
    // the preview's ending, so that name and content agree: Plan.tif becomes PlanPREV_1024.jpg.
    if (FullName.contains(QLatin1String("PREV_1024.jpg")))
        name = name.left(qMax<qsizetype>(0, name.size() - 4)) + QStringLiteral("PREV_1024.jpg");
    // Resolved to its canonical form so that liesDirectlyIn compares real folders. A missing
    // folder gives an empty dir, which the test below refuses before file is used.
    const QString dir = qfiles::canonicalFolder(target);
    const QString file = dir + name;
    if (dir.isEmpty() || !ArchivePaths::isBareName(name) ||
        !ArchivePaths::liesDirectlyIn(file, dir) || !QFileInfo(FullName).isFile())
        return fail();
    if (QFileInfo::exists(file)) {
        // Another file of the user may have that name: replaced only on Yes.
        const int answer = DialogService::msgBox(
            QStringLiteral("Die Datei \"") + name +
                QStringLiteral("\" ist im Zielordner schon vorhanden.\r\nSoll sie ersetzt werden?"),
            MsgStyle::YesNo | MsgStyle::Question, QStringLiteral("Hinweis"));
        if (answer != MsgResult::Yes)
            return;
    }
    // Each copy takes the place of an earlier file only once it is whole.
    try {
        Module1::copyFileWhole(FullName, file);
        // A georeferenced picture's world file goes with the copy, named after it.
        const QString world = mHelpPic::worldFileName(FullName);
        // Derived from the copy's name, because a world file is found by the name of its picture.
        // An empty result on either side copies nothing.
        const QString worldCopy = mHelpPic::worldFileName(file);
        if (!world.isEmpty() && !worldCopy.isEmpty() && QFileInfo(world).isFile())
            Module1::copyFileWhole(world, worldCopy);
    } catch (const SedimoError &) {
        return fail();
    }
    DialogService::msgBox(QStringLiteral("Die Quelle wurde als ") + name + QStringLiteral(" nach ") +
                          target + QStringLiteral(" exportiert."));
}

// Returns 1 for no ties, 2 for a photo log entry and 3 for a row in a link list. 2 wins, as the
// step returns before the lists are looked at. The 3 is read from the lists on screen, so these
// must have been filled for this source before. btnDelete_Click refuses on 2 and only changes its
// question on 3.
qint16 frmQuelle::checkBoundData()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function checkBoundData() As Integer"));
    qint16 result = 1;
    scope.step([&] {
        if (!hasRecord())
            return;
        const Recordset n = Navigation::executeSQL(
            QStringLiteral("SELECT COUNT(*) FROM tbFotobuch WHERE FotobuchQuellID = ?"),
            QVariantList{Module1::nzLong(rs.field(0))});
        if (!n.isEOF() && Module1::nzLong(n.field(0)) > 0) {
            result = 2;
            return;
        }
        // A filled list's first row is its "Neu..." row.
        for (ListView *list : linkLists())
            if (list->topLevelItemCount() > 1)
                result = 3;
    });
    return result;
}

// Deletes the row first and looks after files only when Navigieren reports success, so a refused
// delete leaves them in place. The refresh at the end runs whether or not anything was deleted, as
// long as the window and its record set are still there.
void frmQuelle::btnDelete_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnDelete_Click()"));
    if (!hasRecord() || isAdding())
        return;
    const qint16 bound = checkBoundData();
    if (bound != 1 && bound != 3) {
        DialogService::msgBox(QStringLiteral("Es gibt Verknüpfungen im Fotobuch mit dieser Quelle. "
                                             "Löschen Sie bitte erst diese Beziehung(en)!"));
        return;
    }
    const qint32 id = Module1::nzLong(rs.field(0));
    // The button follows the rights of the shown source; a delete reached
    // otherwise asks them again.
    if (!Module1::isUserAllowedToEditQuelle(rightsExcavation(), id))
        return;
    // Copied before the delete, because the file steps run when rs no longer stands on this row.
    const QString name = qfiles::storedText(rs, "Name");
    const QString pfad = qfiles::storedText(rs, "Pfad");
    const QString laufwerk = qfiles::storedText(rs, "Laufwerk");
    const QString guid = qfiles::storedText(rs, "mGUID");
    const QString question =
        bound == 1 ? QStringLiteral("Möchten Sie diesen Quelleneintrag löschen?")
                   : QStringLiteral("Es stehen noch andere Daten mit der Quelle in Beziehung.\r\n"
                                    "Möchten Sie diesen Quelleneintrag und die Beziehungen "
                                    "löschen?");
    QPointer<frmQuelle> alive(this);
    bool deleted = false;
    scope.step([&] {
        // The callback carries what hangs on the row: the delete protocol, with the saved guid and
        // name, and the dependent rows of four other tables.
        deleted = Navigation::Navigieren(
            QStringLiteral("btnDelete"), rs, *this, nullptr, question, false, false,
            QStringLiteral("tbQuelle"), 1, 0, nullptr, [&] {
                mDBHelper::writeDeleteProtocol(QStringLiteral("tbQuelle"), id, 0, guid, name,
                                               QStringLiteral("-"), 0);
                // Each entry holds table and key column, since the column is spelled differently
                // from table to table. The third one becomes DELETE FROM tbGeoPic WHERE QuelleID =
                // ?.
                for (const char *table : {"tbQuellData WHERE QuellID", "tbBesprechung WHERE QuelleID",
                                          "tbGeoPic WHERE QuelleID",
                                          "tbQuellenBezug WHERE QuellenID"})
                    Navigation::UpdateSQL(QStringLiteral("DELETE FROM ") + QLatin1String(table) +
                                              QStringLiteral(" = ?"),
                                          QVariantList{id});
            });
    });
    if (!alive)
        return;
    if (deleted) {
        const QString archive = Module1::quellenarchivPath;
        const QStringList folders{qfiles::canonicalFolder(archive), qfiles::canonicalFolder(laufwerk + pfad),
                                  qfiles::canonicalFolder(pfad)};
        const bool bareName = ArchivePaths::isBareName(name);
        scope.step([&] {
            // The preview is named after the id, 57PREV_1024.jpg for source 57, and not after the
            // stored file name, so this step does not depend on bareName.
            const QString preview = archive + QString::number(id) + QStringLiteral("PREV_1024.jpg");
            if (Navigation::FileExists(preview) && qfiles::mayDeleteFileOf(preview, folders))
                modShellKill::shellDeleteFiles(QStringList{preview}, false);
        });
        QString file;
        // A file is there, but it is not this source's to remove.
        bool notOurs = false;
        scope.step([&] {
            if (!bareName)
                return;
            // A file another source still stands for is not this source's to
            // remove: only the row went.
            const QStringList candidates{pfad + name, laufwerk + pfad + name, archive + name};
            // The first candidate that exists, lies in an allowed folder and belongs to no other
            // source wins. One that exists but fails either test only sets notOurs, and the search
            // goes on.
            for (const QString &candidate : candidates) {
                if (!Module1::isFileOk(candidate))
                    continue;
                if (qfiles::mayDeleteFileOf(candidate, folders) &&
                    !mHelpPic::isFileOfSource(candidate, id)) {
                    file = candidate;
                    break;
                }
                notOurs = true;
            }
        });
        // Only user id 1 is asked; for other users the source file stays on disk, while preview
        // and thumbnail are still dealt with. Yes has to be given twice, and DefaultButton2 makes
        // No the preset answer.
        scope.step([&] {
            // Nothing to ask about a file that stays for another source.
            if (Navigation::aktUserID() != 1 || (file.isEmpty() && notOurs))
                return;
            const int style = MsgStyle::YesNo | MsgStyle::Question | MsgStyle::DefaultButton2;
            if (DialogService::msgBox(QStringLiteral("Soll die zugehörige Datei: ") + file +
                                          QStringLiteral(" auch gelöscht werden?"),
                                      style, QStringLiteral("Löschabfrage")) != MsgResult::Yes)
                return;
            if (DialogService::msgBox(QStringLiteral("Wollen Sie wirklich die Datei: ") + file +
                                          QStringLiteral(" löschen?"),
                                      style, QStringLiteral("Löschabfrage")) != MsgResult::Yes)
                return;
            if (file.isEmpty()) {
                DialogService::msgBox(QStringLiteral("Die Datei ") + file +
                                      QStringLiteral(" ist nicht vorhanden!"));
                return;
            }
            QStringList files{file};
            // Companion files carry the level before the last four characters: for Karte.tif these
            // are Karte_5.tif, Karte_10.tif and Karte_100.tif. One that another source stands for
            // is left out.
            if (Module1::hasGeoPic())
                for (const char *level : {"_5", "_10", "_100"}) {
                    const QString cut = file.left(file.size() - 4);
                    const QString levelFile = cut + QLatin1String(level) + file.right(4);
                    if (QFileInfo::exists(levelFile) && !mHelpPic::isFileOfSource(levelFile, id))
                        files << levelFile;
                }
            modShellKill::shellDeleteFiles(files, true);
        });
        scope.step([&] {
            if (!bareName || name.size() < 4)
                return;
            // The thumbnail is handled without regard to the answers above. Its name is made from
            // the file name, so two sources can share one; that is why other sources are checked
            // in two ways before it goes.
            const QString thumb = archive + mHelpPic::thumbName(name);
            if (QFileInfo::exists(thumb) && qfiles::mayDeleteFileOf(thumb, folders) &&
                !mHelpPic::isFileOfSource(thumb, id) &&
                !mHelpPic::thumbSharedWithOtherSource(name, id))
                modShellKill::shellDeleteFiles(QStringList{thumb}, true);
        });
        // The list stands at the deleted source's position, or on its new
        // last row; an emptied list closes the window.
        scope.step([&] { reReadList(); });
        // reReadList closes the window when the list has become empty, and no member may be
        // touched after that.
        if (!alive)
            return;
        scope.step([&] {
            if (ID_Rs.isOpen())
                Navigation::showCountRs(ID_Rs, lastEditor());
        });
    }
    if (!alive || !rs.isOpen())
        return;
    scope.step([&] {
        FullName = getFullNameForQuellen();
        showPreview(FullName);
    });
    scope.step([&] { fillAllLists(); });
    scope.step([&] { fillQuellSearch(QString()); });
}

// readXMP has to run first: getXMPText takes no path and hands back what that call read. With no
// tags found the clipboard keeps its content; otherwise it is replaced by the text that is also
// shown.
void frmQuelle::showPictureMetadata()
{
    if (!mHelpPic::writeMetaDataToPic())
        return;
    modEXIFTool::readXMP(FullName);
    const QString tags = modEXIFTool::getXMPText();
    if (tags.isEmpty())
        return;
    QApplication::clipboard()->setText(tags);
    DialogService::msgBox(tags);
}

// Takes creator, description and keywords from the controls, not from the stored row, so input not
// yet saved goes into the picture as well. City and location follow Navigation::aktAsgID, not the
// source.
void frmQuelle::writePictureMetadata()
{
    if (!mHelpPic::writeMetaDataToPic())
        return;
    const QString name = qfiles::storedText(rs, "Name");
    const QString kind = name.right(3).toUpper();
    if (kind != QLatin1String("JPG") && kind != QLatin1String("TIF"))
        return;
    const qint32 asg = Navigation::aktAsgID();
    // The tool's own date form; it refuses the short German date.
    const QList<modEXIFTool::TagValue> pairs{
        {QStringLiteral("MWG:City"), Navigation::getAsgCity(asg)},
        {QStringLiteral("MWG:Copyright"), Module1::ncFirmenname()},
        {QStringLiteral("MWG:Country"), QStringLiteral("Germany")},
        {QStringLiteral("MWG:Creator"), txtHerkunft->toPlainText()},
        {QStringLiteral("MWG:Description"), txtBeschreibung->toPlainText()},
        {QStringLiteral("MWG:Keywords"), CBKat->currentText()},
        {QStringLiteral("MWG:Location"), Navigation::getAsgName(asg)},
        {QStringLiteral("MWG:ModifyDate"),
         QDateTime::currentDateTime().toString(QStringLiteral("yyyy:MM:dd HH:mm:ss"))},
    };
    // With an id the path is looked up as getFullNameForQuellen does it; id 0 falls back to the
    // stored drive, folder and name joined together.
    const qint32 id = Module1::nzLong(rs.field(0));
    const QString target =
        id != 0 ? Navigation::getQuellFullName(id, false, false)
                : qfiles::storedText(rs, "Laufwerk") + qfiles::storedText(rs, "Pfad") + name;
    modEXIFTool::writeXMP(pairs, target);
}
