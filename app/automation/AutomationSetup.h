#pragma once

// Wires the game's observers into the automation trace and dump: state changes, scene loads,
// log lines, and the dump sections of the game's state.
void InstallAutomationHooks();
void RemoveAutomationHooks();
