#pragma once
// A sprite is named by a string; the window backend decides what each name looks like.

#include <string>

namespace platform {

using Sprite = std::string;

}  // namespace platform
