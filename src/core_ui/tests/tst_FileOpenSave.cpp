/*
 * Checks how cFileOpenSave turns its properties into a file request and what it takes back from
 * the answer. RecordingDialogs is installed as the dialog service, keeps each request and answers
 * from a script. A test queues its answer first, then calls FileShowSave and compares the request
 * and the object's properties. TearDown demands that every queued answer was used, so an answer
 * for a dialog that does not open fails the test.
 */
#include "core_ui/cFileOpenSave.h"

#include "core/TextLiterals.h"
#include "core_ui/ScriptedDialogService.h"

#include <QList>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Answers file dialogs from a script and keeps every request as it came.
class RecordingDialogs : public ScriptedDialogService
{
public:
    QString file(const FileRequest &r) override
    {
        // Kept before the answer is looked up, so a cancelled dialog leaves its request as well.
        requests.append(r);
        return ScriptedDialogService::file(r);
    }
    QList<FileRequest> requests;
};

class FileOpenSaveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto d = std::make_unique<RecordingDialogs>();
        // A dialog without a scripted answer fails the test by this callback.
        d->setUnexpectedCallback([](const QString &what) { ADD_FAILURE() << what.toStdString(); });
        // Taken before the move, which leaves `d` empty.
        m_dialogs = d.get();
        m_previous = DialogService::install(std::move(d));
    }
    void TearDown() override
    {
        // Has to come before the next line, which takes the recording service out and frees it.
        EXPECT_TRUE(m_dialogs->remaining().isEmpty());
        DialogService::install(std::move(m_previous));
    }
    // An empty path stands for a cancelled dialog.
    void answer(const QString &path) { m_dialogs->addScript({u("file: ") + path}); }
    const QList<FileRequest> &requests() const { return m_dialogs->requests; }

    RecordingDialogs *m_dialogs = nullptr;
    std::unique_ptr<DialogService> m_previous;
};

TEST_F(FileOpenSaveTest, AConfirmedSaveHandsOverThePropertiesAndReturnsPathAndName)
{
    cFileOpenSave d;
    d.setDialogTitle(u("Sicherungskopie speichern"));
    d.setInitialDir(u("/daten/sicherung"));
    d.setFilename(u("grabung.sqlite"));
    d.setFilter(u("Datenbank|*.sqlite|Alle Dateien|*.*"));
    // The index lies beyond the two filter pairs, and the size below is shorter than the path
    // chosen; the call still succeeds and returns the whole path.
    d.setFilterIndex(9);
    d.setMaxFileSize(1);
    answer(u("/daten/sicherung/grabung_2026.sqlite"));

    // The argument picks the kind of dialog: false saves, true opens, as the `save` field of the
    // two requests shows.
    EXPECT_TRUE(d.FileShowSave(false));
    ASSERT_EQ(requests().size(), 1);
    const FileRequest &r = requests().first();
    EXPECT_TRUE(r.save);
    EXPECT_EQ(r.title, u("Sicherungskopie speichern"));
    EXPECT_EQ(r.folder, u("/daten/sicherung"));
    EXPECT_EQ(r.fileName, u("grabung.sqlite"));
    EXPECT_EQ(r.filter, u("Datenbank (*.sqlite);;Alle Dateien (*.*)"));
    EXPECT_EQ(d.Filename(), u("/daten/sicherung/grabung_2026.sqlite"));
    EXPECT_EQ(d.FileTitle(), u("grabung_2026.sqlite"));
    // A later call starts from the last choice.
    answer(QString());
    EXPECT_FALSE(d.FileShowSave(true));
    ASSERT_EQ(requests().size(), 2);
    EXPECT_FALSE(requests().at(1).save);
    // The name offered is now the full path chosen before, no longer the bare name set at the
    // start.
    EXPECT_EQ(requests().at(1).fileName, u("/daten/sicherung/grabung_2026.sqlite"));
}

TEST_F(FileOpenSaveTest, TheDialogShowsTheFilterEntryFirstAndAnswersTheEntryChosen)
{
    cFileOpenSave d;
    d.setFilter(u("Alle Dateien|*.*|RTF|*.rtf|Text|*.txt"));
    // Entries count from 1: 2 is RTF and 3 is Text.
    d.setFilterIndex(2);
    // The number after the separator tells which filter entry the user picked; it is not part of
    // the path.
    m_dialogs->addScript({u("file: /tmp/bericht | 3")});
    ASSERT_TRUE(d.FileShowSave(false));
    EXPECT_EQ(requests().last().filterIndex, 2);
    EXPECT_EQ(d.FilterIndex(), 3);
    EXPECT_EQ(d.Filename(), u("/tmp/bericht"));
    // Without an entry in the answer the one shown first is chosen.
    answer(u("/tmp/a|b.txt"));
    // This "|" has no entry number after it and so belongs to the file name. The entry shown first
    // is 3, left over from the choice above.
    ASSERT_TRUE(d.FileShowSave(false));
    EXPECT_EQ(d.FilterIndex(), 3);
    EXPECT_EQ(d.Filename(), u("/tmp/a|b.txt"));
}

TEST_F(FileOpenSaveTest, ACancelledDialogLeavesNameAndTitleAsTheCallerSetThem)
{
    cFileOpenSave d;
    d.setFilename(u("vorher.zip"));
    d.setFileTitle(u("Titel"));
    answer(QString());
    EXPECT_FALSE(d.FileShowSave(true));
    EXPECT_EQ(requests().size(), 1);
    // The cancel writes nothing back, neither an empty name nor an empty title.
    EXPECT_EQ(d.Filename(), u("vorher.zip"));
    EXPECT_EQ(d.FileTitle(), u("Titel"));
}

TEST_F(FileOpenSaveTest, FilterPairsBecomeTheDialogsFilterText)
{
    const struct
    {
        const char *filter;
        const char *expected;
    } cases[] = {
        {"Sicherung|*.zip", "Sicherung (*.zip)"},
        {"Bilder|*.jpg;*.png|Alle|*.*", "Bilder (*.jpg *.png);;Alle (*.*)"},
        // A closing "|" leaves an empty field: no further pair; a
        // description that names its patterns gets them once.
        {"Access (*.mdb)|*.mdb|", "Access (*.mdb)"},
        {"PDF(*) (*.pdf)|*.pdf|Alle Dateien(*) (*.*)|*.*|",
         "PDF(*) (*.pdf);;Alle Dateien(*) (*.*)"},
        {"Bilder (*.jpg;*.png)|*.jpg;*.png", "Bilder (*.jpg;*.png)"},
        // Patterns named in words, or other ones, are still written.
        {"Bilder (alle)|*.jpg", "Bilder (alle) (*.jpg)"},
        {"Text (*.txt)|*.csv", "Text (*.txt) (*.csv)"},
        {"Text (*.txt)|*.txt|", "Text (*.txt)"},
        {"Bilder (*.jpg)|*.jpg;*.png", "Bilder (*.jpg) (*.jpg *.png)"},
        {"Kein Text (*.txt) hier|*.txt", "Kein Text (*.txt) hier (*.txt)"},
        // A pattern given twice is offered once, after the description's
        // own words without the blank before the "|".
        {"Txt-Datei |*.txt;*.txt; |", "Txt-Datei (*.txt)"},
        {"Bilder|*.jpg; *.png;*.jpg|Alle|*.*", "Bilder (*.jpg *.png);;Alle (*.*)"},
        // A description without a pattern filters nothing.
        {"Nur Text", ""},
        {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.filter);
        cFileOpenSave d;
        d.setFilter(u(c.filter));
        // A cancel is enough here, since only the text in the request matters and that is kept
        // before the answer.
        answer(QString());
        d.FileShowSave(true);
        ASSERT_FALSE(requests().isEmpty());
        EXPECT_EQ(requests().last().filter, u(c.expected));
    }
}

TEST_F(FileOpenSaveTest, TheDefaultExtensionCompletesOnlyANameWithoutOne)
{
    // Only a dot in the last part of the path counts as an extension: the one in the folder "d.x"
    // does not, and a backslash separates folders as a slash does.
    const struct
    {
        const char *chosen;
        const char *filename;
        const char *title;
    } cases[] = {
        {"/d/sicherung", "/d/sicherung.zip", "sicherung.zip"},
        {"/d.x/sicherung", "/d.x/sicherung.zip", "sicherung.zip"},
        {"/d/sicherung.tar", "/d/sicherung.tar", "sicherung.tar"},
        {"C:\\Daten\\alt", "C:\\Daten\\alt.zip", "alt.zip"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.chosen);
        cFileOpenSave d;
        d.setDefaultExt(u("zip"));
        answer(u(c.chosen));
        EXPECT_TRUE(d.FileShowSave(false));
        EXPECT_EQ(d.Filename(), u(c.filename));
        EXPECT_EQ(d.FileTitle(), u(c.title));
    }
}

TEST_F(FileOpenSaveTest, NamesBeyondTheBufferGiveFalseAndChangeNothing)
{
    // A preset name that does not fit: no dialog at all.
    cFileOpenSave d;
    // One character over the limit: 261 is turned away without a dialog, 260 below still opens
    // one.
    d.setFilename(QString(261, QLatin1Char('a')));
    EXPECT_FALSE(d.FileShowSave(false));
    EXPECT_TRUE(requests().isEmpty());
    d.setFilename(QString(260, QLatin1Char('a')));
    answer(QString());
    EXPECT_FALSE(d.FileShowSave(false));
    EXPECT_EQ(requests().size(), 1);

    // A chosen path that leaves no room for its closing NUL.
    cFileOpenSave e;
    e.setFilename(u("alt.zip"));
    // With the slash this is 260 characters, which leaves no place for the NUL; the 259 characters
    // further down just fit.
    answer(u("/") + QString(259, QLatin1Char('b')));
    EXPECT_FALSE(e.FileShowSave(false));
    EXPECT_EQ(e.Filename(), u("alt.zip"));
    // The title was not set on this object, and the refused path does not fill it.
    EXPECT_TRUE(e.FileTitle().isEmpty());
    answer(u("/") + QString(258, QLatin1Char('b')));
    EXPECT_TRUE(e.FileShowSave(false));
    EXPECT_EQ(e.FileTitle(), QString(258, QLatin1Char('b')));
}

} // namespace
