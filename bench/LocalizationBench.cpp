// Putting values into a localised text: a text with many placeholders (a doctored string file).
#include <benchmark/benchmark.h>

#include <string>

#include "services/LocalizedLabels.h"

static void BM_ReplaceManyPlaceholders(benchmark::State& state) {
    std::string text;
    for (int64_t i = 0; i < state.range(0); ++i)
        text += "a {gems} b ";
    const TagReplacement pairs[] = {{"{gems}", "25"}};
    for (auto _ : state)
        benchmark::DoNotOptimize(LocalizedLabels::Replace(text, pairs));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReplaceManyPlaceholders)->RangeMultiplier(10)->Range(10, 100000)->Complexity();
