// The checked-in statements of the feature and find-group criteria: each
// case's collected statement, as a search command completes it, with its
// criteria lines (data/golden/<case>.sql) and the ids it finds on the
// fixture (<case>.ids), on both database kinds. The run also writes each
// case's statement as the database runs it, with the fixture as a script,
// into the build tree (golden/ beside the test), for a look in psql or
// sqlite3. SEDIMO_UPDATE_GOLDEN=1 rewrites the checked-in files from the
// file-database run.
#include "search/SearchCriteria.h"
#include "search/SearchFormState.h"
#include "search/tests/SearchFixture.h"
#include "search/tests/SearchTestSupport.h"

#include "core/Module1_cmdline.h"
#include "core/Module1_schema_flags.h"
#include "core/TextLiterals.h"
#include "core/mHelper.h"
#include "testsupport/OldSchema.h"
#include "testsupport/TestData.h"
#include "core/db/Connection.h"

#include <QDir>
#include <QFile>
#include <functional>

namespace {

using Target = SearchFixture::Target;

// One row of the golden table. The test hands a fresh form state to setup, collects the criteria,
// completes them for target and compares the result with the files called after name.
struct GoldenCase
{
    // Also the stem of the .sql and .ids files and of the scripts in the build tree, so it has to
    // be unique and usable as a file name.
    const char *name;
    Target target;
    // Runs after the module flags have been reset, so it may switch them on as well as fill the
    // form; the next case's reset takes them back.
    std::function<void(SearchFormState &)> setup;
    // The server's statement differs (quantity presence): only the ids and
    // lines are compared there.
    bool serverForm = false;
    // The feature criteria are added a second time after the collect run.
    bool featuresTwice = false;
};

// The two flags at the end of a row are positional: a lone true means serverForm, while
// featuresTwice needs "false, true". A new row fails until its two golden files exist, because
// readText() gives an empty text for a missing file.
QList<GoldenCase> goldenCases()
{
    return {
        {"excavation_alone", Target::Features,
         [](SearchFormState &s) { s.choose(u("DCAsgBFN"), u("Grabung Nord"), u("1")); }},
        {"detail_kind_with_x_and_y_ranges", Target::Features,
         [](SearchFormState &s) {
             // The X range has both ends, with a decimal comma in 1,5; the Y range has only a
             // negative lower end, so a closed and an open range meet in one statement.
             s.choose(u("DCAngabeBFN"), u("Koordinate"), u("961"));
             s.texts = {{u("txtXVonBFN"), u("1,5")}, {u("txtXBisBFN"), u("2")}, {u("txtYVonBFN"), u("-3")}};
         }},
        {"detail_value_zero_von_ignored_zero_bis_takes_von", Target::Features,
         [](SearchFormState &s) {
             // One zero on each side: the Wert pair has it as the upper end below -5, the Hoehe
             // pair as the lower end below 5.
             s.texts = {{u("txtWertVonBFN"), u("-5")}, {u("txtWertBisBFN"), u("0")},
                        {u("txtHoeheVonBFN"), u("0")}, {u("txtHoeheBisBFN"), u("5")}};
         }},
        {"main_interpretation_alone", Target::Features,
         [](SearchFormState &s) { s.choose(u("DCKurzAnspracheBFN"), u("Grube"), u("100")); }},
        {"main_and_sub_interpretation", Target::Features,
         [](SearchFormState &s) {
             s.choose(u("DCKurzAnspracheBFN"), u("Grube"), u("100"));
             s.choose(u("DCKurzAnspracheUnterBFN"), u("Pfostengrube"), u("101"));
         }},
        {"excavation_and_dating", Target::Features,
         [](SearchFormState &s) {
             s.choose(u("DCAsgBFN"), u("Grabung Nord"), u("1"));
             s.choose(u("DCDatierungBFN(0)"), u("Römisch"), u("200"));
         }},
        {"years_in_reverse_order", Target::Features,
         [](SearchFormState &s) { s.texts = {{u("txtVonBFN"), u("1200")}, {u("txtBisBFN"), u("1100")}}; }},
        {"feature_numbers_by_leading_digits", Target::Features,
         [](SearchFormState &s) { s.texts = {{u("txtBfnNrVon"), u("12a")}, {u("txtBfnNrBis"), u("20")}}; }},
        {"feature_numbers_by_trailing_digits", Target::Features,
         [](SearchFormState &s) { s.texts = {{u("txtBfnNrVon"), u("A7")}, {u("txtBfnNrBis"), u("B9")}}; }},
        {"feature_numbers_leading_to_trailing", Target::Features,
         [](SearchFormState &s) { s.texts = {{u("txtBfnNrVon"), u("12")}, {u("txtBfnNrBis"), u("A9")}}; }},
        {"mode4_empty_complex_adds_nothing", Target::Features,
         [](SearchFormState &s) {
             // This flag lives in Module1, not in the form state. The combo has an empty text but
             // still counts as matched and keeps the id 1, so only the empty text can hold the
             // criterion back.
             Module1::setIsMode4(true);
             s.lookups.insert(u("DCBfnKomplexBFN"), {u(""), true, u("1")});
         }},
        {"related_feature_alone", Target::Features,
         [](SearchFormState &s) { s.choose(u("DCBefStratBFN"), u("2"), u("2")); }},
        {"loaded_feature_list_alone", Target::Features,
         [](SearchFormState &s) { s.BfnListSQL = u(" tbBefund.BfnNr IN ('1','12a','O''B') "); }},
        {"loaded_find_list_alone", Target::FindGroups,
         [](SearchFormState &s) { s.FndGrpListSQL = u(" tbFundGrp.FndGrpID IN (3,4) "); }},
        {"feature_criteria_added_twice", Target::Features,
         [](SearchFormState &s) { s.choose(u("DCAsgBFN"), u("Grabung Nord"), u("1")); }, false, true},
        {"find_group_local_coordinates", Target::FindGroups,
         [](SearchFormState &s) {
             // Index 0 has only a lower end and index 1 only an upper one, so each condition has
             // to stand without its partner.
             s.checks.insert(u("OptKoordFnd(0)"), true);
             s.texts = {{u("txtKoordVonFnd(0)"), u("3,5")}, {u("txtKoordBisFnd(1)"), u("3")}};
         }},
        {"find_group_global_coordinates", Target::FindGroups,
         [](SearchFormState &s) {
             // The other option button, with index 0 bounded on both sides and index 2 only from
             // below; index 1 stays empty and lies between them.
             s.checks.insert(u("OptKoordFnd(1)"), true);
             s.texts = {{u("txtKoordVonFnd(0)"), u("100")}, {u("txtKoordBisFnd(0)"), u("101,5")},
                        {u("txtKoordVonFnd(2)"), u("50")}};
         }},
        {"find_group_feature_and_dating", Target::FindGroups,
         [](SearchFormState &s) {
             s.choose(u("DCBfnNrFnd"), u("2"), u("2"));
             s.choose(u("DCDatierungFnd(0)"), u("Römisch"), u("200"));
         }},
        {"text_fields_four_columns", Target::FindGroups,
         [](SearchFormState &s) { s.texts = {{u("txtMemoFnd"), u("grube")}}; }},
        {"text_fields_six_columns_negated", Target::FindGroups,
         [](SearchFormState &s) {
             // The restoration flag is what sets this case apart from the four-column one. The
             // typed text also has blanks after the mark and at its end, so the golden lines fix
             // how those are treated.
             Module1::setHasRest(true);
             s.texts = {{u("txtMemoFnd"), u("!=  Grube ")}};
         }},
        {"archive_text", Target::FindGroups,
         [](SearchFormState &s) { s.texts = {{u("txtArchivFnd"), u("O'Brien")}}; }},
        {"archive_text_negated", Target::FindGroups,
         [](SearchFormState &s) { s.texts = {{u("txtArchivFnd"), u("!=Box")}}; }},
        {"ceramics_and_glass", Target::FindGroups,
         [](SearchFormState &s) {
             s.checks = {{u("chkMaterialFnd(0)"), true}, {u("chkMaterialFnd(1)"), true}};
         },
         true},
        {"glass_quantity_not_containing_5", Target::FindGroups,
         [](SearchFormState &s) {
             // The material box is ticked together with a negated quantity text, so presence and
             // quantity both bear on the same material.
             s.checks = {{u("chkMaterialFnd(1)"), true}};
             s.texts = {{u("txtMatFnd(1)"), u("!=5")}};
         },
         true},
        {"single_find_glass_bronze_restored_with_empty_measure", Target::SingleFinds,
         [](SearchFormState &s) {
             s.choose(u("DCAsg"), u("Grabung Nord"), u("1"));
             s.MaterialKlasse = 110;
             s.choose(u("DCGattung(0)"), u("Bronze"), u("31"));
             s.checks.insert(u("chkRest"), true);
             // A measure is chosen but no number is typed for it, so the case holds what a measure
             // without a value contributes.
             s.choose(u("DCMasse(0)"), u("Länge"), u("700"));
             s.texts = {{u("txtMemo"), u("grube")}};
             s.keyedLists.insert(u("colRestBearb"), {{u("600"), u("600"), false}});
             s.keyedLists.insert(u("colDetails"), {{u("521"), u("521"), false}});
         }},
        {"single_find_main_form_entry_and_years", Target::SingleFinds,
         [](SearchFormState &s) {
             // A detail entry on its own next to years in falling order, 1300 to 1100, the
             // single-find counterpart of the reversed feature years.
             s.keyedLists.insert(u("colDetails"), {{u("500"), u("500"), false}});
             s.texts = {{u("txtVon"), u("1300")}, {u("txtBis"), u("1100")}};
         }},
        {"single_find_archive_negated", Target::SingleFinds,
         [](SearchFormState &s) { s.texts = {{u("txtArchiv"), u("!=Box")}}; }},
        {"museum_two_requirements_on_the_loan_to_an_exhibition", Target::Objects,
         [](SearchFormState &s) {
             // The two lists belong together by key: 800 and 801 stand in both, once as ids and
             // once with the wording for the criteria lines. A key present in only one of them
             // would be a different case.
             s.keyedLists.insert(u("colMusAnforderung"), {{u("800"), u("800"), false}, {u("801"), u("801"), false}});
             s.keyedLists.insert(u("colMusAnforderungTxt"), {{u("800"), u("Objekt - Anforderung: Klima"), false},
                                                             {u("801"), u("Objekt - Anforderung: Licht"), false}});
             // The exhibition needs two entries under the same control name: its text here and the
             // chosen row's data, 1, in itemData.
             s.texts = {{u("CBAusstellungen_O"), u("Rom")}, {u("txtVWert_O(0)"), u("1,5")}};
             s.itemData.insert(u("CBAusstellungen_O"), FieldValue(1));
         }},
        {"feature_text_and_last_change", Target::Features,
         [](SearchFormState &s) {
             // Negation, an apostrophe and lower case in one text, so quoting and the mark are
             // exercised together.
             s.texts = {{u("txtMemoBFN"), u("!=o'brien")}};
             s.checks = {{u("chkLastChangeBFN"), true}};
             s.dates = {{u("DTPickerVonBFN"), QDate(2026, 3, 10)}, {u("DTPickerBisBFN"), QDate(2026, 3, 11)}};
         }},
    };
}

// A file that can't be opened gives a null string and no message of its own. The comparison still
// fails, since the collected texts end in a newline at least. No text mode is used, so line ends
// count as they are stored.
QString readText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// Has to return void, because ASSERT_TRUE leaves by a plain return. It ends only this function;
// the caller goes on after a failed write.
void writeText(const QString &path, const QString &text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(text.toUtf8());
}

class SearchCriteriaGolden : public SearchFixture
{
protected:
    // Both paths end in a slash because file names are appended directly. This one is read, and
    // written only in an update run; outDir() is written in every run.
    static QString goldenDir() { return testDataPath() + u("/golden/"); }
    static QString outDir() { return testBuildDir() + u("/src/search/golden/"); }

    // The fixture as a script of the connection's own dialect; on the
    // server in a schema of its own, which each case's script names too.
    void writeFixture()
    {
        // QFile does not create directories, so this must come before the first write, including
        // those the test makes later for each case.
        QDir().mkpath(outDir());
        QStringList statements = fixtureScript();
        if (isPostgres()) {
            // Each prepend goes in front of the one before, so the script reads in reverse of
            // these lines: DROP, CREATE, then SET search_path, and only then the fixture.
            statements.prepend(u("SET search_path TO search_golden"));
            statements.prepend(u("CREATE SCHEMA search_golden"));
            statements.prepend(u("DROP SCHEMA IF EXISTS search_golden CASCADE"));
            // join() puts separators only between statements; the last one gets its semicolon
            // here.
            writeText(outDir() + u("fixture.pg.sql"), statements.join(u(";\n")) + u(";\n"));
            return;
        }
        writeText(outDir() + u("fixture.sqlite.sql"), statements.join(u(";\n")) + u(";\n"));
        // The same as a database file the sqlite3 shell opens.
        const QString file = outDir() + u("fixture.db");
        // A database left by an earlier run would already hold the tables and make the script
        // fail. The empty file written next is a valid empty SQLite database.
        QFile::remove(file);
        writeText(file, QString());
        ConnectionParams p;
        // A separate file connection, independent of conn(), which the test goes on using.
        p.kind = 0;
        p.mainFile = file;
        Connection db(p);
        db.open();
        // as_const keeps the loop from detaching the shared list.
        for (const QString &sql : std::as_const(statements))
            db.executeRaw(sql);
        db.close();
    }
};

TEST_P(SearchCriteriaGolden, CollectedStatementsAndTheirIdsMatchTheCheckedInCases)
{
    // Goes first because it also creates the output directory that the loop below writes to.
    writeFixture();
    // The statements as they read without the trigram indexes; their
    // narrowed form has its own tests (the text index parity).
    OldSchema::dropSearchIndexes(conn());
    // Only the exact number 1 switches updating on; an unset or non-numeric variable reads as 0. A
    // server run leaves the checked-in files alone even then.
    const bool update = qEnvironmentVariableIntValue("SEDIMO_UPDATE_GOLDEN") == 1 && !isPostgres();
    for (const GoldenCase &k : goldenCases()) {
        SCOPED_TRACE(k.name);
        // The flags outlast a case, so they are reset before setup; resetting afterwards would
        // wipe what setup has just switched on.
        Module1::setIsMode4(false);
        Module1::setIsExtendedMode(false);
        Module1::setHasRest(false);
        mHelper::setModRestaurierung(true);
        SearchFormState s;
        k.setup(s);
        SearchCriteria c;
        c.collectSearchCriteria(s);
        // Works on the same object, on top of what the collect run has already put there, so the
        // golden text shows what a repeated call adds.
        if (k.featuresTwice)
            c.suchBfnSQL(s);
        const QString statement = searchStatement(c, k.target);
        QString sqlText;
        // Only the first CritCount entries count as lines. Written as SQL comments, they leave the
        // .sql file executable.
        for (qsizetype i = 0; i < c.CritCount; ++i)
            sqlText += u("-- ") + c.CritText.at(i) + u("\n");
        sqlText += statement + u("\n");
        // No ids at all still give a single newline, so an empty result differs from a missing
        // file. The this-> is needed because the local variable hides the method.
        const QString ids = this->ids(statement).join(u("\n")) + u("\n");

        const QString base = goldenDir() + u(k.name);
        // Written before the files are read back, so an updating run compares against its own new
        // texts.
        if (update) {
            writeText(base + u(".sql"), sqlText);
            writeText(base + u(".ids"), ids);
        }
        const QString goldenSql = readText(base + u(".sql"));
        // Otherwise both texts are cut at the first line that begins with SELECT: "-- a\n--
        // b\nSELECT ..." leaves "-- a\n-- b". The ids below are compared in either branch.
        if (!isPostgres() || !k.serverForm) {
            EXPECT_EQ(sqlText, goldenSql);
        } else {
            // The lines at least are the same.
            EXPECT_EQ(sqlText.section(u("\nSELECT"), 0, 0), goldenSql.section(u("\nSELECT"), 0, 0));
        }
        EXPECT_EQ(ids, readText(base + u(".ids")));

        // The expectations above don't stop the loop, so a case that differs still gets its script
        // for a look.
        const QString translated = conn().translate(statement);
        if (isPostgres())
            writeText(outDir() + u(k.name) + u(".pg.sql"),
                      u("SET search_path TO search_golden;\n") + translated + u(";\n"));
        else
            writeText(outDir() + u(k.name) + u(".sqlite.sql"), translated + u(";\n"));
    }
}

// TEST_P bodies run only for the parameters a suite is instantiated with; the database kinds come
// in here.
SEDIMO_DB_BACKENDS(SearchCriteriaGolden);

} // namespace
