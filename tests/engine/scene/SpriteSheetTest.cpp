/*
 * Checks sprite sheets in two stages: turning the XML text into frame records, then loading sheet
 * files through the shared frame cache. The parse tests work on strings alone and look at the
 * returned flag, the error text, the records and the log. The load tests write pictures and sheets
 * to disk, call addSpriteFramesWithFile, and then ask the cache for frames by name. Failures there
 * are not returned to the caller, so the tests look for them in the log, the cache contents and
 * the count of missing files.
 */
#include <gtest/gtest.h>

#include "engine/GraphicsFixture.h"
#include "engine/base/Log.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/SpriteSheet.h"

namespace eng {
namespace {

using namespace testing_support;

TEST(SheetParse, ReadsFramesInOrderWithRotationOffsetsAndMetadata)
{
    // After the name, a frame entry gives x, y, width and height, then the rotated flag, the
    // offset and the source size. The first entry stops after the height, and its source size then
    // comes out as the frame's own 30 x 40.
    std::string text = sheetText({{"a.png", 1, 2, 30, 40},
                                  {"b.png", 50, 0, 20, 10, true, 1.5f, -2, 24, 16}},
                                 "S.png", 128, 64);
    SpriteSheet sheet;
    std::string error;
    ASSERT_TRUE(parseSpriteSheet(text, sheet, error)) << error;
    ASSERT_EQ(sheet.frames.size(), 2u);
    EXPECT_EQ(sheet.frames[0].name, "a.png");
    EXPECT_EQ(sheet.frames[0].rect, Rect(1, 2, 30, 40));
    EXPECT_FALSE(sheet.frames[0].rotated);
    EXPECT_EQ(sheet.frames[0].sourceSize, Size(30, 40));
    EXPECT_EQ(sheet.frames[1].name, "b.png");
    // A rotated frame keeps the picture's upright width and height in its rect; the size is not
    // swapped to match the turned region in the atlas.
    EXPECT_EQ(sheet.frames[1].rect, Rect(50, 0, 20, 10));
    EXPECT_TRUE(sheet.frames[1].rotated);
    EXPECT_EQ(sheet.frames[1].offset, Vec2(1.5f, -2));
    EXPECT_EQ(sheet.frames[1].sourceSize, Size(24, 16));
    EXPECT_EQ(sheet.textureFileName, "S.png");
    EXPECT_EQ(sheet.size, Size(128, 64));
    EXPECT_EQ(sheet.format, 2);
}

TEST(SheetParse, GeometryStringsAcceptSpacesAndRejectJunk)
{
    struct Case {
        const char* text;
        bool ok;
    };
    // Spaces, signs, fractions and exponents are accepted. A wrong count of numbers, missing
    // braces and non-numbers are refused, and so are values that do not fit a finite float (1e99
    // is beyond its range) and text left over after a number, as in 1-2.
    const Case rects[] = {
        {"{{1,2},{3,4}}", true},      {"{ { 1 , 2 } , { 3 , 4 } }", true}, {"{{1.5,-2},{3e1,4}}", true},
        {"{{1,2},{3}}", false},       {"{{1,2},{3,4,5}}", false},          {"{{a,b},{c,d}}", false},
        {"1,2,3,4", false},           {"", false},                          {"{{nan,2},{3,4}}", false},
        {"{{1e99,2},{3,4}}", false}, {"{{1-2,2},{3,4}}", false},
    };
    for (const Case& c : rects) {
        Rect r;
        EXPECT_EQ(parseSheetRect(c.text, r), c.ok) << c.text;
    }
    float x = 0;
    float y = 0;
    EXPECT_TRUE(parseSheetPoint("{3,-4}", x, y));
    EXPECT_EQ(Vec2(x, y), Vec2(3, -4));
    EXPECT_FALSE(parseSheetPoint("{3}", x, y));
    // The point parser must refuse a whole rect instead of reading its first pair and stopping
    // there.
    EXPECT_FALSE(parseSheetPoint("{{1,2},{3,4}}", x, y));
}

TEST(SheetParse, BadDocumentsFailAndBadFramesAreSkipped)
{
    // The documents fail at different depths: text that is not XML, tags left open, a plist
    // without a dict, a dict without frames, frames that are not a dict, and a dict with no plist
    // around it.
    const char* badDocuments[] = {
        "",
        "not xml at all",
        "<plist><dict>",
        "<plist version=\"1.0\"></plist>",
        "<plist><dict><key>metadata</key><dict/></dict></plist>",
        "<plist><dict><key>frames</key><string>x</string></dict></plist>",
        "<dict><key>frames</key><dict/></dict>",
    };
    for (const char* text : badDocuments) {
        SpriteSheet sheet;
        std::string error;
        EXPECT_FALSE(parseSpriteSheet(text, sheet, error)) << text;
        // A failed parse has to explain itself and leave no half-read frames behind.
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(sheet.frames.empty());
    }

    // Capture starts before the parse because skipped frames are reported only in the log; the
    // call itself still succeeds.
    log::startCapture();
    std::string text =
        "<plist><dict><key>frames</key><dict>"
        "<key>ok.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict>"
        "<key>nofr.png</key><dict><key>offset</key><string>{0,0}</string></dict>"
        "<key>badrect.png</key><dict><key>frame</key><string>{{0,0},{x,4}}</string></dict>"
        "<key>neg.png</key><dict><key>frame</key><string>{{0,0},{-4,4}}</string></dict>"
        "<key>badoff.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string><key>offset</key><string>?</string></dict>"
        "<key>nodict.png</key><string>x</string>"
        "<key>last.png</key><dict><key>frame</key><string>{{4,0},{4,4}}</string></dict>"
        "<key>dangling.png</key>"
        "</dict></dict></plist>";
    SpriteSheet sheet;
    std::string error;
    ASSERT_TRUE(parseSpriteSheet(text, sheet, error));
    std::string logged = log::takeCaptured();
    // Of the eight keys only the first good one and last.png survive. Since last.png follows five
    // bad entries, this also shows that a bad frame does not end the reading or shift later keys
    // onto the wrong values.
    ASSERT_EQ(sheet.frames.size(), 2u);
    EXPECT_EQ(sheet.frames[0].name, "ok.png");
    EXPECT_EQ(sheet.frames[0].sourceSize, Size(4, 4));  // no sourceSize: the frame's own
    EXPECT_EQ(sheet.frames[1].name, "last.png");
    for (const char* skipped : {"nofr.png", "badrect.png", "neg.png", "badoff.png", "nodict.png", "dangling.png"}) {
        EXPECT_NE(logged.find(skipped), std::string::npos) << skipped;
    }
}

// Loading reaches files and textures, so these tests need the graphics fixture, unlike the
// string-only ones above.
class SheetLoadTest : public GraphicsTest {};

TEST_F(SheetLoadTest, LoadsSheetAndTextureBesideItOnce)
{
    writePlain("Sub/S.png", 64, 32, kRed);
    // The sheet names its picture as S.png, without the folder. It has to be looked up beside the
    // plist, as Sub/S.png, and the width of 64 checked below confirms that this picture was found.
    writeFile("Sub/S.plist", sheetText({{"one.png", 0, 0, 8, 8}, {"two.png", 8, 0, 8, 8, true}}, "S.png", 64, 32));
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    cache.addSpriteFramesWithFile("Sub/S.plist");
    EXPECT_TRUE(cache.isSpriteFramesWithFileLoaded("Sub/S.plist"));
    ASSERT_TRUE(cache.hasSpriteFrame("one.png"));
    SpriteFrame* two = cache.getSpriteFrameByName("two.png");
    ASSERT_TRUE(two);
    ASSERT_TRUE(two->getTexture());
    EXPECT_EQ(two->getTexture()->getPixelsWide(), 64);
    EXPECT_TRUE(two->isRotated());
    EXPECT_EQ(two->getName(), "two.png");
    EXPECT_EQ(FileUtils::getInstance().getMissingCount(), 0);

    cache.addSpriteFramesWithFile("Sub/S.plist");  // again: nothing changes
    // The same pointer comes back, so loading a sheet twice does not rebuild its frames. The
    // pointer is borrowed from the cache, hence the comparison before the sheet is removed.
    EXPECT_EQ(cache.getSpriteFrameByName("two.png"), two);

    cache.removeSpriteFramesFromFile("Sub/S.plist");
    EXPECT_FALSE(cache.hasSpriteFrame("one.png"));
    EXPECT_FALSE(cache.isSpriteFramesWithFileLoaded("Sub/S.plist"));
}

// The two pictures differ in width so that the result tells which one was used: 16 for Other.png,
// passed in by the caller, and 32 for Stem.png, found from the name of Stem.plist.
TEST_F(SheetLoadTest, TextureNamedByTheCallerOrByTheSheetStem)
{
    writePlain("Other.png", 16, 16, kBlue);
    writePlain("Stem.png", 32, 32, kBlue);
    writeFile("A.plist", sheetText({{"a.png", 0, 0, 4, 4}}, "", 16, 16));
    writeFile("Stem.plist", sheetText({{"s.png", 0, 0, 4, 4}}, "", 32, 32));
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    cache.addSpriteFramesWithFile("A.plist", "Other.png");
    cache.addSpriteFramesWithFile("Stem.plist");
    ASSERT_TRUE(cache.getSpriteFrameByName("a.png"));
    EXPECT_EQ(cache.getSpriteFrameByName("a.png")->getTexture()->getPixelsWide(), 16);
    ASSERT_TRUE(cache.getSpriteFrameByName("s.png"));
    EXPECT_EQ(cache.getSpriteFrameByName("s.png")->getTexture()->getPixelsWide(), 32);
}

TEST_F(SheetLoadTest, MissingOrMalformedSheetsAddNothingAndAreCounted)
{
    writeFile("Broken.plist", "<plist><dict><key>frames</key>");
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    log::startCapture();
    cache.addSpriteFramesWithFile("Nowhere.plist");
    cache.addSpriteFramesWithFile("Broken.plist");
    std::string logged = log::takeCaptured();
    // Holds only because the test starts with an empty frame cache, which is shared by the whole
    // process.
    EXPECT_EQ(cache.getSpriteFrameCount(), 0u);
    EXPECT_FALSE(cache.isSpriteFramesWithFileLoaded("Nowhere.plist"));
    EXPECT_FALSE(cache.isSpriteFramesWithFileLoaded("Broken.plist"));
    EXPECT_NE(logged.find("Nowhere.plist"), std::string::npos);
    EXPECT_NE(logged.find("Broken.plist"), std::string::npos);
    const auto& missing = FileUtils::getInstance().getMissingNames();
    EXPECT_NE(std::find(missing.begin(), missing.end(), "Nowhere.plist"), missing.end());
    // A sheet that exists but cannot be parsed is recorded in the same list as one that is absent.
    EXPECT_NE(std::find(missing.begin(), missing.end(), "Broken.plist"), missing.end());
}

TEST_F(SheetLoadTest, SheetWithoutItsTextureStillGivesSizesButDrawsNothing)
{
    writeFile("NoTex.plist", sheetText({{"n.png", 0, 0, 12, 6}}, "NoTex.png", 16, 16));
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    cache.addSpriteFramesWithFile("NoTex.plist");
    SpriteFrame* f = cache.getSpriteFrameByName("n.png");
    // The frame exists without its texture, so code that only needs the size for layout still gets
    // 12 x 6.
    ASSERT_TRUE(f);
    EXPECT_EQ(f->getTexture(), nullptr);
    EXPECT_EQ(f->getOriginalSize(), Size(12, 6));
    EXPECT_EQ(FileUtils::getInstance().getMissingCount(), 1);  // the texture
}

}  // namespace
}  // namespace eng
