/*
 * Turns the rows of a surveyed point list into excavation, trench, feature and find records with
 * their map shapes. An import routine runs its pass inside runRoutine, which first reads the
 * stored numbers into maps and then walks pointRecordset forward. New records and outlines go
 * through runObject, while points of known records are queued and written in groups by
 * flushPoints. Both work under savepoints of one shared transaction, m_batch, and their log lines
 * reach the file once flushBatch has committed it. importAsgID links the passes: an excavation
 * pass sets it, and the others read and file their records under it.
 */
#include "frmImportTxtFile_import.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_connection.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_sort.h"
#include "core/db/SqlDialect.h"
#include "core/db/mExportDB_sql.h"
#include "core/mStringFunctions.h"
#include "map/Module1_shapes.h"

#include <QDateTime>
#include <QSet>
#include <utility>

namespace {

const QString kModule = QStringLiteral("frmImportTxtFile");
// Checked after the count has grown, so a commit can cover more than 500 objects. With 499
// counted, a queued group of 250 raises the count to 749 before flushBatch runs.
constexpr int kObjectsPerCommit = 500;
// Points written together, in a few statements.
constexpr int kPointsPerWrite = 250;

// Throws when there is no connection, so callers need no null check. The local shared pointer ends
// with the call, so the returned reference does not itself keep the connection alive.
Connection &db()
{
    const std::shared_ptr<Connection> c = Module1::dbConnection();
    if (!c)
        throw SedimoError::invalidArgument(kModule);
    return *c;
}

QString notProcessed(const QString &prefix, const QString &name)
{
    return prefix + QStringLiteral(": ") + name + QString::fromUtf8(" nicht verabeitet!");
}

QString created(const QString &prefix, const QString &name)
{
    return prefix + QStringLiteral(": ") + name + QStringLiteral(" angelegt!");
}

// Yields SQL text rather than a value to bind: callers splice it into the statement after
// "LastChange = ", while the remaining values go through placeholders.
QString now()
{
    return mExportDB::getSQLDate(FieldValue(QDateTime::currentDateTime()));
}

} // namespace

// ---------------------------------------------------------------- services

QString CoordListImport::checkBez(const QString &label)
{
    struct Pattern
    {
        const char *name;
        const char *delimiter;
        bool bezFirst;
    };
    // The names are the settings compared with delimBez, and bezFirst picks the side of the
    // delimiter that holds the object's name. For the label "12-3", "Bez-PktNr" gives "12" and
    // "PktNr-Bez" gives "3".
    static const Pattern patterns[] = {
        {"Bez-PktNr", "-", true},  {"Bez.PktNr", ".", true},  {"Bez_PktNr", "_", true},
        {"PktNr-Bez", "-", false}, {"PktNr.Bez", ".", false}, {"PktNr_Bez", "_", false},
    };
    // Without a pattern the label is the name as it stands.
    if (delimBez.isEmpty())
        return label;
    for (const Pattern &p : patterns) {
        if (delimBez != QLatin1String(p.name))
            continue;
        const QStringList parts =
            mStringFunctions::splitToArray(label, QString::fromLatin1(p.delimiter));
        const int index = p.bezFirst ? 0 : 1;
        if (index < parts.size())
            return parts.at(index);
        // The label has no such part: reported, and the name stays empty.
        flushBatch(QStringLiteral("checkBez"));
        // Queued points and the open batch are dealt with before the error is raised, so the
        // report does not come up in the middle of a transaction.
        ErrPtnr::Scope scope(kModule, QStringLiteral("Function checkBez() s String"));
        scope.step([] { throw SedimoError::outOfRange(kModule); });
        return QString();
    }
    // A setting that matches no pattern gives an empty name, and takeRow logs such a row as not
    // processed.
    return QString();
}

bool CoordListImport::getShapeID(qint32 fndStID, qint32 bezID, qint32 art, const QString &name,
                                 qint32 colour)
{
    bool isNew = false;
    // The shape's id stays in currentShapeID, where writeOutline and writePoint pick it up for
    // their coordinates. The argument art < 6 separates the outline arts (2 to 5 in these passes)
    // from the point arts (7 to 10). An id of 0 means that there is no shape to write to.
    currentShapeID =
        Module1::getShapeIDForObject(fndStID, bezID, art, colour, name, 1, art < 6, isNew, 0);
    return currentShapeID != 0;
}

void CoordListImport::writeLog(const QString &line) const
{
    // Folder and name are joined without a separator, so txtFolder has to end with one.
    mStringFunctions::writeTextFile(line, txtFolder + logFileName, true);
}

// Keeps the log in row order by choosing one of three places. Behind queued points the line joins
// the queue, inside an open batch it waits for the commit, and otherwise it goes straight to the
// file.
void CoordListImport::logLine(const QString &line)
{
    // Behind the lines of objects not yet committed.
    if (!m_points.isEmpty()) {
        // Carries nothing but its line. queuePoint is what marks an entry as an object, so
        // flushPoints and writePoints can tell this one apart and write no shape for it.
        QueuedPoint between;
        between.line = line;
        m_points.append(between);
    } else if (m_batch)
        m_batchLog << line;
    else
        writeLog(line);
}

QString CoordListImport::remark() const
{
    return QStringLiteral("Importiert aus ") + txtFileName;
}

// ---------------------------------------------------------------- rows

QString CoordListImport::objectName()
{
    // Names are cached by row position because a row is asked for its name more than once:
    // outlineRun reads the row that ends a run, and the pass reads it again. Without the cache, a
    // label that checkBez cannot split would be reported each time. readKeys empties the cache,
    // since positions mean other rows in the next pass.
    const long pos = pointRecordset.absolutePosition();
    const auto it = m_names.constFind(pos);
    if (it != m_names.constEnd())
        return *it;
    const FieldValue f = pointRecordset.field(0);
    const QString name = checkBez(f.isNull() ? QString() : f.toString());
    m_names.insert(pos, name);
    return name;
}

CoordListImport::Vertex CoordListImport::vertex() const
{
    // The import columns have a fixed order: field 0 is the label that objectName reads, and
    // fields 1 to 3 are x, y and z.
    return {pointRecordset.field(1).toDouble(), pointRecordset.field(2).toDouble(),
            pointRecordset.field(3).toDouble()};
}

QList<CoordListImport::Vertex> CoordListImport::outlineRun(const QString &name)
{
    // Collects neighbouring rows of one name and leaves the cursor on the first row of the next
    // name, or at the end. Rows named A, A, A, B, A therefore give runs of 3, 1 and 1 vertices,
    // the last A being an outline of its own. The comparison is case-sensitive.
    QList<Vertex> run;
    while (!pointRecordset.isEOF() && objectName() == name) {
        run.append(vertex());
        pointRecordset.moveNext();
    }
    return run;
}

// ---------------------------------------------------------------- objects

bool CoordListImport::runObject(const QString &routine, const QString &failLine,
                                const ObjectWriter &write)
{
    // One turn is one attempt at the object, and Repeat starts another. The log list is made anew
    // inside the loop, so lines from a failed attempt are dropped along with its rolled-back
    // records. The writer must therefore be repeatable and must not move the cursor.
    for (;;) {
        QStringList log;
        try {
            // Objects share a transaction, each under a savepoint of its
            // own: a commit per object would cost more than the object.
            if (!m_batch)
                m_batch = std::make_unique<Transaction>(db());
            // Opened inside m_batch, this one is the savepoint. If write throws, it is destroyed
            // without a commit, which undoes this object and leaves the earlier ones in the batch.
            Transaction object(db());
            write(log);
            object.commit();
        } catch (const SedimoError &e) {
            // The ids noted by findOrCreate belong to rows that have just been rolled back. Left
            // in the list, they would be handed out again on a repeat.
            m_pending.clear();
            // The objects before are kept, and the transaction is closed
            // before the dialog shows: the file database would stay locked
            // while the user reads it.
            if (!flushBatch(routine))
                return false;
            // flushBatch has closed the batch by now, so a repeat opens a new one at the top of
            // the loop.
            ErrPtnr::setCurrentError(e);
            const qint16 answer = ErrPtnr::OnError(kModule, routine);
            if (answer == ErrPtnr::Repeat)
                continue;
            if (answer == ErrPtnr::End)
                ErrPtnr::endProgram();
            if (answer != ErrPtnr::Continue)
                return false;
            // Continue gives up this object alone: its failure is logged, and true tells the pass
            // to go on with the next one.
            logLine(failLine);
            return true;
        }
        // Comes after the savepoint's commit, so that the number maps take in ids of rows that
        // were kept.
        committed();
        m_batchLog += log;
        if (++m_batchObjects >= kObjectsPerCommit)
            return flushBatch(routine);
        return true;
    }
}

bool CoordListImport::flushBatch(const QString &routine)
{
    // Queued points belong to this batch and may even open it, so they are written before m_batch
    // is tested. flushPoints can itself reach the commit limit and call back here; the inner call
    // then commits, and this one finds no batch left.
    flushPoints();
    if (!m_batch)
        return true;
    // The lines are taken out before the commit and written to the file after it. When the commit
    // fails they are dropped, so the file does not report objects that were not stored.
    const QStringList log = std::exchange(m_batchLog, {});
    m_batchObjects = 0;
    try {
        m_batch->commit();
        m_batch.reset();
    } catch (const SedimoError &e) {
        // Released before the dialog, so that no transaction stays open while the user reads it.
        m_batch.reset();
        ErrPtnr::setCurrentError(e);
        if (ErrPtnr::OnError(kModule, routine) == ErrPtnr::End)
            ErrPtnr::endProgram();
        return false;
    }
    for (const QString &line : log)
        writeLog(line);
    return true;
}

void CoordListImport::runRoutine(const QString &routine, const std::function<void()> &body)
{
    // Set by flushPoints when the user gives up on a queued point, and cleared here so that an
    // earlier pass cannot stop this one.
    m_left = false;
    try {
        // The body may return with points still queued, so they are written here, after the pass's
        // own local variables are gone. Whatever a queued point needs must therefore be held by
        // the point itself.
        body();
        flushPoints();
    } catch (const SedimoError &e) {
        // A key read that failed: nothing of the pass was written yet.
        m_points.clear();
        m_batch.reset();
        m_batchLog.clear();
        m_batchObjects = 0;
        ErrPtnr::setCurrentError(e);
        if (ErrPtnr::OnError(kModule, routine) == ErrPtnr::End)
            ErrPtnr::endProgram();
        return;
    }
    // Commits the last batch, which has not reached the limit. With 1200 objects written singly,
    // runObject commits after 500 and 1000, and the remaining 200 are committed here.
    flushBatch(routine);
}

// Looks up a number among the stored ones, then among those made by the object in progress, and
// inserts a record last. Returns 0 when nothing was found and new objects are switched off, the
// number is empty or the insert did not add one row. isCreated is true just for a fresh insert, so
// callers can log it.
qint32 CoordListImport::findOrCreate(StoredNumbers &map, const QString &number,
                                     const QString &insert, const QVariantList &binds,
                                     bool *isCreated)
{
    *isCreated = false;
    if (const qint32 id = map.id(number))
        return id;
    // The map is compared as well as the number, because the same number may stand on two levels.
    // For the area "1-1" the new trench "1" is pending in m_keys; without the map test, the lookup
    // of area "1" would return the trench's id.
    for (const Pending &p : std::as_const(m_pending))
        if (p.map == &map && p.number.compare(number, Qt::CaseInsensitive) == 0)
            return p.id;
    if (!newObjects || number.isEmpty())
        return 0;
    Connection &c = db();
    if (c.execute(insert, binds) != 1)
        return 0;
    const qint32 id = c.lastInsertId().toInt();
    if (id == 0)
        return 0;
    // Holds the address of the map, so that map has to stay in place until committed() or a
    // clearing of the list. The number enters the map only after the savepoint is committed.
    m_pending.append({&map, number, id});
    *isCreated = true;
    return id;
}

void CoordListImport::committed()
{
    for (const Pending &p : std::as_const(m_pending))
        p.map->add(p.number, p.id);
    m_pending.clear();
}

bool CoordListImport::writeOutline(qint32 fndStID, qint32 bezID, qint32 art,
                                   const QString &name, qint32 colour, const QList<Vertex> &run)
{
    // The two kinds of failure differ. False lets the caller log the object as not processed, and
    // its savepoint is still committed, so a record made just before stays. The exception thrown
    // when the vertices are not stored rolls the whole object back.
    if (!getShapeID(fndStID, bezID, art, name, colour))
        return false;
    // An outline's shape is always a new one, without vertices: its run
    // becomes vertices 1..n in a few statements, and it is measured once
    // over all of them, as a vertex-by-vertex append would leave it.
    QList<double> xyz;
    // Three numbers per vertex in the order x, y, z, so a run of 4 vertices becomes a list of 12.
    xyz.reserve(run.size() * 3);
    for (const Vertex &v : run)
        xyz << v.x << v.y << v.z;
    if (!Module1::addShapeKoords(currentShapeID, xyz))
        throw SedimoError(3021, QStringLiteral("Der Punkt wurde nicht gespeichert."));
    return true;
}

bool CoordListImport::writePoint(qint32 fndStID, qint32 bezID, qint32 art, const QString &name,
                                 qint32 colour, const Vertex &v)
{
    if (!getShapeID(fndStID, bezID, art, name, colour))
        return false;
    if (!Module1::addShapeKoord(currentShapeID, v.x, v.y, v.z))
        throw SedimoError(3021, QStringLiteral("Der Punkt wurde nicht gespeichert."));
    return true;
}

bool CoordListImport::queuePoint(const QString &routine, qint32 art, qint32 colour,
                                 QueuedPoint point)
{
    // writePoints builds a group with one art and one colour, and the routine is named in error
    // reports, so a change in one of them closes the group. So does a full queue, where log lines
    // count too: with 250 entries waiting, the next point first writes those. False means that the
    // user left; the new point is then dropped and the pass must return.
    if (!m_points.isEmpty() && (m_points.size() >= kPointsPerWrite || art != m_pointArt ||
                                colour != m_pointColour || routine != m_pointRoutine) &&
        !flushPoints())
        return false;
    m_pointRoutine = routine;
    m_pointArt = art;
    m_pointColour = colour;
    point.object = true;
    // Remembered because the cursor has moved on by the time the group is written; flushPoints
    // uses it to return to the point that failed.
    point.row = pointRecordset.absolutePosition();
    m_points.append(std::move(point));
    return true;
}

bool CoordListImport::flushPoints()
{
    if (m_points.isEmpty())
        return true;
    // The queue is emptied before anything is written. Otherwise logLine would append to it again
    // instead of to the batch's log, and a flushBatch called from runObject would start writing
    // the same points a second time.
    const QList<QueuedPoint> points = std::exchange(m_points, {});
    bool written = false;
    try {
        if (!m_batch)
            m_batch = std::make_unique<Transaction>(db());
        // The whole group has one savepoint. If writePoints returns false or throws, it ends
        // without a commit and the group is undone, so that the single writes below start from the
        // former state.
        Transaction batch(db());
        written = writePoints(points);
        if (written)
            batch.commit();
    } catch (const SedimoError &) {
        // Met again, and reported, where the object-by-object write meets it.
        written = false;
    }
    if (written) {
        for (const QueuedPoint &p : points) {
            m_batchLog << p.line;
            if (p.object)
                ++m_batchObjects;
        }
        // True while the batch is below its limit; otherwise the result of the commit decides
        // whether the pass goes on.
        return m_batchObjects < kObjectsPerCommit || flushBatch(m_pointRoutine);
    }
    // The group could not be written as a whole, so its points are written one by one in row
    // order. A point that fails then costs just itself, and the user is asked about that point.
    for (const QueuedPoint &p : points) {
        if (!p.object) {
            logLine(p.line);
        } else if (!runObject(m_pointRoutine, p.failLine, p.write)) {
            // The routine stops at the row of the object it left at.
            m_left = true;
            // Later points of the group are left unwritten. m_left ends the loops of the passes,
            // and the cursor stands on the row that could not be imported.
            pointRecordset.setAbsolutePosition(p.row);
            return false;
        }
    }
    return true;
}

bool CoordListImport::writePoints(const QList<QueuedPoint> &points)
{
    // The record ids without repeats, in order of first appearance: points for the records 7, 8, 7
    // give the list 7, 8.
    QList<qint32> records;
    QSet<qint32> seen;
    for (const QueuedPoint &p : points) {
        if (p.object && !seen.contains(p.bezID)) {
            seen.insert(p.bezID);
            records.append(p.bezID);
        }
    }
    Module1::PointShapes shapes(m_pointArt, m_pointColour, records);
    // Returning false is no error here; it makes flushPoints undo the group and write it point by
    // point.
    if (shapes.hasUnfinishedRows())
        return false;
    for (const QueuedPoint &p : points)
        if (p.object)
            shapes.place(p.fndStID, p.bezID, p.label, p.v.x, p.v.y, p.v.z);
    // The placed points have to be written out before their shapes are looked up and the vertices
    // are counted in the table.
    shapes.flush();
    // Each record's geometry holds its one vertex, or the batch is written
    // again object by object.
    QVariantList shapeIDs;
    QSet<qint32> counted;
    qint32 last = 0;
    for (const QueuedPoint &p : points) {
        if (!p.object)
            continue;
        last = shapes.shapeOf(p.fndStID, p.bezID);
        if (last == 0)
            return false;
        // Two rows for one record share a shape, which must be counted once. Points for the
        // records 7, 8, 7 give two shapes, so the count below has to be 2; with another total the
        // group is refused.
        if (!counted.contains(last)) {
            counted.insert(last);
            shapeIDs.append(last);
        }
    }
    qint64 vertices = 0;
    // The ids are split into chunks for the IN lists, and the counts of the chunks are added up.
    for (const SqlDialect::InChunk &chunk : SqlDialect::inChunks(shapeIDs))
        vertices += db().query(QStringLiteral("SELECT COUNT(*) FROM tbShapeKoordinaten WHERE "
                                              "ShapeID IN ") +
                                   chunk.placeholders,
                               chunk.values)
                        .field(0)
                        .toLongLong();
    if (vertices != shapeIDs.size())
        return false;
    // Runs after the check, in row order, so for a record that occurs twice the coordinates of its
    // later row are the ones that remain.
    for (const QueuedPoint &p : points)
        if (p.object && p.coords)
            p.coords(p.bezID, p.v);
    // Leaves the same state as single writes would: the shape of the last point is the current
    // one.
    currentShapeID = last;
    return true;
}

// ---------------------------------------------------------------- key reads

void CoordListImport::readKeys(const QString &sql, const QVariantList &binds)
{
    // Clears what the previous pass left, including the child maps and the single find groups. It
    // therefore has to run before readChildren and readEFndGroups, or it would discard what they
    // read. The statement must return the number first and the id second.
    m_names.clear();
    m_pending.clear();
    m_children.clear();
    m_efndGroups = StoredNumbers();
    Recordset rs = db().query(sql, binds);
    m_keys = StoredNumbers(rs);
    rs.close();
}

// Rows (number, id, parent id) into the maps of their parents.
void CoordListImport::readChildren(const QString &sql)
{
    // Restricted to the current excavation by the one bound value. Rows without a number are
    // passed over, since a name in the list could not designate them.
    Recordset rs = db().query(sql, {importAsgID});
    for (; !rs.isEOF(); rs.moveNext())
        if (!rs.field(0).isNull())
            m_children[qint32(rs.field(2).toLongLong())].add(rs.field(0).toString(),
                                                             qint32(rs.field(1).toLongLong()));
    rs.close();
}

void CoordListImport::readEFndGroups()
{
    // Maps the number of a single find to the id of its group, not to its own id.
    // importEFndPointPass uses that group to pick the child map in which the find's id stands.
    Recordset rs = db().query(
        QStringLiteral("SELECT tbEFund.FndNr, tbFundGrp.FndGrpID FROM tbFundGrp INNER JOIN "
                       "tbEFund ON tbEFund.FndGrpNr = tbFundGrp.FndGrpID WHERE "
                       "tbFundGrp.FndAsgNr = ? ORDER BY tbFundGrp.FndGrpID, tbEFund.FndID"),
        {importAsgID});
    m_efndGroups = StoredNumbers(rs);
    rs.close();
}

// ---------------------------------------------------------------- one-record kinds

QVariantList CoordListImport::insertValues(const Kind &k, const QString &name) const
{
    // The order must match the placeholders of k.insert: name, the kind's own values, then the
    // sort keys. For a trench that makes 1 + 2 + 3 = 6 values for the six placeholders of
    // kTrenchInsert.
    QVariantList v{name};
    v += k.binds;
    if (k.sorted)
        v += Navigation::sortKeyValues(name);
    return v;
}

bool CoordListImport::takeRow(const Kind &k, const QString &name)
{
    // An empty name designates no record, and trenches, features and finds
    // are never made outside an excavation.
    const bool usable = !name.isEmpty() && (k.excavation || importAsgID != 0) &&
                        (newObjects || m_keys.id(name) != 0);
    // A refused row is logged and skipped here, so the caller merely continues its loop. Rows are
    // refused singly, even for outlines: an unknown outline of five rows leaves five lines in the
    // log.
    if (!usable) {
        logLine(notProcessed(k.prefix, name));
        pointRecordset.moveNext();
    }
    return usable;
}

void CoordListImport::importRecords(const Kind &k)
{
    // Arts 2, 3 and 5 reach this loop as outlines and take a run of rows; 7, 8 and 9 are points
    // and take one row per object.
    const bool outline = k.art < 6;
    const QString what = QString::fromUtf8(outline ? "Flächenkoordinaten für " : "Punktkoordinaten für ");
    // A copy shared with the queued writers. Points still waiting at the end of the pass are
    // written by runRoutine, when the Kind that the pass built no longer exists.
    const auto kind = std::make_shared<const Kind>(k);
    while (!pointRecordset.isEOF() && !m_left) {
        const QString name = objectName();
        if (!takeRow(k, name))
            continue;
        const Vertex v = vertex();
        const qint32 known = m_keys.id(name);
        // Only points whose record id is already known can wait in the queue. A new record must
        // first be inserted to get its id, and an excavation changes importAsgID for what follows,
        // so both are written at once below.
        if (!outline && !k.excavation && known != 0) {
            // The point of a record that exists, written with its neighbours.
            QueuedPoint p;
            p.line = what + k.prefix + QStringLiteral(": ") + name + QStringLiteral(" importiert!");
            p.fndStID = importAsgID;
            p.bezID = known;
            p.label = name;
            p.v = v;
            p.coords = k.coords;
            p.failLine = notProcessed(k.prefix, name);
            p.write = [this, kind, p](QStringList &log) {
                if (!writePoint(p.fndStID, p.bezID, kind->art, p.label, kind->colour, p.v)) {
                    log << p.failLine;
                    return;
                }
                log << p.line;
                if (p.coords)
                    p.coords(p.bezID, p.v);
            };
            if (!queuePoint(k.routine, k.art, k.colour, std::move(p)))
                return;
            pointRecordset.moveNext();
            continue;
        }
        // Points queued from earlier rows go first, which keeps writes and log in the order of the
        // list.
        if (!flushPoints())
            return;
        // An outline is the run of rows of its name; a point is one row.
        const QList<Vertex> run = outline ? outlineRun(name) : QList<Vertex>{v};
        // Set inside the writer and read after it. The writer resets it because a repeated attempt
        // must not inherit the id of a failed one.
        qint32 scope = 0;
        const bool goOn = runObject(k.routine, notProcessed(k.prefix, name), [&](QStringList &log) {
            scope = 0;
            bool isNew = false;
            const qint32 id = findOrCreate(m_keys, name, k.insert, insertValues(k, name), &isNew);
            if (isNew)
                log << created(k.prefix, name);
            // An excavation's shape belongs to the excavation itself; other shapes belong to the
            // one being imported into.
            const qint32 fndSt = k.excavation ? id : importAsgID;
            const bool shaped =
                id != 0 && (outline ? writeOutline(fndSt, id, k.art, name, k.colour, run)
                                    : writePoint(fndSt, id, k.art, name, k.colour, v));
            if (!shaped) {
                log << notProcessed(k.prefix, name);
                return;
            }
            log << what + k.prefix + QStringLiteral(": ") + name + QStringLiteral(" importiert!");
            if (k.coords)
                k.coords(id, v);
            scope = id;
        });
        // The excavation just imported becomes the one that later passes file their records under.
        // With the excavations A and B in the list, B remains current at the end.
        if (k.excavation && scope != 0)
            importAsgID = scope;
        if (!goOn)
            return;
        // outlineRun has already moved the cursor past an outline's rows; a second step would skip
        // the first row of the next object.
        if (!outline)
            pointRecordset.moveNext();
    }
}

CoordListImport::Kind CoordListImport::excavationKind(const QString &routine, qint32 art,
                                                      qint32 colour) const
{
    const qint32 user = Navigation::aktUserID();
    Kind k;
    k.routine = routine;
    k.prefix = QString::fromUtf8("Maßnahme");
    k.art = art;
    k.colour = colour;
    k.excavation = true;
    k.insert = QStringLiteral("INSERT INTO tbAusgrab (AsgTxt, AsgArt, AsgBearbeiterIn, "
                              "AsgGrabungsart, AsgAenId, AsgBemerkung, AsgZeit) "
                              "VALUES (?, 1, ?, 0, ?, ?, 1)");
    // In the order of the placeholders after the name: the user twice, then the remark. No sort
    // keys follow, as this INSERT has no Sort columns.
    k.binds = {user, user, remark()};
    return k;
}

void CoordListImport::importAsgPoly()
{
    runRoutine(QStringLiteral("importAsgPoly"), [this] { importAsgPolyPass(); });
}

void CoordListImport::importAsgPolyPass()
{
    // Reads the excavations of the whole table, without the restriction to importAsgID that the
    // other kinds use.
    readKeys(QStringLiteral("SELECT AsgTxt, AsgID FROM tbAusgrab ORDER BY AsgID"), {});
    importRecords(excavationKind(QStringLiteral("importAsgPoly"), 2, Module1::colorAsgPoly()));
}

void CoordListImport::importAsgPoint()
{
    runRoutine(QStringLiteral("importAsgPoint"), [this] { importAsgPointPass(); });
}

void CoordListImport::importAsgPointPass()
{
    readKeys(QStringLiteral("SELECT AsgTxt, AsgID FROM tbAusgrab ORDER BY AsgID"), {});
    importRecords(excavationKind(QStringLiteral("importAsgPoint"), 7, Module1::colorAsgPoint()));
}

namespace {
// Shared by the trench and the area passes, so both must supply number, excavation, remark and
// three sort keys in this order.
const char *const kTrenchInsert = "INSERT INTO tbSchnitt (SchnittNr, SchnittAsgNr, "
                                  "SchnittBemerkung, Sort1, Sort2, Sort3) "
                                  "VALUES (?, ?, ?, ?, ?, ?)";
const char *const kTrenchKeys = "SELECT SchnittNr, SchnittID FROM tbSchnitt "
                                "WHERE SchnittAsgNr = ? ORDER BY SchnittID";
const char *const kFeatureKeys = "SELECT BfnNr, BfnID FROM tbBefund WHERE BfnAsgNr = ? "
                                 "ORDER BY BfnID";
const char *const kFindKeys = "SELECT FndNr, FndGrpID FROM tbFundGrp WHERE FndAsgNr = ? "
                              "ORDER BY FndGrpID";
const char *const kFindInsert = "INSERT INTO tbFundGrp (FndNr, FndAsgNr, FndMemo, "
                                "FndBearbeiter, Sort1, Sort2, Sort3) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?)";
} // namespace

void CoordListImport::importSchnittPoly()
{
    runRoutine(QStringLiteral("importSchnittPoly"), [this] { importSchnittPolyPass(); });
}

void CoordListImport::importSchnittPolyPass()
{
    // Uses the importAsgID of this moment. To file trenches under an excavation from the same
    // list, the excavation pass has to run before this one.
    readKeys(QString::fromLatin1(kTrenchKeys), {importAsgID});
    Kind k;
    k.routine = QStringLiteral("importSchnittPoly");
    k.prefix = QStringLiteral("Schnitt");
    k.art = 3;
    k.colour = Module1::colorSchnittPoly();
    k.insert = QString::fromLatin1(kTrenchInsert);
    k.binds = {importAsgID, remark()};
    k.sorted = true;
    importRecords(k);
}

namespace {
const char *const kFeatureInsert = "INSERT INTO tbBefund (BfnNr, BfnAsgNr, BfnMemo, "
                                   "BfnBearbeiterin, BfnAenID, BfnKurzansprache, "
                                   "BfnDatierung, Sort1, Sort2, Sort3) "
                                   "VALUES (?, ?, ?, ?, ?, 0, 0, ?, ?, ?)";
}

void CoordListImport::importBfnPoly()
{
    runRoutine(QStringLiteral("importBfnPoly"), [this] { importBfnPolyPass(); });
}

void CoordListImport::importBfnPolyPass()
{
    readKeys(QString::fromLatin1(kFeatureKeys), {importAsgID});
    const qint32 user = Navigation::aktUserID();
    Kind k;
    k.routine = QStringLiteral("importBfnPoly");
    k.prefix = QStringLiteral("Befund");
    k.art = 5;
    k.colour = Module1::colorBfnPoly();
    k.insert = QString::fromLatin1(kFeatureInsert);
    k.binds = {importAsgID, remark(), user, user};
    k.sorted = true;
    importRecords(k);
}

void CoordListImport::importBfnPoint()
{
    runRoutine(QStringLiteral("importBfnPoint"), [this] { importBfnPointPass(); });
}

void CoordListImport::importBfnPointPass()
{
    readKeys(QString::fromLatin1(kFeatureKeys), {importAsgID});
    const qint32 user = Navigation::aktUserID();
    Kind k;
    k.routine = QStringLiteral("importBfnPoint");
    k.prefix = QStringLiteral("Befund");
    k.art = 8;
    k.colour = Module1::colorBfnPoint();
    k.insert = QString::fromLatin1(kFeatureInsert);
    k.binds = {importAsgID, remark(), user, user};
    k.sorted = true;
    // Updates the feature's coordinate row and inserts one when no row was changed, so importing a
    // point again replaces the former values instead of adding a second row.
    k.coords = [](qint32 id, const Vertex &v) {
        Connection &c = db();
        qint64 changed = 0;
        try {
            // Its own savepoint: a refused update leaves the object's
            // transaction usable for the insert that replaces it.
            Transaction sp(c);
            changed = c.execute(QStringLiteral("UPDATE tbBefAngabe SET XKoord = ?, YKoord = ?, "
                                               "Hoehe = ?, GlobalLokal = 2, LastChange = ") +
                                    now() +
                                    QStringLiteral(" WHERE BfnID = ? AND BefAngabe = 961"),
                                {v.x, v.y, v.z, id});
            sp.commit();
        } catch (const SedimoError &e) {
            // A lost connection would fail the insert too, so it is passed on to the caller. Other
            // errors count as "nothing changed" and lead to the insert.
            if (e.dbFailure() == DbFailure::LostConnection)
                throw;
            changed = 0;
        }
        if (changed == 0)
            c.execute(QStringLiteral("INSERT INTO tbBefAngabe (BfnID, BefAngabe, XKoord, YKoord, "
                                     "Hoehe, GlobalLokal) VALUES (?, 961, ?, ?, ?, 2)"),
                      {id, v.x, v.y, v.z});
    };
    importRecords(k);
}

void CoordListImport::importFndPoint()
{
    runRoutine(QStringLiteral("importFndPoint"), [this] { importFndPointPass(); });
}

void CoordListImport::importFndPointPass()
{
    readKeys(QString::fromLatin1(kFindKeys), {importAsgID});
    const qint32 user = Navigation::aktUserID();
    Kind k;
    k.routine = QStringLiteral("importFndPoint");
    k.prefix = QStringLiteral("Fund");
    k.art = 9;
    k.colour = Module1::colorFndPoint();
    k.insert = QString::fromLatin1(kFindInsert);
    k.binds = {importAsgID, remark(), user};
    k.sorted = true;
    // The user's id is captured by value because the function is copied into queued points and may
    // run after this pass has returned. The coordinates go into the find's own row, so no insert
    // is needed.
    k.coords = [user](qint32 id, const Vertex &v) {
        db().execute(QStringLiteral("UPDATE tbFundGrp SET FndKoordRechts = ?, FndKoordHoch = ?, "
                                    "FndKoordHueNN = ?, LastChange = ") +
                         now() + QStringLiteral(", FndBearbeiter = ? WHERE FndGrpID = ?"),
                     {v.x, v.y, v.z, user, id});
    };
    importRecords(k);
}

// ---------------------------------------------------------------- two-part names

void CoordListImport::importPlanumPoly()
{
    runRoutine(QStringLiteral("importPlanumPoly"), [this] { importPlanumPolyPass(); });
}

void CoordListImport::importPlanumPolyPass()
{
    readKeys(QString::fromLatin1(kTrenchKeys), {importAsgID});
    readChildren(QStringLiteral("SELECT tbFlaeche.FlaecheNr, tbFlaeche.FlaecheID, "
                                "tbFlaeche.FlaecheSchnittNr FROM tbFlaeche INNER JOIN tbSchnitt "
                                "ON tbFlaeche.FlaecheSchnittNr = tbSchnitt.SchnittID WHERE "
                                "tbSchnitt.SchnittAsgNr = ? AND tbFlaeche.FlaecheArt = 1 "
                                "ORDER BY tbFlaeche.FlaecheID"));
    const QString area = Module1::ncFlaeche();
    while (!pointRecordset.isEOF()) {
        const QString name = objectName();
        const QStringList parts = mStringFunctions::splitToArray(name, delPlanum);
        // A name that does not split in two ends the whole pass, as the delimiter setting may not
        // fit the list. Objects written before are committed first. An empty name is let through
        // and logged below as a single unprocessed row.
        if (!name.isEmpty() && parts.size() != 2) {
            flushBatch(QStringLiteral("importPlanumPoly"));
            DialogService::msgBox(
                QStringLiteral("Die Bezeichnungen für ") + Module1::ncSchnitt() +
                    QStringLiteral(" und ") + area +
                    QStringLiteral(" konnten nicht getrennt werden.\r\n") +
                    QString::fromUtf8("Überprüfen Sie das Trennzeichen für ") + area +
                    QStringLiteral(" und die Namensspalte der Textdatei."),
                MsgStyle::OKOnly | MsgStyle::Exclamation, QStringLiteral("Achtung"));
            return;
        }
        const QString trench = parts.value(0);
        const QString nr = parts.value(1);
        // The label is joined with "-" whatever delimiter the list uses: with "/" set, "3/1" is
        // stored and logged as "3-1".
        const QString label = name.isEmpty() ? name : trench + QLatin1Char('-') + nr;
        const qint32 known = m_keys.id(trench);
        // Looked up with find, because indexing would add an empty map for an unknown trench.
        const auto children = m_children.find(known);
        const bool found = known != 0 && children != m_children.end() && children->second.id(nr);
        if (trench.isEmpty() || nr.isEmpty() || importAsgID == 0 || (!newObjects && !found)) {
            logLine(notProcessed(area, label));
            pointRecordset.moveNext();
            continue;
        }
        const QList<Vertex> run = outlineRun(name);
        const bool goOn =
            runObject(QStringLiteral("importPlanumPoly"), notProcessed(area, label),
                      [&](QStringList &log) {
                          bool isNew = false;
                          // Trench and area are written in one object, so an exception while
                          // writing the area also takes back a trench made for it.
                          QVariantList t{trench, importAsgID, remark()};
                          t += Navigation::sortKeyValues(trench);
                          const qint32 trenchID = findOrCreate(
                              m_keys, trench, QString::fromLatin1(kTrenchInsert), t, &isNew);
                          if (isNew)
                              log << created(QStringLiteral("Schnitt"), trench);
                          if (trenchID == 0) {
                              log << notProcessed(area, label);
                              return;
                          }
                          QVariantList a{nr, trenchID, remark()};
                          a += Navigation::sortKeyValues(nr);
                          // Here indexing is wanted: a trench that has just been made has no child
                          // map yet, and this creates it.
                          const qint32 areaID = findOrCreate(
                              m_children[trenchID], nr,
                              QStringLiteral("INSERT INTO tbFlaeche (FlaecheNr, FlaecheSchnittNr, "
                                             "FlaecheBemerkung, FlaecheArt, Sort1, Sort2, Sort3) "
                                             "VALUES (?, ?, ?, 1, ?, ?, ?)"),
                              a, &isNew);
                          if (isNew)
                              log << created(area, label);
                          if (areaID == 0 || !writeOutline(importAsgID, areaID, 4, label,
                                                           Module1::colorPlanumPoly(), run)) {
                              log << notProcessed(area, label);
                              return;
                          }
                          log << QString::fromUtf8("Flächenkoordinaten für ") + area +
                                     QStringLiteral(": ") + label + QStringLiteral(" importiert!");
                      });
        if (!goOn)
            return;
    }
}

void CoordListImport::importEFndPoint(qint16 kind)
{
    runRoutine(QStringLiteral("importEFndPoint"), [this, kind] { importEFndPointPass(kind); });
}

void CoordListImport::importEFndPointPass(qint16 kind)
{
    readKeys(QString::fromLatin1(kFindKeys), {importAsgID});
    readChildren(QStringLiteral("SELECT tbEFund.FndNr, tbEFund.FndID, tbEFund.FndGrpNr FROM "
                                "tbEFund INNER JOIN tbFundGrp ON tbEFund.FndGrpNr = "
                                "tbFundGrp.FndGrpID WHERE tbFundGrp.FndAsgNr = ? "
                                "ORDER BY tbEFund.FndID"));
    const bool mode4 = Module1::isMode4();
    if (mode4)
        readEFndGroups();
    const qint32 user = Navigation::aktUserID();
    // Derived from kind in steps of ten, with the offset held between 0 and 5: kind 7 gives 100,
    // kind 9 gives 120, and kinds from 12 on give 150. The value is used only for single finds
    // made in this pass.
    const qint32 material = 100 + 10 * qBound<qint32>(0, kind - 7, 5);
    const QString single = QStringLiteral("Einzelfund");
    const auto coords = [user](qint32 findID, const Vertex &v) {
        db().execute(QStringLiteral("UPDATE tbEFund SET FndKoordRechts = ?, FndKoordHoch = ?, "
                                    "FndKoordHueNN = ?, LastChange = ") +
                         now() + QStringLiteral(", FndAenID = ? WHERE FndID = ?"),
                     {v.x, v.y, v.z, user, findID});
    };
    // The point of a single find: alone, or queued with its neighbours.
    const auto findPoint = [&](qint32 findID, const QString &label, const Vertex &v) {
        QueuedPoint p;
        p.line = QString::fromUtf8("Punktkoordinaten für Einzelfund: ") + label +
                 QStringLiteral(" importiert!");
        p.fndStID = importAsgID;
        p.bezID = findID;
        p.label = label;
        p.v = v;
        p.coords = coords;
        p.failLine = notProcessed(single, label);
        // The writer holds its own copy of the point, taken before write is assigned. It can
        // therefore run from the queue after this function and the pass have ended.
        p.write = [this, p](QStringList &log) {
            if (!writePoint(p.fndStID, p.bezID, 10, p.label, Module1::colorEFndPoint(), p.v)) {
                log << p.failLine;
                return;
            }
            log << p.line;
            p.coords(p.bezID, p.v);
        };
        return p;
    };
    // For a find made in the current object: writes at once into that object's log, under its
    // savepoint, instead of queueing.
    const auto writeFind = [&](QStringList &log, qint32 findID, const QString &label,
                               const Vertex &v) { findPoint(findID, label, v).write(log); };
    const auto queueFind = [&](qint32 findID, const QString &label, const Vertex &v) {
        return queuePoint(QStringLiteral("importEFndPoint"), 10, Module1::colorEFndPoint(),
                          findPoint(findID, label, v));
    };
    while (!pointRecordset.isEOF() && !m_left) {
        const QString name = objectName();
        const QStringList parts = mStringFunctions::splitToArray(name, delimFnd);
        const Vertex v = vertex();
        // A name without a delimiter leads to the find in two steps, first its group and then its
        // id within that group. Nothing is created on this path, even when new objects are
        // switched on, because the name does not tell the group.
        if (parts.size() == 1 && mode4) {
            // The single find by its own number, in the group that holds it.
            const qint32 group = m_efndGroups.id(name);
            const auto children = m_children.find(group);
            const qint32 findID =
                group != 0 && children != m_children.end() ? children->second.id(name) : 0;
            if (findID == 0 || importAsgID == 0)
                logLine(notProcessed(single, name));
            else if (!queueFind(findID, name, v))
                return;
            pointRecordset.moveNext();
            continue;
        }
        if (!name.isEmpty() && parts.size() != 2) {
            // Comes before the message: if the user leaves while the queued points are being
            // written, the pass ends without a second dialog.
            if (!flushPoints())
                return;
            flushBatch(QStringLiteral("importEFndPoint"));
            DialogService::msgBox(
                QStringLiteral("Die Fundnummer und die Einzelfundnummer konnten nicht getrennt "
                               "werden.\r\n") +
                    QString::fromUtf8("Überprüfen Sie das Trennzeichen für Funde und die "
                                      "Namensspalte der Textdatei."),
                MsgStyle::OKOnly | MsgStyle::Exclamation, QStringLiteral("Achtung"));
            return;
        }
        const QString find = parts.value(0);
        const QString nr = parts.value(1);
        const QString label = name.isEmpty() ? name : find + QLatin1Char('-') + nr;
        const qint32 known = m_keys.id(find);
        const auto children = m_children.find(known);
        const bool found = known != 0 && children != m_children.end() && children->second.id(nr);
        if (find.isEmpty() || nr.isEmpty() || importAsgID == 0 || (!newObjects && !found)) {
            logLine(notProcessed(single, label));
            pointRecordset.moveNext();
            continue;
        }
        // Both records exist, so just the point is missing and it can wait in the queue with its
        // neighbours.
        if (found) {
            if (!queueFind(children->second.id(nr), label, v))
                return;
            pointRecordset.moveNext();
            continue;
        }
        if (!flushPoints())
            return;
        const bool goOn = runObject(
            QStringLiteral("importEFndPoint"), notProcessed(single, label),
            [&](QStringList &log) {
                bool isNew = false;
                QVariantList g{find, importAsgID, remark(), user};
                g += Navigation::sortKeyValues(find);
                const qint32 groupID =
                    findOrCreate(m_keys, find, QString::fromLatin1(kFindInsert), g, &isNew);
                if (isNew)
                    log << created(QStringLiteral("Fund"), find);
                if (groupID == 0) {
                    log << notProcessed(single, label);
                    return;
                }
                // The order follows the INSERT: number, group, material, remark and the user
                // twice, then three sort keys, which makes nine values for nine placeholders.
                QVariantList e{nr, groupID, material, remark(), user, user};
                e += Navigation::sortKeyValues(nr);
                const qint32 findID = findOrCreate(
                    m_children[groupID], nr,
                    QStringLiteral("INSERT INTO tbEFund (FndNr, FndGrpNr, FndMaterial, FndMemo, "
                                   "FndBearbeiterin, FndAenID, FndMenge, Sort1, Sort2, Sort3) "
                                   "VALUES (?, ?, ?, ?, ?, ?, 1, ?, ?, ?)"),
                    e, &isNew);
                if (isNew) {
                    log << created(single, label);
                    // Lets a later row that names this find by its number alone reach its group.
                    // As a pending entry it is entered together with the new ids once the object
                    // is committed, and dropped if it fails.
                    m_pending.append({&m_efndGroups, nr, groupID});
                }
                if (findID == 0) {
                    log << notProcessed(single, label);
                    return;
                }
                writeFind(log, findID, label, v);
            });
        if (!goOn)
            return;
        // The cursor moves on after the object is done; when the user leaves, it stays on the row
        // concerned.
        pointRecordset.moveNext();
    }
}
