#pragma once

#include "frmImEx.h"

#include <QHash>
#include <QString>

// A member file of a run, the table it goes into and the switch it waits
// for (nullptr: always).
struct frmImEx::MemberTable
{
    QString member;
    QString table;
    bool (*enabled)() = nullptr;

    bool isOn() const { return enabled == nullptr || enabled(); }
};

// The member files of the data run in the order they are imported, parents
// before the rows that point to them; "Protokoll.xml" comes last and only
// when the user wants it (frmImEx_runs.cpp).
const QList<frmImEx::MemberTable> &dataRunMembers();
// The find-spot run's members: its find spots and the geometries.
const QList<frmImEx::MemberTable> &findSpotRunMembers();

// For every table whose staged ids were mapped: staged id -> local id. A
// reference holding a staged id that is no key of its table's map is left
// as it stands. complete is false when a member could not be read or saved:
// the run must then write nothing.
struct frmImEx::IdMaps
{
    QHash<QString, QHash<qint64, qint32>> tables;
    bool complete = true;

    // The local id a staged id of table maps to; the staged id itself when
    // it has none.
    qint64 local(const QString &table, qint64 staged) const
    {
        const auto t = tables.constFind(table);
        if (t == tables.constEnd())
            return staged;
        return t->value(staged, qint32(staged));
    }
};

// True for the tables the import merges by mGUID (record rows and
// geometries), false for the link, detail, relation and drawing tables and
// the audit log, whose rows the target numbers itself
// (frmImEx_importtable.cpp).
bool importMergesByGuid(const QString &table);

// Tests: the folder the burial run looks for its converter in ("": the
// program's own folder).
void setImportConverterFolder(const QString &folder);
