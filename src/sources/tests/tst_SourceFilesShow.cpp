// Showing a source's file in full, exporting a copy under its former name,
// and the indicator of a raw picture beside a JPG.
#include "tst_SourceFiles.h"

#include "core/Module1_cmdline.h"
#include "core/Module1_files.h"
#include "core_ui/Navigation_opener.h"
#include "pictures/tests/TestPictures.h"
#include "testsupport/FileSizeLimit.h"
#include "reports/frmRtf.h"

#include <QDir>
#include <QLabel>
#include <QPointer>

namespace {

// Checks what the source window opens, exports and indicates for a source whose file lies outside
// the archive. The fixture replaces the viewers and the desktop opener by recorders that write to
// m_opened, so a test can compare the whole list of what was opened. Most tests set FullName on
// the window and call the button's handler directly; the export tests also change altName in the
// row and resync first. Opener, environment and extended mode are global to the process, so
// TearDown puts them back.
class SourceFilesShow : public SourceFilesTest
{
protected:
    void SetUp() override
    {
        SourceFilesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        source(501, "Foto 17", 40, 17, 601, 0, "Foto.jpg");
        execRaw(u("UPDATE tbQuelle SET Pfad = '%1', altName = 'Foto.tif' WHERE QuelleID = 501")
                    .arg(elsewhere()));
        TestPictures::write(elsewhere() + u("Foto.jpg"), 20, 10);
        // What the viewers and the desktop were asked to open.
        for (const char *cls : {"frmBild", "frmRtf"})
            Navigation::registerWindow(u(cls), [this, cls](qint16) -> QWidget * {
                // The name has to be read while the window is being made, since it is empty again
                // once the click handler has returned.
                m_opened << u(cls) + u(":") + Navigation::showFileName();
                return new QWidget;
            });
        // A desktop of the test's own that opens drawings with a program.
        const QString home = QDir(dataDir()).canonicalPath();
        // qgetenv gives a null array for a variable that is not set. TearDown needs that
        // difference to restore the state exactly.
        for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
            m_oldEnv << qMakePair(QByteArray(name), qgetenv(name));
        qputenv("HOME", QFile::encodeName(home));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + u("/.config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home + u("/.local/share")));
        QDir().mkpath(home + u("/.config"));
        QDir().mkpath(home + u("/.local/share/applications"));
        // The list names the desktop file written next, which declares the same MIME type.
        // Together they make a program known for DXF drawings, whatever is installed on the
        // machine.
        touch(home + u("/.config/mimeapps.list"),
              "[Default Applications]\nimage/vnd.dxf=sedimo-test.desktop\n");
        touch(home + u("/.local/share/applications/sedimo-test.desktop"),
              "[Desktop Entry]\nType=Application\nName=t\nExec=true %f\n"
              "MimeType=image/vnd.dxf;\n");
        // Returns the opener used so far, which is kept for TearDown. The replacement reports
        // success without starting anything.
        m_oldOpener = Module1::setDesktopOpener([this](const QString &target, const QString &) {
            m_opened << u("shell:") + target;
            return true;
        });
    }
    void TearDown() override
    {
        // The recorder holds a pointer to this fixture, so it has to go before the fixture is
        // destroyed.
        Module1::setDesktopOpener(m_oldOpener);
        for (const auto &[name, value] : std::as_const(m_oldEnv)) {
            // Null means the variable did not exist and is removed again; an empty but existing
            // value is written back as empty.
            if (value.isNull())
                qunsetenv(name.constData());
            else
                qputenv(name.constData(), value);
        }
        // Done here and not in the test that turns it on, so that it also happens when a failed
        // assertion ends that test early.
        Module1::setIsExtendedMode(false);
        SourceFilesTest::TearDown();
    }
    QStringList m_opened;
    QList<QPair<QByteArray, QByteArray>> m_oldEnv;
    Module1::DesktopOpener m_oldOpener;
};

// The extension decides who opens the file, and upper case makes no difference: Foto.JPG goes to
// the picture viewer. Text and RTF go to the document window, a drawing with a known program and a
// web address to the desktop. The two-letter .ps opens nothing although the file exists, and
// neither does a name marked (n.v.).
TEST_P(SourceFilesShow, ShowInFullOpensTheViewerOfTheFileKind)
{
    const QString ps = elsewhere() + u("x.ps");
    const QString dxf = elsewhere() + u("Plan.dxf");
    for (const QString &f : QStringList{elsewhere() + u("Notiz.txt"), elsewhere() + u("x.rtf"), dxf, ps})
        touch(f);
    struct Case
    {
        const char *what;
        QString fullName;
        QString opened; // "" for nothing
    };
    const Case cases[] = {
        {"picture", elsewhere() + u("Foto.JPG"), u("frmBild:") + elsewhere() + u("Foto.JPG")},
        {"text", elsewhere() + u("Notiz.txt"), u("frmRtf:") + elsewhere() + u("Notiz.txt")},
        {"rich text", elsewhere() + u("x.rtf"), u("frmRtf:") + elsewhere() + u("x.rtf")},
        {"own program", dxf, u("shell:") + dxf},
        {"web source", u("https://example.org/plan"), u("shell:https://example.org/plan")},
        {"short extension", ps, QString()},
        {"missing file", elsewhere() + u("weg.jpg (n.v.)"), QString()},
    };
    frmQuelle *w = open();
    ASSERT_NE(w, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied per case, because the check below compares the whole list and so also finds a
        // second, unwanted opening.
        m_opened.clear();
        w->FullName = c.fullName;
        w->btnVollAnzeige_Click();
        EXPECT_EQ(m_opened, c.opened.isEmpty() ? QStringList() : QStringList{c.opened});
        EXPECT_EQ(Navigation::showFileName(), QString());
    }
}

TEST_P(SourceFilesShow, ShowInFullOfATextOrRtfSourceShowsTheFileInADocumentWindow)
{
    // The umlauts are single bytes here, 0xFC and 0xE4 as in Latin-1. The document window has to
    // decode them to the letters expected below.
    touch(elsewhere() + u("Notiz.txt"), "Gr\xfc" "ne Verf\xe4rbung\r\n");
    touch(elsewhere() + u("Bericht.rtf"), "{\\rtf1 {\\b Befund} 12\\par}");
    QList<QPointer<frmRtf>> shown;
    // Takes the place of the recorder registered in SetUp, so this test gets real document windows
    // and can read their text.
    Navigation::registerWindow(u("frmRtf"), [&shown](qint16) -> QWidget * {
        auto *doc = new frmRtf;
        shown << doc;
        return doc;
    });
    frmQuelle *w = open();
    ASSERT_NE(w, nullptr);
    const struct
    {
        const char *file, *text;
    } cases[] = {{"Notiz.txt", "Grüne Verfärbung"}, {"Bericht.rtf", "Befund 12"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        w->FullName = elsewhere() + u(c.file);
        w->btnVollAnzeige_Click();
        ASSERT_FALSE(shown.isEmpty());
        ASSERT_TRUE(shown.last());
        EXPECT_EQ(shown.last()->windowTitle(), elsewhere() + u(c.file));
        // The line end at the close of the text file and the \par of the RTF file do not show up
        // as an extra empty line.
        EXPECT_EQ(shown.last()->rtfTextControl->toPlainText(), u(c.text));
        EXPECT_EQ(Navigation::showFileName(), QString());
    }
    // A window that has already been deleted is null in its QPointer, and deleting null does
    // nothing.
    for (const QPointer<frmRtf> &doc : shown)
        delete doc.data();
}

TEST_P(SourceFilesShow, RecordSheetsNeedTheWriteRightToBeShown)
{
    execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr, Sortierung, "
              "mGUID) VALUES (603, 'Holzbefundbogen', 6, 3, 'a603')"));
    execRaw(u("UPDATE tbQuelle SET QuellenKatID = 603 WHERE QuelleID = 501"));
    frmQuelle *w = open();
    ASSERT_NE(w, nullptr);
    // Confirms that the window took over the new category, as the refusal below depends on it.
    ASSERT_EQ(ctl<QComboBox>(w, "CBKat")->currentText(), u("Holzbefundbogen"));
    // The rights change while the window is open, so they have to be looked up at the click and
    // not only on opening.
    rights(1, {});
    const int m = mark();
    script({u("msgbox: OK")});
    w->FullName = elsewhere() + u("Foto.jpg");
    w->btnVollAnzeige_Click();
    EXPECT_TRUE(m_opened.isEmpty());
    EXPECT_EQ(textsSince(m), QStringList{u("Sie haben keine Berechtigung, um die Quelle "
                                           "anzuzeigen.\r\nSie können stattdessen die Quelle "
                                           "exportieren und sich dann anschauen.")});
    EXPECT_EQ(titleAt(m), u("Keine Berechtigung"));
    // The write right shows it.
    rights(1, {7});
    w->btnVollAnzeige_Click();
    EXPECT_EQ(m_opened, QStringList{u("frmBild:") + elsewhere() + u("Foto.jpg")});
}

// The copy takes its name from altName and its content from the file in FullName. If that is only
// the preview, the copy is called FotoPREV_1024.jpg: the base of Foto.tif with the preview's own
// ending, because the content is not the TIFF.
TEST_P(SourceFilesShow, ExportCopiesTheFileUnderItsFormerNameIntoTheChosenFolder)
{
    const QString target = dataPath(u("ziel"));
    QDir().mkpath(target);
    touch(archive() + u("501PREV_1024.jpg"), "vorschau");
    struct Case
    {
        const char *what;
        const char *altName;
        QString fullName;
        QString written; // in the chosen folder
        QByteArray bytes;
    };
    const QByteArray picture = TestPictures::bytesOf(elsewhere() + u("Foto.jpg"));
    const Case cases[] = {
        {"former name", "Foto.tif", elsewhere() + u("Foto.jpg"), u("Foto.tif"), picture},
        {"only the preview", "Foto.tif", archive() + u("501PREV_1024.jpg"),
         u("FotoPREV_1024.jpg"), "vorschau"},
        {"folder part in the former name", "../x.jpg", elsewhere() + u("Foto.jpg"), u("x.jpg"),
         picture},
    };
    frmQuelle *w = open();
    ASSERT_NE(w, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        execRaw(u("UPDATE tbQuelle SET altName = '%1' WHERE QuelleID = 501").arg(u(c.altName)));
        // The UPDATE went past the window, which would otherwise still work with the former name
        // read earlier.
        w->rs.resync();
        w->FullName = c.fullName;
        const int m = mark();
        script({u("folder: ") + target, u("msgbox: OK")});
        w->btnExport_Click();
        EXPECT_EQ(TestPictures::bytesOf(target + u("/") + c.written), c.bytes);
        // Entry 0 is the folder choice, entry 1 the message after it. value() gives an empty
        // string if the message is absent, so the check fails without a crash.
        EXPECT_EQ(textsSince(m).value(1), u("Die Quelle wurde als ") + c.written + u(" nach ") +
                                              target + u("/ exportiert."));
    }
    // Of ../x.jpg only x.jpg may be used. The file would land here, one folder above the chosen
    // one, if the folder part were followed.
    EXPECT_FALSE(QFileInfo::exists(dataPath(u("x.jpg"))));
}

TEST_P(SourceFilesShow, ExportTakesThePicturesWorldFileAlongUnderTheCopysName)
{
    const QString target = dataPath(u("ziel"));
    QDir().mkpath(target);
    touch(elsewhere() + u("Foto.jgw"), "0.2\n0\n0\n-0.2\n500000.1\n5600059.9\n");
    execRaw(u("UPDATE tbQuelle SET altName = 'Plan.png' WHERE QuelleID = 501"));
    frmQuelle *w = open();
    ASSERT_NE(w, nullptr);
    w->rs.resync();
    w->FullName = elsewhere() + u("Foto.jpg");
    script({u("folder: ") + target, u("msgbox: OK")});
    w->btnExport_Click();
    EXPECT_TRUE(QFileInfo::exists(target + u("/Plan.png")));
    EXPECT_EQ(readBytes(target + u("/Plan.pgw")),
              QByteArray("0.2\n0\n0\n-0.2\n500000.1\n5600059.9\n"));
    // An export copies, so the original world file has to stay beside its picture.
    EXPECT_TRUE(QFileInfo::exists(elsewhere() + u("Foto.jgw")));
}

// The disk fills while the world file is copied: the earlier world file in
// the chosen folder stays as it was, and the export says it failed.
TEST_P(SourceFilesShow, AnExportCutShortLeavesTheEarlierFilesOfTheFolderWhole)
{
    const QString target = dataPath(u("ziel"));
    QDir().mkpath(target);
    const qint64 picture = QFileInfo(elsewhere() + u("Foto.jpg")).size();
    // The world file is 4096 bytes larger than the picture and the limit below lies 1024 above the
    // picture's size. The picture can therefore be written in full, and the copy of the world file
    // breaks off.
    touch(elsewhere() + u("Foto.jgw"), QByteArray(picture + 4096, '0'));
    touch(target + u("/Plan.pgw"), "alte Weltdatei");
    execRaw(u("UPDATE tbQuelle SET altName = 'Plan.png' WHERE QuelleID = 501"));
    frmQuelle *w = open();
    ASSERT_NE(w, nullptr);
    w->rs.resync();
    w->FullName = elsewhere() + u("Foto.jpg");
    const int m = mark();
    script({u("folder: ") + target, u("msgbox: OK")});
    {
        // The block ends the limit right after the export, before the results are read.
        FileSizeLimit limit(rlim_t(picture + 1024));
        w->btnExport_Click();
    }
    EXPECT_EQ(textsSince(m).value(1), u("Die Quelle konnte nicht exportiert werden. \r\n"
                                        "Überprüfen Sie, ob ") +
                                          elsewhere() + u("Foto.jpg exisitiert."));
    EXPECT_EQ(readBytes(target + u("/Plan.pgw")), QByteArray("alte Weltdatei"));
    // Hidden files are listed too, so a partly written temporary file left behind would be
    // noticed. Plan.png is expected, as the picture itself was copied.
    QStringList left = QDir(target).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    EXPECT_EQ(left, (QStringList{u("Plan.pgw"), u("Plan.png")}));
}

// A no leaves the existing file untouched, and a yes replaces it and goes on to the closing
// message. Failures are reported with the full name of the source's file.
TEST_P(SourceFilesShow, ExportAsksBeforeItReplacesAFileAndFailsWithoutAFormerName)
{
    const QString target = dataPath(u("ziel"));
    QDir().mkpath(target);
    touch(target + u("/Foto.tif"), "eigene Datei");
    frmQuelle *w = open();
    ASSERT_NE(w, nullptr);
    w->FullName = elsewhere() + u("Foto.jpg");
    int m = mark();
    script({u("folder: ") + target, u("msgbox: Nein")});
    w->btnExport_Click();
    EXPECT_EQ(textsSince(m).value(1), u("Die Datei \"Foto.tif\" ist im Zielordner schon "
                                        "vorhanden.\r\nSoll sie ersetzt werden?"));
    EXPECT_EQ(titleAt(m + 1), u("Hinweis"));
    EXPECT_EQ(TestPictures::bytesOf(target + u("/Foto.tif")), QByteArray("eigene Datei"));
    // Three dialogs in this order: the folder, the question about replacing, the closing message.
    script({u("folder: ") + target, u("msgbox: Ja"), u("msgbox: OK")});
    w->btnExport_Click();
    EXPECT_EQ(TestPictures::bytesOf(target + u("/Foto.tif")),
              TestPictures::bytesOf(elsewhere() + u("Foto.jpg")));
    // Without a former name, and for a web source, the export fails.
    const QString failure = u("Die Quelle konnte nicht exportiert werden. \r\nÜberprüfen Sie, ob ");
    struct Case
    {
        const char *altName; // nullptr: Null
        QString fullName;
    };
    // No former name at all, a name that is only a folder reference and so gives no file name, and
    // a source that is a web address and not a file to copy.
    for (const Case &c : {Case{nullptr, elsewhere() + u("Foto.jpg")},
                          Case{"..", elsewhere() + u("Foto.jpg")},
                          Case{"Seite.html", u("https://example.org/Seite.html")}}) {
        SCOPED_TRACE(c.fullName.toStdString());
        execRaw(u("UPDATE tbQuelle SET altName = %1 WHERE QuelleID = 501")
                    .arg(c.altName ? u("'") + u(c.altName) + u("'") : u("NULL")));
        w->rs.resync();
        w->FullName = c.fullName;
        m = mark();
        script({u("folder: ") + target, u("msgbox: OK")});
        w->btnExport_Click();
        EXPECT_EQ(textsSince(m).value(1), failure + c.fullName + u(" exisitiert."));
        EXPECT_EQ(titleAt(m + 1), u("Export fehlgeschlagen!"));
    }
    // A cancelled folder choice ends silently.
    m = mark();
    // An empty answer stands for a cancelled choice. The one text counted below is the folder
    // choice itself, so no message followed.
    script({u("folder:")});
    w->btnExport_Click();
    EXPECT_EQ(textsSince(m).size(), 1);
}

TEST_P(SourceFilesShow, RawPictureIndicatorInTheExtendedVariant)
{
    Module1::setIsExtendedMode(true);
    struct Case
    {
        const char *what;
        const char *name;
        bool dng;
        QString caption;
        QColor color;
    };
    const Case cases[] = {
        {"green", "Foto.jpg", true, u("DNG vorhanden"), QColor(0, 255, 0)},
        {"red", "Foto.JPG", false, u("DNG nicht vorhanden"), QColor(255, 0, 0)},
        {"none", "Foto.jpeg", false, QString(), QColor()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the DNG of the case before, which would otherwise turn the red case green.
        QFile::remove(elsewhere() + u("Foto.dng"));
        if (c.dng)
            touch(elsewhere() + u("Foto.dng"));
        execRaw(u("UPDATE tbQuelle SET Name = '%1' WHERE QuelleID = 501").arg(u(c.name)));
        frmQuelle *w = open(true);
        ASSERT_NE(w, nullptr);
        w->getFullNameForQuellen();
        auto *label = ctl<QLabel>(w, "lblDNG");
        EXPECT_EQ(label->text(), c.caption);
        // Without a caption there is no colour to compare; only the tool tip has to be empty as
        // well.
        if (c.caption.isEmpty()) {
            EXPECT_EQ(label->toolTip(), QString());
        } else {
            EXPECT_EQ(label->toolTip(), elsewhere() + u("Foto.dng"));
            EXPECT_EQ(label->palette().color(QPalette::WindowText), c.color);
        }
    }
}

SEDIMO_DB_BACKENDS(SourceFilesShow);

} // namespace
