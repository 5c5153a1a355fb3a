#pragma once

#include "frmImEx.h"

#include "core/ErrPtnr.h"
#include "core/SedimoError.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"

#include <QHash>
#include <QString>

// What the merges of one member file share (frmImEx_mergerecords.cpp and the
// link and shape merges).

// The key form of an mGUID: the whole value in upper case, letter by letter
// (so no letter turns into two, as "ß" would in QString::toUpper).
inline QString mergeGuidKey(const QString &guid)
{
    QString key = guid;
    for (QChar &c : key)
        c = c.toUpper();
    return key;
}

// The staged row's mGUID as a key; "" when it is Null or empty, which
// matches no stored record.
inline QString stagedGuidKey(const Recordset &rsXML)
{
    if (!rsXML.hasField(QStringLiteral("mGUID")))
        return QString();
    return mergeGuidKey(rsXML.field(QStringLiteral("mGUID")).toString());
}

// The table as the schema defines it; a record table's first column is its
// id. A table the schema does not define is an invalid argument.
inline const Schema::Table &mergeTable(const QString &table)
{
    const Schema::Table *t = Schema::table(table);
    if (!t || t->columns.isEmpty())
        throw SedimoError::invalidArgument(QStringLiteral("frmImEx"));
    return *t;
}

// Per table (by its name in upper case): the record keys, and the empty
// recordset that new records are appended through, so that its statements
// are made once per member file.
struct frmImEx::MergeCache
{
    QHash<QString, QHash<QString, qint32>> keys;
    QHash<QString, Recordset> appendTargets;
};

// The time rule of the merges: true when the staged row is to be written
// over the stored one: a later one, an older one in overwrite mode 3 or on
// the administrator's answer in mode 0. Times that cannot be compared go to
// the error dialog of scope's procedure and write nothing.
bool stagedRowWins(ErrPtnr::Scope &scope, const QString &table, const Recordset &rsXML,
                   const Recordset &rsMDB);
