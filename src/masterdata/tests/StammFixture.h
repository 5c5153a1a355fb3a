/*
 * Fills the lookup table tbAuswahl with entries whose ids a test chooses, and reads rows back as
 * short texts that a test can compare with literals. Entries go in through raw SQL, so the code
 * under test finds them as existing data. The readers query the database on each call and keep no
 * state, so they show what an editor has stored up to that moment.
 */
#pragma once

// A full database with a few pick-list entries placed by id, and readers of
// the rows the editors write.
#include "core/db/Recordset.h"
#include "core/db/SqlQuote.h"
#include "testsupport/TestDb.h"

#include <QStringList>
#include <climits>

class StammFixture : public FullSchemaDbTest
{
protected:
    // Adds an entry with a fixed id; parent 0 is "no parent".
    void add(qint32 id, qint32 category, qint32 parent, qint32 sort, const QString &text,
             int ufg = 1, int ma = 1, int nz = 1)
    {
        // Two values stand for Null: parent 0 and sort INT_MIN. A sort of 0 is stored as the
        // number 0.
        execRaw(QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlNr, "
                               "Sortierung, AuswahlKategorie, UFG, MA, NZ) VALUES "
                               "(%1, %2, %3, %4, %5, %6, %7, %8)")
                    .arg(id)
                    .arg(category)
                    .arg(parent != 0 ? QString::number(parent) : QStringLiteral("NULL"))
                    .arg(sort == INT_MIN ? QStringLiteral("NULL") : QString::number(sort))
                    .arg(Navigation::sqlQuote(text))
                    .arg(ufg)
                    .arg(ma)
                    .arg(nz));
        // A row inserted with its own id does not advance a PostgreSQL sequence, so the next
        // generated id could collide with it.
        conn().syncSequence(QStringLiteral("tbAuswahl"), QStringLiteral("AuswahlID"));
    }

    // "text=position" of a group (parent 0 = top level) in position order.
    QStringList group(qint32 category, qint32 parent)
    {
        QStringList out;
        // Top-level entries need IS NULL, since "= NULL" matches no row. Equal positions are
        // ordered by id, which keeps the result stable.
        Recordset rs = conn().query(
            QStringLiteral(
                "SELECT AuswahlKategorie, Sortierung FROM tbAuswahl WHERE AuswahlTypNr = ") +
            QString::number(category) +
            (parent != 0 ? QStringLiteral(" AND AuswahlNr = ") + QString::number(parent)
                         : QStringLiteral(" AND AuswahlNr IS NULL")) +
            QStringLiteral(" ORDER BY Sortierung, AuswahlID"));
        for (; !rs.isEOF(); rs.moveNext())
            out << rs.field(0).toString() + QLatin1Char('=') + rs.field(1).toString();
        return out;
    }

    // The condition goes into the statement as it is, so the caller quotes any text in it.
    qint64 count(const QString &table, const QString &where)
    {
        return scalarRaw(QStringLiteral("SELECT COUNT(*) FROM ") + table +
                         QStringLiteral(" WHERE ") + where)
            .toLongLong();
    }

    qint32 idOf(const QString &text, qint32 category)
    {
        return scalarRaw(QStringLiteral("SELECT AuswahlID FROM tbAuswahl WHERE AuswahlTypNr = ") +
                         QString::number(category) + QStringLiteral(" AND AuswahlKategorie = ") +
                         Navigation::sqlQuote(text))
            .toInt();
    }

    // "Material1..6" of an entry's rows in a material table, one text per row.
    QStringList materialRows(const QString &table, qint32 id)
    {
        QStringList out;
        // The id is matched against DefBezeichnung, not the table's own key. Flags 1, 0, 1, 0, 0,
        // 1 become "101001".
        Recordset rs =
            conn().query(QStringLiteral("SELECT Material1, Material2, Material3, "
                                        "Material4, Material5, Material6 FROM ") +
                         table + QStringLiteral(" WHERE DefBezeichnung = ") + QString::number(id));
        for (; !rs.isEOF(); rs.moveNext()) {
            QString row;
            for (int i = 0; i < 6; ++i)
                row += rs.field(i).toString();
            out << row;
        }
        return out;
    }

    // An entry added with the default flags gives "111", an unknown id an empty text.
    QString periods(qint32 id)
    {
        Recordset rs =
            conn().query(QStringLiteral("SELECT UFG, MA, NZ FROM tbAuswahl WHERE AuswahlID = ") +
                         QString::number(id));
        return rs.isEOF()
                   ? QString()
                   : rs.field(0).toString() + rs.field(1).toString() + rs.field(2).toString();
    }
};
