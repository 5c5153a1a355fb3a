// The window's side of its drawing procedures: the program reached (or the
// message that it cannot be), the controls' choices handed to the batch at
// each call, and what the batch reports shown in the status line and the
// progress bar, with events served after each drawing of a run.

#include "frmDWGbatcher.h"

#include "cad/mACAD.h"
#include "core/DialogService.h"
#include "core/db/Recordset.h"
#include "core_ui/OutputRun.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>

// Installs the callback through which m_batch speaks to the window. It captures this, which holds
// because the window owns the batch and both go together. Its result matters only for DrawingDone:
// false once cancelRequested is set. The other events answer true.
void frmDWGbatcher::reportBatch()
{
    m_batch->report = [this](DwgBatch::Event event, const DwgBatch &b) {
        switch (event) {
        case DwgBatch::Event::Status:
            txtAusgabe->setPlainText(b.status());
            break;
        case DwgBatch::Event::Progress:
            // The maximum goes first: QProgressBar ignores a value outside its range, so 5 of 10
            // would be lost while the maximum still stood at 1.
            ProgressBar->setMaximum(b.progressMaximum());
            ProgressBar->setValue(b.progressValue());
            break;
        case DwgBatch::Event::DrawingDone:
            // Lets a click on "Cancel" arrive.
            OutputRun::serveEvents(true);
            // Read after the events were served, so a click on btnCancel handled just now already
            // counts for this drawing.
            return !cancelRequested;
        }
        return true;
    };
}

// Refreshes the options from the controls before handing out the batch, so forwarders must go
// through here rather than use m_batch directly. It can be const because only the object behind
// the pointer changes.
DwgBatch &frmDWGbatcher::batch() const
{
    DwgBatchOptions &o = m_batch->options;
    // MText is also the choice when no button is checked.
    o.labels = optBlock[0]->isChecked()   ? DwgBatchOptions::Labels::Block
               : optBlock[1]->isChecked() ? DwgBatchOptions::Labels::Text
                                          : DwgBatchOptions::Labels::MText;
    o.names = txtblknamen->text();
    o.numberTag = txtNumber->text();
    o.deleteEarlierRows = chkAltLoeschen->isChecked();
    o.createFeatures = chkCreate->isChecked();
    o.featureDetails = chkBfnAngabe->isChecked();
    o.findCoordinates = chkFndKoord->isChecked();
    o.mapPoints = chkCreateShape->isChecked();
    // runBatch moves the bar itself, so the batch is given the bar's present state at each call.
    m_batch->takeProgress(ProgressBar->value(), ProgressBar->maximum());
    return *m_batch;
}

bool frmDWGbatcher::connectCad()
{
    const QString progID = mACAD::cadProgID();
    CadApplicationPtr app = CadConnector::getRunning(progID);
    // A running program is preferred; one is started only when none answers.
    if (!app) {
        // A started program that cannot be asked for again is used as it
        // was started.
        if (CadApplicationPtr started = CadConnector::create(progID)) {
            app = CadConnector::getRunning(progID);
            if (!app)
                app = started;
        }
    }
    if (!app) {
        DialogService::msgBox(QStringLiteral("Kann CAD nicht erreichen"), MsgStyle::OKOnly,
                              QStringLiteral("Abbruch"), this);
        return false;
    }
    // Assigned only on success. After a failure cadApp keeps its earlier value, which is why
    // startBatchCad clears it.
    cadApp = app;
    return true;
}

bool frmDWGbatcher::isListedName(const QString &name) const
{
    return batch().isListedName(name);
}

void frmDWGbatcher::Select_All_Filter(const QString &setName, const QVector<CadFilterPair> &pairs)
{
    batch().Select_All_Filter(setName, pairs);
}

void frmDWGbatcher::SelAllInsertByName(const QString &blockNames)
{
    batch().SelAllInsertByName(blockNames);
}

void frmDWGbatcher::SelAllMLByName() { batch().SelAllMLByName(); }
void frmDWGbatcher::SelAllLine() { batch().SelAllLine(); }
void frmDWGbatcher::SelAllPolyLine() { batch().SelAllPolyLine(); }
void frmDWGbatcher::SelAllOnLayer(const QString &layerName) { batch().SelAllOnLayer(layerName); }
void frmDWGbatcher::SelAllText() { batch().SelAllText(); }
void frmDWGbatcher::SelAllMText() { batch().SelAllMText(); }

void frmDWGbatcher::ExtractAttribs(const QString &folder, const QString &file, const QString &tag,
                                   QString &notOpened)
{
    batch().ExtractAttribs(folder, file, tag, notOpened);
}

void frmDWGbatcher::ExtractText(const QString &folder, const QString &file, QString &notOpened)
{
    batch().ExtractText(folder, file, notOpened);
}

void frmDWGbatcher::ExtractMText(const QString &folder, const QString &file, QString &notOpened)
{
    batch().ExtractMText(folder, file, notOpened);
}

void frmDWGbatcher::AddBfnPhaseAnsprache()
{
    // Without the program nothing more happens here, since connectCad has already told the user.
    if (connectCad())
        batch().AddBfnPhaseAnsprache();
}

void frmDWGbatcher::DWG_ChangeBfnNr()
{
    if (connectCad())
        batch().DWG_ChangeBfnNr();
}

void frmDWGbatcher::getLayerList()
{
    if (connectCad()) {
        batch().getLayerList();
        unsetCursor();
    }
}

void frmDWGbatcher::ImportShapesFromOldDoc()
{
    // Evaluated left to right: no import is tried without the program, and the cursor is reset
    // only when the import returns true.
    if (connectCad() && batch().ImportShapesFromOldDoc())
        unsetCursor();
}
