// Checks the generated content tree against the inventory it was made from, and the generator's promises:
// every entry produced, sheets well formed with trimmed frames that keep their source sizes, picture sizes right,
// real MP3 files, same bytes on every run, nothing remade when nothing changed.
#include <gtest/gtest.h>

#include "engine/scene/SpriteSheet.h"

#include <rapidjson/document.h>
#include <tinyxml2.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kSource = std::string(ZERAV_SOURCE_DIR) + "/content";

// A file that cannot be opened reads as an empty string, which imageSize() turns into {0, 0}.
// Binary mode keeps the bytes exact for the comparisons.
std::string readAll(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    std::ostringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Returns the shell's status, 0 when the generator succeeds. Only standard output is dropped, so
// error messages still show. The arguments are joined without quoting, so paths with spaces would
// be split.
int runGenerator(const std::string& args)
{
    std::string cmd = std::string(ZERAV_CONTENTGEN) + " --in " + kSource + " " + args + " > /dev/null";
    return std::system(cmd.c_str());
}

struct Size {
    int w = 0, h = 0;
    bool operator==(const Size& o) const { return w == o.w && h == o.h; }
};

// Width and height from a PNG's header chunk or a JPEG's start-of-frame marker; {0, 0} when neither.
Size imageSize(const std::string& bytes)
{
    // The casts matter where char is signed: a byte of 0x80 or more would otherwise extend its
    // sign over the higher bits. The bytes 00 00 01 2C give 300.
    auto be32 = [&](size_t i) {
        return (static_cast<unsigned char>(bytes[i]) << 24) | (static_cast<unsigned char>(bytes[i + 1]) << 16) |
               (static_cast<unsigned char>(bytes[i + 2]) << 8) | static_cast<unsigned char>(bytes[i + 3]);
    };
    auto be16 = [&](size_t i) {
        return (static_cast<unsigned char>(bytes[i]) << 8) | static_cast<unsigned char>(bytes[i + 1]);
    };
    // After the 8-byte signature come the header chunk's length and type, 4 bytes each, so its
    // data starts at 16 with the width, followed by the height at 20.
    if (bytes.size() > 24 && bytes.compare(1, 3, "PNG") == 0) {
        return {static_cast<int>(be32(16)), static_cast<int>(be32(20))};
    }
    if (bytes.size() > 4 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xD8) {
        // Skips the two bytes of the start marker.
        size_t i = 2;
        // The bound keeps the furthest read, the second width byte at i + 8, inside the data.
        while (i + 9 < bytes.size() && static_cast<unsigned char>(bytes[i]) == 0xFF) {
            unsigned char marker = static_cast<unsigned char>(bytes[i + 1]);
            // These mark baseline and progressive frames. Behind the marker lie two length bytes
            // and one for precision, so the height is at i + 5 and the width at i + 7.
            if (marker == 0xC0 || marker == 0xC2) {
                return {be16(i + 7), be16(i + 5)};
            }
            // The stored length counts its own two bytes but not the marker's: a length of 16
            // moves i on by 18.
            i += 2 + static_cast<size_t>(be16(i + 2));
        }
    }
    return {};
}

struct Inventory {
    struct Sheet {
        std::string plist, texture;
        std::map<std::string, Size> frames;
    };
    std::vector<Sheet> sheets;
    std::map<std::string, Size> pictures;
    std::vector<std::string> layouts, sounds;
    std::vector<std::pair<std::string, std::string>> copies; // source, output
    // From frame name to the plist that holds it, over all sheets. Should two sheets use one name,
    // the sheet read last stays here, while each sheet's own map keeps its entry.
    std::map<std::string, std::string> frameSheet;
};

// Merges every inventory file into one structure. The order of the directory listing is
// unspecified, so nothing may depend on the order of the entries.
Inventory readInventory()
{
    Inventory inv;
    for (const auto& e : fs::directory_iterator(kSource + "/inventory")) {
        rapidjson::Document d;
        d.Parse(readAll(e.path()).c_str());
        // An EXPECT, because ASSERT needs a function returning void. The broken file is reported
        // and skipped, and the others are still read.
        EXPECT_FALSE(d.HasParseError()) << e.path();
        if (d.HasParseError()) {
            continue;
        }
        if (d.HasMember("sheets")) {
            for (const auto& s : d["sheets"].GetArray()) {
                Inventory::Sheet sh;
                sh.plist = s["plist"].GetString();
                // Without a named texture, the six characters of ".plist" make way for ".png":
                // "T.plist" gives "T.png".
                sh.texture = s.HasMember("texture") ? s["texture"].GetString()
                                                    : sh.plist.substr(0, sh.plist.size() - 6) + ".png";
                for (const auto& f : s["frames"].GetArray()) {
                    sh.frames[f["name"].GetString()] = {f["size"][0].GetInt(), f["size"][1].GetInt()};
                    inv.frameSheet[f["name"].GetString()] = sh.plist;
                }
                inv.sheets.push_back(sh);
            }
        }
        if (d.HasMember("pictures")) {
            for (const auto& p : d["pictures"].GetArray()) {
                inv.pictures[p["file"].GetString()] = {p["size"][0].GetInt(), p["size"][1].GetInt()};
            }
        }
        // Layouts and sounds have the same shape, so one loop fills both lists.
        for (const char* key : {"layouts", "sounds"}) {
            if (d.HasMember(key)) {
                for (const auto& v : d[key].GetArray()) {
                    (std::string(key) == "layouts" ? inv.layouts : inv.sounds).push_back(v["file"].GetString());
                }
            }
        }
        if (d.HasMember("copies")) {
            for (const auto& c : d["copies"].GetArray()) {
                std::string from = c["from"].GetString();
                // A path starting with a slash is taken as it stands, any other from the content
                // source folder.
                inv.copies.emplace_back(from[0] == '/' ? from : kSource + "/" + from, c["to"].GetString());
            }
        }
    }
    return inv;
}

// Generated once for the whole suite, into a folder of its own.
class GeneratedContent : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The process id keeps test processes running at the same time out of each other's folder.
        out_ = fs::temp_directory_path() / ("zerav-content-test-" + std::to_string(::getpid()));
        fs::remove_all(out_);
        // The status is kept, not asserted here; each test of the suite asserts it first and so
        // fails by itself when generation failed.
        status_ = runGenerator("--out " + out_.string());
        // Held by pointer so that it is built after the generator run and freed in
        // TearDownTestSuite().
        inv_ = new Inventory(readInventory());
    }
    static void TearDownTestSuite()
    {
        fs::remove_all(out_);
        delete inv_;
    }
    static fs::path out_;
    static int status_;
    static Inventory* inv_;
};
fs::path GeneratedContent::out_;
// Not 0, so the tests cannot take a generator that has not run for a success.
int GeneratedContent::status_ = -1;
Inventory* GeneratedContent::inv_ = nullptr;

// In a property list dictionary a value is the element right after its key. Only direct children
// are searched, so a key of the same name in a nested dictionary is not found; an absent key gives
// null.
tinyxml2::XMLElement* valueOf(tinyxml2::XMLElement* dict, const char* key)
{
    for (auto* k = dict->FirstChildElement("key"); k != nullptr; k = k->NextSiblingElement("key")) {
        if (k->GetText() != nullptr && std::string(k->GetText()) == key) {
            return k->NextSiblingElement();
        }
    }
    return nullptr;
}

// Collects the runs of digits and ignores everything between: "{{2,3},{10,4}}" gives 2, 3, 10, 4.
// A minus sign is skipped too, so this suits only fields that cannot be negative; offsets go
// through decimals().
std::vector<int> numbers(const char* s)
{
    std::vector<int> out;
    while (s != nullptr && *s != '\0') {
        if (*s >= '0' && *s <= '9') {
            char* end = nullptr;
            out.push_back(static_cast<int>(std::strtol(s, &end, 10)));
            // strtol stops behind the digits it read, at least one here, so the loop moves on.
            s = end;
        } else {
            ++s;
        }
    }
    return out;
}

// Like numbers(), but keeps signs and fractions: "{-8.5,-1.5}" gives -8.5 and -1.5. Null gives an
// empty list.
std::vector<double> decimals(const char* s)
{
    std::vector<double> out;
    while (s != nullptr && *s != '\0') {
        if ((*s >= '0' && *s <= '9') || *s == '-') {
            char* end = nullptr;
            out.push_back(std::strtod(s, &end));
            s = end;
        } else {
            ++s;
        }
    }
    return out;
}

// Frames are stored trimmed: the stored picture lies inside its source box, "sourceColorRect" says where (y down)
// and "offset" says the same thing as the picture centre's distance from the box centre, y up.
void checkTrimmedFrame(tinyxml2::XMLElement* d, Size source, const std::string& name)
{
    std::vector<int> r = numbers(valueOf(d, "frame")->GetText());
    std::vector<int> color = numbers(valueOf(d, "sourceColorRect")->GetText());
    std::vector<double> offset = decimals(valueOf(d, "offset")->GetText());
    // The counts must hold before anything below indexes the lists. A failed ASSERT leaves this
    // helper only; the calling test carries on.
    ASSERT_EQ(r.size(), 4u) << name;
    ASSERT_EQ(color.size(), 4u) << name;
    ASSERT_EQ(offset.size(), 2u) << name;
    EXPECT_EQ(numbers(valueOf(d, "sourceSize")->GetText()), (std::vector<int>{source.w, source.h})) << name;
    // Trimming crops and does not scale, so the rectangle in the source box and the one in the
    // atlas have equal width and height.
    EXPECT_EQ(color[2], r[2]) << name;
    EXPECT_EQ(color[3], r[3]) << name;
    // Even a frame that draws nothing keeps one pixel, so a stored picture is never empty.
    EXPECT_GE(r[2], 1) << name;
    EXPECT_GE(r[3], 1) << name;
    EXPECT_LE(color[0] + color[2], source.w) << name;
    EXPECT_LE(color[1] + color[3], source.h) << name;
    // A rectangle at x 5, 10 wide, in a box 40 wide has its centre at 10 and the box at 20, so the
    // offset is -10. Halves are exact in a double, which allows the strict comparison.
    EXPECT_DOUBLE_EQ(offset[0], color[0] + color[2] / 2.0 - source.w / 2.0) << name;
    // The terms are swapped because y turns upwards: at y 6, 4 high, in a box 30 high, the result
    // is 15 - 8 = 7.
    EXPECT_DOUBLE_EQ(offset[1], source.h / 2.0 - (color[1] + color[3] / 2.0)) << name;
}

TEST_F(GeneratedContent, SheetsAreWellFormedAndHoldEveryFrameAtItsSize)
{
    ASSERT_EQ(status_, 0);
    ASSERT_FALSE(inv_->sheets.empty());
    for (const auto& sheet : inv_->sheets) {
        SCOPED_TRACE(sheet.plist);
        tinyxml2::XMLDocument doc;
        ASSERT_EQ(doc.LoadFile((out_ / sheet.plist).c_str()), tinyxml2::XML_SUCCESS);
        auto* top = doc.FirstChildElement("plist")->FirstChildElement("dict");
        auto* frames = valueOf(top, "frames");
        auto* meta = valueOf(top, "metadata");
        ASSERT_TRUE(frames != nullptr && meta != nullptr);
        EXPECT_STREQ(valueOf(meta, "format")->GetText(), "2");
        // The sheet stores the bare file name, without the folder.
        EXPECT_EQ(std::string(valueOf(meta, "textureFileName")->GetText()), fs::path(sheet.texture).filename().string());
        std::vector<int> atlas = numbers(valueOf(meta, "size")->GetText());
        ASSERT_EQ(atlas.size(), 2u);
        // Read from the picture itself, so the size claimed in the metadata is checked against the
        // real atlas.
        Size png = imageSize(readAll(out_ / sheet.texture));
        EXPECT_EQ(png.w, atlas[0]);
        EXPECT_EQ(png.h, atlas[1]);
        std::set<std::string> seen;
        for (auto* k = frames->FirstChildElement("key"); k != nullptr; k = k->NextSiblingElement("key")) {
            std::string name = k->GetText();
            auto* d = k->NextSiblingElement("dict");
            std::vector<int> r = numbers(valueOf(d, "frame")->GetText());
            ASSERT_EQ(r.size(), 4u) << name;
            auto want = sheet.frames.find(name);
            // Together with the count after the loop this proves both sets equal: no name is
            // foreign, and as many distinct names were seen as the inventory lists.
            ASSERT_NE(want, sheet.frames.end()) << name << " is not in the inventory";
            checkTrimmedFrame(d, want->second, name);
            // Position plus size must not pass the atlas edge, or the frame would show pixels from
            // outside the picture.
            EXPECT_LE(r[0] + r[2], atlas[0]) << name;
            EXPECT_LE(r[1] + r[3], atlas[1]) << name;
            // Only the key's presence matters here; the reader test below checks that the value is
            // false.
            EXPECT_NE(valueOf(d, "rotated"), nullptr);
            seen.insert(name);
        }
        EXPECT_EQ(seen.size(), sheet.frames.size());
    }
}

// Runs the same sheets through the engine's own parser, as a file can be well formed and still be
// understood differently there.
TEST_F(GeneratedContent, TheEngineSheetReaderReadsEverySheetWhole)
{
    ASSERT_EQ(status_, 0);
    for (const auto& sheet : inv_->sheets) {
        eng::SpriteSheet parsed;
        std::string error;
        ASSERT_TRUE(eng::parseSpriteSheet(readAll(out_ / sheet.plist), parsed, error)) << sheet.plist << ": " << error;
        EXPECT_EQ(parsed.frames.size(), sheet.frames.size()) << sheet.plist;
        EXPECT_EQ(parsed.format, 2) << sheet.plist;
        // The texture name is resolved from the folder of the plist, so the two must lie side by
        // side.
        EXPECT_TRUE(fs::exists((out_ / sheet.plist).parent_path() / parsed.textureFileName)) << sheet.plist;
        for (const auto& f : parsed.frames) {
            auto want = sheet.frames.find(f.name);
            ASSERT_NE(want, sheet.frames.end()) << sheet.plist << ": " << f.name;
            // What a sprite showing the frame measures is the source size, trimmed or not.
            EXPECT_EQ(f.sourceSize.width, want->second.w) << f.name;
            EXPECT_EQ(f.sourceSize.height, want->second.h) << f.name;
            // The engine places the picture in its box from the offset (y up); that must land where the
            // colour rectangle (y down) says.
            float boxX = (f.sourceSize.width - f.rect.size.width) / 2 + f.offset.x;
            // For a 10 x 4 picture at (5, 6) in a 40 x 30 box with offset (-10, 7), the left edge
            // is 15 - 10 = 5 and the lower edge 13 + 7 = 20.
            float boxY = (f.sourceSize.height - f.rect.size.height) / 2 + f.offset.y;
            EXPECT_EQ(boxX, f.sourceColorRect.origin.x) << f.name;
            // The lower edge seen from below: 30 - 6 - 4 = 20 in the same example.
            EXPECT_EQ(boxY, f.sourceSize.height - f.sourceColorRect.origin.y - f.rect.size.height) << f.name;
            EXPECT_FALSE(f.rotated) << f.name;
        }
    }
}

TEST_F(GeneratedContent, PicturesHaveTheirInventorySize)
{
    ASSERT_EQ(status_, 0);
    for (const auto& [file, size] : inv_->pictures) {
        // An absent or unreadable picture measures {0, 0} and so fails against its listed size.
        EXPECT_EQ(imageSize(readAll(out_ / file)), size) << file;
    }
}

TEST_F(GeneratedContent, SoundsAreMp3AndCopiesAreExact)
{
    ASSERT_EQ(status_, 0);
    for (const auto& file : inv_->sounds) {
        std::string bytes = readAll(out_ / file);
        // Makes sure the header bytes can be indexed, and rules out a file with hardly more than a
        // header.
        ASSERT_GT(bytes.size(), 400u) << file;
        // The first frame header: 11 sync bits, MPEG-1 layer III.
        EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF) << file;
        // The mask drops the lowest bit, which only tells whether a checksum follows, so both 0xFA
        // and 0xFB pass.
        EXPECT_EQ(static_cast<unsigned char>(bytes[1]) & 0xFE, 0xFA) << file;
    }
    for (const auto& [source, output] : inv_->copies) {
        EXPECT_EQ(readAll(out_ / output), readAll(source)) << output;
    }
}

// Every picture a layout names exists in one of the sheets the layout loads, or among the picture files.
void checkWidget(const rapidjson::Value& w, const std::set<std::string>& frames, const Inventory& inv,
                 const std::string& layout)
{
    // Ends the check of this widget before any key is read from something that is not an object.
    ASSERT_TRUE(w.IsObject() && w.HasMember("type")) << layout;
    for (const char* key : {"image", "normal", "pressed", "disabled"}) {
        if (!w.HasMember(key)) {
            continue;
        }
        const auto& pic = w[key];
        // A frame has to come from the sheets this layout loads; a picture named by file may be
        // anywhere in the inventory's picture list.
        if (pic.HasMember("frame")) {
            EXPECT_TRUE(frames.count(pic["frame"].GetString())) << layout << ": " << pic["frame"].GetString();
        } else {
            EXPECT_TRUE(inv.pictures.count(pic["file"].GetString())) << layout << ": " << pic["file"].GetString();
        }
    }
    if (w.HasMember("children")) {
        for (const auto& c : w["children"].GetArray()) {
            // A failed ASSERT in a child returns from that call only, so its siblings are still
            // checked.
            checkWidget(c, frames, inv, layout);
        }
    }
}

TEST_F(GeneratedContent, LayoutsParseAndNameOnlyPicturesThatExist)
{
    ASSERT_EQ(status_, 0);
    for (const auto& file : inv_->layouts) {
        rapidjson::Document d;
        d.Parse(readAll(out_ / file).c_str());
        ASSERT_FALSE(d.HasParseError()) << file;
        EXPECT_EQ(d["version"].GetInt(), 1) << file;
        // Holds only the frames of sheets named by this layout, so a frame from a sheet it forgot
        // to load is reported even if another layout loads it. A sheet name unknown to the
        // inventory adds nothing.
        std::set<std::string> frames;
        for (const auto& s : d["sheets"].GetArray()) {
            for (const auto& sheet : inv_->sheets) {
                if (sheet.plist == s.GetString()) {
                    for (const auto& f : sheet.frames) {
                        frames.insert(f.first);
                    }
                }
            }
        }
        checkWidget(d["root"], frames, *inv_, file);
    }
}

TEST_F(GeneratedContent, SameBytesOnEveryRunAndNothingRemadeWhenNothingChanged)
{
    ASSERT_EQ(status_, 0);
    // A sibling of the suite's folder, so the second result can be compared with the first byte
    // for byte.
    fs::path again = out_.string() + "-again";
    fs::remove_all(again);
    // One sheet, one picture and one sound are enough to show the drawing and encoding are repeatable.
    for (const char* only : {"Zombes/WormZombe", "GameBG/Bg3.jpg", "Sounds/BGM.mp3"}) {
        // The suite's own run named no thread count, so equal bytes also show that a single thread
        // gives the same result. The three runs share one folder, and each must leave the results
        // of the earlier ones in place.
        ASSERT_EQ(runGenerator("--out " + again.string() + " --threads 1 --only " + only), 0);
    }
    // The one sheet accounts for two outputs, its plist and its atlas.
    for (const char* file : {"Zombes/WormZombe.plist", "Zombes/WormZombe.png", "GameBG/Bg3.jpg", "Sounds/BGM.mp3"}) {
        EXPECT_EQ(readAll(again / file), readAll(out_ / file)) << file;
    }
    fs::remove_all(again);
    // Taken before the full run into the same folder: rewriting the atlas, even with equal bytes,
    // would move its time.
    auto before = fs::last_write_time(out_ / "Zombes/WormZombe.png");
    ASSERT_EQ(runGenerator("--out " + out_.string()), 0);
    EXPECT_EQ(fs::last_write_time(out_ / "Zombes/WormZombe.png"), before);
}

TEST(GeneratorCleanUp, AnOutputWhoseEntryWasRemovedIsDeleted)
{
    fs::path in = fs::temp_directory_path() / ("zerav-content-cleanup-in-" + std::to_string(::getpid()));
    fs::path out = fs::temp_directory_path() / ("zerav-content-cleanup-out-" + std::to_string(::getpid()));
    fs::remove_all(in);
    fs::remove_all(out);
    fs::create_directories(in / "inventory");
    // Writes two entries or only the first. The stream closes as the lambda returns, so the
    // generator finds the whole inventory on disk.
    auto writeInventory = [&](bool both) {
        std::ofstream f(in / "inventory" / "tiny.json", std::ios::trunc);
        f << R"({"pictures": [{"file": "keep.png", "size": [4, 4], "draw": []})"
          << (both ? R"(, {"file": "gone.png", "size": [2, 2], "draw": []})" : "") << "]}";
    };
    // A command of its own, because runGenerator() always reads the real content folder.
    auto run = [&]() {
        return std::system((std::string(ZERAV_CONTENTGEN) + " --in " + in.string() + " --out " + out.string() +
                            " > /dev/null").c_str());
    };
    writeInventory(true);
    ASSERT_EQ(run(), 0);
    // Needed for the later check to mean anything: the picture must have existed before its
    // absence can count as a deletion.
    ASSERT_TRUE(fs::exists(out / "gone.png"));
    fs::create_directories(out / "foreign");
    // Placed between the two runs, so the second one meets a file that it has no entry for and did
    // not make.
    std::ofstream(out / "foreign" / "mine.txt") << "not the generator's";
    writeInventory(false);
    ASSERT_EQ(run(), 0);
    EXPECT_FALSE(fs::exists(out / "gone.png"));
    EXPECT_TRUE(fs::exists(out / "keep.png"));
    EXPECT_TRUE(fs::exists(out / "foreign" / "mine.txt")) << "files the generator did not make are left alone";
    fs::remove_all(in);
    fs::remove_all(out);
}

// A tiny sheet shows the trimming itself: a frame keeps exactly the pixels it shows, an empty one a single pixel,
// and an odd-sized picture in an even box gets a half-pixel offset.
TEST(GeneratorTrim, FramesAreCroppedToWhatTheyShowAndKeepTheirSourceSize)
{
    fs::path in = fs::temp_directory_path() / ("zerav-content-trim-in-" + std::to_string(::getpid()));
    fs::path out = fs::temp_directory_path() / ("zerav-content-trim-out-" + std::to_string(::getpid()));
    fs::remove_all(in);
    fs::remove_all(out);
    fs::create_directories(in / "inventory");
    // The temporary stream is closed at the end of this statement, before the generator starts.
    // The faint fill of odd.png, with alpha 40, shows that nearly transparent pixels count as
    // shown; its rectangle also touches the left and lower edges of the box.
    std::ofstream(in / "inventory" / "tiny.json") << R"({"sheets": [{"plist": "T.plist", "frames": [
        {"name": "bar.png", "size": [40, 30],
         "draw": [{"op": "rect", "x": 5, "y": 6, "w": 10, "h": 4, "fill": [255, 0, 0]}]},
        {"name": "odd.png", "size": [20, 10],
         "draw": [{"op": "rect", "x": 0, "y": 3, "w": 3, "h": 7, "fill": [0, 0, 255, 40]}]},
        {"name": "empty.png", "size": [300, 290], "draw": []}]}]})";
    ASSERT_EQ(std::system((std::string(ZERAV_CONTENTGEN) + " --in " + in.string() + " --out " + out.string() +
                           " > /dev/null").c_str()),
              0);
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.LoadFile((out / "T.plist").c_str()), tinyxml2::XML_SUCCESS);
    auto* frames = valueOf(doc.FirstChildElement("plist")->FirstChildElement("dict"), "frames");
    struct Want {
        const char* name;
        Size source;
        std::vector<int> colorRect;
        std::vector<double> offset;
    };
    // Worked out by hand, independently of the formulas in checkTrimmedFrame(). For odd.png the
    // centre is (1.5, 6.5) in a box centred at (10, 5), which gives (-8.5, -1.5); for empty.png
    // the single pixel's centre (0.5, 0.5) against (150, 145) gives (-149.5, 144.5).
    const Want wants[] = {
        {"bar.png", {40, 30}, {5, 6, 10, 4}, {-10, 7}},
        {"odd.png", {20, 10}, {0, 3, 3, 7}, {-8.5, -1.5}},
        {"empty.png", {300, 290}, {0, 0, 1, 1}, {-149.5, 144.5}},
    };
    int atlasArea = 0;
    for (const Want& w : wants) {
        tinyxml2::XMLElement* d = nullptr;
        for (auto* k = frames->FirstChildElement("key"); k != nullptr; k = k->NextSiblingElement("key")) {
            if (std::string(k->GetText()) == w.name) {
                d = k->NextSiblingElement("dict");
            }
        }
        // Ends the test when the sheet lacks the frame, since the checks below read from d.
        ASSERT_NE(d, nullptr) << w.name;
        checkTrimmedFrame(d, w.source, w.name);
        // checkTrimmedFrame() only proves that the fields agree with each other; this pins the
        // crop to the drawn rectangle.
        EXPECT_EQ(numbers(valueOf(d, "sourceColorRect")->GetText()), w.colorRect) << w.name;
        EXPECT_EQ(decimals(valueOf(d, "offset")->GetText()), w.offset) << w.name;
        // Allows two extra pixels in each direction per frame: 12 x 6 + 5 x 9 + 3 x 3 = 126.
        atlasArea += (w.colorRect[2] + 2) * (w.colorRect[3] + 2);
    }
    Size atlas = imageSize(readAll(out / "T.png"));
    // An unreadable atlas would measure 0 x 0 and slip under the upper limit. Untrimmed boxes
    // would need 1200 + 200 + 87000 pixels, far above 126.
    EXPECT_GT(atlas.w, 0);
    EXPECT_LE(atlas.w * atlas.h, atlasArea) << "the atlas holds the trimmed pictures, not the source boxes";
    fs::remove_all(in);
    fs::remove_all(out);
}

// Frame and file names exactly as the game code asks for them.
struct NameFamily {
    // Must hold exactly one %d, as format() passes a single int.
    const char* format;
    // Both ends are included.
    int first, last;
};

std::string format(const char* f, int i)
{
    // A longer name would be cut to 127 characters, still terminated, and then not be found.
    char buf[128];
    std::snprintf(buf, sizeof buf, f, i);
    return buf;
}

TEST_F(GeneratedContent, EveryNameTheGameAsksForIsMade)
{
    ASSERT_EQ(status_, 0);
    // Zeros in a pattern are plain text, not padding, so a numbering of fixed width needs one
    // entry per count of digits: jianying000%d.png covers 0001 to 0009 and jianying00%d.png goes
    // on with 0010 to 0014.
    const NameFamily frames[] = {
        {"huoxing%d.png", 1, 49}, {"logoguang%d.png", 2, 24}, {"kaishiguang%d.png", 2, 20},
        {"jianying000%d.png", 1, 9}, {"jianying00%d.png", 10, 14}, {"Char_Tou%d.png", 0, 7},
        {"Gun%d.png", 3001, 3016}, {"bullet%d.png", 1, 6}, {"BoomBullet%d.png", 1, 5},
        {"BalleryBullet0%d.png", 0, 5}, {"liudanfx00%d.png", 1, 24}, {"ShootGun1_Effect%d.png", 1, 14},
        {"ShootGun2_Effect%d.png", 1, 9}, {"JN0100%d.png", 1, 32}, {"bing300%d.png", 1, 17},
        {"hongzhafx00%d.png", 1, 50}, {"jinengfxh%d.png", 1, 3}, {"jinengfxl%d.png", 1, 3}, {"xingfx%d.png", 1, 13},
        {"JNtishi%d.png", 1, 12}, {"JNtishiL%d.png", 1, 12}, {"1.%d.png", 1, 9}, {"5.%d.png", 0, 9},
        {"combo%d.png", 1, 14}, {"Tips%d.png", 1, 5}, {"xuetiao%d.png", 1, 10}, {"%d.png", 1, 16},
        {"Unlocked%d.png", 1, 16}, {"dengjifx%d.png", 1, 12}, {"tishikuang00%d.png", 1, 11},
        {"jiantou00%d.png", 1, 11}, {"shou00%d.png", 1, 11}, {"bowen00%d.png", 1, 10}, {"guide%d.png", 1, 13},
        {"NomZombe_3_0%d.png", 0, 11}, {"NomZombe_12_D0%d.png", 0, 11}, {"NomZombe_4_0%d.png", 0, 4},
        {"NomZombe_11_D1%d.png", 0, 3}, {"NomZombe_12_2%d.png", 0, 2}, {"EnemyDead_1_%d.png", 0, 22},
        {"EnemyDead_3_%d.png", 0, 22}, {"bing0200%d.png", 1, 12}, {"bing0300%d.png", 1, 12},
        {"blood_0%d.png", 0, 3}, {"Blue_blood_0%d.png", 0, 3}, {"DiantiExp%d.png", 1, 42},
        {"qiangdaofx00%d.png", 1, 25}, {"Story_19_%d.png", 1, 7}, {"%d.png", 4000, 4012},
        {"Sprite_Turn_%d.png", 0, 3}, {"Skill_%d.png", 1, 11}, {"unlockskill%d.png", 8, 11},
    };
    for (const auto& fam : frames) {
        for (int i = fam.first; i <= fam.last; ++i) {
            // Any sheet will do. This asks the inventory, not the output; the sheet tests above
            // tie the two together.
            EXPECT_TRUE(inv_->frameSheet.count(format(fam.format, i))) << format(fam.format, i);
        }
    }
    // Listed one by one because the kinds have gaps; each needs all four names.
    for (int kind : {1, 2, 5, 7, 8, 9, 10, 11}) {
        for (const char* f : {"NomZombe_%d_D06.png", "NomZombe_%d_06.png", "NomZombe_%d_13.png", "NomZombe_%d_D13.png"}) {
            EXPECT_TRUE(inv_->frameSheet.count(format(f, kind))) << format(f, kind);
        }
    }
    const char* files[] = {"LogoBg.jpg", "Resourse/touming.png", "GameBG/ColliderBg.png", "loadingguang.png",
                           "bullet.png", "Aim_01.png", "Aim_02.png", "BottomCover.png", "black.png",
                           "GameBG/Bg5.jpg", "GameBG/map4_shadow.png", "GameBG/map2_car.png",
                           "Resourse/StoryBG.png", "Resourse/BG_Gift.png", "Resourse/Button_Buy.png",
                           "Logo.plist", "Zombes/soldierZombe.plist", "Resourse/JumpLayer.plist",
                           "GameUILayer2.csb", "Game/GameResultLayer.csb", "PauseLayer.csb", "Menu/MissionLayer.csb",
                           "Upgrade/WeaponLayer.csb", "Sounds/Miss06.mp3", "Sounds/UIBGM.mp3", "Resourse/ZZGF.ttf",
                           "RoleAttr.json", "StageAttr.json"};
    // These are looked for on disk, since they include fonts and data files as well as pictures,
    // sheets, layouts and sounds.
    for (const char* f : files) {
        EXPECT_TRUE(fs::exists(out_ / f)) << f;
    }
}

} // namespace
