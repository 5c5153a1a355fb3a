#pragma once

#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/StoredNumbers.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <unordered_map>

// The per-kind import of a surveyed point list: each routine walks the rows
// of one kind from the current row to the end, finds (or, with newObjects,
// creates) the record a row's point name designates, stores the surveyed
// outline or point as the record's shape and appends its messages to the
// import log. The coordinate-list import window owns one and forwards to it;
// it holds the window's state under the window's names.
//
// Rows: field 0 the point name, fields 1 to 3 easting, northing and height.
// Each object (a run of outline rows, or one point row) is written whole or
// not at all (a savepoint of its own, or of its batch of points; up to 500
// objects share a commit): a failure rolls back that object only, commits
// the ones before and goes to the error reporter, whose answer repeats the
// object, goes on with the next one or leaves the routine. Log lines of an
// object follow its commit.
class CoordListImport
{
public:
    // The window's state.
    qint32 importAsgID = 0;     // excavation of trenches, features, finds
    qint32 currentShapeID = 0;  // the shape getShapeID got last
    QString txtFileName;        // the point list's name, quoted in remarks
    QString txtFolder;          // the log is txtFolder + logFileName
    QString logFileName;
    bool newObjects = false;    // "Neue Objekte erzeugen"
    QString delPlanum;          // trench / area separator
    QString delimFnd;           // find / single-find separator
    QString delimBez;           // name pattern of point labels ("Bez-PktNr", ...)
    Recordset pointRecordset;   // the rows of the kind, on the first one

    // The object name of a point label by the name pattern delimBez; a
    // pattern whose part is missing goes to the error reporter and gives "".
    QString checkBez(const QString &label);
    // The shape of a record (a new one for outline kinds below 6, the
    // owner's existing one for point kinds) into currentShapeID; true when
    // an id was got. Database errors are thrown.
    bool getShapeID(qint32 fndStID, qint32 bezID, qint32 art, const QString &name,
                    qint32 colour);

    void importAsgPoly();
    void importAsgPoint();
    void importSchnittPoly();
    void importPlanumPoly();
    void importBfnPoly();
    void importBfnPoint();
    void importFndPoint();
    void importEFndPoint(qint16 kind);

    // Appends one line to the import log.
    void writeLog(const QString &line) const;

private:
    struct Vertex
    {
        double x = 0, y = 0, z = 0;
    };
    using ObjectWriter = std::function<void(QStringList &log)>;

    QString objectName(); // of the current row, checkBez'd once per row
    Vertex vertex() const; // of the current row
    // The rows from the current one that carry name; the rows stand after them.
    QList<Vertex> outlineRun(const QString &name);

    // Runs write for one object inside one transaction and then logs the
    // lines it gave. A failure rolls the object back and asks the error
    // reporter: repeat, go on (the object is logged with failLine) or leave
    // (false).
    bool runObject(const QString &routine, const QString &failLine, const ObjectWriter &write);
    // Commits the objects written since the last commit and logs their
    // lines; false (reported) when the commit failed.
    bool flushBatch(const QString &routine);
    // Runs a pass; a failed key read goes to the error reporter, and the
    // pass's last objects are committed at its end.
    void runRoutine(const QString &routine, const std::function<void()> &body);
    void importAsgPolyPass();
    void importAsgPointPass();
    void importSchnittPolyPass();
    void importPlanumPolyPass();
    void importBfnPolyPass();
    void importBfnPointPass();
    void importFndPointPass();
    void importEFndPointPass(qint16 kind);

    std::unique_ptr<Transaction> m_batch;
    QStringList m_batchLog;
    int m_batchObjects = 0;

    // Points on records that exist are written together, a few hundred in a
    // few statements, under one savepoint; a batch that fails, or one whose
    // geometry a record did not get, is rolled back and written again one
    // object at a time, which meets the failure where it lies. Lines logged
    // between them keep their place.
    struct QueuedPoint
    {
        bool object = false;
        QString line; // the object's line once written, or a line between objects
        long row = 0; // the object's row, where a routine left at it stands
        qint32 fndStID = 0;
        qint32 bezID = 0;
        QString label;
        Vertex v;
        std::function<void(qint32 id, const Vertex &v)> coords;
        QString failLine;
        ObjectWriter write; // the object alone
    };
    QList<QueuedPoint> m_points;
    QString m_pointRoutine;
    qint32 m_pointArt = 0;
    qint32 m_pointColour = 0;
    bool m_left = false; // a batch written again ended in leaving the routine
    // Queues the point of the current row; false when the routine is left.
    bool queuePoint(const QString &routine, qint32 art, qint32 colour, QueuedPoint point);
    // Writes the queued points; false when the routine is left.
    bool flushPoints();
    // The batch's statements; false when a point's geometry or vertex was
    // not stored.
    bool writePoints(const QList<QueuedPoint> &points);

    // Finds a record in a key map or creates it (newObjects on and a
    // non-empty number); a created record enters the map once its object
    // is committed. 0 when neither; *isCreated tells a new record.
    qint32 findOrCreate(StoredNumbers &map, const QString &number, const QString &insert,
                        const QVariantList &binds, bool *isCreated);
    void committed();

    // The shape and vertices of an outline, measured; false when no shape.
    bool writeOutline(qint32 fndStID, qint32 bezID, qint32 art, const QString &name,
                      qint32 colour, const QList<Vertex> &run);
    // The point shape with the row's vertex; false when no shape.
    bool writePoint(qint32 fndStID, qint32 bezID, qint32 art, const QString &name,
                    qint32 colour, const Vertex &v);

    // A kind whose object name is one record: an excavation, a trench, a
    // feature or a find group.
    struct Kind
    {
        QString routine;
        QString prefix;   // of the log lines ("Maßnahme", "Schnitt", ...)
        qint32 art = 0;
        qint32 colour = 0;
        bool excavation = false;
        QString insert;   // the new record; its first value is the name
        QVariantList binds; // the values after the name
        bool sorted = false; // Sort1 to Sort3 follow
        // For point kinds: the record's coordinates, written in the object.
        std::function<void(qint32 id, const Vertex &v)> coords;
    };
    // Outline kinds (ShapeArt below 6) take runs of rows, point kinds rows.
    void importRecords(const Kind &k);
    Kind excavationKind(const QString &routine, qint32 art, qint32 colour) const;
    QVariantList insertValues(const Kind &k, const QString &name) const;
    // False when the row cannot be an object (logged, rows moved on).
    bool takeRow(const Kind &k, const QString &name);

    // A line of the pass, in the order of the rows.
    void logLine(const QString &line);
    QString remark() const;
    void readKeys(const QString &sql, const QVariantList &binds);
    void readChildren(const QString &sql);
    void readEFndGroups();

    QHash<long, QString> m_names; // object names of the pass by row position
    struct Pending
    {
        StoredNumbers *map;
        QString number;
        qint32 id;
    };
    QList<Pending> m_pending;
    StoredNumbers m_keys;                                // the records of the pass
    std::unordered_map<qint32, StoredNumbers> m_children; // plana or single finds by parent
    StoredNumbers m_efndGroups; // single-find number -> group of its first single find
};
