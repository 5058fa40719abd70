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
    // The end of the process: stops every sound at once and leaves the device to the system,
    // which takes it back when the process ends; closing it would wait for its mixing thread
    // (tens of milliseconds at every exit).
    static void LeaveForExit();
    // True while a real device plays the mix.
    static bool isOpen();
    // Changes every time a device is opened; decoded clip data belongs to one generation.
    static uint32_t generation();

    // While deferred, a play whose clip is not decoded yet counts its length off on the clock and
    // waits: Update starts it on the device. The app defers decoding until its first frame is on
    // screen, so that no clip is decoded before it.
    static void SetDecodingDeferred(bool deferred);
    static bool decodingDeferred();
    // Once a frame (after the frame is shown): ends the deferral, starts waiting plays on the
    // device (a source started while no device was open, or before its clip was decoded), then
    // decodes at most one clip that has not been decoded yet.
    static void Update();
};
