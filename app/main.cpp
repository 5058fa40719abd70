#include <iostream>

#include "app/App.h"
#include "app/Options.h"
#include "platform/app/Host.h"
#include "platform/store/SqliteMemory.h"

int main(int argc, char** argv) {
    // Before anything starts SQLite: its memory comes from fixed pools.
    SqliteMemory::Install();
    AppOptions options;
    const OptionsResult parsed = ParseOptions(argc, argv, options);
    if (parsed.exitCode >= 0) {
        (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message << '\n';
        return Host::Exit(parsed.exitCode);
    }
    Host::CatchCloseSignals();
    // In the browser a run that reaches its frame loop ends there, and tells the page itself.
    return Host::Exit(RunApp(options));
}
