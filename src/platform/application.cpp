#include "platform/application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>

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
    // The opener detaches by itself; reap it so no zombie is left behind.
    int status = 0;
    pid_t reaped = 0;
    do {
        reaped = waitpid(pid, &status, 0);
    } while (reaped == -1 && errno == EINTR);
    // A wait that failed says nothing about the opener: not a success.
    if (reaped != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

Application::Application() : opener_(std::make_shared<RecordingUrlOpener>()) {}

bool Application::openUrl(const std::string& url) {
    if (!isOpenableAddress(url)) return false;
    return opener_->open(url);
}

}  // namespace platform
