#pragma once

#include "findspots/FindSpotsWindows.h"
#include "findspots/frmFndStelleZr.h"

#include "core/Module1_cmdline.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/mHelper.h"
#include "testsupport/RecordWindowTest.h"

#include <QPushButton>

// A test of the city find-spot register: the city variant, its captions,
// user 1 with the find-spot right (21), the find-spot windows with the
// opener and one cadastral district (7, "Sandfeld").
class CityRegisterTest : public RecordWindowTest
{
protected:
    void SetUp() override
    {
        RecordWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Module1::setIsZr(true);
        Module1::loadNameConvention();
        // The frame margin the program's start sets.
        mHelper::initFrameMargin();
        rights(1, {21});
        FindSpots::registerWindows();
        execRaw(u("INSERT INTO tbGemarkung (GemarkungID, GemarkNr, Gemarkung) VALUES "
                  "(7, '4567', 'Sandfeld')"));
    }
    void TearDown() override
    {
        Module1::setIsZr(false);
        RecordWindowTest::TearDown();
    }
    // Find spot 12, "FS 12", of the district "Sandfeld".
    void findSpot12()
    {
        execRaw(u("INSERT INTO tbFundstellen (FndStID, FndStNr, ObjZu1, GemarkNr) VALUES "
                  "(12, 'FS 12', 0, '4567')"));
    }
    // The register opened with current as the current find spot.
    frmFndStelleZr *open(qint32 current = 0)
    {
        Navigation::setAktFndStID(current);
        auto *w = qobject_cast<frmFndStelleZr *>(openDocument(8));
        EXPECT_NE(w, nullptr);
        return w;
    }
    // Starts a new record in the window (the add button).
    void startAdding(frmFndStelleZr *w)
    {
        w->findChild<QPushButton *>(QStringLiteral("btnAdd"))->click();
        flush();
        ASSERT_TRUE(w->UpdateModus);
    }
    // Closes the window; edits still shown are dropped at the question.
    void closeWindow(frmFndStelleZr *w)
    {
        if (w->dataChanged)
            script({u("msgbox: Nein")});
        w->parentWidget()->close();
        flush();
    }
};
