/*
 * Moves overlong feature descriptions out of the database into text files and shortens the stored
 * text. For each row the order is fixed: write the file, register it as a source through
 * addBfnToQuellen, then cut the column. The error scope wraps these steps one by one, and leaving
 * it ends the loop. Transactions span many rows and are committed from inside the loop, with a
 * last commit after it.
 */
#include "mDBHelper_longmemos.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/Module1_state.h"
#include "core/mStringFunctions.h"
#include "core/db/Connection.h"
#include "core/db/Module1_rights.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mExportDB_sql.h"
#include "sources/mDBHelper_pdf.h"

#include <QDateTime>
#include <QFileInfo>
#include <memory>

namespace mDBHelper {

namespace {

// The SELECT and the question to the user spell out 4000 themselves, so a new limit has to be
// changed there too.
constexpr int MemoLimit = 4000;
constexpr qint32 FullDescriptionCategory = 351;
// The features' own write right: cutting a description changes the feature.
constexpr qint32 RightBefund = 1;
// Rows per commit: row by row the file database spends its time syncing.
constexpr int RowsPerCommit = 100;

} // namespace

// Counts upward until a path is free: with "A.txt" and "A_2.txt" present the result is "A_3.txt".
// The file is not created here, so the caller must write it before asking for the next name, or it
// gets the same one again.
QString freeTextFileName(const QString &folder, const QString &baseName)
{
    QString path = folder + baseName + QStringLiteral(".txt");
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder + baseName + QLatin1Char('_') + QString::number(n) + QStringLiteral(".txt");
    return path;
}

void exportLongBfnMemos()
{
    // The servers keep descriptions of any length.
    if (Module1::dbKind() != 0)
        return;
    ErrPtnr::Scope scope(QStringLiteral("mDBHelper"), QStringLiteral("Sub exportLongBfnMemos()"));
    int answer = MsgResult::No;
    scope.step([&] {
        answer = DialogService::msgBox(
            QStringLiteral("Sie haben Befundbeschreibungen, die über die maximale Länge von 4000 "
                           "Zeichen hinhausgehen.\r\n Möchten Sie diese abspeichern und als "
                           "Quelle dem Befund zuordnen?"),
            MsgStyle::YesNo | MsgStyle::Question,
            QStringLiteral("maximale Zeichenanzahl überschritten"));
    });
    if (scope.left() || answer != MsgResult::Yes)
        return;
    Recordset rs;
    scope.step([&] {
        rs = Navigation::openRowsOrFail(
            QStringLiteral("SELECT tbAusgrab.AsgTxt, tbAusgrab.AsgMKZ, tbBefund.BfnID, "
                           "tbBefund.BfnNr, tbBefund.BfnMemo, tbBefund.BfnAsgNr FROM tbBefund "
                           "INNER JOIN tbAusgrab ON tbAusgrab.AsgID = tbBefund.BfnAsgNr "
                           "WHERE LEN(tbBefund.BfnMemo) > 4000"));
    });
    if (scope.left())
        return;
    const QString archive = mStringFunctions::addBackslash(Module1::quellenarchivPath);
    // Counts the rows the user may write, including those whose file then fails; it sets the batch
    // borders and decides whether the closing message appears.
    int handled = 0;
    // Each batch is committed, also when the run is left: every row handled
    // before stays handled.
    const std::shared_ptr<Connection> conn = Module1::dbConnection();
    // Lives outside the loop because one transaction covers many rows. It stays empty without a
    // connection or when no row is handled.
    std::unique_ptr<Transaction> batch;
    for (rs.moveFirst(); !rs.isEOF() && !scope.left(); rs.moveNext()) {
        const qint32 asgNr = Module1::nzLong(rs.field(QStringLiteral("BfnAsgNr")));
        // Tested before counting, so that skipped rows neither open a transaction nor use up a
        // place in a batch.
        if (!Module1::isUserAllowedToWrite(RightBefund, asgNr))
            continue;
        // True at 0, 100, 200 and so on: 250 rows are committed after row 100, after row 200 and
        // once more behind the loop.
        if (handled % RowsPerCommit == 0 && conn) {
            // The old batch must be committed before the next transaction begins on the same
            // connection.
            if (batch)
                batch->commit();
            batch = std::make_unique<Transaction>(*conn);
        }
        ++handled;
        const qint32 bfnID = Module1::nzLong(rs.field(QStringLiteral("BfnID")));
        const QString bfnNr = rs.field(QStringLiteral("BfnNr")).toString();
        const QString memo = rs.field(QStringLiteral("BfnMemo")).toString();
        QString file;
        // The whole text is on disk before anything is cut; a row that
        // fails is left whole.
        const bool written = scope.step([&] {
            // Each part is cleaned separately and joined with "_". Features that end up with the
            // same name get numbered files.
            file = freeTextFileName(
                archive, mStringFunctions::cleanFileName(rs.field(QStringLiteral("AsgMKZ")).toString()) +
                             QLatin1Char('_') +
                             mStringFunctions::cleanFileName(rs.field(QStringLiteral("AsgTxt")).toString()) +
                             QLatin1Char('_') + mStringFunctions::cleanFileName(bfnNr));
            mStringFunctions::writeTextFile(memo, file, false);
        });
        if (!written)
            continue;
        scope.step([&] {
            addBfnToQuellen(file, bfnID,
                            QStringLiteral("Vollständige Befundbeschreibung zu Befund ") + bfnNr,
                            FullDescriptionCategory, asgNr);
        });
        scope.step([&] {
            // The placeholders are filled in order, text before ID; the time stamp is part of the
            // SQL text and takes none. Once cut, the row no longer meets the LEN condition, so a
            // later run does not export it again.
            Navigation::UpdateSQL(
                QStringLiteral("UPDATE tbBefund SET BfnMemo = ?, LastChange = ") +
                    mExportDB::getSQLDate(FieldValue(QDateTime::currentDateTime())) +
                    QStringLiteral(" WHERE BfnID = ?"),
                QVariantList{memo.left(MemoLimit), bfnID});
        });
    }
    // Commits the last batch, which may hold fewer than 100 rows, also after the user has left the
    // loop.
    if (batch)
        batch->commit();
    if (handled == 0 || scope.left())
        return;
    scope.step([&] {
        DialogService::msgBox(QStringLiteral("Alle überlangen Befundbeschreibungen wurden im "
                                             "Ordner ") +
                              archive + QStringLiteral(" gespeichert."));
    });
}

} // namespace mDBHelper
