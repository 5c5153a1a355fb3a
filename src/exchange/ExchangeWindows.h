#pragma once

// The windows of the exchange folder, registered with the window opener by
// their class names.
namespace Exchange {

void registerWindows();

} // namespace Exchange
