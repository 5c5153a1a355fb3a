// The feature window's recording sheets, its output as a catalogue, the
// burial link and the label shortcuts.
#include "FeatureWindowFixture.h"

#include "core/Module1_cmdline.h"
#include "core/Module1_files.h"
#include "core/Module1_tmpobj.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/ExListView.h"
#include "excavation/frmBestattung.h"
#include "core/Module1_state.h"
#include "core/Navigation_progress.h"
#include "core_ui/RichTextSink.h"
#include "reports/ReportsWindows.h"
#include "reports/frmAusgabeStop.h"
#include "reports/frmRtf.h"
#include "sources/frmThumb.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// The list is static inside a function, so the stub window's constructor, the opener lambda and
// the test bodies share one log in call order. It outlives a single case, so SetUp empties it and
// cases with several steps clear it between them.
QStringList &outputCalls()
{
    static QStringList c;
    return c;
}

} // namespace

// Stands in for the diary window: records the entry it was to show.
class StubDiaryWindow : public QWidget
{
    Q_OBJECT
public:
    StubDiaryWindow()
    {
        // The id is read in the constructor, so the entry must be pending before the window is
        // created. It is cleared afterwards so that it can't leak into the next window.
        outputCalls() << QStringLiteral("diary %1").arg(Navigation::gotoID());
        Navigation::setGotoID(QString());
    }
};

namespace {

const char *const kWoodTemplate = "Fennhafen_Formular_Holzbefundbogen_Reader.pdf";
const char *const kMasonryTemplate = "Fennhafen_Formular_Mauerwerksbogen_Reader.pdf";

// Gives each case a private set of templates, a PDF viewer known to the desktop and an opener that
// only writes to outputCalls(). The cases can then check both the copied file and the attempt to
// open it without starting a program.
class RecordingSheets : public FeatureWindowTest
{
protected:
    void SetUp() override
    {
        outputCalls().clear();
        FeatureWindowTest::SetUp();
        // Returning here leaves m_changedProcess false, and TearDown relies on that to know that
        // PATH, the opener and the archive path were never saved.
        if (IsSkipped() || HasFatalFailure())
            return;
        Module1::setIsExtendedMode(true);
        ASSERT_TRUE(QDir().mkpath(dataPath(u("Vorlagen"))));
        // The length is given because the content is bytes, not text: 9 for the first line, 11 for
        // the second and 3 binary ones make 23. The last byte, 0xff, is not valid UTF-8, so a copy
        // that passed through a text conversion would no longer compare equal.
        templateBytes = QByteArray("%PDF-1.4\n% Formular\n\x01\x02\xff", 23);
        for (const char *t : {kWoodTemplate, kMasonryTemplate})
            writeBytes(dataPath(u("Vorlagen/") + u(t)), templateBytes);
        // A desktop that knows a PDF viewer, and an opener that only records.
        const QString bin = dataPath(u("bin"));
        ASSERT_TRUE(QDir().mkdir(bin));
        const QString tool = bin + u("/xdg-mime");
        // The script prints a desktop entry only for the arguments "query default application/pdf"
        // and prints nothing for other queries. It exits with 0 in both cases, so the answer lies
        // in the output and not in the exit code.
        writeBytes(tool, "#!/bin/sh\n[ \"$1 $2\" = \"query default\" ] && [ \"$3\" = "
                         "\"application/pdf\" ] && echo viewer.desktop\nexit 0\n");
        // Without the execute bit a search through PATH would pass over this file and go on to a
        // real xdg-mime, or find none.
        QFile::setPermissions(tool, QFile::permissions(tool) | QFileDevice::ExeOwner);
        m_path = qgetenv("PATH");
        // Putting the folder in front makes the stub win over an installed tool, while the old
        // entries stay reachable. The previous value is kept as raw bytes so that it can be put
        // back unchanged.
        qputenv("PATH", bin.toLocal8Bit() + ':' + m_path);
        // The setter hands back the opener it replaces, which is kept for TearDown. Returning true
        // reports success, so the window takes its normal path after opening.
        m_oldOpener = Module1::setDesktopOpener([](const QString &t, const QString &) {
            outputCalls() << QStringLiteral("opened ") + t;
            return true;
        });
        m_oldArchive = Module1::quellenarchivPath;
        Module1::quellenarchivPath = dataPath(u("Quellenarchiv/"));
        // Set only once the old PATH, opener and archive path are all stored. The assertions that
        // can end SetUp early stand before the first of these changes, so a false flag means there
        // is nothing to put back.
        m_changedProcess = true;
    }
    void TearDown() override
    {
        // A case skipped in SetUp (no server) changed nothing and must not
        // put back an empty PATH for the cases after it in this process.
        if (m_changedProcess) {
            Module1::quellenarchivPath = m_oldArchive;
            Module1::setDesktopOpener(std::move(m_oldOpener));
            qputenv("PATH", m_path);
        }
        // Done outside the flag check because SetUp switches extended mode on before the
        // assertions that may end it early.
        Module1::setIsExtendedMode(false);
        FeatureWindowTest::TearDown();
    }
    void setNumber(const QString &nr)
    {
        execRaw(u("UPDATE tbBefund SET BfnNr = '%1' WHERE BfnID = 202").arg(nr));
    }
    QString pdf(const QString &name) const { return dataPath(u("PDF/") + name); }
    int sources() { return scalarRaw(u("SELECT COUNT(*) FROM tbQuelle")).toInt(); }
    // Inserts a source row without a link to a feature. BezName is a dummy and the category is the
    // wood sheets' one even for masonry names, so a case that finds its sheet registered shows
    // that file name and excavation decide, not these two columns.
    void registerSource(const char *name, int asg)
    {
        execRaw(u("INSERT INTO tbQuelle (BezName, Name, AsgNr, QuellenKatID) VALUES ('x', '%1', "
                  "%2, 480089422)")
                    .arg(u(name))
                    .arg(asg));
    }
    // Text of the latest dialog. The empty check is needed because last() must not be called on an
    // empty list; a case in which no dialog appeared then compares against an empty string.
    QString lastText() const
    {
        return dialogs().transcript().isEmpty()
                   ? QString()
                   : dialogs().transcript().last().value(u("text")).toString();
    }

    QByteArray templateBytes;

private:
    bool m_changedProcess = false;
    QByteArray m_path;
    Module1::DesktopOpener m_oldOpener;
    QString m_oldArchive;
};

TEST_P(RecordingSheets, FirstPressCopiesRegistersLinksAndOpensTheSheetSecondOnlyOpens)
{
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    auto *wood = w->findChild<QPushButton *>(u("cmdHolz"));
    ASSERT_NE(wood, nullptr);
    EXPECT_TRUE(wood->isEnabled());
    // One answer is enough for both presses: the first reports the added source, the second finds
    // the sheet registered and opens it without a message.
    script({u("msgbox: OK")});
    wood->click();
    const QString sheet = pdf(u("FhK12_HBB_Bef7.pdf"));
    EXPECT_EQ(readBytes(sheet), templateBytes);
    EXPECT_EQ(lastText(), u("Holzbefundbogen zu Befund-Nr. 7 wurde als Quelle hinzugefügt."));
    // The join counts a row only if the source and its link to feature 202 are both right, so 1
    // rules out a missing link as well as a doubled source or link.
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbQuelle q, tbQuellenBezug b WHERE b.QuellenID = "
                          "q.QuelleID AND b.BezugID = 202 AND b.QuellenBezugKategorie = 391 AND "
                          "q.BezName = 'FhK12_HBB_Bef7' AND q.Name = 'FhK12_HBB_Bef7.pdf' AND "
                          "q.QuellenKatID = 480089422 AND q.AsgNr = 40"))
                  .toInt(),
              1);
    auto *list = w->findChild<ExListView *>(u("LVQuellen"));
    // The list is checked without reopening the window, so the press itself must have refilled it.
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(1), u("FhK12_HBB_Bef7"));
    EXPECT_EQ(outputCalls(), QStringList({u("opened ") + sheet}));

    outputCalls().clear();
    wood->click();
    EXPECT_EQ(sources(), 1);
    EXPECT_EQ(outputCalls(), QStringList({u("opened ") + sheet}));
}

TEST_P(RecordingSheets, SheetsOfOtherExcavationsOrLookAlikeNamesDoNotCountAsRegistered)
{
    registerSource("FhK12_HBB_Bef7.pdf", 41); // another excavation
    registerSource("FhK12-HBB-Bef7.pdf", 40); // "_" is no wildcard
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    script({u("msgbox: OK")});
    w->cmdHolz_Click();
    EXPECT_TRUE(QFileInfo::exists(pdf(u("FhK12_HBB_Bef7.pdf"))));
    // The two prepared rows plus the new one make 3. A count of 2 would mean that one of them was
    // taken for this sheet, for example because "_" in a LIKE pattern matches the "-" in the
    // second name.
    EXPECT_EQ(sources(), 3);
}

// The source row exists but its file doesn't. The handler must not copy the template again, since
// a blank sheet would then stand in for the one that was filled in; it only names the expected
// path.
TEST_P(RecordingSheets, RegisteredSheetWithoutFileIsReportedNotMadeAgain)
{
    registerSource("FhK12_MWB_Bef7.pdf", 40);
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    script({u("msgbox: OK")});
    w->cmdMauer_Click();
    EXPECT_FALSE(QFileInfo::exists(pdf(u("FhK12_MWB_Bef7.pdf"))));
    EXPECT_EQ(lastText(),
              u("Die Datei ") + pdf(u("FhK12_MWB_Bef7.pdf")) + u(" ist nicht auffindbar!"));
    EXPECT_TRUE(outputCalls().isEmpty());
}

TEST_P(RecordingSheets, ExternalFolderServesTheMasonrySheetButNotTheWoodSheetHere)
{
    const QString ext = dataPath(u("extern/"));
    ASSERT_TRUE(QDir().mkpath(ext));
    // The external folder is read from the settings, so it is written before the window opens.
    // Both sheets are placed there, so the different results below come from the kind of sheet and
    // not from a missing file.
    Module1::Write_INI(u("Path"), u("ExtPDFFolder"), ext);
    for (const char *name : {"FhK12_HBB_Bef7.pdf", "FhK12_MWB_Bef7.pdf"}) {
        registerSource(name, 40);
        writeBytes(ext + u(name), templateBytes);
    }
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    w->cmdMauer_Click();
    EXPECT_EQ(outputCalls(), QStringList({u("opened ") + ext + u("FhK12_MWB_Bef7.pdf")}));
    outputCalls().clear();
    script({u("msgbox: OK")});
    w->cmdHolz_Click(); // the external folder holds wood sheets only for the Oracle server
    EXPECT_TRUE(outputCalls().isEmpty());
    EXPECT_TRUE(lastText().endsWith(u("FhK12_HBB_Bef7.pdf ist nicht auffindbar!")));
}

TEST_P(RecordingSheets, WithoutRightNothingIsWritten)
{
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    // The rights are removed only after the window is open, so the refusal has to come from a
    // check made at the time of the press.
    execRaw(u("DELETE FROM tbUserRights"));
    script({u("msgbox: OK")});
    w->cmdMauer_Click();
    EXPECT_TRUE(lastText().startsWith(u("Sie haben keine Berechtigung für diesen Vorgang. Um "
                                        "sich den vorhandenen Mauerwerksbogen an zu schauen, "
                                        "\r\nklicken Sie")));
    // Even the PDF folder must be absent, which shows that the right is checked before the folder
    // is made.
    EXPECT_FALSE(QFileInfo::exists(dataPath(u("PDF"))));
    EXPECT_EQ(sources(), 0);
    EXPECT_TRUE(outputCalls().isEmpty());
}

// Each character that can't stand in a file name becomes one underscore, so the length is kept:
// the six characters between e and f in the fourth case give six underscores. Dots stay, so "../x"
// turns into ".._x", which no longer holds a path separator.
TEST_P(RecordingSheets, NumbersThatAreNoFileNameStayInsideThePdfFolder)
{
    const struct
    {
        const char *number;
        const char *file;
    } cases[] = {
        {"../x", "FhK12_HBB_Bef.._x.pdf"},  {"a/b", "FhK12_HBB_Befa_b.pdf"},
        {"c:\\d", "FhK12_HBB_Befc__d.pdf"}, {"e*?\"<>|f", "FhK12_HBB_Befe______f.pdf"},
        {"g\th", "FhK12_HBB_Befg_h.pdf"},
    };
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        outputCalls().clear();
        script({u("msgbox: OK")});
        // The number is passed in directly, so the feature's row in the database doesn't have to
        // hold these odd values.
        w->makeRecordingSheet(u("Holz"), u(c.number));
        EXPECT_EQ(readBytes(pdf(u(c.file))), templateBytes);
        EXPECT_EQ(outputCalls(), QStringList({u("opened ") + pdf(u(c.file))}));
    }
    EXPECT_FALSE(QFileInfo::exists(dataPath(u("x.pdf"))));
    // One file per case: none was written twice under the same name, and no extra file appeared in
    // the folder.
    EXPECT_EQ(QDir(dataPath(u("PDF"))).entryList(QDir::Files).size(), int(std::size(cases)));
}

TEST_P(RecordingSheets, PdfFolderThatCannotBeMadeStopsBeforeAnythingIsWritten)
{
    // A plain file stands where the parent folder would have to be. Creating a folder below it
    // fails whatever the user's permissions are, so the case also holds when the tests run as an
    // administrator.
    writeBytes(dataPath(u("eine Datei")), "x");
    // The PDF folder is configured per excavation, with the excavation's id, here 40, as the key.
    Module1::Write_INI(u("PDFPath"), u("40"), dataPath(u("eine Datei/PDF/")));
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    script({u("msgbox: OK")});
    w->cmdHolz_Click();
    EXPECT_TRUE(lastText().contains(u("PDF-Ordner")));
    // Looks for a file named "FalseFhK12_HBB_Bef7.pdf", which would appear if the failed folder
    // result were turned into text and put in front of the sheet name.
    EXPECT_FALSE(QFileInfo::exists(dataPath(u("False")) + u("FhK12_HBB_Bef7.pdf")));
    EXPECT_EQ(sources(), 0);
    EXPECT_TRUE(outputCalls().isEmpty());
}

TEST_P(RecordingSheets, MissingPdfFolderIsMade)
{
    ASSERT_FALSE(QFileInfo::exists(dataPath(u("PDF"))));
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    script({u("msgbox: OK")});
    w->cmdMauer_Click();
    EXPECT_EQ(readBytes(pdf(u("FhK12_MWB_Bef7.pdf"))), templateBytes);
    // Masonry sheets are stored under a category of their own, different from the one checked for
    // wood sheets.
    EXPECT_EQ(scalarRaw(u("SELECT QuellenKatID FROM tbQuelle")).toInt(), 1264517025);
}

TEST_P(RecordingSheets, OtherKindDoesNothing)
{
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    // An unknown kind returns 0 before the PDF folder is touched. No dialog answer is scripted
    // because none is expected.
    EXPECT_EQ(w->makeRecordingSheet(u("Stein"), u("7")), 0);
    EXPECT_FALSE(QFileInfo::exists(dataPath(u("PDF"))));
}

// ------------------------------------------------------------------ output

class FeatureOutput : public RecordingSheets
{
};

TEST_P(FeatureOutput, ReportQueryCaptionsTheNoteColumnWithTheConfiguredTerm)
{
    execRaw(u("UPDATE tbBefund SET BfnLage = 'am Hang' WHERE BfnID = 202"));
    // The term comes from the settings and ends up as a column name inside the SQL text. A double
    // quote or a closing bracket can end a quoted name there, so the terms place them in the
    // middle and at the end; each must come back from the database unchanged.
    for (const char *term : {"Bemerkung", "a\"b", "x]#y", "z]"}) {
        SCOPED_TRACE(term);
        Recordset rows = Navigation::openRowsOrFail(frmBfn::featureReportSQL(u(term), 202));
        ASSERT_EQ(rows.fieldCount(), 4);
        EXPECT_EQ(rows.fieldInfo(3).name, u(term));
        EXPECT_EQ(rows.fieldInfo(2).name, u("Befundnummer"));
        ASSERT_FALSE(rows.isEOF());
        EXPECT_EQ(rows.field(3).toString(), u("am Hang"));
        EXPECT_EQ(rows.recordCount(), 1);
    }
}

TEST_P(FeatureOutput, OutputWritesTheShownFeaturesCatalogueIntoANewDocumentWindow)
{
    Reports::registerWindows();
    frmAusgabeStop::install();
    execRaw(u("UPDATE tbBefund SET BfnLage = 'am Hang' WHERE BfnID = 202"));
    execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndAsgNr, FndNr, Sort1, FndBfnNr) VALUES "
              "(900, 40, '3', 3, 202)"));
    // The second round opens a further feature window and must produce its own document window,
    // with the number in brackets wherever it is printed.
    for (bool brackets : {false, true}) {
        SCOPED_TRACE(brackets);
        Module1::setBefundklammern(brackets);
        frmBfn *w = open();
        ASSERT_NE(w, nullptr);
        auto *button = w->findChild<QPushButton *>(u("btnAusgabe"));
        ASSERT_TRUE(button && button->isEnabled());
        EXPECT_FALSE(button->toolTip().startsWith(u("Nicht verfügbar")));
        button->click();
        // Lets posted events run first, so that the new document window has become the active one
        // before it is looked up.
        QCoreApplication::processEvents();
        auto *doc = qobject_cast<frmRtf *>(main->mdiArea()->activeSubWindow()
                                                ? main->mdiArea()->activeSubWindow()->widget()
                                                : nullptr);
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(doc->windowTitle(), u("Befundkatalog"));
        const QString nr = brackets ? u("(7)") : u("7");
        // The whole text is compared, line ends included. The note is stored as "am Hang" and
        // comes out with a capital first letter, and the number appears twice, in its own line and
        // in the heading of the finds.
        EXPECT_EQ(doc->sink().plainText(),
                  u("Befundkatalog Testgrabung\r\n\r\n\r\nBefundnummer: \t") + nr +
                      u("\r\n") + Module1::ncBefundnotiz() +
                      u(": \tAm Hang\r\nFunde: \t3\r\n\r\nFunde aus ") + nr +
                      u("\r\nFundnummer: \t3\r\n\r\n\r\n\r\n"));
        EXPECT_TRUE(doc->rtfTextControl->isEnabled());
        if (brackets) {
            // A screenshot is saved only if the environment names a folder for it; a normal run
            // skips this.
            const QString dir = qEnvironmentVariable("SEDIMO_SHOT_DIR");
            if (!dir.isEmpty())
                main->grab().save(dir + u("/bfn_output_window.png"));
        }
    }
    // Brackets, the progress display and its installed window belong to the process and not to
    // this feature window, so they are reset for the cases that follow.
    Module1::setBefundklammern(false);
    Navigation::hideProgress();
    Navigation::installProgressWindow({});
}

TEST_P(FeatureOutput, BurialButtonShowsTheSheetOfTheShownFeature)
{
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    const auto sheet = [] {
        frmBestattung *found = nullptr;
        // The click handler returns nothing, so the burial window is searched for among all
        // widgets of the application.
        for (QWidget *x : QApplication::allWidgets())
            if (auto *b = qobject_cast<frmBestattung *>(x))
                found = b;
        return found;
    };
    w->btnBestattung_Click();
    frmBestattung *b = sheet();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->bfnID(), 202);
    EXPECT_EQ(b->asgNr(), Module1::nzLong(w->rs.field(u("BfnAsgNr"))));
    // The comparison above would also hold if both sides were 0, so this makes sure that a real
    // excavation number was handed over.
    EXPECT_NE(b->asgNr(), 0);
    b->close();
}

TEST_P(FeatureOutput, RightReleaseOnTheNumberLabelOffersTheFeatureList)
{
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    w->Label2_MouseUp(Qt::LeftButton); // nothing
    script({u("menu: mnuAddToBefList")});
    w->Label2_MouseUp(Qt::RightButton);
    // The chosen menu entry writes the feature's id to temporary object file 3. Reading the file
    // back shows that exactly this one feature was added.
    EXPECT_EQ(Module1::tmpObjIds(Module1::readTmpObjFile(3)), QList<qint32>({202}));
    w->btnAdd_Click();
    w->Label2_MouseUp(Qt::RightButton); // a new row has no id: no pop-up
}

TEST_P(FeatureOutput, TwoClicksOnTheDescriptionLabelShowAndHideIt)
{
    execRaw(u("UPDATE tbBefund SET BfnMemo = 'Grube mit Holzkohle' WHERE BfnID = 202"));
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    // The thumbnail window is reached through static functions and may still be up from earlier
    // work. It is unloaded first so that the first click surely shows it and the second hides it.
    frmThumb::unload();
    w->Label5_Click();
    EXPECT_TRUE(frmThumb::shown());
    EXPECT_TRUE(frmThumb::descriptionText().contains(u("Grube mit Holzkohle")));
    w->Label5_Click();
    EXPECT_FALSE(frmThumb::shown());
}

TEST_P(FeatureOutput, DoubleClickOnTheDateOpensThatDiaryDay)
{
    // Two neighbouring days in the same excavation, so a hit on 91 shows that the day itself was
    // matched and not just some entry of the excavation.
    execRaw(u("INSERT INTO tbTagebuch (TagebuchID, TagebuchAsg, TagebuchDatum) VALUES "
              "(91, 40, '2021-05-12 00:00:00'), (92, 40, '2021-05-13 00:00:00')"));
    Navigation::registerWindow(u("frmTagebuch"), [](qint16) { return new StubDiaryWindow; });
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    auto *date = w->findChild<QLineEdit *>(u("txtBfnDatum"));
    const struct
    {
        const char *typed;
        // A day with an entry opens that entry, a valid day without one still opens the diary but
        // with id 0, and text that is no date opens nothing, which nullptr stands for.
        const char *call;
    } cases[] = {{"12.05.2021", "diary 91"}, {"1.1.2020", "diary 0"}, {"kein Datum", nullptr}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        outputCalls().clear();
        {
            // A date shown as read, not typed: nothing to save.
            const QSignalBlocker quiet(date);
            date->setText(u(c.typed));
        }
        w->Label6_DblClick();
        EXPECT_EQ(outputCalls(), c.call ? QStringList({u(c.call)}) : QStringList());
        // The stub records in its constructor, so the diary window is removed after each case to
        // have the next one create it anew. subWindowList() returns a copy, which is why deleting
        // inside the loop doesn't disturb it.
        for (QMdiSubWindow *sub : main->mdiArea()->subWindowList())
            if (sub->widget() != w)
                delete sub;
    }
}

SEDIMO_DB_BACKENDS(RecordingSheets);
// FeatureOutput inherits the fixture, but googletest instantiates each TEST_P suite separately, so
// it needs its own line.
SEDIMO_DB_BACKENDS(FeatureOutput);

} // namespace

#include "tst_frmBfn_output.moc"
