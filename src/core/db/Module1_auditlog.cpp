#include "Module1_auditlog.h"

#include "Connection.h"
#include "Navigation_sql.h"
#include "Recordset.h"
#include "mDBHelper_delprot.h"
#include "core/OutputFile.h"
#include "core/Cp1252.h"
#include "core/DialogService.h"
#include "core/Module1_connection.h"
#include "core/Module1_settings.h"
#include "core/SedimoError.h"
#include "core/TextLiterals.h"
#include "core/mHelper.h"

#include <QDir>
#include <QStringList>
#include <QVariantList>
#include <memory>

namespace Module1 {

namespace {

AuditClock &clockHolder()
{
    static AuditClock clock;
    return clock;
}

// One value as the "|" file writes it.
QString pipeValue(const FieldValue &v)
{
    if (v.isNull())
        return QStringLiteral("-");
    QString text = v.toString();
    // A CR LF pair, a lone CR and a lone LF each become one blank.
    text.replace(kCrLf, QStringLiteral(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// Statements of this size keep well inside the bound-value limits of both
// database kinds.
constexpr int DeleteBatch = 500;

} // namespace

void setAuditClock(AuditClock clock)
{
    clockHolder() = std::move(clock);
}

QDateTime auditClockNow()
{
    const AuditClock &clock = clockHolder();
    return clock ? clock() : QDateTime::currentDateTime();
}

QByteArray pipeText(Recordset &rs)
{
    QString out;
    const int n = rs.fieldCount();
    for (int i = 0; i < n; ++i)
        out += rs.fieldInfo(i).name + QLatin1Char('|');
    out += kCrLf;
    if (!(rs.isBOF() && rs.isEOF())) {
        rs.moveFirst();
        while (!rs.isEOF()) {
            for (int i = 0; i < n; ++i) {
                if (i > 0)
                    out += QLatin1Char('|');
                out += pipeValue(rs.field(i));
            }
            out += kCrLf;
            rs.moveNext();
        }
    }
    return Cp1252::encode(out);
}

QString protokollArchivePath(const QDateTime &cutOff)
{
    return mHelper::dataFolder() + QStringLiteral("/BackUp/Protokoll_aelter_als_")
           + cutOff.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")) + QStringLiteral(".csv");
}

void pruneProtokoll()
{
    const qint16 n = getDaysToKeepProt();
    // One cut-off for the file name, the rows archived and the rows deleted.
    const QDateTime cutOff = auditClockNow().addDays(-n);
    const QString cutOffText = cutOff.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));

    // Bound as text: the file database compares its ISO date texts with it,
    // the server reads it as a time stamp.
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT * FROM tbProtokoll WHERE LastChange < ? ORDER BY LastChange"),
        QVariantList{cutOffText});
    if (!rs.isOpen())
        return; // the SQL layer has reported why
    if (rs.isBOF() && rs.isEOF()) {
        rs.close();
        return;
    }

    // The archive first, completely on disk, before any row goes.
    const QString path = protokollArchivePath(cutOff);
    const QString folder = mHelper::dataFolder() + QStringLiteral("/BackUp");
    if (!QDir().mkpath(folder)) {
        rs.close();
        throw SedimoError::fileAccess(folder, QStringLiteral("Module1"));
    }
    QList<QVariant> ids;
    const QByteArray bytes = pipeText(rs);
    rs.moveFirst();
    while (!rs.isEOF()) {
        ids << rs.field(QStringLiteral("ProtID")).toVariant();
        rs.moveNext();
    }
    rs.close();
    OutputFile::writeWhole(path, bytes, OutputFile::Earlier::Replace, QStringLiteral("Module1"));

    // Exactly the archived rows, all or none.
    std::shared_ptr<Connection> conn = dbConnection();
    if (!conn)
        throw SedimoError::objectNotSet(QStringLiteral("Module1"));
    {
        Transaction tx(*conn);
        for (int start = 0; start < ids.size(); start += DeleteBatch) {
            const QVariantList batch = ids.mid(start, DeleteBatch);
            QStringList marks;
            for (int i = 0; i < batch.size(); ++i)
                marks << QStringLiteral("?");
            conn->execute(QStringLiteral("DELETE FROM tbProtokoll WHERE ProtID IN (")
                              + marks.join(QLatin1Char(',')) + QLatin1Char(')'),
                          batch);
        }
        tx.commit();
    }

    DialogService::msgBox(QStringLiteral("Das Protokoll wurde auf die letzten ") +
                              QString::number(n) + QStringLiteral(" Tage gekürzt.") + kCrLf +
                              QStringLiteral("Die entfernten Einträge finden Sie in der Datei: ") +
                              path,
                          MsgStyle::OKOnly, programTitle());
}

void purgeStratDelProt()
{
    if (dbKind() != mDBHelper::deleteProtocolKind())
        return;
    if (dbKind() == 1) {
        Navigation::UpdateSQL(
            QStringLiteral("DELETE FROM tbStratDelProt WHERE LastChange < sysdate - 30"));
        return;
    }
    // DateAdd becomes the database's own date arithmetic on its current
    // time (an interval on the server, datetime() on the file database).
    Navigation::UpdateSQL(
        QStringLiteral("DELETE FROM tbStratDelProt WHERE LastChange < DateAdd('d', -30, Now())"));
}

} // namespace Module1
