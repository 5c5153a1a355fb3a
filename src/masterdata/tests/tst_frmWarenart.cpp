// The ware-type dialog: its five openings, reading and writing the record of
// each mode, the first detail combo and list mode.
#include "masterdata/frmWarenart.h"

#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/DataCombo.h"
#include "core_ui/ImageView.h"
#include "core_ui/ListView.h"
#include "core_ui/Twips.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/TestDb.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

namespace {

// Tests one shared dialog object in three ways: through its static opening functions with a
// handler that acts on the shown window, in list mode without a window, and by setting its public
// members and calling the reader, writer or unload directly. formTyp selects the table behind rs:
// 1 for tbWarenart, 2 for tbRestBearbSchritte, 3 for tbFndEigenschaftenBild. Direct tests set
// formTyp and rs before they call fillMainDC() or leseDaten(), and end with closeQuietly() because
// the object survives the test. Message boxes take their answers from a script queued beforehand,
// and results are checked by SQL.
QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// Base of all fixtures here. It fills the lookup table with a small fixed tree and points the
// picture archive to a folder of the test, so the tests can name entries by ID.
class WarenartTest : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        // A skip in the base set-up only returns from that function. Without this check the
        // statements below would still run, with the test already given up.
        if (IsSkipped())
            return;
        // The tree hangs on AuswahlNr as the parent. Type 23 holds the main groups below material
        // 1050 or 1051, and 500 the ware types below a group. Type 400 holds properties in nested
        // levels: 5400 Magerung, 5412 Korngröße, 5413 klein. Types 700, 710 and 720 are steps,
        // sub-steps and step details, and 900 is the name of a sequence.
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlNr, Sortierung, "
                  "AuswahlKategorie) VALUES (5200, 23, 1050, 1, 'Terra Sigillata'), (5210, 23, "
                  "1050, 2, 'Glasiert'), "
                  "(5220, 23, 1051, 1, 'Hohlglas'), "
                  "(5201, 500, 5200, 1, 'Rheinzabern'), (5202, 500, 5210, 1, ''), "
                  "(5203, 500, 5210, 2, 'Pingsdorf'), "
                  "(5400, 400, NULL, 1, 'Magerung'), (5401, 400, NULL, 2, 'Glasfarbe'), "
                  "(5410, 400, 5400, 1, 'fein'), (5411, 400, 5400, 2, 'grob'), "
                  "(5412, 400, 5400, 3, 'Korngröße'), (5413, 400, 5412, 1, 'klein'), "
                  "(5414, 400, 5412, 2, 'groß'), "
                  "(5710, 710, 5700, 1, 'Abbürsten'), (5720, 720, 5700, 1, 'trocken'), "
                  "(5721, 720, 5710, 1, 'weich'), (5722, 720, 5701, 1, 'tränken'), "
                  "(5700, 700, NULL, 1, 'Reinigung'), (5701, 700, NULL, 2, 'Festigung'), "
                  "(5800, 900, 5200, 0, 'Grobreinigung')"));
        // Material1 decides what is offered for ceramics: "Magerung" and its values have 1,
        // "Glasfarbe" has 0 and must not appear in the property combo.
        execRaw(u("INSERT INTO tbFndDef (DefBezeichnung, Material1) VALUES (5400, 1), (5401, 0), "
                  "(5410, 1), (5411, 1), (5412, 1), (5413, 1), (5414, 1)"));
        // The rows were inserted with explicit IDs, which does not move a database sequence on.
        // Without this, an entry created by the dialog could be given an ID already taken.
        conn().syncSequence(u("tbAuswahl"), u("AuswahlID"));
        // The excavation number 7 is what the writer tests look for in the AsgNr columns.
        Navigation::setAktAsgID(7);
        // The archive path is global to the program, so the old value is kept and put back in
        // TearDown().
        m_oldArchive = Module1::quellenarchivPath;
        // The path ends in a slash because the tests append file names to it directly.
        Module1::quellenarchivPath = dataPath(u("archiv/"));
        QDir().mkpath(Module1::quellenarchivPath);
    }
    void TearDown() override
    {
        Module1::quellenarchivPath = m_oldArchive;
        FullSchemaDbTest::TearDown();
    }

    // One and the same object for all tests, so whatever a test leaves in it is seen by the next.
    static frmWarenart &dlg() { return frmWarenart::instance(); }
    qint64 count(const QString &where)
    {
        // The argument is all that follows FROM, so a table name alone counts all its rows and
        // "table WHERE ..." a part of them.
        return scalarRaw(u("SELECT COUNT(*) FROM ") + where).toLongLong();
    }
    // The dialog on one stored row of the mode, read without showing it.
    void readRow(qint16 formTyp, const QString &sql)
    {
        frmWarenart &d = dlg();
        d.formTyp = formTyp;
        d.rs = Navigation::executeSQL(sql);
        // Emptied so that the main group shown comes from the row or from templateID and not from
        // an earlier reading. templateID itself is left to the caller, who has to set it before.
        d.selGattung.clear();
        d.fillMainDC();
    }
    // Unloads the dialog after dropping what it holds unsaved (no question).
    void closeQuietly()
    {
        frmWarenart &d = dlg();
        // The unload asks about a set isChanged and about a pending edit in rs. Both have to be
        // dropped first, or it would raise a message box that no script answers.
        d.isChanged = false;
        if (d.rs.isOpen() && d.rs.editMode() != EditMode::None)
            d.rs.cancelUpdate();
        EXPECT_TRUE(d.Form_Unload());
    }
    // "schließen" on a new record never saved: both questions answered "Nein".
    void closeDroppingNew(frmWarenart *w)
    {
        // The first "Nein" declines saving, the second declines keeping the new record. The script
        // has to be queued before the click because the boxes open within it.
        script({u("msgbox: Nein"), u("msgbox: Nein")});
        w->btnClose->click();
    }

    QString m_oldArchive;
};

// ------------------------------------------------------------ openings

TEST_P(WarenartTest, EachEntryPointOpensItsModeOnItsRecordWithItsCaptions)
{
    // Records for the two cases that open something stored. They refer to the name entries 5201
    // and 5800, by which those cases are opened.
    execRaw(u("INSERT INTO tbWarenart (WarenartBezeichnung, WarenartGattung) VALUES (5201, 5200)"));
    execRaw(u("INSERT INTO tbRestBearbSchritte (RestSchrittBezeichnung, RestSchrittGattung) "
              "VALUES (5800, 5200)"));
    const struct
    {
        const char *what;
        std::function<bool()> open;
        qint16 formTyp;
        // A null groupLabel stands for a mode in which the label is hidden, which is the property
        // mode.
        const char *title, *groupLabel, *detailLabel, *saveCaption, *name, *group;
        bool adding;
    } cases[] = {
        {"new ware type",
         [] {
             qint32 m = 5200;
             return frmWarenart::showNewTemplateWA(m);
         },
         1, "Warenart", "Warenhauptgruppe", "Eigenschaften", "WG speichern", "Neue Warenart",
         "Terra Sigillata", true},
        {"ware type",
         [] {
             qint32 w = 5201;
             return frmWarenart::showAendernWA(w);
         },
         1, "Warenart", "Warenhauptgruppe", "Eigenschaften", "WG speichern", "Rheinzabern",
         "Terra Sigillata", false},
        {"new sequence", [] { return frmWarenart::showNewTemplateRest(0, 1050, 5210); }, 2,
         "Bearbeitungsfolge für Keramik", "Material", "Bearbeitungsschritte", "BF speichern",
         "Neue Bearbeitungsfolge", "Glasiert", true},
        {"sequence", [] { return frmWarenart::showAendernRest(5800, 1050, 0); }, 2,
         "Bearbeitungsfolge für Keramik", "Material", "Bearbeitungsschritte", "BF speichern",
         "Grobreinigung", "Terra Sigillata", false},
        {"property", [] { return frmWarenart::showEigenschaften(5400, u("Magerung")); }, 3,
         "Erweiterte Angaben für Fundeigenschaften", nullptr, "Eigenschaften", "speichern",
         "Magerung", "", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        bool shown = false;
        // The handler runs while the dialog is open and ends by closing it; the checks after the
        // opening call see the state after the unload.
        dialogs().setDialogHandler(u("frmWarenart"), [&](QDialog *d) {
            shown = true;
            auto *w = static_cast<frmWarenart *>(d);
            EXPECT_EQ(w->formTyp, c.formTyp);
            EXPECT_EQ(w->windowTitle(), u(c.title));
            if (c.groupLabel) {
                EXPECT_TRUE(w->lblGattung->isVisible());
                EXPECT_EQ(w->lblGattung->text(), u(c.groupLabel));
            } else {
                EXPECT_FALSE(w->lblGattung->isVisible());
            }
            EXPECT_EQ(w->Label4[0]->text(), u(c.detailLabel));
            EXPECT_EQ(w->btnWGSpeichern->text(), u(c.saveCaption));
            EXPECT_EQ(w->txtWarengruppeName->text(), u(c.name));
            // In the property mode the name belongs to the entry the dialog was opened for and
            // cannot be edited.
            EXPECT_EQ(w->txtWarengruppeName->isEnabled(), c.formTyp != 3);
            EXPECT_EQ(w->DCGattung->text(), u(c.group));
            EXPECT_EQ(w->rs.editMode() == EditMode::Add, c.adding);
            // A new record can be saved as it stands, with its preset name, while a stored one
            // just read has nothing to save.
            EXPECT_EQ(w->btnWGSpeichern->isEnabled(), c.adding);
            // 38 is the 36 characters of a GUID in its usual notation plus the two braces.
            if (c.adding) // a GUID only for a row made on a server
                EXPECT_EQ(w->rs.field(u("mGUID")).toString().size(), isPostgres() ? 38 : 0);
            expectCaptionsFit(w);
            // A new record raises two questions on closing, a stored and unchanged one none, so
            // the two kinds need different ways out.
            if (c.adding)
                closeDroppingNew(w);
            else
                w->btnClose->click();
        });
        EXPECT_TRUE(c.open());
        // Without this flag a dialog that never opened would skip all checks in the handler and
        // still pass.
        EXPECT_TRUE(shown);
        // The dialog is announced under the caption of its mode.
        EXPECT_EQ(dialogs().transcript().last().value(u("title")).toString(), u(c.title));
        EXPECT_FALSE(dlg().isVisible());
        // The preset group is cleared by the unload, so the next opening does not inherit it.
        EXPECT_EQ(dlg().templateID, 0);
    }
    // Nothing of the new records was kept.
    EXPECT_EQ(count(u("tbWarenart")), 1);
    EXPECT_EQ(count(u("tbRestBearbSchritte")), 1);
}

TEST_P(WarenartTest, PropertyModeMovesDescriptionAndPictureOverTheListsAndEveryOpeningRestoresThem)
{
    dialogs().setDialogHandler(u("frmWarenart"), [&](QDialog *d) {
        auto *w = static_cast<frmWarenart *>(d);
        // In twips: the description starts at 1020 instead of 4830 and grows by the same 3810, so
        // its lower edge stays at 1020 + 5415 = 6435, as in 4830 + 1605.
        EXPECT_EQ(w->txtBeschreibung->geometry(), Twips::rect(180, 1020, 3735, 1605 + 3810));
        EXPECT_EQ(w->findChild<QLabel *>(u("Label4(1)"))->geometry().top(), Twips::toPixels(810));
        // The left edge moves from 6720 to 4140, and the width grows by the same 2580. The right
        // edge stays at 11010.
        EXPECT_EQ(w->leadShowPic->geometry(), Twips::rect(4140, 1020, 4290 + 2580, 5420));
        w->btnClose->click();
    });
    EXPECT_TRUE(frmWarenart::showEigenschaften(5400, u("Magerung")));
    // The second opening uses the same object in another mode, so geometry changed by the property
    // mode would still be there if the opening did not set it back.
    dialogs().setDialogHandler(u("frmWarenart"), [&](QDialog *d) {
        auto *w = static_cast<frmWarenart *>(d);
        EXPECT_EQ(w->txtBeschreibung->geometry(), Twips::rect(180, 4830, 3735, 1605));
        EXPECT_EQ(w->leadShowPic->geometry(), Twips::rect(6720, 1020, 4290, 5420));
        EXPECT_TRUE(w->lblGattung->isVisible());
        closeDroppingNew(w);
    });
    qint32 m = 5200;
    EXPECT_TRUE(frmWarenart::showNewTemplateWA(m));
}

TEST_P(WarenartTest, PropertyRowIsStoredWithTheExcavationBeforeTheDialogShows)
{
    // Starts at -1, so that a handler that never ran is told apart from a row that was not there.
    qint64 atShow = -1;
    dialogs().setDialogHandler(u("frmWarenart"), [&](QDialog *d) {
        // Counted while the dialog is open: this proves that the opening itself stores the row,
        // and not the closing.
        atShow = count(u("tbFndEigenschaftenBild WHERE AuswahlID = 5400 AND EigenschaftAsgNr = 7"));
        static_cast<frmWarenart *>(d)->btnClose->click();
    });
    EXPECT_TRUE(frmWarenart::showEigenschaften(5400, u("Magerung")));
    EXPECT_EQ(atShow, 1);
    EXPECT_EQ(count(u("tbFndEigenschaftenBild")), 1);
    // The stored GUID is checked on the server only, where the dialog has to supply it.
    const QString guid = scalarRaw(u("SELECT mGUID FROM tbFndEigenschaftenBild")).toString();
    if (isPostgres()) // the file database's schema fills it itself
        EXPECT_EQ(guid.size(), 38);
    // A second opening finds the row.
    EXPECT_TRUE(frmWarenart::showEigenschaften(5400, u("Magerung")));
    EXPECT_EQ(count(u("tbFndEigenschaftenBild")), 1);
}

// ------------------------------------------------------------ reading

TEST_P(WarenartTest, ReaderShowsNameDescriptionAndChangeStatePerMode)
{
    // Three ways for a name to be lacking: no reference at all (1), a reference to an entry that
    // does not exist (999), and one to an entry with an empty text (5202). Each has its own
    // replacement text in the cases below.
    execRaw(u("INSERT INTO tbWarenart (WarenartID, WarenartBezeichnung, WarenartBeschreibung, "
              "WarenartGattung) VALUES (1, NULL, NULL, 5200), (2, 999, 'rot', 5200), "
              "(3, 5202, NULL, 5210)"));
    execRaw(u("INSERT INTO tbRestBearbSchritte (RestSchrittID, RestSchrittBezeichnung, "
              "RestSchrittGattung) VALUES (1, NULL, 5200)"));
    execRaw(u("INSERT INTO tbFndEigenschaftenBild (AuswahlID, EigenschaftAsgNr, "
              "EigenschaftBeschreibung) VALUES (5400, 1, 'körnig')"));
    const struct
    {
        qint16 formTyp;
        const char *sql, *name, *description;
    } cases[] = {
        {1, "SELECT * FROM tbWarenart WHERE WarenartID = 1", "neue Warenart", ""},
        {2, "SELECT * FROM tbRestBearbSchritte WHERE RestSchrittID = 1", "Bearbeitungsfolge", ""},
        {1, "SELECT * FROM tbWarenart WHERE WarenartID = 2", "-", "rot"},
        {1, "SELECT * FROM tbWarenart WHERE WarenartID = 3", "nicht benannt", ""},
        {3, "SELECT * FROM tbFndEigenschaftenBild", "Magerung", "körnig"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        frmWarenart &d = dlg();
        // A name kept from an opening would hide the replacement texts under test.
        d.templateName.clear();
        d.txtWarengruppeName->setText(u("Magerung"));
        // The old description has to disappear, also where the row holds NULL and the field must
        // become empty.
        d.txtBeschreibung->setPlainText(u("alt"));
        d.formTyp = c.formTyp;
        d.rs = Navigation::executeSQL(u(c.sql));
        // Set on purpose, so that the reader is seen to take it back for a stored row.
        d.isChanged = true;
        EXPECT_TRUE(d.leseDaten());
        EXPECT_EQ(d.txtWarengruppeName->text(), u(c.name));
        EXPECT_EQ(d.txtBeschreibung->toPlainText(), u(c.description));
        EXPECT_FALSE(d.isChanged); // a stored row
        EXPECT_FALSE(d.btnWGSpeichern->isEnabled());
        closeQuietly();
    }
    // A new row marks the record changed and makes it savable.
    frmWarenart &d = dlg();
    d.formTyp = 1;
    // The condition 1 = 0 yields no rows but all columns of the table, which is what addNew()
    // needs to start a new record.
    d.rs = Navigation::executeSQL(u("SELECT * FROM tbWarenart WHERE 1 = 0"));
    d.rs.addNew();
    EXPECT_TRUE(d.leseDaten());
    EXPECT_TRUE(d.isChanged);
    EXPECT_TRUE(d.btnWGSpeichern->isEnabled());
    closeQuietly();
    // Modes 1 to 3 have a table; for another number the reader reports failure.
    d.formTyp = 4;
    EXPECT_FALSE(d.leseDaten());
}

TEST_P(WarenartTest, ReaderTakesTheMainGroupFromTheRowOrThePresetOrNone)
{
    // Row 1 has the group 0, which counts as none; row 2 has a real group that differs from the
    // preset used below.
    execRaw(u("INSERT INTO tbWarenart (WarenartID, WarenartBezeichnung, WarenartGattung) VALUES "
              "(1, 5201, 0), (2, 5203, 5210)"));
    frmWarenart &d = dlg();
    // Group 0 with no main group kept: the combo gets no row, the property
    // combo is emptied.
    d.templateID = 0;
    readRow(1, u("SELECT * FROM tbWarenart WHERE WarenartID = 1"));
    EXPECT_EQ(d.DCGattung->text(), QString());
    EXPECT_EQ(d.selGattung, QString());
    EXPECT_EQ(d.DCDetailAuswahl[0]->text(), QString());
    // The unload sets templateID back to 0, so each of the following parts has to set it again
    // before reading.
    closeQuietly();
    // Group 0 while a main group is kept: the preset stays.
    d.templateID = 5200;
    readRow(1, u("SELECT * FROM tbWarenart WHERE WarenartID = 1"));
    EXPECT_EQ(d.DCGattung->text(), u("Terra Sigillata"));
    EXPECT_EQ(d.selGattung, u("5200"));
    closeQuietly();
    // A stored group wins over the preset of the opening.
    d.templateID = 5200;
    readRow(1, u("SELECT * FROM tbWarenart WHERE WarenartID = 2"));
    EXPECT_EQ(d.DCGattung->text(), u("Glasiert"));
    // selGattung holds the ID of the main group as text, not its name.
    EXPECT_EQ(d.selGattung, u("5210"));
    closeQuietly();
}

TEST_P(WarenartTest, PictureIsShownFromAFullPathOrTheArchiveOrAsABlackSquare)
{
    QImage img(30, 20, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(dataPath(u("full.png"))));
    // The two files differ in size, so the size shown tells which of them was loaded: 30 x 20 by
    // its full path, 12 x 8 by its bare name in the archive.
    ASSERT_TRUE(img.scaled(12, 8).save(Module1::quellenarchivPath + u("arch.png")));
    const struct
    {
        QString stored;
        // 2 x 2 is the black square shown instead of a picture, both for a file that is not there
        // and for a row without a name.
        QSize size;
    } cases[] = {
        {dataPath(u("full.png")), QSize(30, 20)},
        {u("arch.png"), QSize(12, 8)},
        {u("fehlt.png"), QSize(2, 2)},
        {QString(), QSize(2, 2)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        // Each round leaves a single row, so the unconditional SELECT below reads the one just
        // written.
        execRaw(u("DELETE FROM tbWarenart"));
        Recordset rs = Navigation::executeSQL(u("SELECT * FROM tbWarenart WHERE 1 = 0"));
        rs.addNew();
        rs.setValue(u("WarenartBezeichnung"), FieldValue(5201));
        // An empty name is written as NULL, to test a row in which no picture was ever stored.
        rs.setValue(u("WarenartPicPath"),
                    c.stored.isEmpty() ? FieldValue::null() : FieldValue(c.stored));
        rs.update();
        readRow(1, u("SELECT * FROM tbWarenart"));
        ImageView *pic = dlg().leadShowPic;
        EXPECT_EQ(pic->pictureSize(), c.size);
        EXPECT_TRUE(pic->isFit());
        // The mask drops the alpha byte, leaving the colour, and 0 is black.
        if (c.size == QSize(2, 2))
            EXPECT_EQ(pic->picture().pixel(1, 1) & 0xFFFFFF, 0u);
        closeQuietly();
    }
}

// ------------------------------------------------------------ writing

TEST_P(WarenartTest, WriterRefusesANewWareTypeUnderAnyGroupsExistingName)
{
    // "Rheinzabern" is stored below group 5200, but the new type is meant for 5210 and written in
    // lower case. The refusal therefore shows that the search looks at neither the group nor the
    // case.
    qint32 m = 5210;
    // List mode: the refusal, then the unload's questions; "Nein" twice drops
    // the record without showing the dialog.
    const int before = mark();
    script({u("msgbox: OK"), u("msgbox: Nein"), u("msgbox: Nein")});
    EXPECT_TRUE(frmWarenart::showNewTemplateWA(m, u("rheinzabern"), 1, true));
    // textsSince() gives the messages raised after mark(), so that earlier ones do not disturb the
    // positions checked below.
    const QStringList texts = textsSince(before);
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts.at(0), u("Diese Warenart gibt es schon!"));
    EXPECT_TRUE(texts.at(1).startsWith(u("Sie haben den Datensatz geändert")));
    EXPECT_EQ(kindsSince(before), (QStringList{u("msgbox"), u("msgbox"), u("msgbox")}));
    EXPECT_EQ(count(u("tbWarenart")), 0);
    // The three are the ware types of the set-up: 5201, 5202 and 5203. The refusal added no name
    // entry.
    EXPECT_EQ(count(u("tbAuswahl WHERE AuswahlTypNr = 500")), 3);
}

TEST_P(WarenartTest, WriterRefusesANewWareTypeWithoutMainGroup)
{
    frmWarenart &d = dlg();
    d.formTyp = 1;
    d.rs = Navigation::executeSQL(u("SELECT * FROM tbWarenart WHERE 1 = 0"));
    d.rs.addNew();
    // The name is filled in, so the empty main group is the one thing lacking.
    d.selGattung.clear();
    d.txtWarengruppeName->setText(u("Lezoux"));
    script({u("msgbox: OK")});
    EXPECT_FALSE(d.SchreibeDaten());
    EXPECT_EQ(lastDialogText(), u("Es sind nicht alle Felder ausgefüllt"));
    // A refused record stays a new record, so the user can complete it and save again.
    EXPECT_EQ(d.rs.editMode(), EditMode::Add);
    closeQuietly();
    EXPECT_EQ(count(u("tbWarenart")), 0);
    // Neither the record nor its name entry exists: the check comes before anything is written.
    EXPECT_EQ(count(u("tbAuswahl WHERE AuswahlKategorie = 'Lezoux'")), 0);
}

TEST_P(WarenartTest, WriterRenamesAStoredWareTypesOwnEntryEvenToAnotherName)
{
    execRaw(u("INSERT INTO tbWarenart (WarenartID, WarenartBezeichnung, WarenartGattung) VALUES "
              "(1, 5201, 5200)"));
    frmWarenart &d = dlg();
    // No preset, so the main group is the 5200 of the stored row.
    d.templateID = 0;
    readRow(1, u("SELECT * FROM tbWarenart WHERE WarenartID = 1"));
    // "Pingsdorf" exists already as entry 5203. The search for duplicates guards new records;
    // saving a stored one changes the text of its own entry 5201 without a refusal.
    d.txtWarengruppeName->setText(u("Pingsdorf"));
    // An emptied description is stored as NULL and not as an empty text, as the condition below
    // checks.
    d.txtBeschreibung->setPlainText(QString());
    EXPECT_TRUE(d.SchreibeDaten());
    EXPECT_FALSE(d.isChanged);
    EXPECT_FALSE(d.btnWGSpeichern->isEnabled());
    closeQuietly();
    EXPECT_EQ(
        scalarRaw(u("SELECT AuswahlKategorie FROM tbAuswahl WHERE AuswahlID = 5201")).toString(),
        u("Pingsdorf"));
    EXPECT_EQ(count(u("tbWarenart WHERE WarenartID = 1 AND WarenartBeschreibung IS NULL AND "
                      "WarenartAsgNr = 7 AND WarenartGattung = 5200 AND LastChange IS NOT NULL")),
              1);
}

TEST_P(WarenartTest, WriterStoresNewRecordsWithGroupNameEntryAndFlagsPerMode)
{
    // Flags of an entry made without any: the column defaults.
    execRaw(u("INSERT INTO tbAuswahl (AuswahlTypNr, AuswahlKategorie) VALUES (5, 'ohne')"));
    // The expected flags are read from the database instead of written down, since the column
    // defaults belong to the schema. The letter n stands for NULL, which would otherwise turn the
    // whole concatenation into NULL.
    const QString noFlags =
        scalarRaw(
            u("SELECT COALESCE(CAST(UFG AS TEXT), 'n') || COALESCE(CAST(MA AS TEXT), 'n') || "
              "COALESCE(CAST(NZ AS TEXT), 'n') FROM tbAuswahl WHERE AuswahlKategorie = 'ohne'"))
            .toString();
    const struct
    {
        const char *what;
        qint16 formTyp;
        const char *name, *typedGroup, *description;
        // Used for all three flags UFG, MA and NZ; -1 means that none were handed over.
        qint16 ufg;
        const char *record; // the stored record
        const char *entry;  // its name entry, "" for none
    } cases[] = {
        {"ware type with flags", 1, "Lezoux", "Glasiert", "fein", 1,
         "tbWarenart WHERE WarenartGattung = 5210 AND WarenartBeschreibung = 'fein'",
         "AuswahlTypNr = 500 AND AuswahlNr = 5210 AND AuswahlKategorie = 'Lezoux' AND UFG = 1"},
        {"ware type without flags", 1, "Lezoux", "Glasiert", "", -1,
         "tbWarenart WHERE WarenartGattung = 5210 AND WarenartBeschreibung IS NULL",
         "AuswahlTypNr = 500 AND AuswahlNr = 5210 AND AuswahlKategorie = 'Lezoux'"},
        {"ware type named 0", 1, "0", "Glasiert", "", -1,
         "tbWarenart WHERE WarenartBezeichnung IS NULL", ""},
        {"ware type of a group typed", 1, "Lezoux", "Gibt es nicht", "", -1,
         "tbWarenart WHERE WarenartGattung = 0",
         "AuswahlTypNr = 500 AND AuswahlNr = 5210 AND AuswahlKategorie = 'Lezoux'"},
        {"sequence of a group typed", 2, "Wässern", "Gibt es nicht", "", -1,
         "tbRestBearbSchritte WHERE RestSchrittGattung = 1050",
         "AuswahlTypNr = 900 AND AuswahlNr = 1050 AND Sortierung = 0"},
        {"sequence", 2, "Wässern", "Glasiert", "", 1,
         "tbRestBearbSchritte WHERE RestSchrittGattung = 5210 AND RestSchrittAsgNr = 7",
         "AuswahlTypNr = 900 AND AuswahlNr = 5210 AND Sortierung = 0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The rounds reuse the same names, and an entry left over would make the writer refuse the
        // next new ware type as a duplicate.
        execRaw(u("DELETE FROM tbWarenart"));
        execRaw(u("DELETE FROM tbRestBearbSchritte"));
        execRaw(u("DELETE FROM tbAuswahl WHERE AuswahlKategorie IN ('Lezoux', 'Wässern')"));
        frmWarenart &d = dlg();
        d.formTyp = c.formTyp;
        // The material the groups belong to. A sequence whose typed group matches nothing is
        // stored under this number, 1050, whereas a ware type gets group 0 in that case.
        d.hauptKat = 1050;
        d.MatID = 0;
        // The group handed over at the opening, "Glasiert"; a case that types an unknown group
        // replaces its text below.
        d.templateID = 5210;
        d.sortPos = 1;
        d.rs = Navigation::executeSQL(c.formTyp == 1
                                          ? u("SELECT * FROM tbWarenart WHERE 1 = 0")
                                          : u("SELECT * FROM tbRestBearbSchritte WHERE 1 = 0"));
        d.rs.addNew();
        // Filled before the group is typed, because filling sets the combo from the preset and
        // would overwrite the text.
        d.fillMainDC();
        d.DCGattung->setText(u(c.typedGroup));
        // With an unknown group typed, the ware type's record gets group 0, but its name entry
        // still goes below the group chosen before, 5210.
        if (!d.DCGattung->isMatched())
            d.selGattung = u("5210"); // chosen before, then typed over
        d.txtWarengruppeName->setText(u(c.name));
        d.txtBeschreibung->setPlainText(u(c.description));
        d.UFG = c.ufg;
        d.MA = c.ufg;
        d.NZ = c.ufg;
        EXPECT_TRUE(d.SchreibeDaten());
        // After the save the record is no longer pending, so closing it raises no question.
        EXPECT_EQ(d.rs.editMode(), EditMode::None);
        // The key assigned by the database is at hand.
        EXPECT_FALSE(Navigation::isEmptyValue(d.rs.field(0)));
        closeQuietly();
        EXPECT_EQ(count(u(c.record)), 1);
        if (*c.entry) {
            EXPECT_EQ(count(u("tbAuswahl WHERE ") + u(c.entry)), 1);
            // Without flags the entry must look like one inserted with none, so -1 must not reach
            // the columns.
            if (c.formTyp == 1 && c.ufg < 0) {
                const QString flags =
                    scalarRaw(u("SELECT COALESCE(CAST(UFG AS TEXT), 'n') || COALESCE(CAST(MA AS "
                                "TEXT), 'n') || COALESCE(CAST(NZ AS TEXT), 'n') FROM tbAuswahl "
                                "WHERE AuswahlKategorie = 'Lezoux'"))
                        .toString();
                EXPECT_EQ(flags, noFlags);
            }
        } else {
            // The name "0" counts as no name: the record is stored with NULL, and no entry is made
            // for it.
            EXPECT_EQ(count(u("tbAuswahl WHERE AuswahlKategorie IN ('0', 'Lezoux')")), 0);
        }
    }
    // The new sequence came first among its siblings.
    EXPECT_EQ(scalarRaw(u("SELECT Sortierung FROM tbAuswahl WHERE AuswahlID = 5800")).toInt(), 0);
}

TEST_P(WarenartTest, WriterOfThePropertyModeWritesDescriptionExcavationAndTimeOnly)
{
    // The excavation number 1 is there to be replaced by the current one, 7.
    execRaw(u("INSERT INTO tbFndEigenschaftenBild (AuswahlID, EigenschaftAsgNr) VALUES (5400, 1)"));
    frmWarenart &d = dlg();
    d.formTyp = 3;
    d.rs = Navigation::executeSQL(u("SELECT * FROM tbFndEigenschaftenBild"));
    // A different name is put into the field to show that this mode ignores it: entry 5400 keeps
    // its text "Magerung".
    d.txtWarengruppeName->setText(u("Anders"));
    d.txtBeschreibung->setPlainText(u("grob"));
    EXPECT_TRUE(d.SchreibeDaten());
    closeQuietly();
    EXPECT_EQ(count(u("tbFndEigenschaftenBild WHERE EigenschaftBeschreibung = 'grob' AND "
                      "EigenschaftAsgNr = 7 AND LastChange IS NOT NULL")),
              1);
    EXPECT_EQ(
        scalarRaw(u("SELECT AuswahlKategorie FROM tbAuswahl WHERE AuswahlID = 5400")).toString(),
        u("Magerung"));
    // As in the reader, a mode without a table is refused.
    d.formTyp = 4;
    EXPECT_FALSE(d.SchreibeDaten());
}

// ------------------------------------------------------------ combos

TEST_P(WarenartTest, FirstDetailComboOffersCeramicPropertiesOrStepsOrNothing)
{
    frmWarenart &d = dlg();
    // Collects the rows offered by a combo, not its current text, in their order.
    auto texts = [](DataCombo *c) {
        QStringList t;
        for (int i = 0; i < c->count(); ++i)
            t << c->itemText(i);
        return t;
    };
    d.formTyp = 1;
    // Group 5200 belongs to material 1050, and of the two main properties only "Magerung" is
    // marked for it.
    d.templateID = 5200;
    d.rs = Navigation::executeSQL(u("SELECT * FROM tbWarenart WHERE 1 = 0"));
    d.rs.addNew();
    d.fillMainDC();
    EXPECT_EQ(texts(d.DCDetailAuswahl[0]), QStringList{u("Magerung")});
    d.DCDetailAuswahl[0]->setText(u("Magerung"));
    // A typed main group that names no entry empties both detail combos.
    d.DCGattung->setText(u("Gibt es nicht"));
    EXPECT_EQ(d.DCDetailAuswahl[0]->text(), QString());
    // The second combo loses its rows too, since they depend on the property that was just
    // emptied.
    EXPECT_EQ(d.DCDetailAuswahl[1]->count(), 0);
    closeQuietly();
    d.formTyp = 2;
    d.hauptKat = 1050;
    d.MatID = 0;
    d.rs = Navigation::executeSQL(u("SELECT * FROM tbRestBearbSchritte WHERE 1 = 0"));
    d.rs.addNew();
    d.fillMainDC();
    // The sequence tests call this as well. For a ware type, fillMainDC() was enough above to fill
    // the first detail combo.
    d.fillDetailDC();
    // The steps of type 700 come by position: 1 for "Reinigung", 2 for "Festigung".
    EXPECT_EQ(texts(d.DCDetailAuswahl[0]), (QStringList{u("Reinigung"), u("Festigung")}));
    closeQuietly();
}

// ------------------------------------------------------------ list mode

TEST_P(WarenartTest, ListModeStoresTheWareTypeWithItsFlagsWithoutShowingTheDialog)
{
    const int before = mark();
    qint32 m = 5200;
    // The arguments after the group are the name, the position, list mode, and the flags UFG, MA
    // and NZ as 1, 0 and 1; the different values would show a mix-up of MA with its neighbours.
    EXPECT_TRUE(frmWarenart::showNewTemplateWA(m, u("Lezoux"), 1, true, 1, 0, 1));
    // Neither a message nor the dialog itself was recorded, so a list can be read without the user
    // being stopped at each name.
    EXPECT_TRUE(textsSince(before).isEmpty());
    EXPECT_EQ(count(u("tbAuswahl WHERE AuswahlKategorie = 'Lezoux' AND AuswahlTypNr = 500 AND "
                      "AuswahlNr = 5200 AND Sortierung = 1 AND UFG = 1 AND MA = 0 AND NZ = 1")),
              1);
    EXPECT_EQ(count(u("tbWarenart WHERE WarenartGattung = 5200 AND WarenartBezeichnung = "
                      "(SELECT AuswahlID FROM tbAuswahl WHERE AuswahlKategorie = 'Lezoux')")),
              1);
    // "Rheinzabern" had position 1, which the new type now takes, so it moves to 2.
    EXPECT_EQ(scalarRaw(u("SELECT Sortierung FROM tbAuswahl WHERE AuswahlID = 5201")).toInt(), 2);
    // List mode and flags last for one call. If they stayed, the next interactive opening would
    // behave as part of a list.
    EXPECT_FALSE(dlg().ausListe);
    EXPECT_EQ(dlg().UFG, -1);
}

TEST_P(WarenartTest, InteractiveNewWareTypeGetsItsNameEntryWithoutFlags)
{
    dialogs().setDialogHandler(u("frmWarenart"), [&](QDialog *d) {
        auto *w = static_cast<frmWarenart *>(d);
        EXPECT_EQ(w->UFG, -1); // cleared by the activation
        // The proposed name is replaced before saving, so the new entry can be found by a text of
        // its own.
        w->txtWarengruppeName->setText(u("Lezoux"));
        w->btnWGSpeichern->click();
        w->btnClose->click();
    });
    qint32 m = 5200;
    // The flags are the same 1, 0, 1 as in the list mode test, but with list mode off they are not
    // used.
    EXPECT_TRUE(frmWarenart::showNewTemplateWA(m, u("Neue Warenart"), 1, false, 1, 0, 1));
    EXPECT_EQ(count(u("tbAuswahl WHERE AuswahlKategorie = 'Lezoux' AND AuswahlNr = 5200")), 1);
    // The column defaults, not the flags handed over (MA 0).
    EXPECT_EQ(count(u("tbAuswahl WHERE AuswahlKategorie = 'Lezoux' AND MA = 0")), 0);
    EXPECT_EQ(count(u("tbWarenart")), 1);
}

TEST_P(WarenartTest, SaveButtonAsksForMissingFields)
{
    // A ware type needs a name and a main group. A sequence is refused here for its name, with a
    // message of its own.
    const struct
    {
        qint16 formTyp;
        const char *name;
        qint32 group;
        const char *message;
    } cases[] = {
        {1, "", 5200, "Es sind nicht alle Felder ausgefüllt"},
        {1, "Neu", 0, "Es sind nicht alle Felder ausgefüllt"},
        {2, "", 0, "Es muss eine Bezeichnung eingegeben werden."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        dialogs().setDialogHandler(u("frmWarenart"), [&](QDialog *d) {
            auto *w = static_cast<frmWarenart *>(d);
            // Set in each case, because a new record opens with a proposed name that would pass
            // the check for an empty one.
            w->txtWarengruppeName->setText(u(c.name));
            script({u("msgbox: OK")});
            w->btnWGSpeichern->click();
            EXPECT_EQ(lastDialogText(), u(c.message));
            // The refused save leaves the record new, so closing still asks both questions.
            closeDroppingNew(w);
        });
        qint32 m = c.group;
        if (c.formTyp == 1)
            EXPECT_TRUE(frmWarenart::showNewTemplateWA(m));
        else
            EXPECT_TRUE(frmWarenart::showNewTemplateRest(0, 1050, 0));
    }
    EXPECT_EQ(count(u("tbWarenart")), 0);
    EXPECT_EQ(count(u("tbRestBearbSchritte")), 0);
}

SEDIMO_DB_BACKENDS(WarenartTest);

// ------------------------------------------------------------ details

// The rows of LVDetail: "text=ticked" per row.
QStringList warenartTicks(const ListView *list)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = list->topLevelItem(i);
        // The text stands in column 1; column 0 carries the tick box.
        out << item->text(1).trimmed() + (item->checkState(0) == Qt::Checked ? u("=1") : u("=0"));
    }
    return out;
}

// Finds a row by its trimmed text. If there is none, a failure is recorded and null returned;
// ADD_FAILURE does not end the test by itself.
QTreeWidgetItem *warenartRow(const ListView *list, const QString &text)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(1).trimmed() == text)
            return list->topLevelItem(i);
    ADD_FAILURE() << "no row " << text.toStdString();
    return nullptr;
}

// Adds one stored ware type with a known key. Details need such a key to be stored at all, so most
// tests here start from it.
class WarenartDetailsTest : public WarenartTest
{
protected:
    void SetUp() override
    {
        WarenartTest::SetUp();
        // The base set-up may have returned early on a skip, which has to be checked again at this
        // level.
        if (IsSkipped())
            return;
        execRaw(u("INSERT INTO tbWarenart (WarenartID, WarenartBezeichnung, WarenartGattung) "
                  "VALUES (1, 5201, 5200)"));
        // ID 1 was given by hand; the sequence has to follow before the dialog creates the next
        // ware type.
        conn().syncSequence(u("tbWarenart"), u("WarenartID"));
    }
    // The stored ware type 1 read into the dialog, not shown.
    frmWarenart &openStored()
    {
        frmWarenart &d = dlg();
        // With no preset, the main group is that of the stored row.
        d.templateID = 0;
        readRow(1, u("SELECT * FROM tbWarenart WHERE WarenartID = 1"));
        return d;
    }
    // Gives each detail row as "ware type/parent/entry/time" in a fixed order, so that two calls
    // can be compared to see whether anything was rewritten, the time included.
    QStringList details(const char *where = "1 = 1")
    {
        QStringList out;
        Recordset rs = Navigation::executeSQL(
            u("SELECT WarenartID, FndDetailAuswahlHauptID, FndDetailAuswahlID, LastChange FROM "
              "tbWarenDetails WHERE ") +
            u(where) + u(" ORDER BY FndDetailAuswahlID"));
        for (; onRow(rs); rs.moveNext())
            out << rs.field(0).toString() + u("/") + rs.field(1).toString() + u("/") +
                       rs.field(2).toString() + u("/") + rs.field(3).toString();
        return out;
    }
};

TEST_P(WarenartDetailsTest, TicksAreStoredUnderTheChosenParentOncePerEntry)
{
    // "groß" is offered below Korngröße (5412), but stored here under Magerung (5400), to test an
    // entry that already has a row under another parent.
    execRaw(u("INSERT INTO tbWarenDetails (WarenartID, FndDetailAuswahlHauptID, "
              "FndDetailAuswahlID) VALUES (1, 5400, 5414)"));
    frmWarenart &d = openStored();
    d.DCDetailAuswahl[0]->setText(u("Magerung"));
    // "Korngröße" is missing from the list because it has values of its own and is offered by the
    // second combo instead.
    EXPECT_EQ(warenartTicks(d.LVDetail), (QStringList{u("fein=0"), u("grob=0")}));
    // The record is stored and has a key, so the tick is written at once, without a save in
    // between.
    warenartRow(d.LVDetail, u("fein"))->setCheckState(0, Qt::Checked);
    EXPECT_EQ(count(u("tbWarenDetails WHERE FndDetailAuswahlHauptID = 5400 AND "
                      "FndDetailAuswahlID = 5410")),
              1);
    // Under the second level the parent is the sub-property.
    d.DCDetailAuswahl[1]->setText(u("Korngröße"));
    EXPECT_EQ(warenartTicks(d.LVDetail), (QStringList{u("klein=0"), u("groß=0")}));
    warenartRow(d.LVDetail, u("klein"))->setCheckState(0, Qt::Checked);
    EXPECT_EQ(count(u("tbWarenDetails WHERE FndDetailAuswahlHauptID = 5412 AND "
                      "FndDetailAuswahlID = 5413")),
              1);
    // "groß" is stored under Magerung already: no second row.
    warenartRow(d.LVDetail, u("groß"))->setCheckState(0, Qt::Checked);
    EXPECT_EQ(count(u("tbWarenDetails WHERE FndDetailAuswahlID = 5414")), 1);
    // Unticking removes the row under this parent only.
    warenartRow(d.LVDetail, u("groß"))->setCheckState(0, Qt::Unchecked);
    warenartRow(d.LVDetail, u("klein"))->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(count(u("tbWarenDetails WHERE FndDetailAuswahlID = 5413")), 0);
    EXPECT_EQ(count(u("tbWarenDetails WHERE FndDetailAuswahlHauptID = 5400 AND "
                      "FndDetailAuswahlID = 5414")),
              1);
    // Left are 5410, ticked under Magerung, and the 5414 of the beginning.
    EXPECT_EQ(count(u("tbWarenDetails")), 2);
    // Emptying the second level brings the property's own values back.
    d.DCDetailAuswahl[1]->setText(QString());
    // The list is read from the table again, so "fein" shows the tick stored earlier.
    EXPECT_EQ(warenartTicks(d.LVDetail), (QStringList{u("fein=1"), u("grob=0")}));
    EXPECT_EQ(count(u("tbProtokoll")), 0);
    closeQuietly();
}

TEST_P(WarenartDetailsTest, ReadingStoredTicksWritesNothing)
{
    // The times lie in the past, so that any writing would replace them and be noticed.
    execRaw(u("INSERT INTO tbWarenDetails (WarenartID, FndDetailAuswahlHauptID, "
              "FndDetailAuswahlID, LastChange) VALUES (1, 5400, 5411, '2020-01-02 03:04:05')"));
    execRaw(u("UPDATE tbWarenart SET LastChange = '2020-01-01 00:00:00'"));
    // Taken before the dialog reads, to be compared with the rows after the close.
    const QStringList before = details();
    const QString stamp = scalarRaw(u("SELECT LastChange FROM tbWarenart")).toString();
    frmWarenart &d = openStored();
    d.DCDetailAuswahl[0]->setText(u("Magerung"));
    // Filling the list sets ticks by program. Such a change must not be taken for a user's tick,
    // or each reading would write the row again.
    EXPECT_EQ(warenartTicks(d.LVDetail), (QStringList{u("fein=0"), u("grob=1")}));
    // Goes to the second level and back, so the list is filled three times in all.
    d.DCDetailAuswahl[1]->setText(u("Korngröße"));
    d.DCDetailAuswahl[1]->setText(QString());
    closeQuietly();
    EXPECT_EQ(details(), before);
    EXPECT_EQ(scalarRaw(u("SELECT LastChange FROM tbWarenart")).toString(), stamp);
}

TEST_P(WarenartDetailsTest, TicksOfANewRecordWaitForTheFirstCheckAfterItsSave)
{
    dialogs().setDialogHandler(u("frmWarenart"), [&](QDialog *dd) {
        auto *w = static_cast<frmWarenart *>(dd);
        w->txtWarengruppeName->setText(u("Lezoux"));
        w->DCDetailAuswahl[0]->setText(u("Magerung"));
        w->DCDetailAuswahl[1]->setText(u("Korngröße"));
        warenartRow(w->LVDetail, u("klein"))->setCheckState(0, Qt::Checked);
        // The new ware type has no key yet to which a detail could belong, so the tick exists in
        // the list alone.
        EXPECT_EQ(count(u("tbWarenDetails")), 0);
        w->btnWGSpeichern->click();
        // The stored ware type of the set-up has ID 1, so the condition finds the new one whatever
        // key it was given.
        EXPECT_EQ(count(u("tbWarenart WHERE WarenartID <> 1")), 1);
        EXPECT_EQ(count(u("tbWarenDetails")), 0); // the save stores no ticks
        // The tick that follows the save stores the whole list, so "klein" from before goes in
        // together with "groß". That makes the two rows counted at the end.
        warenartRow(w->LVDetail, u("groß"))->setCheckState(0, Qt::Checked);
        w->btnClose->click();
    });
    qint32 m = 5200;
    EXPECT_TRUE(frmWarenart::showNewTemplateWA(m));
    EXPECT_EQ(count(u("tbWarenDetails WHERE FndDetailAuswahlHauptID = 5412 AND WarenartID = "
                      "(SELECT WarenartID FROM tbWarenart WHERE WarenartID <> 1)")),
              2);
}

TEST_P(WarenartDetailsTest, OverviewGroupsTheDetailsByParentText)
{
    frmWarenart &d = dlg();
    // Turns the overview into plain texts: a header is recognised by its bold cell and marked with
    // #, and the empty line between two groups becomes an empty string.
    auto rows = [&d] {
        QStringList out;
        for (int i = 0; i < d.LVDetailAusgabe->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = d.LVDetailAusgabe->topLevelItem(i);
            const bool header = ListView::isCellBold(item, 0);
            if (header)
                EXPECT_EQ(item->foreground(0).color(), QColor(0, 0, 128));
            out << (header ? u("#") : QString()) + item->text(0).trimmed();
        }
        return out;
    };
    // No key: emptied, no column either.
    d.formTyp = 1;
    // A record just added has no key by which details could be looked up.
    d.rs = Navigation::executeSQL(u("SELECT * FROM tbWarenart WHERE 1 = 0"));
    d.rs.addNew();
    d.writeDataInList();
    EXPECT_EQ(d.LVDetailAusgabe->columnCount(), 0);
    closeQuietly();
    // The rows are stored in mixed order. "grob" is older than "fein", so their order below shows
    // that the time decides within a group. The last row has a parent, 9999, without an entry, and
    // is left out of the overview.
    execRaw(u("INSERT INTO tbWarenDetails (WarenartID, FndDetailAuswahlHauptID, "
              "FndDetailAuswahlID, LastChange) VALUES (1, 5400, 5411, '2020-01-02 00:00:00'), "
              "(1, 5412, 5413, '2020-01-01 00:00:00'), (1, 5400, 5410, '2020-01-03 00:00:00'), "
              "(1, 9999, 5414, '2020-01-04 00:00:00')"));
    openStored();
    EXPECT_EQ(d.LVDetailAusgabe->headerItem()->text(0), u("Eigenschaften"));
    // The headers come by their text, K before M, with an empty line between the groups.
    EXPECT_EQ(rows(), (QStringList{u("#Korngröße"), u("klein"), QString(), u("#Magerung"),
                                   u("grob"), u("fein")}));
    closeQuietly();
    // A sequence's steps by the time they were stored: A, B, A gives three groups.
    execRaw(u("INSERT INTO tbRestBearbSchritte (RestSchrittID, RestSchrittBezeichnung, "
              "RestSchrittGattung) VALUES (1, 5800, 5200)"));
    execRaw(u("INSERT INTO tbRestBearbSchritteDetails (RestSchrittID, FndDetailAuswahlHauptID, "
              "FndDetailAuswahlID, LastChange) VALUES (1, 5700, 5720, '2020-01-01 00:00:00'), "
              "(1, 5701, 5722, '2020-01-02 00:00:00'), (1, 5710, 5721, '2020-01-03 00:00:00')"));
    // Step 5710 gets the same text as 5700, so two parents share one header text.
    execRaw(u("UPDATE tbAuswahl SET AuswahlKategorie = 'Reinigung' WHERE AuswahlID = 5710"));
    d.hauptKat = 1050;
    // Mode 2 finds its groups through the material, which therefore has to be set before the row
    // is read.
    d.MatID = 0;
    readRow(2, u("SELECT * FROM tbRestBearbSchritte"));
    // Ordered by time, "Festigung" falls between the two "Reinigung" parents. A new header starts
    // whenever the text changes, so the same header appears twice.
    EXPECT_EQ(rows(), (QStringList{u("#Reinigung"), u("trocken"), QString(), u("#Festigung"),
                                   u("tränken"), QString(), u("#Reinigung"), u("weich")}));
    closeQuietly();
}

TEST_P(WarenartDetailsTest, ComboEventsEmptyTheirDependantsPerMode)
{
    frmWarenart &d = openStored();
    d.DCDetailAuswahl[0]->setText(u("Magerung"));
    ASSERT_GT(d.LVDetail->topLevelItemCount(), 0);
    // Delete in the main group: "0", the property combo emptied with its
    // rows kept, the second combo without rows, the list empty.
    QTest::keyClick(d.DCGattung, Qt::Key_Delete);
    EXPECT_EQ(d.selGattung, u("0"));
    EXPECT_EQ(d.DCDetailAuswahl[0]->text(), QString());
    // Only the text was emptied: the properties can be chosen again without the combo being filled
    // anew.
    EXPECT_GT(d.DCDetailAuswahl[0]->count(), 0);
    EXPECT_EQ(d.DCDetailAuswahl[1]->count(), 0);
    EXPECT_EQ(d.LVDetail->topLevelItemCount(), 0);
    closeQuietly();
    // A sequence: a step offers its sub-steps and lists its details; an
    // emptied sub-step empties the list.
    d.hauptKat = 1050;
    d.MatID = 0;
    d.formTyp = 2;
    d.rs = Navigation::executeSQL(u("SELECT * FROM tbRestBearbSchritte WHERE 1 = 0"));
    d.rs.addNew();
    d.fillMainDC();
    d.fillDetailDC();
    d.DCDetailAuswahl[0]->setText(u("Reinigung"));
    // The one sub-step is "Abbürsten", the only entry of type 710 below 5700.
    EXPECT_EQ(d.DCDetailAuswahl[1]->count(), 1);
    // Details hang on the step itself or on its sub-step: "trocken" has the parent 5700, "weich"
    // the parent 5710.
    EXPECT_EQ(warenartTicks(d.LVDetail), QStringList{u("trocken=0")});
    d.DCDetailAuswahl[1]->setText(u("Abbürsten"));
    EXPECT_EQ(warenartTicks(d.LVDetail), QStringList{u("weich=0")});
    d.DCDetailAuswahl[1]->setText(QString());
    // This differs from a ware type, where emptying the second combo brings back the values of the
    // first.
    EXPECT_EQ(d.LVDetail->topLevelItemCount(), 0);
    closeQuietly();
    // The property mode fills nothing.
    d.formTyp = 3;
    d.DCDetailAuswahl[0]->setText(u("x"));
    EXPECT_EQ(d.LVDetail->topLevelItemCount(), 0);
}

// ------------------------------------------------------------ unload

TEST_P(WarenartDetailsTest, UnloadAsksByTheRecordsStateAndClearsTheState)
{
    // Each answer stands for one message box in order. In the duplicate case "Ja" tries to save,
    // "OK" confirms the refusal, and the window stays open with the record unsaved.
    const struct
    {
        const char *what;
        bool isNew;
        const char *name;
        bool viaRecordset; // a value set in rs and not stored
        QStringList answers;
        // False when the save fails or when the second question is answered "Ja", which means
        // going on with the new record.
        bool closes;
        qint64 wareTypes; // tbWarenart rows afterwards
    } cases[] = {
        {"stored, unchanged", false, "Rheinzabern", false, {}, true, 1},
        {"new, Ja", true, "Lezoux", false, {u("Ja")}, true, 2},
        {"new, Ja with a duplicate", true, "rheinzabern", false, {u("Ja"), u("OK")}, false, 1},
        {"new, Nein and Ja", true, "Lezoux", false, {u("Nein"), u("Ja")}, false, 1},
        {"new, Nein and Nein", true, "Lezoux", false, {u("Nein"), u("Nein")}, true, 1},
        {"changed in rs, Ja", false, "Rheinzabern", true, {u("Ja")}, true, 1},
        {"changed in rs, Nein", false, "Rheinzabern", true, {u("Nein")}, true, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each round starts from the one stored ware type without a description, so the row counts
        // of the cases hold.
        execRaw(u("DELETE FROM tbWarenart WHERE WarenartID <> 1"));
        execRaw(u("DELETE FROM tbAuswahl WHERE AuswahlKategorie = 'Lezoux'"));
        execRaw(u("UPDATE tbWarenart SET WarenartBeschreibung = NULL"));
        frmWarenart &d = dlg();
        d.formTyp = 1;
        d.templateID = 5200;
        // Set to a value other than -1, so that the reset by the unload can be seen.
        d.UFG = 1;
        if (c.isNew) {
            d.rs = Navigation::executeSQL(u("SELECT * FROM tbWarenart WHERE 1 = 0"));
            d.rs.addNew();
        } else {
            d.rs = Navigation::executeSQL(u("SELECT * FROM tbWarenart WHERE WarenartID = 1"));
        }
        d.fillMainDC();
        d.txtWarengruppeName->setText(u(c.name));
        // Setting the name above may have marked the stored record as changed. The mark is taken
        // off so that a question can come only from the state of rs.
        if (!c.isNew)
            d.isChanged = false;
        // Puts rs into editing without touching isChanged: the unload has to notice this by itself
        // and ask one question.
        if (c.viaRecordset)
            d.rs.setValue(u("WarenartBeschreibung"), FieldValue(u("halb")));
        QStringList lines;
        for (const QString &a : c.answers)
            lines << u("msgbox: ") + a;
        const int before = mark();
        script(lines);
        EXPECT_EQ(d.Form_Unload(), c.closes);
        // As many messages as answers: no question is left out and none is added.
        EXPECT_EQ(textsSince(before).size(), c.answers.size());
        EXPECT_EQ(count(u("tbWarenart")), c.wareTypes);
        // "Ja" writes the pending value, "Nein" discards it; the number of ware types is the same
        // in both.
        if (c.viaRecordset)
            EXPECT_EQ(count(u("tbWarenart WHERE WarenartBeschreibung = 'halb'")),
                      c.answers.first() == u("Ja") ? 1 : 0);
        // A completed unload leaves nothing for the next opening to inherit: no preset group, no
        // flags, no chosen group, no open recordset.
        if (c.closes) {
            EXPECT_EQ(d.templateID, 0);
            EXPECT_EQ(d.UFG, -1);
            EXPECT_TRUE(d.selGattung.isEmpty());
            EXPECT_FALSE(d.rs.isOpen());
        } else {
            // A refused unload keeps the new record pending, so the round has to drop it before
            // the next one puts another recordset in place.
            EXPECT_EQ(d.rs.editMode(), EditMode::Add);
            closeQuietly();
        }
    }
}

TEST_P(WarenartDetailsTest, ListModeShowsTheDialogWhenItsUnloadIsKeptOpen)
{
    bool shown = false;
    dialogs().setDialogHandler(u("frmWarenart"), [&](QDialog *dd) {
        auto *w = static_cast<frmWarenart *>(dd);
        shown = true;
        // The dialog appears on the record that list mode began and not on a fresh one, so the
        // refused name is still in its field.
        EXPECT_EQ(w->rs.editMode(), EditMode::Add);
        EXPECT_EQ(w->txtWarengruppeName->text(), u("rheinzabern"));
        // A free name lets the save succeed, after which the dialog closes without a question.
        w->txtWarengruppeName->setText(u("Lezoux"));
        w->btnWGSpeichern->click();
        w->btnClose->click();
    });
    qint32 m = 5200;
    // The duplicate is refused; "Nein" to the first question, "Ja" to the
    // second keeps the new record, and the dialog is shown on it.
    script({u("msgbox: OK"), u("msgbox: Nein"), u("msgbox: Ja")});
    EXPECT_TRUE(frmWarenart::showNewTemplateWA(m, u("rheinzabern"), 1, true, 0, 0, 0));
    EXPECT_TRUE(shown);
    EXPECT_EQ(count(u("tbAuswahl WHERE AuswahlKategorie = 'Lezoux' AND AuswahlNr = 5200")), 1);
    // The one from the set-up and "Lezoux".
    EXPECT_EQ(count(u("tbWarenart")), 2);
}

TEST_P(WarenartDetailsTest, ClosingANewRecordUnsavedAsksBothQuestionsAndDropsIt)
{
    // Counted beforehand, to show afterwards that the dropped record left no name entry behind.
    const qint64 entries = count(u("tbAuswahl"));
    dialogs().setDialogHandler(u("frmWarenart"), [&](QDialog *dd) {
        auto *w = static_cast<frmWarenart *>(dd);
        script({u("msgbox: Nein"), u("msgbox: Nein")});
        w->btnClose->click();
    });
    const int before = mark();
    qint32 m = 5200;
    EXPECT_TRUE(frmWarenart::showNewTemplateWA(m));
    const auto &t = dialogs().transcript();
    // Stops the test before the indexing from the end could go below zero.
    ASSERT_GE(t.size(), 3);
    // The dialog stands last in the transcript, behind the two questions raised while it was
    // closing, so they are the third and second from the end.
    const QJsonObject first = t.at(t.size() - 3), second = t.at(t.size() - 2);
    // The first question carries the caption of the mode, the second a title of its own.
    EXPECT_EQ(first.value(u("title")).toString(), u("Warenart"));
    EXPECT_EQ(first.value(u("icon")).toString(), u("warning"));
    EXPECT_EQ(
        first.value(u("text")).toString(),
        u("Sie haben den Datensatz geändert, aber nicht gespeichert.\r\nDrücken Sie Ja, um zu "
          "speichern.\r\nDrücken Sie Nein, um die Änderungen zu verwerfen."));
    EXPECT_EQ(second.value(u("title")).toString(), u("Achtung, nicht abgeschlossener Vorgang"));
    EXPECT_EQ(second.value(u("icon")).toString(), u("information"));
    EXPECT_EQ(second.value(u("text")).toString(),
              u("Sie sollten erst entweder einen neuen Datensatz anlegen\r\noder den aktuellen "
                "Vorgang abbrechen.\r\nDrücken Sie Ja um einen neuen Datensatz anzulegen\r\n"
                "Drücken Sie Nein um die Anlage eines neuen Datensatz abzubrechen."));
    EXPECT_EQ(textsSince(before).size(), 3); // the two questions and the dialog
    EXPECT_EQ(count(u("tbWarenart")), 1);
    EXPECT_EQ(count(u("tbAuswahl")), entries);
}

TEST_P(WarenartDetailsTest, TickedPropertiesOfANewWareTypeAreStoredByClicksWithoutQuestion)
{
    dialogs().setDialogHandler(u("frmWarenart"), [&](QDialog *dd) {
        auto *w = static_cast<frmWarenart *>(dd);
        // Saved first, so that the record has a key and each click below can store its tick at
        // once.
        w->btnWGSpeichern->click();
        w->DCDetailAuswahl[0]->pickText(u("Magerung"));
        for (const char *name : {"fein", "grob"}) {
            QTreeWidgetItem *item = warenartRow(w->LVDetail, u(name));
            ASSERT_NE(item, nullptr);
            // The rectangle is in the coordinates of the viewport, which is why the click is sent
            // there and not to the list itself.
            const QRect r = w->LVDetail->visualItemRect(item);
            QStyleOptionButton box;
            const int indicator =
                w->LVDetail->style()->pixelMetric(QStyle::PM_IndicatorWidth, &box, w->LVDetail);
            // Aims at the middle of the tick box: a small margin of 4 pixels, then half the box
            // width as the current style gives it, at half the height of the row.
            QTest::mouseClick(w->LVDetail->viewport(), Qt::LeftButton, {},
                              QPoint(r.left() + 4 + indicator / 2, r.center().y()));
            EXPECT_EQ(item->checkState(0), Qt::Checked) << name;
        }
        w->btnClose->click();
    });
    const int before = mark();
    qint32 m = 5200;
    EXPECT_TRUE(frmWarenart::showNewTemplateWA(m));
    // The dialog is the only thing recorded, so the ticks made after the save did not mark the
    // record as changed.
    EXPECT_EQ(kindsSince(before), QStringList{u("dialog")}); // no question at the close
    EXPECT_EQ(count(u("tbWarenDetails WHERE FndDetailAuswahlHauptID = 5400 AND "
                      "FndDetailAuswahlID IN (5410, 5411)")),
              2);
    EXPECT_EQ(count(u("tbProtokoll")), 0);
}

SEDIMO_DB_BACKENDS(WarenartDetailsTest);

// ------------------------------------------------------------ picture

class WarenartPictureTest : public WarenartTest
{
protected:
    // Prepares one property row and one ware type without a picture, and a picture in a folder
    // apart from the archive, so that a copy can be told from its source.
    void SetUp() override
    {
        WarenartTest::SetUp();
        if (IsSkipped())
            return;
        // The property row is given a known excavation number and GUID; the GUID serves later to
        // recognise the row after it was read again.
        execRaw(u("INSERT INTO tbFndEigenschaftenBild (AuswahlID, EigenschaftAsgNr, mGUID) "
                  "VALUES (5400, 1, '{00000000-0000-0000-0000-000000005400}')"));
        execRaw(u("INSERT INTO tbWarenart (WarenartID, WarenartBezeichnung, WarenartGattung) "
                  "VALUES (1, 5201, 5200)"));
        conn().syncSequence(u("tbWarenart"), u("WarenartID"));
        QDir().mkpath(dataPath(u("Fotos")));
        // The ending in capitals shows that the archived name is taken over unchanged, while the
        // thumbnail gets the ending .jpg.
        m_picture = dataPath(u("Fotos/Topf.JPG"));
        writePicture(m_picture, 400, 300, Qt::red);
    }
    static void writePicture(const QString &path, int w, int h, Qt::GlobalColor colour)
    {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(colour);
        // The format is named, so it does not depend on the ending of the path.
        ASSERT_TRUE(img.save(path, "JPG"));
    }
    // Reads the property row without showing the dialog. The mode has to be set before
    // leseDaten(), which chooses the columns by it.
    frmWarenart &openProperty()
    {
        frmWarenart &d = dlg();
        d.formTyp = 3;
        d.rs = Navigation::executeSQL(u("SELECT * FROM tbFndEigenschaftenBild"));
        d.leseDaten();
        return d;
    }
    QString stored(const char *sql) { return scalarRaw(u(sql)).toString(); }
    // Reads the size through the image reader, without loading the picture into an image first.
    static QSize jpegSize(const QString &path) { return QImageReader(path).size(); }
    QString m_picture;
};

TEST_P(WarenartPictureTest, ChosenPictureIsCopiedStoredShownAndGetsAThumbnail)
{
    frmWarenart &d = openProperty();
    const QString guid = d.rs.field(u("mGUID")).toString();
    // The question whether to choose a picture comes first, the file dialog second, and the
    // answers have to be queued in this order.
    script({u("msgbox: Ja"), u("file: ") + m_picture});
    d.leadShowPic_Click();
    // The bare file name is stored, without its folder; the reader completes it with the archive
    // path.
    EXPECT_EQ(stored("SELECT EigenschaftPicPath FROM tbFndEigenschaftenBild"), u("Topf.JPG"));
    const QString archived = Module1::quellenarchivPath + u("Topf.JPG");
    // The archive holds the file byte for byte and not a newly compressed picture.
    EXPECT_EQ(readBytes(archived), readBytes(m_picture));
    // The thumbnail is named after the picture without its ending, plus "T.jpg": Topf.JPG gives
    // TopfT.jpg. From 400 x 300 it is reduced to 200 x 150.
    EXPECT_EQ(jpegSize(Module1::quellenarchivPath + u("TopfT.jpg")), QSize(200, 150));
    // The refreshed record is the same row, and the control shows the
    // reduced picture.
    EXPECT_EQ(d.rs.field(u("mGUID")).toString(), guid);
    EXPECT_EQ(d.rs.field(u("EigenschaftPicPath")).toString(), u("Topf.JPG"));
    EXPECT_EQ(d.rs.editMode(), EditMode::None);
    // 200 x 150 is the thumbnail's size, so the control does not show the 400 x 300 original.
    EXPECT_EQ(d.leadShowPic->pictureSize(), QSize(200, 150));
    const auto &t = dialogs().transcript();
    const QJsonObject question = t.at(t.size() - 2);
    EXPECT_EQ(question.value(u("title")).toString(), u("Bild"));
    EXPECT_EQ(question.value(u("icon")).toString(), u("question"));
    EXPECT_EQ(t.last().value(u("title")).toString(), u("Bild aussuchen"));
    closeQuietly();
}

TEST_P(WarenartPictureTest, ANameInTheArchiveKeepsItsFileAndThumbnail)
{
    const QString archived = Module1::quellenarchivPath + u("Topf.JPG");
    const QString thumb = Module1::quellenarchivPath + u("TopfT.jpg");
    // The archive already holds another picture under the chosen name, different in size and
    // colour, and a thumbnail of a size the dialog would not produce.
    writePicture(archived, 300, 400, Qt::blue);
    writePicture(thumb, 10, 10, Qt::blue);
    const QByteArray before = readBytes(archived), thumbBefore = readBytes(thumb);
    frmWarenart &d = openProperty();
    script({u("msgbox: Ja"), u("file: ") + m_picture});
    d.leadShowPic_Click();
    // The chosen file does not replace the archived one. The record gets the name all the same and
    // so refers to the picture that was there before.
    EXPECT_EQ(readBytes(archived), before);
    EXPECT_EQ(readBytes(thumb), thumbBefore);
    EXPECT_EQ(stored("SELECT EigenschaftPicPath FROM tbFndEigenschaftenBild"), u("Topf.JPG"));
    closeQuietly();
}

// A thumbnail whose writing was cut off (empty) or that no reader takes is
// no thumbnail: it is written again.
TEST_P(WarenartPictureTest, AnEmptyOrUnreadableThumbnailIsWrittenAgain)
{
    const QString thumb = Module1::quellenarchivPath + u("TopfT.jpg");
    for (const QByteArray &left : {QByteArray(), QByteArray("\xFF\xD8\xFF abgebrochen")}) {
        SCOPED_TRACE(left.size());
        // Takes away the copy made by the previous round, so that both rounds start with nothing
        // but the damaged thumbnail.
        QFile::remove(Module1::quellenarchivPath + u("Topf.JPG"));
        writeBytes(thumb, left);
        frmWarenart &d = openProperty();
        script({u("msgbox: Ja"), u("file: ") + m_picture});
        d.leadShowPic_Click();
        EXPECT_EQ(jpegSize(thumb), QSize(200, 150));
        // Hidden files are listed as well, so a temporary file left in the archive would be
        // noticed.
        EXPECT_EQ(QDir(Module1::quellenarchivPath).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{u("Topf.JPG"), u("TopfT.jpg")}));
        closeQuietly();
    }
}

TEST_P(WarenartPictureTest, NothingHappensWhileEditingOrWhenTheUserDeclines)
{
    // With an edit pending the script is empty: the click must not even ask. The empty file name
    // stands for a cancelled file dialog.
    const struct
    {
        const char *what;
        QStringList script;
        bool editing;
    } cases[] = {
        {"an edit pending", {}, true},
        {"Nein", {u("msgbox: Nein")}, false},
        {"file dialog cancelled", {u("msgbox: Ja"), u("file: ")}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        frmWarenart &d = openProperty();
        // A value set in rs and not stored is enough to count as a pending edit.
        if (c.editing)
            d.rs.setValue(u("EigenschaftBeschreibung"), FieldValue(u("halb")));
        const int before = mark();
        script(c.script);
        d.leadShowPic_Click();
        // Every queued answer was used and no further message appeared.
        EXPECT_EQ(textsSince(before).size(), c.script.size());
        EXPECT_EQ(stored("SELECT COALESCE(EigenschaftPicPath, '') FROM tbFndEigenschaftenBild"),
                  QString());
        // Nothing was copied, so declining at either point leaves the archive as empty as before.
        EXPECT_TRUE(QDir(Module1::quellenarchivPath).isEmpty());
        closeQuietly();
    }
}

TEST_P(WarenartPictureTest, AFailedCopyIsReportedAndGoingOnStoresTheName)
{
    // An archive folder that is not there: the copy fails, and so does the
    // thumbnail's writing.
    Module1::quellenarchivPath = dataPath(u("fehlt/"));
    frmWarenart &d = openProperty();
    // Two errors are expected in turn, from the copy and from the thumbnail. Both get the answer
    // with which the procedure goes on.
    script({u("msgbox: Ja"), u("file: ") + m_picture, u("error: 1"), u("error: 1")});
    const int before = mark();
    d.leadShowPic_Click();
    EXPECT_EQ(kindsSince(before).count(u("error")), 2);
    // The name is stored although no file reached the archive.
    EXPECT_EQ(stored("SELECT EigenschaftPicPath FROM tbFndEigenschaftenBild"), u("Topf.JPG"));
    closeQuietly();
}

TEST_P(WarenartPictureTest, AShortNameGivesNoThumbnailButIsStored)
{
    // The file holds a real picture. It is its name, two characters without an ending, that gives
    // no name for a thumbnail.
    const QString shortName = dataPath(u("Fotos/ab"));
    ASSERT_TRUE(QFile::copy(m_picture, shortName));
    frmWarenart &d = openProperty();
    script({u("msgbox: Ja"), u("file: ") + shortName, u("error: 2")});
    const int before = mark();
    d.leadShowPic_Click();
    // The error has to be the last message, so it comes after the question and the file dialog;
    // the assertion protects the text check that follows.
    ASSERT_EQ(kindsSince(before).last(), u("error"));
    EXPECT_TRUE(textsSince(before).last().contains(u("Ungültiger Prozeduraufruf")));
    EXPECT_EQ(stored("SELECT EigenschaftPicPath FROM tbFndEigenschaftenBild"), u("ab"));
    // The copy took place before the error, so the picture is in the archive without a thumbnail.
    EXPECT_EQ(QDir(Module1::quellenarchivPath).entryList(QDir::Files), QStringList{u("ab")});
    closeQuietly();
}

TEST_P(WarenartPictureTest, EachModeWritesItsOwnColumn)
{
    frmWarenart &d = dlg();
    d.templateID = 0;
    readRow(1, u("SELECT * FROM tbWarenart WHERE WarenartID = 1"));
    script({u("msgbox: Ja"), u("file: ") + m_picture});
    d.leadShowPic_Click();
    EXPECT_EQ(stored("SELECT WarenartPicPath FROM tbWarenart"), u("Topf.JPG"));
    // Storing the picture reads the record again, and the name field has to come through that
    // unchanged.
    EXPECT_EQ(d.txtWarengruppeName->text(), u("Rheinzabern"));
    closeQuietly();
    // The property row of the set-up serves as the check that a ware type's picture does not reach
    // the other table.
    EXPECT_EQ(stored("SELECT COALESCE(EigenschaftPicPath, '') FROM tbFndEigenschaftenBild"),
              QString());
}

// Every way into the dialog takes a picture the same way: a new record once
// saved, a stored one, each mode: the picture's name stored, the box showing
// the 200 x 150 thumbnail of a 1600 x 1200 picture, the thumbnail beside it,
// and no error on the way.
TEST_P(WarenartPictureTest, EveryModeTakesAPictureAlikeAfterItsRecordWasSaved)
{
    execRaw(u("INSERT INTO tbRestBearbSchritte (RestSchrittBezeichnung, RestSchrittGattung) "
              "VALUES (5800, 5200)"));
    const QString big = dataPath(u("Fotos/Gross.jpg"));
    writePicture(big, 1600, 1200, Qt::red);
    const struct
    {
        const char *what;
        std::function<bool()> open;
        // A new record is still pending when the dialog opens, and a click on the picture does
        // nothing while an edit is pending, so these cases save first.
        bool saveFirst;
        // Singles out the record of the case: the new ones are found by differing from the row
        // that was stored beforehand.
        const char *stored;
    } cases[] = {
        {"new ware type",
         [] {
             qint32 m = 5200;
             return frmWarenart::showNewTemplateWA(m);
         },
         true, "SELECT WarenartPicPath FROM tbWarenart WHERE WarenartID <> 1"},
        {"ware type",
         [] {
             qint32 w = 5201;
             return frmWarenart::showAendernWA(w);
         },
         false, "SELECT WarenartPicPath FROM tbWarenart WHERE WarenartID = 1"},
        {"new sequence", [] { return frmWarenart::showNewTemplateRest(0, 1050, 5210); }, true,
         "SELECT RestSchrittPicPath FROM tbRestBearbSchritte WHERE RestSchrittBezeichnung <> 5800"},
        {"sequence", [] { return frmWarenart::showAendernRest(5800, 1050, 0); }, false,
         "SELECT RestSchrittPicPath FROM tbRestBearbSchritte WHERE RestSchrittBezeichnung = 5800"},
        {"property", [] { return frmWarenart::showEigenschaften(5400, u("Magerung")); }, false,
         "SELECT EigenschaftPicPath FROM tbFndEigenschaftenBild"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The archive keeps files whose name it already holds. Without emptying it, the later
        // cases would pass on the copy and thumbnail of the first.
        QDir(Module1::quellenarchivPath).removeRecursively();
        QDir().mkpath(Module1::quellenarchivPath);
        bool shown = false;
        dialogs().setDialogHandler(u("frmWarenart"), [&](QDialog *dialog) {
            shown = true;
            auto *w = static_cast<frmWarenart *>(dialog);
            if (c.saveFirst)
                w->btnWGSpeichern->click();
            // Makes sure the click will be accepted: with the record still pending, the picture
            // would be ignored and the queued answers left over.
            ASSERT_EQ(w->rs.editMode(), EditMode::None);
            const int before = mark();
            script({u("msgbox: Ja"), u("file: ") + big});
            w->leadShowPic_Click();
            // On a failure the messages raised are printed, to show which error came up in which
            // mode.
            EXPECT_EQ(kindsSince(before).count(u("error")), 0)
                << textsSince(before).join(u(" | ")).toStdString();
            EXPECT_EQ(w->leadShowPic->pictureSize(), QSize(200, 150));
            // The point in the middle of the thumbnail has to be red. JPEG compression may shift
            // the colour slightly, so the test asks for more than 200 and not for the full 255.
            EXPECT_EQ(w->leadShowPic->picture().pixelColor(100, 75).red() > 200, true);
            EXPECT_EQ(w->rs.editMode(), EditMode::None);
            w->btnClose->click();
        });
        EXPECT_TRUE(c.open());
        EXPECT_TRUE(shown);
        EXPECT_EQ(stored(c.stored), u("Gross.jpg"));
        // Loaded from the file as well, because the control could show a reduced picture that was
        // never written.
        const QImage thumb(Module1::quellenarchivPath + u("GrossT.jpg"));
        EXPECT_EQ(thumb.size(), QSize(200, 150));
        EXPECT_FALSE(thumb.isNull() || thumb.pixelColor(100, 75).red() < 200);
    }
}

// The derived fixtures are suites of their own: the instantiation of WarenartTest does not cover
// them.
SEDIMO_DB_BACKENDS(WarenartPictureTest);

} // namespace
