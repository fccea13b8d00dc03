// A program that does nothing but commit, for scripts/kill_harness.sh to kill
// at each system call of a commit.
//   store_commit_probe DIR N   opens the store in DIR and flushes N times; each flush raises
//                              "counter" by one, sets every key "k0".."k63" to it and "half"
//                              to half of it, and prints "flushed C" once flush() returned true
//   store_commit_probe DIR     opens the store and prints "counter C" when every key agrees
// Whatever the store tells the player goes to stderr; any of it, or keys that disagree,
// make the exit code non-zero.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/log.h"
#include "platform/settings_store.h"

namespace {

constexpr int kKeys = 64;

// Straight to the file descriptor: what is printed has happened, even if a kill follows.
void say(const std::string& line) {
    const std::string text = line + "\n";
    if (write(STDOUT_FILENO, text.data(), text.size()) != static_cast<ssize_t>(text.size())) std::_Exit(4);
}

bool agrees(const platform::SettingsStore& store, int counter) {
    for (int k = 0; k < kKeys; ++k) {
        if (store.getInt("k" + std::to_string(k), -1) != counter) return false;
    }
    return store.getFloat("half", -1.0f) == static_cast<float>(counter) / 2.0f;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: store_commit_probe DIR [FLUSHES]\n");
        return 2;
    }
    platform::Log log;
    platform::SettingsStore store(log, argv[1]);
    bool heard = false;
    store.setNoticeListener([&heard](const platform::SaveNotice& n) {
        std::fprintf(stderr, "store_commit_probe: %s\n", n.text.c_str());
        heard = true;
    });
    int counter = store.getInt("counter", 0);
    if (counter != 0 && !agrees(store, counter)) {
        std::fprintf(stderr, "store_commit_probe: the keys do not agree with counter %d\n", counter);
        return 1;
    }
    if (argc == 2) {
        say("counter " + std::to_string(counter));
        return heard ? 1 : 0;
    }
    const int flushes = std::atoi(argv[2]);
    for (int i = 0; i < flushes; ++i) {
        ++counter;
        store.setInt("counter", counter);
        for (int k = 0; k < kKeys; ++k) store.setInt("k" + std::to_string(k), counter);
        store.setFloat("half", static_cast<float>(counter) / 2.0f);
        if (!store.flush()) return 1;
        say("flushed " + std::to_string(counter));
    }
    return heard ? 1 : 0;
}
