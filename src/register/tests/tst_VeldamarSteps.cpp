// The Veldamar documentation steps of memos and find fields: the record,
// numbering, descriptions, selection, the field guard and the step folders.
#include "register/VeldamarDocument.h"
#include "register/VeldamarForms.h"
#include "register/mExportDB_veldamar.h"
#include "register/tests/VeldamarFixture.h"

#include "core/ErrPtnr.h"
#include "core/Navigation_progress.h"
#include "core/TextLiterals.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>

namespace {

// The number is padded to twelve decimal digits, so 120 gives
// {0D000000-0000-0000-0000-000000000120}. Because the digits stay decimal, the last four
// characters of a GUID name its record, which the record check of the first test relies on.
QString stepGid(int n)
{
    return QStringLiteral("{0D000000-0000-0000-0000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}
// Drops the two braces: 38 characters become 36. The tables hold the GUID with braces, while the
// backup is expected to hold it without.
QString stepBare(int n)
{
    return stepGid(n).mid(1, 36);
}
const QString kNilStep = VeldamarForms::kNilGuid;

// The seven find fields exportVeldamarDSFndOther accepts, in the order in which the run is
// expected to write their steps.
const char *const kFieldColumns[] = {"FndProvenienz", "FndLiteratur", "RestBeschreibung",
                                     "RestBemerkung", "RestHerstellung", "RestZustand",
                                     "RestMassnahmen"};

// Each test works on excavation 7 with a fresh step list. Excavation 8 exists so that records of
// another excavation can be present and must not turn up in the output.
class VeldamarSteps : public VeldamarFixture
{
protected:
    void SetUp() override
    {
        VeldamarFixture::SetUp();
        // A skip or a fatal failure in the base SetUp only leaves that function, so it has to be
        // asked for here before the tables are used.
        if (IsSkipped() || HasFatalFailure())
            return;
        addSevenAndEight(stepGid(8), u("{A}"));
        // This name becomes the front part of the step folders, so step 4 gets the folder "A_B_4".
        // A full export uses the excavation's own name instead, as the last test expects.
        mExportDB::setAsgDateiName(u("A"));
        // The list has to exist before any step is written, because tests call the single export
        // steps without the run around them.
        mExportDB::createDokuSchrittRs();
    }
    // The id serves as feature number and as GUID too, so a GUID in the backup leads straight back
    // to its row. The memo is a QVariant because Null, "" and blanks must stay three different
    // cases.
    void feature(int id, int sort, const QVariant &memo)
    {
        exec(u("INSERT INTO tbBefund (BfnID, BfnAsgNr, BfnNr, Sort1, Sort2, Sort3, mGUID, BfnMemo, "
               "LastChange) VALUES (?, 7, ?, ?, '', 0, ?, ?, '2011-03-07 14:05:09')"),
             {id, QString::number(id), sort, stepGid(id), memo});
    }
    // Unlike features, groups take their excavation as a parameter, so that foreign ones can be
    // added. The LastChange set here comes back as the timestamp and the date of the group's step.
    void group(int id, int asg, int sort, const char *nr, const QVariant &memo)
    {
        exec(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, Sort2, Sort3, mGUID, "
               "FndMemo, LastChange) VALUES (?, ?, ?, ?, '', 0, ?, ?, '2011-04-01 10:00:00')"),
             {id, u(nr), asg, sort, stepGid(id), memo});
    }
    // A single find has no excavation of its own here: it belongs to one only through its group,
    // so the export has to go by the group to leave out those of excavation 8.
    void single(int id, int grp, int sort, const char *nr, const QVariant &memo)
    {
        exec(u("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, Sort1, Sort2, Sort3, mGUID, FndMemo, "
               "LastChange) VALUES (?, ?, ?, ?, '', 0, ?, ?, '2011-05-01 10:00:00')"),
             {id, u(nr), grp, sort, stepGid(id), memo});
    }
    // Feature memos "Mauer", blanks and two lines, a Null and an empty one;
    // group "12" (first by its sort keys) with single finds 1 and 2 and
    // amounts in three categories, one ""; group "13" with single finds 3
    // and 4, 4 with all seven fields filled; a group of excavation 8.
    void fillSteps()
    {
        // A typed Null, which is stored as NULL and not as an empty text.
        const QVariant nullText = QVariant(QMetaType(QMetaType::QString));
        // Sort keys run against the ids here: 702 has key 1 and 701 has key 2, so output in id
        // order would be noticed.
        feature(701, 2, u("   "));
        feature(702, 1, u("Mauer"));
        feature(703, 3, u("Grube\nzwei"));
        feature(704, 4, nullText);
        feature(705, 5, u(""));
        group(120, 7, 1, "12", u("Scherben"));
        group(130, 7, 2, "13", nullText);
        group(800, 8, 1, "80", u("fremd"));
        single(1201, 120, 1, "1", u("Rand"));
        single(1202, 120, 2, "2", nullText);
        single(1303, 130, 1, "3", nullText);
        single(1304, 130, 2, "4", nullText);
        single(8001, 800, 1, "9", u("fremd"));
        // The categories are inserted as 2, 0, 1 but expected in the order 0, 2. The empty amount
        // of category 1 must give no step, nor may the amount of group 800.
        exec(u("INSERT INTO tbFndZettelMengen (FundGrpID, FundZettelKatNr, FndzettelKatMenge) "
               "VALUES (120, 2, '1 Nagel'), (120, 0, '3 Tüten'), (120, 1, ''), (800, 0, 'x')"));
        // Find 8001 gets the same seven values as 1304, so a field export that forgot the
        // excavation would write two steps per field instead of one. The line break and the
        // closing blank in the first value must survive unchanged.
        exec(u("UPDATE tbEFund SET FndProvenienz = 'Acker\nam Bach ', FndLiteratur = 'L', "
               "RestBeschreibung = 'B', RestBemerkung = 'M', RestHerstellung = 'H', "
               "RestZustand = 'Z', RestMassnahmen = 'N' WHERE FndID IN (1304, 8001)"));
        // An empty text in a field counts like Null: find 1303 gets no step for it.
        exec(u("UPDATE tbEFund SET RestZustand = '' WHERE FndID = 1303"));
    }

    // Calls 7 to 16 of the run on one document.
    BackupNode writeSteps(VeldamarDocument &doc, int last = 16)
    {
        // The calls have to run in this order on one document, since the step number goes on from
        // one call to the next. A smaller last call keeps a test to the feature memos (7) or to
        // these and the find memos (8).
        for (int n = 7; n <= last; ++n)
            EXPECT_EQ(mExportDB::veldamarCall(n)(7, doc, doc.root()), 1) << n;
        QSet<QString> known = knownIds();
        return readBackupBytes(doc.toUtf8(), known);
    }
    // Gives one text per list row, such as "4 A_B_4". A filled quellid or dokuschrittid would add
    // a word, so comparing with the plain texts also proves that both columns are Null.
    static QStringList listFolders()
    {
        QStringList out;
        Recordset &list = mExportDB::rsDokuSchritte();
        for (list.moveFirst(); !list.isEOF(); list.moveNext())
            out << list.field(u("schrittnr")).toString() + u(" ") +
                       list.field(u("foldername")).toString() +
                       (list.field(u("quellid")).isNull() ? u("") : u(" quell")) +
                       (list.field(u("dokuschrittid")).isNull() ? u("") : u(" id"));
        return out;
    }
};

// The 18 steps are 3 feature memos, 6 find memos, 2 amounts and 7 fields. Features 704 (Null) and
// 705 ("") give none, while the blanks of 701 count as a memo. Groups and single finds get a memo
// step even without a memo.
TEST_P(VeldamarSteps, StepsAreNumberedWithoutGapsInWriterOrderAndDescribeTheirRecords)
{
    fillSteps();
    VeldamarDocument doc;
    const BackupNode root = writeSteps(doc);
    EXPECT_EQ(root.childNames(), QStringList({u("dokumentationsschritte"), u("dokuschrittdaten")}));
    const BackupNode &steps = root.child(u("dokumentationsschritte"));
    const BackupNode &data = root.child(u("dokuschrittdaten"));
    QStringList numbers, folders;
    for (int n = 1; n <= 18; ++n) {
        numbers << QString::number(n);
        folders << QString::number(n) + u(" A_B_") + QString::number(n);
    }
    EXPECT_EQ(texts(steps, "dokuschritt_nummer"), numbers);
    EXPECT_EQ(listFolders(), folders);
    // The counter holds the next free number, not the last one used.
    EXPECT_EQ(mExportDB::dokuSchrittNr(), 19);
    // A find's text starts with its number and an empty line, and for a single find the number is
    // made of group and find, as in "12-1". Without a memo the text simply ends after the empty
    // line.
    EXPECT_EQ(texts(steps, "beschreibung"),
              QStringList({u("Mauer"), u("   "), u("Grube\nzwei"), u("Fundnummer: 12\n\nScherben"),
                           u("Fundnummer: 12-1\n\nRand"), u("Fundnummer: 12-2\n\n"),
                           u("Fundnummer: 13\n\n"), u("Fundnummer: 13-3\n\n"),
                           u("Fundnummer: 13-4\n\n"), u("Keramik: 3 Tüten"), u("Metall: 1 Nagel"),
                           u("Provenienz: Acker\nam Bach "), u("Literatur: L"),
                           u("Restaurierung-Beschreibung: B"), u("Restaurierung-Bemerkung: M"),
                           u("Restaurierung-Herstellung: H"), u("Restaurierung-Zustand: Z"),
                           u("Restaurierung-Maßnahmen: N")}));
    // An assertion, because the loop below reads both lists by index up to 17.
    ASSERT_EQ(data.children.size(), 18);
    QStringList records, erst;
    for (qsizetype i = 0; i < 18; ++i) {
        const BackupNode &d = data.children.at(i);
        EXPECT_EQ(d.child(u("dokuschritt_id")).text,
                  steps.children.at(i).attribute(u("dokuschritt_id")));
        const QString befund = d.child(u("befund_id")).text, fund = d.child(u("fund_id")).text;
        // Shortens a data row to its kind and the last four digits of the GUID: the row of find
        // 1201 becomes "F1201", that of feature 702 "B0702".
        records << (befund == kNilStep ? u("F") + fund.right(4) : u("B") + befund.right(4));
        // A data row may point to a feature or to a find, but not to both.
        EXPECT_TRUE(befund == kNilStep || fund == kNilStep);
        erst << d.child(u("erstzuweisung")).text;
    }
    EXPECT_EQ(records, QStringList({u("B0702"), u("B0701"), u("B0703"), u("F0120"), u("F1201"),
                                    u("F1202"), u("F0130"), u("F1303"), u("F1304"), u("F0120"),
                                    u("F0120"), u("F1304"), u("F1304"), u("F1304"), u("F1304"),
                                    u("F1304"), u("F1304"), u("F1304")}));
    // The nine memo steps have 1. The amounts and fields have 0, as they come back to group 120
    // and find 1304, which already had their memo step.
    EXPECT_EQ(erst, QStringList({u("1"), u("1"), u("1"), u("1"), u("1"), u("1"), u("1"), u("1"),
                                 u("1"), u("0"), u("0"), u("0"), u("0"), u("0"), u("0"), u("0"),
                                 u("0"), u("0")}));
    // Every new id its own.
    QSet<QString> ids;
    // Takes the first attribute of each element, which is its own id. Steps and data rows go into
    // one set, so an id used once in each section would also bring the count below 36.
    for (const BackupNode *s : {&steps, &data})
        for (const BackupNode &r : s->children)
            ids << r.attributes.first().second;
    EXPECT_EQ(ids.size(), 36);
}

// Compares names, values and order of the child elements, so a moved element fails just like a
// wrong value. The row at index 3 is group 120, the first record after the three feature steps.
TEST_P(VeldamarSteps, TheStepAndItsDataRowHoldTheRecordElementByElement)
{
    fillSteps();
    VeldamarDocument doc;
    const BackupNode root = writeSteps(doc, 8);
    const BackupNode &step = root.child(u("dokumentationsschritte")).children.at(3);
    const BackupNode &data = root.child(u("dokuschrittdaten")).children.at(3);
    const QStringList common{u("vorgang_id"), u("version_pool"), u("version_lokal"),
                             u("deprecated")};
    EXPECT_EQ(step.attributeNames(), QStringList{u("dokuschritt_id")} + common);
    EXPECT_EQ(data.attributeNames(), QStringList{u("dokuschrittdaten_id")} + common);
    // The four attributes are joined so that one comparison covers both elements.
    for (const BackupNode *e : {&step, &data})
        EXPECT_EQ(e->attribute(u("vorgang_id")) + e->attribute(u("version_pool")) +
                      e->attribute(u("version_lokal")) + e->attribute(u("deprecated")),
                  u("CASE010"));
    QStringList stepValues;
    // The nil GUID is shown as "nil" to keep the expected list readable.
    for (const BackupNode &c : step.children)
        stepValues << c.name + u("=") + (c.text == kNilStep ? u("nil") : c.text);
    // The group's LastChange appears twice, as a timestamp with milliseconds and as a plain date.
    // The leader stands here without braces, whereas the data row below keeps them.
    EXPECT_EQ(stepValues,
              QStringList({u("typ=5"), u("dokuschritt_nummer=4"), u("ansichtvon=0"),
                           u("beschreibung=Fundnummer: 12\n\nScherben"), u("massstab=0"),
                           u("messart=nil"), u("punktkennung=kein Wert"), u("zeichenblattnr=0"),
                           u("chk_groesse=0"), u("chk_form=0"), u("chk_abgrenzbarkeit=0"),
                           u("chk_koernung=0"), u("chk_farbe=0"), u("chk_konsistenz=0"),
                           u("chk_gefuege=0"), u("chk_organik=0"), u("chk_einschluesse=0"),
                           u("chk_stratigraphie=0"), u("timestamp=2011-04-01T10:00:00.000"),
                           u("grabungsleiter=A"), u("bearbeiter=nil"), u("zeichenblattnrbis=0"),
                           u("metadata=0"), u("doku_datum=2011-04-01"),
                           u("dokuschritt_erweiterung_id=nil")}));
    QStringList dataValues;
    // The step id is made during the export and cannot be written down in advance, so a text equal
    // to it is replaced by "step". This also proves that the data row points to its own step.
    for (const BackupNode &c : data.children)
        dataValues << c.name + u("=") +
                          (c.text == kNilStep                   ? u("nil")
                           : c.text == step.attribute(u("dokuschritt_id")) ? u("step")
                                                                           : c.text);
    EXPECT_EQ(dataValues,
              QStringList({u("dokuschritt_id=step"), u("flaeche_id=nil"),
                           u("flaechenplanum_id=nil"), u("grobraster_id=nil"),
                           u("flaechenzeile_id=0"), u("flaechenspalte_id=0"), u("befund_id=nil"),
                           u("befundplanum_id=nil"), u("befundsektor_id=nil"),
                           u("befundzeile_id=0"), u("befundspalte_id=0"), u("profil_id=nil"),
                           u("schicht_id=nil"), u("fund_id=") + stepBare(120), u("probe_id=nil"),
                           u("anschnitt_id=nil"), u("erstzuweisung=1"),
                           u("timestamp=2011-04-01T10:00:00.000"), u("grabungsleiter={A}")}));
    // The opposite case to the group: for feature 702, first by its sort key, the feature id is
    // filled and the find id is nil.
    const BackupNode &featureData = root.child(u("dokuschrittdaten")).children.at(0);
    EXPECT_EQ(featureData.child(u("befund_id")).text, stepBare(702));
    EXPECT_EQ(featureData.child(u("fund_id")).text, kNilStep);
}

TEST_P(VeldamarSteps, AnEmptyLeaderIsNilInTheStepAndEmptyInItsDataRow)
{
    fillSteps();
    // Replaces the leader set up for the test before any step is written; one feature memo call is
    // enough to see both forms.
    mExportDB::setAktGrabungsleiter(QString());
    VeldamarDocument doc;
    const BackupNode root = writeSteps(doc, 7);
    EXPECT_EQ(root.child(u("dokumentationsschritte")).children.at(0).child(u("grabungsleiter")).text,
              kNilStep);
    EXPECT_EQ(root.child(u("dokuschrittdaten")).children.at(0).child(u("grabungsleiter")).text,
              QString());
}

TEST_P(VeldamarSteps, WithoutFeatureMemosTheFirstFindStepIsNumberOne)
{
    fillSteps();
    // With all feature memos Null, call 7 writes no step and must not use up a number either.
    exec(u("UPDATE tbBefund SET BfnMemo = NULL"));
    VeldamarDocument doc;
    const BackupNode root = writeSteps(doc, 8);
    const BackupNode &steps = root.child(u("dokumentationsschritte"));
    ASSERT_FALSE(steps.children.isEmpty());
    EXPECT_EQ(steps.children.at(0).child(u("dokuschritt_nummer")).text, u("1"));
    EXPECT_EQ(steps.children.at(0).child(u("beschreibung")).text, u("Fundnummer: 12\n\nScherben"));
}

TEST_P(VeldamarSteps, AnExcavationWithNothingWritesBothSectionsAndTheStepFolderEmpty)
{
    // The calls after the step calls are replaced by ones that only report success, so the run
    // reaches its end and what it writes for the steps can be looked at alone.
    for (int n = 17; n <= mExportDB::kVeldamarCalls; ++n)
        mExportDB::setVeldamarCallForTests(n, [](qint32, VeldamarDocument &, VeldamarElement) {
            return 1;
        });
    const QString folder = chosenFolder();
    runExport(7, folder);
    const BackupNode root = readBackup(backupPath(folder, u("Grabung7 Nord")));
    for (const char *s : {"dokumentationsschritte", "dokuschrittdaten"}) {
        EXPECT_EQ(root.child(u(s)).name, u(s));
        EXPECT_TRUE(root.child(u(s)).children.isEmpty());
    }
    const QDir steps(folder + u("/Grabung7 Nord/dokumentationsschritte"));
    // The parent folder is made even when there is no step to put into it.
    EXPECT_TRUE(steps.exists());
    EXPECT_TRUE(steps.entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST_P(VeldamarSteps, AStopAfterTheFindMemosWritesNoFolder)
{
    fillSteps();
    // Runs the real export of the find memos first and sets the stop flag only afterwards. The
    // call still returns its true result, so what ends the run is the stop and not a failed call.
    mExportDB::setVeldamarCallForTests(8, [](qint32 asg, VeldamarDocument &doc, VeldamarElement p) {
        const qint32 r = mExportDB::exportVeldamarDSFndMemo(asg, doc, p);
        Navigation::setStopAusgabe(true);
        return r;
    });
    const QString folder = chosenFolder();
    runExport(7, folder);
    // Steps were already written into the document and the list by then, yet neither folders nor a
    // backup file may appear on disk.
    EXPECT_FALSE(QDir(folder + u("/Grabung7 Nord/dokumentationsschritte")).exists());
    EXPECT_FALSE(QFile::exists(backupPath(folder, u("Grabung7 Nord"))));
}

TEST_P(VeldamarSteps, AFieldOutsideTheRunsListIsRefusedBeforeAnyStatement)
{
    fillSteps();
    VeldamarDocument doc;
    // These two calls write nine steps, so the counter stands at 10 and the list has nine rows
    // before the first refusal.
    for (int n = 7; n <= 8; ++n)
        mExportDB::veldamarCall(n)(7, doc, doc.root());
    const qint32 before = mExportDB::dokuSchrittNr();
    const int rowsBefore = int(mExportDB::rsDokuSchritte().recordCount());
    script({u("error: 2")});
    // The column name becomes part of a statement's text, where no bind can stand in for it, so it
    // has to be checked against a fixed list. The refused call returns 0, reports under its own
    // name and leaves counter and list as they were.
    EXPECT_EQ(mExportDB::exportVeldamarDSFndOther(7, doc, doc.root(), u("FndMemo; DROP"), u("x")),
              0);
    EXPECT_EQ(ErrPtnr::lastReport().proc, u("exportVeldamarDSFndOther"));
    EXPECT_EQ(mExportDB::dokuSchrittNr(), before);
    EXPECT_EQ(int(mExportDB::rsDokuSchritte().recordCount()), rowsBefore);
    // The memo column is a field of single finds, but not one of the seven.
    script({u("error: 2")});
    // Shows that the check goes by the list and not by whether the column exists.
    EXPECT_EQ(mExportDB::exportVeldamarDSFndOther(7, doc, doc.root(), u("FndMemo"), u("x")), 0);
    EXPECT_EQ(mExportDB::dokuSchrittNr(), before);
    // The counterpart to the refusals: each listed column passes and adds exactly one step, from
    // find 1304, so the counter moves from 10 to 17.
    for (const char *column : kFieldColumns)
        EXPECT_EQ(mExportDB::exportVeldamarDSFndOther(7, doc, doc.root(), u(column), u("x")), 1)
            << column;
    EXPECT_EQ(mExportDB::dokuSchrittNr(), before + 7);
}

TEST_P(VeldamarSteps, FoldersAreMadePerListRowSharedByEqualNamesAndExistingOnesKept)
{
    // The closing slash matters: the folder names are appended directly to this text, and its
    // length is cut off below to get relative paths.
    const QString out = chosenFolder(u("aus")) + u("/");
    // Makes one step folder beforehand with a file in it, to show that an existing folder is
    // neither emptied nor replaced.
    QDir(out).mkpath(u("dokumentationsschritte/A_B_2"));
    QFile keep(out + u("dokumentationsschritte/A_B_2/alt.txt"));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.write("alt");
    keep.close();
    Recordset &list = mExportDB::rsDokuSchritte();
    // Four rows with three different names, where the second "A_B_1" must not count as an error.
    for (const char *name : {"A_B_1", "A_B_2", "A_B_1", "A_B_3"}) {
        list.addNew();
        list.setValue(u("schrittnr"), 1);
        list.setValue(u("foldername"), u(name));
        list.update();
    }
    ErrPtnr::Scope scope(u("mExportDB"), u("Function test() l Long"));
    EXPECT_TRUE(mExportDB::writeDokuSchrittFolders(scope, out));
    QStringList found;
    // Searches the subfolders too, so the old file is seen and anything unexpected inside a step
    // folder would show up as well.
    QDirIterator it(out + u("dokumentationsschritte"), QDir::AllEntries | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next().mid(out.size());
    // The iterator gives no fixed order, so the paths are sorted before the comparison.
    found.sort();
    EXPECT_EQ(found, QStringList({u("dokumentationsschritte/A_B_1"),
                                  u("dokumentationsschritte/A_B_2"),
                                  u("dokumentationsschritte/A_B_2/alt.txt"),
                                  u("dokumentationsschritte/A_B_3")}));
}

// Takes the whole way through runExport and looks at the result from outside, with xmllint, od and
// Python in place of the project's own reader.
TEST_P(VeldamarSteps, TheBackupPassesTheSchemaAndEveryStepHasItsEmptyFolder)
{
    fillSteps();
    const QString folder = chosenFolder();
    runExport(7, folder);
    const QString a = backupPath(folder, u("Grabung7 Nord"));
    const QString stepsDir = folder + u("/Grabung7 Nord/dokumentationsschritte");
    QStringList found = QDir(stepsDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QStringList expected;
    for (int n = 1; n <= 18; ++n) {
        expected << u("Grabung7 Nord_B_") + QString::number(n);
        EXPECT_TRUE(QDir(stepsDir + u("/") + expected.last())
                        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                        .isEmpty());
    }
    // Both lists are sorted as text, which puts step 10 before step 2. Only the same order on both
    // sides matters here.
    found.sort();
    expected.sort();
    EXPECT_EQ(found, expected);
    const QString xmllint = outsideChecker(u("xmllint"));
    const QString python = outsideChecker(u("/usr/bin/python3"));
    // Without the outside tools the test ends here, with the folders already checked.
    if (xmllint.isEmpty() || python.isEmpty())
        return;
    EXPECT_EQ(schemaErrors(xmllint, a), QString());
    const auto xpath = [&](const char *expr) {
        return checkerOutput(xmllint, {u("--xpath"), u(expr), a}).trimmed();
    };
    EXPECT_EQ(xpath("count(//dokumentationsschritte/dokuschritt)"), u("18"));
    EXPECT_EQ(xpath("count(//dokuschrittdaten/dokuschrittdaten)"), u("18"));
    QProcess od;
    // The program and the file are passed as $0 and $1 and quoted in the script, since the path
    // contains a blank. od prints the single bytes, so a line feed that had been lost or turned
    // into a blank would be visible.
    od.start(u("/bin/sh"),
             {u("-c"), u("\"$0\" --xpath 'string(//dokuschritt[dokuschritt_nummer=4]/beschreibung)' "
                         "\"$1\" | od -c | head -2"),
              xmllint, a});
    ASSERT_TRUE(od.waitForFinished(30000));
    // Sixteen bytes a line: the number and both line feeds, then the memo
    // (and the line feed xmllint ends its output with).
    const QStringList dump = QString::fromUtf8(od.readAllStandardOutput()).split(u'\n');
    // Both lines are read by index below, so a failed tool must stop the test here.
    ASSERT_GE(dump.size(), 2);
    // "Fundnummer: 12" has 14 characters and the two line feeds make 16, which fills the first
    // line exactly. The second starts at octal 20. The blank after the colon vanishes here because
    // simplified() joins runs of blanks.
    EXPECT_EQ(dump.at(0).simplified(), u("0000000 F u n d n u m m e r : 1 2 \\n \\n"));
    EXPECT_EQ(dump.at(1).simplified(), u("0000020 S c h e r b e n \\n"));
    QProcess py;
    // Python checks in turn that the folder numbers equal the step numbers, that step and data row
    // match by position, that the ids are upper-case GUIDs without braces and all different, and
    // that nine data rows with 1 are followed by nine with 0.
    py.start(python,
             {u("-c"),
              u("import sys, re, os, xml.etree.ElementTree as E\n"
                "r = E.parse(sys.argv[1]).getroot()\n"
                "steps = r.find('dokumentationsschritte').findall('dokuschritt')\n"
                "data = r.find('dokuschrittdaten').findall('dokuschrittdaten')\n"
                "nums = {int(d.split('_B_')[1]) for d in os.listdir(sys.argv[2])}\n"
                "print(nums == {int(s.find('dokuschritt_nummer').text) for s in steps})\n"
                "print(all(d.find('dokuschritt_id').text == s.get('dokuschritt_id') "
                "for s, d in zip(steps, data)))\n"
                "ids = [s.get('dokuschritt_id') for s in steps] + "
                "[d.get('dokuschrittdaten_id') for d in data]\n"
                "form = re.compile('^[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}$')\n"
                "print(all(form.match(i) for i in ids), len(set(ids)) == len(ids))\n"
                "print(''.join(d.find('erstzuweisung').text for d in data))\n"),
              a, stepsDir});
    ASSERT_TRUE(py.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(py.readAllStandardOutput()).trimmed(),
              u("True\nTrue\nTrue True\n111111111000000000"))
        << py.readAllStandardError().toStdString();
}

// Parameterised tests run only where they are instantiated, so without this line none of the cases
// above would be carried out.
SEDIMO_DB_BACKENDS(VeldamarSteps);

} // namespace
