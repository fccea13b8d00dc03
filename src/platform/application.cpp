#include "platform/application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <thread>

extern char** environ;

namespace platform {

namespace {

// Only web and store addresses are ever handed on; a file path or an option-like
// string ("--foo") would make the opener do something else entirely.
bool isOpenableAddress(const std::string& url) {
    auto startsWith = [&](const char* p) { return url.rfind(p, 0) == 0; };
    if (!(startsWith("https://") || startsWith("http://") || startsWith("market://"))) return false;
    for (unsigned char c : url) {
        if (std::iscntrl(c) || c == ' ') return false;
    }
    return true;
}

}  // namespace

bool SystemUrlOpener::open(const std::string& url) {
    std::string prog = program_;
    std::string arg = url;
    char* argv[] = {prog.data(), arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    // An opener normally hands the address to the browser and ends at once, and its answer says whether
    // that worked. One that stays (a browser started in its place) must not hold the game up: after a
    // moment it is taken as started and reaped in the background, so no zombie is left behind.
    const auto giveUp = std::chrono::steady_clock::now() + kAnswerWait;
    int status = 0;
    for (;;) {
        const pid_t reaped = waitpid(pid, &status, WNOHANG);
        if (reaped == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        // A wait that failed says nothing about the opener: not a success.
        if (reaped == -1 && errno != EINTR) return false;
        if (std::chrono::steady_clock::now() >= giveUp) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::thread([pid] {
        int ignored = 0;
        while (waitpid(pid, &ignored, 0) == -1 && errno == EINTR) {
        }
    }).detach();
    return true;
}

Application::Application() : opener_(std::make_shared<RecordingUrlOpener>()) {}

bool Application::openUrl(const std::string& url) {
    if (!isOpenableAddress(url)) return false;
    return opener_->open(url);
}

}  // namespace platform
