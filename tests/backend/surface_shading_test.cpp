// Which program each kind of surface draws with: every kind has one, the kinds
// that wear a texture take a textured program and the rest do not, only
// glass, facades and the sea mirror the sky, and each family switches on its
// own work and no other's.

#include "backend/sdl_gl/surface_shading.h"

#include <gtest/gtest.h>

#include <string>

#include "backend/sdl_gl/surface_textures.h"

namespace {

using platform::SurfaceKind;
using platform::sdl_gl::definesOf;
using platform::sdl_gl::nameOf;
using platform::sdl_gl::SurfaceShading;
using platform::sdl_gl::shadingOf;

// Casting HouseFront gives the count only while it is the last enumerator and the values run from
// zero without gaps; a kind added after it would be left out of the loop below.
constexpr int kKinds = static_cast<int>(SurfaceKind::HouseFront) + 1;

bool on(const std::string& defines, const std::string& name) {
    // Matches the whole definition up to its line end, so a longer name that merely begins with
    // this one does not count, nor does a define set to another value.
    return defines.find("#define " + name + " 1\n") != std::string::npos;
}

TEST(SurfaceShading, EveryKindDrawsWithAProgramThatFetchesItsTextureOnlyIfItWearsOne) {
    for (int k = 0; k < kKinds; ++k) {
        const auto kind = static_cast<SurfaceKind>(k);
        const std::string defines = definesOf(shadingOf(kind));
        // A negative layer means the kind has no texture. The comparison fails both ways: a
        // texture without TEXTURED, or TEXTURED without a texture.
        const bool wearsTexture = platform::sdl_gl::SurfaceTextures::layerOf(kind) >= 0;
        EXPECT_EQ(on(defines, "TEXTURED"), wearsTexture) << k;
    }
}

struct FamilyCase {
    SurfaceKind kind;
    SurfaceShading shading;
    // The one name of the five tested below that must be on; text equal to none of them expects
    // all five off.
    const char* switchedOn;
};

class Families : public ::testing::TestWithParam<FamilyCase> {};

TEST_P(Families, EachFamilySwitchesOnItsOwnWorkAndNoOther) {
    const FamilyCase& c = GetParam();
    // Stops here on a mismatch, because the defines below come from the expected shading and would
    // then say nothing about this kind.
    ASSERT_EQ(shadingOf(c.kind), c.shading);
    const std::string defines = definesOf(c.shading);
    for (const char* name : {"PATTERNED", "ROAD", "GLAZED", "GLASS", "WATER"})
        EXPECT_EQ(on(defines, name), std::string(name) == c.switchedOn) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Families,
    ::testing::Values(FamilyCase{SurfaceKind::Paint, SurfaceShading::Plain, ""},
                      FamilyCase{SurfaceKind::Rubber, SurfaceShading::Plain, ""},
                      FamilyCase{SurfaceKind::Checker, SurfaceShading::Patterned, "PATTERNED"},
                      FamilyCase{SurfaceKind::Stripes, SurfaceShading::Patterned, "PATTERNED"},
                      FamilyCase{SurfaceKind::Glass, SurfaceShading::Glass, "GLASS"},
                      FamilyCase{SurfaceKind::Road, SurfaceShading::Road, "ROAD"},
                      FamilyCase{SurfaceKind::Brick, SurfaceShading::Textured, ""},
                      FamilyCase{SurfaceKind::Grass, SurfaceShading::Textured, ""},
                      FamilyCase{SurfaceKind::Windows, SurfaceShading::Facade, "GLAZED"},
                      FamilyCase{SurfaceKind::Shopfront, SurfaceShading::Facade, "GLAZED"},
                      FamilyCase{SurfaceKind::HouseFront, SurfaceShading::Facade, "GLAZED"},
                      FamilyCase{SurfaceKind::Water, SurfaceShading::Water, "WATER"}));

TEST(SurfaceShading, EveryFamilyHasItsOwnName) {
    for (int a = 0; a < platform::sdl_gl::kSurfaceShadingCount; ++a) {
        // Starting at a + 1 takes each pair once and never compares a name with itself.
        for (int b = a + 1; b < platform::sdl_gl::kSurfaceShadingCount; ++b)
            EXPECT_STRNE(nameOf(static_cast<SurfaceShading>(a)), nameOf(static_cast<SurfaceShading>(b)));
    }
}

}  // namespace
