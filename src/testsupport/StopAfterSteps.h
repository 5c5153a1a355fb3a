#pragma once

#include "ProgressStandIn.h"
#include "core/Navigation_progress.h"

// A progress window that sets the stop flag at its n-th repaint or when a
// run reports record n, as a user pressing "Ausgabe stoppen" while that step
// shows; it counts how often it was shown.
class StopAfterSteps : public ProgressWindow
{
public:
    void showAusgabe() override { ++shows; }
    void showAsgDelete(int) override {}
    int maximum() const override { return m_max; }
    void setMaximum(int maximum) override { m_max = maximum; }
    int value() const override { return m_value; }
    void setBarValue(int value) override { m_value = value; }
    void setMax(int) override {}
    // The record a run reports through its "Value" step; reaching
    // stopAtValue presses stop while that record shows.
    int setValue(int value) override
    {
        shownValue = value;
        if (value == stopAtValue)
            Navigation::setStopAusgabe(true);
        return 0;
    }
    void setLabelText(const QString &) override {}
    void repaintNow() override
    {
        if (++steps == stopAt)
            Navigation::setStopAusgabe(true);
    }
    ProgressWindowService service() { return standInProgressService(this, &loaded); }
    int shows = 0;
    int steps = 0;
    int stopAt = -1;
    int stopAtValue = -1;
    int shownValue = 0;
    bool loaded = false;
    int m_max = 0;
    int m_value = 0;
};
