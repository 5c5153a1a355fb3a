/*
 * Finds out whether and how often an entry of tbAuswahl is referred to by other tables. Two
 * separate entry points do this: one answers yes or no for a numeric kind, the other returns
 * counts for a text code. Both first collect SQL statements for the kind or code and then run them
 * one after another. The yes/no test stops at the first hit and runs inside an error scope, while
 * the counting runs all its statements without one. Their selectors are not interchangeable: kind
 * 6 looks at tbAusgrab, but code "AI 6" looks at tbQuelle.
 */
#include "Navigation_auswahlusage.h"

#include "core/ErrPtnr.h"
#include "core/SedimoError.h"
#include "core/Module1_schema_flags.h"
#include "core/FieldValue.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"

#include <QStringList>

namespace {

// A check of the in-use test: a count (in use when above 0) or the selection
// of the tested column itself (in use when there is a row).
struct UsageCheck
{
    QString sql;
    // This has to match the statement. A COUNT query returns a row even for zero hits, so judging
    // it by the presence of a row would report each entry as used.
    bool isCount;
};

UsageCheck countCheck(const QString &sql)
{
    return {sql, true};
}

UsageCheck rowCheck(const QString &sql)
{
    return {sql, false};
}

// Builds the statements without running them; their order is the order of testing. A kind without
// a case gives an empty list, for which IstAuswahlInVerwendung returns false.
QList<UsageCheck> checksOfKind(qint32 kind, qint32 auswahlID)
{
    const QString id = QString::number(auswahlID);
    QList<UsageCheck> checks;
    switch (kind) {
    case 0:
        // With hasRest() false, tbFundRestDetails is not queried at all. The other tables of this
        // kind are checked in either case.
        if (Module1::hasRest())
            checks << countCheck(QStringLiteral("SELECT COUNT(*) FROM tbFundRestDetails WHERE "
                                                "FndDetailAuswahlHauptID = ")
                                 + id + QStringLiteral(" OR FndDetailAuswahlID = ") + id);
        // Main material, sub-material and form are tested in one statement, since a hit in any of
        // the three columns settles the question.
        checks << countCheck(QStringLiteral("SELECT COUNT(*) FROM tbEFund WHERE FndMaterialHaupt = ")
                             + id + QStringLiteral(" OR FndMaterialUnter = ") + id
                             + QStringLiteral(" OR FndForm = ") + id)
               << countCheck(QStringLiteral("SELECT COUNT(*) FROM tbFundDetails WHERE "
                                            "tbFundDetails.FndDetailAuswahlHauptID = ")
                             + id)
               << countCheck(QStringLiteral("SELECT COUNT(*) FROM tbFundDetails WHERE "
                                            "tbFundDetails.FndDetailAuswahlID = ")
                             + id)
               << countCheck(QStringLiteral("SELECT COUNT(*) FROM tbFndMasse WHERE MasseBezeichnungID = ")
                             + id);
        break;
    // A dating entry can be used in five tables. A find group stores a range, so both its from and
    // its to column are compared.
    case 3:
        checks << countCheck(QStringLiteral("SELECT COUNT(*) FROM tbAusgrab WHERE AsgDatierung = ") + id)
               << countCheck(QStringLiteral("SELECT COUNT(*) FROM tbBefund WHERE BfnDatierung = ") + id)
               << countCheck(QStringLiteral("SELECT COUNT(*) FROM tbEFund WHERE FndDatierung = ") + id)
               << countCheck(QStringLiteral("SELECT COUNT(*) FROM tbBauphase WHERE BauPhaseDatierung = ")
                             + id)
               << countCheck(QStringLiteral("SELECT COUNT(*) FROM tbFundGrp WHERE FndDatierungVon = ")
                             + id + QStringLiteral(" OR FndDatierungBis = ") + id);
        break;
    case 4:
        checks << rowCheck(
            QStringLiteral("SELECT BfnKurzansprache FROM tbBefund WHERE BfnKurzansprache = ") + id);
        break;
    case 5:
        checks << countCheck(QStringLiteral("SELECT COUNT(*) FROM tbQuelle WHERE QuellenKatID = ") + id);
        break;
    case 6:
        checks << rowCheck(
            QStringLiteral("SELECT AsgGrabungsart FROM tbAusgrab WHERE AsgGrabungsart = ") + id);
        break;
    case 7:
        checks << rowCheck(QStringLiteral("SELECT MAStatus FROM tbMitarbeiter WHERE MAStatus = ") + id);
        break;
    case 8:
        checks << rowCheck(QStringLiteral("SELECT BefAngabe FROM tbBefAngabe WHERE BefAngabe = ") + id);
        break;
    case 9:
        // The selected column plays no part in a row check, so FndID serves for all four compared
        // columns. A row counts as soon as one of them holds the id.
        checks << rowCheck(QStringLiteral("SELECT FndID FROM tbArchiv WHERE (ZEB2004 = ") + id
                           + QStringLiteral(" OR ZEB2003 = ") + id
                           + QStringLiteral(" OR StORestaurierung = ") + id
                           + QStringLiteral(" OR StOSonst = ") + id + QLatin1Char(')'));
        break;
    default:
        break;
    }
    return checks;
}

// " OR <column> IN (<the entry's sub-entries>)"
QString orSubEntry(const QString &column, const QString &id)
{
    // Reaches the direct sub-entries only, not their own sub-entries. For FndForm and id 12 it
    // adds a test for FndForm being among the entries whose AuswahlNr is 12. The leading OR needs
    // a condition in front of it.
    return QStringLiteral(" OR ") + column
           + QStringLiteral(" IN (SELECT tbAuswahl.AuswahlID FROM TbAuswahl WHERE "
                            "tbAuswahl.AuswahlNr = ")
           + id + QLatin1Char(')');
}

} // namespace

namespace Module1 {

// Runs the checks in order and returns true at the first one that finds a use, so later tables are
// not queried then.
bool IstAuswahlInVerwendung(qint32 kind, qint32 auswahlID)
{
    ErrPtnr::Scope scope(QStringLiteral("Module1"),
                         QStringLiteral("Public Function IstAuswahlInVerwendung(iKat As Integer, "
                                        "lAuswahlID As Long) As Boolean"));
    const QList<UsageCheck> checks = checksOfKind(kind, auswahlID);
    for (const UsageCheck &check : checks) {
        // Declared inside the loop so that each check starts from false. If the step fails before
        // assigning it, it stays false, which is why scope.left() is tested as well.
        bool found = false;
        scope.step([&] {
            Recordset rs = Navigation::openRowsOrFail(check.sql);
            // A Null count is read as 0 and so means no use.
            if (check.isCount)
                found = !rs.isEOF() && nzValue(rs.field(0), FieldValue(0)).toDouble() > 0;
            else
                found = !rs.isEOF();
        });
        // Leaving the error dialog answers "in use": a deletion is refused
        // rather than made on a guess.
        if (scope.left() || found)
            return true;
    }
    return false;
}

} // namespace Module1

namespace DBZugriff {

// The result has one number per statement, in the order in which the statements are listed, so a
// caller has to know that order for its code. For "AI 1" the five numbers belong to tbBefund,
// tbEFund, tbAusgrab, tbFundGrp and tbBauphase. Inserting or reordering statements shifts these
// places.
QList<qint32> getLookupUsage(qint32 auswahlID, const QString &code)
{
    const QString id = QString::number(auswahlID);
    QStringList statements;
    if (code == QLatin1String("AI 1")) {
        // Uses of the sub-entries are counted along with those of the entry itself: for dating 12
        // with sub-entry 14, a tbBefund row holding 14 counts. In tbFundGrp a row that matches in
        // both its from and to columns still counts once, because rows are counted and not
        // matches.
        statements << QStringLiteral("SELECT Count(1) FROM tbBefund WHERE BfnDatierung = ") + id
                          + orSubEntry(QStringLiteral("BfnDatierung"), id)
                   << QStringLiteral("SELECT Count(1) FROM tbEFund WHERE FndDatierung = ") + id
                          + orSubEntry(QStringLiteral("FndDatierung"), id)
                   << QStringLiteral("SELECT Count(1) FROM tbAusgrab WHERE AsgDatierung = ") + id
                          + orSubEntry(QStringLiteral("AsgDatierung"), id)
                   << QStringLiteral("SELECT Count(1) FROM tbFundGrp WHERE (FndDatierungVon = ") + id
                          + orSubEntry(QStringLiteral("FndDatierungVon"), id)
                          + QStringLiteral(") OR (FndDatierungBis = ") + id
                          + orSubEntry(QStringLiteral("FndDatierungBis"), id) + QLatin1Char(')')
                   << QStringLiteral("SELECT Count(1) FROM tbBauphase WHERE BauPhaseDatierung = ")
                          + id + orSubEntry(QStringLiteral("BauPhaseDatierung"), id);
    } else if (code == QLatin1String("AI 9")) {
        statements << QStringLiteral("SELECT Count(1) FROM tbBefund WHERE (BfnKurzansprache = ") + id
                          + QLatin1Char(')') + orSubEntry(QStringLiteral("tbBefund.BfnKurzansprache"), id);
    } else if (code == QLatin1String("AI 6")) {
        // This code compares the id alone, without its sub-entries, as do "AI 7", "AI 12", "AI 2"
        // and "AI 350".
        statements << QStringLiteral("SELECT Count(1) FROM tbQuelle WHERE QuellenkatID = ") + id;
    } else if (code == QLatin1String("AI 7")) {
        statements << QStringLiteral("SELECT Count(1) FROM tbBefAngabe WHERE BefAngabe = ") + id;
    } else if (code == QLatin1String("AI 12")) {
        statements << QStringLiteral("SELECT Count(1) FROM tbStrat WHERE StratAuswahlID = ") + id;
    } else if (code == QLatin1String("AI 2")) {
        statements << QStringLiteral("SELECT Count(1) FROM tbAusgrab WHERE AsgGrabungsart = ") + id;
    } else if (code == QLatin1String("AI 250") || code == QLatin1String("AI 400")) {
        // Both codes share one statement, which finds the id whether it is stored as the main
        // entry or as the chosen entry.
        statements << QStringLiteral("SELECT Count(1) FROM tbFundDetails WHERE "
                                     "FndDetailAuswahlHauptID = ")
                          + id + QStringLiteral(" Or FndDetailAuswahlID = ") + id
                          + orSubEntry(QStringLiteral("FndDetailAuswahlHauptID"), id);
    } else if (code == QLatin1String("AI 700")) {
        statements << QStringLiteral("SELECT Count(1) FROM tbFundRestDetails WHERE "
                                     "FndDetailAuswahlHauptID = ")
                          + id + QStringLiteral(" Or FndDetailAuswahlID = ") + id
                          + orSubEntry(QStringLiteral("FndDetailAuswahlHauptID"), id);
    } else if (code == QLatin1String("AI 350")) {
        statements << QStringLiteral("SELECT Count(1) FROM tbFndMasse WHERE MasseBezeichnungID = ") + id;
    } else if (code == QLatin1String("AI 300")) {
        statements << QStringLiteral("SELECT Count(1) FROM tbEFund WHERE FndForm = ") + id
                          + orSubEntry(QStringLiteral("FndForm"), id);
    } else if (code == QLatin1String("AI 34")) {
        statements << QStringLiteral("SELECT Count(1) FROM tbEFund WHERE FndMaterialHaupt = ") + id
                          + QStringLiteral(" Or FndMaterialUnter = ") + id
                          + orSubEntry(QStringLiteral("FndMaterialHaupt"), id);
    }

    // The list is filled with zeros beforehand and has at least one element. An unknown code
    // therefore returns a single 0 rather than an empty list, and a caller may read the first
    // element without checking the size.
    QList<qint32> counts(statements.isEmpty() ? 1 : statements.size(), 0);
    for (int i = 0; i < statements.size(); ++i) {
        // There is no early stop here, because the caller gets a number for each statement. A
        // query without a row leaves its place at 0.
        Recordset rs = Navigation::openRowsOrFail(statements[i]);
        if (!rs.isEOF())
            counts[i] = Module1::nzLong(rs.field(0));
    }
    return counts;
}

} // namespace DBZugriff
