#pragma once
// The application around the game: opening addresses in the device's browser
// or store, and quitting.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Hands an address to whatever opens it. The address is always passed as one
// argument of its own, never through a shell, so nothing in it can become a command.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool open(const std::string& url) = 0;
};

// Starts the desktop's opener (xdg-open) with the address as its only argument. Its answer is waited for
// a moment at most: an opener still running then counts as started, and the game goes on.
class SystemUrlOpener : public UrlOpener {
public:
    static constexpr std::chrono::milliseconds kAnswerWait{1500};

    explicit SystemUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    bool open(const std::string& url) override;

private:
    std::string program_;
};

// Records addresses instead of opening them (headless runs and tests).
class RecordingUrlOpener : public UrlOpener {
public:
    bool open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

class Application {
public:
    Application();
    // Passes the address to the opener; false when it was refused (not http(s) or market) or failed.
    bool openUrl(const std::string& url);
    void setUrlOpener(std::shared_ptr<UrlOpener> opener) { opener_ = std::move(opener); }
    UrlOpener& urlOpener() { return *opener_; }

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    void clearQuit() { quitRequested_ = false; }

private:
    std::shared_ptr<UrlOpener> opener_;
    bool quitRequested_ = false;
};

}  // namespace platform
