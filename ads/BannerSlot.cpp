#include "ads/BannerSlot.h"

#include "ads/AdNetwork.h"
#include "ads/AdNetworkRegistry.h"
#include "ads/AdsSetup.h"
#include "platform/engine/Behaviour.h"
#include "platform/log/Log.h"

namespace {
bool mayRequest = true;
} // namespace

bool BannerSlot::MayRequest() {
    return mayRequest;
}

void BannerSlot::Show(bool show) {
    if (!show) {
        for (int n = 0; n < AdNetworkRegistry::End(); ++n)
            if (AdNetwork* a = AdNetworkRegistry::At(n); a && a->DestroyBanner())
                Log::Debug("Destroying Banner");
        return;
    }
    if (!mayRequest) return;
    for (int n = 0; n < AdNetworkRegistry::End(); ++n)
        if (AdNetwork* a = AdNetworkRegistry::At(n)) a->RequestBanner(setup_.bannerPosition);
    mayRequest = false;
    clock_.Invoke([this] { Refresh(); }, static_cast<float>(setup_.bannerRefreshSeconds));
    Log::Debug("Requesting Banner");
}

void BannerSlot::Refresh() {
    mayRequest = true;
    if (setup_.bannerAutoRefresh) Show(true);
}

void BannerSlot::Reset() {
    mayRequest = true;
}
