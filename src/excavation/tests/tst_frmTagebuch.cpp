// The excavation diary driven headless on both database kinds: opening on
// the earliest day, its layout, adding a day with times, templates and
// staff, the field checks, the unsaved-changes question, delete with the
// day's attendance, going to a day or an id, and the output dialog.
#include "excavation/ExcavationWindows.h"
#include "excavation/frmTagebuch.h"
#include "excavation/frmTageDruck.h"
#include "search/frmSuchen.h"

#include "core/Module1_cmdline.h"
#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mDBHelper_delprot.h"
#include "core/mHelper.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_status.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/RecordWindowTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// These ids must match the literals 40 and 41 in the SQL of SetUp.
constexpr qint32 Testgrabung = 40;
constexpr qint32 Burgberg = 41;

// Shared setup for the diary tests. A test inserts days with day() and attendance with present(),
// opens the window with openDiary() and works on its controls. mark() remembers a place in the
// message transcript and textsSince() returns what was shown after it, so a test can demand an
// exact number of messages.
class DiaryWindow : public RecordWindowTest
{
protected:
    // Builds two excavations and three staff members, with the user allowed to edit. The diary
    // days themselves are left to each test.
    void SetUp() override
    {
        RecordWindowTest::SetUp();
        // A skip or failure in the base SetUp returns only from there, so it is tested here before
        // the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The templates lie in the database folder; on the server that folder is
        // otherwise the working folder, which tests running side by side share.
        Module1::setDbFolder(dataDir() + QLatin1Char('/'));
        Excavation::registerWindows();
        // Grants the right needed for adding and changing days. Tests of the read-only window call
        // rights(1, {}) to take it away again.
        rights(1, {8});
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (40, 'Testgrabung'), "
                  "(41, 'Burgberg')"));
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr) VALUES "
                  "(501, 'Grabungsleiter', 40), (502, 'Helfer', 40)"));
        execRaw(u("INSERT INTO tbMitarbeiter (MitarbeiterID, MAVorname, MANachname, MAStatus) "
                  "VALUES (61, 'Anna', 'Ast', 502), (62, 'Bernd', 'Berg', 501), "
                  "(63, 'Carl', 'Cramer', 502)"));
        // Person 63 belongs to the other excavation and must not turn up in the staff list of
        // excavation 40.
        execRaw(u("INSERT INTO tbMitarbeiterZuordnung (MAID, AsgID) VALUES (61, 40), (62, 40), "
                  "(63, 41)"));
        // The diary shows the days of the current excavation, so this has to be set before the
        // window opens.
        Navigation::setAktAsgID(Testgrabung);
    }

    // Inserts a day directly, bypassing the window and its checks. Times are stored on the zero
    // day 1899-12-30, so only their time part carries meaning.
    void day(qint32 id, qint32 asg, const char *date, const char *begin = "1899-12-30 07:30:00")
    {
        execRaw(u("INSERT INTO tbTagebuch (TagebuchID, TagebuchAsg, TagebuchDatum, TagebuchBeginn, "
                  "TagebuchEnde, TagebuchWetter) VALUES (%1, %2, '%3 00:00:00', '%4', "
                  "'1899-12-30 16:15:00', 'sonnig')")
                    .arg(id)
                    .arg(asg)
                    .arg(QLatin1String(date), QLatin1String(begin)));
    }
    // Five days of the excavation, stored out of date order, and one of
    // another excavation.
    void fiveDays()
    {
        // By date the ids run 92, 93, 91, 95, 94. Because that differs from the id order, a test
        // can tell whether the window really sorts by date.
        day(91, Testgrabung, "2024-05-03");
        day(92, Testgrabung, "2024-05-01");
        day(93, Testgrabung, "2024-05-02");
        day(94, Testgrabung, "2024-05-31");
        day(95, Testgrabung, "2024-05-04");
        day(96, Burgberg, "2024-05-01");
    }
    // Records a person as present on a day. The default leaves the mark empty; "K" sets it.
    void present(qint32 entry, qint32 person, const char *krank = "")
    {
        execRaw(u("INSERT INTO tbTagebuchMAZuordnung (TagebuchID, MAID, Krank, Urlaub) VALUES "
                  "(%1, %2, '%3', '')")
                    .arg(entry)
                    .arg(person)
                    .arg(QLatin1String(krank)));
    }
    // Yields null if document 29 did not open or is of another type, so callers assert on the
    // result first.
    frmTagebuch *openDiary()
    {
        return qobject_cast<frmTagebuch *>(openDocument(29));
    }
    QPushButton *button(QWidget *w, const char *name) { return ctl<QPushButton>(w, name); }
    QString shownDate(QWidget *w) { return ctl(w, "txtDatEingabe")->text(); }
    // The list row of a staff member.
    QTreeWidgetItem *staffRow(QWidget *w, qint32 person)
    {
        auto *list = ctl<ListView>(w, "LVMitarbeiter");
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(0).trimmed() == QString::number(person))
                return list->topLevelItem(i);
        return nullptr;
    }
    // A click into a cell of the staff list as the user makes it.
    void clickCell(QWidget *w, qint32 person, int column)
    {
        auto *list = ctl<ListView>(w, "LVMitarbeiter");
        QTreeWidgetItem *item = staffRow(w, person);
        // Ends this helper only; the calling test continues and reports its own failed
        // expectations.
        ASSERT_NE(item, nullptr);
        const QRect row = list->visualItemRect(item);
        // Takes x from the header, three pixels inside the column, and y from the middle of the
        // row. Both are viewport coordinates, which is why the click below goes to the viewport
        // and not to the list itself.
        const int x = list->header()->sectionViewportPosition(column) + 3;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(x, row.center().y()));
    }
    QDateTime stored(const QString &sql) { return value(sql).toDateTime(); }
    // Takes raw bytes so that a test can fix both the encoding and the line ends of the template.
    void writeTemplate(const char *name, const QByteArray &bytes)
    {
        // On the server the database folder holds only such files.
        QDir().mkpath(Module1::dbFolder());
        // The folder was set with a trailing slash in SetUp, so the name can be appended directly.
        QFile f(Module1::dbFolder() + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A template left in the folder would prefill the next new day. Removing a file that was never
    // written does no harm.
    void TearDown() override
    {
        for (const char *name : {"TGBArbeitenVlg.txt", "TGBBemerkungenVlg.txt"})
            QFile::remove(Module1::dbFolder() + QLatin1String(name));
        RecordWindowTest::TearDown();
    }
};

TEST_P(DiaryWindow, OpensOnTheEarliestDayOfTheExcavationWithItsCount)
{
    fiveDays();
    // Person 62 is the second by surname, so the tick and the mark are expected in row 1 and not
    // in row 0.
    present(92, 62, "K");
    frmTagebuch *w = openDiary();
    ASSERT_NE(w, nullptr);
    // Day 92 has the earliest date, although 91 was stored first and has the lowest id.
    EXPECT_EQ(shownDate(w), u("01.05.2024"));
    EXPECT_EQ(ctl(w, "txtABeginn")->text(), u("7:30"));
    EXPECT_EQ(ctl(w, "txtAEnde")->text(), u("16:15"));
    EXPECT_EQ(ctl<QPlainTextEdit>(w, "txtWetter")->toPlainText(), u("sonnig"));
    EXPECT_EQ(ctl<QLabel>(w, "LabelAusgrabung")->text(), u("Testgrabung - Tagebuch"));
    // Five and not six: day 96 belongs to the other excavation.
    EXPECT_EQ(Navigation::statusText(2), u("Anzahl Datensätze: 5    Aktueller Datensatz Nr: 1"));
    // Staff of the excavation only, surname order; the day's attendance ticked.
    auto *list = ctl<ListView>(w, "LVMitarbeiter");
    // Two of the three staff members; the third is assigned elsewhere.
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(2), u("Ast"));
    EXPECT_EQ(list->topLevelItem(1)->checkState(0), Qt::Checked);
    EXPECT_EQ(list->topLevelItem(1)->text(4), u("K"));
    EXPECT_EQ(list->topLevelItem(0)->checkState(0), Qt::Unchecked);
    // Filling the fields from the record must not count as an edit, otherwise merely paging would
    // bring up the question about unsaved changes.
    EXPECT_FALSE(w->contentChanged);
    EXPECT_FALSE(button(w, "btnSpeichern")->isEnabled());
    // "suchen" opens the simple search on the diary.
    button(w, "btnSearch")->click();
    ASSERT_NE(frmSuchen::openInstance(), nullptr);
    EXPECT_EQ(frmSuchen::openInstance()->kind(), u("Tagebuch"));
    // The search window is separate from the diary and would otherwise outlive this test.
    delete frmSuchen::openInstance();
    expectCaptionsFit(w);
}

// Checks the layout arithmetic alone. moveControls computes from its arguments and returns
// rectangles, so neither a window nor a database is needed.
TEST(DiaryLayout, MovesTheFramesAndFieldsWithTheWindowSize)
{
    const frmTagebuch::Layout d = frmTagebuch::designLayout();
    // Between the two rows only the margin differs. A margin of 80 takes 80 off the widths, for
    // example 18930 to 18850 and 10620 to 10540, while tops and heights stay the same.
    const struct
    {
        int margin;
        int frame3Top, frame3Width, frame2Width, frame2Height, arbeitenW, arbeitenH, bemTop,
            bemHeight, alleTop;
    } cases[] = {
        {0, 10645, 18930, 10620, 9760, 10140, 8680, 3695, 2705, 3350},
        {80, 10645, 18850, 10540, 9760, 10060, 8680, 3695, 2705, 3350},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.margin);
        const frmTagebuch::Layout r = frmTagebuch::moveControls(1280 * 15, 801 * 15, c.margin, d);
        EXPECT_EQ(r.Frame3.top(), c.frame3Top);
        EXPECT_EQ(r.Frame3.width(), c.frame3Width);
        // Frame1 and Frame3 share one width.
        EXPECT_EQ(r.Frame1.width(), c.frame3Width);
        EXPECT_EQ(r.Frame2.width(), c.frame2Width);
        EXPECT_EQ(r.Frame2.height(), c.frame2Height);
        EXPECT_EQ(r.txtArbeiten.size(), QSize(c.arbeitenW, c.arbeitenH));
        EXPECT_EQ(r.txtBemerkungen.top(), c.bemTop);
        EXPECT_EQ(r.txtBemerkungen.height(), c.bemHeight);
        EXPECT_EQ(r.txtWetter.top(), c.bemTop);
        EXPECT_EQ(r.btnAlleMA.top(), c.alleTop);
        // The heights from here on, and the distance below, are the same for both margins.
        EXPECT_EQ(r.LVMitarbeiter.height(), 2840);
        EXPECT_EQ(r.txtBesucher.height(), 2840);
        // The label keeps a distance of 270 above its field: with a field top of 3695 it sits at
        // 3425.
        EXPECT_EQ(r.Label12.top(), c.bemTop - 270);
        EXPECT_EQ(r.Frame5.height(), 6640);
    }
}

TEST_P(DiaryWindow, ASmallOrMinimisedWindowKeepsItsLayout)
{
    fiveDays();
    frmTagebuch *w = openDiary();
    ASSERT_NE(w, nullptr);
    auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    ASSERT_NE(sub, nullptr);
    // A maximised subwindow could not take the sizes set below.
    sub->showNormal();
    sub->resize(1300, 860);
    flush();
    // The reference is read after the flush, when the resize has been handled; read earlier, it
    // could still be the old geometry.
    const QRect before = ctl<QPlainTextEdit>(w, "txtArbeiten")->geometry();
    sub->resize(1000, 650);
    flush();
    // At this smaller size the fields keep their places instead of shrinking with the window.
    EXPECT_EQ(ctl<QPlainTextEdit>(w, "txtArbeiten")->geometry(), before);
    sub->showMinimized();
    flush();
    EXPECT_EQ(ctl<QPlainTextEdit>(w, "txtArbeiten")->geometry(), before);
}

// Follows one new day from the click on btnAdd to the stored rows, covering the values carried
// over from the previous day, the template text, the staff ticks and the position in the list
// afterwards.
TEST_P(DiaryWindow, AddStoresTheTypedTimesTemplatesStaffAndAuditRow)
{
    fiveDays();
    // The literal is split after \xe4 because a hex escape takes in all following hex digits, and
    // the "c" of "che" is one. The byte is the single-byte code of "ä", so the test also covers
    // decoding a file that is not UTF-8.
    writeTemplate("TGBArbeitenVlg.txt", QByteArray("Fl\xe4" "che geputzt\r\nProfil gezeichnet"));
    frmTagebuch *w = openDiary();
    ASSERT_NE(w, nullptr);
    button(w, "btnAdd")->click();
    ASSERT_TRUE(w->UpdateModus);
    EXPECT_EQ(button(w, "btnAdd")->text(), u("Cancel"));
    EXPECT_FALSE(button(w, "btnFinden")->isEnabled());
    EXPECT_EQ(ctl(w, "txtABeginn")->text(), u("7:30")) << "a new day keeps the times";
    // The date is the one entry that must not be carried over, since it identifies the new day.
    EXPECT_EQ(shownDate(w), QString());
    // The text field reports line breaks as a bare newline, though the file has carriage returns
    // as well. They are expected again in the stored text further down.
    EXPECT_EQ(ctl<QPlainTextEdit>(w, "txtArbeiten")->toPlainText(),
              u("Fläche geputzt\nProfil gezeichnet"));
    // No file was written for the remarks, so that field starts empty.
    EXPECT_EQ(ctl<QPlainTextEdit>(w, "txtBemerkungen")->toPlainText(), QString());

    ctl(w, "txtDatEingabe")->setText(u("06.05.2024"));
    ctl(w, "txtMittBeginn")->setText(u("12:00"));
    staffRow(w, 61)->setCheckState(0, Qt::Checked);
    staffRow(w, 62)->setCheckState(0, Qt::Checked);
    EXPECT_FALSE(w->contentChanged) << "typing and ticking while adding marks nothing";
    // Column 4 holds the mark. A click sets it only on a ticked row, so the tick above has to come
    // first.
    clickCell(w, 62, 4);
    EXPECT_EQ(staffRow(w, 62)->text(4), u("K"));
    // Taken just before saving, so the next check proves that the save itself shows no message.
    const int m = mark();
    button(w, "btnAktualisieren")->click();
    EXPECT_EQ(textsSince(m), QStringList());
    EXPECT_FALSE(w->UpdateModus);

    // The new id is assigned by the save, so it is found by excluding the five known days of this
    // excavation.
    const qint32 id = value(u("SELECT TagebuchID FROM tbTagebuch WHERE TagebuchAsg = 40 AND "
                              "TagebuchID NOT IN (91, 92, 93, 94, 95)"))
                          .toInt();
    // A query without a result converts to 0, and the later checks would then look at no row.
    ASSERT_NE(id, 0);
    const QString where = u(" FROM tbTagebuch WHERE TagebuchID = %1").arg(id);
    EXPECT_EQ(stored(u("SELECT TagebuchDatum") + where).date(), QDate(2024, 5, 6));
    // The start time was not typed: it is the 7:30 carried over from the day shown before.
    EXPECT_EQ(stored(u("SELECT TagebuchBeginn") + where),
              QDateTime(QDate(1899, 12, 30), QTime(7, 30)));
    EXPECT_EQ(stored(u("SELECT TagebuchMPauseAnfang") + where),
              QDateTime(QDate(1899, 12, 30), QTime(12, 0)));
    EXPECT_EQ(stored(u("SELECT TagebuchMPauseEnde") + where).time(), QTime(0, 0))
        << "an empty time field stores 0";
    EXPECT_EQ(value(u("SELECT TagebuchArbeiten") + where).toString(),
              u("Fläche geputzt\r\nProfil gezeichnet"));
    EXPECT_EQ(value(u("SELECT TagebuchBemerkungen") + where).toString(), QString());
    // A null value also converts to an empty string, so the check above cannot tell the two apart.
    // The empty remarks must be stored as an empty text.
    EXPECT_FALSE(value(u("SELECT TagebuchBemerkungen") + where).isNull());
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbTagebuchMAZuordnung WHERE TagebuchID = %1").arg(id)),
              2);
    // The mark has to arrive with the right person; the count of two above would not show that.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbTagebuchMAZuordnung WHERE TagebuchID = %1 AND "
                      "MAID = 62 AND Krank = 'K'")
                        .arg(id)),
              1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'angelegt' AND "
                      "Bezeichnung = '06.05.2024'")),
              1);
    EXPECT_EQ(shownDate(w), u("06.05.2024"));
    // The day of 6 May sorts after 4 May and before 31 May, so it is record 5 of 6 and not the
    // last.
    EXPECT_EQ(Navigation::statusText(2), u("Anzahl Datensätze: 6    Aktueller Datensatz Nr: 5"));
    EXPECT_TRUE(button(w, "btnFinden")->isEnabled());
}

// The new day, its audit row and its ticked staff are one transaction: a
// refused audit or attendance row stores none of them and the day stays
// pending with its ticks; the next OK stores each once.
TEST_P(DiaryWindow, OkIsTheButtonAtItsPlaceWhileADayIsAddedAndSpeichernOtherwise)
{
    fiveDays();
    frmTagebuch *w = openDiary();
    ASSERT_NE(w, nullptr);
    // What a click at the centre of the shared place reaches.
    const auto atPlace = [&]() -> QString {
        // childAt finds the visible child at a point and passes over hidden ones. It therefore
        // shows which of the two buttons sharing the place would really receive the click.
        QPushButton *ok = button(w, "btnAktualisieren");
        QWidget *bar = ok->parentWidget();
        QWidget *hit = bar->childAt(button(w, "btnSpeichern")->geometry().center());
        return hit ? hit->objectName() : QString();
    };
    EXPECT_EQ(atPlace(), u("btnSpeichern"));
    button(w, "btnAdd")->click();
    ASSERT_TRUE(w->UpdateModus);
    EXPECT_EQ(atPlace(), u("btnAktualisieren"));
    // Equal geometry makes the two buttons swap in place when the mode changes.
    EXPECT_EQ(button(w, "btnAktualisieren")->geometry(), button(w, "btnSpeichern")->geometry());
    // While a day is being added, this button cancels.
    button(w, "btnAdd")->click();
    EXPECT_EQ(atPlace(), u("btnSpeichern"));
}

// Provokes a failure at a later insert of the save. Each case first expects that nothing was
// stored and the input is still there, then lets the insert pass and expects the same input to be
// stored once.
TEST_P(DiaryWindow, ADayWhoseAuditOrAttendanceRowIsRefusedStoresNoneOfItsRowsAndStaysPending)
{
    fiveDays();
    frmTagebuch *w = openDiary();
    ASSERT_NE(w, nullptr);
    // The dates differ because the first case does store its day in the end, and the audit row is
    // later looked up by that date.
    const struct
    {
        const char *refused;
        const char *date;
    } cases[] = {{"tbProtokoll", "07.05.2024"}, {"tbTagebuchMAZuordnung", "08.05.2024"}};
    const QString days = u("SELECT COUNT(*) FROM tbTagebuch");
    const QString attendance = u("SELECT COUNT(*) FROM tbTagebuchMAZuordnung");
    const QString added = u("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'angelegt'");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.refused);
        // Counted anew in each round, since the round before has added a day with its attendance.
        const int daysBefore = count(days);
        const int attendanceBefore = count(attendance);
        const int addedBefore = count(added);
        button(w, "btnAdd")->click();
        ASSERT_TRUE(w->UpdateModus);
        ctl(w, "txtDatEingabe")->setText(u(c.date));
        staffRow(w, 61)->setCheckState(0, Qt::Checked);
        staffRow(w, 62)->setCheckState(0, Qt::Checked);
        // From here the database rejects inserts into the named table until allowInserts is
        // called.
        refuseInserts(c.refused);
        const int m = mark();
        // The answer to the error message has to wait in the queue before the click that causes
        // it.
        dialogs().addScript({u("error: 2")});
        button(w, "btnAktualisieren")->click();
        EXPECT_EQ(textsSince(m).size(), 1) << "one error message";
        EXPECT_TRUE(w->UpdateModus);
        EXPECT_EQ(button(w, "btnAdd")->text(), u("Cancel"));
        EXPECT_EQ(count(days), daysBefore);
        EXPECT_EQ(count(attendance), attendanceBefore);
        EXPECT_EQ(count(added), addedBefore);
        // The typed date has to survive the failure; otherwise the second OK below would not store
        // the same day.
        EXPECT_EQ(shownDate(w), u(c.date));
        EXPECT_EQ(staffRow(w, 61)->checkState(0), Qt::Checked) << "the ticks stay";

        allowInserts(c.refused);
        // Nothing is typed or ticked again: the pending day itself has to be complete enough to
        // save.
        button(w, "btnAktualisieren")->click();
        // Counted from the same mark as before, so 1 means the successful save was silent.
        EXPECT_EQ(textsSince(m).size(), 1) << "no further message";
        EXPECT_FALSE(w->UpdateModus);
        EXPECT_EQ(count(days), daysBefore + 1);
        EXPECT_EQ(count(added), addedBefore + 1);
        // Taking the id from the audit row proves, with the next check, that the row points to a
        // day that exists.
        const qint32 id = value(u("SELECT ID FROM tbProtokoll WHERE Vorgang = 'angelegt' AND "
                                  "Bezeichnung = '%1'")
                                    .arg(u(c.date)))
                              .toInt();
        ASSERT_NE(id, 0);
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbTagebuch WHERE TagebuchID = %1").arg(id)), 1);
        EXPECT_EQ(
            count(u("SELECT COUNT(*) FROM tbTagebuchMAZuordnung WHERE TagebuchID = %1").arg(id)),
            2);
        // Together with the count for the day, this shows that the failed attempt left no
        // attendance under another id.
        EXPECT_EQ(count(attendance), attendanceBefore + 2);
    }
}

TEST_P(DiaryWindow, WithoutExcavationNoEntryIsBegunAndTheEmptyWindowCloses)
{
    fiveDays();
    // Comes after the days are inserted, so the message is due to the missing excavation and not
    // to an empty diary.
    Navigation::setAktAsgID(0);
    // The message appears while the window opens, so its answer must be queued first.
    script({u("msgbox: OK")});
    const int m = mark();
    // The window may be gone after the flush.
    QPointer<QWidget> w = openDocument(29);
    flush();
    EXPECT_EQ(textsSince(m), QStringList{u("Es ist keine Ausgrabung ausgewählt.")});
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbTagebuch")), 6);
    // Closing may destroy the window or just hide it; both count as closed.
    EXPECT_TRUE(w.isNull() || !w->isVisible());
}

TEST_P(DiaryWindow, AnEmptyDiaryBeginsAnEntryOrClosesWithoutTheRight)
{
    {
        // No day was inserted, so the window begins a new entry by itself.
        frmTagebuch *w = openDiary();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->UpdateModus);
        // isVisibleTo judges the button relative to the diary window, whatever the state of the
        // windows around it.
        EXPECT_TRUE(button(w, "btnAktualisieren")->isVisibleTo(w));
        // Cancelling the automatic add leaves nothing: the window closes.
        QPointer<QWidget> alive(w);
        button(w, "btnAdd")->click();
        flush();
        EXPECT_TRUE(alive.isNull() || !alive->isVisible());
    }
    // Without the right no entry can be begun, so the same empty diary now ends in a message.
    rights(1, {});
    script({u("msgbox: OK")});
    const int m = mark();
    openDocument(29);
    flush();
    ASSERT_EQ(textsSince(m).size(), 1);
    EXPECT_TRUE(textsSince(m).value(0).startsWith(u("Es ist kein Datensatz vorhanden")));
}

// Both functions work on the text in place: "830" becomes "8:30" and "01052024" becomes
// "01.05.2024". A refused text comes back unchanged, so the user can correct it.
TEST(DiaryFields, TimeAndDateTextsAreExpandedAndChecked)
{
    // An empty text is accepted in both kinds of field. "0" is refused as a time, and a date or
    // time in the field of the other kind is refused too. "1.5.2024" is accepted without being
    // padded; 31 February is not a date.
    const struct
    {
        const char *typed;
        bool time;
        const char *shown;
        bool accepted;
    } cases[] = {
        {"830", true, "8:30", true},         {"1745", true, "17:45", true},
        {"", true, "", true},                {"0", true, "0", false},
        {"01.05.2024", true, "01.05.2024", false},
        {"01052024", false, "01.05.2024", true}, {"1.5.2024", false, "1.5.2024", true},
        {"31.02.2024", false, "31.02.2024", false}, {"", false, "", true},
        {"8:30", false, "8:30", false},
    };
    for (const auto &c : cases) {
        // Starts from a std::string, because two plain character pointers cannot be joined with a
        // plus.
        SCOPED_TRACE(std::string(c.typed) + (c.time ? " time" : " date"));
        QString text = QString::fromUtf8(c.typed);
        const bool ok = c.time ? frmTagebuch::acceptTime(text) : frmTagebuch::acceptDate(text);
        EXPECT_EQ(ok, c.accepted);
        EXPECT_EQ(text, QString::fromUtf8(c.shown));
    }
}

// The check runs when the field loses the focus. This covers both ways out of the field, moving to
// another one and pressing OK, and expects one message in total.
TEST_P(DiaryWindow, ARefusedTimeKeepsTheFocusAndOkThenStoresNothing)
{
    fiveDays();
    frmTagebuch *w = openDiary();
    ASSERT_NE(w, nullptr);
    // Focus changes reach a widget only in an active window, and the check depends on them.
    w->activateWindow();
    button(w, "btnAdd")->click();
    ASSERT_TRUE(w->UpdateModus);
    ctl(w, "txtDatEingabe")->setText(u("08.05.2024"));
    QLineEdit *begin = ctl(w, "txtABeginn");
    begin->setFocus();
    begin->setText(u("0"));
    // Answers the message that moving the focus brings up below.
    script({u("msgbox: OK")});
    const int m = mark();
    ctl(w, "txtAEnde")->setFocus();
    EXPECT_EQ(textsSince(m), QStringList{u("Bitte eine gültige Uhrzeit angeben!")});
    EXPECT_EQ(titleAt(m), u("Hinweis"));
    // OK must not save past the refused time, nor repeat the message already shown.
    button(w, "btnAktualisieren")->click();
    flush();
    EXPECT_TRUE(w->UpdateModus);
    EXPECT_EQ(textsSince(m).size(), 1) << "one message only";
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbTagebuch")), 6);
    // The focus is back in the refused field, ready for the correction.
    EXPECT_EQ(QApplication::focusWidget(), begin);
    // Corrected, the same OK stores the day.
    begin->setText(u("745"));
    button(w, "btnAktualisieren")->click();
    EXPECT_FALSE(w->UpdateModus);
    // The date is compared as it is held by each kind: with a time part on kind 0, as a plain date
    // on the server.
    EXPECT_EQ(stored(u("SELECT TagebuchBeginn FROM tbTagebuch WHERE TagebuchDatum = ") +
                     (kind() == 0 ? u("'2024-05-08 00:00:00'") : u("'2024-05-08'")))
                  .time(),
              QTime(7, 45));
}

// "1.5.2024" is the same day as the stored 01.05.2024, but retyping it already counts as a changed
// date. Answering "Abbrechen" abandons the save and reloads the record, which also drops the
// edited weather.
TEST_P(DiaryWindow, ARetypedDateAsksAndCancelShowsTheStoredEntryAgain)
{
    fiveDays();
    frmTagebuch *w = openDiary();
    ASSERT_NE(w, nullptr);
    ctl<QPlainTextEdit>(w, "txtWetter")->setPlainText(u("Regen"));
    ctl(w, "txtDatEingabe")->setText(u("1.5.2024"));
    EXPECT_TRUE(w->contentChanged);
    script({u("msgbox: Abbrechen")});
    const int m = mark();
    button(w, "btnSpeichern")->click();
    ASSERT_EQ(textsSince(m).size(), 1);
    EXPECT_EQ(titleAt(m), u("Änderung Datum"));
    EXPECT_EQ(textsSince(m).value(0),
              u("Sie haben das Datum geändert.\r\nWenn Sie das beabsichtigen, klicken Sie auf "
                "'OK', wenn Sie einen neuen \r\nDatensatz anlegen wollen, klicken Sie auf "
                "'Abbrechen' und klicken Sie auf \r\ndie Schaltfläche 'neuen Datensatz anlegen'"));
    // The padded form shows that the field was filled again from the record.
    EXPECT_EQ(shownDate(w), u("01.05.2024"));
    EXPECT_EQ(ctl<QPlainTextEdit>(w, "txtWetter")->toPlainText(), u("sonnig"));
    EXPECT_FALSE(w->contentChanged);
    // The edit was lost in the window and never reached the table.
    EXPECT_EQ(value(u("SELECT TagebuchWetter FROM tbTagebuch WHERE TagebuchID = 92")).toString(),
              u("sonnig"));
}

TEST_P(DiaryWindow, AnEmptyDateStoresTodayAfterTheHintAndAZeroTextStoresEmpty)
{
    fiveDays();
    frmTagebuch *w = openDiary();
    ASSERT_NE(w, nullptr);
    // "0" in the date field is treated like an empty one: it brings up the hint and not an error.
    ctl(w, "txtDatEingabe")->setText(u("0"));
    // A text of zeros counts as empty here, so nothing is stored for it.
    ctl<QPlainTextEdit>(w, "txtBesucher")->setPlainText(u("00"));
    // Midnight is the stored form of an empty time, which is why this value disappears when the
    // record is shown again.
    ctl(w, "txtAEnde")->setText(u("0:00"));
    script({u("msgbox: OK")});
    const int m = mark();
    button(w, "btnSpeichern")->click();
    EXPECT_EQ(textsSince(m), QStringList{u("Da Sie kein Datum eingegeben haben, wird das "
                                           "heutige \r\nDatum eingetragen.")});
    EXPECT_EQ(titleAt(m), u("Hinweis"));
    EXPECT_EQ(stored(u("SELECT TagebuchDatum FROM tbTagebuch WHERE TagebuchID = 92")).date(),
              QDate::currentDate());
    EXPECT_EQ(value(u("SELECT TagebuchBesucher FROM tbTagebuch WHERE TagebuchID = 92")).toString(),
              QString());
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'geändert'")), 1);
    // Fills the fields from the record again, so the next check sees the stored value and not the
    // typed one.
    w->showRecord();
    EXPECT_EQ(ctl(w, "txtAEnde")->text(), QString()) << "midnight reads back empty";
}

TEST_P(DiaryWindow, AnOverlongTextIsCutWithTheGuardOnAndStoredWholeWithItOff)
{
    fiveDays();
    frmTagebuch *w = openDiary();
    ASSERT_NE(w, nullptr);
    // The guard is a process-wide setting and is put back at the end.
    const bool old = mHelper::modOracle();
    // The text has 4001 characters, one above the limit. With the guard on it is cut to 4000 and
    // two messages appear; with it off all 4001 are stored silently.
    const struct
    {
        bool guard;
        int messages;
        int stored;
    } cases[] = {{true, 2, 4000}, {false, 0, 4001}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.guard);
        mHelper::setModOracle(c.guard);
        // Queues one answer per expected message, so none is left over for the next round.
        for (int i = 0; i < c.messages; ++i)
            script({u("msgbox: OK")});
        const int m = mark();
        ctl<QPlainTextEdit>(w, "txtArbeiten")->setPlainText(QString(4001, QLatin1Char('x')));
        button(w, "btnSpeichern")->click();
        EXPECT_EQ(textsSince(m).size(), c.messages);
        EXPECT_EQ(value(u("SELECT TagebuchArbeiten FROM tbTagebuch WHERE TagebuchID = 92"))
                      .toString()
                      .size(),
                  c.stored);
    }
    mHelper::setModOracle(old);
}

TEST_P(DiaryWindow, AStoredEntryKeepsItsExcavationAndTheStaffHeaderFlipsTheOrder)
{
    fiveDays();
    frmTagebuch *w = openDiary();
    ASSERT_NE(w, nullptr);
    // Changes the current excavation while a day of the other one is open. Saving must not move
    // the day there.
    Navigation::setAktAsgID(Burgberg);
    ctl<QPlainTextEdit>(w, "txtWetter")->setPlainText(u("Hagel"));
    button(w, "btnSpeichern")->click();
    // count() reads a single integer, so it serves here to fetch the excavation id itself.
    EXPECT_EQ(count(u("SELECT TagebuchAsg FROM tbTagebuch WHERE TagebuchID = 92")), Testgrabung);
    Navigation::setAktAsgID(Testgrabung);

    auto *list = ctl<ListView>(w, "LVMitarbeiter");
    const char *firstAfterClick[] = {"Ast", "Berg"};
    // The list starts in surname order. The first click keeps "Ast" on top and the second reverses
    // the order, bringing up "Berg".
    for (const char *first : firstAfterClick) {
        // Sends the header's own signal, which spares the test from finding the header's position
        // on screen.
        emit list->header()->sectionClicked(2);
        EXPECT_EQ(list->topLevelItem(0)->text(2), u(first));
    }
    // A refill for the next day keeps the order.
    button(w, "btnVor")->click();
    EXPECT_EQ(list->topLevelItem(0)->text(2), u("Berg"));
}

// Covers both answers in a row: "Nein" on the first day and "Ja" on the second. Either way the
// window moves on; the answer decides only about storing.
TEST_P(DiaryWindow, PagingWithEditsAsksAndNoMovesOnWithoutStoring)
{
    fiveDays();
    frmTagebuch *w = openDiary();
    ASSERT_NE(w, nullptr);
    ctl<QPlainTextEdit>(w, "txtWetter")->setPlainText(u("Regen"));
    script({u("msgbox: Nein")});
    const int m = mark();
    // Leaves day 92 for 93, the next by date.
    button(w, "btnVor")->click();
    EXPECT_EQ(textsSince(m),
              QStringList{u("Sie haben den Datensatz geändert, aber nicht gespeichert.\r\n"
                            "Drücken Sie Ja, um zu speichern.\r\n"
                            "Drücken Sie Nein, um die Änderungen zu verwerfen.")});
    EXPECT_EQ(titleAt(m), u("Tagebuch"));
    EXPECT_EQ(shownDate(w), u("02.05.2024"));
    EXPECT_EQ(value(u("SELECT TagebuchWetter FROM tbTagebuch WHERE TagebuchID = 92")).toString(),
              u("sonnig"));
    // Yes stores the edits of the next day with its staff, then moves on.
    ctl<QPlainTextEdit>(w, "txtWetter")->setPlainText(u("Sturm"));
    staffRow(w, 61)->setCheckState(0, Qt::Checked);
    script({u("msgbox: Ja")});
    // Now leaves day 93, so the row to check is that one and the day shown next is 91.
    button(w, "btnVor")->click();
    EXPECT_EQ(shownDate(w), u("03.05.2024"));
    EXPECT_EQ(value(u("SELECT TagebuchWetter FROM tbTagebuch WHERE TagebuchID = 93")).toString(),
              u("Sturm"));
    // A tick is stored along with the fields when the question is answered with "Ja".
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbTagebuchMAZuordnung WHERE TagebuchID = 93")), 1);
}

TEST_P(DiaryWindow, DeleteKeepsThePositionAndTakesTheDaysAttendance)
{
    // The cases build on each other. Two steps lead to 3 May; deleting it shows 4 May, with 4 days
    // left. Three steps then lead to 31 May, the last one; deleting that falls back to 4 May, with
    // 3 left. One step leads to 2 May, which "Nein" keeps.
    const struct
    {
        const char *name;
        int moves; // steps forward before the delete
        const char *answer;
        int countAfter;
        const char *shownAfter;
    } cases[] = {
        {"middle", 2, "Ja", 4, "04.05.2024"},
        {"last", 3, "Ja", 3, "04.05.2024"},
        {"no", 1, "Nein", 3, "02.05.2024"},
    };
    fiveDays();
    present(91, 61);
    present(91, 62, "K");
    present(93, 61);
    frmTagebuch *w = openDiary();
    ASSERT_NE(w, nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case counts its steps from the first day, wherever the one before ended.
        button(w, "btnAnfang")->click();
        for (int i = 0; i < c.moves; ++i)
            button(w, "btnVor")->click();
        // Read before the click, because afterwards the window stands on another record.
        const qint32 id = w->rs.field(0).toLong();
        script({u("msgbox: ") + u(c.answer)});
        const int m = mark();
        button(w, "btnDelete")->click();
        EXPECT_EQ(textsSince(m).value(0), u("Möchten Sie diesen Tagebucheintrag löschen?"));
        EXPECT_EQ(w->ID_Rs.recordCount(), c.countAfter);
        EXPECT_EQ(shownDate(w), u(c.shownAfter));
        const bool deleted = QLatin1String(c.answer) == QLatin1String("Ja");
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbTagebuch WHERE TagebuchID = %1").arg(id)),
                  deleted ? 0 : 1);
        if (deleted) {
            EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbTagebuchMAZuordnung WHERE TagebuchID = %1")
                                .arg(id)),
                      0);
        }
    }
    // This attendance belongs to the day that was kept, so the deletions were limited to their own
    // days.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbTagebuchMAZuordnung WHERE TagebuchID = 93")), 1);
}

// The day, its attendance and their log rows are deleted together: a
// refused log row deletes none of them, with one error message.
TEST_P(DiaryWindow, ADeletionWhoseLogRowIsRefusedKeepsTheDayAndItsAttendance)
{
    // Restores both settings in its destructor, so they are put back even when a failed ASSERT
    // leaves the test early.
    struct Restore
    {
        bool extended = Module1::isExtendedMode();
        int protocolKind = mDBHelper::deleteProtocolKind();
        ~Restore()
        {
            Module1::setIsExtendedMode(extended);
            mDBHelper::setDeleteProtocolKind(protocolKind);
        }
    } restore;
    // Both settings are needed for the deletion to write its log; without a log row there would be
    // nothing to refuse.
    Module1::setIsExtendedMode(true);
    mDBHelper::setDeleteProtocolKind(kind());
    fiveDays();
    present(92, 61);
    present(92, 62, "K");
    frmTagebuch *w = openDiary();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(shownDate(w), u("01.05.2024"));
    refuseInserts("tbStratDelProt");
    const int m = mark();
    // The first answer confirms the deletion, the second acknowledges the error that follows.
    script({u("msgbox: Ja"), u("error: 2")});
    button(w, "btnDelete")->click();
    EXPECT_EQ(kindsSince(m).count(u("error")), 1) << "one error message";
    // An answer left in the queue would mean that an expected message never appeared.
    EXPECT_TRUE(dialogs().remaining().isEmpty());
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbTagebuch WHERE TagebuchID = 92")), 1);
    // The log row concerns the deletion, yet its refusal has to bring the attendance back as well.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbTagebuchMAZuordnung WHERE TagebuchID = 92")), 2);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbStratDelProt")), 0);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'gelöscht'")), 0);
    allowInserts("tbStratDelProt");
}

// With no day left there is nothing to show, so the window closes instead of beginning a new
// entry.
TEST_P(DiaryWindow, DeletingTheOnlyEntryClosesTheWindow)
{
    day(92, Testgrabung, "2024-05-01");
    present(92, 61);
    frmTagebuch *w = openDiary();
    ASSERT_NE(w, nullptr);
    QPointer<QWidget> alive(w);
    script({u("msgbox: Ja")});
    button(w, "btnDelete")->click();
    flush();
    EXPECT_TRUE(alive.isNull() || !alive->isVisible());
    // No filter is needed, since one attendance row was all that was stored.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbTagebuchMAZuordnung")), 0);
}

TEST_P(DiaryWindow, GoesToADayOrAnIdOrSaysNothingWasFound)
{
    fiveDays();
    // A second entry on 2 May, used to test which of the two is chosen.
    day(97, Testgrabung, "2024-05-02");
    // Earlier than the other days, so the window opens on it and the day of 1 May moves to second
    // place.
    day(98, Testgrabung, "1925-07-14");
    frmTagebuch *w = openDiary();
    ASSERT_NE(w, nullptr);
    // The cases run in order on one window. A search without a result must leave the record alone,
    // so its expected date is the one reached by the case before.
    const struct
    {
        const char *what;
        std::function<void()> go;
        const char *shown;
        bool found;
    } cases[] = {
        {"a day without entry", [w] { w->suchDatum(QDate(2024, 5, 20)); }, "01.05.2024", false},
        {"two entries on a day", [w] { w->suchDatum(QDate(2024, 5, 2)); }, "02.05.2024", true},
        {"year 1925", [w] { w->suchDatum(QDate(1925, 7, 14)); }, "14.07.1925", true},
        {"id 0", [w] { w->suchID(0); }, "14.07.1925", false},
        {"another excavation's id", [w] { w->suchID(96); }, "14.07.1925", false},
        {"an id", [w] { w->suchID(94); }, "31.05.2024", true},
    };
    button(w, "btnVor")->click(); // 1925 comes first; stand on 01.05.2024
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.found)
            script({u("msgbox: OK")});
        const int m = mark();
        c.go();
        EXPECT_EQ(textsSince(m),
                  c.found ? QStringList() : QStringList{u("Leider nichts gefunden!")});
        EXPECT_EQ(shownDate(w), u(c.shown));
    }
    // The last case, a search by id, must have reached that very record.
    EXPECT_EQ(w->rs.field(0).toLong(), 94);
    w->suchDatum(QDate(2024, 5, 2));
    // After 14 July 1925 and 1 May 2024, the first entry of 2 May is record 3 of 7.
    EXPECT_EQ(Navigation::statusText(2), u("Anzahl Datensätze: 7    Aktueller Datensatz Nr: 3"))
        << "the first of the day in list order";
}

TEST_P(DiaryWindow, OpeningOnAnEntryFromOutsideShowsIt)
{
    fiveDays();
    // No diary is open yet, so this call has to open it as well as find the day.
    frmTagebuch::openOn(95);
    flush();
    auto *w = qobject_cast<frmTagebuch *>(Navigation::LoadNewDoc(29, false).data());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(shownDate(w), u("04.05.2024"));
    // The id handed over must be used up, or the next window to open would act on it.
    EXPECT_TRUE(Navigation::gotoID().isEmpty());
    // Edits that cannot be stored keep the window on its entry: no search.
    ctl<QPlainTextEdit>(w, "txtWetter")->setPlainText(u("Nebel"));
    ctl(w, "txtDatEingabe")->setText(u("5.5.2024"));
    // The search first asks about the unsaved edits. "Ja" starts a save, which then asks about the
    // changed date, and "Abbrechen" there stops the save and with it the search.
    script({u("msgbox: Ja"), u("msgbox: Abbrechen")});
    const int m = mark();
    frmTagebuch::openOn(92);
    EXPECT_EQ(textsSince(m).size(), 2);
    // Still on day 95 and not on 92, the one asked for.
    EXPECT_EQ(w->rs.field(0).toLong(), 95);
    EXPECT_EQ(shownDate(w), u("04.05.2024"));
    // Id 0: the window says so and stays on its entry.
    script({u("msgbox: OK")});
    const int m0 = mark();
    frmTagebuch::openOn(0);
    EXPECT_EQ(textsSince(m0), QStringList{u("Leider nichts gefunden!")});
    EXPECT_EQ(w->rs.field(0).toLong(), 95);
}

// Drives the window from the keyboard: saving, adding and selecting all, then the same adding key
// without the right.
TEST_P(DiaryWindow, KeysAddAndStoreOnlyWithTheRight)
{
    fiveDays();
    frmTagebuch *w = openDiary();
    ASSERT_NE(w, nullptr);
    QLineEdit *date = ctl(w, "txtDatEingabe");
    date->setFocus();
    QTest::keyClick(date, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'geändert'")), 1)
        << "Ctrl+S stores an unchanged entry again";
    QTest::keyClick(date, Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(w->UpdateModus);
    date = ctl(w, "txtDatEingabe");
    // Typed without dots, so the key for saving has to expand the date first, as the button does.
    date->setText(u("07052024"));
    QTest::keyClick(date, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(w->UpdateModus);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'angelegt' AND "
                      "Bezeichnung = '07.05.2024'")),
              1);
    // Inside a field the key selects its text.
    QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(date->selectedText(), date->text());

    rights(1, {});
    // The changed right takes effect once the window has read it again.
    w->setEditRights();
    QTest::keyClick(date, Qt::Key_N, Qt::ControlModifier);
    // The key must respect the right just as the disabled button does.
    EXPECT_FALSE(w->UpdateModus);
    EXPECT_FALSE(button(w, "btnAdd")->isEnabled());
    EXPECT_FALSE(button(w, "btnDelete")->isEnabled());
}

TEST_P(DiaryWindow, StaffTicksClearMarksAndAllOrNoneChangesOnlyTheBoxes)
{
    fiveDays();
    present(92, 62, "K");
    frmTagebuch *w = openDiary();
    ASSERT_NE(w, nullptr);
    // A mark click on an unticked row changes nothing.
    clickCell(w, 61, 4);
    EXPECT_EQ(staffRow(w, 61)->text(4), QString());
    EXPECT_FALSE(w->contentChanged);
    // Unticking empties the marks and marks the entry changed.
    staffRow(w, 62)->setCheckState(0, Qt::Unchecked);
    // The mark depends on the tick, so removing the tick removes it.
    EXPECT_EQ(staffRow(w, 62)->text(4), QString());
    EXPECT_TRUE(w->contentChanged);
    button(w, "btnAlleMA")->click();
    // The caption names what the next click will do, so it changes once everyone is ticked.
    EXPECT_EQ(button(w, "btnAlleMA")->text(), u("Keine"));
    EXPECT_EQ(staffRow(w, 61)->checkState(0), Qt::Checked);
    EXPECT_EQ(staffRow(w, 62)->checkState(0), Qt::Checked);
    button(w, "btnSpeichern")->click();
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbTagebuchMAZuordnung WHERE TagebuchID = 92")), 2);
    // Ticking everyone does not bring back the mark that was cleared before.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbTagebuchMAZuordnung WHERE TagebuchID = 92 AND "
                      "Krank = 'K'")),
              0);
    button(w, "btnAlleMA")->click();
    EXPECT_EQ(button(w, "btnAlleMA")->text(), u("Alle"));
    EXPECT_FALSE(button(w, "btnSpeichern")->isEnabled()) << "the button marks nothing";
    // A disabled button ignores clicks, so the handler is called directly to show that the emptied
    // ticks are stored all the same.
    w->btnSpeichern_Click();
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbTagebuchMAZuordnung WHERE TagebuchID = 92")), 0);
}

// Changed ticks of a stored day are stored with the day's row and its audit
// row: a refused attendance row keeps the day as it was stored, with one
// error message and the edits still in the window; the next save stores them.
TEST_P(DiaryWindow, ChangedTicksWhoseAttendanceRowIsRefusedLeaveTheDayAsStored)
{
    fiveDays();
    present(92, 62, "K");
    frmTagebuch *w = openDiary();
    ASSERT_NE(w, nullptr);
    // The person's id stays open in the query and is filled in for each check.
    const QString attendance =
        u("SELECT COUNT(*) FROM tbTagebuchMAZuordnung WHERE TagebuchID = 92 AND MAID = %1");
    const QString changed = u("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'geändert' AND "
                              "ProtTable = 'tbTagebuch' AND ID = 92");
    staffRow(w, 61)->setCheckState(0, Qt::Checked);
    ASSERT_TRUE(w->contentChanged);
    // Lets the day's own row through and rejects the attendance that follows it.
    refuseInserts("tbTagebuchMAZuordnung");
    const int m = mark();
    dialogs().addScript({u("error: 2")});
    button(w, "btnSpeichern")->click();
    EXPECT_EQ(textsSince(m).size(), 1) << "one error message";
    EXPECT_EQ(count(attendance.arg(61)), 0);
    // Person 62 was stored before this save. Losing that row would mean the old attendance was
    // removed without the new one being written.
    EXPECT_EQ(count(attendance.arg(62)), 1) << "the stored attendance stays";
    EXPECT_EQ(count(changed), 0);
    EXPECT_TRUE(w->contentChanged);
    EXPECT_EQ(staffRow(w, 61)->checkState(0), Qt::Checked) << "the tick stays";

    allowInserts("tbTagebuchMAZuordnung");
    // The edits still count as unsaved after the failure, so the button has to stay usable.
    ASSERT_TRUE(button(w, "btnSpeichern")->isEnabled());
    button(w, "btnSpeichern")->click();
    EXPECT_EQ(textsSince(m).size(), 1) << "no further message";
    EXPECT_EQ(count(attendance.arg(61)), 1);
    EXPECT_EQ(count(attendance.arg(62)), 1);
    // One audit row for two attempts: the refused save left none.
    EXPECT_EQ(count(changed), 1);
    EXPECT_FALSE(w->contentChanged);
}

TEST_P(DiaryWindow, DatedAssignmentListsOnlyTheStaffOfThatDay)
{
    // The flag is process-wide; the old value is put back at the end.
    const bool old = Module1::hasMAZuordnungN();
    Module1::setHasMAZuordnungN(true);
    // The end date is inclusive: person 61 is assigned until 1 May and still counts on that day,
    // while 62 starts one day later. Both are assigned to the excavation without dates as well, so
    // the single row shows that the dated table decides.
    execRaw(u("INSERT INTO tbMitarbeiterZuordnungN (MAID, AsgID, StartDate, EndDate) VALUES "
              "(61, 40, '2024-04-01 00:00:00', '2024-05-01 00:00:00'), "
              "(62, 40, '2024-05-02 00:00:00', '2024-06-01 00:00:00')"));
    day(92, Testgrabung, "2024-05-01");
    frmTagebuch *w = openDiary();
    ASSERT_NE(w, nullptr);
    auto *list = ctl<ListView>(w, "LVMitarbeiter");
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(0).trimmed(), u("61"));
    Module1::setHasMAZuordnungN(old);
}

// ------------------------------------------------------------ output dialog

class DiaryOutput : public DiaryWindow
{
protected:
    // Writes a date in the form the statement uses for each kind: between number signs on kind 0,
    // as a TIMESTAMP literal on the server.
    QString literal(const char *day)
    {
        return kind() == 0 ? u("#%1#").arg(QLatin1String(day))
                           : u("TIMESTAMP '%1'").arg(QLatin1String(day));
    }
};

// Compares the statement as text, so column order, aliases and spacing all matter.
TEST_P(DiaryOutput, TheBoxesAndDatesMakeTheStatement)
{
    // All boxes ticked. Without them only the id and the date remain, as in the shorter text
    // below.
    const QString all = u("SELECT TagebuchID, TagebuchDatum AS #[Datum]#, TagebuchBeginn AS "
                          "#[Arbeitsbeginn]#, TagebuchEnde AS #[Arbeitsende]#, "
                          "TagebuchMitarbeiter AS #[Mitarbeiter]#, TagebuchBesucher AS "
                          "#[Besucher]#, TagebuchWetter AS #[Wetter]#, TagebuchBemerkungen AS "
                          "#[Bemerkungen]#, TagebuchArbeiten AS #[Arbeiten]# FROM tbTagebuch ");
    const QString none = u("SELECT TagebuchID, TagebuchDatum AS #[Datum]# FROM tbTagebuch ");
    // %1 stays open for the column, because the range can apply to the day itself or to the date
    // of its last change.
    const QString range = u("WHERE (tbTagebuch.TagebuchAsg = 40) AND (%1 BETWEEN ") +
                          literal("2024-05-01") + u(" AND ") + literal("2024-05-31") +
                          u(") ORDER BY TagebuchDatum");
    const struct
    {
        bool boxes, alle, change;
        QString expected;
    } cases[] = {
        {true, false, false, all + range.arg(u("TagebuchDatum"))},
        {false, false, true, none + range.arg(u("TagebuchDatAenderung"))},
        {true, true, false,
         all + u("WHERE (tbTagebuch.TagebuchAsg = 40) ORDER BY TagebuchDatum")},
    };
    for (const auto &c : cases) {
        frmTageDruck d;
        // Six boxes control seven optional columns.
        for (int i = 0; i < 6; ++i)
            ctl<QCheckBox>(&d, QByteArray("chkAusgabe(" + QByteArray::number(i) + ")").constData())
                ->setChecked(c.boxes);
        // Ticking this leaves the date range out, whatever the two date fields hold.
        ctl<QCheckBox>(&d, "chkAlle")->setChecked(c.alle);
        ctl<QRadioButton>(&d, c.change ? "Option1(1)" : "Option1(0)")->setChecked(true);
        // The clock times set here and below must not reach the statement, which holds plain days.
        ctl<QDateTimeEdit>(&d, "DTPickerVon")->setDateTime(QDateTime(QDate(2024, 5, 1), QTime(9, 0)));
        ctl<QDateTimeEdit>(&d, "DTPickerBis")->setDateTime(QDateTime(QDate(2024, 5, 31), QTime(8, 0)));
        EXPECT_EQ(d.buildStatement(), c.expected);
    }
}

// Runs the dialog through its static entry point, where the script takes the place of the user,
// and then executes the returned statement to see that it is valid on both kinds.
TEST_P(DiaryOutput, TheDialogReturnsTheStatementOrNothing)
{
    fiveDays();
    script({u("dialog: frmTageDruck DTPickerVon=2024-05-01T10:00:00; "
              "DTPickerBis=2024-05-31T09:00:00; click btnCmd(0)")});
    const QString sql = frmTageDruck::printWhichDate();
    ASSERT_FALSE(sql.isEmpty());
    Recordset rows = Navigation::executeSQL(sql.trimmed());
    QStringList ids;
    for (; !rows.isEOF(); rows.moveNext())
        ids << rows.field(0).toString();
    // The five days in date order. Day 96 falls within the range but belongs to the other
    // excavation.
    EXPECT_EQ(ids, (QStringList{u("92"), u("93"), u("91"), u("95"), u("94")}));

    // From after To: the message, the dialog stays; "Abbrechen" then gives "".
    script({u("dialog: frmTageDruck DTPickerVon=2099-06-01T00:00:00; chkAlle=1; click btnCmd(0)"),
            u("msgbox: OK"), u("dialog: frmTageDruck click btnCmd(1)")});
    const int m = mark();
    // The order of the two dates is checked even with chkAlle ticked, although the range would
    // then not be used.
    EXPECT_EQ(frmTageDruck::printWhichDate(), QString());
    EXPECT_EQ(textsSince(m).value(0), u("Das Von-Datum darf nicht später sein, als das Bis-Datum"));
}

TEST_P(DiaryOutput, TheOutputDialogsCaptionsFit)
{
    frmTageDruck d;
    d.show();
    // Lets the dialog finish its layout before the captions are measured.
    QCoreApplication::processEvents();
    expectCaptionsFit(&d);
}

// Both fixtures run on each database kind. DiaryOutput needs its own line, because parameterised
// tests are instantiated per fixture class.
SEDIMO_DB_BACKENDS(DiaryWindow);
SEDIMO_DB_BACKENDS(DiaryOutput);

} // namespace
