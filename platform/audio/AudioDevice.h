#pragma once
#include <cstdint>

// The process's sound output. Main thread only.
// Without a device (none present, or a headless run) the game runs muted: sources, clips and the
// listener keep their whole state and report it, and nothing is heard.
class AudioDevice {
  public:
    // Opens the default output (48000 Hz stereo, else 44100 Hz). On failure logs one line and
    // stays muted; returns whether sound is now audible. Opening an open device does nothing.
    static bool Open();
    // Headless runs: closes any open device and runs muted; logs one line.
    static void OpenMuted();
    // Stops every sound, frees the decoded clips and closes the device (shutdown, tests).
    static void Close();
    // True while a real device plays the mix.
    static bool isOpen();
    // Changes every time a device is opened; decoded clip data belongs to one generation.
    static uint32_t generation();
};
