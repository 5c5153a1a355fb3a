// The overview of an excavation: a folder with one list or page for each
// record kind.
#include "reports/mExportDB_overview.h"

#include "core/BrowseFolderEX.h"
#include "core/DialogService.h"
#include "core/Module1_state.h"
#include "core/db/Navigation_records.h"
#include "core/mHelper.h"
#include "core/mStringFunctions.h"
#include "reports/ListReportRun.h"
#include "core_ui/OutputRun.h"
#include "reports/mExportDB_areas.h"
#include "reports/mExportDB_asg.h"
#include "reports/mExportDB_efund.h"
#include "reports/mExportDB_fundgrp.h"
#include "reports/mExportDB_lists.h"
#include "reports/mExportDB_quellen.h"

#include <QDir>
#include <QWidget>

#include <array>
#include <memory>

namespace mExportDB {

namespace {

// The two writers of one record kind, called with the same arguments; the page flag of runOverview
// picks between them.
struct Writers
{
    OverviewWriter list, html;
};

// The excavations' file: all of them, or the one excavation by bound id.
void asgFile(bool page, qint32 asgId, QString &path)
{
    // The statement and its values hang on the same test: the one for a single excavation needs
    // exactly one bound id, the one for all takes none.
    const QString sql = asgId == 0 ? asgListSQL() : asgOneSQL();
    const QVariantList binds = asgId == 0 ? QVariantList() : QVariantList{asgId};
    if (page)
        AsgToHtml(sql, path, binds);
    else
        AsgToList(sql, path, binds);
}

// Every kind's own writer.
std::array<Writers, OverviewKindCount> ownWriters()
{
    // The slots are indexed by the enum's value, so the order of these assignments does not
    // matter. The order of the files comes from the loop in runOverview.
    std::array<Writers, OverviewKindCount> t;
    t[int(OverviewKind::Massnahme)] = {[](qint32 id, QString &p) { asgFile(false, id, p); },
                                       [](qint32 id, QString &p) { asgFile(true, id, p); }};
    t[int(OverviewKind::Flaeche)] = {FlaecheToList, FlaecheToHtml};
    t[int(OverviewKind::Profil)] = {ProfilToList, ProfilToHtml};
    t[int(OverviewKind::Schnitt)] = {SchnittToList, SchnittToHtml};
    t[int(OverviewKind::Komplex)] = {KomplexToList, KomplexToHtml};
    t[int(OverviewKind::Phase)] = {PhaseToList, PhaseToHtml};
    // These writers take a further first argument, so a lambda fits them to the two arguments of
    // OverviewWriter.
    t[int(OverviewKind::Einzelfunde)] = {
        [](qint32 id, QString &p) { EFundToList(QString(), id, p); },
        [](qint32 id, QString &p) { EFundToHtml(QString(), id, p); }};
    // BfnToList and BfnToHtml store the statement they build in an empty sql and run a filled one
    // as it stands. Each call therefore needs a fresh string: a shared one would repeat the first
    // excavation's statement whatever id came next.
    t[int(OverviewKind::Befunde)] = {[](qint32 id, QString &p) {
                                         QString sql;
                                         BfnToList(id, sql, p);
                                     },
                                     [](qint32 id, QString &p) {
                                         QString sql;
                                         BfnToHtml(id, sql, p);
                                     }};
    t[int(OverviewKind::Funde)] = {[](qint32 id, QString &p) { FundGrpToList(QString(), id, p); },
                                   [](qint32 id, QString &p) { FundGrpToHtml(QString(), id, p); }};
    t[int(OverviewKind::Quellen)] = {QuelleToList, QuelleToHTML};
    return t;
}

std::array<Writers, OverviewKindCount> &writers()
{
    // Built on first use and handed out by reference, so registering, restoring and running all
    // work on the same table.
    static std::array<Writers, OverviewKindCount> table = ownWriters();
    return table;
}

// The part of a file name after the stem: a fixed word or a domain term,
// read when its file is written and cleaned like the stem.
QString kindName(OverviewKind kind)
{
    auto term = [](const QString &t) { return mStringFunctions::cleanFileName(t, QString()); };
    switch (kind) {
    case OverviewKind::Massnahme: return QStringLiteral("Massnahme");
    case OverviewKind::Schnitt: return term(Module1::ncSchnitt());
    case OverviewKind::Flaeche: return term(Module1::ncFlaeche());
    case OverviewKind::Profil: return term(Module1::ncProfil());
    case OverviewKind::Befunde: return QStringLiteral("Befunde");
    case OverviewKind::Funde: return QStringLiteral("Funde");
    case OverviewKind::Einzelfunde: return QStringLiteral("Einzelfunde");
    case OverviewKind::Komplex: return term(Module1::ncNameKomplex());
    case OverviewKind::Phase: return term(Module1::ncNamePhase());
    case OverviewKind::Quellen: return QStringLiteral("Quellen");
    }
    // Reached only by a value outside the enum.
    return QString();
}

// Picks the folder, then runs the ten writers one after the other inside a single output and
// reports the end.
void runOverview(bool page, qint32 asgId)
{
    QObject *owner = Module1::mainWindow();
    // Asked before the folder dialog, so a refused call does not make the user choose a folder
    // first.
    if (OutputRun::refuseIfActive(owner))
        return;
    const QString folder = BrowseFolderEX::browseForFolder(
        QStringLiteral("Wählen Sie den Ordner"), QDir::homePath(), owner, true, QString(), true,
        false);
    // Without a folder nothing is written and the closing message does not appear either.
    if (folder.isEmpty())
        return;
    // Built once, so all files of a run share the stem. For excavation 0 the features' list
    // becomes "<folder>/Alle_Massnahmen_Befunde.txt".
    const QString prefix =
        mStringFunctions::addBackslash(folder) + overviewStem(asgId) + QLatin1Char('_');
    const QString ext = page ? QStringLiteral(".html") : QStringLiteral(".txt");
    {
        // One output: every writer runs inside it, so no other output starts
        // between two files.
        ErrPtnr::Scope scope = ErrPtnr::Scope::withoutEntry(
            QStringLiteral("mExportDB"), page ? QStringLiteral("overviewToHtml")
                                              : QStringLiteral("overviewToList"));
        // The run is declared after the scope it was started with and is therefore destroyed
        // before it. Without a run the function ends with no file and no message.
        const std::unique_ptr<OutputRun> run = OutputRun::start(scope, OutputRun::TopLevel, owner);
        if (!run)
            return;
        ListWritersHost host;
        for (int k = 0; k < OverviewKindCount; ++k) {
            // Each writer reports its own errors; whatever happened inside,
            // the next file follows.
            QString path = prefix + kindName(OverviewKind(k)) + ext;
            // The writers take the path by reference and may change it, which is why each round
            // builds its own.
            const Writers &w = writers()[k];
            (page ? w.html : w.list)(asgId, path);
        }
    }
    // Stands after the block, so the output has already ended when the message opens. It tells
    // that the loop is through, not that ten files exist: a kind without records leaves none.
    DialogService::msgBox(QStringLiteral("Export beendet"), MsgStyle::OKOnly, mHelper::appTitle(),
                          owner);
}

} // namespace

// Replaces both writers of the kind together. The table is read anew for each file, so the change
// holds from the next file on.
void registerOverviewWriter(OverviewKind kind, OverviewWriter listWriter, OverviewWriter htmlWriter)
{
    writers()[int(kind)] = {std::move(listWriter), std::move(htmlWriter)};
}

void restoreOverviewWriters()
{
    writers() = ownWriters();
}

QString overviewStem(qint32 asgId)
{
    // The 0 is settled before any name is looked up, as it stands for all excavations and not for
    // a record.
    if (asgId == 0)
        return QStringLiteral("Alle_Massnahmen");
    return mStringFunctions::cleanFileName(Navigation::getAsgName(asgId), QString());
}

void overviewToList(qint32 asgId)
{
    runOverview(false, asgId);
}

void overviewToHtml(qint32 asgId)
{
    runOverview(true, asgId);
}

} // namespace mExportDB
