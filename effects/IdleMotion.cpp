/*
 * Applies up to three independent motions to the transform in turn, each behind its own flag and
 * building on the pose the transform has now, not on a stored origin.
 */
#include "effects/IdleMotion.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

void IdleMotion::Update() {
    if (!isAnimated) return;
    const float dt = Time::deltaTime();
    Transform& tr = transform();

    if (isRotating)
        tr.SetLocalRotation(tr.localRotation() * QuaternionFromEuler(rotationAngle * rotationSpeed * dt));

    if (isFloating) {
        floatTimer += dt;
        tr.SetPosition(tr.position() + tr.TransformDirection(Vec3::forward * floatSpeed));
        if (floatTimer >= floatRate) {
            floatTimer = 0.0f;
            // Only every second expiry flips the sign, so a floatSpeed of 1 runs as +1, -1, -1,
            // +1, +1.
            if (goingUp) {
                goingUp = false;
                floatSpeed = -floatSpeed;
            } else {
                goingUp = true;
            }
        }
    }

    if (isScaling) {
        scaleTimer += dt;
        // With scaleSpeed 2 and a 0.02 s frame this covers 4% of the way left, so the approach
        // slows near the target.
        tr.SetLocalScale(LerpClamped(tr.localScale(), scalingUp ? endScale : startScale, scaleSpeed * dt));
        if (scaleTimer >= scaleRate) {
            scalingUp = !scalingUp;
            scaleTimer = 0.0f;
        }
    }
}
