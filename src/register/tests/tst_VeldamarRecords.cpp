// The Veldamar sections of trenches, plans, profiles, feature complexes,
// phases, the diary and the stratigraphy.
#include "register/VeldamarDocument.h"
#include "register/VeldamarForms.h"
#include "register/mExportDB_veldamar.h"
#include "register/tests/VeldamarFixture.h"

#include "core/ErrPtnr.h"
#include "core/TextLiterals.h"
#include "core/db/Navigation_sql.h"

#include <QFileInfo>
#include <QProcess>

namespace {

// The digits are padded on the left with zeros to twelve places, so g("71") gives
// "{0A1B2C3D-0000-0000-0000-000000000071}". Tests rely on the number staying readable at the end
// of the GUID. The same GUID may occur in different tables, as g("1") does for an assignment and a
// relation.
QString g(const char *tail)
{
    // A stored GUID with braces, upper case, ending in the given digits.
    return u("{0A1B2C3D-0000-0000-0000-") + u(tail).rightJustified(12, QLatin1Char('0')) + u("}");
}
// The form the tests expect in the backup: the stored GUID less its braces, with the case of the
// letters unchanged. fillGrabung7 also stores one id in this form.
QString plain(const char *tail)
{
    return g(tail).remove(QLatin1Char('{')).remove(QLatin1Char('}'));
}

// The records are inserted with plain SQL, then one section writer runs through writeOne and its
// output is read back as a BackupNode tree. The tests compare that tree with literal values, so
// every change to fillGrabung7 has to be followed through the expected lists.
class VeldamarRecords : public VeldamarFixture
{
protected:
    void SetUp() override
    {
        VeldamarFixture::SetUp();
        // A skip or a fatal failure in the base class ends only its own SetUp, not this one.
        // Without the return the inserts below would run with no usable database behind them.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The id is left at its default, which the tests rely on being 7; the second excavation
        // has to set its own.
        Excavation seven;
        seven.name = u("Grabung 7");
        addExcavation(seven);
        Excavation eight;
        eight.id = 8;
        eight.name = u("Grabung 8");
        eight.guid = g("8");
        addExcavation(eight);
        // The writers are called one by one here, without the call that writes the case first, so
        // the case id and the excavation leader are put in place by hand. The leader's name comes
        // back in each record's grabungsleiter, and its apostrophe has to survive.
        mExportDB::setAktVorgangID(u("CASE"));
        mExportDB::setAktGrabungsleiter(u("O'Brien"));
    }

    // The binds fill the question marks from left to right. ASSERT_EQ leaves only this function,
    // which must return void for it: after a failed statement the test is marked as failed but its
    // body goes on.
    void exec(const QString &sql, const QVariantList &binds)
    {
        ASSERT_EQ(Navigation::UpdateSQL(sql, binds), Navigation::UpdateResult::Done) << sql.toStdString();
    }
    // A Null that still carries the text type, unlike a default QVariant, which has no type at
    // all.
    static QVariant null() { return QVariant(QMetaType(QMetaType::QString)); }

    // The sort argument fills Sort1 while Sort2 and Sort3 stay 0, so two trenches given the same
    // value tie on all three keys and their ids have to decide. The number, the GUID, the date and
    // the remark are variants so that a test can pass null().
    void trench(qint32 id, qint32 asg, const QVariant &nr, qint32 sort, const QVariant &guid,
                const QVariant &anlage = u("2010-05-01 08:00:00"), const QVariant &remark = null())
    {
        exec(u("INSERT INTO tbSchnitt (SchnittID, SchnittAsgNr, SchnittNr, Sort1, Sort2, Sort3, "
               "mGUID, SchnittAnlage, SchnittBemerkung, LastChange) VALUES (?, ?, ?, ?, 0, 0, ?, ?, "
               "?, '2011-03-07 14:05:09')"),
             {id, asg, nr, sort, guid, anlage, remark});
    }
    // The kind decides the section: rows with 1 come out as plans, rows with 2 as profiles.
    // LastChange has a one-digit hour on purpose of the timestamp check, which expects 09:05:00
    // with its leading zero and three decimals.
    void area(qint32 id, qint32 trenchId, int kind, const QVariant &nr, qint32 sort,
              const QVariant &guid, const QVariant &anlage = u("2010-06-01 00:00:00"))
    {
        exec(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheSchnittNr, FlaecheArt, FlaecheNr, Sort1, "
               "Sort2, Sort3, mGUID, FlaecheAnlage, LastChange) VALUES (?, ?, ?, ?, ?, 0, 0, ?, ?, "
               "'2011-03-07 09:05:00')"),
             {id, trenchId, kind, nr, sort, guid, anlage});
    }
    // Number and GUID are both made from the id: feature 701 has the number "701" and a GUID
    // ending in 701, which the relations test cuts off again to name the feature.
    void feature(qint32 id, qint32 asg, qint32 sort)
    {
        // The byte array from number() is a temporary that lives until the whole call has ended,
        // so the pointer handed to g stays valid while it is read.
        exec(u("INSERT INTO tbBefund (BfnID, BfnAsgNr, BfnNr, Sort1, Sort2, Sort3, mGUID) "
               "VALUES (?, ?, ?, ?, 0, 0, ?)"),
             {id, asg, QString::number(id), sort, g(QByteArray::number(id).constData())});
    }
    // The kind is the AuswahlID of a row in tbAuswahl, not the number of its parent: 397 is passed
    // for a kind that lies under parent 949. The row's GUID is made from its own id.
    void relation(qint32 id, qint32 from, qint32 to, qint32 kind)
    {
        exec(u("INSERT INTO tbStrat (StratID, StratBfnID, StratBezugBfnID, StratAuswahlID, mGUID) "
               "VALUES (?, ?, ?, ?, ?)"),
             {id, from, to, kind, g(QByteArray::number(id).constData())});
    }

    // "Grabung 7": two trenches with three profiles and two plans, a trench
    // of excavation 8 with the same numbers, two complexes with three
    // assignments, two phases, three diary days, relations of every parent.
    void fillGrabung7()
    {
        trench(71, 7, u("1"), 1, g("71"));
        // Stored without braces and in lower case, and with no date. The id must come out just as
        // it is stored, both on the trench and in the links of its plans, and the Null date must
        // turn into 1900-01-01.
        trench(72, 7, u("2"), 2, plain("72").toLower(), null());
        trench(81, 8, u("1"), 1, g("81"));
        // Sort1 starts again at 1 in every trench. The expected profile order 712, 713, 722
        // therefore needs the trench's order first: by the area's own key alone, 722 with key 1
        // would come before 713 with key 2.
        area(711, 71, 1, u("P1"), 1, g("711"));
        area(712, 71, 2, u("A"), 1, g("712"));
        area(713, 71, 2, u("B"), 2, g("713"), null());
        area(721, 72, 1, u("P1"), 1, g("721"), null());
        area(722, 72, 2, u("A"), 1, g("722"));
        // The same names as in trench 71, but under excavation 8. A writer that matched by number
        // or name instead of by the trench's id would let these two in.
        area(811, 81, 1, u("P1"), 1, g("811"));
        area(812, 81, 2, u("A"), 1, g("812"));
        area(999, 555, 1, u("P9"), 1, g("999")); // its trench is gone

        // The ids 701 to 703 get the sort keys 1 to 3, so order by key and order by id agree for
        // the features.
        for (qint32 id : {701, 702, 703})
            feature(id, 7, id - 700);
        // A feature of the other excavation, used below in an assignment to a complex of 7 and in
        // relations in both directions.
        feature(801, 8, 1);
        // K1 has an empty text for the location and K2 a Null for the memo; both must end as an
        // empty element. No separate date is stored, and the expected dates are the days of
        // LastChange, which is why K1 and K2 differ in it.
        exec(u("INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexAsg, BfnKomplexNr, "
               "BfnKomplexMemo, BfnKomplexLage, Sort1, Sort2, Sort3, mGUID, LastChange) VALUES "
               "(7001, 7, 'K1', 'Grube & Pfosten', '', 1, 0, 0, ?, '2011-03-07 14:05:09'), "
               "(7002, 7, 'K2', NULL, 'Nordost', 2, 0, 0, ?, '2011-03-08 10:00:00'), "
               "(8001, 8, 'K1', NULL, NULL, 1, 0, 0, ?, '2011-03-08 10:00:00')"),
             {g("7001"), g("7002"), g("8001")});
        // Three of the six rows belong in the backup: 701 and 801 in complex 7001, and 701 in
        // complex 7002. The others drop out because feature 999 does not exist, complex 9999 does
        // not exist, or complex 8001 belongs to excavation 8 although its feature 702 belongs to
        // 7.
        exec(u("INSERT INTO tbBfnKomplexzuordnung (BfnKomplexID, BfnID, mGUID, LastChange) VALUES "
               "(7001, 701, ?, '2011-03-07 14:05:09'), (7001, 801, ?, '2011-03-07 14:05:09'), "
               "(7002, 701, ?, '2011-03-07 14:05:09'), (7002, 999, ?, '2011-03-07 14:05:09'), "
               "(9999, 702, ?, '2011-03-07 14:05:09'), (8001, 702, ?, '2011-03-07 14:05:09')"),
             {g("1"), g("2"), g("3"), g("4"), g("5"), g("6")});
        // Phase 7102 has no name and still counts: it keeps its place, gets the number 2 and an
        // empty name. Phase 8101 repeats the name of 7101 in the other excavation.
        exec(u("INSERT INTO tbBauphase (BauPhaseID, BauPhaseAsg, Bezeichnung, Sort1, Sort2, Sort3, "
               "mGUID, LastChange) VALUES (7101, 7, 'Phase A', 1, 0, 0, ?, '2011-03-07 14:05:09'), "
               "(7102, 7, NULL, 2, 0, 0, ?, '2011-03-07 14:05:09'), "
               "(8101, 8, 'Phase A', 1, 0, 0, ?, '2011-03-07 14:05:09')"),
             {g("7101"), g("7102"), g("8101")});
        // The dates run against the ids: 7201 is the 7th, 7202 the 5th and 7203 the 6th of March,
        // so ordering by id would give the wrong sequence. The first day also has a time of 14:30,
        // which must not reach the exported date, and the second has Null in all four texts.
        exec(u("INSERT INTO tbTagebuch (TagebuchID, TagebuchAsg, TagebuchDatum, TagebuchWetter, "
               "TagebuchArbeiten, TagebuchBesucher, TagebuchBemerkungen, mGUID, LastChange) VALUES "
               "(7201, 7, '2011-03-07 14:30:00', 'sonnig', NULL, NULL, NULL, ?, "
               "'2011-03-07 14:05:09'), "
               "(7202, 7, '2011-03-05 00:00:00', NULL, NULL, NULL, NULL, ?, '2011-03-07 14:05:09'), "
               "(7203, 7, '2011-03-06 00:00:00', 'Regen', 'Planum 2', 'Presse', 'nass', ?, "
               "'2011-03-07 14:05:09')"),
             {g("7201"), g("7202"), g("7203")});

        // A kind under parent 953 and one without a parent.
        exec(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlNr, AuswahlKategorie) "
               "VALUES (9530, 12, 953, 'anders'), (9531, 12, NULL, 'ohne')"),
             {});
        // Of these ten rows five go out: 1, 2, 3, 4 and 7. The tests for the whole run and for the
        // single section both count on that number. Rows 7 and 8 join the same two features in
        // opposite directions, which shows that the first feature decides the excavation.
        relation(1, 701, 702, 397); // 949: "2"
        relation(2, 702, 701, 398); // its reverse, 952: "1"
        relation(3, 701, 703, 402); // 950: "3"
        relation(4, 702, 703, 866); // 951: "3"
        relation(5, 703, 701, 9530); // 953: absent
        relation(6, 703, 702, 9531); // no parent: absent
        relation(7, 701, 801, 397);  // related feature of excavation 8: present
        relation(8, 801, 701, 397);  // first feature of excavation 8: absent
        relation(9, 701, 998, 397);  // related feature gone: absent
        relation(10, 702, 701, 4242); // kind gone: absent
    }

    // Each call starts a new document, so sections of earlier writers cannot mix in. The result is
    // the root as read back, and the caller picks the section with child(). EXPECT_EQ is used
    // because ASSERT_EQ cannot stand in a function that returns a value.
    BackupNode writeOne(qint32 (*writer)(qint32, VeldamarDocument &, VeldamarElement),
                        qint32 expected = 1, qint32 asgId = 7)
    {
        VeldamarDocument doc;
        EXPECT_EQ(writer(asgId, doc, doc.root()), expected);
        return read(doc);
    }
    // One entry per record in the order of the file, empty texts included, so the lists of several
    // children can be compared position by position.
    static QStringList texts(const BackupNode &section, const char *child)
    {
        QStringList out;
        for (const BackupNode &r : section.children)
            out << r.child(u(child)).text;
        return out;
    }
    // A record without the attribute is expected to give an empty string here, so a test that must
    // tell an absent id from an empty one has to look at attributeNames() as well.
    static QStringList ids(const BackupNode &section, const char *attr)
    {
        QStringList out;
        for (const BackupNode &r : section.children)
            out << r.attribute(u(attr));
        return out;
    }
};

// The whole run writes a real file, and tools outside the program judge it: the schema, the
// database's own shell for the expected number of relations, and XPath and Python for the links
// between the sections.
TEST_P(VeldamarRecords, TheBackupOfGrabung7PassesTheSchemaAndItsLinksAndCountsHold)
{
    fillGrabung7();
    const QString folder = chosenFolder();
    runExport(7, folder);
    const QString file = backupPath(folder, u("Grabung 7"));
    const QString xmllint = outsideChecker(u("xmllint"));
    const QString python = outsideChecker(u("/usr/bin/python3"));
    // Without either tool the test ends here, after the export itself has run.
    if (xmllint.isEmpty() || python.isEmpty())
        return;
    EXPECT_EQ(schemaErrors(xmllint, file), QString());

    const auto xpath = [&](const char *expr) {
        return checkerOutput(xmllint, {u("--xpath"), u(expr), file}).trimmed();
    };
    QStringList rows;
    // The relation kinds lie in the master-data file, which the program attaches.
    const QString attach =
        isPostgres() ? QString()
                     : u("ATTACH '") + QFileInfo(params().mainFile).absolutePath() +
                           u("/KelvasaStamm.mdb' AS stamm; ");
    // The count repeats the rule for relations in plain SQL. Rows 5 and 6 fail the range (953 lies
    // outside, and a Null number is not between anything), row 8 fails on the first feature's
    // excavation, row 9 finds no related feature and row 10 no kind. That leaves five.
    if (!shellRows(attach + u("SELECT COUNT(*) FROM tbStrat, tbAuswahl, tbBefund Befund1, tbBefund Befund2 "
                     "WHERE tbAuswahl.AuswahlID = tbStrat.StratAuswahlID AND Befund1.BfnID = "
                     "tbStrat.StratBfnID AND Befund2.BfnID = tbStrat.StratBezugBfnID AND "
                     "tbAuswahl.AuswahlNr BETWEEN 949 AND 952 AND Befund1.BfnAsgNr = 7"),
                   rows))
        return;
    // rows.first() below needs at least one line, so this has to stop the test if there is none.
    ASSERT_EQ(rows.size(), 1);
    // The fixed 5 keeps the next comparison meaningful: two counts of zero would also be equal.
    EXPECT_EQ(rows.first().trimmed(), u("5"));
    // Section and record have the same element name, so the path asks for the nested one; a plain
    // //stratigraphie would count the section too.
    EXPECT_EQ(xpath("count(//stratigraphie/stratigraphie)"), rows.first().trimmed());
    EXPECT_EQ(xpath("count(//profile/profil)"), u("3"));
    // The script prints five results in turn: the profile numbers, whether each plan's trench id
    // occurs among the trenches together with the number of trenches, whether each assignment's
    // complex occurs, the set of relation codes, and the sunny diary day. That entry goes through
    // repr() so that its line breaks show as \n and cannot be lost when the output is trimmed.
    EXPECT_EQ(checkerOutput(python, {u("-c"),
                                     u("import sys, xml.etree.ElementTree as E\n"
                                       "r = E.parse(sys.argv[1]).getroot()\n"
                                       "print(' '.join(e.text for e in r.iter('profilnummer')))\n"
                                       "areas = {e.get('flaeche_id') for e in r.iter('flaeche')}\n"
                                       "print(all(e.text in areas for e in r.iter('flaechenplanum') "
                                       "for e in e.iter('flaeche_id')), len(areas))\n"
                                       "cx = {e.get('befundkomplex_id') for e in "
                                       "r.iter('befundkomplex')}\n"
                                       "print(all(k.find('befundkomplex_id').text in cx for k in "
                                       "r.iter('befundkomplexkontext')))\n"
                                       "print(sorted({e.text for e in r.iter('bezug')}))\n"
                                       "day = [t for t in r.iter('tagebucheintrag') if "
                                       "t.text.startswith('Wetter: sonnig')][0]\n"
                                       "print(repr(day.text))\n"),
                                     file})
                  .trimmed(),
              u("1 2 3\nTrue 2\nTrue\n['1', '2', '3']\n"
                "'Wetter: sonnig\\n\\n & Arbeiten: \\n\\n & Besucher: \\n\\n & Bemerkungen: '"));
}

// Excavation 7 exists here but has no records. Each writer must still report 1 and leave its
// section element in place with nothing inside.
TEST_P(VeldamarRecords, EmptySectionsAreWrittenAsEmptyElements)
{
    // The list deduces one common function pointer type, so a writer with a different signature
    // does not fit in.
    for (auto writer : {mExportDB::exportVeldamarFlaeche, mExportDB::exportVeldamarFlaechenPlana,
                        mExportDB::exportVeldamarProfil, mExportDB::exportVeldamarBefundkomplexe,
                        mExportDB::exportVeldamarBfnKPKontext, mExportDB::exportVeldamarPhase,
                        mExportDB::exportVeldamarTB, mExportDB::exportVeldamarStrat}) {
        const BackupNode root = writeOne(writer);
        // first() on an empty list is not allowed, so a writer without a section has to stop the
        // test here.
        ASSERT_EQ(root.children.size(), 1);
        EXPECT_TRUE(root.children.first().children.isEmpty()) << root.children.first().name.toStdString();
    }
}

// The lists of names are compared in order, so a changed sequence of attributes or children fails
// as surely as an absent one.
TEST_P(VeldamarRecords, TrenchesAndPlansOfTheExcavationWithTheirLinkAndDates)
{
    fillGrabung7();
    trench(73, 7, null(), 2, g("73")); // equal sort keys: its id after 72
    const BackupNode areas = writeOne(mExportDB::exportVeldamarFlaeche).child(u("flaechen"));
    EXPECT_EQ(ids(areas, "flaeche_id"), QStringList({plain("71"), plain("72").toLower(), plain("73")}));
    EXPECT_EQ(texts(areas, "flaechenbezeichnung"), QStringList({u("1"), u("2"), u("")}));
    // Only trench 72 has no date and gets 1900-01-01; trench 73 was added with the default date of
    // the helper.
    EXPECT_EQ(texts(areas, "flaeche_datum"), QStringList({u("2010-05-01"), u("1900-01-01"), u("2010-05-01")}));
    const BackupNode &first = areas.children.at(0);
    EXPECT_EQ(first.attributeNames(), QStringList({u("flaeche_id"), u("vorgang_id"), u("version_pool"),
                                                   u("version_lokal"), u("deprecated")}));
    EXPECT_EQ(first.childNames(), QStringList({u("flaechenbezeichnung"), u("bemerkung"),
                                               u("flaeche_datum"), u("timestamp"),
                                               u("grabungsleiter")}));
    EXPECT_EQ(first.child(u("grabungsleiter")).text, u("O'Brien"));

    const BackupNode plana =
        writeOne(mExportDB::exportVeldamarFlaechenPlana).child(u("flaechenplana"));
    // Left out are the areas of kind 2, area 811 of the other excavation, and area 999, whose
    // trench 555 does not exist.
    EXPECT_EQ(ids(plana, "flaechenplanum_id"), QStringList({plain("711"), plain("721")}));
    // The link has to repeat the trench's id letter for letter. For trench 72 that means lower
    // case on both sides, or a comparison as text would not find the trench.
    EXPECT_EQ(texts(plana, "flaeche_id"), QStringList({plain("71"), plain("72").toLower()}));
    EXPECT_EQ(texts(plana, "flaechenplanum_datum"), QStringList({u("2010-06-01"), u("1900-01-01")}));
    EXPECT_EQ(plana.children.at(0).childNames(),
              QStringList({u("flaeche_id"), u("flaechenplanumsbezeichnung"), u("bemerkung"),
                           u("flaechenplanum_datum"), u("timestamp"), u("grabungsleiter")}));
}

// The profiles are read three times: with complete rows, with a Null GUID and the error dialog
// answered by going on, and in a whole run in which the dialog is answered by leaving.
TEST_P(VeldamarRecords, ProfilesAreNumberedOverTheSectionAndANullGuidFollowsTheDialog)
{
    fillGrabung7();
    const BackupNode profile = writeOne(mExportDB::exportVeldamarProfil).child(u("profile"));
    EXPECT_EQ(ids(profile, "profil_id"), QStringList({plain("712"), plain("713"), plain("722")}));
    // The number counts on through the trenches: profile A of trench 72 is number 3, although its
    // name and its sort key start afresh.
    EXPECT_EQ(texts(profile, "profilnummer"), QStringList({u("1"), u("2"), u("3")}));
    EXPECT_EQ(texts(profile, "profilbezeichnung"), QStringList({u("A"), u("B"), u("A")}));
    // No direction is stored in the test rows; the writer gives each profile the same value.
    EXPECT_EQ(texts(profile, "blickrichtung"), QStringList({u("5"), u("5"), u("5")}));
    EXPECT_EQ(texts(profile, "profil_datum"),
              QStringList({u("2010-06-01"), u("1900-01-01"), u("2010-06-01")}));
    EXPECT_EQ(texts(profile, "timestamp").first(), u("2011-03-07T09:05:00.000"));
    EXPECT_EQ(profile.children.at(0).childNames(),
              QStringList({u("profilbezeichnung"), u("profilnummer"), u("blickrichtung"),
                           u("bemerkung"), u("profil_datum"), u("timestamp"), u("grabungsleiter")}));

    // 713 is the middle one of the three profiles, so the test can see both what is written before
    // the error and what follows it.
    exec(u("UPDATE tbFlaeche SET mGUID = NULL WHERE FlaecheID = 713"), {});
    // The answer has to be queued before the writer runs, because the dialog opens in the middle
    // of the call. Answer 1 goes on with the record, answer 2, used further down, leaves the
    // writer.
    script({u("error: 1")});
    const BackupNode continued = writeOne(mExportDB::exportVeldamarProfil).child(u("profile"));
    EXPECT_EQ(ErrPtnr::currentError().number(), 94);
    EXPECT_EQ(ids(continued, "profil_id"), QStringList({plain("712"), u(""), plain("722")}));
    // The empty string in the list above would also fit an empty attribute; this makes sure that
    // it was not written at all.
    EXPECT_FALSE(continued.children.at(1).attributeNames().contains(u("profil_id")));

    // Leaving the profiles: the later sections of the run still follow.
    const QString folder = chosenFolder();
    // The cut section meets the Null id first, at its index row: go on there.
    script({u("folder: ") + folder, u("error: 1"), u("error: 2"), u("msgbox: OK")});
    // Profile 713 still has its Null GUID, so the run meets it twice: the first error answer goes
    // to the cut section, the second to the profiles, and the message box is the one at the end.
    mExportDB::exportVeldamar(7);
    const BackupNode root = readBackup(backupPath(folder, u("Grabung 7")), knownIds());
    // The row begun when the dialog was left stays, as far as it came.
    const BackupNode &left = root.child(u("profile"));
    // Profile 712 is complete, 713 was begun and 722 was not reached. The size has to be certain
    // before at(1) is used.
    ASSERT_EQ(left.children.size(), 2);
    EXPECT_TRUE(left.children.at(1).attributes.isEmpty());
    EXPECT_TRUE(left.children.at(1).children.isEmpty());
    EXPECT_EQ(root.child(u("stratigraphie")).children.size(), 5);
    EXPECT_EQ(root.child(u("tagebuch")).children.size(), 3);
}

// Complexes are checked first, then the assignments, whose befundkomplex_id has to carry the same
// ids.
TEST_P(VeldamarRecords, ComplexesAndTheirAssignmentsByTheComplexsExcavation)
{
    fillGrabung7();
    const BackupNode kx = writeOne(mExportDB::exportVeldamarBefundkomplexe).child(u("befundkomplexe"));
    EXPECT_EQ(ids(kx, "befundkomplex_id"), QStringList({plain("7001"), plain("7002")}));
    // The number is counted while writing; the stored K1 and K2 go into befundkomplexbezeichnung
    // instead.
    EXPECT_EQ(texts(kx, "befundkomplexnummer"), QStringList({u("1"), u("2")}));
    EXPECT_EQ(texts(kx, "befundkomplexbezeichnung"), QStringList({u("K1"), u("K2")}));
    // The memo becomes the interpretation and the location becomes the remark. Read back, the
    // ampersand is a plain character again.
    EXPECT_EQ(texts(kx, "interpretation"), QStringList({u("Grube & Pfosten"), u("")}));
    EXPECT_EQ(texts(kx, "bemerkung"), QStringList({u(""), u("Nordost")}));
    EXPECT_EQ(texts(kx, "befundkomplex_datum"), QStringList({u("2011-03-07"), u("2011-03-08")}));
    EXPECT_EQ(texts(kx, "historische_daten"), QStringList({u("kein Wert"), u("kein Wert")}));
    EXPECT_EQ(kx.children.at(0).childNames(),
              QStringList({u("befundkomplexnummer"), u("befundkomplexbezeichnung"),
                           u("interpretation"), u("bemerkung"), u("datierung_xtree_von"),
                           u("datierung_xtree_bis"), u("befundkomplex_datum"), u("timestamp"),
                           u("grabungsleiter"), u("historische_daten")}));
    // Both dating elements belong to each record; this one is written without a value.
    EXPECT_EQ(texts(kx, "datierung_xtree_von"), QStringList({u(""), u("")}));

    const BackupNode ctx =
        writeOne(mExportDB::exportVeldamarBfnKPKontext).child(u("befundkomplexkontexte"));
    // 701 in both complexes; 801 of excavation 8 in a complex of 7.
    EXPECT_EQ(ids(ctx, "befundkomplexkontext_id"), QStringList({plain("1"), plain("2"), plain("3")}));
    EXPECT_EQ(texts(ctx, "befund_id"), QStringList({plain("701"), plain("801"), plain("701")}));
    EXPECT_EQ(texts(ctx, "befundkomplex_id"), QStringList({plain("7001"), plain("7001"), plain("7002")}));
    // An assignment links a feature, not a complex, so the link to an inner complex holds the nil
    // GUID instead of being left out.
    EXPECT_EQ(texts(ctx, "befundkomplex_in_komplex_id").first(), VeldamarForms::kNilGuid);
    EXPECT_EQ(ctx.children.at(0).childNames(),
              QStringList({u("befundkomplex_id"), u("befund_id"), u("befundkomplex_in_komplex_id"),
                           u("grabungsleiter"), u("timestamp")}));
}

// Phases follow their sort keys and are numbered by a count, while diary days follow their date.
TEST_P(VeldamarRecords, PhasesAndDiaryDaysInTheirOrderWithTheJoinedEntry)
{
    fillGrabung7();
    const BackupNode phasen = writeOne(mExportDB::exportVeldamarPhase).child(u("phasen"));
    EXPECT_EQ(ids(phasen, "phase_id"), QStringList({plain("7101"), plain("7102")}));
    EXPECT_EQ(texts(phasen, "phasenummer"), QStringList({u("1"), u("2")}));
    EXPECT_EQ(texts(phasen, "phasebezeichnung"), QStringList({u("Phase A"), u("")}));
    EXPECT_EQ(phasen.children.at(1).childNames(),
              QStringList({u("phasenummer"), u("phasebezeichnung"), u("timestamp"),
                           u("grabungsleiter")}));

    const BackupNode tb = writeOne(mExportDB::exportVeldamarTB).child(u("tagebuch"));
    // The day records have the same name as the section around them, so code that searches by name
    // alone meets both levels.
    EXPECT_EQ(tb.childNames(), QStringList({u("tagebuch"), u("tagebuch"), u("tagebuch")}));
    EXPECT_EQ(texts(tb, "tagebuch_datum"),
              QStringList({u("2011-03-05"), u("2011-03-06"), u("2011-03-07")}));
    // All four labels stay even when nothing is stored: the day of the 5th consists of labels and
    // separators alone. The parts are joined by two line breaks followed by " & ".
    EXPECT_EQ(texts(tb, "tagebucheintrag"),
              QStringList({u("Wetter: \n\n & Arbeiten: \n\n & Besucher: \n\n & Bemerkungen: "),
                           u("Wetter: Regen\n\n & Arbeiten: Planum 2\n\n & Besucher: Presse\n\n"
                             " & Bemerkungen: nass"),
                           u("Wetter: sonnig\n\n & Arbeiten: \n\n & Besucher: \n\n & Bemerkungen: ")}));
    EXPECT_EQ(tb.children.at(0).childNames(),
              QStringList({u("tagebuch_datum"), u("tagebucheintrag"), u("timestamp"),
                           u("grabungsleiter")}));
}

// Each relation is reduced to one line of its id, the first feature, the code and the related
// feature, so "… 701 2 702" can be compared with the rows of fillGrabung7 at a glance.
TEST_P(VeldamarRecords, RelationsByTheFirstFeatureWithTheirCodesAndNoTimeStamp)
{
    fillGrabung7();
    const BackupNode strat = writeOne(mExportDB::exportVeldamarStrat).child(u("stratigraphie"));
    QStringList got;
    for (const BackupNode &r : strat.children) {
        // The last three characters of a feature's GUID are its id, because feature() built the
        // GUID from it.
        got << r.attribute(u("stratigraphie_id")) + u(" ") + r.child(u("stadtkernbefund_id_1")).text.right(3) +
                   u(" ") + r.child(u("bezug")).text + u(" ") +
                   r.child(u("stadtkernbefund_id_2")).text.right(3);
        EXPECT_EQ(r.childNames(), QStringList({u("stadtkernbefund_id_1"), u("bezug"),
                                               u("stadtkernbefund_id_2"), u("grabungsleiter")}));
    }
    // In the first feature's order (701, 702), then by the relation's id.
    EXPECT_EQ(got, QStringList({plain("1") + u(" 701 2 702"), plain("3") + u(" 701 3 703"),
                                plain("7") + u(" 701 2 801"), plain("2") + u(" 702 1 701"),
                                plain("4") + u(" 702 3 703")}));
}

// TEST_P bodies do not run until the suite is instantiated; this does it for the database
// backends. It has to stand in the same namespace as the fixture.
SEDIMO_DB_BACKENDS(VeldamarRecords);

} // namespace
