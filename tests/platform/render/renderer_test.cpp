/*
 * Runs the same material tests on MeshRenderer and SkinnedMeshRenderer through their common
 * Renderer interface. The fixture builds a renderer with two slots, body and glass, and keeps blue
 * as a spare. The tests separate two things: the list of slots is handed out as a copy, while the
 * materials in it are shared.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "support/engine_fixture.h"

namespace {

using platform::Material;
using platform::MaterialPtr;
using platform::Renderer;

template <class R>
class RendererMaterialTest : public testing_support::EngineFixture {
protected:
    RendererMaterialTest()
        : body(Material::create("body", {1, 0, 0, 1})),
          glass(Material::create("glass", {0.6f, 0.8f, 1, 0.5f})),
          blue(Material::create("blue", {0, 0, 1, 1})),
          renderer(object("Truck").template addComponent<R>(platform::Mesh::box({2, 3, 8}),
                                                            std::vector<MaterialPtr>{body, glass})) {}

    // The order matters: members are initialised as declared, and the renderer's list is made from
    // body and glass, so they must come before it.
    MaterialPtr body, glass, blue;
    Renderer& renderer;
};

using RendererTypes = ::testing::Types<platform::MeshRenderer, platform::SkinnedMeshRenderer>;
TYPED_TEST_SUITE(RendererMaterialTest, RendererTypes);

// The fixture is a template, so its members are reached through this-> in these tests.
TYPED_TEST(RendererMaterialTest, EditingTheReturnedListChangesNothingUntilItIsGivenBack) {
    std::vector<MaterialPtr> mats = this->renderer.materials();
    mats[0] = this->blue;
    EXPECT_EQ(this->renderer.materials()[0], this->body);

    this->renderer.setMaterials(mats);
    EXPECT_EQ(this->renderer.materials(), (std::vector<MaterialPtr>{this->blue, this->glass}));
    EXPECT_EQ(this->renderer.sharedMaterial(), this->blue);
}

TYPED_TEST(RendererMaterialTest, MaterialsAreSharedByPointer) {
    auto& other = this->object("Trailer").template addComponent<TypeParam>();
    other.setSharedMaterial(this->body);
    // Writes through a pointer in a temporary copy of the list; the material itself is the one the
    // other renderer holds, so both see the new colour.
    this->renderer.materials()[0]->colour = {0, 1, 0, 1};
    EXPECT_EQ(other.sharedMaterial()->colour, (platform::Colour{0, 1, 0, 1}));
}

TYPED_TEST(RendererMaterialTest, SharedMaterialIsTheFirstSlot) {
    this->renderer.setSharedMaterial(this->blue);
    EXPECT_EQ(this->renderer.materials(), (std::vector<MaterialPtr>{this->blue, this->glass}));
    // With no slots the shared material is null, and setting one then creates the first slot.
    this->renderer.setMaterials({});
    EXPECT_EQ(this->renderer.sharedMaterial(), nullptr);
    this->renderer.setSharedMaterial(this->glass);
    EXPECT_EQ(this->renderer.materialCount(), 1u);
}

}  // namespace
