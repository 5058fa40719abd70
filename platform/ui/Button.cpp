/*
 * Pointer handlers only set flags; Update turns these and the interactable state into a wanted
 * colour and moves the graphic's tint towards it. Enabling and disabling clear the flags and set
 * the tint at once, without a fade.
 */
#include "platform/ui/Button.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

bool Button::IsInteractable() const {
    if (!interactable) return false;
    // The walk includes the button's own object, and disabled groups are ignored.
    for (const Transform* t = &transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled() && !g->interactable)
                return false;
    return true;
}

void Button::OnPointerClick() {
    // Checked once: an action that switches the button off does not stop the later ones.
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    // A copy: an action may change the list.
    const auto actions = onClick;
    for (const auto& a : actions)
        if (a) a();
}

Graphic* Button::Target() const {
    return targetGraphic ? targetGraphic : gameObject().GetComponent<Graphic>();
}

Color Button::StateColor() const {
    if (!IsInteractable()) return disabledColor;
    if (pressed_) return pressedColor;
    if (hovered_) return highlightedColor;
    return normalColor;
}

void Button::OnEnable() {
    pressed_ = hovered_ = false;
    if (Graphic* g = Target()) g->tint = StateColor();
}

void Button::OnDisable() {
    pressed_ = hovered_ = false;
    if (Graphic* g = Target()) g->tint = normalColor;
}

void Button::Update() {
    Graphic* g = Target();
    if (!g) return;
    const Color want = StateColor();
    if (fadeDuration <= 0.0f) {
        g->tint = want;
        return;
    }
    // The tint moves at one unit of colour distance per fadeDuration, so small changes finish
    // sooner: white to the default pressed colour is about 0.38 and takes about 0.04 s. A distance
    // of 0 takes the first branch and never divides.
    const float step = Time::unscaledDeltaTime() / fadeDuration;
    const Color d = want - g->tint;
    g->tint = glm::length(d) <= step ? want : g->tint + d * std::min(1.0f, step / glm::length(d));
}
