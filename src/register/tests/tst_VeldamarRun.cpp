// The Veldamar export run: the folder, the calls under the progress window,
// the files written and read back by the readers a user's system has.
#include "register/VeldamarDocument.h"
#include "register/mExportDB_veldamar.h"
#include "register/tests/VeldamarFixture.h"

#include "core/TextLiterals.h"

#include "core/Navigation_progress.h"
#include "core_ui/OutputRun.h"
#include "testsupport/TestData.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonObject>
#include <QProcess>

namespace {

// The id of the default excavation as it must appear in the backup, without braces. It also serves
// as the left-over case of an earlier run.
const QString kGuid = u("0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9");

// Returns -1 when the program does not start, needs more than 30 seconds or crashes, so a
// comparison with 0 covers these cases too. The arguments go over as a list without a shell, and a
// path with blanks needs no quoting.
int exitCode(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000))
        return -1;
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Every path below the folder, relative, sorted, folders with a trailing "/".
QStringList tree(const QString &folder)
{
    QStringList paths;
    // Hidden entries are included, so a stray file left behind by the export would show up in the
    // comparison.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        paths << QDir(folder).relativeFilePath(p) + (QFileInfo(p).isDir() ? u("/") : QString());
    }
    // The iterator promises no order. The sort compares character codes, which puts upper case
    // before lower case: "Grabung7 Nord_datensicherung/" comes before "dokumentationsschritte/".
    paths.sort();
    return paths;
}

// The tests run the export with scripted dialogs and then look at three things: the dialogs that
// were shown, the progress window's labels, and the files in the chosen folder.
class VeldamarRun : public VeldamarFixture
{
protected:
    // The fields of the dialogs shown since the mark.
    static QStringList shownSince(int m, const char *field)
    {
        // The mark is an index into the transcript. A dialog without the field adds an empty
        // string, so the list has one entry per dialog.
        QStringList out;
        const auto &all = dialogs().transcript();
        for (qsizetype i = m; i < all.size(); ++i)
            out << all.at(i).value(QLatin1String(field)).toString();
        return out;
    }
    // Spies in every call: they note their number; the one at stopIn
    // presses the stop button.
    void spyOnCalls(QList<int> &called, int stopIn = 0)
    {
        // The spies take the place of the real writers and report success with 1. They hold a
        // reference to the list, which must outlive the run. With the default stopIn of 0 none of
        // them stops, since the calls are numbered from 1.
        for (int n = 1; n <= mExportDB::kVeldamarCalls; ++n)
            mExportDB::setVeldamarCallForTests(
                n, [&called, n, stopIn](qint32, VeldamarDocument &, VeldamarElement) {
                    called << n;
                    if (n == stopIn)
                        Navigation::setStopAusgabe(true);
                    return 1;
                });
    }
};

// Dialogs, folders, raw bytes and content are checked in turn; the content is read by tools that
// share no code with the writer.
TEST_P(VeldamarRun, ACaseOnlyBackupIsValidXmlInItsFoldersAndReadsBackAsWritten)
{
    addExcavation({});
    const QString folder = chosenFolder();
    const int m = mark();
    runExport(7, folder);
    // Exactly two dialogs, the folder choice and the message at the end, which also means that no
    // error was shown on the way.
    EXPECT_EQ(shownSince(m, "title"), QStringList({u("Wählen Sie den Ausgabeordner"), u("Sedimo")}));
    EXPECT_EQ(shownSince(m, "text").last(), u("Export beendet."));
    EXPECT_FALSE(progress.loaded);

    const QString a = u("Grabung7 Nord");
    const QString file = backupPath(folder, a);
    EXPECT_EQ(tree(folder), QStringList({a + u("/"), a + u("/") + a + u("_datensicherung/"),
                                         a + u("/") + a + u("_datensicherung/") + a +
                                             u("_datensicherung.xml"),
                                         a + u("/dokumentationsschritte/")}));
    const QByteArray bytes = readBytes(file);
    // The declaration is 38 bytes long and uses single quotes.
    EXPECT_EQ(bytes.left(38), QByteArray("<?xml version='1.0' encoding='UTF-8'?>"));
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    // Nothing but white space between two tags would mean indentation or line breaks, and the
    // backup has neither.
    EXPECT_FALSE(QRegularExpression(u(">\\s+<")).match(QString::fromUtf8(bytes)).hasMatch());

    const QString xmllint = outsideChecker(u("xmllint"));
    const QString python = outsideChecker(u("/usr/bin/python3"));
    if (xmllint.isEmpty() || python.isEmpty())
        return;
    EXPECT_EQ(exitCode(xmllint, {u("--noout"), file}), 0);
    EXPECT_EQ(exitCode(xmllint, {u("--noout"), u("--schema"),
                                 testDataPath("/veldamar_backup.xsd"), file}),
              0);
    const auto xpath = [&](const char *expr) {
        return checkerOutput(xmllint, {u("--xpath"), u(expr), file}).trimmed();
    };
    EXPECT_EQ(xpath("string(/request/vorgang/@vorgang_id)"), kGuid);
    EXPECT_EQ(xpath("string(/request/vorgang/timestamp)"), u("2011-03-07T14:05:09.000"));
    EXPECT_EQ(xpath("string(/request/vorgang/grabungsleiter)"), u("O'Brien & <Söhne>"));
    // The name inside the file keeps its slash and colon; only the names of folders and file are
    // cleaned, to "Grabung7 Nord".
    EXPECT_EQ(xpath("string(/request/vorgang/vorgang)"), u("Grabung/7: Nord"));
    // The stored id, as the database's own shell shows it, without its braces.
    QStringList rows;
    if (!shellRows(u("SELECT mGUID FROM tbAusgrab WHERE AsgID = 7"), rows))
        return;
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(QString(rows.first()).remove(QLatin1Char('{')).remove(QLatin1Char('}')), kGuid);
    // Attributes in file order, as an XML parser reports them.
    EXPECT_EQ(checkerOutput(python,
                            {u("-c"),
                             u("import sys, xml.parsers.expat\n"
                               "p = xml.parsers.expat.ParserCreate()\n"
                               "p.ordered_attributes = True\n"
                               "seen = []\n"
                               "p.StartElementHandler = lambda n, a: seen.append((n, a[0::2]))\n"
                               "p.ParseFile(open(sys.argv[1], 'rb'))\n"
                               "for n, a in seen[:2]: print(n, ' '.join(a))\n"),
                             file})
                  .trimmed(),
              u("request xmlns:xsd type xsd:schemaLocation\n"
                "vorgang vorgang_id version_pool version_lokal schreibrecht deprecated"));
}

// The two folders made by the export are replaced as a whole, so old files in them disappear. The
// note beside them belongs to the user and must stay.
TEST_P(VeldamarRun, ASecondExportReplacesBothFoldersAndKeepsOtherContent)
{
    addExcavation({});
    const QString folder = chosenFolder();
    runExport(7, folder);
    const QString a = folder + u("/Grabung7 Nord/");
    writeBytes(a + u("notiz.txt"), "bleibt");
    writeBytes(a + u("Grabung7 Nord_datensicherung/alt.txt"), "weg");
    writeBytes(a + u("dokumentationsschritte/alt.txt"), "weg");
    runExport(7, folder);
    EXPECT_EQ(readBytes(a + u("notiz.txt")), QByteArray("bleibt"));
    EXPECT_EQ(tree(a), QStringList({u("Grabung7 Nord_datensicherung/"),
                                    u("Grabung7 Nord_datensicherung/Grabung7 "
                                      "Nord_datensicherung.xml"),
                                    u("dokumentationsschritte/"), u("notiz.txt")}));
}

// After the cancelled dialog there is no end message, no progress label and no call; the spies
// would have noted one.
TEST_P(VeldamarRun, CancellingTheFolderDialogShowsAndWritesNothing)
{
    addExcavation({});
    const QString folder = chosenFolder();
    const int m = mark();
    QList<int> called;
    spyOnCalls(called);
    runExport(7, QString(), false);
    EXPECT_EQ(shownSince(m, "title"), QStringList({u("Wählen Sie den Ausgabeordner")}));
    EXPECT_TRUE(called.isEmpty());
    EXPECT_TRUE(progress.labels.isEmpty());
    EXPECT_TRUE(tree(folder).isEmpty());
}

// The stop is a flag that is set while call 10 runs: that call still finishes, and the ones from
// 11 on are passed over.
TEST_P(VeldamarRun, AStopDuringTheTenthCallSkipsTheRestAndWritesNothing)
{
    addExcavation({});
    const QString folder = chosenFolder();
    QList<int> called;
    spyOnCalls(called, 10);
    const int m = mark();
    runExport(7, folder);
    EXPECT_EQ(called, QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_TRUE(tree(folder).isEmpty());
    EXPECT_EQ(shownSince(m, "text").last(), u("Export beendet."));
    EXPECT_EQ(progress.form, u("Ausgabe"));
    ASSERT_FALSE(progress.labels.isEmpty());
    EXPECT_EQ(progress.labels.first(), u("Veldamar-Datensatz wird vorbereitet..."));
    EXPECT_TRUE(progress.labels.contains(u("Veldamar-Export 10 von 35 wird verarbeitet")));
    // The label counts on to 35 although 25 calls were skipped: the loop runs to its end and
    // leaves out the work, not the steps.
    EXPECT_EQ(progress.labels.last(), u("Veldamar-Export 35 von 35 wird verarbeitet"));
    EXPECT_FALSE(progress.loaded);
}

// Besides the order, this checks what a call is given: the excavation's id and the root element of
// the document.
TEST_P(VeldamarRun, EveryCallRunsInOrderWithTheDocumentsRoot)
{
    addExcavation({});
    QList<int> called;
    spyOnCalls(called);
    // This must come after spyOnCalls, which would otherwise overwrite it. It notes the call like
    // the spies but then hands over to the real writer, so the case is in the document.
    mExportDB::setVeldamarCallForTests(
        1, [&called](qint32 asgId, VeldamarDocument &doc, VeldamarElement parent) {
            called << 1;
            EXPECT_EQ(asgId, 7);
            EXPECT_EQ(parent.name(), u("request"));
            EXPECT_FALSE(doc.section(u("/request")).isNull());
            return mExportDB::exportVeldamarVorgang(asgId, doc, parent);
        });
    runExport(7, chosenFolder());
    QList<int> all;
    for (int n = 1; n <= mExportDB::kVeldamarCalls; ++n)
        all << n;
    EXPECT_EQ(called, all);
}

// The case id and the leader are shared by all calls of a run and outlive it. When no row is
// found, the first call must clear them, or the records would carry the case exported before.
TEST_P(VeldamarRun, AnExcavationWithoutRowGoesOutWithoutTheEarlierCase)
{
    mExportDB::setAktVorgangID(kGuid);
    mExportDB::setAktGrabungsleiter(u("Früher"));
    // The start value differs from the expected empty string, so the test also fails if call 2
    // does not run at all.
    QString idInCall2 = u("unset");
    mExportDB::setVeldamarCallForTests(2, [&](qint32, VeldamarDocument &, VeldamarElement) {
        idInCall2 = mExportDB::aktVorgangID() + mExportDB::aktGrabungsleiter();
        return 1;
    });
    const QString folder = chosenFolder();
    runExport(0, folder);
    EXPECT_EQ(idInCall2, QString());
    const BackupNode root = readBackup(backupPath(folder, u("Grabung_0")));
    EXPECT_EQ(root.name, u("request"));
    EXPECT_FALSE(root.childNames().contains(u("vorgang")));
    // The sections are still there, just without records, as with an excavation that has none.
    for (const BackupNode &section : root.children)
        EXPECT_TRUE(section.children.isEmpty()) << section.name.toStdString();
}

// A plain TEST, because cleaning a name needs no database. The 7 passed along is the id used for
// "Grabung_7" when nothing usable is left of the name.
TEST(VeldamarFileName, TheNameBecomesAFolderOfItsOwn)
{
    // Each ä takes two bytes in UTF-8, so these 250 characters make 500 bytes and exceed the limit
    // of 200.
    const QString umlauts = QString(250, QChar(u'ä'));
    const struct
    {
        const char *name;
        QString asgName;
        QString expected;
    } cases[] = {
        {"slash and colon", u("Grabung/7: Nord"), u("Grabung7 Nord")},
        {"every removed character", u("a\\b?*^\"<>|()c"), u("abc")},
        {"empty", u(""), u("Grabung_7")},
        {"a blank (no such excavation)", u(" "), u("Grabung_7")},
        {"dot", u("."), u("Grabung_7")},
        {"two dots", u(".."), u("Grabung_7")},
        {"two dots made by cleaning", u("./."), u("Grabung_7")},
        {"two dots and a NUL", u("..") + QChar(u'\0'), u("Grabung_7")},
        {"three dots stay a name", u("..."), u("...")},
    };
    for (const auto &c : cases) {
        // Adds the case's description to a failure message, which otherwise would not tell which
        // row of the table failed.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mExportDB::veldamarFileName(c.asgName, 7), c.expected);
    }
    const QString cut = mExportDB::veldamarFileName(umlauts, 7);
    EXPECT_EQ(cut, QString(100, QChar(u'ä')));
    const QString mixed = mExportDB::veldamarFileName(u("x") + umlauts, 7);
    EXPECT_LE(mixed.toUtf8().size(), 200);
    // The x takes one byte and 99 umlauts take 198, together 199. One more would make 201, so the
    // name ends below the limit instead of in the middle of a character.
    EXPECT_EQ(mixed, u("x") + QString(99, QChar(u'ä')));
    // An emoji takes four bytes in UTF-8 and two QChars. One repeat has 9 bytes, 40 repeats have
    // 360; 22 repeats and an x make 199, and the next emoji no longer fits. A cut between its two
    // halves would leave a high surrogate at the end.
    const QString emoji = mExportDB::veldamarFileName(QString::fromUcs4(U"x\U0001F600\U0001F600").repeated(40), 7);
    EXPECT_LE(emoji.toUtf8().size(), 200);
    EXPECT_FALSE(emoji.back().isHighSurrogate());
}

// Cleaning turns "./." into "..", which as a folder name would lead from eltern/ausgabe up to
// eltern. The export would then replace the dokumentationsschritte folder there, and wache.txt is
// placed in it to notice that.
TEST_P(VeldamarRun, ANameCleanedToTwoDotsStaysInsideTheChosenFolder)
{
    Excavation e;
    e.name = u("./.");
    addExcavation(e);
    const QString parent = chosenFolder(u("eltern"));
    const QString folder = chosenFolder(u("eltern/ausgabe"));
    QDir(parent).mkpath(u("dokumentationsschritte"));
    writeBytes(parent + u("/dokumentationsschritte/wache.txt"), "bleibt");
    runExport(7, folder);
    EXPECT_EQ(readBytes(parent + u("/dokumentationsschritte/wache.txt")), QByteArray("bleibt"));
    EXPECT_TRUE(QFile::exists(backupPath(folder, u("Grabung_7"))));
}

TEST_P(VeldamarRun, ASecondStartIsRefusedBeforeItsFolderDialog)
{
    addExcavation({});
    const int m = mark();
    // Call 5 starts a second export while the first is running. Its message box needs an answer of
    // its own, which is added just before the nested start.
    mExportDB::setVeldamarCallForTests(5, [](qint32 asgId, VeldamarDocument &, VeldamarElement) {
        dialogs().addScript({u("msgbox: OK")});
        mExportDB::exportVeldamar(asgId);
        return 1;
    });
    runExport(7, chosenFolder());
    const QStringList texts = shownSince(m, "text");
    // A single folder dialog, that of the outer run: the refusal comes before the inner one could
    // ask.
    EXPECT_EQ(shownSince(m, "kind").count(u("folder")), 1);
    EXPECT_TRUE(texts.contains(u("Es läuft bereits eine Ausgabe. Bitte warten Sie, bis sie "
                                 "beendet ist, oder stoppen Sie sie.")));
    // The outer run is not disturbed by the refused start and reaches its normal end.
    EXPECT_EQ(texts.last(), u("Export beendet."));
}

// Leaving through the error dialog skips the normal end of the run, so closing the progress window
// and releasing the run have to happen on this path too.
TEST_P(VeldamarRun, LeavingAFailedSaveWritesNoFileClosesTheProgressAndTheNextRunStarts)
{
    addExcavation({});
    const QString folder = chosenFolder();
    // A file where the excavation's folder belongs: no folder, no save.
    writeBytes(folder + u("/Grabung7 Nord"), "im Weg");
    // Going on past the missing folders, then leaving at the save.
    script({u("folder: ") + folder, u("error: 1"), u("msgbox: OK"), u("msgbox: OK"),
            u("error: 2")});
    const int m = mark();
    mExportDB::exportVeldamar(7);
    EXPECT_EQ(shownSince(m, "kind").last(), u("error"));
    EXPECT_FALSE(shownSince(m, "text").contains(u("Export beendet.")));
    EXPECT_FALSE(progress.loaded);
    // If the run still counted as active, the export at the end of this test would be refused.
    EXPECT_FALSE(OutputRun::active());
    EXPECT_EQ(readBytes(folder + u("/Grabung7 Nord")), QByteArray("im Weg"));

    // With the obstacle gone, the same export has to go through, which shows that the failed run
    // left nothing behind that blocks the next.
    QFile::remove(folder + u("/Grabung7 Nord"));
    runExport(7, folder);
    EXPECT_TRUE(QFile::exists(backupPath(folder, u("Grabung7 Nord"))));
}

// Runs the VeldamarRun tests for the database backends; the test of the file names is not
// parameterised and stands outside of this.
SEDIMO_DB_BACKENDS(VeldamarRun);

} // namespace
