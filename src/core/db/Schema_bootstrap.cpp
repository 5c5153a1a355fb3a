#include "Schema_bootstrap.h"

#include "Connection.h"
#include "Schema.h"
#include "core/SedimoError.h"

#include <QSet>
#include <cstddef>
#include <initializer_list>

namespace Schema {

namespace {

const QString kBootstrapModule = QStringLiteral("Schema");

// A value of the data table below: a number, a text (UTF-8) or Null.
struct V
{
    QVariant v;
    V(int i) : v(i) {}
    V(const char *s) : v(QString::fromUtf8(s)) {}
    V(std::nullptr_t) {}
};
constexpr std::nullptr_t N = nullptr;

// Appends the rows of one table: the columns (key columns first), and
// values that every row of the table gets after its own.
class TableRows
{
public:
    TableRows(QList<BootstrapRow> &out, const char *table, std::initializer_list<const char *> columns,
              int keyColumns = 1, std::initializer_list<V> common = {})
        : m_out(out)
    {
        m_row.table = QString::fromUtf8(table);
        for (const char *c : columns)
            m_row.columns.append(QString::fromUtf8(c));
        m_row.keyColumns = keyColumns;
        for (const V &v : common)
            m_common.append(v.v);
    }
    TableRows &operator()(std::initializer_list<V> values)
    {
        BootstrapRow r = m_row;
        for (const V &v : values)
            r.values.append(v.v);
        r.values.append(m_common);
        Q_ASSERT(r.values.size() == r.columns.size());
        m_out.append(r);
        return *this;
    }

private:
    QList<BootstrapRow> &m_out;
    BootstrapRow m_row;
    QVariantList m_common;
};

QList<BootstrapRow> buildRows()
{
    QList<BootstrapRow> out;

    // ---- Master data ------------------------------------------------------

    // Categories of the lookup list. Every category needs a text: the
    // upgrade removes categories without one.
    TableRows(out, "tbAuswahlTyp", {"AuswahlTypID", "AuswahlTypText"})
        ({1, "Datierung"})
        ({2, "Objektart"})
        ({6, "Quellenkategorie"})
        ({7, "Befundangabe"})
        ({9, "Befundansprache"})
        ({12, "Stratigraphische Beziehung"})
        ({13, "Platzhalter"})
        ({14, "Ansprache Glas"})
        ({23, "Ansprache Keramik"})
        ({24, "Ansprache Organisch"})
        ({25, "Ansprache Sonstiges"})
        ({29, "Ansprache Metall"})
        ({30, "Ansprache Stein"})
        ({34, "Fundmaterial"})
        ({40, "Mitarbeiter-Status"})
        ({80, "Koordinatenart"})
        // Material classes of single finds (FndMaterial), in class order.
        ({100, "Keramik"})
        ({110, "Glas"})
        ({120, "Metall"})
        ({130, "Organisch"})
        ({140, "Stein"})
        ({150, "Sonstiges"})
        // Area kinds: FlaecheArt + 199, shown before the area number.
        ({200, "F "})
        ({201, "P "})
        ({250, "Funktion"})
        ({300, "Form"})
        ({350, "Maße und Gewichte"})
        ({400, "Eigenschaften"})
        ({500, "Warenart"})
        ({600, "Lagerort"})
        ({601, "Standort"})
        ({602, "Standort bis 2003"})
        ({603, "Standort Restaurierungswerkstatt"})
        ({604, "sonstiger Standort"})
        ({700, "Bearbeitungsschritte"})
        ({710, "Unterschritt"})
        ({720, "Detail"})
        ({800, "Leihanforderungen"})
        ({801, "Datierung von"})
        ({802, "Datierung bis"})
        ({820, "Leihanforderung"})
        ({900, "Restaurierungsfolge"});

    // Lookup entries with a fixed id. Every entry counts for all periods.
    TableRows(out, "tbAuswahl",
              {"AuswahlID", "AuswahlTypNr", "AuswahlNr", "Sortierung", "AuswahlKategorie", "UFG", "MA", "NZ"},
              1, {1, 1, 1})
        // The empty choice that every pick list offers ("OR AuswahlID = 0").
        ({0, 13, N, -10, ""})
        // Main materials, one per material class, in class order: the find
        // tree matches them to the classes by their position.
        ({1050, 34, N, 1, "Keramik"})
        ({1051, 34, N, 2, "Glas"})
        ({1052, 34, N, 3, "Metall"})
        ({1053, 34, N, 4, "Organisch"})
        ({1054, 34, N, 5, "Stein"})
        ({1055, 34, N, 6, "Sonstiges"})
        // The sub-material whose single finds relabel two fields.
        ({1188580243, 25, 1055, 1, "Archivalie"})
        // Relation kinds: the program reads a kind through the exact text of
        // its parent entry; a kind whose related feature lies above the own
        // one belongs under "Vorgänger", below under "Nachfolger".
        ({949, 12, N, 1, "Vorgänger"})
        ({950, 12, N, 3, "Gleiche"})
        ({951, 12, N, 4, "Gleichzeitige"})
        ({952, 12, N, 2, "Nachfolger"})
        ({397, 12, 949, 1, "liegt unter"})
        ({398, 12, 952, 1, "liegt über"})
        ({400, 12, 952, 2, "schneidet"})
        ({401, 12, 949, 2, "wird geschnitten von"})
        ({402, 12, 950, 1, "ist gleich"})
        ({403, 12, 952, 3, "verfüllt"})
        ({864, 12, 949, 3, "unterhalb von"})
        ({865, 12, 952, 4, "oberhalb von"})
        ({866, 12, 951, 1, "gleichzeitig mit"})
        // Source categories with a fixed id.
        ({349, 6, N, 1, "Foto"})
        ({350, 6, N, 2, "Zeichnung"})
        ({351, 6, N, 3, "Beschreibung"})
        ({352, 6, N, 4, "Plan"})
        ({382, 6, N, 5, "Bericht"})
        ({383, 6, N, 6, "Dia"})
        ({406, 6, N, 7, "Textdokument"})
        ({945, 6, N, 8, "Fundliste"})
        ({965, 6, N, 9, "Georeferenziertes Bild"})
        ({480089422, 6, N, 10, "Holzbefundbogen"})
        ({1105603618, 6, N, 11, "Sonstige Quelle"})
        ({1264517025, 6, N, 12, "Mauerwerksbogen"})
        ({1279610652, 6, N, 13, "Objektbild"})
        // The feature detail that holds a feature's map point.
        ({961, 7, N, 1, "Koordinatenpunkt"})
        // The short description of burials (and parent of their kinds).
        ({78, 9, N, 1, "Bestattung"})
        // Coordinate kinds of find spots.
        ({1069749512, 80, N, 1, "Mittelpunkt"})
        ({595459203, 80, N, 2, "Umriss"})
        ({1595220598, 80, N, 3, "SW-Ecke"})
        ({-1808801175, 80, N, 4, "NO-Ecke"})
        ({1079749312, 80, N, 5, "Kontur-S-Punkt"})
        // The store-location kinds of the archive.
        ({593252791, 601, N, 1, "Standort"})
        ({1130678060, 603, N, 2, "Standort Restaurierungswerkstatt"})
        ({-1299828422, 604, N, 3, "Sonstiger Standort"});

    // Kinds of excavation (tbAusgrab.AsgArt).
    TableRows(out, "tbMassnahmeTyp", {"IDNr", "Typ"})
        ({1, "Grabung"})
        ({2, "Notgrabung"})
        ({3, "Fundaufnahme"})
        ({4, "baubegleitende Untersuchung"})
        ({5, "Prospektion mit Suchgerät"})
        ({6, "Sondierungsgrabung"})
        ({7, "Lesefunde"})
        ({8, "bauarchäologische Untersuchung"})
        ({9, "Holzproben Dendrochronologie"})
        ({10, "Begehung"})
        ({11, "Geländeaufnahme"})
        ({12, "Vermessung"})
        ({13, "Geophysikalische Prospektion"});

    // Quantity categories of the find ticket: the index of the material class.
    TableRows(out, "tbFndZettelKat", {"FundZettelKatNr", "FndZettelBezeichnung"})
        ({0, "Keramik"})
        ({1, "Glas"})
        ({2, "Metall"})
        ({3, "Organisch"})
        ({4, "Stein"})
        ({5, "Sonstiges"});

    // The administrator, without a password: the first start asks for one.
    // No master-password row: without it the deletions that ask for the
    // master password refuse every entry until the administrator sets one.
    TableRows(out, "tbUser", {"UserID", "UserName", "UserPwd", "UserRights"})
        ({1, "Administrator", N, 0});

    // The administrator holds every numbered right.
    {
        TableRows rights(out, "tbUserRights", {"UserID", "UserRight", "RightValue"}, 2);
        for (int right = 0; right <= 28; ++right)
            rights({1, right, 1});
    }

    // ---- Main file --------------------------------------------------------

    // Placeholder records with id 0 that lists and joins rely on.
    TableRows(out, "tbBefund", {"BfnID", "BfnNr", "mGUID"})
        ({0, "-", "{521424DA-4A01-4252-B7B4-1569BBAF00CE}"});
    TableRows(out, "tbSchnitt", {"SchnittID", "SchnittNr", "SchnittAsgNr", "mGUID"})
        ({0, "-", 0, "{321524DA-4A01-6252-B8B3-2568BBAF00CE}"});
    TableRows(out, "tbBfnKomplex", {"BfnKomplexID", "BfnKomplexNr", "BfnKomplexAsg", "mGUID"})
        ({0, "-", 0, "{52142532-4A01-4252-B7B4-1731BBAF00CE}"});
    // The reserved "none" borrower and exhibition.
    TableRows(out, "tbLeihnehmer", {"LNID", "LN_Name"})
        ({0, "-"});
    TableRows(out, "tbAusstellung", {"Ausstellung_ID", "Ausstellung_Bez", "Ausstellung_Inst"})
        ({0, "-", 0});

    // Root store locations that the loans write into the archive rows.
    // Roots name no parent (0).
    TableRows(out, "tbStandort", {"ID_Standort", "Standort_Bezeichnung", "Standort_Kat", "Standort_Nr", "Sortierung"})
        ({2016982671, "Archiv", 1, 0, 1})
        ({1273563014, "Bei Leihnehmern", 1, 0, 2});

    // Concordance rows of the no-entry value and the material classes.
    TableRows(out, "tbVeldamarKonkordanz", {"id", "type", "xtree_id"})
        ({0, 0, ""})
        ({1050, 5, ""})
        ({1051, 5, ""})
        ({1052, 5, ""})
        ({1053, 5, ""})
        ({1054, 5, ""})
        ({1055, 5, ""});

    return out;
}

// The PostgreSQL type a bound value is cast to: the parameters of an
// INSERT ... SELECT have no column to take their type from.
QString castType(const QString &table, const QString &column)
{
    const Table *t = Schema::table(table);
    const Column *c = t ? t->column(column) : nullptr;
    if (!c)
        throw SedimoError(
            3265,
            QStringLiteral("Die Spalte %1.%2 der Grunddaten fehlt in der Tabellendefinition.")
                .arg(table, column),
            kBootstrapModule);
    if (c->type == ColType::Counter)
        return QStringLiteral("INTEGER");
    return Schema::castType(c->type, c->length, SqlTarget::PostgreSQL);
}

// The insert of one row that does nothing when a row with its key exists.
// Names are our own constants; all values are bound.
QString insertStatement(const BootstrapRow &r, bool pg)
{
    QStringList selected;
    for (const QString &column : r.columns)
        selected.append(pg ? QStringLiteral("CAST(? AS ") + castType(r.table, column) + QLatin1Char(')')
                           : QStringLiteral("?"));
    QStringList keyTerms;
    for (int i = 0; i < r.keyColumns; ++i)
        keyTerms.append(r.columns.at(i) + QStringLiteral(" = ?"));
    // The key test keeps a table without unique key from getting the row
    // twice; ON CONFLICT covers a second program inserting the same row at
    // the same moment on a server.
    return QStringLiteral("INSERT INTO ") + r.table + QStringLiteral(" (") + r.columns.join(QStringLiteral(", "))
           + QStringLiteral(") SELECT ") + selected.join(QStringLiteral(", "))
           + QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM ") + r.table + QStringLiteral(" WHERE ")
           + keyTerms.join(QStringLiteral(" AND ")) + QStringLiteral(") ON CONFLICT DO NOTHING");
}

} // namespace

QVariant BootstrapRow::value(const QString &column) const
{
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).compare(column, Qt::CaseInsensitive) == 0)
            return values.value(i);
    }
    return QVariant();
}

const QList<BootstrapRow> &bootstrapRows()
{
    static const QList<BootstrapRow> rows = buildRows();
    return rows;
}

bool bootstrapHas(const QString &table, qint64 key)
{
    for (const BootstrapRow &r : bootstrapRows()) {
        if (r.keyColumns == 1 && r.table.compare(table, Qt::CaseInsensitive) == 0
            && r.values.constFirst().toLongLong() == key)
            return true;
    }
    return false;
}

const QList<int> &sourceLinkKinds()
{
    static const QList<int> kinds = {391, 392, 393, 394, 395, 396, 397};
    return kinds;
}

void insertBootstrapData(Connection &c)
{
    const bool pg = c.kind() == 2;
    QSet<QString> missing;
    QStringList filled;
    Transaction tx(c);
    for (const BootstrapRow &r : bootstrapRows()) {
        const QString key = r.table.toLower();
        if (missing.contains(key))
            continue;
        if (!filled.contains(r.table)) {
            if (!c.tableExists(r.table)) {
                missing.insert(key);
                continue;
            }
            filled.append(r.table);
        }
        QVariantList binds = r.values;
        for (int i = 0; i < r.keyColumns; ++i)
            binds.append(r.values.at(i));
        c.executeRaw(insertStatement(r, pg), binds);
    }
    // Explicit ids went into generated keys: the next new row must not
    // collide with them.
    for (const QString &table : filled) {
        const QString generated = c.generatedKey(table);
        if (!generated.isEmpty())
            c.syncSequence(table, generated);
    }
    tx.commit();
}

} // namespace Schema
