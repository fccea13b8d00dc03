/*
 * Builds one frame's draw list by polling the scene for each kind of render component and copying
 * what it finds into a RenderFrame. The camera is read first, because the choice of model detail,
 * the merging of still meshes and the post effects depend on it. Mesh renderers, skinned meshes
 * and wheel models all go through addMesh, which turns a mesh and a world matrix into draw items
 * with bounding spheres. Many scene numbers are checked on the way in: one that is not finite gets
 * a fallback, or its item is left out.
 */
#include "backend/sdl_gl/frame_collector.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "backend/sdl_gl/effect_sprites.h"
#include "backend/sdl_gl/jet_sprites.h"
#include "backend/sdl_gl/mesh_cache.h"
#include "backend/sdl_gl/render_quality.h"
#include "backend/sdl_gl/still_batches.h"
#include "platform/engine.h"
#include "platform/physics/particle_emitter.h"
#include "platform/render/camera.h"
#include "platform/render/effect_renderer.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/post_process_layer.h"
#include "platform/render/post_process_volume.h"
#include "platform/render/render_settings.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/wheel_renderer.h"
#include "platform/vehicle/vehicle_controller.h"

namespace platform::sdl_gl {

namespace {

// Used ahead of clamping, because std::clamp hands NaN back unchanged. Infinity also takes the
// fallback rather than the nearest limit.
float finiteOr(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}

// Holds each channel to 0..1. A channel that is not finite becomes 0, except alpha, which becomes
// 1 so that a bad colour stays opaque.
Colour finiteColour(const Colour& c) {
    return Colour{clamp01(finiteOr(c.x, 0.0f)), clamp01(finiteOr(c.y, 0.0f)), clamp01(finiteOr(c.z, 0.0f)),
                  clamp01(finiteOr(c.w, 1.0f))};
}

// A point is scaled, then rotated, then moved. The rotation is normalised because mat4_cast
// expects a unit quaternion; another length would distort the matrix.
glm::mat4 worldMatrix(const Transform& t) {
    return glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(glm::normalize(t.rotation())) *
           glm::scale(glm::mat4(1.0f), t.lossyScale());
}

// One bad element would spread into the bounds and the transformed vertices, so addMesh leaves out
// an item that fails this.
bool finiteMatrix(const glm::mat4& m) {
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            if (!std::isfinite(m[i][j])) return false;
        }
    }
    return true;
}

// Copies the material's values into the item, so later drawing does not need the material itself.
// Emission is held to 0..20, and a missing material gives none.
void takeMaterial(DrawItem& item, const MaterialPtr& material) {
    // An empty slot draws in a neutral grey rather than vanishing.
    item.colour = material ? finiteColour(material->colour) : Colour{0.6f, 0.6f, 0.6f, 1.0f};
    item.surface = material ? material->surface : SurfaceKind::Plain;
    item.emission = material ? std::clamp(finiteOr(material->emission, 0.0f), 0.0f, 20.0f) : 0.0f;
}

// One item per section of a model, each with the material of its slot; the plainest model the camera is far
// enough away for.
void addMesh(RenderFrame& frame, const Renderer& renderer, const Mesh& mesh, const glm::mat4& world) {
    DrawItem item;
    // The mesh's unit scale is the rightmost factor, so it acts along the mesh's own axes before
    // the world matrix turns and moves it.
    item.model = world * glm::scale(glm::mat4(1.0f), MeshCache::unitScale(mesh));
    if (!finiteMatrix(item.model)) return;
    // The length of each of the first three columns is the scale along that axis, with the
    // rotation cancelled out and the unit scale included.
    const Vec3 scale{glm::length(Vec3(item.model[0])), glm::length(Vec3(item.model[1])),
                     glm::length(Vec3(item.model[2]))};
    item.castShadows = renderer.castShadows;
    item.receiveShadows = renderer.receiveShadows;
    const std::vector<MaterialPtr>& materials = renderer.materialSlots();
    if (mesh.shape() != MeshShape::Model) {
        item.meshKey = MeshCache::keyOf(mesh);
        // The unit shapes fit in a unit box.
        item.centre = Vec3(item.model[3]);
        // Half the diagonal of the scaled box: a scale of (2, 2, 1) has length 3, so the radius is
        // 1.5.
        item.radius = 0.5f * glm::length(scale);
        takeMaterial(item, materials.empty() ? nullptr : materials.front());
        frame.items.push_back(item);
        return;
    }
    item.centre = Vec3(item.model * Vec4(mesh.centre(), 1.0f));
    item.radius = 0.5f * glm::length(mesh.size() * scale);
    // The distance runs from the camera to the world centre, so the centre has to be worked out
    // first. Without a camera there is no distance, and the mesh's geometry() is used.
    const ModelGeometryPtr& geometry =
        frame.hasCamera ? mesh.geometryAt(glm::length(item.centre - frame.camera.position)) : mesh.geometry();
    if (!geometry) return;
    item.geometry = geometry;
    for (const ModelSection& section : geometry->sections()) {
        DrawItem part = item;
        part.firstIndex = section.firstIndex;
        part.indexCount = section.indexCount;
        // A section whose slot lies past the end of the list falls back to the first material:
        // with two materials, slot 5 becomes slot 0.
        const std::size_t slot = section.material < materials.size() ? section.material : 0;
        takeMaterial(part, materials.empty() ? nullptr : materials[slot]);
        frame.items.push_back(std::move(part));
    }
}

void addRenderer(RenderFrame& frame, const Renderer& renderer, const Mesh& mesh) {
    addMesh(frame, renderer, mesh, worldMatrix(renderer.transform()));
}

// The wheels of a truck come from its physics, not from the scene: the truck's wheel model, or a tyre
// and a hub, at each wheel pose.
void addWheels(RenderFrame& frame, const VehicleController& vehicle, const WheelRenderer* look) {
    // Sizes only the plain tyre and hub; a wheel model keeps the size of its own mesh. A radius of
    // 0.5 gives a width of 0.4.
    const float radius = std::clamp(finiteOr(vehicle.settings.wheelRadius, 0.5f), 0.05f, 5.0f);
    const float width = radius * 0.8f;
    // The cylinder's width is scaled along Y, so a quarter turn about Z lays that axis along the
    // wheel's X.
    const glm::mat4 axleAlongX = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), Vec3{0.0f, 0.0f, 1.0f});
    for (const WheelPose& wheel : vehicle.wheelPoses()) {
        // NaN or infinity in any coordinate makes the sum non-finite too, so one test covers all
        // three.
        if (!std::isfinite(wheel.position.x + wheel.position.y + wheel.position.z)) continue;
        const glm::mat4 pose =
            glm::translate(glm::mat4(1.0f), wheel.position) * glm::mat4_cast(glm::normalize(wheel.rotation));
        // A missing or disabled WheelRenderer leads to the plain tyre and hub below, not to a
        // truck without wheels.
        if (look && look->enabled()) {
            // A left wheel is the right one seen in a mirror, so its outer face shows.
            const bool left = vehicle.transform().inverseTransformPoint(wheel.position).x < 0.0f;
            // Multiplied in to the right of the pose, so the model is flipped across its own X
            // before the wheel's rotation applies. The resulting matrix has a negative
            // determinant, which reverses the winding of the triangles.
            const glm::mat4 side = glm::scale(glm::mat4(1.0f), Vec3{left ? -1.0f : 1.0f, 1.0f, 1.0f});
            addMesh(frame, *look, look->mesh, pose * side);
            continue;
        }
        DrawItem tyre;
        tyre.meshKey = MeshCache::keyOf(MeshShape::Cylinder, 20);
        tyre.model =
            pose * axleAlongX * glm::scale(glm::mat4(1.0f), Vec3{2.0f * radius, width, 2.0f * radius});
        tyre.colour = Colour{0.08f, 0.08f, 0.09f, 1.0f};
        tyre.centre = wheel.position;
        // The tyre's edge lies at most sqrt(1 + 0.4 * 0.4), about 1.08 radii, from the centre, so
        // 1.2 encloses it.
        tyre.radius = radius * 1.2f;
        frame.items.push_back(tyre);
        // The copy keeps the tyre's mesh and bounds. The hub is narrower across but 8% wider along
        // the axle, 0.432 against 0.4 at a radius of 0.5, so its faces stand out from the tyre's
        // instead of lying in the same plane.
        DrawItem hub = tyre;
        hub.model = pose * axleAlongX *
                    glm::scale(glm::mat4(1.0f), Vec3{1.1f * radius, width * 1.08f, 1.1f * radius});
        hub.colour = Colour{0.7f, 0.7f, 0.72f, 1.0f};
        frame.items.push_back(hub);
    }
}

// Material colours are picked on screen, so lights given the same way shine in linear terms.
Vec3 linearOf(const Colour& c) {
    return {std::pow(c.x, 2.2f), std::pow(c.y, 2.2f), std::pow(c.z, 2.2f)};
}

void addLight(RenderFrame& frame, const Light& light) {
    LocalLight l;
    l.position = light.transform().position();
    l.colour =
        linearOf(finiteColour(light.colour)) * std::clamp(finiteOr(light.intensity, 1.0f), 0.0f, 50.0f);
    l.range = std::clamp(finiteOr(light.range, 10.0f), 0.01f, 500.0f);
    if (!std::isfinite(l.position.x + l.position.y + l.position.z)) return;
    if (light.type == LightType::Spot) {
        l.spot = true;
        l.direction = light.transform().forward();
        // spotAngle is the full cone, so 30 degrees gives a half angle of 15, with the inner edge
        // at 10.5. Cosines shrink as angles grow, so cosInner is the larger of the two. The limit
        // of 179 keeps the half angle below 90 and cosOuter above zero.
        const float half = glm::radians(std::clamp(finiteOr(light.spotAngle, 30.0f), 1.0f, 179.0f) * 0.5f);
        l.cosOuter = std::cos(half);
        l.cosInner = std::cos(half * 0.7f);
    }
    frame.lights.push_back(l);
}

// Leaves the frame's post effects as they are unless the camera's object carries an enabled layer.
// Otherwise the volumes are blended by weight: bloom and the grading values add up, while the
// strongest weighted vignette wins.
void addPost(RenderFrame& frame, Engine& engine, const Camera& camera) {
    const PostProcessLayer* layer = camera.gameObject().getComponent<PostProcessLayer>();
    if (!layer || !layer->enabled()) return;
    PostEffects& post = frame.post;
    post.antialiasing = layer->antialiasing;
    float exposure = 0.0f, contrast = 0.0f, saturation = 0.0f, gradeWeight = 0.0f;
    Vec3 filter{0.0f};
    for (const PostProcessVolume* v : engine.findObjectsOfType<PostProcessVolume>()) {
        const float w = v->effectiveWeight();
        if (w <= 0.0f) continue;
        if (v->bloom.enabled) {
            post.bloom += w * std::clamp(finiteOr(v->bloom.intensity, 0.0f), 0.0f, 20.0f);
            // The threshold is not weighted: the last contributing volume visited sets it, and the
            // vignette colour below works the same way.
            post.bloomThreshold = std::clamp(finiteOr(v->bloom.threshold, 1.0f), 0.0f, 10.0f);
        }
        if (v->vignette.enabled) {
            post.vignette = std::max(post.vignette, w * clamp01(finiteOr(v->vignette.intensity, 0.0f)));
            post.vignetteColour = finiteColour(v->vignette.colour);
        }
        if (v->colourGrading.enabled) {
            const auto& g = v->colourGrading;
            exposure += w * std::clamp(finiteOr(g.exposure, 0.0f), -10.0f, 10.0f);
            contrast += w * std::clamp(finiteOr(g.contrast, 0.0f), -1.0f, 1.0f);
            saturation += w * std::clamp(finiteOr(g.saturation, 0.0f), -1.0f, 1.0f);
            filter += w * Vec3(finiteColour(g.filter));
            gradeWeight += w;
        }
    }
    if (gradeWeight > 0.0f) {
        post.grading = true;
        post.exposure = exposure;
        post.contrast = std::clamp(contrast, -1.0f, 1.0f);
        post.saturation = std::clamp(saturation, -1.0f, 1.0f);
        // Partly weighted filters lean towards white, which changes nothing.
        const float rest = std::max(0.0f, 1.0f - gradeWeight);
        // A weight of 0.5 on a red filter (1, 0, 0) sums to (0.5, 0, 0), and the rest of 0.5 lifts
        // it to (1, 0.5, 0.5). Weights totalling more than 1 are divided out, which turns the sum
        // into an average.
        post.filter = Colour(filter / std::max(gradeWeight, 1.0f) + Vec3(rest), 1.0f);
    }
}

}  // namespace

// Fills in only the look; collect() adds the particles. Smoke and flame end at zero alpha, while
// water ends at 0.3. The flame's starting red of 1.6 goes beyond 1, which works because these
// colours do not pass through finiteColour.
ParticleBatch FrameCollector::particleLookOf(const ParticleEmitter& emitter) {
    ParticleBatch batch;
    switch (emitter.kind) {
        case ParticleKind::Water:
            // A jet throws few drops a second: each is drawn as a spreading puff so the stream reads as one,
            // white where the light catches it, bluer as it thins.
            batch.startColour = {0.9f, 0.96f, 1.0f, 0.9f};
            batch.endColour = {0.78f, 0.88f, 1.0f, 0.3f};
            batch.startSize = 0.4f;
            batch.endSize = 1.5f;
            batch.additive = false;
            break;
        case ParticleKind::Smoke:
            batch.startColour = {0.45f, 0.45f, 0.45f, 0.5f};
            batch.endColour = {0.7f, 0.7f, 0.7f, 0.0f};
            batch.startSize = 0.5f;
            batch.endSize = 2.5f;
            batch.additive = false;
            break;
        case ParticleKind::Flame:
            batch.startColour = {1.6f, 1.0f, 0.35f, 1.0f};
            batch.endColour = {0.8f, 0.15f, 0.02f, 0.0f};
            batch.startSize = 0.6f;
            batch.endSize = 1.4f;
            batch.additive = true;
            break;
    }
    return batch;
}

RenderFrame FrameCollector::collect(Engine& engine, StillBatches* still) {
    RenderFrame frame;
    // Wrapped so that the shaders' single floats keep their precision in a long session.
    frame.time = static_cast<float>(std::fmod(engine.time().time(), 3600.0));
    const RenderSettings& look = engine.service<RenderSettings>();
    Environment& env = frame.environment;
    env.ambient = finiteColour(look.ambientColour);
    env.fog = look.fog;
    env.fogColour = finiteColour(look.fogColour);
    env.fogDensity = std::clamp(finiteOr(look.fogDensity, 0.0f), 0.0f, 10.0f);
    env.skyTop = finiteColour(look.skyTopColour);
    env.skyHorizon = finiteColour(look.skyHorizonColour);
    env.skyGround = finiteColour(look.skyGroundColour);

    // Without an active camera the rest of the frame is still gathered, but the post effects keep
    // their defaults.
    if (Camera* camera = activeCamera(engine)) {
        frame.hasCamera = true;
        CameraView& view = frame.camera;
        view.position = camera->transform().position();
        view.rotation = camera->transform().rotation();
        view.fieldOfView = camera->fieldOfView;
        view.nearClip = camera->nearClip;
        view.farClip = camera->farClip;
        view.clearToSky = camera->clearToSky;
        view.clearColour = finiteColour(camera->clearColour);
        addPost(frame, engine, *camera);
    }

    bool sunFound = false;
    for (const Light* light : engine.findObjectsOfType<Light>()) {
        if (!light->enabled()) continue;
        if (light->type != LightType::Directional) {
            addLight(frame, *light);
            continue;
        }
        // Further directional lights are dropped rather than passed to addLight, whose lights work
        // from a position and a range.
        if (sunFound) continue;
        sunFound = true;
        frame.sun.present = true;
        frame.sun.direction = light->transform().forward();
        frame.sun.colour = finiteColour(light->colour);
        frame.sun.intensity = std::clamp(finiteOr(light->intensity, 1.0f), 0.0f, 8.0f);
        frame.sun.shadows = light->shadows == ShadowMode::Hard   ? ShadowQuality::Hard
                            : light->shadows == ShadowMode::Soft ? ShadowQuality::Soft
                                                                 : ShadowQuality::None;
    }

    // The batches start from the camera's position, so without a camera the still renderers are
    // added one by one like the others.
    if (!frame.hasCamera) still = nullptr;
    if (still) still->begin(frame.camera.position);
    for (const MeshRenderer* r : engine.findObjectsOfType<MeshRenderer>()) {
        if (!r->enabled()) continue;
        const glm::mat4 world = worldMatrix(r->transform());
        // When take() accepts a renderer it must not be added here as well, or it would be drawn
        // twice.
        if (still && r->still && still->take(*r, r->mesh, world)) continue;
        addMesh(frame, *r, r->mesh, world);
    }
    if (still) {
        // Comes after the loop, once the still renderers have been offered. The callback lets a
        // member be drawn singly through addMesh, with the world matrix it was offered with.
        still->finish(frame, [&frame](const StillBatches::Member& m) {
            addMesh(frame, *m.renderer, *m.mesh, m.world);
        });
    }
    for (const SkinnedMeshRenderer* r : engine.findObjectsOfType<SkinnedMeshRenderer>()) {
        if (r->enabled()) addRenderer(frame, *r, r->mesh);
    }
    for (const VehicleController* v : engine.findObjectsOfType<VehicleController>()) {
        if (v->enabled() && v->isSimulating())
            addWheels(frame, *v, v->gameObject().getComponent<WheelRenderer>());
    }
    for (const LineRenderer* l : engine.findObjectsOfType<LineRenderer>()) {
        if (!l->enabled()) continue;
        LineItem line{l->worldPoints(), l->width, finiteColour(l->colour)};
        frame.lines.push_back(std::move(line));
    }
    for (const ParticleEmitter* e : engine.findObjectsOfType<ParticleEmitter>()) {
        // A jet's last splash still shows after its last drop has landed.
        if (!e->enabled() || (e->particles().empty() && e->splashes().empty())) continue;
        ParticleBatch batch = particleLookOf(*e);
        batch.particles.reserve(e->particles().size());
        for (const Particle& p : e->particles()) {
            // An age of 1 second in a lifetime of 4 gives 0.25. A lifetime of zero or less counts
            // as fully aged, which avoids dividing by zero.
            const float life = p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f;
            batch.particles.push_back({p.position, std::isfinite(life) ? clamp01(life) : 1.0f, 1.0f});
        }
        // Has to run before the batch is moved into the frame. An emitter kept only for its
        // splashes brings no particles of its own, hence the test for an empty batch afterwards.
        if (e->kind == ParticleKind::Water) JetSprites::add(frame, batch, e->splashes());
        if (!batch.particles.empty()) frame.particles.push_back(std::move(batch));
    }
    // The cheaper paths draw fewer sprites of each effect.
    const float detail = pathOf(qualityOf(frame)).effectDetail;
    for (const EffectRenderer* effect : engine.findObjectsOfType<EffectRenderer>()) {
        if (effect->enabled()) EffectSprites::add(frame, *effect, detail);
    }
    return frame;
}

}  // namespace platform::sdl_gl
