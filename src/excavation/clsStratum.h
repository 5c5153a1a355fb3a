#pragma once

#include "BfnNumbers.h"

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class QTextEdit;
class Recordset;

// Enters the stratigraphic relations of an export run, one at a time, into
// the per-feature stratum lists of tbStratum (earlier, contemporary, equal
// and later features) and reports each direct contradiction between two
// features as a line of the report box. One object serves one run: the keys
// of the relations it has tested are kept, so a relation is tested and
// reported once per run. An export run keeps the excavation's rows in
// memory (keepInMemory) and writes the changed ones back at its end; alone,
// the object reads both rows fresh for every relation and writes them back
// at once.
class clsStratum
{
public:
    // One feature's row as last loaded; the lists hold feature ids.
    struct stratus
    {
        qint32 ID = 0;
        QString Name;
        QList<qint32> Vor, Gleichzeitig, Gleich, Nach;
    };

    // report: where contradiction lines are inserted (at its cursor);
    // nullptr reports nothing.
    explicit clsStratum(QTextEdit *report = nullptr);
    ~clsStratum();
    clsStratum(const clsStratum &) = delete;
    clsStratum &operator=(const clsStratum &) = delete;

    bool initialize(qint32 Bfn1, qint32 Bfn2, qint32 Beziehung);
    // "" when entered without contradiction, "Fehler!" after one (entered
    // all the same), the self-relation message for a feature related to
    // itself (nothing entered).
    QString pruefeStratum();
    // The contradiction test of one relation: True when the own feature
    // stands in none of the related feature's lists that contradict the
    // relation. A key tested before answers False without a report.
    bool checkEinzelStratus(qint32 BfnID1, const QString &kurzBeziehung, qint32 BfnID2);
    // Takes the relation set by initialize out of both lists.
    QString deleteStratum();

    // Reads the stratum rows of the excavation's features once; from here on
    // every operation works on them in memory (a feature outside the
    // excavation is read when first needed) and report lines take their
    // numbers from numbers. The table sees the changes at writeBack.
    void keepInMemory(qint32 asgId, const BfnNumbers &numbers);
    // Writes the rows changed in memory since the last write, one statement
    // each, in the order they were first changed.
    void writeBack();

    qint32 BfnID1() const { return m_bfn1; }
    qint32 BfnID2() const { return m_bfn2; }
    qint32 BezID() const { return m_bez; }
    void setBfnID1(qint32 v) { m_bfn1 = v; }
    void setBfnID2(qint32 v) { m_bfn2 = v; }
    void setBezID(qint32 v) { m_bez = v; }
    QSet<QString> &callIDStack() { return m_callIDStack; }
    bool stratumOK() const { return m_stratumOK; }

    // Reads a stored list ("5,,7" -> [5, 7]); Null and "" give no items.
    static QList<qint32> parseList(const QString &stored);
    // The stored text of a list: ids other than 0 joined by ","; "" when none.
    static QString joinList(const QList<qint32> &ids);

    static const QString selfRelationMessage;

private:
    stratus fuelleStratum(qint32 Bfn);
    QString getBeziehung(qint32 StratBeziehung);
    // The names of the list columns, from the first set read.
    void noteListColumns(const Recordset &rs);
    // The row at the set's cursor.
    static stratus readStratus(const Recordset &rs);
    // Writes the row, or keeps it in memory for writeBack.
    void store(const stratus &s);
    // Throws when the feature has no stratum row to write into.
    void requireRow(const stratus &s) const;
    // Writes the four lists of the rows in one statement.
    void writeStrata(const QList<stratus> &rows);
    void report(const QString &line);
    // The test against the related stratum as loaded.
    bool checkAgainst(qint32 BfnID1, const QString &kurzBeziehung, qint32 BfnID2,
                      const stratus &related);

    QTextEdit *m_report = nullptr;
    qint32 m_bfn1 = 0, m_bfn2 = 0, m_bez = 0;
    bool m_stratumOK = false;
    QSet<QString> m_callIDStack;
    QHash<qint32, QString> m_parents; // kind -> parent text, read once per run
    QStringList m_listColumns;        // names of the columns at positions 3-6

    bool m_inMemory = false;
    QHash<qint32, stratus> m_rows; // in memory: the rows by feature id
    QList<qint32> m_changed;       // in memory: rows to write back, first change first
    QSet<qint32> m_isChanged;
    BfnNumbers m_numbers;
    // The report's lines as last read, to leave out repeats without reading
    // the whole report for every line; read again after anyone else changed
    // the report.
    QSet<QString> m_reportLines;
    bool m_reportLinesRead = false;
    bool m_reporting = false;
    QMetaObject::Connection m_reportWatch;
};
