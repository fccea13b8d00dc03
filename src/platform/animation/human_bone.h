#pragma once
// The bones of a humanoid rig. An Animator finds each one as a descendant
// object named after it ("RightLowerArm"), unless told otherwise.

#include <string_view>

namespace platform {

enum class HumanBone {
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    LeftShoulder,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightShoulder,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
};

// The conventional object name of a bone.
std::string_view humanBoneName(HumanBone bone);

}  // namespace platform
