/*
 * Turns simple parts into flat-shaded triangles gathered by material slot, then joins the slots
 * into one ModelGeometry. Part methods work out corners in the current frame and pass each face to
 * emit, which applies the top matrix, settles the winding and appends to the chosen slot. Frames,
 * slot and tint are shared state, so set them before adding the part they should affect. Adding
 * another model bypasses emit and writes straight to the mapped slots. Building only reads this
 * state, so more parts can follow.
 */
#include "platform/render/model_builder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>
#include <stdexcept>

namespace platform {

namespace {

constexpr float kPi = 3.14159265358979f;

// Rounds a 0..1 channel to a byte: 0.5 gives 127.5, stored as 128. NaN and infinity are caught
// first because they have no meaningful rounded value.
std::uint8_t channel(float v) {
    if (!std::isfinite(v)) return 255;
    return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f));
}

std::array<std::uint8_t, 4> packed(const Colour& c) {
    return {channel(c.x), channel(c.y), channel(c.z), channel(c.w)};
}

// The product works from right to left: a point is scaled, then turned, then moved, so the offset
// itself is neither scaled nor turned.
glm::mat4 frameOf(Vec3 offset, Vec3 euler, Vec3 scale) {
    return glm::translate(glm::mat4(1.0f), offset) * glm::mat4_cast(fromEuler(euler)) *
           glm::scale(glm::mat4(1.0f), scale);
}

int clampedSegments(int segments) {
    return std::clamp(segments, 3, 128);
}

}  // namespace

ModelBuilder::ModelBuilder() : frames_{glm::mat4(1.0f)}, slots_(1) {}

// Creates every slot up to `material`, which keeps slot_ valid for emit. Leaving out the tint
// resets it to white instead of keeping the last one.
ModelBuilder& ModelBuilder::use(std::size_t material, Colour tint) {
    slot_ = material;
    if (slots_.size() <= material) slots_.resize(material + 1);
    tint_ = tint;
    return *this;
}

ModelBuilder& ModelBuilder::tint(Colour c) {
    tint_ = c;
    return *this;
}

void ModelBuilder::push(Vec3 offset, Vec3 eulerDegrees, Vec3 scale) {
    pushMatrix(frameOf(offset, eulerDegrees, scale));
}

// Multiplying on the right makes the new frame act first and those below it afterwards, so each
// stored matrix leads straight to model space.
void ModelBuilder::pushMatrix(const glm::mat4& m) {
    frames_.push_back(frames_.back() * m);
}

void ModelBuilder::pop() {
    // The identity frame from the constructor must stay, because emit and add read the top frame
    // without checking.
    if (frames_.size() <= 1) throw std::logic_error("model builder: pop without push");
    frames_.pop_back();
}

ModelBuilder::Slot& ModelBuilder::current() {
    return slots_[slot_];
}

// Adds one convex face of up to 16 points as a fan from its first point. With `orient` set, the
// face is turned away from `outwardFrom`, a point on the part's inner side; otherwise the given
// winding decides.
void ModelBuilder::emit(const Vec3* local, int count, Vec3 outwardFrom, bool orient) {
    const glm::mat4& m = frames_.back();
    Vec3 p[16];
    count = std::min(count, 16);
    for (int i = 0; i < count; ++i) p[i] = Vec3(m * Vec4(local[i], 1.0f));
    Vec3 n{0.0f};
    // Uses the first fan triangle that has area, so a quad whose first two corners coincide still
    // gets its normal from the second.
    for (int i = 1; i + 1 < count && glm::length(n) < 1e-9f; ++i)
        n = glm::cross(p[i] - p[0], p[i + 1] - p[0]);
    const float len = glm::length(n);
    if (!(len > 1e-9f)) return;  // a face with no area has nothing to show
    n /= len;
    bool flip = false;
    if (orient) {
        Vec3 centre{0.0f};
        for (int i = 0; i < count; ++i) centre += p[i];
        centre /= static_cast<float>(count);
        // The inner point passes through the same matrix as the corners, so the test also holds in
        // a mirroring frame.
        const Vec3 from = Vec3(m * Vec4(outwardFrom, 1.0f));
        flip = glm::dot(n, centre - from) < 0.0f;
    } else {
        // A negative determinant means the frame mirrors, which reverses the winding of the
        // transformed corners; the flip restores the side the caller meant.
        flip = glm::determinant(glm::mat3(m)) < 0.0f;
    }
    if (flip) {
        std::reverse(p, p + count);
        n = -n;
    }
    Slot& s = current();
    const auto base = static_cast<std::uint32_t>(s.vertices.size());
    const auto tint = packed(tint_);
    for (int i = 0; i < count; ++i) s.vertices.push_back({p[i], n, tint});
    // A quad whose first vertex is 8 gives triangles 8, 9, 10 and 8, 10, 11.
    for (int i = 1; i + 1 < count; ++i) {
        s.indices.insert(s.indices.end(), {base, base + static_cast<std::uint32_t>(i),
                                           base + static_cast<std::uint32_t>(i + 1)});
    }
}

void ModelBuilder::triangle(Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 pts[] = {a, b, c};
    emit(pts, 3, Vec3{0.0f}, false);
}

void ModelBuilder::quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    const Vec3 pts[] = {a, b, c, d};
    emit(pts, 4, Vec3{0.0f}, false);
}

void ModelBuilder::box(Vec3 centre, Vec3 size) {
    taperedBox(centre, size, Vec2{0.0f});
}

void ModelBuilder::sides(Vec3 centre, Vec3 size) {
    const Vec3 h = size * 0.5f;
    const Vec3 c = centre;
    const Vec3 b0{c.x - h.x, c.y - h.y, c.z - h.z}, b1{c.x + h.x, c.y - h.y, c.z - h.z};
    const Vec3 b2{c.x + h.x, c.y - h.y, c.z + h.z}, b3{c.x - h.x, c.y - h.y, c.z + h.z};
    const Vec3 up{0.0f, size.y, 0.0f};
    const Vec3 faces[4][4] = {{b0, b1, b1 + up, b0 + up},
                              {b1, b2, b2 + up, b1 + up},
                              {b2, b3, b3 + up, b2 + up},
                              {b3, b0, b0 + up, b3 + up}};
    for (const auto& f : faces) emit(f, 4, c, true);
}

void ModelBuilder::top(Vec3 centre, Vec2 size) {
    const Vec3 h{size.x * 0.5f, 0.0f, size.y * 0.5f};
    const Vec3 pts[] = {centre + Vec3{-h.x, 0.0f, -h.z}, centre + Vec3{h.x, 0.0f, -h.z},
                        centre + Vec3{h.x, 0.0f, h.z}, centre + Vec3{-h.x, 0.0f, h.z}};
    // The reference point one unit below makes the face look up whatever the order of its corners.
    emit(pts, 4, centre - Vec3{0.0f, 1.0f, 0.0f}, true);
}

void ModelBuilder::taperedBox(Vec3 centre, Vec3 size, Vec2 topInset) {
    const Vec3 h = size * 0.5f;
    // A large inset stops at zero so the top corners cannot cross over: width 4 with inset 2 or 3
    // gives tx = 0. One zero makes a ridge, two make a point.
    const float tx = std::max(0.0f, h.x - topInset.x), tz = std::max(0.0f, h.z - topInset.y);
    const Vec3 c = centre;
    const Vec3 b0{c.x - h.x, c.y - h.y, c.z - h.z}, b1{c.x + h.x, c.y - h.y, c.z - h.z};
    const Vec3 b2{c.x + h.x, c.y - h.y, c.z + h.z}, b3{c.x - h.x, c.y - h.y, c.z + h.z};
    const Vec3 t0{c.x - tx, c.y + h.y, c.z - tz}, t1{c.x + tx, c.y + h.y, c.z - tz};
    const Vec3 t2{c.x + tx, c.y + h.y, c.z + tz}, t3{c.x - tx, c.y + h.y, c.z + tz};
    const Vec3 faces[6][4] = {{b0, b1, b2, b3}, {t0, t1, t2, t3}, {b0, b1, t1, t0},
                              {b1, b2, t2, t1}, {b2, b3, t3, t2}, {b3, b0, t0, t3}};
    for (int f = 0; f < 6; ++f) {
        // A roof drawn to a ridge or a point has no top face.
        if (f == 1 && (tx <= 0.0f || tz <= 0.0f)) continue;
        emit(faces[f], 4, c, true);
    }
}

// Fewer than 3 points add nothing, and points after the 16th are ignored because emit takes no
// more per face. The outline may run either way round, since each face is turned away from the
// prism's middle.
void ModelBuilder::prismZ(const std::vector<Vec2>& xy, float z0, float z1) {
    const std::size_t n = std::min<std::size_t>(xy.size(), 16);
    if (n < 3) return;
    Vec2 mid{0.0f};
    for (std::size_t i = 0; i < n; ++i) mid += xy[i];
    mid /= static_cast<float>(n);
    const Vec3 centre{mid.x, mid.y, 0.5f * (z0 + z1)};
    Vec3 front[16], back[16];
    for (std::size_t i = 0; i < n; ++i) {
        front[i] = {xy[i].x, xy[i].y, z1};
        back[i] = {xy[i].x, xy[i].y, z0};
    }
    emit(front, static_cast<int>(n), centre, true);
    emit(back, static_cast<int>(n), centre, true);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        const Vec3 side[] = {back[i], back[j], front[j], front[i]};
        emit(side, 4, centre, true);
    }
}

void ModelBuilder::prismX(const std::vector<Vec2>& zy, float x0, float x1) {
    // The same prism turned so its length runs along x: local (x, y, z) = (z', y', x').
    std::vector<Vec2> xy;
    xy.reserve(zy.size());
    for (const Vec2& p : zy) xy.push_back({p.x, p.y});
    // Swapping x and z mirrors space, but prismZ has its faces oriented after the transform, so
    // they still look outwards. Outline point (2, 1) at extrusion 5 goes from (2, 1, 5) to (5, 1,
    // 2).
    glm::mat4 swap(0.0f);
    swap[0] = Vec4{0.0f, 0.0f, 1.0f, 0.0f};  // outline x becomes z
    swap[1] = Vec4{0.0f, 1.0f, 0.0f, 0.0f};
    swap[2] = Vec4{1.0f, 0.0f, 0.0f, 0.0f};  // extrusion z becomes x
    swap[3] = Vec4{0.0f, 0.0f, 0.0f, 1.0f};
    pushMatrix(swap);
    prismZ(xy, x0, x1);
    pop();
}

void ModelBuilder::frustum(Vec3 base, float bottomRadius, float topRadius, float height, int segments,
                           bool caps) {
    const int s = clampedSegments(segments);
    const Vec3 centre = base + Vec3{0.0f, height * 0.5f, 0.0f};
    std::vector<Vec3> bottom(static_cast<std::size_t>(s)), top(static_cast<std::size_t>(s));
    for (int i = 0; i < s; ++i) {
        // Half a facet round, so a square part shows flat sides to the axes.
        const float a = 2.0f * kPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(s);
        // With 4 segments the angles are 45, 135, 225 and 315 degrees. The radius reaches the
        // corners, so radius 1 gives sides about 1.41 long.
        const Vec3 dir{std::sin(a), 0.0f, std::cos(a)};
        bottom[static_cast<std::size_t>(i)] = base + dir * bottomRadius;
        top[static_cast<std::size_t>(i)] = base + dir * topRadius + Vec3{0.0f, height, 0.0f};
    }
    for (int i = 0; i < s; ++i) {
        const auto a = static_cast<std::size_t>(i), b = static_cast<std::size_t>((i + 1) % s);
        // At a tip both top corners coincide, so a triangle is enough. A zero bottom radius still
        // takes the quad path, where emit finds the normal from the second triangle.
        if (topRadius <= 0.0f) {
            const Vec3 tri[] = {bottom[a], bottom[b], top[a]};
            emit(tri, 3, centre, true);
        } else {
            const Vec3 side[] = {bottom[a], bottom[b], top[b], top[a]};
            emit(side, 4, centre, true);
        }
    }
    if (!caps) return;
    // Caps wider than 16 points go round as fans from the centre.
    auto cap = [&](const std::vector<Vec3>& ring, Vec3 middle) {
        for (int i = 0; i < s; ++i) {
            const Vec3 tri[] = {middle, ring[static_cast<std::size_t>(i)],
                                ring[static_cast<std::size_t>((i + 1) % s)]};
            emit(tri, 3, centre, true);
        }
    };
    if (bottomRadius > 0.0f) cap(bottom, base);
    if (topRadius > 0.0f) cap(top, base + Vec3{0.0f, height, 0.0f});
}

void ModelBuilder::cylinder(Vec3 base, float radius, float height, int segments, bool caps) {
    frustum(base, radius, radius, height, segments, caps);
}

void ModelBuilder::cone(Vec3 base, float radius, float height, int segments) {
    frustum(base, radius, 0.0f, height, segments, true);
}

void ModelBuilder::bar(Vec3 from, Vec3 to, float radius, int segments, bool caps) {
    const Vec3 d = to - from;
    const float length = glm::length(d);
    // Ends this close give no usable direction, and the division below needs a length above zero.
    // The negated test also rejects NaN.
    if (!(length > 1e-6f)) return;
    // Turn local +y onto the bar's direction.
    const Quat turn = glm::rotation(Vec3{0.0f, 1.0f, 0.0f}, d / length);
    pushMatrix(glm::translate(glm::mat4(1.0f), from) * glm::mat4_cast(turn));
    cylinder(Vec3{0.0f}, radius, length, segments, caps);
    pop();
}

void ModelBuilder::sphere(Vec3 centre, float radius, int segments) {
    const int s = clampedSegments(segments);
    // 8 segments give 4 rings, with edges at -90, -45, 0, 45 and 90 degrees of latitude. With 3
    // segments s / 2 is 1, too few to close both poles separately, hence the minimum of 2.
    const int rings = std::max(2, s / 2);
    auto point = [&](int ring, int i) {
        const float phi = kPi * static_cast<float>(ring) / static_cast<float>(rings) - kPi * 0.5f;
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(s);
        return centre +
               Vec3{std::cos(phi) * std::sin(a), std::sin(phi), std::cos(phi) * std::cos(a)} * radius;
    };
    for (int r = 0; r < rings; ++r) {
        for (int i = 0; i < s; ++i) {
            const Vec3 a = point(r, i), b = point(r, i + 1), c = point(r + 1, i + 1), d = point(r + 1, i);
            // In the bottom ring a and b meet at the pole, and in the top ring c and d do, so both
            // use triangles.
            if (r == 0) {
                const Vec3 tri[] = {a, c, d};
                emit(tri, 3, centre, true);
            } else if (r == rings - 1) {
                const Vec3 tri[] = {a, b, c};
                emit(tri, 3, centre, true);
            } else {
                const Vec3 q[] = {a, b, c, d};
                emit(q, 4, centre, true);
            }
        }
    }
}

// Builds a slot table for the other overload: materials 0 and 2 with offset 3 go to slots 3 and 5.
// Entry 1 keeps its default, which no section reads.
void ModelBuilder::add(const ModelGeometry& other, std::size_t slotOffset) {
    std::vector<SlotTo> to;
    for (const ModelSection& section : other.sections()) {
        if (to.size() <= section.material) to.resize(section.material + 1);
        to[section.material] = {section.material + slotOffset, colours::white};
    }
    add(other, to);
}

void ModelBuilder::add(const ModelGeometry& other, const std::vector<SlotTo>& to) {
    const glm::mat4& m = frames_.back();
    // The inverse transpose keeps normals perpendicular to their faces under uneven scale, where
    // the plain matrix would tilt them.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
    const bool mirrored = glm::determinant(glm::mat3(m)) < 0.0f;
    const Colour tint = tint_;
    for (const ModelSection& section : other.sections()) {
        const bool mapped = section.material < to.size();
        const std::size_t target = mapped ? to[section.material].slot : section.material;
        const Colour recolour = mapped ? to[section.material].tint : colours::white;
        // Resizing can move the slots in memory, so the reference below is taken only afterwards.
        if (slots_.size() <= target) slots_.resize(target + 1);
        Slot& s = slots_[target];
        const auto& vertices = other.vertices();
        const auto& indices = other.indices();
        for (std::uint32_t k = 0; k + 2 < section.indexCount; k += 3) {
            const std::uint32_t* tri = &indices[section.firstIndex + k];
            const auto base = static_cast<std::uint32_t>(s.vertices.size());
            for (int v = 0; v < 3; ++v) {
                ModelVertex out = vertices[tri[v]];
                out.position = Vec3(m * Vec4(out.position, 1.0f));
                const Vec3 n = normalMatrix * out.normal;
                out.normal = glm::length(n) > 1e-9f ? glm::normalize(n) : out.normal;
                for (int c = 0; c < 4; ++c) {
                    // Adding 127 before dividing rounds to nearest: 128 times 128 gives 16511 /
                    // 255 = 64. A white factor of 255 leaves the value unchanged.
                    const int scaled = (out.tint[static_cast<std::size_t>(c)] * channel(tint[c]) + 127) / 255;
                    out.tint[static_cast<std::size_t>(c)] =
                        static_cast<std::uint8_t>((scaled * channel(recolour[c]) + 127) / 255);
                }
                s.vertices.push_back(out);
            }
            // Mirrored corners wind the other way, so two indices swap to match the normal, which
            // the inverse transpose keeps outward.
            if (mirrored) {
                s.indices.insert(s.indices.end(), {base, base + 2, base + 1});
            } else {
                s.indices.insert(s.indices.end(), {base, base + 1, base + 2});
            }
        }
    }
}

bool ModelBuilder::empty() const {
    return triangleCount() == 0;
}

std::size_t ModelBuilder::triangleCount() const {
    std::size_t n = 0;
    for (const Slot& s : slots_) n += s.indices.size() / 3;
    return n;
}

ModelGeometryPtr ModelBuilder::build() const {
    std::vector<ModelVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<ModelSection> sections;
    for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
        const Slot& s = slots_[slot];
        // Empty slots get no section, but the rest keep their slot number as material, so the
        // numbers can have gaps.
        if (s.indices.empty()) continue;
        const auto base = static_cast<std::uint32_t>(vertices.size());
        sections.push_back(
            {static_cast<std::uint32_t>(indices.size()), static_cast<std::uint32_t>(s.indices.size()), slot});
        vertices.insert(vertices.end(), s.vertices.begin(), s.vertices.end());
        // Indices count from their own slot's first vertex, so they shift by the vertices already
        // joined: after a slot of 4, index 0 becomes 4.
        for (std::uint32_t i : s.indices) indices.push_back(base + i);
    }
    return std::make_shared<const ModelGeometry>(std::move(vertices), std::move(indices),
                                                 std::move(sections));
}

}  // namespace platform
