/*
 * Swaps the first material while later slots keep theirs; nullptr also fills a slot.
 */
#include "platform/render/renderer.h"

namespace platform {

void Renderer::setSharedMaterial(MaterialPtr material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
    } else {
        materials_.front() = std::move(material);
    }
}

}  // namespace platform
