/*
 * Stores, removes and displays the measures of a find, such as a length with its unit. SetUp
 * provides five measure names, four of them with a definition row that holds the unit. Tests of
 * writing go through Module1 and count rows in tbFndMasse; tests of display insert rows directly
 * and compare the German texts.
 */
#include "DetailRowsFixture.h"
#include "core/db/Module1_measures.h"
#include "core/db/Recordset.h"

namespace {

class Measures : public DetailRowsTest
{
protected:
    void SetUp() override
    {
        DetailRowsTest::SetUp();
        if (IsSkipped())
            return;
        addAuswahl(501, QStringLiteral("Länge"), 350, 1);
        addAuswahl(502, QStringLiteral("Breite"), 350, 2);
        addAuswahl(503, QStringLiteral("Gewicht"), 350, 3);
        addAuswahl(504, QStringLiteral("Dicke"), 350, 4); // no definition row
        addAuswahl(505, QStringLiteral("Umfang"), 350, 5);
        // Two ways of having no unit are covered, Null for 502 and an empty string for 505.
        execRaw(QStringLiteral("INSERT INTO tbFndMasseDef (DefBezeichnung, Einheit) VALUES "
                               "(501, 'cm'), (502, NULL), (503, 'g'), (505, '')"));
    }

    // Inserts past setzeFndMasse, and takes the value as SQL text so that a Null can be stored
    // too.
    void setRaw(int fndID, int masse, const char *wert)
    {
        execRaw(QStringLiteral("INSERT INTO tbFndMasse (FndMasseFndID, MasseBezeichnungID, "
                               "FndMasseWert) VALUES (%1, %2, %3)")
                    .arg(fndID)
                    .arg(masse)
                    .arg(QString::fromLatin1(wert)));
    }
};

TEST_P(Measures, SettingAgainChangesOnlyTheValue)
{
    Module1::setzeFndMasse(1, 501, 1.5);
    const QString guid = scalarRaw(QStringLiteral("SELECT mGUID FROM tbFndMasse")).toString();
    // 36 characters of the GUID and the two braces around it.
    EXPECT_EQ(guid.size(), 38);
    Module1::setzeFndMasse(1, 501, 2.25);
    Module1::setzeFndMasse(2, 501, 7);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbFndMasse WHERE FndMasseFndID = 1")), 1);
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT FndMasseWert FROM tbFndMasse WHERE FndMasseFndID = 1"))
                  .toDouble(),
              2.25);
    // The same mGUID shows that the existing row was updated, not deleted and inserted again.
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT mGUID FROM tbFndMasse WHERE FndMasseFndID = 1"))
                  .toString(),
              guid);
    // 0 is a value like any other when stored.
    Module1::setzeFndMasse(1, 501, 0);
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT FndMasseWert FROM tbFndMasse WHERE FndMasseFndID = 1"))
                  .toDouble(),
              0.0);
}

TEST_P(Measures, RemovingTakesOnlyThatMeasure)
{
    Module1::setzeFndMasse(1, 501, 1.5);
    Module1::setzeFndMasse(1, 503, 3);
    Module1::setzeFndMasse(2, 501, 4);
    // Removing a measure the find does not have must pass without an error and leave the rows
    // alone.
    Module1::deleteFndMasse(1, 502); // not there
    Module1::deleteFndMasse(1, 501);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbFndMasse")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbFndMasse WHERE FndMasseFndID = 1 AND "
                                   "MasseBezeichnungID = 503")),
              1);
}

TEST_P(Measures, OneLineTextListsMeasuresWithAValue)
{
    struct Value
    {
        int masse;
        const char *wert;
    };
    // The values are given out of order where it matters: 503 before 501 still yields "Länge"
    // first. Zero and Null drop out together with their comma.
    struct Case
    {
        const char *what;
        QList<Value> values;
        const char *expected;
    } cases[] = {
        {"two measures", {{503, "3"}, {501, "12.5"}}, "Länge: 12,5 cm, Gewicht: 3 g"},
        {"a zero value is left out, later ones stay", {{501, "0"}, {503, "3"}}, "Gewicht: 3 g"},
        {"a missing unit leaves the blank", {{502, "4.5"}, {503, "0.25"}},
         "Breite: 4,5 , Gewicht: 0,25 g"},
        {"a measure without unit at the end", {{502, "4.5"}}, "Breite: 4,5 "},
        {"only Null and zero", {{501, "0"}, {503, "NULL"}}, ""},
        {"a measure name without definition row", {{504, "2"}}, ""},
        {"no measures", {}, ""},
    };
    int fndID = 10;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new find for every case keeps the measures of earlier cases out of the text.
        ++fndID;
        for (const Value &v : c.values)
            setRaw(fndID, v.masse, v.wert);
        EXPECT_EQ(Module1::getFndMasseText(fndID), QString::fromUtf8(c.expected));
    }
}

TEST_P(Measures, ListColumnShowsEachValueInTheGermanNumberForm)
{
    setRaw(1, 502, "4.5");
    setRaw(1, 501, "12.5");
    setRaw(1, 504, "2");
    setRaw(1, 503, "NULL");
    Recordset rs = Module1::getFndMasseRs(1);
    ASSERT_TRUE(rs.isOpen());
    ASSERT_EQ(rs.fieldCount(), 1);
    EXPECT_EQ(rs.fieldInfo(0).name, QStringLiteral("Maße"));
    QStringList texts;
    for (; !rs.isEOF(); rs.moveNext())
        texts << rs.field(0).toString();
    // Unlike the one-line text, the list keeps a Null value: "Gewicht:" is followed by the blank
    // before the value and the blank before the unit. Measure 504 is missing for want of a
    // definition row.
    EXPECT_EQ(texts, QStringList({QStringLiteral("Länge: 12,5 cm"), QStringLiteral("Breite: 4,5 "),
                                  QStringLiteral("Gewicht:  g")}));
}

TEST_P(Measures, UnitOfAMeasureNameIsADashWhenThereIsNone)
{
    struct Case
    {
        // Null, an empty unit and a missing definition row all give the same dash.
        int masse;
        const char *expected;
    } cases[] = {{501, "cm"}, {502, "-"}, {505, "-"}, {504, "-"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.masse);
        EXPECT_EQ(Module1::getMasseEinheit(c.masse), QString::fromUtf8(c.expected));
    }
}

SEDIMO_DB_BACKENDS(Measures);

} // namespace
