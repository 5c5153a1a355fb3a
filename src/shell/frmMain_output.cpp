// The main window's value-transfer menu, output menu, catalogue number lists
// and the batch creation of features.
#include "frmMain.h"

#include "mDBHelper_befundRange.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/GermanFormat.h"
#include "core/Module1_files.h"
#include "core/Module1_state.h"
#include "core/Navigation_files.h"
#include "core/Navigation_context.h"
#include "core/NumberListFile.h"
#include "core_ui/Navigation_forms.h"
#include "core_ui/Navigation_opener.h"
#include "core/Navigation_values.h"
#include "core/db/Navigation_records.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/db/SqlDialect.h"
#include "core/db/SqlQuote.h"
#include "reports/frmRtf.h"
#include "reports/mExportDB_areas.h"
#include "reports/mExportDB_asg.h"
#include "reports/mExportDB_efund.h"
#include "reports/mExportDB_fundgrp.h"
#include "reports/mExportDB_lists.h"
#include "reports/mExportDB_k4k.h"
#include "reports/mExportDB_overview.h"
#include "reports/mExportDB_quellen.h"
#include "reports/mExportDB_settings.h"
#include "reports/mExportDB_text.h"
#include "core/mHelper.h"
#include "core/mStringFunctions.h"
#include "core/modInputForm.h"
#include "core/TextLiterals.h"
#include "geodata/mExportDB_geodata.h"
#include "register/mExportDB_veldamar.h"
#include "masterdata/frmVeldamarKonkordanz.h"
#include "search/frmGetAsg.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>

#include <functional>
#include <limits>

namespace {

// The check items of "Werte übernehmen"; the two commands above them are
// wired by the frame.
const char *const kValueItems[] = {
    "mnuFndFndNr",
    "mnuFndDatierung",
    "mnuFndSchnitt",
    "mnuFndFlaeche",
    "mnuFndPhase",
    "mnuFndKomplex",
    "mnuFndLage",
    "mnuFndMaterial",
    "mnuFndMenge",
    "mnuFndEingang",
    "mnuFndVerbleib",
    "mnuFndBemerkungen",
    "mnuFndBfnNr",
    "mnuBfnKurzAnsprache",
    "mnuBfnLage",
    "mnuBfnDatierung",
    "mnuWerteQuellName",
    "mnuWerteQuellKategorie",
    "mnuWerteQuellGroesse",
    "mnuWerteQuellBeschreibung",
    "mnuWerteQuellHerkunft",
    "mnuWerteQuellZuordnungen",
};
constexpr int kBfnWUCount = 6;

QString bfnWUName(int index)
{
    return QStringLiteral("mnuBfnWU_") + QString::number(index);
}

// A whole number typed as the locale's users type numbers; a fraction goes
// to the nearest whole number, a half to the even one. Numbers outside the
// 32-bit range count as no number.
bool readWholeNumber(const QString &typed, qint32 *value)
{
    bool ok = false;
    const QString rounded = GermanFormat::roundDecimal(typed, 0, &ok);
    if (!ok)
        return false;
    const qlonglong n = rounded.toLongLong(&ok);
    if (!ok || n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
        return false;
    *value = qint32(n);
    return true;
}

// Asks until the answer is empty or a number; false (after the message)
// for an empty or cancelled answer.
bool askRangeNumber(const QString &prompt, qint32 *value)
{
    const QString title = QStringLiteral("Befundnummern erzeugen");
    QString answer;
    do {
        answer = modInputForm::InputBoxEx(prompt, title);
    } while (!answer.isEmpty() && !readWholeNumber(answer, value));
    if (answer.isEmpty()) {
        DialogService::msgBox(
            QStringLiteral("Sie haben nichts angegeben. Der Vorgang wird abgebrochen."),
            MsgStyle::OKOnly, mHelper::appTitle());
        return false;
    }
    return true;
}

} // namespace

void frmMain::wireOutputCommands()
{
    // Value transfer: a click inverts an item's check mark itself; the
    // record windows read the marks.
    for (const char *name : kValueItems)
        wire(name, [] {});
    for (int i = 0; i < kBfnWUCount; ++i) {
        const QByteArray name = bfnWUName(i).toLatin1();
        wire(name.constData(), [this, i] { mnuBfnWU_Click(i); });
    }
    // At start no record window reads the marks.
    setValueTransferEnabled(false);

    wire("mnuFBAusgabe", [this] { mnuFBAusgabe_Click(); });

    // The shapes of the chosen excavations as GML files, one per shape kind
    // of the list's record kind (form 2), as one DXF drawing (form 3) and as
    // shapefile sets, one per shape kind (form 4).
    const struct
    {
        const char *array;
        const char *kind;
    } geodataLists[] = {
        {"mnuGesamtTo", "All"},      {"mnuAsgToList", "Asg"},
        {"mnuExportSchnitt", "Schnitt"}, {"mnuExportFlaeche", "Planum"},
        {"mnuExportProfil", "Profil"}, {"mnuBefundeauswerten", "Bfn"},
        {"mnuFundeauswerten", "Fnd"},  {"mnuEFundToList", "EFnd"},
    };
    using GeodataEntry = bool (*)(const QString &, const QString &, const QString &,
                                  const QString &);
    const struct
    {
        int form;
        GeodataEntry entry;
    } geodataForms[] = {{2, &mExportDB::createGMLQuery},
                        {3, &mExportDB::createDXFQuery},
                        {4, &mExportDB::createSHPQuery}};
    for (const auto &g : geodataLists) {
        for (const auto &f : geodataForms) {
            const QByteArray name = QByteArray(g.array) + '_' + QByteArray::number(f.form);
            wire(name.constData(), [kind = QString::fromLatin1(g.kind), entry = f.entry] {
                const QString chosen = frmGetAsg::getAsgString();
                if (chosen.isEmpty())
                    return;
                entry(chosen, kind, QString(), QString());
            });
        }
    }

    // The excavations as a text list and as a page, asking for the file.
    wire("mnuAsgToList_0", [] {
        QString path;
        mExportDB::AsgToList(mExportDB::asgListSQL(), path);
    });
    wire("mnuAsgToList_1", [] {
        QString path;
        mExportDB::AsgToHtml(mExportDB::asgListSQL(), path);
    });

    // Record lists of the current excavation or of all, asking for the file.
    using ListWriter = std::function<void(qint32, QString &)>;
    // >>> bfnlist
    // The features' writers build their own query.
    const ListWriter featureList = [](qint32 asgId, QString &path) {
        QString sql;
        mExportDB::BfnToList(asgId, sql, path);
    };
    const ListWriter featurePage = [](qint32 asgId, QString &path) {
        QString sql;
        mExportDB::BfnToHtml(asgId, sql, path);
    };
    // <<< bfnlist
    const struct
    {
        const char *name;
        ListWriter writer;
    } recordLists[] = {
        {"mnuExportFlaeche_0", mExportDB::FlaecheToList},
        {"mnuExportFlaeche_1", mExportDB::FlaecheToHtml},
        {"mnuExportProfil_0", mExportDB::ProfilToList},
        {"mnuExportProfil_1", mExportDB::ProfilToHtml},
        {"mnuExportSchnitt_0", mExportDB::SchnittToList},
        {"mnuExportSchnitt_1", mExportDB::SchnittToHtml},
        {"mnuBefundKomplexAusgeben_1", mExportDB::KomplexToHtml},
        {"mnuPhaseAusgeben_0", mExportDB::PhaseToList},
        {"mnuPhaseAusgeben_1", mExportDB::PhaseToHtml},
        // >>> bfnlist
        {"mnuBefundeauswerten_1", featurePage},
        // <<< bfnlist
    };
    for (const auto &l : recordLists) {
        wire(l.name, [this, writer = l.writer] {
            qint32 asgId = 0;
            if (!askOutputScope(&asgId))
                return;
            QString path;
            writer(asgId, path);
        });
    }

    // The complexes' text list; with the second layout on, the current
    // excavation's list of that layout into the folder of its kind.
    wire("mnuBefundKomplexAusgeben_0", [this] {
        qint32 asgId = 0;
        if (!askOutputScope(&asgId))
            return;
        QString path;
        if (asgId == 0 || !mExportDB::useK4KLists()) {
            mExportDB::KomplexToList(asgId, path);
            return;
        }
        QString folder = k4kFolder(2);
        if (folder.isEmpty())
            return;
        QString delimiter = QStringLiteral("\t");
        ErrPtnr::Scope scope(this, QStringLiteral("Private Sub mnuBefundKomplexAusgeben_Click()"));
        scope.step([&] { mExportDB::KomplexToListK4K(asgId, folder, path, delimiter); });
    });

    // The features' text list; with the second layout on, the current
    // excavation's description sheet and then its list of that layout.
    wire("mnuBefundeauswerten_0", [this, featureList] {
        qint32 asgId = 0;
        if (!askOutputScope(&asgId))
            return;
        QString path;
        if (asgId == 0 || !mExportDB::useK4KLists()) {
            featureList(asgId, path);
            return;
        }
        featureListsK4K(asgId);
    });

    // The single finds of the current excavation or of all, asking for the file.
    const struct
    {
        const char *name;
        bool (*writer)(const QString &, qint32, QString &);
    } findLists[] = {{"mnuEFundToList_0", mExportDB::EFundToList},
                     {"mnuEFundToList_1", mExportDB::EFundToHtml}};
    for (const auto &l : findLists) {
        wire(l.name, [this, writer = l.writer] {
            qint32 asgId = 0;
            if (!askOutputScope(&asgId))
                return;
            QString path;
            writer(QString(), asgId, path);
        });
    }

    // "als Veldamar-Export": the load enables it only where the dating
    // table exists.
    wire("mnuGesamtTo_5", [this] { mnuVeldamarExport_Click(); });

    // The sources and the overview of the current excavation or of all; the
    // overview asks for its folder, the sources' writers for the file.
    const struct
    {
        const char *name;
        void (*writer)(qint32);
    } scopedOutputs[] = {
        {"mnuQTo_0",
         [](qint32 asgId) {
             QString path;
             mExportDB::QuelleToList(asgId, path);
         }},
        {"mnuQTo_1",
         [](qint32 asgId) {
             QString path;
             mExportDB::QuelleToHTML(asgId, path);
         }},
        {"mnuGesamtTo_0", mExportDB::overviewToList},
        {"mnuGesamtTo_1", mExportDB::overviewToHtml},
    };
    for (const auto &o : scopedOutputs) {
        wire(o.name, [this, writer = o.writer] {
            qint32 asgId = 0;
            if (askOutputScope(&asgId))
                writer(asgId);
        });
    }

    // The find groups: nothing at all while no excavation is current.
    wire("mnuFundeauswerten_0", [this] { mnuFundeauswerten_Click(0); });
    wire("mnuFundeauswerten_1", [this] { mnuFundeauswerten_Click(1); });

    wire("mnuPopUpCreatBfnList", [this] { mnuPopUpCreatBfnList_Click(); });
    wire("mnuTGAusgabe", [this] { mnuTGAusgabe_Click(); });
    wire("mnuILAusgFunde", [this] { mnuILAusgFunde_Click(); });
    wire("mnuILAusgBefunde", [this] { mnuILAusgBefunde_Click(); });
}

void frmMain::mnuVeldamarExport_Click()
{
    const QString unassigned = Navigation::getSQLResult(
        QStringLiteral("id"), QStringLiteral("tbVeldamarKonkordanz"),
        QStringLiteral("type > 0 AND (xtree_id IS NULL OR xtree_id LIKE '')"));
    if (!unassigned.isEmpty() &&
        DialogService::msgBox(
            QStringLiteral("Es gibt Stammdaten, die keinem Begriff in Veldamar zugeordnet sind.") +
                kCrLf + QStringLiteral("Möchten Sie die Stammdaten zuordnen?"),
            MsgStyle::YesNo | MsgStyle::Exclamation, mHelper::appTitle()) == MsgResult::Yes)
        frmVeldamarKonkordanz::showModal();
    mExportDB::exportVeldamar(Navigation::aktAsgID());
}

// ----------------------------------------------------------- value transfer

void frmMain::mnuBfnWU_Click(int index)
{
    if (index < 0 || index >= kBfnWUCount)
        return;
    QAction *trench = findChild<QAction *>(bfnWUName(2));
    if (trench && !trench->isChecked()) {
        for (int i : {3, 4})
            if (QAction *a = findChild<QAction *>(bfnWUName(i)))
                a->setChecked(false);
    }
}

void frmMain::setValueTransferEnabled(bool enabled)
{
    // The menu itself as well as its title: a menu disabled as a whole (as
    // other windows switch it off) would keep its entries unusable.
    if (QMenu *menu = findChild<QMenu *>(QStringLiteral("mnuWerteuebernehmen"))) {
        menu->setEnabled(enabled);
        menu->menuAction()->setEnabled(enabled);
    }
    for (const char *name : kValueItems)
        if (QAction *a = findChild<QAction *>(QString::fromLatin1(name)))
            a->setEnabled(enabled);
    for (int i = 0; i < kBfnWUCount; ++i)
        if (QAction *a = findChild<QAction *>(bfnWUName(i)))
            a->setEnabled(enabled);
}

// ------------------------------------------------------------------ output

bool frmMain::askOutputScope(qint32 *asgId)
{
    const int answer = DialogService::msgBox(
        QStringLiteral("Möchten Sie die Daten der aktuellen Maßnahme (Ja) \r\n"
                       "oder die Daten aller Maßnahmen ausgeben (Nein)?"),
        MsgStyle::YesNo | MsgStyle::Exclamation, QStringLiteral("Ausgabe"));
    if (answer == MsgResult::No) {
        *asgId = 0;
        return true;
    }
    if (answer != MsgResult::Yes)
        return false;
    const qint32 current = Navigation::aktAsgID();
    if (current == 0) {
        DialogService::msgBox(QStringLiteral("Es ist keine aktuelle ") +
                                  Module1::ncAusgrabungsbezeichnung() + QStringLiteral(" gewählt."),
                              MsgStyle::OKOnly, QStringLiteral("Ausgabe"));
        return false;
    }
    *asgId = current;
    return true;
}

void frmMain::featureListsK4K(qint32 asgId)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub mnuBefundeauswerten_Click()"));
    DialogService::msgBox(
        QStringLiteral("Erst wird die Befundbeschreibung ausgegeben und danach die Befundliste"),
        MsgStyle::OKOnly, mHelper::appTitle());
    const QString tab = QStringLiteral("\t");
    // A cancelled folder skips its file only.
    QString folder = k4kFolder(1);
    if (!folder.isEmpty()) {
        QString sql, path, delimiter = tab;
        scope.step([&] { mExportDB::BfnDescToListK4K(asgId, sql, folder, path, delimiter); });
    }
    folder = k4kFolder(4);
    if (!folder.isEmpty()) {
        QString path, delimiter = tab;
        scope.step([&] { mExportDB::BfnToListK4K(asgId, folder, path, delimiter); });
    }
}

QString frmMain::k4kFolder(qint32 kind)
{
    const QString stored = mExportDB::getK4KPath(kind);
    if (stored != QLatin1String("False"))
        return stored;
    QString folder;
    return mExportDB::chooseK4KPath(kind, folder, false);
}

void frmMain::mnuFBAusgabe_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub mnuFBAusgabe_Click()"));
    Recordset rows;
    scope.step([&] {
        rows = Navigation::executeSQL(
            QStringLiteral("SELECT FotobuchName AS #[Bezeichnung]#, FotobuchArt AS #[Fotoart]#, "
                           "FotobuchDatum AS #[Datum]#, FotobuchBeschreibung AS "
                           "#[Beschreibung]#, FotobuchBemerkung AS #[Bemerkung]# FROM tbFotobuch "
                           "WHERE FotobuchAsg = ? ORDER BY tbFotobuch.Sort1, tbFotobuch.Sort2, "
                           "tbFotobuch.Sort3, FotobuchName"),
            QVariantList{Navigation::aktAsgID()});
    });
    if (scope.left() || !rows.isOpen())
        return;
    if (rows.isEOF()) {
        DialogService::msgBox(QStringLiteral("Keine Einträge vorhanden!"), MsgStyle::OKOnly,
                              mHelper::appTitle());
        return;
    }
    mExportDB::ExportRsToTxt(rows, QString(), true, QStringLiteral("|"));
}

void frmMain::mnuFundeauswerten_Click(int index)
{
    if (Navigation::aktAsgID() == 0)
        return;
    qint32 asgId = 0;
    if (!askOutputScope(&asgId))
        return;
    QString path;
    if (index == 1) {
        mExportDB::FundGrpToHtml(QString(), asgId, path);
        return;
    }
    // The layout is read at every command: a changed setting takes effect
    // with the next one.
    if (asgId != 0 && mExportDB::useK4KLists()) {
        // The second layout's find list goes into the folder remembered for
        // it; a cancelled folder writes nothing.
        QString folder = k4kFolder(7);
        if (folder.isEmpty())
            return;
        QString delimiter = QStringLiteral("\t");
        mExportDB::FundToListK4K(asgId, folder, path, delimiter);
        return;
    }
    mExportDB::FundGrpToList(QString(), asgId, path);
}

// --------------------------------------------------------------- catalogues

QStringList frmMain::catalogueItems(const QString &fileText)
{
    return NumberListFile::entries(fileText);
}

QString frmMain::catalogueNumberList(const QStringList &items)
{
    QStringList literals;
    for (const QString &item : items)
        if (item.size() < 256)
            literals.append(Navigation::sqlQuote(item));
    return literals.join(QStringLiteral(", "));
}

QString frmMain::catalogueSQL(bool finds, qint32 asgId, const QString &numberList)
{
    // Configured terms may hold blanks, slashes, umlauts, quotes or the
    // markers themselves: every caption becomes a quoted name, never part of
    // the statement's text.
    const auto as = [](const QString &column, const QString &caption) -> QString {
        return column + QStringLiteral(" AS ")
               + SqlDialect::forTarget(SqlDialect::Target::Jet).quoteIdentifier(caption);
    };
    QStringList columns;
    QString from;
    if (!finds) {
        columns << as(QStringLiteral("BfnID"), QStringLiteral("BefundID"))
                << as(QStringLiteral("BfnAsgNr"), QStringLiteral("asgnr"))
                << as(QStringLiteral("BfnNr"), QStringLiteral("Befundnummer"))
                << as(QStringLiteral("BfnLage"), Module1::ncBefundnotiz());
        from = QStringLiteral(" FROM tbBefund WHERE BfnAsgNr = ") + QString::number(asgId) +
               QStringLiteral(" AND BfnNr IN (") + numberList +
               QStringLiteral(") ORDER BY tbBefund.Sort1, tbBefund.Sort2, tbBefund.Sort3, "
                              "tbBefund.BfnNr");
    } else {
        const bool trenches = Module1::asgZeit() == 1;
        columns << QStringLiteral("FndGrpID")
                << as(QStringLiteral("FndAsgNr"), QStringLiteral("asgnr"))
                << as(trenches ? QStringLiteral("1") : QStringLiteral("2"),
                      QStringLiteral("AsgZeit"))
                << as(QStringLiteral("FndNr"), QStringLiteral("Fundnummer"))
                << as(QStringLiteral("FndBfnNr"), QStringLiteral("Befundnummer"));
        if (trenches)
            columns << as(QStringLiteral("FndSchnitt"), Module1::ncSchnitt())
                    << as(QStringLiteral("FndFlaeche"), Module1::ncFlaeche());
        else
            columns << as(QStringLiteral("FndSchnitt"), QStringLiteral("Quadrant"))
                    << as(QStringLiteral("FndBfnFlaeche"), QStringLiteral("Q-Fläche/Profil"));
        columns << as(QStringLiteral("FndLage"), Module1::ncFundlage())
                << as(QStringLiteral("FndDatierungVon"), QStringLiteral("Datierung von"))
                << as(QStringLiteral("FndDatierungBis"), QStringLiteral("Datierung bis"))
                << as(QStringLiteral("FndSonstiges"), Module1::ncFundnotiz())
                << QStringLiteral("FndKoordRechts") << QStringLiteral("FndKoordHoch")
                << QStringLiteral("FndKoordHueNN") << QStringLiteral("FndKoordX")
                << QStringLiteral("FndKoordY") << QStringLiteral("FndKoordZ");
        from = QStringLiteral(" FROM tbFundGrp WHERE FndAsgNr = ") + QString::number(asgId) +
               QStringLiteral(" AND FndNr IN (") + numberList +
               QStringLiteral(") ORDER BY tbFundGrp.Sort1, tbFundGrp.Sort2, tbFundGrp.Sort3, "
                              "tbFundGrp.FndNr");
    }
    return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + from;
}

namespace {

// The listed records of the current excavation (the numbers of a chosen
// text file, separated by tabs or line breaks) as a catalogue in a new
// document window; quietly nothing on cancel, for a missing file or when
// nothing usable is listed.
void listCatalogue(ErrPtnr::Scope &scope, QWidget *owner, bool finds,
                   const std::function<void(frmRtf &, Recordset &)> &write)
{
    const qint32 asgId = Navigation::aktAsgID();
    if (asgId == 0)
        return;
    FileRequest r;
    r.title = finds ? QStringLiteral("Fundliste (Fundnummern entweder durch Tabulator oder "
                                     "Absatz getrennt) laden")
                    : QStringLiteral("Befundliste (Befunde entweder durch Tabulator oder Absatz "
                                     "getrennt) laden");
    r.filter = QStringLiteral("Text (*.txt)");
    r.owner = owner;
    const QString path = DialogService::instance().file(r);
    if (path.isEmpty() || !Navigation::FileExists(path))
        return;
    QString numbers;
    scope.step([&] {
        numbers = frmMain::catalogueNumberList(
            frmMain::catalogueItems(mStringFunctions::readTextFile(path)));
    });
    if (scope.left() || numbers.isEmpty())
        return;
    const QString sql = frmMain::catalogueSQL(finds, asgId, numbers);
    scope.step([&] {
        const QPointer<QWidget> doc = Navigation::LoadNewDoc(16, false);
        auto *rtf = qobject_cast<frmRtf *>(doc.data());
        if (!rtf)
            return;
        Recordset rs = Navigation::executeSQL(sql);
        write(*rtf, rs);
    });
}

} // namespace

void frmMain::mnuILAusgFunde_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub mnuILAusgFunde_Click()"));
    listCatalogue(scope, this, true, [](frmRtf &rtf, Recordset &rs) {
        FndAusgabeOptions options;
        options.bBeschreibung = true;
        options.BfnBrackets = Module1::befundklammern();
        rtf.fndAusgabeRTF(rs, options);
    });
}

void frmMain::mnuILAusgBefunde_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub mnuILAusgBefunde_Click()"));
    listCatalogue(scope, this, false, [](frmRtf &rtf, Recordset &rs) {
        rtf.bfnAusgabeRTF(rs, featureOutputOptions(Module1::befundklammern()));
    });
}

// ------------------------------------------------------------ batch features

void frmMain::mnuPopUpCreatBfnList_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub mnuPopUpCreatBfnList_Click()"));
    qint32 backTo = 0;
    scope.step([&] {
        QAction *entry = findChild<QAction *>(QStringLiteral("mnuPopUpCreatBfnList"));
        backTo = entry->property("Tag").toString().trimmed().toInt();
        entry->setProperty("Tag", QString());
    });
    qint32 start = 0;
    qint32 end = 0;
    if (!askRangeNumber(QStringLiteral("Geben Sie die Startnummer ein."), &start))
        return;
    if (!askRangeNumber(QStringLiteral("Geben Sie die Endnummer ein."), &end))
        return;
    const QString title = QStringLiteral("Befundnummern erzeugen");
    QString prefix;
    QString suffix;
    scope.step([&] {
        prefix = modInputForm::InputBoxEx(
            QString::fromUtf8("Falls gewünscht, geben Sie ein Präfix ein."), title);
        suffix = modInputForm::InputBoxEx(
            QString::fromUtf8("Falls gewünscht, geben Sie ein Suffix ein."), title);
    });
    QString report;
    scope.step([&] {
        report = mDBHelper::createBefundRange(Navigation::aktAsgID(), start, end, prefix, suffix);
    });
    scope.step([&] {
        if (report.isEmpty())
            return;
        const QString path = mHelper::dataFolderBs() +
                             mStringFunctions::cleanFileName(
                                 Navigation::getAsgName(Navigation::aktAsgID()), QString()) +
                             QStringLiteral("_NichtErzeugteBefunde.txt");
        mStringFunctions::writeTextFile(report, path, false);
        const int answer = DialogService::msgBox(
            QStringLiteral("Einige Befundnummern konnten nicht erzeugt werden.\r\n") +
                QStringLiteral("Die Liste wurde unter '") + path +
                QStringLiteral("' gespeichert.\r\n") +
                QStringLiteral("Möchten Sie sich die Liste anzeigen lassen?"),
            MsgStyle::YesNo | MsgStyle::Exclamation,
            QStringLiteral("Probleme bei der Erzeugung von Befundnummern"));
        if (answer == MsgResult::Yes)
            Module1::openFileWithShell(this, path);
    });
    // The feature window shows the new numbers only after a fresh load.
    scope.step([&] {
        const QString caption = Navigation::documentCaption(3);
        if (!caption.isEmpty())
            Navigation::checkIsThere(caption, true);
        // Without a feature to return to, nothing pending may position it.
        Navigation::setGotoID(backTo != 0 ? QString::number(backTo) : QString());
        if (!Navigation::LoadNewDoc(3, false))
            Navigation::setGotoID(QString());
    });
}
