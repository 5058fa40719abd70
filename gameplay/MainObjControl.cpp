/*
 * Makes the registry reachable through main; OnDestroy clears only its own entry, so a successor
 * stays registered.
 */
#include "gameplay/MainObjControl.h"

#include "platform/engine/Time.h"

void MainObjControl::Awake() {
    Time::SetTargetFrameRate(60);
    Time::SetTimeScale(1.0f);
    main = this;
}

void MainObjControl::OnDestroy() {
    if (main == this) main = nullptr;
}
