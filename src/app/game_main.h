#pragma once
// What `tanker` does with its command line; main() only forwards to it so that
// tests can run the whole program in-process.

#include <string>
#include <vector>

namespace tanker::app {

// Returns the process exit code: 0 after a clean run, 2 for a bad command line, 1 for bad data.
int runGame(const std::vector<std::string>& args);

}  // namespace tanker::app
