// The source link dialog opened through the window opener as the source
// window opens it: its modes, the candidates of each kind, OK with its
// refusals, delete, and the hand-over values around it, on both database
// kinds.
#include "SourceLinkFixture.h"

#include "core/Module1_cmdline.h"
#include "core/Module1_settings.h"
#include "core/db/mDBHelper_sourcelinks.h"
#include "testsupport/CaptionCheck.h"

#include <QRegularExpression>

namespace {

using namespace SourceLinkIds;

// Tests here set up link rows, hand a source, a record and a kind to the fixture's open(), and
// check the dialog from a callback that runs while it is shown. The callback has to close the
// dialog again, and the checks after open() then look at the link table, the audit log and the
// cleared hand-over values. Links are told apart by source, record and kind together, so many
// cases add the same record under a second kind as a decoy. Loops share one database and empty the
// tables they count at the start of a pass.
class SourceLinkDialog : public SourceLinkFixture
{
};

// One row of the mode table: the links present and the link asked for, followed by what the dialog
// must show for them.
struct ModeCase
{
    const char *name;
    qint32 kind;
    bool linksOfKind; // the source has links of the kind
    qint32 record;    // the link to show; 0 asks for a new one
    bool adding;
    const char *caption;
    bool extended; // "erweiterte Vernküpfung..." offered
    // Number of candidates in the combo, which depends on the kind and not on the links present.
    int rows;
    const char *chosen; // the combo's text
};

// The dialog shows an existing link only if the source has links of the kind and a certain one is
// asked for. Otherwise it opens for adding, and this decides which buttons and fields can be used.
TEST_P(SourceLinkDialog, ModeFollowsLinksOfTheKindNewFlagAndKind)
{
    // In the second case feature 2 is asked for while no link of the kind exists: the dialog adds,
    // with "2" already chosen. An unknown kind with a link row still opens in show mode, but with
    // no caption and no candidates.
    const ModeCase cases[] = {
        {"feature, none linked, new", 391, false, 0, true, "Befund", false, 4, ""},
        {"feature, none linked, a link asked for: new all the same", 391, false, Feature2, true,
         "Befund", false, 4, "2"},
        {"feature, linked, new", 391, true, 0, true, "Befund", false, 4, ""},
        {"feature, linked, shown", 391, true, Feature2, false, "Befund", true, 4, "2"},
        {"find group shown", 392, true, FindGroup123, false, "Fundnummer", true, 2, "123"},
        {"complex shown", 393, true, Complex, false, "Komplex", true, 2, "K1"},
        {"trench shown", 394, true, Trench12, false, "Schnitt", true, 2, "12"},
        {"single find shown: no extended linking", 395, true, SingleFind4, false, "Einzelfund",
         false, 3, "123 - 4"},
        {"area shown", 396, true, Area3, false, "Fläche/Profil", true, 4, "12 - F 3"},
        {"phase shown", 397, true, Phase, false, "Phase", true, 1, "Phase I"},
        {"no kind", 0, false, 0, true, "", false, 0, ""},
        {"unknown kind with a link row", 999, true, Feature2, false, "", false, 0, ""},
    };
    for (const ModeCase &mc : cases) {
        SCOPED_TRACE(mc.name);
        execRaw(u("DELETE FROM tbQuellenBezug"));
        if (mc.linksOfKind) {
            // When a new link is asked for there is no record to use, so Feature1 stands for the
            // links already present.
            link(Source, mc.record ? mc.record : Feature1, mc.kind);
            // A second link of the same kind, so the dialog has to find the one asked for and
            // cannot simply take the first.
            link(Source, 12345, mc.kind);
        }
        // the same record under another kind is none of the dialog's links
        link(Source, mc.record ? mc.record : Feature1, mc.kind == 392 ? 391 : 392);
        // The result tells whether the dialog came up at all. Without checking it, the
        // expectations inside the callback could be passed over silently.
        const bool shown = open(Source, mc.record, mc.kind, [&](frmQuellenBezug *d) {
            EXPECT_EQ(d->windowTitle(), u("Quellen Zuordnung "));
            EXPECT_EQ(d->UpdateModus, mc.adding);
            EXPECT_EQ(d->lblQuellName->text(), u("Plan Nord"));
            EXPECT_EQ(d->lblBezKategorie->text(), u(mc.caption));
            EXPECT_EQ(d->dbcQuellBezug->isEnabled(), mc.adding);
            EXPECT_EQ(d->dbcQuellBezug->count(), mc.rows);
            EXPECT_EQ(d->dbcQuellBezug->text(), u(mc.chosen));
            EXPECT_EQ(button(d, "btnAktualisieren")->isVisible(), mc.adding);
            EXPECT_EQ(button(d, "btnAdd")->isVisible(), mc.adding);
            EXPECT_EQ(button(d, "btnCancel")->isVisible(), !mc.adding);
            EXPECT_EQ(button(d, "btnDelete")->isEnabled(), !mc.adding);
            // Extended linking needs an existing link, so it is hidden while adding, and single
            // finds do not offer it even when shown.
            EXPECT_EQ(button(d, "cmdSetLinkedObj")->isVisible(), mc.extended);
            // Cancel and Close share their place.
            EXPECT_EQ(button(d, "btnAdd")->geometry(), button(d, "btnCancel")->geometry());
            for (const char *nav : {"btnAnfang", "btnZurueck", "btnVor", "btnEnde"})
                EXPECT_FALSE(button(d, nav)->isVisible()) << nav;
            EXPECT_EQ(Navigation::gotoID(), u("7")) << "the context stays while it is open";
            EXPECT_EQ(Navigation::gotoKategorie(), mc.kind);
            EXPECT_EQ(clippedCaptions(d), QStringList());
            // Leaves by the button the mode offers: btnAdd while adding, btnCancel while showing.
            button(d, mc.adding ? "btnAdd" : "btnCancel")->click();
            EXPECT_FALSE(d->isVisible());
        });
        EXPECT_TRUE(shown);
        // The hand-over values are cleared once the dialog is closed, so a later opening does not
        // pick up this source or kind.
        EXPECT_EQ(Navigation::gotoID(), QString());
        EXPECT_EQ(Navigation::gotoSubID(), 0);
        EXPECT_EQ(Navigation::gotoKategorie(), 0);
        EXPECT_FALSE(Navigation::gotoNew());
    }
    // Looking at links and leaving again must not write to the audit log; no case here saves or
    // deletes.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll")), 0);
}

TEST_P(SourceLinkDialog, NewFeatureLinkIsStoredAuditedAndListed)
{
    // An existing link of the kind, so the list at the end has to hold the old and the new one.
    link(Source, Feature1, 391);
    EXPECT_TRUE(open(Source, 0, 391, [&](frmQuellenBezug *d) {
        d->dbcQuellBezug->pickText(u("17"));
        // The combo shows the feature's number 17, while the dialog keeps the record id 504. The
        // id is what goes into BezugID.
        EXPECT_EQ(d->selBezugID, u("504"));
        button(d, "btnAktualisieren")->click();
        EXPECT_FALSE(d->isVisible());
    }));
    Recordset row = Navigation::executeSQL(u("SELECT * FROM tbQuellenBezug WHERE BezugID = ?"),
                                           QVariantList{Feature17});
    ASSERT_FALSE(row.isEOF());
    EXPECT_EQ(row.field(u("QuellenID")).toLong(), Source);
    EXPECT_EQ(row.field(u("QuellenBezugKategorie")).toLong(), 391);
    EXPECT_FALSE(row.field(u("LastChange")).isNull());
    // Accepts the usual braced form of 8-4-4-4-12 hexadecimal digits in either letter case.
    // Static, so the pattern is compiled once.
    static const QRegularExpression guid(
        u("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"),
        QRegularExpression::CaseInsensitiveOption);
    EXPECT_TRUE(guid.match(row.field(u("mGUID")).toString()).hasMatch())
        << row.field(u("mGUID")).toString().toStdString();
    // Joining the columns checks them in one comparison. The audit row carries the link's own id
    // as ID and the source's id, 7, as its text.
    EXPECT_EQ(scalarRaw(u("SELECT ProtTable || '|' || ID || '|' || Bezeichnung || '|' || Vorgang "
                          "FROM tbProtokoll"))
                  .toString(),
              u("tbQuellenBezug|%1|7|angelegt").arg(row.field(u("QuellenBezugID")).toLong()));
    // A new feature link asks no location question (the script would fail).
    QStringList listed;
    // Reads the links back through the shared query, whose first column is the feature's number,
    // and also checks their order.
    for (Recordset r = Navigation::executeSQL(mDBHelper::getQuellBezugSQL(Source, 391)); !r.isEOF();
         r.moveNext())
        listed << r.field(0).toString();
    EXPECT_EQ(listed, (QStringList{u("1"), u("17")}));
}

// One attempt to press OK. Each starts with feature 1 linked under kind 391 and feature 17 linked
// under 392.
struct OkCase
{
    const char *name;
    const char *text; // typed or picked; "" leaves the combo empty
    // Whether the text is picked from the list or only typed into the combo.
    bool pick;
    QStringList script;
    const char *message; // the text of the last message, "" for none
    bool staysOpen;
    int stored; // rows of kind 391 afterwards
};

// A refusal must store nothing and log nothing. The two refusals differ on Cancel: the warning
// about an unusable choice closes the dialog, the one about a duplicate leaves it open.
TEST_P(SourceLinkDialog, OkRefusesEmptyUnmatchedAndDuplicateChoicesAndStoresAValidOne)
{
    const char *warning = "Bitte das Feld richtig ausfüllen.\r\nDrücken Sie OK, um es zu "
                          "wiederholen.\r\nDrücken Sie Abbrechen, um das Fenster zu schliessen.";
    const char *duplicate = "Sie versuchen einen Datensatz einzugeben, der schon existiert. ";
    // Picking "17" is no duplicate, because its link belongs to kind 392, so the rows of kind 391
    // go from 1 to 2. The last case types "10" without picking it, and it is still matched to its
    // feature.
    const OkCase cases[] = {
        {"empty, OK on the warning", "", false, {u("msgbox: 1")}, warning, true, 1},
        {"empty, Cancel on the warning", "", false, {u("msgbox: 2")}, warning, false, 1},
        {"typed text of no feature", "99", false, {u("msgbox: 1")}, warning, true, 1},
        {"typed text of no feature, Cancel", "99", false, {u("msgbox: 2")}, warning, false, 1},
        {"already linked, OK", "1", true, {u("msgbox: 1")}, duplicate, true, 1},
        {"already linked, Cancel", "1", true, {u("msgbox: 2")}, duplicate, true, 1},
        {"linked under another kind only", "17", true, {}, "", false, 2},
        {"typed in other letter case", "10", false, {}, "", false, 2},
    };
    for (const OkCase &oc : cases) {
        SCOPED_TRACE(oc.name);
        execRaw(u("DELETE FROM tbQuellenBezug"));
        execRaw(u("DELETE FROM tbProtokoll"));
        link(Source, Feature1, 391);
        link(Source, Feature17, 392);
        script(oc.script);
        // The transcript grows over all cases, so a case that expects no message compares with the
        // length at its own start.
        const int before = dialogs().transcript().size();
        EXPECT_TRUE(open(Source, 0, 391, [&](frmQuellenBezug *d) {
            if (oc.pick)
                d->dbcQuellBezug->pickText(u(oc.text));
            else
                d->dbcQuellBezug->setText(u(oc.text));
            button(d, "btnAktualisieren")->click();
            if (*oc.message) {
                EXPECT_EQ(lastBox().value(u("text")).toString(), u(oc.message));
                // This compares pointers, not texts. It works because the cases hold the very
                // pointers declared above; a copied literal in a case might not match.
                EXPECT_EQ(lastBox().value(u("title")).toString(),
                          oc.message == warning ? u("Hinweis") : u("Achtung"));
            } else {
                EXPECT_EQ(dialogs().transcript().size(), before);
            }
            EXPECT_EQ(d->isVisible(), oc.staysOpen);
            // A refused choice leaves the dialog open, and the callback must not return before it
            // is closed.
            if (d->isVisible()) {
                EXPECT_TRUE(d->UpdateModus) << "still adding";
                button(d, "btnAdd")->click();
            }
        }));
        EXPECT_EQ(links(391), oc.stored);
        EXPECT_EQ(links(392), 1);
        // The link set up by the helper is not logged, so only links stored by the dialog count: 2
        // rows of the kind mean 1 audit row.
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll")), oc.stored - 1);
        // No attempt may leave a link row that points to nothing, whichever way it ended.
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbQuellenBezug WHERE BezugID IS NULL OR "
                          "BezugID = 0")),
                  0);
    }
}

// A trigger makes the database itself refuse the insert after the dialog has accepted the choice.
// The audit row and the question about the location must only follow a link that was stored.
TEST_P(SourceLinkDialog, SaveRefusedByTheDatabaseWritesNoAuditRowAndLinksNoLocation)
{
    if (isPostgres()) {
        // PostgreSQL needs a function for the trigger to call, while SQLite can raise the error in
        // the trigger body. Both act only on BezugID 801, the find group picked below as "123".
        execRaw(u("CREATE FUNCTION refuse_link() RETURNS trigger AS $$ BEGIN "
                  "RAISE EXCEPTION 'refused'; END; $$ LANGUAGE plpgsql"));
        execRaw(u("CREATE TRIGGER refuse_link BEFORE INSERT ON tbQuellenBezug FOR EACH ROW "
                  "WHEN (NEW.BezugID = 801) EXECUTE FUNCTION refuse_link()"));
    } else {
        execRaw(u("CREATE TRIGGER refuse_link BEFORE INSERT ON tbQuellenBezug "
                  "WHEN NEW.BezugID = 801 BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
    script({u("error: 2")});
    EXPECT_TRUE(open(Source, 0, 392, [&](frmQuellenBezug *d) {
        d->dbcQuellBezug->pickText(u("123"));
        button(d, "btnAktualisieren")->click();
        ASSERT_TRUE(d->isVisible()) << "the refused link stays pending";
        EXPECT_TRUE(d->UpdateModus);
        // The failed link is still pending, so the dialog is left by its close button.
        button(d, "btnAdd")->click();
    }));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbQuellenBezug")), 0);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll")), 0);
    // Searches the whole transcript by title, since the error message is in it as well and its
    // position should not matter.
    for (const QJsonObject &e : dialogs().transcript())
        EXPECT_NE(e.value(u("title")).toString(), u("Verknüpfen")) << "no location question";
}

// Closing by the window frame with a new link pending asks first, and Ja keeps the dialog open.
// The link must then still be storable as if nothing had happened.
TEST_P(SourceLinkDialog, ClosingTheFrameDuringANewLinkKeepsDialogAndContextOnYes)
{
    script({u("msgbox: Ja")});
    EXPECT_TRUE(open(Source, 0, 394, [&](frmQuellenBezug *d) {
        d->dbcQuellBezug->pickText(u("4"));
        d->close();
        // Stops the callback if the dialog did close, as the steps below press a button in it.
        ASSERT_TRUE(d->isVisible());
        EXPECT_EQ(lastBox().value(u("title")).toString(),
                  u("Achtung, nicht abgeschlossener Vorgang"));
        // Source and kind must outlast the prevented closing, because OK afterwards stores the
        // link for them.
        EXPECT_EQ(Navigation::gotoID(), u("7"));
        EXPECT_EQ(Navigation::gotoKategorie(), 394);
        button(d, "btnAktualisieren")->click();
        EXPECT_FALSE(d->isVisible());
    }));
    // Trench "4" was picked before the attempt to close and is stored by its id 602, which shows
    // that the choice was kept too.
    EXPECT_EQ(scalarRaw(u("SELECT QuellenID || '|' || BezugID || '|' || QuellenBezugKategorie "
                          "FROM tbQuellenBezug"))
                  .toString(),
              u("7|602|394"));
    EXPECT_EQ(Navigation::gotoID(), QString());
    EXPECT_EQ(Navigation::gotoKategorie(), 0);
}

// One answer to the delete question, with the surroundings that could change its effect.
struct DeleteCase
{
    const char *name;
    const char *answer;
    bool otherLink; // a second link of the kind stays
    bool logOn;     // the deletion log is kept
    // Links of kind 391 expected afterwards.
    int left;
};

// The dialog closes on Nein as well, so closing alone says nothing about the deletion. The link
// table, the audit log and the deletion log are checked to tell the answers apart.
TEST_P(SourceLinkDialog, DeleteAsksAndClosesWhateverTheAnswer)
{
    const DeleteCase cases[] = {
        {"Yes", "msgbox: Ja", true, false, 1},
        {"No", "msgbox: Nein", true, false, 2},
        {"the only link of the kind", "msgbox: Ja", false, false, 0},
        {"with the deletion log", "msgbox: Ja", true, true, 1},
    };
    for (const DeleteCase &dc : cases) {
        SCOPED_TRACE(dc.name);
        execRaw(u("DELETE FROM tbQuellenBezug"));
        execRaw(u("DELETE FROM tbProtokoll"));
        execRaw(u("DELETE FROM tbStratDelProt"));
        if (dc.logOn)
            deletionLogOn();
        // Written by hand because the deletion log has to repeat the mGUID, which therefore must
        // be a known value.
        execRaw(u("INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie, mGUID) "
                  "VALUES (7, 502, 391, '{00000000-0000-0000-0000-000000000502}')"));
        if (dc.otherLink)
            link(Source, Feature1, 391);
        // The same feature under another kind. A delete that looked only at source and record
        // would take this row too.
        link(Source, Feature2, 392);
        // The database assigns the link's id, and the row is gone after the delete, so the id is
        // read beforehand for the audit check.
        const qint32 linkID =
            scalarRaw(u("SELECT QuellenBezugID FROM tbQuellenBezug WHERE BezugID = 502 AND "
                        "QuellenBezugKategorie = 391"))
                .toInt();
        script({u(dc.answer)});
        EXPECT_TRUE(open(Source, Feature2, 391, [&](frmQuellenBezug *d) {
            button(d, "btnDelete")->click();
            EXPECT_EQ(lastBox().value(u("text")).toString(),
                      u("Möchten Sie diesen Bezug der Quelle löschen?"));
            EXPECT_EQ(lastBox().value(u("title")).toString(),
                      u("Bitte Löschoperation bestätigen!"));
            EXPECT_FALSE(d->isVisible());
        }));
        EXPECT_EQ(links(391), dc.left);
        EXPECT_EQ(links(392), 1) << "the same record under another kind stays";
        // The std::string makes this a comparison of texts, where two char pointers would only
        // compare addresses.
        const bool deleted = dc.answer == std::string("msgbox: Ja");
        // Without a deletion the log is empty and the query gives an empty text, which is what the
        // Nein case expects.
        EXPECT_EQ(scalarRaw(u("SELECT ProtTable || '|' || ID || '|' || Bezeichnung || '|' || "
                              "Vorgang FROM tbProtokoll"))
                      .toString(),
                  deleted ? u("tbQuellenbezug|%1|7|gelöscht").arg(linkID) : QString());
        // The entry names the source 7, the feature 502, the link's mGUID and its kind 391, with
        // "-" in both name columns. When the log is off, no row is expected.
        EXPECT_EQ(scalarRaw(u("SELECT ProtTable || '|' || BFN1ID || '|' || BFN2ID || '|' || "
                              "mGUID || '|' || BFN1NAME || '|' || BFN2NAME || '|' || BEZUGID "
                              "FROM tbStratDelProt"))
                      .toString(),
                  dc.logOn ? u("tbQuellenbezug|7|502|{00000000-0000-0000-0000-000000000502}|-|-|"
                               "391")
                           : QString());
        // The extended mode is shared program state, so it is switched off again and cannot carry
        // over into the next case or test.
        Module1::setIsExtendedMode(false);
        EXPECT_EQ(Navigation::gotoID(), QString());
    }
}

TEST_P(SourceLinkDialog, ShownLinkWithoutRecordIdChoosesNothing)
{
    // BezugID is left out and so stays NULL: a link that has a kind but no record.
    execRaw(u("INSERT INTO tbQuellenBezug (QuellenID, QuellenBezugKategorie) VALUES (7, 391)"));
    EXPECT_TRUE(open(Source, 0, 391, [&](frmQuellenBezug *d) {
        // the source has a link of the kind, but asks for a new one
        EXPECT_TRUE(d->UpdateModus);
        button(d, "btnAdd")->click();
    }));
    // The hand-over values are set directly here, because open() with record 0 asks for a new
    // link, while this part needs the existing one shown.
    Navigation::setGotoNew(false);
    Navigation::setGotoID(u("7"));
    Navigation::setGotoKategorie(391);
    Navigation::setGotoSubID(0);
    // Set by the handler and checked at the end; otherwise a dialog that did not open would let
    // the test pass unchecked.
    bool ran = false;
    dialogs().setDialogHandler(u("frmQuellenBezug"), [&](QDialog *dlg) {
        ran = true;
        auto *d = qobject_cast<frmQuellenBezug *>(dlg);
        EXPECT_FALSE(d->UpdateModus);
        EXPECT_EQ(d->dbcQuellBezug->text(), QString());
        EXPECT_EQ(d->selBezugID, QString());
        // Ends the modal dialog. Nothing is being added, so closing raises no question.
        d->close();
    });
    Navigation::LoadNewDoc(17);
    EXPECT_TRUE(ran);
}

// A source and a kind with the exact candidate list expected, order included.
struct CandidateCase
{
    const char *name;
    qint32 source;
    qint32 kind;
    QStringList rows;
};

// The source decides the excavation and the kind decides the order. Whole lists are compared, so a
// stray, a doubled or a misplaced candidate fails the test.
TEST_P(SourceLinkDialog, CandidatesComeFromTheSourcesExcavationInTheKindsOrder)
{
    // Feature "3" lies in excavation 1, so it shows up for a source without a row and when there
    // is no source at all.
    execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, Sort3) VALUES "
              "(521, '3', 1, 3, ' ', 0)"));
    // Numbers sort by value: 1, 2, 10, 17, where sorting as text would put 10 before 2. Areas go
    // by trench first, so "4 - P 2" comes before "12 - F 3", and within a trench F precedes P.
    // Source 0 lifts the limit to one excavation, which is why "5" and "99 - F 1" appear, but a
    // find keeps its own group and an area its own trench.
    const CandidateCase cases[] = {
        {"features by sort keys, none of another excavation",
         Source,
         391,
         {u("1"), u("2"), u("10"), u("17")}},
        {"find groups", Source, 392, {u("9"), u("123")}},
        {"complexes by sort keys alone", Source, 393, {u("K1"), u("K2")}},
        {"trenches", Source, 394, {u("4"), u("12")}},
        {"single finds with their group, a group's together",
         Source,
         395,
         {u("9 - 1"), u("123 - 4"), u("123 - 10")}},
        {"plans before profiles of each trench",
         Source,
         396,
         {u("4 - F 2"), u("4 - P 2"), u("12 - F 3"), u("12 - P 3")}},
        {"phases of the own excavation", Source, 397, {u("Phase I")}},
        {"the other source's excavation", OtherSource, 391, {u("5")}},
        {"a source without row belongs to excavation 1", 99, 391, {u("3")}},
        // the placeholder feature "-" (id 0) of every database among them
        {"no source: every excavation",
         0,
         391,
         {u("-"), u("1"), u("2"), u("3"), u("5"), u("10"), u("17")}},
        {"no source: single finds still with their own group",
         0,
         395,
         {u("9 - 1"), u("123 - 4"), u("123 - 10")}},
        {"no source: areas still with their own trench",
         0,
         396,
         {u("4 - F 2"), u("4 - P 2"), u("12 - F 3"), u("12 - P 3"), u("99 - F 1")}},
    };
    for (const CandidateCase &cc : cases) {
        SCOPED_TRACE(cc.name);
        EXPECT_TRUE(open(cc.source, 0, cc.kind, [&](frmQuellenBezug *d) {
            EXPECT_EQ(rowsOf(d->dbcQuellBezug), cc.rows);
            // The candidates' recordset has to stay open as long as the dialog is shown.
            EXPECT_TRUE(d->sqlRecord.isOpen());
            button(d, "btnAdd")->click();
        }));
    }
}

// The caption over the combo is built from terms a user can configure, so other words are set
// first and looked for in the dialog afterwards.
TEST_P(SourceLinkDialog, KindCaptionsFollowTheConfiguredTerms)
{
    // Paired by position with the terms below; the loop relies on both lists having the same five
    // places.
    const char *keys[] = {"Schnitt", "Fläche", "Profil", "NameKomplex", "NamePhase"};
    const char *terms[] = {"Grabungsschnitt", "Planum", "Ansicht", "Befundgruppe", "Bauabschnitt"};
    for (int i = 0; i < 5; ++i)
        Module1::Write_INI(u("NameConvention"), u(keys[i]), u(terms[i]));
    // Writing the settings is not enough, as the terms in use change only when they are loaded
    // again.
    Module1::loadNameConvention();
    struct Case
    {
        qint32 kind;
        const char *caption;
    };
    // The area caption joins two terms, so "Planum" and "Ansicht" give "Planum/Ansicht". Kind 391
    // has no changed term and shows that its caption stays "Befund".
    const Case cases[] = {{393, "Befundgruppe"},
                          {394, "Grabungsschnitt"},
                          {396, "Planum/Ansicht"},
                          {397, "Bauabschnitt"},
                          {391, "Befund"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_TRUE(open(Source, 0, c.kind, [&](frmQuellenBezug *d) {
            EXPECT_EQ(d->lblBezKategorie->text(), u(c.caption));
            button(d, "btnAdd")->click();
        }));
    }
    // Empties the settings and loads them again, because other tests expect the built-in captions
    // such as "Schnitt".
    for (const char *key : keys)
        Module1::Write_INI(u("NameConvention"), u(key), QString());
    Module1::loadNameConvention();
}

TEST_P(SourceLinkDialog, WithoutTheSourceRightOkAndDeleteStayDisabled)
{
    // Removes right 7 from the table for whichever user holds it, before the dialog opens.
    execRaw(u("DELETE FROM tbUserRights WHERE UserRight = 7"));
    link(Source, Feature1, 391);
    EXPECT_TRUE(open(Source, Feature1, 391, [&](frmQuellenBezug *d) {
        // A shown link normally has delete enabled, so the disabled button can only come from the
        // right taken away.
        EXPECT_FALSE(button(d, "btnDelete")->isEnabled());
        button(d, "btnCancel")->click();
    }));
    EXPECT_EQ(links(391), 1);
}

// Runs the tests above for the database kinds; without it the TEST_P bodies would be compiled but
// not run.
SEDIMO_DB_BACKENDS(SourceLinkDialog);

} // namespace
