#pragma once

#include "core/CadApplication.h"
#include "core/ErrPtnr.h"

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

// One pair of a drawing selection filter: a DXF group code and its value.
struct CadFilterPair
{
    qint16 code = 0;
    QVariant value;
};

// The DWG batch window: the options of the drawing procedures, the progress
// of a run and, in its large layout, the drawings recorded for the current
// excavation's features. Its state is shared by every drawing procedure,
// which are members of this window in files of their own.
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

    // Replaces the active drawing's selection set of that name by one
    // filled with the entities that pass the filter.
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

    // Read one drawing's feature number labels (block attributes with the
    // tag, single-line texts, or multiline texts exploded in the open copy)
    // into the drawing index and, by the options, into features, their
    // coordinate details, find groups and map points. A drawing that cannot
    // be opened is appended to notOpened.
    void ExtractAttribs(const QString &folder, const QString &file, const QString &tag,
                        QString &notOpened);
    void ExtractText(const QString &folder, const QString &file, QString &notOpened);
    void ExtractMText(const QString &folder, const QString &file, QString &notOpened);

    // Operations on the drawing open in the CAD program, for callers to come
    // (no control starts them). connectCad reaches the program (running, else
    // started) into cadApp, or says it cannot.
    bool connectCad();
    // Short description and building phases of each multileader label's
    // feature into its "Art" and "Phase" attributes, logged in ACAD.log.
    void AddBfnPhaseAnsprache();
    // New numbers from the table Trelmo into the "VQN-BEF" labels, listed in
    // TrelmoBefListe.txt.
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
    // A feature number written with zeros in front as the drawings name it:
    // one "0" for each power of ten from 10^(width-1) down to 1 that the
    // value is below, then the value (0 at width 4 gives "00000").
    static QString zeroLedNumber(qint32 value, qint32 width);

    // >>> drawing import: records, outline tests, polylines of older drawings
    // The trench, area (or a profile of that number) and feature that a
    // number names, found or created with the remark of the import and an
    // audit row; the feature is linked to its trench and area (each link
    // once). 0 for an empty number or a row the database did not store.
    static qint32 getOrCreateSchnitt(qint32 asgID, const QString &nr);
    static qint32 getOrCreateFlaeche(const QString &nr, qint32 schnittID);
    static qint32 getOrCreateBefund(qint32 asgID, const QString &nr, qint32 schnittID,
                                    qint32 flaecheID);
    // While one lives, each record these find or create and each link they
    // write is asked of the database once: a drawing's many layers of one
    // trench and area, and a feature's holes after its outlines, take what
    // was found before.
    class ImportRecordMemo
    {
    public:
        ImportRecordMemo();
        ~ImportRecordMemo();
        ImportRecordMemo(const ImportRecordMemo &) = delete;
        ImportRecordMemo &operator=(const ImportRecordMemo &) = delete;

    private:
        bool m_nested = false; // inside another, which holds the memo
    };
    // A digit run of a created record's number as its sort key: the whole
    // run, or its first nine digits where a longer one would not fit the
    // 32-bit column; 0 for none.
    static double sortKeyDigits(const QString &run);
    // The ShapeID of a stored outline of the feature and type (kind 5) with
    // the extent of xy (x, y alternating) and the same vertices to three
    // decimals, in order; 0 for none.
    static qint32 shapeExists(qint32 bfnID, const QList<double> &xy, qint32 shapeTyp);
    // The ShapeID of the outline without parent of the feature in the group
    // tag that holds the first vertex of xy lying in any of them (the lowest
    // id among those); 0, with a line in ParentID.txt, for none.
    static qint32 getParentShapeID(qint32 bfnID, const QList<double> &xy, const QString &tag);

    // What the name of an older drawing's layer says: parts at "_", the
    // trench, area and feature numbers and the group of its outlines.
    struct OldLayerName
    {
        QStringList parts;
        QString schnitt; // trench number
        QString flaeche; // "Planum " and the area number
        QString befund;  // feature number
        QString tag;     // the group; empty when the name has no second part
        static OldLayerName parse(const QString &layer);
    };
    // Writes the names of the active drawing's layers to LayerListeDxf.txt.
    void getLayerList();
    // Imports the polylines of the active drawing as outlines and holes of
    // the features their layers name, in the current excavation.
    void ImportShapesFromOldDoc();
    // <<< drawing import

    // State shared by the drawing procedures.
    std::shared_ptr<CadApplication> cadApp;
    bool cancelRequested = false;
    QStringList nameList;
    // Set while the open drawing holds texts exploded by the multiline-text
    // mode: such a copy is never saved over its file.
    bool activeDrawingExploded = false;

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
    // The frame of both label operations: the program reached, the drawing's
    // labels selected into "All", each label handed to eachLabel, the layout
    // put back and the status set at the end; errors to the error dialog.
    using LabelStep = std::function<void(ErrPtnr::Scope &, CadDocument &, const CadEntityPtr &)>;
    void runLabelOperation(const QString &declaration, const std::function<void()> &select,
                           const std::function<void()> &beforeLabels, const LabelStep &eachLabel,
                           const std::function<void()> &afterLabels);
    void fillLabelFromFeature(ErrPtnr::Scope &scope, CadDocument &doc, const CadEntityPtr &label,
                              qint32 asgID);
    // Writes the text into the first of the label's block attributes whose
    // definition has the tag, marking it when it replaces a different text.
    void writeLabelAttribute(ErrPtnr::Scope &scope, const CadEntityPtr &label,
                             const QVector<CadEntityPtr> &definitions, const QString &tag,
                             const QString &text);
    void addLayersForLabels(const std::function<QStringList(const QString &)> &names);
    // Set while a batch run lets events through: only btnCancel reacts,
    // and closing the window asks the run to stop instead.
    bool m_batchRunning = false;

    enum class LabelMode { Block, Text, MText };
    // The shared part of every label: lookup, creation, detail, find
    // groups, map point and the index row.
    void recordLabel(const QString &number, const mACAD::Corner box[2], const mACAD::Corner &point,
                     LabelMode mode);
    void extractLabels(const QString &folder, const QString &file, const QString &tag,
                       QString &notOpened, LabelMode mode);
    QString m_labelFolder;
    QString m_labelFile;
    QString m_asgName;
    // Runs one step of the current drawing; false once the drawing is to
    // be left.
    std::function<bool(const std::function<void()> &)> m_labelStep;

    qint16 m_mode;
};
