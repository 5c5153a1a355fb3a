#pragma once

#include <QString>
#include <QtGlobal>

// The Open and Save file dialogs as a small object: the caller sets the
// properties, calls FileShowSave and reads the choice back from Filename and
// FileTitle. It needs no window of its own, so any code can use it.
class cFileOpenSave
{
public:
    // Extension added to a chosen name that has none.
    QString DefaultExt() const { return m_defaultExt; }
    void setDefaultExt(const QString &v) { m_defaultExt = v; }
    QString DialogTitle() const { return m_dialogTitle; }
    void setDialogTitle(const QString &v) { m_dialogTitle = v; }
    // Before the call the name shown first; after a confirmed call the
    // chosen full path.
    QString Filename() const { return m_filename; }
    void setFilename(const QString &v) { m_filename = v; }
    // After a confirmed call the chosen name without its folder.
    QString FileTitle() const { return m_fileTitle; }
    void setFileTitle(const QString &v) { m_fileTitle = v; }
    // Description and pattern pairs, every item separated by "|"
    // ("Sicherungen|*.zip|Alle Dateien|*.*"); patterns are separated by ";".
    QString Filter() const { return m_filter; }
    // Such a filter as the file dialog's filter text: "Text|*.txt|Alle|*.*"
    // gives "Text (*.txt);;Alle (*.*)". The patterns are written behind the
    // description (it may name them in words of its own) unless it already
    // ends with them ("Text (*.txt)|*.txt" stays "Text (*.txt)"). A
    // description without a pattern (a text without "|", an empty field
    // behind a closing "|") filters nothing and is left out.
    static QString dialogFilter(const QString &filter);
    void setFilter(const QString &v) { m_filter = v; }
    // Before the call the entry shown first (1-based); after a confirmed call
    // the entry the user chose.
    qint16 FilterIndex() const { return m_filterIndex; }
    void setFilterIndex(qint16 v) { m_filterIndex = v; }
    qint32 Flags() const { return m_flags; }
    void setFlags(qint32 v) { m_flags = v; }
    // Non-zero: the dialog belongs to the main window.
    qint32 hWndParent() const { return m_hWndParent; }
    void sethWndParent(qint32 v) { m_hWndParent = v; }
    QString InitialDir() const { return m_initialDir; }
    void setInitialDir(const QString &v) { m_initialDir = v; }
    // Kept for the caller only; the name buffers are always 260 characters.
    qint16 MaxFileSize() const { return m_maxFileSize; }
    void setMaxFileSize(qint16 v) { m_maxFileSize = v; }

    // Shows the Open dialog (fOpen true) or the Save dialog. True when the
    // user confirmed a file: Filename and FileTitle then hold the choice.
    // False when the user cancelled or the names do not fit 260 characters;
    // Filename and FileTitle then keep their values.
    bool FileShowSave(bool fOpen);

private:
    static QString TrimAtNull(const QString &text);

    QString m_defaultExt;
    QString m_dialogTitle;
    QString m_filename;
    QString m_fileTitle;
    QString m_filter;
    qint16 m_filterIndex = 0;
    qint32 m_flags = 0;
    qint32 m_hWndParent = 0;
    QString m_initialDir;
    qint16 m_maxFileSize = 0;
};
