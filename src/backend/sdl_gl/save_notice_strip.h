#pragma once
// The store's notices for the player on screen: each new one is shown once, as
// a strip across the top of the screen over everything else, for a few seconds
// of real time; a newer notice takes the strip over at once.

#include <imgui.h>

#include <cstddef>
#include <optional>
#include <vector>

#include "backend/sdl_gl/font_set.h"
#include "platform/save_notice.h"
#include "platform/ui/canvas_viewport.h"
#include "platform/ui/rect.h"

namespace platform::sdl_gl {

class SaveNoticeStrip {
public:
    static constexpr double kShownSeconds = 8.0;
    static constexpr Rect kStrip{160.0f, 24.0f, 1600.0f, 96.0f};  // canvas pixels

    // Takes up notices raised since the last call and lets `realSeconds` pass.
    void update(const std::vector<SaveNotice>& notices, double realSeconds);
    // The notice on screen now, if any.
    const SaveNotice* showing() const { return current_ ? &*current_ : nullptr; }
    void draw(ImDrawList& list, const FontSet& fonts, const CanvasViewport& view) const;

private:
    std::size_t seen_ = 0;
    std::optional<SaveNotice> current_;
    double left_ = 0.0;
};

}  // namespace platform::sdl_gl
