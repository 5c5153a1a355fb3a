/*
 * Deletes an excavation with its dependent records, table by table, inside one transaction.
 * runMassnahmeCascade calls the delete functions in a fixed order; most of them hand a list of
 * fixed SQL texts to cascade, which has runStatements append the id and run them. False from one
 * of them ends the run without a commit, so the deletion is rolled back as a whole. Files on disk
 * cannot be rolled back, so deleteQuelleByAsg merely notes them in a PendingFileMoves list, which
 * is worked off after the commit.
 */
#include "mDBHelper_delete.h"

#include "Connection.h"
#include "Module1_rights.h"
#include "Navigation_sql.h"
#include "Recordset.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/Module1_log.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/Navigation_files.h"
#include "core/Navigation_progress.h"
#include "core/SedimoError.h"
#include "core/mHelpPic_thumbrule.h"
#include "core/modShellKill.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace mDBHelper {

namespace {

const QString kDeleteModule = QStringLiteral("mDBHelper");

// The statement of a fixed text and the excavation id: the EXISTS forms
// leave their subquery's parenthesis open for the id.
QString statementFor(const QString &fixedText, qint32 AsgID)
{
    // With id 7, a text ending in "tbBefund.BfnAsgNr = " becomes "... = 7", or "... = 7)" when it
    // holds an open EXISTS. One parenthesis is added at most, so a fixed text may leave just one
    // open, and the id has to be the last thing it needs. Pairs closed within the text, as in the
    // tbFndZuordnung statements, do not disturb the count: two opened and one closed still give
    // one.
    QString sql = fixedText + QString::number(AsgID);
    if (fixedText.count(QLatin1Char('(')) > fixedText.count(QLatin1Char(')')))
        sql += QLatin1Char(')');
    return sql;
}

// Runs the statements in order, one progress step after each. False at the
// first statement that did not run: the rest would only add to a deletion
// that is going to be rolled back.
bool runStatements(const QStringList &fixedTexts, qint32 AsgID, bool showProgress)
{
    for (const QString &text : fixedTexts) {
        // Deleting no rows is not what ends the list here; the result is compared with Done, and
        // whatever else UpdateSQL reports counts as failure.
        if (Navigation::UpdateSQL(statementFor(text, AsgID)) != Navigation::UpdateResult::Done)
            return false;
        if (showProgress)
            Navigation::stepProgress();
    }
    return true;
}

// The common frame of the cascade procedures: registered with the error
// reporter, but a failure only ends the procedure with False, no dialog.
bool cascade(const char *procName, qint32 AsgID, bool showProgress,
             const std::function<QStringList()> &fixedTexts)
{
    ErrPtnr::Scope scope(kDeleteModule, QStringLiteral("Function ") +
                                            QString::fromLatin1(procName) +
                                            QStringLiteral("() b Boolean"));
    try {
        // The list is built inside the try, so an exception while choosing the texts, as in
        // deleteMitarbeiterZO, also ends in False instead of leaving the procedure.
        return runStatements(fixedTexts(), AsgID, showProgress);
    } catch (const std::exception &) {
        return false;
    }
}

// Null becomes an empty text, so path parts can be joined and tested without a separate check for
// Null.
QString nzText(const FieldValue &v)
{
    return Module1::nzValue(v, FieldValue(QString())).toString();
}

// A name that names a file in the folder it is joined to, not one elsewhere.
bool isBareFileName(const QString &name)
{
    // Keeps a name from the database from leading out of the archive folder: "a.jpg" passes,
    // "sub/a.jpg" and "../a.jpg" do not.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) &&
           !name.contains(QLatin1Char('\\')) && name != QLatin1String(".") &&
           name != QLatin1String("..");
}

// An existing file at an absolute path; a relative one would depend on the
// working folder.
bool existsAbsolute(const QString &path)
{
    return QDir::isAbsolutePath(path) && Navigation::FileExists(path);
}

// The file of a source: its path and name, the drive with both, the name in
// the source archive; "" when none of them exists.
QString sourceFile(const QString &laufwerk, const QString &pfad, const QString &name)
{
    // The parts are joined as they stand, with no separator added, so pfad and the archive path
    // have to bring their own. With "D:", "/Fotos/" and "a.jpg" the second try is
    // "D:/Fotos/a.jpg". The order decides when several candidates exist: the recorded place wins
    // over the archive. The name alone is held to a bare file name just for the archive, since a
    // recorded path may lie anywhere.
    if (existsAbsolute(pfad + name))
        return pfad + name;
    if (existsAbsolute(laufwerk + pfad + name))
        return laufwerk + pfad + name;
    if (isBareFileName(name) && existsAbsolute(Module1::quellenarchivPath + name))
        return Module1::quellenarchivPath + name;
    return QString();
}

// The source's thumbnail in the archive: the name without its last four
// characters (the extension) and "T.jpg". "" when the name is too short to
// have them.
QString thumbnailFile(const QString &name)
{
    // A three-character name gives "", while "IMG1.tif" leads to "IMG1T.jpg" in the archive. The
    // result is only a path; whether the file exists is for the caller to test.
    if (name.size() < 4 || !isBareFileName(name))
        return QString();
    return Module1::quellenarchivPath + mHelpPic::thumbName(name);
}

// Closes the progress window and clears the stop flag however the run ends.
struct ProgressCleanup
{
    ~ProgressCleanup()
    {
        // An exception leaving a destructor would end the program, so it is swallowed here. The
        // stop flag is reset outside the try so that it is cleared even when hiding fails; a flag
        // left set would make the next run break off before its first cascade.
        try {
            Navigation::hideProgress();
        } catch (...) {
            // A window that cannot close is no reason to lose the result.
        }
        Navigation::setStopAusgabe(false);
    }
};

// The vertices carry no excavation id and are found through their row in tbShapes, so this
// statement has to run before kShapes. Its parenthesis stays open for statementFor, while kShapes
// has none and takes the id directly.
const QString kShapeVertices = QStringLiteral(
    "DELETE FROM tbShapeKoordinaten WHERE EXISTS (SELECT tbShapes.ShapeID FROM tbShapes "
    "WHERE tbShapeKoordinaten.ShapeID = tbShapes.ShapeID AND ShapeFndStID = ");
const QString kShapes = QStringLiteral("DELETE FROM tbShapes WHERE ShapeFndStID = ");

} // namespace

void PendingFileMoves::add(const QString &path, bool showErrors)
{
    // Nothing on disk is touched yet. An entry whose list is dropped without moveAll leaves its
    // file where it is.
    m_moves.append(Move{path, showErrors});
}

void PendingFileMoves::moveAll()
{
    // The list is emptied before the first file is handled, so a second call, or one after an
    // exception, does not hand over the same path twice.
    const QList<Move> moves = std::exchange(m_moves, {});
    for (const Move &m : moves)
        modShellKill::shellDeleteFiles(m.path, true, false, false, false, m.showErrors);
}

// Rows that point to a find go before tbEFund, because their subqueries reach the excavation
// through tbEFund and tbFundGrp; once the finds were gone, those subqueries would match nothing
// and the rows would stay behind. For the same reason this runs before deleteFndGrpByAsg.
// tbFndZuordnung links two finds, so it takes one statement per side. tbArchiv is shared with the
// find groups, and FndArt = 2 keeps a group that happens to have the same number from losing its
// entry.
bool deleteEFundByAsg(qint32 AsgID, bool showProgress)
{
    return cascade("deleteEFundByAsg", AsgID, showProgress, [] {
        return QStringList{
            QStringLiteral("DELETE FROM tbArchiv WHERE EXISTS (SELECT tbEFund.FndID FROM tbEfund, "
                           "tbFundGrp WHERE tbArchiv.FndArt = 2 AND tbArchiv.FndID = "
                           "tbEFund.FndID AND tbEfund.FndGrpNr = tbFundGrp.FndGrpID AND "
                           "tbFundGrp.FndAsgNr = "),
            QStringLiteral("DELETE FROM tbFndZuordnung WHERE EXISTS (SELECT tbEFund.FndID FROM "
                           "tbEfund, tbFundGrp WHERE (tbFndZuordnung.FndZuFndID1 = "
                           "tbEFund.FndID) AND tbEfund.FndGrpNr = tbFundGrp.FndGrpID AND "
                           "tbFundGrp.FndAsgNr = "),
            QStringLiteral("DELETE FROM tbFndZuordnung WHERE EXISTS (SELECT tbEFund.FndID FROM "
                           "tbEfund, tbFundGrp WHERE (tbFndZuordnung.FndZuFndID2 = "
                           "tbEFund.FndID) AND tbEfund.FndGrpNr = tbFundGrp.FndGrpID AND "
                           "tbFundGrp.FndAsgNr = "),
            QStringLiteral("DELETE FROM tbFndMasse WHERE EXISTS (SELECT tbEFund.FndID FROM "
                           "tbEfund, tbFundGrp WHERE tbFndMasse.FndMasseFndID = tbEFund.FndID "
                           "AND tbEfund.FndGrpNr = tbFundGrp.FndGrpID AND tbFundGrp.FndAsgNr = "),
            QStringLiteral("DELETE FROM tbFundDetails WHERE EXISTS (SELECT tbEFund.FndID FROM "
                           "tbEfund, tbFundGrp WHERE tbFundDetails.FndDetailFndID = "
                           "tbEFund.FndID AND tbEfund.FndGrpNr = tbFundGrp.FndGrpID AND "
                           "tbFundGrp.FndAsgNr = "),
            QStringLiteral("DELETE FROM tbFundRestDetails WHERE EXISTS (SELECT tbEFund.FndID "
                           "FROM tbEfund, tbFundGrp WHERE tbFundRestDetails.FndDetailFndID = "
                           "tbEFund.FndID AND tbEfund.FndGrpNr = tbFundGrp.FndGrpID AND "
                           "tbFundGrp.FndAsgNr = "),
            QStringLiteral("DELETE FROM tbEFund WHERE EXISTS (SELECT tbFundGrp.FndGrpID FROM "
                           "tbFundGrp WHERE tbEfund.FndGrpNr = tbFundGrp.FndGrpID AND "
                           "tbFundGrp.FndAsgNr = "),
        };
    });
}

// Runs after deleteEFundByAsg, which needs the tbFundGrp rows to find its records. Here FndArt = 1
// picks the group entries of tbArchiv, and tbFundGrp itself goes last because the two statements
// before it look it up.
bool deleteFndGrpByAsg(qint32 AsgID, bool showProgress)
{
    return cascade("deleteFndGrpByAsg", AsgID, showProgress, [] {
        return QStringList{
            QStringLiteral("DELETE FROM tbArchiv WHERE EXISTS (SELECT tbFundGrp.FndGrpID FROM "
                           "tbFundGrp WHERE tbArchiv.FndArt = 1 AND tbArchiv.FndID = "
                           "tbFundGrp.FndGrpID AND tbFundGrp.FndAsgNr = "),
            QStringLiteral("DELETE FROM tbFndZettelMengen WHERE EXISTS (SELECT "
                           "tbFundGrp.FndGrpID FROM tbFundGrp WHERE "
                           "tbFndZettelMengen.FundGrpID = tbFundGrp.FndGrpID AND "
                           "tbFundGrp.FndAsgNr = "),
            QStringLiteral("DELETE FROM tbFundGrp WHERE tbFundGrp.FndAsgNr = "),
        };
    });
}

// With pending set, the files are added to the caller's list and stay in place until the caller
// moves them; a caller inside a transaction needs this, since moving here would run ahead of its
// commit. With a null pointer a local list is used and moved on success. After False the caller's
// list may already hold entries, which are then to be dropped, not moved.
bool deleteQuelleByAsg(qint32 AsgID, bool showProgress, PendingFileMoves *pending)
{
    ErrPtnr::Scope scope(kDeleteModule, QStringLiteral("Function deleteQuelleByAsg() b Boolean"));
    PendingFileMoves own;
    PendingFileMoves &files = pending ? *pending : own;
    const auto step = [showProgress] {
        if (showProgress)
            Navigation::stepProgress();
    };
    try {
        if (!runStatements({QStringLiteral("DELETE FROM tbQuellenBezug WHERE EXISTS (SELECT "
                                           "tbQuelle.QuelleID FROM tbQuelle WHERE "
                                           "tbQuellenBezug.QuellenID = tbQuelle.QuelleID AND "
                                           "tbQuelle.AsgNr = ")},
                           AsgID, showProgress))
            return false;

        // Read before tbQuelle is emptied, since its rows are the only place here that gives the
        // paths.
        Recordset rs = Navigation::executeSQL(
            QStringLiteral("SELECT * FROM tbQuelle WHERE AsgNr = ") + QString::number(AsgID),
            nullptr, CursorLocation::Client);
        const long count = rs.recordCount();
        // The question appears only when there are sources. Any answer but Yes skips the
        // collecting; the records are deleted all the same and the files stay.
        if (count > 0 &&
            DialogService::msgBox(
                QStringLiteral("Sollen die zugehörigen Quellen von der Festplatte gelöscht "
                               "werden?"),
                MsgStyle::YesNo | MsgStyle::Question,
                QStringLiteral("Löschabfrage")) == MsgResult::Yes) {
            // One extra step per source on top of the 32 that runMassnahmeCascade sets, so 5
            // sources make a maximum of 37.
            if (showProgress)
                Navigation::progressWindow().setMaximum(int(count) + 32);
            // A stop ends just the collecting: the tbQuelle rows are still deleted below, and the
            // files noted so far stay in the list.
            while (!rs.isEOF() && !Navigation::stopAusgabe()) {
                const QString laufwerk = nzText(rs.field(QStringLiteral("Laufwerk")));
                const QString pfad = nzText(rs.field(QStringLiteral("Pfad")));
                const QString name = nzText(rs.field(QStringLiteral("name")));
                const QString file = sourceFile(laufwerk, pfad, name);
                // A missing file is logged and does not hold up the deletion, so a record with a
                // stale path can still be removed.
                if (file.isEmpty())
                    Module1::writeLogLine(QStringLiteral("Die Datei ") + laufwerk + pfad + name +
                                              QStringLiteral(" ist nicht vorhanden!"),
                                          1);
                else
                    files.add(file, true);
                // The thumbnail goes whether or not the source file was found.
                const QString thumbnail = thumbnailFile(name);
                // A missing thumbnail is passed over without a log line, and its entry is added
                // with showErrors off, unlike that of the source file.
                if (!thumbnail.isEmpty() && existsAbsolute(thumbnail))
                    files.add(thumbnail, false);
                // Without progress steps, the event loop is given a turn here so that the program
                // keeps reacting during a long list.
                if (showProgress)
                    Navigation::stepProgress();
                else
                    QCoreApplication::processEvents();
                rs.moveNext();
            }
        }
        step();
        rs.close();

        if (!runStatements({QStringLiteral("DELETE FROM tbQuelle WHERE tbQuelle.AsgNr = ")}, AsgID,
                           showProgress))
            return false;
    } catch (const std::exception &) {
        return false;
    }
    // Reached only after both deletes ran; on an earlier return the local list goes away with its
    // files untouched.
    if (!pending)
        files.moveAll();
    return true;
}

// The five dependent tables find their excavation through tbBefund, so tbBefund is emptied last.
bool deleteBefund(qint32 AsgID, bool showProgress)
{
    return cascade("deleteBefund", AsgID, showProgress, [] {
        return QStringList{
            QStringLiteral("DELETE FROM tbStrat WHERE EXISTS (SELECT tbBefund.BfnID FROM tbBefund "
                           "WHERE tbStrat.StratBfnID = tbBefund.BfnID AND tbBefund.BfnAsgNr = "),
            QStringLiteral("DELETE FROM tbQuadrant WHERE EXISTS (SELECT tbBefund.BfnID FROM "
                           "tbBefund WHERE tbQuadrant.BfnQuadrantBfnID = tbBefund.BfnID AND "
                           "tbBefund.BfnAsgNr = "),
            QStringLiteral("DELETE FROM tbBfnFlaeche WHERE EXISTS (SELECT tbBefund.BfnID FROM "
                           "tbBefund WHERE tbBfnFlaeche.BfnFlaecheBfnID = tbBefund.BfnID AND "
                           "tbBefund.BfnAsgNr = "),
            QStringLiteral("DELETE FROM tbBestattungen WHERE EXISTS (SELECT tbBefund.BfnID FROM "
                           "tbBefund WHERE tbBestattungen.BfnID = tbBefund.BfnID AND "
                           "tbBefund.BfnAsgNr = "),
            QStringLiteral("DELETE FROM tbBefangabe WHERE EXISTS (SELECT tbBefund.BfnID FROM "
                           "tbBefund WHERE tbBefangabe.BfnID = tbBefund.BfnID AND "
                           "tbBefund.BfnAsgNr = "),
            QStringLiteral("DELETE FROM tbBefund WHERE tbBefund.BfnAsgNr = "),
        };
    });
}

// The assignments hold only the complex id and are matched through tbBfnKomplex, hence their place
// before it.
bool deleteKomplex(qint32 AsgID, bool showProgress)
{
    return cascade("deleteKomplex", AsgID, showProgress, [] {
        return QStringList{
            QStringLiteral("DELETE FROM tbBfnKomplexzuordnung WHERE EXISTS (SELECT "
                           "tbBfnKomplex.BfnKomplexID FROM tbBfnKomplex WHERE "
                           "tbBfnKomplexzuordnung.BfnKomplexID = tbBfnKomplex.BfnKomplexID AND "
                           "tbBfnKomplex.BfnKomplexAsg = "),
            QStringLiteral("DELETE FROM tbBfnKomplex WHERE tbBfnKomplex.BfnKomplexAsg = "),
        };
    });
}

// tbBfnBauBezug is matched through the phases and therefore goes before them.
bool deletePhase(qint32 AsgID, bool showProgress)
{
    return cascade("deletePhase", AsgID, showProgress, [] {
        return QStringList{
            QStringLiteral("DELETE FROM tbBfnBauBezug WHERE EXISTS (SELECT tbBauphase.BauPhaseID "
                           "FROM tbBauphase WHERE tbBfnBauBezug.BauPhaseID = "
                           "tbBauPhase.BauPhaseID AND tbBauPhase.BauPhaseAsg = "),
            QStringLiteral("DELETE FROM tbBauphase WHERE tbBauphase.BauPhaseAsg = "),
        };
    });
}

// The staff assignments reach the excavation through their diary entry, so the entries go second.
bool deleteTagebuch(qint32 AsgID, bool showProgress)
{
    return cascade("deleteTagebuch", AsgID, showProgress, [] {
        return QStringList{
            QStringLiteral("DELETE FROM tbTagebuchMAZuordnung WHERE EXISTS (SELECT "
                           "tbTagebuch.TagebuchID FROM tbTagebuch WHERE "
                           "tbTagebuchMAZuordnung.TagebuchID = tbTagebuch.TagebuchID AND "
                           "tbTagebuch.TagebuchAsg = "),
            QStringLiteral("DELETE FROM tbTagebuch WHERE tbTagebuch.TagebuchAsg = "),
        };
    });
}

bool deleteFotobuch(qint32 AsgID, bool showProgress)
{
    return cascade("deleteFotobuch", AsgID, showProgress, [] {
        return QStringList{
            QStringLiteral("DELETE FROM tbFotobuch WHERE tbFotobuch.FotobuchAsg = "),
        };
    });
}

// The excavation id stands only in tbSchnitt, two joins away from tbFlaechenZuordnung. The order
// follows that chain from its far end: area assignments, areas, then the assignments of the cuts,
// then tbSchnitt. Moving tbSchnitt or tbFlaeche forward would leave rows that no later statement
// can match.
bool deleteSchnittFlaeche(qint32 AsgID, bool showProgress)
{
    return cascade("deleteSchnittFlaeche", AsgID, showProgress, [] {
        return QStringList{
            QStringLiteral("DELETE FROM tbFlaechenZuordnung WHERE EXISTS (SELECT "
                           "tbFlaeche.FlaecheID FROM tbFlaeche, tbSchnitt WHERE "
                           "tbFlaechenZuordnung.FlaecheID = tbFlaeche.FlaecheID AND "
                           "tbFlaeche.FlaecheSchnittNr = tbSchnitt.SchnittID AND "
                           "tbSchnitt.SchnittAsgNr = "),
            QStringLiteral("DELETE FROM tbFlaeche WHERE EXISTS (SELECT tbSchnitt.SchnittID FROM "
                           "tbSchnitt WHERE tbFlaeche.FlaecheSchnittNr = tbSchnitt.SchnittID AND "
                           "tbSchnitt.SchnittAsgNr = "),
            QStringLiteral("DELETE FROM tbSchnittZuordnung WHERE EXISTS (SELECT "
                           "tbSchnitt.SchnittID FROM tbSchnitt WHERE tbSchnittZuordnung.SchnittID "
                           "= tbSchnitt.SchnittID AND tbSchnitt.SchnittAsgNr = "),
            QStringLiteral("DELETE FROM tbSchnitt WHERE tbSchnitt.SchnittAsgNr = "),
        };
    });
}

bool deleteMitarbeiterZO(qint32 AsgID, bool showProgress)
{
    return cascade("deleteMitarbeiterZO", AsgID, showProgress, [] {
        // Just one of the two tables is cleared, chosen by the schema flag at the time of the
        // call.
        return QStringList{
            Module1::hasMAZuordnungN() ? QStringLiteral("DELETE FROM tbMitarbeiterZuordnungN WHERE "
                                                        "tbMitarbeiterZuordnungN.AsgID = ")
                                       : QStringLiteral("DELETE FROM tbMitarbeiterZuordnung WHERE "
                                                        "tbMitarbeiterZuordnung.AsgID = "),
        };
    });
}

bool deleteAsg(qint32 AsgID, bool showProgress)
{
    return cascade("deleteAsg", AsgID, showProgress, [] {
        return QStringList{
            QStringLiteral("DELETE FROM tbAusgrabZusatz WHERE tbAusgrabZusatz.AsgID = "),
            QStringLiteral("DELETE FROM tbAusgrab WHERE tbAusgrab.AsgID = "),
        };
    });
}

void runMassnahmeCascade(qint32 AsgID, const std::function<void()> &first)
{
    // Held as a shared_ptr for the whole run, so the connection outlives the transaction that
    // refers to it. Without a connection the call throws before a transaction or window exists.
    const std::shared_ptr<Connection> conn = Module1::dbConnection();
    if (!conn)
        throw SedimoError(
            3704, QStringLiteral("Der Vorgang ist für ein geschlossenes Objekt nicht zulässig."),
            kDeleteModule);
    // Declared outside the block so that the list is still there once the transaction has ended.
    PendingFileMoves files;
    bool failed = false;
    {
        // Stands before the transaction so that it is destroyed after it: a rollback is finished
        // before the window closes and the stop flag is cleared.
        ProgressCleanup cleanup;
        Transaction tx(*conn);
        // Runs inside the transaction, so database changes it makes on this connection are undone
        // with the rest if a cascade fails.
        if (first)
            first();
        Navigation::progressWindow().showAsgDelete(32);

        // The find cascade has to precede the group cascade, and deleteAsg comes last so that a
        // run stopped earlier still leaves the tbAusgrab row its remaining records belong to.
        const std::function<bool()> cascades[] = {
            [&] { return deleteEFundByAsg(AsgID, true); },
            [&] { return deleteFndGrpByAsg(AsgID, true); },
            [&] { return deleteQuelleByAsg(AsgID, true, &files); },
            [&] { return deleteBefund(AsgID, true); },
            [&] { return deleteKomplex(AsgID, true); },
            [&] { return deletePhase(AsgID, true); },
            [&] { return deleteTagebuch(AsgID, true); },
            [&] { return deleteFotobuch(AsgID, true); },
            [&] { return deleteSchnittFlaeche(AsgID, true); },
            [&] { return deleteMitarbeiterZO(AsgID, true); },
            [&] { return deleteAsg(AsgID, true); },
        };
        for (const auto &c : cascades) {
            // A stop is not a failure: failed stays false and what was deleted so far is
            // committed. The flag is tested between cascades, so one that is running finishes
            // first. A stop during deleteBefund, for example, leaves finds, groups, sources and
            // features deleted, and the complexes and what follows in place.
            if (Navigation::stopAusgabe())
                break;
            if (!c()) {
                failed = true;
                break;
            }
        }
        // The shapes go also after a stop: they are drawn for records that
        // are partly gone.
        if (!failed && Module1::existsShapes()) {
            // The || skips the second statement when the first fails, so shapes are not deleted
            // while their vertices remain.
            failed = Navigation::UpdateSQL(statementFor(kShapeVertices, AsgID)) !=
                         Navigation::UpdateResult::Done ||
                     Navigation::UpdateSQL(kShapes + QString::number(AsgID)) !=
                         Navigation::UpdateResult::Done;
        }
        if (!failed) {
            // A refused commit is treated like a failed cascade: the message appears and the files
            // are left alone.
            try {
                tx.commit();
            } catch (const SedimoError &) {
                failed = true;
            }
        }
    }
    // Tested after the block, so the dialog does not hold the transaction open while it waits for
    // an answer. The noted files are dropped unmoved, because their records still exist.
    if (failed) {
        DialogService::msgBox(
            QStringLiteral("Beim Löschen ist ein Fehler aufgetreten. Es wurde nichts gelöscht."),
            MsgStyle::OKOnly | MsgStyle::Exclamation);
        return;
    }
    // Also reached after a stop, where the source records may already be gone for good and their
    // files have to follow.
    files.moveAll();
}

// Without user right 0 it returns with no message and no change. With it, the question about the
// source files and the message on failure still appear; the empty function means there is no step
// ahead of the cascades.
void deleteMassnahmeSilent(qint32 AsgID)
{
    if (!Module1::getUserRight(0))
        return;
    runMassnahmeCascade(AsgID, {});
}

} // namespace mDBHelper
