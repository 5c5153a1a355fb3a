#pragma once

// A printer page with fixed metrics (2 mm a character, 4 mm a line) that
// records what a layout draws on it, in millimetres, and finds the texts
// drawn.
#include "reports/RecordingSurface.h"
#include "testsupport/FixedMetricsSurface.h"

#include <gtest/gtest.h>

struct RecordedPage
{
    using Op = RecordingSurface::Op;
    FixedMetricsSurface device{200, 287, true};
    RecordingSurface s{device};
    RecordedPage() { s.setScaleMode(PrintSurface::Millimetres); }
    QList<Op> all(const QString &t) const
    {
        QList<Op> out;
        for (const Op &op : s.texts())
            if (op.text == t)
                out.append(op);
        return out;
    }
    // The first drawing of the text; a failure when it was not drawn.
    Op text(const QString &t) const
    {
        const QList<Op> found = all(t);
        if (found.isEmpty()) {
            ADD_FAILURE() << "not drawn: " << t.toStdString();
            return {};
        }
        return found.first();
    }
    bool drawn(const QString &t) const { return !all(t).isEmpty(); }
    // Position among the texts drawn; -1 when not drawn.
    int index(const QString &t) const
    {
        const QList<Op> texts = s.texts();
        for (int i = 0; i < texts.size(); ++i)
            if (texts[i].text == t)
                return i;
        return -1;
    }
};
