#include "effects/PopupEntrance.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"
#include "sound/GameAudio.h"

namespace {
constexpr float kFirstDelay = 0.25f;
constexpr float kStep = 0.1f;
constexpr float kTime = 0.5f;
constexpr float kBelow = -1000.0f;
} // namespace

void PopupEntrance::Start() {
    TweenIn();
}

void PopupEntrance::TweenIn() {
    if (GameAudio* audio = GameAudio::Current()) audio->PlaySound(SoundId::SoundRotate);
    gameObject().SetActive(true);
    popIn_.Run(scaleObjects, moveObjects);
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

    for (GameObject* obj : scaleObj)
        if (obj) obj->transform().SetLocalScale(Vec3::zero);
    if (afterReset) afterReset();

    float d = kFirstDelay;
    for (GameObject* obj : scaleObj) {
        if (obj)
            pops_.push_back(tween::ScaleTo(
                *obj, Vec3::one, {.time = kTime, .delay = d, .easetype = tween::EaseType::easeOutBack}));
        d += kStep;
    }

    // UI elements slide by their anchored position (what places them in the layout), from y -1000
    // to the anchored position they have now; other objects by their local position.
    for (GameObject* obj : moveObj) {
        if (obj) {
            const auto kept = std::find_if(previous.begin(), previous.end(),
                                           [obj](const Slide& s) { return s.obj == obj; });
            const tween::TweenArgs args{.time = kTime, .delay = d, .easetype = tween::EaseType::easeOutCirc};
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
