/*
 * Gives each humanoid bone the fixed object name under which an animator can look it up among the
 * descendants.
 */
#include "platform/animation/human_bone.h"

namespace platform {

// The returned view points at a string literal, so it stays valid for the whole run and the caller
// owns nothing. The names are matched against objects in the scene, so changing one here loses
// rigs that use the old name. Without a default case, compilers can warn when a new bone has no
// name.
std::string_view humanBoneName(HumanBone bone) {
    switch (bone) {
        case HumanBone::Hips:
            return "Hips";
        case HumanBone::Spine:
            return "Spine";
        case HumanBone::Chest:
            return "Chest";
        case HumanBone::Neck:
            return "Neck";
        case HumanBone::Head:
            return "Head";
        case HumanBone::LeftShoulder:
            return "LeftShoulder";
        case HumanBone::LeftUpperArm:
            return "LeftUpperArm";
        case HumanBone::LeftLowerArm:
            return "LeftLowerArm";
        case HumanBone::LeftHand:
            return "LeftHand";
        case HumanBone::RightShoulder:
            return "RightShoulder";
        case HumanBone::RightUpperArm:
            return "RightUpperArm";
        case HumanBone::RightLowerArm:
            return "RightLowerArm";
        case HumanBone::RightHand:
            return "RightHand";
        case HumanBone::LeftUpperLeg:
            return "LeftUpperLeg";
        case HumanBone::LeftLowerLeg:
            return "LeftLowerLeg";
        case HumanBone::LeftFoot:
            return "LeftFoot";
        case HumanBone::RightUpperLeg:
            return "RightUpperLeg";
        case HumanBone::RightLowerLeg:
            return "RightLowerLeg";
        case HumanBone::RightFoot:
            return "RightFoot";
    }
    // Reached only by a value cast from outside the enumerators.
    return "";
}

}  // namespace platform
