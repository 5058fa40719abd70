/*
 * Requests become tweens in pooled slots, linked per object so that conflicts can be found without
 * scanning the whole pool. Step walks the slots once per frame: Advance counts the delay, Begin
 * settles conflicts and fixes the end points, and Run shows the eased value or finishes. Ending a
 * tween only marks its slot dead; Recycle frees such slots once no step or immediate request is on
 * the stack, because a callback being run may live in one of them. Requests with no time and no
 * delay take the same Begin and Finish path on a local tween, without using a slot.
 */
#include "platform/tween/Tween.h"

#include <cmath>
#include <deque>
#include <variant>
#include <vector>

#include "platform/engine/ProcessReset.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace tween {
namespace {

enum class Kind : uint8_t { move, scale, rotate, value };
// The from form swaps its ends at the request, while by gets its goal only in Begin, from the
// start value read there.
enum class Form : uint8_t { to, from, by };

using ValueCallback =
    std::variant<std::monostate, std::function<void(float)>, std::function<void(const Vector2&)>,
                 std::function<void(const Vector3&)>, std::function<void(const Color&)>>;

constexpr uint32_t kNone = ~uint32_t{0};

// A slot is free (id 0), waiting (not started), running (started) or dead. A dead slot keeps its
// id and links until Recycle, so list walks still pass through it.
struct Tween {
    TweenId id = 0;            // 0: a free slot
    uint32_t index = kNone;    // own slot
    uint32_t prevSame = kNone; // the object's other tweens, a list through the slots
    uint32_t nextSame = kNone;
    bool dead = false;
    bool started = false;
    bool reverse = false;
    Kind kind = Kind::move;
    Form form = Form::to;
    // Kept apart from the weak reference, so the slot can still be unlinked from its object's list
    // after the object is gone.
    uint64_t objectId = 0;
    WeakRef<GameObject> target;
    int64_t requestFrame = 0;
    float waited = 0.0f;   // time spent in the delay
    float run = 0.0f;      // time into the current run
    Vector4 request{0.0f}; // the caller's values, to recognise an identical request
    Vector4 valueFrom{0.0f};
    Vector4 goal{0.0f}; // the end value, exactly
    // The ends that are interpolated. For rotations, to can differ from goal by whole turns: from
    // 350 to a goal of 10 it is 370.
    Vector4 from{0.0f}, to{0.0f};
    TweenArgs args;
    ValueCallback onValue;
};

// Object id -> first slot of its tweens. Open addressing with linear probing, so that once
// grown it never allocates; object ids are never 0, which marks an empty entry.
class ObjectIndex {
  public:
    // The probe ends at an empty entry, and there is one because SetHead keeps the table at most
    // half full.
    uint32_t Head(uint64_t key) const {
        if (table_.empty()) return kNone;
        for (size_t i = Ideal(key);; i = (i + 1) & mask_) {
            if (table_[i].key == key) return table_[i].head;
            if (table_[i].key == 0) return kNone;
        }
    }
    void SetHead(uint64_t key, uint32_t head) {
        if (head == kNone) {
            Erase(key);
            return;
        }
        // At 1024 entries the table holds up to 512 keys; with 512 in use, 513 * 2 exceeds 1024
        // and it doubles first. The empty table grows here too, since 2 > 0, so Ideal never runs
        // with an unset mask.
        if ((used_ + 1) * 2 > table_.size()) Grow();
        size_t i = Ideal(key);
        while (table_[i].key != 0 && table_[i].key != key)
            i = (i + 1) & mask_;
        if (table_[i].key == 0) ++used_;
        table_[i] = {key, head};
    }
    void Clear() {
        for (Entry& e : table_)
            e = {};
        used_ = 0;
    }

  private:
    struct Entry {
        uint64_t key = 0;
        uint32_t head = kNone;
    };
    size_t Ideal(uint64_t key) const {
        // The product spreads the key over the upper bits, which the shift brings down. Masking
        // works as a modulo only because the table size is a power of two.
        return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask_;
    }
    void Grow() {
        std::vector<Entry> old = std::move(table_);
        table_.assign(old.empty() ? 1024 : old.size() * 2, Entry{});
        mask_ = table_.size() - 1;
        // SetHead counts the entries again while reinserting them. It cannot grow again in the
        // middle, as the old entries fill at most a quarter of the doubled table.
        used_ = 0;
        for (const Entry& e : old)
            if (e.key != 0) SetHead(e.key, e.head);
    }
    void Erase(uint64_t key) {
        if (table_.empty()) return;
        size_t i = Ideal(key);
        while (table_[i].key != key) {
            if (table_[i].key == 0) return;
            i = (i + 1) & mask_;
        }
        table_[i] = {};
        --used_;
        // Shift later entries of the run back so that no lookup stops early at the hole.
        for (size_t j = (i + 1) & mask_; table_[j].key != 0; j = (j + 1) & mask_) {
            const size_t k = Ideal(table_[j].key);
            // An entry stays if its ideal place k lies after the hole i and up to j, going round
            // the table. With i = 5 and j = 7, k = 6 stays but k = 4 moves, because its lookup
            // would stop at 5. The second case covers a run that wraps: with i = 1023 and j = 1, k
            // = 0 stays and k = 1022 moves.
            const bool stays = i <= j ? (i < k && k <= j) : (i < k || k <= j);
            if (stays) continue;
            table_[i] = table_[j];
            table_[j] = {};
            i = j;
        }
    }
    std::vector<Entry> table_;
    size_t mask_ = 0;
    size_t used_ = 0;
};

struct Pool {
    std::deque<Tween> slots; // stable addresses: callbacks may add tweens while one runs
    std::vector<uint32_t> freeSlots;
    std::vector<uint32_t> deadSlots; // ended, recycled once no step or callback runs
    ObjectIndex byObject;
    TweenId nextId = 1;
    // Depth of steps and immediate requests in progress; above 0, Recycle does nothing. It is a
    // count because a callback inside Step may itself make an immediate request.
    int stepping = 0;
};

void Clear();

Pool& P() {
    static Pool pool;
    // The static initialiser runs the setup once, on first use, so the reset hook is registered a
    // single time however often P is called.
    static const bool registered = [] {
        RegisterProcessReset([] { Clear(); });
        pool.freeSlots.reserve(1024);
        pool.deadSlots.reserve(1024);
        return true;
    }();
    (void)registered;
    return pool;
}

bool Looping(const TweenArgs& a) {
    return a.looptype != LoopType::none;
}

bool Live(const Tween& t) {
    return t.id != 0 && !t.dead;
}

// Only marks the tween; its links and callbacks stay intact for whoever is still using them. The
// dead check keeps a slot from entering deadSlots twice, and the index check leaves out the
// immediate tween, which has no slot.
void Kill(Tween& t) {
    if (t.id == 0 || t.dead) return;
    t.dead = true;
    if (t.index != kNone) P().deadSlots.push_back(t.index);
}

// Calls fn(tween) for every slot of the object, dead ones included.
template <class Fn> void ForEachOf(uint64_t objectId, Fn&& fn) {
    Pool& p = P();
    for (uint32_t i = p.byObject.Head(objectId); i != kNone;) {
        Tween& t = p.slots[i];
        // The next link is read before fn runs, so fn may alter this slot. Tweens that fn adds go
        // to the head of the list and are not visited.
        i = t.nextSame;
        fn(t);
    }
}

// Puts the tween at the head of its object's list; objectId and index must be set before.
void Link(Tween& t) {
    Pool& p = P();
    t.prevSame = kNone;
    t.nextSame = p.byObject.Head(t.objectId);
    if (t.nextSame != kNone) p.slots[t.nextSame].prevSame = t.index;
    p.byObject.SetHead(t.objectId, t.index);
}

void Unlink(Tween& t) {
    Pool& p = P();
    if (t.prevSame != kNone)
        p.slots[t.prevSame].nextSame = t.nextSame;
    else
        p.byObject.SetHead(t.objectId, t.nextSame);
    if (t.nextSame != kNone) p.slots[t.nextSame].prevSame = t.prevSame;
}

// Floats are compared exactly, so a loop asked for again with a slightly different target counts
// as a new request. Callbacks take no part.
bool SameRequest(const Tween& a, const Tween& b) {
    return a.objectId == b.objectId && a.kind == b.kind && a.form == b.form && a.request == b.request &&
           a.valueFrom == b.valueFrom && a.args.time == b.args.time && a.args.delay == b.args.delay &&
           a.args.easetype == b.args.easetype && a.args.looptype == b.args.looptype &&
           a.args.isLocal == b.args.isLocal && a.args.ignoreTimeScale == b.args.ignoreTimeScale;
}

Vector4 Read(GameObject& obj, Kind kind, bool local) {
    Transform& tr = obj.transform();
    switch (kind) {
    case Kind::move:
        return Vector4(local ? tr.localPosition() : tr.position(), 0.0f);
    case Kind::scale:
        return Vector4(tr.localScale(), 0.0f);
    case Kind::rotate:
        // Without a parent the world angles are the local ones, as last set.
        return Vector4(local || !tr.parent() ? tr.localEulerAngles() : tr.eulerAngles(), 0.0f);
    case Kind::value:
        break;
    }
    return Vector4(0.0f);
}

void Write(GameObject& obj, Kind kind, bool local, const Vector4& v) {
    Transform& tr = obj.transform();
    const Vector3 v3(v);
    switch (kind) {
    case Kind::move:
        if (local)
            tr.SetLocalPosition(v3);
        else
            tr.SetPosition(v3);
        break;
    case Kind::scale:
        tr.SetLocalScale(v3);
        break;
    case Kind::rotate:
        if (local || !tr.parent()) // without a parent, world angles are the local ones
            tr.SetLocalEulerAngles(v3);
        else
            tr.SetEulerAngles(v3);
        break;
    case Kind::value:
        break;
    }
}

// The order matters to callers: the object is written first, then the value callback runs, then
// onupdate, which therefore sees the new state.
void Show(Tween& t, GameObject& obj, const Vector4& v) {
    Write(obj, t.kind, t.args.isLocal, v);
    if (auto* f = std::get_if<std::function<void(float)>>(&t.onValue))
        (*f)(v.x);
    else if (auto* f2 = std::get_if<std::function<void(const Vector2&)>>(&t.onValue))
        (*f2)(Vector2(v));
    else if (auto* f3 = std::get_if<std::function<void(const Vector3&)>>(&t.onValue))
        (*f3)(Vector3(v));
    else if (auto* f4 = std::get_if<std::function<void(const Color&)>>(&t.onValue))
        (*f4)(v);
    if (t.args.onupdate) t.args.onupdate();
}

// The short way from a to b, in -180..180 degrees.
float ShortTurn(float a, float b) {
    // For example, from 350 to 10 the difference is -340 and the remainder is 20; from 10 to 350
    // it is -20.
    return std::remainder(b - a, 360.0f);
}

// The delay has passed: settle conflicts, read the start value. False when the tween went.
bool Begin(Tween& t, GameObject& obj) {
    if (t.kind != Kind::value) {
        bool identical = false;
        ForEachOf(t.objectId, [&](const Tween& u) {
            identical |= &u != &t && Live(u) && u.started && Looping(t.args) && SameRequest(u, t);
        });
        // Checked before other tweens are ended, so a duplicate loop gives way and the running one
        // keeps its phase.
        if (identical) {
            Kill(t);
            return false;
        }
        ForEachOf(t.objectId, [&](Tween& u) {
            // Tweens still waiting out their delay are left alone; they take over in turn when
            // they begin.
            if (&u != &t && Live(u) && u.started && u.kind == t.kind) Kill(u);
        });
    }
    t.started = true;
    // Read after the delay and after the conflicts are settled, so the tween continues from
    // wherever the object stands now.
    t.from = t.kind == Kind::value ? t.valueFrom : Read(obj, t.kind, t.args.isLocal);
    if (t.form == Form::by) {
        // With a scale of 2 and a request of 1.5 the goal is 3; for a move or rotation the same
        // numbers give 3.5.
        if (t.kind == Kind::scale)
            t.goal = t.from * t.request;
        else
            t.goal = t.from + t.request;
    }
    t.to = t.goal;
    if (t.kind == Kind::rotate && t.form != Form::by)
        for (int i = 0; i < 3; ++i)
            t.to[i] = t.from[i] + ShortTurn(t.from[i], t.goal[i]);
    if (t.args.onstart) t.args.onstart();
    // onstart may have stopped this very tween, in which case nothing more may be shown.
    return !t.dead;
}

void Finish(Tween& t, GameObject& obj) {
    // Marked dead before the callbacks, so code they call no longer finds it running or counts it.
    // The slot itself remains valid until Recycle.
    Kill(t);
    Show(t, obj, t.args.easetype == EaseType::punch ? t.from : t.goal);
    if (t.args.oncomplete) t.args.oncomplete();
}

void ShowAt(Tween& t, GameObject& obj, float fraction) {
    const float e = Ease(t.args.easetype, fraction);
    Show(t, obj, t.from + (t.to - t.from) * e);
}

void Run(Tween& t, GameObject& obj) {
    const float length = t.args.time;
    if (!Looping(t.args)) {
        if (length <= 0.0f || t.run >= length)
            Finish(t, obj);
        else
            ShowAt(t, obj, t.run / length);
        return;
    }
    // A loop without length stands on its end value; this also avoids dividing by zero below.
    if (length <= 0.0f) {
        ShowAt(t, obj, 1.0f);
        return;
    }
    if (t.run >= length) {
        // A long frame may cover several runs. With length 0.5 and run 1.3, two runs are taken off
        // and 0.3 is left; pingPong turns round only for an odd number, so here the direction is
        // kept. With run 0.6 it flips, f is 0.2 and the fraction shown is 0.8.
        const float runs = std::floor(t.run / length);
        t.run -= runs * length;
        // Rounding can leave the remainder just outside the run, and Ease expects a fraction in
        // 0..1.
        if (t.run >= length || t.run < 0.0f) t.run = 0.0f;
        if (t.args.looptype == LoopType::pingPong && std::fmod(runs, 2.0f) == 1.0f) t.reverse = !t.reverse;
    }
    const float f = t.run / length;
    ShowAt(t, obj, t.reverse ? 1.0f - f : f);
}

void Advance(Tween& t, GameObject& obj, float dt) {
    if (!t.started) {
        t.waited += dt;
        if (t.waited < t.args.delay) return;
        // Time beyond the delay goes to the run, so timing does not depend on the frame rate: a
        // delay of 0.25 in frames of 0.1 is passed at 0.3, and the run begins at 0.05.
        const float over = t.waited - t.args.delay;
        if (!Begin(t, obj)) return;
        t.run = over;
    } else {
        t.run += dt;
    }
    Run(t, obj);
}

// Unlink needs the slot's links and objectId, so it comes before the reset to a blank tween. While
// anything is stepping the dead slots simply wait for the next call.
void Recycle() {
    Pool& p = P();
    if (p.stepping > 0 || p.deadSlots.empty()) return;
    for (uint32_t i : p.deadSlots) {
        Tween& t = p.slots[i];
        if (t.id == 0) continue;
        Unlink(t);
        t = Tween{}; // lets go of the callbacks and the weak reference
        p.freeSlots.push_back(i);
    }
    p.deadSlots.clear();
}

void Clear() {
    // nextId is kept, so ids handed out before a reset are not given out again right after it.
    Pool& p = P();
    p.slots.clear();
    p.freeSlots.clear();
    p.deadSlots.clear();
    p.byObject.Clear();
    p.stepping = 0;
}

TweenId Request(GameObject& obj, Kind kind, Form form, const Vector4& value, TweenArgs&& args,
                ValueCallback&& onValue = {}, const Vector4& valueFrom = Vector4(0.0f)) {
    Pool& p = P();
    if (args.delay < 0.0f) args.delay = 0.0f;

    Tween probe;
    probe.kind = kind;
    probe.form = form;
    probe.objectId = obj.id();
    probe.request = value;
    probe.valueFrom = valueFrom;
    // Looked up before a from request writes its value; otherwise asking for the same loop every
    // frame would throw the object back to its start each time. The probe takes only the compared
    // arguments and so copies no callbacks.
    if (Looping(args)) {
        probe.args.time = args.time;
        probe.args.delay = args.delay;
        probe.args.easetype = args.easetype;
        probe.args.looptype = args.looptype;
        probe.args.isLocal = args.isLocal;
        probe.args.ignoreTimeScale = args.ignoreTimeScale;
        TweenId running = 0;
        ForEachOf(probe.objectId, [&](const Tween& u) {
            if (!running && Live(u) && SameRequest(u, probe)) running = u.id;
        });
        if (running) return running;
    }

    const bool local = args.isLocal;
    Vector4 goal = value;
    // The current value becomes the goal and the given value is applied at once, so Begin later
    // reads the given value as the start unless something else has moved the object meanwhile.
    if (form == Form::from) {
        goal = Read(obj, kind, local);
        Write(obj, kind, local, value);
    }

    if (!Looping(args) && args.time <= 0.0f && args.delay <= 0.0f) {
        // Done at once, even on an inactive object (a hidden card is put to rest at once).
        Tween now;
        now.id = 0;
        now.kind = kind;
        now.form = form;
        now.objectId = obj.id();
        now.request = value;
        now.valueFrom = valueFrom;
        now.goal = goal;
        now.args = std::move(args);
        now.onValue = std::move(onValue);
        ++p.stepping; // tweens this ends are recycled only after the callbacks ran
        // Begin only looks at started tweens, and this one is in no slot, so mark it live.
        now.id = ~TweenId{0};
        if (Begin(now, obj)) Finish(now, obj);
        --p.stepping;
        Recycle();
        return 0;
    }

    uint32_t index;
    if (!p.freeSlots.empty()) {
        index = p.freeSlots.back();
        p.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(p.slots.size());
        p.slots.emplace_back();
    }
    Tween& t = p.slots[index];
    t.index = index;
    t.id = p.nextId++;
    // After a wrap, 0 is skipped because it means no tween, and the highest value because
    // immediate tweens use it.
    if (p.nextId == 0 || p.nextId == ~TweenId{0}) p.nextId = 1;
    t.dead = false;
    t.started = false;
    t.reverse = false;
    t.kind = kind;
    t.form = form;
    t.objectId = obj.id();
    t.target = obj.Weak();
    // Step compares this with the current frame, so a tween added by a callback waits for the next
    // frame even if it lands in a slot the loop has yet to reach.
    t.requestFrame = Time::frameCount();
    t.waited = 0.0f;
    t.run = 0.0f;
    t.request = value;
    t.valueFrom = valueFrom;
    t.goal = goal;
    t.args = std::move(args);
    t.onValue = std::move(onValue);
    Link(t);
    return t.id;
}

Vector4 V4(const Vector3& v) {
    return Vector4(v, 0.0f);
}

} // namespace

TweenId MoveTo(GameObject& target, const Vector3& position, TweenArgs args) {
    return Request(target, Kind::move, Form::to, V4(position), std::move(args));
}
TweenId MoveFrom(GameObject& target, const Vector3& position, TweenArgs args) {
    return Request(target, Kind::move, Form::from, V4(position), std::move(args));
}
TweenId MoveBy(GameObject& target, const Vector3& amount, TweenArgs args) {
    return Request(target, Kind::move, Form::by, V4(amount), std::move(args));
}
TweenId ScaleTo(GameObject& target, const Vector3& scale, TweenArgs args) {
    return Request(target, Kind::scale, Form::to, V4(scale), std::move(args));
}
TweenId ScaleFrom(GameObject& target, const Vector3& scale, TweenArgs args) {
    return Request(target, Kind::scale, Form::from, V4(scale), std::move(args));
}
TweenId ScaleBy(GameObject& target, const Vector3& factor, TweenArgs args) {
    return Request(target, Kind::scale, Form::by, V4(factor), std::move(args));
}
TweenId RotateTo(GameObject& target, const Vector3& eulerDegrees, TweenArgs args) {
    return Request(target, Kind::rotate, Form::to, V4(eulerDegrees), std::move(args));
}
TweenId RotateFrom(GameObject& target, const Vector3& eulerDegrees, TweenArgs args) {
    return Request(target, Kind::rotate, Form::from, V4(eulerDegrees), std::move(args));
}
// The amount is not reduced to the short way, so 360 stays a full turn.
TweenId RotateBy(GameObject& target, const Vector3& degrees, TweenArgs args) {
    return Request(target, Kind::rotate, Form::by, V4(degrees), std::move(args));
}

// Unused components are 0 in both ends, so comparing whole vectors in SameRequest works for the
// narrower types too.
TweenId ValueTo(GameObject& owner, float from, float to, TweenArgs args,
                std::function<void(float)> onupdate) {
    return Request(owner, Kind::value, Form::to, Vector4(to, 0, 0, 0), std::move(args),
                   ValueCallback(std::move(onupdate)), Vector4(from, 0, 0, 0));
}
TweenId ValueTo(GameObject& owner, const Vector2& from, const Vector2& to, TweenArgs args,
                std::function<void(const Vector2&)> onupdate) {
    return Request(owner, Kind::value, Form::to, Vector4(to, 0, 0), std::move(args),
                   ValueCallback(std::move(onupdate)), Vector4(from, 0, 0));
}
TweenId ValueTo(GameObject& owner, const Vector3& from, const Vector3& to, TweenArgs args,
                std::function<void(const Vector3&)> onupdate) {
    return Request(owner, Kind::value, Form::to, V4(to), std::move(args), ValueCallback(std::move(onupdate)),
                   V4(from));
}
TweenId ValueTo(GameObject& owner, const Color& from, const Color& to, TweenArgs args,
                std::function<void(const Color&)> onupdate) {
    return Request(owner, Kind::value, Form::to, to, std::move(args), ValueCallback(std::move(onupdate)),
                   from);
}

void Stop(GameObject& target) {
    ForEachOf(target.id(), [](Tween& t) { Kill(t); });
    Recycle();
}

// Ids are not indexed, so this scans the slots. An id that has already ended matches nothing and
// is ignored.
void Stop(TweenId id) {
    if (id == 0) return;
    for (Tween& t : P().slots)
        if (Live(t) && t.id == id) Kill(t);
    Recycle();
}

void Stop() {
    for (Tween& t : P().slots)
        Kill(t);
    Recycle();
}

int Count(GameObject& target) {
    int n = 0;
    // The target test leaves out tweens whose object is gone but which Step has not yet dropped.
    ForEachOf(target.id(), [&](const Tween& t) { n += Live(t) && t.target; });
    return n;
}

int Count() {
    int n = 0;
    for (const Tween& t : P().slots)
        n += Live(t) && t.target;
    return n;
}

// Also true while the tween waits out its delay or is paused by an inactive object.
bool IsRunning(TweenId id) {
    if (id == 0) return false;
    for (const Tween& t : P().slots)
        if (Live(t) && t.id == id) return static_cast<bool>(t.target);
    return false;
}

void Step() {
    Pool& p = P();
    ++p.stepping;
    const int64_t frame = Time::frameCount();
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    // Fixed before the loop, so slots appended by callbacks are not visited this frame. The deque
    // keeps t valid while they are appended.
    const size_t n = p.slots.size();
    for (size_t i = 0; i < n; ++i) {
        Tween& t = p.slots[i];
        if (!Live(t)) continue;
        GameObject* obj = t.target.get();
        if (!obj || obj->destroyed()) {
            Kill(t);
            continue;
        }
        // Skipped before any time is added, which is what makes the delay and the run stand still
        // for an inactive object.
        if (t.requestFrame >= frame || !obj->activeInHierarchy()) continue;
        Advance(t, *obj, t.args.ignoreTimeScale ? unscaled : scaled);
    }
    --p.stepping;
    Recycle();
}

void Install() {
    // Creates the pool now, so the reset hook is in place before the first request.
    P();
    World::Get().tweenPhase = [] { Step(); };
}

} // namespace tween
