#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

struct MessageRequest;
struct InputRequest;
struct InputAnswer;
struct FileRequest;
struct MenuRequest;
struct FontRequest;
struct FontChoice;
class QObject;
namespace ErrPtnr {
struct ErrorReport;
}

// The record of the dialogs shown in a run: one JSON object per dialog with
// the fields kind, title, text, buttons and answer, a message box also with
// its icon (and "unscripted": true for a dialog no script line answered).
// The scripted and the real dialog service keep their record through this
// one class, so a transcript reads the same whichever service wrote it.
class DialogTranscript
{
public:
    // Each entry is also appended as one compact JSON line to this file
    // ("" = keep the entries in memory only).
    void setFile(const QString &path) { m_file = path; }
    const QString &file() const { return m_file; }

    void record(QJsonObject entry, bool unscripted = false);
    const QList<QJsonObject> &entries() const { return m_entries; }

    // Entries without their answer, one per kind of dialog.
    static QJsonObject messageEntry(const MessageRequest &r);
    static QJsonObject inputEntry(const InputRequest &r);
    static QJsonObject fileEntry(const QString &kind, const FileRequest &r);
    static QJsonObject colorEntry(const QString &title);
    static QJsonObject menuEntry(const MenuRequest &r);
    static QJsonObject fontEntry(const FontRequest &r);
    // A font as the script line and the transcript write it:
    // "Arial|12|bi|#ff0000" (effects b, i, s, u in this order).
    static QString fontText(const FontChoice &f);
    // The choice of such a text; false when it is none (no name, no size
    // above 0, an unknown effect letter or colour).
    static bool parseFont(const QString &text, FontChoice *f);
    static QJsonObject dialogEntry(const QObject *dialog);
    static QJsonObject errorEntry(const ErrPtnr::ErrorReport &r);

    // The answer of an input box as the transcript shows it: "<cancel>",
    // "<masked>" for a password entry (never the password), else the text.
    static QString inputAnswerText(const InputRequest &r, const InputAnswer &a);
    // The icon of a message box by its style value, as the transcript names
    // it: "critical", "question", "warning", "information" or "none".
    static QString iconName(int style);
    // The answer of a cancelled dialog.
    static QString cancelText() { return QStringLiteral("<cancel>"); }

private:
    QString m_file;
    QList<QJsonObject> m_entries;
};
