#include "modShellAndWait.h"

#include "DialogService.h"
#include "SedimoError.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstring>

namespace modShellAndWait {
namespace {

QString displayCommand(const QString &program, const QStringList &arguments)
{
    QStringList parts{program};
    parts += arguments;
    return parts.join(QLatin1Char(' '));
}

} // namespace

bool shellAndWaitSimple(const QString &program, const QStringList &arguments)
{
    if (program.trimmed().isEmpty()) {
        DialogService::msgBox(
            QStringLiteral("The command line to F_7_AB_1_ShellAndWaitSimple is blank."));
        return false;
    }
    QProcess proc;
    proc.setProgram(program);
    proc.setArguments(arguments);
    proc.setProcessChannelMode(QProcess::ForwardedChannels);
    proc.start();
    if (!proc.waitForStarted(-1) || proc.processId() == 0) {
        const SedimoError e = SedimoError::fileNotFound(program);
        DialogService::msgBox(QStringLiteral("An error occurred with the Shell command: \r\n\"")
                              + displayCommand(program, arguments) + QStringLiteral("\"\r\nError: ")
                              + QString::number(e.number()) + QStringLiteral("\r\n")
                              + e.description() + QStringLiteral(" (") + proc.errorString()
                              + QLatin1Char(')'));
        return false;
    }
    // The process has ended when the wait says so or when it is no longer
    // running (it may end between two waits).
    while (!proc.waitForFinished(500) && proc.state() != QProcess::NotRunning)
        QCoreApplication::processEvents();
    return true;
}

bool shellAndWaitSimple(const QString &commandLine)
{
    if (commandLine.trimmed().isEmpty())
        return shellAndWaitSimple(QString(), {});
    QStringList parts = QProcess::splitCommand(commandLine);
    const QString program = parts.isEmpty() ? QString() : parts.takeFirst();
    return shellAndWaitSimple(program, parts);
}

QString systemErrorText(int errorNumber)
{
    if (errorNumber == 0)
        return QString();
    // strerrordesc_np answers nothing for an unknown number, where strerror
    // would make up "Unknown error n".
    if (const char *text = strerrordesc_np(errorNumber))
        return QString::fromLocal8Bit(text);
    return QStringLiteral("NO ERROR DESCRIPTION AVAILABLE");
}

} // namespace modShellAndWait
