#pragma once

#include "testsupport/TestDb.h"

#include "core/Module1_state.h"
#include "core/TextLiterals.h"
#include "core/db/mDBHelper_binary.h"

#include <QDir>

// A database test with a source archive (archiv/), a picture folder (fotos/)
// and an import folder (import/) in its data folder; the archive is the
// program's for the test, and server copies are kept while serverCopies()
// says so.
class ArchiveDbTest : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        if (IsSkipped())
            return;
        m_oldArchive = Module1::quellenarchivPath;
        for (const char *d : {"import", "archiv", "fotos", "plaene"})
            QDir(dataDir()).mkpath(u(d));
        Module1::quellenarchivPath = archive();
        mDBHelper::setKeepsServerCopiesForTests(serverCopies());
    }
    void TearDown() override
    {
        mDBHelper::setKeepsServerCopiesForTests(false);
        Module1::quellenarchivPath = m_oldArchive;
        FullSchemaDbTest::TearDown();
    }
    virtual bool serverCopies() const { return false; }
    QString folder() const { return dataPath(u("import/")); }
    QString archive() const { return dataPath(u("archiv/")); }
    QString fotos() const { return dataPath(u("fotos/")); }
    QString plaene() const { return dataPath(u("plaene/")); }

private:
    QString m_oldArchive;
};
