#pragma once
// The screen the game draws on, in pixels, and what the device is asked to do with it.

namespace platform {

enum class ScreenOrientation { Portrait, LandscapeLeft, LandscapeRight, AutoRotation };

// Sleep time-out values: the device never dims, or follows its own setting.
namespace sleep_timeout {
inline constexpr int kNeverSleep = -1;
inline constexpr int kSystemSetting = -2;
}  // namespace sleep_timeout

class Screen {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    void setSize(int width, int height) {
        width_ = width > 0 ? width : 1;
        height_ = height > 0 ? height : 1;
    }
    ScreenOrientation orientation() const { return orientation_; }
    void setOrientation(ScreenOrientation o) { orientation_ = o; }
    int sleepTimeout() const { return sleepTimeout_; }
    void setSleepTimeout(int value) { sleepTimeout_ = value; }

private:
    int width_ = 1920;
    int height_ = 1080;
    ScreenOrientation orientation_ = ScreenOrientation::AutoRotation;
    int sleepTimeout_ = sleep_timeout::kSystemSetting;
};

}  // namespace platform
