#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Pixels read back from a framebuffer: RGBA, rows from the top.
struct FrameImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // (x, y) with y from the top; (0, 0, 0, 0) outside the image.
    std::array<uint8_t, 4> At(int x, int y) const;
    // (x, y) in screen pixels, origin at the bottom left (as Input and Camera::WorldToScreenPoint).
    std::array<uint8_t, 4> AtScreen(int x, int y) const { return At(x, height - 1 - y); }
};

// Frame captures. F12 (handled by the window) saves a timestamped PNG into the folder (the
// player's pictures folder, else the data folder; the browser also offers it as a download); a
// requested capture writes the next rendered frame to a given file. Captures are taken after the
// scene and the UI are drawn and before the frame is presented, so they show what the player sees.
class Screenshots {
  public:
    static void SetFolder(std::filesystem::path folder);
    static const std::filesystem::path& folder();

    // The next rendered frame is saved to file (PNG).
    static void RequestCapture(std::filesystem::path file);
    // The next rendered frame is saved as "VELDRANO_YYYY-MM-DD_HH-MM-SS.mmm.png" (local time to
    // the millisecond; "_2" ... "_9" when that name is taken) in the folder, so names sort in
    // time order.
    static void RequestTimestamped();
    static bool capturePending();

    // Called on the main thread with the path of every screenshot saved (the game shows a toast).
    // Every save is also logged: "Screenshot saved: <path>"; a failure logs
    // "Screenshot not saved: <path> (<reason>)".
    static inline std::function<void(const std::string& path)> onSaved;

    // Reads (0, 0, width, height) of the current framebuffer; alpha is forced to opaque.
    static FrameImage ReadPixels(int width, int height);
    // A final symbolic link is not followed; newFile refuses a name that is taken.
    static bool SavePng(const FrameImage& image, const std::filesystem::path& file,
                        std::string* error = nullptr, bool newFile = false);

    // The window calls this once a frame after drawing and before presenting. After a screenshot
    // taken with F12 it also frames the picture in a thin white border for a moment, the short
    // on-screen note that it was saved (drawn after the capture, so never in the file).
    static void CaptureFrame(int width, int height);
    static bool noteShowing();
    // Forgets pending captures (the folder and hook stay).
    static void CancelPending();
};
