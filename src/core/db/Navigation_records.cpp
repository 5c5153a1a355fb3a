/*
 * Answers small questions about single records by running one SELECT and turning its first column
 * into a text, a number or a yes/no, with a fixed fallback when no row is found. Apart from the
 * two remark lookups, the public functions open an ErrPtnr::Scope, note arguments in it and pass
 * it with a statement to a helper, mostly ending in runLookup with one callback for no row and one
 * for a row. The text searches keep what was set when the user leaves the error dialog; lookups
 * through byIdText fall back to an empty text. Answers also depend on shared program state: the
 * current excavation, the logged-in user and the archive path. getMyUserName can change such
 * state, as it may reopen the connection and save another last user.
 */
#include "core/db/Navigation_records.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_settings.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/db/Module1_dbconnect.h"
#include "core/db/Navigation_sql.h"
#include "core/db/RecordLookupSteps.h"
#include "core/db/SqlQuote.h"
#include "core/db/mExportDB_sql.h"

#include <QDate>

namespace {

using RecordLookup::byIdLong;
using RecordLookup::runLookup;
using RecordLookup::textOf;

QString Nav()
{
    return QStringLiteral("Navigation");
}

// An id that a caller hands over as text: it reaches the statement only as
// a number; anything else is refused before a statement is built.
QString idText(const QString &bNummer)
{
    // Surrounding blanks are accepted, so " 12 " passes as 12, while "", "12a" and "1.5" leave ok
    // false and end in the type mismatch.
    bool ok = false;
    const qint64 id = bNummer.trimmed().toLongLong(&ok);
    if (!ok)
        throw SedimoError::typeMismatch(QStringLiteral("Navigation"));
    // The text is written afresh from the parsed number ("007" becomes "7"), so none of the
    // caller's own characters reach the SQL.
    return QString::number(id);
}

// The shared body of the text searches: "0" for no row, the first column as
// text otherwise. The result is set as the steps go, so leaving keeps what
// was set so far.
QString searchText(ErrPtnr::Scope &scope, const std::function<QString()> &buildSql)
{
    // Starts as an empty text, which differs from the "0" of a missing row: a caller gets "" when
    // a failure kept both callbacks from running.
    QString result;
    // The first callback serves the case without a row, the second gets the recordset standing on
    // a row. The statement is built only when runLookup calls buildSql, so a refusal by idText
    // arises there and not in the calling function.
    runLookup(scope, buildSql, [&] { result = QStringLiteral("0"); },
              [&](Recordset &rs) { result = textOf(rs.field(0)); });
    return result;
}

// The numeric counterpart of searchText. A missing row and a failed lookup both answer 0, so
// callers cannot tell the two apart by the result.
qint32 searchId(ErrPtnr::Scope &scope, const std::function<QString()> &buildSql)
{
    qint32 result = 0;
    runLookup(scope, buildSql, [&] { result = 0; },
              [&](Recordset &rs) { result = rs.field(0).toLong(); });
    return result;
}

// A lookup by id whose result is handed back only at its end: leaving the
// error dialog gives the empty value of the result type.
QString byIdText(ErrPtnr::Scope &scope, const QString &sql, const QString &noRow, bool nullIsEmpty)
{
    // Filled by the callbacks but handed out only after the check at the end, unlike the result in
    // searchText.
    QString value;
    runLookup(scope, [&] { return sql; }, [&] { value = noRow; },
              [&](Recordset &rs) {
                  // With nullIsEmpty a Null column goes through nzValue first and comes out as an
                  // empty text; otherwise textOf converts the field as it was read.
                  value = nullIsEmpty ? Module1::nzValue(rs.field(0)).toString()
                                      : textOf(rs.field(0));
              });
    // After a leave even a value already read is dropped, and noRow is not used either.
    return scope.left() ? QString() : value;
}

// Puts the id between two pieces of fixed SQL: "... WHERE BfnID = " and 12 give "... WHERE BfnID =
// 12;". No quoting is needed because the id is a qint32; the text pieces go in unchanged and so
// must stay literals of the program, not input.
QString stmt(const char *before, qint32 id, const char *after = ";")
{
    return QString::fromUtf8(before) + QString::number(id) + QString::fromUtf8(after);
}

// The lookups without error handling of their own: failures reach the caller.
QString bemerkung(const QString &sql)
{
    // There is no scope around this call, so an exception from here or from the checks below ends
    // the function at once without any fallback value.
    Recordset rs = Navigation::executeSQL(sql);
    RecordLookup::requireOpen(rs);
    QString value;
    // Being at both ends at once means that the result has no row. That gives one blank, while a
    // row with a Null remark gives an empty text, so the two cases stay distinguishable.
    if (rs.isEOF() && rs.isBOF())
        value = QStringLiteral(" ");
    else
        value = Module1::nzValue(rs.field(0)).toString();
    if (rs.isOpen())
        rs.close();
    return value;
}

// Kind 1 searches the record's number as typed (a pattern: searching is the
// purpose) and answers its id; kind 2 answers the number of an id; any other
// kind "0".
QString numberSearch(ErrPtnr::Scope &scope, const QString &bNummer, qint16 kind, const char *table,
                     const char *idColumn, const char *numberColumn)
{
    // Both arguments are noted before anything can fail, so they are already in the scope when an
    // error is reported.
    scope.param(QStringLiteral("kind"), kind);
    scope.param(QStringLiteral("bNummer"), bNummer);
    // Other kinds are turned away before any query. The choice below tests only for kind 1 and
    // would otherwise treat them as kind 2.
    if (kind != 1 && kind != 2)
        return QStringLiteral("0");
    // Table and column names cannot be quoted like values and enter the statement as they are. The
    // callers pass literals; text from a user must not be passed here.
    const QString t = QString::fromLatin1(table);
    const QString id = QString::fromLatin1(idColumn);
    const QString nr = QString::fromLatin1(numberColumn);
    return searchText(scope, [&]() -> QString {
        // Kind 1 quotes the text but leaves its wildcards working: "12_1" also finds "1201".
        // Nothing orders the matches, so with several of them the database decides which id comes
        // first. Kind 2 takes the text as an id, through idText.
        return kind == 1 ? QStringLiteral("SELECT ") + id + QStringLiteral(" FROM ") + t
                               + QStringLiteral(" WHERE ") + nr + QStringLiteral(" LIKE ")
                               + Navigation::sqlQuote(bNummer)
                         : QStringLiteral("SELECT ") + nr + QStringLiteral(" FROM ") + t
                               + QStringLiteral(" WHERE ") + id + QStringLiteral(" = ")
                               + idText(bNummer);
    });
}

} // namespace

namespace Navigation {

// --- Number searches -------------------------------------------------------

QString bfnNrSuchen(const QString &bNummer, qint16 kind)
{
    ErrPtnr::Scope scope(Nav(), QStringLiteral("Public Function bfnNrSuchen(bNummer As String, "
                                               "Optional kind As Integer = 1) As String"));
    return numberSearch(scope, bNummer, kind, "tbBefund", "BfnID", "BfnNr");
}

QString fndNrSuchen(const QString &bNummer, qint16 kind)
{
    ErrPtnr::Scope scope(Nav(), QStringLiteral("Public Function fndNrSuchen(bNummer As String, "
                                               "Optional kind As Integer = 1) As String"));
    return numberSearch(scope, bNummer, kind, "tbEFund", "FndID", "FndNr");
}

QString QNrSuchen(const QString &bNummer, qint32 kind)
{
    ErrPtnr::Scope scope(Nav(), QStringLiteral("Public Function QNrSuchen(bNummer As String, "
                                               "Optional kind As Long = 1) As String"));
    scope.param(QStringLiteral("kind"), kind);
    scope.param(QStringLiteral("bNummer"), bNummer);
    // Has a range check of its own because sources know a third kind, the designation; any kind
    // outside 1 to 3 answers "0" without a query.
    if (kind < 1 || kind > 3)
        return QStringLiteral("0");
    return searchText(scope, [&]() -> QString {
        switch (kind) {
        case 1:
            return QStringLiteral("SELECT QuelleID FROM tbQuelle WHERE Name LIKE ") +
                   Navigation::sqlQuote(bNummer);
        case 2:
            return QStringLiteral("SELECT Name FROM tbQuelle WHERE QuelleID = ") + idText(bNummer);
        // Only kind 3 arrives here, since the range check has already turned away everything
        // except 1, 2 and 3.
        default:
            return QStringLiteral("SELECT BezName FROM tbQuelle WHERE QuelleID = ")
                   + idText(bNummer);
        }
    });
}

QString FndStNrSuchen(qint32 FndStID)
{
    ErrPtnr::Scope scope(Nav(),
                         QStringLiteral("Public Function FndStNrSuchen(FndStID As Long) As String"));
    scope.param(QStringLiteral("FndStID"), FndStID);
    return searchText(scope, [&]() -> QString {
        // The id is already a number, so it needs no pass through idText.
        return QStringLiteral("SELECT FndStNr FROM tbFundstellen WHERE FndStID = ")
               + QString::number(FndStID);
    });
}

QString stratIDSuchen(qint32 bfnID, const QString &BezStr, qint32 bezID)
{
    ErrPtnr::Scope scope(Nav(), QStringLiteral("Public Function stratIDSuchen(bfnID As Long, "
                                               "BezStr As String, bezID As Long) As String"));
    scope.param(QStringLiteral("bezID"), bezID);
    scope.param(QStringLiteral("BezStr"), BezStr);
    scope.param(QStringLiteral("bfnID"), bfnID);
    return searchText(scope, [&]() -> QString {
        // The relation's name is in tbAuswahl, so the row in tbStrat is joined to it through
        // StratAuswahlID. BezStr is compared with LIKE, so wildcards in it take effect. The
        // direction counts: bfnID 5 and bezID 9 find the relation from 5 to 9, not one stored from
        // 9 to 5.
        return QStringLiteral("SELECT StratID FROM tbStrat, tbAuswahl WHERE AuswahlID = "
                              "StratAuswahlID AND AuswahlKategorie LIKE ") +
               Navigation::sqlQuote(BezStr) + QStringLiteral(" AND StratBfnID = ") +
               QString::number(bfnID) + QStringLiteral(" AND StratBezugBfnID = ") +
               QString::number(bezID);
    });
}

qint32 getBfnID(const QString &sNummer, qint32 AsgNr)
{
    ErrPtnr::Scope scope(Nav(), QStringLiteral("Public Function getBfnID(sNummer As String, "
                                               "AsgNr As Long) As Long"));
    scope.param(QStringLiteral("sNummer"), sNummer);
    // The number comes from an imported file or a file name: it names one
    // feature, so it is compared as it is, never as a pattern ("12_1" must
    // not find "1201").
    return searchId(scope, [&]() -> QString {
        // The excavation is part of the condition because the same feature number can occur in
        // another excavation, whose feature must not be answered here.
        return QStringLiteral("SELECT BfnID FROM tbBefund WHERE ")
               + sqlEqualsText(QStringLiteral("BfnNr"), sNummer)
               + QStringLiteral(" AND BfnAsgNr = ") + QString::number(AsgNr);
    });
}

qint32 getTagebuchID(const QString &Datum)
{
    ErrPtnr::Scope scope(Nav(),
                         QStringLiteral("Public Function getTagebuchID(Datum As String) As Long"));
    scope.param(QStringLiteral("Datum"), Datum);
    // The date comes from a date field as short date text. Stored dates are
    // compared as dates (the whole day), not through their text form, which
    // differs between the database kinds.
    return searchId(scope, [&]() -> QString {
        const QString t = Datum.trimmed();
        // The two-digit form is tried first and the short form second, so "03.07.2024" and
        // "3.7.2024" mean the same day. An impossible date such as "31.02.2024" fails both, and
        // the search then finds nothing and answers 0.
        QDate d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
        if (!d.isValid())
            d = QDate::fromString(t, QStringLiteral("d.M.yyyy"));
        QString cond;
        // The range includes its start and excludes its end: for 31.12.2024 it runs from that day
        // up to, but not including, 01.01.2025. A stored value with a time of day is therefore
        // found too.
        if (d.isValid())
            cond = QStringLiteral("TagebuchDatum >= ") + mExportDB::getSQLDate(FieldValue(d))
                   + QStringLiteral(" AND TagebuchDatum < ")
                   + mExportDB::getSQLDate(FieldValue(d.addDays(1)));
        else
            cond = QStringLiteral("1 = 0"); // no stored date reads as such a text
        // aktAsgID() is read while the statement is being built, so the same date can give another
        // id after the user has changed the excavation.
        return QStringLiteral("SELECT TagebuchID FROM tbTagebuch WHERE ") + cond
               + QStringLiteral(" AND TagebuchAsg = ") + QString::number(aktAsgID());
    });
}

// --- Lookups by id ---------------------------------------------------------

QString getAsgKnr(qint32 IdNr)
{
    ErrPtnr::Scope scope(Nav(), QStringLiteral("Public Function getAsgKnr(IdNr As Long) As String"));
    scope.param(QStringLiteral("IdNr"), IdNr);
    // A missing excavation gives " ", but an existing one whose code is Null gives "". Testing the
    // answer with isEmpty() therefore does not detect a missing excavation.
    return byIdText(scope, stmt("SELECT AsgKNr From tbAusgrab WHERE AsgID = ", IdNr),
                    QStringLiteral(" "), true);
}

QString getAsgCity(qint32 IdNr)
{
    ErrPtnr::Scope scope(Nav(),
                         QStringLiteral("Public Function getAsgCity(IdNr As Long) As String"));
    scope.param(QStringLiteral("IdNr"), IdNr);
    return byIdText(scope, stmt("SELECT AsgStadt From tbAusgrab WHERE AsgID = ", IdNr),
                    QStringLiteral(" "), true);
}

QString getAsgName(qint32 IdNr)
{
    ErrPtnr::Scope scope(Nav(),
                         QStringLiteral("Public Function getAsgName(IdNr As Long) As String"));
    scope.param(QStringLiteral("IdNr"), IdNr);
    return byIdText(scope, stmt("SELECT AsgTxt From tbAusgrab WHERE AsgID = ", IdNr),
                    QStringLiteral(" "), false);
}

bool istBestattung(qint32 bfnID)
{
    ErrPtnr::Scope scope(Nav(),
                         QStringLiteral("Public Function istBestattung(bfnID As Long) As Boolean"));
    scope.param(QStringLiteral("bfnID"), bfnID);
    bool value = false;
    // Only the existence of a row counts. BestattName is selected but not read, so a burial
    // without a name still answers true.
    runLookup(scope, [&] { return stmt("SELECT BestattName From tbBestattungen WHERE BfnID = ", bfnID); },
              [&] { value = false; }, [&](Recordset &) { value = true; });
    return scope.left() ? false : value;
}

qint32 getBfnAsg(qint32 bNummer)
{
    ErrPtnr::Scope scope(Nav(),
                         QStringLiteral("Public Function getBfnAsg(bNummer As Long) As Long"));
    scope.param(QStringLiteral("bNummer"), bNummer);
    // The 1 is the answer for a missing feature, so the result alone does not tell it from a
    // feature that belongs to excavation 1.
    return byIdLong(scope, stmt("SELECT BfnAsgnr From tbBefund WHERE BfnID = ", bNummer), 1);
}

qint32 getAsgZeit(qint32 bNummer)
{
    ErrPtnr::Scope scope(Nav(),
                         QStringLiteral("Public Function getAsgZeit(bNummer As Long) As Long"));
    scope.param(QStringLiteral("bNummer"), bNummer);
    // An excavation that never chose its scheme (Null) works in scheme 1,
    // as one that is missing does.
    qint32 value = 1;
    runLookup(scope, [&] { return stmt("SELECT AsgZeit From tbAusgrab WHERE AsgID = ", bNummer); },
              [&] { value = 1; },
              [&](Recordset &rs) {
                  // Null has to be sorted out before toLong, so that an unset scheme becomes 1
                  // instead of whatever number the conversion would give.
                  const FieldValue v = rs.field(0);
                  value = Navigation::isEmptyValue(v, true) ? 1 : v.toLong();
              });
    // Leaving the error dialog gives scheme 1 as well, the same answer as for a missing
    // excavation.
    return scope.left() ? 1 : value;
}

QString getBfnNr(qint32 bNummer)
{
    ErrPtnr::Scope scope(Nav(),
                         QStringLiteral("Public Function getBfnNr(bNummer As Long) As String"));
    scope.param(QStringLiteral("bNummer"), bNummer);
    // The fallback is an empty text here, not the blank of the excavation lookups, so a missing
    // feature and a left error dialog look the same to the caller.
    return byIdText(scope, stmt("SELECT Bfnnr From tbBefund WHERE BfnID = ", bNummer), QString(),
                    false);
}

QString getQuadrantName(qint32 qNummer)
{
    ErrPtnr::Scope scope(
        Nav(), QStringLiteral("Public Function getQuadrantName(qNummer As Long) As String"));
    scope.param(QStringLiteral("qNummer"), qNummer);
    return byIdText(scope,
                    stmt("SELECT BfnQuadrantBezeichnung From tbQuadrant WHERE BfnQuadrantID = ",
                         qNummer),
                    QString(), false);
}

QString getBfnFlaecheName(qint32 flNummer)
{
    ErrPtnr::Scope scope(
        Nav(), QStringLiteral("Public Function getBfnFlaecheName(flNummer As Long) As String"));
    scope.param(QStringLiteral("flNummer"), flNummer);
    return byIdText(scope,
                    stmt("SELECT BfnFlaecheBezeichnung From tbBfnFlaeche WHERE BfnFlaecheID = ",
                         flNummer),
                    QString(), false);
}

QString getFlaecheBemerkung(qint32 IdNr)
{
    return bemerkung(stmt("SELECT FlaecheBemerkung From tbFlaeche WHERE FlaecheID = ", IdNr));
}

QString getSchnittBemerkung(qint32 IdNr)
{
    return bemerkung(stmt("SELECT SchnittBemerkung From tbSchnitt WHERE SchnittID = ", IdNr));
}

// Runs its own chain of steps instead of runLookup, because a missing row leads to a second query
// on the same recordset variable rather than to a fixed answer.
QString getMyUserName(qint32 IdNr, bool reopen)
{
    ErrPtnr::Scope scope(Nav(), QStringLiteral("Public Function getMyUserName(IdNr As Long, "
                                               "reopen As Boolean) As String"));
    scope.param(QStringLiteral("IdNr"), IdNr);
    QString value;
    Recordset rs;
    // Starts as true and is cleared only when the check below finds a row. If that check fails and
    // the user goes on, the lookup therefore takes the fallback to user 1.
    bool empty = true;
    // Must come before the query, which runs on the program's connection and so needs the new one
    // to be in place.
    if (reopen)
        scope.step([&] { Module1::getConnection(false, false); });
    scope.step([&] { rs = executeSQL(stmt("SELECT UserName From TbUser WHERE UserID = ", IdNr)); });
    // If the query step failed, rs is still the default one, so requireOpen comes before the first
    // look at its position.
    scope.step([&] {
        RecordLookup::requireOpen(rs);
        empty = rs.isEOF() && rs.isBOF();
    });
    scope.step([&] {
        if (empty) {
            // An unknown last user (deleted meanwhile) falls back to the
            // first administrator, who also becomes the last user.
            rs = executeSQL(QStringLiteral("SELECT UserName From TbUser WHERE UserID = 1;"));
            // Stands after the query in the same step: if the query throws, the saved last user
            // stays as it was.
            Module1::saveLastUser(1);
        }
    });
    // Reads from whichever recordset rs holds by now, that of the wanted user or that of user 1.
    scope.step([&] {
        RecordLookup::requireOpen(rs);
        value = textOf(rs.field(0));
    });
    // Closing is a step of its own after the name has been read, and the isOpen test skips it when
    // no query succeeded.
    scope.step([&] {
        if (rs.isOpen())
            rs.close();
    });
    return scope.left() ? QString() : value;
}

QString getUserName(qint32 IdNr)
{
    ErrPtnr::Scope scope(Nav(),
                         QStringLiteral("Public Function getUserName(IdNr As Long) As String"));
    // With 0 the id of the logged-in user takes its place before the statement is built: if that
    // user is 17, the query asks for UserID 17.
    const qint32 id = IdNr == 0 ? aktUserID() : IdNr;
    // A missing user answers the text "0", which looks like a name to a caller that only tests for
    // an empty text.
    return byIdText(scope, stmt("SELECT UserName From tbUser WHERE UserID = ", id),
                    QStringLiteral("0"), false);
}

QString getUserPWD(qint32 IdNr)
{
    ErrPtnr::Scope scope(Nav(),
                         QStringLiteral("Public Function getUserPWD(IdNr As Long) As String"));
    scope.param(QStringLiteral("IdNr"), IdNr);
    return byIdText(scope, stmt("SELECT UserPwd From tbUser WHERE UserID = ", IdNr),
                    QStringLiteral(" "), false);
}

qint32 getQuellAsg(qint32 bNummer)
{
    ErrPtnr::Scope scope(Nav(),
                         QStringLiteral("Public Function getQuellAsg(bNummer As Long) As Long"));
    scope.param(QStringLiteral("bNummer"), bNummer);
    // As in getBfnAsg, 1 stands for a missing source and cannot be told from a source that really
    // belongs to excavation 1.
    return byIdLong(scope, stmt("SELECT AsgNr From tbQuelle WHERE QuelleID = ", bNummer), 1);
}

QString getQuellBeschreibung(qint32 bNummer)
{
    ErrPtnr::Scope scope(
        Nav(), QStringLiteral("Public Function getQuellBeschreibung(bNummer As Long) As String"));
    scope.param(QStringLiteral("bNummer"), bNummer);
    // A missing source, a Null description and a left error dialog all give an empty text.
    return byIdText(scope, stmt("SELECT Beschreibung From tbQuelle WHERE QuelleID = ", bNummer),
                    QString(), true);
}

QString getFEPath(qint32 IdNr)
{
    ErrPtnr::Scope scope(Nav(), QStringLiteral("Public Function getFEPath(IdNr As Long) As String"));
    scope.param(QStringLiteral("IdNr"), IdNr);
    QString value;
    runLookup(
        scope,
        [&] {
            return stmt("SELECT EigenschaftPicPath From tbFndEigenschaftenBild WHERE AuswahlID = ",
                        IdNr);
        },
        [&] { value = QStringLiteral(" "); },
        [&](Recordset &rs) {
            // The two parts are joined without a separator: "D:/archiv/" and "bild.jpg" give
            // "D:/archiv/bild.jpg", so the archive path has to bring its own closing separator. A
            // Null picture path leaves the archive path alone, and whether the file exists is not
            // tested.
            value = Module1::quellenarchivPath + Module1::nzValue(rs.field(0)).toString();
        });
    return scope.left() ? QString() : value;
}

QString getPhaseName(qint32 IdNr)
{
    ErrPtnr::Scope scope(Nav(),
                         QStringLiteral("Public Function getPhaseName(IdNr As Long) As String"));
    scope.param(QStringLiteral("IdNr"), IdNr);
    // Id 0 is the "no phase" placeholder: it shows as a blank whatever row
    // the table may hold under it.
    QString value;
    runLookup(scope, [&] { return stmt("SELECT Bezeichnung From tbBauphase WHERE BauPhaseID = ", IdNr); },
              [&] { value = QStringLiteral(" "); },
              [&](Recordset &rs) {
                  // For id 0 a row that was found is ignored, so both callbacks give the same
                  // blank.
                  value = IdNr == 0 ? QStringLiteral(" ") : textOf(rs.field(0));
              });
    return scope.left() ? QString() : value;
}

QString getKomplexName(qint32 IdNr)
{
    ErrPtnr::Scope scope(Nav(),
                         QStringLiteral("Public Function getKomplexName(IdNr As Long) As String"));
    scope.param(QStringLiteral("IdNr"), IdNr);
    // Follows the same rule as getPhaseName: for id 0 the callback below answers a blank even if
    // the table has a row with that id.
    QString value;
    runLookup(
        scope,
        [&] { return stmt("SELECT BfnKomplexNr From tbBfnKomplex WHERE BfnKomplexID = ", IdNr); },
        [&] { value = QStringLiteral(" "); },
        [&](Recordset &rs) { value = IdNr == 0 ? QStringLiteral(" ") : textOf(rs.field(0)); });
    return scope.left() ? QString() : value;
}

QString getSchnittName(qint32 IdNr)
{
    ErrPtnr::Scope scope(Nav(),
                         QStringLiteral("Public Function getSchnittName(IdNr As Long) As String"));
    scope.param(QStringLiteral("IdNr"), IdNr);
    // Id 0 has no special meaning here, unlike in the phase and complex lookups: a trench stored
    // under 0 would show its number.
    return byIdText(scope, stmt("SELECT SchnittNr From tbSchnitt WHERE SchnittID = ", IdNr),
                    QStringLiteral(" "), false);
}

QStringList getFlaecheNr(qint32 IdNr)
{
    ErrPtnr::Scope scope(Nav(),
                         QStringLiteral("Public Function getFlaecheNr(IdNr As Long) As Variant"));
    scope.param(QStringLiteral("IdNr"), IdNr);
    // All three places exist from the start, because the loop below assigns by index and a failed
    // read has to leave an empty text in its place.
    QStringList parts{QString(), QString(), QString()};
    Recordset rs;
    // Stays true when the query or the check fails and the user goes on, so the placeholders for a
    // missing record are then answered.
    bool empty = true;
    scope.step([&] {
        // The column order fixes the order of the answer, because the loop copies field i to
        // element i: number 4, kind 2 and trench 17 come back as "4", "2", "17".
        rs = executeSQL(stmt("SELECT FlaecheNr, FlaecheArt, FlaecheSchnittNr From tbFlaeche "
                             "WHERE FlaecheID = ",
                             IdNr));
    });
    scope.step([&] {
        RecordLookup::requireOpen(rs);
        empty = rs.isEOF() && rs.isBOF();
    });
    if (empty) {
        scope.step([&] {
            parts = {QStringLiteral(" "), QStringLiteral("0"), QStringLiteral("0")};
        });
    } else {
        // One element at a time: going on after a failed read leaves that
        // element empty and reads the next.
        for (int i = 0; i < 3; ++i)
            scope.step([&] {
                // Tested again for every field, because each read is a step of its own and can be
                // reached after an earlier one has failed.
                RecordLookup::requireOpen(rs);
                parts[i] = textOf(rs.field(i));
            });
    }
    scope.step([&] {
        if (rs.isOpen())
            rs.close();
    });
    // After a leave the list has no elements at all, so a caller has to check its size before
    // taking one of the three by index.
    return scope.left() ? QStringList() : parts;
}

} // namespace Navigation
