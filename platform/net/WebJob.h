#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "platform/net/WebAccess.h"

// One request as a platform's web access runs it: a GET, or a download into `file`. Internal to
// platform/net: the shared part (WebAccess.cpp) makes jobs, each platform's file runs them.
struct WebJob {
    std::string url;
    WebLimits limits;
    std::filesystem::path file; // empty for a GET
};

namespace WebAccess {
// Runs the job (each platform has its own); deliver runs on the main thread with its result, in
// a later frame, after the observer has been told.
void Launch(WebJob job, std::function<void(WebResult)> deliver);
// The scheme an address starts with ("https" of "https://…").
std::string SchemeOf(const std::string& url);
} // namespace WebAccess
