#pragma once

#include "geodata/frmImportTxtFile_import.h"

#include <QDialog>
#include <QHash>
#include <QPointer>

class ListView;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Koordinatenliste importieren": a surveyed point list is read through the
// text reader and previewed, its columns and the surveyor's codes are
// assigned, and each kind's rows are handed to the per-kind import routines,
// which log into a file beside the list. Templates keep the assignment.
class frmImportTxtFile : public QDialog
{
    Q_OBJECT
public:
    explicit frmImportTxtFile(QWidget *parent = nullptr);
    ~frmImportTxtFile() override;

    // The one window over owner, made on the first call and raised on the
    // next; none when the user may write nothing (the window told him so).
    static frmImportTxtFile *showWindow(QWidget *owner);
    static frmImportTxtFile *instance();

    // reload false asks for a file, true reads the current one again with
    // the changed settings.
    void loadTxtFile(bool reload);
    // One pass: the rows of kind's code (every row for -1) with the import
    // columns, handed to the kind's routine. True when the routine ran;
    // false when the list held nothing for it or was refused (with its
    // message).
    bool importTxt(const QString &columns, qint16 kind);
    // False, with one message naming the line, column and value, when a
    // coordinate column of the list holds a value that is no number, when
    // its folder cannot take the list's description (the user was told) or
    // when the user left after a failed read.
    bool coordinatesAreNumbers(const QString &columns);
    // Closes the window when no kind 0 to 6 may be written.
    void checkWriteRights();
    void saveTemplate();
    void loadTemplate();
    // The section's lines joined by NUL (none at the end); "" when missing.
    static QString readIniSection(const QString &path, const QString &section);
    // The import run of "Importieren".
    void cmdImport_Click();

    QString checkBez(const QString &label) { return m_import.checkBez(label); }
    bool getShapeID(qint32 fndStID, qint32 bezID, qint32 art, const QString &name, qint32 colour)
    {
        return m_import.getShapeID(fndStID, bezID, art, name, colour);
    }

    // The window's state; the routines share it.
    Recordset &pointRecordset() { return m_import.pointRecordset; }
    const QString &txtFileName() const { return m_import.txtFileName; }
    const QString &txtFolder() const { return m_import.txtFolder; }
    const QString &txtFormat() const { return m_txtFormat; }
    const QString &logFileName() const { return m_import.logFileName; }
    qint32 importAsgID() const { return m_import.importAsgID; }
    qint32 currentShapeID() const { return m_import.currentShapeID; }
    // False once the start found no right to write anything.
    bool mayWrite() const { return m_mayWrite; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void setTabOrder();
    void testRights();
    void newObjectsSwitched();
    void updateImportEnabled();
    // The reader's name of a column as the lists show it.
    QString readerName(const QString &shown) const;
    QString caption(int kind) const;
    bool available(int kind) const;
    // Hands the settings of the window to the routines.
    void syncImportState();
    QWidget *templateControl(const QString &key) const;

    CoordListImport m_import;
    QString m_txtFormat;
    QHash<QString, QString> m_readerNames; // shown column name -> reader's name
    bool m_permitted[13] = {};
    bool m_mayWrite = true;

    QHash<QString, QWidget *> m_controls;
    QLabel *lblCol[20] = {};
    QLabel *lblStrich[20] = {};
    QComboBox *CBCol[7] = {};
    QLineEdit *txtCode[13] = {};
    QComboBox *cbDelimeter = nullptr;
    QComboBox *cbDecSymb = nullptr;
    QCheckBox *chkHeader = nullptr;
    QComboBox *cbDelimFnd = nullptr;
    QComboBox *cbDelimBez = nullptr;
    QComboBox *cbDelPlanum = nullptr;
    QCheckBox *chkNewObj = nullptr;
    QPushButton *cmdLoad = nullptr;
    QPushButton *cmdImport = nullptr;
    QPushButton *cmdLoadTemplate = nullptr;
    QPushButton *cmdSaveTemplate = nullptr;
    QPushButton *cmdExit = nullptr;
    ListView *LVTxt = nullptr;

    static QPointer<frmImportTxtFile> s_instance;
};
