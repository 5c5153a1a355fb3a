// The store of the museum window's loan tab without the window, on both
// database kinds: a first loan, a second loan taking the previous loan's
// requirements, a typed new exhibition, and an emptied requirement text.
#include "museum/LoanStore.h"

#include "core/Navigation_values.h"
#include "testsupport/TestDb.h"

#include <QDateTime>

namespace {

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// The object "Scherbe" (12) with the protocol "eingegangen", the exhibitions
// "Antike" (901) and "Barock" (902), the requirement catalogue's section "Luft"
// (800010) with the entry "50 % Feuchte" (820001); the curator (2) stores.
class LoanStoreTest : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        execRaw(u("INSERT INTO tbUser (UserID, UserName, UserRights) VALUES (2, 'Kurator', 0)"));
        Navigation::setAktUserID(2);
        execRaw(u("INSERT INTO tbMusObj (MusObj_ID, MusObj_Bezeichnung, MusObj_FndArt, "
                  "MusObj_FndID, MusObj_Protokoll, Sort1, Sort2, Sort3, mGUID, LastChange, "
                  "lastChangeUserID) VALUES (12, 'Scherbe', 2, 502, 'eingegangen', 0, "
                  "'SCHERBE', 0, 'm12', '2024-01-02 00:00:00', 1)"));
        execRaw(u("INSERT INTO tbMusAusstellung (MusAus_ID, MusAus_Bezeichnung, LastChange) "
                  "VALUES (901, 'Antike', '2024-01-01 00:00:00'), (902, 'Barock', "
                  "'2024-02-01 00:00:00')"));
    }

    static LoanInput loanTo(qint32 exhibition, const char *from, const char *to)
    {
        LoanInput in;
        in.objectId = 12;
        in.exhibitionId = exhibition;
        in.borrowerAddress = u("Rom");
        in.deliveryAddress = u("Lager");
        in.borrowerContact = u("Frau Muster");
        in.transportContact = u("Spedition");
        in.protocol = u("angefragt");
        in.remarks = u("vorsichtig");
        in.requirements = u("klimatisiert");
        in.from = u(from);
        in.to = u(to);
        in.insuranceValue = 1500.5;
        return in;
    }
    QString text(const QString &sql) { return scalarRaw(sql).toString(); }
    int count(const QString &sql) { return scalarRaw(sql).toInt(); }
};

TEST_P(LoanStoreTest, EachKindOfSaveStoresItsRowsInOneGo)
{
    const QString today = QDate::currentDate().toString(u("dd.MM.yyyy"));
    // A first loan, to "Antike": its row and its line in the object's protocol.
    LoanInput first = loanTo(901, "1.5.2023", "30.06.2023 18:00");
    first.finished = true;
    const LoanSaved one = LoanStore::save(first);
    ASSERT_GT(one.loanId, 0);
    EXPECT_EQ(one.exhibitionId, 901);
    EXPECT_TRUE(one.protocolEntry.startsWith(today)) << one.protocolEntry.toStdString();
    EXPECT_TRUE(one.protocolEntry.endsWith(u(" - Leihvorgang Ausstellung: Antike - Zeitraum: "
                                              "01.05.2023 bis 30.06.2023\r\n\r\neingegangen")))
        << one.protocolEntry.toStdString();
    EXPECT_EQ(text(u("SELECT MusObj_Protokoll FROM tbMusObj WHERE MusObj_ID = 12")),
              one.protocolEntry);
    EXPECT_EQ(text(u("SELECT MusAus_LN_Adresse || '|' || MusAus_Lieferadresse || '|' || "
                     "MusAus_LN_Kontakt || '|' || MusAus_Transp_Kontakt FROM tbMusAusstellung "
                     "WHERE MusAus_ID = 901")),
              u("Rom|Lager|Frau Muster|Spedition"));
    EXPECT_EQ(text(u("SELECT MusAusleihe_Protokoll || '|' || MusAusleihe_Bemerkungen || '|' || "
                     "MusAusleihe_Anforderungen || '|' || MusAusleihe_Fertig FROM tbMusAusleihe "
                     "WHERE MusAusleihe_ID = %1")
                      .arg(one.loanId)),
              u("angefragt|vorsichtig|klimatisiert|1"));
    EXPECT_EQ(scalarRaw(u("SELECT MusAusleihe_Bis FROM tbMusAusleihe WHERE MusAusleihe_ID = %1")
                            .arg(one.loanId))
                  .toDateTime(),
              QDateTime(QDate(2023, 6, 30), QTime(18, 0)));
    EXPECT_DOUBLE_EQ(scalarRaw(u("SELECT MusAusleihe_VWert FROM tbMusAusleihe WHERE "
                                 "MusAusleihe_ID = %1")
                                   .arg(one.loanId))
                         .toDouble(),
                     1500.5);
    execRaw(u("INSERT INTO tbMusAnforderung (MusAnforderung_AuswahlID, MusAnforderung_AusleihID, "
              "MusAnforderung_AuswahlNr) VALUES (820001, %1, 800010)")
                .arg(one.loanId));
    execRaw(u("INSERT INTO tbMusAnforderungTxt (MusAnforderung_AuswahlID, "
              "MusAnforderung_AusleihID, MusAnforderung_Txt) VALUES (800010, %1, 'trocken')")
                .arg(one.loanId));
    execRaw(u("UPDATE tbMusAusleihe SET LastChange = '2024-01-05 00:00:00'"));

    // A second loan, to "Barock": the requirements of the first copied for
    // this user, its line on top of the first one's.
    const LoanSaved two = LoanStore::save(loanTo(902, "01.03.2024", "31.05.2024"));
    ASSERT_GT(two.loanId, one.loanId);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbMusAnforderung WHERE MusAnforderung_AusleihID = %1 "
                      "AND MusAnforderung_AuswahlID = 820001 AND lastChangeUserID = 2")
                        .arg(two.loanId)),
              1);
    EXPECT_EQ(text(u("SELECT MusAnforderung_Txt FROM tbMusAnforderungTxt WHERE "
                     "MusAnforderung_AusleihID = %1")
                       .arg(two.loanId)),
              u("trocken"));
    EXPECT_TRUE(two.protocolEntry.contains(
        u(" - Leihvorgang Ausstellung: Barock - Zeitraum: 01.03.2024 bis 31.05.2024\r\n\r\n") +
        today))
        << two.protocolEntry.toStdString();
    EXPECT_TRUE(two.protocolEntry.endsWith(one.protocolEntry));

    // A typed new exhibition: made with the addresses, the loan to it.
    LoanInput typed = loanTo(0, "1.7.2024", "1.8.2024");
    typed.newExhibition = u("Römer & Kelten");
    const LoanSaved three = LoanStore::save(typed);
    EXPECT_GT(three.exhibitionId, 0);
    EXPECT_NE(three.exhibitionId, 901);
    EXPECT_NE(three.exhibitionId, 902);
    EXPECT_EQ(text(u("SELECT MusAus_Bezeichnung || '|' || MusAus_LN_Adresse FROM "
                     "tbMusAusstellung WHERE MusAus_ID = %1")
                       .arg(three.exhibitionId)),
              u("Römer & Kelten|Rom"));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbMusAusleihe WHERE MusAusleihe_ID = %1 AND "
                      "MusAusleihe_AusstellungID = %2")
                        .arg(three.loanId)
                        .arg(three.exhibitionId)),
              1);

    // The second loan stored again with its sub-section's text emptied: the
    // text goes, the loan's fields follow, the protocol stays.
    LoanInput again = loanTo(902, "01.03.2024", "30.06.2024");
    again.loanId = two.loanId;
    again.remarks = u("geändert");
    again.withSectionText = true;
    again.section = 800010;
    const QString protocolBefore = text(u("SELECT MusObj_Protokoll FROM tbMusObj"));
    const LoanSaved stored = LoanStore::save(again);
    EXPECT_EQ(stored.loanId, two.loanId);
    EXPECT_TRUE(stored.protocolEntry.isEmpty());
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbMusAnforderungTxt WHERE MusAnforderung_AusleihID = %1")
                        .arg(two.loanId)),
              0);
    EXPECT_EQ(text(u("SELECT MusAusleihe_Bemerkungen FROM tbMusAusleihe WHERE MusAusleihe_ID = %1")
                       .arg(two.loanId)),
              u("geändert"));
    EXPECT_EQ(scalarRaw(u("SELECT MusAusleihe_Bis FROM tbMusAusleihe WHERE MusAusleihe_ID = %1")
                            .arg(two.loanId))
                  .toDate(),
              QDate(2024, 6, 30));
    EXPECT_EQ(text(u("SELECT MusObj_Protokoll FROM tbMusObj")), protocolBefore);
    // A text given for the sub-section again is stored anew.
    again.sectionText = u("kühl");
    LoanStore::save(again);
    EXPECT_EQ(text(u("SELECT MusAnforderung_Txt FROM tbMusAnforderungTxt WHERE "
                     "MusAnforderung_AusleihID = %1 AND MusAnforderung_AuswahlID = 800010")
                       .arg(two.loanId)),
              u("kühl"));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbMusAusleihe")), 3);
}

// A write the database refuses (here the last, the sub-section's text)
// stores nothing of the save: the exhibition's addresses, the new loan and
// the object's protocol line go with it.
TEST_P(LoanStoreTest, ARefusedSaveStoresNothing)
{
    LoanInput in = loanTo(901, "1.5.2023", "30.6.2023");
    in.withSectionText = true;
    in.section = 800010;
    in.sectionText = QString(10, QLatin1Char('x'));
    execRaw(u("DROP TABLE tbMusAnforderungTxt"));
    EXPECT_ANY_THROW(LoanStore::save(in));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbMusAusleihe")), 0);
    EXPECT_TRUE(text(u("SELECT MusAus_LN_Adresse FROM tbMusAusstellung WHERE MusAus_ID = 901"))
                    .isEmpty());
    EXPECT_EQ(text(u("SELECT MusObj_Protokoll FROM tbMusObj WHERE MusObj_ID = 12")),
              u("eingegangen"));
}

TEST_P(LoanStoreTest, OnlyAStoredExhibitionExists)
{
    EXPECT_TRUE(LoanStore::exhibitionExists(902));
    EXPECT_FALSE(LoanStore::exhibitionExists(0));
    EXPECT_FALSE(LoanStore::exhibitionExists(9));
}

SEDIMO_DB_BACKENDS(LoanStoreTest);

} // namespace
