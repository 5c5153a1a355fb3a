/*
 * Writes a protocol row for a deleted record or link row, and later replays such rows as DELETE
 * statements on the program's connection. The writers first ask isDeleteProtocolOn and then insert
 * into tbStratDelProt through protocolConnection, so that the row can share the deletion's
 * transaction. delAdmin goes the other way: it looks up the row's table name among the link kinds,
 * then among the record kinds, and builds its statements from what it finds. A new kind of
 * deletion therefore needs an entry in one of these two tables, or its rows are skipped on replay.
 */
#include "mDBHelper_delprot.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/Navigation_values.h"
#include "core/db/Module1_rights.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/db/SqlQuote.h"

#include <QString>
#include <QStringList>

namespace {

// Right 27, "Löschprotokoll schreiben".
constexpr qint32 kRightDeleteProtocol = 27;
// The user id that may write the protocol without holding right 27.
constexpr qint32 kAdministrator = 1;

// The kind lives in a function-local static handed out by reference, so the getter, the setter and
// isDeleteProtocolOn share one value. It starts at 2, and a change lasts until the next set or the
// end of the process.
int &protocolKind()
{
    static int kind = 2;
    return kind;
}

// Plain digits without group separators whatever the user's locale, so the text can go straight
// into a statement.
QString num(qint32 v)
{
    return QString::number(v);
}

// Qt tells a null QString from an empty one, and a null one is bound as SQL NULL. The name columns
// get an empty text instead.
QString textOrEmpty(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

// The protocol's row goes in on the connection of the deletion it records,
// inside that deletion's transaction; a failing insert throws, so that the
// deletion fails with it.
Connection &protocolConnection()
{
    // The local pointer ends with this function, so the reference relies on Module1 holding the
    // connection: use it at once and do not store it.
    const std::shared_ptr<Connection> c = Module1::dbConnection();
    if (!c)
        throw SedimoError(3704,
                          QStringLiteral("Der Vorgang ist für ein geschlossenes Objekt nicht "
                                         "zulässig."),
                          QStringLiteral("mDBHelper"));
    return *c;
}

// A protocol id as it goes into a link statement. An empty id leaves the
// statement without its value, so the SQL layer reports the statement
// instead of deleting by a guessed id; anything else must read as a whole
// number, or the replay's own error handling reports the row.
QString idText(const FieldValue &v)
{
    // A null id gives "WHERE BfnID =  AND SchnittID = 7", which is not valid SQL and so cannot
    // match a row. A stored 0 is a value and goes in as 0.
    if (v.isNull() || v.isEmpty() || v.toString().isEmpty())
        return QString();
    return num(v.toLong());
}

// "mGUID equals the protocol's mGUID": a LIKE without regard to case, the
// protocol value's wildcard characters taken as themselves, so that a
// protocol row from another database can never widen the match to rows of
// another mGUID.
QString guidMatches(const FieldValue &guid)
{
    return Navigation::sqlEqualsText(QStringLiteral("mGUID"),
                                     Module1::nzValue(guid, FieldValue(QString())).toString());
}

// A table whose rows are found by two or three ids of other records. The replay deletes such a row
// with the one statement given here and looks for no dependent rows.
struct LinkKind
{
    const char *table; // lower case, as the replay compares
    const char *sql;   // %1 first id, %2 second id, %3 third id
};

// The link rows: one statement each, built from the protocol row's ids.
// (tbMitarbeiterZuordnungN also matches the mGUID; see replayLink.)
const LinkKind kLinkKinds[] = {
    {"tbstrat", "DELETE FROM tbStrat WHERE StratBfnID = %1 AND  StratBezugBfnID = %2 AND  "
                "StratAuswahlID = %3"},
    {"tbfunddetails",
     "DELETE FROM tbFundDetails WHERE FndDetailFndID = %1 AND FndDetailAuswahlID = %2"},
    {"tbfndmasse", "DELETE FROM tbFndMasse WHERE FndMasseFndID = %1 AND MasseBezeichnungID = %2"},
    {"tbfundrestdetails",
     "DELETE FROM tbFundRestDetails WHERE FndDetailFndID = %1 AND FndDetailAuswahlID = %2"},
    {"tbfndzuordnung", "DELETE FROM tbFndZuordnung WHERE FndZuFndID1 = %1 AND FndZuFndID2 = %2"},
    {"tbschnittzuordnung", "DELETE FROM tbSchnittZuordnung WHERE BfnID = %1 AND SchnittID = %2"},
    {"tbschnittkomplexzo",
     "DELETE FROM tbSchnittKomplexZO WHERE SchnittID = %1 AND KomplexID = %2"},
    {"tbflaechenzuordnung", "DELETE FROM tbFlaechenZuordnung WHERE BfnID = %1 AND FlaecheID = %2"},
    {"tbbfnkomplexzuordnung",
     "DELETE FROM tbBfnKomplexzuordnung WHERE BfnID = %1 AND BfnKomplexID = %2"},
    {"tbbfnbaubezug", "DELETE FROM tbBfnBauBezug WHERE BfnID = %1 AND BauphaseID = %2"},
    {"tbmitarbeiterzuordnung", "DELETE FROM tbMitarbeiterZuordnung WHERE MAID = %1 AND AsgID = %2"},
    {"tbtagebuchmazuordnung",
     "DELETE FROM tbTagebuchMAZuordnung WHERE MAID = %1 AND TagebuchID = %2"},
    {"tbquellenbezug", "DELETE FROM tbQuellenbezug WHERE QuellenID = %1 AND BezugID = %2 AND  "
                       "QuellenBezugKategorie = %3"},
    {"tbmitarbeiterzuordnungn",
     "DELETE FROM tbMitarbeiterZuordnungN WHERE MAID = %1 AND AsgID = %2 AND "},
};

// A table whose rows have an id of their own. The replay deletes the record by idColumn and mGUID,
// then runs the dependent statements, which know the id alone.
struct RecordKind
{
    const char *table;    // lower case, as the replay compares
    const char *ownTable; // the record's table and id column
    const char *idColumn;
    // A function and not a fixed list, because mitarbeiterRows chooses its table by the database
    // that is open when the replay runs.
    QStringList (*dependents)(); // statements with %1 for the id, in order
};

// tbArchiv and tbQuellenbezug keep rows of several record kinds under one id column. The FndArt
// and category conditions hold the kinds apart: without them, deleting tbFundGrp 7 would also take
// the archive row of tbEFund 7, which has FndArt = 2.
QStringList fundGrpRows()
{
    return {QStringLiteral("DELETE FROM tbFndZettelMengen WHERE FundGrpID = %1"),
            QStringLiteral("DELETE FROM tbArchiv WHERE FndID = %1 AND FndArt = 1"),
            QStringLiteral(
                "DELETE FROM tbQuellenbezug WHERE BezugID = %1 AND QuellenBezugKategorie = 392")};
}

// tbFndZuordnung links two rows of tbEFund, and the deleted one may stand on either side, so both
// id columns are compared.
QStringList eFundRows()
{
    return {
        QStringLiteral("DELETE FROM tbArchiv WHERE FndID = %1 AND FndArt = 2"),
        QStringLiteral(
            "DELETE FROM tbQuellenbezug WHERE BezugID = %1 AND QuellenBezugKategorie = 395"),
        QStringLiteral("DELETE FROM tbFundDetails WHERE FndDetailFndID = %1"),
        QStringLiteral("DELETE FROM tbFndMasse WHERE FndMasseFndID = %1"),
        QStringLiteral("DELETE FROM tbFundRestDetails WHERE FndDetailFndID = %1"),
        QStringLiteral("DELETE FROM tbFndZuordnung WHERE FndZuFndID2 = %1 OR FndZuFndID1 = %1")};
}

// A relation in tbStrat names two rows of tbBefund. It goes when the deleted one is on either
// side, otherwise it would point to a record that is gone.
QStringList befundRows()
{
    return {QStringLiteral(
                "DELETE FROM tbQuellenbezug WHERE BezugID = %1 AND QuellenBezugKategorie = 391"),
            QStringLiteral("DELETE FROM tbBfnBauBezug WHERE BfnID = %1"),
            QStringLiteral("DELETE FROM tbSchnittZuordnung WHERE BfnID = %1"),
            QStringLiteral("DELETE FROM tbFlaechenZuordnung WHERE BfnID = %1"),
            QStringLiteral("DELETE FROM tbBfnKomplexzuordnung WHERE BfnID = %1"),
            QStringLiteral("DELETE FROM tbBefAngabe WHERE BfnID = %1"),
            QStringLiteral("DELETE FROM tbStrat WHERE StratBezugBfnID = %1 OR StratBfnID = %1")};
}

// For kinds whose own row is all there is to delete; the loop over the dependents then runs zero
// times.
QStringList noRows()
{
    return {};
}

QStringList schnittRows()
{
    return {QStringLiteral(
                "DELETE FROM tbQuellenbezug WHERE BezugID = %1 AND QuellenBezugKategorie = 394"),
            QStringLiteral("DELETE FROM tbSchnittZuordnung WHERE SchnittID = %1"),
            QStringLiteral("DELETE FROM tbSchnittKomplexZO WHERE SchnittID = %1")};
}

QStringList flaecheRows()
{
    return {QStringLiteral(
                "DELETE FROM tbQuellenbezug WHERE BezugID = %1 AND QuellenBezugKategorie = 396"),
            QStringLiteral("DELETE FROM tbFlaechenZuordnung WHERE FlaecheID = %1")};
}

// tbSchnittKomplexZO is cleared here by KomplexID and in schnittRows by SchnittID, so the link
// goes whichever of its two ends is deleted.
QStringList komplexRows()
{
    return {QStringLiteral(
                "DELETE FROM tbQuellenbezug WHERE BezugID = %1 AND QuellenBezugKategorie = 393"),
            QStringLiteral("DELETE FROM tbBfnKomplexzuordnung WHERE BfnKomplexID = %1"),
            QStringLiteral("DELETE FROM tbSchnittKomplexZO WHERE KomplexID = %1")};
}

QStringList bauphaseRows()
{
    return {QStringLiteral(
                "DELETE FROM tbQuellenbezug WHERE BezugID = %1 AND QuellenBezugKategorie = 397"),
            QStringLiteral("DELETE FROM tbBfnBauBezug WHERE BauphaseID = %1")};
}

// The staff assignment lives in the dated table where the database has it.
QStringList mitarbeiterRows()
{
    return {Module1::hasMAZuordnungN()
                ? QStringLiteral("DELETE FROM tbMitarbeiterZuordnungN WHERE MAID = %1")
                : QStringLiteral("DELETE FROM tbMitarbeiterZuordnung WHERE MAID = %1"),
            QStringLiteral("DELETE FROM tbTagebuchMAZuordnung WHERE MAID = %1")};
}

QStringList tagebuchRows()
{
    return {QStringLiteral("DELETE FROM tbTagebuchMAZuordnung WHERE TagebuchID = %1")};
}

// Seen from the source, no category is needed: its references go whatever kind of record they
// point to.
QStringList quelleRows()
{
    return {QStringLiteral("DELETE FROM tbQuellenbezug WHERE QuellenID = %1")};
}

// Names are compared whole, so the order of the entries does not matter and "tbquelle" cannot
// catch "tbquellenbezug". tbBefAngabe appears here as a record and also among the dependents of
// tbBefund.
const RecordKind kRecordKinds[] = {
    {"tbfundgrp", "tbFundGrp", "FndGrpID", fundGrpRows},
    {"tbefund", "tbEFund", "FndID", eFundRows},
    {"tbbefund", "tbBefund", "BfnID", befundRows},
    {"tbbefangabe", "tbBefAngabe", "BfnAngabeID", noRows},
    {"tbschnitt", "tbSchnitt", "SchnittID", schnittRows},
    {"tbflaeche", "tbFlaeche", "FlaecheID", flaecheRows},
    {"tbbfnkomplex", "tbBfnKomplex", "BfnKomplexID", komplexRows},
    {"tbbauphase", "tbBauphase", "BauPhaseID", bauphaseRows},
    {"tbmitarbeiter", "tbMitarbeiter", "MitarbeiterID", mitarbeiterRows},
    {"tbtagebuch", "tbTagebuch", "TagebuchID", tagebuchRows},
    {"tbquelle", "tbQuelle", "QuelleID", quelleRows},
    {"tbfotobuch", "tbFotobuch", "FotobuchID", noRows},
};

// Expects the name in lower case, as delAdmin passes it; "tbStrat" as written in the protocol
// would not be found.
const LinkKind *findLink(const QString &table)
{
    for (const LinkKind &k : kLinkKinds)
        if (table == QLatin1String(k.table))
            return &k;
    return nullptr;
}

const RecordKind *findRecord(const QString &table)
{
    for (const RecordKind &k : kRecordKinds)
        if (table == QLatin1String(k.table))
            return &k;
    return nullptr;
}

// Turns one protocol row into the link's DELETE. A tbStrat row with BFN1ID 12, BFN2ID 15 and
// BEZUGID 3 deletes where StratBfnID = 12, StratBezugBfnID = 15 and StratAuswahlID = 3.
void replayLink(const LinkKind &k, const Recordset &rs)
{
    QString sql = QString::fromLatin1(k.sql).arg(idText(rs.field(QStringLiteral("BFN1ID"))),
                                                 idText(rs.field(QStringLiteral("BFN2ID"))));
    // Asked for first, because most link statements have two ids and QString::arg warns when no
    // placeholder is left to fill.
    if (sql.contains(QLatin1String("%3")))
        sql = sql.arg(idText(rs.field(QStringLiteral("BEZUGID"))));
    // This statement ends in "AND " in the table and is complete only with the mGUID condition
    // added here.
    if (qstrcmp(k.table, "tbmitarbeiterzuordnungn") == 0)
        sql += guidMatches(rs.field(QStringLiteral("mGUID")));
    Navigation::UpdateSQL(sql);
}

} // namespace

namespace mDBHelper {

int deleteProtocolKind()
{
    return protocolKind();
}

void setDeleteProtocolKind(int kind)
{
    protocolKind() = kind;
}

// Checked again on each write, so a change of user, mode or database takes effect with the next
// deletion. The mode and the kind come first, and the right is not looked up for the
// administrator.
bool isDeleteProtocolOn()
{
    if (!Module1::isExtendedMode() || Module1::dbKind() != protocolKind())
        return false;
    return Navigation::aktUserID() == kAdministrator || Module1::getUserRight(kRightDeleteProtocol);
}

void writeDeleteProtocol(const QString &ProtTable, qint32 BFN1ID, qint32 BFN2ID,
                         const QString &mGUID, const QString &BFN1NAME, const QString &BFN2NAME,
                         qint32 BEZUGID)
{
    if (!isDeleteProtocolOn())
        return;
    QString sql;
    QVariantList binds;
    // Without an mGUID the column is left out of the INSERT, so the table's own default stands
    // there and not an empty text.
    if (mGUID.isEmpty()) {
        sql = QStringLiteral("INSERT INTO tbStratDelProt (ProtTable, BFN1ID, BFN2ID, BFN1NAME, "
                             "BFN2NAME, BEZUGID) VALUES (?, ?, ?, ?, ?, ?)");
        binds = {ProtTable, BFN1ID, BFN2ID, textOrEmpty(BFN1NAME), textOrEmpty(BFN2NAME), BEZUGID};
    } else {
        sql = QStringLiteral("INSERT INTO tbStratDelProt (ProtTable, BFN1ID, BFN2ID, mGUID, "
                             "BFN1NAME, BFN2NAME, BEZUGID) VALUES (?, ?, ?, ?, ?, ?, ?)");
        binds = {ProtTable, BFN1ID,   BFN2ID, mGUID, textOrEmpty(BFN1NAME), textOrEmpty(BFN2NAME),
                 BEZUGID};
    }
    protocolConnection().execute(sql, binds);
}

// The connection is fetched before the protocol is asked for, so a closed database throws here
// even while the protocol is off. With the protocol off the link is still deleted, just without a
// row.
void deleteLinkWithProtocolOrThrow(const QString &ProtTable, qint32 BFN1ID, qint32 BFN2ID,
                                   const QString &deleteSql, const QVariantList &binds)
{
    Connection &c = protocolConnection();
    // Must be open before the protocol row is written: if either statement throws, commit is not
    // reached and neither change stays.
    Transaction tx(c);
    writeDeleteProtocol(ProtTable, BFN1ID, BFN2ID, QString(), QStringLiteral("-"),
                        QStringLiteral("-"), 0);
    c.execute(deleteSql, binds);
    tx.commit();
}

bool deleteLinkWithProtocol(const QString &module, const QString &procedure,
                            const QString &ProtTable, qint32 BFN1ID, qint32 BFN2ID,
                            const QString &deleteSql, const QVariantList &binds)
{
    ErrPtnr::Scope scope(module, procedure);
    // The step catches what the inner function throws and reports it under the caller's names; its
    // result becomes the answer.
    return scope.step(
        [&] { deleteLinkWithProtocolOrThrow(ProtTable, BFN1ID, BFN2ID, deleteSql, binds); });
}

// The names are read from tbBefund and tbAuswahl at the time of the call, so both features must
// still exist if their numbers are to be recorded.
void writeStratDeleteProtocol(qint32 StratBfnID, qint32 StratBezugBfnID, qint32 StratAuswahlID)
{
    // writeDeleteProtocol is not used here, since it does not fill BEZUGNAME; the check is
    // therefore made in this function too, ahead of the three lookups.
    if (!isDeleteProtocolOn())
        return;
    const QString bfnNr =
        Navigation::getSQLResult(QStringLiteral("BfnNr"), QStringLiteral("tbBefund"),
                                 QStringLiteral("BfnID = ") + num(StratBfnID));
    const QString bezugName =
        Navigation::getSQLResult(QStringLiteral("AuswahlKategorie"), QStringLiteral("tbAuswahl"),
                                 QStringLiteral("AuswahlID = ") + num(StratAuswahlID));
    const QString bezugBfnNr =
        Navigation::getSQLResult(QStringLiteral("BfnNr"), QStringLiteral("tbBefund"),
                                 QStringLiteral("BfnID = ") + num(StratBezugBfnID));
    // The column order differs from writeDeleteProtocol: the relation's id and text stand between
    // the first and the second feature, and the values must follow that order. The fixed 'tbStrat'
    // is what leads the replay to the "tbstrat" link.
    protocolConnection().execute(
        QStringLiteral("INSERT INTO tbStratDelProt (ProtTable, BFN1ID, BFN1NAME, BEZUGID, "
                       "BEZUGNAME, BFN2ID, BFN2NAME) VALUES ('tbStrat', ?, ?, ?, ?, ?, ?)"),
        QVariantList{StratBfnID, textOrEmpty(bfnNr), StratAuswahlID, textOrEmpty(bezugName),
                     StratBezugBfnID, textOrEmpty(bezugBfnNr)});
}

void delAdmin(Recordset &rs)
{
    ErrPtnr::Scope scope(QStringLiteral("mDBHelper"),
                         QStringLiteral("Public Sub delAdmin(rs As Recordset)"));
    scope.param(QStringLiteral("rs"), FieldValue(QStringLiteral("[TYPE]")));

    // An empty recordset stands at both ends at once. There is no moveFirst, so the caller decides
    // where the replay begins.
    bool hasRows = false;
    scope.step([&] { hasRows = !(rs.isEOF() && rs.isBOF()); });
    if (!hasRows)
        return;

    while (!scope.left() && !rs.isEOF()) {
        // Declared outside the steps because the second step reads what the first one found. They
        // start afresh for each row, so an id from the row before cannot reach the dependents.
        const RecordKind *record = nullptr;
        qint32 id = 0;
        bool ownDeleted = false;
        // The row's own statement: the link row, or the record with its id
        // and mGUID.
        scope.step([&] {
            record = nullptr;
            ownDeleted = false;
            const QString table =
                Module1::nzValue(rs.field(QStringLiteral("ProtTable")), FieldValue(QString()))
                    .toString()
                    .toLower();
            // A link row is finished with its one statement; record stays null, and the second
            // step has nothing to do.
            if (const LinkKind *link = findLink(table)) {
                replayLink(*link, rs);
                return;
            }
            record = findRecord(table);
            if (!record)
                return; // not a table of the protocol: skipped
            id = rs.field(QStringLiteral("BFN1ID")).toLong();
            qint64 count = 0;
            // The affected row count is requested because a DELETE that matches nothing also
            // succeeds. Id and mGUID must both match, since the same id may belong to a different
            // record in this database.
            const qint32 result = Navigation::UpdateSQL(
                QStringLiteral("DELETE FROM ") + QLatin1String(record->ownTable) +
                    QStringLiteral(" WHERE ") + QLatin1String(record->idColumn) +
                    QStringLiteral(" = ") + num(id) + QStringLiteral(" AND ") +
                    guidMatches(rs.field(QStringLiteral("mGUID"))),
                2, nullptr, nullptr, &count);
            // Set last, so a failure earlier in the step leaves it false and the dependent rows
            // stay.
            ownDeleted = result == Navigation::UpdateResult::Done && count > 0;
        });
        if (scope.left())
            break;
        // A record's dependent rows go only with the record itself: a local
        // record of the same id but another mGUID keeps them.
        scope.step([&] {
            if (!record || !ownDeleted)
                return;
            // arg replaces each occurrence of %1, so statements that compare two columns get the
            // id in both places: "StratBezugBfnID = 12 OR StratBfnID = 12".
            for (const QString &statement : record->dependents())
                Navigation::UpdateSQL(statement.arg(num(id)));
        });
        if (scope.left())
            break;
        rs.moveNext();
    }
}

} // namespace mDBHelper
