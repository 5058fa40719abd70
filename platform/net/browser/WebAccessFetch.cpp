// Web access in the browser, through the page's fetch: the same limits as the desktop's (a total
// time limit, which covers the connection too, a size cap checked on the declared length and on
// every chunk) and the same rule that a request stays on its scheme. The browser follows
// redirects itself (up to its own limit) and keeps an https page off http; the scheme of the
// address it ended on is checked here. Addresses of other origins need their server's consent
// (CORS), as for any page.
#include <emscripten.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <system_error>

#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/ProcessReset.h"
#include "platform/io/Files.h"
#include "platform/log/Log.h"
#include "platform/net/WebAccess.h"
#include "platform/net/WebJob.h"

namespace {
struct Call {
    WebJob job;
    std::function<void(WebResult)> deliver;
    double start = 0.0;
};

// Main thread only (the browser has no other).
struct State {
    std::map<int, Call> calls; // fetches under way, by id
    int nextId = 1;
    int pending = 0; // started and not yet handed to the main thread's queue drain
    unsigned generation = 0;
    std::function<void(const WebResult&)> observer;
};
State& S() {
    static State s;
    return s;
}
const bool kRegistered = [] {
    RegisterProcessReset(WebAccess::Shutdown);
    return true;
}();

// JavaScript, kept as written: clang-format would break its operators.
// clang-format off
EM_JS(void, veldrano_fetch_start, (int id, const char* urlText, int totalMs, double maxBytes), {
    const url = UTF8ToString(urlText);
    const abort = new AbortController();
    let timedOut = false;
    let reported = false;
    const timer = setTimeout(function() { timedOut = true; abort.abort(); }, totalMs);
    function report(status, bytes, error, finalUrl) {
        if (reported) return;
        reported = true;
        clearTimeout(timer);
        const length = bytes ? bytes.length : 0;
        const data = _malloc(Math.max(1, length));
        if (length) HEAPU8.set(bytes, data);
        const errorText = allocateUTF8(error || "");
        const finalText = allocateUTF8(finalUrl || "");
        Module['_veldrano_fetch_done'](id, status, data, length, errorText, finalText);
        _free(data);
        _free(errorText);
        _free(finalText);
    }
    const tooBig = 'body larger than ' + maxBytes + ' bytes';
    fetch(url, { signal: abort.signal, credentials: 'same-origin', cache: 'no-store', redirect: 'follow' })
        .then(function(response) {
            const declared = Number(response.headers.get('Content-Length') || 0);
            if (declared > maxBytes && !response.headers.get('Content-Encoding')) {
                report(response.status, null, tooBig, response.url);
                abort.abort();
                return;
            }
            const reader = response.body.getReader();
            const chunks = [];
            let received = 0;
            function pump() {
                return reader.read().then(function(part) {
                    if (part.done) {
                        const all = new Uint8Array(received);
                        let at = 0;
                        for (const c of chunks) { all.set(c, at); at += c.length; }
                        report(response.status, all, "", response.url);
                        return;
                    }
                    received += part.value.length;
                    if (received > maxBytes) {
                        report(response.status, null, tooBig, response.url);
                        abort.abort();
                        return;
                    }
                    chunks.push(part.value);
                    return pump();
                });
            }
            return pump();
        })
        .catch(function(e) {
            report(0, null, timedOut ? 'timed out (no answer within ' + totalMs + ' ms)' :
                (e && e.message) || 'network error', "");
        });
});
// clang-format on

// Writes a download beside its place, then moves it there: the file appears only when whole.
std::string WriteDownload(const std::filesystem::path& file, const char* data, size_t length) {
    std::filesystem::path part;
    std::string reason;
    const int fd = Files::CreateTemporary(file, &part, &reason);
    if (fd < 0) return "cannot write " + file.filename().string() + ": " + reason;
    const bool written = Files::WriteAll(fd, std::string_view(data, length), &reason);
    if (::close(fd) != 0 || !written) {
        std::error_code ec;
        std::filesystem::remove(part, ec);
        return "cannot write " + file.filename().string();
    }
    std::error_code ec;
    std::filesystem::rename(part, file, ec);
    if (ec) {
        std::filesystem::remove(part, ec);
        return "cannot write " + file.filename().string();
    }
    return {};
}

void Deliver(std::function<void(WebResult)> deliver, WebResult result) {
    const unsigned generation = S().generation;
    MainThreadQueue::Post([generation, deliver = std::move(deliver), result = std::move(result)]() mutable {
        if (generation != S().generation) return; // shut down since: nobody waits for it
        --S().pending;
        if (S().observer) S().observer(result);
        deliver(std::move(result));
    });
}

} // namespace

// The page's fetch has ended: an error, or the status, the body and the address it ended on.
extern "C" EMSCRIPTEN_KEEPALIVE void veldrano_fetch_done(int id, int status, const char* body, int length,
                                                         const char* error, const char* finalUrl) {
    State& s = S();
    auto it = s.calls.find(id);
    if (it == s.calls.end()) return; // shut down since: nobody waits for it
    Call call = std::move(it->second);
    s.calls.erase(it);
    WebResult r;
    r.url = call.job.url;
    r.status = status;
    r.bytes = static_cast<size_t>(length);
    r.milliseconds = emscripten_get_now() - call.start;
    const std::string ended = finalUrl;
    if (error && *error) {
        r.error = error;
    } else if (!ended.empty() && WebAccess::SchemeOf(ended) != WebAccess::SchemeOf(call.job.url)) {
        r.error = "redirect to " + WebAccess::SchemeOf(ended) + " refused";
    } else if (status < 200 || status >= 300) {
        r.error = "HTTP " + std::to_string(status);
    } else if (!call.job.file.empty()) {
        r.error = WriteDownload(call.job.file, body, static_cast<size_t>(length));
    } else {
        r.body.assign(body, static_cast<size_t>(length));
    }
    r.ok = r.error.empty();
    if (!r.ok) r.body.clear();
    Deliver(std::move(call.deliver), std::move(r));
}

namespace WebAccess {
void Launch(WebJob job, std::function<void(WebResult)> deliver) {
    (void)kRegistered;
    State& s = S();
    ++s.pending;
    std::string why;
    if (!WebAccess::IsAllowedUrl(job.url, &why)) {
        WebResult refused;
        refused.url = job.url;
        refused.error = why;
        Deliver(std::move(deliver), std::move(refused));
        return;
    }
    const int id = s.nextId++;
    const std::string url = job.url;
    const WebLimits limits = job.limits;
    s.calls[id] = Call{std::move(job), std::move(deliver), emscripten_get_now()};
    veldrano_fetch_start(id, url.c_str(), limits.totalMilliseconds, static_cast<double>(limits.maxBytes));
}

int Pending() {
    return S().pending;
}

bool WaitForPending() {
    return S().calls.empty();
}

void SetCertificateAuthorities(const std::filesystem::path&) {
    // The browser checks certificates against its own authorities.
}

void SetObserver(std::function<void(const WebResult&)> observer) {
    S().observer = std::move(observer);
}

void Shutdown() {
    State& s = S();
    s.calls.clear(); // fetches still under way end unheard
    s.pending = 0;
    ++s.generation;
}
} // namespace WebAccess
