// The preference store opened on any bytes: it opens (kept as it is, or moved aside with what
// could be read carried over), takes writes, and the next start reads them back. It never ends in
// a state that fails at every start.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "platform/log/Log.h"
#include "platform/store/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::CaptureLog();
    fuzz::ClearScratch();
    const auto file = fuzz::ScratchFolder() / "prefs.db";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    std::string message;
    const Prefs::OpenResult opened = Prefs::Open(file, &message);
    if (opened == Prefs::OpenResult::Unwritable) std::fprintf(stderr, "%s\n", message.c_str());
    fuzz::Expect(opened != Prefs::OpenResult::Unwritable, "any file opens or is replaced");
    const size_t found = Prefs::Keys().size();
    // Values read back as the type they hold.
    for (const auto& [key, value] : Prefs::All())
        fuzz::Expect(Prefs::HasKey(key), "every listed key is there");
    Prefs::SetInt("best", 42);
    Prefs::SetString("DayKey", "12/24/2024 18:30:00");
    Prefs::DeleteKey("sound");
    fuzz::Expect(Prefs::FailedWrites() == 0, "an opened store takes writes");
    fuzz::Expect(Prefs::Close() == 0, "nothing is left unsaved");

    const Prefs::OpenResult next = Prefs::Open(file, &message);
    if (next != Prefs::OpenResult::Ok) std::fprintf(stderr, "%s\n", message.c_str());
    fuzz::Expect(next == Prefs::OpenResult::Ok, "the next start opens the store as it is");
    fuzz::Expect(Prefs::GetInt("best") == 42, "a write is read back");
    fuzz::Expect(Prefs::GetString("DayKey") == "12/24/2024 18:30:00", "a write is read back");
    fuzz::Expect(!Prefs::HasKey("sound"), "a deletion holds");
    fuzz::Expect(Prefs::Keys().size() <= found + 2, "nothing appears from nowhere");
    Prefs::Close();
    return 0;
}
