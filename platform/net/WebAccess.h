#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

// Bounds of one request. Every request has all of them.
struct WebLimits {
    int connectMilliseconds = 2000;
    int totalMilliseconds = 4000; // from the start of the request to its last byte
    size_t maxBytes = 256 * 1024;
    int maxRedirects = 3;

    // A configuration document: a few seconds in all, well under 1 MiB.
    static WebLimits Document() { return {1500, 3000, 512 * 1024, 3}; }
    // A picture: a few MiB.
    static WebLimits Picture() { return {3000, 20000, 4 * 1024 * 1024, 3}; }
};

// How a request ended.
struct WebResult {
    std::string url;
    bool ok = false;
    long status = 0;  // the HTTP status of the last response, 0 when none came
    std::string body; // GET only
    size_t bytes = 0; // bytes of body received
    double milliseconds = 0.0;
    std::string error; // one line saying why it failed ("" when ok)
};

// The state of one GET, shared between the caller and the worker. done() turns true on the main
// thread, at the frame's hand-off point, so a sequence can await it frame by frame.
class WebRequest {
  public:
    bool done() const { return done_; }
    const WebResult& result() const { return result_; }

  private:
    friend struct WebAccessDetail;
    bool done_ = false;
    WebResult result_;
};

// Web access: GETs of text documents and file downloads over http and https only. Requests run on
// worker threads (the desktop's libcurl, desktop/) or in the browser's fetch (browser/); their
// results reach the main thread through the hand-off queue. Certificates
// are checked, redirects stay on the scheme they started with (an https address never leads to
// http), and a body past its size cap is cut off and refused.
// Main thread only, except where stated.
namespace WebAccess {
// Starts a GET; its result arrives in a later frame.
std::shared_ptr<const WebRequest> Get(const std::string& url, const WebLimits& limits);
// Downloads into folder/fileName (a plain file name: letters, digits, '.', '_', '-', no leading
// dot). The file appears only when the whole body arrived; onDone runs on the main thread.
void Download(const std::string& url, const std::filesystem::path& folder, const std::string& fileName,
              const WebLimits& limits, std::function<void(const WebResult&)> onDone);

// Requests started and not yet handed to the main thread.
int Pending();
// Blocks until every request started so far has finished on its worker (each within its own
// limits); their results are then waiting in the hand-off queue. Headless runs call it before
// each frame, so a run repeats itself whatever the server's speed. True once nothing is under
// way; the browser cannot block, so there it only answers whether anything is (the frame then
// waits for a later turn of the page's event loop).
bool WaitForPending();
// Told of every finished request on the main thread, before its owner (the automation trace).
void SetObserver(std::function<void(const WebResult&)> observer);

// Tests: certificates are checked against the authorities in this PEM file instead of the
// system's; an empty path restores the system's. Requests started later use it.
void SetCertificateAuthorities(const std::filesystem::path& file);

// Cancels what runs, waits for the workers and drops their results (shutdown, tests).
void Shutdown();

// Whether an address may be requested at all: http:// or https:// with a host.
bool IsAllowedUrl(const std::string& url, std::string* why = nullptr);
// A plain file name of outside origin (see Download).
bool IsPlainFileName(const std::string& name);
} // namespace WebAccess
