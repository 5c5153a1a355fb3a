#include "core/db/Navigation_quellname.h"

#include "core/BrowseFolderEX.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/Module1_startup.h"
#include "core/Module1_state.h"
#include "core/Navigation_files.h"
#include "core/Navigation_values.h"
#include "core/PathParts.h"
#include "core/SedimoError.h"
#include "core/db/Module1_rights.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/db/mDBHelper_binary.h"
#include "core/db/mExportDB_sql.h"
#include "core/mMsgBoxEx.h"
#include "core/modInputForm.h"

#include <QDateTime>
#include <QDir>
#include <QString>
#include <optional>

namespace Navigation {

namespace {

constexpr qint32 SourcesRight = 7;

QString nzText(const FieldValue &v)
{
    return Module1::nzValue(v, FieldValue(QString())).toString();
}

qint32 nzNumber(const FieldValue &v)
{
    return Module1::nzValue(v, FieldValue(0)).toLong();
}

struct QuellRow
{
    bool found = false;
    QString laufwerk, pfad, name;
    qint32 asgNr = 0;
    QString stored() const { return laufwerk + pfad + name; }
};

QuellRow readQuellRow(qint32 IdNr)
{
    QuellRow row;
    // One statement text for every id: the server runs it prepared again.
    Recordset rs = executeSQL(
        QStringLiteral("SELECT Laufwerk, Pfad, Name, AsgNr FROM tbQuelle WHERE QuelleID = ?"),
        QVariantList{IdNr}, nullptr, CursorLocation::Server);
    if (!rs.isOpen())
        throw SedimoError::objectNotSet(QStringLiteral("Navigation"));
    row.found = !rs.isEOF();
    if (row.found) {
        row.laufwerk = nzText(rs.field(0));
        row.pfad = nzText(rs.field(1));
        row.name = nzText(rs.field(2));
        row.asgNr = nzNumber(rs.field(3));
    }
    rs.close();
    return row;
}

// An empty text as a bound value: a null QString would bind Null, which
// equals nothing and would store Null where the row holds "".
QString bound(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

// The first step of the locator and the stored-place test: the trace entry of
// IdNr and the row. An answer when there is nothing more to do: "" after the
// user left the procedure, " " when no source has that id.
std::optional<QString> firstStep(ErrPtnr::Scope &scope, qint32 IdNr, QuellRow &row)
{
    scope.param(QStringLiteral("IdNr"), FieldValue(IdNr));
    scope.step([&] { row = readQuellRow(IdNr); });
    if (scope.left())
        return QString();
    if (!row.found)
        return QStringLiteral(" ");
    return std::nullopt;
}

QString marked(const QString &stored)
{
    return stored + QStringLiteral(" (n.v.)");
}

// Offers the repair of a missing file's stored place while the question is
// switched on and the user may write the sources of the source's excavation.
// True when the user answered Yes and the repair dialog has run; No switches
// the question off until the source window next closes.
bool offerRepair(const QuellRow &row, qint32 IdNr)
{
    if (!askQuellPathFix() || !Module1::isUserAllowedToWrite(SourcesRight, row.asgNr))
        return false;
    const QString text =
        QStringLiteral("Die Datei ") + row.stored() + QStringLiteral("\r\n") +
        QStringLiteral("befindet sich entweder auf einem anderen Laufwerk oder exisitiert nicht "
                       "mehr.\r\n") +
        QStringLiteral("Möchten Sie einen anderen Dateinamen, Laufwerksbuchstaben oder ein "
                       "anderes Netzlaufwerk angeben,\r\n") +
        QStringLiteral("klicken Sie auf Ja und laden Sie neu.");
    if (DialogService::msgBox(text, MsgStyle::YesNo | MsgStyle::Exclamation,
                              QStringLiteral("Datei nicht gefunden!")) != MsgResult::Yes) {
        setAskQuellPathFix(false);
        return false;
    }
    fixQuellPath(row.laufwerk, row.pfad, IdNr);
    return true;
}

QString sqlNow()
{
    return mExportDB::getSQLDate(FieldValue(QDateTime::currentDateTime()));
}

void fixQuellName(qint32 IdNr)
{
    const QString current = getSQLResult(QStringLiteral("Name"), QStringLiteral("tbQuelle"),
                                         QStringLiteral("QuelleID = ") + QString::number(IdNr));
    const QString typed = modInputForm::InputBoxEx(
        QStringLiteral("Geben Sie den neuen Dateinamen ein"), QStringLiteral("Dateiname"), current);
    if (typed.isEmpty())
        return;
    // The archive copies and thumbnails are named after Name: a name with a
    // folder in it would lead them outside the archive.
    if (!isBareQuellName(typed)) {
        DialogService::msgBox(QStringLiteral("Der Dateiname \"") + typed +
                                  QStringLiteral("\" enthält einen Ordner (\"/\", \"\\\" oder "
                                                 "\"..\"). Geben Sie nur den Namen der Datei "
                                                 "an; der Ordner wird mit \"Pfad\" geändert."),
                              MsgStyle::Exclamation, QStringLiteral("Dateiname"));
        return;
    }
    UpdateSQL(QStringLiteral("UPDATE tbQuelle SET Name = ?, LastChange = ") + sqlNow() +
                  QStringLiteral(" WHERE QuelleID = ?"),
              QVariantList{typed, IdNr});
}

// The rows a correction for all entries may change: those of the source's
// own find spot (or loan), else those of its own excavation. The write right
// was granted for that excavation, never for whichever one is current.
QString bulkScope(qint32 IdNr, QVariantList &values)
{
    Recordset rs = openRowsOrFail(
        QStringLiteral("SELECT FndStID, IsFndSt, AsgNr FROM tbQuelle WHERE QuelleID = ") +
        QString::number(IdNr));
    if (rs.isEOF()) {
        values << IdNr;
        return QStringLiteral("QuelleID = ?");
    }
    const qint32 fndSt = nzNumber(rs.field(0));
    if (fndSt != 0) {
        values << fndSt << nzNumber(rs.field(1));
        return QStringLiteral("Nz(FndStID, 0) = ? AND Nz(IsFndSt, 0) = ?");
    }
    values << nzNumber(rs.field(2));
    return QStringLiteral("Nz(FndStID, 0) = 0 AND Nz(AsgNr, 0) = ?");
}

void fixQuellFolder(const QString &oldLaufwerk, const QString &oldPfad, qint32 IdNr)
{
    const QString chosen = BrowseFolderEX::browseForFolder(
        QStringLiteral("Wählen Sie das Laufwerk oder den Ordner"), oldLaufwerk + oldPfad,
        Module1::mainWindow(), true, QString(), true, false);
    if (chosen.isEmpty())
        return;
    QString folder = chosen;
    const QChar separator =
        PathParts::endsWithSeparator(folder) ? folder.back() : QChar(QLatin1Char('/'));
    if (PathParts::endsWithSeparator(folder))
        folder.chop(1);
    // "E:\" is a drive; "/" is the root folder of this system.
    const bool driveOnly = folder.endsWith(QLatin1Char(':'));
    const Module1::DriveAndRest parts =
        driveOnly ? Module1::DriveAndRest{folder, QString()}
                  : quellFolderParts(folder.isEmpty() ? QString(separator) : folder);
    const bool all = DialogService::msgBox(
                         driveOnly ? QStringLiteral("Sollen alle Einträge mit dem alten "
                                                    "Laufwerksbuchstaben korrigiert werden?")
                                   : QStringLiteral("Sollen alle Einträge mit dem alten Ordner "
                                                    "korrigiert werden?"),
                         MsgStyle::YesNo | MsgStyle::Question,
                         QStringLiteral("Alle Einträge korrigieren?")) == MsgResult::Yes;

    QString set = QStringLiteral("Laufwerk = ?");
    QVariantList values{bound(parts.drive)};
    QString match = QStringLiteral("Nz(Laufwerk, '') = ?");
    QVariantList matchValues{bound(oldLaufwerk)};
    if (!driveOnly) {
        set += QStringLiteral(", Pfad = ?");
        values << bound(parts.rest);
        match += QStringLiteral(" AND Nz(Pfad, '') = ?");
        matchValues << bound(oldPfad);
    }
    QString where;
    if (all) {
        // The other rows keep their own time stamps: only their folder moved.
        where = bulkScope(IdNr, values);
    } else {
        set += QStringLiteral(", LastChange = ") + sqlNow();
        where = QStringLiteral("QuelleID = ?");
        values << IdNr;
    }
    UpdateSQL(QStringLiteral("UPDATE tbQuelle SET ") + set + QStringLiteral(" WHERE ") + where +
                  QStringLiteral(" AND ") + match,
              values + matchValues);
}

} // namespace

bool isBareQuellName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) &&
           !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1String("..")) &&
           !name.contains(QChar(0)) && !QDir::isAbsolutePath(name);
}

Module1::DriveAndRest quellFolderParts(const QString &folder)
{
    Module1::DriveAndRest parts = Module1::splitDriveAndRest(folder);
    parts.drive = bound(parts.drive);
    if (!PathParts::endsWithSeparator(parts.rest)) {
        const qsizetype last = PathParts::split(folder).lastSeparator;
        parts.rest += last < 0 ? QChar(QLatin1Char('/')) : folder.at(last);
    }
    return parts;
}

QString getQuellFullName(qint32 IdNr, bool onlyName, bool localOnly)
{
    ErrPtnr::Scope scope(
        QStringLiteral("Navigation"),
        QStringLiteral("Public Function getQuellFullName(ByVal IdNr As long) As String"));
    QuellRow row;
    if (const std::optional<QString> early = firstStep(scope, IdNr, row))
        return *early;

    const QString stored = row.stored();
    if (row.laufwerk.startsWith(QLatin1String("http")))
        return stored;
    if (onlyName)
        return row.name;

    const QString archive = Module1::quellenarchivPath;
    const QString byId = archive + QString::number(IdNr) + QStringLiteral("PREV_1024.jpg");
    // Archive files are named after Name only when it names no folder of
    // its own; a name of fewer than four characters has no base name.
    const bool bare = isBareQuellName(row.name);
    const QString byName =
        bare && row.name.size() >= 4
            ? archive + row.name.left(row.name.size() - 4) + QStringLiteral("PREV_1024.jpg")
            : QString();
    QString result;
    scope.step([&] {
        if (Module1::isFileOk(stored))
            result = stored;
        else if (bare && Module1::isFileOk(archive + row.name))
            result = archive + row.name;
        else if (!byName.isEmpty() && Module1::isFileOk(byName))
            result = byName;
        else if (FileExists(byId))
            result = byId;
    });
    if (scope.left())
        return QString();
    if (!result.isEmpty())
        return result;

    if (localOnly)
        return marked(stored);
    // Only the Oracle server keeps preview copies that a missing file may be
    // brought back from; a fetched copy stays in the archive for later calls.
    if (mDBHelper::keepsServerCopies()) {
        scope.step([&] {
            if (!FileExists(byId))
                mDBHelper::saveBLOB(byId, IdNr, mDBHelper::BlobPreview);
            if (FileExists(byId))
                result = byId;
        });
        if (scope.left())
            return QString();
        if (!result.isEmpty())
            return result;
    }

    result = marked(stored);
    scope.step([&] {
        if (offerRepair(row, IdNr))
            result = getQuellFullName(IdNr, onlyName, localOnly);
    });
    return result;
}

QString hasQuellOrgPath(qint32 IdNr)
{
    ErrPtnr::Scope scope(
        QStringLiteral("Navigation"),
        QStringLiteral("Public Function hasQuellOrgPath(ByVal IdNr As long) As String"));
    QuellRow row;
    if (const std::optional<QString> early = firstStep(scope, IdNr, row))
        return *early;

    const QString stored = row.stored();
    bool present = false;
    scope.step([&] { present = Module1::isFileOk(stored); });
    if (scope.left())
        return QString();
    if (present)
        return stored;
    // The question asks the user to reload: the answer stays the old place.
    scope.step([&] { offerRepair(row, IdNr); });
    if (scope.left())
        return QString();
    return marked(stored);
}

void fixQuellPath(const QString &oldLaufwerk, const QString &oldPfad, qint32 IdNr)
{
    const qint16 choice = mMsgBoxEx::msgBoxOwnButtons(
        nullptr,
        QStringLiteral("Möchten Sie den Dateinamen ändern ") + QChar(13) +
            QStringLiteral("oder möchten Sie den Pfad/Laufwerksbuchstaben ändern?"),
        QStringLiteral("Dateiname oder Pfad ändern"), QStringLiteral("Dateiname "),
        QStringLiteral("Pfad"), QStringLiteral("Abbrechen"), MsgStyle::Question);
    if (choice == 1)
        fixQuellName(IdNr);
    else if (choice == 2)
        fixQuellFolder(oldLaufwerk, oldPfad, IdNr);
}

} // namespace Navigation
