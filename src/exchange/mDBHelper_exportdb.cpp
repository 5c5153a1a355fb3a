/*
 * Builds an empty SQLite file whose tables are described as text in kTables. Each entry is split
 * at its blanks into column specs; columnName turns the part before the colon into a name,
 * columnType the part after it into an SQL type, and the pieces are joined into one CREATE TABLE
 * statement per entry. The file has to be created before it can be opened, and the tables are made
 * over a Connection of their own, not the program's. One ErrPtnr scope runs all steps and decides
 * after a failure whether the work goes on.
 */
#include "exchange/mDBHelper_exportdb.h"

#include "core/ErrPtnr.h"
#include "core/Module1_state.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Module1_jetfiles.h"
#include "core/db/SqlDialect.h"

#include <QFileInfo>
#include <QStringList>

namespace mDBHelper {

namespace {

// The tables in their order of creation. A column is "name:type", type one
// of T (text 255), T50, M (memo), D (double), DT (date), L (long), B (byte);
// a name in braces is a domain term: {A} excavation, {BN} feature note,
// {S} trench, {F} area + "/Profil", {FL} find position, {FN} find note.
// A leading "!" marks a table whose first column may be Null.
const char *const kTables[][2] = {
    {"!tbBefunde", "{A}:T Befund:T Ansprache:T {BN}:T Beschreibung:M Datierung:T"},
    {"tbBefunde_Angaben", "{A}:T Befund:T Angabe:T Rechts:D Hoch:D Hoehe:D Wert:D GlobalLokal:B"},
    {"tbBefunde_Bauphasen", "{A}:T Phase:T Befund:T"},
    {"tbBefunde_Komplex", "{A}:T Befundkomplex:T Befund:T"},
    {"tbBefunde_Flaechen_Profile", "{A}:T {S}:T {F}:T BfnNr:T"},
    {"tbBefunde_Schnitte", "{A}:T {S}:T Befund:T"},
    {"tbBefunde_Stratigraphie", "{A}:T Befund:T Bezug:T Befund2:T"},
    {"tbFlaechen_Profile", "{A}:T {S}:T {F}:T FlaecheBemerkung:M FlaecheNiveau:D"},
    {"tbEinzelFunde", "{A}:T Fundnummer:T Einzelfund:T Befund:T {S}:T {F}:T Rechtswert:D "
                      "Hochwert:D Höhe:D Menge:D Beschreibung:M Material:T50 MaterialHaupt:T "
                      "MaterialUnter:T Form:T Datierung:T"},
    {"!tbEinzelFunde_Eigenschaften",
     "{A}:T Fundnummer:T Einzelfund:T EigenschaftH1:T EigenschaftH2:T EigenschaftH3:T"},
    {"tbEinzelFunde_Masse", "{A}:T Fundnummer:T Einzelfund:T Maß:T Wert:T"},
    {"tbFundnummern", "{A}:T Fundnummer:T FndDatum:DT Befund:T {S}:T {F}:T Rechtswert:D "
                      "Hochwert:D HöheNN:D RechtswertLokal:D HochwertLokal:D HöheLokal:D "
                      "Datierung~von:T Datierung~bis:T Beschreibung:M Keramik:T Glas:T Metall:T "
                      "Organisch:T Stein:T Sonstiges:T {FL}:T {FN}:M"},
    {"tbSchnitte", "{A}:T {S}:T Rechts1:D Hoch1:D Rechts2:D Hoch2:D Rechts3:D Hoch3:D Rechts4:D "
                   "Hoch4:D Bemerkung:M"},
    {"tbAusgrabungen", "Massnahme:T Grabungsart:T Kennzeichen:T LfdNr:T Objektart:T Beginn:DT "
                       "Ende:DT Addr1:T Addr2:T Addr3:T Addr4:T Addr5:T Leitung:T Datierung:T "
                       "Jahr_Von:L Jahr_Bis:L Beschreibung:M"},
};

// A term in braces is replaced only when it is the whole name; anything else is taken literally.
// The terms are read on each call, so the same entry can give other column names once the terms
// change. The tilde is needed because a blank separates the columns in kTables: "Datierung~von"
// becomes "Datierung von".
QString columnName(const QString &spec)
{
    if (spec == QStringLiteral("{A}"))
        return Module1::ncAusgrabungsbezeichnung();
    if (spec == QStringLiteral("{BN}"))
        return Module1::ncBefundnotiz();
    if (spec == QStringLiteral("{S}"))
        return Module1::ncSchnitt();
    // The slash makes this no plain identifier, so the name can go into a statement only when
    // quoted.
    if (spec == QStringLiteral("{F}"))
        return Module1::ncFlaeche() + QStringLiteral("/Profil");
    if (spec == QStringLiteral("{FL}"))
        return Module1::ncFundlage();
    if (spec == QStringLiteral("{FN}"))
        return Module1::ncFundnotiz();
    // "~" stands for a blank inside a name.
    return QString(spec).replace(QLatin1Char('~'), QLatin1Char(' '));
}

// The column's type; the sizes that the file would not hold by itself
// (SQLite keeps any length and any number) are checked.
QString columnType(const QString &type, const QString &quotedName)
{
    // The name must come in already quoted, as it is put into the check unchanged. SQLite's length
    // counts characters of a text, so 50 umlauts still fit. For Null the check yields Null, which
    // SQLite accepts, so the column stays nullable.
    if (type == QStringLiteral("T50"))
        return QStringLiteral("VARCHAR(50) CHECK (length(") + quotedName
               + QStringLiteral(") <= 50)");
    // 0 and 255 are accepted, -1 and 256 refused.
    if (type == QStringLiteral("B"))
        return QStringLiteral("SMALLINT CHECK (") + quotedName
               + QStringLiteral(" BETWEEN 0 AND 255)");
    if (type == QStringLiteral("T"))
        return QStringLiteral("VARCHAR(255)");
    if (type == QStringLiteral("M"))
        return QStringLiteral("TEXT");
    if (type == QStringLiteral("D"))
        return QStringLiteral("DOUBLE");
    if (type == QStringLiteral("DT"))
        return QStringLiteral("DATETIME");
    if (type == QStringLiteral("L"))
        return QStringLiteral("INTEGER");
    // Any code not handled above ends here without an error, so a new code in kTables needs its
    // own branch.
    return QStringLiteral("SMALLINT");
}

} // namespace

void CreateDatabaseForExp(const QString &path)
{
    ErrPtnr::Scope scope(QStringLiteral("mDBHelper"), QStringLiteral("Sub CreateDatabaseForExp()  "));
    // The check for an existing file comes before the creation in the same step, so the throw
    // keeps createJetDB from running on that path.
    if (!scope.step([&] {
            if (QFileInfo::exists(path))
                throw SedimoError(
                    58, QStringLiteral("Die Datei '%1' ist bereits vorhanden.").arg(path),
                    QStringLiteral("mDBHelper"));
            Module1::createJetDB(path);
        }))
        return;
    ConnectionParams params;
    params.kind = 0;
    params.mainFile = path;
    Connection file(params);
    if (!scope.step([&] { file.open(); }))
        return;
    for (const auto &table : kTables) {
        // The table texts hold letters such as "ö" and "ß", so they are read as UTF-8.
        QString name = QString::fromUtf8(table[0]);
        const bool firstNullable = name.startsWith(QLatin1Char('!'));
        // The mark must go before the name reaches the statement: "!tbBefunde" creates tbBefunde.
        if (firstNullable)
            name.remove(0, 1);
        // The lists are made inside the step, so each table starts with empty ones.
        scope.step([&] {
            QStringList columns;
            QStringList names;
            const QStringList specs = QString::fromUtf8(table[1]).split(QLatin1Char(' '));
            for (const QString &spec : specs) {
                const int colon = spec.lastIndexOf(QLatin1Char(':'));
                const QString columnText = columnName(spec.left(colon));
                // A term that repeats a column name of its table (the file
                // tells names apart without regard to case) cannot be made.
                if (names.contains(columnText, Qt::CaseInsensitive))
                    throw SedimoError(3191,
                                      QStringLiteral("Die Tabelle %1 hätte die Spalte '%2' "
                                                     "zweimal.")
                                          .arg(name, columnText),
                                      QStringLiteral("mDBHelper"));
                // Kept unquoted and without the type, so that the comparison above sees the bare
                // names.
                names << columnText;
                const QString quoted = file.dialect().quoteIdentifier(columnText);
                QString column = quoted + QLatin1Char(' ') + columnType(spec.mid(colon + 1), quoted);
                // The list is empty only for the first column, since each column is appended after
                // this test. In tbSchnitte the excavation column gets NOT NULL, the trench column
                // does not.
                if (columns.isEmpty() && !firstNullable)
                    column += QStringLiteral(" NOT NULL");
                columns << column;
            }
            file.executeRaw(QStringLiteral("CREATE TABLE ") + file.dialect().quoteIdentifier(name) +
                            QStringLiteral(" (") + columns.join(QStringLiteral(", ")) +
                            QStringLiteral(")"));
        });
        // A failed table ends the loop only when the scope was left; otherwise the next table is
        // tried.
        if (scope.left())
            break;
    }
    // Also reached after the break. No transaction is opened around the loop, so tables made
    // before a failure remain in the file, and a further call with the same path is refused.
    file.close();
}

} // namespace mDBHelper
