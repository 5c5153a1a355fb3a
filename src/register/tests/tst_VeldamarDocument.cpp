// The Veldamar backup's document and value forms, without a database.
#include "register/VeldamarDocument.h"
#include "register/VeldamarForms.h"
#include "register/tests/VeldamarFixture.h"

#include "core/TextLiterals.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/SedimoError.h"
#include "testsupport/TestFixtures.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

// Adds nothing to SedimoTest but a suite name of its own. The value form tests further down need
// no fixture and use plain TEST.
class VeldamarDocumentTest : public SedimoTest
{
};

TEST_F(VeldamarDocumentTest, SkeletonIsTheDeclarationAndTheRootWithItsThreeAttributesInOrder)
{
    // Compared byte for byte, so quote style, attribute order, the missing line break after the
    // declaration and the self-closed empty root are all fixed here.
    VeldamarDocument doc;
    EXPECT_EQ(doc.toUtf8(),
              QByteArray("<?xml version='1.0' encoding='UTF-8'?>"
                         "<request xmlns:xsd=\"http://www.w3.org/2001/XMLSchema-instance\" "
                         "type=\"datasync\" xsd:schemaLocation=\"datensicherung.xsd\"/>"));
}

TEST_F(VeldamarDocumentTest, ElementsKeepAppendOrderAndAttributesTheirCallOrder)
{
    VeldamarDocument doc;
    VeldamarElement s = doc.root().appendSection(u("phasen"));
    VeldamarElement row = s.appendChild(u("phase"));
    // The names are deliberately unsorted: sorting would give alpha, mu, zeta and the comparison
    // below would fail.
    for (const char *name : {"zeta", "alpha", "mu"})
        row.setAttribute(u(name), u(name));
    // Setting a name a second time replaces the value and keeps its place, so alpha stays between
    // zeta and mu.
    row.setAttribute(u("alpha"), u("again")); // in place
    row.appendChild(u("b")).appendText(u("2"));
    row.appendChild(u("a")).appendText(u("1"));
    doc.root().appendSection(u("profile"));
    const QByteArray xml = doc.toUtf8();
    // Only the end is compared, as the head has its own test. The children b and a also stand in
    // append order, and a section without content closes itself.
    EXPECT_TRUE(xml.endsWith("<phasen><phase zeta=\"zeta\" alpha=\"again\" mu=\"mu\"><b>2</b>"
                             "<a>1</a></phase></phasen><profile/></request>"))
        << xml.constData();
}

TEST_F(VeldamarDocumentTest, TextsAreEscapedAndCharactersXmlCannotHoldAreLeftOut)
{
    VeldamarDocument doc;
    VeldamarElement row = doc.root().appendChild(u("r"));
    // U+0001, U+000B, U+FFFE and the unpaired surrogate U+D800 are not allowed in XML and must
    // vanish, while tab, line feed and carriage return are allowed and must stay. The emoji is a
    // valid surrogate pair, so a filter that dropped every surrogate would break it.
    const QString value = u("& < > \" ' Äöü ß € \x01x\x0By\tz\nq\rw") + QChar(0xFFFE) +
                          QChar(0xD800) + u("e") + QString::fromUcs4(U"\U0001F600");
    row.setAttribute(u("a"), value);
    row.appendChild(u("t")).appendText(value);
    row.appendChild(u("leer")).appendText(QString());
    // Reading back checks the meaning and leaves the style of escaping open. It also catches
    // unescaped white space: a parser turns a raw carriage return into a line feed, and raw tabs
    // and line breaks in attributes into spaces.
    const BackupNode root = readBackupBytes(doc.toUtf8());
    // With the forbidden characters gone their neighbours close up: x and y become "xy", w and e
    // become "we".
    const QString kept = u("& < > \" ' Äöü ß € xy\tz\nq\rwe") + QString::fromUcs4(U"\U0001F600");
    const BackupNode &r = root.child(u("r"));
    EXPECT_EQ(r.attribute(u("a")), kept);
    EXPECT_EQ(r.child(u("t")).text, kept);
    // An empty text still writes its element.
    EXPECT_EQ(r.childNames(), QStringList({u("t"), u("leer")}));
    EXPECT_EQ(r.child(u("leer")).text, QString());
}

TEST_F(VeldamarDocumentTest, SectionFindsAnAbsolutePathAndAMissingOneIsNull)
{
    VeldamarDocument doc;
    doc.root().appendSection(u("dokumentationsschritte"));
    VeldamarElement data = doc.root().appendSection(u("dokuschrittdaten"));
    VeldamarElement found = doc.section(u("/request/dokuschrittdaten"));
    ASSERT_FALSE(found.isNull());
    // Appending through the found element must show up in the document's output, which proves that
    // section() returns the element itself and not a copy.
    found.appendChild(u("dokuschrittdatum"));
    EXPECT_TRUE(doc.toUtf8().endsWith(
        "<dokumentationsschritte/><dokuschrittdaten><dokuschrittdatum/></dokuschrittdaten>"
        "</request>"));
    EXPECT_EQ(found.name(), data.name());
    // Three ways to miss: no such section under the right root, a wrong root name, and a path
    // without the leading slash.
    for (const char *missing : {"/request/phasen", "/anders/dokuschrittdaten", "request"}) {
        SCOPED_TRACE(missing);
        VeldamarElement none = doc.section(u(missing));
        EXPECT_TRUE(none.isNull());
        // A null element may be held and asked, but adding to it throws, so content for a missing
        // section is not lost silently.
        EXPECT_THROW(none.appendChild(u("x")), SedimoError);
    }
}

TEST_F(VeldamarDocumentTest, SaveWritesTheBytesAndAFailedSaveLeavesNoFileAndThrows)
{
    VeldamarDocument doc;
    doc.root().appendSection(u("tagebuch"));
    const QString path = dataPath(u("b.xml"));
    doc.save(path);
    EXPECT_EQ(readBytes(path), doc.toUtf8());
    // The folder "fehlt" is never created here, so this also fixes that save() does not make
    // missing folders.
    EXPECT_THROW(doc.save(dataPath(u("fehlt/b.xml"))), SedimoError);
    EXPECT_FALSE(QFile::exists(dataPath(u("fehlt/b.xml"))));
}

// ------------------------------------------------------------- value forms

TEST(VeldamarFormsTest, GuidsLoseTheirBracesAndNothingElse)
{
    EXPECT_EQ(VeldamarForms::guid(u("{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}")),
              u("0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9"));
    // Without braces the text passes through unchanged, and lower case is not raised to upper
    // case.
    EXPECT_EQ(VeldamarForms::guid(u("0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9")),
              u("0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9"));
    // Caught by hand instead of with EXPECT_THROW because the error number is checked as well; the
    // ADD_FAILURE line is reached only if nothing was thrown.
    try {
        VeldamarForms::guid(FieldValue::null());
        ADD_FAILURE() << "Null became a text";
    } catch (const SedimoError &e) {
        EXPECT_EQ(e.number(), 94);
    }
    EXPECT_THROW(VeldamarForms::asIs(FieldValue::null()), SedimoError);
    // A number 0 is a value like any other here and becomes "0", not an empty text.
    EXPECT_EQ(VeldamarForms::asIs(FieldValue(0)), u("0"));
}

TEST(VeldamarFormsTest, MissingReferencesAreTheNilGuid)
{
    const QString nil = VeldamarForms::kNilGuid;
    // Null and empty text give the nil GUID even without the flag; zeroIsEmpty only decides about
    // 0. The "{AB-1}" row shows that braces are removed without checking for a full GUID.
    const struct
    {
        const char *name;
        FieldValue value;
        bool zeroIsEmpty;
        QString expected;
    } cases[] = {
        {"Null", FieldValue::null(), false, nil},
        {"empty text", FieldValue(QString()), false, nil},
        {"0 without the zero flag", FieldValue(0), false, u("0")},
        {"0 with the zero flag", FieldValue(0), true, nil},
        {"a GUID with the flag", FieldValue(u("{AB-1}")), true, u("AB-1")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VeldamarForms::guidOrNil(c.value, c.zeroIsEmpty), c.expected);
    }
    // Unlike asIs and guid, which throw on Null, text turns it into an empty string.
    EXPECT_EQ(VeldamarForms::text(FieldValue::null()), QString());
    EXPECT_EQ(VeldamarForms::text(FieldValue(u("O'Brien"))), u("O'Brien"));
}

TEST(VeldamarFormsTest, DatesAndTimeStampsFromStoredTextAndFromDateValues)
{
    // Each value goes through both forms. Stored text and date values must give the same result, a
    // date alone counts as midnight, and the stamp always carries seconds and ".000".
    const struct
    {
        const char *name;
        FieldValue value;
        QString date;
        QString stamp;
    } cases[] = {
        {"afternoon, stored text", FieldValue(u("2011-03-07 14:05:09")), u("2011-03-07"),
         u("2011-03-07T14:05:09.000")},
        {"morning, stored text", FieldValue(u("2011-03-07 09:05:00")), u("2011-03-07"),
         u("2011-03-07T09:05:00.000")},
        {"midnight, stored text", FieldValue(u("2011-03-07 00:00:00")), u("2011-03-07"),
         u("2011-03-07T00:00:00.000")},
        {"date alone", FieldValue(u("2011-03-07")), u("2011-03-07"), u("2011-03-07T00:00:00.000")},
        {"afternoon, server value",
         FieldValue(QDateTime(QDate(2011, 3, 7), QTime(14, 5, 9))), u("2011-03-07"),
         u("2011-03-07T14:05:09.000")},
        {"morning, server value", FieldValue(QDateTime(QDate(2011, 3, 7), QTime(9, 5))),
         u("2011-03-07"), u("2011-03-07T09:05:00.000")},
        {"midnight, server value", FieldValue(QDateTime(QDate(2011, 3, 7), QTime(0, 0))),
         u("2011-03-07"), u("2011-03-07T00:00:00.000")},
        {"hour a clock change skips", FieldValue(u("2011-03-27 02:30:00")), u("2011-03-27"),
         u("2011-03-27T02:30:00.000")},
        {"Null", FieldValue::null(), u("1900-01-01"), u("1900-01-01T00:00:00.000")},
    };
    // The skipped hour, 02:30 on 2011-03-27, does not exist in Central European local time. It
    // must come out as stored, so a conversion that moves it to a valid local time would fail
    // here.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VeldamarForms::date(c.value), c.date);
        EXPECT_EQ(VeldamarForms::timestamp(c.value), c.stamp);
    }
    // The second argument replaces 1900-01-01 as the result for Null.
    EXPECT_EQ(VeldamarForms::date(FieldValue::null(), u("")), QString());
    // A date written day first is refused, not reinterpreted.
    EXPECT_THROW(VeldamarForms::date(FieldValue(u("07.03.2011"))), SedimoError);
}

TEST(VeldamarFormsTest, NewIdsAreFreshAndWithoutBraces)
{
    const QString a = VeldamarForms::newId();
    // Only upper-case hex digits are accepted. The Renamer behind readBackupBytes takes either
    // case, so ids of this form are renamed to G1, G2 and so on when a backup is read.
    EXPECT_TRUE(QRegularExpression(u("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"))
                    .match(a)
                    .hasMatch())
        << a.toStdString();
    EXPECT_NE(a, VeldamarForms::newId());
}

} // namespace
