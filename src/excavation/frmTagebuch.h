#pragma once

#include <QtGlobal>

// The excavation diary as other windows reach it.
class frmTagebuch
{
public:
    // Opens the diary window (document 29) on the entry id; the opener
    // answers while the diary window is not part of the build.
    static void geheZu(qint32 id);
};
