// The input script of automated runs: any bytes parse to sorted, sane events or to one short,
// printable error naming the line.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/automation/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const ScriptParseResult parsed = ParseInputScript(text, "in.txt");
    if (!parsed.error.empty()) {
        fuzz::Expect(parsed.events.empty(), "an error leaves no events");
        fuzz::Expect(parsed.error.rfind("in.txt:", 0) == 0, "an error names the line");
        fuzz::Expect(parsed.error.size() < 200, "an error is short");
        fuzz::Expect(fuzz::PrintableLine(parsed.error), "an error is printable");
        return 0;
    }
    double last = 0.0;
    for (const ScriptEvent& e : parsed.events) {
        fuzz::Expect(std::isfinite(e.seconds) && e.seconds >= last, "events are in time order");
        fuzz::Expect(e.x >= 0.0f && e.x <= 1.0f && e.y >= 0.0f && e.y <= 1.0f, "taps are on the screen");
        fuzz::Expect(e.line >= 1, "events know their line");
        last = e.seconds;
    }
    return 0;
}
