// Trenches, areas and features that the names of an older drawing's layers
// give, found by their numbers or created for the import, and the links of
// a feature to its trench and area.

#include "DwgBatch.h"

#include "core/FieldValue.h"
#include "core/Module1_split.h"
#include "core/db/Navigation_duplicates.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/db/RowWrites.h"
#include "core/db/mHelper_protokoll.h"

#include <QHash>
#include <QSet>
#include <QVariantList>

namespace {

// What differs between the three kinds of record the import creates. Table
// and column names are the program's own; the values are bound.
struct ImportRecordKind
{
    const char *table;
    const char *idColumn;
    const char *numberColumn;
    const char *parentColumn;
    const char *remarkColumn;
    const char *fixedColumns; // further columns with fixed values ("" for none)
    const char *fixedValues;
    const char *readBackCondition; // besides number and parent ("" for none)
};

const ImportRecordKind kImportSchnitt{"tbSchnitt",        "SchnittID", "SchnittNr", "SchnittAsgNr",
                                      "SchnittBemerkung", "",          "",          ""};
const ImportRecordKind kImportFlaeche{
    "tbFlaeche",        "FlaecheID",    "FlaecheNr", "FlaecheSchnittNr",
    "FlaecheBemerkung", ", FlaecheArt", ", 1",       " AND FlaecheArt = 1"};
const ImportRecordKind kImportBefund{"tbBefund", "BfnID",   "BfnNr",
                                     "BfnAsgNr", "BfnMemo", ", BfnKurzansprache, BfnDatierung",
                                     ", 0, 0",   ""};

QString importRecordText(const char *s)
{
    return QString::fromLatin1(s);
}

// What the living memo holds: ids by table, parent and number as written,
// and the links written, by table and pair.
struct ImportMemo
{
    QHash<QString, qint32> ids;
    QSet<QString> links;
};
ImportMemo *g_importMemo = nullptr;

QString importMemoKey(const QString &table, qint32 a, qint32 b, const QString &text = QString())
{
    return table + QChar(0) + QString::number(a) + QChar(0) + QString::number(b) + QChar(0) + text;
}

qint32 findOrCreateImportRecordInDb(const ImportRecordKind &k, const QString &nr, qint32 parent);

qint32 findOrCreateImportRecord(const ImportRecordKind &k, const QString &nr, qint32 parent)
{
    if (nr.isEmpty())
        return 0;
    const QString table = importRecordText(k.table);
    const QString memoKey = importMemoKey(table, parent, 0, nr);
    if (g_importMemo) {
        const auto known = g_importMemo->ids.constFind(memoKey);
        if (known != g_importMemo->ids.constEnd())
            return known.value();
    }
    const qint32 id = findOrCreateImportRecordInDb(k, nr, parent);
    if (g_importMemo && id != 0)
        g_importMemo->ids.insert(memoKey, id);
    return id;
}

qint32 findOrCreateImportRecordInDb(const ImportRecordKind &k, const QString &nr, qint32 parent)
{
    const QString table = importRecordText(k.table);
    const QString numberColumn = importRecordText(k.numberColumn);
    const QString parentColumn = importRecordText(k.parentColumn);
    const qint32 found = Navigation::isDoubleName(table, numberColumn, nr, parentColumn, parent);
    if (found != 0)
        return found;

    const QStringList parts = Module1::splitWithoutDelimeter(nr, 2);
    Navigation::UpdateSQL(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") +
                              numberColumn + QStringLiteral(", ") + parentColumn +
                              QStringLiteral(", ") + importRecordText(k.remarkColumn) +
                              importRecordText(k.fixedColumns) +
                              QStringLiteral(", Sort1, Sort2, Sort3) VALUES (?, ?, ?") +
                              importRecordText(k.fixedValues) + QStringLiteral(", ?, ?, ?)"),
                          QVariantList{nr, parent, QStringLiteral("Erzeugt durch DWG-Import"),
                                       DwgBatch::sortKeyDigits(parts.value(0)), parts.value(1),
                                       DwgBatch::sortKeyDigits(parts.value(2))});
    qint32 id = 0;
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT ") + importRecordText(k.idColumn) + QStringLiteral(" FROM ") +
            table + QStringLiteral(" WHERE ") + numberColumn + QStringLiteral(" = ? AND ") +
            parentColumn + QStringLiteral(" = ?") + importRecordText(k.readBackCondition),
        QVariantList{nr, parent});
    if (rs.isOpen() && !rs.isEOF() && !rs.field(0).isNull())
        id = rs.field(0).toLong();
    rs.close();
    // A row the database did not store has no audit row: an entry for
    // record 0 would name nothing.
    if (id != 0) {
        mHelper::writeProtokoll(table, id, nr, QStringLiteral("angelegt"));
        // The open windows of the kind count the new record too.
        RowWrites::announce(table, id);
    }
    return id;
}

// A link row of a feature, unless the pair is linked already: the link
// tables keep one row per pair, and a re-import must not be refused there.
void linkImportedBefund(const QString &table, const QString &column, qint32 bfnID, qint32 otherID)
{
    const QString memoKey = importMemoKey(table, bfnID, otherID);
    if (g_importMemo && g_importMemo->links.contains(memoKey))
        return;
    qint64 written = -1; // set when the statement ran
    Navigation::UpdateSQL(
        QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (BfnID, ") + column +
            QStringLiteral(") SELECT ?, ? WHERE NOT EXISTS (SELECT 1 "
                           "FROM ") +
            table + QStringLiteral(" WHERE BfnID = ? AND ") + column + QStringLiteral(" = ?)"),
        QVariantList{bfnID, otherID, bfnID, otherID}, nullptr, nullptr, &written);
    if (g_importMemo && written >= 0)
        g_importMemo->links.insert(memoKey);
}

} // namespace

DwgBatch::ImportRecordMemo::ImportRecordMemo()
{
    if (!g_importMemo)
        g_importMemo = new ImportMemo;
    else
        m_nested = true;
}

DwgBatch::ImportRecordMemo::~ImportRecordMemo()
{
    if (!m_nested) {
        delete g_importMemo;
        g_importMemo = nullptr;
    }
}

double DwgBatch::sortKeyDigits(const QString &run)
{
    const QString digits = run.left(9);
    return digits.isEmpty() ? 0.0 : digits.toDouble();
}

qint32 DwgBatch::getOrCreateSchnitt(qint32 asgID, const QString &nr)
{
    return findOrCreateImportRecord(kImportSchnitt, nr, asgID);
}

qint32 DwgBatch::getOrCreateFlaeche(const QString &nr, qint32 schnittID)
{
    return findOrCreateImportRecord(kImportFlaeche, nr, schnittID);
}

qint32 DwgBatch::getOrCreateBefund(qint32 asgID, const QString &nr, qint32 schnittID,
                                        qint32 flaecheID)
{
    const qint32 id = findOrCreateImportRecord(kImportBefund, nr, asgID);
    if (id != 0 && schnittID != 0) {
        linkImportedBefund(QStringLiteral("tbSchnittZuordnung"), QStringLiteral("SchnittID"), id,
                           schnittID);
        if (flaecheID != 0)
            linkImportedBefund(QStringLiteral("tbFlaechenZuordnung"), QStringLiteral("FlaecheID"),
                               id, flaecheID);
    }
    return id;
}
