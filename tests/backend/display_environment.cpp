// Keeps SDL's video open for the whole test run. Each test opens and closes its
// own window; without this the display connection would close between tests,
// and Xvfb, which resets when its last client leaves, may refuse the next one.

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

class DisplayEnvironment : public ::testing::Environment {
public:
    void SetUp() override { open_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0; }
    void TearDown() override {
        if (open_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

private:
    bool open_ = false;
};

[[maybe_unused]] ::testing::Environment* const kDisplay =
    ::testing::AddGlobalTestEnvironment(new DisplayEnvironment);

}  // namespace
