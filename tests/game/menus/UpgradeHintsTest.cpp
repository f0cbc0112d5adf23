// The hub's tutorial played by taps, step by step, against what the player reads: each step's
// hint names the button it points at by the label drawn on that button (the words are read from
// the content inventory the pictures are drawn from), the hint of a step that is done goes with
// it, and the hint box sits beside the button, not over it. Also: the selected skill tile's level
// reads on its yellow face.

#include <rapidjson/document.h>

#include <functional>
#include <map>
#include <regex>
#include <set>

#include "MenuFixture.h"
#include "battle/NewPlayerGuide.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "menus/SkillLayer.h"
#include "menus/WeaponLayer.h"

namespace {

// The words drawn on every sheet frame and picture of the content inventory, by name.
const std::map<std::string, std::vector<std::string>>& drawnWords()
{
    static const std::map<std::string, std::vector<std::string>> words = [] {
        std::map<std::string, std::vector<std::string>> out;
        const std::filesystem::path dir = std::filesystem::path(ZERAV_SOURCE_DIR) / "content" / "inventory";
        for (const auto& file : std::filesystem::directory_iterator(dir)) {
            std::ifstream in(file.path());
            std::stringstream ss;
            ss << in.rdbuf();
            rapidjson::Document d;
            d.Parse(ss.str().c_str());
            if (d.HasParseError() || !d.IsObject()) {
                continue;
            }
            auto take = [&out](const std::string& name, const rapidjson::Value& draw) {
                for (const auto& op : draw.GetArray()) {
                    if (op.HasMember("text") && op["text"].IsString()) {
                        out[name].push_back(op["text"].GetString());
                    }
                }
            };
            if (d.HasMember("sheets")) {
                for (const auto& sheet : d["sheets"].GetArray()) {
                    for (const auto& frame : sheet["frames"].GetArray()) {
                        take(frame["name"].GetString(), frame["draw"]);
                    }
                }
            }
            if (d.HasMember("pictures")) {
                for (const auto& picture : d["pictures"].GetArray()) {
                    take(picture["file"].GetString(), picture["draw"]);
                }
            }
        }
        return out;
    }();
    return words;
}

std::string joined(const std::vector<std::string>& parts)
{
    std::string s;
    for (const auto& p : parts) {
        s += (s.empty() ? "" : " | ") + p;
    }
    return s;
}

// The labels a player reads on a control: the words drawn on its pictures and its children's.
void collectLabels(eng::Node* node, std::set<std::string>& out)
{
    std::string picture;
    if (auto* b = dynamic_cast<eng::ui::Button*>(node)) {
        picture = b->getCurrentPictureName();
    } else if (auto* i = dynamic_cast<eng::ui::ImageView*>(node)) {
        picture = i->getRenderFile();
    } else if (auto* s = dynamic_cast<eng::Sprite*>(node)) {
        picture = s->getPictureName();
    } else if (auto* l = dynamic_cast<eng::ui::Layout*>(node)) {
        picture = l->getBackGroundImageFile();
    }
    const auto& words = drawnWords();
    if (auto it = words.find(picture); it != words.end()) {
        out.insert(it->second.begin(), it->second.end());
    }
    for (const auto& child : node->getChildren()) {
        if (child->isVisible()) {
            collectLabels(child.get(), out);
        }
    }
}

// The names in capitals a hint uses for buttons: "FIGHT!", "BUY", "SLOT 2".
std::vector<std::string> capitalNames(const std::string& hint)
{
    static const std::regex name("[A-Z][A-Z]+!?( [0-9]+)?");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(hint.begin(), hint.end(), name); it != std::sregex_iterator(); ++it) {
        out.push_back(it->str());
    }
    return out;
}

eng::Rect onScreen(const eng::Node* node)
{
    const eng::Size s = node->getContentSize();
    const eng::Vec2 a = node->convertToWorldSpace({0, 0});
    const eng::Vec2 b = node->convertToWorldSpace({s.width, s.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool overlap(const eng::Rect& a, const eng::Rect& b)
{
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

class HubHints : public MenuFixture {
protected:
    // The hint on the screen must name the step's control by its label, and leave it in sight.
    void checkHint(const char* what, eng::Node* target, const char* label)
    {
        SCOPED_TRACE(what);
        UpgradeLayer* h = hub();
        ASSERT_NE(target, nullptr);
        ASSERT_NE(h->getHint(), nullptr);
        ASSERT_NE(h->getHint()->getParent(), nullptr);
        const auto& words = drawnWords();
        auto it = words.find(h->getHint()->getPictureName());
        ASSERT_NE(it, words.end()) << h->getHint()->getPictureName();
        const std::string text = joined(it->second);
        std::set<std::string> labels;
        collectLabels(target, labels);
        const std::vector<std::string> names = capitalNames(text);
        if (label != nullptr) {
            EXPECT_EQ(labels.count(label), 1u) << "the button does not read " << label;
            EXPECT_NE(std::find(names.begin(), names.end(), std::string(label)), names.end())
                << "\"" << text << "\" does not name " << label;
        }
        for (const std::string& n : names) {
            EXPECT_EQ(labels.count(n), 1u) << "\"" << text << "\" names " << n << ", not on the button it points at";
        }
        const eng::Rect box = onScreen(h->getHint());
        EXPECT_FALSE(overlap(box, onScreen(target))) << "the hint covers the button it points at";
        if (h->getHand() != nullptr) {
            EXPECT_FALSE(box.containsPoint(h->getHand()->convertToWorldSpace({0, 0}))) << "the hint covers the pointer";
        }
        // The top bar of tabs and counters stays in sight.
        EXPECT_LE(box.getMaxY(), 640.0f);
        EXPECT_GE(box.getMinX(), 0.0f);
        EXPECT_LE(box.getMaxX(), 1280.0f);
        EXPECT_GE(box.getMinY(), 0.0f);
    }
    eng::Node* gunButton(const char* name)
    {
        return find(hub()->getWeaponPanel()->getItemOfGun(3002), name);
    }
};

TEST_F(HubHints, EachStepNamesTheButtonItPointsAtAndLeavesItInSight)
{
    UpgradeLayer* h = runHub();
    ASSERT_EQ(h->getGuideStep(), 1);
    checkHint("first battle", h->getButton("UpGrade_Button_Con"), "FIGHT!");

    save({{"Mode_1_lv", 2}, {"guide01", 1}, {"guide02", 1}, {"guide03", 1}, {"Coin", 5000}});
    weaponsSeenBefore();
    writeOwnList(R"([{"ID":3001,"Equiped":0}])");
    h = runHub();
    ASSERT_EQ(h->getGuideStep(), 2);
    checkHint("the weapons tab", h->getButton("Button_Weapon"), "WEAPONS");

    tapOn(h->getButton("Button_Weapon"));
    ASSERT_EQ(h->getGuideStep(), 4);
    // The tab is open: nothing points at it any more.
    EXPECT_EQ(h->getWeaponSpotlight(), nullptr);
    checkHint("buying the gun", gunButton("Button_Purchase"), "BUY");

    tapOn(gunButton("Button_Purchase"));
    ASSERT_EQ(h->getGuideStep(), 5);
    checkHint("choosing a slot", find(h->getWeaponPanel()->getLayout(), "bagList"), "SLOT 2");

    eng::Node* bag = find(h->getWeaponPanel()->getLayout(), "bagList");
    tapAt(bag->convertToWorldSpace(eng::Vec2(20 + 100 * 1 + 50, 80)));
    ASSERT_EQ(h->getGuideStep(), 6);
    checkHint("equipping", gunButton("Button_Equip"), "EQUIP");

    tapOn(gunButton("Button_Equip"));
    ASSERT_EQ(h->getGuideStep(), 3);
    checkHint("the gun equipped", h->getButton("UpGrade_Button_Con"), "FIGHT!");

    save({{"Mode_1_lv", 3}, {"guide11", 1}, {"guide12", 1}});
    h = runHub();
    ASSERT_EQ(h->getGuideStep(), 7);
    // The tile shows a picture, not a word: the hint names no label.
    checkHint("the skills", h->getSkillPanel()->getSkillButton(4), nullptr);

    tapOn(h->getSkillPanel()->getSkillButton(4));
    ASSERT_EQ(h->getGuideStep(), 8);
    checkHint("buying a level", find(h->getSkillPanel()->getLayout(), "Skill_Buton_Money"), "BUY");

    tapOn(find(h->getSkillPanel()->getLayout(), "Skill_Buton_Money"));
    ASSERT_EQ(h->getGuideStep(), 9);
    checkHint("the skills done", h->getButton("UpGrade_Button_Con"), "FIGHT!");
}

// Without the coins for the weapon step's gun the step sends the player to the battle: its hint
// says so, and no longer asks for the weapons tab that is open.
TEST_F(HubHints, WithoutTheGunsCoinsTheHintPointsAtTheBattle)
{
    save({{"Mode_1_lv", 2}, {"guide01", 1}, {"guide02", 1}, {"guide03", 1}, {"Coin", 3000}});
    weaponsSeenBefore();
    writeOwnList(R"([{"ID":3001,"Equiped":0}])");
    UpgradeLayer* h = runHub();
    tapOn(h->getButton("Button_Weapon"));
    ASSERT_EQ(h->getGuideStep(), 4);
    checkHint("no coins for the gun", h->getButton("UpGrade_Button_Con"), "FIGHT!");
}

// The selected tile shows its pressed, yellow face: its level is drawn dark on it, and turns
// white again when another tile is chosen.
TEST_F(HubHints, TheSelectedSkillsLevelReadsOnItsTile)
{
    finishTutorial();
    UpgradeLayer* h = runHub();
    SkillLayer* skills = h->getSkillPanel();
    auto level = [&](int k) { return find<eng::ui::Text>(skills->getSkillButton(k), "Skill_" + std::to_string(k) + "_Level"); };
    auto luminance = [](const eng::Color4B& c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; };
    // The pressed face's yellow, as the inventory draws it.
    constexpr double kYellow = 0.299 * 255 + 0.587 * 220 + 0.114 * 90;

    tapOn(skills->getSkillButton(1));
    ASSERT_TRUE(skills->getSkillButton(1)->isHighlighted());
    EXPECT_LT(luminance(level(1)->getTextColor()), kYellow / 2) << "a light level on the yellow face";
    EXPECT_EQ(level(4)->getTextColor(), eng::Color4B(255, 255, 255, 255));

    tapOn(skills->getSkillButton(4));
    EXPECT_FALSE(skills->getSkillButton(1)->isHighlighted());
    EXPECT_EQ(level(1)->getTextColor(), eng::Color4B(255, 255, 255, 255));
    EXPECT_LT(luminance(level(4)->getTextColor()), kYellow / 2);
}

} // namespace
