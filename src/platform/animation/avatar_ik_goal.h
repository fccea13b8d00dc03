#pragma once
// The ends of a humanoid's limbs that inverse kinematics can pull towards a point.

namespace platform {

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

}  // namespace platform
