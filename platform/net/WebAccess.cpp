/*
 * Checks addresses and file names, and turns a fetch into memory or into a file into a call of
 * Launch. Get returns a request object that the completion callback fills in later, while Download
 * reports through onDone.
 */
#include "platform/net/WebAccess.h"

#include <cctype>

#include "platform/engine/MainThreadQueue.h"
#include "platform/log/Log.h"
#include "platform/net/WebJob.h"

struct WebAccessDetail {
    static void Finish(WebRequest& r, WebResult result) {
        // The result is stored before the flag, so done_ is never set over an unfilled result.
        r.result_ = std::move(result);
        r.done_ = true;
    }
};

// The parts of web access every implementation shares.
namespace WebAccess {
bool IsAllowedUrl(const std::string& url, std::string* why) {
    const auto fail = [why](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    size_t rest = 0;
    if (url.rfind("https://", 0) == 0)
        rest = 8;
    else if (url.rfind("http://", 0) == 0)
        rest = 7;
    else
        return fail("only http and https addresses are fetched");
    if (rest >= url.size() || url[rest] == '/' || url[rest] == ':' || url[rest] == '?' || url[rest] == '#')
        return fail("the address has no host");
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f)
            return fail("the address holds a blank or a control");
    return true;
}

bool IsPlainFileName(const std::string& name) {
    // Refusing a leading dot rules out "." and ".." as well as hidden files.
    if (name.empty() || name[0] == '.' || name.size() > 200) return false;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        // No slash passes, so the name stays inside its folder. Bytes from 0x80 are refused
        // whatever the locale's isalnum says.
        if (!(std::isalnum(u) || c == '.' || c == '_' || c == '-') || u >= 0x80) return false;
    }
    return true;
}

std::string SchemeOf(const std::string& url) {
    // Without a colon the whole text comes back.
    return url.substr(0, url.find(':'));
}

std::shared_ptr<const WebRequest> Get(const std::string& url, const WebLimits& limits) {
    auto request = std::make_shared<WebRequest>();
    // The callback shares ownership, so the request outlives a caller that drops it early.
    Launch({url, limits, {}}, [request](WebResult r) { WebAccessDetail::Finish(*request, std::move(r)); });
    return request;
}

void Download(const std::string& url, const std::filesystem::path& folder, const std::string& fileName,
              const WebLimits& limits, std::function<void(const WebResult&)> onDone) {
    if (!IsPlainFileName(fileName)) {
        Log::Warning("Download refused: \"" + fileName + "\" is not a plain file name");
        WebResult refused;
        refused.url = url;
        refused.error = "not a plain file name";
        // The refusal goes through the queue, not straight to onDone from here.
        MainThreadQueue::Post([onDone = std::move(onDone), refused] {
            if (onDone) onDone(refused);
        });
        return;
    }
    Launch({url, limits, folder / fileName}, [onDone = std::move(onDone)](WebResult r) {
        if (onDone) onDone(r);
    });
}
} // namespace WebAccess
