// The excavation diary as a list of the second list layout.
#include "reports/mExportDB_diary.h"

#include "core/FieldValue.h"
#include "core/GermanFormat.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "reports/K4KListRun.h"
#include "reports/mExportDB_lookups.h"

#include <QDate>
#include <QDateTime>

namespace mExportDB {

namespace {

// Gives the tail that narrows a query to one excavation: asgId 7 yields " AND tbAusgrab.AsgID =
// 7", and 0 yields nothing, so every excavation stays in. It starts with AND, so it can only
// follow a WHERE that already holds a condition. The built-in list query and its count both use it
// and therefore cover the same entries.
QString excavationCondition(qint32 asgId)
{
    return asgId == 0 ? QString()
                      : QStringLiteral(" AND tbAusgrab.AsgID = ") + QString::number(asgId);
}

// The text of the column, or def when it is Null or empty.
QString textOr(const Recordset &rs, const char *column, const QString &def = QString())
{
    const FieldValue v = rs.field(QString::fromLatin1(column));
    if (v.isNull() || v.isEmpty())
        return def;
    const QString text = v.toString();
    // A value that is neither Null nor empty can still turn into an empty text, so def is applied
    // here a second time.
    return text.isEmpty() ? def : text;
}

// The layout is built on the first call and shared by all later ones, so it holds nothing that
// depends on a single run.
const K4KList &diaryList()
{
    static const K4KList list = [] {
        K4KList l = K4KList::ofKind(0);
        // These titles pair by position with the fourteen cells that TBToListK4K puts in a row; a
        // column added, dropped or moved here must change there too.
        l.titles = QStringList{QStringLiteral("Laufende Nr."), QStringLiteral("Datum"),
                               QStringLiteral("Gemarkung"),    QStringLiteral("FstNr."),
                               QStringLiteral("Landkreis"),    QStringLiteral("Leitung"),
                               QStringLiteral("Zeit vor Ort"), QStringLiteral("Mitarbeiter"),
                               QStringLiteral("Wetter"),       QStringLiteral("Tätigkeiten"),
                               QStringLiteral("Besucher"),     QStringLiteral("Bemerkungen"),
                               QStringLiteral("Seite"),        QStringLiteral("Anzahl")};
        return l;
    }();
    return list;
}

} // namespace

// The aliases are the names TBToListK4K reads the cells by, and TagebuchID must stay first because
// it is read as column 0. The order of the other columns is free: LFNummer is selected last but
// written first.
QString diaryK4KSql(qint32 asgId)
{
    return QStringLiteral(
               "SELECT TagebuchID, TagebuchDatum AS #[Datum]#, AsgOrt AS #[Gemarkung]#, "
               "AsgMKZ AS #[FstNr]#, AsgKreis AS #[Landkreis]#, AsgAusgraeber AS #[Leitung]#, "
               "Format(TagebuchBeginn, \"h:mm\") & ' - ' & Format(TagebuchEnde, \"h:mm\") & "
               "' Uhr' AS #[Zeit]#, TagebuchWetter AS #[Wetter]#, TagebuchArbeiten AS "
               "#[Taetigkeiten]#, TagebuchBesucher AS #[Besucher]#, TagebuchBemerkungen AS "
               "#[Bemerkungen]#, AsgKNr AS #[LFNummer]# FROM tbAusgrab, tbTagebuch WHERE "
               "TagebuchAsg = AsgID ") +
           excavationCondition(asgId) + QStringLiteral(" ORDER BY AsgTxt, TagebuchDatum");
}

bool TBToListK4K(const QString &query, qint32 asgId, QString &folder, QString &fileName,
                 QString &delimiter)
{
    const bool ownQuery = query.isEmpty();
    const QString sql = ownQuery ? diaryK4KSql(asgId) : query;
    qint64 total = 0;
    // The built-in query's staff are read at once; a caller's own query may
    // list any entries, whose staff are read one by one.
    QHash<qint32, QString> staff;
    // Fills total and staff, which rowsOf reads, so it has to run before the first row is made.
    // Otherwise "Anzahl" would be 0 and the built-in query's staff cells empty.
    const auto count = [&](Recordset &) {
        if (ownQuery)
            staff = diaryStaff(asgId);
        // A caller's own query is counted over the diaries of all excavations.
        total = Navigation::getSQLResult(
                    QStringLiteral("Count(*)"), QStringLiteral("tbAusgrab, tbTagebuch"),
                    QStringLiteral("TagebuchAsg = AsgID ") +
                        (ownQuery ? excavationCondition(asgId) : QString()))
                    .toLongLong();
    };
    const auto rowsOf = [&](const Recordset &rs, qint32 n, K4KRows &rows) {
        const FieldValue day = rs.field(QStringLiteral("Datum"));
        // A missing date is the zero of the date scale.
        const QDateTime date = day.isNull() || day.isEmpty() || !day.toDateTime().isValid()
                                   ? QDateTime(QDate(1899, 12, 30), QTime(0, 0))
                                   : day.toDateTime();
        // Free texts are quoted, while the date and the two numbers go in bare. With the built-in
        // query, an entry that has no staff in the hash gets an empty text.
        rows << QStringList{
            k4kQuoted(textOr(rs, "LFNummer")),
            GermanFormat::generalDate(date),
            k4kQuoted(textOr(rs, "Gemarkung")),
            k4kQuoted(textOr(rs, "FstNr")),
            k4kQuoted(textOr(rs, "Landkreis")),
            k4kQuoted(textOr(rs, "Leitung")),
            k4kQuoted(textOr(rs, "Zeit", QStringLiteral("-"))),
            k4kQuoted(ownQuery ? staff.value(qint32(rs.field(0).toLongLong()))
                               : getTagebuchMitarbeiter(qint32(rs.field(0).toLongLong()))),
            k4kQuoted(textOr(rs, "Wetter")),
            k4kQuoted(textOr(rs, "Taetigkeiten")),
            k4kQuoted(textOr(rs, "Besucher")),
            k4kQuoted(textOr(rs, "Bemerkungen")),
            QString::number(n),
            QString::number(total),
        };
    };
    return runK4KList(diaryList(), sql, folder, fileName, delimiter, count, rowsOf);
}

} // namespace mExportDB
