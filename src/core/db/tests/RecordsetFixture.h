#pragma once

#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "testsupport/TestDb.h"

#include <QList>
#include <QString>

// A small finds table on the backend of the test:
//   FundID  FundNr  Anzahl  Bemerkung  Datum
//   1       12a     3       O'Brien    2020-05-01 10:00:00
//   2       12b     10      apfel      Null
//   3       2       Null    Äpfel      2021-01-02 00:00:00
//   4       10      2       Null       Null
//   5       x       5       Zebra      Null
// plus the defaults Status 7 and Herkunft 'neu'.
class RecordsetFixture : public DbTest
{
protected:
    QString autoKey() const
    {
        return isPostgres() ? QStringLiteral("SERIAL PRIMARY KEY") : QStringLiteral("INTEGER PRIMARY KEY");
    }
    QString dateType() const { return isPostgres() ? QStringLiteral("TIMESTAMP") : QStringLiteral("DATETIME"); }

    void makeFinds()
    {
        execRaw(QStringLiteral("CREATE TABLE tbFund (FundID ") + autoKey()
                + QStringLiteral(", FundNr VARCHAR(20), Anzahl INTEGER, Bemerkung VARCHAR(50), Datum ")
                + dateType()
                + QStringLiteral(", Status INTEGER DEFAULT 7, Herkunft VARCHAR(10) DEFAULT 'neu')"));
        const QString d1 = isPostgres() ? QStringLiteral("TIMESTAMP '2020-05-01 10:00:00'")
                                        : QStringLiteral("'2020-05-01 10:00:00'");
        const QString d3 = isPostgres() ? QStringLiteral("TIMESTAMP '2021-01-02 00:00:00'")
                                        : QStringLiteral("'2021-01-02 00:00:00'");
        execRaw(QStringLiteral("INSERT INTO tbFund (FundID, FundNr, Anzahl, Bemerkung, Datum) VALUES "
                               "(1, '12a', 3, 'O''Brien', ")
                + d1
                + QStringLiteral("), (2, '12b', 10, 'apfel', NULL), (3, '2', NULL, 'Äpfel', ") + d3
                + QStringLiteral("), (4, '10', 2, NULL, NULL), (5, 'x', 5, 'Zebra', NULL)"));
        if (isPostgres())
            execRaw(QStringLiteral("SELECT setval(pg_get_serial_sequence('tbfund', 'fundid'), 5)"));
    }

    Recordset open(const QString &sql, CursorLocation loc = CursorLocation::Client)
    {
        return conn().query(sql, {}, loc);
    }

    // The FundID of every row from the current one to the end.
    static QList<int> ids(Recordset &rs, const char *column = "FundID")
    {
        QList<int> out;
        if (rs.recordCount() == 0)
            return out;
        rs.moveFirst();
        while (!rs.isEOF()) {
            out.append(rs.field(QString::fromLatin1(column)).toLong());
            rs.moveNext();
        }
        return out;
    }

    // Runs f and returns the number of the error it raised (0: none).
    template <typename F>
    static qint32 errorNumber(F f, DbFailure *kind = nullptr)
    {
        try {
            f();
        } catch (const SedimoError &e) {
            if (kind)
                *kind = e.dbFailure();
            return e.number();
        }
        return 0;
    }
};

// The fixture with the finds table already made.
class RecordsetFindsFixture : public RecordsetFixture
{
protected:
    void SetUp() override
    {
        RecordsetFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        makeFinds();
    }
};
