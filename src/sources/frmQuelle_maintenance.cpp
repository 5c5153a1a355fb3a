// The source window's maintenance commands: the check of the stored places
// of an excavation's sources, one source linked to the records of a list
// file, and the descriptions of listed features or complexes moved into
// text files that stay linked as sources.
#include "frmQuelle.h"
#include "frmQuelle_maintenance.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/Module1_files.h"
#include "core/Module1_folders.h"
#include "core/Module1_state.h"
#include "core/Navigation_files.h"
#include "core/Navigation_progress.h"
#include "core/Navigation_values.h"
#include "core/mHelper.h"
#include "core/mMsgBoxEx.h"
#include "core/mStringFunctions.h"
#include "core/modInputForm.h"
#include "core/db/Navigation_quellname.h"
#include "core/db/Navigation_records.h"
#include "core/db/Navigation_sort.h"
#include "core/db/Navigation_sql.h"
#include "sources/mDBHelper_longmemos.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>

namespace SourceMaintenance {

namespace {

// One statement binds at most this many listed values.
constexpr qsizetype ChunkSize = 500;
// Characters of a description kept by pointerText. With "...", the line break and the 38
// characters of the tail, a shortened text is at most 3950 + 5 + 38 = 3993 long.
constexpr int PointerKeep = 3950;
// Written to QuellenKatID of the sources that ListeZuordnenTxt2Long creates.
constexpr qint32 FullDescriptionCategory = 351;

// Runs the statement once per chunk of values; its text holds "%1" where
// the chunk's marks go, before binds the values that come first and after
// those that come last. The counts of the chunks are added.
qint64 insertPerChunk(const QString &statement, const QVariantList &before,
                      const QStringList &values, const QVariantList &after)
{
    // Stays 0 for an empty list, for which no statement is run at all.
    qint64 total = 0;
    // 1200 values run as 500, 500 and 200; mid shortens the last chunk by itself.
    for (qsizetype at = 0; at < values.size(); at += ChunkSize) {
        const QStringList chunk = values.mid(at, ChunkSize);
        QStringList marks;
        // The marks are positional, so the values must be bound in the order in which their marks
        // stand in the text: before, the chunk, after.
        QVariantList binds = before;
        for (const QString &v : chunk) {
            marks << QStringLiteral("?");
            binds << v;
        }
        binds << after;
        qint64 count = 0;
        // A chunk that does not end with Done adds nothing to the total, and the following chunks
        // still run.
        if (Navigation::UpdateSQL(statement.arg(marks.join(QStringLiteral(", "))), binds, nullptr,
                                  nullptr, &count) == Navigation::UpdateResult::Done)
            total += count;
    }
    return total;
}

} // namespace

// One file per excavation name, so a later check of the same excavation finds and replaces its
// earlier result. The parts are joined without a separator, which dataFolderBs() has to bring
// along.
QString pathCheckResultFile(const QString &asgName)
{
    return mHelper::dataFolderBs() + mStringFunctions::cleanFileName(asgName, QString()) +
           QStringLiteral("_nicht_aufgefundene_Quellen.txt");
}

// "Plan 3" and "D:/q/plan3.tif (n.v.)" become "Plan 3", a tab and "D:/q/plan3.tif". The copy is
// needed because remove changes the string it is called on.
QString pathCheckLine(const QString &name, const QString &located)
{
    return name + QLatin1Char('\t') + QString(located).remove(QStringLiteral(" (n.v.)"));
}

// Reads the three columns as independent lists. The rows "12;7;7-1" and "12;8;" give features 12,
// finds 7 and 8, single finds 7-1. The first row counts as data too, unlike in listedIds.
std::optional<LinkLists> linkListsOf(const QString &text)
{
    const Module1::TextTable rows = Module1::SplitStringLines(text, QStringLiteral(";"));
    // Only the first row decides about the format. No value tells the caller that the file is
    // wrong, whereas three empty lists are a valid result.
    if (rows.isEmpty() || rows.first().size() != 3)
        return std::nullopt;
    LinkLists lists;
    // The position in this array is the column in the file, and seen uses the same index.
    QStringList *columns[] = {&lists.features, &lists.finds, &lists.singleFinds};
    QSet<QString> seen[3];
    for (const QStringList &row : rows) {
        for (int c = 0; c < 3; ++c) {
            // value gives an empty string for a column missing in a later, shorter row, which is
            // then skipped like an empty field.
            const QString v = row.value(c);
            if (v.isEmpty() || seen[c].contains(v))
                continue;
            seen[c].insert(v);
            columns[c]->append(v);
        }
    }
    return lists;
}

// Links the source to the records of its excavation whose numbers are listed, and counts the new
// links per kind. A number without a record has no effect, and one carried by several records of
// the excavation links them all. Running the same list again adds nothing, because existing links
// are left out.
LinkCounts linkSource(qint32 quelleID, qint32 asgNr, const LinkLists &lists)
{
    // Per record kind: the tables joined, the record's id, its excavation
    // and the number the list names, and the link kind. The source row itself
    // gives the new rows their QuellenID, so that no bound value stands
    // untyped in a select list.
    LinkCounts counts;
    // The last two members are references: values reads the caller's list, and count writes
    // straight into counts, even though the array is const. The local counts must therefore be
    // declared before the array.
    const struct
    {
        const char *from, *join, *id, *asg, *number;
        int kind;
        const QStringList &values;
        qint64 &count;
    } targets[] = {
        {"tbBefund", "", "tbBefund.BfnID", "tbBefund.BfnAsgNr", "tbBefund.BfnNr", 391,
         lists.features, counts.features},
        {"tbFundGrp", "", "tbFundGrp.FndGrpID", "tbFundGrp.FndAsgNr", "tbFundGrp.FndNr", 392,
         lists.finds, counts.finds},
        {"tbEFund, tbFundGrp", "tbEFund.FndGrpNr = tbFundGrp.FndGrpID AND ", "tbEFund.FndID",
         "tbFundGrp.FndAsgNr", "(tbFundGrp.FndNr & '-' & tbEFund.FndNr)", 395, lists.singleFinds,
         counts.singleFinds},
    };
    // The texts from the table above become part of the statement, while the listed numbers are
    // always bound. The joining condition carries its own trailing AND, so that it can be empty
    // for a kind with one table.
    for (const auto &t : targets) {
        const QString id = QLatin1String(t.id);
        const QString kind = QString::number(t.kind);
        // The mark for the source and the one for the excavation stand before the IN list, hence
        // both ids go into the values bound first and none after.
        t.count = insertPerChunk(
            QStringLiteral("INSERT INTO tbQuellenBezug (QuellenID, BezugID, "
                           "QuellenBezugKategorie) SELECT tbQuelle.QuelleID, ") +
                id + QStringLiteral(", ") + kind + QStringLiteral(" FROM tbQuelle, ") +
                QLatin1String(t.from) + QStringLiteral(" WHERE tbQuelle.QuelleID = ? AND ") +
                QLatin1String(t.join) + QLatin1String(t.asg) + QStringLiteral(" = ? AND ") +
                QLatin1String(t.number) +
                QStringLiteral(" IN (%1) AND NOT EXISTS (SELECT * FROM tbQuellenBezug WHERE "
                               "tbQuellenBezug.QuellenID = tbQuelle.QuelleID AND "
                               "tbQuellenBezug.BezugID = ") +
                id + QStringLiteral(" AND tbQuellenBezug.QuellenBezugKategorie = ") + kind +
                QLatin1Char(')'),
            {quelleID, asgNr}, t.values, {});
    }
    return counts;
}

QString linkReport(const LinkCounts &counts)
{
    return QString::number(counts.features) + QStringLiteral(" Verknüpungen zu Befunden, ") +
           QString::number(counts.finds) + QStringLiteral(" Verknüpfungen zu Funden und \r\n") +
           QString::number(counts.singleFinds) +
           QStringLiteral(" Verknüpfungen zu Einzelfunden eingefügt.");
}

// Serves both to write the shortened text and to recognise it later. If the wording changes,
// descriptions shortened before no longer count as moved, and ListeZuordnenTxt2Long would move
// their shortened text as if it were the full one.
QString pointerTail()
{
    return QStringLiteral("Vollständige Beschreibung siehe Quelle");
}

// left gives the whole text when it is shorter than the limit, so a short description is kept in
// full and still receives the dots and the tail.
QString pointerText(const QString &description)
{
    return description.left(PointerKeep) + QStringLiteral("...\r\n") + pointerTail();
}

// The tail must be the very end of the text: anything written after it, even a blank, makes the
// description count as not yet moved.
bool isPointerText(const QString &description)
{
    return description.endsWith(pointerTail());
}

// Collects the record ids from the first column, in file order and without repeats. The rows "ID",
// "17", " 17 ", "x" and "4" give 17 and 4.
QList<qint32> listedIds(const Module1::TextTable &rows)
{
    static const QRegularExpression whole(QStringLiteral("^[0-9]{1,10}$"));
    QList<qint32> ids;
    QSet<qint32> seen;
    // Starts at 1 because the first row is taken as the heading; a file with a single row yields
    // no ids.
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const QString first = rows.at(i).value(0).trimmed();
        if (!whole.match(first).hasMatch())
            continue;
        // Ten digits can exceed 32 bits, so the number is read as 64 bits and compared before it
        // is narrowed.
        const qint64 id = first.toLongLong();
        if (id <= 0 || id > 2147483647 || seen.contains(qint32(id)))
            continue;
        seen.insert(qint32(id));
        ids << qint32(id);
    }
    return ids;
}

} // namespace SourceMaintenance

namespace {

const char *const ListFilter = "Text (*.txt *.csv)";

// The list commands read only files whose names hold none of the characters
// isValidName refuses.
void tellInvalidListName()
{
    DialogService::msgBox(QStringLiteral("Der Dateiname enthält nicht gültige Zeichen.\r\n"
                                         "Ersetzen Sie bitte die Zeichen [\\-/:?*^\"<>|] und das "
                                         "Leerzeichen\r\ndurch einen Unterstrich oder löschen "
                                         "Sie diese."),
                          MsgStyle::OKOnly, programTitle());
}

// The chosen list file when it may be read: "" after a cancelled dialog,
// a refused name (told) or a missing file.
QString chooseListFile(QObject *owner, const QString &title)
{
    FileRequest r;
    r.title = title;
    r.filter = QLatin1String(ListFilter);
    r.owner = owner;
    const QString chosen = DialogService::instance().file(r);
    if (chosen.isEmpty())
        return QString();
    const QString name = mStringFunctions::getPathPart(chosen, false);
    if (name.isEmpty())
        return QString();
    // The rule concerns the file name alone, not the folders above it. It is tested before the
    // file's existence, so a refused name is always told.
    if (!mStringFunctions::isValidName(name)) {
        tellInvalidListName();
        return QString();
    }
    return Navigation::FileExists(chosen) ? chosen : QString();
}

} // namespace

// Connects the two commands that have buttons. The third, ListeZuordnenTxt2Long, is started from
// listRightClick.
void frmQuelle::wireMaintenance()
{
    connect(btnCheckQPaths, &QPushButton::clicked, this, [this] { checkSourcePaths(); });
    connect(cmdListQ, &QPushButton::clicked, this, [this] { linkSourceFromList(); });
}

// Checks every source of the current excavation and lists those whose file was not found. It
// changes shared settings of Navigation for the run, so from the moment these are changed all ways
// lead through the block that resets them.
void frmQuelle::checkSourcePaths()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub checkSourcePaths()"));
    Recordset rows;
    scope.step([&] {
        rows = Navigation::executeSQL(
            QStringLiteral("SELECT QuelleID, Name FROM tbQuelle WHERE AsgNr = ? "
                           "ORDER BY Sort1, Sort2, Sort3, BezName"),
            QVariantList{Navigation::aktAsgID()});
    });
    if (scope.left() || !rows.isOpen() || rows.isEOF())
        return;

    // A missing file must not ask for a repair during the run.
    const bool askedBefore = Navigation::askQuellPathFix();
    // From here to where the old value is put back there must be no return, or the question would
    // stay switched off for the whole program.
    Navigation::setAskQuellPathFix(false);
    const QString resultFile =
        SourceMaintenance::pathCheckResultFile(Navigation::getAsgName(Navigation::aktAsgID()));
    // 3 stands for no choice: if the question is not answered with one of the two buttons, or its
    // step fails, nothing is checked and no file is touched.
    qint16 mode = 3;
    scope.step([&] {
        Navigation::remoteWriteProgressBar(qint32(rows.recordCount()), QStringLiteral("Max"),
                                           false, QStringLiteral("Quellenpfade überprüfen"));
        // 1 is the button for the original paths, 2 the one for the archive. The mention of the
        // preview is added only when dbKind() is 1.
        mode = mMsgBoxEx::msgBoxOwnButtons(
            this,
            QStringLiteral("Sollen nur die original Pfade überprüft werden oder soll auch das "
                           "Quellenarchiv") +
                (Module1::dbKind() == 1 ? QStringLiteral(" und die Voransicht in der Oracle-DB")
                                        : QString()) +
                QStringLiteral(" überprüft werden?"),
            QStringLiteral("Quellenpfade überprüfen"), QStringLiteral("Originalpfade"),
            QStringLiteral("Quellenarchiv"), QString(), MsgStyle::Question);
    });
    if (!scope.left() && (mode == 1 || mode == 2)) {
        // The old result goes only now that a run replaces it: a question
        // closed without an answer keeps it.
        scope.step([&] { QFile::remove(resultFile); });
        scope.step([&] { Navigation::showProgress(); });
        qint32 n = 0;
        // Runs until the last source, an error that ends the scope, or a stop requested by the
        // user.
        for (rows.moveFirst(); !scope.left() && !rows.isEOF() && !Navigation::stopAusgabe();
             rows.moveNext()) {
            scope.step([&] {
                ++n;
                // The upper limit was set from the record count before the question, so counting
                // from 1 fills the bar exactly at the last source.
                Navigation::remoteWriteProgressBar(n, QStringLiteral("Value"), false,
                                                   QStringLiteral("Quelle"));
                const qint32 id = Module1::nzLong(rows.field(0));
                const QString located = mode == 1 ? Navigation::hasQuellOrgPath(id)
                                                  : Navigation::getQuellFullName(id, false, false);
                // Lines are appended one at a time, and the old file was removed before the loop.
                // The file therefore comes into being with the first source that is not found.
                if (located.contains(QLatin1String("n.v.")))
                    mStringFunctions::writeTextFile(
                        SourceMaintenance::pathCheckLine(rows.field(1).toString(), located),
                        resultFile, true);
            });
            // The loop blocks the window's own event handling; this call lets the progress display
            // repaint and a click on stop take effect before the next source.
            QCoreApplication::processEvents();
        }
    }
    // The stop request is used up here. Left set, it would end the next run before its first
    // source.
    Navigation::setStopAusgabe(false);
    Navigation::hideProgress();
    Navigation::setAskQuellPathFix(askedBefore);
    if (scope.left() || (mode != 1 && mode != 2))
        return;

    scope.step([&] {
        if (QFileInfo::exists(resultFile)) {
            const int answer = DialogService::msgBox(
                QStringLiteral("Das Ergebnis wurde unter ") + resultFile +
                    QStringLiteral(" gespeichert.\r\nMöchten Sie sich die Datei anzeigen lassen?"),
                MsgStyle::YesNo | MsgStyle::Exclamation, QStringLiteral("Ergebnis-Datei erstellt"),
                this);
            if (answer == MsgResult::Yes)
                Module1::openFileWithShell(Module1::mainWindow(), resultFile,
                                           QFileInfo(resultFile).absolutePath() +
                                               QLatin1Char('/'));
        } else {
            DialogService::msgBox(QStringLiteral("Alle Quellen wurden gefunden!"),
                                  MsgStyle::OKOnly, programTitle(), this);
        }
    });
}

void frmQuelle::linkSourceFromList()
{
    // Without a stored source of an excavation there is nothing to link.
    if (!hasRecord() || isAdding())
        return;
    // Both ids are read before the dialogs open, so the links go to the source that was current
    // when the command started. A null field counts as 0.
    const qint32 quelleID = Module1::nzLong(rs.field(QStringLiteral("QuelleID")));
    const qint32 asgNr = Module1::nzLong(rs.field(QStringLiteral("AsgNr")));
    if (quelleID == 0 || asgNr == 0)
        return;
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub linkSourceFromList()"));
    QString file;
    scope.step([&] {
        file = chooseListFile(this, QStringLiteral("Wählen Sie die Datei aus. "
                                                   "'Befund;Fund;Einzelfund(FundNr + '-' + "
                                                   "EFundNr)'"));
    });
    if (scope.left() || file.isEmpty())
        return;
    // Stays without a value both after a failed step and after a wrong format. That is why
    // scope.left() is asked first: only the second case may lead to the message about the format.
    std::optional<SourceMaintenance::LinkLists> lists;
    scope.step([&] {
        lists = SourceMaintenance::linkListsOf(mStringFunctions::readTextFile(file));
    });
    if (scope.left())
        return;
    if (!lists) {
        DialogService::msgBox(
            QStringLiteral("Die Datei hat nicht das richtige Format.\r\n"
                           "Die Liste muss folgendermaßen aufgebaut sein:\r\n"
                           "Befund;Fund;Einzelfund(FundNr + '-' + EFundNr)\r\n"
                           "Die Spalten sind unabhängig voneinander und \r\n"
                           "es dürfen Felder auch leer sein.\r\n"
                           "Es muss allerdings immer ein Semikolon \r\n"
                           "als Trennzeichen eingetragen sein."),
            MsgStyle::OKOnly | MsgStyle::Exclamation, QStringLiteral("Die Datei ist nicht korrekt"),
            this);
        return;
    }
    SourceMaintenance::LinkCounts counts;
    scope.step([&] { counts = SourceMaintenance::linkSource(quelleID, asgNr, *lists); });
    if (scope.left())
        return;
    // Refreshed before the report, so that the new links are already in the lists when the message
    // appears.
    scope.step([&] { fillAllLists(); });
    scope.step([&] {
        DialogService::msgBox(SourceMaintenance::linkReport(counts), MsgStyle::OKOnly,
                              programTitle(), this);
    });
}

// Moves the descriptions of the listed records into text files, creates a source for each file and
// leaves a shortened text in the record. Table and column names become part of the statements, so
// they must be fixed names such as those passed by listRightClick. The result is false after a
// cancelled dialog, an empty list of ids, another table or an error that ended the scope; records
// passed over do not make it false.
bool frmQuelle::ListeZuordnenTxt2Long(const QString &table, const QString &idColumn,
                                      const QString &numberColumn, const QString &memoColumn,
                                      const QString &asgColumn)
{
    // The two lists the command serves, with the word of the file and source
    // names and the link kind.
    QString kindWord;
    qint32 linkKind = 0;
    if (table == QLatin1String("tbBefund")) {
        kindWord = QStringLiteral("Befund");
        // The same link kind under which linkSource stores links to tbBefund.
        linkKind = 391;
    } else if (table == QLatin1String("tbBfnKomplex")) {
        kindWord = QStringLiteral("Befundkomplex");
        linkKind = 393;
    } else {
        return false;
    }
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub ListeZuordnenTxt2Long()"));
    QString file;
    scope.step([&] { file = chooseListFile(this, QStringLiteral("Wählen Sie die Datei aus.")); });
    if (scope.left() || file.isEmpty())
        return false;
    QList<qint32> ids;
    scope.step([&] {
        // The columns are split at "|" here, not at the semicolon used by linkSourceFromList.
        ids = SourceMaintenance::listedIds(
            Module1::SplitStringLines(mStringFunctions::readTextFile(file), QStringLiteral("|")));
    });
    if (scope.left())
        return false;
    QString typed;
    scope.step([&] {
        typed = modInputForm::InputBoxEx(QStringLiteral(
            "Geben Sie bitte den Pfad ein, in dem die Quellen gespeichert werden sollen."));
    });
    if (scope.left() || typed.isEmpty() || ids.isEmpty())
        return false;
    // The typed path is stored as typed: without a final separator the
    // stored place joins it directly to the file name.
    const Module1::DriveAndRest place = Module1::splitDriveAndRest(typed);
    // The texts are written beside the list file, while the sources record the typed path. These
    // are two separate places.
    const QString folder =
        mStringFunctions::addBackslash(mStringFunctions::getPathPart(file, true));

    // Reads the records in groups of at most 500 ids, as insertPerChunk does: 1200 ids need three
    // queries. An id without a record just returns no row.
    for (qsizetype at = 0; at < ids.size() && !scope.left(); at += 500) {
        QStringList marks;
        QVariantList binds;
        for (qint32 id : ids.mid(at, 500)) {
            marks << QStringLiteral("?");
            binds << id;
        }
        Recordset records;
        scope.step([&] {
            records = Navigation::executeSQL(
                QStringLiteral("SELECT ") + idColumn + QStringLiteral(", ") + numberColumn +
                    QStringLiteral(", ") + memoColumn + QStringLiteral(", ") + asgColumn +
                    QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ") + idColumn +
                    QStringLiteral(" IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
                binds);
        });
        if (!records.isOpen())
            continue;
        for (records.moveFirst(); !records.isEOF() && !scope.left(); records.moveNext()) {
            // The field numbers follow the order of the select list: id, number, description,
            // excavation.
            const qint32 recordId = Module1::nzLong(records.field(0));
            const QString number = records.field(1).toString();
            const QString memo = records.field(2).toString();
            // Nothing to move; or moved before, when the whole text would
            // be overwritten by the shortened one.
            if (memo.isEmpty() || SourceMaintenance::isPointerText(memo))
                continue;
            QString written;
            // The file comes first. If it cannot be written, the record is passed over with its
            // description unchanged and no source is created.
            if (!scope.step([&] {
                    written = mDBHelper::freeTextFileName(
                        folder, QStringLiteral("Beschreibung_") + kindWord + QLatin1Char('_') +
                                    mStringFunctions::cleanFileName(number, QStringLiteral("_")));
                    mStringFunctions::writeTextFile(memo, written, false);
                }))
                continue;
            const QString name = mStringFunctions::getPathPart(written, false);
            qint32 quelleID = 0;
            scope.step([&] {
                // No stored source is expected under id 0, which stands for none throughout; the
                // query only opens an empty recordset with all columns, ready for addNew.
                Recordset q = Navigation::executeSQL(
                    QStringLiteral("SELECT * FROM tbQuelle WHERE QuelleID = ?"), QVariantList{0});
                q.addNew();
                q.setValue(QStringLiteral("Name"), FieldValue(name));
                q.setValue(QStringLiteral("altName"), FieldValue(name));
                q.setValue(QStringLiteral("BezName"),
                           FieldValue(QStringLiteral("Beschreibung zu ") + kindWord +
                                      QLatin1Char(' ') + number));
                q.setValue(QStringLiteral("Beschreibung"),
                           FieldValue(QStringLiteral("Vollständige Beschreibung zu ") + kindWord +
                                      QLatin1Char(' ') + number));
                // Taken over from the record, so the new source belongs to the same excavation as
                // what it describes.
                q.setValue(QStringLiteral("AsgNr"), records.field(3));
                q.setValue(QStringLiteral("QuellenKatID"),
                           FieldValue(SourceMaintenance::FullDescriptionCategory));
                q.setValue(QStringLiteral("Laufwerk"), FieldValue(place.drive));
                q.setValue(QStringLiteral("Pfad"), FieldValue(place.rest));
                q.setValue(QStringLiteral("Owner"), FieldValue(Navigation::aktUserID()));
                q.setValue(QStringLiteral("LastEditor"), FieldValue(Navigation::aktUserID()));
                // Needs BezName to be filled already and has to run before update, so that the
                // sort keys are stored with the row.
                Navigation::setSortKeys(q, QStringLiteral("BezName"));
                q.update();
                // Read after update, when the row has been stored with its id. If the step fails
                // earlier, quelleID stays 0 and the record keeps its full description.
                quelleID = Module1::nzLong(q.field(QStringLiteral("QuelleID")));
            });
            if (quelleID == 0)
                continue;
            scope.step([&] {
                Navigation::UpdateSQL(QStringLiteral("INSERT INTO tbQuellenBezug (QuellenID, "
                                                     "BezugID, QuellenBezugKategorie) VALUES "
                                                     "(?, ?, ?)"),
                                      QVariantList{quelleID, recordId, linkKind});
            });
            // The shortening comes last because it overwrites the full text in the record. By now
            // the text has been written to its file and the source has an id. The new ending also
            // makes a second run pass over this record.
            scope.step([&] {
                Navigation::UpdateSQL(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") +
                                          memoColumn + QStringLiteral(" = ? WHERE ") + idColumn +
                                          QStringLiteral(" = ?"),
                                      QVariantList{SourceMaintenance::pointerText(memo), recordId});
            });
        }
    }
    // True means that no error ended the run, not that each listed record was moved.
    return !scope.left();
}
