/*
 * Three independent idle motions: RotateY turns its object itself every frame, ScaleEffect leaves
 * the motion to the tween engine, and EffectStars re-arms its own timer to repeat.
 */
#include "gameplay/Decorations.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tween.h"

void RotateY::OnEnable() {
    if (randomDirect) rotateRight = Random::value() > 0.5f ? -1 : 1;
}

void RotateY::Update() {
    // At speed 90 a frame of 1/60 s turns 1.5 degrees, negative when rotateRight is 1.
    const float degrees = -(Time::deltaTime() * speed * static_cast<float>(rotateRight));
    transform().SetLocalRotation(transform().localRotation() * QuaternionFromEuler({0.0f, degrees, 0.0f}));
}

void ScaleEffect::Update() {
    // With both flags set only the turn runs.
    if (rotates) {
        tween::RotateTo(gameObject(), {0.0f, 60.0f, 0.0f},
                        {.time = 2.0f,
                         .delay = 0.0f,
                         .easetype = tween::EaseType::linear,
                         .looptype = tween::LoopType::pingPong});
    } else if (scales) {
        tween::ScaleTo(gameObject(), {scaleTarget, scaleTarget, scaleTarget},
                       {.time = period,
                        .easetype = tween::EaseType::easeOutSine,
                        .looptype = tween::LoopType::pingPong});
    }
}

void EffectStars::StartStars() {
    // Every star is hidden first, as the later ones wait out a delay before they grow.
    for (GameObject* s : stars)
        s->transform().SetLocalScale(Vec3::zero);
    for (size_t i = 0; i < stars.size(); ++i) {
        // Star 0 grows from 0.3 to 0.8 s; a seventh would end at 2.0 s, just as the restart hides
        // them all.
        tween::ScaleTo(*stars[i], Vec3::one,
                       {.time = 0.5f,
                        .delay = 0.3f + 0.2f * static_cast<float>(i),
                        .easetype = tween::EaseType::easeOutBack});
    }
    Invoke(&EffectStars::StartStars, 2.0f);
}
