/*
 * Stores a material's colours and floats as short id/value lists searched from the front, with ids
 * handed out by one process-wide name table. Setting or copying a value overwrites the entry with
 * the same id, so a list holds at most one entry per id. A read that finds no entry falls back to
 * a default, which for colours depends on the shader.
 */
#include "platform/render/Material.h"

#include <array>

namespace {
// A name's index is its id, so the first five entries must match the ShaderProperty constants and
// new names may only be appended.
std::vector<std::string>& PropertyNames() {
    static std::vector<std::string> names = {"_Color", "_TopColor", "_FrontColor", "_LeftColor", "_FogColor"};
    return names;
}

// The order must follow ShaderKind: both conversions below cast between index and enumerator.
constexpr std::array<std::string_view, 5> kShaderNames = {"block", "unlit", "vertexColor", "textured", "lit"};

bool ShaderUses(ShaderKind s, int id) {
    switch (s) {
    case ShaderKind::Block:
        return id == ShaderProperty::TopColor || id == ShaderProperty::FrontColor ||
               id == ShaderProperty::LeftColor || id == ShaderProperty::FogColor;
    case ShaderKind::Unlit:
    case ShaderKind::VertexColor:
    case ShaderKind::Textured:
    case ShaderKind::Lit:
        return id == ShaderProperty::Color;
    }
    return false;
}
} // namespace

ShaderKind ShaderKindFromName(std::string_view name) {
    for (size_t i = 0; i < kShaderNames.size(); ++i)
        if (kShaderNames[i] == name) return static_cast<ShaderKind>(i);
    return ShaderKind::Unlit;
}

std::string_view ShaderKindName(ShaderKind kind) {
    return kShaderNames[static_cast<size_t>(kind)];
}

Material::Material(ShaderKind s, std::string n) : name(std::move(n)), shader(s) {}

// An unknown name is registered, even when the caller only reads, as GetFloat does: the first new
// name gets id 5, the next 6.
int Material::PropertyToID(std::string_view propertyName) {
    auto& names = PropertyNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == propertyName) return static_cast<int>(i);
    names.emplace_back(propertyName);
    return static_cast<int>(names.size() - 1);
}

void Material::SetColor(int id, const Color& value) {
    for (auto& c : colors_)
        if (c.id == id) {
            c.value = value;
            return;
        }
    colors_.push_back({id, value});
}

Color Material::GetColor(int id) const {
    for (const auto& c : colors_)
        if (c.id == id) return c.value;
    // Tested before the general rule, because Block uses the fog colour and would otherwise
    // default it to opaque white, which is full fog.
    if (id == ShaderProperty::FogColor) return Color(0.0f);
    return ShaderUses(shader, id) ? Color(1.0f) : Color(0.0f);
}

void Material::SetFloat(std::string_view propertyName, float value) {
    const int id = PropertyToID(propertyName);
    for (auto& f : floats_)
        if (f.id == id) {
            f.value = value;
            return;
        }
    floats_.push_back({id, value});
}

float Material::GetFloat(std::string_view propertyName) const {
    const int id = PropertyToID(propertyName);
    for (const auto& f : floats_)
        if (f.id == id) return f.value;
    return 0.0f;
}

bool Material::HasProperty(std::string_view propertyName) const {
    // The texture is a member, not a list entry, so its name is answered before PropertyToID could
    // register it.
    if (propertyName == "_MainTex") return shader == ShaderKind::Textured || mainTexture != nullptr;
    const int id = PropertyToID(propertyName);
    if (ShaderUses(shader, id)) return true;
    for (const auto& c : colors_)
        if (c.id == id) return true;
    for (const auto& f : floats_)
        if (f.id == id) return true;
    return false;
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
    // Copying onto itself would turn the shader's defaults into explicitly set values.
    if (&other == this) return;
    // Colours other's shader uses but other never set are copied at their defaults, so every
    // property other has reads the same on both afterwards.
    for (int id = ShaderProperty::Color; id <= ShaderProperty::FogColor; ++id)
        if (ShaderUses(other.shader, id)) SetColor(id, other.GetColor(id));
    for (const auto& c : other.colors_)
        SetColor(c.id, c.value);
    for (const auto& f : other.floats_) {
        bool found = false;
        for (auto& mine : floats_)
            if (mine.id == f.id) {
                mine.value = f.value;
                found = true;
            }
        if (!found) floats_.push_back(f);
    }
    // A null texture counts as a property other lacks, so the present one stays.
    if (other.mainTexture) mainTexture = other.mainTexture;
}
