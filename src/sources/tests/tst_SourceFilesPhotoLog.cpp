// The photo log's texts appended to the source the window shows, on both
// database kinds: only to that source, after a line break, never past the
// column, with no audit row.
#include "tst_frmQuelle.h"

#include <QMetaObject>
#include <QPlainTextEdit>

namespace {

// Calls setFBData on an open source window and checks the two text columns, the controls, the save
// button and the audit count afterwards. Each test writes known texts into source 501 with plain
// SQL and then opens the window, so that it shows them. Source 502 is there as an id the window
// does not show.
class SourceFilesPhotoLog : public SourceWindowTest
{
protected:
    void SetUp() override
    {
        SourceWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        source(501, "Foto 17", 40, 17);
        source(502, "Foto 18", 40, 18);
    }
    // Counts all audit rows for tbQuelle; the test compares the number before and after the call.
    int audits() { return count(u("SELECT COUNT(*) FROM tbProtokoll WHERE ProtTable = 'tbQuelle'")); }
    // Through the meta-object, as the photo log calls it.
    static void callSetFBData(frmQuelle *w, qint32 id, const QString &herkunft,
                              const QString &beschreibung)
    {
        // The method is found by name and parameter types at run time. A renamed method or a
        // changed parameter would still compile, and this check is what reports it.
        ASSERT_TRUE(QMetaObject::invokeMethod(w, "setFBData", Q_ARG(qint32, id),
                                              Q_ARG(QString, herkunft),
                                              Q_ARG(QString, beschreibung)));
    }
};

TEST_P(SourceFilesPhotoLog, TextsAreAppendedToTheShownSourceOnly)
{
    struct Case
    {
        const char *what;
        qint32 id;               // the id the photo log names
        const char *storedH;     // nullptr: Null
        const char *storedB;
        QString passedH;
        QString passedB;
        QString wantH;           // stored afterwards
        QString wantB;
    };
    // A line break goes in only when text is stored: Null and an empty string take the passed text
    // alone, while Museum becomes Museum, CR LF and the new text. The stored 0 counts as text. An
    // empty passed description still adds its line break. The apostrophe in F'2 has to reach the
    // column unchanged.
    const Case cases[] = {
        {"other source", 502, "alt", "Text", u("Fotobucheintrag: F1"), u("neu"), u("alt"),
         u("Text")},
        {"Null stored", 501, nullptr, nullptr, u("Fotobucheintrag: F1"), u("Süd"),
         u("Fotobucheintrag: F1"), u("Süd")},
        {"empty stored", 501, "", "", u("Fotobucheintrag: F1"), u("Süd"),
         u("Fotobucheintrag: F1"), u("Süd")},
        {"stored text", 501, "Museum", "Nordprofil", u("Fotobucheintrag: F'2"), u("Ost"),
         u("Museum\r\nFotobucheintrag: F'2"), u("Nordprofil\r\nOst")},
        {"empty passed description", 501, "0", "Nordprofil", u("F3"), QString(), u("0\r\nF3"),
         u("Nordprofil\r\n")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // LastChange is cleared, so any time stamp set by the call would show in the last check.
        execRaw(u("UPDATE tbQuelle SET Herkunft = %1, Beschreibung = %2, LastChange = NULL "
                  "WHERE QuelleID = 501")
                    .arg(c.storedH ? u("'") + u(c.storedH) + u("'") : u("NULL"))
                    .arg(c.storedB ? u("'") + u(c.storedB) + u("'") : u("NULL")));
        frmQuelle *w = open(true);
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(shownId(w), 501);
        const int before = audits();
        callSetFBData(w, c.id, c.passedH, c.passedB);
        EXPECT_EQ(stored("Herkunft", 501), c.wantH);
        EXPECT_EQ(stored("Beschreibung", 501), c.wantB);
        EXPECT_EQ(stored("Herkunft", 502), QString());
        // The controls show what is stored, with nothing left to save.
        EXPECT_EQ(ctl<QPlainTextEdit>(w, "txtHerkunft")->toPlainText(),
                  QString(c.wantH).replace(u("\r\n"), u("\n")));
        // The text boxes were refilled by the call, and that must not count as an edit by the
        // user.
        EXPECT_FALSE(w->contentChanged);
        EXPECT_FALSE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());
        EXPECT_EQ(audits(), before);
        EXPECT_TRUE(value(u("SELECT LastChange FROM tbQuelle WHERE QuelleID = 501")).isNull());
    }
}

TEST_P(SourceFilesPhotoLog, TooLongOriginLeavesTheSourceAndSaysSo)
{
    const QString stored250 = QString(250, QLatin1Char('x'));
    execRaw(u("UPDATE tbQuelle SET Herkunft = '%1', Beschreibung = 'alt' WHERE QuelleID = 501")
                .arg(stored250));
    frmQuelle *w = open(true);
    ASSERT_NE(w, nullptr);
    const int m = mark();
    script({u("msgbox: OK")});
    // 250 + CR LF + 3 = 255 still fits; one more character does not.
    callSetFBData(w, 501, u("abcd"), u("neu"));
    // The description alone would have fitted, but neither text is stored when one is too long.
    EXPECT_EQ(stored("Herkunft", 501), stored250);
    EXPECT_EQ(stored("Beschreibung", 501), u("alt"));
    const QStringList shown = textsSince(m);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(u("Herkunft"))) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains(u("255"))) << shown[0].toStdString();
    // The refusal leaves the window usable: 250 + 2 + 3 gives exactly 255 and is stored, with no
    // second message.
    callSetFBData(w, 501, u("abc"), u("neu"));
    EXPECT_EQ(stored("Herkunft", 501), stored250 + u("\r\nabc"));
    EXPECT_EQ(stored("Beschreibung", 501), u("alt\r\nneu"));
    EXPECT_EQ(textsSince(m).size(), 1);
}

SEDIMO_DB_BACKENDS(SourceFilesPhotoLog);

} // namespace
