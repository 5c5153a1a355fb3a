// The ware-type dialog stores a ware type with its entry together or not at
// all, and reports a save only when it made one.
#include "museum/frmWarenart.h"

#include "core/db/SqlQuote.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/TestDb.h"

#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Each test starts from one main group, row 200, and one ware type below it, row 201. The link is
// by number: a ware type carries its group's AuswahlID in its own AuswahlNr.
class WarenartTest : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        // A skip raised in the base SetUp ends only that function, so without this return the
        // inserts would still run.
        if (IsSkipped())
            return;
        execRaw(
            QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlNr, Sortierung, "
                           "AuswahlKategorie) VALUES (200, 23, 1050, 1, 'Terra Sigillata')"));
        execRaw(
            QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlNr, Sortierung, "
                           "AuswahlKategorie) VALUES (201, 500, 200, 1, 'Rheinzabern')"));
        // The rows above were given explicit IDs, so the sequence has to catch up before the
        // dialog's code inserts a row with a generated one.
        conn().syncSequence(QStringLiteral("tbAuswahl"), QStringLiteral("AuswahlID"));
    }

    // Only the return value and ausListe reach the test; the other arguments are throwaway locals,
    // with sort position 1 requested.
    qint16 newFromList(qint32 mid, const QString &name, bool &ausListe)
    {
        qint32 sort = 1;
        QString n = name;
        qint16 ufg = 1, ma = 0, nz = 0;
        return frmWarenart::showNewTemplateWA(mid, n, sort, ausListe, ufg, ma, nz);
    }

    // The fixture supplies one such row, so 1 means nothing was added and 2 means one save.
    qint64 wareTypes()
    {
        return scalarRaw(QStringLiteral("SELECT COUNT(*) FROM tbAuswahl WHERE AuswahlTypNr = 500"))
            .toLongLong();
    }
};

TEST_P(WarenartTest, FromListStoresEntryAndWareRowAtOnceAndClearsTheFlag)
{
    bool ausListe = true;
    EXPECT_EQ(newFromList(200, QStringLiteral("Lezoux"), ausListe), 1);
    EXPECT_FALSE(ausListe);
    const QVariant id = scalarRaw(QStringLiteral(
        "SELECT AuswahlID FROM tbAuswahl WHERE AuswahlKategorie = 'Lezoux' AND AuswahlTypNr = 500 "
        "AND AuswahlNr = 200 AND Sortierung = 1 AND UFG = 1 AND MA = 0"));
    // The ID is spliced into the next query, so the test must stop here if no row matched.
    ASSERT_TRUE(id.isValid());
    EXPECT_EQ(
        scalarRaw(QStringLiteral("SELECT COUNT(*) FROM tbWarenart WHERE WarenartBezeichnung = ") +
                  id.toString())
            .toInt(),
        1);
    // Lezoux took position 1, so Rheinzabern moved from 1 to 2.
    EXPECT_EQ(
        scalarRaw(QStringLiteral("SELECT Sortierung FROM tbAuswahl WHERE AuswahlID = 201")).toInt(),
        2);
}

TEST_P(WarenartTest, RefusalsStoreNothingAndReportNoSave)
{
    // The lower-case name must collide with the stored 'Rheinzabern', so the duplicate check
    // ignores case. A mid of 0 counts as a missing main group.
    const struct
    {
        qint32 mid;
        const char *name;
        const char *message;
    } cases[] = {
        {200, "rheinzabern", "Diese Warenart gibt es schon!"},
        {200, "", "Es sind nicht alle Felder ausgefüllt"},
        {0, "Neu", "Es sind nicht alle Felder ausgefüllt"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        // Every refusal shows one message box, so each pass queues its own answer.
        script({QStringLiteral("msgbox: OK")});
        bool ausListe = true;
        EXPECT_EQ(newFromList(c.mid, QString::fromUtf8(c.name), ausListe), 0);
        EXPECT_EQ(dialogs().transcript().last().value(QStringLiteral("text")).toString(),
                  QString::fromUtf8(c.message));
        EXPECT_EQ(wareTypes(), 1);
        EXPECT_EQ(scalarRaw(QStringLiteral("SELECT COUNT(*) FROM tbWarenart")).toInt(), 0);
    }
}

TEST_P(WarenartTest, UserSavesThroughTheDialogWithTheMainGroupPreset)
{
    // The handler must be registered before the call below, which opens the dialog and returns its
    // result.
    dialogs().setDialogHandler(QStringLiteral("frmWarenart"), [](QDialog *d) {
        expectCaptionsFit(d);
        EXPECT_FALSE(d->findChild<QPushButton *>(QStringLiteral("cmdSpeichern"))->isEnabled());
        d->findChild<QLineEdit *>(QStringLiteral("txtWarenart"))->setText(QStringLiteral("Lezoux"));
        d->findChild<QPushButton *>(QStringLiteral("cmdWGSpeichern"))->click();
    });
    bool ausListe = false;
    EXPECT_EQ(newFromList(200, QString(), ausListe), 1);
    EXPECT_EQ(wareTypes(), 2);
}

SEDIMO_DB_BACKENDS(WarenartTest);

} // namespace
