/*
 * Covers the steps around a list file: asking for its name, turning field values into cell texts,
 * writing it and offering to open it. cellText settles Null and Empty itself, takes other values
 * from valueText and puts them on one line through oneLine. ListFile and writeListFile both hand
 * the writing to OutputFile with the same trash setting. askSaveName returns the dialog's name as
 * it is; a caller that needs the extension passes it through withExtension.
 */
#include "reports/ReportFile.h"

#include "core/DialogService.h"
#include "core/FieldValue.h"
#include "core/GermanFormat.h"
#include "core/mStringFunctions.h"
#include "core/Module1_files.h"
#include "core/Module1_state.h"
#include "core/db/Recordset.h"
#include "core/mHelper.h"
#include "core_ui/cFileOpenSave.h"


namespace ReportFile {

QString askSaveName(const QString &description, const QString &ext, const QString &startFolder)
{
    cFileOpenSave dialog;
    // For "Txt-Datei" and "txt" this gives "Txt-Datei |*.txt;*.txt; |".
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
    // The dot belongs to the tested suffix, so "atxt" becomes "atxt.txt".
    const QString suffix = QLatin1Char('.') + ext;
    if (name.endsWith(suffix, Qt::CaseInsensitive))
        return name;
    return name + suffix;
}

void offerToOpen(const QString &path, const QString &title, const QString &note)
{
    const int answer = DialogService::msgBox(
        note + QStringLiteral("\r\nMöchten Sie sich die Datei anzeigen lassen?"),
        MsgStyle::YesNo | MsgStyle::Exclamation, title);
    if (answer != MsgResult::Yes)
        return;
    // The folder keeps its closing slash: "C:/a/b.txt" gives "C:/a/". Without any slash the index
    // is -1 and the folder is empty.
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
    // Has to come before valueText, which turns Null and Empty into "" and would lose nullText.
    if (value.isNull() || value.isEmpty())
        return nullText;
    return oneLine(valueText(field, value), QStringLiteral(" [CRLF] "));
}

QString valueText(const FieldInfo &field, const FieldValue &value)
{
    if (value.isNull() || value.isEmpty())
        return QString();
    // The column's type decides first, but only when the value fits it. A text in an Int column
    // leaves the switch and is judged by its own type below, so it is written as it stands instead
    // of as 0.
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
    // Reached for other column types and for misfits: a date in a text column still gets the
    // German date form.
    if (value.isDate())
        return GermanFormat::generalDate(value.toDateTime());
    if (value.isNumber())
        return GermanFormat::generalNumber(value.toDouble());
    return value.toString();
}

ListFile::ListFile(const QString &path)
    : OutputFile(path, OutputFile::Earlier::ToTrash, QStringLiteral("ReportFile"))
{
}

void writeListFile(const QString &path, const QString &text)
{
    OutputFile::writeWhole(path, OutputFile::textBytes(text), OutputFile::Earlier::ToTrash,
                           QStringLiteral("ReportFile"));
}

} // namespace ReportFile
