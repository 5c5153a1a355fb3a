#include "reports/ReportFile.h"

#include "core/Cp1252.h"
#include "core/DialogService.h"
#include "core/FieldValue.h"
#include "core/GermanFormat.h"
#include "core/mStringFunctions.h"
#include "core/Module1_files.h"
#include "core/Module1_state.h"
#include "core/Navigation_files.h"
#include "core/SedimoError.h"
#include "core/db/Recordset.h"
#include "core/mHelper.h"
#include "core/modShellKill.h"
#include "core_ui/cFileOpenSave.h"

#include <QSaveFile>

namespace ReportFile {

QString askSaveName(const QString &description, const QString &ext, const QString &startFolder)
{
    cFileOpenSave dialog;
    dialog.setFilter(description + QStringLiteral(" |*.") + ext + QStringLiteral(";*.") + ext +
                     QStringLiteral("; |"));
    dialog.setDialogTitle(QStringLiteral("Geben Sie bitte den Namen der Datei an."));
    dialog.setFilename(QString());
    dialog.setFlags(2);
    dialog.sethWndParent(1);
    dialog.setInitialDir(startFolder.isEmpty() ? mHelper::dataFolderBs() : startFolder);
    if (!dialog.FileShowSave(false))
        return QString();
    return dialog.Filename();
}

QString withExtension(const QString &name, const QString &ext)
{
    const QString suffix = QLatin1Char('.') + ext;
    if (name.endsWith(suffix, Qt::CaseInsensitive))
        return name;
    return name + suffix;
}

bool replaceExisting(const QString &path)
{
    if (!Navigation::FileExists(path))
        return true;
    return modShellKill::shellDeleteFiles(path, true);
}

void offerToOpen(const QString &path, const QString &title, const QString &note)
{
    const int answer = DialogService::msgBox(
        note + QStringLiteral("\r\nMöchten Sie sich die Datei anzeigen lassen?"),
        MsgStyle::YesNo | MsgStyle::Exclamation, title);
    if (answer != MsgResult::Yes)
        return;
    const int slash = int(path.lastIndexOf(QLatin1Char('/')));
    Module1::openFileWithShell(Module1::mainWindow(), path, path.left(slash + 1));
}

void offerSavedFile(const QString &path, QObject *owner)
{
    QObject *const parent = owner ? owner : Module1::mainWindow();
    const int answer = DialogService::msgBox(
        path + QStringLiteral(" wurde gespeichert.\r\nMöchten Sie die Datei öffnen?"),
        MsgStyle::YesNo | MsgStyle::Question, mHelper::appTitle(), parent);
    if (answer != MsgResult::Yes)
        return;
    const int slash = int(path.lastIndexOf(QLatin1Char('/')));
    Module1::openFileWithShell(parent, path, path.left(slash + 1));
}

QString oneLine(const QString &text, const QString &replacement)
{
    return mStringFunctions::oneLine(text, replacement);
}

QString cellText(const FieldInfo &field, const FieldValue &value, const QString &nullText)
{
    if (value.isNull() || value.isEmpty())
        return nullText;
    return oneLine(valueText(field, value), QStringLiteral(" [CRLF] "));
}

QString valueText(const FieldInfo &field, const FieldValue &value)
{
    if (value.isNull() || value.isEmpty())
        return QString();
    switch (field.type) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        if (value.isNumeric())
            return QString::number(value.toLongLong());
        break;
    case QMetaType::Double:
        if (value.isNumeric())
            return GermanFormat::generalNumber(value.toDouble());
        break;
    case QMetaType::QDateTime:
        if (value.isDate())
            return GermanFormat::generalDate(value.toDateTime());
        break;
    default:
        break;
    }
    if (value.isDate())
        return GermanFormat::generalDate(value.toDateTime());
    if (value.isNumber())
        return GermanFormat::generalNumber(value.toDouble());
    return value.toString();
}

namespace {
SedimoError fileError(const QString &path, const QString &what)
{
    return SedimoError(75, QStringLiteral("Fehler beim Zugriff auf Pfad/Datei: ") + path +
                               QStringLiteral(" (") + what + QLatin1Char(')'),
                       QStringLiteral("ReportFile"));
}
} // namespace

ListFile::ListFile(const QString &path) : m_path(path), m_file(std::make_unique<QSaveFile>(path))
{
    if (!m_file->open(QIODevice::WriteOnly))
        throw fileError(path, m_file->errorString());
}

ListFile::~ListFile()
{
    if (m_file)
        m_file->cancelWriting();
}

void ListFile::write(const QByteArray &bytes)
{
    if (m_file->write(bytes) != bytes.size())
        throw fileError(m_path, m_file->errorString());
}

void ListFile::writeLine(const QString &text)
{
    write(Cp1252::encode(text) + QByteArrayLiteral("\r\n"));
}

void ListFile::commit()
{
    // The old file leaves only now, when the new one is complete.
    if (!replaceExisting(m_path))
        throw fileError(m_path, QStringLiteral("die vorhandene Datei kann nicht ersetzt werden"));
    if (!m_file->commit())
        throw fileError(m_path, m_file->errorString());
    m_file.reset();
}

void writeListFile(const QString &path, const QString &text)
{
    ListFile file(path);
    if (Cp1252::canEncode(text))
        file.write(Cp1252::encode(text));
    else
        file.write(QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8());
    file.commit();
}

} // namespace ReportFile
