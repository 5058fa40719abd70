#include "platform/ui/UiRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/render/FrameFingerprint.h"
#include "platform/render/GpuResources.h"
#include "platform/render/RenderHooks.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

namespace {

constexpr const char* kVertexShader = R"(
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_shape;
layout(location = 4) in vec4 a_local;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_shape;
out vec4 v_local;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_shape = a_shape;
    v_local = a_local;
    gl_Position = vec4(a_pos / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// v_shape: half size (px), corner radius (px), shape (0 texture only, 1 rounded rectangle).
// v_local: position from the shape's centre (px), radial fill fraction, radial code
// (0 none, else 1 + origin * 2 + counter-clockwise; origins top, right, bottom, left).
// Built in three variants (kVariantLines): a software renderer runs every branch of a shader for
// every pixel, so a plain picture or text quad must not pay for the corners or the radial fill.
constexpr const char* kFragmentShader = R"(
precision highp float;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_shape;
in vec4 v_local;
uniform sampler2D u_tex;
out vec4 o_color;
void main() {
    vec4 c = texture(u_tex, v_uv) * vec4(v_color.rgb * v_color.a, v_color.a);
#ifdef SHAPES
    if (v_shape.w > 0.5) {
        vec2 q = abs(v_local.xy) - (v_shape.xy - vec2(v_shape.z));
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - v_shape.z;
        c *= clamp(0.5 - d, 0.0, 1.0);
    }
#endif
#ifdef RADIAL
    if (v_local.w > 0.5) {
        int code = int(v_local.w + 0.5) - 1;
        int origin = code / 2;
        vec2 p = v_local.xy;
        if (origin == 1) p = vec2(-p.y, p.x);
        else if (origin == 2) p = -p;
        else if (origin == 3) p = vec2(p.y, -p.x);
        if (code - origin * 2 == 1) p.x = -p.x;
        float a = atan(p.x, p.y);
        if (a < 0.0) a += 6.28318531;
        float r = max(length(p), 1.0);
        c *= clamp((v_local.z * 6.28318531 - a) * r + 0.5, 0.0, 1.0);
    }
#endif
    o_color = c;
}
)";

// The variants: a texture only; and rounded shapes; and rounded shapes with a radial fill.
enum Variant { kPlain = 0, kShapes = 1, kRadial = 2, kVariants = 3 };
constexpr const char* kVariantLines[kVariants] = {
    "#version 300 es\n",
    "#version 300 es\n#define SHAPES\n",
    "#version 300 es\n#define SHAPES\n#define RADIAL\n",
};

// One corner of a quad: 16 floats, 64 bytes. The order must match the attribute sizes in EnsureGl
// (2, 2, 4, 4, 4), and the raw bytes are hashed and compared, so a new field must leave no
// padding.
struct Vertex {
    float x, y, u, v;
    float r, g, b, a;
    float hw, hh, radius, mode;
    float lx, ly, fill, radial;
};

// An id of 0 means no texture, so an empty Tex can stand for nothing to draw.
struct Tex {
    GLuint id = 0;
    int w = 0, h = 0;
    bool mipmapped = false;
    uint64_t serial = 0; // unique per upload: GL may give a deleted name to the next texture
};

// The cached rendering of one Text. The fields from `text` to lineSpacing are the key: when one
// differs from the element, DrawText renders the textures again.
struct TextEntry {
    // What the textures show.
    std::string text;
    // A face of -1 is no real font, so a new entry fails its first comparison and gets rendered.
    int face = -1, px = 0, wrap = 0, halign = 0, outlinePx = 0;
    float lineSpacing = 1.0f;
    Tex fill, outline;
    // lineHeight stays 0 when no font could be had, which DrawText takes as nothing to draw.
    int blockW = 0, blockH = 0, lineHeight = 0;
    int lastLineX = 0, lastLineY = 0, lastLineW = 0; // caret place, pixels from the block's top left
    // Best-fit memo.
    bool fitValid = false;
    // These have their own key because a changed rectangle can still lead to the same pixel size.
    std::string fitText;
    float fitFontSize = 0, fitMin = 0, fitSpacing = 0;
    int fitFace = -1;
    bool fitWrap = false;
    Vector2 fitRect{0.0f};
    int fitPx = 0;
};

struct Batch {
    GLuint tex;
    int variant;
    int firstQuad;
    int quads;
};

// What the fragment shader needs to cut a quad to its shape. Sizes are in screen pixels, which
// keeps edges about a pixel soft at any scale. The defaults, mode 0 and radial 0, show the plain
// texture.
struct Shape {
    Vector2 center{0.0f}; // local units
    Vector2 pxPerUnit{1.0f};
    Vector2 halfPx{0.0f};
    float radiusPx = 0.0f;
    float mode = 0.0f;
    float fill = 1.0f;
    float radial = 0.0f;
};

// The weak owner does not keep the pixels alive; once it has expired, DropDead deletes the
// texture.
struct PictureTex {
    std::weak_ptr<const PictureData> owner;
    Tex tex;
};

struct SavedState;

struct Renderer {
    // While Prepare runs: the state to restore, saved before the first GL call it makes (most
    // frames make none, and in the browser every query of GL state is a call out of WebAssembly).
    SavedState* lazyState = nullptr;
    bool lazySaved = false;
    bool ready = false;
    uint64_t context = 0; // GpuResources' context the GL objects belong to
    bool failed = false;
    GLuint programs[kVariants] = {};
    bool programFailed[kVariants] = {};
    GLint uScreens[kVariants] = {-1, -1, -1}, uTexes[kVariants] = {-1, -1, -1};
    GLuint vao = 0, vbo = 0, ibo = 0;
    Tex white;
    size_t iboQuads = 0;
    UiLayout layout;
    std::vector<Vertex> verts;
    std::vector<Batch> batches;
    std::unordered_map<const Graphic*, TextEntry> texts;
    std::vector<const Graphic*> dead;
    std::map<std::pair<char32_t, int>, Tex> icons;
    std::unordered_map<const PictureData*, PictureTex> pictures;
    uint64_t uploads = 0;
    // The texture serial of every quad this frame, and the last drawn frame's quads, for the
    // changed area.
    std::vector<uint64_t> quadSerials, lastSerials;
    std::vector<Vertex> lastVerts;
    bool changedKnown = false;
    DirtyRects changed;
    // Set by Prepare and cleared by Submit; it tells the drawUi hook that the lists are ready to
    // draw.
    bool prepared = false;
    UiRenderer::Stats stats;
    // Graphics destroyed with the world at exit find no renderer to tell.
    ~Renderer() { Graphic::onDestroyed = nullptr; }
};

Renderer& R() {
    static Renderer r;
    return r;
}

// Just notes the address and makes no GL call, since a graphic can be destroyed outside drawing.
// DropDead does the rest.
void GraphicGone(const Graphic* g) {
    R().dead.push_back(g);
}

// Before a GL call of Prepare: saves the state it will change, once.
void TouchGl();

GLuint Compile(GLenum type, const char* prefix, const char* src) {
    GLuint s = glCreateShader(type);
    const char* parts[2] = {prefix, src};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error(std::string("UI shader failed to compile: ") + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Pictures are drawn near their pixel size, where bilinear filtering alone is sharp and cheap;
// mipmaps are made only for a picture drawn at less than half its size (see Minified).
Tex Upload(int w, int h, const uint8_t* rgbaPremultiplied) {
    TouchGl();
    Tex t;
    t.w = w;
    t.h = h;
    t.serial = ++R().uploads;
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgbaPremultiplied);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    return t;
}

// A texture shown at less than half its size in either direction gets mipmaps once, so it does
// not shimmer; one shown near its size never pays for them.
void Minified(Tex& t, float shownW, float shownH) {
    if (t.mipmapped || !t.id ||
        (shownW * 2.0f >= static_cast<float>(t.w) && shownH * 2.0f >= static_cast<float>(t.h)))
        return;
    t.mipmapped = true;
    TouchGl();
    glBindTexture(GL_TEXTURE_2D, t.id);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
}

void Delete(Tex& t) {
    if (t.id) {
        TouchGl();
        glDeleteTextures(1, &t.id);
    }
    t = Tex{};
}

// Builds variant v's program (once; a software renderer compiles each for a few milliseconds,
// so a variant no frame has drawn yet is not built). False when it does not build.
bool EnsureProgram(int v) {
    Renderer& r = R();
    if (r.programs[v]) return true;
    if (r.programFailed[v]) return false;
    GLuint vs = Compile(GL_VERTEX_SHADER, kVariantLines[kPlain], kVertexShader);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, kVariantLines[v], kFragmentShader);
    GLuint program = 0;
    if (vs && fs) {
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[1024] = {};
            glGetProgramInfoLog(program, sizeof log, nullptr, log);
            Log::Error(std::string("UI shader failed to link: ") + log);
            glDeleteProgram(program);
            program = 0;
        }
    }
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    r.programFailed[v] = program == 0;
    r.programs[v] = program;
    if (program) {
        r.uScreens[v] = glGetUniformLocation(program, "u_screen");
        r.uTexes[v] = glGetUniformLocation(program, "u_tex");
    }
    return program != 0;
}

bool EnsureGl() {
    Renderer& r = R();
    if (r.ready) return true;
    if (r.failed) return false;
    TouchGl();
    if (!EnsureProgram(kPlain)) {
        r.failed = true;
        return false;
    }

    glGenVertexArrays(1, &r.vao);
    glGenBuffers(1, &r.vbo);
    glGenBuffers(1, &r.ibo);
    glBindVertexArray(r.vao);
    glBindBuffer(GL_ARRAY_BUFFER, r.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, r.ibo);
    const GLsizei stride = sizeof(Vertex);
    const GLint sizes[] = {2, 2, 4, 4, 4};
    size_t offset = 0;
    for (GLuint i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
        offset += static_cast<size_t>(sizes[i]) * sizeof(float);
    }
    glBindVertexArray(0);
    r.iboQuads = 0;

    const uint8_t whitePx[4] = {255, 255, 255, 255};
    r.white = Upload(1, 1, whitePx);
    r.ready = true;
    r.context = GpuResources::CurrentContext();
    return true;
}

// Grows the index buffer by doubling: 65 quads after 64 make it 128, 300 make it 512. The
// renderer's vertex array must be bound, as the index buffer is reached through it.
void EnsureIndices(size_t quads) {
    Renderer& r = R();
    if (quads <= r.iboQuads) return;
    size_t n = std::max<size_t>(64, r.iboQuads * 2);
    while (n < quads)
        n *= 2;
    std::vector<GLuint> idx(n * 6);
    for (size_t q = 0; q < n; ++q) {
        const GLuint b = static_cast<GLuint>(q * 4);
        // The corners run bottom-left, top-left, top-right, bottom-right, and the two triangles
        // share the diagonal from the first to the third. Quad 1 gets 4, 5, 6, 4, 6, 7.
        const GLuint quad[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
        std::copy(quad, quad + 6, idx.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(GLuint)), idx.data(),
                 GL_STATIC_DRAW);
    r.iboQuads = n;
}

// Appends quad q (local units) of a shape whose full rectangle `full` maps to uvFull
// (left, top, right, bottom: texture rows run from the top).
void EmitQuad(const Tex& tex, const Affine2& m, const UiRect& q, const UiRect& full, const glm::vec4& uvFull,
              const Color& color, const Shape& shape) {
    Renderer& r = R();
    if (q.size.x <= 0.0f || q.size.y <= 0.0f || color.w <= 0.0f) return;
    const Vector2 lo = q.min, hi = q.max();
    const Vector2 corners[4] = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}};
    for (const Vector2& c : corners) {
        const Vector3 p = m * Vector3(c, 1.0f);
        const Vector2 f = (c - full.min) / glm::max(full.size, Vector2(1e-6f));
        const Vector2 local = (c - shape.center) * shape.pxPerUnit;
        r.verts.push_back(Vertex{p.x, p.y, Lerp(uvFull.x, uvFull.z, f.x), Lerp(uvFull.w, uvFull.y, f.y),
                                 color.x, color.y, color.z, color.w, shape.halfPx.x, shape.halfPx.y,
                                 shape.radiusPx, shape.mode, local.x, local.y, shape.fill, shape.radial});
    }
    const int quadIndex = static_cast<int>(r.verts.size() / 4) - 1;
    r.quadSerials.push_back(tex.serial);
    const int variant = shape.radial > 0.5f ? kRadial : shape.mode > 0.5f ? kShapes : kPlain;
    if (!r.batches.empty() && r.batches.back().tex == tex.id && r.batches.back().variant == variant)
        ++r.batches.back().quads;
    else
        r.batches.push_back(Batch{tex.id, variant, quadIndex, 1});
}

// The lengths of the matrix columns are the pixels per local unit along the element's own axes,
// whatever its rotation. Scale 2 turned by 90 degrees has columns (0, 2) and (-2, 0) and gives 2
// and 2.
Vector2 AxisScale(const Affine2& m) {
    return Vector2(glm::length(Vector2(m[0][0], m[0][1])), glm::length(Vector2(m[1][0], m[1][1])));
}

// Icons are rendered at one of a ladder of sizes a quarter octave apart, the first at or above
// the shown size, so they are never drawn at less than 84% of their pixels and need no mipmaps.
int IconBucket(float shownPx) {
    static constexpr int kLadder[] = {16,  19,  23,  27,  32,  38,  45,  54,  64,  76,  91,  108, 128,
                                      152, 181, 215, 256, 304, 362, 431, 512, 609, 724, 861, 1024};
    // A shown size of 100 takes 108. Above 1024 the largest size is used and the drawing enlarges
    // it.
    for (int size : kLadder)
        if (static_cast<float>(size) >= shownPx) return size;
    return kLadder[std::size(kLadder) - 1];
}

const Tex* IconTexture(char32_t codepoint, int bucket) {
    Renderer& r = R();
    auto key = std::make_pair(codepoint, bucket);
    auto it = r.icons.find(key);
    // A failed icon stays in the map with id 0, so it is not rendered anew each frame.
    if (it != r.icons.end()) return it->second.id ? &it->second : nullptr;
    Tex t;
    if (auto pic = Fonts::RenderIcon(codepoint, bucket)) {
        // Keeps the glyph's coverage alone, as premultiplied white: alpha 128 becomes 128 in all
        // four bytes. The image's colour then tints it in the shader.
        for (size_t i = 0; i < pic->rgba.size(); i += 4)
            pic->rgba[i] = pic->rgba[i + 1] = pic->rgba[i + 2] = pic->rgba[i + 3];
        t = Upload(pic->width, pic->height, pic->rgba.data());
    }
    // References into a std::map survive later insertions, so the returned pointer holds until the
    // entry is erased.
    auto& slot = r.icons[key];
    slot = t;
    return slot.id ? &slot : nullptr;
}

Tex* PictureTexture(const std::shared_ptr<const PictureData>& pic) {
    Renderer& r = R();
    // A buffer shorter than width x height x 4 is refused, because the upload would read past its
    // end. The casts come first so the product is not worked out in int.
    if (!pic || pic->width <= 0 || pic->height <= 0 ||
        pic->rgba.size() < static_cast<size_t>(pic->width) * static_cast<size_t>(pic->height) * 4)
        return nullptr;
    auto it = r.pictures.find(pic.get());
    if (it != r.pictures.end()) {
        // The key is an address, which can be used again after a picture is freed; the weak owner
        // tells whether the entry is really this picture's.
        if (it->second.owner.lock() == pic) return &it->second.tex;
        Delete(it->second.tex); // an old picture at the same address
        r.pictures.erase(it);
    }
    // Works on a copy, as the shared picture is const and keeps its plain colours.
    std::vector<uint8_t> px(pic->rgba);
    for (size_t i = 0; i < px.size(); i += 4) {
        const unsigned a = px[i + 3];
        // Multiplies by alpha with rounding: 255 at alpha 128 gives 32767 / 255 = 128.
        // Premultiplied texels can be filtered without the colour of transparent pixels bleeding
        // into the edges.
        for (size_t k = 0; k < 3; ++k)
            px[i + k] = static_cast<uint8_t>((px[i + k] * a + 127) / 255);
    }
    PictureTex entry{pic, Upload(pic->width, pic->height, px.data())};
    return &r.pictures.emplace(pic.get(), entry).first->second.tex;
}

// Turns one image into at most one quad: the sprite's kind picks the texture and shape, the fill
// then cuts it down. An image that would show nothing returns before a texture is looked up.
void DrawImage(const UiNode& n, const Image& img) {
    Renderer& r = R();
    const float fillAmount = Clamp01(img.fillAmount);
    if (fillAmount <= 0.0f) return;
    Color color = img.color * img.tint;
    color.w *= n.alpha;
    if (color.w <= 0.0f) return;
    const UiRect rect = img.DrawRect(n.rect);
    if (rect.size.x <= 0.0f || rect.size.y <= 0.0f) return;

    Shape shape;
    shape.center = rect.center();
    shape.pxPerUnit = AxisScale(n.toScreen);
    // A rectangle of 200 x 100 units at 1.5 pixels per unit gives halves of 150 and 75.
    shape.halfPx = rect.size * 0.5f * shape.pxPerUnit;
    const Tex* tex = &r.white;
    const glm::vec4 uv(0.0f, 0.0f, 1.0f, 1.0f);
    switch (img.sprite.kind) {
    case Sprite::Kind::White:
        break;
    case Sprite::Kind::RoundedRect:
        shape.mode = 1.0f;
        // The cap at half the shorter side keeps opposite corners from overlapping. For that
        // rectangle a radius of 20 units becomes 30 pixels and one of 80 units is held at 75.
        shape.radiusPx = std::min(img.sprite.cornerRadius * std::min(shape.pxPerUnit.x, shape.pxPerUnit.y),
                                  std::min(shape.halfPx.x, shape.halfPx.y));
        // A negative cornerRadius ends up as square corners.
        shape.radiusPx = std::max(shape.radiusPx, 0.0f);
        break;
    case Sprite::Kind::Circle:
        shape.mode = 1.0f;
        shape.radiusPx = std::min(shape.halfPx.x, shape.halfPx.y);
        break;
    case Sprite::Kind::Icon: {
        // The longer side picks the bucket: an icon shown at 60 x 40 pixels is rendered at 64.
        const float shown = std::max(shape.halfPx.x, shape.halfPx.y) * 2.0f;
        const Tex* t = IconTexture(img.sprite.codepoint, IconBucket(shown));
        if (!t) return;
        tex = t;
        break;
    }
    case Sprite::Kind::Picture: {
        Tex* t = PictureTexture(img.sprite.picture);
        if (!t) return;
        Minified(*t, shape.halfPx.x * 2.0f, shape.halfPx.y * 2.0f);
        tex = t;
        break;
    }
    }

    // The fill shrinks q while `rect` still goes to EmitQuad as the full rectangle, so a partly
    // filled picture is cut off and not squeezed.
    UiRect q = rect;
    if (fillAmount < 1.0f) {
        switch (img.fillMethod) {
        case FillMethod::Horizontal:
            q.size.x *= fillAmount;
            // Moves the cut quad to the right edge: a quarter of a width of 200 leaves 50,
            // starting 150 further right.
            if (img.fillOrigin == FillOrigin::Right) q.min.x = rect.max().x - q.size.x;
            break;
        case FillMethod::Vertical:
            q.size.y *= fillAmount;
            if (img.fillOrigin == FillOrigin::Top) q.min.y = rect.max().y - q.size.y;
            break;
        // A radial fill keeps the whole quad and leaves it to the shader to hide pixels beyond the
        // angle.
        case FillMethod::Radial360: {
            int origin = 0; // top
            switch (img.fillOrigin) {
            case FillOrigin::Top:
                origin = 0;
                break;
            case FillOrigin::Right:
                origin = 1;
                break;
            case FillOrigin::Bottom:
                origin = 2;
                break;
            case FillOrigin::Left:
                origin = 3;
                break;
            }
            shape.fill = fillAmount;
            // Packs origin and direction into one number. Bottom and counter-clockwise give 1 + 4
            // + 1 = 6; the shader takes 1 off and reads 5 / 2 = 2 as the origin and the remainder
            // 1 as the direction.
            shape.radial = static_cast<float>(1 + origin * 2 + (img.fillClockwise ? 0 : 1));
            break;
        }
        }
    }
    EmitQuad(*tex, n.toScreen, q, rect, uv, color, shape);
}

// This and VAlign rely on TextAnchor's order, three columns per row: MiddleRight is 5, so 5 % 3 =
// 2 is right and 5 / 3 = 1 is middle.
int HAlign(TextAnchor a) {
    return static_cast<int>(a) % 3;
}
int VAlign(TextAnchor a) {
    return static_cast<int>(a) / 3;
}

// Renders the lines' coverage into one white, premultiplied RGBA block.
Tex RenderBlock(const std::string& text, const TextBlock& block, TTF_Font* font, int pad, int halign,
                TextEntry* caret) {
    // The pad leaves room for an outline on both sides: a block of 100 x 40 with pad 3 makes a
    // texture of 106 x 46.
    const int w = block.width + 2 * pad, h = block.height + 2 * pad;
    // Recorded before the return for an empty block, so a block that has a line but no width still
    // gets a caret place.
    if (caret && !block.lines.empty()) {
        const TextLine& last = block.lines.back();
        caret->lastLineW = last.width;
        caret->lastLineX = halign == 0   ? 0
                           : halign == 1 ? (block.width - last.width) / 2
                                         : block.width - last.width;
        caret->lastLineY = (static_cast<int>(block.lines.size()) - 1) * block.lineAdvance;
    }
    if (block.width <= 0 || block.height <= 0) return Tex{};
    // Starts out fully transparent; the lines are then added to it.
    std::vector<uint8_t> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
    for (size_t i = 0; i < block.lines.size(); ++i) {
        const TextLine& l = block.lines[i];
        if (l.length == 0) continue;
        SDL_Surface* surf = Fonts::RenderLine(font, std::string_view(text).substr(l.begin, l.length));
        if (!surf) continue;
        SDL_LockSurface(surf);
        const int x0 = halign == 0 ? 0 : halign == 1 ? (block.width - l.width) / 2 : block.width - l.width;
        const int y0 = static_cast<int>(i) * block.lineAdvance;
        const auto* src = static_cast<const uint8_t*>(surf->pixels);
        for (int y = 0; y < surf->h; ++y) {
            // Rows and columns outside the block are left out, since writing them would run past
            // px or into a neighbouring row.
            const int dy = y0 + y;
            if (dy < 0 || dy >= h) continue;
            // Rows lie pitch bytes apart, which can be more than the width times four.
            const auto* row = reinterpret_cast<const uint32_t*>(src + static_cast<size_t>(y) *
                                                                          static_cast<size_t>(surf->pitch));
            for (int x = 0; x < surf->w; ++x) {
                const int dx = x0 + x;
                if (dx < 0 || dx >= w) continue;
                // The format's mask and shift find the alpha wherever it sits in the pixel.
                const auto a = static_cast<uint8_t>((row[x] & surf->format->Amask) >> surf->format->Ashift);
                uint8_t* d =
                    &px[(static_cast<size_t>(dy) * static_cast<size_t>(w) + static_cast<size_t>(dx)) * 4];
                // Lines can overlap when lineSpacing is small. Taking the larger coverage keeps
                // the empty part of one line from erasing glyphs of another.
                const uint8_t v = std::max(d[3], a);
                d[0] = d[1] = d[2] = d[3] = v;
            }
        }
        SDL_UnlockSurface(surf);
        SDL_FreeSurface(surf);
    }
    return Upload(w, h, px.data());
}

void DrawText(const UiNode& n, const Text& t) {
    Renderer& r = R();
    Color color = t.color * t.tint;
    color.w *= n.alpha;
    if (color.w <= 0.0f || (t.text.empty() && !t.showCaret)) return;

    TextEntry& e = r.texts[&t];
    const Vector2 rectPx = n.rect.size * n.canvasScale;
    const int face = static_cast<int>(t.font);
    int px;
    // Fitted sizes (best fit, or any label enlarged by the text size) are measured once per change.
    if (!t.bestFit && Text::sizeScale <= 1.0f) {
        px = t.PixelSize(n.canvasScale, rectPx);
    } else {
        if (!e.fitValid || e.fitText != t.text || e.fitFontSize != t.ScaledFontSize() ||
            e.fitMin != t.ScaledMinFontSize() || e.fitFace != face || e.fitWrap != t.wrap ||
            e.fitSpacing != t.lineSpacing || e.fitRect != rectPx) {
            e.fitValid = true;
            e.fitText = t.text;
            e.fitFontSize = t.ScaledFontSize();
            e.fitMin = t.ScaledMinFontSize();
            e.fitFace = face;
            e.fitWrap = t.wrap;
            e.fitSpacing = t.lineSpacing;
            e.fitRect = rectPx;
            e.fitPx = t.PixelSize(n.canvasScale, rectPx);
        }
        px = e.fitPx;
    }
    const int wrap = t.wrap ? std::max(1, static_cast<int>(std::floor(rectPx.x + 0.5f))) : 0;
    const int halign = HAlign(t.alignment);
    const int outlinePx =
        t.outline ? std::max(1, static_cast<int>(std::lround(t.outlineWidth * n.canvasScale))) : 0;

    if (e.text != t.text || e.face != face || e.px != px || e.wrap != wrap || e.halign != halign ||
        e.outlinePx != outlinePx || e.lineSpacing != t.lineSpacing) {
        Delete(e.fill);
        Delete(e.outline);
        e.text = t.text;
        e.face = face;
        e.px = px;
        e.wrap = wrap;
        e.halign = halign;
        e.outlinePx = outlinePx;
        e.lineSpacing = t.lineSpacing;
        e.blockW = e.blockH = e.lineHeight = 0;
        if (TTF_Font* font = Fonts::Get(t.font, px)) {
            const TextBlock block = LayoutText(t.text, font, wrap, t.lineSpacing);
            e.blockW = block.width;
            e.blockH = block.height;
            e.lineHeight = block.lineHeight;
            e.fill = RenderBlock(t.text, block, font, 0, halign, &e);
            if (outlinePx > 0)
                if (TTF_Font* of = Fonts::Get(t.font, px, outlinePx))
                    e.outline = RenderBlock(t.text, block, of, outlinePx, halign, nullptr);
        }
        ++r.stats.textRenders;
    }
    if (e.lineHeight == 0) return;

    // Place the block in the rectangle (canvas units), then snap it to whole pixels when it is
    // shown unrotated at its rendered size, so glyphs stay crisp.
    const float s = n.canvasScale;
    const Vector2 size(static_cast<float>(e.blockW) / s, static_cast<float>(e.blockH) / s);
    const int valign = VAlign(t.alignment);
    Vector2 lo;
    lo.x = halign == 0   ? n.rect.min.x
           : halign == 1 ? n.rect.center().x - size.x * 0.5f
                         : n.rect.max().x - size.x;
    lo.y = valign == 0   ? n.rect.max().y - size.y
           : valign == 1 ? n.rect.center().y - size.y * 0.5f
                         : n.rect.min.y;
    const Affine2& m = n.toScreen;
    const Vector2 axis = AxisScale(m);
    const bool upright =
        std::abs(m[0][1]) < 1e-4f && std::abs(m[1][0]) < 1e-4f && m[0][0] > 0.0f && m[1][1] > 0.0f;
    if (upright && std::abs(axis.x - s) < 1e-3f * s && std::abs(axis.y - s) < 1e-3f * s) {
        const Vector3 p = m * Vector3(lo.x, lo.y + size.y, 1.0f); // top left
        lo.x += (std::round(p.x) - p.x) / axis.x;
        lo.y += (std::round(p.y) - p.y) / axis.y;
    }
    const UiRect block{lo, size};
    const glm::vec4 uv(0.0f, 0.0f, 1.0f, 1.0f);
    Shape plain;
    if (t.shadow && e.fill.id) {
        Color sc = t.shadowColor;
        sc.w *= color.w;
        UiRect sr = block;
        sr.min += t.shadowOffset;
        EmitQuad(e.fill, m, sr, sr, uv, sc, plain);
    }
    if (e.outline.id) {
        Color oc = t.outlineColor;
        oc.w *= color.w;
        const float o = static_cast<float>(e.outlinePx) / s;
        const UiRect orect{block.min - Vector2(o), block.size + Vector2(2.0f * o)};
        EmitQuad(e.outline, m, orect, orect, uv, oc, plain);
    }
    if (e.fill.id) EmitQuad(e.fill, m, block, block, uv, color, plain);
    if (t.showCaret && static_cast<int64_t>(Time::unscaledTime() * 2.0) % 2 == 0) {
        const float cw = std::max(1.0f, std::round(static_cast<float>(px) * 0.06f)) / s;
        const float top = block.max().y - static_cast<float>(e.lastLineY) / s;
        const float h = static_cast<float>(e.lineHeight) / s;
        const float x = block.min.x + static_cast<float>(e.lastLineX + e.lastLineW) / s + 1.0f / s;
        const UiRect c{Vector2(x, top - h), Vector2(cw, h)};
        EmitQuad(r.white, m, c, c, uv, color, plain);
    }
}

// Keeps the GL state that the code between Save and Restore changes, so the rest of the frame's
// drawing goes on undisturbed. A new GL setting in this renderer needs a place here too.
struct SavedState {
    GLint program, vao, arrayBuffer, activeTexture, texture0, sampler0, viewport[4];
    GLint srcRgb, dstRgb, srcAlpha, dstAlpha, eqRgb, eqAlpha;
    GLboolean blend, depthTest, cull, scissor, stencil;
    GLint unpackAlignment;

    void Save() {
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
        // Texture and sampler bindings belong to a unit, so the active unit is noted first and
        // unit 0 is selected before they are read.
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture0);
        glGetIntegerv(GL_SAMPLER_BINDING, &sampler0);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_BLEND_SRC_RGB, &srcRgb);
        glGetIntegerv(GL_BLEND_DST_RGB, &dstRgb);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &srcAlpha);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &dstAlpha);
        glGetIntegerv(GL_BLEND_EQUATION_RGB, &eqRgb);
        glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &eqAlpha);
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpackAlignment);
        blend = glIsEnabled(GL_BLEND);
        depthTest = glIsEnabled(GL_DEPTH_TEST);
        cull = glIsEnabled(GL_CULL_FACE);
        scissor = glIsEnabled(GL_SCISSOR_TEST);
        stencil = glIsEnabled(GL_STENCIL_TEST);
    }
    static void Set(GLenum cap, GLboolean on) {
        if (on)
            glEnable(cap);
        else
            glDisable(cap);
    }
    void Restore() const {
        Set(GL_BLEND, blend);
        Set(GL_DEPTH_TEST, depthTest);
        Set(GL_CULL_FACE, cull);
        Set(GL_SCISSOR_TEST, scissor);
        Set(GL_STENCIL_TEST, stencil);
        glBlendFuncSeparate(static_cast<GLenum>(srcRgb), static_cast<GLenum>(dstRgb),
                            static_cast<GLenum>(srcAlpha), static_cast<GLenum>(dstAlpha));
        glBlendEquationSeparate(static_cast<GLenum>(eqRgb), static_cast<GLenum>(eqAlpha));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment);
        glBindSampler(0, static_cast<GLuint>(sampler0));
        // Unit 0 is still active here, as nothing in between selects another; the old unit comes
        // back after this binding.
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture0));
        glActiveTexture(static_cast<GLenum>(activeTexture));
        glBindVertexArray(static_cast<GLuint>(vao));
        // The array buffer binding is not part of the vertex array object, so it needs its own
        // restore. The index buffer comes back with the vertex array.
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
        glUseProgram(static_cast<GLuint>(program));
    }
};

void TouchGl() {
    Renderer& r = R();
    if (!r.lazyState || r.lazySaved) return;
    r.lazyState->Save();
    r.lazySaved = true;
}

// Runs before the frame is built, so a new graphic at a freed address does not pick up the old
// one's textures. Pictures whose last owner has gone are dropped as well.
void DropDead() {
    Renderer& r = R();
    for (const Graphic* g : r.dead) {
        auto it = r.texts.find(g);
        // Images are queued too but have no text entry.
        if (it == r.texts.end()) continue;
        if (r.ready) {
            Delete(it->second.fill);
            Delete(it->second.outline);
        }
        r.texts.erase(it);
    }
    r.dead.clear();
    if (!r.ready) return;
    for (auto it = r.pictures.begin(); it != r.pictures.end();) {
        if (it->second.owner.expired()) {
            Delete(it->second.tex);
            it = r.pictures.erase(it);
        } else {
            ++it;
        }
    }
}

// Compared as bytes: values equal but spelled apart (-0 and 0) only widen the redrawn box.
bool SameQuad(const Vertex* a, const Vertex* b) {
    return std::memcmp(a, b, 4 * sizeof(Vertex)) == 0; // NOLINT(bugprone-suspicious-memory-comparison)
}

// Adds a quad's pixel box to areas; soft edges reach a pixel past its corners.
void AddQuadArea(DirtyRects& areas, const Vertex* q, int width, int height) {
    float box[4] = {q[0].x, q[0].y, q[0].x, q[0].y};
    for (int i = 1; i < 4; ++i) {
        box[0] = std::min(box[0], q[i].x);
        box[1] = std::min(box[1], q[i].y);
        box[2] = std::max(box[2], q[i].x);
        box[3] = std::max(box[3], q[i].y);
    }
    areas.AddBox(box, width, height);
}

// Compares this frame's quads from `first` up with the last drawn frame's (a frame prepared and
// not drawn does not count): with the same number of quads, the changed ones (old and new places)
// make the areas to redraw; otherwise the whole frame may differ.
void FindChangedArea(int width, int height, size_t first) {
    Renderer& r = R();
    r.changed.Clear();
    r.changedKnown = r.lastVerts.size() == r.verts.size() && r.lastSerials.size() == r.quadSerials.size();
    if (!r.changedKnown) return;
    for (size_t q = first; q < r.quadSerials.size(); ++q) {
        const Vertex* now = &r.verts[q * 4];
        const Vertex* before = &r.lastVerts[q * 4];
        if (r.quadSerials[q] == r.lastSerials[q] && SameQuad(now, before)) continue;
        AddQuadArea(r.changed, now, width, height);
        AddQuadArea(r.changed, before, width, height);
    }
}

// The topmost plain quad of more than half opacity over the whole frame (a popup's dimmer, an
// ad's backdrop), if any: what lies under it does not move on screen.
std::optional<size_t> TopCover(int width, int height) {
    const Renderer& r = R();
    for (size_t q = r.quadSerials.size(); q-- > 0;) {
        if (r.quadSerials[q] != r.white.serial) continue;
        const Vertex* v = &r.verts[q * 4];
        float x0 = v[0].x, y0 = v[0].y, x1 = v[0].x, y1 = v[0].y, alpha = v[0].a;
        for (int i = 1; i < 4; ++i) {
            x0 = std::min(x0, v[i].x);
            y0 = std::min(y0, v[i].y);
            x1 = std::max(x1, v[i].x);
            y1 = std::max(y1, v[i].y);
            alpha = std::min(alpha, v[i].a);
        }
        if (alpha > 0.5f && x0 <= 0.0f && y0 <= 0.0f && x1 >= static_cast<float>(width) &&
            y1 >= static_cast<float>(height))
            return q;
    }
    return std::nullopt;
}

// Lays the canvases out and fills the vertex and batch lists (uploading any new texture).
// Returns the fingerprint of what they draw.
uint64_t BuildFrame(int width, int height) {
    Renderer& r = R();
    r.verts.clear();
    r.batches.clear();
    r.quadSerials.clear();
    r.layout.Build(width, height);
    for (const UiNode& n : r.layout.nodes()) {
        if (!n.graphic || !n.graphic->enabled()) continue;
        if (const auto* img = dynamic_cast<const Image*>(n.graphic))
            DrawImage(n, *img);
        else if (const auto* txt = dynamic_cast<const Text*>(n.graphic))
            DrawText(n, *txt);
    }
    r.stats.quads = static_cast<int>(r.verts.size() / 4);
    r.stats.batches = static_cast<int>(r.batches.size());
    // Over the vertices and the texture of every quad from the topmost cover up: changes under a
    // cover are not drawn until it goes (the number of quads then changes).
    const std::optional<size_t> cover = TopCover(width, height);
    const size_t first = cover.value_or(0), quads = r.quadSerials.size();
    FrameFingerprint f;
    f.Add(width);
    f.Add(height);
    f.Add(quads);
    f.Add(first);
    if (quads > first) {
        f.Bytes(&r.verts[first * 4], (quads - first) * 4 * sizeof(Vertex));
        f.Bytes(&r.quadSerials[first], (quads - first) * sizeof(uint64_t));
    }
    FindChangedArea(width, height, first);
    RenderHooks::uiCoversScene = cover.has_value();
    RenderHooks::uiCoverQuad = cover ? static_cast<int>(*cover) : -1;
    return f.value;
}

void DrawBatches(int width, int height, bool* uniformsSet, int& used);

void DrawFrame(int width, int height) {
    Renderer& r = R();
    if (r.verts.empty()) return;

    glBindVertexArray(r.vao);
    glBindBuffer(GL_ARRAY_BUFFER, r.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(r.verts.size() * sizeof(Vertex)), r.verts.data(),
                 GL_STREAM_DRAW);
    EnsureIndices(r.verts.size() / 4);

    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindSampler(0, 0);
    bool uniformsSet[kVariants] = {};
    int used = -1;
    for (int clip = 0; clip < RenderHooks::ClipPasses(); ++clip) {
        RenderHooks::ApplyClip(clip);
        DrawBatches(width, height, uniformsSet, used);
    }
}

void DrawBatches(int width, int height, bool* uniformsSet, int& used) {
    const Renderer& r = R();
    const int lo = RenderHooks::uiFirstQuad, hi = RenderHooks::uiEndQuad;
    for (const Batch& b : r.batches) {
        const int first = std::max(b.firstQuad, lo), end = std::min(b.firstQuad + b.quads, hi);
        if (first >= end) continue;
        if (b.variant != used) {
            if (!EnsureProgram(b.variant)) continue;
            used = b.variant;
            glUseProgram(r.programs[used]);
            if (!uniformsSet[used]) {
                uniformsSet[used] = true;
                glUniform2f(r.uScreens[used], static_cast<float>(width), static_cast<float>(height));
                glUniform1i(r.uTexes[used], 0);
            }
        }
        glBindTexture(GL_TEXTURE_2D, b.tex);
        glDrawElements(GL_TRIANGLES, (end - first) * 6, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<size_t>(first) * 6 * sizeof(GLuint)));
    }
}

// Keeps what the last Prepare laid out as the picture drawn; false when there is nothing to draw.
bool TakeFrame(int width, int height) {
    Renderer& r = R();
    const bool ready = width > 0 && height > 0 && r.ready && !r.verts.empty();
    if (static_cast<size_t>(std::max(RenderHooks::uiEndQuad, 0)) < r.quadSerials.size()) return ready;
    r.prepared = false;
    r.lastVerts = r.verts;
    r.lastSerials = r.quadSerials;
    return ready;
}

// The window's pass: entered in the state RenderHooks documents and left in it, set outright
// rather than saved (through WebGL each query waits until the GPU process has done all the
// frame's drawing so far).
void SubmitInOverlayState(int width, int height) {
    if (!TakeFrame(width, height)) return;
    glActiveTexture(GL_TEXTURE0);
    DrawFrame(width, height);
    glDisable(GL_SCISSOR_TEST);
    glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(0);
}

} // namespace

void UiRenderer::Install() {
    Graphic::onDestroyed = &GraphicGone;
    RenderHooks::prepareUi = [](int w, int h) { return Prepare(w, h); };
    RenderHooks::changedArea = [](DirtyRects& areas) {
        const Renderer& r = R();
        if (!r.changedKnown) return false;
        areas.Add(r.changed);
        return true;
    };
    RenderHooks::drawUi = [](int w, int h) {
        if (!R().prepared) Prepare(w, h);
        SubmitInOverlayState(w, h);
    };
}

void UiRenderer::Draw(int width, int height) {
    Prepare(width, height);
    Submit(width, height);
}

uint64_t UiRenderer::Prepare(int width, int height) {
    Graphic::onDestroyed = &GraphicGone;
    Renderer& r = R();
    r.stats = Stats{};
    r.prepared = true;
    r.verts.clear();
    r.batches.clear();
    r.changedKnown = false;
    RenderHooks::uiCoversScene = false;
    RenderHooks::uiCoverQuad = -1;
    if (width <= 0 || height <= 0) return 0;
    // GL names made in a context that has gone mean nothing in this one.
    if (r.ready && r.context != GpuResources::CurrentContext()) ForgetGL();
    SavedState saved;
    r.lazyState = &saved;
    r.lazySaved = false;
    uint64_t signature = 0;
    if (EnsureGl()) {
        DropDead();
        signature = BuildFrame(width, height);
    }
    if (r.lazySaved) saved.Restore();
    r.lazyState = nullptr;
    return signature;
}

void UiRenderer::Submit(int width, int height) {
    if (!TakeFrame(width, height)) return;
    SavedState saved;
    saved.Save();
    DrawFrame(width, height);
    saved.Restore();
}

void UiRenderer::ReleaseGL() {
    Renderer& r = R();
    if (r.ready) {
        for (auto& [g, e] : r.texts) {
            Delete(e.fill);
            Delete(e.outline);
        }
        for (auto& [k, t] : r.icons)
            Delete(t);
        for (auto& [k, p] : r.pictures)
            Delete(p.tex);
        Delete(r.white);
        glDeleteBuffers(1, &r.vbo);
        glDeleteBuffers(1, &r.ibo);
        glDeleteVertexArrays(1, &r.vao);
        for (GLuint program : r.programs)
            if (program) glDeleteProgram(program);
    }
    ForgetGL();
}

void UiRenderer::ForgetGL() {
    Renderer& r = R();
    r.texts.clear();
    r.icons.clear();
    r.pictures.clear();
    r.dead.clear();
    r.white = Tex{};
    r.lastVerts.clear();
    r.lastSerials.clear();
    r.changedKnown = false;
    r.prepared = false;
    std::fill(std::begin(r.programs), std::end(r.programs), 0u);
    std::fill(std::begin(r.programFailed), std::end(r.programFailed), false);
    r.vao = r.vbo = r.ibo = 0;
    r.iboQuads = 0;
    r.ready = false;
    r.failed = false;
}

UiRenderer::Stats UiRenderer::lastStats() {
    return R().stats;
}
