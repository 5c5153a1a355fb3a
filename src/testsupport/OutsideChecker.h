#pragma once

// The outside programs that tests check the program's output with (xmllint,
// pdftotext, Debian's /usr/bin/python3, ...), and what a test does without
// one. Header only: the tests of the stand-alone libraries use it too,
// without the rest of the test support.

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <gtest/gtest.h>

// True in CI's runs (CI=true): there, what a developer machine may lack must
// be present, and a test that cannot run counts as failed.
inline bool ciRun()
{
    const QByteArray ci = qgetenv("CI").trimmed().toLower();
    return ci == "true" || ci == "1" || ci == "yes";
}

namespace OutsideCheckerDetail {
inline void missing(const QString &program)
{
    if (ciRun())
        GTEST_FAIL() << "CI=true and the checker " << program.toStdString()
                     << " is missing: tools/deps.sh installs it";
    GTEST_SKIP() << program.toStdString() << " is not installed";
}
} // namespace OutsideCheckerDetail

// The path of the checker (a name looked up on PATH, or an absolute path);
// "" when it is missing, after marking the test skipped, or failed in CI.
// The caller then returns.
inline QString outsideChecker(const QString &program)
{
    const QString path = QDir::isAbsolutePath(program)
                             ? (QFileInfo(program).isExecutable() ? program : QString())
                             : QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        OutsideCheckerDetail::missing(program);
    return path;
}

// What a checker (a path from outsideChecker) writes to its standard output
// for these arguments, as UTF-8; "" when it does not end within 30 s.
inline QString checkerOutput(const QString &path, const QStringList &arguments)
{
    QProcess p;
    p.start(path, arguments);
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}
