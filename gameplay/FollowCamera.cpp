/*
 * Keeps the camera at its starting offset from the target corner, measured from a height of 2.5.
 */
#include "gameplay/FollowCamera.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

void FollowCamera::Start() {
    offset = transform().position() - Vector3(0.0f, 2.5f, 0.0f);
    target = offset + Vector3(0.0f, 0.0f, 10.0f);
}

void FollowCamera::Update() {
    if (!allow) return;
    const Vector3 p = transform().position();
    // At speed 2 a frame of 1/60 s closes one thirtieth of the gap; the clamp keeps a long frame
    // from overshooting.
    transform().SetPosition(p + (target - p) * Clamp01(speed * Time::deltaTime()));
}
