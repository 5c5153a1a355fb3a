#pragma once

#include "core/CadApplication.h"
#include "core/ErrPtnr.h"

#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

// One pair of a drawing selection filter: a DXF group code and its value.
struct CadFilterPair
{
    qint16 code = 0;
    QVariant value;
};

// The choices a DWG batch run is made with.
struct DwgBatchOptions
{
    enum class Labels { Block, Text, MText };
    // How a drawing names its features: block labels, single-line texts or
    // multiline texts.
    Labels labels = Labels::Block;
    // Block labels: the blocks' names; texts: the layers read (every layer
    // when empty). ";" between names.
    QString names;
    // Block labels: the tag of the attribute that holds the number.
    QString numberTag;
    bool deleteEarlierRows = false; // the drawing's earlier index rows go first
    bool createFeatures = false;    // a number without feature creates one
    bool featureDetails = false;    // the label's point as the feature's detail
    bool findCoordinates = false;   // the point into the feature's find groups
    bool mapPoints = false;         // a map point for the feature
};

// The DWG batch's work on drawings, without a window: the selection filters,
// each drawing's feature number labels read into the database, runs over many
// drawings, feature data written back into labels, and the import of older
// drawings' polylines with the trenches, areas and features their layers
// name. The CAD program is reached by the caller and handed in as cadApp.
// Status and progress go to the report, which also says after each drawing
// of a run whether the run goes on.
class DwgBatch
{
public:
    enum class Event {
        Status,     // status() changed
        Progress,   // progressValue() or progressMaximum() changed
        DrawingDone // one drawing of a run is done; false stops the run
    };
    using Report = std::function<bool(Event, const DwgBatch &)>;

    DwgBatch();
    ~DwgBatch();
    // The module the error reports name for these procedures.
    static QString errorSource();
    DwgBatch(const DwgBatch &) = delete;
    DwgBatch &operator=(const DwgBatch &) = delete;

    DwgBatchOptions options;
    std::shared_ptr<CadApplication> cadApp;
    // The layer names of a text mode's run, split from options.names.
    QStringList nameList;
    // Set while the open drawing holds texts exploded by the multiline-text
    // mode: such a copy is never saved over its file.
    bool activeDrawingExploded = false;
    Report report;

    const QString &status() const { return m_status; }
    void setStatus(const QString &text);
    qint32 progressValue() const { return m_progressValue; }
    qint32 progressMaximum() const { return m_progressMaximum; }
    // Sets the progress and reports it.
    void setProgress(qint32 value, qint32 maximum);
    // Takes the progress as it stands, without a report.
    void takeProgress(qint32 value, qint32 maximum);

    // The steps of a run: each failing one is passed over, and the last
    // failure is named once at the run's end with the file that was in hand.
    class RunSteps
    {
    public:
        bool operator()(const std::function<void()> &f);
        bool failed() const { return m_failed; }
        QString message() const;
        QString file;

    private:
        bool m_failed = false;
        QString m_failure;
        QString m_failedFile;
    };
    // Reads the first count drawings of the list by the options' label mode; a drawing
    // that cannot be opened is appended to notOpened. After each drawing the
    // progress moves on and the report may stop the run (the drawing in hand
    // is finished).
    void runDrawings(const QStringList &drawings, qint32 count, RunSteps &step, QString &notOpened);

    // True when the name (case ignored) is an entry of nameList, or the
    // options name no layer.
    bool isListedName(const QString &name) const;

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

    // Read one drawing's feature number labels (block attributes with the
    // tag, single-line texts, or multiline texts exploded in the open copy)
    // into the drawing index and, by the options, into features, their
    // coordinate details, find groups and map points. A drawing that cannot
    // be opened is appended to notOpened.
    void ExtractAttribs(const QString &folder, const QString &file, const QString &tag,
                        QString &notOpened);
    void ExtractText(const QString &folder, const QString &file, QString &notOpened);
    void ExtractMText(const QString &folder, const QString &file, QString &notOpened);

    // Short description and building phases of each multileader label's
    // feature into its "Art" and "Phase" attributes, logged in ACAD.log.
    void AddBfnPhaseAnsprache();
    // New numbers from the table Trelmo into the "VQN-BEF" labels, listed in
    // TrelmoBefListe.txt.
    void DWG_ChangeBfnNr();
    // A feature number written with zeros in front as the drawings name it:
    // one "0" for each power of ten from 10^(width-1) down to 1 that the
    // value is below, then the value (0 at width 4 gives "00000").
    static QString zeroLedNumber(qint32 value, qint32 width);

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
    // the features their layers name, in the current excavation. True when
    // it went to its end.
    bool ImportShapesFromOldDoc();

private:
    // The frame of both label operations: the drawing's labels selected into
    // "All", each label handed to eachLabel, the layout put back and the
    // status set at the end; errors to the error dialog.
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

    using LabelMode = DwgBatchOptions::Labels;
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

    QString m_status;
    qint32 m_progressValue = 0;
    qint32 m_progressMaximum = 100;
};
