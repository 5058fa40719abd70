#include <iostream>

#include "app/App.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    AppOptions options;
    const OptionsResult parsed = ParseOptions(argc, argv, options);
    if (parsed.exitCode >= 0) {
        (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message << '\n';
        return parsed.exitCode;
    }
    return RunApp(options);
}
