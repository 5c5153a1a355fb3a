#pragma once

#include "core/Navigation_progress.h"

#include <QString>
#include <QStringList>

#include <functional>

// The service of a stand-in window: loading it sets *loaded, unloading
// clears it and then runs onUnload.
inline ProgressWindowService standInProgressService(ProgressWindow *window, bool *loaded,
                                                    std::function<void()> onUnload = {})
{
    ProgressWindowService s;
    s.load = [window, loaded]() -> ProgressWindow * {
        *loaded = true;
        return window;
    };
    s.loaded = [window, loaded]() -> ProgressWindow * { return *loaded ? window : nullptr; };
    s.unload = [loaded, onUnload = std::move(onUnload)] {
        *loaded = false;
        if (onUnload)
            onUnload();
    };
    return s;
}

// The progress window as the runs drive it: its form, its texts, and a stop
// pressed when the bar reaches a given item.
class ProgressStandIn : public ProgressWindow
{
public:
    QString form;
    QStringList labels;
    int stopAt = 0;
    bool loaded = false;

    void showAusgabe() override { show(QStringLiteral("Ausgabe")); }
    void showAsgDelete(int) override { show(QStringLiteral("Löschen")); }
    void showQuellenImportStopp() override { show(QStringLiteral("Quellenimport")); }
    void showCreateThumb() override { show(QStringLiteral("Thumbnails erstellen")); }
    int maximum() const override { return m_max; }
    void setMaximum(int m) override { m_max = m; }
    int value() const override { return m_value; }
    void setBarValue(int v) override { m_value = v; }
    void setMax(int count) override { m_count = count; }
    int setValue(int v) override
    {
        m_value = v;
        if (stopAt > 0 && v == stopAt) {
            // The stop button: the flag, and the window goes.
            Navigation::setStopAusgabe(true);
            loaded = false;
        }
        return m_count;
    }
    void setLabelText(const QString &text) override { labels << text; }
    void repaintNow() override {}

    ProgressWindowService service() { return standInProgressService(this, &loaded); }

private:
    void show(const QString &f)
    {
        form = f;
        loaded = true;
    }
    int m_max = 0, m_value = 0, m_count = 0;
};
