#pragma once

namespace zerav {

// The desktop's answer to the game's purchases of real money. There is no store behind the
// desktop: every request is answered "not bought" with HostBridge::kNoStoreMessage, unless the
// settings file turns on the test store ("store.test": true), which sells every product
// without payment. The setting is read at each request.
void installDesktopStore();

} // namespace zerav
