#pragma once

// The services' process state, returned to its start by one reset for the folder: the games
// service's sign-in choice, the analytics start, the attribution count, the language listeners and
// the language of the run. The composition registers it with the process resets, once, before
// anything runs.
namespace ServicesState {
void EnsureResetRegistered();
void Reset();
} // namespace ServicesState
