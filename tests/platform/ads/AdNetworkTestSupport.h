#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/engine/Input.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/ui/UiEvents.h"
#include "tests/support/FrameStepping.h"

// A clean world with the UI event system on a 540 x 960 screen, driven by fixed frames of a
// sixtieth (real time is frame x step, as in a headless run), and the reports of every network
// written down as "N:format:placement:what".
class AdNetworkTest : public ::testing::Test {
  protected:
    void SetUp() override { Reset(); }
    // A fresh process state, as SetUp leaves it.
    void Reset() {
        ResetProcessState();
        reports.clear();
        Log::SetStderrEnabled(false);
        Screen::Set(540, 960);
        UiEvents::Install();
        SimulatedAdNetwork::onActivity = [this](const AdEvent& e) {
            if (e.kind == AdEventKind::Requested) return;
            reports.push_back(std::to_string(e.network) + ":" + std::string(AdFormatName(e.format)) + ":" +
                              std::string(e.placement) + ":" + std::string(AdEventKindName(e.kind)));
        };
    }
    void TearDown() override {
        ResetProcessState();
        Log::SetStderrEnabled(true);
    }

    static constexpr double kStep = 1.0 / 60.0;
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            StepCountedFrame();
    }
    void Seconds(double s) { Frames(static_cast<int>(s / kStep + 0.5)); }
    void Key(KeyCode k) {
        StepCountedFrame([k] { Input::KeyDown(k); });
        StepCountedFrame([k] { Input::KeyUp(k); });
    }
    // Reports that mention `part`, in order.
    std::vector<std::string> Reports(const std::string& part) const {
        std::vector<std::string> out;
        for (const auto& r : reports)
            if (r.find(part) != std::string::npos) out.push_back(r);
        return out;
    }

    std::vector<std::string> reports;
};
