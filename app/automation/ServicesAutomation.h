#pragma once

// The engagement layer's part of the automation: the dump's "services" section, and the trace's
// "open" events (every address handed to the platform). Only an interactive run (a window, no
// script, no screenshot) opens addresses in the browser and shows desktop notifications.
void InstallServicesAutomation(bool interactive);
void RemoveServicesAutomation();
