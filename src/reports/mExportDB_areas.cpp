// The list and the page of the plana and profiles of an excavation.
#include "reports/mExportDB_areas.h"

#include "core/FieldValue.h"
#include "core/Module1_state.h"
#include "core/db/Recordset.h"
#include "reports/ListReportRun.h"
#include "reports/mExportDB_celltexts.h"

namespace mExportDB {

namespace {

// The values go into the condition on tbFlaeche.FlaecheArt as they stand, so they are data of the
// database and not free to renumber.
enum Kind { Planum = 1, Profil = 2 };

// Lays out the 17 columns: 8 named here, 8 for the corners and the date of the last change.
// runAreaReport fills them by position, so a column added or moved here needs the same change
// there.
ListReport areaReport(Kind kind, bool page)
{
    ListReport r;
    r.page = page;
    // Profil with page set gives "ProfilToHtml", the name of the public function that starts this
    // report.
    const QString name = QString::fromLatin1(kind == Planum ? "Flaeche" : "Profil") +
                         QString::fromLatin1(page ? "ToHtml" : "ToList");
    r.declaration = QStringLiteral("Public Sub ") + name +
                    QStringLiteral("(AsgID As Long, strFile As String)");
    r.note = page ? QStringLiteral("Die Datei wurde erstellt.")
                  : QStringLiteral("Die Datei wurde erstellt. Das Feldtrennzeichen ist der "
                                   "senkrechte Strich | ");
    const auto S = QMetaType::QString;
    const auto D = QMetaType::QDateTime;
    const auto F = QMetaType::Double;
    r.columns = {{QStringLiteral("Massnahme"), S, 255}, {QStringLiteral("Schnitt"), S, 255},
                 {QStringLiteral("Bezeichnung"), S, 255}, {QStringLiteral("Angelegt"), D, 0},
                 {QStringLiteral("Beschreibung"), S, 0}, {QStringLiteral("Befunde"), S, 0},
                 {QStringLiteral("Quellen"), S, 0},     {QStringLiteral("Niveau"), F, 0}};
    // X comes before Y for each corner (XKoord1, YKoord1, XKoord2, ...), the order in which
    // runAreaReport goes through its corner fields.
    for (int corner = 1; corner <= 4; ++corner) {
        r.columns.append({QStringLiteral("XKoord%1").arg(corner), F, 0});
        r.columns.append({QStringLiteral("YKoord%1").arg(corner), F, 0});
    }
    r.columns.append({QStringLiteral("Letzte_Bearbeitung"), D, 0});
    return r;
}

// A missing level or corner is written as 0, so the report does not tell it from a stored 0.
double numberOr0(const FieldValue &v)
{
    return Module1::nzValue(v, FieldValue(0)).toDouble();
}

// Shared by the four public functions: builds the layout and the query, then gives runListReport a
// callback that turns one query row into one report row.
void runAreaReport(Kind kind, bool page, qint32 asgId, QString &path)
{
    ListReport report = areaReport(kind, page);
    // areaListSQL has its one placeholder under the same condition; the two tests must stay alike,
    // or the number of bound values no longer fits the statement.
    if (asgId != 0)
        report.binds << asgId;
    const QString sql = areaListSQL(asgId, kind);
    const QString term = Module1::ncSchnitt();
    // The first callback is empty because nothing is read ahead here: the features and sources are
    // looked up row by row with the area's id.
    runListReport(
        report, sql, path, [](Recordset &) {},
        [&](const Recordset &q, Recordset &t) {
            auto f = [&](const char *name) { return q.field(QString::fromLatin1(name)); };
            const qint64 id = f("FlaecheID").toLongLong();
            int c = 0;
            // Writes to the next column and counts on. As c starts at 0 for every row, the order
            // of the calls below is the column order, and a skipped call would shift all later
            // values.
            auto set = [&](const FieldValue &v) { t.setValue(c++, v); };
            set(f("AsgTxt").toString());
            set(QString(term + QLatin1Char(' ') + f("SchnittNr").toString()));
            set(f("FlaecheNr").toString());
            set(listMoment(f("FlaecheAnlage")));
            set(Module1::nzValue(f("FlaecheBemerkung")).toString());
            set(GetBfnInXStr(qint32(id), QStringLiteral("tbFlaechenZuordnung"),
                             QStringLiteral("FlaecheID")));
            set(GetQuelleStr(qint32(id), 396));
            set(numberOr0(f("FlaecheNiveau")));
            for (const char *corner :
                 {"FlaecheKoord1X", "FlaecheKoord1Y", "FlaecheKoord2X", "FlaecheKoord2Y",
                  "FlaecheKoord3X", "FlaecheKoord3Y", "FlaecheKoord4X", "FlaecheKoord4Y"})
                set(numberOr0(f(corner)));
            set(listMoment(f("LastChange")));
        });
}

} // namespace

// For asgId 5 and kind 2 the condition reads "WHERE tbAusgrab.AsgID = ? AND tbFlaeche.FlaecheArt =
// 2"; for asgId 0 the part with the placeholder is left out. The inner joins drop areas without a
// trench or excavation.
QString areaListSQL(qint32 asgId, qint32 kind)
{
    QString sql = QStringLiteral(
        "SELECT tbFlaeche.FlaecheID, tbAusgrab.AsgTxt, tbSchnitt.SchnittNr, tbFlaeche.FlaecheNr, "
        "tbFlaeche.FlaecheArt AS Art, FlaecheAnlage, tbFlaeche.FlaecheBemerkung, "
        "tbFlaeche.FlaecheNiveau, "
        "FlaecheKoord1X, FlaecheKoord1Y, FlaecheKoord2X, FlaecheKoord2Y, FlaecheKoord3X, "
        "FlaecheKoord3Y, FlaecheKoord4X, FlaecheKoord4Y, tbFlaeche.LastChange "
        "FROM (tbFlaeche INNER JOIN tbSchnitt ON tbFlaeche.FlaecheSchnittNr = "
        "tbSchnitt.SchnittID) INNER JOIN tbAusgrab ON tbSchnitt.SchnittAsgNr = tbAusgrab.AsgID ");
    // The kind is an integer, so it can stand in the text without quoting. The blank at the end
    // separates it from ORDER BY.
    const QString art = QStringLiteral("tbFlaeche.FlaecheArt = %1 ").arg(kind);
    sql += asgId != 0 ? QStringLiteral("WHERE tbAusgrab.AsgID = ? AND ") + art
                      : QStringLiteral("WHERE ") + art;
    // Plana are sorted by trench and then by area, profiles by area first and then by trench; a
    // kind other than 1 gets the profile order. The number itself decides where the three sort
    // keys are equal.
    sql += kind == Planum
               ? QStringLiteral("ORDER BY tbAusgrab.AsgTxt, tbSchnitt.Sort1, tbSchnitt.Sort2, "
                                "tbSchnitt.Sort3, tbSchnitt.SchnittNr, tbFlaeche.Sort1, "
                                "tbFlaeche.Sort2, tbFlaeche.Sort3, tbFlaeche.FlaecheNr;")
               : QStringLiteral("ORDER BY tbAusgrab.AsgTxt, tbFlaeche.Sort1, tbFlaeche.Sort2, "
                                "tbFlaeche.Sort3, tbFlaeche.FlaecheNr, tbSchnitt.Sort1, "
                                "tbSchnitt.Sort2, tbSchnitt.Sort3, tbSchnitt.SchnittNr;");
    return sql;
}

void FlaecheToList(qint32 asgId, QString &path)
{
    runAreaReport(Planum, false, asgId, path);
}

void ProfilToList(qint32 asgId, QString &path)
{
    runAreaReport(Profil, false, asgId, path);
}

void FlaecheToHtml(qint32 asgId, QString &path)
{
    runAreaReport(Planum, true, asgId, path);
}

void ProfilToHtml(qint32 asgId, QString &path)
{
    runAreaReport(Profil, true, asgId, path);
}

} // namespace mExportDB
