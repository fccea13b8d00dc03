/*
 * Builds Bullet collision shapes from collider descriptions, with the object's scale worked into
 * the dimensions instead of being set on the shape. Boxes, spheres and capsules stand alone, while
 * a mesh shape reads from the vertex and index arrays, the mesh view and the seam map returned
 * beside it, so those have to outlive it. The seam map made during the build is what the contact
 * hook relies on later, when Bullet reports a new contact on a triangle.
 */
#include "platform/physics/shape_builder.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_convert.h"

namespace platform {

namespace {

// A squashed object still gets a shape the broadphase can handle.
constexpr float kMinExtent = 1e-4f;
constexpr float kDefaultMargin = 0.04f;

// Mirroring makes no difference to a box, sphere or capsule, so signs are dropped: (-2, 0, 1)
// becomes (2, 0.0001, 1).
Vec3 absScale(Vec3 s) {
    return {std::max(std::fabs(s.x), kMinExtent), std::max(std::fabs(s.y), kMinExtent),
            std::max(std::fabs(s.z), kMinExtent)};
}

float maxOf(float a, float b) {
    return a > b ? a : b;
}

}  // namespace

BuiltShape ShapeBuilder::build(const ColliderShape& desc, Vec3 scale) {
    BuiltShape out;
    const Vec3 s = absScale(scale);
    switch (desc.kind) {
        case ColliderShape::Kind::Box: {
            const Vec3 half = glm::max(desc.size * s * 0.5f, Vec3(kMinExtent));
            auto box = std::make_unique<btBoxShape>(bullet::toBt(half));
            // Bullet keeps the margin inside the box; a thin box needs a thinner one.
            const float smallest = std::min({half.x, half.y, half.z});
            // A box 0.02 thick has a half extent of 0.01 there, so its margin becomes 0.005; once
            // the smallest half extent reaches 0.08 the full 0.04 applies.
            box->setMargin(std::min(kDefaultMargin, smallest * 0.5f));
            // Faces let a box settle flat on mesh triangles instead of landing on one corner point.
            box->initializePolyhedralFeatures();
            out.shape = std::move(box);
            break;
        }
        case ColliderShape::Kind::Sphere: {
            const float r = std::max(desc.radius * std::max({s.x, s.y, s.z}), kMinExtent);
            out.shape = std::make_unique<btSphereShape>(r);
            break;
        }
        case ColliderShape::Kind::Capsule: {
            // An axis outside 0..2 would index past the scale vector below.
            const int axis = std::clamp(desc.axis, 0, 2);
            const float along = s[axis];
            // The cross-section has to stay round, so the larger of the two side scales widens it
            // both ways.
            const float across = maxOf(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            // At scale 1, height 2 and radius 0.5 give r = 0.5 and h = 1; a height below the
            // diameter gives h = 0, which is a ball.
            const float r = std::max(desc.radius * across, kMinExtent);
            // Bullet's height is between the cap centres.
            const float h = std::max(desc.height * along - 2.0f * r, 0.0f);
            if (axis == 0) {
                out.shape = std::make_unique<btCapsuleShapeX>(r, h);
            } else if (axis == 2) {
                out.shape = std::make_unique<btCapsuleShapeZ>(r, h);
            } else {
                out.shape = std::make_unique<btCapsuleShape>(r, h);
            }
            break;
        }
        case ColliderShape::Kind::Mesh: {
            if (!desc.vertices || !desc.indices || desc.indices->size() < 3) break;
            out.vertices.reserve(desc.vertices->size());
            // Uses the signed scale, not `s`, so a mirrored object gets mirrored vertices.
            for (const Vec3& v : *desc.vertices) out.vertices.push_back(bullet::toBt(v * scale));
            out.indices.assign(desc.indices->begin(), desc.indices->end());
            btIndexedMesh part;
            // Integer division drops an incomplete last triangle: 7 indices make 2 triangles.
            part.m_numTriangles = static_cast<int>(out.indices.size() / 3);
            // Bullet keeps these addresses and does not copy the data, so both vectors must be
            // filled before this point and not resized afterwards. Moving the BuiltShape is fine,
            // since a moved vector keeps its buffer.
            part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(out.indices.data());
            part.m_triangleIndexStride = 3 * sizeof(int);
            part.m_numVertices = static_cast<int>(out.vertices.size());
            part.m_vertexBase = reinterpret_cast<const unsigned char*>(out.vertices.data());
            part.m_vertexStride = sizeof(btVector3);
            part.m_indexType = PHY_INTEGER;
#ifdef BT_USE_DOUBLE_PRECISION
            part.m_vertexType = PHY_DOUBLE;
#else
            part.m_vertexType = PHY_FLOAT;
#endif
            out.mesh = std::make_unique<btTriangleIndexVertexArray>();
            out.mesh->addIndexedMesh(part, PHY_INTEGER);
            auto mesh = std::make_unique<btBvhTriangleMeshShape>(out.mesh.get(), true);
            out.seams = std::make_unique<btTriangleInfoMap>();
            // Also attaches the map to the shape, which is where the contact adjustment looks it
            // up.
            btGenerateInternalEdgeInfo(mesh.get(), out.seams.get());
            out.shape = std::move(mesh);
            break;
        }
    }
    return out;
}

bool ShapeBuilder::smoothSeams(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int part0, int index0,
                               const btCollisionObjectWrapper* w1, int part1, int index1) {
    // Against a mesh the convex side comes first; the other order is handled alike for safety.
    if (w1->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE) {
        // Bullet expects the triangle's side first, with the part and index that belong to it, and
        // corrects the contact in place.
        btAdjustInternalEdgeContacts(cp, w1, w0, part1, index1);
    } else if (w0->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE) {
        btAdjustInternalEdgeContacts(cp, w0, w1, part0, index0);
    }
    return true;
}

}  // namespace platform
