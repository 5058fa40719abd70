#include "gameplay/AmbientParticles.h"

#include <cmath>

#include "platform/app/PlayerSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace {
constexpr float kTwoPi = 6.2831853f;

// Floor, unlike a truncating remainder, also wraps negative values upward: snow at -0.02 comes
// back at 0.98, and a bubble at 1.03 comes back at 0.03.
float Wrap01(float v) {
    return v - std::floor(v);
}
} // namespace

float AmbientParticles::Next() {
    // xorshift32: small, fast and the same on every machine.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly, so the result can be 0 but never reaches 1.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

void AmbientParticles::Awake() {
    state_ = seed ? seed : 1u;
    material_ = std::make_shared<Material>(ShaderKind::Unlit, "ambient");
    material_->renderQueue = 3000;
    material_->SetColor({1.0f, 1.0f, 1.0f, 0.6f});
    // Flat shapes facing the camera: diamonds for sparkles, discs for flakes and bubbles.
    const std::shared_ptr<Mesh>& mesh = kind == Kind::Sparkles ? Meshes::Quad() : Meshes::Sphere();
    particles_.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        GameObject& o = GameObject::Create("particle", &transform());
        o.AddComponent<MeshFilter>(mesh);
        o.AddComponent<MeshRenderer>(material_);
        if (kind == Kind::Sparkles) o.transform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
        Particle p{&o.transform(), {Next(), Next()}, 0.0f, Next() * kTwoPi, 0.0f};
        switch (kind) {
        case Kind::Sparkles:
            p.speed = 0.01f + 0.02f * Next();
            p.scale = 0.5f + 0.8f * Next();
            break;
        case Kind::Snow:
            p.speed = 0.05f + 0.07f * Next();
            p.scale = 0.45f + 0.75f * Next();
            break;
        case Kind::Bubbles:
            p.speed = 0.04f + 0.06f * Next();
            p.scale = 0.5f + 1.1f * Next();
            break;
        }
        particles_.push_back(p);
    }
    const Vector2 half = ViewHalfExtents();
    for (Particle& p : particles_)
        Place(p, 0.0f, half);
    ShowForMotion();
}

Vector2 AmbientParticles::ViewHalfExtents() {
    const Camera* cam = Camera::main();
    const float halfH = cam ? cam->viewHalfHeight() : 13.0f;
    // With no main camera the fallback is a 9:16 view, 7.3125 by 13 in half extents.
    return {cam ? cam->viewHalfWidth() : halfH * 9.0f / 16.0f, halfH};
}

void AmbientParticles::ShowForMotion() {
    const int all = particleCount();
    const int wanted = PlayerSettings::reducedMotion() ? all / 4 : all;
    if (wanted == shown_) return;
    shown_ = wanted;
    for (int i = 0; i < all; ++i)
        particles_[static_cast<size_t>(i)].transform->gameObject().SetActive(i < wanted);
}

void AmbientParticles::Update() {
    ShowForMotion();
    const float dt = Time::deltaTime();
    age_ += dt;
    const Vector2 half = ViewHalfExtents();
    for (Particle& p : particles_) {
        switch (kind) {
        case Kind::Sparkles:
            p.at.x = Wrap01(p.at.x + p.speed * 0.5f * dt);
            p.at.y = Wrap01(p.at.y + p.speed * dt);
            break;
        case Kind::Snow:
            p.at.y = Wrap01(p.at.y - p.speed * dt);
            break;
        case Kind::Bubbles:
            p.at.y = Wrap01(p.at.y + p.speed * dt);
            break;
        }
        Place(p, age_, half);
    }
}

void AmbientParticles::Place(Particle& p, float t, const Vector2& half) {
    // A margin beyond the view, so particles enter and leave out of sight.
    constexpr float kMargin = 1.1f;
    // Maps 0..1 to -1.1..1.1 half widths: with a half width of 10, 0.5 lands at 0 and 1 at 11.
    float x = (p.at.x - 0.5f) * 2.0f * half.x * kMargin;
    const float y = (p.at.y - 0.5f) * 2.0f * half.y * kMargin;
    float s = size * p.scale;
    switch (kind) {
    // The factor stays within 0.15 and 1. Cubing makes the bright peak brief: halfway through the
    // sine it is only about 0.26.
    case Kind::Sparkles:
        // A slow twinkle: each sparkle swells and fades out again on its own beat.
        s *= 0.15f + 0.85f * std::pow(0.5f + 0.5f * std::sin(p.phase + t * 1.6f), 3.0f);
        break;
    case Kind::Snow:
        x += std::sin(p.phase + t * 0.9f) * 0.6f;
        break;
    case Kind::Bubbles:
        x += std::sin(p.phase + t * 2.2f) * 0.25f;
        s *= 0.8f + 0.4f * p.at.y; // they grow as they rise
        break;
    }
    p.transform->SetLocalPosition({x, y, depth});
    p.transform->SetLocalScale({s, s, s});
}

void AmbientParticles::SetTint(const Color& tint) {
    // A tint set before Awake is dropped, since the material does not exist yet.
    if (material_) material_->SetColor(tint);
}

Color AmbientParticles::tint() const {
    return material_ ? material_->color() : Color(0.0f);
}
