#include "effects/PopupEntrance.h"

#include <algorithm>

#include "platform/app/PlayerSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "sound/GameAudio.h"

namespace {
constexpr float kFirstDelay = 0.25f;
constexpr float kStep = 0.1f;
constexpr float kTime = 0.5f;
constexpr float kBelow = -1000.0f;
constexpr float kFadeTime = 0.25f;

// With reduced motion a popup fades in where it stands instead of popping and sliding.
void FadeIn(GameObject& popup) {
    CanvasGroup* group = popup.GetComponent<CanvasGroup>();
    if (!group) group = &popup.AddComponent<CanvasGroup>();
    group->alpha = 0.0f;
    tween::ValueTo(popup, 0.0f, 1.0f,
                   {.time = kFadeTime, .easetype = tween::EaseType::linear, .ignoreTimeScale = true},
                   [group](float a) { group->alpha = a; });
}
} // namespace

void PopupEntrance::Start() {
    TweenIn();
}

void PopupEntrance::TweenIn() {
    if (GameAudio* audio = GameAudio::Current()) audio->PlaySound(SoundId::SoundRotate);
    gameObject().SetActive(true);
    popIn_.Run(scaleObjects, moveObjects);
    if (PlayerSettings::reducedMotion()) FadeIn(gameObject());
    if (refreshThemes) refreshThemes();
}

void PopupEntrance::TweenOut() {
    gameObject().SetActive(false);
}

void PopupEntrance::Hide() {
    gameObject().SetActive(false);
}

void PopupEntrance::PopIn::Stop() {
    for (tween::TweenId id : pops_)
        tween::Stop(id);
    pops_.clear();
    for (const Slide& s : slides_)
        tween::Stop(s.id);
}

namespace {
double entranceEnds = -1.0;
const bool entranceResetRegistered = [] {
    RegisterProcessReset([] { entranceEnds = -1.0; });
    return true;
}();
} // namespace

bool PopupEntrance::Playing() {
    return Time::realtimeSinceStartup() < entranceEnds;
}

void PopupEntrance::MarkPlaying(float seconds) {
    entranceEnds = std::max(entranceEnds, Time::realtimeSinceStartup() + static_cast<double>(seconds));
}

void PopupEntrance::PopIn::Run(const std::vector<GameObject*>& scaleObj,
                               const std::vector<GameObject*>& moveObj,
                               const std::function<void()>& afterReset) {
    // The pops take 0.5 s from 0.25 s on; the slides follow one another 0.1 s apart.
    MarkPlaying(0.75f + 0.1f * static_cast<float>(moveObj.size()));
    // A slide cut short (by this call, or by the popup going off) has left its element below.
    std::vector<Slide> previous;
    previous.swap(slides_);
    for (Slide& s : previous)
        if (!tween::IsRunning(s.id)) s.obj = nullptr;
    Stop();

    if (PlayerSettings::reducedMotion()) {
        // Everything at rest at once (an element a cut slide left below goes back to its place).
        for (GameObject* obj : scaleObj)
            if (obj) obj->transform().SetLocalScale(Vec3::one);
        for (const Slide& s : previous) {
            if (!s.obj) continue;
            if (RectTransform* rt = s.obj->GetComponent<RectTransform>())
                rt->anchoredPosition = Vector2(s.rest);
            else
                s.obj->transform().SetLocalPosition(s.rest);
        }
        if (afterReset) afterReset();
        return;
    }
    for (GameObject* obj : scaleObj)
        if (obj) obj->transform().SetLocalScale(Vec3::zero);
    if (afterReset) afterReset();

    // A popup opened over the pause (the settings) enters on the real clock.
    const bool paused = Time::timeScale() == 0.0f;
    float d = kFirstDelay;
    for (GameObject* obj : scaleObj) {
        if (obj)
            pops_.push_back(tween::ScaleTo(*obj, Vec3::one,
                                           {.time = kTime,
                                            .delay = d,
                                            .easetype = tween::EaseType::easeOutBack,
                                            .ignoreTimeScale = paused}));
        d += kStep;
    }

    // UI elements slide by their anchored position (what places them in the layout), from y -1000
    // to the anchored position they have now; other objects by their local position.
    for (GameObject* obj : moveObj) {
        if (obj) {
            const auto kept = std::find_if(previous.begin(), previous.end(),
                                           [obj](const Slide& s) { return s.obj == obj; });
            const tween::TweenArgs args{.time = kTime,
                                        .delay = d,
                                        .easetype = tween::EaseType::easeOutCirc,
                                        .ignoreTimeScale = paused};
            Slide slide{obj, Vec3::zero, 0};
            if (RectTransform* rt = obj->GetComponent<RectTransform>()) {
                slide.rest = kept != previous.end() ? kept->rest : Vector3(rt->anchoredPosition, 0.0f);
                const Vector2 to(slide.rest);
                rt->anchoredPosition = {to.x, kBelow};
                slide.id = tween::ValueTo(*obj, rt->anchoredPosition, to, args,
                                          [rt](const Vector2& v) { rt->anchoredPosition = v; });
            } else {
                Transform& tr = obj->transform();
                slide.rest = kept != previous.end() ? kept->rest : tr.localPosition();
                tr.SetLocalPosition({slide.rest.x, kBelow, slide.rest.z});
                tween::TweenArgs local = args;
                local.isLocal = true;
                slide.id = tween::MoveTo(*obj, slide.rest, local);
            }
            slides_.push_back(slide);
        }
        d += kStep;
    }
}
