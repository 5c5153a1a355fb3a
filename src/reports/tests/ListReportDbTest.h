#pragma once

// What the tests of the list reports share: the rows of a "|" list as an
// outside reader sees them, and a database fixture whose trash, home and
// main window belong to the test.
#include "core/Module1_state.h"
#include "core/Navigation_progress.h"
#include "core/TextLiterals.h"
#include "reports/frmAusgabeStop.h"
#include "reports/mExportDB_overview.h"
#include "testsupport/OutsideChecker.h"
#include "testsupport/GoldenFile.h"
#include "testsupport/OwnTrash.h"
#include "testsupport/TestData.h"
#include "testsupport/TestDb.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QProcess>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

// The lines of a second-layout list, split at the CR LF that ends a line
// outside quotes (a quoted value may hold line breaks).
inline QStringList k4kLines(const QString &text)
{
    QStringList out;
    QString current;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (!quoted && c == QLatin1Char('\r') && i + 1 < text.size() &&
            text.at(i + 1) == QLatin1Char('\n')) {
            out << current;
            current.clear();
            ++i;
            continue;
        }
        current += c;
    }
    EXPECT_TRUE(current.isEmpty()) << "no CR LF after the last line";
    return out;
}

// The rows of a "|" list as Python's csv module reads them, in the file's
// code page. Empty when python3 is missing (the test is then skipped, or
// failed under CI=true); a missing or empty file, or a file the reader finds
// no rows in, is a failure that names the file, so a list writer that writes
// nothing never passes as a skip.
inline QList<QStringList> csvRows(const QString &path, const char *encoding)
{
    const QString python = outsideChecker(u("python3"));
    if (python.isEmpty())
        return {};
    if (QFileInfo(path).size() == 0) {
        ADD_FAILURE() << "the list " << path.toStdString() << " is missing or empty";
        return {};
    }
    QProcess p;
    p.start(python, {u("-c"),
                     u("import csv,json,sys\n"
                       "with open(sys.argv[1], newline='', encoding=sys.argv[2]) as f:\n"
                       "    print(json.dumps(list(csv.reader(f, delimiter='|'))))\n"),
                     path, QString::fromLatin1(encoding)});
    const bool ended = p.waitForFinished(30000);
    QList<QStringList> rows;
    for (const QJsonValue &r : QJsonDocument::fromJson(p.readAllStandardOutput()).array()) {
        QStringList cells;
        for (const QJsonValue &c : r.toArray())
            cells << c.toString();
        rows << cells;
    }
    if (rows.isEmpty())
        ADD_FAILURE() << "python3's csv reader found no rows in " << path.toStdString()
                      << (ended ? "" : " (it did not end within 30 s)") << ": "
                      << p.readAllStandardError().toStdString();
    return rows;
}

// xmllint's answer to the XPath expression on the HTML page, trimmed; ""
// when xmllint is missing (the caller then skips its checks).
inline QString pageXPath(const QString &path, const QString &expr)
{
    const QString xmllint = outsideChecker(u("xmllint"));
    if (xmllint.isEmpty())
        return QString();
    return checkerOutput(xmllint, {u("--html"), u("--xpath"), expr, path}).trimmed();
}

class ListReportDbTest : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        if (IsSkipped())
            return;
        frmAusgabeStop::install();
        m_trash = std::make_unique<OwnTrash>(dataDir());
        QDir(dataDir()).mkpath(u("out"));
        m_main = std::make_unique<QWidget>();
        Module1::setMainWindow(m_main.get());
    }
    void TearDown() override
    {
        Navigation::hideProgress();
        Navigation::installProgressWindow({});
        Navigation::setStopAusgabe(false);
        Module1::setMainWindow(nullptr);
        m_main.reset();
        m_trash.reset();
        FullSchemaDbTest::TearDown();
    }
    QString out(const QString &name) const { return dataPath(u("out/")) + name; }
    // The written file equals the golden one of that name (the test data's
    // "golden" folder).
    static QString goldenPath(const QString &name)
    {
        return testDataPath() + u("/golden/") + name;
    }
    // SEDIMO_UPDATE_GOLDEN=1 on the file database rewrites the golden file.
    void expectGolden(const QString &written, const QString &name)
    {
        expectGoldenFile(readBytes(written), goldenPath(name), !isPostgres());
    }

    // The overview's text files of the excavation in the out folder.
    void writeOverviewLists(qint32 asgId)
    {
        script({u("folder: ") + dataPath(u("out")), u("msgbox: OK")});
        mExportDB::overviewToList(asgId);
    }
    QStringList outFiles() const { return QDir(dataPath(u("out"))).entryList(QDir::Files); }
    // Every file moved into the test's trash (under its home folder).
    QStringList trashed() const { return m_trash ? m_trash->names() : QStringList(); }

    std::unique_ptr<QWidget> m_main;
    std::unique_ptr<OwnTrash> m_trash;
};
