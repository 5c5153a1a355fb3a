/*
 * Checks how the staff attendance of a diary entry is written, read back and removed, and how a
 * list of feature ids becomes a list of numbers. Two attendance tests run over a table with two
 * pairs of functions, so the reporting and the throwing variant must give the same rows as long as
 * nothing fails. A separate test covers the row that the database refuses, where the throwing
 * variant has to leave the failure to its caller.
 */
#include "DetailRowsFixture.h"
#include "core/FieldValue.h"
#include "core/SedimoError.h"
#include "core/db/Module1_diary.h"
#include "core/db/Recordset.h"

#include <QStringList>

namespace {

class Diary : public DetailRowsTest
{
protected:
    // "Krank/Urlaub" of the row, "<null>" for a Null column, "" when missing.
    QString markers(int tagebuchID, int maID)
    {
        Recordset rs = Module1::getTagebuchMARs(tagebuchID);
        for (; !rs.isEOF(); rs.moveNext()) {
            // The reader is asked for the entry, not for the member, so the rows of other staff
            // are passed over here.
            if (rs.field(QStringLiteral("MAID")).toLong() != maID)
                continue;
            // Keeps Null and empty text apart: an empty Urlaub beside K gives "K/", a Null one
            // gives "K/<null>".
            const auto text = [](const FieldValue &v) {
                return v.isNull() ? QStringLiteral("<null>") : v.toString();
            };
            return text(rs.field(QStringLiteral("Krank"))) + QLatin1Char('/')
                   + text(rs.field(QStringLiteral("Urlaub")));
        }
        // Cannot be mistaken for a listed member without markers, which gives "/".
        return QString();
    }
};

// Both ways of writing the attendance: the one that reports its own
// failures and the one a save uses, which hands them on.
struct AttendanceWriter
{
    const char *what;
    // The diary entry comes first, then the member, then the markers for Krank and Urlaub.
    void (*set)(qint32, qint32, const FieldValue &, const FieldValue &);
    void (*remove)(qint32, qint32);
};
const AttendanceWriter attendanceWriters[] = {
    {"reporting", &Module1::setzeTagebuchMA, &Module1::deleteTagebuchMA},
    {"for a save", &Module1::setzeTagebuchMAOrThrow, &Module1::deleteTagebuchMAOrThrow}};

TEST_P(Diary, SettingAListedMemberChangesOnlyTheMarkers)
{
    for (const AttendanceWriter &w : attendanceWriters) {
        SCOPED_TRACE(w.what);
        // Without this the second writer would find the row of the first and never be tested on an
        // insert.
        execRaw(QStringLiteral("DELETE FROM tbTagebuchMAZuordnung"));
        w.set(5, 7, FieldValue(QStringLiteral("K")), FieldValue(QString()));
        EXPECT_EQ(markers(5, 7), QStringLiteral("K/"));
        const QString guid =
            scalarRaw(QStringLiteral("SELECT mGUID FROM tbTagebuchMAZuordnung")).toString();
        EXPECT_EQ(guid.size(), 38);

        struct Case
        {
            FieldValue krank;
            FieldValue urlaub;
            const char *expected;
        } cases[] = {
            {FieldValue(QString()), FieldValue(QStringLiteral("U")), "/U"},
            {FieldValue(QStringLiteral("K")), FieldValue(QStringLiteral("U")), "K/U"},
            {FieldValue::null(), FieldValue(QString()), "/"}, // cleared: two empty texts
        };
        // The cases build on one row, which goes from "K/" to "/U", "K/U" and "/", so markers are
        // both set and cleared. The Null passed in the last case must be stored as an empty text,
        // or it would read "<null>/". One row with the same GUID at the end shows that it was
        // updated, not replaced.
        for (const Case &c : cases) {
            SCOPED_TRACE(c.expected);
            w.set(5, 7, c.krank, c.urlaub);
            EXPECT_EQ(markers(5, 7), QString::fromLatin1(c.expected));
        }
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbTagebuchMAZuordnung")), 1);
        EXPECT_EQ(scalarRaw(QStringLiteral("SELECT mGUID FROM tbTagebuchMAZuordnung")).toString(),
                  guid);
    }
}

// Of the two rows that must stay, one shares the entry and the other the member with the removed
// row. A DELETE that compared a single id would take (5, 8) or (6, 7) as well.
TEST_P(Diary, RemovingTakesTheMemberOffThatEntryOnly)
{
    for (const AttendanceWriter &w : attendanceWriters) {
        SCOPED_TRACE(w.what);
        execRaw(QStringLiteral("DELETE FROM tbTagebuchMAZuordnung"));
        w.set(5, 7, FieldValue(QString()), FieldValue(QString()));
        w.set(5, 8, FieldValue(QString()), FieldValue(QStringLiteral("U")));
        w.set(6, 7, FieldValue(QStringLiteral("K")), FieldValue(QString()));
        w.remove(5, 99); // not listed
        w.remove(5, 7);
        EXPECT_EQ(markers(5, 7), QString());
        EXPECT_EQ(markers(5, 8), QStringLiteral("/U"));
        EXPECT_EQ(markers(6, 7), QStringLiteral("K/"));
    }
}

// A refused row: the save's way throws it to the save without a dialog of
// its own and stores nothing.
TEST_P(Diary, ARefusedAttendanceRowIsHandedOnToTheSave)
{
    refuseInserts("tbTagebuchMAZuordnung");
    EXPECT_THROW(Module1::setzeTagebuchMAOrThrow(5, 7, FieldValue(QStringLiteral("K")),
                                                 FieldValue(QString())),
                 SedimoError);
    EXPECT_TRUE(dialogs().transcript().isEmpty()) << "no dialog";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbTagebuchMAZuordnung")), 0);
}

// The numbers come in the order of the ids, and an unknown id keeps its place as 0: 32, 999, 31
// gives "7a, 0, 3". An id that is not a number makes the whole call throw, even after a good one.
TEST_P(Diary, FeatureNumberListJoinsTheNumbersOfTheIds)
{
    execRaw(QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr) VALUES "
                           "(31, '3', 1), (32, '7a', 1)"));
    struct Case
    {
        QStringList ids;
        const char *expected;
    } cases[] = {
        {{}, ""},
        {{QStringLiteral("31"), QStringLiteral("32")}, "3, 7a"},
        {{QStringLiteral("32"), QStringLiteral("999"), QStringLiteral("31")}, "7a, 0, 3"},
        {{QString()}, "-"}, // looked up as feature id 0, the placeholder
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(Module1::getBfnNrList(c.ids), QString::fromUtf8(c.expected));
    }
    EXPECT_THROW(Module1::getBfnNrList({QStringLiteral("31"), QStringLiteral("x")}), SedimoError);
}

SEDIMO_DB_BACKENDS(Diary);

} // namespace
