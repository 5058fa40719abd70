#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Texture2D.h"

// How a material draws.
//   Block        top, front and left faces in "_TopColor", "_FrontColor", "_LeftColor", chosen by
//                the object-space face normal (mostly y: top, mostly z: front, mostly x: left),
//                fading by world height towards "_FogColor" (see Renderer::fogTop/fogBottom;
//                the fog colour's alpha scales the fade, so a material without one has no fog).
//   Unlit        "_Color".
//   VertexColor  the mesh colours times "_Color".
//   Textured     "_MainTex" (mainTexture) times the mesh colours times "_Color".
//   Lit          "_Color" with soft light from above-front-left (diffuse and ambient), for the ball.
enum class ShaderKind : uint8_t { Block, Unlit, VertexColor, Textured, Lit };
// "block", "unlit", "vertexColor", "textured", "lit"; Unlit for an unknown name.
ShaderKind ShaderKindFromName(std::string_view name);
std::string_view ShaderKindName(ShaderKind kind);

// Ids of the colour properties every part of the game uses; other names get ids on first use.
namespace ShaderProperty {
inline constexpr int Color = 0;      // "_Color"
inline constexpr int TopColor = 1;   // "_TopColor"
inline constexpr int FrontColor = 2; // "_FrontColor"
inline constexpr int LeftColor = 3;  // "_LeftColor"
inline constexpr int FogColor = 4;   // "_FogColor"
} // namespace ShaderProperty

// A shader choice and its named properties. Materials are shared by pointer: every renderer
// drawn with one changes when it changes (MeshRenderer::material() gives a renderer its own copy).
class Material {
  public:
    explicit Material(ShaderKind shader = ShaderKind::Unlit, std::string name = "");
    // A new material with the same shader and property values.
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    std::string name;
    ShaderKind shader;
    // 3000 and above: transparent (blended, no depth writes, drawn after every opaque object,
    // farthest first). Below: opaque, drawn first.
    int renderQueue = 2000;
    std::shared_ptr<Texture2D> mainTexture;

    static int PropertyToID(std::string_view propertyName);

    void SetColor(std::string_view propertyName, const Color& value) {
        SetColor(PropertyToID(propertyName), value);
    }
    void SetColor(int id, const Color& value);
    // A colour never set reads as the shader's default (white; "_FogColor" transparent black),
    // or transparent black for a name the shader does not use.
    Color GetColor(std::string_view propertyName) const { return GetColor(PropertyToID(propertyName)); }
    Color GetColor(int id) const;
    // "_Color".
    Color color() const { return GetColor(ShaderProperty::Color); }
    void SetColor(const Color& value) { SetColor(ShaderProperty::Color, value); }

    void SetFloat(std::string_view propertyName, float value);
    float GetFloat(std::string_view propertyName) const;

    // True when the shader uses the property or a value has been set for it.
    bool HasProperty(std::string_view propertyName) const;

    // Takes every property value of other (colours, floats, the main texture) while keeping this
    // material's own shader, name and render queue: afterwards every property other has reads
    // the same on both. Values of properties other lacks stay.
    void CopyPropertiesFromMaterial(const Material& other);

    bool transparent() const { return renderQueue >= 3000; }

  private:
    struct ColorValue {
        int id;
        Color value;
    };
    struct FloatValue {
        int id;
        float value;
    };
    std::vector<ColorValue> colors_;
    std::vector<FloatValue> floats_;
};
