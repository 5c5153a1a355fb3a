#pragma once

// A written file against its checked-in golden copy.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

// The bytes equal the golden file's. With SEDIMO_UPDATE_GOLDEN=1, and when
// this run may update (one database kind writes, the others compare), the
// golden file is first rewritten with them.
inline void expectGoldenFile(const QByteArray &bytes, const QString &goldenPath, bool mayUpdate)
{
    if (mayUpdate && qEnvironmentVariableIntValue("SEDIMO_UPDATE_GOLDEN") == 1) {
        QFile out(goldenPath);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << goldenPath.toStdString();
        out.write(bytes);
    }
    QFile in(goldenPath);
    const QByteArray golden = in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    ASSERT_FALSE(golden.isEmpty()) << goldenPath.toStdString();
    EXPECT_EQ(bytes, golden) << goldenPath.toStdString();
}
