#pragma once

// What the menu's selection pages (the map table, the mode list, the level list) ask of the menu
// that holds them, their parent: the next page, the way back to the map, and which page shows.
// The menu implements it; the pages need no more of it.
class MenuPages {
public:
    // Which selection page shows.
    enum Page { kModePage = 1, kMapPage = 2, kLevelPage = 3 };

    // The mode list over the map table.
    virtual void creatmod() = 0;
    // The level list of the map just chosen.
    virtual void creatlevel() = 0;
    // From the level list back to the map table.
    virtual void backToMap() = 0;
    // The map table shown again and brought up to date.
    virtual void FlashMap() = 0;
    virtual void setPageState(int page) = 0;

protected:
    virtual ~MenuPages() = default;
};
