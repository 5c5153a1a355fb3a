#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The cycle check of an excavation's Harris matrix. Features joined by the
// equal-unit kind (402) are one unit; a relation whose kind lies under
// "Vorgänger" puts its related feature above the own one, one under
// "Nachfolger" below; other kinds add no order. Every set of units that lie
// above one another in a circle makes the matrix meaningless, and each such
// set is named once: every strongly connected set of several units, and
// every unit that lies above itself after merging.
class HarrisMatrix
{
public:
    struct Feature
    {
        qint32 id = 0;
        QString number;
        qint64 sort1 = 0;
        QString sort2;
        qint64 sort3 = 0;
    };
    struct Relation
    {
        qint32 own = 0;
        qint32 kind = 0;
        qint32 related = 0;
        qint32 parent = 0; // the kind's parent entry (949 "Vorgänger", 952 "Nachfolger", ...)
        QString kindText;
    };
    // One cycle: its features in sort order, its relations as
    // "12 liegt unter 15" in the order of their features, and the line that
    // reports it.
    struct Finding
    {
        QStringList features;
        QStringList relations;
        QString line;
    };

    // Reads the excavation's features, their relations and the related
    // features of other excavations once, and checks them.
    static QList<Finding> check(qint32 asgId);

    // The features of an excavation, in one statement; sort keys that are
    // Null read as 0 and "".
    static QList<Feature> readFeatures(qint32 asgId);
    // The features of the ids, whatever their excavation, a few hundred ids
    // to a statement; ids without feature are left out.
    static QList<Feature> readFeatures(const QList<qint32> &ids);
    // Gives each relation its kind's parent entry and text, from one read of
    // the relation kinds (0 and "" for a kind that is not one).
    static void nameKinds(QList<Relation> &relations);

    // The check on given features and relations; a relation naming a
    // feature not given is left out.
    static QList<Finding> findCycles(const QList<Feature> &features,
                                     const QList<Relation> &relations);
};
