#include "app/automation/GameDump.h"

#include "app/automation/EconomyDump.h"
#include "app/automation/SettingsDump.h"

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
    PlayField* reg = PlayField::Current();
    if (!reg || !reg->arrowSteering) return nullptr;
    const ArrowSteering& a = *reg->arrowSteering;
    json current = nullptr;
    if (a.currentArrow)
        current = {{"pos", Dump::Vec(a.currentArrow->transform().position())},
                   {"direct", Dump::Vec(a.GetDirect())}};
    return {{"current", current},
            {"active", static_cast<int>(a.passedArrows.size())},
            {"pool", static_cast<int>(a.idleArrows.size())}};
}

json BallSection() {
    PlayField* reg = PlayField::Current();
    if (!reg || !reg->ballRunner) return nullptr;
    BallRunner& p = *reg->ballRunner;
    const MeshRenderer* r = p.gameObject().GetComponent<MeshRenderer>();
    const Transform* carrier = p.transform().parent();
    return {{"carrier", Dump::Vec(carrier ? carrier->position() : p.transform().position())},
            {"visible", r ? r->enabled : false},
            {"dead", p.isDead}};
}

json CameraSection() {
    PlayField* reg = PlayField::Current();
    if (!reg || !reg->followCamera) return nullptr;
    return {{"pos", Dump::Vec(reg->followCamera->transform().position())},
            {"allow", reg->followCamera->allow}};
}
} // namespace

json ScoreSection() {
    UiRoot* canvas = UiRoot::Current();
    if (!canvas || !canvas->hudScreen) return nullptr;
    return canvas->hudScreen->score;
}

json RoadSection() {
    PlayField* reg = PlayField::Current();
    if (!reg || !reg->roadGenerator) return nullptr;
    const RoadGenerator& r = *reg->roadGenerator;
    json points = json::array();
    for (const Vector3& p : r.points)
        points.push_back(Dump::Vec(p));
    json types = json::array();
    for (bool t : r.pointColors)
        types.push_back(t);
    return {{"points", points},
            {"types", types},
            {"real", Pieces(r.realPieces)},
            {"decoy", Pieces(r.decoyPieces)},
            {"realBlocks", Blocks(r.realBlocks)},
            {"decoyBlocks", Blocks(r.decoyBlocks)}};
}

void InstallGameAutomation() {
    Dump::SetSection("road", RoadSection);
    Dump::SetSection("arrow", ArrowSection);
    Dump::SetSection("ball", BallSection);
    Dump::SetSection("camera", CameraSection);
    Dump::SetSection("score", ScoreSection);
    Dump::SetSection("economy", EconomySection);
    Dump::SetSection("settings", SettingsSection);
    BallRunner::onStretch = [] {
        if (Trace::IsOpen()) Trace::Event("stretch", {{"score", ScoreSection()}, {"road", RoadSection()}});
    };
    Autoplay::player = AutoPlayer::Step;
}
