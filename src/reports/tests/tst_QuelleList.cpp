// The source list and page: their files against the golden ones, the cells
// as python's csv module and xmllint read them, which sources are listed in
// which order, the seven link columns against the per-source texts, the
// thumbnails beside the page, the modes every list shares and the error
// reporter's names.
#include "reports/mExportDB_quellen.h"
#include "reports/mExportDB_celltexts.h"

#include "ListModeChecks.h"
#include "PrintQString.h"
#include "core/ErrPtnr.h"
#include "core/Module1_state.h"
#include "core/TextLiterals.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The sixteen captions in list order. The page repeats these columns and adds a seventeenth for
// the thumbnail, so a caption's place here also locates its cell there.
const char *const kQuelleHeader =
    "Massnahme|Bezeichnung|Art|Beschreibung|Herkunft|Pfad|Dateiname|"
    "Groesse|Schnitt|Flaeche_Profil|Befunde|Funde|Einzelfunde|Komplex|"
    "Phase|Letzte_Bearbeitung";
// The link kinds stand in the order of the columns Schnitt to Phase: kind k belongs to
// column("Schnitt") + k. If the columns are reordered, this array has to follow.
constexpr qint32 kQuelleLinkKinds[] = {394, 396, 391, 392, 395, 393, 397};

// The tests share one set of sources in two excavations and an archive folder holding a single
// thumbnail. The ids partly run against the expected order, so a list sorted by id would not pass.
class QuelleList : public ListModesTest
{
protected:
    void SetUp() override
    {
        ListModesTest::SetUp();
        // A skip in the base SetUp only leaves that function, so it has to be asked for here
        // before any statement needs the database.
        if (IsSkipped())
            return;
        m_oldArchive = Module1::quellenarchivPath;
        QDir(dataDir()).mkpath(u("archiv"));
        Module1::quellenarchivPath = dataPath(u("archiv/"));
        writeBytes(dataPath(u("archiv/Foto12T.jpg")), "JPEG Foto12");
        // What a thumbnail name reaching out of the archive would find.
        writeBytes(dataPath(u("xT.jpg")), "outside");
        // Alpha has the higher id but the earlier name. Its source coming first therefore shows
        // that excavations are ordered by name and not by id.
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (3, 'Grabung Süd'), "
                  "(4, 'Alpha')"));
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, Sortierung) VALUES "
                  "(701, 'Foto', 0), (702, 'Zeichnung', 0)"));
        // 96 names no excavation and 97 no category: neither is listed.
        execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, QuellenKatID, Laufwerk, Pfad, Name, "
                  "Beschreibung, Herkunft, Groesse, AsgNr, Sort1, Sort2, Sort3, LastChange) "
                  "VALUES "
                  "(91, 'Foto12', 701, '', '/archiv/fotos/', 'Foto12.jpg', '<b>x</b>', "
                  "'Kamera N/A', '2 MB', 3, 1, 'a', 0, '2024-05-06 07:08:09'), "
                  "(92, 'Foto13', 701, NULL, NULL, 'Foto13.jpg', 'Zeile 1\r\nZeile 2', NULL, "
                  "NULL, 3, 2, 'a', 0, NULL), "
                  "(93, 'Plan', 702, NULL, NULL, 'a\"b.jpg', 'a|b', NULL, NULL, 3, 3, 'b', 0, "
                  "'2024-05-06 00:00:00'), "
                  "(94, 'Kurz', 702, NULL, NULL, 'ab', NULL, NULL, NULL, 3, 3, 'a', 0, NULL), "
                  "(95, 'Weg', 702, NULL, NULL, '../x.jpg', NULL, NULL, NULL, 3, 4, 'a', 0, NULL), "
                  "(100, 'Vorn', 702, NULL, NULL, NULL, NULL, NULL, NULL, 3, 4, 'a', 0, NULL), "
                  "(96, 'Waise', 701, NULL, NULL, 'w.jpg', NULL, NULL, NULL, 999, 1, 'a', 0, "
                  "NULL), "
                  "(97, 'Ohne Art', 9999, NULL, NULL, 'o.jpg', NULL, NULL, NULL, 3, 1, 'a', 0, "
                  "NULL), "
                  "(98, 'A1', 701, NULL, NULL, 'A1.jpg', NULL, NULL, NULL, 4, 1, 'a', 0, NULL)"));
        // Foto12 is linked to records of all seven kinds, Plan to two
        // features; Foto13 to nothing.
        execRaw(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, Sort1) VALUES "
                  "(31, 'S1', 3, 1), (35, '5', 3, 2)"));
        // Area 2 lies in trench 5, which the column Flaeche_Profil shows as "5-2".
        execRaw(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, FlaecheSchnittNr) "
                  "VALUES (52, '2', 1, 35)"));
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1) VALUES "
                  "(501, '7', 3, 7), (502, '8', 3, 8)"));
        execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr) VALUES (1201, '12', 3)"));
        // Single find 3 belongs to find group 12 and is listed as "12-3".
        execRaw(u("INSERT INTO tbEFund (FndID, FndGrpNr, FndNr) VALUES (3, 1201, '3')"));
        execRaw(u("INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexAsg, BfnKomplexNr) VALUES "
                  "(61, 3, 'K1')"));
        execRaw(u("INSERT INTO tbBauphase (BauPhaseID, BauPhaseAsg, Bezeichnung) VALUES "
                  "(71, 3, 'I')"));
        // Feature 8 (id 502) is linked to Foto12 before feature 7 (id 501). The cell must still
        // read "7, 8", so the order comes from the features and not from the link rows.
        execRaw(u("INSERT INTO tbQuellenBezug (QuellenBezugID, QuellenID, BezugID, "
                  "QuellenBezugKategorie) VALUES (1, 91, 31, 394), (2, 91, 52, 396), "
                  "(3, 91, 502, 391), (4, 91, 501, 391), (5, 91, 1201, 392), (6, 91, 3, 395), "
                  "(7, 91, 61, 393), (8, 91, 71, 397), (9, 93, 501, 391), (10, 93, 502, 391)"));
    }
    void TearDown() override
    {
        // The archive path is static state that outlives the test, so the value saved in SetUp
        // goes back before the base class cleans up.
        Module1::quellenarchivPath = m_oldArchive;
        ListModesTest::TearDown();
    }
    // Writes the list of one excavation, or of all for 0, and returns it as the csv reader sees
    // it, header first. The callers take an empty result to mean that there is nothing to compare,
    // and stop.
    QList<QStringList> listRows(qint32 asgId)
    {
        QString path = out(u("q.txt"));
        mExportDB::QuelleToList(asgId, path);
        return csvRows(path, "cp1252");
    }
    // Gives the zero-based place of a caption, or -1 for an unknown one. XPath counts cells from
    // 1, so page lookups add one to it.
    static int column(const char *name)
    {
        return int(u(kQuelleHeader).split(QLatin1Char('|')).indexOf(u(name)));
    }
    // A missing folder gives an empty list just as an empty one does. A test that cares about the
    // difference has to check for the folder itself.
    QStringList pictures() const { return QDir(dataPath(u("out/Bilder"))).entryList(QDir::Files); }

    QString m_oldArchive;
};

TEST_P(QuelleList, ListsAndPagesEqualTheirGoldenFiles)
{
    const struct
    {
        void (*writer)(qint32, QString &);
        qint32 asgId;
        const char *name;
    } outputs[] = {{mExportDB::QuelleToList, 0, "quellen_0.txt"},
                   {mExportDB::QuelleToList, 3, "quellen_3.txt"},
                   {mExportDB::QuelleToHTML, 0, "quellen_0.html"}};
    for (const auto &o : outputs) {
        SCOPED_TRACE(o.name);
        // The helper supplies the path to write to, and the lambda only binds the excavation.
        // Excavation 0 stands for all of them.
        expectSilentlyWrittenAsGolden([&](QString &p) { o.writer(o.asgId, p); }, u(o.name));
    }
}

TEST_P(QuelleList, SourcesComeByExcavationSortKeysAndDesignation)
{
    const QList<QStringList> rows = listRows(0);
    if (rows.isEmpty())
        return;
    EXPECT_EQ(rows[0].join(u("|")), u(kQuelleHeader));
    // Nine rows are the header, seven sources and the empty row that ends the file. Nine sources
    // were inserted, of which 96 and 97 drop out.
    ASSERT_EQ(rows.size(), 9);
    EXPECT_EQ(rows.last(), QStringList());
    QStringList order;
    // The bounds leave out the header and the empty last row, which has no cell 1 to read.
    for (int i = 1; i + 1 < rows.size(); ++i) {
        EXPECT_EQ(rows[i].size(), 16) << i;
        order << rows[i][1];
    }
    // Each sort step decides once: A1 leads by its excavation, Foto12 and Foto13 differ in Sort1,
    // Kurz and Plan share Sort1 = 3 and differ in Sort2 ('a' before 'b'). Vorn and Weg have equal
    // keys and fall back to the designation, against their ids 100 and 95.
    EXPECT_EQ(order, (QStringList{u("A1"), u("Foto12"), u("Foto13"), u("Kurz"), u("Plan"),
                                  u("Vorn"), u("Weg")}));
}

TEST_P(QuelleList, CellsReadBackInTheListAndOnThePage)
{
    QString page = out(u("q.html"));
    mExportDB::QuelleToHTML(0, page);
    const QList<QStringList> rows = listRows(0);
    if (rows.isEmpty())
        return;
    // row: 2 Foto12, 3 Foto13, 5 Plan.
    const bool xmllint = !pageXPath(page, u("count(//tr)")).isEmpty();
    // Each entry gives the row in the list, the column, the text in the list and the text on the
    // page. The two differ on purpose: the list keeps a time other than midnight and writes "-"
    // for a missing date, while the page shows the date alone or nothing. A line break is " [CRLF]
    // " in the list and a tag without text on the page.
    expectCells(rows, page, kQuelleHeader,
                {
                    {2, "Massnahme", "Grabung Süd", "Grabung Süd"},
                    {2, "Art", "Foto", "Foto"},
                    {2, "Beschreibung", "<b>x</b>", "<b>x</b>"},
                    {2, "Herkunft", "Kamera N/A", "Kamera N/A"},
                    {2, "Pfad", "/archiv/fotos/", "/archiv/fotos/"},
                    {2, "Dateiname", "Foto12.jpg", "Foto12.jpg"},
                    {2, "Groesse", "2 MB", "2 MB"},
                    {2, "Schnitt", "S1", "S1"},
                    {2, "Flaeche_Profil", "5-2", "5-2"},
                    {2, "Befunde", "7, 8", "7, 8"},
                    {2, "Funde", "12", "12"},
                    {2, "Einzelfunde", "12-3", "12-3"},
                    {2, "Komplex", "K1", "K1"},
                    {2, "Phase", "I", "I"},
                    {2, "Letzte_Bearbeitung", "06.05.2024 07:08:09", "06.05.2024"},
                    {5, "Letzte_Bearbeitung", "06.05.2024", "06.05.2024"},
                    {3, "Letzte_Bearbeitung", "-", ""},
                    {3, "Herkunft", "", ""},
                    {3, "Pfad", "", ""},
                    {3, "Beschreibung", "Zeile 1 [CRLF] Zeile 2", "Zeile 1Zeile 2"},
                    {5, "Dateiname", "a\"b.jpg", "a\"b.jpg"},
                    {5, "Beschreibung", "a|b", "a|b"},
                    {5, "Befunde", "7, 8", "7, 8"},
                });
    // A source without links: seven empty texts, seven empty cells.
    for (const char *name :
         {"Schnitt", "Flaeche_Profil", "Befunde", "Funde", "Einzelfunde", "Komplex", "Phase"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(rows[3][column(name)], QString());
        if (xmllint) {
            // The page's header is its first row, so list row 3 is page row 4.
            EXPECT_EQ(pageCell(page, 4, column(name) + 1), QString());
        }
    }
    // The parsed cells cannot tell a quoted empty text from a bare one, so the raw bytes are
    // checked: seven quoted empty texts, then the unquoted dash of the missing date.
    const QByteArray list = readBytes(out(u("q.txt")));
    EXPECT_TRUE(list.contains("|\"\"|\"\"|\"\"|\"\"|\"\"|\"\"|\"\"|-\r\n")) << list.constData();
    EXPECT_TRUE(list.contains("|\"a\"\"b.jpg\"|")) << list.constData();
    // Markup typed into a description stays text on the page.
    if (xmllint) {
        // The description "<b>x</b>" would count as an element here if it had been written
        // unescaped.
        EXPECT_EQ(pageXPath(page, u("count(//b)")), u("0"));
    }
    // Reading the cell as text drops the tag between the two lines, so only the raw page shows
    // that the break was kept.
    EXPECT_TRUE(readBytes(page).contains("<TD>Zeile 1<br>Zeile 2</TD>"));
}

TEST_P(QuelleList, LinkColumnsAreThoseEachSourceReadsAlone)
{
    const QList<QStringList> rows = listRows(0);
    if (rows.isEmpty())
        return;
    // Pairs each list row with its source id, following the order proved by the sorting test. A
    // change to the inserted sources or their sort keys has to be carried over here.
    const struct
    {
        int row;
        qint32 id;
    } sources[] = {{1, 98}, {2, 91}, {3, 92}, {4, 94}, {5, 93}, {6, 100}, {7, 95}};
    for (const auto &s : sources) {
        SCOPED_TRACE(s.id);
        // Comparing all seven kinds for every source also catches a link text that lands with a
        // neighbouring source or in the wrong column, which a check of Foto12 alone would miss.
        for (int k = 0; k < 7; ++k)
            EXPECT_EQ(rows[s.row][column("Schnitt") + k],
                      mExportDB::getQRelated(s.id, kQuelleLinkKinds[k]))
                << kQuelleLinkKinds[k];
    }
}

TEST_P(QuelleList, ThePageShowsThumbnailsCopiedFromTheArchiveBesideIt)
{
    // The folder and an older copy exist before the run, so the test sees a file being replaced
    // and not merely created.
    QDir(dataDir()).mkpath(u("out/Bilder"));
    writeBytes(out(u("Bilder/Foto12T.jpg")), "older copy");
    QString page = out(u("q.html"));
    mExportDB::QuelleToHTML(0, page);
    // The one thumbnail in the archive, replacing the older copy.
    EXPECT_EQ(pictures(), QStringList{u("Foto12T.jpg")});
    // The content decides here, as the file name alone would be the same for the older copy.
    EXPECT_EQ(readBytes(out(u("Bilder/Foto12T.jpg"))), QByteArray("JPEG Foto12"));
    // Nothing reached the folder above the archive's or the page's.
    EXPECT_FALSE(QFile::exists(out(u("xT.jpg"))));
    // The name "../x.jpg" leads to the thumbnail "../xT.jpg", which is this file when seen from
    // the archive. It must be neither copied nor changed.
    EXPECT_EQ(readBytes(dataPath(u("xT.jpg"))), QByteArray("outside"));
    // The checks of files above need no outside program. Those below do, so only they are left out
    // when the XPath query yields nothing.
    if (pageXPath(page, u("count(//tr)")).isEmpty())
        return;
    // The image is written whether or not a thumbnail was found: A1 and Foto13 have none in the
    // archive. Row 4 has a name without an extension and shows it as text, and row 6 has no name
    // at all.
    const struct
    {
        int row;
        const char *src, *alt, *text;
    } cells[] = {
        {1, "Bilder/A1T.jpg", "A1.jpg", ""},         {2, "Bilder/Foto12T.jpg", "Foto12.jpg", ""},
        {3, "Bilder/Foto13T.jpg", "Foto13.jpg", ""}, {4, "", "", "ab"},
        {5, "Bilder/a%22bT.jpg", "a\"b.jpg", ""},    {6, "", "", ""},
        {7, "Bilder/..%2FxT.jpg", "../x.jpg", ""},
    };
    for (const auto &c : cells) {
        SCOPED_TRACE(c.row);
        const QString cell = u("//tr[%1]/td[17]").arg(c.row + 1);
        EXPECT_EQ(pageXPath(page, u("string(") + cell + u("/img/@src)")), u(c.src));
        EXPECT_EQ(pageXPath(page, u("string(") + cell + u("/img/@alt)")), u(c.alt));
        // An absent image and one with an empty address both read as "", so the images are counted
        // as well.
        EXPECT_EQ(pageXPath(page, u("count(") + cell + u("/img)")), *c.src ? u("1") : u("0"));
        EXPECT_EQ(pageCell(page, c.row + 1, 17), u(c.text));
    }
    EXPECT_EQ(pageXPath(page, u("string(//tr[1]/th[17])")), u("Thumb"));
}

TEST_P(QuelleList, AQuoteInAThumbnailsNameIsCopiedUnderItsOwnName)
{
    // On disk the thumbnail bears the plain quote, while the page's address has it as %22. The
    // copy must use the file's name and not the encoded form.
    writeBytes(dataPath(u("archiv/a\"bT.jpg")), "JPEG a\"b");
    QString page = out(u("q.html"));
    mExportDB::QuelleToHTML(3, page);
    QStringList copied = pictures();
    // This sort is case sensitive and puts "F" before "a", whatever order the folder listing came
    // in.
    copied.sort();
    EXPECT_EQ(copied, (QStringList{u("Foto12T.jpg"), u("a\"bT.jpg")}));
    EXPECT_EQ(readBytes(out(u("Bilder/a\"bT.jpg"))), QByteArray("JPEG a\"b"));
}

TEST_P(QuelleList, WithoutThumbnailsOrArchiveTheFolderStandsEmpty)
{
    // Two ways to have nothing to copy: an archive path of "False" with excavation 3, and the real
    // archive with excavation 4, whose only source A1 has no thumbnail there.
    const struct
    {
        const char *archive;
        qint32 asgId;
    } cases[] = {{"False", 3}, {nullptr, 4}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.asgId);
        if (c.archive)
            Module1::quellenarchivPath = u(c.archive);
        // Removing the folder first makes its later existence the work of this run.
        QDir(out(u("Bilder"))).removeRecursively();
        QString page = out(u("q.html"));
        mExportDB::QuelleToHTML(c.asgId, page);
        EXPECT_TRUE(QFileInfo(out(u("Bilder"))).isDir());
        EXPECT_TRUE(pictures().isEmpty());
        EXPECT_TRUE(readBytes(page).contains("<img src=\"Bilder/"));
        // The second case relies on the fixture's archive, so the path is put back after each
        // pass.
        Module1::quellenarchivPath = dataPath(u("archiv/"));
    }
}

TEST_P(QuelleList, ListAndPageRunInBothModes)
{
    const struct
    {
        void (*writer)(qint32, QString &);
        bool page;
        const char *note;
    } writers[] = {{mExportDB::QuelleToList, false,
                    "Die Datei wurde erstellt. Das Feldtrennzeichen ist der senkrechte Strich | "},
                   {mExportDB::QuelleToHTML, true, "Die Datei wurde erstellt."}};
    for (const auto &w : writers) {
        SCOPED_TRACE(w.page ? "page" : "list");
        // Excavation 3 has sources and 99 has none in the fixture.
        expectModes({w.writer, w.page, 3, 99, u(w.note)});
        // The list's files must be gone before the page is tried, as both write into the same
        // folder.
        for (const QString &f : outFiles())
            QFile::remove(out(f));
    }
}

TEST_P(QuelleList, AnErrorNamesTheWriterAndLeavingWritesNoFile)
{
    // Without the link table the sources' link columns cannot be read: the
    // statement's own dialog, then the writer's.
    execRaw(u("DROP TABLE tbQuellenBezug"));
    const struct
    {
        void (*writer)(qint32, QString &);
        const char *proc;
    } cases[] = {{mExportDB::QuelleToList, "QuelleToList"},
                 {mExportDB::QuelleToHTML, "QuelleToHTML"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.proc);
        // The reporter keeps state between errors, so each writer starts from a clean one.
        ErrPtnr::resetForTests();
        script({u("error: 2"), u("error: 2")});
        QString path = out(u("q.txt"));
        const int from = mark();
        c.writer(3, path);
        // Exactly two dialogs are expected. Counting from the mark keeps the first writer's
        // dialogs out of the second's result.
        EXPECT_EQ(kindsSince(from), (QStringList{u("error"), u("error")}));
        expectReportedAs(u(c.proc));
    }
    EXPECT_TRUE(outFiles().isEmpty());
}

TEST(QuelleThumbCell, TheAddressIsEncodedAndTheTextEscaped)
{
    const struct
    {
        // The name loses its extension and gains "T.jpg", so a png also points to a jpg. The
        // address is percent-encoded, with "/" as %2F so that it stays one path segment, while the
        // alternative text is only escaped for HTML. Names without an extension come back as
        // escaped text.
        const char *name, *cell;
    } cases[] = {
        {"Foto12.jpg", "<img src=\"Bilder/Foto12T.jpg\" alt=\"Foto12.jpg\">"},
        {"a\"b.jpg", "<img src=\"Bilder/a%22bT.jpg\" alt=\"a&quot;b.jpg\">"},
        {"../x.jpg", "<img src=\"Bilder/..%2FxT.jpg\" alt=\"../x.jpg\">"},
        {"Bild 1 & <2>.png", "<img src=\"Bilder/Bild%201%20%26%20%3C2%3ET.jpg\" "
                             "alt=\"Bild 1 &amp; &lt;2&gt;.png\">"},
        {"ab", "ab"},
        {"<b>", "&lt;b&gt;"},
        {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mExportDB::quelleThumbCell(QString::fromUtf8(c.name)), QString::fromUtf8(c.cell));
    }
}

} // namespace

// Tests written with TEST_P run only when their suite is instantiated. The plain test of the
// thumbnail cell stands apart from this, as it needs no database.
SEDIMO_DB_BACKENDS(QuelleList);
