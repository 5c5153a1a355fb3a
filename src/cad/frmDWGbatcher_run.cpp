// The batch runs of the DWG batch window: every drawing below a folder read
// for its feature-number labels, and every DXF file of a folder saved as a
// DWG drawing. Both drive the CAD program hidden, in single-document mode,
// and always leave it quit.

#include "frmDWGbatcher.h"

#include "core/BrowseFolderEX.h"
#include "core/DialogService.h"
#include "core/Module1_connection.h"
#include "core/Module1_files.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_records.h"
#include "core/db/Navigation_sql.h"
#include "core/mHelper.h"
#include "core/mHelper_system.h"
#include "core/mStringFunctions.h"
#include "core_ui/ListView.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <exception>

namespace {

// A run's steps: each failing one is passed over, and the last failure is
// named once at the run's end with the file that was in hand.
class BatchRunSteps
{
public:
    // Runs one step and tells whether it went through, so callers can chain steps with && or carry
    // on regardless. SedimoError is caught first so that its own description is kept instead of
    // what().
    template <class F> bool operator()(F &&f)
    {
        try {
            f();
            return true;
        } catch (const SedimoError &e) {
            m_failure = e.description();
        } catch (const std::exception &e) {
            m_failure = QString::fromLocal8Bit(e.what());
        }
        // The name is copied now because file moves on with the loop. A later failure overwrites
        // an earlier one: if the second and the fifth drawing fail, the message names the fifth.
        m_failedFile = file;
        m_failed = true;
        return false;
    }
    bool failed() const { return m_failed; }
    // Meaningful only once failed() is true. The file part is empty when the failure came before
    // the first file was in hand, such as in a folder dialog.
    QString message() const
    {
        return QStringLiteral("Datei: ") + m_failedFile + QStringLiteral("  ") + m_failure;
    }
    QString file;

private:
    bool m_failed = false;
    QString m_failure;
    QString m_failedFile;
};

// The folder dialogs of both runs start in the user's home folder.
QString batchFolderChoice(const char *title, QObject *owner)
{
    // Both runs take an empty result as no folder chosen and skip their work.
    return BrowseFolderEX::browseForFolder(QString::fromUtf8(title), QDir::homePath(), owner, true,
                                           QString(), true, false);
}

// While a run lets events through, every control but btnCancel is locked
// (no second run, no option changed under the run), and put back after it.
class BatchRunLock
{
public:
    BatchRunLock(bool &running, const QList<QWidget *> &controls) : m_running(running)
    {
        m_running = true;
        // Only controls that are enabled now are locked and remembered, so one that was already
        // disabled stays so after the run. Null pointers are passed over.
        for (QWidget *w : controls)
            if (w && w->isEnabled()) {
                w->setEnabled(false);
                m_locked << w;
            }
    }
    // The lock is a local of the run, so this happens after the run's last statement: the controls
    // stay locked through the closing messages and until endBatchCad has finished.
    ~BatchRunLock()
    {
        for (QWidget *w : m_locked)
            w->setEnabled(true);
        m_running = false;
    }
    // A copy would unlock the controls and clear the flag while the run is still going.
    BatchRunLock(const BatchRunLock &) = delete;
    BatchRunLock &operator=(const BatchRunLock &) = delete;

private:
    // Refers to the window's own m_batchRunning, so the window must outlive the lock.
    bool &m_running;
    QList<QWidget *> m_locked;
};

} // namespace

// Connects and prepares the program for a run. The returned document may be null although the
// program was reached, so success is judged by cadApp and not by the result.
CadDocumentPtr frmDWGbatcher::startBatchCad()
{
    // The run holds no program it could not reach: the caller tests cadApp.
    if (!connectCad()) {
        cadApp.reset();
        return {};
    }
    CadDocumentPtr doc;
    // Each preparation has its own try block: a program that refuses to be hidden can still
    // deliver its document, and a failure here does not stop the run.
    try {
        cadApp->setVisible(false);
    } catch (const std::exception &) {
    }
    try {
        doc = cadApp->ActiveDocument();
    } catch (const std::exception &) {
    }
    try {
        // Switched on only when it reads 0; a mode that is already on is left untouched.
        if (doc && qint16(doc->GetVariable(QStringLiteral("SDI")).toInt()) == 0)
            doc->SetVariable(QStringLiteral("SDI"), QVariant::fromValue<qint16>(1));
    } catch (const std::exception &) {
    }
    return doc;
}

// The order matters: the variable is set while the document is still open, the document is closed
// before the program quits, and the handle is dropped last. Each call is guarded separately, so
// one that fails does not keep the next from being tried. A null doc skips straight to quitting.
void frmDWGbatcher::endBatchCad(const CadDocumentPtr &doc)
{
    if (doc) {
        try {
            doc->SetVariable(QStringLiteral("SDI"), QVariant::fromValue<qint16>(0));
        } catch (const std::exception &) {
        }
        try {
            // A copy holding exploded texts is closed without saving.
            activeDrawingExploded = false;
            doc->Close();
        } catch (const std::exception &) {
        }
    }
    if (cadApp) {
        try {
            // This also ends a program that was already running when connectCad found it.
            cadApp->Quit();
        } catch (const std::exception &) {
        }
    }
    // Outside the guarded part, so the handle goes even when Quit fails, and the next run has to
    // connect anew.
    cadApp.reset();
}

// Connects first, then asks for the folder, reads the drawings one by one and reports at the end.
// Past the check of cadApp there is no early return, so a run without a folder or without drawings
// also comes to endBatchCad.
void frmDWGbatcher::runBatch()
{
    const CadDocumentPtr doc = startBatchCad();
    if (!cadApp)
        return;
    BatchRunSteps step;
    QString notOpened;
    const BatchRunLock lock(m_batchRunning,
                            {optBlock[0], optBlock[1], optBlock[2], txtblknamen, txtNumber,
                             chkAltLoeschen, chkCreate, chkBfnAngabe, chkFndKoord, chkCreateShape,
                             btnExport, Command, LVKoord, btnAlleKeine, btnErsterBfn,
                             btnKoorToBeschreibung});

    QString folder;
    step([&] { folder = batchFolderChoice("DWG-Ordner wählen", this); });
    QStringList drawings;
    qint32 count = 0;
    if (!folder.isEmpty())
        step([&] {
            // If the search fails, count stays 0 and the loop is skipped.
            count = mHelper::findFilesRecursive(folder + QLatin1Char('/'), drawings,
                                                QStringLiteral("dwg"), false);
        });
    if (count > 0) {
        step([&] {
            // The bar starts at 1, so with 10 drawings the maximum is 9 and eight steps of this
            // loop fill it. A single drawing gets 1, because a range from 0 to 0 would make Qt
            // show a busy indicator.
            ProgressBar->setMaximum(count >= 2 ? count - 1 : 1);
            ProgressBar->setValue(1);
        });
        // Cleared here so that a cancel from an earlier run does not stop this one after its first
        // drawing.
        cancelRequested = false;
        btnCancel->setText(QStringLiteral("Cancel"));
        // Cut at each semicolon without trimming: "A;B" gives two entries, an empty box one empty
        // entry.
        nameList = txtblknamen->text().split(QLatin1Char(';'));
        // Taken once, so the deletions for all drawings concern the same excavation.
        const qint32 asgID = Navigation::aktAsgID();
        for (qint32 i = 0; i < count; ++i) {
            QString drawingFolder;
            step([&] {
                drawingFolder = mStringFunctions::getPathPart(drawings.at(i), true);
                // The folder is handed on with a closing separator of either kind: "D:/plans"
                // becomes "D:/plans/".
                if (!drawingFolder.endsWith(QLatin1Char('/'))
                    && !drawingFolder.endsWith(QLatin1Char('\\')))
                    drawingFolder += QLatin1Char('/');
                step.file = mStringFunctions::getPathPart(drawings.at(i), false);
            });
            if (chkAltLoeschen->isChecked())
                step([&] {
                    // The name is compared as a value: a quote or a pattern
                    // character in it matches only itself.
                    Navigation::UpdateSQL(
                        QStringLiteral("DELETE FROM tbCad WHERE tbCADName = ? AND tbCADBfnID IN "
                                       "(SELECT BfnID FROM tbBefund WHERE BfnAsgNr = ?)"),
                        QVariantList{step.file, asgID});
                });
            // Comes after the deletion of the file's earlier rows. The lock keeps the chosen mode
            // the same for all drawings, and notOpened gathers its entries across them.
            step([&] {
                if (optBlock[0]->isChecked())
                    ExtractAttribs(drawingFolder, step.file, txtNumber->text(), notOpened);
                else if (optBlock[1]->isChecked())
                    ExtractText(drawingFolder, step.file, notOpened);
                else
                    ExtractMText(drawingFolder, step.file, notOpened);
            });
            if (ProgressBar->maximum() > ProgressBar->value())
                ProgressBar->setValue(ProgressBar->value() + 1);
            // Lets a click on "Cancel" arrive; the drawing in hand is done.
            QCoreApplication::processEvents();
            if (cancelRequested)
                break;
        }
        // Also reached after a cancel, since break only leaves the loop.
        step([&] {
            Module1::dbConnection()->takeStatistics(
                {QStringLiteral("tbCad"), QStringLiteral("tbBefund"), QStringLiteral("tbBefAngabe"),
                 QStringLiteral("tbShapes"), QStringLiteral("tbShapeKoordinaten")});
        });
    }

    btnCancel->setText(QStringLiteral("Schließen"));
    txtAusgabe->setPlainText(QStringLiteral("Verarbeitung beendet."));
    if (!notOpened.isEmpty()) {
        // The excavation's name becomes part of the file name and is therefore passed through
        // cleanFileName first.
        const QString listFile = mHelper::dataFolder() + QLatin1Char('/') +
                                 mStringFunctions::cleanFileName(Navigation::getAsgName(
                                     Navigation::aktAsgID())) +
                                 QStringLiteral("_NichtGeöffneteDWG.txt");
        step([&] { mStringFunctions::writeTextFile(notOpened, listFile, false); });
        const int answer = DialogService::msgBox(
            QStringLiteral("Einige Zeichnungen konnten nicht geöffnet werden.\r\n"
                           "Die Liste wurde unter '") +
                listFile +
                QStringLiteral("' gespeichert.\r\nMöchten Sie sich die Liste anzeigen lassen?"),
            MsgStyle::YesNo | MsgStyle::Exclamation,
            QStringLiteral("Probleme bei der Erzeugung von Befundnummern"), this);
        if (answer == MsgResult::Yes)
            step([&] { Module1::openFileWithShell(Module1::mainWindow(), listFile); });
    }
    if (step.failed())
        DialogService::msgBox(step.message(), MsgStyle::OKOnly, QString(), this);
    endBatchCad(doc);
}

// Asks for the result folder first and for the source only when a result was chosen. Unlike
// runBatch it looks at the chosen folder alone, not at those below it.
void frmDWGbatcher::convertDxfToDwg()
{
    const CadDocumentPtr doc = startBatchCad();
    if (!cadApp)
        return;
    BatchRunSteps step;
    const BatchRunLock lock(m_batchRunning, {btnExport, Command});
    QString result, source;
    step([&] { result = batchFolderChoice("Ergebnisordner-Ordner wählen", this); });
    if (!result.isEmpty())
        step([&] { source = batchFolderChoice("Dxf-Ordner wählen", this); });
    if (!result.isEmpty() && !source.isEmpty()) {
        const QString resultDir = mStringFunctions::addBackslash(result);
        const QString sourceDir = mStringFunctions::addBackslash(source);
        QDir dir(source);
        step([&] {
            const qsizetype matches =
                dir.entryList({QStringLiteral("*.dxf")}, QDir::Files, QDir::Unsorted).size();
            ProgressBar->setMinimum(1);
            // At least 1, so the range stays valid when nothing matches. Three files give 1 to 3,
            // starting at 1, so the bar is full after the second.
            ProgressBar->setMaximum(int(qMax<qsizetype>(matches, 1)));
            ProgressBar->setValue(1);
        });
        cancelRequested = false;
        // The names are read once before the first conversion, so files written during the loop
        // are not met, even when both folders are the same.
        const QStringList entries = dir.entryList(QDir::Files, QDir::Unsorted);
        for (const QString &name : entries) {
            if (!name.toLower().endsWith(QLatin1String("dxf")))
                continue;
            step.file = name;
            // Only the last three characters are replaced and the dot is kept: "plan.DXF" becomes
            // "plan.dwg".
            const QString dwgName = name.left(name.size() - 3) + QStringLiteral("dwg");
            // A drawing that did not open is not saved (that would write the
            // one before under this name), and only a written file is listed.
            const bool converted = step([&] {
                // Without an active document each file fails here; the loop still runs on, and the
                // message at the end names the last one.
                if (!doc)
                    throw SedimoError::objectNotSet(QStringLiteral("frmDWGbatcher"));
                doc->Open(sourceDir + name);
            }) && step([&] { doc->SaveAs(resultDir + dwgName, 24); });
            if (converted)
                step([&] {
                    mStringFunctions::writeTextFile(
                        dwgName, resultDir + QStringLiteral("Layerliste.txt"), true);
                });
            if (ProgressBar->maximum() > ProgressBar->value())
                ProgressBar->setValue(ProgressBar->value() + 1);
            // Lets a click on btnCancel set cancelRequested before it is tested; the file in hand
            // is finished by then.
            QCoreApplication::processEvents();
            if (cancelRequested)
                break;
        }
    }
    txtAusgabe->setPlainText(QStringLiteral("Verarbeitung beendet."));
    if (step.failed())
        DialogService::msgBox(step.message(), MsgStyle::OKOnly, QString(), this);
    endBatchCad(doc);
}
