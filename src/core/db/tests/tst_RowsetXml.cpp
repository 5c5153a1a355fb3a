/*
 * Checks reading and writing of recordsets as XML rowset files, with fixture files and with texts
 * built on the spot. The reading tests look at column types, edge values, names, pending changes
 * and refusals. The saving tests write a recordset to a temporary folder, open it again and
 * compare fields and values. As a reader and a writer could share a mistake, rowsetParts and,
 * where installed, xmllint and Python also read saved files without RowsetXml.
 */
#include "core/db/RowsetXml.h"

#include "core/FieldValue.h"
#include "core/SedimoError.h"
#include "core/TextLiterals.h"
#include "core/db/Recordset.h"
#include "testsupport/OutsideChecker.h"
#include "testsupport/TestData.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QMap>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <cstring>
#include <gtest/gtest.h>

namespace {

QString rowsetFixture(const char *name)
{
    return testDataPath("/rowset/") + u(name);
}

// Returns nothing because the ASSERT macros of GoogleTest work only in functions returning void. A
// failure there ends this helper, not the test that called it.
void writeRowsetFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened yields the same empty bytes as an empty file, so a caller that
// needs content has to check for it.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A member file of one column declared by datatype (the attributes of its
// s:datatype element) whose rows carry the given attribute texts; a row
// given as nullptr has no attribute at all.
QByteArray oneColumnFile(const char *datatype, std::initializer_list<const char *> values)
{
    QByteArray xml = "<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882' "
                     "xmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882' "
                     "xmlns:rs='urn:schemas-microsoft-com:rowset' xmlns:z='#RowsetSchema'>\n"
                     "<s:Schema id='RowsetSchema'><s:ElementType name='row' content='eltOnly'>\n"
                     "<s:AttributeType name='Wert' rs:number='1' rs:nullable='true'><s:datatype ";
    xml += datatype;
    xml += "/></s:AttributeType>\n<s:extends type='rs:rowbase'/></s:ElementType></s:Schema>\n"
           "<rs:data>\n";
    for (const char *v : values) {
        xml += "<z:row";
        // Keeps Null and empty text apart: a null pointer gives a row without the attribute, while
        // "" gives Wert=''.
        if (v) {
            xml += " Wert='";
            // The text is inserted as it stands, so callers must pass apostrophes and ampersands
            // already escaped.
            xml += v;
            xml += "'";
        }
        xml += "/>\n";
    }
    return xml + "</rs:data>\n</xml>\n";
}

class RowsetXmlTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return m_dir.path() + u"/" + name; }
    // The file name can be chosen because error descriptions are expected to name the file.
    Recordset openText(const QByteArray &xml, const QString &name = u("Wert.xml"))
    {
        writeRowsetFile(path(name), xml);
        return RowsetXml::open(path(name));
    }
    // The error open() raises for the file, with an empty description when
    // it opened.
    SedimoError refusal(const QString &file)
    {
        try {
            RowsetXml::open(file);
        } catch (const SedimoError &e) {
            return e;
        }
        return SedimoError();
    }

    // Each test gets a folder of its own, removed with the fixture object, so the same file names
    // can be used again and again.
    QTemporaryDir m_dir;
};

// Stricter than ==, which takes 0.0 and -0.0 as equal. It shows whether a number survives the way
// through text without losing a bit.
bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// ---- reading ------------------------------------------------------------------

TEST_F(RowsetXmlTest, OpenReadsEveryDeclaredTypeWithItsEdgeValues)
{
    // A time without a date is held as a date/time on this day.
    const QDate zeroDay(1899, 12, 30);
    // Whole numbers that fit 32 signed bits become Int; ui4, i8 and ui8 become LongLong, since
    // 4294967295 does not fit an int. Currency and numeric become Double. Of a dateTime the
    // fraction is cut, not rounded: 13:45:07.997 gives 13:45:07. A date drops a time given with
    // it. A column without dt:type is text and keeps its blanks.
    const struct
    {
        const char *datatype;
        const char *text;
        QMetaType::Type type;
        FieldValue expected;
    } cases[] = {
        {"dt:type='int' dt:maxLength='4'", "2147483647", QMetaType::Int, FieldValue(2147483647)},
        {"dt:type='i4'", "-2147483648", QMetaType::Int, FieldValue(-2147483647LL - 1)},
        {"dt:type='i2' dt:maxLength='2'", "-32768", QMetaType::Int, FieldValue(-32768)},
        {"dt:type='i1'", "-128", QMetaType::Int, FieldValue(-128)},
        {"dt:type='ui1'", "255", QMetaType::Int, FieldValue(255)},
        {"dt:type='ui2'", "65535", QMetaType::Int, FieldValue(65535)},
        {"dt:type='i8' dt:maxLength='8'", "3000000000", QMetaType::LongLong,
         FieldValue(3000000000LL)},
        {"dt:type='ui4'", "4294967295", QMetaType::LongLong, FieldValue(4294967295LL)},
        {"dt:type='ui8'", "9223372036854775807", QMetaType::LongLong,
         FieldValue(9223372036854775807LL)},
        {"dt:type='r4'", "0.25", QMetaType::Double, FieldValue(0.25)},
        {"dt:type='float' dt:maxLength='8'", "1.5E-7", QMetaType::Double, FieldValue(1.5e-7)},
        {"dt:type='r8'", "-2.5e+10", QMetaType::Double, FieldValue(-2.5e10)},
        {"dt:type='number' rs:dbtype='currency' dt:maxLength='8'", "12.3456", QMetaType::Double,
         FieldValue(12.3456)},
        {"dt:type='number' rs:dbtype='numeric' rs:precision='19' rs:scale='4'", "-7",
         QMetaType::Double, FieldValue(-7.0)},
        {"dt:type='boolean'", "True", QMetaType::Bool, FieldValue(true)},
        {"dt:type='boolean'", "False", QMetaType::Bool, FieldValue(false)},
        {"dt:type='boolean'", "-1", QMetaType::Bool, FieldValue(true)},
        {"dt:type='boolean'", "0", QMetaType::Bool, FieldValue(false)},
        {"dt:type='dateTime' rs:dbtype='variantdate'", "2026-12-24T13:45:07.997",
         QMetaType::QDateTime, FieldValue(QDateTime(QDate(2026, 12, 24), QTime(13, 45, 7)))},
        {"dt:type='dateTime' rs:dbtype='timestamp'", "1999-01-31T00:00:00", QMetaType::QDateTime,
         FieldValue(QDateTime(QDate(1999, 1, 31), QTime(0, 0)))},
        {"dt:type='date'", "2026-03-01", QMetaType::QDateTime,
         FieldValue(QDateTime(QDate(2026, 3, 1), QTime(0, 0)))},
        {"dt:type='date'", "2026-03-01T17:30:00", QMetaType::QDateTime,
         FieldValue(QDateTime(QDate(2026, 3, 1), QTime(0, 0)))},
        {"dt:type='time'", "08:30:15", QMetaType::QDateTime,
         FieldValue(QDateTime(zeroDay, QTime(8, 30, 15)))},
        {"dt:type='uuid' dt:maxLength='16'", "{6F9619FF-8B86-D011-B42D-00C04FC964FF}",
         QMetaType::QString, FieldValue(u("{6F9619FF-8B86-D011-B42D-00C04FC964FF}"))},
        {"dt:type='string' rs:dbtype='str' dt:maxLength='255'", "Grube &apos;Süd&apos; &amp; Ä",
         QMetaType::QString, FieldValue(u("Grube 'Süd' & Ä"))},
        {"dt:maxLength='20'", " 12 ", QMetaType::QString, FieldValue(u(" 12 "))},
        {"dt:type='char'", "x", QMetaType::QString, FieldValue(u("x"))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.datatype) + " " + c.text);
        Recordset rs = openText(oneColumnFile(c.datatype, {c.text}));
        ASSERT_EQ(rs.fieldCount(), 1);
        // The column's type follows from the declaration alone; the kind of the value is checked
        // separately below.
        EXPECT_EQ(rs.fieldInfo(0).type, c.type);
        ASSERT_EQ(rs.recordCount(), 1);
        const FieldValue v = rs.field(0);
        EXPECT_EQ(v.kind(), c.expected.kind());
        // Doubles are compared by their bits, to catch a conversion that is off in the last place.
        if (c.type == QMetaType::Double)
            EXPECT_TRUE(sameBits(v.toDouble(), c.expected.toDouble())) << v.toDouble();
        else if (c.type == QMetaType::QDateTime)
            EXPECT_EQ(v.toDateTime(), c.expected.toDateTime());
        else
            EXPECT_TRUE(v == c.expected) << v.toString().toStdString();
    }

    Recordset bytes = openText(
        oneColumnFile("dt:type='bin.hex' dt:maxLength='2147483647' rs:long='true'", {"00fF"}));
    EXPECT_EQ(bytes.fieldInfo(0).type, QMetaType::QByteArray);
    // The length is given because the data begins with a zero byte, at which a plain C string
    // would end. The hex digits are accepted in either case.
    EXPECT_EQ(bytes.bytes(0), QByteArray("\x00\xff", 2));
}

TEST_F(RowsetXmlTest, OpenKeepsNullApartFromEmptyTextAndReadsAnEmptyNumberAsNull)
{
    const struct
    {
        const char *datatype;
        // Whether an attribute that is present but empty is a value of this type: true for text,
        // while a number, date or truth value has no empty form and reads as Null.
        bool emptyIsText;
    } cases[] = {
        {"dt:type='string' dt:maxLength='255'", true},
        {"dt:type='string' dt:maxLength='536870910' rs:long='true'", true},
        {"dt:type='int' dt:maxLength='4'", false},
        {"dt:type='float' dt:maxLength='8'", false},
        {"dt:type='dateTime'", false},
        {"dt:type='boolean'", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.datatype);
        // The first row has the attribute with nothing in it, the second lacks it. The second must
        // be Null whatever the type.
        Recordset rs = openText(oneColumnFile(c.datatype, {"", nullptr}));
        ASSERT_EQ(rs.recordCount(), 2);
        if (c.emptyIsText) {
            EXPECT_TRUE(rs.field(0).isText());
            EXPECT_EQ(rs.field(0).toString(), u(""));
        } else {
            EXPECT_TRUE(rs.field(0).isNull());
        }
        rs.moveNext();
        EXPECT_TRUE(rs.field(0).isNull());
    }
}

TEST_F(RowsetXmlTest, OpenOrdersColumnsByNumberNamesAliasesAndLeavesHiddenColumnsOut)
{
    // The file lists its columns in another order than their numbers, and the expected positions
    // follow the numbers.
    Recordset rs = RowsetXml::open(rowsetFixture("columns_out_of_order.xml"));
    ASSERT_EQ(rs.fieldCount(), 3);
    EXPECT_EQ(rs.fieldInfo(0).name, u("SchnittID"));
    EXPECT_EQ(rs.fieldInfo(1).name, u("Fläche/Profil"));
    EXPECT_EQ(rs.fieldInfo(2).name, u("Nr"));
    EXPECT_TRUE(rs.fieldInfo(0).key);
    EXPECT_FALSE(rs.fieldInfo(0).nullable); // rs:maybenull='false'
    EXPECT_TRUE(rs.fieldInfo(1).nullable);
    EXPECT_EQ(rs.fieldInfo(1).definedSize, 50);
    // The type given on the attribute type itself.
    EXPECT_EQ(rs.fieldInfo(2).type, QMetaType::Int);
    // A hidden column cannot be reached by name, although it is still kept, as the round trip test
    // further down shows.
    EXPECT_FALSE(rs.hasField(u("Geheim")));
    EXPECT_FALSE(rs.hasField(u("Fremd")));

    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.field(u("SchnittID")).toLongLong(), 10);
    // The look-up ignores letter case, and a name with a slash and an umlaut works, though XML
    // would not allow that slash in an attribute name.
    EXPECT_EQ(rs.field(u("fläche/profil")).toString(), u("Nord"));
    EXPECT_EQ(rs.field(u("Nr")).toLongLong(), -32768);
    rs.moveNext();
    EXPECT_EQ(rs.field(u("SchnittID")).toLongLong(), 11);
    EXPECT_TRUE(rs.field(1).isNull());
    EXPECT_EQ(rs.field(2).toLongLong(), 32767);
}

TEST_F(RowsetXmlTest, OpenGivesTheFirstOfTwoColumnsDifferingInCaseToALookUpByName)
{
    Recordset rs =
        openText("<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882' "
                 "xmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882' "
                 "xmlns:rs='urn:schemas-microsoft-com:rowset' xmlns:z='#RowsetSchema'>"
                 "<s:Schema id='RowsetSchema'><s:ElementType name='row'>"
                 "<s:AttributeType name='BfnNr'><s:datatype dt:type='string'/></s:AttributeType>"
                 "<s:AttributeType name='BFNNR'><s:datatype dt:type='string'/></s:AttributeType>"
                 "</s:ElementType></s:Schema><rs:data><z:row BfnNr='erste' "
                 "BFNNR='zweite'/></rs:data></xml>");
    // XML tells the two names apart, so both columns exist. A look-up that ignores case can reach
    // only the first; the second remains reachable by its position.
    ASSERT_EQ(rs.fieldCount(), 2);
    EXPECT_EQ(rs.fieldIndex(u("bfnnr")), 0);
    EXPECT_EQ(rs.field(u("bfnNR")).toString(), u("erste"));
    EXPECT_EQ(rs.field(1).toString(), u("zweite"));
}

TEST_F(RowsetXmlTest, OpenFindsTheNamespacesByUriBehindADeclarationAndABom)
{
    // Prefixes in XML are free to choose and only the namespace they stand for counts, so a reader
    // looking for the letters rs: or z: would fail on this file.
    Recordset rs = RowsetXml::open(rowsetFixture("renamed_prefixes_bom.xml"));
    ASSERT_EQ(rs.fieldCount(), 2);
    EXPECT_EQ(rs.fieldInfo(1).type, QMetaType::LongLong);
    // The row of another namespace is no row of the recordset.
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.field(u("FndNr")).toString(), u("Ä-1"));
    EXPECT_EQ(rs.field(u("Anzahl")).toLongLong(), 3000000000LL);
}

TEST_F(RowsetXmlTest, OpenAppliesInsertsAndUpdatesOfTheFileAndLeavesItsDeletedRowsOut)
{
    // Opening shows the file's final state: the row with ID 2 has its new name, the inserted row 4
    // is there, and deleted rows are gone.
    Recordset rs = RowsetXml::open(rowsetFixture("pending_changes.xml"));
    ASSERT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(rs.field(u("ID")).toLongLong(), 1);
    rs.moveNext();
    EXPECT_EQ(rs.field(u("ID")).toLongLong(), 2);
    EXPECT_EQ(rs.field(u("Name")).toString(), u("neu"));
    EXPECT_EQ(rs.field(u("Wert")).toDouble(), 2.5); // from the original row
    rs.moveNext();
    EXPECT_EQ(rs.field(u("ID")).toLongLong(), 4);
    EXPECT_EQ(rs.field(u("Name")).toString(), u("eingefügt"));
    // An inserted row has no original to take missing values from, so a missing attribute is Null
    // here.
    EXPECT_TRUE(rs.field(u("Wert")).isNull());
    EXPECT_TRUE(rs.declaredUpdatable());
}

TEST_F(RowsetXmlTest, OpenOfAnEmptyDataSectionStandsAtBofAndEof)
{
    Recordset rs = RowsetXml::open(rowsetFixture("empty_data.xml"));
    EXPECT_TRUE(rs.isOpen());
    EXPECT_EQ(rs.fieldCount(), 1);
    // Without rows there is no current one, and both ends are reported at once. The columns are
    // known nevertheless.
    EXPECT_TRUE(rs.isBOF());
    EXPECT_TRUE(rs.isEOF());
    EXPECT_EQ(rs.recordCount(), 0);
    EXPECT_FALSE(rs.declaredUpdatable());
}

TEST_F(RowsetXmlTest, OpenReadsThePublishedShippersExample)
{
    Recordset rs = RowsetXml::open(rowsetFixture("shippers.xml"));
    ASSERT_EQ(rs.fieldCount(), 3);
    const FieldInfo &id = rs.fieldInfo(0);
    EXPECT_EQ(id.name, u("ShipperID"));
    EXPECT_EQ(id.type, QMetaType::Int);
    EXPECT_TRUE(id.key);
    EXPECT_FALSE(id.nullable);
    EXPECT_EQ(id.baseTable, u("shippers"));
    EXPECT_EQ(id.baseColumn, u("ShipperID"));
    // The declared attributes are kept as text, in the file's order and with their prefixes, so
    // that saving can write them back unchanged.
    const QList<QPair<QString, QString>> declared = {{u("dt:type"), u("int")},
                                                     {u("dt:maxLength"), u("4")},
                                                     {u("rs:precision"), u("10")},
                                                     {u("rs:fixedlength"), u("true")},
                                                     {u("rs:maybenull"), u("false")}};
    EXPECT_EQ(id.declaredType, declared);
    EXPECT_EQ(rs.fieldInfo(1).definedSize, 40);
    EXPECT_TRUE(rs.fieldInfo(1).nullable);
    EXPECT_TRUE(rs.declaredUpdatable());
    ASSERT_EQ(rs.recordCount(), 3);
    // An opened recordset stands on its first row, and positions count from 1.
    EXPECT_TRUE(rs.isBOF() == false && rs.absolutePosition() == 1);
    rs.moveLast();
    EXPECT_EQ(rs.field(u("ShipperID")).toLongLong(), 3);
    EXPECT_EQ(rs.field(u("CompanyName")).toString(), u("Federal Shipping"));
    EXPECT_EQ(rs.field(u("Phone")).toString(), u("(503) 555-9931"));
}

TEST_F(RowsetXmlTest, OpenedMemberIsEditableInMemory)
{
    Recordset rs = RowsetXml::open(rowsetFixture("shippers.xml"));
    rs.addNew();
    rs.setValue(u("ShipperID"), 4);
    rs.setValue(u("CompanyName"), u("Kurier Süd"));
    rs.update();
    // The three rows of the file plus the added one.
    EXPECT_EQ(rs.recordCount(), 4);
    rs.moveFirst();
    rs.setValue(u("Phone"), FieldValue::null());
    rs.update();
    EXPECT_TRUE(rs.field(u("Phone")).isNull());
    rs.deleteCurrent();
    // After the delete the cursor is moved explicitly; the first remaining row is then the former
    // second, ShipperID 2.
    rs.moveFirst();
    EXPECT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(rs.field(u("ShipperID")).toLongLong(), 2);
    // There is no database behind the recordset, so the updates above changed only the rows in
    // memory; the file changes only through save.
    EXPECT_EQ(rs.connection(), nullptr);
}

// ---- refusals -----------------------------------------------------------------

TEST_F(RowsetXmlTest, OpenRefusesWhatIsNoRowsetFileNamingTheFile)
{
    const struct
    {
        const char *fixture;
        // A word the German description must contain. It tells the refusals apart, so that a file
        // refused for the wrong reason fails the test.
        const char *says;
    } cases[] = {
        {"not_well_formed.xml", "Zeile"},         {"doctype_entity.xml", "DOCTYPE"},
        {"no_rowset_schema.xml", "RowsetSchema"}, {"wrong_root.xml", "rowset"},
        {"fehlt.xml", "nicht gefunden"},          {"empty_file.xml", "Zeile"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fixture);
        const SedimoError e = refusal(rowsetFixture(c.fixture));
        EXPECT_NE(e.number(), 0);
        EXPECT_TRUE(e.description().contains(u(c.fixture))) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains(u(c.says))) << e.description().toStdString();
    }
    // A folder of that name is no file to read.
    QDir(m_dir.path()).mkdir(u("Ordner.xml"));
    // The path exists here, so this is not the refusal as not found from the table above; it has
    // the number 75.
    const SedimoError folder = refusal(path(u("Ordner.xml")));
    EXPECT_EQ(folder.number(), 75);
    EXPECT_TRUE(folder.description().contains(u("Ordner.xml")));
    // The entities of the refused DOCTYPE were never expanded into the text.
    EXPECT_FALSE(refusal(rowsetFixture("doctype_entity.xml")).description().contains(u("aaaa")));
}

TEST_F(RowsetXmlTest, OpenRefusesAValueThatDoesNotFitItsTypeNamingRowAndColumn)
{
    // The first row is good and the second holds 1 OR 1=1 in a whole number column. The text must
    // be refused as a whole, not read as the 1 it begins with.
    const SedimoError injected = refusal(rowsetFixture("int_injection.xml"));
    EXPECT_EQ(injected.number(), 13);
    EXPECT_TRUE(injected.description().contains(u("int_injection.xml")));
    EXPECT_TRUE(injected.description().contains(u("Datensatz 2, Spalte \"FndBfnNr\"")))
        << injected.description().toStdString();
    EXPECT_TRUE(injected.description().contains(u("1 OR 1=1")));

    // Each bad text follows a good one of the same type, often just inside the limit: i2 takes
    // -32768 but not 32768. Other pairs concern the form: a comma in place of the point, a
    // trailing blank, a lone sign without digits, a 30th of February, an hour without its leading
    // zero, or an odd number of hex digits.
    const struct
    {
        const char *datatype;
        const char *good;
        const char *text;
    } cases[] = {
        {"dt:type='float'", "1.5", "1,5"},
        {"dt:type='r8'", "1.5", "1.5 "},
        {"dt:type='r8'", "1.5", "inf"},
        {"dt:type='number' rs:dbtype='currency'", "12.34", "12.3.4"},
        {"dt:type='i2'", "-32768", "32768"},
        {"dt:type='ui1'", "0", "-1"},
        {"dt:type='i8'", "-9223372036854775808", "9223372036854775808"},
        {"dt:type='int'", "-0", "+"},
        {"dt:type='dateTime'", "2026-12-24T00:00:00", "24.12.2026"},
        {"dt:type='dateTime'", "2026-02-28T00:00:00", "2026-02-30T00:00:00"},
        {"dt:type='dateTime'", "2026-12-24T23:00:00", "2026-12-24T25:00:00"},
        {"dt:type='time'", "08:30:00", "8:30"},
        {"dt:type='boolean'", "true", "ja"},
        {"dt:type='bin.hex'", "0A", "0g"},
        {"dt:type='bin.hex'", "", "abc"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.datatype) + " " + c.text);
        // The good value fills row 1, so the message has to name row 2. This proves both that the
        // good text was accepted and that the rows are counted from 1.
        writeRowsetFile(path(u("Fund.xml")), oneColumnFile(c.datatype, {c.good, c.text}));
        const SedimoError e = refusal(path(u("Fund.xml")));
        EXPECT_EQ(e.number(), 13);
        EXPECT_TRUE(e.description().contains(u("Fund.xml")));
        EXPECT_TRUE(e.description().contains(u("Datensatz 2, Spalte \"Wert\"")))
            << e.description().toStdString();
    }
}

// ---- saving back ----------------------------------------------------------------

void expectSameValues(Recordset &a, Recordset &b);

// Compares the column descriptions first and then the rows, so a difference in the schema is
// reported under its column's name.
void expectSameMember(Recordset &a, Recordset &b)
{
    // Ends the helper on a mismatch, since the loop uses the positions of one recordset for both.
    ASSERT_EQ(a.fieldCount(), b.fieldCount());
    for (int i = 0; i < a.fieldCount(); ++i) {
        SCOPED_TRACE(a.fieldInfo(i).name.toStdString());
        const FieldInfo &fa = a.fieldInfo(i), &fb = b.fieldInfo(i);
        EXPECT_EQ(fa.name, fb.name);
        EXPECT_EQ(fa.type, fb.type);
        EXPECT_EQ(fa.declaredType, fb.declaredType);
        EXPECT_EQ(fa.key, fb.key);
        EXPECT_EQ(fa.nullable, fb.nullable);
        EXPECT_EQ(fa.autoIncrement, fb.autoIncrement);
        EXPECT_EQ(fa.baseTable, fb.baseTable);
        EXPECT_EQ(fa.baseColumn, fb.baseColumn);
        EXPECT_EQ(fa.definedSize, fb.definedSize);
    }
    EXPECT_EQ(a.declaredUpdatable(), b.declaredUpdatable());
    expectSameValues(a, b);
}

// The same rows, value by value (doubles by their bits, dates to the
// second, bytes as bytes, Null apart from the empty text).
void expectSameValues(Recordset &a, Recordset &b)
{
    ASSERT_EQ(a.fieldCount(), b.fieldCount());
    ASSERT_EQ(a.recordCount(), b.recordCount());
    // Both cursors start at the first row and move in step, so rows are compared by position. Both
    // recordsets are left standing at EOF, and a caller that goes on has to move first.
    for (a.moveFirst(), b.moveFirst(); !a.isEOF(); a.moveNext(), b.moveNext()) {
        for (int i = 0; i < a.fieldCount(); ++i) {
            SCOPED_TRACE(a.absolutePosition());
            SCOPED_TRACE(a.fieldInfo(i).name.toStdString());
            const FieldValue va = a.field(i), vb = b.field(i);
            // The kind comes first and is an ASSERT: it separates Null from the empty text, and
            // the branches below then need to ask only one side.
            ASSERT_EQ(va.kind(), vb.kind());
            if (va.isNull())
                continue;
            if (va.isNumber())
                EXPECT_TRUE(sameBits(va.toDouble(), vb.toDouble())) << va.toDouble();
            else if (va.isDate())
                EXPECT_EQ(va.toDateTime(), vb.toDateTime());
            else if (a.fieldInfo(i).type == QMetaType::QByteArray)
                EXPECT_EQ(a.bytes(i), b.bytes(i));
            else
                EXPECT_TRUE(va == vb) << va.toString().toStdString();
        }
    }
}

TEST_F(RowsetXmlTest, SaveOfAnOpenedMemberKeepsItsFieldsAndValues)
{
    // One column for each kind of type. The first row holds border values, the others leave
    // attributes out and so hold Nulls; M='' in the second is an empty text. The line break and
    // the tab in M are written as character references, because an XML reader turns plain ones in
    // an attribute into blanks.
    const QByteArray everyType =
        "<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882' "
        "xmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882' "
        "xmlns:rs='urn:schemas-microsoft-com:rowset' xmlns:z='#RowsetSchema'>"
        "<s:Schema id='RowsetSchema'><s:ElementType name='row' content='eltOnly'>"
        "<s:AttributeType name='I' rs:number='1' rs:keycolumn='true'><s:datatype dt:type='i2' "
        "rs:maybenull='false'/></s:AttributeType>"
        "<s:AttributeType name='L' rs:number='2' rs:nullable='false'><s:datatype "
        "dt:type='i8'/></s:AttributeType>"
        "<s:AttributeType name='D' rs:number='3'><s:datatype dt:type='float'/></s:AttributeType>"
        "<s:AttributeType name='C' rs:number='4'><s:datatype dt:type='number' rs:dbtype='currency' "
        "dt:maxLength='8' rs:precision='19' rs:fixedlength='true'/></s:AttributeType>"
        "<s:AttributeType name='B' rs:number='5'><s:datatype dt:type='boolean'/></s:AttributeType>"
        "<s:AttributeType name='T' rs:number='6'><s:datatype dt:type='dateTime' "
        "rs:dbtype='variantdate'/></s:AttributeType>"
        "<s:AttributeType name='Tag' rs:number='7'><s:datatype dt:type='date'/></s:AttributeType>"
        "<s:AttributeType name='Uhr' rs:number='8'><s:datatype dt:type='time'/></s:AttributeType>"
        "<s:AttributeType name='G' rs:number='9'><s:datatype dt:type='uuid'/></s:AttributeType>"
        "<s:AttributeType name='M' rs:number='10'><s:datatype dt:type='string' "
        "dt:maxLength='536870910' rs:long='true'/></s:AttributeType>"
        "<s:AttributeType name='X' rs:number='11'><s:datatype dt:type='bin.hex' "
        "dt:maxLength='2147483647' rs:long='true'/></s:AttributeType>"
        "</s:ElementType></s:Schema><rs:data>\n"
        "<z:row I='-32768' L='9223372036854775807' D='0.1' C='-12.3456' B='True' "
        "T='2026-12-24T13:45:07.5' Tag='2026-03-01' Uhr='23:59:59' "
        "G='{6F9619FF-8B86-D011-B42D-00C04FC964FF}' "
        "M='Zeile 1&#xd;&#xa;&#x9;eingerückt &apos;a&apos; &lt;b&gt; &amp;' X='00ff10'/>\n"
        "<z:row I='1' L='0' D='1.5E-7' B='-1' M=''/>\n"
        "<z:row I='2' L='-1' D='-1.7976931348623157E+308' B='0' T='1899-12-30T00:00:00'/>\n"
        "</rs:data></xml>\n";
    const struct
    {
        const char *name;
        QByteArray text;
    } files[] = {{"Befund.xml", fileBytes(rowsetFixture("Befund.xml"))},
                 {"shippers.xml", fileBytes(rowsetFixture("shippers.xml"))},
                 {"Typen.xml", everyType}};
    for (const auto &f : files) {
        SCOPED_TRACE(f.name);
        // fileBytes yields nothing for a missing fixture, which is caught here under the file's
        // name.
        ASSERT_FALSE(f.text.isEmpty());
        Recordset first = openText(f.text, u(f.name));
        // Saves over the very file the recordset was opened from, as a program storing a member
        // does.
        RowsetXml::save(first, path(u(f.name)));
        Recordset second = RowsetXml::open(path(u(f.name)));
        expectSameMember(first, second);
    }
}

// A rowset file as the format means it, read with the XML reader alone:
// per column, by its name in the rows, the attributes of its attribute type
// and data type (each by namespace and local name, a data type's attribute
// counted wherever the file gives it), and the rows' values of the
// declared columns.
struct RowsetParts
{
    // Outer key: the column's name in the rows. Inner key: namespace and local name joined by a
    // bar, so that the choice of prefix makes no difference.
    QMap<QString, QMap<QString, QString>> columns;
    QList<QMap<QString, QString>> rows;
};

RowsetParts rowsetParts(const QString &file)
{
    RowsetParts parts;
    QFile f(file);
    // An unreadable file yields empty parts. Two of these would compare as equal, so the caller
    // checks that there are columns at all.
    if (!f.open(QIODevice::ReadOnly))
        return parts;
    QXmlStreamReader xml(&f);
    QString column;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView n = xml.name();
        QMap<QString, QString> attributes;
        for (const QXmlStreamAttribute &a : xml.attributes())
            attributes.insert(a.namespaceUri().toString() + u"|" + a.name().toString(),
                              a.value().toString());
        if (n == u"AttributeType") {
            // The name attribute has no namespace, so its key begins with the bar. The column is
            // remembered for the datatype element nested in it.
            column = attributes.value(u("|name"));
            parts.columns[column] = attributes;
        } else if (n == u"datatype") {
            // Adds to what the attribute type gave; where both give the same attribute, the one of
            // the datatype element wins.
            parts.columns[column].insert(attributes);
        } else if (n == u"row" && xml.namespaceUri() == u"#RowsetSchema") {
            QMap<QString, QString> row;
            for (auto it = attributes.cbegin(); it != attributes.cend(); ++it) {
                // Removes the leading bar, so "|Nr" is looked up as "Nr". This relies on the
                // schema standing before the data; attributes that no column declares are left
                // out.
                if (parts.columns.contains(it.key().mid(1)))
                    row.insert(it.key(), it.value());
            }
            parts.rows << row;
        }
    }
    return parts;
}

// A member opened and saved again is the file it was: every column, the
// hidden ones too, under its name in the rows (an alias "c2" stays), with
// its schema attributes as the file gave them and nothing added; the hidden
// column's values stay with their rows through an edit, Null in a new one.
TEST_F(RowsetXmlTest, ARoundTripKeepsEveryColumnItsNameAndItsSchemaAttributes)
{
    for (const char *name : {"columns_out_of_order.xml", "shippers.xml", "Befund.xml"}) {
        SCOPED_TRACE(name);
        const QString file = path(u(name));
        ASSERT_TRUE(QFile::copy(rowsetFixture(name), file));
        const RowsetParts first = rowsetParts(file);
        // Guards against a comparison of nothing with nothing.
        ASSERT_GE(first.columns.size(), 3);
        Recordset rs = RowsetXml::open(file);
        RowsetXml::save(rs, file);
        const RowsetParts again = rowsetParts(file);
        EXPECT_EQ(again.columns, first.columns);
        // Comparing the file's own contents covers the hidden column as well, which hasField and
        // field do not show.
        EXPECT_EQ(again.rows, first.rows);
    }
    const QString file = path(u("columns_out_of_order.xml"));
    // Opens the file as the loop above saved it, so the edits below start from a member already
    // written once.
    Recordset rs = RowsetXml::open(file);
    EXPECT_FALSE(rs.hasField(u("Geheim")));
    rs.moveLast();
    // Changes a visible column of the row with SchnittID 11; its hidden value must not be touched
    // by this.
    rs.setValue(u("Nr"), FieldValue(7));
    rs.update();
    rs.addNew();
    // Only the key is set, so Nr and the hidden column of the new row have no value.
    rs.setValue(u("SchnittID"), FieldValue(12));
    rs.update();
    rs.moveFirst();
    RowsetXml::save(rs, file);
    Recordset back = RowsetXml::open(file);
    ASSERT_EQ(back.hiddenFieldCount(), 1);
    EXPECT_EQ(back.hiddenFieldInfo(0).name, u("Geheim"));
    QStringList rows;
    for (; !back.isEOF(); back.moveNext())
        rows << back.field(u("SchnittID")).toString() + u("/") + back.field(u("Nr")).toString() +
                    u("/") + (back.hiddenField(0).isNull() ? u("Null") : back.hiddenField(0).toString());
    // Each entry is key, Nr and hidden value. The first row keeps its 5, the edited one its Null,
    // and the new one has Null in both: Nr shows as nothing between the slashes because a Null
    // gives an empty string.
    EXPECT_EQ(rows, (QStringList{u("10/-32768/5"), u("11/7/Null"), u("12//Null")}));
}

TEST_F(RowsetXmlTest, TypeGivenOnTheColumnAndItsDataTypeIsSavedOnce)
{
    Recordset rs = openText("<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882' "
                            "xmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882' "
                            "xmlns:rs='urn:schemas-microsoft-com:rowset' xmlns:z='#RowsetSchema'>"
                            "<s:Schema id='RowsetSchema'><s:ElementType name='row'>"
                            "<s:AttributeType name='Nr' dt:type='string' dt:maxLength='9'>"
                            "<s:datatype dt:type='i2'/></s:AttributeType>"
                            "</s:ElementType></s:Schema><rs:data><z:row Nr='12'/></rs:data></xml>");
    // The column itself says string and its datatype element says i2; the inner element decides.
    // Written twice into one element, the attribute would make the file ill-formed.
    EXPECT_EQ(rs.fieldInfo(0).type, QMetaType::Int);
    RowsetXml::save(rs, path(u("Wert.xml")));
    Recordset back = RowsetXml::open(path(u("Wert.xml")));
    EXPECT_EQ(back.fieldInfo(0).declaredType, rs.fieldInfo(0).declaredType);
    EXPECT_EQ(back.field(0).toLongLong(), 12);
}

TEST_F(RowsetXmlTest, MemberWrittenFromAQueryOpensWithItsTypesAndValues)
{
    // As the export writes a member: fields of a query, no declared types.
    Recordset query = Recordset::disconnected();
    query.appendField(u("FndID"), QMetaType::Int);
    query.appendField(u("Anzahl"), QMetaType::LongLong);
    query.appendField(u("Gewicht"), QMetaType::Double);
    query.appendField(u("Restauriert"), QMetaType::Bool);
    query.appendField(u("LastChange"), QMetaType::QDateTime);
    query.appendField(u("FndNr"), QMetaType::QString, 30);
    query.appendField(u("Fläche/Profil"), QMetaType::QString);
    query.appendField(u("Vorschau"), QMetaType::QByteArray);
    // Values that are easily damaged on the way: a number beyond 32 bits, 0.1 with no exact binary
    // form, an empty text that is not Null, and bytes that include a zero, hence the given length.
    query.appendRow({QVariant(7), QVariant(qint64(5000000000LL)), QVariant(0.1), QVariant(true),
                     QVariant(QDateTime(QDate(2026, 12, 24), QTime(13, 45, 7))),
                     QVariant(u("F 'ä'")), QVariant(u("")), QVariant(QByteArray("\xff\x00", 2))});
    // A QVariant made from a type alone is a Null of that type, so this row puts a Null in most of
    // the column types.
    query.appendRow({QVariant(8), QVariant(QMetaType(QMetaType::LongLong)),
                     QVariant(QMetaType(QMetaType::Double)), QVariant(false),
                     QVariant(QMetaType(QMetaType::QDateTime)),
                     QVariant(QMetaType(QMetaType::QString)), QVariant(u("Nord")),
                     QVariant(QMetaType(QMetaType::QByteArray))});
    query.open();
    RowsetXml::save(query, path(u("Fund.xml")));
    Recordset member = RowsetXml::open(path(u("Fund.xml")));
    ASSERT_EQ(member.fieldCount(), query.fieldCount());
    for (int i = 0; i < query.fieldCount(); ++i) {
        SCOPED_TRACE(query.fieldInfo(i).name.toStdString());
        EXPECT_EQ(member.fieldInfo(i).name, query.fieldInfo(i).name);
        // With no declared types to copy, save has to choose a declaration from the field's type,
        // and that declaration must lead back to the same type.
        EXPECT_EQ(member.fieldInfo(i).type, query.fieldInfo(i).type);
    }
    EXPECT_EQ(member.fieldInfo(5).definedSize, 30);
    expectSameValues(query, member);
}

TEST_F(RowsetXmlTest, SaveAfterADeleteAndANewKeyHoldsExactlyTheRemainingRows)
{
    writeRowsetFile(path(u("Schiffe.xml")), fileBytes(rowsetFixture("shippers.xml")));
    {
        Recordset rs = RowsetXml::open(path(u("Schiffe.xml")));
        // One row on from the first, which is ShipperID 2.
        rs.move(1);
        rs.deleteCurrent();
        // The cursor has to leave the deleted row before the next one, ShipperID 3, can be edited.
        rs.moveNext();
        ASSERT_EQ(rs.field(u("ShipperID")).toLongLong(), 3);
        rs.setValue(u("ShipperID"), 30);
        rs.update();
        rs.moveFirst();
        RowsetXml::save(rs, path(u("Schiffe.xml")));
    }
    Recordset back = RowsetXml::open(path(u("Schiffe.xml")));
    QStringList rows;
    for (; !back.isEOF(); back.moveNext())
        rows << back.field(0).toString() + u"|" + back.field(1).toString();
    // Shipper 2 is gone, and shipper 3 appears under its new key 30 only.
    EXPECT_EQ(rows, QStringList({u("1|Speedy Express"), u("30|Federal Shipping")}));
    // Counts in the raw bytes, because open leaves out rows a file marks as deleted. Two elements
    // mean that neither the deleted row nor the old state of the changed one was written.
    EXPECT_EQ(fileBytes(path(u("Schiffe.xml"))).count("<z:row "), 2);
}

TEST_F(RowsetXmlTest, SaveThatFailsHalfWayLeavesTheOldFileWhole)
{
    const QString file = path(u("Befund.xml"));
    const QByteArray old = fileBytes(rowsetFixture("Befund.xml"));
    writeRowsetFile(file, old);
    const Recordset rs = RowsetXml::open(file);
    // A whole number too large for the integer column: its text cannot be
    // made, so the save stops after the first row.
    Recordset bad = Recordset::disconnected();
    // Takes over the integer column's full description from the real member, so only the value
    // 1e300 is at fault.
    bad.appendField(rs.fieldInfo(0));
    bad.appendRow({QVariant(1)});
    bad.appendRow({QVariant(1e300)});
    bad.open();
    // The first row can be written, the second cannot, so the failure strikes when part of the
    // output has already been made.
    EXPECT_THROW(RowsetXml::save(bad, file), SedimoError);
    // Byte for byte the old content: the new text must not reach the file before it is complete.
    EXPECT_EQ(fileBytes(file), old);
    // The folder holds nothing but the member, so no half-written helper file stays behind either.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{u("Befund.xml")});
}

TEST_F(RowsetXmlTest, SaveLeavesOutTheCharactersXmlCannotCarry)
{
    Recordset rs = Recordset::disconnected();
    rs.appendField(u("BfnMemo"), QMetaType::QString);
    // The literal is split after each \x because the escape takes in all hex digits that follow:
    // "\x0bc" would be one character and not \x0b followed by c.
    QString memo = u("a\x01"
                     "b\x0b"
                     "c\tTab\r\nÄ ");
    memo += QChar(0xD800); // half of a pair
    memo += QChar(0xFFFF);
    // The emoji is also made of two surrogates in UTF-16, but a proper pair, so it must stay while
    // the lone half before it goes.
    memo += u("😀 Ende");
    rs.appendRow({QVariant(memo)});
    rs.open();
    RowsetXml::save(rs, path(u("Befund.xml")));
    Recordset back = RowsetXml::open(path(u("Befund.xml")));
    // Only the forbidden characters are missing. Tab, CR and LF are control characters too, but
    // XML allows them, and they come back unchanged.
    EXPECT_EQ(back.field(0).toString(), u("abc\tTab\r\nÄ 😀 Ende"));
}

// ---- as other programs read the saved member ---------------------------------------

// What xmllint finds for the expression; attributes without the prefix
// the file gives their namespace, which a file may choose freely.
QString xpath(const QString &xmllint, const QString &file, const QString &expression)
{
    // Turns rs:number="1" into number="1". It matches letters and a colon only where a name and an
    // equals sign follow, so a colon inside a value such as rs:rowbase is left alone.
    static const QRegularExpression prefix(QStringLiteral("(^|\\s)[A-Za-z]+:(?=[A-Za-z]+=)"));
    return checkerOutput(xmllint, {u("--xpath"), expression, file})
        .trimmed()
        .replace(prefix, QStringLiteral("\\1"));
}

TEST_F(RowsetXmlTest, ChangedMemberSavedInPlaceReadsBackWithXmllintAndPython)
{
    const QString file = path(u("Befund.xml"));
    writeRowsetFile(file, fileBytes(rowsetFixture("Befund.xml")));
    {
        Recordset rs = RowsetXml::open(file);
        // The edit below applies to the current row, so the test must stop if the search does not
        // reach BfnID 2.
        ASSERT_TRUE(rs.find(u("BfnID = 2")));
        // CR LF, apostrophes and a tab all need care in an attribute: written plainly, the line
        // break and the tab would reach another reader as blanks.
        rs.setValue(u("BfnMemo"), u("Pfostengrube\r\nmit Keilstein 'groß'\tx"));
        rs.update();
        rs.moveFirst();
        RowsetXml::save(rs, file);
    }
    const QString xmllint = outsideChecker(u("xmllint"));
    // Without the tool the test ends here and checks nothing further.
    if (xmllint.isEmpty())
        return;
    EXPECT_EQ(checkerOutput(xmllint, {u("--noout"), file}), u(""));
    // The expression asks for local name and namespace because no prefixes are bound for XPath on
    // the command line.
    EXPECT_EQ(xpath(xmllint, file,
                    u("count(//*[local-name()='row' and namespace-uri()='#RowsetSchema'])")),
              u("3"));
    // The schema element for element: names, numbers and declared types.
    const QString original = rowsetFixture("Befund.xml");
    // The lists cover names, numbers and types in file order, and the final count catches an added
    // or lost element that none of the lists would show.
    for (const char *list : {"//*[local-name()='AttributeType']/@name",
                             "//*[local-name()='AttributeType']/@*[local-name()='number']",
                             "//*[local-name()='datatype']/@*[local-name()='type']",
                             "//*[local-name()='datatype']/@*[local-name()='maxLength']",
                             "//*[local-name()='AttributeType']/@*[local-name()='basecolumn']",
                             "//*[local-name()='AttributeType']/@*[local-name()='name']",
                             "count(//*[local-name()='Schema']//*)"}) {
        SCOPED_TRACE(list);
        const QString before = xpath(xmllint, original, u(list));
        // An expression that finds nothing in the original would match nothing in the saved file
        // too and prove nothing.
        EXPECT_FALSE(before.isEmpty());
        EXPECT_EQ(xpath(xmllint, file, u(list)), before);
    }

    const QString python = outsideChecker(u("/usr/bin/python3"));
    if (python.isEmpty())
        return;
    // repr makes the differences visible: None is a missing attribute and thus Null, '' an empty
    // text, and the line break and tab appear as \r\n and \t. Row 2 carries the edit with its line
    // break intact, while rows 1 and 3 are as before.
    EXPECT_EQ(checkerOutput(python,
                            {u("-c"),
                             u("import sys, xml.etree.ElementTree as ET\n"
                               "rows = ET.parse(sys.argv[1]).getroot().iter('{#RowsetSchema}row')\n"
                               "for r in rows:\n"
                               "    print(repr(r.get('BfnID')), repr(r.get('BfnNr')), "
                               "repr(r.get('BfnMemo')))\n"),
                             file}),
              u("'1' '1' \"Grube, verfüllt mit Lehm\\r\\nSohle 'flach', Ränder unscharf\"\n"
                "'2' None \"Pfostengrube\\r\\nmit Keilstein 'groß'\\tx\"\n"
                "'3' '' 'Störung'\n"));
}

} // namespace
