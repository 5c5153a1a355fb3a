/*
 * Reads coordinates from text files line by line and writes them to the database. Both imports let
 * the user choose a file, parse each line with FndKoordListImport and hand the resulting
 * statements to one LineBatch, which commits them in groups. Work that can fail runs in steps of
 * an ErrPtnr::Scope, and the loops stop once that scope has been left. The batch has to be flushed
 * before a message box or a deliberate throw, so that no transaction is open while a dialog waits
 * for the user.
 */
#include "frmMain.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/GermanFormat.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_connection.h"
#include "core/Navigation_files.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Module1_rights.h"
#include "core/db/Navigation_sql.h"
#include "core/mHelper.h"
#include "core/mStringFunctions.h"
#include "core/modInputForm.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/cFileOpenSave.h"
#include "geodata/FndKoordListImport.h"

#include <QCoreApplication>
#include <QDateTime>
#include <memory>
#include <utility>

using FndKoordListImport::Statement;

namespace {

constexpr int kLinesPerCommit = 500;
// Five full inserts of this size reach kLinesPerCommit, so a file of valid points is committed
// after every fifth insert.
constexpr int kPointsPerInsert = 100;
constexpr qint32 kRightFindGroups = 2;
constexpr qint32 kRightSingleFinds = 11;

// Throws when there is no connection, so callers need no null check. The local shared pointer ends
// on return: the reference keeps nothing alive, and another owner must hold the connection while
// it is used.
Connection &db()
{
    const std::shared_ptr<Connection> c = Module1::dbConnection();
    if (!c)
        throw SedimoError::objectNotSet(QStringLiteral("frmMain"));
    return *c;
}

// The writes of a file's lines, committed together every so many lines and
// before any dialog shows (the file database would stay locked while the user
// reads it). The lines before a failing one stay written.
class LineBatch
{
public:
    explicit LineBatch(Connection &c) : m_conn(c) {}
    ~LineBatch()
    {
        // Left by an error the reporter already showed: keep what was written.
        try {
            // The commit can throw, and an exception that leaves a destructor ends the program.
            // Callers therefore flush in a step of their own at the end, where a failure can still
            // be reported.
            flush();
        } catch (...) {
        }
    }

    // False when the statements failed. The batch is rolled back (a server
    // refuses every further statement of a failed transaction), the lines
    // before are written again and committed, and the statements (or, for
    // an insert of several lines, those of its lines) run once more on their
    // own, so that the database layer reports the failure.
    bool write(const QList<Statement> &statements, QList<Statement> single = {})
    {
        if (statements.isEmpty())
            return true;
        // Counts lines of the file, not statements: one insert of 100 points comes with 100
        // entries in single and counts as 100, while several statements for one find line count as
        // 1.
        const int lines = single.isEmpty() ? 1 : int(single.size());
        // The transaction begins with the first write after a flush, so none is open while lines
        // are only being read or skipped.
        if (!m_batch)
            m_batch = std::make_unique<Transaction>(m_conn);
        try {
            for (const Statement &s : statements)
                m_conn.execute(s.sql, s.binds);
        } catch (const SedimoError &) {
            // Destroying the uncommitted transaction rolls it back. This has to come before the
            // next one is begun on the same connection.
            m_batch.reset();
            // Taking the list out also empties it, so these statements cannot be replayed a second
            // time by a later failure.
            const QList<Statement> before = std::exchange(m_written, {});
            m_lines = 0;
            if (!before.isEmpty()) {
                Transaction again(m_conn);
                for (const Statement &s : before)
                    m_conn.execute(s.sql, s.binds);
                again.commit();
            }
            if (single.isEmpty())
                single = statements;
            // Runs outside any transaction. With 300 points waiting and a failing insert of the
            // next 100, the 300 are committed first, then the 100 are tried one by one.
            for (const Statement &s : single)
                Navigation::UpdateSQL(s.sql, s.binds);
            return false;
        }
        // Only statements that succeeded get here, so the replay after a later failure does not
        // repeat a failing one.
        m_written += statements;
        m_lines += lines;
        if (m_lines >= kLinesPerCommit)
            flush();
        return true;
    }
    // Does nothing when no transaction is open, so it may be called at any time. The members are
    // cleared and the transaction is moved out before the commit: if that throws, the destructor's
    // flush finds nothing left to commit.
    void flush()
    {
        m_lines = 0;
        m_written.clear();
        if (!m_batch)
            return;
        std::unique_ptr<Transaction> batch = std::move(m_batch);
        batch->commit();
    }

private:
    Connection &m_conn;
    std::unique_ptr<Transaction> m_batch;
    QList<Statement> m_written; // since the last commit
    int m_lines = 0;
};

// The open-file dialog of the two imports; "" when nothing (or no existing
// file) was chosen.
QString chooseFile(const QString &filter, const QString &title)
{
    cFileOpenSave dialog;
    dialog.setFilter(filter);
    dialog.setDialogTitle(title);
    dialog.setFilename(QString());
    dialog.sethWndParent(1);
    const bool chosen = dialog.FileShowSave(true);
    dialog.setFlags(0);
    const QString path = chosen ? dialog.Filename() : QString();
    if (path.isEmpty() || !Navigation::FileExists(path))
        return QString();
    return path;
}

} // namespace

QString frmMain::stripLeadingZeros(const QString &text)
{
    return mHelper::stripLeadingZeros(text, 1);
}

void frmMain::wireKoordImportCommands()
{
    wire("mnuImportFndKoordList", [this] { LoadFndKoordList(false); });
    wire("mnuImportEFndKoordList", [this] { LoadFndKoordList(true); });
    wire("mnuImportXYZ", [this] { ImportXYZ(); });
}

void frmMain::LoadFndKoordList(bool withSingleFinds)
{
    using namespace FndKoordListImport;
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub LoadFndKoordList(withSingleFinds As Boolean)"));
    const qint32 asgId = Navigation::aktAsgID();
    bool allowed = false;
    scope.step([&] {
        allowed = Module1::isUserAllowedToWrite(
            withSingleFinds ? kRightSingleFinds : kRightFindGroups, asgId);
    });
    if (scope.left())
        return;
    if (!allowed) {
        DialogService::msgBox(QString::fromUtf8("Sie haben leider keine Berechtigung, um die "
                                                "Fundkoordinaten dieser Maßnahme zu ändern."),
                              MsgStyle::OKOnly | MsgStyle::Exclamation, mHelper::appTitle(), this);
        return;
    }

    // Any answer but Yes to the first question keeps both sets. After a Yes, the second question
    // decides: Yes takes the local coordinates, anything else the global ones.
    KoordSet set = KoordSet::Both;
    if (DialogService::msgBox(
            QString::fromUtf8("Möchten Sie nur lokale oder nur globale Koordinaten einlesen?"),
            MsgStyle::YesNo | MsgStyle::Question,
            QStringLiteral("Nur lokale oder nur globale Koordinaten?"), this) == MsgResult::Yes)
        set = DialogService::msgBox(QString::fromUtf8("Wählen Sie \"Ja\" für lokale oder \"Nein\" "
                                                      "für globale Koordinaten."),
                                    MsgStyle::YesNo | MsgStyle::Question,
                                    QStringLiteral("Lokale oder globale Koordinaten?"),
                                    this) == MsgResult::Yes
                  ? KoordSet::Local
                  : KoordSet::Global;

    const QString path = chooseFile(QStringLiteral("Text (*.txt)|*.txt|"),
                                    dialogTitle(set, withSingleFinds));
    if (path.isEmpty())
        return;
    // An empty separator would leave every line one field: nothing to read.
    const QString separator = modInputForm::InputBoxEx(
        QStringLiteral("Geben Sie bitte das Feldtrennzeichen an"), mHelper::appTitle(),
        QStringLiteral(","));
    if (separator.isEmpty())
        return;

    // Read once, so that the targets and every parsed line work with the same mode.
    const bool mode4 = Module1::isMode4();
    QStringList lines;
    std::unique_ptr<Targets> targets;
    scope.step([&] {
        lines = fileLines(mStringFunctions::readTextFile(path));
        // Built inside the step so that a failure is reported there; the pointer lets the object
        // outlive the lambda.
        targets = std::make_unique<Targets>(db(), asgId, withSingleFinds, mode4);
    });
    if (scope.left() || !targets)
        return;

    LineBatch batch(db());
    for (qsizetype i = 0; i < lines.size() && !scope.left(); ++i) {
        const Line line = readLine(lines.at(i), separator, set, withSingleFinds, mode4);
        // A return in here ends only this line's step. After a message about a bad line, the loop
        // goes on with the next one.
        scope.step([&] {
            switch (line.outcome) {
            case Line::Skipped:
                return;
            case Line::WrongFieldCount:
                batch.flush();
                DialogService::msgBox(QStringLiteral("Die Anzahl der Felder stimmt nicht!"),
                                      MsgStyle::OKOnly, mHelper::appTitle(), this);
                return;
            case Line::NotNumeric:
                batch.flush();
                DialogService::msgBox(QStringLiteral("Die Koordinaten in Zeile ") +
                                          QString::number(i + 1) +
                                          QStringLiteral(" sind nicht numerisch!"),
                                      MsgStyle::OKOnly, mHelper::appTitle(), this);
                return;
            case Line::NoJoinedNumber:
                batch.flush();
                throw SedimoError::invalidArgument(QStringLiteral("frmMain"));
            case Line::Ready:
                // The result is not needed: a failed write has already run its statements again
                // through UpdateSQL, and the loop condition decides whether to go on.
                batch.write(targets->statements(line, set));
                return;
            }
        });
    }
    // Commits the last group, which is usually smaller than kLinesPerCommit.
    scope.step([&] { batch.flush(); });
}

void frmMain::ImportXYZ()
{
    using namespace FndKoordListImport;
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub ImportXYZ()"));
    const QString path =
        chooseFile(QStringLiteral("XYZ(*.xyz)|*.xyz|"), QStringLiteral("XYZ-Datei importieren"));
    if (path.isEmpty())
        return;
    QStringList lines;
    scope.step([&] { lines = fileLines(mStringFunctions::readTextFile(path)); });
    if (scope.left())
        return;
    const QString start = GermanFormat::dateTime(QDateTime::currentDateTime());

    LineBatch batch(db());
    // Points wait for a few more before they go in together.
    QList<XyzLine> points;
    const auto writePoints = [&] {
        if (points.isEmpty())
            return;
        // One insert per point, kept as the fallback should the joint insert fail.
        QList<Statement> single;
        for (const XyzLine &p : std::as_const(points))
            single << xyzInsert(p);
        // The list is emptied before the write, so a write that throws does not leave the same
        // points to be sent again by the next call.
        const QList<XyzLine> taken = std::exchange(points, {});
        batch.write({xyzInsert(taken)}, single);
    };
    for (qsizetype i = 0; i < lines.size() && !scope.left(); ++i) {
        Navigation::setStatusText(1, QStringLiteral("Startzeit: ") + start +
                                         QStringLiteral("  - Zeile ") + QString::number(i + 1) +
                                         QStringLiteral(" verarbeitet"));
        const XyzLine point = readXyzLine(lines.at(i));
        scope.step([&] {
            if (point.outcome == XyzLine::Ready) {
                points << point;
                if (points.size() >= kPointsPerInsert)
                    writePoints();
            } else if (point.outcome == XyzLine::NotNumeric) {
                // Such a point can only fail to be inserted.
                writePoints();
                batch.flush();
                throw SedimoError::typeMismatch(QStringLiteral("frmMain"));
            }
        });
        // Lets the window handle pending events, so that the status text can repaint during a long
        // file.
        QCoreApplication::processEvents();
    }
    // With 1230 valid points, the loop has committed 1000 and written 200 more; this step inserts
    // the last 30 and commits those 230.
    scope.step([&] {
        writePoints();
        batch.flush();
    });
}
