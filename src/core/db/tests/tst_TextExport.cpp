#include "testsupport/TestDb.h"

#include "core/Cp1252.h"
#include "core/FieldValue.h"
#include "core/SedimoError.h"
#include "core/TextLiterals.h"
#include "core/db/mExportDB_export.h"

#include <QFileInfo>

namespace {

class TextExport : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        if (IsSkipped())
            return;
        execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, Beschreibung, QuellCalib, LastChange) "
                  "VALUES (1, 'Grube ä ''Süd''', 'Zeile 1\r\nZeile 2\nZeile 3\rEnde', 1.5, "
                  "'2026-12-24 13:45:00')"));
        execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, Beschreibung, QuellCalib, LastChange) "
                  "VALUES (2, NULL, NULL, NULL, NULL)"));
    }
    QString exportFile() const { return dataPath(u("Ausgabe.txt")); }
    QString base() const { return dataPath(u("Ausgabe")); }
    QString statement() const
    {
        return u("SELECT QuelleID, BezName, Beschreibung, QuellCalib, LastChange FROM tbQuelle "
                 "ORDER BY QuelleID");
    }
};

TEST_P(TextExport, WritesHeaderAndRowsWithNullEmptyAndLineBreaksJoined)
{
    writeBytes(exportFile(), "eine frühere Ausgabe, die ersetzt wird\r\n1\r\n2\r\n3\r\n4\r\n");
    mExportDB::exportDBEX(base(), statement(), 0, u("|"), true);

    const QByteArray bytes = readBytes(exportFile());
    EXPECT_EQ(Cp1252::decode(bytes),
              u("QuelleID|BezName|Beschreibung|QuellCalib|LastChange\r\n"
                "1|Grube ä 'Süd'|Zeile 1; Zeile 2; Zeile 3; Ende|1,5|24.12.2026 13:45:00\r\n"
                "2||||\r\n"));
    // Windows-1252 on disk: the umlaut is one byte.
    EXPECT_TRUE(bytes.contains("Grube \xe4 'S\xfc"
                               "d'"));
}

TEST_P(TextExport, StatementWithoutRowsGivesTheHeaderAloneAndOtherDelimiter)
{
    mExportDB::exportDBEX(base(), u("SELECT QuelleID, BezName FROM tbQuelle WHERE QuelleID = 99"),
                          0, u(";"), true);
    EXPECT_EQ(Cp1252::decode(readBytes(exportFile())), u("QuelleID;BezName\r\n"));
}

TEST_P(TextExport, OutputsNotBuiltAreRefusedBeforeAnythingIsWritten)
{
    const struct {
        const char *name;
        bool text;
        QList<bool> others;
    } cases[] = {
        {"another output as well", true, {false, true}},
        {"another output alone", false, {true}},
        {"no output at all", false, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(mExportDB::exportDBEX(base(), statement(), 0, u("|"), c.text, c.others),
                     SedimoError);
        EXPECT_FALSE(QFileInfo::exists(exportFile()));
    }
    // Switches that are off, values and text of the other outputs do not matter.
    mExportDB::exportDBEX(base(), statement(), 3, u("|"), true, {false, false},
                          {FieldValue(5), FieldValue(u("x"))}, u("Titel"));
    EXPECT_TRUE(QFileInfo::exists(exportFile()));
}

TEST_P(TextExport, FailedStatementLeftInTheErrorDialogWritesNoFile)
{
    script({u("error: 2")});
    mExportDB::exportDBEX(base(), u("SELECT Fehlt FROM tbGibtEsNicht"), 0, u("|"), true);
    EXPECT_FALSE(QFileInfo::exists(exportFile()));
}

TEST(TextExportValue, ValuesAsTheTextExportWritesThem)
{
    const struct {
        const char *name;
        FieldValue value;
        QString text;
    } cases[] = {
        {"Null", FieldValue::null(), u("")},
        {"Empty", FieldValue(), u("")},
        {"whole number", FieldValue(qint64(1234567)), u("1234567")},
        {"decimal", FieldValue(-0.25), u("-0,25")},
        {"date at midnight", FieldValue(QDateTime(QDate(2026, 3, 1), QTime(0, 0))), u("01.03.2026")},
        {"breaks of every kind", FieldValue(u("a\r\n\r\nb\rc\n")), u("a; ; b; c; ")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mExportDB::exportText(c.value), c.text);
    }
}

SEDIMO_DB_BACKENDS(TextExport);

} // namespace
