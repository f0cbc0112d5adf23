/*
 * Passes one purchase at a time to the host's store and acts on the answer in a callback: a sale
 * runs the caller's credit function, anything else may put a notice on the asking screen. The
 * callback holds its own reference to that screen and its own copy of the product name, so nothing
 * in it depends on the caller still being there.
 */
#include "menus/RealMoneyStore.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/HostBridge.h"
#include "menus/ConfirmLayer.h"

namespace {

// The screen still shows: it and every ancestor are visible, and it is in the running scene.
bool stillShowing(const eng::Node* node)
{
    if (node == nullptr || !node->isRunning()) {
        return false;
    }
    // The walk up is needed because a hidden ancestor leaves the node's own flag true.
    // RewardLayer, for example, hides itself on closing but stays in the scene, so isRunning()
    // alone would still let a notice through.
    for (; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

} // namespace

bool RealMoneyStore::buy(eng::Node* screen, const std::string& product, std::function<void()> credit)
{
    if (waiting()) {
        ENG_LOGI("RealMoneyStore: a purchase waits for the store's answer; \"%s\" is not asked for", product.c_str());
        return false;
    }
    // The screen is kept for the answer, which may come after it has closed.
    eng::RefPtr<eng::Node> asking(screen);
    eng::HostBridge::requestPurchase(
        product, [asking, product, credit = std::move(credit)](const eng::HostBridge::PurchaseResult& result) {
            // Handled before the screen is looked at: goods that were paid for are credited even
            // when the screen has closed meanwhile.
            if (result.bought) {
                ENG_LOGI("RealMoneyStore: \"%s\" bought", product.c_str());
                if (credit) {
                    credit();
                }
                return;
            }
            ENG_LOGI("RealMoneyStore: \"%s\" not bought: %s", product.c_str(), result.message.c_str());
            if (!stillShowing(asking.get())) {
                return;
            }
            if (auto notice = ConfirmLayer::create()) {
                notice->showNotice(result.message.empty() ? eng::HostBridge::kNoStoreMessage : result.message);
                notice->setPosition(kNoticeX, kNoticeY);
                asking->addChild(notice, kNoticeZ);
            }
        });
    // True means the store was asked, not that the pack was sold; credit may still never run.
    return true;
}

bool RealMoneyStore::waiting()
{
    return eng::HostBridge::pendingPurchases() > 0;
}
