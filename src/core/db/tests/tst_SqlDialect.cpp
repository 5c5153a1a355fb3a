/*
 * Checks how SqlDialect rewrites statements in Jet's form for SQLite, PostgreSQL, Oracle and Jet
 * itself, and how it writes values, identifiers and long value lists. The tests compare texts and
 * need no database connection: tr() translates, and translationError() hands back the error that a
 * refused statement raises. A table of input and expected output covers the rules for SQLite and
 * PostgreSQL, and the tests after it deal with sorting after a UNION, the other two targets,
 * refused input, nesting depth and the translation cache. Refusals carry number 3075 for a
 * statement that cannot be translated and 3085 for a function the target does not accept.
 */
#include "core/SedimoError.h"
#include "core/db/Schema.h"
#include "core/db/SqlDialect.h"

#include <QDate>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

using Target = SqlDialect::Target;

QString tr(Target t, const char *jet)
{
    return SqlDialect::forTarget(t).translate(QString::fromUtf8(jet));
}

// The error a translation raises (none: a failed test).
SedimoError translationError(Target t, const char *jet)
{
    // A translation that succeeds is recorded as a failure that does not stop the test. The caller
    // then gets a default-made error, so its own checks still run and report as well.
    try {
        const QString out = tr(t, jet);
        ADD_FAILURE() << "translated without error: " << out.toStdString();
    } catch (const SedimoError &e) {
        return e;
    }
    return SedimoError();
}

// One statement with its expected translations. The comparison is exact, down to blanks and the
// case of keywords, so a harmless change in the generated spacing also needs a change here.
struct Case
{
    // Shown through SCOPED_TRACE when a comparison fails, which is how a failing row of the table
    // is found.
    const char *rule;
    // The inputs also fix operator precedence. "&" binds looser than "+" but tighter than "=", so
    // x = a + 1 & 'b' joins a + 1 with 'b' before comparing. "^" groups from the left: 2^3^2
    // becomes pow(pow(2, 3), 2), which is 64 and not 512. It also binds tighter than a leading
    // minus, so -a^2 gives -9 for a = 3. Dates between # signs are read month first: #03/01/2015#
    // is 1 March 2015, with midnight added.
    const char *jet;
    // Comparing a column with a text adds COLLATE JET after the left side, as in s COLLATE JET =
    // 'a & b'. Assignments in SET, LIKE and comparisons with a date literal go without it. ALTER
    // COLUMN turns into SELECT 0 WHERE 0, a statement that does nothing, since SQLite cannot
    // change a column's type. True is written as -1 here and on PostgreSQL, which is why a Flag
    // BIT column becomes SMALLINT there.
    const char *sqlite;   // nullptr: the same text as jet
    // PostgreSQL folds unquoted names to lower case, so a bracketed column is quoted in lower
    // case, while an alias is quoted as spelled to keep its case in the result. LIKE becomes
    // ILIKE, and the added ESCAPE '' stops a backslash in the pattern from acting as an escape
    // character. A statement that brings its own ESCAPE keeps it.
    const char *postgres; // nullptr: the same text as jet
};

// One case per rule; the "...InLiteral" cases show that the rule leaves a
// quoted text alone.
const Case cases[] = {
    {"Marker", "SELECT #[Fund Nr]# FROM tbX", "SELECT [Fund Nr] FROM tbX",
     "SELECT \"fund nr\" FROM tbX"},
    {"MarkerInLiteral", "UPDATE tbX SET s = 'R&D #[x]#'", nullptr, nullptr},
    {"Bracket", "SELECT [Beschreibung] FROM tbX", nullptr, "SELECT \"beschreibung\" FROM tbX"},
    {"AliasKeepsCase",
     "SELECT SUM(FndMenge) AS SummeMenge, F1.a AS #[Summe Alt]# FROM tbEFund AS F1",
     "SELECT SUM(FndMenge) AS SummeMenge, F1.a AS [Summe Alt] FROM tbEFund AS F1",
     "SELECT SUM(FndMenge) AS \"SummeMenge\", F1.a AS \"Summe Alt\" FROM tbEFund AS F1"},
    {"ConcatWithLiteral", "SELECT a & '-' & b FROM tbX", "SELECT jetconcat(a, '-', b) FROM tbX",
     "SELECT concat(a, '-', b) FROM tbX"},
    {"ConcatOfColumnsKeepsNull", "SELECT a & b FROM tbX", "SELECT jetconcat(a, b) FROM tbX",
     "SELECT (CASE WHEN (a) IS NULL AND (b) IS NULL THEN NULL ELSE concat(a, b) END) FROM tbX"},
    {"ConcatBindsLooserThanArithmetic",
     "SELECT * FROM tbX WHERE x = a + 1 & 'b' AND NOT y & z <> 'q'",
     "SELECT * FROM tbX WHERE x COLLATE JET = jetconcat(a + 1, 'b') AND NOT jetconcat(y, z) "
     "COLLATE JET <> 'q'",
     "SELECT * FROM tbX WHERE x = concat(a + 1, 'b') AND NOT "
     "(CASE WHEN (y) IS NULL AND (z) IS NULL THEN NULL ELSE concat(y, z) END) <> 'q'"},
    {"ConcatOfCallsAndGroups", "SELECT (t.a & Left(b, 2)) & c FROM tbX t",
     "SELECT jetconcat((jetconcat(t.a, substr(b, 1, 2))), c) FROM tbX t",
     "SELECT (CASE WHEN (((CASE WHEN (t.a) IS NULL AND (left(CAST(b AS TEXT), 2)) IS NULL THEN "
     "NULL ELSE concat(t.a, left(CAST(b AS TEXT), 2)) END))) IS NULL AND (c) IS NULL THEN NULL "
     "ELSE concat(((CASE WHEN (t.a) IS NULL AND (left(CAST(b AS TEXT), 2)) IS NULL THEN NULL ELSE "
     "concat(t.a, left(CAST(b AS TEXT), 2)) END)), c) END) FROM tbX t"},
    {"ConcatInLiteral", "SELECT 'R&D' FROM tbX WHERE s = 'a & b'",
     "SELECT 'R&D' FROM tbX WHERE s COLLATE JET = 'a & b'", nullptr},
    {"DateUs", "SELECT * FROM tbX WHERE d = #03/01/2015#",
     "SELECT * FROM tbX WHERE d = '2015-03-01 00:00:00'",
     "SELECT * FROM tbX WHERE d = TIMESTAMP '2015-03-01 00:00:00'"},
    {"DateIsoWithTime", "SELECT * FROM tbX WHERE d > #2015-03-01 14:05:09#",
     "SELECT * FROM tbX WHERE d > '2015-03-01 14:05:09'",
     "SELECT * FROM tbX WHERE d > TIMESTAMP '2015-03-01 14:05:09'"},
    {"DateInLiteral", "SELECT * FROM tbX WHERE s = '#03/01/2015#'",
     "SELECT * FROM tbX WHERE s COLLATE JET = '#03/01/2015#'", nullptr},
    {"TrueFalse", "UPDATE tbX SET b = True WHERE c = FALSE AND TrueText = 'True'",
     "UPDATE tbX SET b = -1 WHERE c = 0 AND TrueText COLLATE JET = 'True'",
     "UPDATE tbX SET b = -1 WHERE c = 0 AND TrueText = 'True'"},
    {"Guid", "SELECT * FROM tbX WHERE mGUID = {guid {12345678-ABCD-1234-ABCD-1234567890AB}}",
     "SELECT * FROM tbX WHERE mGUID = '{12345678-ABCD-1234-ABCD-1234567890AB}'",
     "SELECT * FROM tbX WHERE mGUID = '{12345678-ABCD-1234-ABCD-1234567890AB}'"},
    {"GuidInLiteral", "SELECT * FROM tbX WHERE s = '{guid {1}}'",
     "SELECT * FROM tbX WHERE s COLLATE JET = '{guid {1}}'", nullptr},
    {"SelectInto",
     "SELECT tbA_Src.* INTO tbA_SrcUpd  FROM tbA_Src, tbA_Dst WHERE tbA_Src.mGUID = tbA_Dst.mGUID",
     "CREATE TABLE tbA_SrcUpd AS SELECT tbA_Src.* FROM tbA_Src, tbA_Dst WHERE tbA_Src.mGUID = "
     "tbA_Dst.mGUID",
     "CREATE TABLE tbA_SrcUpd AS SELECT tbA_Src.* FROM tbA_Src, tbA_Dst WHERE tbA_Src.mGUID = "
     "tbA_Dst.mGUID"},
    {"InsertIntoSelectStays", "INSERT INTO tbA(a, b) SELECT a, b FROM tbB", nullptr, nullptr},
    {"SelectIntoInLiteral", "SELECT 'x INTO y' FROM tbA", nullptr, nullptr},
    {"DeleteStar", "DELETE * FROM tbA WHERE x = 1", "DELETE FROM tbA WHERE x = 1",
     "DELETE FROM tbA WHERE x = 1"},
    {"DeleteTableStar", "DELETE tbA.* FROM tbA", "DELETE FROM tbA", "DELETE FROM tbA"},
    {"DeleteStarInLiteral", "DELETE FROM tbA WHERE s = 'DELETE * FROM'",
     "DELETE FROM tbA WHERE s COLLATE JET = 'DELETE * FROM'", nullptr},
    {"Like", "SELECT * FROM tbQ WHERE Name LIKE '%.jpg' OR Name NOT LIKE 'a*' ESCAPE '!'", nullptr,
     "SELECT * FROM tbQ WHERE Name ILIKE '%.jpg' COLLATE jet_pattern ESCAPE '' OR Name NOT "
     "ILIKE 'a*' "
     "COLLATE jet_pattern ESCAPE '!'"},
    {"LikeWithConcatPattern", "SELECT * FROM tbQ WHERE Name LIKE '%' & ? & '%'",
     "SELECT * FROM tbQ WHERE Name LIKE jetconcat('%', ?, '%')",
     "SELECT * FROM tbQ WHERE Name ILIKE concat('%', CAST(? AS TEXT), '%') COLLATE "
     "jet_pattern ESCAPE ''"},
    {"LikeWithNameOrCallPattern",
     "SELECT * FROM tbQ, tbR WHERE tbQ.Name LIKE tbR.Muster AND UCase(a) LIKE UCase(?) & '%'",
     "SELECT * FROM tbQ, tbR WHERE tbQ.Name LIKE tbR.Muster AND upper(a) LIKE "
     "jetconcat(upper(?), '%')",
     "SELECT * FROM tbQ, tbR WHERE tbQ.Name ILIKE tbR.Muster COLLATE jet_pattern ESCAPE '' AND "
     "upper(a) ILIKE concat(upper(?), '%') COLLATE jet_pattern ESCAPE ''"},
    {"LikeInSubquery", "SELECT * FROM tbQ WHERE x IN (SELECT x FROM tbR WHERE n LIKE ?)",
     "SELECT * FROM tbQ WHERE x COLLATE JET IN (SELECT x FROM tbR WHERE n LIKE ?)",
     "SELECT * FROM tbQ WHERE x IN (SELECT x FROM tbR WHERE n ILIKE ? COLLATE jet_pattern ESCAPE "
     "'')"},
    {"LikeInLiteral", "SELECT * FROM tbQ WHERE Name = 'LIKE'",
     "SELECT * FROM tbQ WHERE Name COLLATE JET = 'LIKE'", nullptr},
    {"OrderByNulls", "SELECT * FROM tbX ORDER BY Sort1, Sort2 DESC, Sort3 ASC;",
     "SELECT * FROM tbX ORDER BY Sort1, Sort2 COLLATE JET DESC, Sort3 ASC;",
     "SELECT * FROM tbX ORDER BY Sort1 NULLS FIRST, Sort2 DESC NULLS LAST, Sort3 ASC NULLS "
     "FIRST;"},
    {"OrderByInSubquery", "SELECT * FROM (SELECT a FROM tbX ORDER BY a) s",
     "SELECT * FROM (SELECT a FROM tbX ORDER BY a COLLATE JET) s",
     "SELECT * FROM (SELECT a FROM tbX ORDER BY a NULLS FIRST) s"},
    {"OrderByInLiteral", "SELECT 'ORDER BY a' FROM tbX", nullptr, nullptr},
    {"Division", "SELECT 7/2, a / (b + 1) FROM tbX", "SELECT 7*1.0/2, a *1.0/ (b + 1) FROM tbX",
     "SELECT 7*1::float8/2, a *1::float8/ (b + 1) FROM tbX"},
    {"DivisionInLiteral", "SELECT * FROM tbX WHERE s = '7/2'",
     "SELECT * FROM tbX WHERE s COLLATE JET = '7/2'", nullptr},
    {"Mod", "SELECT a MOD 2 FROM tbX", "SELECT a % 2 FROM tbX", "SELECT a % 2 FROM tbX"},
    {"TwoTableUpdate",
     "UPDATE tbQuelle, tbAusgrab SET tbQuelle.LastEditor = tbAusgrab.AsgAenId, tbQuelle.Owner = "
     "tbAusgrab.AsgAenId  WHERE tbQuelle.AsgNr =  tbAusgrab.AsgID ",
     "UPDATE tbQuelle SET LastEditor = tbAusgrab.AsgAenId, Owner = tbAusgrab.AsgAenId FROM "
     "tbAusgrab WHERE tbQuelle.AsgNr =  tbAusgrab.AsgID",
     "UPDATE tbQuelle SET LastEditor = tbAusgrab.AsgAenId, Owner = tbAusgrab.AsgAenId FROM "
     "tbAusgrab WHERE tbQuelle.AsgNr =  tbAusgrab.AsgID"},
    {"TwoTableUpdateWithAliases",
     "UPDATE tbEFund FQ, tbEfund F1 SET FQ.FndMemo = F1.FndMemo WHERE F1.FndID = 5 And FQ.FndID = "
     "7",
     "UPDATE tbEFund AS FQ SET FndMemo = F1.FndMemo FROM tbEfund F1 WHERE F1.FndID = 5 And "
     "FQ.FndID = 7",
     "UPDATE tbEFund AS FQ SET FndMemo = F1.FndMemo FROM tbEfund F1 WHERE F1.FndID = 5 And "
     "FQ.FndID = 7"},
    {"JoinUpdate", "UPDATE a INNER JOIN b ON a.id = b.id SET a.x = b.y WHERE b.z = 1",
     "UPDATE a SET x = b.y FROM b WHERE (a.id = b.id) AND (b.z = 1)",
     "UPDATE a SET x = b.y FROM b WHERE (a.id = b.id) AND (b.z = 1)"},
    {"UpdateTargetsLoseTable",
     "UPDATE tbQuelle SET (tbQuelle.LastEditor, tbQuelle.Owner) = (SELECT a.x, a.y FROM a)",
     "UPDATE tbQuelle SET (LastEditor, Owner) = (SELECT a.x, a.y FROM a)",
     "UPDATE tbQuelle SET (LastEditor, Owner) = (SELECT a.x, a.y FROM a)"},
    {"UpdateInLiteral", "UPDATE tbA SET s = 'UPDATE a, b SET a.x = 1'", nullptr, nullptr},
    {"CreateTableTypes",
     "CREATE TABLE tbX (ID COUNTER PRIMARY KEY, Nr TEXT(50) NOT NULL, Memo MEMO, Anzahl LONG "
     "DEFAULT 0, Flag BIT, Wert DOUBLE, Datum DATETIME DEFAULT Now(), mGUID GUID, Bild "
     "LONGBINARY, Kurz SHORT, Betrag CURRENCY, B BYTE, Y YESNO, S SINGLE, CONSTRAINT uq UNIQUE "
     "(Nr))",
     "CREATE TABLE tbX (ID INTEGER PRIMARY KEY AUTOINCREMENT, Nr VARCHAR(50) NOT NULL, Memo "
     "TEXT, Anzahl INTEGER DEFAULT 0, Flag BIT, Wert REAL, Datum DATETIME DEFAULT "
     "(datetime('now', 'localtime')), mGUID GUID COLLATE NOCASE, Bild BLOB, Kurz INTEGER, "
     "Betrag REAL, B INTEGER, Y BIT, S REAL, CONSTRAINT uq UNIQUE (Nr))",
     "CREATE TABLE tbX (ID SERIAL PRIMARY KEY, Nr VARCHAR(50) COLLATE jet NOT NULL, Memo TEXT "
     "COLLATE jet, Anzahl INTEGER DEFAULT 0, Flag SMALLINT, Wert DOUBLE PRECISION, Datum TIMESTAMP(0) DEFAULT "
     "LOCALTIMESTAMP(0), mGUID VARCHAR(38), Bild BYTEA, Kurz SMALLINT, Betrag NUMERIC(19,4), B "
     "SMALLINT, Y SMALLINT, S REAL, CONSTRAINT uq UNIQUE (Nr))"},
    {"AddColumn", "ALTER TABLE tbQuelle ADD COLUMN LastEditor LONG DEFAULT 0 ;",
     "ALTER TABLE tbQuelle ADD COLUMN LastEditor INTEGER DEFAULT 0 ;",
     "ALTER TABLE tbQuelle ADD COLUMN LastEditor INTEGER DEFAULT 0 ;"},
    {"AddColumnTypeInLiteral", "ALTER TABLE tbA ADD COLUMN s VarChar(10) DEFAULT 'MEMO LONG'",
     "ALTER TABLE tbA ADD COLUMN s VARCHAR(10) DEFAULT 'MEMO LONG'",
     "ALTER TABLE tbA ADD COLUMN s VARCHAR(10) COLLATE jet DEFAULT 'MEMO LONG'"},
    {"AddColumnServerForm", "ALTER TABLE tbQuelle ADD (QuellCalibNew FLOAT DEFAULT 0)",
     "ALTER TABLE tbQuelle ADD QuellCalibNew REAL DEFAULT 0",
     "ALTER TABLE tbQuelle ADD QuellCalibNew DOUBLE PRECISION DEFAULT 0"},
    {"AlterColumn", "ALTER TABLE tbEFund ALTER COLUMN FndProvenienz MEMO", "SELECT 0 WHERE 0",
     "ALTER TABLE tbEFund ALTER COLUMN FndProvenienz TYPE TEXT COLLATE jet"},
    {"Now", "UPDATE tbX SET LastChange = Now() WHERE s <> 'Now()'",
     "UPDATE tbX SET LastChange = now() WHERE s COLLATE JET <> 'Now()'",
     "UPDATE tbX SET LastChange = LOCALTIMESTAMP(0) WHERE s <> 'Now()'"},
    {"NzIIfIsNull", "SELECT Nz(a, 0), Nz(b), IIf(a > 1, 'x', 'y') FROM tbX WHERE IsNull(c)",
     "SELECT COALESCE(a, 0), nz(b), (CASE WHEN a > 1 THEN 'x' ELSE 'y' END) FROM tbX WHERE (c IS "
     "NULL)",
     "SELECT COALESCE(a, 0), COALESCE(CAST(b AS TEXT), ''), (CASE WHEN a > 1 THEN 'x' ELSE 'y' "
     "END) FROM tbX WHERE (c IS NULL)"},
    {"TextFunctions",
     "SELECT Len(s), UCase(s), LCase(s), Right(s, 2), Mid(s, 2, 3), InStr(s, 'a') FROM tbX",
     "SELECT length(s), upper(s), lower(s), substr(s, max(length(s) - (2) + 1, 1)), substr(s, 2, "
     "3), instr(s, 'a') FROM tbX",
     "SELECT length(CAST(s AS TEXT)), upper(s), lower(s), right(CAST(s AS TEXT), 2), "
     "substr(CAST(s AS TEXT), 2, 3), strpos((CAST(s AS TEXT)) COLLATE jet_pattern, 'a') FROM "
     "tbX"},
    {"SubstringSearches", "SELECT InStr(3, s, 'a'), Replace(s, 'a', 'b') FROM tbX",
     "SELECT (CASE WHEN instr(substr(s, 3), 'a') > 0 THEN instr(substr(s, 3), 'a') + (3) - 1 "
     "ELSE 0 END), Replace(s, 'a', 'b') FROM tbX",
     "SELECT (CASE WHEN strpos((substr(CAST(s AS TEXT), 3)) COLLATE jet_pattern, 'a') > 0 THEN "
     "strpos((substr(CAST(s AS TEXT), 3)) COLLATE jet_pattern, 'a') + (3) - 1 ELSE 0 END), "
     "Replace((s) COLLATE jet_pattern, 'a', 'b') FROM tbX"},
    {"ServerFormConcat", "SELECT a || ', ' || b, a || b FROM tbX WHERE c = 'a || b'",
     "SELECT a || ', ' || b, a || b FROM tbX WHERE c COLLATE JET = 'a || b'",
     "SELECT concat(a, ', ', b), (CASE WHEN (a) IS NULL AND (b) IS NULL THEN NULL ELSE "
     "concat(a, b) END) FROM tbX WHERE c = 'a || b'"},
    {"ConversionFunctions", "SELECT CStr(n), CLng(x), CDbl(s), Val(s), Int(x), Fix(x) FROM tbX",
     "SELECT CAST(n AS TEXT), CAST(jetround(x) AS INTEGER), CAST(s AS REAL), CAST(s AS REAL), "
     "floor(x), CAST(x AS INTEGER) FROM tbX",
     "SELECT CAST(n AS TEXT), CAST(CAST(x AS DOUBLE PRECISION) AS INTEGER), CAST(s AS DOUBLE "
     "PRECISION), "
     "COALESCE(CAST(substring((CAST(s AS TEXT)) COLLATE jet_pattern from "
     "'^\\s*[-+]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][-+]?\\d+)?') AS DOUBLE PRECISION), 0), "
     "floor(x), trunc(x) FROM tbX"},
    {"DateParts", "SELECT Year(d), Month(d), Day(d) FROM tbX",
     "SELECT CAST(strftime('%Y', d) AS INTEGER), CAST(strftime('%m', d) AS INTEGER), "
     "CAST(strftime('%d', d) AS INTEGER) FROM tbX",
     "SELECT CAST(EXTRACT(YEAR FROM d) AS INTEGER), CAST(EXTRACT(MONTH FROM d) AS INTEGER), "
     "CAST(EXTRACT(DAY FROM d) AS INTEGER) FROM tbX"},
    {"Round", "SELECT Round((x - 10) / 2, 0) FROM tbX",
     "SELECT jetround((x - 10) *1.0/ 2, 0) FROM tbX",
     "SELECT (round(CAST(CAST((x - 10) *1::float8/ 2 AS NUMERIC) * power(CAST(10 AS NUMERIC), 0) "
     "AS DOUBLE PRECISION)) / power(CAST(10 AS DOUBLE PRECISION), 0)) FROM tbX"},
    {"AggregatesAndStandardPass",
     "SELECT COUNT(*), Max(a), Min(b), Sum(c), Avg(d), Abs(e), UPPER(f), Coalesce(g, 0) FROM "
     "tbX WHERE EXISTS(SELECT 1 FROM tbY) AND a IN (1, 2)",
     "SELECT COUNT(*), Max(a), Min(b), Sum(c), Avg(d), Abs(e), UPPER(f), Coalesce(g, 0) FROM "
     "tbX WHERE EXISTS(SELECT 1 FROM tbY) AND a COLLATE JET IN (1, 2)",
     nullptr},
    {"NamesWithColumnListAreNoCalls", "INSERT INTO tbFundDetails(a, b) VALUES (1, 2)", nullptr,
     nullptr},
    {"FunctionInLiteral", "SELECT 'Foo(1)' FROM tbX", nullptr, nullptr},
    {"Chr", "SELECT 'a' & Chr(13) & Chr(10) FROM tbX WHERE s <> 'Chr(13)'",
     "SELECT jetconcat('a', char(13), char(10)) FROM tbX WHERE s COLLATE JET <> 'Chr(13)'",
     "SELECT concat('a', chr(13), chr(10)) FROM tbX WHERE s <> 'Chr(13)'"},
    {"FormatHourMinute",
     "SELECT Format(Beginn, \"h:mm\") & ' Uhr' FROM tbT WHERE s = 'Format(Beginn, \"h:mm\")'",
     "SELECT jetconcat((CAST(strftime('%H', Beginn) AS INTEGER) || strftime(':%M', Beginn)), ' "
     "Uhr') FROM tbT WHERE s COLLATE JET = 'Format(Beginn, \"h:mm\")'",
     "SELECT concat(to_char(Beginn, 'FMHH24:MI'), ' Uhr') FROM tbT WHERE s = 'Format(Beginn, "
     "\"h:mm\")'"},
    {"PowerOperator",
     "SELECT ((x - 1.5)^2 + y ^ 2)^0.5, -a^2, 2^3^2, b * c^-1, t.d^Abs(e) FROM tbX t WHERE s = "
     "'2^3'",
     "SELECT pow((pow((x - 1.5), 2) + pow(y, 2)), 0.5), -pow(a, 2), pow(pow(2, 3), 2), b * "
     "pow(c, -1), pow(t.d, Abs(e)) FROM tbX t WHERE s COLLATE JET = '2^3'",
     "SELECT power(CAST((power(CAST((x - 1.5) AS DOUBLE PRECISION), 2) + power(CAST(y AS DOUBLE "
     "PRECISION), 2)) AS DOUBLE PRECISION), 0.5), -power(CAST(a AS DOUBLE PRECISION), 2), "
     "power(CAST(power(CAST(2 AS DOUBLE PRECISION), 3) AS DOUBLE PRECISION), 2), b * "
     "power(CAST(c AS DOUBLE PRECISION), -1), power(CAST(t.d AS DOUBLE PRECISION), Abs(e)) FROM "
     "tbX t WHERE s = '2^3'"},
    {"PowerFunction", "SELECT SQRT(POWER(x - 1, 2)) FROM tbX WHERE s = 'POWER(x, 2)'",
     "SELECT SQRT(pow(x - 1, 2)) FROM tbX WHERE s COLLATE JET = 'POWER(x, 2)'",
     "SELECT SQRT(power(CAST(x - 1 AS DOUBLE PRECISION), 2)) FROM tbX WHERE s = 'POWER(x, 2)'"},
    {"SelectIntoNameInLiteral", "SELECT '#[C:\\x.mdb]#.tbA' INTO tbB FROM tbA",
     "CREATE TABLE tbB AS SELECT '#[C:\\x.mdb]#.tbA' FROM tbA",
     "CREATE TABLE tbB AS SELECT '#[C:\\x.mdb]#.tbA' FROM tbA"},
    {"OrderByAfterUnionWithoutKnownPosition",
     "SELECT a.x FROM tbGibtsNicht a UNION SELECT b.x FROM tbB b ORDER BY b.x DESC, y",
     "SELECT a.x FROM tbGibtsNicht a UNION SELECT b.x FROM tbB b ORDER BY b.x COLLATE JET DESC, "
     "y COLLATE JET",
     "SELECT a.x FROM tbGibtsNicht a UNION SELECT b.x FROM tbB b ORDER BY x DESC NULLS LAST, y "
     "NULLS FIRST"},
    {"OrderByAfterUnionSelectList",
     "SELECT S.ShapeID AS Id, K.x FROM tbShapes S, tbK K UNION SELECT 1, 2 FROM tbK ORDER BY "
     "K.x, S.ShapeID",
     "SELECT S.ShapeID AS Id, K.x FROM tbShapes S, tbK K UNION SELECT 1, 2 FROM tbK ORDER BY "
     "K.x COLLATE JET, S.ShapeID",
     "SELECT S.ShapeID AS \"Id\", K.x FROM tbShapes S, tbK K UNION SELECT 1, 2 FROM tbK ORDER "
     "BY 2 NULLS FIRST, 1 NULLS FIRST"},
    {"OrderByAfterUnionInLiteral", "SELECT 'a UNION b ORDER BY t.c' FROM tbX ORDER BY t.c",
     "SELECT 'a UNION b ORDER BY t.c' FROM tbX ORDER BY t.c COLLATE JET",
     "SELECT 'a UNION b ORDER BY t.c' FROM tbX ORDER BY t.c NULLS FIRST"},
    {"DateAddDays",
     "SELECT * FROM tbP WHERE LastChange < DateAdd('d', -60, Now()) AND s <> 'DateAdd(''d'', 1, "
     "x)'",
     "SELECT * FROM tbP WHERE LastChange < datetime(now(), (-60) || ' days') AND s COLLATE JET "
     "<> 'DateAdd(''d'', 1, x)'",
     "SELECT * FROM tbP WHERE LastChange < (CAST(LOCALTIMESTAMP(0) AS TIMESTAMP) + (-60) * "
     "INTERVAL '1 day') AND s <> 'DateAdd(''d'', 1, x)'"},
    {"DateAddIntervals",
     "UPDATE tbA SET a = DateAdd(\"d\", -1, LastChange), b = DateAdd('WW', 2, #2024-01-31#), c = "
     "DateAdd('m', 1, x), d = DateAdd('yyyy', n + 1, x), e = DateAdd('h', 1, x), f = "
     "DateAdd('n', 1, x), g = DateAdd('s', ?, x)",
     "UPDATE tbA SET a = datetime(LastChange, (-1) || ' days'), b = datetime('2024-01-31 "
     "00:00:00', ((2) * 7) || ' days'), c = addmonths(datetime(x), (1)), d = "
     "addmonths(datetime(x), ((n + 1) * 12)), e = datetime(x, (1) || ' hours'), f = datetime(x, "
     "(1) || ' minutes'), g = datetime(x, (?) || ' seconds')",
     "UPDATE tbA SET a = (CAST(LastChange AS TIMESTAMP) + (-1) * INTERVAL '1 day'), b = "
     "(CAST(TIMESTAMP '2024-01-31 00:00:00' AS TIMESTAMP) + (2) * INTERVAL '7 days'), c = "
     "(CAST(x AS TIMESTAMP) + (1) * INTERVAL '1 month'), d = (CAST(x AS TIMESTAMP) + (n + 1) * "
     "INTERVAL '1 year'), e = (CAST(x AS TIMESTAMP) + (1) * INTERVAL '1 hour'), f = (CAST(x AS "
     "TIMESTAMP) + (1) * INTERVAL '1 minute'), g = (CAST(x AS TIMESTAMP) + (?) * INTERVAL '1 "
     "second')"},
};

// Jet's "&" treats NULL as empty text, yet NULL & NULL is NULL. PostgreSQL's concat() skips NULLs
// and never returns one, so a chain of columns is wrapped in a CASE that tests for all operands
// being NULL: a = NULL and b = 'x' gives 'x', two NULLs give NULL. A literal in the chain rules
// that out, so a & '-' & b becomes a plain concat. On SQLite both forms go to jetconcat.
TEST(SqlDialectTranslation, EachRuleAppliesOutsideLiteralsOnly)
{
    // Updates over two tables move the second table into FROM, and the assigned columns lose their
    // table name, which neither SQLite nor PostgreSQL accepts in that place. In JoinUpdate the
    // join condition and the WHERE are each put in brackets before AND joins them, so that an OR
    // inside one of them cannot reach into the other.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rule);
        // Also the expected text wherever a row has nullptr, which then demands that the
        // translation changes nothing.
        const QString jet = QString::fromUtf8(c.jet);
        // InStr(3, s, 'a') searches the rest of the text and shifts the hit back: in 'banana' the
        // rest is 'nana', the hit is 2, and 2 + 3 - 1 = 4. The CASE keeps "not found" at 0, which
        // the shift would otherwise turn into 2. Right(s, 2) starts at max(length - 2 + 1, 1): 4
        // for five characters, and 1 for a single character, which returns the whole text. DateAdd
        // with 'WW' and 2 adds 14 days.
        EXPECT_EQ(tr(Target::SQLite, c.jet).toStdString(),
                  (c.sqlite ? QString::fromUtf8(c.sqlite) : jet).toStdString());
        // Division of whole numbers would cut off the fraction, so 7/2 becomes 7*1::float8/2,
        // which gives 3.5; SQLite uses *1.0 for the same purpose. By default PostgreSQL sorts
        // NULLs last ascending and first descending, the reverse of SQLite, so NULLS FIRST or
        // NULLS LAST is written out there. Round ends in a rounding of DOUBLE PRECISION, which
        // takes ties to the even number on common platforms: x = 15 in the Round case gives 2.5
        // and then 2, where rounding NUMERIC would give 3.
        EXPECT_EQ(tr(Target::PostgreSQL, c.jet).toStdString(),
                  (c.postgres ? QString::fromUtf8(c.postgres) : jet).toStdString());
    }
}

// After a UNION, PostgreSQL accepts only output column names or positions in ORDER BY, not
// qualified names. The expected positions are worked out from the schema instead of being written
// as numbers, so a column added to either table does not break the test.
TEST(SqlDialectTranslation, OrderByAfterUnionUsesPositionsOfTheExpandedColumns)
{
    // "a.*, b.*" gives ShapeID twice: PostgreSQL can only sort by position.
    const Schema::Table *shapes = Schema::table(QStringLiteral("tbShapes"));
    const Schema::Table *koord = Schema::table(QStringLiteral("tbShapeKoordinaten"));
    // Both pointers are dereferenced below, so a missing table has to end the test here.
    ASSERT_TRUE(shapes && koord);
    // Gives the 1-based position of a column in the expanded list, where offset is the number of
    // columns in front of the table. With 10 columns before it, the first column of the second
    // table gets 0 + 10 + 1 = 11. An unknown column is reported as a failure and yields an empty
    // text.
    auto position = [&](const Schema::Table *t, const char *col, qsizetype offset) {
        for (qsizetype i = 0; i < t->columns.size(); ++i) {
            if (t->columns[i].name.compare(QLatin1String(col), Qt::CaseInsensitive) == 0)
                return QString::number(offset + i + 1);
        }
        ADD_FAILURE() << "no column " << col;
        return QString();
    };
    // Both halves of the UNION use this same text. The shapes columns come first in it, the
    // coordinate columns second.
    const char *branch = "SELECT tbShapes.*, K.* FROM tbShapes, tbShapeKoordinaten AS K WHERE "
                         "K.ShapeID = tbShapes.ShapeID";
    const QString jet = QString::fromUtf8(branch) + QStringLiteral(" UNION ")
                        + QString::fromUtf8(branch)
                        + QStringLiteral(" ORDER BY tbShapes.ShapeArt, tbShapes.Area DESC, "
                                         "K.ShapeID, ShapeKoordNumber");
    // The qualified names turn into positions. K.ShapeID has to point at the second ShapeID, so it
    // is counted from the end of the shapes columns. ShapeKoordNumber is written without a table
    // and stays a name.
    const QString expected =
        QString::fromUtf8(branch) + QStringLiteral(" UNION ") + QString::fromUtf8(branch)
        + QStringLiteral(" ORDER BY %1 NULLS FIRST, %2 DESC NULLS LAST, %3 NULLS FIRST, "
                         "ShapeKoordNumber NULLS FIRST")
              .arg(position(shapes, "ShapeArt", 0), position(shapes, "Area", 0),
                   position(koord, "ShapeID", shapes->columns.size()));
    EXPECT_EQ(SqlDialect::forTarget(Target::PostgreSQL).translate(jet).toStdString(),
              expected.toStdString());
    // SQLite sorts a set operation by the qualified names as written.
    EXPECT_EQ(SqlDialect::forTarget(Target::SQLite).translate(jet).toStdString(),
              jet.toStdString());
}

TEST(SqlDialectTranslation, ServersOfOldGetMarkersAsQuotesAndAmpersandAsPipes)
{
    // Oracle: exactly the program's own rewrite, but never inside a literal.
    EXPECT_EQ(tr(Target::Oracle, "SELECT #[a b]# & 'R&D #[x]#' & c FROM t WHERE d = #1/2/2015#")
                  .toStdString(),
              "SELECT \"a b\" || 'R&D #[x]#' || c FROM t WHERE d = #1/2/2015#");
    // Jet: markers become brackets, nothing else changes.
    EXPECT_EQ(tr(Target::Jet, "SELECT #[a b]# & 'R&D #[x]#' FROM t").toStdString(),
              "SELECT [a b] & 'R&D #[x]#' FROM t");
}

// A statement written only in the servers' (Oracle) form keeps Oracle's
// meaning on PostgreSQL; the file database never gets one.
TEST(SqlDialectTranslation, ServerFormNvlIsCoalesceOnPostgresOnly)
{
    EXPECT_EQ(tr(Target::PostgreSQL, "SELECT NVL(a, '-') FROM tbX").toStdString(),
              "SELECT COALESCE(a, '-') FROM tbX");
    // On SQLite the name is refused like an unknown function, with the same number 3085.
    EXPECT_EQ(translationError(Target::SQLite, "SELECT NVL(a, '-') FROM tbX").number(), 3085);
}

// The keys of a sub-query as one list value, which the server's index
// condition compares a column with; the file database has no such value.
TEST(SqlDialectTranslation, KeyListOfASubQueryPassesOnPostgresOnly)
{
    // The LIKE sits inside the sub-query on purpose: the expected text shows that the rules also
    // reach into ARRAY(...), where it becomes ILIKE.
    const char *sql = "SELECT a FROM tbX WHERE k = ANY (ARRAY(SELECT j FROM tbY WHERE s LIKE "
                      "'%ab%'))";
    EXPECT_EQ(tr(Target::PostgreSQL, sql).toStdString(),
              "SELECT a FROM tbX WHERE k = ANY (ARRAY(SELECT j FROM tbY WHERE s ILIKE '%ab%' "
              "COLLATE jet_pattern ESCAPE ''))");
    EXPECT_EQ(translationError(Target::SQLite, sql).number(), 3085);
}

TEST(SqlDialectTranslation, UnknownFunctionFailsNamingIt)
{
    for (Target t : {Target::SQLite, Target::PostgreSQL}) {
        // DLookup, StrConv and First are known in Access, so being valid there is not enough: a
        // function without a translation is refused and not passed on to the database.
        for (const char *fn : {"Foo", "DLookup", "StrConv", "First"}) {
            SCOPED_TRACE(fn);
            // The array has to outlive the call below, which gets just a pointer into it.
            const QByteArray sql = QByteArray("SELECT ") + fn + "(a, 1) FROM tbX";
            const SedimoError e = translationError(t, sql.constData());
            EXPECT_EQ(e.number(), 3085);
            // The search is case-sensitive, so the message must name the function as the statement
            // spells it.
            EXPECT_TRUE(e.description().contains(QLatin1String(fn)))
                << e.description().toStdString();
        }
    }
}

TEST(SqlDialectTranslation, UntranslatableInputFailsLoudly)
{
    // These statements must raise an error and not come out as half-translated SQL. Wrong
    // arguments to a known function belong here too: IIf with two arguments gives 3075, unlike a
    // call to an unknown function, which gives 3085.
    const char *bad[] = {
        "SELECT 'offen FROM tbX",          // unterminated text
        "SELECT (a FROM tbX",              // unbalanced parenthesis
        "SELECT #[offen FROM tbX",         // marker without end
        "SELECT * FROM tbX WHERE d = #13/45/2015#", // not a date
        "SELECT & a FROM tbX",             // "&" without left operand
        "SELECT a & FROM tbX",             // "&" without right operand
        "CREATE TABLE tbX (a GIBTSNICHT)", // unknown type
        "SELECT IIf(a, b) FROM tbX",       // wrong number of arguments
        // A table in another file: the path must not become a table name.
        "SELECT tbBefund.* INTO #[C:\\Daten\\Export.mdb]#.tbBefund FROM tbBefund",
        "SELECT a INTO [C:\\Daten\\Export.mdb].tbA FROM tbA",
        "SELECT a INTO tbA IN 'C:\\Daten\\Export.mdb' FROM tbA",
        "SELECT Format(d, \"dd.mm.yyyy\") FROM tbX", // a format no statement uses
        "SELECT Format(d, f) FROM tbX",     // a format that is no literal
        "SELECT DateAdd('q', 1, d) FROM tbX", // an interval no statement uses
        "SELECT DateAdd(i, 1, d) FROM tbX", // an interval that is no literal
        "SELECT a ^ FROM tbX",             // "^" without right operand
    };
    for (const char *sql : bad) {
        SCOPED_TRACE(sql);
        // Both targets must refuse the same input, so a statement that fails on one database does
        // not pass unnoticed on the other.
        for (Target t : {Target::SQLite, Target::PostgreSQL})
            EXPECT_EQ(translationError(t, sql).number(), 3075);
    }
}

TEST(SqlDialectTranslation, NestingFarBeyondRealStatementsIsRefusedNotOverflowed)
{
    // Builds depth opening brackets, one concatenation and as many closing brackets. The stated
    // return type makes the lambda return a finished QString; with QStringBuilder active, a
    // deduced type could refer to temporaries that are already gone.
    auto nested = [](int depth) -> QString {
        return QStringLiteral("SELECT * FROM tbBefund WHERE BfnNr = ") + QString(depth, u'(') +
               QStringLiteral("'a' & x") + QString(depth, u')');
    };
    // Jet and Oracle are included although far fewer rules apply to them: the limit holds for them
    // as well.
    for (Target t : {Target::SQLite, Target::PostgreSQL, Target::Jet, Target::Oracle}) {
        SCOPED_TRACE(int(t));
        // The deepest accepted nesting still translates.
        EXPECT_NO_THROW(SqlDialect::forTarget(t).translate(nested(1000)));
        // 1001 pins the limit to exactly one level above the accepted 1000. 100000 stands for
        // input at which unlimited recursion could exhaust the stack, which no catch block would
        // intercept.
        for (int depth : {1001, 100000}) {
            SCOPED_TRACE(depth);
            try {
                SqlDialect::forTarget(t).translate(nested(depth));
                ADD_FAILURE() << "translated";
            } catch (const SedimoError &e) {
                EXPECT_EQ(e.number(), 3075);
                // The message must not repeat the statement, which at this depth would fill a
                // dialog with brackets. The console test on deep nesting checks the same for its
                // error dialog.
                EXPECT_FALSE(e.description().contains(QLatin1String("tbBefund")));
            }
        }
    }
}

// Every form a bracket takes, nested to the deepest accepted level: the translation
// keeps one frame per level small enough for the stack of any build of the program.
TEST(SqlDialectTranslation, EveryKindOfBracketNestsToTheLimit)
{
    const int depth = 1000;
    // Hides the Case of the translation table inside this test. The two types have nothing in
    // common but the name.
    struct Case
    {
        const char *name;
        // open and close are repeated once per level around a single inner. With two levels,
        // "UCase(" and "BfnNr" would give SELECT UCase(UCase(BfnNr)) FROM tbBefund.
        const char *open, *inner, *close; // of the statement's one select term
        Target target;
        // Must occur exactly once per level in the result. For plain brackets this means that
        // inner may not bring in brackets of its own, so the SQLite and PostgreSQL rows use a
        // comparison there and not "&", which would become a function call.
        const char *eachLevel; // written once a level in the translation
    };
    // The literal in "('a' & " is essential. Without one, PostgreSQL's CASE form writes each
    // operand twice, once in the NULL test and once in concat(), so the text would double with
    // every level and could not be built for 1000 of them.
    const Case cases[] = {
        {"brackets", "(", "BfnNr = 'a'", ")", Target::SQLite, "("},
        {"brackets", "(", "BfnNr = 'a'", ")", Target::PostgreSQL, "("},
        {"brackets", "(", "BfnNr & 'a'", ")", Target::Jet, "("},
        {"brackets", "(", "BfnNr & 'a'", ")", Target::Oracle, "("},
        {"calls passed as written", "Abs(", "BfnID", ")", Target::SQLite, "Abs("},
        {"calls passed as written", "Abs(", "BfnID", ")", Target::PostgreSQL, "Abs("},
        {"translated calls", "UCase(", "BfnNr", ")", Target::SQLite, "upper("},
        {"translated calls", "UCase(", "BfnNr", ")", Target::PostgreSQL, "upper("},
        {"concatenations", "('a' & ", "BfnNr", ")", Target::SQLite, "jetconcat("},
        {"concatenations", "('a' & ", "BfnNr", ")", Target::PostgreSQL, "concat("},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.name << ", target " << int(c.target));
        const QString jet = QStringLiteral("SELECT ") + QString::fromLatin1(c.open).repeated(depth) +
                            QLatin1String(c.inner) + QString::fromLatin1(c.close).repeated(depth) +
                            QStringLiteral(" FROM tbBefund");
        const QString sql = SqlDialect::forTarget(c.target).translate(jet);
        // An exact count shows that no level was dropped or translated twice. On failure just the
        // first 200 characters are printed, because the whole text runs to thousands.
        EXPECT_EQ(sql.count(QLatin1String(c.eachLevel)), depth) << qPrintable(sql.left(200));
        // The table name follows the last closing bracket, so finding it shows that the
        // translation went on to the end of the statement.
        EXPECT_TRUE(sql.contains(QLatin1String("tbBefund"), Qt::CaseInsensitive));
    }
}

TEST(SqlDialectTranslation, CachedTranslationIsTheSameText)
{
    // In these tests kind 0 gives the SQLite form, 1 the Oracle form and 2 the PostgreSQL form.
    const SqlDialect &d = SqlDialect::forKind(0);
    const QString sql = QStringLiteral("SELECT a & 'Cache' FROM tbCacheTest WHERE d = #1/2/2015#");
    // Both results stay alive until the pointers are compared. If the first were released earlier,
    // a new string could land at the same address and the check would prove nothing.
    const QString first = d.translate(sql);
    const QString second = d.translate(sql);
    EXPECT_EQ(first, second);
    // Served from the cache: the very same string data, not a new translation.
    EXPECT_EQ(first.constData(), second.constData());
}

TEST(SqlDialectLiterals, ValuesAreWrittenLocaleIndependently)
{
    // Keeps the default locale in force so far, which the last line puts back. The checks in
    // between are EXPECT and not ASSERT, because an ASSERT would leave the test early and the
    // German locale would stay set for later tests.
    const QLocale before;
    // German writes 1234.5 with a decimal comma, and in a list of SQL values 1234,5 would read as
    // two numbers.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const SqlDialect &lite = SqlDialect::forKind(0);
    const SqlDialect &pg = SqlDialect::forKind(2);
    const SqlDialect &ora = SqlDialect::forKind(1);
    EXPECT_EQ(lite.literal(QVariant(1234.5)), QStringLiteral("1234.5"));
    EXPECT_EQ(pg.literal(QVariant(-0.25)), QStringLiteral("-0.25"));
    // This is 2^53 + 1, the first whole number that a double cannot hold. A detour through
    // floating point would end in 992.
    EXPECT_EQ(lite.literal(QVariant(qint64(9007199254740993))), QStringLiteral("9007199254740993"));
    EXPECT_EQ(lite.literal(QVariant()), QStringLiteral("NULL"));
    // A variant made from a type alone holds no value and becomes NULL. The variant built from an
    // empty QString further down does hold one, so it becomes '' instead.
    EXPECT_EQ(pg.literal(QVariant(QMetaType(QMetaType::QString))), QStringLiteral("NULL"));
    // The same -1 that the translation writes for True, so bound and literal values match in
    // comparisons.
    EXPECT_EQ(lite.literal(QVariant(true)), QStringLiteral("-1"));
    EXPECT_EQ(lite.literal(QVariant(QStringLiteral("O'Brien"))), QStringLiteral("'O''Brien'"));
    EXPECT_EQ(lite.literal(QVariant(QString())), QStringLiteral("''"));
    // A date without a time is written with midnight, in the same form that the translation gives
    // to #03/01/2015#.
    EXPECT_EQ(lite.literal(QVariant(QDate(2015, 3, 1))), QStringLiteral("'2015-03-01 00:00:00'"));
    EXPECT_EQ(pg.literal(QVariant(QDateTime(QDate(2015, 3, 1), QTime(14, 5, 9)))),
              QStringLiteral("TIMESTAMP '2015-03-01 14:05:09'"));
    // A plain date gets no time part on Oracle, and the format mask has to match the text it
    // stands next to.
    EXPECT_EQ(ora.literal(QVariant(QDate(2015, 3, 1))),
              QStringLiteral("TO_DATE('03-01-2015','MM-DD-YYYY')"));
    EXPECT_EQ(ora.dateLiteral(QDateTime(QDate(2015, 3, 1), QTime(14, 5, 9)), true),
              QStringLiteral("TO_DATE('03-01-2015 14:05:09','MM-DD-YYYY HH24:MI:SS')"));
    // With the flag off, Oracle loses the time in both the text and the mask.
    EXPECT_EQ(ora.dateLiteral(QDateTime(QDate(2015, 3, 1), QTime(14, 5, 9)), false),
              QStringLiteral("TO_DATE('03-01-2015','MM-DD-YYYY')"));
    EXPECT_EQ(SqlDialect::forTarget(Target::Jet)
                  .dateLiteral(QDateTime(QDate(2015, 3, 1), QTime(14, 5, 9)), true),
              QStringLiteral("#2015-03-01 14:05:09#"));
    // The same flag does not shorten the text on SQLite: 14:05:09 is replaced by 00:00:00, so the
    // literal keeps the full length that text comparison of dates relies on.
    EXPECT_EQ(lite.dateLiteral(QDateTime(QDate(2015, 3, 1), QTime(14, 5, 9)), false),
              QStringLiteral("'2015-03-01 00:00:00'"));
    // Bytes are written as two lower-case hex digits each, so 1 becomes 01. The form around them
    // differs: X'...' on SQLite, a bytea cast on PostgreSQL.
    EXPECT_EQ(lite.literal(QVariant(QByteArray("\x01\xff", 2))), QStringLiteral("X'01ff'"));
    EXPECT_EQ(pg.literal(QVariant(QByteArray("\x01\xff", 2))), QStringLiteral("'\\x01ff'::bytea"));
    EXPECT_EQ(sqlQuote(QStringLiteral("it's")), QStringLiteral("'it''s'"));
    QLocale::setDefault(before);
}

TEST(SqlDialectLiterals, IdentifiersAreQuotedPerDialect)
{
    EXPECT_EQ(SqlDialect::forKind(0).quoteIdentifier(QStringLiteral("Fund Nr")),
              QStringLiteral("[Fund Nr]"));
    // Quoting makes PostgreSQL compare names exactly. Names created without quotes are stored in
    // lower case there, so a quoted "BfnNr" would not find such a column.
    EXPECT_EQ(SqlDialect::forKind(2).quoteIdentifier(QStringLiteral("BfnNr")),
              QStringLiteral("\"bfnnr\""));
    // A quote inside the name is doubled, otherwise it would end the identifier.
    EXPECT_EQ(SqlDialect::forKind(2).quoteIdentifier(QStringLiteral("a\"b")),
              QStringLiteral("\"a\"\"b\""));
    // Oracle keeps the spelling as given, so here the caller's upper and lower case matters.
    EXPECT_EQ(SqlDialect::forKind(1).quoteIdentifier(QStringLiteral("BfnNr")),
              QStringLiteral("\"BfnNr\""));
}

TEST(SqlDialectLiterals, LongInListsAreSplitIntoChunks)
{
    const QVariantList values{1, 2, 3, 4, 5};
    // Five values with at most 2 per chunk give chunks of 2, 2 and 1, in the order of the input.
    // The placeholders are built to fit each chunk, so the last one has a single question mark.
    const QList<SqlDialect::InChunk> chunks = SqlDialect::inChunks(values, 2);
    ASSERT_EQ(chunks.size(), 3);
    EXPECT_EQ(chunks[0].placeholders, QStringLiteral("(?, ?)"));
    EXPECT_EQ(chunks[0].values, (QVariantList{1, 2}));
    EXPECT_EQ(chunks[1].values, (QVariantList{3, 4}));
    EXPECT_EQ(chunks[2].placeholders, QStringLiteral("(?)"));
    EXPECT_EQ(chunks[2].values, (QVariantList{5}));
    // No values give no chunks, so a loop over the result runs no statement and an empty IN ()
    // never arises.
    EXPECT_TRUE(SqlDialect::inChunks({}).isEmpty());
}

TEST(SqlDialectLiterals, InsertedRowsAreSplitIntoChunksOfWholeRows)
{
    const QList<QVariantList> rows{
        {1, QStringLiteral("a")}, {2, QStringLiteral("b")}, {3, QStringLiteral("c")}};
    // The limit of 5 counts bound values, not rows. A row binds two of them, as the 0 in the
    // template is a constant: two rows need 4, a third would make 6, so the chunks hold 2 rows and
    // 1 row.
    const QList<SqlDialect::RowsChunk> chunks =
        SqlDialect::rowChunks(QStringLiteral("(?, 0, ?)"), rows, 5);
    ASSERT_EQ(chunks.size(), 2);
    EXPECT_EQ(chunks[0].rows, QStringLiteral("(?, 0, ?), (?, 0, ?)"));
    // The values of the rows follow one another in a single flat list, matching the question marks
    // from left to right.
    EXPECT_EQ(chunks[0].values, (QVariantList{1, QStringLiteral("a"), 2, QStringLiteral("b")}));
    EXPECT_EQ(chunks[0].firstRow, 0);
    EXPECT_EQ(chunks[0].rowCount, 2);
    EXPECT_EQ(chunks[1].rows, QStringLiteral("(?, 0, ?)"));
    // firstRow is the zero-based index in the whole input, so it continues at 2 after the two rows
    // of the first chunk and lets a caller trace a chunk back to its source rows.
    EXPECT_EQ(chunks[1].firstRow, 2);
    EXPECT_EQ(chunks[1].rowCount, 1);
    // A row wider than the limit still goes out whole, alone.
    EXPECT_EQ(SqlDialect::rowChunks(QStringLiteral("(?, 0, ?)"), rows, 1).size(), 3);
    EXPECT_TRUE(SqlDialect::rowChunks(QStringLiteral("(?)"), {}).isEmpty());
}

} // namespace
