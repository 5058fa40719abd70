#include "app/GameDump.h"

#include "gameplay/ArrowSteering.h"
#include "gameplay/AutoPlayer.h"
#include "gameplay/BallRunner.h"
#include "gameplay/Block.h"
#include "gameplay/CornerArrow.h"
#include "gameplay/FollowCamera.h"
#include "gameplay/PlayField.h"
#include "gameplay/RoadGenerator.h"
#include "platform/automation/Autoplay.h"
#include "platform/automation/Dump.h"
#include "platform/automation/Trace.h"
#include "platform/engine/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "screens/HudScreen.h"
#include "screens/UiRoot.h"

using json = nlohmann::ordered_json;

namespace {
// Entries are dereferenced without a check, so the road's lists must hold live objects whenever a
// dump is taken.
json Pieces(const std::vector<GameObject*>& list) {
    json a = json::array();
    for (GameObject* p : list)
        a.push_back({{"pos", Dump::Vec(p->transform().position())},
                     {"scale", Dump::Vec(p->transform().localScale())},
                     {"name", p->name}});
    return a;
}

json Blocks(const std::vector<Block*>& list) {
    json a = json::array();
    for (Block* b : list)
        a.push_back({{"pos", Dump::Vec(b->transform().position())},
                     {"scale", Dump::Vec(b->transform().localScale())},
                     {"type1", b->isType1}});
    return a;
}

json ArrowSection() {
    PlayField* reg = PlayField::Instant();
    if (!reg || !reg->arrowCrt) return nullptr;
    const ArrowSteering& a = *reg->arrowCrt;
    json current = nullptr;
    if (a.currentArrow)
        current = {{"pos", Dump::Vec(a.currentArrow->transform().position())},
                   {"direct", Dump::Vec(a.GetDirect())}};
    return {{"current", current},
            {"active", static_cast<int>(a.listArrowActive.size())},
            {"pool", static_cast<int>(a.listArrowDisable.size())}};
}

json BallSection() {
    PlayField* reg = PlayField::Instant();
    if (!reg || !reg->playerCrt) return nullptr;
    BallRunner& p = *reg->playerCrt;
    const MeshRenderer* r = p.gameObject().GetComponent<MeshRenderer>();
    const Transform* carrier = p.transform().parent();
    return {{"carrier", Dump::Vec(carrier ? carrier->position() : p.transform().position())},
            {"visible", r ? r->enabled : false},
            {"dead", p.isGameover}};
}

json CameraSection() {
    PlayField* reg = PlayField::Instant();
    if (!reg || !reg->camCrt) return nullptr;
    return {{"pos", Dump::Vec(reg->camCrt->transform().position())}, {"allow", reg->camCrt->allow}};
}
} // namespace

json ScoreSection() {
    UiRoot* canvas = UiRoot::Main();
    if (!canvas || !canvas->inGameScript) return nullptr;
    return canvas->inGameScript->scoreInt;
}

json RoadSection() {
    PlayField* reg = PlayField::Instant();
    if (!reg || !reg->roadCrt) return nullptr;
    const RoadGenerator& r = *reg->roadCrt;
    json points = json::array();
    for (const Vector3& p : r.listPointActive)
        points.push_back(Dump::Vec(p));
    json types = json::array();
    for (bool t : r.listType)
        types.push_back(t);
    return {{"points", points},
            {"types", types},
            {"real", Pieces(r.listRoadActive)},
            {"decoy", Pieces(r.listBonusActive)},
            {"realBlocks", Blocks(r.listBlock)},
            {"decoyBlocks", Blocks(r.listBlockBonus)}};
}

void InstallGameAutomation() {
    Dump::SetSection("road", RoadSection);
    Dump::SetSection("arrow", ArrowSection);
    Dump::SetSection("ball", BallSection);
    Dump::SetSection("camera", CameraSection);
    Dump::SetSection("score", ScoreSection);
    BallRunner::onStretch = [] {
        if (Trace::IsOpen()) Trace::Event("stretch", {{"score", ScoreSection()}, {"road", RoadSection()}});
    };
    Autoplay::player = AutoPlayer::Step;
}
