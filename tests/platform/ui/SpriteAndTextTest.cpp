#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <fstream>

#include "platform/ui/Fonts.h"
#include "platform/ui/Text.h"
#include "tests/platform/app/TempDir.h"
#include "tests/platform/log/LogCapture.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {
TEST(Sprite, PicturesDecodeAndBrokenOnesAreRefusedWithALogLine) {
    TempDir dir;
    // Unequal sides make swapped dimensions show up, and the three different colour values do the
    // same for swapped channels.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 20, 30, 255));
    const std::string good = (dir / "good.png").string();
    ASSERT_EQ(IMG_SavePNG(s, good.c_str()), 0);
    SDL_FreeSurface(s);

    const auto pic = Sprite::Load(good);
    ASSERT_TRUE(pic);
    ASSERT_EQ(pic->kind, Sprite::Kind::Picture);
    EXPECT_EQ(pic->picture->width, 8);
    EXPECT_EQ(pic->picture->height, 4);
    EXPECT_EQ(pic->picture->rgba[0], 10);
    EXPECT_EQ(pic->picture->rgba[3], 255);
    EXPECT_FLOAT_EQ(pic->aspect(), 2.0f);

    // A truncated PNG, text posing as a picture, and a missing file.
    std::string bytes;
    {
        std::ifstream in(good, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The first half still begins like a real PNG, so it has to be refused while decoding and not
    // by its signature.
    WriteFile(dir / "cut.png", bytes.substr(0, bytes.size() / 2));
    WriteFile(dir / "text.png", "<html>not a picture</html>");
    // Capturing starts after the good picture, so only the refusals are recorded.
    LogCapture log;
    for (const char* name : {"cut.png", "text.png", "missing.png"}) {
        EXPECT_FALSE(Sprite::Load((dir / name).string())) << name;
        EXPECT_TRUE(log.Contains("warning", std::string("Picture refused: ") + (dir / name).string()))
            << name;
    }
    EXPECT_FALSE(Sprite::LoadFromMemory({}, "empty"));
}

TEST(Sprite, IconGlyphsHaveTheirOwnShape) {
    EXPECT_GT(Sprite::Icon(Icons::Play).aspect(), 0.5f);
    EXPECT_LT(Sprite::Icon(Icons::Play).aspect(), 1.2f);
    EXPECT_GT(Sprite::Icon(Icons::Share).aspect(), 0.5f);
    // The aspect is 0 where there is no shape of its own to keep, as for the rounded rectangle
    // below.
    EXPECT_EQ(Sprite::Icon(U'a' - U'a' + 0xE000).aspect(), 0.0f) << "a codepoint the icon font lacks";
    EXPECT_EQ(Sprite::RoundedRect(20).aspect(), 0.0f);
}

TEST(Image, PreserveAspectCentresTheSpriteInsideTheRectangle) {
    Image img;
    // The pixels stay zero, as only the 2:1 proportions matter here.
    img.sprite = Sprite::FromPicture(
        std::make_shared<PictureData>(PictureData{200, 100, std::vector<uint8_t>(200 * 100 * 4)}));
    const UiRect rect{{0, 0}, {100, 100}};
    EXPECT_EQ(img.DrawRect(rect).size, rect.size);
    img.preserveAspect = true;
    const UiRect d = img.DrawRect(rect);
    // Width is the limit: 100 wide at aspect 2 is 50 tall, and the 50 left over is split into 25
    // below and 25 above.
    EXPECT_EQ(d.size, Vector2(100, 50));
    EXPECT_EQ(d.min, Vector2(0, 25));
}

TEST(TextLayout, WrapsAtSpacesBreaksLongWordsAndKeepsNewlines) {
    TTF_Font* font = Fonts::Get(FontFace::Regular, 20);
    ASSERT_NE(font, nullptr);
    const std::string s = "one two three";
    // A limit of 0 means no wrapping, which gives the natural width of the line.
    const TextBlock one = LayoutText(s, font, 0, 1.0f);
    ASSERT_EQ(one.lines.size(), 1u);
    // One pixel too narrow is the smallest limit that forces a wrap, so only the last word moves
    // down.
    const TextBlock wrapped = LayoutText(s, font, one.width - 1, 1.0f);
    ASSERT_EQ(wrapped.lines.size(), 2u);
    // Lines are ranges into the source string, and the space at the break belongs to neither line.
    EXPECT_EQ(s.substr(wrapped.lines[0].begin, wrapped.lines[0].length), "one two");
    EXPECT_EQ(s.substr(wrapped.lines[1].begin, wrapped.lines[1].length), "three");
    EXPECT_LE(wrapped.width, one.width - 1);

    const TextBlock broken = LayoutText("WWWWWWWW", font, 30, 1.0f);
    EXPECT_TRUE(broken.wordBroken);
    EXPECT_GT(broken.lines.size(), 2u);
    for (const TextLine& l : broken.lines)
        EXPECT_LE(l.width, 30);

    const TextBlock lines = LayoutText("a\n\nb", font, 0, 1.0f);
    ASSERT_EQ(lines.lines.size(), 3u);
    // The empty middle line counts in full: two advances, then the height of the last line.
    EXPECT_EQ(lines.height, 2 * lines.lineAdvance + lines.lineHeight);
}

TEST(TextLayout, BestFitShrinksUntilTheTextFitsAndNeverGrows) {
    Text t;
    t.text = "A rather long message for a small box";
    t.fontSize = 60;
    const Vector2 box(200, 80); // pixels
    EXPECT_EQ(t.PixelSize(1.0f, box), 60);
    EXPECT_EQ(t.PixelSize(2.0f, box), 120) << "real pixel size follows the canvas scale";
    t.bestFit = true;
    const int fitted = t.PixelSize(1.0f, box);
    EXPECT_LT(fitted, 60);
    EXPECT_GE(fitted, 10);
    const TextBlock b = LayoutText(t.text, Fonts::Get(t.font, fitted), 200, 1.0f);
    EXPECT_LE(b.height, 80);
    const TextBlock bigger = LayoutText(t.text, Fonts::Get(t.font, fitted + 1), 200, 1.0f);
    EXPECT_TRUE(bigger.height > 80 || bigger.wordBroken) << "the largest size that fits";
    t.text = "Hi";
    EXPECT_EQ(t.PixelSize(1.0f, box), 60);
}

TEST(TextLayout,
     LargeTextDrawsLabelsAQuarterLargerWhereTheyFitAndBestFitShrinksNoFurtherThanItsScaledMinimum) {
    Text t;
    t.text = "Hi";
    t.fontSize = 40;
    Text::sizeScale = 1.25f;
    EXPECT_EQ(t.PixelSize(1.0f, {400, 200}), 50);
    EXPECT_EQ(t.PixelSize(2.0f, {800, 400}), 100);
    t.text = "+10";
    const int tight = t.PixelSize(1.0f, {100, 60});
    EXPECT_GE(tight, 40) << "never below its own size";
    EXPECT_LT(tight, 50) << "grows only as far as it fits: no number broken over two lines";
    t.text = "Hi";
    t.bestFit = true;
    EXPECT_EQ(t.PixelSize(1.0f, {400, 200}), 50) << "a label that fits is drawn large";
    t.text = "A rather long message for a very small box indeed";
    t.minFontSize = 20;
    EXPECT_EQ(t.PixelSize(1.0f, {60, 20}), 25);
    Text::sizeScale = 1.0f;
    EXPECT_EQ(t.PixelSize(1.0f, {60, 20}), 20);
}
} // namespace
