#pragma once

#include "findspots/FindSpotsWindows.h"
#include "findspots/frmFndStelle.h"

#include "core/Module1_cmdline.h"
#include "core/Navigation_values.h"
#include "testsupport/RecordWindowTest.h"

// A test of the find-spot windows: the find-spot variant of the program,
// user 1 with the find-spot right (21), the find-spot windows with the
// opener.
class FindSpotWindowTest : public RecordWindowTest
{
protected:
    void SetUp() override
    {
        RecordWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Module1::setIsFndStMode(true);
        rights(1, {21});
        FindSpots::registerWindows();
    }
    void TearDown() override
    {
        Module1::setIsFndStMode(false);
        RecordWindowTest::TearDown();
    }
    // The find-spot window opened with current as the current find spot.
    frmFndStelle *openFindSpot(qint32 current)
    {
        Navigation::setAktFndStID(current);
        auto *w = qobject_cast<frmFndStelle *>(openDocument(8));
        EXPECT_NE(w, nullptr);
        return w;
    }
};
