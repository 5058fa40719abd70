/*
 * Combines a behaviour's own flag with its object's active state; on an inactive object SetEnabled
 * changes the flag without telling the world.
 */
#include "platform/engine/Behaviour.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject().activeInHierarchy();
}

void Behaviour::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!gameObject().activeInHierarchy()) return;
    if (on)
        World::Get().EnableBehaviour(*this);
    else
        World::Get().DisableBehaviour(*this);
}
