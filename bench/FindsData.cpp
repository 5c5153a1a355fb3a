/*
 * Generates find rows in memory from a seeded random generator and writes them to a table of
 * either database kind. generate works without a connection; createTable must have made the table
 * before fill is called on it. fill passes each row through storedValues and binds the result by
 * position, so columns() and storedValues() have to keep the same order. Errors of the prepared
 * statement become exceptions that leave fill before its commit.
 */
#include "FindsData.h"

#include "core/db/Connection.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <random>
#include <stdexcept>

namespace FindsData {

namespace {

const char *const kWords[] = {"Randscherbe", "Wandscherbe", "Bodenscherbe", "Henkel", "Knochen",
                              "Eisennagel", "Flachglas", "Ziegelbruchstück", "Schlacke", "Münze",
                              "Spinnwirtel", "Fibel", "Perle", "Hüttenlehm", "Öllampe",
                              "Gürtelschnalle", "Webgewicht", "Mahlstein", "Tierzahn", "Holzkohle"};
// Three of the ten entries are empty, so about three finds in ten have no addition. The others
// begin with a space because they are appended directly to the word.
const char *const kQualities[] = {"", "", "", " verziert", " glasiert", " verbrannt", " grün glasiert",
                                  " mit Rußspuren", " fragmentiert", " Übergröße"};
const char *const kMaterials[] = {"Keramik", "Knochen", "Eisen", "Glas", "Bronze", "Stein",
                                  "Holz", "Lehm", "Bein", "Gold", "Silber", "Blei"};
const char *const kPlaces[] = {"nördlich", "südlich", "östlich", "westlich", "über", "unter"};
const char *const kFeatures[] = {"der Grube", "dem Pfostenloch", "der Mauer", "dem Graben",
                                 "der Brandschicht", "dem Fußboden"};

// N is deduced from the array, so lists can grow without a count to maintain. The texts are read
// as UTF-8 for the sake of the umlauts.
template <std::size_t N>
QString pick(const char *const (&list)[N], std::mt19937 &rng)
{
    return QString::fromUtf8(list[rng() % N]);
}

// Qt reports SQL errors through return values; without this check a failed insert would pass
// unnoticed and the benchmark would run on missing rows.
void check(QSqlQuery &q, bool ok)
{
    if (!ok)
        throw std::runtime_error(q.lastError().text().toStdString());
}

} // namespace

const QStringList &columns()
{
    // FndID and LastChange are left out because the database fills them itself.
    static const QStringList cols = {
        QStringLiteral("FndNr"),         QStringLiteral("Sort1"),       QStringLiteral("Sort2"),
        QStringLiteral("Sort3"),         QStringLiteral("FndBezeichnung"), QStringLiteral("FndMaterial"),
        QStringLiteral("FndBemerkung"),  QStringLiteral("FndGewicht"),  QStringLiteral("FndDatum"),
        QStringLiteral("FndInventarisiert"), QStringLiteral("FndAltNr")};
    return cols;
}

// Each draw moves the generator on, so adding, removing or reordering one changes all values after
// it. count must not be negative: the cast to size_t would turn it into a huge reservation.
std::vector<Row> generate(int count, quint32 seed)
{
    std::mt19937 rng(seed);
    std::vector<Row> rows;
    rows.reserve(std::size_t(count));
    const QDate first(2015, 1, 1);
    for (int i = 0; i < count; ++i) {
        Row r;
        // Numbers from 1 to 40000, drawn independently, so the same number can occur more than
        // once.
        r.sort1 = int(rng() % 40000) + 1;
        const unsigned suffix = rng() % 10;
        // 0 to 5 mean no letter and store a single space; 6 to 9 give A to D. A suffix of 7 makes
        // 'A' + 1 = 'B', and with sort1 12 the record number becomes "12b".
        r.sort2 = suffix < 6 ? QStringLiteral(" ") : QString(QLatin1Char(char('A' + suffix - 6)));
        r.sort3 = 0;
        r.nr = QString::number(r.sort1) + (suffix < 6 ? QString() : r.sort2.toLower());
        r.bezeichnung = pick(kWords, rng) + pick(kQualities, rng);
        r.material = pick(kMaterials, rng);
        r.bemerkung = QStringLiteral("Schnitt %1, Planum %2, ").arg(rng() % 40 + 1).arg(rng() % 6 + 1)
                      + pick(kPlaces, rng) + QLatin1Char(' ') + pick(kFeatures, rng)
                      + QStringLiteral(" (Befund %1)").arg(rng() % 3000 + 1);
        // From 0.00 to 4999.99 in steps of a hundredth.
        r.gewicht = double(rng() % 500000) / 100.0;
        // Midnight on one of 3000 days from 1 January 2015; about one row in four then gets a time
        // of day in whole seconds, which both storage forms keep.
        QDateTime dt(first.addDays(rng() % 3000), QTime(0, 0));
        if (rng() % 4 == 0)
            dt = dt.addSecs(qint64(rng() % 86400));
        r.datum = dt;
        r.inventarisiert = rng() % 10 < 3;
        // About nine rows in ten keep a null QString here, which storedValues passes on as an SQL
        // Null.
        if (rng() % 10 == 0)
            r.altNr = QStringLiteral("Alt-%1").arg(rng() % 9000 + 1000);
        rows.push_back(std::move(r));
    }
    return rows;
}

void createTable(Connection &c, const QString &table)
{
    if (c.kind() == 0) {
        // Dates and flags keep the declared type names the recordset reads
        // them by; texts name no collation, as in the schema (the program's
        // statements apply the German one).
        c.executeRaw(QStringLiteral("CREATE TABLE ") + table +
                     QStringLiteral(" (FndID INTEGER PRIMARY KEY, FndNr TEXT, Sort1 INTEGER, "
                                    "Sort2 TEXT, Sort3 INTEGER, "
                                    "FndBezeichnung TEXT, FndMaterial TEXT, "
                                    "FndBemerkung TEXT, FndGewicht DOUBLE, FndDatum DATETIME, "
                                    "FndInventarisiert BIT, FndAltNr TEXT, "
                                    "LastChange DATETIME DEFAULT (now()))"));
    } else {
        // The flag is a number here too, since storedValues gives -1 or 0 for both kinds.
        c.executeRaw(QStringLiteral("CREATE TABLE ") + table
                     + QStringLiteral(" (FndID SERIAL PRIMARY KEY, FndNr VARCHAR(50), Sort1 INTEGER, "
                                      "Sort2 VARCHAR(10), Sort3 INTEGER, FndBezeichnung VARCHAR(255), "
                                      "FndMaterial VARCHAR(50), FndBemerkung TEXT, "
                                      "FndGewicht DOUBLE PRECISION, FndDatum TIMESTAMP(0), "
                                      "FndInventarisiert SMALLINT, FndAltNr VARCHAR(50), "
                                      "LastChange TIMESTAMP(0) DEFAULT LOCALTIMESTAMP(0))"));
    }
}

QVariantList storedValues(const Row &r, int kind)
{
    const bool sqlite = kind == 0;
    // A null altNr becomes a typed null variant, so the column holds Null and not an empty text.
    return {r.nr,
            r.sort1,
            r.sort2,
            r.sort3,
            r.bezeichnung,
            r.material,
            r.bemerkung,
            r.gewicht,
            sqlite ? QVariant(r.datum.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))) : QVariant(r.datum),
            r.inventarisiert ? -1 : 0,
            r.altNr.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(r.altNr)};
}

void fill(Connection &c, const QString &table, const std::vector<Row> &rows)
{
    const QStringList &cols = columns();
    Transaction t(c);
    if (c.kind() == 0) {
        // Prepared once and executed per row; every position is bound anew each time, so no value
        // of the previous row remains.
        QSqlQuery q(c.database());
        QStringList marks;
        for (int i = 0; i < cols.size(); ++i)
            marks.append(QStringLiteral("?"));
        check(q, q.prepare(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (")
                           + cols.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                           + marks.join(QStringLiteral(", ")) + QLatin1Char(')')));
        for (const Row &r : rows) {
            const QVariantList v = storedValues(r, 0);
            for (int i = 0; i < v.size(); ++i)
                q.bindValue(i, v.at(i));
            check(q, q.exec());
        }
    } else {
        // Many rows per statement: one statement per row would take minutes.
        constexpr std::size_t kBatch = 500;
        // One group of eleven marks, repeated per row. A full batch binds 500 * 11 = 5500 values;
        // PostgreSQL takes at most 65535 parameters in a statement, which limits how far kBatch or
        // the columns can grow.
        QString one = QStringLiteral("(");
        for (int i = 0; i < cols.size(); ++i)
            one += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
        one += QLatin1Char(')');
        // 1200 rows make batches of 500, 500 and 200; an empty list sends no statement.
        for (std::size_t start = 0; start < rows.size(); start += kBatch) {
            const std::size_t end = std::min(rows.size(), start + kBatch);
            QString sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (")
                          + cols.join(QStringLiteral(", ")) + QStringLiteral(") VALUES ");
            QVariantList binds;
            for (std::size_t i = start; i < end; ++i) {
                // The comma is left out at the start of each batch, not just at the first row of
                // all.
                sql += (i == start ? QString() : QStringLiteral(", ")) + one;
                binds += storedValues(rows[i], c.kind());
            }
            c.executeRaw(sql, binds);
        }
    }
    t.commit();
}

} // namespace FindsData
