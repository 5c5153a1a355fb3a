// The Veldamar documentation steps of sources: DS_List.txt, the source
// steps with their list rows, and the copies into the step folders.
#include "register/VeldamarDocument.h"
#include "register/VeldamarForms.h"
#include "register/mExportDB_veldamar.h"
#include "register/tests/VeldamarFixture.h"

#include "core/ErrPtnr.h"
#include "core/TextLiterals.h"
#include "core/db/Recordset.h"
#include "core/mHelper.h"
#include "testsupport/TestData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <tuple>

namespace {

// Pads n with zeros to twelve decimal digits, so 9001 ends in 000000009001. The last four digits
// then identify a record, and mid(1, 36) gives the GUID without its braces.
QString sourceGid(int n)
{
    return QStringLiteral("{0E000000-0000-0000-0000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}

// Fills tbQuelle and the list file, runs the source steps and checks three results: the XML, the
// list rows in mExportDB and the folders made from those rows. The step list, the step number and
// the file name are static state of mExportDB, so SetUp and some of the loops set them anew.
class VeldamarSources : public VeldamarFixture
{
protected:
    void SetUp() override
    {
        VeldamarFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addSevenAndEight(sourceGid(8), u("{A}"));
        // The file name is the first part of each folder name: "A", the letter P and the number 4
        // give A_P_4.
        mExportDB::setAsgDateiName(u("A"));
        // Starts the test with an empty step list, since rows would otherwise add up from test to
        // test.
        mExportDB::createDokuSchrittRs();
    }
    static QString listPath() { return mHelper::dataFolderBs() + u("DS_List.txt"); }
    // The file is opened without text mode, so the line ends reach the disk as given. A failed
    // ASSERT returns from this helper only; the calling test goes on.
    static void writeList(const QByteArray &bytes)
    {
        QFile f(listPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // The id also serves as Sort1 and in the GUID, so a source can be recognised in the output by
    // its number. An origin that is not given is a null string, which differs from an empty one.
    // The source always belongs to excavation 7.
    void source(int id, const QVariant &kat, const QVariant &desc = u("d"),
                const QVariant &origin = QVariant(QMetaType(QMetaType::QString)),
                const QString &path = QString(), const QString &name = QString())
    {
        exec(u("INSERT INTO tbQuelle (QuelleID, AsgNr, QuellenKatID, Beschreibung, Herkunft, "
               "Sort1, Sort2, Sort3, mGUID, Laufwerk, Pfad, Name, LastChange) VALUES (?, 7, ?, ?, "
               "?, ?, '', 0, ?, '', ?, ?, '2011-06-01 09:00:00')"),
             {id, kat, desc, origin, id, sourceGid(id), path, name});
    }
    // Trench 71 with profile 712, feature 701, find group 120 with single
    // find 1201, all of excavation 7.
    void placeRecords()
    {
        // The profile has no excavation number of its own and reaches excavation 7 through trench
        // 71; in the same way the single find 1201 gets there through group 120.
        exec(u("INSERT INTO tbSchnitt (SchnittID, SchnittAsgNr, SchnittNr, Sort1, Sort2, Sort3, "
               "mGUID) VALUES (71, 7, '1', 1, '', 0, ?)"),
             {sourceGid(71)});
        exec(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheSchnittNr, FlaecheArt, FlaecheNr, Sort1, "
               "Sort2, Sort3, mGUID, LastChange) VALUES (712, 71, 2, 'A', 2, '', 0, ?, NULL)"),
             {sourceGid(712)});
        exec(u("INSERT INTO tbBefund (BfnID, BfnAsgNr, BfnNr, Sort1, Sort2, Sort3, mGUID) VALUES "
               "(701, 7, '1', 1, '', 0, ?)"),
             {sourceGid(701)});
        exec(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, Sort2, Sort3, mGUID) "
               "VALUES (120, '12', 7, 1, '', 0, ?)"),
             {sourceGid(120)});
        exec(u("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, Sort1, Sort2, Sort3, mGUID) VALUES "
               "(1201, '1', 120, 1, '', 0, ?)"),
             {sourceGid(1201)});
    }
    // Call 7 for the sections, then the source steps; their result.
    qint32 writeSources(VeldamarDocument &doc, qint32 first = 1)
    {
        EXPECT_EQ(mExportDB::exportVeldamarDSBfnMemo(7, doc, doc.root()), 1);
        // Set after the memo call, so the first source step takes this number however many steps
        // that call counted.
        mExportDB::setDokuSchrittNr(first);
        return mExportDB::exportVeldamarDS(7, doc, doc.root());
    }
    // Walks the shared step list and leaves it at its end. A row reads as number, folder, source
    // id and the last four digits of the step id, such as "4 A_P_4 1 0001".
    static QStringList listRows()
    {
        QStringList out;
        Recordset &list = mExportDB::rsDokuSchritte();
        for (list.moveFirst(); !list.isEOF(); list.moveNext())
            out << list.field(u("schrittnr")).toString() + u(" ") +
                       list.field(u("foldername")).toString() + u(" ") +
                       list.field(u("quellid")).toString() + u(" ") +
                       list.field(u("dokuschrittid")).toString().right(4);
        return out;
    }
    // Gives type and extension of each step as "3|EXT-P"; a step with neither reads "|".
    static QStringList typed(const BackupNode &steps)
    {
        QStringList out;
        for (const BackupNode &s : steps.children)
            out << s.child(u("typ")).text + u("|") +
                       s.child(u("dokuschritt_erweiterung_id")).text;
        return out;
    }
};

TEST_P(VeldamarSources, TheListChoosesTypeLetterAndExtensionByCategoryElseTheFirstFLine)
{
    // Seven fields in the first line (the rest ignored), a duplicate id, an
    // empty extension, LF and CR line ends, a blank line, a final CR LF.
    writeList("11;Foto;P;3;EXT-P;x;y\r\n12;Zeichnung;Z;4;\r\n11;doppelt;Q;9;EXT-Q\r\n"
              "99;Sonst;F;7;EXT-F\n13;Karte;K;6;E-K\r\r\n14;Plan;F;8;E-L\r\n");
    source(1, 11);
    source(2, 12);
    source(3, 50);
    source(4, QVariant(QMetaType(QMetaType::Int)));
    source(5, 13);
    source(6, 14);
    VeldamarDocument doc;
    // Six sources starting at 4 take the numbers 4 to 9, which leaves 10 as the next one. The type
    // 3 for source 1 shows that the first of the two lines for category 11 counts.
    EXPECT_EQ(writeSources(doc, 4), 1);
    const BackupNode steps = read(doc).child(u("dokumentationsschritte"));
    EXPECT_EQ(typed(steps), QStringList({u("3|EXT-P"), u("4|"), u("7|EXT-F"), u("7|EXT-F"),
                                         u("6|E-K"), u("8|E-L")}));
    EXPECT_EQ(listRows(), QStringList({u("4 A_P_4 1 0001"), u("5 A_Z_5 2 0002"),
                                       u("6 A_F_6 3 0003"), u("7 A_F_7 4 0004"),
                                       u("8 A_K_8 5 0005"), u("9 A_F_9 6 0006")}));
    EXPECT_EQ(mExportDB::dokuSchrittNr(), 10);
}

TEST_P(VeldamarSources, AListLineTheStepTypesCannotHoldGoesToTheDialog)
{
    // Each list has one fault: a type of four letters, an id that is no number, a step type that
    // is no number, and a line with four fields instead of five.
    for (const char *list : {"11;a;ABCD;3;e\r\n", "x;a;P;3;e\r\n", "11;a;P;drei;e\r\n",
                             "11;a;P;3\r\n"}) {
        SCOPED_TRACE(list);
        // Every pass inserts source 1 again, so the row of the pass before has to go first.
        exec(u("DELETE FROM tbQuelle"));
        mExportDB::createDokuSchrittRs();
        writeList(list);
        source(1, 11);
        script({u("error: 2")});
        VeldamarDocument doc;
        EXPECT_EQ(writeSources(doc), 0);
        EXPECT_EQ(ErrPtnr::lastReport().proc, u("exportVeldamarDS"));
        // The error comes before a step is entered, so leaving keeps the step list empty.
        EXPECT_EQ(mExportDB::rsDokuSchritte().recordCount(), 0);
    }
}

TEST_P(VeldamarSources, AMissingListIsReportedOnceAndTheSourcesTakeTheDefaults)
{
    QFile::remove(listPath());
    source(1, 11);
    source(2, 12);
    // One answer serves two sources, because the failed read is not tried again for the second.
    // Without a list both steps get the letter F and an empty type and extension.
    script({u("error: 1")});
    VeldamarDocument doc;
    EXPECT_EQ(writeSources(doc), 1);
    EXPECT_EQ(ErrPtnr::currentError().number(), 53);
    EXPECT_TRUE(ErrPtnr::currentError().description().contains(listPath()));
    const BackupNode steps = read(doc).child(u("dokumentationsschritte"));
    EXPECT_EQ(typed(steps), QStringList({u("|"), u("|")}));
    EXPECT_EQ(listRows(), QStringList({u("1 A_F_1 1 0001"), u("2 A_F_2 2 0002")}));
}

TEST_P(VeldamarSources, WithoutSourcesTheListIsNotReadAndTheNumberStays)
{
    // Reading the list would raise the error of the test before, and no answer is scripted for it
    // here. With no source to write, the run returns 1 and the number stays at 5.
    QFile::remove(listPath());
    VeldamarDocument doc;
    EXPECT_EQ(writeSources(doc, 5), 1);
    EXPECT_EQ(mExportDB::dokuSchrittNr(), 5);
    EXPECT_TRUE(read(doc).child(u("dokumentationsschritte")).children.isEmpty());
}

TEST_P(VeldamarSources, ASourceStepIsNamedByItsSourceAndDescribesItsOrigin)
{
    writeList("11;Foto;P;3;EXT-P\r\n");
    const QVariant nullText = QVariant(QMetaType(QMetaType::QString));
    source(1, 11, u("Blick nach Nord"), u("Archiv"));
    source(2, 11, u("nur Text"), nullText);
    source(3, 11, u("leer"), u(""));
    source(4, 11, nullText, nullText);
    VeldamarDocument doc;
    EXPECT_EQ(writeSources(doc), 1);
    const BackupNode steps = read(doc).child(u("dokumentationsschritte"));
    ASSERT_EQ(steps.children.size(), 4);
    // The origin is added under its own heading only where it has text; a null and an empty origin
    // both leave the description as it is. A null description without origin gives an empty text.
    EXPECT_EQ(texts(steps, "beschreibung"),
              QStringList({u("Blick nach Nord \nHerkunft: \nArchiv"), u("nur Text"), u("leer"),
                           u("")}));
    const BackupNode &s = steps.children.at(0);
    EXPECT_EQ(s.attribute(u("dokuschritt_id")), sourceGid(1).mid(1, 36));
    EXPECT_EQ(s.attributeNames(), QStringList({u("dokuschritt_id"), u("vorgang_id"),
                                               u("version_pool"), u("version_lokal"),
                                               u("deprecated")}));
    EXPECT_EQ(s.children.size(), 25);
    EXPECT_EQ(s.child(u("dokuschritt_nummer")).text, u("1"));
    EXPECT_EQ(s.child(u("grabungsleiter")).text, u("A"));
    EXPECT_EQ(s.child(u("messart")).text, VeldamarForms::kNilGuid);
    // Both dates come from the LastChange that source() inserts: the timestamp with the time of
    // day, doku_datum with the day alone.
    EXPECT_EQ(s.child(u("timestamp")).text, u("2011-06-01T09:00:00.000"));
    EXPECT_EQ(s.child(u("doku_datum")).text, u("2011-06-01"));
}

TEST_P(VeldamarSources, TheFolderOfASourceStepReceivesACopyOfItsAvailableFile)
{
    const QString files = chosenFolder(u("quellen"));
    QFile original(files + u("/Foto Nord ä.jpg"));
    ASSERT_TRUE(original.open(QIODevice::WriteOnly));
    original.write("JPEG-Daten");
    original.close();
    source(1, 11, u("d"), QVariant(), files + u("/"), u("Foto Nord ä.jpg"));
    // A missing file: "(n.v.)", never copied, even where a file of that
    // name lies.
    source(2, 11, u("d"), QVariant(), files + u("/"), u("fehlt.jpg"));
    QFile marked(files + u("/fehlt.jpg (n.v.)"));
    ASSERT_TRUE(marked.open(QIODevice::WriteOnly));
    marked.close();
    const QString out = chosenFolder(u("aus")) + u("/");
    // The target folder already holds a file of the same name with other content, so the test also
    // shows that an old copy is replaced.
    QDir(out).mkpath(u("dokumentationsschritte/A_P_1"));
    QFile old(out + u("dokumentationsschritte/A_P_1/Foto Nord ä.jpg"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("alt");
    old.close();
    Recordset &list = mExportDB::rsDokuSchritte();
    // One id per step: source 1 has its file, 0 and null stand for steps without a source, and
    // source 2 names a file that is not there. Only the first folder may receive a file, and the
    // run still ends with true.
    const QVariantList ids{1, 0, QVariant(QMetaType(QMetaType::Int)), 2};
    const char *names[] = {"A_P_1", "A_B_2", "A_B_3", "A_P_4"};
    for (int i = 0; i < 4; ++i) {
        list.addNew();
        list.setValue(u("schrittnr"), i + 1);
        list.setValue(u("foldername"), u(names[i]));
        list.setValue(u("quellid"), FieldValue::fromVariant(ids.at(i)));
        list.update();
    }
    // The folder writer works inside the error scope of its caller; in a full export its failures
    // are therefore reported under exportVeldamar.
    ErrPtnr::Scope scope(u("mExportDB"), u("Function test() l Long"));
    EXPECT_TRUE(mExportDB::writeDokuSchrittFolders(scope, out));
    QFile copy(out + u("dokumentationsschritte/A_P_1/Foto Nord ä.jpg"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("JPEG-Daten"));
    for (const char *empty : {"A_B_2", "A_B_3", "A_P_4"})
        EXPECT_TRUE(QDir(out + u("dokumentationsschritte/") + u(empty))
                        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                        .isEmpty())
            << empty;
}

TEST_P(VeldamarSources, AWebSourceIsNoFileAndItsCopyGoesToTheDialog)
{
    exec(u("INSERT INTO tbQuelle (QuelleID, AsgNr, QuellenKatID, mGUID, Laufwerk, Pfad, Name) "
           "VALUES (1, 7, 11, ?, 'http://example.org/', 'bilder/', 'a.jpg')"),
         {sourceGid(1)});
    const QString out = chosenFolder(u("aus")) + u("/");
    QDir(out).mkpath(u("dokumentationsschritte"));
    Recordset &list = mExportDB::rsDokuSchritte();
    // Both steps point to the same source, so the copy fails twice and takes the two answers in
    // turn.
    for (const char *name : {"A_P_1", "A_P_2"}) {
        list.addNew();
        list.setValue(u("schrittnr"), 1);
        list.setValue(u("foldername"), u(name));
        list.setValue(u("quellid"), 1);
        list.update();
    }
    // Continue skips the first copy; leave ends before the second folder.
    script({u("error: 1"), u("error: 2")});
    ErrPtnr::Scope scope(u("mExportDB"), u("Function test() l Long"));
    EXPECT_FALSE(mExportDB::writeDokuSchrittFolders(scope, out));
    // The folder is made before its copy is tried, so after "continue" it is there but empty.
    EXPECT_TRUE(QDir(out + u("dokumentationsschritte/A_P_1")).exists());
    EXPECT_TRUE(QDir(out + u("dokumentationsschritte/A_P_1"))
                    .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                    .isEmpty());
}

TEST_P(VeldamarSources, AFailedCopyIsSkippedOnContinueAndEndsTheFoldersOnLeave)
{
    const QString files = chosenFolder(u("quellen"));
    QFile photo(files + u("/a.jpg"));
    ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
    photo.write("Bild");
    photo.close();
    source(1, 11, u("d"), QVariant(), files + u("/"), u("a.jpg"));
    // The same failure is answered in two ways. Continue goes on to the second step and copies its
    // file; leave returns false, and the second folder is not even made.
    const struct
    {
        const char *answer;
        bool finished;
        bool secondCopied;
    } cases[] = {{"error: 1", true, true}, {"error: 2", false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        // Each case gets its own target, aus_1 or aus_0, so that files copied in the first case
        // cannot decide the checks of the second.
        const QString out = chosenFolder(u("aus_") + QString::number(c.finished)) + u("/");
        // A folder where the copy would go: the file cannot replace it.
        QDir(out).mkpath(u("dokumentationsschritte/A_P_1/a.jpg"));
        // Without a new list the second case would still hold the two rows of the first.
        mExportDB::createDokuSchrittRs();
        Recordset &list = mExportDB::rsDokuSchritte();
        for (const char *name : {"A_P_1", "A_P_2"}) {
            list.addNew();
            list.setValue(u("schrittnr"), 1);
            list.setValue(u("foldername"), u(name));
            list.setValue(u("quellid"), 1);
            list.update();
        }
        script({u(c.answer)});
        ErrPtnr::Scope scope(u("mExportDB"), u("Function test() l Long"));
        EXPECT_EQ(mExportDB::writeDokuSchrittFolders(scope, out), c.finished);
        EXPECT_EQ(ErrPtnr::currentError().number(), 75);
        // The folder that stands in the way is neither removed nor replaced by the failed copy.
        EXPECT_TRUE(QFileInfo(out + u("dokumentationsschritte/A_P_1/a.jpg")).isDir());
        EXPECT_EQ(QFile::exists(out + u("dokumentationsschritte/A_P_2/a.jpg")), c.secondCopied);
        EXPECT_EQ(QDir(out + u("dokumentationsschritte/A_P_2")).exists(), c.finished);
    }
}

TEST_P(VeldamarSources, LeavingAtACopyKeepsTheBackupLeavesTheLaterFoldersOutAndClosesTheProgress)
{
    writeList("11;Foto;P;3;EXT-P\r\n");
    // A web source is no readable file; its copy goes to the run's dialog.
    exec(u("INSERT INTO tbQuelle (QuelleID, AsgNr, QuellenKatID, Sort1, mGUID, Laufwerk, Pfad, "
           "Name) VALUES (1, 7, 11, 1, ?, 'http://example.org/', 'bilder/', 'a.jpg')"),
         {sourceGid(1)});
    source(2, 11);
    const QString folder = chosenFolder();
    // The answers are used in the order the run asks: first the choice of the folder, then the
    // error dialog of the copy.
    script({u("folder: ") + folder, u("error: 2")});
    EXPECT_EQ(mExportDB::exportVeldamar(7), 0);
    EXPECT_EQ(ErrPtnr::lastReport().proc, u("exportVeldamar"));
    // The run uses a name of its own for the backup and the step folders, not the "A" from SetUp.
    const QString a = u("Grabung7 Nord");
    // The result is 0 and yet the backup file exists, because it is written before the folders are
    // filled.
    EXPECT_TRUE(QFile::exists(backupPath(folder, a)));
    const QString steps = folder + u("/") + a + u("/dokumentationsschritte/");
    EXPECT_TRUE(QDir(steps + a + u("_P_1")).exists());
    EXPECT_FALSE(QDir(steps + a + u("_P_2")).exists());
    EXPECT_FALSE(progress.loaded);
}

TEST_P(VeldamarSources, StepDataTieEachSourceStepToItsLinkedRecordsByKind)
{
    writeList("11;Foto;P;3;EXT-P\r\n");
    placeRecords();
    // Trench 81, profile 812 and feature 801 belong to excavation 8 but are linked from source 2
    // of excavation 7; this tests that a link is followed across excavations.
    exec(u("INSERT INTO tbSchnitt (SchnittID, SchnittAsgNr, SchnittNr, Sort1, Sort2, Sort3, "
           "mGUID) VALUES (81, 8, '1', 1, '', 0, ?)"),
         {sourceGid(81)});
    exec(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheSchnittNr, FlaecheArt, FlaecheNr, Sort1, "
           "Sort2, Sort3, mGUID, LastChange) VALUES (711, 71, 1, 'P1', 1, '', 0, ?, NULL), "
           "(713, 71, 3, 'X', 3, '', 0, ?, NULL), (812, 81, 2, 'B', 1, '', 0, ?, NULL)"),
         {sourceGid(711), sourceGid(713), sourceGid(812)});
    exec(u("INSERT INTO tbBefund (BfnID, BfnAsgNr, BfnNr, Sort1, Sort2, Sort3, mGUID) VALUES "
           "(702, 7, '2', 2, '', 0, ?), (801, 8, '1', 1, '', 0, ?)"),
         {sourceGid(702), sourceGid(801)});
    // Source 5 gets no link below, so it stands for the unlinked case.
    for (int q = 1; q <= 5; ++q)
        source(q, 11);
    struct Link
    {
        int id, source, record, kind;
    };
    // The kind says which table the record id belongs to: 391 features, 392 find groups, 394
    // trenches, 395 single finds and 396 areas, where FlaecheArt parts plans (1) from profiles
    // (2). Links 8, 12 and 13 yield no row: area 713 has FlaecheArt 3, and the kinds 393 and 397
    // are not written. Source 4 has only such links, yet it is not treated as unlinked.
    const Link links[] = {{1, 1, 702, 391}, {2, 1, 701, 391}, {3, 1, 120, 392},
                          {4, 2, 1201, 395}, {5, 2, 71, 394},  {6, 2, 711, 396},
                          {7, 2, 712, 396},  {8, 2, 713, 396}, {9, 2, 812, 396},
                          {10, 2, 801, 391}, {11, 3, 712, 396}, {12, 4, 701, 393},
                          {13, 4, 7101, 397}};
    for (const Link &l : links)
        exec(u("INSERT INTO tbQuellenBezug (QuellenBezugID, QuellenID, BezugID, "
               "QuellenBezugKategorie, mGUID, LastChange) VALUES (?, ?, ?, ?, ?, "
               "'2012-02-03 04:05:06')"),
             {l.id, l.source, l.record, l.kind, sourceGid(9000 + l.id)});
    VeldamarDocument doc;
    // The cuts have to exist before the step data are written, since the rows of profile 712 refer
    // to its cut.
    EXPECT_EQ(mExportDB::exportVeldamarAnschnitt(7, doc, doc.root()), 1);
    EXPECT_EQ(writeSources(doc), 1);
    // These seven calls fill the section dokuschrittdaten, and its rows are expected in the order
    // of the calls.
    for (int n = 18; n <= 24; ++n)
        EXPECT_EQ(mExportDB::veldamarCall(n)(7, doc, doc.root()), 1) << n;
    QSet<QString> known = knownIds();
    for (const Link &l : links)
        known << sourceGid(9000 + l.id).mid(1, 36);
    QString cut;
    // The cut's id is made during the export, so it is fetched from the list of cuts; with a
    // single profile in excavation 7 the last row is the one wanted.
    for (const auto &row : mExportDB::rsAnschnitte().rows())
        cut = row.anschnittID;
    ASSERT_FALSE(cut.isEmpty());
    // Ids that are not known are renamed G1, G2 and so on by the reader. Registered here, the
    // cut's id stays as it is and can be told from the others.
    known << cut;
    const BackupNode root = readBackupBytes(doc.toUtf8(), known);
    // Shortens an id to "-" for the nil GUID, "cut" for the cut, or its last four characters; a
    // renamed id such as G1 is short enough to stay whole.
    const auto brief = [&](const QString &v) {
        return v == VeldamarForms::kNilGuid ? u("-") : v == cut ? u("cut") : v.right(4);
    };
    QStringList got;
    for (const BackupNode &r : root.child(u("dokuschrittdaten")).children) {
        // A row has the same 19 elements whatever it links to; references that do not apply hold
        // the nil GUID.
        EXPECT_EQ(r.children.size(), 19);
        EXPECT_EQ(r.child(u("erstzuweisung")).text, u("0"));
        // The parts are the row id, the step, the six references in the order of the names below,
        // and the day. Link 1 gives "9001 0001 - - 0702 - - - 2012-02-03": step of source 1,
        // feature 702. Groups and single finds share fund_id, and the row without a link takes its
        // day from the source.
        QStringList parts{brief(r.attribute(u("dokuschrittdaten_id")))};
        for (const char *c : {"dokuschritt_id", "flaeche_id", "flaechenplanum_id", "befund_id",
                              "profil_id", "fund_id", "anschnitt_id"})
            parts << brief(r.child(u(c)).text);
        parts << r.child(u("timestamp")).text.left(10);
        got << parts.join(u(" "));
    }
    // By writer: features (the one of excavation 8 too), the group, the
    // single find, the trench, the plan, the profiles (P's cut twice, the
    // profile of excavation 8 none), then the unlinked source 5 alone.
    EXPECT_EQ(got, QStringList({u("9001 0001 - - 0702 - - - 2012-02-03"),
                                u("9002 0001 - - 0701 - - - 2012-02-03"),
                                u("9010 0002 - - 0801 - - - 2012-02-03"),
                                u("9003 0001 - - - - 0120 - 2012-02-03"),
                                u("9004 0002 - - - - 1201 - 2012-02-03"),
                                u("9005 0002 0071 - - - - - 2012-02-03"),
                                u("9006 0002 0071 0711 - - - - 2012-02-03"),
                                u("9007 0002 0071 - - 0712 - cut 2012-02-03"),
                                u("9009 0002 0081 - - 0812 - - 2012-02-03"),
                                u("9011 0003 0071 - - 0712 - cut 2012-02-03"),
                                u("G1 0005 - - - - - - 2011-06-01")}));
}

TEST_P(VeldamarSources, TheWholeBackupResolvesItsLinksAndASecondExportKeepsTheSourceIds)
{
    writeList("11;Foto;P;3;EXT-P\r\n99;Sonst;F;7;EXT-F\r\n");
    placeRecords();
    exec(u("UPDATE tbBefund SET BfnMemo = 'Mauer' WHERE BfnID = 701"));
    const QString files = chosenFolder(u("quellen"));
    QFile photo(files + u("/Foto 1.jpg"));
    ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
    // The content is longer than two kilobytes and ends in a mark of its own, so a copy that is
    // cut short is noticed.
    photo.write(QByteArray(2048, 'x') + "Ende");
    photo.close();
    source(1, 11, u("Nord"), u("Archiv"), files + u("/"), u("Foto 1.jpg"));
    source(2, 11, u("fehlt"), QVariant(), files + u("/"), u("fehlt.jpg"));
    // Category 12 is not in the list, so this step takes the F line and its folder ends in _F_6.
    source(3, 12, u("ohne Bezug"));
    int link = 0;
    // Source 1 gets two links, source 2 one and source 3 none, which makes four rows of step data
    // for the sources.
    for (const auto &[src, record, kind] :
         {std::tuple{1, 701, 391}, std::tuple{1, 712, 396}, std::tuple{2, 120, 392}}) {
        ++link;
        exec(u("INSERT INTO tbQuellenBezug (QuellenBezugID, QuellenID, BezugID, "
               "QuellenBezugKategorie, mGUID) VALUES (?, ?, ?, ?, ?)"),
             {link, src, record, kind, sourceGid(9000 + link)});
    }
    const QString folder = chosenFolder();
    const QString a = u("Grabung7 Nord");
    const QString file = backupPath(folder, a);
    const QString stepsDir = folder + u("/") + a + u("/dokumentationsschritte/");
    runExport(7, folder);
    QStringList found = QDir(stepsDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Sorts by the number after the last underscore. Sorted as text, _F_6 would come before _P_4.
    std::sort(found.begin(), found.end(), [](const QString &x, const QString &y) {
        return x.section(QLatin1Char('_'), -1).toInt() < y.section(QLatin1Char('_'), -1).toInt();
    });
    EXPECT_EQ(found, QStringList({a + u("_B_1"), a + u("_B_2"), a + u("_B_3"), a + u("_P_4"),
                                  a + u("_P_5"), a + u("_F_6")}));
    QFile copy(stepsDir + a + u("_P_4/Foto 1.jpg"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray(2048, 'x') + "Ende");
    EXPECT_TRUE(QDir(stepsDir + a + u("_P_5")).isEmpty());
    // The second export writes to the same file, so the first result is set aside for the
    // comparison.
    const QString firstCopy = folder + u("/erste.xml");
    ASSERT_TRUE(QFile::copy(file, firstCopy));
    const BackupNode first = readBackup(firstCopy, knownIds());
    runExport(7, folder);
    const BackupNode second = readBackup(file, knownIds());
    // Takes the first attribute of each row, which is the row's own id.
    const auto rowIds = [](const BackupNode &root, const char *section) {
        QStringList ids;
        for (const BackupNode &r : root.child(u(section)).children)
            ids << r.attributes.first().second;
        return ids;
    };
    // Source steps and link rows keep their ids; the memo steps' and the
    // case row's are new (renamed G… in the order they appear).
    const QStringList steps = rowIds(second, "dokumentationsschritte");
    // The first three steps come from memos and have new ids, so the comparison starts at index 3.
    EXPECT_EQ(steps.mid(3), QStringList({sourceGid(1).mid(1, 36), sourceGid(2).mid(1, 36),
                                         sourceGid(3).mid(1, 36)}));
    EXPECT_EQ(steps.mid(3), rowIds(first, "dokumentationsschritte").mid(3));
    const QStringList data = rowIds(second, "dokuschrittdaten");
    // Three rows for the memo steps, three for the links and one for the unlinked source.
    ASSERT_EQ(data.size(), 7);
    // The order follows the writers, not the links: the feature (9001), then the group (9003),
    // then the profile (9002).
    EXPECT_EQ(data.mid(3, 3), QStringList({sourceGid(9001).mid(1, 36), sourceGid(9003).mid(1, 36),
                                           sourceGid(9002).mid(1, 36)}));

    // Where one of the outside programs is not found the test ends here and counts only the checks
    // above.
    const QString xmllint = outsideChecker(u("xmllint"));
    // Python reads the ids as they stand in the files. The reader used above renames new ids by
    // their order, so two different ids could both appear as the same G number.
    const QString python = outsideChecker(u("/usr/bin/python3"));
    if (xmllint.isEmpty() || python.isEmpty())
        return;
    EXPECT_EQ(schemaErrors(xmllint, file), QString());
    EXPECT_EQ(checkerOutput(xmllint, {u("--xpath"), u("count(/request/*)"), file}).trimmed(),
              u("18"));
    EXPECT_EQ(checkerOutput(python, {testDataPath("/veldamar_links.py"), file})
                  .trimmed(),
              u("ok"));
    // The case row of the unlinked source is made anew by every export.
    EXPECT_EQ(checkerOutput(python, {u("-c"),
                                     u("import sys, xml.etree.ElementTree as E\n"
                                       "last = [list(E.parse(f).getroot().find('dokuschrittdaten'))"
                                       "[-1].get('dokuschrittdaten_id') for f in sys.argv[1:]]\n"
                                       "print(last[0] != last[1])"),
                                     firstCopy, file})
                  .trimmed(),
              u("True"));
}

SEDIMO_DB_BACKENDS(VeldamarSources);

} // namespace
