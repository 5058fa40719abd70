/*
 * Queues capture requests and serves them once per frame. Requests only record a path or set a
 * flag; CaptureFrame then reads the default framebuffer once, writes the picture to each queued
 * file and shows a short white border after a save. The folder, the queue, the flag and the
 * border's end time are shared without a lock, so calls belong on one thread.
 */
#include "platform/render/Screenshots.h"

#include "platform/app/Host.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

#include "platform/io/Files.h"
#include "platform/log/Log.h"
#include "platform/render/Gl.h"
#include "platform/render/GpuResources.h"

namespace {
std::filesystem::path& Folder() {
    static std::filesystem::path f;
    return f;
}
std::vector<std::filesystem::path>& Pending() {
    static std::vector<std::filesystem::path> p;
    return p;
}
// A flag, not a path: the name is made when the frame is captured, and several requests before one
// frame give one file.
bool& TimestampPending() {
    static bool t = false;
    return t;
}
constexpr Uint64 kNoteMs = 400;
// SDL tick count at which the border goes away; 0 means no border.
Uint64 noteUntil = 0;

// Scissored clears draw the border without a shader or vertex data. The thickness follows the
// shorter side: 1920 x 1080 gives 1080 / 120 = 9 pixels, and small windows keep at least 3. On
// return the scissor test is off and the clear colour is white.
void DrawNote(int width, int height) {
    const int t = std::max(3, std::min(width, height) / 120);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    const int rects[4][4] = {
        {0, 0, width, t}, {0, height - t, width, t}, {0, 0, t, height}, {width - t, 0, t, height}};
    for (const auto& r : rects) {
        glScissor(r[0], r[1], r[2], r[3]);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
}

// Names sort in time order: the time to the millisecond, then "_2" ... "_9" in the same
// millisecond ("_" sorts after the ".png" of the first).
std::filesystem::path TimestampedPath() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The remainder keeps only the part below a second; both parts of the name come from the same
    // clock reading.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    char ms[8];
    std::snprintf(ms, sizeof ms, ".%03d", static_cast<int>(millis));
    const std::string base = std::string("VELDRANO_") + stamp + ms;
    std::filesystem::path p = Folder() / (base + ".png");
    std::error_code ec;
    // The loop ends with "_9" without testing that name, and an error from exists counts as free.
    // The exclusive open in SavePng has the last word.
    for (int n = 2; std::filesystem::exists(p, ec) && n < 10; ++n)
        p = Folder() / (base + "_" + std::to_string(n) + ".png");
    return p;
}
} // namespace

std::array<uint8_t, 4> FrameImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    // Widened before multiplying so that large images do not overflow int. With width 4, pixel (1,
    // 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4u;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

void Screenshots::SetFolder(std::filesystem::path folder) {
    Folder() = std::move(folder);
}
const std::filesystem::path& Screenshots::folder() {
    return Folder();
}

void Screenshots::RequestCapture(std::filesystem::path file) {
    Pending().push_back(std::move(file));
}
void Screenshots::RequestTimestamped() {
    TimestampPending() = true;
}
bool Screenshots::capturePending() {
    return TimestampPending() || !Pending().empty();
}

void Screenshots::CancelPending() {
    Pending().clear();
    TimestampPending() = false;
    noteUntil = 0;
}

FrameImage Screenshots::ReadPixels(int width, int height) {
    FrameImage img;
    // The empty image keeps width 0, which SavePng reports as "no pixels".
    if (width <= 0 || height <= 0 || GpuResources::CurrentContext() == 0) return img;
    img.width = width;
    img.height = height;
    const size_t row = static_cast<size_t>(width) * 4u;
    std::vector<uint8_t> raw(row * static_cast<size_t>(height));
    // Rows must be tightly packed to fit raw: an alignment of 8 left by other code would pad a
    // 12-byte row to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // GL rows start at the bottom.
    img.rgba.resize(raw.size());
    // With height 3, output row 0 comes from raw row 2.
    for (int y = 0; y < height; ++y)
        std::memcpy(img.rgba.data() + static_cast<size_t>(y) * row,
                    raw.data() + static_cast<size_t>(height - 1 - y) * row, row);
    // Alpha left over from blending would otherwise make parts of the PNG see-through.
    for (size_t i = 3; i < img.rgba.size(); i += 4)
        img.rgba[i] = 255;
    return img;
}

bool Screenshots::SavePng(const FrameImage& image, const std::filesystem::path& file, std::string* error,
                          bool newFile) {
    if (image.width <= 0 || image.height <= 0) {
        if (error) *error = "no pixels";
        return false;
    }
    std::error_code ec;
    // A failure here is not reported at once; it shows up as the reason when the file cannot be
    // opened.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // The surface borrows the image's pixels instead of copying them, so the image must outlive
    // it.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width, image.height,
                                           32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        if (error) *error = SDL_GetError();
        return false;
    }
    std::string reason;
    const int fd = Files::OpenForWriting(file, newFile ? Files::Mode::CreateNew : Files::Mode::Replace,
                                         Files::Links::DoNotFollow, &reason);
    // Ownership passes from fd to out to rw. Each failed step closes just the handle it still
    // holds, so nothing is closed twice.
    FILE* out = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (fd >= 0 && !out) {
        // Read before close, which may change errno.
        reason = std::strerror(errno);
        ::close(fd);
    }
    SDL_RWops* rw = out ? SDL_RWFromFP(out, SDL_TRUE) : nullptr;
    if (out && !rw) {
        reason = SDL_GetError();
        std::fclose(out);
    }
    // IMG_SavePNG_RW closes rw, and with it the file, in every case.
    const int rc = rw ? IMG_SavePNG_RW(s, rw, 1) : -1;
    SDL_FreeSurface(s);
    if (rc != 0) {
        // By now rw is closed and only tested for null: it tells an encoding error, kept by SDL,
        // from an earlier one kept in reason.
        if (error) *error = rw ? SDL_GetError() : reason;
        return false;
    }
    return true;
}

bool Screenshots::noteShowing() {
    return noteUntil != 0 && SDL_GetTicks64() < noteUntil;
}

void Screenshots::CaptureFrame(int width, int height) {
    if (!capturePending()) {
        if (noteShowing()) DrawNote(width, height);
        return;
    }
    const bool timestamped = TimestampPending();
    std::vector<std::filesystem::path> files;
    // Emptying the queue first lets onSaved request another capture: it waits for the next frame
    // and does not disturb this loop.
    files.swap(Pending());
    if (TimestampPending()) {
        TimestampPending() = false;
        // Must stay last: the save loop knows the timestamped file by its place at the back, and
        // only that one refuses an existing name.
        files.push_back(TimestampedPath());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const FrameImage img = ReadPixels(width, height);
    for (const auto& f : files) {
        std::string error;
        if (SavePng(img, f, &error, timestamped && f == files.back())) {
            Log::Info("Screenshot saved: " + f.string());
            if (timestamped) {
                // Counted from the end of the write, so a slow save does not shorten the border.
                noteUntil = SDL_GetTicks64() + kNoteMs;
                Host::OfferFile(f);
            }
            if (onSaved) onSaved(f.string());
        } else {
            Log::Warning("Screenshot not saved: " + f.string() + " (" + error + ")");
        }
    }
    if (noteShowing()) DrawNote(width, height);
}
