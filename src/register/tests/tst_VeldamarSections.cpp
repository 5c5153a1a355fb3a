// The section pattern every Veldamar writer follows, and the case section.
#include "register/VeldamarDocument.h"
#include "register/VeldamarSectionWriter.h"
#include "register/mExportDB_veldamar.h"
#include "register/tests/VeldamarFixture.h"

#include "core/TextLiterals.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/SedimoError.h"
#include "core/db/Recordset.h"

namespace {

// Writes one made-up section over three stored excavations and reads the document back. The tests
// share the row source from section() and the counter m_failed, which decides when the column
// "wert" throws.
class VeldamarPattern : public VeldamarFixture
{
protected:
    void SetUp() override
    {
        VeldamarFixture::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that method, so without this
        // test the inserts below would still run.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The ids 1 to 3 lie above the bind value 0 that section() sets, so its query yields all
        // three rows; the names become G1, G2 and G3.
        for (qint32 id : {1, 2, 3}) {
            Excavation e;
            e.id = id;
            e.name = u("G") + QString::number(id);
            e.guid = QStringLiteral("{00000000-0000-0000-0000-00000000000%1}").arg(id);
            addExcavation(e);
        }
        // The column list does not carry this id itself. It is state held by mExportDB and comes
        // back as the attribute vorgang_id of each row.
        mExportDB::setAktVorgangID(u("CASE-1"));
    }

    // Rows of the three excavations; the column "wert" fails on the second
    // row as often as failures says.
    VeldamarSection section(int failures)
    {
        VeldamarSection s;
        s.writer = u("exportVeldamarProbe");
        s.section = u("proben");
        s.row = u("probe");
        // The tests address rows by position, so the order by AsgID matters: index 1 has to be G2,
        // the row whose column can fail.
        s.sql = u("SELECT mGUID AS probe_id, AsgTxt AS name FROM tbAusgrab WHERE AsgID > ? "
                  "ORDER BY AsgID");
        s.binds = {0};
        s.columns = {VeldamarColumn::ownId(u("probe_id"), u("probe_id"))};
        s.columns += VeldamarColumn::commonAttributes();
        VeldamarColumn failing;
        failing.name = u("wert");
        failing.source = VeldamarColumn::Source::Function;
        // The function captures the fixture, so a section must not outlive its test. With failures
        // = 1 the first call for G2 throws and raises m_failed to 1; a second call finds 1 < 1
        // false and returns "G2".
        failing.value = [this, failures](const Recordset &rs) -> FieldValue {
            if (rs.field(u("name")).toString() == u("G2") && m_failed < failures) {
                ++m_failed;
                throw SedimoError(5, u("Probe"));
            }
            return rs.field(u("name"));
        };
        VeldamarColumn number;
        number.name = u("nr");
        number.source = VeldamarColumn::Source::RunningNumber;
        s.columns << VeldamarColumn::element(u("name"), u("name")) << failing << number
                  << VeldamarColumn::leader();
        return s;
    }

    // Counts the throws across calls of the column function. A test that writes several sections
    // has to reset it itself.
    int m_failed = 0;
};

TEST_P(VeldamarPattern, RowsCarryTheCommonAttributesAndTheElementsInColumnOrder)
{
    VeldamarDocument doc;
    mExportDB::setAktGrabungsleiter(u("O'Brien"));
    EXPECT_EQ(VeldamarSectionWriter::write(section(0), doc.root()), 1);
    const BackupNode s = read(doc).child(u("proben"));
    ASSERT_EQ(s.children.size(), 3);
    const BackupNode &first = s.children.at(0);
    EXPECT_EQ(first.attributeNames(), QStringList({u("probe_id"), u("vorgang_id"), u("version_pool"),
                                                   u("version_lokal"), u("deprecated")}));
    // The GUID was stored with braces, and the attribute carries it without them.
    EXPECT_EQ(first.attribute(u("probe_id")), u("00000000-0000-0000-0000-000000000001"));
    EXPECT_EQ(first.attribute(u("vorgang_id")), u("CASE-1"));
    EXPECT_EQ(first.childNames(),
              QStringList({u("name"), u("wert"), u("nr"), u("grabungsleiter")}));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The running number starts at 1, not at the row's index, hence i + 1.
        EXPECT_EQ(s.children.at(i).child(u("nr")).text, QString::number(i + 1));
        EXPECT_EQ(s.children.at(i).child(u("grabungsleiter")).text, u("O'Brien"));
    }
}

TEST_P(VeldamarPattern, ASectionWithoutRowsIsAnEmptyElement)
{
    VeldamarDocument doc;
    VeldamarSection s = section(0);
    // 99 lies above the highest id, so the query gives no rows; the result is still 1, because an
    // empty section is no failure.
    s.binds = {99};
    EXPECT_EQ(VeldamarSectionWriter::write(s, doc.root()), 1);
    const BackupNode root = read(doc);
    EXPECT_EQ(root.childNames(), QStringList({u("proben")}));
    EXPECT_TRUE(root.child(u("proben")).children.isEmpty());
}

TEST_P(VeldamarPattern, AFailedColumnFollowsTheAnswerOfTheErrorDialog)
{
    // In each case row 2 fails once and gets one scripted answer. Leave and end give result 0 and
    // two rows: G1 in full, G2 as far as it got, and G3 never begun.
    const struct
    {
        const char *name;
        QStringList answers;
        int failures;
        qint32 result;
        int rows;
        const char *secondValue; // "wert" of row 2; nullptr: no such element
        int ends;
    } cases[] = {
        {"continue: the element stays empty", {u("error: 1")}, 1, 1, 3, "", 0},
        {"repeat: the value comes on the second try", {u("error: 0")}, 1, 1, 3, "G2", 0},
        {"leave: the writer ends with 0, earlier rows stay", {u("error: 2")}, 1, 0, 2, "", 0},
        {"end: the program's end is called", {u("error: 3")}, 1, 0, 2, "", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Left at 1 by the case before, the counter would stop the column from throwing, and no
        // dialog would come up to take the scripted answer.
        m_failed = 0;
        // The count of end calls is taken before the case and compared as a difference, so calls
        // from earlier cases do not matter.
        const int endsBefore = endCalls();
        script(c.answers);
        VeldamarDocument doc;
        EXPECT_EQ(VeldamarSectionWriter::write(section(c.failures), doc.root()), c.result);
        EXPECT_EQ(ErrPtnr::lastReport().modul, u("mExportDB"));
        EXPECT_EQ(ErrPtnr::lastReport().proc, u("exportVeldamarProbe"));
        EXPECT_EQ(endCalls() - endsBefore, c.ends);
        const BackupNode s = read(doc).child(u("proben"));
        ASSERT_EQ(s.children.size(), c.rows);
        const BackupNode &second = s.children.at(1);
        EXPECT_EQ(second.child(u("name")).text, u("G2"));
        // The element's name is compared too, so that its presence is tested and not just an empty
        // text.
        EXPECT_EQ(second.child(u("wert")).name, u("wert"));
        EXPECT_EQ(second.child(u("wert")).text, u(c.secondValue));
        // After "leave" the half-written row keeps what it had, nothing more.
        if (c.result == 0) {
            // The columns "nr" and the leader stand after "wert", so they are not reached once the
            // writer leaves.
            EXPECT_EQ(second.childNames(), QStringList({u("name"), u("wert")}));
        }
    }
}

TEST_P(VeldamarPattern, AFailedAttributeIsLeftOutWhenContinued)
{
    VeldamarSection s = section(0);
    VeldamarColumn nullId = VeldamarColumn::ownId(u("probe_id"), u("leer"));
    s.sql = u("SELECT mGUID AS probe_id, AsgTxt AS name, AsgBemerkung AS leer FROM tbAusgrab "
              "WHERE AsgID > ? ORDER BY AsgID");
    // The replacement keeps position 0, so the id is still the first attribute to be written, now
    // from the column "leer".
    s.columns[0] = nullId;
    // The id fails in each of the three rows, and each failure takes one answer. Continue drops
    // just this attribute: the other four stay in their order, and the row keeps its place.
    script({u("error: 1"), u("error: 1"), u("error: 1")});
    VeldamarDocument doc;
    EXPECT_EQ(VeldamarSectionWriter::write(s, doc.root()), 1);
    EXPECT_EQ(ErrPtnr::currentError().number(), 94);
    const BackupNode p = read(doc).child(u("proben"));
    ASSERT_EQ(p.children.size(), 3);
    EXPECT_EQ(p.children.at(0).attributeNames(),
              QStringList({u("vorgang_id"), u("version_pool"), u("version_lokal"), u("deprecated")}));
}

SEDIMO_DB_BACKENDS(VeldamarPattern);

// ---------------------------------------------------------------- the case

class VeldamarCase : public VeldamarFixture
{
protected:
    // The result is checked with EXPECT, since the ASSERT macros return without a value and cannot
    // stand in a method that returns one. The document is therefore read back even after an
    // unexpected result.
    BackupNode writeCase(qint32 asgId, qint32 expected = 1)
    {
        VeldamarDocument doc;
        EXPECT_EQ(mExportDB::exportVeldamarVorgang(asgId, doc, doc.root()), expected);
        return read(doc);
    }
};

TEST_P(VeldamarCase, TheExcavationIsTheCaseWithItsFixedValuesInOrder)
{
    addExcavation({});
    const BackupNode root = writeCase(7);
    ASSERT_EQ(root.childNames(), QStringList({u("vorgang")}));
    const BackupNode &v = root.child(u("vorgang"));
    // Attributes are compared as a list of pairs, so their order counts as well as their values.
    EXPECT_EQ(v.attributes, (QList<QPair<QString, QString>>{
                                {u("vorgang_id"), u("0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9")},
                                {u("version_pool"), u("0")},
                                {u("version_lokal"), u("1")},
                                {u("schreibrecht"), u("0")},
                                {u("deprecated"), u("0")}}));
    // Name and text are joined, as in "kreis=0", so one comparison covers the order, the number
    // and the content of the elements.
    QStringList texts;
    for (const BackupNode &c : v.children)
        texts << c.name + u("=") + c.text;
    EXPECT_EQ(texts, QStringList({u("vorgang=Grabung/7: Nord"), u("kreis=0"), u("gkz=0"),
                                  u("agkz=0"), u("la_nr=0"), u("kostenstelle=Nicht angegeben"),
                                  u("vorgang_datum=2011-03-07"), u("bemerkung="),
                                  u("befundnrstart=1"), u("profilnrstart=1"),
                                  u("schichtnrstart=1"), u("timestamp=2011-03-07T14:05:09.000"),
                                  u("grabungsleiter=O'Brien & <Söhne>"), u("grabungstyp=1"),
                                  u("continent=0"), u("land=0"), u("bundesland=0"),
                                  u("flurstueck=kein Wert"), u("adab_id=0")}));
    // Besides the element, the case writer leaves its id and leader in mExportDB, from where the
    // section rows of the pattern tests take theirs.
    EXPECT_EQ(mExportDB::aktVorgangID(), u("0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9"));
    EXPECT_EQ(mExportDB::aktGrabungsleiter(), u("O'Brien & <Söhne>"));
}

TEST_P(VeldamarCase, NamesWithXmlCharactersNullLeaderAndNullDatesStayReadable)
{
    Excavation e;
    e.name = u("Haus & <Hof>");
    e.leader = QVariant();
    e.lastChange = QVariant();
    // An XML parser turns a literal CR LF into LF, so the text comes back whole only if the
    // carriage return is written as a character reference.
    e.remark = u("Zeile 1\r\nZeile 2");
    e.guid = u("0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9");
    addExcavation(e);
    // A leader from before makes it visible that a null leader clears the stored name instead of
    // leaving the old one.
    mExportDB::setAktGrabungsleiter(u("vorher"));
    const BackupNode v = writeCase(7).child(u("vorgang"));
    EXPECT_EQ(v.child(u("vorgang")).text, u("Haus & <Hof>"));
    EXPECT_EQ(v.child(u("bemerkung")).text, u("Zeile 1\r\nZeile 2"));
    EXPECT_EQ(v.child(u("grabungsleiter")).name, u("grabungsleiter"));
    EXPECT_EQ(v.child(u("grabungsleiter")).text, QString());
    EXPECT_EQ(v.child(u("vorgang_datum")).text, u("1900-01-01"));
    EXPECT_EQ(v.child(u("timestamp")).text, u("1900-01-01T00:00:00.000"));
    // The GUID keeps the lower case it was stored in; only the braces, absent here, would be
    // dropped.
    EXPECT_EQ(v.attribute(u("vorgang_id")), u("0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9"));
    EXPECT_EQ(mExportDB::aktGrabungsleiter(), QString());
}

TEST_P(VeldamarCase, AnExcavationWithoutRowWritesNoCase)
{
    mExportDB::setAktVorgangID(u("VORHER"));
    // The default expectation of 1 applies: an excavation that is not found counts as done, not as
    // an error.
    const BackupNode root = writeCase(42);
    EXPECT_TRUE(root.children.isEmpty());
    EXPECT_EQ(mExportDB::aktVorgangID(), u("VORHER")); // the writer alone keeps it; the run clears it
}

TEST_P(VeldamarCase, ANullGuidGoesToTheErrorDialogAndLeavingKeepsNoCase)
{
    Excavation e;
    e.guid = QVariant();
    addExcavation(e);
    script({u("error: 2")});
    const BackupNode root = writeCase(7, 0);
    EXPECT_EQ(ErrPtnr::currentError().number(), 94);
    EXPECT_EQ(ErrPtnr::lastReport().proc, u("exportVeldamarVorgang"));
    // Unlike a section row, which stays half written after "leave", the case leaves no element
    // behind when its id fails.
    EXPECT_TRUE(root.children.isEmpty());
}

SEDIMO_DB_BACKENDS(VeldamarCase);

} // namespace
