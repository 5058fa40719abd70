/*
 * Covers the named properties of Material and the way MeshRenderer moves from a shared material to
 * its own copy. The first tests use materials as plain values: set, read back, copied from one to
 * another. The renderer tests compare shared_ptr identity to tell whether two renderers see the
 * same material, and colours to tell whether a change reaches both. Renderers are listed
 * process-wide, so their fixture resets that state before and after each test.
 */
#include "platform/render/Material.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/ProcessReset.h"
#include "platform/render/MeshRenderer.h"

namespace {
const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

TEST(Material, NamedColoursReadBackAndUnsetOnesHaveTheShadersDefaults) {
    Material block(ShaderKind::Block);
    block.SetColor("_TopColor", kRed);
    EXPECT_EQ(block.GetColor("_TopColor"), kRed);
    // The name and the enum value lead to the same stored colour.
    EXPECT_EQ(block.GetColor(ShaderProperty::TopColor), kRed);
    EXPECT_EQ(block.GetColor("_FrontColor"), Color(1.0f));
    EXPECT_EQ(block.GetColor("_FogColor"), Color(0.0f)); // no fog until one is given
    EXPECT_TRUE(block.HasProperty("_LeftColor"));
    // Which properties exist at first depends on the shader kind: Block has one colour per face
    // and no "_Color", Unlit has "_Color". Setting an unknown name, as with "_Glow" below, adds it
    // to this one material.
    EXPECT_FALSE(block.HasProperty("_Color"));
    EXPECT_FALSE(block.HasProperty("_Glow"));
    block.SetColor("_Glow", kBlue);
    EXPECT_TRUE(block.HasProperty("_Glow"));
    EXPECT_EQ(block.GetColor("_Glow"), kBlue);

    Material unlit(ShaderKind::Unlit);
    EXPECT_TRUE(unlit.HasProperty("_Color"));
    EXPECT_EQ(unlit.color(), Color(1.0f));
    unlit.SetColor(kGreen);
    EXPECT_EQ(unlit.GetColor("_Color"), kGreen);
    EXPECT_EQ(ShaderKindFromName("vertexColor"), ShaderKind::VertexColor);
    EXPECT_EQ(ShaderKindName(ShaderKind::Block), "block");
}

TEST(Material, CopyPropertiesTakesEveryValueOfTheSourceAndKeepsTheShader) {
    // A burst tile takes on a block's look.
    Material blockMat(ShaderKind::Block, "block");
    blockMat.SetColor("_FrontColor", kRed);
    blockMat.SetColor("_TopColor", kGreen);
    blockMat.SetColor("_LeftColor", kBlue);
    blockMat.SetFloat("_Shine", 0.25f);
    Material tileMaterial(ShaderKind::Block, "boom");
    // The source never sets its fog, so this grey must give way to the source's default of all
    // zeros. "_Extra" is unknown to the source and has to survive the copy.
    tileMaterial.SetColor("_FogColor", {0.5f, 0.5f, 0.5f, 1});
    tileMaterial.SetColor("_Extra", kRed);
    tileMaterial.CopyPropertiesFromMaterial(blockMat);
    EXPECT_EQ(tileMaterial.GetColor("_FrontColor"), kRed);
    EXPECT_EQ(tileMaterial.GetColor("_TopColor"), kGreen);
    EXPECT_EQ(tileMaterial.GetColor("_LeftColor"), kBlue);
    EXPECT_EQ(tileMaterial.GetFloat("_Shine"), 0.25f);
    // Every property the source has reads the same, even one it never set.
    EXPECT_EQ(tileMaterial.GetColor("_FogColor"), blockMat.GetColor("_FogColor"));
    // A property the source lacks stays; the shader and the name are the copy's own.
    EXPECT_EQ(tileMaterial.GetColor("_Extra"), kRed);
    EXPECT_EQ(tileMaterial.name, "boom");

    // A theme's source material of another shader: colours copied, shader kept.
    Material theme(ShaderKind::Unlit);
    theme.SetColor(kBlue);
    Material shared(ShaderKind::Lit);
    shared.CopyPropertiesFromMaterial(theme);
    EXPECT_EQ(shared.shader, ShaderKind::Lit);
    EXPECT_EQ(shared.color(), kBlue);
}

class RendererMaterials : public ::testing::Test {
  protected:
    void SetUp() override { ResetProcessState(); }
    void TearDown() override { ResetProcessState(); }
};

TEST_F(RendererMaterials, MaterialGivesTheRendererItsOwnCopyOnFirstUse) {
    auto shared = std::make_shared<Material>(ShaderKind::Block, "road");
    shared->SetColor("_TopColor", kRed);
    auto& a = GameObject::Create("a").AddComponent<MeshRenderer>(shared);
    auto& b = GameObject::Create("b").AddComponent<MeshRenderer>(shared);

    EXPECT_EQ(a.sharedMaterial(), shared);
    // The first call clones the shared material, adds " (Instance)" to the name and puts the clone
    // in the renderer's slot. From then on sharedMaterial() returns the clone too, while b still
    // holds the original.
    const std::shared_ptr<Material> own = a.material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(a.material(), own); // made once
    EXPECT_EQ(a.sharedMaterial(), own);
    EXPECT_EQ(own->GetColor("_TopColor"), kRed);
    EXPECT_EQ(own->shader, ShaderKind::Block);
    EXPECT_EQ(own->name, "road (Instance)");

    // Checks the separation both ways: green on the copy leaves the original red, and blue on the
    // original reaches b but not a.
    own->SetColor("_TopColor", kGreen);
    EXPECT_EQ(shared->GetColor("_TopColor"), kRed);
    shared->SetColor("_TopColor", kBlue);
    EXPECT_EQ(b.sharedMaterial()->GetColor("_TopColor"), kBlue);
    EXPECT_EQ(a.material()->GetColor("_TopColor"), kGreen);

    // Giving it a shared material again ends the copy; the next material() copies that one.
    a.SetSharedMaterial(shared);
    EXPECT_EQ(a.sharedMaterial(), shared);
    EXPECT_NE(a.material(), shared);
    // The new copy is taken after the original turned blue, so it shows blue and not the green of
    // the copy given up.
    EXPECT_EQ(a.material()->GetColor("_TopColor"), kBlue);
}

TEST_F(RendererMaterials, RenderersAreListedWhileTheyLive) {
    // Counted as a difference, so the check does not depend on the list being empty at the start.
    const size_t before = MeshRenderer::All().size();
    GameObject& o = GameObject::Create("o");
    MeshRenderer& r = o.AddComponent<MeshRenderer>();
    GameObject::Create("p").AddComponent<MeshRenderer>();
    EXPECT_EQ(MeshRenderer::All().size(), before + 2);
    EXPECT_NE(std::find(MeshRenderer::All().begin(), MeshRenderer::All().end(), &r),
              MeshRenderer::All().end());
    EXPECT_EQ(r.material()->shader, ShaderKind::Unlit); // none given: a plain white one
    // Destroys the objects with their renderers, so o and r must not be used below; only the
    // static list is read.
    ResetProcessState();
    EXPECT_TRUE(MeshRenderer::All().empty());
}
} // namespace
