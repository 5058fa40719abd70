#pragma once
// Checks the UI on screen now as a player meets it: the controls of the topmost layer (those drawn
// after the last full-screen surface that takes taps) must not overlap each other, the ad banner
// or the safe-area insets, and no text may be drawn below a pixel size or shrunk far below the
// size it was laid out for.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

struct LayoutRules {
    int minTextPixels = 0;     // 0: not checked
    float minTextShare = 0.0f; // the smallest share of its own size a fitted text may shrink to
    // With nothing over the play field: a light text with no backing under it needs an outline to
    // read on the white road.
    bool lightTextOverFieldNeedsOutline = true;
};

class LayoutAudit {
  public:
    // Appends one line per fault to faults, each starting with where; answers how many controls of
    // a visible size it checked.
    static int Check(const std::string& where, const LayoutRules& rules, std::vector<std::string>& faults) {
        UiLayout layout;
        layout.Build(Screen::width(), Screen::height());
        const std::vector<UiNode>& nodes = layout.nodes();
        const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());

        std::vector<UiRect> banners;
        int lastBlocker = -1, firstDim = -1;
        for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
            const UiNode& n = nodes[static_cast<size_t>(i)];
            if (InBanner(n)) {
                if (n.object->name == "AdBannerStrip") banners.push_back(Bounds(n));
                continue;
            }
            const UiRect whole = Bounds(n);
            if (firstDim < 0 && n.graphic && n.graphic->enabled() && !dynamic_cast<const Text*>(n.graphic) &&
                n.graphic->color.w * n.alpha >= 0.3f && whole.size.x * whole.size.y >= 0.9f * w * h)
                firstDim = i; // the play field is dimmed or covered from here on
            if (!layout.TakesRaycasts(i) || ClickOwner(*n.object)) continue;
            const UiRect r = whole;
            if (r.size.x * r.size.y >= 0.9f * w * h) lastBlocker = i;
        }

        struct Control {
            GameObject* object;
            UiRect rect;
        };
        std::vector<Control> controls;
        for (int i = lastBlocker + 1; i < static_cast<int>(nodes.size()); ++i) {
            const UiNode& n = nodes[static_cast<size_t>(i)];
            if (InBanner(n) || !layout.TakesRaycasts(i) || !n.interactable || n.alpha < 0.01f) continue;
            GameObject* owner = ClickOwner(*n.object);
            if (!owner) continue;
            const UiRect r = Bounds(n);
            auto it = std::find_if(controls.begin(), controls.end(),
                                   [owner](const Control& c) { return c.object == owner; });
            if (it == controls.end())
                controls.push_back({owner, r});
            else
                it->rect = Union(it->rect, r);
        }

        int checked = 0;
        const ScreenInsets& in = Screen::safeInsets();
        const UiRect safe{{in.left, in.bottom}, {w - in.left - in.right, h - in.bottom - in.top}};
        for (size_t a = 0; a < controls.size(); ++a) {
            const Control& c = controls[a];
            if (c.rect.size.x * c.rect.size.y >= 0.9f * w * h) continue; // a tap-anywhere surface
            if (c.rect.size.x >= 8.0f && c.rect.size.y >= 8.0f) ++checked;
            for (const UiRect& b : banners)
                if (Overlap(c.rect, b))
                    faults.push_back(where + ": " + Path(*c.object) + " lies under the banner");
            if (c.rect.min.x < safe.min.x - 1 || c.rect.min.y < safe.min.y - 1 ||
                c.rect.max().x > safe.max().x + 1 || c.rect.max().y > safe.max().y + 1)
                faults.push_back(where + ": " + Path(*c.object) + " reaches outside the safe area " +
                                 Describe(c.rect));
            for (size_t b = a + 1; b < controls.size(); ++b) {
                const Control& d = controls[b];
                if (Related(*c.object, *d.object) || !Overlap(c.rect, d.rect)) continue;
                faults.push_back(where + ": " + Path(*c.object) + " overlaps " + Path(*d.object));
            }
        }

        for (int i = lastBlocker + 1; i < static_cast<int>(nodes.size()); ++i) {
            const UiNode& n = nodes[static_cast<size_t>(i)];
            const Text* t = dynamic_cast<const Text*>(n.graphic);
            if (!t || !t->enabled() || t->text.empty() || n.alpha < 0.01f || t->color.w < 0.01f) continue;
            const int px = t->PixelSize(n.canvasScale, n.rect.size * n.canvasScale);
            const float laidOut = t->fontSize * n.canvasScale;
            const bool light =
                t->color.x > 0.8f && t->color.y > 0.8f && t->color.z > 0.8f && t->color.w > 0.5f;
            if (rules.lightTextOverFieldNeedsOutline && (firstDim < 0 || i < firstDim) && light &&
                !t->outline && !Backed(nodes, n))
                faults.push_back(where + ": " + Path(*n.object) + " \"" + t->text +
                                 "\" has neither an outline nor a backing over the road");
            if (rules.minTextPixels > 0 && px < rules.minTextPixels)
                faults.push_back(where + ": " + Path(*n.object) + " \"" + t->text + "\" is drawn at " +
                                 std::to_string(px) + " px");
            if (rules.minTextShare > 0.0f && static_cast<float>(px) < rules.minTextShare * laidOut - 0.5f)
                faults.push_back(where + ": " + Path(*n.object) + " \"" + t->text + "\" shrinks to " +
                                 std::to_string(static_cast<int>(100.0f * static_cast<float>(px) / laidOut)) +
                                 " %");
        }
        return checked;
    }

  private:
    // Some enclosing element draws a backing of at least a third's cover under the node.
    static bool Backed(const std::vector<UiNode>& nodes, const UiNode& n) {
        for (int p = n.parent; p >= 0; p = nodes[static_cast<size_t>(p)].parent) {
            const Graphic* g = nodes[static_cast<size_t>(p)].graphic;
            if (g && g->enabled() && !dynamic_cast<const Text*>(g) && g->color.w >= 0.3f) return true;
        }
        return false;
    }
    static bool InBanner(const UiNode& n) { return n.canvas && n.canvas->gameObject().name == "AdBanner"; }
    // The object, or its nearest parent, that answers a click.
    static GameObject* ClickOwner(GameObject& from) {
        for (Transform* t = &from.transform(); t; t = t->parent())
            for (const auto& c : t->gameObject().components()) {
                auto* click = dynamic_cast<IPointerClickHandler*>(c.get());
                auto* b = dynamic_cast<Behaviour*>(c.get());
                if (click && (!b || b->isActiveAndEnabled())) return &t->gameObject();
            }
        return nullptr;
    }
    static UiRect Bounds(const UiNode& n) {
        Vector2 lo{1e9f}, hi{-1e9f};
        const Vector2 corners[] = {
            n.rect.min, {n.rect.min.x, n.rect.max().y}, n.rect.max(), {n.rect.max().x, n.rect.min.y}};
        for (const Vector2& c : corners) {
            const glm::vec3 p = n.toScreen * glm::vec3(c, 1.0f);
            lo = glm::min(lo, Vector2(p.x, p.y));
            hi = glm::max(hi, Vector2(p.x, p.y));
        }
        return {lo, hi - lo};
    }
    static UiRect Union(const UiRect& a, const UiRect& b) {
        const Vector2 lo = glm::min(a.min, b.min), hi = glm::max(a.max(), b.max());
        return {lo, hi - lo};
    }
    // More than a pixel of shared area each way.
    static bool Overlap(const UiRect& a, const UiRect& b) {
        const float x = std::min(a.max().x, b.max().x) - std::max(a.min.x, b.min.x);
        const float y = std::min(a.max().y, b.max().y) - std::max(a.min.y, b.min.y);
        return x > 1.0f && y > 1.0f;
    }
    static bool Related(const GameObject& a, const GameObject& b) {
        return a.transform().IsChildOf(b.transform()) || b.transform().IsChildOf(a.transform());
    }
    static std::string Describe(const UiRect& r) {
        return "(" + std::to_string(static_cast<int>(r.min.x)) + ", " +
               std::to_string(static_cast<int>(r.min.y)) + " to " +
               std::to_string(static_cast<int>(r.max().x)) + ", " +
               std::to_string(static_cast<int>(r.max().y)) + ")";
    }
    static std::string Path(const GameObject& o) {
        std::string path = o.name;
        for (const Transform* t = o.transform().parent(); t && t->parent(); t = t->parent())
            path = t->gameObject().name + "/" + path;
        return path;
    }
};
