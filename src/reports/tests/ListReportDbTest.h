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
#include "testsupport/TestDb.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QWidget>

#include <memory>

// The rows of a "|" list as Python's csv module reads them, in the file's
// code page; empty when python3 is missing (the test is then skipped).
inline QList<QStringList> csvRows(const QString &path, const char *encoding)
{
    const QString python = outsideChecker(u("python3"));
    if (python.isEmpty())
        return {};
    const QString out = checkerOutput(
        python, {u("-c"),
                 u("import csv,json,sys\n"
                   "with open(sys.argv[1], newline='', encoding=sys.argv[2]) as f:\n"
                   "    print(json.dumps(list(csv.reader(f, delimiter='|'))))\n"),
                 path, QString::fromLatin1(encoding)});
    QList<QStringList> rows;
    for (const QJsonValue &r : QJsonDocument::fromJson(out.toUtf8()).array()) {
        QStringList cells;
        for (const QJsonValue &c : r.toArray())
            cells << c.toString();
        rows << cells;
    }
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
        m_oldDataHome = qgetenv("XDG_DATA_HOME");
        m_oldHome = qgetenv("HOME");
        QDir(dataDir()).mkpath(u("home/share"));
        qputenv("HOME", QFile::encodeName(dataPath(u("home"))));
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataPath(u("home/share"))));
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
        qputenv("HOME", m_oldHome);
        if (m_oldDataHome.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_oldDataHome);
        FullSchemaDbTest::TearDown();
    }
    QString out(const QString &name) const { return dataPath(u("out/")) + name; }
    // The written file equals the golden one of that name (the test data's
    // "golden" folder).
    static QString goldenPath(const QString &name)
    {
        return u(SEDIMO_TEST_DATA) + u("/golden/") + name;
    }
    // SEDIMO_UPDATE_GOLDEN=1 on the file database rewrites the golden file.
    void expectGolden(const QString &written, const QString &name)
    {
        const QByteArray bytes = readBytes(written);
        if (qEnvironmentVariableIntValue("SEDIMO_UPDATE_GOLDEN") == 1 && !isPostgres())
            writeBytes(goldenPath(name), bytes);
        const QByteArray golden = readBytes(goldenPath(name));
        ASSERT_FALSE(golden.isEmpty()) << name.toStdString();
        EXPECT_EQ(bytes, golden) << name.toStdString();
    }

    // The overview's text files of the excavation in the out folder.
    void writeOverviewLists(qint32 asgId)
    {
        script({u("folder: ") + dataPath(u("out")), u("msgbox: OK")});
        mExportDB::overviewToList(asgId);
    }
    QStringList outFiles() const { return QDir(dataPath(u("out"))).entryList(QDir::Files); }
    // Every file moved into the test's trash (under its home folder).
    QStringList trashed() const
    {
        QStringList files;
        QDirIterator it(dataPath(u("home")), QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            if (f.contains(u("/files/")))
                files << QFileInfo(f).fileName();
        }
        return files;
    }

    std::unique_ptr<QWidget> m_main;
    QByteArray m_oldDataHome, m_oldHome;
};
