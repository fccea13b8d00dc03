#pragma once
// What `tanker` does with its command line; main() only forwards to it so that
// tests can run the whole program in-process.

#include <memory>
#include <string>
#include <vector>

#include "platform/application.h"

namespace tanker::app {

// Returns the process exit code: 0 after a clean run, 2 for a bad command line, 1 for bad data.
int runGame(const std::vector<std::string>& args);

// Who opens the store and web links: the desktop's browser for a game in a window, a recorder for a
// headless run (tests, the bot), which must never start a browser.
std::shared_ptr<platform::UrlOpener> urlOpenerFor(bool window);

}  // namespace tanker::app
