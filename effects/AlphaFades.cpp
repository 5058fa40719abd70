/*
 * Each call adds a fresh fade component to the target and hands it that target with the arguments
 * unchanged.
 */
#include "effects/AlphaFades.h"

#include "effects/AlphaFade.h"
#include "platform/engine/GameObject.h"

void AlphaFades::Start(GameObject& target, float alphaTo, float duration, float delay,
                       tween::EaseType easeType, bool keepActive) {
    target.AddComponent<AlphaFade>().Fade(target, alphaTo, duration, delay, easeType, keepActive);
}
