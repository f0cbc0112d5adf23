/*
 * Links the two balance buttons of a screen to its shop and writes the saved balances on them.
 * attach comes first; show then reads the save data on each call, so it must be called again after
 * a balance changes.
 */
#include "menus/CurrencyBar.h"

#include <string>
#include <utility>

#include "data/DataSave.h"
#include "engine/base/Log.h"
#include "menus/LayoutLookup.h"

eng::ui::Button* barButton(eng::Node* bar, const char* name, const char* screen, eng::ui::Widget::TouchCallback onTouch)
{
    // Looks at direct children only, unlike findInLayout, which searches the whole subtree. A
    // child of another type counts as missing.
    auto* found = bar ? dynamic_cast<eng::ui::Button*>(bar->getChildByName(name)) : nullptr;
    if (found == nullptr) {
        ENG_LOGE("%s: the layout has no button \"%s\"", screen, name);
    } else if (onTouch) {
        found->addTouchEventListener(std::move(onTouch));
    }
    return found;
}

namespace {

void showBalance(eng::ui::Text* counter, const char* key)
{
    if (counter != nullptr) {
        counter->setString(std::to_string(DataSave::getInstance().loadGameData(key)));
    }
}

} // namespace

void CurrencyBar::attach(eng::Node* layout, const Names& names, const char* screen,
                         const eng::ui::Widget::TouchCallback& openShop)
{
    coinButton = barButton(layout, names.coinButton, screen, openShop);
    diamondButton = barButton(layout, names.diamondButton, screen, openShop);
    // Each counter is searched for under its own button. If the button is missing, the counter is
    // null and logged too, and show passes over it.
    coinText = findInLayout<eng::ui::Text>(coinButton, names.coinText, screen);
    diamondText = findInLayout<eng::ui::Text>(diamondButton, names.diamondText, screen);
}

void CurrencyBar::show() const
{
    showBalance(coinText, "Coin");
    showBalance(diamondText, "Diamond");
}
