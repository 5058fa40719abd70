/*
 * Feeds ReadStringFile small documents held in memory and checks the texts, the flags and the
 * parse error it returns. The cases cover nesting, repeated tags, a missing text, a second root,
 * broken markup, a wrong root name and extreme depth.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/StringFile.h"

namespace {
TEST(StringFile, TextsComeFromEveryDepthTheFirstOfATagWinning) {
    const StringFileReading r = ReadStringFile(
        "<Resources><group><string name=\"a\" text=\"nested first\"/></group>"
        "<string name=\"a\" text=\"second\"/><string name=\"b\"/><x><y><string name=\"c\" "
        "text=\"deep\"/></y></x>"
        "</Resources><Resources><string name=\"d\" text=\"a second root is not read\"/></Resources>");
    EXPECT_TRUE(r.wellFormed);
    EXPECT_TRUE(r.hasRoot);
    // The first root holds four string elements, but the second "a" adds nothing, so three texts
    // remain.
    EXPECT_EQ(r.texts.size(), 3u);
    EXPECT_EQ(r.texts.at("a"), "nested first");
    EXPECT_EQ(r.texts.at("b"), "");
    EXPECT_EQ(r.texts.at("c"), "deep");

    const StringFileReading broken = ReadStringFile("<Resources><string name=\"a\"");
    EXPECT_FALSE(broken.wellFormed);
    EXPECT_FALSE(broken.parseError.empty());
    EXPECT_TRUE(broken.texts.empty());
    // The root's name is matched by case: well-formed markup under "resources" yields no root and
    // no texts.
    const StringFileReading other = ReadStringFile("<resources><string name=\"a\" text=\"b\"/></resources>");
    EXPECT_TRUE(other.wellFormed);
    EXPECT_FALSE(other.hasRoot);
    EXPECT_TRUE(other.texts.empty());
}

// A file nested far deeper than any real one (a damaged or doctored install) is read like any
// other: the walk does not grow the stack with the depth.
TEST(StringFile, ADeeplyNestedFileIsReadWithoutExhaustingTheStack) {
    constexpr size_t kDepth = 1'000'000;
    std::string text = "<Resources>";
    // Each level takes 7 characters, 3 to open and 4 to close; the 100 covers the root and the two
    // strings.
    text.reserve(kDepth * 7 + 100);
    for (size_t i = 0; i < kDepth; ++i)
        text += "<g>";
    text += "<string name=\"deep\" text=\"found\"/>";
    for (size_t i = 0; i < kDepth; ++i)
        text += "</g>";
    // Found only if the walk climbs back out of all the levels and goes on with the root's next
    // child.
    text += "<string name=\"after\" text=\"also\"/></Resources>";
    const StringFileReading r = ReadStringFile(text);
    ASSERT_TRUE(r.wellFormed) << r.parseError;
    EXPECT_EQ(r.texts.size(), 2u);
    // The count check comes first because at() throws on a missing tag, which would hide the
    // readable mismatch.
    EXPECT_EQ(r.texts.count("deep") ? r.texts.at("deep") : "", "found");
    EXPECT_EQ(r.texts.count("after") ? r.texts.at("after") : "", "also");
}
} // namespace
