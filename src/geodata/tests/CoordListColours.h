#pragma once

#include "core/Module1_state.h"

// The kinds' colours of the coordinate-list import, as the start-up reads
// them from the settings.
inline void setCoordListColours()
{
    Module1::setColorAsgPoly(11);
    Module1::setColorAsgPoint(12);
    Module1::setColorSchnittPoly(13);
    Module1::setColorPlanumPoly(14);
    Module1::setColorBfnPoly(15);
    Module1::setColorBfnPoint(16);
    Module1::setColorFndPoint(17);
    Module1::setColorEFndPoint(18);
}
