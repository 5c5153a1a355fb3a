#pragma once

#include "HarrisMatrix.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QtGlobal>

// The feature numbers that a run names many times (in a file's lists, in
// report lines), read a few statements at a time instead of one lookup per
// id. Answers as Navigation::bfnNrSuchen with kind 2 does: the number, or
// "0" for an id without feature. An id never read, and a feature read with
// an empty or Null number, are asked through that lookup itself, so they
// keep its answer and its error handling.
class BfnNumbers
{
public:
    // Features read elsewhere.
    void add(const QList<HarrisMatrix::Feature> &features);
    // Reads the ids not read yet; those without feature answer "0".
    void read(const QList<qint32> &ids);
    QString number(qint32 id) const;

private:
    bool isRead(qint32 id) const;

    QHash<qint32, QString> m_numbers;
    QSet<qint32> m_numberless; // read, with an empty or Null number
    QSet<qint32> m_absent;     // read, without feature
};
