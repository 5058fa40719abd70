#include <SDL_mixer.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "AudioTestSupport.h"
#include "platform/app/Resources.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"

namespace {
namespace fs = std::filesystem;
using testaudio::AudioFixture;

// The compressed copy the browser build ships: click.wav of the assets through oggenc.
const fs::path kClickOgg =
    fs::path(VELDRANO_SOURCE_ASSETS) / ".." / "tests" / "platform" / "audio" / "click.ogg";
const fs::path kClickWav = fs::path(VELDRANO_SOURCE_ASSETS) / "sounds" / "click.wav";

class Clip : public AudioFixture {
  protected:
    void SetUp() override {
        AudioFixture::SetUp();
        folder_ = fs::temp_directory_path() / ("veldrano-clips-" + std::to_string(getpid()));
        fs::create_directories(folder_ / "sounds");
        Resources::SetSearchRootsOverride(std::vector<fs::path>{folder_});
    }
    void TearDown() override {
        Resources::SetSearchRootsOverride(std::nullopt);
        Resources::SetArrivesLaterOverride({});
        AudioFixture::TearDown();
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    fs::path folder_;
};

TEST_F(Clip, AnOggVorbisCopyHasItsWavsLengthFromItsHeadersAndStandsInForIt) {
    const auto wav = AudioClip::LoadFile(kClickWav);
    const auto ogg = AudioClip::LoadFile(kClickOgg);
    ASSERT_TRUE(wav && ogg);
    EXPECT_GT(wav->length(), 0.05);
    EXPECT_NEAR(ogg->length(), wav->length(), 1e-6);
    // Asked for by its WAV name, the copy answers when the WAV is not there.
    fs::copy_file(kClickOgg, folder_ / "sounds" / "click.ogg");
    const auto byName = AudioClip::Load("sounds/click.wav");
    ASSERT_TRUE(byName);
    EXPECT_EQ(byName->name(), "click.ogg");
    EXPECT_NE(byName->Chunk(), nullptr);
}

// The browser's page fetches the sounds after the first frame: a clip loaded before its file is
// there is silent and 0 s long; a looping play waits, and starts once the file has come.
TEST_F(Clip, AClipWhoseFileArrivesLaterPlaysOnceItIsThere) {
    Resources::SetArrivesLaterOverride(
        [](std::string_view relative) { return relative == "sounds/late.ogg"; });
    EXPECT_EQ(AudioClip::Load("sounds/missing.wav"), nullptr); // not announced: not found
    const auto clip = AudioClip::Load("sounds/late.wav");
    ASSERT_TRUE(clip);
    EXPECT_FALSE(clip->Arrived());
    EXPECT_EQ(clip->length(), 0.0);
    GameObject& o = GameObject::Create("music");
    AudioSource& source = o.AddComponent<AudioSource>();
    source.clip = clip;
    source.loop = true;
    source.Play();
    AudioDevice::Update();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FALSE(source.WaitingForDevice() && Mix_Playing(-1) > 0);

    fs::copy_file(kClickOgg, folder_ / "sounds" / "late.ogg");
    AudioDevice::Update();
    EXPECT_TRUE(clip->Arrived());
    EXPECT_NEAR(clip->length(), AudioClip::LoadFile(kClickWav)->length(), 1e-6);
    EXPECT_GT(Mix_Playing(-1), 0) << "the waiting loop did not start";
    EXPECT_TRUE(std::none_of(logged.begin(), logged.end(), [](const std::string& l) {
        return l.find("late.ogg cannot") != std::string::npos;
    }));
}
} // namespace
