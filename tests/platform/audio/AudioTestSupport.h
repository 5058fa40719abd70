#pragma once
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/engine/Input.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "tests/support/FrameStepping.h"

namespace testaudio {

// A clean world on SDL's dummy audio driver (a real mixer that plays to nowhere), with the
// log lines of the test collected.
class AudioFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ResetProcessState();
        listener_ =
            Log::AddListener([this](std::string_view, std::string_view text) { logged.emplace_back(text); });
        ASSERT_TRUE(AudioDevice::Open());
    }
    void TearDown() override {
        ResetProcessState(); // sources give their channels back before the device closes
        AudioDevice::Close();
        Log::RemoveListener(listener_);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    // One frame of dt seconds.
    void Frame(double dt = 1.0 / 60) {
        now_ += dt;
        StepFrameAt(dt, now_);
    }
    // Mixer volume (0..MIX_MAX_VOLUME) of a channel as SDL_mixer applies it.
    static int ChannelVolume(int channel) { return Mix_Volume(channel, -1); }

    std::vector<std::string> logged;

  private:
    int listener_ = -1;
    double now_ = 0.0;
};

} // namespace testaudio
