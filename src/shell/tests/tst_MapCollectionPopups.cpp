/*
 * Runs the commands of the main window's pop-up menus the way other windows use them. The value to
 * work on is stored as the "Tag" property of a menu or action, then the entry is triggered, and
 * the command reads the tag back. The tests look at what is left of the tag, at the dialogs shown
 * and at the database or the map. Rights come from tbUserRights, so signIn() has to run before the
 * command, and so do the scripted answers, because trigger() returns after the dialogs are done.
 * Derived fixtures add the rows for exhibitions and for the lookup lists.
 */
#include "shell/frmMain.h"

#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core_ui/Navigation_mappoint.h"
#include "core_ui/Navigation_opener.h"
#include "map/MapWindows.h"
#include "map/frmKartierungLayer.h"
#include "masterdata/frmWarenart.h"
#include "testsupport/TestDb.h"
#include "testsupport/TestFixtures.h"

#include <QAction>
#include <QDialog>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QMenu>
#include <QPointer>

namespace {

// A loaded main window over the full schema; the signed-in user holds the
// given rights.
class MapCollectionPopups : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        // A skip in the base SetUp returns only from there, so it is checked again before the
        // window is built. Derived fixtures repeat the check for the same reason.
        FullSchemaDbTest::SetUp();
        if (IsSkipped())
            return;
        main = new frmMain;
        Module1::setMainWindow(main);
        main->load();
        // Signs in after load(), with the three rights that the pop-up commands here ask for.
        // Tests that need fewer call signIn() again.
        signIn(1, {13, 24, 26});
    }
    void TearDown() override
    {
        // The window goes before the base fixture takes down the database. A null pointer, as
        // after a skip, is harmless here.
        delete main.data();
        Navigation::setAktUserID(0);
        FullSchemaDbTest::TearDown();
    }
    // Makes the given list the user's complete set of rights: his old rows are deleted first, so
    // signIn(1, {13}) after {13, 24, 26} leaves right 13 alone. Rows of other users stay.
    void signIn(qint32 user, const QList<int> &rights)
    {
        Navigation::setAktUserID(user);
        execRaw(u("DELETE FROM tbUserRights WHERE UserID = ") + QString::number(user));
        for (int r : rights)
            execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (%1, %2, 1)")
                        .arg(user)
                        .arg(r));
    }
    // A tag can sit on a menu or on an action, and the menu is looked for first. The result is
    // null if neither has the name; choose() relies on a name that exists.
    QObject *holder(const QString &name) const
    {
        if (QMenu *m = main->findChild<QMenu *>(name))
            return m;
        return main->findChild<QAction *>(name);
    }
    // Sets the handed-over value, chooses the entry and returns the value
    // left behind.
    QString choose(const QString &entry, const QString &tagHolder, const QString &tag)
    {
        // The tag has to be there before the trigger, because the command reads it as its input.
        holder(tagHolder)->setProperty("Tag", tag);
        QAction *a = main->findChild<QAction *>(entry);
        // A disabled action ignores trigger(), and the tag would come back unchanged as if the
        // command had had nothing to do.
        EXPECT_TRUE(a && a->isEnabled()) << entry.toStdString();
        a->trigger();
        // What the command left: in these tests an empty string after it has acted or refused, and
        // the old value where a picture could not be moved any further.
        return holder(tagHolder)->property("Tag").toString();
    }
    // Expects what follows FROM, so a condition can be passed along with the table name.
    qint64 count(const QString &sql)
    {
        return scalarRaw(u("SELECT COUNT(*) FROM ") + sql).toLongLong();
    }
    QString lastDialogText() const
    {
        const auto &t = dialogs().transcript();
        // Empty while no dialog has been shown, since last() must not be called on an empty list.
        return t.isEmpty() ? QString() : t.last().value(QStringLiteral("text")).toString();
    }

    QPointer<frmMain> main;
};

// ------------------------------------------------------------ draw order

TEST_P(MapCollectionPopups, DrawOrderMovesWithinItsCoordinateSystemAndStopsAtTheEnds)
{
    // Position 1 is the top. Sending picture 1 back gives it position 3, and pictures 2 and 3 move
    // up to 1 and 2, hence "3,1,2". Bringing picture 3 to the front gives it 1 and pushes the
    // others down, hence "2,3,1". The trailing "1,2" belongs to pictures 4 and 5, which have
    // another epsg and must not be renumbered.
    const struct
    {
        int index;
        int pic;
        const char *orders; // pictures 1..5 afterwards
        bool redraw;        // the value was emptied
    } cases[] = {
        {0, 1, "3,1,2,1,2", true},  // to the back
        {1, 3, "2,3,1,1,2", true},  // to the front
        {0, 3, "1,2,3,1,2", false}, // already at the back
        {1, 1, "1,2,3,1,2", false}, // already on top
    };
    for (const auto &c : cases) {
        // Makes the case readable in a failure: 13 is entry 1 with picture 3.
        SCOPED_TRACE(c.index * 10 + c.pic);
        // Each case starts from the same five pictures, as the previous one may have renumbered
        // them.
        execRaw(u("DELETE FROM tbGeoPic"));
        execRaw(u("INSERT INTO tbGeoPic (pic_id, minx, miny, maxx, maxy, width, height, epsg, "
                  "factor, lorder, quelleid) VALUES (1,0,0,1,1,1,1,25832,1,1,10), "
                  "(2,0,0,1,1,1,1,25832,1,2,11), (3,0,0,1,1,1,1,25832,1,3,11), "
                  "(4,0,0,1,1,1,1,31467,1,1,11), (5,0,0,1,1,1,1,31467,1,2,11)"));
        const QString left = choose(u("mnuDrawOrder_") + QString::number(c.index),
                                    u("popupMnuGeoPic"), QString::number(c.pic));
        // The emptied tag is the signal that something changed. At either end the picture stays
        // where it is and the tag keeps its number.
        EXPECT_EQ(left.isEmpty(), c.redraw);
        QStringList orders;
        // Read by picture number, so the text lists positions in the order of the pictures and not
        // of the drawing.
        for (int id = 1; id <= 5; ++id)
            orders << scalarRaw(u("SELECT lorder FROM tbGeoPic WHERE pic_id = ") +
                                QString::number(id))
                          .toString();
        EXPECT_EQ(orders.join(QLatin1Char(',')), QString::fromLatin1(c.orders));
    }
}

TEST_P(MapCollectionPopups, HideAndShowSetThePrintFlagOfThePicturesSourceOnly)
{
    // Source 11 belongs to no picture here; it is there to show that the flag of another source is
    // left alone.
    execRaw(u("INSERT INTO tbQuelle (QuelleID, PrintIt) VALUES (10, 1), (11, 1)"));
    execRaw(u("INSERT INTO tbGeoPic (pic_id, minx, miny, maxx, maxy, width, height, epsg, "
              "factor, lorder, quelleid) VALUES (1,0,0,1,1,1,1,25832,1,1,10)"));
    const QString flags = u("SELECT PrintIt FROM tbQuelle WHERE QuelleID = ");
    // The tag names the picture, not its source: picture 1 leads to source 10 through quelleid.
    // Entry 2 clears the flag, entry 3 sets it again.
    EXPECT_EQ(choose(u("mnuDrawOrder_2"), u("popupMnuGeoPic"), u("1")), QString());
    EXPECT_EQ(scalarRaw(flags + u("10")).toInt(), 0);
    EXPECT_EQ(scalarRaw(flags + u("11")).toInt(), 1);
    choose(u("mnuDrawOrder_3"), u("popupMnuGeoPic"), u("1"));
    EXPECT_EQ(scalarRaw(flags + u("10")).toInt(), 1);
}

// ------------------------------------------------------------ exhibitions

class Exhibitions : public MapCollectionPopups
{
protected:
    void SetUp() override
    {
        MapCollectionPopups::SetUp();
        if (IsSkipped())
            return;
        // Exhibition 101 gets loans 10 and 11, exhibition 102 gets loan 12. Together with one
        // requirement and one text per loan this gives the starting state "2/3/3/3".
        execRaw(u("INSERT INTO tbMusAusstellung (MusAus_ID, MusAus_Bezeichnung) VALUES "
                  "(101, 'Römer'), (102, 'Kelten')"));
        execRaw(u("INSERT INTO tbMusAusleihe (MusAusleihe_ID, MusAusleihe_MusObjID, "
                  "MusAusleihe_AusstellungID) VALUES (10, 1, 101), (11, 2, 101), (12, 3, 102)"));
        for (int loan : {10, 11, 12}) {
            execRaw(u("INSERT INTO tbMusAnforderung (MusAnforderung_AuswahlID, "
                      "MusAnforderung_AusleihID, MusAnforderung_AuswahlNr) VALUES (1, %1, 1)")
                        .arg(loan));
            execRaw(u("INSERT INTO tbMusAnforderungTxt (MusAnforderung_AuswahlID, "
                      "MusAnforderung_AusleihID) VALUES (1, %1)")
                        .arg(loan));
        }
    }
    // Row counts as exhibitions/loans/requirements/requirement texts, so one comparison shows
    // whether a command touched a table it should not.
    QString state()
    {
        QStringList parts;
        for (const char *t :
             {"tbMusAusstellung", "tbMusAusleihe", "tbMusAnforderung", "tbMusAnforderungTxt"})
            parts << QString::number(count(QString::fromLatin1(t)));
        return parts.join(QLatin1Char('/'));
    }
};

TEST_P(Exhibitions, DeleteIsForTheAdministratorAndTakesLoansAndRequirementsAlong)
{
    // User 3 holds the loans right, so the refusal can only come from his not being the
    // administrator.
    signIn(3, {24});
    script({u("msgbox: OK")});
    choose(u("mnuPopUpChangeAusstellung_2"), u("mnuPopUpChangeAusstellung_2"), u("101"));
    EXPECT_EQ(lastDialogText(), u("Nur der Administrator darf eine Ausstellung löschen!"));
    EXPECT_EQ(state(), u("2/3/3/3"));

    signIn(1, {24});
    script({u("msgbox: Ja")});
    EXPECT_EQ(choose(u("mnuPopUpChangeAusstellung_2"), u("mnuPopUpChangeAusstellung_2"), u("101")),
              QString());
    // Exhibition 101 takes its two loans along, and with them two requirements and two texts: one
    // row is left in each table.
    EXPECT_EQ(state(), u("1/1/1/1"));
    // The counts do not tell which rows are left; this one has to be that of loan 12 in the other
    // exhibition.
    EXPECT_EQ(count(u("tbMusAnforderung WHERE MusAnforderung_AusleihID = 12")), 1);
}

TEST_P(Exhibitions, RemoveTakesOnlyTheOneLoanAndTheExhibitionStays)
{
    script({u("msgbox: Ja")});
    // This entry takes the number of a loan, whereas the deletion of an exhibition takes that of
    // the exhibition.
    choose(u("mnuPopUpChangeAusstellung_1"), u("mnuPopUpChangeAusstellung_1"), u("10"));
    EXPECT_EQ(state(), u("2/2/2/2"));
    EXPECT_EQ(count(u("tbMusAusleihe WHERE MusAusleihe_ID = 10")), 0);
}

// A loan that cannot be deleted: its requirement rows and texts stay too.
TEST_P(Exhibitions, ARefusedLoanDeleteLeavesItsRequirementsInPlace)
{
    // A trigger makes the database refuse the delete. PostgreSQL needs a function for it, the
    // other backend takes the statement in the trigger body.
    if (isPostgres()) {
        execRaw(u("CREATE FUNCTION refuse_loan_delete() RETURNS trigger AS $$ BEGIN RAISE "
                  "EXCEPTION 'refused'; END $$ LANGUAGE plpgsql"));
        execRaw(u("CREATE TRIGGER refuse_loan BEFORE DELETE ON tbMusAusleihe FOR EACH ROW "
                  "EXECUTE FUNCTION refuse_loan_delete()"));
    } else {
        execRaw(u("CREATE TRIGGER refuse_loan BEFORE DELETE ON tbMusAusleihe BEGIN SELECT "
                  "RAISE(ABORT, 'refused'); END"));
    }
    // Both ways to a loan are tried, the removal of one loan and the deletion of the whole
    // exhibition.
    for (const char *entry : {"mnuPopUpChangeAusstellung_1", "mnuPopUpChangeAusstellung_2"}) {
        SCOPED_TRACE(entry);
        // The question is answered with "Ja", so the delete is really attempted; the error that
        // follows is expected.
        script({u("msgbox: Ja"), u("error: 2")});
        // The entry ending in 1 gets a loan number, the other one an exhibition number.
        choose(u(entry), u(entry), QString::fromLatin1(entry).endsWith(u("1")) ? u("10") : u("101"));
        // Unchanged in both rounds: requirements or texts removed before the refused delete would
        // show up in the last two counts.
        EXPECT_EQ(state(), u("2/3/3/3"));
    }
}

TEST_P(Exhibitions, TypedNamesAreStoredUnchanged)
{
    // Quotes, a comment mark and a percent sign mean something in SQL or in a format string. As a
    // name they are plain text and have to arrive character by character.
    const QString name = u("Fund' OR '1'='1 -- 100%");
    script({u("msgbox: Ja"), u("input: ") + name});
    choose(u("mnuPopUpChangeAusstellung_0"), u("mnuPopUpChangeAusstellung_0"), u("102"));
    EXPECT_EQ(scalarRaw(u("SELECT MusAus_Bezeichnung FROM tbMusAusstellung WHERE MusAus_ID = 102"))
                  .toString(),
              name);
    // The other exhibition keeps its name, so the typed text did not widen the condition of the
    // update.
    EXPECT_EQ(scalarRaw(u("SELECT MusAus_Bezeichnung FROM tbMusAusstellung WHERE MusAus_ID = 101"))
                  .toString(),
              u("Römer"));

    script({u("msgbox: Ja"), u("input: Neue 'Schau'")});
    choose(u("mnuPopUpChangeAusstellung_3"), u("mnuPopUpChangeAusstellung_3"), QString());
    // The doubled quotes are the SQL spelling of the single ones that were typed.
    EXPECT_EQ(count(u("tbMusAusstellung WHERE MusAus_Bezeichnung = 'Neue ''Schau'''")), 1);

    script({u("msgbox: Nein")}); // answered No: no name asked for, nothing added
    choose(u("mnuPopUpChangeAusstellung_3"), u("mnuPopUpChangeAusstellung_3"), QString());
    // The two exhibitions of the fixture and the one just added.
    EXPECT_EQ(count(u("tbMusAusstellung")), 3);
}

TEST_P(Exhibitions, WithoutTheLoansRightNothingChanges)
{
    // User 1 is the administrator, yet without right 24 he is refused as well; being the
    // administrator does not replace the right.
    signIn(1, {13, 26});
    for (int index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        script({u("msgbox: OK")});
        const QString entry = u("mnuPopUpChangeAusstellung_") + QString::number(index);
        // A refusal also empties the tag, so the value cannot be picked up by a later command.
        EXPECT_EQ(choose(entry, entry, u("101")), QString());
        EXPECT_TRUE(lastDialogText().startsWith(u("Sie haben leider keine Berechtigung")));
    }
    EXPECT_EQ(state(), u("2/3/3/3"));
}

// ------------------------------------------------------------ loan objects

TEST_P(MapCollectionPopups, LoanObjectDeleteRemovesOnlyThatObjectOfThatContract)
{
    // The row to delete is contract 1 with object 5. The other two share either the contract or
    // the object with it, so a delete that checks just one of the two numbers would take too much.
    execRaw(u("INSERT INTO tbLV_Obj (LV_ID, Obj_ID) VALUES (1, 5), (1, 6), (2, 5)"));
    // Counts the rows that have to survive.
    const QString remaining =
        u("SELECT COUNT(*) FROM tbLV_Obj WHERE NOT (LV_ID = 1 AND Obj_ID = 5)");
    signIn(1, {13});
    script({u("msgbox: OK")});
    // This command needs two values: the contract from the tag of the list menu, the object from
    // the tag of the entry itself.
    main->findChild<QMenu *>(u("mnuPopUpLV_Obj_List"))->setProperty("Tag", u("1"));
    choose(u("mnuPopUpDelObj_LV"), u("mnuPopUpDelObj_LV"), u("5"));
    EXPECT_EQ(count(u("tbLV_Obj")), 3);

    signIn(1, {24});
    // Set again, so the second attempt does not depend on what the refused one left in the tag.
    main->findChild<QMenu *>(u("mnuPopUpLV_Obj_List"))->setProperty("Tag", u("1"));
    EXPECT_EQ(choose(u("mnuPopUpDelObj_LV"), u("mnuPopUpDelObj_LV"), u("5")), QString());
    EXPECT_EQ(main->findChild<QMenu *>(u("mnuPopUpLV_Obj_List"))->property("Tag").toString(),
              QString());
    EXPECT_EQ(count(u("tbLV_Obj")), 2);
    // Two rows are left in total, and both are the ones meant to stay.
    EXPECT_EQ(scalarRaw(remaining).toInt(), 2);
}

// ------------------------------------------------------------ measures

TEST_P(MapCollectionPopups, NewMeasureComparesTheNameExactlyAndReleasesItToItsCreator)
{
    // The existing name for the comparison; its number 5 is checked again below.
    execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (5, 'Domplatz')"));
    // No rights at all: creating a measure from this menu does not ask for one.
    signIn(3, {});
    // The same name in other letters is taken; a text that only matches as a
    // pattern is a name of its own.
    script({u("msgbox: Ja"), u("input: domplatz"), u("msgbox: Ja"), u("input: Dom%")});
    // "domplatz" is refused because the name exists in other letters, "Ja" asks for another one,
    // and "Dom%" is accepted. Compared as a pattern, it would have matched "Domplatz" and been
    // refused too.
    choose(u("mnuPopUpChangeMassnahme_0"), u("mnuPopUpChangeMassnahme_0"), QString());
    const QVariant id = scalarRaw(u("SELECT AsgID FROM tbAusgrab WHERE AsgTxt = 'Dom%'"));
    ASSERT_TRUE(id.isValid());
    // The columns are joined into one text, so a single comparison covers the five. In SQL a NULL
    // in one of them makes the whole result NULL, and the test fails. Both 3s are the signed-in
    // user.
    EXPECT_EQ(scalarRaw(u("SELECT FndStID || '/' || AsgMKZ || '/' || AsgBearbeiterIn || '/' || "
                          "AsgAenId || '/' || AsgBemerkung FROM tbAusgrab WHERE AsgID = ") +
                        id.toString())
                  .toString(),
              u("-1/Extern/3/3/Erzeugt aus Museumsmodul"));
    // In this row UserRight holds the number of the new measure instead of a numbered right, and
    // RightValue -10 marks the release.
    EXPECT_EQ(count(u("tbUserRights WHERE UserID = 3 AND RightValue = -10 AND UserRight = ") +
                    id.toString()),
              1);
    // The older measure with the similar name must not be released along with it.
    EXPECT_EQ(count(u("tbUserRights WHERE RightValue = -10 AND UserRight = 5")), 0);

    script({u("msgbox: Ja"), u("input: DOMPLATZ"), u("msgbox: Nein")});
    // The name is taken again and "Nein" gives up, so the count stays at the old measure and
    // "Dom%".
    choose(u("mnuPopUpChangeMassnahme_0"), u("mnuPopUpChangeMassnahme_0"), QString());
    EXPECT_EQ(count(u("tbAusgrab")), 2);
}

// ------------------------------------------------------------ ware types, sequences

class LookupDeletes : public MapCollectionPopups
{
protected:
    void SetUp() override
    {
        MapCollectionPopups::SetUp();
        if (IsSkipped())
            return;
        // 700 and 701 are ware types, 800 is a sequence; they differ in AuswahlTypNr. Sequence 801
        // below has no entry in this table.
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr) VALUES "
                  "(700, 'Sigillata', 500), (701, 'Glasiert', 500), (800, 'Reinigen', 900)"));
        execRaw(u("INSERT INTO tbWarenart (WarenartBezeichnung) VALUES (700), (701)"));
        execRaw(u("INSERT INTO tbWarenDetails (WarenartID, FndDetailAuswahlHauptID, "
                  "FndDetailAuswahlID) VALUES (700, 1, 2), (701, 1, 2)"));
        // A find uses 701, which is what protects this ware type from deletion; 700 is free.
        execRaw(u("INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, "
                  "FndDetailAuswahlID) VALUES (1, 1, 701)"));
        execRaw(u("INSERT INTO tbRestBearbSchritte (RestSchrittBezeichnung) VALUES (800), (801)"));
        execRaw(u("INSERT INTO tbRestBearbSchritteDetails (RestSchrittID, "
                  "FndDetailAuswahlHauptID, FndDetailAuswahlID) VALUES (800, 1, 2), (800, 1, 3), "
                  "(801, 1, 2)"));
    }
};

TEST_P(LookupDeletes, WareTypeInUseStaysAndAFreeOneGoesWithItsProperties)
{
    // The question comes first in any case. The use by a find is noticed after "Ja", hence the
    // second message.
    script({u("msgbox: Ja"), u("msgbox: OK")});
    EXPECT_EQ(choose(u("mnuPopUpWADelete"), u("mnuPopUpWarenArt"), u("701")), QString());
    const auto &t = dialogs().transcript();
    EXPECT_EQ(t.first().value(QStringLiteral("text")).toString(),
              u("Sie beabsichtigen, die Warenart: Glasiert zu löschen.\r\nSind Sie sicher?"));
    EXPECT_EQ(t.last().value(QStringLiteral("title")).toString(), u("Löschen nicht möglich!"));
    EXPECT_EQ(count(u("tbAuswahl WHERE AuswahlID = 701")), 1);
    // The properties must survive too, not just the entry.
    EXPECT_EQ(count(u("tbWarenDetails WHERE WarenartID = 701")), 1);

    script({u("msgbox: Ja")});
    // The free ware type goes from three tables: its entry, its ware type row and its properties.
    choose(u("mnuPopUpWADelete"), u("mnuPopUpWarenArt"), u("700"));
    EXPECT_EQ(count(u("tbAuswahl WHERE AuswahlID = 700")), 0);
    EXPECT_EQ(count(u("tbWarenart WHERE WarenartBezeichnung = 700")), 0);
    EXPECT_EQ(count(u("tbWarenDetails WHERE WarenartID = 700")), 0);
    // What is left is 701.
    EXPECT_EQ(count(u("tbWarenart")), 1);
}

TEST_P(LookupDeletes, SequenceDeleteTakesItsTemplateAndStepsAndNamesOtherEntriesDash)
{
    script({u("msgbox: Nein")}); // an entry of another category is named "-"
    // The first part of the tag is the entry. 700 exists but is a ware type, so its name is not
    // shown and a dash takes its place. The answer "Nein" then leaves it untouched.
    choose(u("mnuPopUpRSDelete"), u("mnuPopUpRS"), u("700;3;4"));
    EXPECT_EQ(lastDialogText(),
              u("Sie beabsichtigen, die Bearbeitungsfolge: - zu löschen.\r\nSind Sie sicher?"));
    EXPECT_EQ(count(u("tbAuswahl WHERE AuswahlID IN (700, 701, 800)")), 3);

    script({u("msgbox: Ja")});
    EXPECT_EQ(choose(u("mnuPopUpRSDelete"), u("mnuPopUpRS"), u("800;3;4")), QString());
    EXPECT_EQ(count(u("tbAuswahl WHERE AuswahlID = 800")), 0);
    // The rows of sequence 801 remain: one template and one of the three steps.
    EXPECT_EQ(count(u("tbRestBearbSchritte")), 1);
    EXPECT_EQ(count(u("tbRestBearbSchritteDetails")), 1);
}

TEST_P(LookupDeletes, WithoutTheMatchingRightNothingIsDeleted)
{
    // Each user gets the right that would allow the other deletion. The first case thereby shows
    // that ware types ask for 13, the second that sequences ask for 26.
    const struct
    {
        const char *entry, *menu, *tag;
        QList<int> rights; // all but the matching one
    } cases[] = {
        {"mnuPopUpWADelete", "mnuPopUpWarenArt", "700", {24, 26}},
        {"mnuPopUpRSDelete", "mnuPopUpRS", "800;3;4", {13, 24}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        signIn(1, c.rights);
        script({u("msgbox: OK")});
        choose(QString::fromLatin1(c.entry), QString::fromLatin1(c.menu),
               QString::fromLatin1(c.tag));
        EXPECT_TRUE(lastDialogText().startsWith(u("Sie haben leider keine Berechtigung")));
    }
    // Checked after both refusals; all the counts are those of the fixture.
    EXPECT_EQ(count(u("tbAuswahl WHERE AuswahlID IN (700, 701, 800)")), 3);
    EXPECT_EQ(count(u("tbWarenDetails")), 2);
    EXPECT_EQ(count(u("tbRestBearbSchritteDetails")), 3);
}

// ------------------------------------------------------------ ware types

TEST_P(MapCollectionPopups, WareTypeEntriesOpenTheDialogOnTheHandedOverEntry)
{
    // 201 is a ware type whose AuswahlNr is 200, the number of the entry it belongs to.
    execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlNr, Sortierung, "
              "AuswahlKategorie) VALUES (200, 23, 1050, 1, 'Terra Sigillata'), "
              "(201, 500, 200, 1, 'Rheinzabern')"));
    execRaw(u("INSERT INTO tbWarenart (WarenartBezeichnung, WarenartGattung) VALUES (201, 200)"));
    // Rows inserted with fixed numbers do not move a database sequence on, so without this the new
    // ware type could be given a number already in use.
    conn().syncSequence(u("tbAuswahl"), u("AuswahlID"));
    const struct
    {
        // The two entries read different things from different places: the first takes the parent
        // entry 200 from its own tag, the second takes the ware type 201 from the tag of the menu.
        const char *entry, *tagHolder, *tag;
        const char *shownName; // the name the dialog opens with
        const char *typedName;
        const char *stored; // the ware type afterwards
    } cases[] = {
        // No period flags are handed over: the entry keeps the column defaults.
        {"mnuPopUpWANew", "mnuPopUpWANew", "200", "Neue Warenart", "Lezoux",
         "AuswahlKategorie = 'Lezoux' AND AuswahlNr = 200 AND Sortierung = 1"},
        {"mnuPopUpWAEdit", "mnuPopUpWarenArt", "201", "Rheinzabern", "Rheinzabern Ware",
         "AuswahlID = 201 AND AuswahlKategorie = 'Rheinzabern Ware' AND AuswahlNr = 200"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        QString shown;
        // Stands in for the user while the dialog is open: notes the name shown, types another,
        // saves and closes. It is set anew in each round because it refers to the variables of
        // that round.
        dialogs().setDialogHandler(u("frmWarenart"), [&](QDialog *d) {
            auto *name = d->findChild<QLineEdit *>(u("txtWarengruppeName"));
            shown = name->text();
            name->setText(u(c.typedName));
            d->findChild<QPushButton *>(u("btnWGSpeichern"))->click();
            d->findChild<QPushButton *>(u("btnClose"))->click();
        });
        EXPECT_EQ(choose(u(c.entry), u(c.tagHolder), u(c.tag)), QString());
        EXPECT_EQ(shown, u(c.shownName));
        // The condition fits exactly one ware type: in the first case the new one below 200, in
        // the second the renamed 201.
        EXPECT_EQ(count(u("tbAuswahl WHERE AuswahlTypNr = 500 AND ") + u(c.stored)), 1);
    }
    const QVariant added = scalarRaw(u("SELECT AuswahlID FROM tbAuswahl WHERE "
                                       "AuswahlKategorie = 'Lezoux'"));
    // The number of the new ware type is not known beforehand, so it is looked up by name. The
    // dialog has to write the second table as well.
    EXPECT_EQ(count(u("tbWarenart WHERE WarenartBezeichnung = ") + added.toString()), 1);
}

TEST_P(MapCollectionPopups, SequenceEntriesOpenTheDialogWithTheTagsThreeValues)
{
    execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlNr, Sortierung, "
              "AuswahlKategorie) VALUES (12, 900, 1050, 0, 'Grobreinigung')"));
    execRaw(u("INSERT INTO tbRestBearbSchritte (RestSchrittBezeichnung, RestSchrittGattung) "
              "VALUES (12, 1050)"));
    // The tag holds three values separated by semicolons: the sequence, the main category and the
    // material. For a new sequence the first may be empty; a text that is not a number stops both
    // entries before the dialog opens.
    const struct
    {
        const char *entry, *tag;
        const char *shownName; // nullptr: the dialog does not open
    } cases[] = {
        {"mnuPopUpRSNew", "12;1050;77", "Neue Bearbeitungsfolge"},
        {"mnuPopUpRSNew", ";1050;77", "Neue Bearbeitungsfolge"},
        {"mnuPopUpRSNew", "x;1050;77", nullptr},
        {"mnuPopUpRSEdit", "12;1050;77", "Grobreinigung"},
        {"mnuPopUpRSEdit", "x;1050;77", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " " + c.tag);
        // Set by the handler, which does not run if the dialog stays closed.
        bool opened = false;
        dialogs().setDialogHandler(u("frmWarenart"), [&](QDialog *d) {
            opened = true;
            EXPECT_EQ(d->windowTitle(), u("Bearbeitungsfolge für Keramik"));
            EXPECT_EQ(d->findChild<QLineEdit *>(u("txtWarengruppeName"))->text(),
                      u(c.shownName));
            // The cast gives access to the fields that took over the tag: from "12;1050;77" the
            // last two parts arrive as 1050 and 77.
            auto *w = qobject_cast<frmWarenart *>(d);
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->formTyp, 2);
            EXPECT_EQ(w->hauptKat, 1050);
            EXPECT_EQ(w->MatID, 77);
            // A new sequence closed unsaved: both questions say "Nein".
            if (w->rs.editMode() == EditMode::Add)
                script({u("msgbox: Nein"), u("msgbox: Nein")});
            d->findChild<QPushButton *>(u("btnClose"))->click();
        });
        // The tag is used up even where it could not be read and no dialog came.
        EXPECT_EQ(choose(u(c.entry), u("mnuPopUpRS"), u(c.tag)), QString());
        EXPECT_EQ(opened, c.shownName != nullptr);
    }
    // The dialogs were closed without saving, so the sequence inserted at the start is still
    // alone.
    EXPECT_EQ(count(u("tbRestBearbSchritte")), 1);
}

// ------------------------------------------------------------ map window

TEST_P(MapCollectionPopups, ThePointEntryCentresTheMapOnTheHandedPointInEitherNumberForm)
{
    // Makes the map available as a document window; without it there is nothing for number 43 to
    // open.
    Map::registerWindows();
    main->show();
    // The same point written with a decimal comma and with a decimal point.
    for (const char *tag : {"3500000,5;5600000,25", "3500000.5;5600000.25"}) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(choose(u("mnuPopUpGeheZuKoord_0"), u("mnuPopUpGeheZuKoord_0"), u(tag)),
                  QString());
        auto *map = qobject_cast<frmKartierungLayer *>(Navigation::openDocumentWindow(43).data());
        ASSERT_NE(map, nullptr);
        const QSize v = map->viewSize();
        // Converts the middle of the visible area back into map coordinates, so the check does not
        // depend on the size the window happens to have.
        const QPointF centre = map->view.toMap(v.width() / 2.0, v.height() / 2.0);
        EXPECT_NEAR(centre.x(), 3500000.5, 1e-6);
        EXPECT_NEAR(centre.y(), 5600000.25, 1e-6);
        // Moves the map away, so the second spelling cannot pass on the position left by the
        // first.
        map->WMSMoveTo(0, 0, false);
    }
    // A text that is no point leaves the map where it is.
    auto *map = qobject_cast<frmKartierungLayer *>(Navigation::openDocumentWindow(43).data());
    ASSERT_NE(map, nullptr);
    // A copy of the view taken beforehand. "1.234.5" is no number in either form, so the entry
    // must not move the map, though it still empties the tag.
    const mHelpPic::WorldArray before = map->view.worldArray;
    EXPECT_EQ(choose(u("mnuPopUpGeheZuKoord_0"), u("mnuPopUpGeheZuKoord_0"), u("1.234.5;7")),
              QString());
    EXPECT_EQ(map->view.worldArray, before);
    // The way the feature window hands its point over: the pop-up menu.
    dialogs().addScript({u("menu: mnuPopUpGeheZuKoord_0")});
    // The scripted menu choice is made inside this call, so the map has moved by the time it
    // returns.
    ASSERT_TRUE(Navigation::popupMapPointMenu(u("1200.5;3400.75")));
    const QSize v = map->viewSize();
    const QPointF centre = map->view.toMap(v.width() / 2.0, v.height() / 2.0);
    EXPECT_NEAR(centre.x(), 1200.5, 1e-6);
    EXPECT_NEAR(centre.y(), 3400.75, 1e-6);
}

TEST_P(MapCollectionPopups, TheExcavationEntryFitsTheMapAndTheLayerEntriesSwitchEveryLayer)
{
    Map::registerWindows();
    main->show();
    execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgKNr, AsgTxt) VALUES (3, 'K3', 'Westhang')"));
    // One shape with two points is enough to span an area: x from 1000 to 1400, y from 2000 to
    // 2300. Its centre is 1200 and 2150.
    execRaw(u("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeTyp, ShapeArt, "
              "ShapeColor) VALUES (21, 3, 3, 1, 2, 0)"));
    execRaw(u("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, ShapeKoordX, "
              "ShapeKoordY, ShapeKoordZ) VALUES (21, 1, 1000, 2000, 0), (21, 2, 1400, 2300, 0)"));
    Navigation::setAktAsgID(3);
    // Triggered directly rather than through choose(), as this entry takes the current excavation
    // and no tag.
    main->findChild<QAction *>(u("mnuPopUpGeheZuKoord_1"))->trigger();
    auto *map = qobject_cast<frmKartierungLayer *>(Navigation::openDocumentWindow(43).data());
    ASSERT_NE(map, nullptr);
    const QSize v = map->viewSize();
    const QPointF centre = map->view.toMap(v.width() / 2.0, v.height() / 2.0);
    EXPECT_NEAR(centre.x(), 1200, 1e-6);
    EXPECT_NEAR(centre.y(), 2150, 1e-6);

    // The right button over the layer list opens the main window's pop-up.
    dialogs().addScript({u("menu: mnuPopSelNoneLayer")});
    // Emitting the signal takes the place of a right click on the list; the position is arbitrary,
    // since the choice comes from the script.
    emit map->LVDetail->customContextMenuRequested(QPoint(5, 5));
    for (int i = 0; i < map->LVDetail->count(); ++i)
        EXPECT_EQ(map->LVDetail->item(i)->checkState(), Qt::Unchecked) << i;
    // Begins with the layers just switched off, so the check below sees a change and not the state
    // of the start.
    main->findChild<QAction *>(u("mnuPopSelAllLayer"))->trigger();
    for (int i = 0; i < map->LVDetail->count(); ++i)
        EXPECT_EQ(map->LVDetail->item(i)->checkState(), Qt::Checked) << i;
    // Switching layers marks the map for reloading, which is how the changed selection reaches the
    // picture.
    EXPECT_TRUE(map->reloadPending);
}

// Instantiation goes by fixture class. A derived fixture brings its own tests only and needs its
// own line, while the tests of the base fixture are not repeated for it.
SEDIMO_DB_BACKENDS(MapCollectionPopups);
SEDIMO_DB_BACKENDS(Exhibitions);
SEDIMO_DB_BACKENDS(LookupDeletes);

} // namespace
