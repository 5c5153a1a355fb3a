// The search window's saved searches, output frames and mapping, driven
// through its controls and the scripted dialogs on both database kinds.
#include "search/frmSucheGlobal.h"
#include "search/tests/OutputFixture.h"
#include "search/tests/SearchTestSupport.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/TestData.h"
#include "testsupport/WorkbookCheck.h"

#include "core/Module1_state.h"
#include "core/TextLiterals.h"
#include "core_ui/DataCombo.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/RegistryPages.h"
#include "core_ui/UrlOpener.h"
#include "core/Navigation_progress.h"
#include "reports/frmAusgabeStop.h"
#include "reports/frmRtf.h"
#include "reports/mExportDB_lists.h"
#include "search/SavedSearchFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>

namespace {

// A keyed collection of (item, key) pairs.
CollectionKEY keyed(std::initializer_list<std::pair<const char *, const char *>> entries)
{
    // A pair is written item first and key second, the order in which Add takes them. So
    // {"Einzelfund - Detail: Irdenware", "610"} is the text stored under key 610.
    CollectionKEY c;
    for (const auto &[item, key] : entries)
        c.Add(QVariant(u(item)), u(key));
    return c;
}

// Tests queue the answers to coming dialogs with script() before the call that opens them, then
// look at the files written, the window's controls and the recorded dialogs. mark() and
// textsSince() limit that look to the dialogs of one step.
class SearchOutputWindow : public OutputFixture
{
protected:
    // Criteria on every tab, every date picker on a fixed day, ticked
    // details, a restoration step and two requirements.
    void fillEveryTab(frmSucheGlobal &w)
    {
        // The values are chosen for what the file has to carry: "x=1" contains the separator
        // itself, "Köln" a letter outside ASCII, and the euro sign a character that Windows-1252
        // has and Latin-1 lacks.
        ctl<DataCombo>(w, "DCAsgBFN")->setText(u("Nord"));
        ctl<QLineEdit>(w, "txtMemoBFN")->setText(u("x=1"));
        ctl<QCheckBox>(w, "chkLastChangeBFN")->setChecked(true);
        ctl<QLineEdit>(w, "txtFndGrpNrVon")->setText(u("F1"));
        ctl<QCheckBox>(w, "chkMaterialFnd(2)")->setChecked(true);
        ctl<QRadioButton>(w, "OptKoordFnd(1)")->setChecked(true);
        ctl<QLineEdit>(w, "txtHerstellung")->setText(u("Köln"));
        ctl<QLineEdit>(w, "txtMemoQ")->setText(u("Plan €"));
        auto *grey = ctl<QCheckBox>(w, "chkLastChangeQ");
        grey->setTristate(true);
        // The third state of the box has to survive the round trip. It is written as
        // "chkLastChangeQ=2", next to 1 for a ticked box.
        grey->setCheckState(Qt::PartiallyChecked);
        // The pickers get the days 1 to 10 March 2021 in the order of the list. DTPickerVonQ is
        // the seventh and so gets 7 March. With today's date left in one of them, the file would
        // differ from the golden one from day to day.
        int day = 1;
        for (const char *picker : {"DTPickerVonBFN", "DTPickerBisBFN", "DTPickerVonFnd", "DTPickerBisFnd",
                                   "DTPickerVon", "DTPickerBis", "DTPickerVonQ", "DTPickerBisQ",
                                   "DTPickerV_O", "DTPickerB_O"})
            ctl<QDateEdit>(w, picker)->setDate(QDate(2021, 3, day++));
        // The collections are filled directly, without ticking rows, so the value and its readable
        // text have to be given the same key by hand, as a tick would do.
        w.collections[u("colDetails")] = keyed({{"610", "610"}});
        w.collections[u("colDetailText")] = keyed({{"Einzelfund - Detail: Irdenware", "610"}});
        w.collections[u("colRestBearb")] = keyed({{"7", "7"}});
        w.collections[u("colRestText")] = keyed({{"Einzelfund - Restaurierung: gereinigt", "7"}});
        w.collections[u("colAnforderungen")] = keyed({{"41", "41"}, {"42", "42"}});
        w.collections[u("colAnforderungText")] =
            keyed({{"Objekt - Anforderung: Licht", "41"}, {"Objekt - Anforderung: Klima", "42"}});
        // Writing into the collections runs no handler of a control, so the criteria have to be
        // collected explicitly at the end, when everything is set.
        w.updateCriteria();
    }

    // One golden file serves both database kinds, so nothing in a saved search may depend on the
    // kind in use.
    QString goldenPath() const { return testDataPath("/saved/sample.ast"); }
};

TEST_P(SearchOutputWindow, SavedSearchIsByteEqualToTheGoldenFileAndReadsInOtherTools)
{
    auto w = open(1);
    fillEveryTab(*w);
    // The name is given without an ending and the file is read back as sample.ast, so the save
    // adds the ending itself.
    script({u("file: ") + dataPath(u("sample"))});
    w->saveQuery();
    const QByteArray written = readBytes(dataPath(u("sample.ast")));
    ASSERT_FALSE(written.isEmpty());
    // With the variable set, the golden file is replaced by what was just written and the
    // comparison below holds by itself. Only a run without the variable tests anything. The
    // non-empty check above keeps an empty file from becoming the golden one.
    if (qEnvironmentVariableIsSet("SEARCH_GOLDEN_WRITE"))
        writeBytes(goldenPath(), written);
    EXPECT_EQ(written, readBytes(goldenPath()));
    EXPECT_TRUE(written.contains("\r\n"));
    // The output text and the choice of output fields are controls of the window too, but they are
    // no criteria and must stay out of the file.
    EXPECT_FALSE(written.contains("txtSearchCritAusgabe"));
    EXPECT_FALSE(written.contains("chkAusgabeFelder"));
    EXPECT_TRUE(written.contains("chkLastChangeQ=2\r\n"));
    EXPECT_TRUE(written.contains("[MusAnforderung]\r\n41=41\r\n42=42\r\n"));

    // Other readers of Windows profile files see the same sections and keys.
    QProcess py;
    // The script's settings make the reader take the file as it is: "=" as the sole separator
    // because texts contain colons, no change of case in the keys, and no special meaning for
    // percent signs. It prints one line per section, "name:key,key".
    py.start(u("/usr/bin/python3"),
             {u("-c"), u("import configparser,sys\n"
                         "c=configparser.ConfigParser(strict=False,interpolation=None,delimiters=('=',))\n"
                         "c.optionxform=str\n"
                         "c.read(sys.argv[1],encoding='cp1252')\n"
                         "for s in c.sections(): print(s+':'+','.join(c[s].keys()))\n"),
              dataPath(u("sample.ast"))});
    ASSERT_TRUE(py.waitForFinished(10000));
    const QString listed = QString::fromUtf8(py.readAllStandardOutput());
    // The same bytes go through the program's own parser, and the loop below writes its result in
    // the script's format, so that the two can be compared as text, including the order of
    // sections and keys.
    const SavedSearchFile back = SavedSearchFile::parse(written);
    QString ours;
    for (const SavedSearchFile::Section &s : back.sections()) {
        QStringList keys;
        for (const auto &e : s.entries)
            keys << e.key;
        ours += s.name + u(":") + keys.join(u(",")) + u("\n");
    }
    EXPECT_EQ(listed, ours);
    QProcess iconv;
    iconv.start(u("iconv"), {u("-f"), u("WINDOWS-1252"), u("-t"), u("UTF-8"), dataPath(u("sample.ast"))});
    // Fails as well when the tool cannot be started, so this test needs both python3 and iconv on
    // the machine.
    ASSERT_TRUE(iconv.waitForFinished(10000));
    // The decoding as Windows-1252 must succeed and give back the ö of Köln. A file written as
    // UTF-8 would come out with two wrong characters there.
    EXPECT_EQ(iconv.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(iconv.readAllStandardOutput()).contains(u("txtHerstellung=Köln")));
}

TEST_P(SearchOutputWindow, LoadedIntoAnotherKindShowsTheSameCriteriaAndCount)
{
    auto saved = open(1);
    fillEveryTab(*saved);
    script({u("file: ") + dataPath(u("s.ast"))});
    saved->saveQuery();
    // Taken before other windows are opened, for the comparison at the end.
    const QString criteriaText = ctl<QPlainTextEdit>(*saved, "txtSearchCritAusgabe")->toPlainText();

    auto w = open(4);
    // A value from before the load. It must be gone afterwards, since loading replaces the
    // criteria of the window and does not mix with them.
    ctl<QLineEdit>(*w, "txtGroesseQ")->setText(u("vorher"));
    const int updates = w->criteriaUpdates();
    script({u("file: ") + dataPath(u("s.ast")), u("msgbox: OK")});
    w->loadQuery();
    EXPECT_EQ(lastMessage(), u("Suche geladen"));
    // The kind searched belongs to the window, not to the file: saved for kind 1, the search still
    // leaves this window at 4.
    EXPECT_EQ(w->SearchKind, 4);
    EXPECT_GT(w->criteriaUpdates(), updates);
    EXPECT_TRUE(ctl<QLineEdit>(*w, "txtGroesseQ")->text().isEmpty());
    EXPECT_EQ(ctl<QLineEdit>(*w, "txtMemoBFN")->text(), u("x=1"));
    EXPECT_EQ(ctl<QCheckBox>(*w, "chkLastChangeQ")->checkState(), Qt::PartiallyChecked);
    EXPECT_TRUE(ctl<QRadioButton>(*w, "OptKoordFnd(1)")->isChecked());
    // A stored source picker date wins over the set-up's today.
    EXPECT_EQ(ctl<QDateEdit>(*w, "DTPickerVonQ")->date(), QDate(2021, 3, 7));
    EXPECT_EQ(w->collections.value(u("colAnforderungen")).Count(), 2);
    // Item counts from 1, so this is the first and only text in the collection.
    EXPECT_EQ(w->collections.value(u("colRestText")).Item(1).toString(),
              u("Einzelfund - Restaurierung: gereinigt"));
    // The criteria of all tabs are collected again: the same lines.
    EXPECT_EQ(w->criteria.CritText, saved->criteria.CritText);
    // Guards the comparison above, which two empty lists would also pass.
    EXPECT_GT(w->criteria.CritCount, 5);

    // The same file loaded into a window of the saving kind: the same count.
    auto again = open(1);
    script({u("file: ") + dataPath(u("s.ast")), u("msgbox: OK")});
    again->loadQuery();
    EXPECT_EQ(ctl<QPlainTextEdit>(*again, "txtSearchCritAusgabe")->toPlainText(), criteriaText);
}

TEST_P(SearchOutputWindow, HostileOrBrokenEntriesAreSkippedAndNamedTheRestLoads)
{
    const QString path = dataPath(u("shared.ast"));
    // Mixes good entries with an unknown control, a switch value and a date that cannot be read,
    // and section items that are not numbers. In "5=1) OR (1=1" the first "=" splits, which gives
    // key 5 and item "1) OR (1=1".
    writeBytes(path, "[Controls]\r\ntxtMemoBFN=Grube\r\ntxtNope=1\r\nOptKoord(1)=vielleicht\r\n"
                     "DTPickerVonQ=morgen\r\nchkLastChangeBFN=1\r\n"
                     "[Details]\r\n5=1) OR (1=1\r\n610=610\r\n[RestBearb]\r\n7=x\r\n");
    auto w = open(1);
    script({u("file: ") + path, u("msgbox: OK")});
    w->loadQuery();
    const QString text = lastMessage();
    // The load still counts as done: the message begins as usual and then names what was left out,
    // controls as "name=value" and section entries with their section in front.
    EXPECT_TRUE(text.startsWith(u("Suche geladen"))) << text;
    for (const char *named : {"txtNope=1", "OptKoord(1)=vielleicht", "DTPickerVonQ=morgen",
                              "Details: 5=1) OR (1=1", "RestBearb: 7=x"})
        EXPECT_TRUE(text.contains(u(named))) << named;
    EXPECT_EQ(ctl<QLineEdit>(*w, "txtMemoBFN")->text(), u("Grube"));
    EXPECT_TRUE(ctl<QCheckBox>(*w, "chkLastChangeBFN")->isChecked());
    // Of the two details, 610 is kept and the one with key 5 is not. One bad entry costs neither
    // its neighbours nor the sections after it.
    EXPECT_EQ(w->collections.value(u("colDetails")).Count(), 1);
    EXPECT_EQ(w->collections.value(u("colRestBearb")).Count(), 0);
    EXPECT_TRUE(ctl<QPlainTextEdit>(*w, "txtSearchCritAusgabe")->toPlainText().contains(u("Grube")));
}

TEST_P(SearchOutputWindow, AHandWrittenWindowsFileLoadsAndAnUnmatchedComboStaysUnchosen)
{
    const QString path = dataPath(u("hand.ast"));
    // The section is written in lower case and one control in upper case, so names must match
    // without regard to case. "Wahr" has to be read as on, and \xfc is the ü of Windows-1252.
    writeBytes(path, "[controls]\r\nOPTKOORD(1)=Wahr\r\ntxtHerstellung=M\xfcnster\r\n"
                     "DTPickerVonQ=24.12.2019\r\nDTPickerBisQ=31.12.2019 17:30:00\r\n"
                     "DCAsgBFN=Gibt es nicht\r\n[SearchCrit]\r\nDescription=wird nicht gelesen\r\n");
    auto w = open(3);
    script({u("file: ") + path, u("msgbox: OK")});
    w->loadQuery();
    // Compared as a whole, so not one entry may be reported as skipped; this includes the
    // SearchCrit section, whose description is passed over silently.
    EXPECT_EQ(lastMessage(), u("Suche geladen"));
    EXPECT_TRUE(ctl<QRadioButton>(*w, "OptKoord(1)")->isChecked());
    EXPECT_EQ(ctl<QLineEdit>(*w, "txtHerstellung")->text(), u("Münster"));
    EXPECT_EQ(ctl<QDateEdit>(*w, "DTPickerVonQ")->date(), QDate(2019, 12, 24));
    // A date may carry a time behind it. The picker takes the day, 31 December 2019, and the time
    // is dropped.
    EXPECT_EQ(ctl<QDateEdit>(*w, "DTPickerBisQ")->date(), QDate(2019, 12, 31));
    auto *asg = ctl<DataCombo>(*w, "DCAsgBFN");
    EXPECT_EQ(asg->text(), u("Gibt es nicht"));
    // The text is shown as it stood in the file but matches no entry of the list. It therefore
    // gives no criterion, which the output text below confirms.
    EXPECT_FALSE(asg->isMatched());
    EXPECT_FALSE(ctl<QPlainTextEdit>(*w, "txtSearchCritAusgabe")->toPlainText().contains(u("Gibt es nicht")));
    EXPECT_TRUE(ctl<QPlainTextEdit>(*w, "txtSearchCritAusgabe")->toPlainText().contains(u("Münster")));
}

TEST_P(SearchOutputWindow, LoanSwitchesAreNeitherSavedNorRestoredAndTheUsageListKeepsItsEntry)
{
    auto w = open(5);
    // The three switches are on both when saving and when loading, so the checks show two things:
    // they are not written, and a load turns them off even if the file asks for them.
    for (const char *box : {"chkWurdeVerliehen_O", "chkIstVerliehen_O", "chkExtern_O"})
        ctl<QCheckBox>(*w, box)->setChecked(true);
    ctl<QComboBox>(*w, "cbNutzung")->setCurrentIndex(1);
    w->updateCriteria();
    script({u("file: ") + dataPath(u("obj"))});
    w->saveQuery();
    const QByteArray written = readBytes(dataPath(u("obj.ast")));
    EXPECT_FALSE(written.contains("Verliehen_O"));
    EXPECT_FALSE(written.contains("chkExtern_O"));
    // The list is saved by its text, not by its index, so a stored search does not depend on the
    // order of the entries.
    EXPECT_TRUE(written.contains("cbNutzung=Form\r\n"));

    writeBytes(dataPath(u("obj2.ast")), "[Controls]\r\ncbNutzung=Funktion\r\nchkExtern_O=1\r\n"
                                        "chkWurdeVerliehen_O=1\r\n");
    script({u("file: ") + dataPath(u("obj2.ast")), u("msgbox: OK")});
    w->loadQuery();
    // The loan switches in the file are ignored without being reported as errors; the message
    // holds nothing but the success line.
    EXPECT_EQ(lastMessage(), u("Suche geladen"));
    for (const char *box : {"chkWurdeVerliehen_O", "chkIstVerliehen_O", "chkExtern_O"})
        EXPECT_FALSE(ctl<QCheckBox>(*w, box)->isChecked()) << box;
    EXPECT_EQ(ctl<QComboBox>(*w, "cbNutzung")->currentText(), u("Funktion"));
    // A list without typing takes no text of its own.
    writeBytes(dataPath(u("obj3.ast")), "[Controls]\r\ncbNutzung=Gibt es nicht\r\n");
    script({u("file: ") + dataPath(u("obj3.ast")), u("msgbox: OK")});
    w->loadQuery();
    // A combo box without an edit field cannot show a foreign text, so the entry is named as
    // skipped. A DataCombo, in contrast, keeps such a text as unmatched.
    EXPECT_TRUE(lastMessage().contains(u("cbNutzung=Gibt es nicht")));
}

TEST_P(SearchOutputWindow, AMissingFileLeavesTheWindowAsItWas)
{
    auto w = open(1);
    ctl<QLineEdit>(*w, "txtMemoBFN")->setText(u("bleibt"));
    script({u("file: ") + dataPath(u("fehlt.ast")), u("msgbox: OK")});
    w->loadQuery();
    // The message names the file that could not be read and says nothing of success, and the text
    // typed earlier is still there. The file must therefore be read before the controls are
    // cleared.
    EXPECT_FALSE(lastMessage().contains(u("Suche geladen")));
    EXPECT_TRUE(lastMessage().contains(u("fehlt.ast")));
    EXPECT_EQ(ctl<QLineEdit>(*w, "txtMemoBFN")->text(), u("bleibt"));
    script({u("file: ")}); // cancelled: nothing
    const int before = mark();
    w->loadQuery();
    // The single recorded text is the file dialog itself. After a cancel no message may follow.
    EXPECT_EQ(textsSince(before).size(), 1);
}

TEST_P(SearchOutputWindow, SaveNamesTheFileAndAsksBeforeReplacingAnUnconfirmedOne)
{
    auto w = open(1);
    ctl<QLineEdit>(*w, "txtMemoBFN")->setText(u("Grube"));
    w->updateCriteria();
    script({u("file: ") + dataPath(u("x"))});
    w->saveQuery();
    EXPECT_TRUE(QFile::exists(dataPath(u("x.ast"))));
    script({u("file: ") + dataPath(u("y.AST"))});
    w->saveQuery();
    // The ending is recognised in capitals as well, so no second one is added.
    EXPECT_TRUE(QFile::exists(dataPath(u("y.AST"))));
    EXPECT_FALSE(QFile::exists(dataPath(u("y.AST.ast"))));
    // "x" again: the dialog confirmed "x", not "x.ast".
    writeBytes(dataPath(u("x.ast")), "alt");
    script({u("file: ") + dataPath(u("x")), u("msgbox: Nein")});
    w->saveQuery();
    // Answering no must leave the old bytes untouched, and yes replaces them with a search that
    // starts with its first section.
    EXPECT_EQ(readBytes(dataPath(u("x.ast"))), QByteArray("alt"));
    script({u("file: ") + dataPath(u("x")), u("msgbox: Ja")});
    w->saveQuery();
    EXPECT_TRUE(readBytes(dataPath(u("x.ast"))).startsWith("[Controls]"));
    // A character Windows-1252 lacks: no file, the control named.
    ctl<QLineEdit>(*w, "txtHerstellung")->setText(u("Łódź"));
    script({u("file: ") + dataPath(u("z")), u("msgbox: OK")});
    w->saveQuery();
    EXPECT_FALSE(QFile::exists(dataPath(u("z.ast"))));
    EXPECT_TRUE(lastMessage().contains(u("txtHerstellung")));
}

TEST_P(SearchOutputWindow, ReadIniSectionGivesTheWholeSection)
{
    SavedSearchFile f;
    // 600 entries make the section longer than 10000 characters: the 500 entries with three-digit
    // numbers alone have 28 each, as in "Einzelfund - Detail: 599=599", and so give 14000. A read
    // into a buffer of limited size would cut them off.
    for (int i = 0; i < 600; ++i)
        f.add(u("FndEigen"), u("Einzelfund - Detail: ") + QString::number(i), QString::number(i));
    ASSERT_TRUE(f.save(dataPath(u("big.ast"))));
    // The section was written as "FndEigen" and is asked for in lower case, so the lookup must
    // ignore case.
    const QString section = frmSucheGlobal::readIniSection(dataPath(u("big.ast")), u("fndeigen"));
    EXPECT_GT(section.size(), 10000);
    // The entries are divided by a null character with none after the last one. 600 parts
    // therefore mean 599 separators, and a closing one would give an empty part 601.
    EXPECT_EQ(section.split(QChar(0)).size(), 600);
    EXPECT_TRUE(section.endsWith(u("Einzelfund - Detail: 599=599")));
    // A missing section and a missing file both give an empty text, so a caller cannot tell them
    // apart by the result.
    EXPECT_EQ(frmSucheGlobal::readIniSection(dataPath(u("big.ast")), u("Details")), QString());
    EXPECT_EQ(frmSucheGlobal::readIniSection(dataPath(u("none.ast")), u("FndEigen")), QString());
}

// With SEARCH_SHOTS naming a folder, the window as a person sees it.
void shot(QWidget &w, const char *name)
{
    // Without the variable nothing is grabbed and the tests run as usual. The folder must exist,
    // since saving a picture does not create it.
    const QString folder = qEnvironmentVariable("SEARCH_SHOTS");
    if (!folder.isEmpty())
        w.grab().save(folder + u("/") + u(name) + u(".png"));
}

TEST_P(SearchOutputWindow, OutputFramesShowEveryCaptionWhole)
{
    for (int kind = 1; kind <= 3; ++kind) {
        SCOPED_TRACE(kind);
        auto w = open(kind);
        w->resize(CheckScreenSize);
        // The search has to run first: with no rows in the result list, the click on the output
        // button opens no frame and there would be nothing to measure.
        w->runCurrentSearch();
        w->cmdAusgabe_Click();
        w->show();
        // The frame lies over the result list by design; its captions fit.
        EXPECT_EQ(clippedCaptions(w.get()), QStringList());
        shot(*w, kind == 1 ? "output-features" : kind == 2 ? "output-findgroups" : "output-singlefinds");
    }
}

// At the size the window opens with, and in the main window's area at its first size (narrower
// than the layout's least width), each output frame stands whole inside the window, with every
// caption whole.
TEST_P(SearchOutputWindow, OutputFramesFitTheWindowAtItsOpeningSize)
{
    // Indexed with kind - 1, so the order must follow the kinds 1 to 3.
    const char *const frames[] = {"FrameSortBFN", "FrameSort", "FrameEFPrint"};
    for (int kind = 1; kind <= 3; ++kind)
      for (int width : {0, 990, 900}) {
        SCOPED_TRACE(kind);
        SCOPED_TRACE(width);
        auto w = open(kind);
        // Width 0 keeps the size with which the window opens. The other two change the width and
        // leave the height alone.
        if (width)
            w->resize(width, w->height());
        w->runCurrentSearch();
        w->cmdAusgabe_Click();
        w->show();
        QWidget *frame = w->control(u(frames[kind - 1]));
        ASSERT_TRUE(frame->isVisibleTo(w.get()));
        // Gives the frame's rectangle in window coordinates. Its own geometry is relative to its
        // parent, and comparing that with the window's rectangle would be wrong as soon as the
        // parent is not the window.
        const QRect inWindow(frame->mapTo(w.get(), QPoint(0, 0)), frame->size());
        EXPECT_TRUE(w->rect().contains(inWindow))
            << inWindow.right() << " of a window " << w->width() << " wide";
        // The frame and what it holds; the result list behind it keeps the window's layout.
        QStringList names{frame->objectName()};
        // findChildren goes down through all levels, so controls in nested containers are covered
        // as well.
        for (const QWidget *c : frame->findChildren<QWidget *>())
            names << c->objectName();
        QStringList ofFrame;
        // A reported line begins with the name of its control, and section() cuts that off at the
        // first blank. Lines about controls outside the frame are dropped here, as the window
        // behind may be narrower than its layout allows.
        for (const QString &line : clippedCaptions(w.get()) + controlsBeyondTheirFrame(w.get()))
            if (names.contains(line.section(QLatin1Char(' '), 0, 0)))
                ofFrame << line;
        // Joined into one text, so a failure prints all the affected controls and not just a
        // count.
        EXPECT_EQ(ofFrame.join(u("\n")).toStdString(), "");
        if (width == 990)
            shot(*w, kind == 1 ? "narrow-features" : kind == 2 ? "narrow-findgroups" : "narrow-singlefinds");
    }
}

TEST_P(SearchOutputWindow, OutputFramesFollowTheirBoxes)
{
    auto w = open(1);
    w->cmdAusgabe_Click(); // no rows: nothing
    // isHidden asks whether the frame itself was hidden. The window is not shown in this test, so
    // isVisible would be false for everything and could not tell an open frame from a closed one.
    EXPECT_TRUE(ctl<QWidget>(*w, "FrameSortBFN")->isHidden());
    w->runCurrentSearch();
    w->cmdAusgabe_Click();
    EXPECT_FALSE(ctl<QWidget>(*w, "FrameSortBFN")->isHidden());
    EXPECT_TRUE(ctl<QWidget>(*w, "FrameSort")->isHidden());
    EXPECT_TRUE(ctl<QWidget>(*w, "chkAusgabeFelderBFN(9)")->isHidden());
    EXPECT_FALSE(ctl<QCheckBox>(*w, "chkAusgabeFelderBFN(15)")->isChecked());
    // Switching off box 10 takes box 12 along: it loses its tick and can no longer be chosen.
    // Switching box 10 on again makes box 12 available.
    ctl<QCheckBox>(*w, "chkAusgabeFelderBFN(10)")->click();
    EXPECT_FALSE(ctl<QCheckBox>(*w, "chkAusgabeFelderBFN(12)")->isChecked());
    EXPECT_FALSE(ctl<QCheckBox>(*w, "chkAusgabeFelderBFN(12)")->isEnabled());
    ctl<QCheckBox>(*w, "chkAusgabeFelderBFN(10)")->click();
    EXPECT_TRUE(ctl<QCheckBox>(*w, "chkAusgabeFelderBFN(12)")->isEnabled());
    ctl<QCheckBox>(*w, "chkAusgabeFelderBFN(13)")->click();
    EXPECT_TRUE(ctl<QWidget>(*w, "LVQKatEFBFN")->isHidden());
    // Hiding the list is not enough by itself. The options built from the frame must also hold no
    // source categories, or the output would still contain them.
    EXPECT_EQ(OutputStatements::featureOptions(w->outputFrameState(), QString()).QKatList, QString());
    ctl<QPushButton>(*w, "btnCancelBfnAusgabe")->click();
    EXPECT_TRUE(ctl<QWidget>(*w, "FrameSortBFN")->isHidden());

    auto e = open(3);
    e->runCurrentSearch();
    e->cmdAusgabe_Click();
    EXPECT_FALSE(ctl<QWidget>(*e, "FrameEFPrint")->isHidden());
    // No storage archive here: "Archivangaben" hidden, still passed on.
    EXPECT_TRUE(ctl<QWidget>(*e, "chkAusgabeFelder(27)")->isHidden());
    // This option is read from the state of the box and not from its visibility, so a hidden box
    // that is ticked still counts.
    EXPECT_TRUE(OutputStatements::singleFindOptions(e->outputFrameState(), QString()).Archiv);
    ctl<QCheckBox>(*e, "chkAusgabeFelder(23)")->click();
    EXPECT_TRUE(ctl<QWidget>(*e, "LVQKatEF")->isHidden());
    EXPECT_TRUE(ctl<QWidget>(*e, "Label10(13)")->isHidden());
}

TEST_P(SearchOutputWindow, ExcavationListIsWrittenAndTheOtherWritersSayTheyAreMissing)
{
    auto e = open(3);
    e->runCurrentSearch();
    e->cmdAusgabe_Click();
    // The found single finds as the single-find list, into the file chosen.
    script({u("file: ") + dataPath(u("einzelfunde")), u("msgbox: Nein")});
    // The progress window is put in place just before the button that starts the writer, and the
    // empty one installed afterwards takes its place. Both are global, so they are set anew for
    // each output in this test.
    frmAusgabeStop::install();
    ctl<QPushButton>(*e, "btnPrintList")->click();
    Navigation::installProgressWindow({});
    EXPECT_TRUE(ctl<QWidget>(*e, "FrameEFPrint")->isHidden());
    EXPECT_TRUE(lastMessage().contains(u("Anführungsstrichen markiert."))) << lastMessage();
    // Splitting at the line feed keeps any carriage return at the end of a piece, which is why the
    // header is compared by its beginning.
    const QList<QByteArray> found = readBytes(dataPath(u("einzelfunde.txt"))).split('\n');
    EXPECT_TRUE(found.first().startsWith("Massnahme|Befund|Schnitt|Flaeche|"));
    // Header, the result's four single finds, the empty last line.
    EXPECT_EQ(found.size(), 7);

    // The excavations of the found records as a text list, into the file chosen.
    e->cmdAusgabe_Click();
    script({u("file: ") + dataPath(u("treffer")), u("msgbox: Nein")});
    frmAusgabeStop::install();
    ctl<QPushButton>(*e, "cmdAsgPrint(2)")->click();
    Navigation::installProgressWindow({});
    EXPECT_TRUE(ctl<QWidget>(*e, "FrameEFPrint")->isHidden());
    const QList<QByteArray> lines = readBytes(dataPath(u("treffer.txt"))).split('\n');
    // A fatal check, because the lines after it take pieces out of the list by position.
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines.first().startsWith("Massnahme|Grabungsart|"));
    QStringList listed;
    // Starts behind the header and leaves out the last two pieces of the split. With three
    // excavations there are six pieces, and the loop reads 1, 2 and 3.
    for (int i = 1; i < lines.size() - 2; ++i)
        listed << QString::fromLatin1(lines[i].split('|').first());
    EXPECT_EQ(listed, (QStringList{u("\"Museum\""), u("\"Nord\""), u("\"Süd\"")}));

    // The wide view writes the listed single finds as a spreadsheet: typed
    // from the query on the file database, as the list's texts on a server.
    ctl<QWidget>(*e, "FrameFndResult")->move(8, ctl<QWidget>(*e, "FrameFndResult")->y());
    script({u("file: ") + dataPath(u("funde")), u("msgbox: Nein")});
    frmAusgabeStop::install();
    e->cmdAusgabe_Click();
    Navigation::installProgressWindow({});
    EXPECT_TRUE(ctl<QWidget>(*e, "FrameEFPrint")->isHidden());
    EXPECT_EQ(dialogs().transcript().last().value(u("title")).toString(), u("Excel-Datei erstellt"));
    // The workbook is opened only if a Python with openpyxl is found. Without one the test ends
    // here, after the message of success has been checked.
    const QString python = openpyxlPython();
    if (python.isEmpty())
        return;
    const QJsonObject book = readWorkbook(python, dataPath(u("funde.xlsx")));
    EXPECT_EQ(book.value(u("sheets")).toArray(), QJsonArray({u("Selektierte Funde")}))
        << QJsonDocument(book).toJson().constData();
    const QJsonArray rows = book.value(u("cells")).toObject().value(u("Selektierte Funde")).toArray();
    // One row more than the list has entries, for the header row.
    EXPECT_EQ(rows.size(), ctl<ListView>(*e, "LVFndAnzeige")->topLevelItemCount() + 1);
}

TEST_P(SearchOutputWindow, SourceResultWritesTheSourceListUnderTheCriteriaLine)
{
    frmAusgabeStop::install();
    QPointer<frmRtf> doc;
    // The handler hands out a new document window and keeps a pointer to it in doc. QPointer turns
    // null when the window is deleted, so the checks cannot reach a document that is gone.
    Navigation::registerWindow(u("frmRtf"), [&](qint16) { return doc = new frmRtf; });
    auto q = open(4);
    ctl<QLineEdit>(*q, "txtMemoQ")->setText(u(""));
    q->runCurrentSearch();
    ASSERT_GT(ctl<ListView>(*q, "LVFndAnzeige")->topLevelItemCount(), 0);
    // For sources there is no frame with options; this click already writes the document.
    q->cmdAusgabe_Click();
    ASSERT_FALSE(doc.isNull());
    const QString text = doc->rtfTextControl->toPlainText();
    EXPECT_TRUE(text.startsWith(u("Gefiltert nach: "))) << text;
    for (const char *name : {"Q1", "Q2", "Q3"})
        EXPECT_TRUE(text.contains(u(name))) << name;
    // The registered handler refers to the local doc, so it must be taken out before the function
    // returns. Otherwise a later output would write through a reference to a variable that no
    // longer exists.
    Navigation::hideProgress();
    Navigation::installProgressWindow({});
    Navigation::registerWindow(u("frmRtf"), {});
    delete doc.data();
}

TEST_P(SearchOutputWindow, CataloguesListTheResultUnderTheCriteriaLine)
{
    frmAusgabeStop::install();
    QPointer<frmRtf> doc;
    Navigation::registerWindow(u("frmRtf"), [&](qint16) { return doc = new frmRtf; });
    // present names what belongs to feature 1, absent what belongs to others. Checking both shows
    // that the catalogue follows the search result and does not list the whole table.
    struct Case
    {
        int kind;
        const char *ok;
        QStringList present, absent;
    } cases[] = {
        {1, "btnSortOKBFN", {u("B1")}, {u("B2"), u("B3")}},
        {2, "btnSortOK", {u("F10")}, {u("F11"), u("F12"), u("F13")}},
        {3, "btnEFPrint", {u("E1")}, {u("E2"), u("E3"), u("E4")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        auto w = open(c.kind);
        // Feature 1 alone.
        ctl<QLineEdit>(*w, "txtMemoBFN")->setText(u("Nordost"));
        w->updateCriteria();
        w->runCurrentSearch();
        ASSERT_GT(ctl<ListView>(*w, "LVFndAnzeige")->topLevelItemCount(), 0);
        w->cmdAusgabe_Click();
        ctl<QPushButton>(*w, c.ok)->click();
        ASSERT_FALSE(doc.isNull());
        const QString text = doc->rtfTextControl->toPlainText();
        // The first line comes from the window, and the next check gives its wording
        // independently. The two blanks after the colon are the one that closes the prefix and the
        // one that begins a criteria line, " - Befund - ".
        EXPECT_TRUE(text.startsWith(w->outputFirstLine(true))) << text;
        EXPECT_TRUE(text.startsWith(u("Gefiltert nach:  - Befund - "))) << text;
        for (const QString &nr : c.present)
            EXPECT_TRUE(text.contains(nr)) << nr;
        for (const QString &nr : c.absent)
            EXPECT_FALSE(text.contains(nr)) << nr;
        // Sets doc back to null, so the check in the next round proves that a new document was
        // opened and not that the old one is still there.
        delete doc.data();
    }
    Navigation::hideProgress();
    Navigation::installProgressWindow({});
    Navigation::registerWindow(u("frmRtf"), {});
}

TEST_P(SearchOutputWindow, EveryOutputOfOneResultGivesTheSameDocumentAlsoAfterSavingTheIds)
{
    frmAusgabeStop::install();
    QPointer<frmRtf> doc;
    Navigation::registerWindow(u("frmRtf"), [&](qint16) { return doc = new frmRtf; });
    struct Case
    {
        int kind;
        // For kind 4 no button has to be pressed after the output click, which the loop below
        // tests with c.ok.
        const char *ok; // nullptr: "Ausgabe" writes the document itself
        bool saveIds;
        const char *listed;
    } cases[] = {{1, "btnSortOKBFN", false, "B1"},
                 {1, "btnSortOKBFN", true, "B1"},
                 {2, "btnSortOK", true, "F10"},
                 {4, nullptr, false, "Q1"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << (c.saveIds ? " after saving the ids" : ""));
        auto w = open(c.kind);
        // The sources are searched without this criterion, so their document lists the full
        // result.
        if (c.kind != 4)
            ctl<QLineEdit>(*w, "txtMemoBFN")->setText(u("Nordost"));
        w->updateCriteria();
        w->runCurrentSearch();
        ASSERT_GT(ctl<ListView>(*w, "LVFndAnzeige")->topLevelItemCount(), 0);
        // Saving the ids is run between the search and the output in some cases, because the
        // outputs must not be affected by what it does to the stored result.
        if (c.saveIds) {
            const QString path = dataPath(u("ids%1.txt").arg(c.kind));
            script({u("file: ") + path});
            ctl<QPushButton>(*w, "cmdSaveResult")->click();
            ASSERT_TRUE(readBytes(path).startsWith("Export_ID\r\n"));
        }
        QStringList documents;
        // Set after the ids have been saved, so the file dialog of that step is not counted among
        // the dialogs of the outputs.
        const int from = mark();
        // The same result is put out twice without a new search. The second document must equal
        // the first, so an output may not use up or change what the search found.
        for (int run = 0; run < 2; ++run) {
            w->cmdAusgabe_Click();
            if (c.ok)
                ctl<QPushButton>(*w, c.ok)->click();
            ASSERT_FALSE(doc.isNull()) << run;
            documents << doc->rtfTextControl->toPlainText();
            delete doc.data();
        }
        // No dialog may come up at all; an error message would be recorded here even if a document
        // was opened.
        EXPECT_TRUE(textsSince(from).isEmpty()) << textsSince(from).join(u(" | "));
        EXPECT_TRUE(documents.first().contains(u(c.listed))) << documents.first();
        EXPECT_EQ(documents.last(), documents.first());
    }
    Navigation::hideProgress();
    Navigation::installProgressWindow({});
    Navigation::registerWindow(u("frmRtf"), {});
}

TEST_P(SearchOutputWindow, OutputOptionsHideTheResultRowsBehindThem)
{
    const struct { int kind; const char *frame; } cases[] = {
        {1, "FrameSortBFN"}, {2, "FrameSort"}, {3, "FrameEFPrint"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.frame);
        auto w = open(c.kind);
        w->resize(1100, 800);
        w->show();
        w->runCurrentSearch();
        ASSERT_GT(ctl<ListView>(*w, "LVFndAnzeige")->topLevelItemCount(), 0);
        w->cmdAusgabe_Click();
        QWidget *frame = w->control(u(c.frame));
        ASSERT_TRUE(frame->isVisibleTo(w.get()));
        // A spot of the frame without a control, over the result list: the
        // window shows the frame's own background there, not the list.
        const QPoint empty(frame->width() - 4, frame->height() / 2);
        // The spot is 4 pixels from the right edge at half height. It has to be free of child
        // controls, as the colour of a control would say nothing about the background of the
        // frame.
        for (QWidget *child : frame->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            ASSERT_FALSE(child->geometry().contains(empty)) << child->objectName();
        const QPoint spot = frame->mapTo(w.get(), empty);
        QWidget *list = ctl<ListView>(*w, "LVFndAnzeige");
        // The spot must also lie over the result list. Elsewhere the colour would be right even if
        // the frame were transparent.
        ASSERT_TRUE(QRect(list->mapTo(w.get(), QPoint(0, 0)), list->size()).contains(spot));
        const QImage shot = w->grab().toImage();
        // The picture is in device pixels and the spot in window coordinates. With a ratio of 2,
        // the point (100, 50) is found at (200, 100).
        EXPECT_EQ(shot.pixelColor(spot * shot.devicePixelRatio()),
                  frame->palette().color(frame->backgroundRole()));
    }
}

TEST_P(SearchOutputWindow, MappingAsksAndExportsTheExcavationsAndTheResult)
{
    Module1::setMapAvailable(true);
    QStringList opened;
    // Stands in for the map window: it notes the number it is opened with and returns an empty
    // widget, so the test can check the call without a map.
    Navigation::registerWindow(u("frmKartierungLayer"), [&](qint16 n) -> QWidget * {
        opened << QString::number(n);
        return new QWidget;
    });
    auto w = open(1);
    // MapSQL is filled by the search. Before that the click must do nothing, and no dialog answer
    // has been queued for it.
    w->cmdKartierung_Click(); // no map statement yet: nothing
    w->runCurrentSearch();
    ASSERT_FALSE(w->MapSQL.isEmpty());
    script({u("msgbox: Anzeigen")});
    w->cmdKartierung_Click();
    EXPECT_EQ(opened, QStringList{u("43")});
    const QJsonObject question = dialogs().transcript().last();
    EXPECT_EQ(question.value(u("title")).toString(), u("Kartierung"));
    EXPECT_EQ(question.value(u("buttons")).toVariant().toStringList(),
              (QStringList{u("Anzeigen"), u("Exportieren"), u("Gruppieren")}));
    EXPECT_EQ(question.value(u("text")).toString(),
              u("Möchten Sie die Suchergebnisse in Sedimo anzeigen lassen\roder die Geometrien exportieren??"));

    // The shapefile export writes the excavations' and the result's sets; no
    // writer is missing, so nothing comes before the file name.
    // The features' short description and dating name a lookup row, as the
    // feature sets need.
    exec(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES (9901, 'Grube')"));
    // The lookup row 9901 was added just above, and all features now point to it for both fields.
    // Features without a matching lookup row would be missing from the exported sets.
    exec(u("UPDATE tbBefund SET BfnKurzansprache = 9901, BfnDatierung = 9901"));
    script({u("msgbox: Exportieren"), u("file: ") + dataPath(u("a.gml")) + u(" | 2"),
            u("msgbox: OK"), u("msgbox: OK")});
    // Remembers the length of the dialog record, so mid() returns the dialogs of this export
    // alone.
    const int exportFrom = mark();
    w->cmdKartierung_Click();
    const QList<QJsonObject> exportDialogs = dialogs().transcript().mid(exportFrom);
    // The question, the file name, and one message of completion for each of the two sets, in this
    // order. The checks below take them by position.
    ASSERT_EQ(exportDialogs.size(), 4);
    EXPECT_EQ(exportDialogs.at(1).value(u("kind")).toString(), u("file"));
    for (int i : {2, 3})
        EXPECT_EQ(exportDialogs.at(i).value(u("text")).toString(), u("Der Export wurde beendet."));
    const QStringList written = QDir(dataDir()).entryList({u("a.gml*")}, QDir::Files, QDir::Name);
    // The chosen name is just the stem. Each set adds its own part, so there is no file with the
    // bare name, and the two sets cannot overwrite each other.
    EXPECT_FALSE(written.contains(u("a.gml.shp")));
    for (const char *set : {"a.gml_FeaturePoint", "a.gml_selected_FeaturePoint"})
        for (const char *ext : {".shp", ".shx", ".dbf"})
            EXPECT_TRUE(written.contains(u(set) + u(ext))) << set << ext << written.join(u(" ")).toStdString();
    // Both conditions run and cover the result.
    EXPECT_EQ(distinctSorted(u("SELECT AsgID FROM tbAusgrab WHERE 1 = 1") + w->getFoundAsgIDs())
                  .join(u(",")),
              u("1,2,3"));
    EXPECT_EQ(distinctSorted(u("SELECT BfnID FROM tbBefund WHERE 1 = 1") + w->getFoundIDs())
                  .join(u(",")),
              u("1,2,3"));

    // The registry link without mapping shows the find points, no question.
    QList<QUrl> urls;
    // install returns the handler that was there before, which is put back at the end. The one
    // used here records the address and opens nothing.
    const RegistryPages::Handler before = RegistryPages::install([&](const QUrl &url) {
        urls << url;
        return true;
    });
    // The order of the cases matters: with mapping on, the click would ask its question. Only with
    // mapping off and the registry on does it go straight to the pages.
    Module1::setMapAvailable(false);
    Module1::setUseFuPu(true);
    Module1::setFupuPath(u("https://register.example/fupu/"));
    w->runCurrentSearch();
    const int m = mark();
    w->cmdKartierung_Click();
    EXPECT_EQ(urls.size(), 1);
    EXPECT_TRUE(textsSince(m).isEmpty());
    // These settings and handlers are global and outlive the window, so they are put back for the
    // tests that follow. The window handler also refers to the local list opened.
    Module1::setUseFuPu(false);
    RegistryPages::install(before);
    Navigation::registerWindow(u("frmKartierungLayer"), {});
}

TEST_P(SearchOutputWindow, GroupingStoresEachShapeOnceWithTheGroupsColours)
{
    Module1::setMapAvailable(true);
    for (int kind = 1; kind <= 3; ++kind) {
        SCOPED_TRACE(kind);
        auto w = open(kind);
        w->runCurrentSearch();
        // Only the first kind meets a new group and is asked for two colours, each announced by a
        // message. For the other kinds two answers are enough, because the colours are read from
        // the rows already stored.
        if (kind == 1)
            script({u("msgbox: Gruppieren"), u("input: O'Brien"), u("msgbox: OK"), u("color: #ff0000"),
                    u("msgbox: OK"), u("color: #00ff00")});
        else // the group exists: its colours are taken over
            script({u("msgbox: Gruppieren"), u("input: O'Brien")});
        w->cmdKartierung_Click();
        // Runs the same grouping again with the same name. Shapes already in the group must be
        // recognised, or the total below would exceed 4.
        script({u("msgbox: Gruppieren"), u("input: O'Brien")});
        w->cmdKartierung_Click(); // a second run adds nothing
    }
    // The colours are stored with red in the lowest byte and green in the next: #ff0000 becomes
    // 255 and #00ff00 becomes 255 * 256 = 65280. The apostrophe in the group name is doubled here,
    // as it has to be inside an SQL text.
    EXPECT_EQ(sortedIds(u("SELECT ShapeID FROM tbShapeTags WHERE Tag = 'O''Brien' AND ForeColor = 255 "
                          "AND BackColor = 65280")),
              (QStringList{u("1"), u("2"), u("3"), u("4")}));
    // Three kinds with two runs each leave four rows, one for each shape, since the kinds reach
    // the same shapes by different ways.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbShapeTags")), 4);

    // A black/black group counts as new: the colours are asked again.
    exec(u("UPDATE tbShapeTags SET ForeColor = 0, BackColor = 0"));
    auto w = open(1);
    w->runCurrentSearch();
    script({u("msgbox: Gruppieren"), u("input: O'Brien"), u("msgbox: OK"), u("color: #0000ff"),
            u("msgbox: OK"), u("color: #000001")});
    w->cmdKartierung_Click();
    // Still four rows: the new colours go into the existing ones and do not add a second set.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbShapeTags")), 4);
    // A cancelled colour writes nothing.
    script({u("msgbox: Gruppieren"), u("input: Neu"), u("msgbox: OK"), u("color: ")});
    // The empty colour answer stands for a cancel at the first of the two colours. The group must
    // not be stored half finished.
    w->cmdKartierung_Click();
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbShapeTags WHERE Tag = 'Neu'")), 0);
}

TEST_P(SearchOutputWindow, GroupingWithoutShapesSaysSoAndWritesNothing)
{
    exec(u("DROP TABLE tbShapeKoordinaten"));
    exec(u("DROP TABLE tbShapes"));
    Module1::setMapAvailable(true);
    auto w = open(3);
    w->runCurrentSearch();
    // Makes sure the click gets as far as the question. With an empty statement it would do
    // nothing, and the count of 0 at the end would hold for the wrong reason.
    ASSERT_FALSE(w->MapSQL.isEmpty());
    script({u("msgbox: Gruppieren"), u("msgbox: OK")});
    w->cmdKartierung_Click();
    // The question of what to do still comes up, but no group name is asked for: the second and
    // last answer queued is the OK for this message.
    EXPECT_TRUE(lastMessage().contains(u("keine Geometrien")));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbShapeTags")), 0);
}

// Runs the tests above on each database kind. The golden file and the expected ids are the same
// for all of them.
SEDIMO_DB_BACKENDS(SearchOutputWindow);

} // namespace
