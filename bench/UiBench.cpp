#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiLayout.h"

namespace {
// A screen's worth of UI: four panels with five rows each, every row an image button with a text.
void BuildScreen() {
    ResetProcessState();
    Screen::Set(1080, 1920);
    GameObject& root = GameObject::Create("Canvas");
    root.AddComponent<Canvas>();
    // Makes 45 objects in all: the canvas, 4 panels, 20 rows and 20 labels. Panels are stacked by
    // quarters of the height, so panel 2 is anchored from 0.5 to 0.75.
    for (int p = 0; p < 4; ++p) {
        GameObject& panel = GameObject::Create("panel" + std::to_string(p), &root.transform());
        RectTransform& prt = panel.AddComponent<RectTransform>();
        prt.SetAnchors({0, 0.25f * static_cast<float>(p)}, {1, 0.25f * static_cast<float>(p + 1)});
        prt.sizeDelta = {-40, -40};
        for (int r = 0; r < 5; ++r) {
            GameObject& row = GameObject::Create("row" + std::to_string(r), &panel.transform());
            RectTransform& rt = row.AddComponent<RectTransform>();
            // Rows split their panel's height into fifths, row 3 from 0.6 to 0.8, and leave a
            // tenth of the width free on either side.
            rt.SetAnchors({0.1f, 0.2f * static_cast<float>(r)}, {0.9f, 0.2f * static_cast<float>(r + 1)});
            rt.sizeDelta = {0, -10};
            row.AddComponent<Image>().sprite = Sprite::RoundedRect(20);
            row.AddComponent<Button>();
            GameObject& label = GameObject::Create("label", &row.transform());
            label.AddComponent<RectTransform>().StretchToParent(8);
            Text& t = label.AddComponent<Text>();
            t.text = "Row " + std::to_string(r);
            // The label lies over its row's button, so it is kept out of hit tests and the row
            // beneath takes the pointer.
            t.raycastTarget = false;
        }
    }
}

void BM_UiLayoutAndHitTest(benchmark::State& state) {
    BuildScreen();
    UiLayout layout;
    const Vector2 points[] = {{540, 960}, {100, 1800}, {1000, 50}};
    for (auto _ : state) {
        layout.Build(Screen::width(), Screen::height());
        for (const Vector2& p : points)
            benchmark::DoNotOptimize(layout.Raycast(p));
    }
    state.counters["nodes"] = static_cast<double>(layout.nodes().size());
    ResetProcessState();
}
BENCHMARK(BM_UiLayoutAndHitTest);

// The input phase of a frame with the pointer moving across rows.
void BM_UiInputPhase(benchmark::State& state) {
    BuildScreen();
    UiEvents::Install();
    float y = 0.0f;
    for (auto _ : state) {
        // Steps of 37 from 0 up to 1924, the first value above 1900, then back to 0: a cycle of 53
        // positions. The step is much smaller than a row, so some moves stay on the same row and
        // others cross to a new one.
        y = y > 1900.0f ? 0.0f : y + 37.0f;
        Input::PointerMove({540, y});
        UiEvents::Process();
    }
    ResetProcessState();
}
BENCHMARK(BM_UiInputPhase);
} // namespace
