#pragma once

#include "core/Module1_cmdline.h"
#include "core/Module1_connection.h"
#include "testsupport/TestDb.h"

#include <QString>
#include <ostream>

// Readable failure messages for texts.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

// The detail-row tests: the full schema, lookup entries made to measure, and
// the mode flags put back after each test.
class DetailRowsTest : public FullSchemaDbTest
{
protected:
    void TearDown() override
    {
        Module1::setIsFndStMode(false);
        Module1::setIsExtendedMode(false);
        Module1::setDbKind(kind());
        FullSchemaDbTest::TearDown();
    }

    void addAuswahl(int id, const QString &text, int typNr, int sortierung)
    {
        execRaw(QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr, "
                               "Sortierung) VALUES (%1, '%2', %3, %4)")
                    .arg(id)
                    .arg(text)
                    .arg(typNr)
                    .arg(sortierung));
    }

    long long count(const QString &sql) { return scalarRaw(sql).toLongLong(); }

    // A time stamp literal both databases read.
    static QString at(int second)
    {
        return QStringLiteral("'2024-03-01 10:00:%1'").arg(second, 2, 10, QLatin1Char('0'));
    }
};
