#pragma once

#include "cad/DwgBatch.h"
#include "core/CadApplication.h"

#include <QDialog>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

class ListView;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTreeWidgetItem;

// The DWG batch window: the options of the drawing procedures, the progress
// of a run and, in its large layout, the drawings recorded for the current
// excavation's features. The drawing procedures are its DwgBatch's, which
// it hands the controls' choices at each call; their names here forward.
class frmDWGbatcher : public QDialog
{
    Q_OBJECT
public:
    explicit frmDWGbatcher(qint16 mode, QWidget *parent = nullptr);
    ~frmDWGbatcher() override;

    // Opens a new window in the mode (1: the batch options only; any other
    // value also the drawing list) and returns when it is closed.
    static void showForm(qint16 mode);

    // Fills LVKoord with the drawings of the current excavation; without
    // add the list and its columns are cleared first.
    void fillDWGList(bool add);
    // Opens the drawing of the list row in the chosen CAD program.
    void openDrawing(QTreeWidgetItem *row);
    // True when the name (case ignored) is an entry of nameList, or the
    // name box is empty.
    bool isListedName(const QString &name) const;
    // The part of the text from its first to its last digit; the text
    // itself when it holds no digit.
    static QString getNumericCore(const QString &text);

    // The selection filters (DwgBatch).
    void Select_All_Filter(const QString &setName, const QVector<CadFilterPair> &pairs);
    void SelAllInsertByName(const QString &blockNames);
    void SelAllMLByName();
    void SelAllLine();
    void SelAllPolyLine();
    void SelAllOnLayer(const QString &layerName);
    void SelAllText();
    void SelAllMText();

    // The batch run, started by btnExport: every drawing below a chosen
    // folder read by the chosen label mode, the drawings that could not be
    // opened listed in the data folder; the CAD program is quit at the end.
    void runBatch();
    // Saves every DXF file of a chosen folder as a DWG drawing into a chosen
    // result folder and appends the new names to its "Layerliste.txt". No
    // control starts it; it converts only through a program that writes DWG.
    void convertDxfToDwg();

    // One drawing's feature number labels read (DwgBatch).
    void ExtractAttribs(const QString &folder, const QString &file, const QString &tag,
                        QString &notOpened);
    void ExtractText(const QString &folder, const QString &file, QString &notOpened);
    void ExtractMText(const QString &folder, const QString &file, QString &notOpened);

    // Operations on the drawing open in the CAD program, for callers to come
    // (no control starts them). connectCad reaches the program (running, else
    // started) into cadApp, or says it cannot.
    bool connectCad();
    // Feature data written back into the labels (DwgBatch).
    void AddBfnPhaseAnsprache();
    void DWG_ChangeBfnNr();
    // Opens the drawing, renames its layers by the list beside it, logs each
    // row in <drawing>.log and saves the drawing.
    void SyncLayer(const QString &DirName, const QString &Filename, const QString &LayerList);
    // Layers named after their numbers: "S1_F1_" + number part (renamed) and
    // "S1_F2_" + number part (added).
    void WriteLayerForBfn();
    // Empty layers for each "VQN-BEF" label's number.
    void WriteLayerForBfnOnlyBfnNr();
    void WriteLayerForBfn3();
    void WriteLayerForBfn2();
    // The number part of a layer or label text: the leading digits with
    // zeros to four places and the upper-cased rest; "" without a leading
    // digit.
    static QString layerNumberPart(const QString &text);
    static QString zeroLedNumber(qint32 value, qint32 width)
    {
        return DwgBatch::zeroLedNumber(value, width);
    }

    // >>> drawing import: records, outline tests, polylines of older drawings
    // (DwgBatch).
    static qint32 getOrCreateSchnitt(qint32 asgID, const QString &nr)
    {
        return DwgBatch::getOrCreateSchnitt(asgID, nr);
    }
    static qint32 getOrCreateFlaeche(const QString &nr, qint32 schnittID)
    {
        return DwgBatch::getOrCreateFlaeche(nr, schnittID);
    }
    static qint32 getOrCreateBefund(qint32 asgID, const QString &nr, qint32 schnittID,
                                    qint32 flaecheID)
    {
        return DwgBatch::getOrCreateBefund(asgID, nr, schnittID, flaecheID);
    }
    using ImportRecordMemo = DwgBatch::ImportRecordMemo;
    static double sortKeyDigits(const QString &run) { return DwgBatch::sortKeyDigits(run); }
    static qint32 shapeExists(qint32 bfnID, const QList<double> &xy, qint32 shapeTyp)
    {
        return DwgBatch::shapeExists(bfnID, xy, shapeTyp);
    }
    static qint32 getParentShapeID(qint32 bfnID, const QList<double> &xy, const QString &tag)
    {
        return DwgBatch::getParentShapeID(bfnID, xy, tag);
    }
    using OldLayerName = DwgBatch::OldLayerName;
    void getLayerList();
    void ImportShapesFromOldDoc();
    // <<< drawing import

private:
    std::unique_ptr<DwgBatch> m_batch;

public:
    // The batch's state, shared by the drawing procedures.
    std::shared_ptr<CadApplication> &cadApp;
    bool cancelRequested = false;
    QStringList &nameList;
    bool &activeDrawingExploded;

    QRadioButton *optBlock[3] = {};
    QLabel *lbltxt = nullptr;
    QLineEdit *txtblknamen = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *txtNumber = nullptr;
    QCheckBox *chkAltLoeschen = nullptr;
    QCheckBox *chkCreate = nullptr;
    QCheckBox *chkBfnAngabe = nullptr;
    QCheckBox *chkFndKoord = nullptr;
    QCheckBox *chkCreateShape = nullptr;
    QPlainTextEdit *txtAusgabe = nullptr;
    QProgressBar *ProgressBar = nullptr;
    QPushButton *btnExport = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *Command = nullptr;
    ListView *LVKoord = nullptr;
    QPushButton *btnAlleKeine = nullptr;
    QPushButton *btnErsterBfn = nullptr;
    QPushButton *btnKoorToBeschreibung = nullptr;

protected:
    void done(int result) override;

private:
    void btnExport_Click();
    void btnCancel_Click();
    void optBlock_Click(int index);
    void btnAlleKeine_Click();
    void btnErsterBfn_Click();
    void releaseCad();
    // The shared start and end of both batch runs: the program reached,
    // hidden and in single-document mode (empty and a message when it cannot
    // be reached); at the end the mode off, the drawing closed, the program
    // quit and released.
    CadDocumentPtr startBatchCad();
    void endBatchCad(const CadDocumentPtr &doc);
    void addLayersForLabels(const std::function<QStringList(const QString &)> &names);
    // Set while a batch run lets events through: only btnCancel reacts,
    // and closing the window asks the run to stop instead.
    bool m_batchRunning = false;

    // The batch with the controls' choices and the progress bar's state.
    DwgBatch &batch() const;
    // What the batch reports goes to the status line and the progress bar.
    void reportBatch();

    qint16 m_mode;
};
