#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class QTextEdit;

// Enters the stratigraphic relations of an export run, one at a time, into
// the per-feature stratum lists of tbStratum (earlier, contemporary, equal
// and later features) and reports each direct contradiction between two
// features as a line of the report box. One object serves one run: the keys
// of the relations it has tested are kept, so a relation is tested and
// reported once per run.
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
    void writeStratus(const stratus &s);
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
};
