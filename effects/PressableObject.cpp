#include "effects/PressableObject.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"

void PressableObject::Start() {
    fromScale = transform().localScale();
    toScale = fromScale * scaleZoom;
    distanceScale = toScale.x - fromScale.x;
}

void PressableObject::Update() {
    if (!Input::GetMouseButtonUp(0)) return;
    Log::Debug("ButtonUp");
    if (onPos && !running) {
        onPos = false;
        ClickedButton();
        StopAllSequences();
        StartSequence(EndSequence());
    }
}

void PressableObject::OnPointerEnter() {
    onPos = true;
    if (running) return;
    StopAllSequences();
    StartSequence(ZoomOut());
}

void PressableObject::OnPointerExit() {
    onPos = false;
    if (running) return;
    StopAllSequences();
    StartSequence(ZoomIn());
}

float PressableObject::Progress() const {
    // A scaleZoom of 1 leaves no distance to divide by.
    if (distanceScale == 0.0f) return 1.0f;
    // Between 1 and 1.2, a scale of 1.1 gives 0.5, so ZoomOut resumes at 0.05 of its 0.1 s.
    return Clamp01((transform().localScale().x - fromScale.x) / distanceScale);
}

Sequence PressableObject::ZoomOut() {
    float currentTime = Progress() * timeZoomOut;
    while (currentTime < timeZoomOut) {
        currentTime += Time::deltaTime();
        transform().SetLocalScale(LerpClamped(fromScale, toScale, currentTime / timeZoomOut));
        co_await NextFrame{};
    }
    transform().SetLocalScale(toScale);
}

Sequence PressableObject::ZoomIn() {
    float currentTime = (1.0f - Progress()) * timeZoomIn;
    while (currentTime < timeZoomIn) {
        currentTime += Time::deltaTime();
        transform().SetLocalScale(LerpClamped(toScale, fromScale, currentTime / timeZoomIn));
        co_await NextFrame{};
    }
    transform().SetLocalScale(fromScale);
}

Sequence PressableObject::EndSequence() {
    running = true;
    co_await ZoomIn();
    running = false;
}
