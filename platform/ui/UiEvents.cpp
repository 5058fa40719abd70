#include "platform/ui/UiEvents.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiLayout.h"

namespace {
struct State {
    UiLayout frameLayout; // this frame's input phase
    // A handler called from Process may ask such a question; this layout is then rebuilt and
    // frameLayout stays as it was.
    UiLayout scratch;     // questions asked outside it
    bool installed = false;
    bool resetRegistered = false;
    std::vector<WeakRef<GameObject>> hoverChain; // target first, then its parents
    WeakRef<GameObject> pressTarget;             // raycast target at the press
    // Kept beside pressTarget because up goes to the pressed object's nearest up handler, while a
    // click needs the same click handler at press and release.
    WeakRef<GameObject> pressClick;              // click handler at the press
    bool pressing = false;
    // The frame that `over` and overPixel belong to; -1 stands for none.
    int64_t overFrame = -1;
    Vector2 overPixel{0.0f};
    bool over = false;
    std::vector<GameObject*> chainNow, chainBefore; // scratch
    WeakRef<GameObject> modal;
};
State& S() {
    static State s;
    return s;
}

// A Behaviour can be switched off by itself; for another component the active state of its object
// decides.
bool Usable(Component* c) {
    if (auto* b = dynamic_cast<Behaviour*>(c)) return b->isActiveAndEnabled();
    return c->gameObject().activeInHierarchy();
}

// The list is filled before the caller runs the handlers, so one that adds a component does not
// change components() under this loop.
template <class I> void HandlersOn(GameObject& o, std::vector<I*>& out) {
    out.clear();
    for (const auto& c : o.components())
        if (auto* h = dynamic_cast<I*>(c.get()); h && Usable(c.get())) out.push_back(h);
}

template <class I> bool HasHandler(GameObject& o) {
    for (const auto& c : o.components())
        if (dynamic_cast<I*>(c.get()) && Usable(c.get())) return true;
    return false;
}

// The object itself or its nearest parent with an active handler of kind I.
template <class I> GameObject* Nearest(GameObject* from) {
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent())
        if (HasHandler<I>(t->gameObject())) return &t->gameObject();
    return nullptr;
}

// A null o counts as outside, so a press on empty space also ends a text edit.
bool IsSelfOrBelow(GameObject* o, GameObject& top) {
    return o && (o == &top || o->transform().IsChildOf(top.transform()));
}

// A node outside the modal subtree, while there is one, is as good as covered.
bool Reachable(const GameObject* o) {
    const GameObject* modal = S().modal.get();
    return !modal || (o && (o == modal || o->transform().IsChildOf(modal->transform())));
}

// The topmost raycast target at the pixel that the modal rule lets through.
int ReachableRaycast(const UiLayout& l, const Vector2& pixel) {
    const int hit = l.Raycast(pixel);
    // Just the topmost hit is tested. When it lies outside the modal subtree the answer is -1,
    // with no look at the nodes beneath it.
    if (hit < 0 || Reachable(l.nodes()[static_cast<size_t>(hit)].object)) return hit;
    return -1;
}

bool Contains(const std::vector<GameObject*>& v, GameObject* o) {
    return std::find(v.begin(), v.end(), o) != v.end();
}

// Sends events for the difference between two chains, each listed from the target up to its root.
// Going from C in B in A to D in A, C and then B get exit, D gets enter and A hears nothing.
void UpdateHover(GameObject* target) {
    State& s = S();
    std::vector<GameObject*>& now = s.chainNow;
    std::vector<GameObject*>& before = s.chainBefore;
    now.clear();
    before.clear();
    for (Transform* t = target ? &target->transform() : nullptr; t; t = t->parent())
        now.push_back(&t->gameObject());
    for (const auto& w : s.hoverChain)
        if (GameObject* o = w.get()) before.push_back(o);
    if (now == before) return;

    std::vector<IPointerExitHandler*> exits;
    for (GameObject* o : before)
        if (!Contains(now, o)) {
            HandlersOn(*o, exits);
            for (auto* h : exits)
                h->OnPointerExit();
        }
    std::vector<IPointerEnterHandler*> enters;
    for (GameObject* o : now)
        if (!Contains(before, o)) {
            HandlersOn(*o, enters);
            for (auto* h : enters)
                h->OnPointerEnter();
        }
    // Stored after the handlers have run, so hoveredObject() asked from an enter or exit handler
    // still gives the previous target.
    s.hoverChain.clear();
    for (GameObject* o : now)
        s.hoverChain.push_back(o->Weak());
}

void Click(GameObject& control) {
    std::vector<IPointerClickHandler*> hs;
    HandlersOn(control, hs);
    // Each handler is asked right before its call, so one switched off by an earlier handler is
    // passed over.
    for (auto* h : hs)
        if (h->IsInteractable()) h->OnPointerClick();
}

bool CanClick(GameObject& control) {
    std::vector<IPointerClickHandler*> hs;
    HandlersOn(control, hs);
    return std::any_of(hs.begin(), hs.end(), [](IPointerClickHandler* h) { return h->IsInteractable(); });
}

// Click handlers reachable by a real pointer, in drawing order (each once, at its last place).
std::vector<GameObject*> Controls() {
    UiLayout& l = S().scratch;
    // Built afresh, so the list follows the tree as it is now and not as the last input phase saw
    // it.
    l.Build(Screen::width(), Screen::height());
    std::vector<GameObject*> out;
    for (int i = 0; i < static_cast<int>(l.nodes().size()); ++i) {
        if (!l.TakesRaycasts(i) || !l.nodes()[static_cast<size_t>(i)].interactable) continue;
        if (!Reachable(l.nodes()[static_cast<size_t>(i)].object)) continue;
        GameObject* c = Nearest<IPointerClickHandler>(l.nodes()[static_cast<size_t>(i)].object);
        if (!c || !CanClick(*c)) continue;
        // A control is met once per raycast graphic below it. With P's background, then Q, then
        // P's label, the list goes P; P, Q; Q, P, which leaves P topmost.
        std::erase(out, c);
        out.push_back(c);
    }
    return out;
}
} // namespace

void UiEvents::Install() {
    State& s = S();
    // Guards the registration, so a repeated Install does not add a second callback.
    if (!s.resetRegistered) {
        s.resetRegistered = true;
        RegisterProcessReset([] {
            Reset();
            // Reset leaves `installed` set, which lets this callback hand the query to Input
            // again.
            if (S().installed) Input::SetPointerOverUIQuery([] { return IsPointerOverUI(); });
        });
    }
    s.installed = true;
    World::Get().inputPhase = [] { Process(); };
    Input::SetPointerOverUIQuery([] { return IsPointerOverUI(); });
}

// Drops the hover, press and modal state without sending exit or up events.
void UiEvents::Reset() {
    State& s = S();
    s.hoverChain.clear();
    s.pressTarget.reset();
    s.pressClick.reset();
    s.pressing = false;
    s.overFrame = -1;
    s.over = false;
    s.modal.reset();
}

void UiEvents::Process() {
    State& s = S();
    s.frameLayout.Build(Screen::width(), Screen::height());
    const Vector2 pixel = Input::mousePosition();
    const int hit = ReachableRaycast(s.frameLayout, pixel);
    GameObject* target = hit >= 0 ? s.frameLayout.nodes()[static_cast<size_t>(hit)].object : nullptr;
    s.overFrame = Time::frameCount();
    s.overPixel = pixel;
    // Stored before the handlers run, so a control hidden by its own handler does not change this
    // frame's answer.
    s.over = target != nullptr;

    UpdateHover(target);

    // The raw input: while an overlay captures it, it still works the overlay's controls. A key
    // tap presses nothing in the UI: it is the game's, wherever the pointer rests.
    if (Input::RawPointerDown() && !Input::pointerFromKeyTap()) {
        // The old edit ends before the down handlers run. A press on the focused field or on
        // something inside it keeps the edit.
        if (InputField* f = InputField::Focused(); f && !IsSelfOrBelow(target, f->gameObject()))
            f->DeactivateInputField();
        s.pressing = true;
        s.pressTarget = target ? target->Weak() : WeakRef<GameObject>{};
        GameObject* click = Nearest<IPointerClickHandler>(target);
        s.pressClick = click ? click->Weak() : WeakRef<GameObject>{};
        if (GameObject* down = Nearest<IPointerDownHandler>(target)) {
            std::vector<IPointerDownHandler*> hs;
            HandlersOn(*down, hs);
            for (auto* h : hs)
                h->OnPointerDown();
        }
    }
    // A release whose press was skipped as a key tap, or cleared by Reset, finds `pressing` false
    // and sends nothing.
    if (Input::RawPointerUp() && s.pressing) {
        s.pressing = false;
        // Goes by the object pressed, not the one now under the pointer, so a control that got
        // down hears of the release after the pointer slides off it.
        if (GameObject* up = Nearest<IPointerUpHandler>(s.pressTarget.get())) {
            std::vector<IPointerUpHandler*> hs;
            HandlersOn(*up, hs);
            for (auto* h : hs)
                h->OnPointerUp();
        }
        GameObject* pressed = s.pressClick.get();
        // Handlers are compared, not raycast targets: pressing a button's label and releasing on
        // its icon clicks, sliding off the button does not.
        if (pressed && Nearest<IPointerClickHandler>(target) == pressed) Click(*pressed);
        s.pressTarget.reset();
        s.pressClick.reset();
    }
}

bool UiEvents::IsPointerOverUI() {
    State& s = S();
    if (s.overFrame == Time::frameCount() && s.overPixel == Input::mousePosition()) return s.over;
    return RaycastObject(Input::mousePosition()) != nullptr;
}

GameObject* UiEvents::RaycastObject(const Vector2& pixel) {
    UiLayout& l = S().scratch;
    l.Build(Screen::width(), Screen::height());
    const int hit = ReachableRaycast(l, pixel);
    return hit >= 0 ? l.nodes()[static_cast<size_t>(hit)].object : nullptr;
}

void UiEvents::SetModalRoot(GameObject* root) {
    S().modal = root ? root->Weak() : WeakRef<GameObject>{};
}

GameObject* UiEvents::modalRoot() {
    return S().modal.get();
}

bool UiEvents::ClickByName(std::string_view name) {
    const std::vector<GameObject*> controls = Controls();
    // Walks from the end of the drawing order, so the topmost control of that name wins. It gets
    // the click without down or up.
    for (auto it = controls.rbegin(); it != controls.rend(); ++it)
        if ((*it)->name == name) {
            Click(**it);
            return true;
        }
    return false;
}

bool UiEvents::Click(GameObject& control) {
    if (!control.activeInHierarchy() || !CanClick(control)) return false;
    ::Click(control);
    return true;
}

GameObject* UiEvents::DrawnLast(const std::vector<GameObject*>& objects) {
    UiLayout& l = S().scratch;
    l.Build(Screen::width(), Screen::height());
    // A node stands for the objects it lies in: the last node under one of them wins.
    GameObject* last = nullptr;
    for (const UiNode& node : l.nodes())
        for (GameObject* o : objects)
            if (o && IsSelfOrBelow(node.object, *o)) last = o;
    return last;
}

std::vector<std::string> UiEvents::ActiveControlNames() {
    std::vector<std::string> names;
    for (GameObject* c : Controls())
        if (std::find(names.begin(), names.end(), c->name) == names.end()) names.push_back(c->name);
    return names;
}

std::vector<GameObject*> UiEvents::ActiveControls() {
    return Controls();
}

void UiEvents::Press(GameObject& control) {
    Click(control);
}

bool UiEvents::TextInputFocused() {
    return InputField::Focused() != nullptr;
}

GameObject* UiEvents::hoveredObject() {
    return S().hoverChain.empty() ? nullptr : S().hoverChain.front().get();
}

GameObject* UiEvents::pressedObject() {
    return S().pressing ? S().pressTarget.get() : nullptr;
}
