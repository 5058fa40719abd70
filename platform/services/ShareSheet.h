#pragma once
#include <string>

// The device's share sheet: the player picks where a text goes. Main thread only.
class ShareSheet {
  public:
    // The implementation in force (PlatformServices.h).
    static ShareSheet& Current();

    virtual ~ShareSheet() = default;
    // copiedNotice is what a sheet that can only copy the text tells the player (in their language).
    virtual void Share(const std::string& subject, const std::string& body,
                       const std::string& copiedNotice) = 0;
};
