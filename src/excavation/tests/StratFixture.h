/*
 * Seeds ten features in two excavations and makes excavation 40 and user 1 current; tests then add
 * relations with relate() and read them back with relationId() and relations(). No relation exists
 * at the start. TearDown resets the current ids and also the jump targets that a test may have
 * left in Navigation, before the base class takes the database down.
 */
#pragma once

// Features of two excavations and their relations, on both database kinds,
// for the stratigraphy tests.
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "testsupport/TestDb.h"

#include <QString>
#include <QStringList>

namespace StratIds {
// Excavation 40 "Testgrabung": features "12", "7", "9", "3", "5", "13", "15",
// "17"; excavation 41 "Burgberg": feature "12" (600) and "7" (601).
constexpr qint32 F12 = 500, F7 = 501, F9 = 502, F3 = 503, F5 = 504, F13 = 505, F15 = 506, F17 = 507;
// The numbers 12 and 7 occur in both excavations, so a lookup by number alone finds two features:
// 500 and 600, or 501 and 601.
constexpr qint32 Other12 = 600, Other7 = 601;
} // namespace StratIds

class StratDbTest : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        execRaw(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (40, 'Testgrabung'), "
                               "(41, 'Burgberg')"));
        execRaw(QStringLiteral(
            "INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, Sort3) VALUES "
            "(500, '12', 40, 12, ' ', 0), (501, '7', 40, 7, ' ', 0), (502, '9', 40, 9, ' ', 0), "
            "(503, '3', 40, 3, ' ', 0), (504, '5', 40, 5, ' ', 0), (505, '13', 40, 13, ' ', 0), "
            "(506, '15', 40, 15, ' ', 0), (507, '17', 40, 17, ' ', 0), "
            "(600, '12', 41, 12, ' ', 0), (601, '7', 41, 7, ' ', 0)"));
        Navigation::setAktAsgID(40);
        Navigation::setAktUserID(1);
    }
    void TearDown() override
    {
        Navigation::setAktAsgID(0);
        Navigation::setAktUserID(0);
        Navigation::setGotoNew(false);
        Navigation::setGotoID(QString());
        Navigation::setGotoSubID(0);
        FullSchemaDbTest::TearDown();
    }

    // Inserts one row in one direction and no inverse row; a test that needs the counterpart has
    // to add it itself.
    void relate(qint32 own, qint32 kind, qint32 related)
    {
        execRaw(QStringLiteral("INSERT INTO tbStrat (StratBfnID, StratAuswahlID, StratBezugBfnID) "
                               "VALUES (%1, %2, %3)")
                    .arg(own)
                    .arg(kind)
                    .arg(related));
    }
    // The query has no ORDER BY, so with duplicate rows it is open which id comes back.
    qint32 relationId(qint32 own, qint32 kind, qint32 related)
    {
        return scalarRaw(QStringLiteral("SELECT StratID FROM tbStrat WHERE StratBfnID = %1 AND "
                                        "StratAuswahlID = %2 AND StratBezugBfnID = %3")
                             .arg(own)
                             .arg(kind)
                             .arg(related))
            .toInt();
    }
    // Every relation as "own,kind,related" in StratID order.
    QStringList relations()
    {
        QStringList out;
        const int n = scalarRaw(QStringLiteral("SELECT COUNT(*) FROM tbStrat")).toInt();
        // scalarRaw yields a single value, so the rows are fetched one at a time by offset;
        // ordering by StratID keeps the offsets stable. A row from relate(500, 2, 501) reads
        // "500,2,501". A NULL in one of the columns would make the whole concatenation NULL.
        for (int i = 0; i < n; ++i)
            out << scalarRaw(QStringLiteral("SELECT StratBfnID || ',' || StratAuswahlID || ',' "
                                            "|| StratBezugBfnID FROM tbStrat ORDER BY StratID "
                                            "LIMIT 1 OFFSET %1")
                                 .arg(i))
                       .toString();
        return out;
    }
    int count(const QString &sql) { return scalarRaw(sql).toInt(); }
};
