// The export of all data: the work folder is cleared and every member of
// the exchange file is written into it.
#include "frmImEx.h"

#include "CGZipFiles.h"
#include "frmImEx_state.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/mHelper.h"
#include "core_ui/WaitCursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QPushButton>

namespace {

// The data categories 0 to 9 a data export may ask for; boxes 10 to 13
// belong to the other runs.
constexpr int kLastDataCategory = 9;

QString workFolder()
{
    return mHelper::dataFolderBs() + QStringLiteral("Tmp/Export/");
}

// Files of folder matching the name filter; only files, never folders.
void removeFiles(const QString &folder, const QStringList &nameFilters)
{
    const QDir dir(folder);
    const QStringList names = dir.entryList(nameFilters, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &n : names)
        QFile::remove(dir.filePath(n));
}

} // namespace

bool frmImEx::ExportAllData()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub ExportAllData()"));
    State &s = state();

    QString filter;
    bool chosen = false;
    scope.step([&] { chosen = getAusgrabungen(filter); });
    if (scope.left() || !chosen)
        return false;

    const auto controlsEnabled = [this](bool on) {
        cmdExport->setEnabled(on);
        btnCancel->setEnabled(on);
        chkBilder->setEnabled(on);
    };
    // Put back on every way out, also where the export stops early.
    WaitCursor wait(WaitCursor::Later);
    scope.step([&] {
        controlsEnabled(false);
        wait.show();
    });
    if (scope.left())
        return false;

    const QString work = workFolder();
    QString archive;
    scope.step([&] {
        FileRequest r;
        r.title = QStringLiteral("Geben Sie bitte den Namen der Export-Datei ein.");
        r.filter = QStringLiteral("ImExportdateien (*.iep);;IEP-Dateien (*.iep)");
        r.folder = work;
        r.save = true;
        r.confirmOverwrite = false; // an existing exchange file is replaced
        r.owner = this;
        archive = DialogService::instance().file(r);
    });
    if (scope.left())
        return false;

    bool finished = !archive.isEmpty();
    bool written = false;
    if (finished) {
        const QFileInfo chosenFile(archive);
        const QString target = archive.left(archive.size() - chosenFile.fileName().size());
        // Members an interrupted run left behind would travel with this file.
        scope.step([&] { removeFiles(work, {QStringLiteral("*.xml")}); });
        if (scope.left())
            return false;

        const auto write = [&](qint16 kat) {
            scope.step([&] { ExportData(kat, work, target, filter, false, false); });
            return !scope.left();
        };
        s.exportedCount = 0;
        bool goOn = true;
        if (!target.isEmpty()) {
            switch (s.exchangeMode) {
            case 0:
                scope.step([&] {
                    removeFiles(target + QStringLiteral("QuellenExport/"), {});
                    progressData->setVisible(true);
                    progressData->setMinimum(1);
                    progressData->setMaximum(State::kCategories - 3);
                });
                goOn = !scope.left() && write(-1);
                if (goOn) {
                    progressData->setValue(1);
                    progressData->repaint();
                }
                for (int kat = 0; goOn && kat <= kLastDataCategory; ++kat) {
                    progressData->setValue(progressData->value() + 1);
                    progressData->repaint();
                    if (chkExportKat[size_t(kat)]->isChecked())
                        goOn = write(qint16(kat));
                }
                break;
            case 1:
                goOn = write(-1) && write(14);
                break;
            case 2:
                goOn = write(-2);
                break;
            default:
                break;
            }
        }
        if (!goOn)
            return false;

        // The file at the chosen path stays as it is until a new archive
        // replaces it whole; with nothing written there is nothing to pack.
        if (s.exportedCount == 0) {
            finished = false;
            scope.step([&] {
                wait.release();
                controlsEnabled(true);
                DialogService::msgBox(QStringLiteral("Es wurden keine Daten exportiert."),
                                      MsgStyle::OKOnly, programTitle(), this);
            });
            return false;
        }
        scope.step([&] {
            CGZipFiles zip;
            zip.UpdatingZip = false;
            zip.ZipFileName = archive;
            zip.AddFile(work + QStringLiteral("*.xml"));
            written = zip.MakeZipFile() == 0;
            if (!written)
                DialogService::msgBox(zip.GetLastMessage(), MsgStyle::OKOnly, programTitle(), this);
        });
        if (scope.left())
            return false;
        // Also after a failed packing; an exchange file saved into the work
        // folder itself stays.
        scope.step([&] {
            const QStringList names =
                QDir(work).entryList(QDir::Files | QDir::Hidden | QDir::System);
            for (const QString &n : names) {
                if (!n.endsWith(QLatin1String("iep")))
                    QFile::remove(work + n);
            }
        });
        if (scope.left())
            return false;
    }

    scope.step([&] {
        wait.release();
        controlsEnabled(true);
        if (finished)
            DialogService::msgBox(QStringLiteral("Export beendet"), MsgStyle::OKOnly,
                                  programTitle(), this);
    });
    return written;
}
