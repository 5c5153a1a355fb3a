// Feature data written into the labels of the open drawing (short
// description and phases into multileaders, new numbers into block labels)
// and the layer operations (renaming by list, layers named after numbers).

#include "cad/DxfCad.h"
#include "cad/frmDWGbatcher.h"
#include "core/Navigation_values.h"
#include "core/mACAD_state.h"
#include "core/mHelper.h"
#include "testsupport/FakeCad.h"
#include "testsupport/OutsideChecker.h"
#include "testsupport/TestData.h"
#include "testsupport/TestDb.h"

#include <QDir>
#include <QSet>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Reads the literal as UTF-8, which the expected texts with umlauts need: taken as Latin-1, the
// "Ä" of "Ä20" would become two characters and the comparison would fail.
QString wbU(const char *s) { return QString::fromUtf8(s); }

// The attribute definitions of the multileader blocks, by their ids.
enum : qint64 { kDefBef = 901, kDefArt = 902, kDefPhase = 903, kDefArtOnly = 904 };

// The id ties a definition to a label: leader() stores its values under the ids alone, so a value
// can only be recognised as "Art" or "Phase" by looking up the tag in the block that the label
// shows.
CadModelEntityPtr attdef(const char *tag, qint64 id)
{
    auto d = std::make_shared<CadModelEntity>();
    d->type = wbU("ATTDEF");
    d->entityName = wbU("AcDbAttributeDefinition");
    d->tag = wbU(tag);
    d->id = id;
    return d;
}

// A multileader label showing the block with its attribute values (a
// missing value is left out).
CadModelEntityPtr leader(const char *layer, const char *block,
                         const QList<QPair<qint64, const char *>> &values)
{
    auto e = std::make_shared<CadModelEntity>();
    e->type = wbU("MULTILEADER");
    e->entityName = wbU("AcDbMLeader");
    e->layer = wbU(layer);
    e->content = 1;
    e->contentBlock = wbU(block);
    for (const auto &v : values)
        e->blockValues.insert(v.first, wbU(v.second));
    return e;
}

// Puts "X" in front of the numbers, so the first "NR" is attribute 1 and a second one is attribute
// 2. This keeps the tests from passing for code that simply takes the first attribute.
CadModelEntityPtr numberLabel(const char *layer, const QStringList &numbers)
{
    QList<QPair<QString, QString>> attributes{{wbU("X"), wbU("1")}};
    for (const QString &n : numbers)
        attributes << qMakePair(wbU("NR"), n);
    return FakeCad::insert(wbU(layer), wbU("VQN-BEF"), 0, 0, attributes);
}

CadDrawing labelDrawing(const QVector<CadModelEntityPtr> &model)
{
    CadDrawing d;
    for (const char *name : {"0", "Bef", "Schatten"})
        d.layers << std::make_shared<CadModelLayer>(wbU(name), true, false);
    // The two flags are on and frozen: "Aus" is switched off but not frozen, "Eis" is on but
    // frozen. Each of them alone must be enough for a label on the layer to be left untouched.
    d.layers << std::make_shared<CadModelLayer>(wbU("Aus"), false, false)
             << std::make_shared<CadModelLayer>(wbU("Eis"), true, true);
    auto full = std::make_shared<CadModelBlock>(wbU("BEFML"));
    full->items << attdef("bef", kDefBef) << attdef("Art", kDefArt) << attdef("Phase", kDefPhase);
    auto artOnly = std::make_shared<CadModelBlock>(wbU("BEFART"));
    // Differs from the first block in two ways: the number tag is in capitals, where BEFML has
    // "bef", and "Art" has another id, 904 instead of 902. Code that compares tags by case or
    // keeps the ids of one block for all labels fails on it.
    artOnly->items << attdef("BEF", kDefBef) << attdef("Art", kDefArtOnly);
    d.blocks << full << artOnly;
    // The list holds shared pointers, so a test that keeps its own list of labels sees in it what
    // the run wrote into the drawing.
    d.model = model;
    return d;
}

// The program running with one drawing open, and the window.
class DwgWriteBase
{
protected:
    // Tests that need further drawings put them into s.drawings before this call, because the
    // script is installed here. The window comes last, when the program is already running with
    // its drawing open.
    void startWith(const CadDrawing &drawing)
    {
        // Must be read before the next line overwrites it, since stop() puts this value back.
        // Calling startWith() again without stop() in between would save the test's own ID
        // instead.
        savedProgID = mACAD::cadProgID();
        mACAD::setCadProgID(wbU("AutoCAD.Application"));
        s.drawings.insert(wbU("/plan/offen.dwg"), drawing);
        FakeCad::install(s);
        CadConnector::getRunning(wbU("AutoCAD.Application"))->DocumentsOpen(wbU("/plan/offen.dwg"));
        window = std::make_unique<frmDWGbatcher>(1);
    }
    void stop()
    {
        // The window goes first, because it can hold the application in cadApp and should let go
        // of it while the fake is still installed. Resetting an empty pointer does nothing, so a
        // test without a window may call this too.
        window.reset();
        FakeCad::uninstall();
        mACAD::setCadProgID(savedProgID);
    }
    // Asks for the active document on each call, so after SyncLayer has opened another drawing the
    // result is that one. The cast is unchecked and holds only while the fake backend, whose
    // documents are of this type, is installed.
    CadModelDocument &doc()
    {
        return static_cast<CadModelDocument &>(
            *CadConnector::getRunning(wbU("AutoCAD.Application"))->ActiveDocument());
    }
    // Keeps the order of the drawing. The tests rely on it to show that a renamed layer stays in
    // its place and that added layers follow at the end.
    QStringList layerNames()
    {
        QStringList out;
        for (const auto &l : doc().drawing().layers)
            out << l->name();
        return out;
    }
    // Carries the drawings by path into the fake and, in its log, the calls that came back out,
    // which is how the tests count "Save".
    FakeCad::Script s;
    std::unique_ptr<frmDWGbatcher> window;
    QString savedProgID;
};

class DwgWriteback : public FullSchemaDbTest, public DwgWriteBase
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        // The base class may have skipped the test or failed for want of a database, and returning
        // from its SetUp does not end this one. Without the check the inserts below would run
        // regardless.
        if (IsSkipped() || HasFatalFailure())
            return;
        execRaw(wbU("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit) VALUES (1, 'Markt', 1), "
                    "(2, 'Hafen', 1)"));
        execRaw(wbU("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr) VALUES "
                    "(990001, 'Pfostengrube', 9), (990002, 'Mauer', 9), (990003, 'Brunnen', 9), "
                    "(990004, 'Grube', 9)"));
        // Chosen so that a wrong match shows. "1_" read as a LIKE pattern would also find "12" and
        // could give Grube instead of Mauer, "12a" and "12" share the value 12 in Sort1, and "99"
        // belongs to the second excavation. "12a" has no description, which tests the empty text.
        execRaw(wbU("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, BfnKurzansprache, Sort1, "
                    "Sort2, Sort3) VALUES (1, '007', 1, 990001, 7, ' ', 0), "
                    "(2, '045', 1, 990001, 45, ' ', 0), (3, '12a', 1, NULL, 12, 'A', 0), "
                    "(4, '1_', 1, 990002, 1, '_', 0), (5, '12', 1, 990004, 12, ' ', 0), "
                    "(6, '002', 1, 990003, 2, ' ', 0), (7, '1234', 1, 990003, 1234, ' ', 0), "
                    "(8, '99', 2, 990003, 99, ' ', 0)"));
        // Ids and sort values run in opposite order: id 1 is "Bauphase 2". The expected "Bauphase
        // 1, Bauphase 2" therefore comes out only when the phases are sorted by their sort values
        // and not by id.
        execRaw(wbU("INSERT INTO tbBauphase (BauPhaseID, Bezeichnung, BauPhaseAsg, Sort1, Sort2, "
                    "Sort3) VALUES (1, 'Bauphase 2', 1, 2, ' ', 0), (2, 'Bauphase 1', 1, 1, ' ', "
                    "0), (3, 'Bauphase 3', 1, 3, ' ', 0)"));
        // Feature 2, number 045, has two phases to be joined. Feature 5, number 12, has the third
        // one, so a label "12a" or "1_" matched to it by mistake would show "Bauphase 3" instead
        // of "keine".
        execRaw(wbU("INSERT INTO tbBfnBauBezug (BfnID, BauPhaseID) VALUES (2, 1), (2, 2), (5, 3)"));
        Navigation::setAktAsgID(1);
    }
    void TearDown() override
    {
        // The window and the fake are taken down before the base class ends the database part that
        // the window's methods read from.
        stop();
        FullSchemaDbTest::TearDown();
    }
    QString dataFile(const char *name) const
    {
        return mHelper::dataFolder() + QLatin1Char('/') + wbU(name);
    }
};

} // namespace

TEST_P(DwgWriteback, OneMultileaderIsLoggedByteForByte)
{
    startWith(labelDrawing({leader("Bef", "BEFML", {{kDefBef, "7"}, {kDefArt, "Grube"}})}));
    window->AddBfnPhaseAnsprache();
    // The label "7" finds the feature "007". "Grube" is replaced by another text and gets the mark
    // " !", while the phase had no value before, so "keine" is written without one.
    EXPECT_EQ(readBytes(dataFile("ACAD.log")),
              QByteArray("START \r\nBefNr: 7\r\nArt: Grube\r\nArt-> Pfostengrube !\r\nPhase: "
                         "\r\nPhase-> keine\r\nEND\r\n"));
    EXPECT_EQ(window->txtAusgabe->toPlainText(), wbU("Verarbeitung beendet."));
    // The run changes the drawing in memory only. Saving is left to the user, so the document must
    // count as changed and no "Save" may reach the program.
    EXPECT_FALSE(doc().Saved());
    EXPECT_FALSE(s.log.contains(wbU("Save")));
}

TEST_P(DwgWriteback, DescriptionsAndPhasesAreWrittenWithTheChangeMarkAndMatchedByValue)
{
    struct Case
    {
        const char *block;
        const char *layer;
        QList<QPair<qint64, const char *>> before;
        const char *art, *phase; // expected; nullptr: no value
    };
    // The mark " !" appears when a label had a text and that text, without its own mark, differs
    // from the new one. "Pfostengrube !" equals "Pfostengrube" once stripped and loses the mark,
    // "alt" is replaced and gains it, and an empty or missing text gains none. For "12a" the new
    // text is empty, so only the mark remains.
    const QList<Case> cases = {
        {"BEFML", "Bef", {{kDefBef, " 45 "}, {kDefArt, "Pfostengrube !"}, {kDefPhase, "alt"}},
         "Pfostengrube", "Bauphase 1, Bauphase 2 !"},
        {"BEFML", "Bef", {{kDefBef, "12a"}, {kDefArt, "Grube"}}, " !", "keine"},
        {"BEFML", "Schatten", {{kDefBef, "1_"}}, "Mauer", "keine"},
        {"BEFML", "Bef", {{kDefBef, "2.5"}, {kDefArt, ""}}, "Brunnen", "keine"},
        {"BEFML", "Bef", {{kDefBef, "1234"}}, "Brunnen", "keine"},
        // Not a feature of this excavation, a layer that is off or frozen, no
        // number.
        {"BEFML", "Bef", {{kDefBef, "99"}, {kDefArt, "x"}}, "x", nullptr},
        {"BEFML", "Eis", {{kDefBef, "7"}, {kDefArt, "x"}}, "x", nullptr},
        {"BEFML", "Bef", {{kDefBef, "1%"}, {kDefArt, "x"}}, "x", nullptr},
        {"BEFML", "Aus", {{kDefBef, "7"}, {kDefArt, "x"}}, "x", nullptr},
        {"BEFML", "Bef", {{kDefArt, "x"}}, "x", nullptr},
    };
    QVector<CadModelEntityPtr> labels;
    for (const Case &c : cases)
        labels << leader(c.layer, c.block, c.before);
    // A block with "Art" but no "Phase": only Art is written.
    labels << leader("Bef", "BEFART", {{kDefBef, "7"}});
    // The numbers are compared by value: " 45 " finds "045" and "2.5" finds "002". "1_" is taken
    // literally and gives Mauer, while "1%" is no number and leaves its label alone. A label on
    // "Schatten" is filled here like any other.
    startWith(labelDrawing(labels));
    window->AddBfnPhaseAnsprache();
    // Runs over the cases and not over the labels, because the list of labels has one more entry
    // at its end, the BEFART label, which is checked separately below.
    for (qsizetype i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const auto &values = labels[i]->blockValues;
        EXPECT_EQ(values.value(kDefArt, wbU("<none>")), wbU(cases[i].art));
        EXPECT_EQ(values.value(kDefPhase, wbU("<none>")),
                  cases[i].phase ? wbU(cases[i].phase) : wbU("<none>"));
    }
    EXPECT_EQ(labels.last()->blockValues.value(kDefArtOnly), wbU("Pfostengrube"));
    // The number and the new "Art" make two. A third entry would mean that a phase was written
    // although the block has no definition for it.
    EXPECT_EQ(labels.last()->blockValues.size(), 2);
    // The log names each number as it was read.
    const QByteArray log = readBytes(dataFile("ACAD.log"));
    EXPECT_TRUE(log.contains("BefNr: 45\r\nArt: Pfostengrube !\r\nArt-> Pfostengrube\r\n"));
    EXPECT_TRUE(log.contains("BefNr: 2.5\r\n"));

    // A second run over the unchanged database takes the marks away again.
    window->AddBfnPhaseAnsprache();
    // The stored text was "Bauphase 1, Bauphase 2 !". Without the mark it equals what the database
    // gives again, so nothing has changed and the plain text is written back.
    EXPECT_EQ(labels[0]->blockValues.value(kDefPhase), wbU("Bauphase 1, Bauphase 2"));
    EXPECT_EQ(labels[1]->blockValues.value(kDefArt), wbU(""));
}

TEST_P(DwgWriteback, ALabelZeroIsTheFeatureNumberedWithFourZeros)
{
    // Both features have the sort value 0 and differ only in the number of zeros and in the
    // description, so the text on the label shows which one was found.
    execRaw(wbU("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, BfnKurzansprache, Sort1, Sort2, "
                "Sort3) VALUES (9, '000', 1, 990001, 0, ' ', 0), (10, '0000', 1, 990002, 0, ' ', "
                "0)"));
    const QVector<CadModelEntityPtr> labels = {leader("Bef", "BEFML", {{kDefBef, "0"}})};
    startWith(labelDrawing(labels));
    window->AddBfnPhaseAnsprache();
    // "Mauer" belongs to "0000". This agrees with zeroLedNumber(0, 3), which puts three zeros in
    // front of the digit 0.
    EXPECT_EQ(labels[0]->blockValues.value(kDefArt), wbU("Mauer"));
}

TEST_P(DwgWriteback, RenumberingTakesTheNewNumberByValueAndListsEachChange)
{
    execRaw(wbU("INSERT INTO Trelmo (ALT, Neu) VALUES ('12', '112'), "
                "('13', '113'), ('20', 'Ä20')"));
    // The drawing gets these very entities, so the texts can be read, and later changed, through
    // this list. Besides plain hits it holds a number without a new one, two layers to be left
    // out, a label with two "NR" and a number that would be a LIKE pattern.
    const QVector<CadModelEntityPtr> labels = {
        numberLabel("Bef", {wbU(" 12 ")}),   numberLabel("Bef", {wbU("14")}),
        numberLabel("Schatten", {wbU("12")}), numberLabel("Bef", {wbU("13"), wbU("12")}),
        numberLabel("Aus", {wbU("12")}),     numberLabel("Bef", {wbU("1_")})};
    startWith(labelDrawing(labels));
    auto nr = [&](int i, int a) { return labels[i]->attributes[a]->text; };
    window->DWG_ChangeBfnNr();
    EXPECT_EQ(nr(0, 1), wbU("112"));
    EXPECT_EQ(nr(1, 1), wbU("14"));
    // The layer "Schatten" is left out when renumbering although it is on and not frozen.
    // AddBfnPhaseAnsprache does write to labels on it, so the two runs do not share one rule for
    // layers.
    EXPECT_EQ(nr(2, 1), wbU("12"));
    EXPECT_EQ(nr(3, 1), wbU("113"));
    EXPECT_EQ(nr(3, 2), wbU("12")); // only the first "NR" counts
    EXPECT_EQ(nr(4, 1), wbU("12"));
    EXPECT_EQ(nr(5, 1), wbU("1_"));  // no pattern: it does not find "12"
    const QString list = dataFile("TrelmoBefListe.txt");
    // One row for each changed label in drawing order, with the old number trimmed: " 12 " is
    // listed as "12". The rows are joined by line breaks, so none follows the last row.
    EXPECT_EQ(readBytes(list), QByteArray("12\t112\r\n13\t113"));
    EXPECT_EQ(window->txtAusgabe->toPlainText(), wbU("Verarbeitung beendet."));

    // A run that changes nothing leaves no list; one with an umlaut writes it
    // in the system code page.
    window->DWG_ChangeBfnNr();
    // The labels now read 112, 14 and 113, and none of these is an old number in the table. The
    // list of the first run must be gone, or it would pass for the result of this one.
    EXPECT_FALSE(QFile::exists(list));
    labels[1]->attributes[1]->text = wbU("20");
    window->DWG_ChangeBfnNr();
    QProcess iconv;
    // An outside tool decodes the list, so the check does not depend on the program's own
    // conversion. A list written in UTF-8 would come out with two wrong characters in place of
    // "Ä".
    iconv.start(wbU("iconv"), {wbU("-f"), wbU("WINDOWS-1252"), wbU("-t"), wbU("UTF-8"), list});
    // The output is complete only once the process has ended. The wait also returns false when
    // iconv could not be started, and the test then stops here.
    ASSERT_TRUE(iconv.waitForFinished(10000));
    EXPECT_EQ(QString::fromUtf8(iconv.readAllStandardOutput()), wbU("20\tÄ20"));
}

TEST_P(DwgWriteback, WithoutAProgramNothingIsWrittenAndTheMessageSaysSo)
{
    // startWith() is not used here, because no program is to be running. The ID must therefore be
    // saved by hand, or stop() in TearDown would have nothing to put back.
    savedProgID = mACAD::cadProgID();
    mACAD::setCadProgID(wbU("AutoCAD.Application"));
    window = std::make_unique<frmDWGbatcher>(1);
    // One answer for each of the two calls below, as both report the missing program in a message
    // box of their own.
    script({wbU("msgbox: OK"), wbU("msgbox: OK")});
    window->AddBfnPhaseAnsprache();
    window->WriteLayerForBfn();
    EXPECT_EQ(kindsSince(0), (QStringList{wbU("msgbox"), wbU("msgbox")}));
    EXPECT_EQ(lastDialogText(), wbU("Kann CAD nicht erreichen"));
    EXPECT_EQ(dialogs().transcript().last().value(wbU("title")).toString(), wbU("Abbruch"));
    EXPECT_FALSE(QFile::exists(dataFile("ACAD.log")));
    EXPECT_FALSE(window->cadApp);
}

// The TEST_P bodies above run only through an instantiation, once for each backend it lists. A
// further test of this class needs no change here.
SEDIMO_DB_BACKENDS(DwgWriteback);

namespace {

// The layer operations tested with this class work on layer names, labels and list files alone, so
// it does without the database that DwgWriteback sets up.
class DwgLayers : public SedimoTest, public DwgWriteBase
{
protected:
    void TearDown() override
    {
        stop();
        SedimoTest::TearDown();
    }
    static CadDrawing layered(const QStringList &names, const QVector<CadModelEntityPtr> &model = {})
    {
        CadDrawing d;
        for (const QString &n : names)
            d.layers << std::make_shared<CadModelLayer>(n, true, false);
        d.model = model;
        return d;
    }
};

} // namespace

TEST(DwgLayerNumbers, TheNumberPartHasFourDigitsAndTheUpperCasedRest)
{
    // The leading digits are filled up to four and the rest follows in capitals without blanks, so
    // "5 Grube" becomes "0005GRUBE". Longer numbers are not cut. A zero gets five digits, and a
    // text that does not begin with a digit gives an empty result.
    const QList<QPair<const char *, const char *>> cases = {
        {"12", "0012"},      {"0815", "0815"},   {"12a", "0012A"}, {"5 Grube", "0005GRUBE"},
        {"12345", "12345"}, {"0", "00000"},    {"0b", "00000B"}, {"A12", ""}};
    for (const auto &c : cases)
        EXPECT_EQ(frmDWGbatcher::layerNumberPart(wbU(c.first)), wbU(c.second)) << c.first;
}

TEST(DwgLayerNumbers, ZerosGoInFrontForEachPowerOfTenTheValueIsBelow)
{
    struct Case { qint32 value, width; const char *text; };
    // For width 4 the powers are 1000, 100, 10 and 1. 12 is below two of them and becomes "0012";
    // 0 is below all four and becomes "00000", one digit more than the width. With width 1 only
    // the power 1 counts, so 5 stays "5" and 0 becomes "00".
    for (const Case &c : {Case{0, 4, "00000"}, Case{0, 3, "0000"}, Case{7, 3, "007"},
                          Case{45, 3, "045"}, Case{1234, 3, "1234"}, Case{12, 4, "0012"},
                          Case{999, 4, "0999"}, Case{1000, 4, "1000"}, Case{12345, 4, "12345"},
                          Case{5, 1, "5"}, Case{0, 1, "00"}})
        EXPECT_EQ(frmDWGbatcher::zeroLedNumber(c.value, c.width), wbU(c.text))
            << c.value << " " << c.width;
    // The shared helper keeps its own rule for its own callers.
    EXPECT_EQ(mHelper::padZeros(0, 3), wbU("000"));
}

TEST_F(DwgLayers, ALayerZeroWithALetterIsNumberedWithFiveZeros)
{
    startWith(layered({wbU("0"), wbU("0b")}));
    window->WriteLayerForBfn();
    // Layer "0" keeps its name although it is a number, as a drawing cannot do without it. "0b" is
    // renamed, and its companion with F2 is added at the end.
    EXPECT_EQ(layerNames(), (QStringList{wbU("0"), wbU("S1_F1_00000B"), wbU("S1_F2_00000B")}));
}

TEST_F(DwgLayers, NumberedLayersAreRenamedWithACompanionAndARefusedRenameKeepsItsName)
{
    startWith(layered({wbU("0"), wbU("Mauer"), wbU("12"), wbU("3b"), wbU("012")}));
    window->WriteLayerForBfn();
    // "12" and "012" both lead to "S1_F1_0012". The first one takes the name, so the rename of
    // "012" is refused and it gets no companion. Renamed layers stay in their places, and the
    // companions follow in the order of the renames.
    EXPECT_EQ(layerNames(),
              (QStringList{wbU("0"), wbU("Mauer"), wbU("S1_F1_0012"), wbU("S1_F1_0003B"),
                           wbU("012"), wbU("S1_F2_0012"), wbU("S1_F2_0003B")}));
    EXPECT_EQ(window->txtAusgabe->toPlainText(), wbU("Fertig"));
    // A second run finds no numbered layer but the refused one.
    window->WriteLayerForBfn();
    // "012" is refused again and its companion exists already, so the number of layers stays at
    // seven. The names from the first run begin with "S1" and are not taken for numbers.
    EXPECT_EQ(layerNames().size(), 7);
}

TEST_F(DwgLayers, LabelLayersJoinTheFixedNamesWithTheNumberPartInOrder)
{
    const QVector<CadModelEntityPtr> labels = {numberLabel("0", {wbU("5")})};
    startWith(layered({wbU("0")}, labels));
    window->WriteLayerForBfn3();
    EXPECT_EQ(layerNames().mid(1),
              (QStringList{wbU("PL1_0005"), wbU("PL2_0005"), wbU("PL3_0005"), wbU("PL4_0005"),
                           wbU("PL3-4_0005"), wbU("PL3-4a_0005")}));
    window->WriteLayerForBfn2();
    // Skips layer "0" and the six layers added by the call before, so that only the names from
    // WriteLayerForBfn2 are left.
    QStringList all = layerNames().mid(7);
    ASSERT_EQ(all.size(), 63);
    EXPECT_EQ(all.mid(0, 3), (QStringList{wbU("Schnitt I_F1_0005"), wbU("Schnitt I_F2_0005"),
                                          wbU("Schnitt I_F3_0005")}));
    EXPECT_EQ(all.last(), wbU("Schnitt V-VII_F3_0005"));
    // removeDuplicates() returns how many entries it took out, so 0 means that all 63 names
    // differ. It changes the list and therefore comes after the other checks.
    EXPECT_EQ(all.removeDuplicates(), 0);
}

TEST_F(DwgLayers, OneLayerPerLabelNumberAndNoneForAnEmptyNumber)
{
    const QVector<CadModelEntityPtr> labels = {numberLabel("0", {wbU("7")}),
                                               numberLabel("0", {wbU("A12")}),
                                               numberLabel("0", {wbU(" ")})};
    startWith(layered({wbU("0")}, labels));
    window->WriteLayerForBfnOnlyBfnNr();
    // "A12" is a number text without leading digits: its number part is empty, but it still gets
    // the layer "PL5_". The blank label is empty once trimmed and gets none.
    EXPECT_EQ(layerNames(), (QStringList{wbU("0"), wbU("PL5_0007"), wbU("PL5_")}));
}

TEST_F(DwgLayers, RenamingByListLogsEachRowAndSaves)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + QLatin1Char('/');
    struct Case
    {
        const char *list; // nullptr: no list file
        QByteArray log;   // "" : no log file
        QStringList layers;
    };
    // A line break at the end of the list counts as one more, empty row, which is logged as "nicht
    // gefunden" with two tabs. A list whose rows have no tab changes nothing and leaves no log,
    // just like a missing list.
    const QList<Case> cases = {
        {"12\tS1_F1_0012\r\nfehlt\tx", "Erfolreich\t12\tS1_F1_0012\r\nnicht gefunden\tfehlt\tx",
         {wbU("0"), wbU("Mauer"), wbU("S1_F1_0012")}},
        {"12\tS1_F1_0012\r\n", "Erfolreich\t12\tS1_F1_0012\r\nnicht gefunden\t\t",
         {wbU("0"), wbU("Mauer"), wbU("S1_F1_0012")}},
        {"12\r\nMauer", "", {wbU("0"), wbU("Mauer"), wbU("12")}},
        {nullptr, "", {wbU("0"), wbU("Mauer"), wbU("12")}},
        // A rename to a name the drawing has is refused and said so.
        {"Mauer\t12", "nicht geändert\tMauer\t12", {wbU("0"), wbU("Mauer"), wbU("12")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.list ? c.list : "no list");
        // Ends the fake of the previous case before its script is replaced in the next line. The
        // fresh script also empties the call log, so the count of "Save" below belongs to this
        // case alone.
        stop();
        s = FakeCad::Script{};
        // SyncLayer appends to an existing log, so one left by the previous case would show up in
        // the comparison.
        QFile::remove(folder + wbU("Plan 3.log"));
        QFile::remove(folder + wbU("umbenennen.txt"));
        if (c.list)
            writeBytes(folder + wbU("umbenennen.txt"), wbU(c.list).toLatin1());
        s.drawings.insert(folder + wbU("Plan 3.dwg"), layered({wbU("0"), wbU("Mauer"), wbU("12")}));
        startWith(layered({wbU("0")}));
        // SyncLayer uses the connection it finds in cadApp and does not make one itself. Without
        // this line it would stop at "Öffnen".
        window->cadApp = CadConnector::getRunning(wbU("AutoCAD.Application"));
        window->SyncLayer(folder, wbU("Plan 3.dwg"), wbU("umbenennen.txt"));
        EXPECT_EQ(layerNames(), c.layers);
        // The source holds "ä" as two UTF-8 bytes, but the log has the single byte E4, hence the
        // replacement. Where no log is expected, the comparison is with empty content.
        EXPECT_EQ(readBytes(folder + wbU("Plan 3.log")), QByteArray(c.log).replace(
                                                             "ä", QByteArray("\xe4")));
        // The drawing is saved exactly once in each case, even when the list is missing or no
        // layer could be renamed.
        EXPECT_EQ(s.log.count(wbU("Save")), 1);
        EXPECT_EQ(window->txtAusgabe->toPlainText(), wbU("SyncLayer verlassen"));
    }
    // The log grows with every run on the same drawing.
    writeBytes(folder + wbU("umbenennen.txt"), "fehlt\tx");
    window->SyncLayer(folder, wbU("Plan 3.dwg"), wbU("umbenennen.txt"));
    window->SyncLayer(folder, wbU("Plan 3.dwg"), wbU("umbenennen.txt"));
    // The first row is left from the last case of the loop, and each of the two runs adds one. The
    // line break is written before a new row and not after it, so the file never ends in one.
    EXPECT_EQ(readBytes(folder + wbU("Plan 3.log")),
              QByteArray("nicht geändert\tMauer\t12\r\nnicht gefunden\tfehlt\tx\r\n"
                         "nicht gefunden\tfehlt\tx")
                  .replace("ä", QByteArray("\xe4")));
}

TEST_F(DwgLayers, RenamingWithoutAProgramOrADrawingEndsAfterOpening)
{
    window = std::make_unique<frmDWGbatcher>(1);
    window->SyncLayer(wbU("/nirgends/"), wbU("Plan.dwg"), wbU("liste.txt"));
    EXPECT_EQ(window->txtAusgabe->toPlainText(), wbU("Öffnen"));
    startWith(layered({wbU("0")}));
    window->cadApp = CadConnector::getRunning(wbU("AutoCAD.Application"));
    // Now a program is there, but no drawing exists at this path. The run must end without falling
    // back on the drawing that is already open, so no "Save" may be logged.
    window->SyncLayer(wbU("/nirgends/"), wbU("Plan.dwg"), wbU("liste.txt"));
    EXPECT_EQ(window->txtAusgabe->toPlainText(), wbU("Öffnen"));
    EXPECT_FALSE(s.log.contains(wbU("Save")));
}

namespace {

// The program's own DXF backend on copies of the checked-in drawings; the
// saved files are read back by ogrinfo and by ezdxf (with its audit).
class DwgWriteDxf : public DwgWriteback
{
protected:
    void SetUp() override
    {
        DwgWriteback::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        savedProgID = mACAD::cadProgID();
        mACAD::setCadProgID(wbU("AutoCAD.Application"));
        // The backend has to be registered before connectCad(), which then finds it under the ID
        // set above. startWith() is not used, since it would install the fake in its place.
        DxfCad::registerBackend();
        window = std::make_unique<frmDWGbatcher>(1);
        ASSERT_TRUE(window->connectCad());
    }
    // A copy of the fixture, opened as the active drawing.
    QString open(const char *fixture, const char *as)
    {
        const QString path = dir.path() + QLatin1Char('/') + wbU(as);
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot be
        // used in a function that returns one. QFile::copy does not overwrite, so a test that
        // opens the same name twice must remove the file first.
        EXPECT_TRUE(QFile::copy(testDataPath("/") + wbU(fixture), path));
        // The copy takes over the permissions of the fixture. If that one is read-only, saving
        // would fail without this line.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        window->cadApp->DocumentsOpen(path);
        return path;
    }
    // What ezdxf reads of a drawing after recovering and auditing it: the
    // errors, the layers, each multileader's block attributes by tag.
    QStringList ezdxfRead(const QString &path)
    {
        const QString python = outsideChecker(wbU("/usr/bin/python3"));
        if (python.isEmpty())
            return {};
        // recover.readfile loads even damaged files and notes what it had to mend. Its errors are
        // added to those of the audit, so "errors 0" means that both found nothing.
        return checkerOutput(python, {wbU("-c"), wbU(R"(import sys, ezdxf
from ezdxf import recover
doc, auditor = recover.readfile(sys.argv[1])
audit = doc.audit()
print("errors", len(auditor.errors) + len(audit.errors))
for layer in doc.layers:
    print("layer", layer.dxf.name)
print("entities", len(doc.modelspace()))
for ins in doc.modelspace().query("INSERT"):
    for a in ins.attribs:
        print("insert", a.dxf.tag, a.dxf.text)
for ml in doc.modelspace().query("MULTILEADER"):
    for a in ml.block_attribs:
        print("attrib", doc.entitydb[a.handle].dxf.tag, a.text)
)"), path})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QStringList ogrLayers(const QString &path)
    {
        const QString ogrinfo = outsideChecker(wbU("ogrinfo"));
        if (ogrinfo.isEmpty())
            return {};
        QStringList out;
        for (const QString &line : checkerOutput(ogrinfo, {wbU("-al"), wbU("-q"), path})
                                       .split(QLatin1Char('\n')))
            if (line.contains(wbU("Layer (String) = ")) || line.contains(wbU("Text (String) = ")))
                out << line.trimmed();
        return out;
    }
    QTemporaryDir dir;
};

} // namespace

TEST_P(DwgWriteDxf, RenamingByListRewritesOnlyTheRenamedLayersLines)
{
    const QString path = open("layers.dwg", "Plan.dwg");
    const QByteArray before = readBytes(path);
    writeBytes(dir.path() + wbU("/liste.txt"), "12\tS1_F1_0012\r\nfehlt\tx");
    window->SyncLayer(dir.path() + QLatin1Char('/'), wbU("Plan.dwg"), wbU("liste.txt"));
    EXPECT_EQ(readBytes(dir.path() + wbU("/Plan.log")),
              QByteArray("Erfolreich\t12\tS1_F1_0012\r\nnicht gefunden\tfehlt\tx"));
    const QList<QByteArray> was = before.split('\n'), now = readBytes(path).split('\n');
    // The loop below reads both lists with one index, so a different number of lines has to end
    // the test here.
    ASSERT_EQ(was.size(), now.size());
    int changed = 0;
    for (qsizetype i = 0; i < was.size(); ++i) {
        if (was[i] == now[i])
            continue;
        ++changed;
        EXPECT_EQ(was[i], QByteArray("12\r"));
        EXPECT_EQ(now[i], QByteArray("S1_F1_0012\r"));
        // The line before a value is its group code: 2 for a name, here in the layer table, and 8
        // for the layer of an entity. A text that happens to read "12" under another code must not
        // be touched.
        EXPECT_TRUE(was[i - 1] == "  2\r" || was[i - 1] == "  8\r") << was[i - 1].constData();
    }
    EXPECT_EQ(changed, 3); // the table entry, the line and the text
    EXPECT_EQ(ogrLayers(path),
              (QStringList{wbU("Layer (String) = S1_F1_0012"), wbU("Layer (String) = S1_F1_0012"),
                           wbU("Text (String) = Grube"), wbU("Layer (String) = Mauer")}));
    const QStringList ez = ezdxfRead(path);
    EXPECT_TRUE(ez.contains(wbU("errors 0"))) << ez.join(wbU("\n")).toStdString();
    EXPECT_TRUE(ez.contains(wbU("layer S1_F1_0012")));
    EXPECT_FALSE(ez.contains(wbU("layer 12")));
}

TEST_P(DwgWriteDxf, AddedLayersGetTableEntriesWithNewHandles)
{
    const QString path = open("layers.dwg", "Plan.dwg");
    window->WriteLayerForBfn();
    window->cadApp->ActiveDocument()->Save();
    const QStringList ez = ezdxfRead(path);
    EXPECT_TRUE(ez.contains(wbU("errors 0"))) << ez.join(wbU("\n")).toStdString();
    EXPECT_TRUE(ez.contains(wbU("layer S1_F1_0012")));
    EXPECT_TRUE(ez.contains(wbU("layer S1_F2_0012")));
    // Every handle once, and each below the next free one the header names.
    const QList<QByteArray> lines = readBytes(path).split('\n');
    QSet<qulonglong> handles;
    qulonglong seed = 0, highest = 0;
    // A DXF file is a sequence of line pairs, the group code and then its value, so the loop moves
    // on by two lines.
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
        const QByteArray code = lines[i].trimmed(), value = lines[i + 1].trimmed();
        // The header variable is one pair and its value the next, so the number stands three lines
        // below the code 9. That next pair also has the code 5, and the branch below leaves it out
        // because it is the next free handle and not one in use.
        if (code == "9" && value == "$HANDSEED")
            seed = lines[i + 3].trimmed().toULongLong(nullptr, 16);
        else if (code == "5" && i > 0 && lines[i - 1].trimmed() != "$HANDSEED") {
            const qulonglong h = value.toULongLong(nullptr, 16);
            EXPECT_FALSE(handles.contains(h)) << value.constData();
            handles.insert(h);
            highest = std::max(highest, h);
        }
    }
    EXPECT_GT(seed, highest);
    // The new entries stand in the layer table, before its end.
    QByteArray table;
    QStringList inLayerTable;
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
        // Code 2 straight after "TABLE" names the table, and within the table the same code gives
        // the name of an entry. Clearing the name at "ENDTAB" keeps whatever stands behind the
        // layer table out of the list.
        const QByteArray code = lines[i].trimmed(), value = lines[i + 1].trimmed();
        if (code == "2" && i >= 2 && lines[i - 1].trimmed() == "TABLE")
            table = value;
        else if (code == "0" && value == "ENDTAB")
            table.clear();
        else if (code == "2" && table == "LAYER")
            inLayerTable << QString::fromLatin1(value);
    }
    EXPECT_TRUE(inLayerTable.contains(wbU("S1_F2_0012"))) << inLayerTable.join(wbU(",")).toStdString();
    // Read again by the program: what it wrote is what it holds.
    window->cadApp->DocumentsOpen(path);
    QStringList names;
    for (const CadLayerPtr &l : window->cadApp->ActiveDocument()->layers())
        names << l->name();
    EXPECT_TRUE(names.contains(wbU("S1_F2_0012")));
    EXPECT_TRUE(window->cadApp->ActiveDocument()->Saved());
}

TEST_P(DwgWriteDxf, RenumberedBlockLabelsAreSavedIntoTheirAttributes)
{
    execRaw(wbU("INSERT INTO Trelmo (ALT, Neu) VALUES ('12', '112')"));
    const QString path = open("vqn.dwg", "Labels.dwg");
    window->DWG_ChangeBfnNr();
    EXPECT_FALSE(window->cadApp->ActiveDocument()->Saved());
    window->cadApp->ActiveDocument()->Save();
    const QStringList texts = ogrLayers(path).filter(wbU("Text (String)"));
    // Only 12 has a new number in the table, so the label 13 must come through the saving
    // unchanged.
    EXPECT_EQ(texts, (QStringList{wbU("Text (String) = 112"), wbU("Text (String) = 13")}));
    const QStringList ez = ezdxfRead(path);
    EXPECT_TRUE(ez.contains(wbU("errors 0"))) << ez.join(wbU("\n")).toStdString();
}

TEST_P(DwgWriteDxf, ARelabelledAttributeIsWrittenInUtf8FromTheFirstUtf8Version)
{
    execRaw(wbU("INSERT INTO Trelmo (ALT, Neu) VALUES ('12', 'Grube Ä')"));
    // The line break in front and the one behind make the bytes match a whole line. The breaks
    // differ because each fixture keeps its own kind when saved.
    struct Case { const char *fixture; QByteArray bytes; };
    const Case cases[] = {{"vqn.dwg", "\nGrube \xc4\r\n"},          // AC1015: Windows-1252
                          {"vqn_r2007.dwg", "\nGrube \xc3\x84\n"}}; // AC1021: UTF-8
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fixture);
        QFile::remove(dir.path() + wbU("/Labels.dwg"));
        const QString path = open(c.fixture, "Labels.dwg");
        window->DWG_ChangeBfnNr();
        window->cadApp->ActiveDocument()->Save();
        EXPECT_TRUE(readBytes(path).contains(c.bytes));
        const QStringList ez = ezdxfRead(path);
        EXPECT_TRUE(ez.contains(wbU("errors 0"))) << ez.join(wbU("\n")).toStdString();
        EXPECT_TRUE(ez.contains(wbU("insert NR Grube Ä"))) << ez.join(wbU("\n")).toStdString();
        EXPECT_TRUE(ez.contains(wbU("insert NR 13")));
        // The program reads its own file back as it wrote it.
        QStringList numbers;
        // Reads the file from disk instead of asking the open document, which would only show the
        // values still in memory.
        for (const CadModelEntityPtr &e : DxfCad::readDxf(path).model)
            for (const CadModelEntityPtr &a : e->attributes)
                numbers << a->text;
        EXPECT_EQ(numbers, (QStringList{wbU("Grube Ä"), wbU("13")}));
    }
}

TEST_P(DwgWriteDxf, MultileaderAttributesAreReadAndWrittenThroughTheirDefinitions)
{
    const QString path = open("mleader.dwg", "Leader.dwg");
    window->AddBfnPhaseAnsprache();
    EXPECT_EQ(readBytes(dataFile("ACAD.log")),
              QByteArray("START \r\nBefNr: 7\r\nArt: Grube\r\nArt-> Pfostengrube !\r\nPhase: "
                         "\r\nPhase-> keine\r\nEND\r\n"));
    window->cadApp->ActiveDocument()->Save();
    const QStringList ez = ezdxfRead(path);
    EXPECT_TRUE(ez.contains(wbU("errors 0"))) << ez.join(wbU("\n")).toStdString();
    EXPECT_TRUE(ez.contains(wbU("attrib BEF 7")));
    EXPECT_TRUE(ez.contains(wbU("attrib Art Pfostengrube !")));
    EXPECT_TRUE(ez.contains(wbU("attrib Phase keine")));
    // The program reads its own file back the same way.
    window->cadApp->DocumentsOpen(path);
    window->AddBfnPhaseAnsprache();
    // The phase written by the first run is found again through the saved file. As it equals the
    // new value, it is logged and written without a mark.
    EXPECT_TRUE(readBytes(dataFile("ACAD.log")).contains("Phase: keine\r\nPhase-> keine\r\n"));
}

TEST_P(DwgWriteDxf, ALayerListRenamesByLineWhateverItsLineEndsAndEncoding)
{
    const QString list = dir.path() + wbU("/liste.txt");
    for (const char *eol : {"\r\n", "\n", "\r"}) {
        // Shown in hexadecimal, such as 0d0a, because the line ends themselves could not be read
        // in a failure message.
        SCOPED_TRACE(QByteArray(eol).toHex().constData());
        QFile::remove(dir.path() + wbU("/Plan.dwg"));
        QFile::remove(dir.path() + wbU("/Plan.log"));
        const QString path = open("layers.dwg", "Plan.dwg");
        // Has to be read before SyncLayer saves over the file. The number of entities is compared
        // at the end to show that none was lost.
        const QStringList before = ezdxfRead(path);
        // A list saved as UTF-8 without a mark.
        writeBytes(list, QByteArray("12\tS1_F1_0012") + eol + wbU("Mauer\tMauer_Größe").toUtf8() +
                             eol);
        window->SyncLayer(dir.path() + QLatin1Char('/'), wbU("Plan.dwg"), wbU("liste.txt"));
        // The list is read as UTF-8, but the log is written with one byte for each umlaut. The
        // literal is split before the "e", since the compiler would otherwise take it as a further
        // digit of the escape \xdf.
        EXPECT_EQ(readBytes(dir.path() + wbU("/Plan.log")),
                  QByteArray("Erfolreich\t12\tS1_F1_0012\r\nErfolreich\tMauer\tMauer_Gr\xf6\xdf"
                             "e\r\nnicht gefunden\t\t"));
        const QStringList ez = ezdxfRead(path);
        EXPECT_TRUE(ez.contains(wbU("errors 0"))) << ez.join(wbU("\n")).toStdString();
        EXPECT_TRUE(ez.contains(wbU("layer S1_F1_0012")));
        EXPECT_TRUE(ez.contains(wbU("layer Mauer_Größe")));
        EXPECT_EQ(ez.filter(wbU("entities ")), before.filter(wbU("entities ")));
        // Without this check two empty results, as from a reader that gave no output, would count
        // as equal.
        EXPECT_FALSE(before.filter(wbU("entities ")).isEmpty());
    }
}

TEST_P(DwgWriteDxf, ALineBreakOrControlCharacterInAChangedValueIsSavedAsABlank)
{
    const QString path = open("layers.dwg", "Plan.dwg");
    const QStringList before = ezdxfRead(path);
    CadDocumentPtr doc = window->cadApp->ActiveDocument();
    doc->layersItem(wbU("12"))->setName(wbU("Befunde_neu\nSchatten"));
    // "\r\n" becomes one blank and not two, and a lone "\r" and a tab become one each. A break
    // written as it is would shift the pairs of code and value for the rest of the file.
    doc->layersItem(wbU("Mauer"))->setName(wbU("Mauer\r\nalt\rjung\tx"));
    doc->Save();
    const QStringList ez = ezdxfRead(path);
    EXPECT_TRUE(ez.contains(wbU("errors 0"))) << ez.join(wbU("\n")).toStdString();
    EXPECT_TRUE(ez.contains(wbU("layer Befunde_neu Schatten")));
    EXPECT_TRUE(ez.contains(wbU("layer Mauer alt jung x")));
    EXPECT_EQ(ez.filter(wbU("entities ")), before.filter(wbU("entities ")));

    // A new number with a line break, from the table, into a block label.
    execRaw(wbU("INSERT INTO Trelmo (ALT, Neu) VALUES ('12', '112\r\nneu')"));
    const QString labels = open("vqn.dwg", "Labels.dwg");
    window->DWG_ChangeBfnNr();
    window->cadApp->ActiveDocument()->Save();
    const QStringList read = ezdxfRead(labels);
    EXPECT_TRUE(read.contains(wbU("errors 0"))) << read.join(wbU("\n")).toStdString();
    // The break came from the database and not from a call of setName, so the replacement has to
    // cover attribute texts as well as layer names.
    EXPECT_TRUE(read.contains(wbU("insert NR 112 neu"))) << read.join(wbU("\n")).toStdString();
    EXPECT_TRUE(read.contains(wbU("insert NR 13")));
}

// The derived class needs its own instantiation; the one for DwgWriteback does not cover its
// tests.
SEDIMO_DB_BACKENDS(DwgWriteDxf);
