/*
 * Publishes the registry through Current; OnDestroy leaves the entry alone if another PlayField
 * has already taken it.
 */
#include "gameplay/PlayField.h"

#include "platform/engine/Time.h"

void PlayField::Awake() {
    Time::SetTargetFrameRate(60);
    Time::SetTimeScale(1.0f);
    current = this;
}

void PlayField::OnDestroy() {
    if (current == this) current = nullptr;
}
