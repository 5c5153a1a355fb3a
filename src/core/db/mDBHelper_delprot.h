#pragma once

#include <QVariantList>
#include <QtGlobal>

class QString;
class Recordset;

// The deletion protocol: every record or link row deleted on the server
// database gets a row in tbStratDelProt, and the server synchronisation
// replays those rows on the local file database, so that it learns what was
// deleted on the server since it last took the server's data.
namespace mDBHelper {

// The database kind on which the protocol is written: the server (2,
// PostgreSQL). Tests set another kind (0) to run the writers on the file
// database.
int deleteProtocolKind();
void setDeleteProtocolKind(int kind);

// True when a deletion is to be recorded now: the extended mode is on, the
// database kind is the protocol's kind, and the logged-in user holds right 27
// ("Löschprotokoll schreiben") or is the administrator (user 1).
bool isDeleteProtocolOn();

// Records one deleted record or link row (table name, first and second id,
// the row's mGUID or "", first and second display name, third id). Does
// nothing while the protocol is off. The server synchronisation replays
// deletions from these rows, so a deletion must not stand without its row:
// a failing insert throws, and the caller runs it inside the deletion's
// transaction, which fails with it (nothing deleted).
void writeDeleteProtocol(const QString &ProtTable, qint32 BFN1ID, qint32 BFN2ID,
                         const QString &mGUID, const QString &BFN1NAME, const QString &BFN2NAME,
                         qint32 BEZUGID);

// Deletes a link row with one statement (values bound) together with its
// protocol row (table, first and second id, no mGUID, "-" as names) in one
// transaction. A failure of either is reported once, under the caller's
// module and procedure, and deletes nothing; false then.
bool deleteLinkWithProtocol(const QString &module, const QString &procedure,
                            const QString &ProtTable, qint32 BFN1ID, qint32 BFN2ID,
                            const QString &deleteSql, const QVariantList &binds);
// The same for a caller that stores it with more (a save): a failure is
// thrown to it, with nothing deleted, and no dialog is shown.
void deleteLinkWithProtocolOrThrow(const QString &ProtTable, qint32 BFN1ID, qint32 BFN2ID,
                                   const QString &deleteSql, const QVariantList &binds);

// Records a deleted stratigraphic relation (feature, related feature,
// relation kind) with the two feature numbers and the relation's text. Does
// nothing while the protocol is off; a failing insert throws, as above.
void writeStratDeleteProtocol(qint32 StratBfnID, qint32 StratBezugBfnID, qint32 StratAuswahlID);

// Replays protocol rows (the columns of tbStratDelProt, oldest first) from
// the current row to the end on the program's connection: each row deletes
// the link row it names, or the record with its id and mGUID together with
// the record's dependent rows. Rows of an unknown table are skipped; running
// the same rows again deletes nothing more.
void delAdmin(Recordset &rs);

} // namespace mDBHelper
