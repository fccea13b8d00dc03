/*
 * Creates child objects in the parent's scene and gives them a look, a collider or just a pose.
 * Drawn shapes all go through addShape, which takes its material from a cache keyed by look; a
 * solid box is such a shape with a collider added. Trigger boxes and placed objects get no
 * renderer, so they stay invisible.
 */
#include "scenes/scene_shapes.h"

#include <map>
#include <tuple>

#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene.h"

namespace tanker {

platform::MaterialPtr sharedMaterial(const platform::Colour& colour, platform::SurfaceKind surface,
                                     float emission) {
    using Key = std::tuple<float, float, float, float, platform::SurfaceKind, float>;
    // Lives until the program ends, so a change made through a returned pointer shows on every
    // shape of that look, in later scenes too.
    static std::map<Key, platform::MaterialPtr> materials;
    // Floats are compared exactly: reds of 0.5 and 0.501 give two materials. Any new material
    // property that varies must join the key, or the first caller's value would serve everyone.
    const Key key{colour.x, colour.y, colour.z, colour.w, surface, emission};
    auto it = materials.find(key);
    if (it == materials.end()) {
        platform::MaterialPtr material = platform::Material::create("flat", colour);
        material->surface = surface;
        material->emission = emission;
        it = materials.emplace(key, std::move(material)).first;
    }
    return it->second;
}

platform::GameObject& addShape(platform::GameObject& parent, const ShapeSpec& spec) {
    platform::GameObject& o = parent.scene().createObject(spec.name, &parent);
    o.transform().setLocalPosition(spec.position);
    o.transform().setLocalEulerAngles(spec.euler);
    o.addComponent<platform::MeshRenderer>(spec.mesh, std::vector<platform::MaterialPtr>{sharedMaterial(
                                                          spec.colour, spec.surface, spec.emission)});
    return o;
}

platform::GameObject& addSolidBox(platform::GameObject& parent, const std::string& name, platform::Vec3 size,
                                  platform::Vec3 position, const platform::Colour& colour) {
    platform::GameObject& o = addShape(parent, {name, platform::Mesh::box(size), colour, position, {}});
    // Same size as the mesh, so what is seen and what is hit coincide.
    o.addComponent<platform::BoxCollider>().setSize(size);
    return o;
}

platform::GameObject& addTriggerBox(platform::GameObject& parent, const std::string& name,
                                    platform::Vec3 size, platform::Vec3 position) {
    platform::GameObject& o = parent.scene().createObject(name, &parent);
    o.transform().setLocalPosition(position);
    auto& box = o.addComponent<platform::BoxCollider>();
    box.setSize(size);
    box.setTrigger(true);
    return o;
}

platform::Colour colourOf(platform::Vec3 rgb) {
    return platform::Colour{rgb.x, rgb.y, rgb.z, 1.0f};
}

platform::GameObject& placed(platform::GameObject& parent, const std::string& name, platform::Vec3 position,
                             float heading) {
    auto& o = parent.scene().createObject(name, &parent);
    // World space, unlike the local positions above: under an unrotated, unscaled parent at x =
    // 10, a position of x = 12 ends up 2 from the parent.
    o.transform().setPosition(position);
    o.transform().setEulerAngles({0.0f, heading, 0.0f});
    return o;
}

}  // namespace tanker
