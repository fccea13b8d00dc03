#pragma once
// Turns a collider's description into a Bullet shape at a given scale.
// Platform sources only.

#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <btBulletCollisionCommon.h>

#include <memory>
#include <vector>

#include "platform/physics/collider_shape.h"

namespace platform {

// A shape and whatever it reads from (a mesh's vertex and index arrays).
struct BuiltShape {
    std::vector<btVector3> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    // Lets contacts slide over the seams between a mesh's triangles instead of catching on them.
    std::unique_ptr<btTriangleInfoMap> seams;
    // Last, so that it goes first.
    std::unique_ptr<btCollisionShape> shape;
};

class ShapeBuilder {
public:
    // Null shape for a mesh without triangles. `scale` is the object's scale in the world.
    static BuiltShape build(const ColliderShape& desc, Vec3 scale);
    // The centre offset of a shape, scaled as its object is.
    static Vec3 scaledCenter(const ColliderShape& desc, Vec3 scale) { return desc.center * scale; }
    // Collision flags a collision object of this shape needs (seam smoothing for meshes).
    static int collisionFlags(const BuiltShape& built) {
        return built.seams ? btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK : 0;
    }
    // Bullet's global hook for new contacts; the world installs it.
    static bool smoothSeams(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int part0, int index0,
                            const btCollisionObjectWrapper* w1, int part1, int index1);
};

}  // namespace platform
