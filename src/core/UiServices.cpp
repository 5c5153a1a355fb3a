/*
 * Supplies an empty install step and a dialog query answering false.
 */
#include "UiServices.h"

namespace UiServices {

void install() {}

bool hadUnscriptedDialog()
{
    return false;
}

} // namespace UiServices
