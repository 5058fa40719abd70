#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/services/ServiceSlot.h"
#include "platform/services/ShareSheet.h"

// A share sheet that hands each share to the test, registered in place of the build's own until
// the next process reset.
class FakeShareSheet : public ShareSheet {
  public:
    using OnShare = std::function<void(const std::string& subject, const std::string& body)>;
    explicit FakeShareSheet(OnShare onShare) : onShare_(std::move(onShare)) {}
    void Share(const std::string& subject, const std::string& body, const std::string&) override {
        onShare_(subject, body);
    }

    static void Register(OnShare onShare) {
        ServiceSlot<ShareSheet>::Register(std::make_unique<FakeShareSheet>(std::move(onShare)));
    }

  private:
    OnShare onShare_;
};
