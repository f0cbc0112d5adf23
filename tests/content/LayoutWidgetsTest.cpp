// The widgets the game's screens look up by name: each must be in its layout, of the kind the code treats it
// as, inside the widget the code searches.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

// What is kept of one widget: the kind given by its "type" and the name of the widget directly
// around it. The root of a layout has an empty parent, and so does a child of a widget without a
// name.
struct Found {
    std::string type, parent;
};

// Kept under a key of its own so that the test can ask for the root's name without knowing it. A
// widget really named like this would have its entry overwritten in widgetsOf.
const char* const kRootKey = "<root>"; // not a widget name any layout uses

// Walks the tree depth first, storing a widget before its children and passing its name down as
// their parent. Only the direct parent is kept: Skill_11_Level is recorded under Skill_11, not
// under the Skill_Band further out. Each widget needs a "type", while "name" and "children" may be
// absent.
void index(const rapidjson::Value& w, const std::string& parent, std::map<std::string, Found>& out)
{
    std::string name = w.HasMember("name") ? w["name"].GetString() : "";
    // emplace leaves an existing entry alone, so when a name occurs twice in a layout the first
    // one met on the walk is the one checked. Widgets without a name share the empty key in the
    // same way.
    out.emplace(name, Found{w["type"].GetString(), parent});
    if (w.HasMember("children")) {
        for (const auto& c : w["children"].GetArray()) {
            index(c, name, out);
        }
    }
}

// Flattens one layout into a map from widget name to kind and parent. The layout is looked for in
// both inventory files, and the result is empty when neither holds it, which the test reports as a
// layout missing from the inventory.
std::map<std::string, Found> widgetsOf(const std::string& layout)
{
    std::map<std::string, Found> out;
    for (const char* area : {"menus.json", "battle.json"}) {
        std::ifstream in(std::string(ZERAV_SOURCE_DIR) + "/content/inventory/" + area);
        std::ostringstream ss;
        ss << in.rdbuf();
        rapidjson::Document d;
        d.Parse(ss.str().c_str());
        // A file that can't be opened gives empty text, which rapidjson reports as a parse error,
        // so it is passed over just like a malformed one. HasMember comes second because it may be
        // asked only of an object.
        if (d.HasParseError() || !d.HasMember("layouts")) {
            continue;
        }
        for (const auto& l : d["layouts"].GetArray()) {
            // The whole "file" string has to match, folder included: "Menu/MapLayer.csb" is found,
            // "MapLayer.csb" alone is not.
            if (layout == l["file"].GetString()) {
                const auto& root = l["layout"]["root"];
                index(root, "", out);
                // Here the parent field holds the root's own name, not the name of something
                // around it. index may do without a name, but this line needs the root to have
                // one, since its direct children are recorded under that name.
                out[kRootKey] = Found{"", root["name"].GetString()}; // remembers the root's name as a parent
            }
        }
    }
    return out;
}

// One row of the table below: the layout's path as the inventory spells it, the widget's name, the
// kind it must have and the widget directly around it. The kind is compared as text, so an
// ImageView doesn't pass for a Sprite.
struct Expect {
    const char* layout;
    const char* name;
    const char* type;
    const char* parent; // "" = a direct child of the layout's root
};

// Names are compared letter by letter, so spellings such as DianomdNumber or Button_Cancle have to
// stay as the layouts have them. Numbered widgets are sampled, not listed in full: WeapenChange01
// and WeapenChange05 stand for their run. When a widget is renamed or moved into another one, its
// row here has to change too.
const Expect kWidgets[] = {
    {"GameUILayer2.csb", "DiamondBtn", "Button", ""}, {"GameUILayer2.csb", "GoldBgAddBtn", "Button", ""},
    {"GameUILayer2.csb", "DiamondAddBtn", "Button", ""}, {"GameUILayer2.csb", "PauseBtn", "Button", ""},
    {"GameUILayer2.csb", "WeapenChange01", "Button", ""}, {"GameUILayer2.csb", "WeapenChange05", "Button", ""},
    {"GameUILayer2.csb", "Gun_Sp01", "ImageView", ""}, {"GameUILayer2.csb", "Gun_Sp05", "ImageView", ""},
    {"GameUILayer2.csb", "SelectedBG", "ImageView", ""}, {"GameUILayer2.csb", "HpLine", "LoadingBar", ""},
    {"GameUILayer2.csb", "EnemyLine", "LoadingBar", ""}, {"GameUILayer2.csb", "SkillCold_1", "LoadingBar", ""},
    {"GameUILayer2.csb", "SkillCold_3", "LoadingBar", ""}, {"GameUILayer2.csb", "skillBtn_01", "Button", ""},
    {"GameUILayer2.csb", "skillBtn_image03", "ImageView", ""}, {"GameUILayer2.csb", "DianomdNumber", "Text", ""},
    {"GameUILayer2.csb", "CoinNumber", "Text", ""},
    {"PauseLayer.csb", "Btn_Resume", "Button", ""}, {"PauseLayer.csb", "Btn_Quit", "Button", ""},
    {"Game/GameResultLayer.csb", "Button_Retry", "Button", ""}, {"Game/GameResultLayer.csb", "Button_Next", "Button", ""},
    {"Game/GameResultLayer.csb", "Button_Back", "Button", ""}, {"Game/GameResultLayer.csb", "Coin_Num", "Text", ""},
    {"Game/GameResultLayer.csb", "Diamond_Num", "Text", ""}, {"Game/GameResultLayer.csb", "mission_Score", "Sprite", ""},
    {"Game/GameResultLayer.csb", "fx", "Sprite", ""}, {"Game/GameResultLayer.csb", "Light", "Sprite", ""},
    {"Game/GameResultLayer.csb", "Win_wrod", "ImageView", ""},
    {"Menu/MenuLayer.csb", "Button_Task", "Button", ""}, {"Menu/MenuLayer.csb", "Button_Lucky", "Button", ""},
    {"Menu/MenuLayer.csb", "Button_Gift", "Button", ""}, {"Menu/MenuLayer.csb", "Button_Setting", "Button", ""},
    {"Menu/MenuLayer.csb", "Button_Back", "Button", ""}, {"Menu/MenuLayer.csb", "Text_Money", "Text", "Button_Money"},
    {"Menu/MenuLayer.csb", "Text_Gold", "Text", "Button_Gold"},
    {"Menu/ExitLayer.csb", "Button_Confim", "Button", "ExitBG"}, {"Menu/ExitLayer.csb", "Button_Cancle", "Button", "ExitBG"},
    {"Menu/MapLayer.csb", "ModeSelected", "Button", ""}, {"Menu/MapLayer.csb", "MapScroll", "ScrollView", ""},
    {"Menu/MapLayer.csb", "MapTable_1", "ImageView", "MapScroll"}, {"Menu/MapLayer.csb", "MapTable_5", "ImageView", "MapScroll"},
    {"Menu/MapLayer.csb", "Map_Selected_5", "ImageView", "MapScroll"},
    {"Menu/ModeLayer.csb", "Mode_btn_1", "Button", "ModeBG"}, {"Menu/ModeLayer.csb", "Mode_btn_3", "Button", "ModeBG"},
    {"Menu/LevelLayer.csb", "SelectLevelBG_1", "Button", "FrameSprite_Level"},
    {"Menu/LevelLayer.csb", "SelectLevelBG_6", "Button", "FrameSprite_Level"},
    {"Menu/LevelLayer.csb", "StageLevel_6", "Sprite", "SelectLevelBG_6"}, {"Menu/LevelLayer.csb", "ch_1", "Sprite", "SelectLevelBG_1"},
    {"Upgrade/UpgradeLayer.csb", "UpGrade_Button_Con", "Button", ""}, {"Upgrade/UpgradeLayer.csb", "Button_Weapon", "Button", ""},
    {"Upgrade/UpgradeLayer.csb", "Upgrade_Text_Money", "Text", "Upgrade_TextBG_Money"},
    {"Upgrade/UpgradeLayer.csb", "Upgrade_Text_Gold", "Text", "Upgrade_TextBG_Gold"},
    {"Upgrade/SkillLayer.csb", "Skill_1", "Button", "Skill_Band"}, {"Upgrade/SkillLayer.csb", "Skill_11", "Button", "Skill_Band"},
    {"Upgrade/SkillLayer.csb", "Skill_11_Level", "Text", "Skill_11"}, {"Upgrade/SkillLayer.csb", "Skill_Buton_Money", "Button", "Skill_Band"},
    {"Upgrade/SkillLayer.csb", "Skill_Text_Gold", "Text", "Skill_Band"}, {"Upgrade/SkillLayer.csb", "Skill_con_1", "Sprite", "Skill_Band"},
    {"Upgrade/WeaponLayer.csb", "weaponList", "ListView", ""}, {"Upgrade/WeaponLayer.csb", "listItem", "ImageView", "weaponList"},
    {"Upgrade/WeaponLayer.csb", "Button_Purchase", "Button", "listItem"}, {"Upgrade/WeaponLayer.csb", "Image_Logo", "ImageView", "listItem"},
    {"Upgrade/WeaponLayer.csb", "Wp_4", "ImageView", "bagList"}, {"Upgrade/WeaponLayer.csb", "Wp_Light", "ImageView", "bagList"},
    {"Upgrade/WeaponLayer.csb", "LoadingBar_Cost", "LoadingBar", "weaponInfo"}, {"Upgrade/WeaponLayer.csb", "add3", "ImageView", "weaponInfo"},
    {"Upgrade/WeaponLayer.csb", "Text_Money", "Text", "weaponInfo"},
    {"Menu/ConfirmLayer.csb", "price", "Text", ""}, {"Menu/ConfirmLayer.csb", "MoreGold", "ImageView", ""},
    {"Menu/ConfirmLayer.csb", "Button_Yes", "Button", ""},
    {"Menu/ShopLayer.csb", "Buy_06", "Button", "Shop_Band"}, {"Menu/ShopLayer.csb", "light_04", "ImageView", "Buy_06"},
    {"Menu/ShopLayer.csb", "Button_Click", "Button", ""}, {"Menu/ShopLayer.csb", "Shop_Close", "Button", "Shop_Band"},
    {"Menu/RewardLayer.csb", "Button_Cover", "Button", ""}, {"Menu/RewardLayer.csb", "Reward_Buy_05", "Button", "Reward_Band"},
    {"Menu/RewardLayer.csb", "Reward_light_04", "ImageView", "Reward_Buy_04"},
    {"Menu/SignLayer.csb", "Button_7", "Button", ""}, {"Menu/SignLayer.csb", "Image_7", "ImageView", ""},
    {"Menu/MissionLayer.csb", "Sprite_TaskBG", "ImageView", "FrameSprite_Task"},
    {"Menu/MissionLayer.csb", "Task_Button_3", "Button", "Node_Task_3"}, {"Menu/MissionLayer.csb", "Task_JD_03", "Text", "Task_Button_3"},
    {"Menu/MissionLayer.csb", "Sprite_TaskConcent_2", "Sprite", "Node_Task_2"}, {"Menu/MissionLayer.csb", "Button_NetError", "Button", "Error"},
    {"Menu/MissionLayer.csb", "Task_Close", "Button", "FrameSprite_Task"},
    {"Menu/LuckyLayer.csb", "Lucky_Close", "Button", "Lucky_Band"}, {"Menu/LuckyLayer.csb", "Lucky_btn_02", "Button", "Lucky_T_02"},
    {"Menu/LuckyLayer.csb", "Lucky_Win_03", "Sprite", "Lucky_T_03"}, {"Menu/LuckyLayer.csb", "Lucky_Num_1", "Text", "Lucky_T_01"},
    {"Menu/SettingLayer.csb", "Setting_Close", "Button", "Setting_Band"},
    {"Menu/SettingLayer.csb", "Setting_Music", "Button", "Setting_BG"}, {"Menu/SettingLayer.csb", "Setting_Sound", "Button", "Setting_BG"},
};

// Takes the rows one by one and checks presence, kind and parent. A missing layout or widget ends
// the test at once, because nothing is left to compare, while a wrong kind or parent is reported
// and the remaining rows still run.
TEST(LayoutWidgets, EveryLookedUpWidgetIsWhereTheScreenSearches)
{
    std::map<std::string, std::map<std::string, Found>> cache;
    for (const auto& e : kWidgets) {
        // Each layout is read and indexed only for its first row. try_emplace reports fresh as
        // true just that once, and later rows reuse the stored map.
        auto [it, fresh] = cache.try_emplace(e.layout);
        if (fresh) {
            it->second = widgetsOf(e.layout);
            // Passing this check also means the entry under kRootKey exists, because widgetsOf
            // adds it whenever it indexes a layout. The at() call below depends on that.
            ASSERT_FALSE(it->second.empty()) << e.layout << " is not in the inventory";
        }
        const auto& widgets = it->second;
        auto w = widgets.find(e.name);
        ASSERT_NE(w, widgets.end()) << e.layout << ": " << e.name;
        EXPECT_EQ(w->second.type, e.type) << e.layout << ": " << e.name;
        // An empty parent in the table is replaced by the root's actual name. If a root were
        // called "Layer", a row with "" would expect "Layer", the name index recorded for the
        // root's direct children.
        std::string parent = e.parent[0] == '\0' ? widgets.at(kRootKey).parent : e.parent;
        EXPECT_EQ(w->second.parent, parent) << e.layout << ": " << e.name;
    }
}

} // namespace
