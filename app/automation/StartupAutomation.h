#pragma once

// The start-up's part of the automation: the dump's "config" and "language" sections and the
// trace's "fetch" events.
void InstallStartupAutomation();
void RemoveStartupAutomation();
