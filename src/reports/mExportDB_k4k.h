#pragma once

#include <QString>
#include <QtGlobal>

// The feature lists of the second list layout.
namespace mExportDB {

// The features of the excavation (0: all) as the second layout's feature
// list: per feature its own row, one row per trench (with each of its
// areas or profiles the feature lies in), complex, find group, photo and
// drawing, every row starting with the quoted feature number; no header.
// Interactive (empty path): the whole file on the clipboard too. See
// runK4KList for the run.
bool BfnToListK4K(qint32 &asgId, QString &startFolder, QString &path, QString &delimiter);

// The feature description sheet: one row per feature of the excavation (0:
// all) under a header of 17 titles, "Seite" n of "Anzahl" rows written. sql,
// when given, replaces the built-in query (same columns; it receives the
// built-in one when empty). See runK4KList for the run.
bool BfnDescToListK4K(qint32 &asgId, QString &sql, QString &startFolder, QString &path,
                      QString &delimiter);

// The feature complexes of the excavation (0: all) as the second layout's
// complex list: per complex its row, its photos and drawings, then per
// feature its rows (one per trench, with each of its areas or profiles the
// feature lies in) followed by the feature's photos and drawings; every row
// starts with the complex's leading number. Header: the nine column names.
// Interactive: the rows on the clipboard too.
bool KomplexToListK4K(qint32 &asgId, QString &startFolder, QString &path, QString &delimiter);

// The find groups of the excavation (0: all) as the second layout's find
// list: a row per find-ticket category with a quantity, then, after the
// group's last one, a row per single find of the group. Header: the eight
// column names. Interactive: the rows on the clipboard too.
bool FundToListK4K(qint32 &asgId, QString &startFolder, QString &path, QString &delimiter);

// The built-in queries, for the excavation (0: all).
QString bfnK4KSql(qint32 asgId);
QString bfnDescK4KSql(qint32 asgId);
QString komplexK4KSql(qint32 asgId);
QString fundK4KSql(qint32 asgId);

} // namespace mExportDB
