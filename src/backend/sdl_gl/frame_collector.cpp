#include "backend/sdl_gl/frame_collector.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "backend/sdl_gl/mesh_cache.h"
#include "platform/engine.h"
#include "platform/physics/particle_emitter.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/post_process_layer.h"
#include "platform/render/post_process_volume.h"
#include "platform/render/render_settings.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/vehicle/vehicle_controller.h"

namespace platform::sdl_gl {

namespace {

float finiteOr(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}

Colour finiteColour(const Colour& c) {
    return Colour{clamp01(finiteOr(c.x, 0.0f)), clamp01(finiteOr(c.y, 0.0f)), clamp01(finiteOr(c.z, 0.0f)),
                  clamp01(finiteOr(c.w, 1.0f))};
}

glm::mat4 worldMatrix(const Transform& t) {
    return glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(glm::normalize(t.rotation())) *
           glm::scale(glm::mat4(1.0f), t.lossyScale());
}

void addRenderer(RenderFrame& frame, const Renderer& renderer, const Mesh& mesh) {
    DrawItem item;
    item.meshKey = MeshCache::keyOf(mesh);
    item.model = worldMatrix(renderer.transform()) * glm::scale(glm::mat4(1.0f), MeshCache::unitScale(mesh));
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            if (!std::isfinite(item.model[i][j])) return;
        }
    }
    const MaterialPtr material = renderer.sharedMaterial();
    // An empty slot draws in a neutral grey rather than vanishing.
    item.colour = material ? finiteColour(material->colour) : Colour{0.6f, 0.6f, 0.6f, 1.0f};
    if (material) {
        item.surface = material->surface;
        item.emission = std::clamp(finiteOr(material->emission, 0.0f), 0.0f, 20.0f);
    }
    item.castShadows = renderer.castShadows;
    item.receiveShadows = renderer.receiveShadows;
    frame.items.push_back(item);
}

// The wheels of a truck come from its physics, not from the scene: a tyre and a hub at each wheel pose.
void addWheels(RenderFrame& frame, const VehicleController& vehicle) {
    const float radius = std::clamp(finiteOr(vehicle.settings.wheelRadius, 0.5f), 0.05f, 5.0f);
    const float width = radius * 0.8f;
    const glm::mat4 axleAlongX = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), Vec3{0.0f, 0.0f, 1.0f});
    for (const WheelPose& wheel : vehicle.wheelPoses()) {
        if (!std::isfinite(wheel.position.x + wheel.position.y + wheel.position.z)) continue;
        const glm::mat4 pose = glm::translate(glm::mat4(1.0f), wheel.position) *
                               glm::mat4_cast(glm::normalize(wheel.rotation)) * axleAlongX;
        DrawItem tyre;
        tyre.meshKey = MeshCache::keyOf(MeshShape::Cylinder, 20);
        tyre.model = pose * glm::scale(glm::mat4(1.0f), Vec3{2.0f * radius, width, 2.0f * radius});
        tyre.colour = Colour{0.08f, 0.08f, 0.09f, 1.0f};
        frame.items.push_back(tyre);
        DrawItem hub = tyre;
        hub.model = pose * glm::scale(glm::mat4(1.0f), Vec3{1.1f * radius, width * 1.08f, 1.1f * radius});
        hub.colour = Colour{0.7f, 0.7f, 0.72f, 1.0f};
        frame.items.push_back(hub);
    }
}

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
        post.filter = Colour(filter / std::max(gradeWeight, 1.0f) + Vec3(rest), 1.0f);
    }
}

}  // namespace

ParticleBatch FrameCollector::particleLookOf(const ParticleEmitter& emitter) {
    ParticleBatch batch;
    switch (emitter.kind) {
        case ParticleKind::Water:
            // A jet throws few drops a second: each is drawn as a spreading puff so the stream reads as one.
            batch.startColour = {0.75f, 0.88f, 1.0f, 0.9f};
            batch.endColour = {0.9f, 0.95f, 1.0f, 0.2f};
            batch.startSize = 0.35f;
            batch.endSize = 1.6f;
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

RenderFrame FrameCollector::collect(Engine& engine) {
    RenderFrame frame;
    const RenderSettings& look = engine.service<RenderSettings>();
    Environment& env = frame.environment;
    env.ambient = finiteColour(look.ambientColour);
    env.fog = look.fog;
    env.fogColour = finiteColour(look.fogColour);
    env.fogDensity = std::clamp(finiteOr(look.fogDensity, 0.0f), 0.0f, 10.0f);
    env.skyTop = finiteColour(look.skyTopColour);
    env.skyHorizon = finiteColour(look.skyHorizonColour);
    env.skyGround = finiteColour(look.skyGroundColour);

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

    for (const Light* light : engine.findObjectsOfType<Light>()) {
        if (!light->enabled() || light->type != LightType::Directional) continue;
        frame.sun.present = true;
        frame.sun.direction = light->transform().forward();
        frame.sun.colour = finiteColour(light->colour);
        frame.sun.intensity = std::clamp(finiteOr(light->intensity, 1.0f), 0.0f, 8.0f);
        frame.sun.shadows = light->shadows == ShadowMode::Hard   ? ShadowQuality::Hard
                            : light->shadows == ShadowMode::Soft ? ShadowQuality::Soft
                                                                 : ShadowQuality::None;
        break;
    }

    for (const MeshRenderer* r : engine.findObjectsOfType<MeshRenderer>()) {
        if (r->enabled()) addRenderer(frame, *r, r->mesh);
    }
    for (const SkinnedMeshRenderer* r : engine.findObjectsOfType<SkinnedMeshRenderer>()) {
        if (r->enabled()) addRenderer(frame, *r, r->mesh);
    }
    for (const VehicleController* v : engine.findObjectsOfType<VehicleController>()) {
        if (v->enabled() && v->isSimulating()) addWheels(frame, *v);
    }
    for (const LineRenderer* l : engine.findObjectsOfType<LineRenderer>()) {
        if (!l->enabled()) continue;
        LineItem line{l->worldPoints(), l->width, finiteColour(l->colour)};
        frame.lines.push_back(std::move(line));
    }
    for (const ParticleEmitter* e : engine.findObjectsOfType<ParticleEmitter>()) {
        if (!e->enabled() || e->particles().empty()) continue;
        ParticleBatch batch = particleLookOf(*e);
        batch.particles.reserve(e->particles().size());
        for (const Particle& p : e->particles()) {
            const float life = p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f;
            batch.particles.push_back({p.position, std::isfinite(life) ? clamp01(life) : 1.0f});
        }
        frame.particles.push_back(std::move(batch));
    }
    return frame;
}

}  // namespace platform::sdl_gl
