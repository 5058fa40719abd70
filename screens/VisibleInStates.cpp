/*
 * Compares the current state with the list on each update and switches the target just when its
 * active flag differs; an empty list hides it.
 */
#include "screens/VisibleInStates.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

void VisibleInStates::Update() {
    if (!target) return;
    const bool show = std::find(states.begin(), states.end(), GameState::GetState()) != states.end();
    if (target->activeSelf() != show) target->SetActive(show);
}
