#pragma once

// The source window's file commands on both database kinds: the fixture of
// the source-window tests with a source archive and an intake folder
// ("Quellen" in the data folder) of the test's own, and helpers to register
// a file as a new source.
#include "tst_frmQuelle.h"

#include "core/mHelper.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>

class SourceFilesTest : public SourceWindowTest
{
protected:
    void SetUp() override
    {
        SourceWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_oldArchive = Module1::quellenarchivPath;
        QDir(dataDir()).mkpath(u("archiv"));
        QDir(dataDir()).mkpath(u("Quellen"));
        QDir(dataDir()).mkpath(u("anderswo"));
        Module1::quellenarchivPath = archive();
    }
    void TearDown() override
    {
        Module1::quellenarchivPath = m_oldArchive;
        SourceWindowTest::TearDown();
    }
    QString archive() const { return QDir(dataDir()).canonicalPath() + u("/archiv/"); }
    static QString intake() { return mHelper::dataFolderBs() + u("Quellen/"); }
    QString elsewhere() const { return QDir(dataDir()).canonicalPath() + u("/anderswo/"); }
    static void touch(const QString &path, const QByteArray &bytes = "x")
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(bytes);
    }
    // The take-over entry "Zuordnungen" of the main window's menu.
    void tickLinks(bool on)
    {
        auto *a = main->findChild<QAction *>(u("mnuWerteQuellZuordnungen"));
        if (!a)
            a = mainEntry("mnuWerteQuellZuordnungen");
        a->setCheckable(true);
        a->setChecked(on);
    }
    // Starts a new source with the file answer (empty: the dialog
    // cancelled).
    void startNew(frmQuelle *w, const QString &file, const QStringList &more = {})
    {
        scriptNewFile(file, more);
        click(w, "btnAdd");
    }
    // The id of the source the window's last OK stored.
    static qint32 newId(const frmQuelle *w) { return Module1::nzLong(w->addedId); }
    int auditRows(const char *vorgang, qint32 id)
    {
        return count(u("SELECT COUNT(*) FROM tbProtokoll WHERE ProtTable = 'tbQuelle' AND "
                       "Vorgang = '%1' AND ID = %2")
                         .arg(u(vorgang))
                         .arg(id));
    }
    QString m_oldArchive;
};
