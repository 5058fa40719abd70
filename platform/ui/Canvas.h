#pragma once
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

// How a canvas maps its portrait reference resolution onto the screen.
enum class ScreenMatchMode : uint8_t {
    // Scale by a log-average of the width and height ratios, weighted by matchWidthOrHeight
    // (0 = width, 1 = height). The canvas may end up smaller than the reference in one direction.
    MatchWidthOrHeight,
    // The smaller ratio: the reference rectangle always fits, the canvas grows in the other direction.
    Expand,
    // The larger ratio: the canvas never exceeds the reference in either direction.
    Shrink,
};

// The root of a UI tree. It covers the whole screen; its children are laid out in canvas units,
// which are screen pixels divided by the scale factor. The default Expand rule keeps everything
// designed for 1080 x 1920 on screen at any aspect ratio: a portrait phone sees the reference
// exactly, a landscape window gets a wider canvas of the same height (1920 units).
// Canvases draw in ascending sortOrder (ties: creation order); a canvas below another canvas is an
// ordinary part of that tree.
class Canvas : public Behaviour {
  public:
    Vector2 referenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0.5f;
    int sortOrder = 0;

    Canvas();
    ~Canvas() override;

    // Screen pixels per canvas unit for a screen of w x h pixels.
    float ScaleFactor(int w, int h) const;
    // The canvas's size in canvas units.
    Vector2 CanvasSize(int w, int h) const;
    // For the current Screen.
    float scaleFactor() const;
    Vector2 size() const;

    // No canvas on any ancestor.
    bool isRootCanvas() const;

    // Every live canvas, in creation order.
    static const std::vector<Canvas*>& All();
    // Root canvases active in the hierarchy and enabled, in drawing order.
    static void ActiveRootCanvases(std::vector<Canvas*>& out);
};
