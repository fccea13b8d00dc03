/*
 * Writes a fixed log line from the enable and disable callbacks.
 */
#include "game/diagnostics/my_test.h"

#include "platform/log.h"

namespace tanker {

void MyTest::onEnable() {
    log().info("Screen Enabled");
}

void MyTest::onDisable() {
    log().info("Screen Disabled");
}

}  // namespace tanker
