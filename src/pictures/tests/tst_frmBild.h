#pragma once

#include "testsupport/RecordWindowTest.h"

#include "TestPictures.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core_ui/ImageView.h"
#include "core_ui/Navigation_status.h"
#include "pictures/PicturesWindows.h"
#include "pictures/frmBild.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>

// The picture viewer on a database: excavations 1 and 2, a find spot 5, a
// source archive (archiv/) and a picture folder (fotos/); the viewer opened
// through the window opener as document 2.
class ViewerDbTest : public RecordWindowTest
{
protected:
    void SetUp() override
    {
        RecordWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_oldArchive = Module1::quellenarchivPath;
        QDir(dataDir()).mkpath(u("fotos"));
        QDir(dataDir()).mkpath(u("archiv"));
        Module1::quellenarchivPath = dataPath(u("archiv/"));
        execRaw(
            u("INSERT INTO tbAusgrab (AsgID, AsgKNr, AsgTxt) VALUES (1, 'FhK12', 'Fennhafen')"));
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgKNr, AsgTxt) VALUES (2, 'Ws3', 'Westsiel')"));
        Pictures::registerWindows();
        Navigation::setAskQuellPathFix(false);
    }
    void TearDown() override
    {
        Module1::quellenarchivPath = m_oldArchive;
        Navigation::setShowFileName(QString());
        RecordWindowTest::TearDown();
    }
    QString fotos() const { return dataPath(u("fotos/")); }

    // A source of excavation asg (0: of find spot fndSt) stored in fotos/,
    // sorted by its number; calib "NULL" or a number as SQL text.
    void addSource(int id, const QString &name, int asg, const char *calib = "NULL", int fndSt = 0)
    {
        execRaw(QStringLiteral("INSERT INTO tbQuelle (QuelleID, BezName, Laufwerk, Pfad, Name, "
                               "AsgNr, IsFndSt, FndStID, QuellCalib, Sort1, Sort2, Sort3) "
                               "VALUES (%1, '%1', '', '%2', '%3', %4, %5, %6, %7, %1, ' ', 0)")
                    .arg(id)
                    .arg(fotos(), name)
                    .arg(asg)
                    .arg(fndSt ? 1 : 0)
                    .arg(fndSt)
                    .arg(QLatin1String(calib)));
    }
    // The picture file of a source, w x h pixels.
    void addPicture(const QString &name, int w = 64, int h = 48)
    {
        TestPictures::write(fotos() + name, w, h);
    }
    frmBild *openViewer()
    {
        auto *w = qobject_cast<frmBild *>(openDocument(2));
        EXPECT_NE(w, nullptr);
        return w;
    }
    // The ids of the viewer's list in its order.
    static QList<int> listed(frmBild *w)
    {
        QList<int> ids;
        if (!w->rsBilder.isOpen())
            return ids;
        Recordset rs = w->rsBilder.clone();
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext())
            ids << rs.field(QStringLiteral("QuelleID")).toLong();
        return ids;
    }
    QString m_oldArchive;
};
