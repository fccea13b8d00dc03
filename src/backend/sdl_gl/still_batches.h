#pragma once
// Things that stand still, drawn from afar in a few draws instead of one each.
// The scene marks a renderer `still`; one whose plainest (or only) model is
// plain enough (opaque, not glowing, no painted lines, glass or sea) joins the
// group of the square of ground its middle stands on (those that take no
// shadows apart). When every member of a group is far enough off to draw its
// plainest model (a model with no plainer one: beyond kBareFrom), the group
// draws as one: those models put together in world space, each vertex
// coloured by its material with the surface pattern's average folded in (what
// the pattern's smallest mip level shows); a facade's walls keep their rows of
// windows, each row averaged across, the layer in the vertex's alpha.
// Otherwise, or when more lamps reach the group than a surface takes,
// each member draws on its own. A group's merged model is made when it is
// first drawn and kept while its members stay as they are.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "backend/sdl_gl/render_frame.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace platform::sdl_gl {

class StillBatches {
public:
    // The side of a group's square of ground, metres: a street tile's.
    static constexpr float kCell = 250.0f;
    // Where a model with no plainer ones counts as far: where the town's plainest models start.
    static constexpr float kBareFrom = 450.0f;

    // A still renderer taken this frame.
    struct Member {
        const Renderer* renderer = nullptr;
        const Mesh* mesh = nullptr;
        // Its transform, as the renderer draws it.
        glm::mat4 world{1.0f};
        Vec3 centre{0.0f};
        float radius = 0.0f;
        // Drawing its plainest model from where the camera is.
        bool far = false;
    };

    // How a material looks merged: linear colour with its pattern folded in, and the share of it that is
    // glazed. A facade's walls instead keep their own colour and read their pattern's rows (`rows` is its
    // layer; -1 for none). None when it cannot be merged.
    struct Look {
        Vec3 colour{0.0f};
        float glass = 0.0f;
        Vec3 wall{0.0f};
        int rows = -1;
    };
    static std::optional<Look> lookOf(const Material* material);
    // Whether a material can be merged (an empty slot can: it draws grey).
    static bool mergeable(const Material* material);

    // Starts gathering a frame seen from `eye`.
    void begin(Vec3 eye);
    // Takes a still renderer into its group; false when it cannot join, and it draws as usual.
    bool take(const Renderer& renderer, const Mesh& mesh, const glm::mat4& world);
    // One item in `frame` for each group that draws as one; the members of the others go to `drawSingly`.
    // Groups nothing joined this frame are let go.
    void finish(RenderFrame& frame, const std::function<void(const Member&)>& drawSingly);

    std::size_t groups() const { return groups_.size(); }

private:
    struct Group {
        std::vector<Member> members;
        // What the members were when `merged` was made.
        std::uint64_t signature = 0;
        ModelGeometryPtr merged;
        // Linear colour the vertices' tints are shares of.
        float scale = 1.0f;
        Vec3 centre{0.0f};
        float radius = 0.0f;
    };
    // The model a member draws from afar: its plainest, or its only one.
    static const ModelGeometryPtr& plainestOf(const Mesh& mesh);
    static std::uint64_t signatureOf(const std::vector<Member>& members);
    static void merge(Group& group);
    static bool tooManyLamps(const Group& group, const std::vector<LocalLight>& lamps, int most);

    Vec3 eye_{0.0f};
    std::unordered_map<std::uint64_t, Group> groups_;
};

}  // namespace platform::sdl_gl
