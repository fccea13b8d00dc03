/*
 * Gathers still renderers by square of ground and draws a distant group as one merged model. A
 * frame runs begin, then take for each still renderer, then finish; members hold bare pointers, so
 * their renderers and meshes must live until finish returns. take turns away what cannot be
 * merged, which lets merge read each look without a check. The merged model outlives the frame and
 * is made again when signatureOf gives another number.
 */
#include "backend/sdl_gl/still_batches.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>

#include "backend/sdl_gl/lamp_pairs.h"
#include "backend/sdl_gl/render_quality.h"
#include "backend/sdl_gl/surface_patterns.h"
#include "backend/sdl_gl/surface_shading.h"
#include "backend/sdl_gl/surface_textures.h"

namespace platform::sdl_gl {

namespace {

float finiteOr(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}

// Screen value to linear light: 0.5 gives about 0.22. NaN is replaced first, since clamp would let
// it through.
float linear(float c) {
    return std::pow(std::clamp(finiteOr(c, 0.0f), 0.0f, 1.0f), 2.2f);
}

// A pattern's texels averaged, 0..1 a channel: what its smallest mip level holds.
Vec4 averageOf(SurfacePattern pattern) {
    // Each pattern is averaged once and kept for the life of the program. Nothing locks the table,
    // so its callers must share one thread.
    static std::array<std::optional<Vec4>, kSurfacePatternCount> averages;
    std::optional<Vec4>& slot = averages[static_cast<std::size_t>(pattern)];
    if (slot) return *slot;
    const std::vector<std::uint8_t> texels = SurfacePatterns::make(pattern, SurfaceTextures::kSize);
    std::array<double, 4> sum{};
    for (std::size_t i = 0; i < texels.size(); ++i) sum[i % 4] += texels[i];
    const double count = static_cast<double>(texels.size() / 4) * 255.0;
    slot = Vec4(static_cast<float>(sum[0] / count), static_cast<float>(sum[1] / count),
                static_cast<float>(sum[2] / count), static_cast<float>(sum[3] / count));
    return *slot;
}

bool finiteMatrix(const glm::mat4& m) {
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            if (!std::isfinite(m[i][j])) return false;
        }
    }
    return true;
}

// A section whose material number is past the end takes slot 0. The result is null for an empty
// slot, which callers read as plain grey, and still belongs to the renderer.
const Material* slotOf(const Renderer& renderer, const ModelSection& section) {
    const std::vector<MaterialPtr>& materials = renderer.materialSlots();
    if (materials.empty()) return nullptr;
    return materials[section.material < materials.size() ? section.material : 0].get();
}

// The square a point stands on, kept well inside an integer whatever the point.
std::int64_t cellOf(float v) {
    constexpr float kFarthest = 4.0e6f;
    // Flooring keeps the squares on either side of zero apart: -10 falls in cell -1 and 10 in cell
    // 0. The limit fits the 24 bits take gives a cell.
    return static_cast<std::int64_t>(std::floor(std::clamp(v / StillBatches::kCell, -kFarthest, kFarthest)));
}

std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h * 0xff51afd7ed558ccdull;
}

std::uint64_t mix(std::uint64_t h, float v) {
    return mix(h, static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(v)));
}

std::uint8_t byteOf(float share) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(finiteOr(share, 0.0f), 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// Returned by reference, not copied, because take compares its address with that of geometryAt's
// answer.
const ModelGeometryPtr& StillBatches::plainestOf(const Mesh& mesh) {
    return mesh.tiers().empty() ? mesh.geometry() : mesh.tiers().back().geometry;
}

// A merged group has one alpha and one emission for all, so see-through or glowing materials are
// refused. Facades and textured surfaces need a known pattern, which lookOf reads without checking
// again.
bool StillBatches::mergeable(const Material* material) {
    if (!material) return true;
    if (std::clamp(finiteOr(material->colour.w, 1.0f), 0.0f, 1.0f) < 0.999f) return false;
    if (finiteOr(material->emission, 0.0f) > 0.0f) return false;
    switch (shadingOf(material->surface)) {
        case SurfaceShading::Plain:
            return true;
        case SurfaceShading::Textured:
        case SurfaceShading::Facade:
            return SurfacePatterns::of(material->surface).has_value();
        default:
            return false;
    }
}

std::optional<StillBatches::Look> StillBatches::lookOf(const Material* material) {
    // An empty slot draws in the frame's neutral grey.
    if (!material) return Look{Vec3(linear(0.6f)), 0.0f, Vec3(linear(0.6f)), -1};
    if (!mergeable(material)) return std::nullopt;
    const Colour& c = material->colour;
    const Vec3 base{linear(c.x), linear(c.y), linear(c.z)};
    const SurfaceShading shading = shadingOf(material->surface);
    if (shading == SurfaceShading::Plain) return Look{base, 0.0f, base, -1};
    const SurfacePattern pattern = *SurfacePatterns::of(material->surface);
    const Vec4 detail = averageOf(pattern);
    const Vec3 rgb(detail);
    // A texel of 0.5 is neutral here, as in the surface shader: a base of 0.4 under an average of
    // 0.5 stays 0.4.
    const Vec3 wall = base * rgb * 2.0f;
    if (shading == SurfaceShading::Textured) return Look{wall, 0.0f, wall, -1};
    // As the facade shader takes one texel: the glazing dark, with what shows behind the glass.
    const float glass = 1.0f - detail.w;
    // The same numbers as the shader's glazing; changing one without the other would make a
    // building change colour as its group merges.
    const Vec3 behind = Vec3{0.012f, 0.018f, 0.026f} + rgb * rgb * 0.18f;
    return Look{wall + (behind - wall) * glass, glass, base, static_cast<int>(pattern)};
}

void StillBatches::begin(Vec3 eye) {
    eye_ = eye;
    // The groups themselves stay, with their merged models, so that finish can use them again.
    for (auto& [key, group] : groups_) group.members.clear();
}

bool StillBatches::take(const Renderer& renderer, const Mesh& mesh, const glm::mat4& world) {
    if (mesh.shape() != MeshShape::Model) return false;
    const ModelGeometryPtr& plainest = plainestOf(mesh);
    if (!plainest || !finiteMatrix(world)) return false;
    for (const ModelSection& section : plainest->sections()) {
        if (!mergeable(slotOf(renderer, section))) return false;
    }
    Member m;
    m.renderer = &renderer;
    m.mesh = &mesh;
    m.world = world;
    m.centre = Vec3(world * Vec4(mesh.centre(), 1.0f));
    const Vec3 scale{glm::length(Vec3(world[0])), glm::length(Vec3(world[1])), glm::length(Vec3(world[2]))};
    // Half the diagonal of the scaled box holds under any turn: a size of 6 by 8 by 0 at scale 2
    // gives a radius of 10.
    m.radius = 0.5f * glm::length(mesh.size() * scale);
    // Out past what a float holds: it draws, or not, as it would on its own, and no merged model is
    // made with a corner at infinity.
    if (!std::isfinite(m.centre.x + m.centre.y + m.centre.z + m.radius)) return false;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 lo = plainest->boundsMin(), hi = plainest->boundsMax();
        const Vec3 p{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
        const Vec4 w = world * Vec4(p, 1.0f);
        if (!std::isfinite(w.x + w.y + w.z)) return false;
    }
    const float distance = glm::length(m.centre - eye_);
    // With tiers, a member is far when the mesh itself would pick its plainest model at this
    // distance.
    m.far = mesh.tiers().empty() ? distance >= kBareFrom : &mesh.geometryAt(distance) == &plainest;
    const auto cell = [](float v) { return static_cast<std::uint64_t>(cellOf(v) + (1 << 23)) & 0xffffffu; };
    // Bit 0 holds the shadow choice, the next 24 the z cell and the 24 above those the x cell.
    // Cells are lifted by 8388608 so that negative ones fit: cell -1 is stored as 8388607.
    const std::uint64_t key =
        cell(m.centre.x) << 25 | cell(m.centre.z) << 1 | (renderer.receiveShadows ? 1u : 0u);
    groups_[key].members.push_back(m);
    return true;
}

// The order of the members counts as well, so the same members taken in another order are merged
// anew. Alpha and emission are left out, as take has already settled them.
std::uint64_t StillBatches::signatureOf(const std::vector<Member>& members) {
    std::uint64_t h = members.size();
    for (const Member& m : members) {
        const ModelGeometryPtr& plainest = plainestOf(*m.mesh);
        h = mix(h, plainest->id());
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) h = mix(h, m.world[i][j]);
        }
        for (const ModelSection& section : plainest->sections()) {
            const Material* material = slotOf(*m.renderer, section);
            h = mix(h, static_cast<std::uint64_t>(material ? static_cast<int>(material->surface) + 1 : 0));
            if (!material) continue;
            for (int k = 0; k < 3; ++k) h = mix(h, material->colour[k]);
        }
    }
    return h;
}

void StillBatches::merge(Group& group) {
    // The brightest colour of the group goes in the item, the vertices' tints as shares of it, so
    // they keep what precision a byte has.
    float scale = 0.0f;
    for (const Member& m : group.members) {
        for (const ModelSection& section : plainestOf(*m.mesh)->sections()) {
            const Look look = *lookOf(slotOf(*m.renderer, section));
            for (const Vec3& c : {look.colour, look.wall})
                scale = std::max(scale, std::max(c.x, std::max(c.y, c.z)));
        }
    }
    // A group all in black would otherwise divide by zero below.
    if (!(scale > 1e-6f)) scale = 1.0f;
    std::vector<ModelVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<std::uint32_t> remap;
    Vec3 low{std::numeric_limits<float>::max()}, high{-std::numeric_limits<float>::max()};
    for (const Member& m : group.members) {
        low = glm::min(low, m.centre - Vec3(m.radius));
        high = glm::max(high, m.centre + Vec3(m.radius));
        const ModelGeometry& model = *plainestOf(*m.mesh);
        const glm::mat3 linearPart(m.world);
        const glm::mat3 normals = glm::transpose(glm::inverse(linearPart));
        // A mirrored member turns its triangles round, so they still face out.
        const bool mirrored = glm::determinant(linearPart) < 0.0f;
        for (const ModelSection& section : model.sections()) {
            const Look look = *lookOf(slotOf(*m.renderer, section));
            // Cleared for each section: a vertex that two sections share is copied for each, since
            // its tint depends on the section's material.
            remap.assign(model.vertices().size(), std::numeric_limits<std::uint32_t>::max());
            for (std::uint32_t k = 0; k < section.indexCount; ++k) {
                const std::uint32_t from = model.indices()[section.firstIndex + k];
                std::uint32_t& to = remap[from];
                if (to == std::numeric_limits<std::uint32_t>::max()) {
                    const ModelVertex& v = model.vertices()[from];
                    ModelVertex w;
                    w.position = Vec3(m.world * Vec4(v.position, 1.0f));
                    const Vec3 n = normals * v.normal;
                    w.normal = glm::length(n) > 1e-12f ? glm::normalize(n) : Vec3{0.0f, 1.0f, 0.0f};
                    // A facade's rows run up its walls; what faces up or down shows the pattern's average.
                    const Vec3 a = glm::abs(w.normal);
                    const bool rows = look.rows >= 0 && a.y < std::max(a.x, a.z);
                    const Vec3& colour = rows ? look.wall : look.colour;
                    for (int c = 0; c < 3; ++c) {
                        // Worked through: a colour of 0.2 with a white tint and a scale of 0.4
                        // gives a share of 0.5, stored as about 0.73, the byte 186.
                        const float tinted = colour[c] * linear(static_cast<float>(v.tint[c]) / 255.0f);
                        // Stored as the screen sees it; the upload turns it linear again.
                        w.tint[c] = byteOf(std::pow(std::clamp(tinted / scale, 0.0f, 1.0f), 1.0f / 2.2f));
                    }
                    // One past the layer, so that 0 can mean no rows; the shader takes the one off
                    // again.
                    w.tint[3] = static_cast<std::uint8_t>(rows ? look.rows + 1 : 0);
                    to = static_cast<std::uint32_t>(vertices.size());
                    vertices.push_back(w);
                }
                indices.push_back(to);
            }
            if (mirrored) {
                const std::size_t first = indices.size() - section.indexCount;
                for (std::size_t t = first; t + 2 < indices.size(); t += 3)
                    std::swap(indices[t + 1], indices[t + 2]);
            }
        }
    }
    // The middle of the box round the members' spheres; the radius then reaches to the far side of
    // the farthest one, so culling by it cannot lose a member.
    group.centre = (low + high) * 0.5f;
    group.radius = 0.0f;
    for (const Member& m : group.members)
        group.radius = std::max(group.radius, glm::length(m.centre - group.centre) + m.radius);
    group.scale = scale;
    const auto count = static_cast<std::uint32_t>(indices.size());
    group.merged = std::make_shared<const ModelGeometry>(std::move(vertices), std::move(indices),
                                                         std::vector<ModelSection>{{0, count, 0}});
}

// Measured against each member, not the group's sphere, so a lamp in a gap between members does
// not count. A lamp is counted once however many members it reaches, and with a limit of 8 the
// ninth ends the search.
bool StillBatches::tooManyLamps(const Group& group, const std::vector<LocalLight>& lamps, int most) {
    int reaching = 0;
    for (const LocalLight& lamp : lamps) {
        for (const Member& m : group.members) {
            if (glm::length(lamp.position - m.centre) <= lamp.range + m.radius) {
                if (++reaching > most) return true;
                break;
            }
        }
    }
    return false;
}

void StillBatches::finish(RenderFrame& frame, const std::function<void(const Member&)>& drawSingly) {
    const RenderQuality quality = qualityOf(frame);
    std::vector<LocalLight> lamps;
    // Left empty when lamps do not light this path, and then no group is refused for them.
    if (lampsLight(quality, frame)) lamps = LampPairs::merged(frame.lights);
    const int most = pathOf(quality).maxLights;
    for (auto it = groups_.begin(); it != groups_.end();) {
        Group& group = it->second;
        if (group.members.empty()) {
            // erase hands back the next entry; advancing the old iterator would be invalid.
            it = groups_.erase(it);
            continue;
        }
        const bool far =
            std::all_of(group.members.begin(), group.members.end(), [](const Member& m) { return m.far; });
        if (!far || tooManyLamps(group, lamps, most)) {
            for (const Member& m : group.members) drawSingly(m);
            ++it;
            continue;
        }
        const std::uint64_t signature = signatureOf(group.members);
        if (!group.merged || signature != group.signature) {
            merge(group);
            group.signature = signature;
        }
        DrawItem item;
        item.geometry = group.merged;
        item.indexCount = static_cast<std::uint32_t>(group.merged->indices().size());
        item.centre = group.centre;
        item.radius = group.radius;
        // Back to a screen value, because the surface pass makes item colours linear: a scale of
        // 0.4 goes out as about 0.66.
        const float shown = std::pow(group.scale, 1.0f / 2.2f);
        item.colour = Colour{shown, shown, shown, 1.0f};
        // Matte, as the walls, roofs and ground it holds mostly are; its colours are in its vertices.
        item.surface = SurfaceKind::Concrete;
        item.merged = true;
        // What does not cast lies flat on the ground, below all it could shade.
        item.castShadows = std::any_of(group.members.begin(), group.members.end(),
                                       [](const Member& m) { return m.renderer->castShadows; });
        // The key's low bit; its members agree on it, being grouped by it.
        item.receiveShadows = (it->first & 1u) != 0;
        if (item.indexCount > 0) frame.items.push_back(std::move(item));
        ++it;
    }
}

}  // namespace platform::sdl_gl
