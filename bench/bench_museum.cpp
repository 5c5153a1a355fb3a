// Speed of the museum's windows and of the store-location maintenance:
//
//   bench_museum [--benchmark_filter=...]
//
// <Kind>/MagazinFirstExpansion: the first expansion of a location of the find-archive
//   overview that holds 2,000 find groups and 5,000 single finds (target < 1 s).
// <Kind>/MagazinFullExpansion: the overview's full expansion (right button with Ctrl) over
//   2,000 locations, 20,000 archive rows and 5,000 find groups (target < 3 s).
// <Kind>/StandortManual10x10x10: a manual creation of three levels with ten
//   entries each below a location (1,110 new rows) (target < 0.5 s).
// <Kind>/StandortList10000: a list file of 10,000 lines (100 halls with 99
//   shelves each) read in below a location (target < 1 s).
// <Kind>/StandortDelete10000: a subtree of 10,156 locations over six levels
//   deleted, with 20,000 archive rows naming other places (target < 1 s).
// <Kind>/OpenMuseum: the museum object window loaded on 10,000 objects, its
//   recordset and its object chooser filled (target < 1.5 s).
// <Kind>/ReadObject: one object read into the museum window without
//   pictures, by a step forward or back (target < 50 ms).
// <Kind>/ReadObjectDeepPath: one object read with its find data and the path
//   to a level-6 store location opened in the tree (target < 50 ms).
// <Kind>/PictureStep12MP: a step to the next or previous picture of an
//   object, each a 12-megapixel JPEG (4000 x 3000) (reported; 300 ms aimed at).
// <Kind>/LoanRead500: the exhibition chooser refilled with 500 exhibitions and the
//   object's loan with 40 requirement rows read (target < 100 ms).
// <Kind>/PropertiesList: the properties list of a single find with a loan of 40
//   requirements and 200 details (target < 150 ms).
// <Kind>/MuseumMoveControls: one pass of the museum window's layout rules over its
//   controls (target < 0.5 ms).
// <Kind>/MuseumResize200x4MP: 200 live resizes of the shown museum window, between two
//   sizes in turn, with a 4-megapixel JPEG (2448 x 1632) in its picture box: each the
//   resize, the layout pass, the picture drawn again and the paint (reported; 2 s
//   aimed at).
// The table holds 2,000 other locations throughout. SQLite always (a file
// database); PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/_DB/_USER name a
// server (a schema of its own, dropped at the end).

#include "BenchPictures.h"
#include "BenchWindows.h"

#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core_ui/ImageView.h"
#include "core_ui/ScriptedDialogService.h"
#include "core_ui/Twips.h"
#include "museum/MuseumLayout.h"
#include "museum/frmMagazin.h"
#include "museum/frmMuseum.h"
#include "museum/mHelper_standorte.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

namespace {

// The location below which each row works; a child of the root "Archiv".
constexpr qint32 kBelow = 900;
const qint32 kOtherLocations = BenchFixture::size(2000, 40);
const qint32 kGroups = BenchFixture::size(5000, 100);
// The groups and single finds at the measuring place (the first of each).
const qint32 kPlaceGroups = BenchFixture::size(2000, 40);
const qint32 kPlaceFinds = BenchFixture::size(5000, 100);
const qint32 kSingleFinds = BenchFixture::size(15000, 300); // with the groups 20,000 archive rows
const qint32 kMusObjects = BenchFixture::size(10000, 100);
// The highest id of the rows the database starts with (the root "Archiv"):
// every location a run makes gets a higher one.
constexpr qint32 kLastFixedId = 2016982671;

QString listPath()
{
    return BenchWindows::folder() + QStringLiteral("/standorte.csv");
}

void fill(Connection &c)
{
    Transaction tx(c);
    c.execute(QStringLiteral("INSERT INTO tbStandort (ID_Standort, Standort_Bezeichnung, "
                             "Standort_Kat, Standort_Nr, Sortierung) VALUES (?, 'Messplatz', 2, "
                             "2016982671, 1)"),
              {kBelow});
    // Other places: 20 rooms of 99 shelves each below the second root.
    c.executeRaw(QStringLiteral("INSERT INTO tbStandort (ID_Standort, Standort_Bezeichnung, "
                                "Standort_Kat, Standort_Nr, Sortierung) ") +
                 BenchDatabases::numbers(kOtherLocations) +
                 QStringLiteral("SELECT 100000 + i, 'Platz ' || i, CASE WHEN i % 100 = 1 THEN 2 "
                                "ELSE 3 END, CASE WHEN i % 100 = 1 THEN 1273563014 ELSE "
                                "100000 + i - ((i - 1) % 100) END, CASE WHEN i % 100 = 1 THEN "
                                "i / 100 + 1 ELSE (i - 1) % 100 END FROM n"));
    c.execute(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgMKZ) VALUES (1, "
                             "'Nordfeld', 'NF')"));
    c.executeRaw(QStringLiteral("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, Sort2, "
                                "Sort3, mGUID) ") +
                 BenchDatabases::numbers(kGroups) +
                 QStringLiteral("SELECT i, CAST(i AS TEXT), 1, i, ' ', 0, 'g' || i FROM n"));
    c.executeRaw(QStringLiteral("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMaterial, "
                                "Sort1, Sort2, Sort3, mGUID) ") +
                 BenchDatabases::numbers(kSingleFinds) +
                 QStringLiteral("SELECT i, CAST(i AS TEXT), CASE WHEN i <= %1 THEN "
                                "(i - 1) % %2 + 1 ELSE (i - 1) % %3 + %4 END, 100 + "
                                "(i % 6) * 10, i, ' ', 0, 'e' || i FROM n")
                     .arg(kPlaceFinds)
                     .arg(kPlaceGroups)
                     .arg(kGroups - kPlaceGroups)
                     .arg(kPlaceGroups + 1));
    // The archive rows: the measuring place holds the first groups and their
    // single finds, the other rows lie at the other places.
    c.executeRaw(QStringLiteral("INSERT INTO tbArchiv (FndID, FndArt, RegalPlatzArchiv, ZEB2004, "
                                "ZEB2003, mGUID) ") +
                 BenchDatabases::numbers(kGroups) +
                 QStringLiteral("SELECT i, 1, 'K ' || i, CASE WHEN i <= %1 THEN 900 ELSE "
                                "100000 + (i % %2) + 1 END, CASE WHEN i <= %1 THEN 900 ELSE "
                                "100000 + (i % %2) + 1 END, 'ag' || i FROM n")
                     .arg(kPlaceGroups)
                     .arg(kOtherLocations));
    c.executeRaw(QStringLiteral("INSERT INTO tbArchiv (FndID, FndArt, RegalPlatzArchiv, ZEB2004, "
                                "ZEB2003, mGUID) ") +
                 BenchDatabases::numbers(kSingleFinds) +
                 QStringLiteral("SELECT i, 2, 'K ' || i, CASE WHEN i <= %1 THEN 900 ELSE "
                                "100000 + (i % %2) + 1 END, CASE WHEN i <= %1 THEN 900 ELSE "
                                "100000 + (i % %2) + 1 END, 'ae' || i FROM n")
                     .arg(kPlaceFinds)
                     .arg(kOtherLocations));
    // The museum objects: every second one a find group, the others single finds.
    c.executeRaw(QStringLiteral("INSERT INTO tbMusObj (MusObj_ID, MusObj_Bezeichnung, "
                                "MusObj_FndArt, MusObj_FndID, MusObj_SonstInvNr, "
                                "MusObj_Protokoll, Sort1, Sort2, Sort3, mGUID) ") +
                 BenchDatabases::numbers(kMusObjects) +
                 QStringLiteral("SELECT i, i || ' Objekt', 1 + i % 2, i, 'Inv-' || i, "
                                "'2024-01-01 10:00 - eingegangen', i, 'OBJEKT', 0, 'm' || i "
                                "FROM n"));
    tx.commit();
    c.syncSequence(QStringLiteral("tbStandort"), QStringLiteral("ID_Standort"));
}

// Removes what a run made below the location (not timed).
void clearBelow(Connection &c)
{
    c.execute(QStringLiteral("DELETE FROM tbStandort WHERE ID_Standort > ?"), {kLastFixedId});
}

void manual(qint32 levels, const QList<qint32> &counts)
{
    QStringList lines{QStringLiteral("msgbox: Manuell"),
                      QStringLiteral("input: ") + QString::number(levels)};
    const char *names[] = {"Regal", "Fach", "Box", "Kiste", "Tüte", "Beutel"};
    for (qint32 k = 0; k < levels; ++k)
        lines << QStringLiteral("input: ") + QString::fromUtf8(names[k])
              << QStringLiteral("input: ") + QString::number(counts.at(k));
    BenchWindows::dialogs().addScript(lines);
    mHelper::createStandorte(QString::number(kBelow));
}

qint64 childCount(Connection &c)
{
    return c
        .query(QStringLiteral("SELECT COUNT(*) FROM tbStandort WHERE Standort_Nr = ?"), {kBelow})
        .field(0)
        .toLongLong();
}

void StandortManual10x10x10(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    Navigation::setAktUserID(1);
    for (auto _ : state) {
        manual(3, {10, 10, 10});
        state.PauseTiming();
        const qint64 made =
            db->conn
                ->query(QStringLiteral("SELECT COUNT(*) FROM tbStandort WHERE ID_Standort > ?"),
                        {kLastFixedId})
                .field(0)
                .toLongLong();
        clearBelow(*db->conn);
        state.ResumeTiming();
        if (made != 1110) {
            state.SkipWithError("the creation did not make 1,110 rows");
            break;
        }
    }
}

void StandortList10000(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    for (auto _ : state) {
        BenchWindows::dialogs().addScript({QStringLiteral("msgbox: OK")});
        mHelper::createStandorteByList(listPath(), kBelow);
        state.PauseTiming();
        const qint64 halls = childCount(*db->conn);
        clearBelow(*db->conn);
        state.ResumeTiming();
        if (halls != 100) {
            state.SkipWithError("the list did not come in");
            break;
        }
    }
}

void StandortDelete10000(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    for (auto _ : state) {
        state.PauseTiming();
        // One location with 10,155 below it over five levels.
        manual(1, {1});
        const QString top = db->conn
                                ->query(QStringLiteral("SELECT ID_Standort FROM tbStandort "
                                                       "WHERE Standort_Nr = ?"),
                                        {kBelow})
                                .field(0)
                                .toString();
        BenchWindows::dialogs().addScript(
            {QStringLiteral("msgbox: Manuell"), QStringLiteral("input: 5"),
             QStringLiteral("input: Regal"), QStringLiteral("input: 5"),
             QStringLiteral("input: Fach"), QStringLiteral("input: 5"),
             QStringLiteral("input: Box"), QStringLiteral("input: 5"),
             QStringLiteral("input: Kiste"), QStringLiteral("input: 5"),
             QStringLiteral("input: Tüte"), QStringLiteral("input: 15")});
        mHelper::createStandorte(top);
        state.ResumeTiming();
        if (!mHelper::deleteStandort(top)) {
            state.SkipWithError("the subtree was not deleted");
            break;
        }
        state.PauseTiming();
        const qint64 left = childCount(*db->conn);
        clearBelow(*db->conn);
        state.ResumeTiming();
        if (left != 0) {
            state.SkipWithError("the subtree is still there");
            break;
        }
    }
}

// A click with the button on the tree's viewport, as a user gives it.
void magazinClick(frmMagazin &w, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                  const QPoint &at)
{
    QWidget *viewport = w.tvStandort->viewport();
    QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), button, button,
                      modifiers);
    QCoreApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), button,
                        Qt::NoButton, modifiers);
    QCoreApplication::sendEvent(viewport, &release);
}

// Opens a node as the mouse does: inside a press on the tree.
void magazinOpen(frmMagazin &w, QTreeWidgetItem *node)
{
    w.mouseIsDown = true;
    node->setExpanded(true);
    w.mouseIsDown = false;
}

void MagazinFirstExpansion(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<frmMagazin>();
        w->resize(1280, 900);
        w->show();
        QTreeWidgetItem *archiv = w->tree().find(StandortTree::Kind::Location, 2016982671);
        magazinOpen(*w, archiv);
        QTreeWidgetItem *place = w->tree().find(StandortTree::Kind::Location, kBelow);
        state.ResumeTiming();
        magazinOpen(*w, place);
        state.PauseTiming();
        const int groups = place ? place->childCount() : 0;
        w.reset();
        state.ResumeTiming();
        if (groups != kPlaceGroups) {
            state.SkipWithError("the place does not show its groups");
            break;
        }
    }
}

void MagazinFullExpansion(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    Navigation::setAktUserID(2);
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<frmMagazin>();
        w->resize(1280, 900);
        w->show();
        const QPoint at = w->tvStandort->visualItemRect(w->tvStandort->topLevelItem(0)).center();
        state.ResumeTiming();
        magazinClick(*w, Qt::RightButton, Qt::ControlModifier, at);
        state.PauseTiming();
        QTreeWidgetItem *group = w->tree().find(StandortTree::Kind::FindGroup, kGroups);
        const bool filled = group && AsgTree::tag(group) == QLatin1String("FF");
        w.reset();
        state.ResumeTiming();
        if (!filled) {
            state.SkipWithError("the full expansion did not reach the last group");
            break;
        }
    }
}

void OpenMuseum(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    Navigation::setAktUserID(1);
    for (auto _ : state) {
        frmMuseum w;
        w.resize(1280, 900);
        w.load();
        if (w.rs.recordCount() != kMusObjects ||
            w.findChild<QComboBox *>(QStringLiteral("CBMusObj"))->count() != kMusObjects)
            state.SkipWithError("the window did not hold its 10,000 objects");
    }
}

void ReadObject(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    Navigation::setAktUserID(1);
    frmMuseum w;
    w.resize(1280, 900);
    w.load();
    BenchWindows::timeStepping(state, w);
    if (w.contentChanged)
        state.SkipWithError("reading left the object marked changed");
}

// A chain of locations from level 2 to 6 below the second root, at which the
// archive row of group 2 (object 2) is stored for the row's run.
constexpr qint32 kDeepChain = 920;

void ReadObjectDeepPath(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    Navigation::setAktUserID(1);
    Connection &c = *db->conn;
    for (qint32 level = 2; level <= 6; ++level)
        c.execute(QStringLiteral("INSERT INTO tbStandort (ID_Standort, Standort_Bezeichnung, "
                                 "Standort_Kat, Standort_Nr, Sortierung) VALUES (?, ?, ?, ?, 1)"),
                  {kDeepChain + level, QStringLiteral("Ebene %1").arg(level), level,
                   level == 2 ? 1273563014 : kDeepChain + level - 1});
    c.execute(QStringLiteral("UPDATE tbArchiv SET ZEB2003 = ? WHERE FndID = 2 AND FndArt = 1"),
              {kDeepChain + 6});
    {
        frmMuseum w;
        w.resize(1280, 900);
        w.load();
        w.geheZu(2);
        for (auto _ : state)
            w.leseDaten();
        const QString path = w.findChild<QLabel *>(QStringLiteral("lblFieldLabel(407)"))->text();
        if (path.count(QStringLiteral(" -> ")) != 4)
            state.SkipWithError("the path to the level-6 location was not opened");
    }
    c.execute(QStringLiteral("UPDATE tbArchiv SET ZEB2003 = 900 WHERE FndID = 2 AND FndArt = 1"));
    c.execute(QStringLiteral("DELETE FROM tbStandort WHERE ID_Standort > ? AND ID_Standort <= ?"),
              {kDeepChain, kDeepChain + 6});
}

// The sources ids, each showing the JPEG name of the given size (written once into the run's
// folder), linked to single find 3 (object 3), for user 1; returns the folder with its slash.
QString linkPictures(const BenchDb *db, const QString &name, QSize size,
                     std::initializer_list<qint32> ids)
{
    BenchDatabases::use(*db);
    Navigation::setAktUserID(1);
    Navigation::setAskQuellPathFix(false);
    const QString folder = BenchWindows::folder() + QLatin1Char('/');
    if (!QFile::exists(folder + name))
        BenchPictures::write(folder + name, size.width(), size.height());
    for (qint32 id : ids) {
        db->conn->execute(QStringLiteral("INSERT INTO tbQuelle (QuelleID, BezName, AsgNr, Pfad, "
                                         "Name, Sort1, Sort2, Sort3, IsFndSt) VALUES (?, 'Foto', "
                                         "1, ?, ?, ?, ' ', 0, 0)"),
                          {id, folder, name, id});
        db->conn->execute(QStringLiteral("INSERT INTO tbQuellenBezug (QuellenBezugID, QuellenID, "
                                         "BezugID, QuellenBezugKategorie) VALUES (?, ?, 3, 395)"),
                          {id, id});
    }
    return folder;
}

// Removes the sources linkPictures made from the id first on.
void unlinkPictures(Connection &c, qint32 first)
{
    c.execute(QStringLiteral("DELETE FROM tbQuellenBezug WHERE QuellenBezugID >= ?"), {first});
    c.execute(QStringLiteral("DELETE FROM tbQuelle WHERE QuelleID >= ?"), {first});
}

// Two sources showing a 12-megapixel JPEG.
void PictureStep12MP(benchmark::State &state, const BenchDb *db)
{
    linkPictures(db, QStringLiteral("gross.jpg"), QSize(4000, 3000), {990001, 990002});
    {
        frmMuseum w;
        w.resize(1280, 900);
        w.load();
        w.geheZu(3);
        auto *next = w.findChild<QPushButton *>(QStringLiteral("btnPicNext"));
        auto *prev = w.findChild<QPushButton *>(QStringLiteral("btnPicPrev"));
        bool forward = true;
        for (auto _ : state) {
            (forward ? next : prev)->click();
            forward = !forward;
        }
        if (w.findChild<QLabel *>(QStringLiteral("lblQuRSCount"))->text().isEmpty() ||
            !w.findChild<QLabel *>(QStringLiteral("lblQuRSCount"))
                 ->text()
                 .endsWith(QStringLiteral(" / 2")))
            state.SkipWithError("the object did not show its two pictures");
    }
    unlinkPictures(*db->conn, 990001);
}

// 500 exhibitions, a loan of object 3 (single find 3) with 40 requirements of
// one sub-section, and 200 properties of that find, for the loan rows.
void fillLoans(Connection &c)
{
    Transaction tx(c);
    c.executeRaw(QStringLiteral("INSERT INTO tbMusAusstellung (MusAus_ID, MusAus_Bezeichnung) ") +
                 BenchDatabases::numbers(500) +
                 QStringLiteral("SELECT 880000 + i, 'Ausstellung ' || i FROM n"));
    c.execute(QStringLiteral("INSERT INTO tbMusAusleihe (MusAusleihe_ID, MusAusleihe_MusObjID, "
                             "MusAusleihe_AusstellungID) VALUES (880001, 3, 880001)"));
    c.execute(QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlNr, "
                             "AuswahlTypNr, Sortierung) VALUES (881000, 'Klima', NULL, 800, 1), "
                             "(881001, 'Luft', 881000, 810, 1), (881002, 'Eigenschaft', NULL, 70, "
                             "1)"));
    c.executeRaw(QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlNr, "
                                "AuswahlTypNr, Sortierung) ") +
                 BenchDatabases::numbers(240) +
                 QStringLiteral("SELECT 882000 + i, 'Eintrag ' || i, CASE WHEN i <= 40 THEN "
                                "881001 ELSE 881002 END, CASE WHEN i <= 40 THEN 820 ELSE 70 END, "
                                "i FROM n"));
    c.executeRaw(QStringLiteral("INSERT INTO tbMusAnforderung (MusAnforderung_AuswahlID, "
                                "MusAnforderung_AusleihID, MusAnforderung_AuswahlNr) ") +
                 BenchDatabases::numbers(40) +
                 QStringLiteral("SELECT 882000 + i, 880001, 881001 FROM n"));
    c.executeRaw(QStringLiteral("INSERT INTO tbFundDetails (FndDetailFndID, "
                                "FndDetailAuswahlHauptID, FndDetailAuswahlID, FndDetailsKat, "
                                "mGUID) ") +
                 BenchDatabases::numbers(200) +
                 QStringLiteral("SELECT 3, 881002, 882040 + i, 1, 'bd' || i FROM n"));
    tx.commit();
}

void clearLoans(Connection &c)
{
    for (const char *sql :
         {"DELETE FROM tbFundDetails WHERE FndDetailAuswahlHauptID = 881002",
          "DELETE FROM tbMusAnforderung WHERE MusAnforderung_AusleihID = 880001",
          "DELETE FROM tbAuswahl WHERE AuswahlID >= 881000 AND AuswahlID < 883000",
          "DELETE FROM tbMusAusleihe WHERE MusAusleihe_ID = 880001",
          "DELETE FROM tbMusAusstellung WHERE MusAus_ID > 880000"})
        c.execute(QString::fromLatin1(sql));
}

void LoanRead500(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    Navigation::setAktUserID(1);
    fillLoans(*db->conn);
    {
        frmMuseum w;
        w.resize(1280, 900);
        w.load();
        w.geheZu(3);
        auto *chooser = w.findChild<QComboBox *>(QStringLiteral("ComboBox200(0)"));
        for (auto _ : state) {
            w.fillAusstellungen();
            chooser->setCurrentIndex(0);
        }
        if (chooser->count() != 501 || chooser->currentText() != QLatin1String("Ausstellung 1"))
            state.SkipWithError("the chooser did not list the 500 exhibitions with the loan first");
    }
    clearLoans(*db->conn);
}

void PropertiesList(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    Navigation::setAktUserID(1);
    fillLoans(*db->conn);
    {
        frmMuseum w;
        w.resize(1280, 900);
        w.load();
        w.geheZu(3);
        for (auto _ : state)
            w.writeDataInList();
        // Two titles, 40 requirements, an empty row and 200 properties.
        if (w.findChild<QTreeWidget *>(QStringLiteral("LVFundDetails"))->topLevelItemCount() != 243)
            state.SkipWithError("the list does not hold the requirements and the properties");
    }
    clearLoans(*db->conn);
}

// Pure arithmetic: run on the file database's side only.
void MuseumMoveControls(benchmark::State &state, const BenchDb *)
{
    frmMuseum w;
    MuseumLayout::Places places;
    for (QWidget *c : w.findChildren<QWidget *>())
        if (!c->objectName().isEmpty())
            places.insert(c->objectName(), QRectF(Twips::fromPixels(c->geometry())));
    places.insert(QStringLiteral("FrameObjektdaten"), QRectF(120, 320, 0, 0));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            MuseumLayout::moveControls(QSizeF(19200, 13500), places, 80, QString()));
}

// One source showing a 4-megapixel JPEG.
constexpr qint32 kResizeSource = 990011;
const int kResizes = BenchFixture::size(200, 4);

void MuseumResize200x4MP(benchmark::State &state, const BenchDb *db)
{
    const QString folder =
        linkPictures(db, QStringLiteral("mittel.jpg"), QSize(2448, 1632), {kResizeSource});
    {
        frmMuseum w;
        w.resize(1280, 900);
        w.show();
        w.load();
        w.geheZu(3);
        QCoreApplication::processEvents();
        auto *box = w.findChild<ImageView *>(QStringLiteral("PicBShow"));
        // The runs end on the larger size, not the one the picture was read at.
        const QSize sizes[] = {QSize(1280, 900), QSize(1600, 1000)};
        // The box follows the window's size (not timed).
        QSize boxAt[2];
        for (int k : {0, 1}) {
            w.resize(sizes[k]);
            QCoreApplication::processEvents();
            boxAt[k] = box->size();
        }
        for (auto _ : state) {
            for (int i = 0; i < kResizes; ++i) {
                w.resize(sizes[i % 2]);
                QCoreApplication::processEvents();
            }
        }
        state.counters["resizes"] = kResizes;
        state.SetLabel("2 s aimed at for 200");
        if (boxAt[1].width() <= boxAt[0].width())
            state.SkipWithError("the picture box did not grow with the window");
        else if (!box->hasPicture() || box->pictureSize() != box->contentsRect().size() ||
                 box->toolTip() != folder + QStringLiteral("mittel.jpg"))
            state.SkipWithError("the box does not show the picture at its size");
    }
    unlinkPictures(*db->conn, kResizeSource);
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "OpenMuseum", OpenMuseum, db);
    BenchDatabases::addRow(kind, "ReadObject", ReadObject, db);
    BenchDatabases::addRow(kind, "ReadObjectDeepPath", ReadObjectDeepPath, db);
    BenchDatabases::addRow(kind, "PictureStep12MP", PictureStep12MP, db);
    BenchDatabases::addRow(kind, "LoanRead500", LoanRead500, db);
    BenchDatabases::addRow(kind, "PropertiesList", PropertiesList, db);
    if (kind == QLatin1String("SQLite"))
        BenchDatabases::addRow(kind, "MuseumMoveControls", MuseumMoveControls, db);
    BenchDatabases::addRow(kind, "MuseumResize200x4MP", MuseumResize200x4MP, db);
    BenchDatabases::addRow(kind, "MagazinFirstExpansion", MagazinFirstExpansion, db);
    BenchDatabases::addRow(kind, "MagazinFullExpansion", MagazinFullExpansion, db);
    BenchDatabases::addRow(kind, "StandortManual10x10x10", StandortManual10x10x10, db);
    BenchDatabases::addRow(kind, "StandortList10000", StandortList10000, db);
    BenchDatabases::addRow(kind, "StandortDelete10000", StandortDelete10000, db);
}

void writeList()
{
    QFile f(listPath());
    if (!f.open(QIODevice::WriteOnly))
        return;
    for (int hall = 1; hall <= 100; ++hall) {
        f.write(QByteArray("Halle ") + QByteArray::number(hall) + ";\r\n");
        for (int shelf = 1; shelf <= 99; ++shelf)
            f.write(QByteArray(";Regal ") + QByteArray::number(shelf) + "\r\n");
    }
}

} // namespace

int main(int argc, char **argv)
{
    BenchDatabases::setTargets({{"MagazinFirstExpansion", 1.0},
                                {"MagazinFullExpansion", 3.0},
                                {"StandortManual10x10x10", 0.5},
                                {"StandortList10000", 1.0},
                                {"StandortDelete10000", 1.0},
                                {"OpenMuseum", 1.5},
                                {"ReadObject", 0.050},
                                {"ReadObjectDeepPath", 0.050},
                                {"LoanRead500", 0.100},
                                {"PropertiesList", 0.150},
                                {"MuseumMoveControls", 0.0005}});
    return BenchWindows::runOnBoth(
        "bench_museum", argc, argv, fill,
        QStringLiteral("tbStandort, tbArchiv, tbFundGrp, tbEFund, tbMusObj"), registerRows,
        writeList);
}
