// The batch's run over drawings, with its status and progress, and one
// drawing's feature number labels: the drawing opened (one that cannot be is
// listed), its block labels, single-line texts or exploded multiline texts
// on visible layers read, and each number recorded: its feature found or
// created, its coordinate detail, find groups and map point, and the
// drawing's index row, all of one drawing in one transaction.

#include "DwgBatch.h"

#include "cad/DrawingTransaction.h"
#include "core/ErrPtnr.h"
#include "core/Module1_connection.h"
#include "core/Module1_split.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_records.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/db/RowWrites.h"
#include "core/mStringFunctions.h"
#include "core_ui/WaitCursor.h"
#include "map/Module1_shapes.h"

#include <QGuiApplication>
#include <optional>

namespace {

// The ids of the excavation's features with the number, in the order the
// database reads them; none when the query's error dialog was left.
std::optional<QList<qint32>> labelFeatureIds(const QString &number, qint32 asg)
{
    QList<qint32> ids;
    // The result tells two cases apart that recordLabel treats differently: nullopt means the
    // lookup gave no open recordset, an empty list means it ran and found no feature. Several
    // features may share a number, so the rows are all collected.
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT BfnID FROM tbBefund WHERE BfnNr = ? AND BfnAsgNr = ?"),
        {number, double(asg)});
    if (!rs.isOpen())
        return std::nullopt;
    for (; !rs.isEOF(); rs.moveNext()) {
        // A Null id is taken as 0, the value recordLabel reads as "no feature".
        const FieldValue v = rs.field(0);
        ids << (v.isNull() ? 0 : v.toString().toInt());
    }
    return ids;
}

} // namespace

DwgBatch::DwgBatch() = default;
DwgBatch::~DwgBatch() = default;

QString DwgBatch::errorSource()
{
    return QStringLiteral("frmDWGbatcher");
}

// The answer of the report is dropped here and in setProgress; a run stops only on the answer to
// DrawingDone in runDrawings.
void DwgBatch::setStatus(const QString &text)
{
    m_status = text;
    if (report)
        report(Event::Status, *this);
}

void DwgBatch::setProgress(qint32 value, qint32 maximum)
{
    // The values are stored before the report is called, because the report gets no numbers, just
    // this object to read them from.
    takeProgress(value, maximum);
    if (report)
        report(Event::Progress, *this);
}

void DwgBatch::takeProgress(qint32 value, qint32 maximum)
{
    m_progressValue = value;
    m_progressMaximum = maximum;
}

// Turns an exception into a false result, so that the caller can go on with its next step. A later
// failure overwrites an earlier one, which is why message() names the last.
bool DwgBatch::RunSteps::operator()(const std::function<void()> &f)
{
    try {
        f();
        return true;
    } catch (const SedimoError &e) {
        m_failure = e.description();
    } catch (const std::exception &e) {
        m_failure = QString::fromLocal8Bit(e.what());
    }
    // The name is copied at the moment of failure, since file moves on with the next drawing while
    // the message is read after the run.
    m_failedFile = file;
    m_failed = true;
    return false;
}

// Has something to say only once failed() is true; before that both the file and the failure text
// are empty.
QString DwgBatch::RunSteps::message() const
{
    return QStringLiteral("Datei: ") + m_failedFile + QStringLiteral("  ") + m_failure;
}

// Works through the list with separate steps for the path, the deletion and the reading, so a
// failure in one drawing does not keep the next from its turn. count must not exceed the length of
// drawings, as at() does not tolerate an index past the end. A run stopped by the report leaves
// the loop but still reaches the statistics below.
void DwgBatch::runDrawings(const QStringList &drawings, qint32 count, RunSteps &step,
                           QString &notOpened)
{
    // The maximum is count - 1, but at least 1. With 5 drawings the progress starts at 1 of 4,
    // stands at 2, 3 and 4 after the first three, and stays there for the last two; with one
    // drawing it is 1 of 1 throughout.
    step([&] { setProgress(1, count >= 2 ? count - 1 : 1); });
    const qint32 asgID = Navigation::aktAsgID();
    for (qint32 i = 0; i < count; ++i) {
        QString drawingFolder;
        step([&] {
            // The folder gets a closing separator because extractLabels joins folder and file by
            // plain concatenation, for opening the drawing as well as for the notOpened list.
            drawingFolder = mStringFunctions::getPathPart(drawings.at(i), true);
            if (!drawingFolder.endsWith(QLatin1Char('/'))
                && !drawingFolder.endsWith(QLatin1Char('\\')))
                drawingFolder += QLatin1Char('/');
            step.file = mStringFunctions::getPathPart(drawings.at(i), false);
        });
        // Must come before the extraction, which writes rows under the same drawing name;
        // afterwards it would delete the new ones too. Rows belonging to features of other
        // excavations stay.
        if (options.deleteEarlierRows)
            step([&] {
                // The name is compared as a value: a quote or a pattern
                // character in it matches only itself.
                Navigation::UpdateSQL(
                    QStringLiteral("DELETE FROM tbCad WHERE tbCADName = ? AND tbCADBfnID IN "
                                   "(SELECT BfnID FROM tbBefund WHERE BfnAsgNr = ?)"),
                    QVariantList{step.file, asgID});
            });
        step([&] {
            if (options.labels == LabelMode::Block)
                ExtractAttribs(drawingFolder, step.file, options.numberTag, notOpened);
            else if (options.labels == LabelMode::Text)
                ExtractText(drawingFolder, step.file, notOpened);
            else
                ExtractMText(drawingFolder, step.file, notOpened);
        });
        // Keeps the value from passing the maximum, which is smaller than the number of drawings
        // once there are two or more.
        if (m_progressMaximum > m_progressValue)
            setProgress(m_progressValue + 1, m_progressMaximum);
        // The drawing in hand is done before the run may stop.
        if (report && !report(Event::DrawingDone, *this))
            break;
    }
    // The server plans the next run's lookups from the rows this one wrote.
    step([&] {
        Module1::dbConnection()->takeStatistics(
            {QStringLiteral("tbCad"), QStringLiteral("tbBefund"), QStringLiteral("tbBefAngabe"),
             QStringLiteral("tbShapes"), QStringLiteral("tbShapeKoordinaten")});
    });
}

bool DwgBatch::isListedName(const QString &name) const
{
    // options.names only decides whether there is a restriction at all; the comparison goes
    // against nameList, which the caller must have filled from it. With names set and nameList
    // empty, no layer passes.
    if (options.names.isEmpty())
        return true;
    const QString wanted = name.toUpper();
    for (const QString &entry : nameList)
        if (entry.toUpper() == wanted)
            return true;
    return false;
}

// Runs only inside extractLabels, which sets m_labelStep, the folder and the file beforehand. Each
// database write is a step of its own; a false result means the drawing is being left, so nothing
// more is written for the label. In the text modes a failed step still returns true, and the parts
// after it are carried out.
void DwgBatch::recordLabel(const QString &number, const mACAD::Corner box[2],
                                const mACAD::Corner &point, LabelMode mode)
{
    const qint32 asg = Navigation::aktAsgID();
    const bool withHeight = mode != LabelMode::MText;
    const double z = withHeight ? point.z : 0.0;
    // The features the number names, from the last lookup that went
    // through; without one the drawing's row looks them up itself.
    std::optional<QList<qint32>> ids;
    auto lookUp = [&] {
        // Emptied first, so that a lookup that throws leaves nullopt and not the list of the
        // lookup before it.
        ids.reset();
        ids = labelFeatureIds(number, asg);
    };
    if (!m_labelStep(lookUp))
        return;
    // The detail, the find groups and the map point go to the first feature found, while the index
    // rows at the end go to each of them. An unsuccessful lookup and an empty result both give 0
    // here.
    qint32 id = ids && !ids->isEmpty() ? ids->first() : 0;
    if (options.createFeatures && id == 0) {
        if (!m_labelStep([&] {
                // value() yields an empty string for a part the split did not deliver, so a number
                // with fewer than three parts can still be stored; its missing digit runs become
                // sort key 0.
                const QStringList parts = Module1::splitWithoutDelimeter(number, 2);
                Navigation::UpdateSQL(
                    QStringLiteral("INSERT INTO tbBefund (BfnNr, BfnAsgNr, BfnMemo, "
                                   "BfnKurzansprache, BfnDatierung, Sort1, Sort2, Sort3) "
                                   "VALUES (?, ?, ?, 0, 0, ?, ?, ?)"),
                    {number, double(asg), QStringLiteral("Automatisch aus DWG erzeugt"),
                     DwgBatch::sortKeyDigits(parts.value(0)), parts.value(1),
                     DwgBatch::sortKeyDigits(parts.value(2))});
            }))
            return;
        // The insert does not hand back the new id, so the number is looked up again. This also
        // puts the new feature into ids, without which the loop at the end would write no index
        // row for it.
        if (!m_labelStep(lookUp))
            return;
        id = ids && !ids->isEmpty() ? ids->first() : 0;
        // An open feature window counts the new feature too.
        if (id != 0)
            RowWrites::announce(QStringLiteral("tbBefund"), id);
    }
    if (options.featureDetails && id != 0) {
        if (!m_labelStep([&] {
                Navigation::UpdateSQL(
                    QStringLiteral("INSERT INTO tbBefAngabe (BfnID, BefAngabe, xKoord, YKoord, "
                                   "Hoehe, Wert, GlobalLokal, Reihenfolge) "
                                   "VALUES (?, 961, ?, ?, ?, 0, 2, 0)"),
                    {double(id), point.x, point.y, z});
            }))
            return;
    }
    if (options.findCoordinates && id != 0) {
        if (!m_labelStep([&] {
                // Multiline texts take the shorter statement so that a height already stored in
                // the find group is kept; binding z would overwrite it with 0.
                if (withHeight)
                    Navigation::UpdateSQL(
                        QStringLiteral("UPDATE tbFundGrp SET FndKoordRechts = ?, FndKoordHoch = "
                                       "?, FndKoordHueNN = ? WHERE FndBfnNr = ?"),
                        {point.x, point.y, point.z, double(id)});
                else
                    Navigation::UpdateSQL(
                        QStringLiteral("UPDATE tbFundGrp SET FndKoordRechts = ?, FndKoordHoch = "
                                       "? WHERE FndBfnNr = ?"),
                        {point.x, point.y, double(id)});
            }))
            return;
    }
    if (options.mapPoints && id != 0 && mode != LabelMode::MText) {
        // Stays 0 when the step that fetches the shape fails and is passed over, and then no
        // coordinate is added.
        qint32 shape = 0;
        if (!m_labelStep([&] {
                qint32 color = Module1::colorBfnPoint();
                bool created = false;
                shape = Module1::getShapeIDForObject(asg, id, 8, color,
                                                     m_asgName + QStringLiteral(" / ") + number, 1,
                                                     false, created, 0);
            }))
            return;
        if (shape != 0 &&
            !m_labelStep([&] { Module1::addShapeKoord(shape, point.x, point.y, point.z); }))
            return;
    }
    // The heights of a multiline text's row stay empty: the statement names
    // Null itself, no value from the drawing goes into its text.
    const QString heights = withHeight ? QStringLiteral("?, ?") : QStringLiteral("NULL, NULL");
    // The order follows the column list below, where tbCADZMax stands before tbCADZMin, hence
    // box[1].z before box[0].z. That makes eight values with heights and six without; the
    // feature's id or the lookup's number and excavation are added by the branch that needs them.
    QVariantList binds{m_labelFolder, m_labelFile, box[0].x, box[0].y, box[1].x, box[1].y};
    if (withHeight)
        binds << box[1].z << box[0].z;
    const QString insert = QStringLiteral("INSERT INTO tbCad (tbCADBfnID, tbCADPfad, tbCADName, "
                                          "tbCADXMin, tbCADYMin, tbCADXMax, tbCADYMax, "
                                          "tbCADZMax, tbCADZMin) ");
    // Without a usable lookup the insert selects the features itself, and its two search values
    // come last because the WHERE clause follows the selected columns. A lookup that succeeded
    // with no hits does not come here: its list is empty, the loop below does nothing and no index
    // row is written.
    if (!ids) {
        binds << number << double(asg);
        m_labelStep([&] {
            Navigation::UpdateSQL(insert + QStringLiteral("SELECT BfnID, ?, ?, ?, ?, ?, ?, ") +
                                      heights +
                                      QStringLiteral(" FROM tbBefund WHERE BfnNr = ? AND "
                                                     "BfnAsgNr = ?"),
                                  binds);
        });
        return;
    }
    // A row for each feature of the number, in the lookup's order.
    for (const qint32 feature : std::as_const(*ids)) {
        if (!m_labelStep([&] {
                Navigation::UpdateSQL(insert + QStringLiteral("VALUES (?, ?, ?, ?, ?, ?, ?, ") +
                                          heights + QLatin1Char(')'),
                                      QVariantList{double(feature)} + binds);
            }))
            return;
    }
}

// Reads one drawing from opening to putting its layout back. folder must end with a separator.
// Block mode reports errors through the scope's dialog, the text modes swallow them, and in all
// modes a drawing that cannot be opened ends the work with an entry in notOpened. Returning early
// keeps the rows written so far, as the transaction commits when it is destroyed.
void DwgBatch::extractLabels(const QString &folder, const QString &file, const QString &tag,
                                  QString &notOpened, LabelMode mode)
{
    const bool blockMode = mode == LabelMode::Block;
    // One drawing's rows go in together.
    DrawingTransaction tx(*Module1::dbConnection());
    // Declared after tx, so it is destroyed first and its clean-up, which refers to tx, cannot
    // outlive it.
    std::optional<ErrPtnr::Scope> scope;
    if (blockMode)
        scope.emplace(DwgBatch::errorSource(), QStringLiteral("Sub ExtractAttribs()"),
                      [&tx] { tx.commitSoFar(); });
    bool notOpenedHit = false;
    auto stopped = [&] { return notOpenedHit || (scope && scope->left()); };
    // Singles out the cannot-open error before the scope or the text modes' catch sees it, so it
    // becomes a list entry and not an error dialog. Other errors are thrown on.
    auto guarded = [&](const std::function<void()> &f) {
        try {
            f();
        } catch (const SedimoError &e) {
            if (e.number() != CadErrors::cannotOpen)
                throw;
            notOpened += folder + file + QStringLiteral(" - konnte nicht geöffnet werden.\r\n");
            notOpenedHit = true;
        }
    };
    // Kept in a member so that recordLabel works under the same error handling. The result says
    // whether the drawing goes on, not whether f succeeded: a failed step in a text mode returns
    // true. Once the drawing is to be left, further steps are refused without being run.
    m_labelStep = [&](const std::function<void()> &f) {
        if (stopped())
            return false;
        if (scope) {
            scope->step([&] { guarded(f); });
        } else {
            try {
                guarded(f);
            } catch (const std::exception &) {
                // The text modes pass over a failing step.
            }
        }
        return !stopped();
    };
    // The step function refers to local variables of this call, so it must not remain in the
    // member afterwards. The destructor clears it on each way out, including the early returns.
    struct StepReset
    {
        std::function<bool(const std::function<void()> &)> &step;
        ~StepReset() { step = nullptr; }
    } stepReset{m_labelStep};
    m_labelFolder = folder;
    m_labelFile = file;

    auto &step = m_labelStep;
    // The name is needed for the map point's caption alone, so the multiline mode, which makes no
    // map points, does not read it.
    auto readName = [&] {
        step([&] { m_asgName = Navigation::getAsgName(Navigation::aktAsgID()); });
    };
    if (blockMode)
        readName();
    CadDocumentPtr doc;
    if (!step([&] {
            doc = cadApp ? cadApp->ActiveDocument() : CadDocumentPtr();
            if (!doc)
                throw SedimoError::objectNotSet(DwgBatch::errorSource());
        }))
        return;
    // Concerns the drawing still open from before, not the one about to be read. If the previous
    // drawing was exploded, the flag is cleared here and its changes are left unsaved; otherwise
    // unsaved changes are written before Open.
    step([&] {
        // A copy holding exploded texts is dropped, never written back.
        if (activeDrawingExploded)
            activeDrawingExploded = false;
        else if (!doc->Saved())
            doc->Save();
    });
    step([&] {
        setStatus(file + QStringLiteral(" wird verarbeitet... (") +
                  QString::number(m_progressValue) + QStringLiteral(" von ") +
                  QString::number(m_progressMaximum) + QStringLiteral(")"));
    });
    if (blockMode)
        step([&] {
            ErrPtnr::CallStack(QLatin1Char('[') + errorSource() + QStringLiteral("] AutoCAD öffnet ") + folder + file);
        });
    step([&] { doc->Open(folder + file); });
    if (notOpenedHit)
        return;
    WaitCursor wait(WaitCursor::Later);
    step([&] { wait.show(); });
    // Opening may replace the document object.
    step([&] { doc = cadApp->ActiveDocument(); });
    // Remembered before the switch to model space, so that the last step can put it back.
    QString layout;
    step([&] { layout = doc->ActiveLayout(); });
    step([&] { doc->setActiveLayout(doc->ModelSpaceLayout()); });
    if (mode == LabelMode::Text)
        readName();

    QString setName = QStringLiteral("All");
    bool haveSet = true;
    if (blockMode) {
        // Without block names no set is made for this drawing, and a set of
        // an earlier drawing is never read.
        haveSet = !options.names.isEmpty();
        if (haveSet)
            step([&] { SelAllInsertByName(options.names); });
    } else if (mode == LabelMode::Text) {
        setName = QStringLiteral("Text");
        step([&] { SelAllText(); });
    } else {
        // The order matters: the multiline texts are selected, EXPLODE takes that previous
        // selection through _P, and only then can the resulting single-line texts be collected
        // into the set "Text". The flag is set in the same step as the command, so the next
        // drawing's start knows not to save this copy.
        setName = QStringLiteral("Text");
        step([&] { SelAllMText(); });
        step([&] {
            doc->SendCommand(QStringLiteral("_EXPLODE\r_P\r"));
            activeDrawingExploded = true;
        });
        step([&] { SelAllText(); });
    }

    // Stays empty when no set was made or it could not be read; the loop is then passed over and
    // the layout is still put back.
    QVector<CadEntityPtr> entities;
    if (haveSet)
        step([&] {
            CadSelectionSetPtr set = doc->SelectionSetsItem(setName);
            if (set)
                entities = set->entities();
        });
    for (const CadEntityPtr &entity : entities) {
        if (stopped())
            return;
        // False until the layer has been checked, so an entity whose layer is missing or cannot be
        // read is skipped.
        bool take = false;
        step([&] {
            CadLayerPtr layer = doc->layersItem(entity->Layer());
            if (!layer)
                throw SedimoError::objectNotSet(DwgBatch::errorSource());
            take = layer->LayerOn() && !layer->Freeze();
            // options.names holds block names in this mode, so the layer is not compared with it,
            // only with the fixed word.
            if (blockMode)
                take = take && !layer->name().toLower().contains(QStringLiteral("schatt"));
            else
                take = take && isListedName(layer->name());
        });
        if (!take)
            continue;
        // Remains empty for an entity of another type, a block without the tag or a blank
        // attribute, and such entities are skipped. The tag must match exactly, and the first
        // attribute that has it decides even if its text is blank.
        QString number;
        step([&] {
            if (blockMode) {
                if (entity->EntityName().compare(QStringLiteral("AcDbBlockReference"),
                                                 Qt::CaseInsensitive) != 0 ||
                    !entity->hasAttributes())
                    return;
                for (const CadEntityPtr &att : entity->GetAttributes()) {
                    if (att->TagString() == tag) {
                        number = att->TextString().trimmed();
                        break;
                    }
                }
            } else if (entity->EntityName().compare(QStringLiteral("AcDbText"),
                                                    Qt::CaseInsensitive) == 0) {
                number = entity->TextString();
            }
        });
        if (number.isEmpty())
            continue;
        // box[0] is stored as the minimum and box[1] as the maximum corner of the index row; point
        // is what the detail, the find groups and the map point receive.
        mACAD::Corner box[2];
        mACAD::Corner point;
        // A step that failed and was passed over leaves its values at 0.
        step([&] { entity->GetBoundingBox(box[0], box[1]); });
        step([&] { point = entity->InsertionPoint(); });
        // Checked again before recording, because a drawing left during the two steps above would
        // otherwise hand on zeros as coordinates.
        if (stopped())
            return;
        recordLabel(number, box, point, mode);
    }
    if (stopped())
        return;
    step([&] { doc->setActiveLayout(layout); });
}

void DwgBatch::ExtractAttribs(const QString &folder, const QString &file, const QString &tag,
                                   QString &notOpened)
{
    extractLabels(folder, file, tag, notOpened, LabelMode::Block);
}

void DwgBatch::ExtractText(const QString &folder, const QString &file, QString &notOpened)
{
    // The tag is empty because only block mode compares it.
    extractLabels(folder, file, QString(), notOpened, LabelMode::Text);
}

void DwgBatch::ExtractMText(const QString &folder, const QString &file, QString &notOpened)
{
    // Leaves the exploded copy open with activeDrawingExploded set; the next extractLabels call
    // clears the flag.
    extractLabels(folder, file, QString(), notOpened, LabelMode::MText);
}
