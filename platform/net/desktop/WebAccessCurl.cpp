// Web access on the desktop, through libcurl: one worker thread per request.
#include <curl/curl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/ProcessReset.h"
#include "platform/io/Files.h"
#include "platform/log/Log.h"
#include "platform/net/WebAccess.h"
#include "platform/net/WebJob.h"

namespace {
// Main-thread state, except for `cancel`, which workers read.
struct State {
    // Each thread is kept with the id of its request, because the vector shifts as requests finish
    // in any order and a position would not stay valid.
    std::vector<std::pair<uint64_t, std::thread>> workers;
    uint64_t nextId = 1;
    std::atomic<bool> cancel{false};
    // Counts from Launch until the result is handed over on the main thread, so a request whose
    // thread has already ended still counts.
    int pending = 0;
    // Raised by Shutdown. A result carries the number it was launched under and is dropped when
    // the two differ.
    unsigned generation = 0;
    std::function<void(const WebResult&)> observer;
    std::string caFile;
    bool curlReady = false;
};
State& S() {
    static State s;
    return s;
}
const bool kRegistered = [] {
    RegisterProcessReset(WebAccess::Shutdown);
    return true;
}();

struct Sink {
    const WebJob* job;
    std::string body;
    int out = -1; // the download's temporary file
    size_t bytes = 0;
    bool tooBig = false;
    bool writeFailed = false;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& sink = *static_cast<Sink*>(user);
    const size_t n = size * count;
    if (sink.bytes + n > sink.job->limits.maxBytes) {
        sink.tooBig = true;
        return 0; // ends the transfer
    }
    sink.bytes += n;
    if (sink.job->file.empty()) {
        sink.body.append(data, n);
    } else {
        if (!Files::WriteAll(sink.out, std::string_view(data, n), nullptr)) {
            sink.writeFailed = true;
            return 0;
        }
    }
    return n;
}

// libcurl calls this regularly during a transfer, even when no data flows. A nonzero answer ends
// it with CURLE_ABORTED_BY_CALLBACK, which lets Shutdown stop a worker without waiting for its
// time limit.
int OnProgress(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return S().cancel.load() ? 1 : 0;
}

// Starts the sink over: the body of a redirect is not the document.
bool Restart(Sink& sink) {
    sink.body.clear();
    sink.bytes = 0;
    if (sink.out < 0) return true;
    return ::ftruncate(sink.out, 0) == 0 && ::lseek(sink.out, 0, SEEK_SET) == 0;
}

WebResult Perform(const WebJob& job) {
    WebResult r;
    r.url = job.url;
    const auto start = std::chrono::steady_clock::now();
    const auto elapsedMs = [&start] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    Sink sink;
    sink.job = &job;
    // A download goes to a new file of its own beside its place and is moved there when whole.
    std::filesystem::path part;
    if (!job.file.empty()) {
        std::string reason;
        sink.out = Files::CreateTemporary(job.file, &part, &reason);
        if (sink.out < 0) {
            r.error = "cannot write " + job.file.filename().string() + ": " + reason;
            return r;
        }
    }
    CURL* h = curl_easy_init();
    char errorText[CURL_ERROR_SIZE] = {};
    // Redirects are followed here, one by one, so that each is checked: a redirect keeps the
    // scheme the request started with (https never leads to http, nor anywhere to file:).
    const std::string scheme = WebAccess::SchemeOf(job.url);
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(job.limits.connectMilliseconds));
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.limits.maxBytes));
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!S().caFile.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, S().caFile.c_str());
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_USERAGENT, "veldrano/" VELDRANO_VERSION);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);

    std::string url = job.url;
    CURLcode code = CURLE_OK;
    for (int hop = 0;; ++hop) {
        const double left = job.limits.totalMilliseconds - elapsedMs();
        if (left < 1.0) {
            code = CURLE_OPERATION_TIMEDOUT;
            std::snprintf(errorText, sizeof errorText, "no time left after %d redirects", hop);
            break;
        }
        curl_easy_setopt(h, CURLOPT_URL, url.c_str());
        curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(left));
        errorText[0] = '\0';
        code = curl_easy_perform(h);
        r.status = 0;
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &r.status);
        if (code != CURLE_OK || r.status < 300 || r.status >= 400) break;
        char* next = nullptr;
        curl_easy_getinfo(h, CURLINFO_REDIRECT_URL, &next);
        if (!next) break; // a 3xx without a place to go: reported as its status
        const std::string target = next;
        const std::string targetScheme = target.substr(0, target.find(':'));
        if (targetScheme != scheme) {
            r.error = "redirect to " + targetScheme + " refused";
            break;
        }
        if (hop + 1 > job.limits.maxRedirects) {
            r.error = "more than " + std::to_string(job.limits.maxRedirects) + " redirects";
            break;
        }
        if (!Restart(sink)) {
            sink.writeFailed = true;
            break;
        }
        url = target;
    }
    curl_easy_cleanup(h);
    r.bytes = sink.bytes;
    r.milliseconds = elapsedMs();

    if (!r.error.empty()) {
        // A refused redirect: decided above.
    } else if (sink.tooBig || code == CURLE_FILESIZE_EXCEEDED) {
        r.error = "body larger than " + std::to_string(job.limits.maxBytes) + " bytes";
    } else if (sink.writeFailed) {
        r.error = "cannot write " + job.file.filename().string();
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        r.error = "timed out (" + std::string(errorText) + ")";
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        r.error = "cancelled";
    } else if (code != CURLE_OK) {
        r.error = errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(code));
    } else if (r.status < 200 || r.status >= 300) {
        r.error = "HTTP " + std::to_string(r.status);
    }
    r.ok = r.error.empty();
    if (r.ok) r.body = std::move(sink.body);

    if (!job.file.empty()) {
        if (::close(sink.out) != 0 && r.ok) {
            r.ok = false;
            r.error = "cannot write " + job.file.filename().string();
        }
        std::error_code ec;
        // rename replaces whatever the place holds, a link included, and never writes through it.
        if (r.ok) {
            std::filesystem::rename(part, job.file, ec);
            if (ec) {
                r.ok = false;
                r.error = "cannot write " + job.file.filename().string();
            }
        }
        if (!r.ok) std::filesystem::remove(part, ec);
    }
    return r;
}

// Called from Launch on the main thread, so libcurl's global setup is done once, before the first
// worker exists.
void EnsureCurl() {
    (void)kRegistered;
    if (S().curlReady) return;
    curl_global_init(CURL_GLOBAL_DEFAULT);
    S().curlReady = true;
}

} // namespace

namespace WebAccess {
// Runs the job on a worker; deliver runs on the main thread with its result.
void Launch(WebJob job, std::function<void(WebResult)> deliver) {
    EnsureCurl();
    State& s = S();
    ++s.pending;
    const unsigned generation = s.generation;
    const uint64_t id = s.nextId++;
    // Made here but run on the main thread from the queue, so it may use the worker list, the
    // count and the observer without a lock.
    auto finish = [generation, id, deliver = std::move(deliver)](WebResult result) mutable {
        if (generation != S().generation) return; // shut down since: nobody waits for it
        auto& workers = S().workers;
        for (auto it = workers.begin(); it != workers.end(); ++it)
            if (it->first == id) {
                // WaitForPending may have joined this thread already, and joining twice would
                // throw. An element that is still joinable must not be erased either, as
                // destroying it ends the program.
                if (it->second.joinable()) it->second.join(); // it has posted its result and is ending
                workers.erase(it);
                break;
            }
        --S().pending;
        if (S().observer) S().observer(result);
        deliver(std::move(result));
    };
    std::string why;
    if (!WebAccess::IsAllowedUrl(job.url, &why)) {
        WebResult refused;
        refused.url = job.url;
        refused.error = why;
        // Even a refusal goes through the queue, so the caller never sees `deliver` run inside
        // Launch. No worker has this id, and the search in `finish` simply finds nothing.
        MainThreadQueue::Post([finish, refused]() mutable { finish(std::move(refused)); });
        return;
    }
    s.workers.emplace_back(id, [job = std::move(job), finish = std::move(finish)]() mutable {
        WebResult result = Perform(job);
        MainThreadQueue::Post([finish = std::move(finish), result = std::move(result)]() mutable {
            finish(std::move(result));
        });
    });
}

int Pending() {
    return S().pending;
}

// Joined threads stay in the list until their `finish` removes them. Each posts its result before
// it ends, so after the joins all the results are in the queue.
bool WaitForPending() {
    State& s = S();
    for (auto& [id, t] : s.workers)
        if (t.joinable()) t.join();
    return true;
}

void SetCertificateAuthorities(const std::filesystem::path& file) {
    S().caFile = file.string();
}

void SetObserver(std::function<void(const WebResult&)> observer) {
    S().observer = std::move(observer);
}

// The order is essential: cancel is set before the joins so that transfers break off, and reset
// only after them, so that no worker misses it and later requests can run. The results posted
// meanwhile carry the old generation and are dropped, which is why the count is zeroed here.
void Shutdown() {
    State& s = S();
    s.cancel = true;
    WaitForPending();
    s.workers.clear();
    s.cancel = false;
    ++s.generation;
    s.pending = 0;
}
} // namespace WebAccess
