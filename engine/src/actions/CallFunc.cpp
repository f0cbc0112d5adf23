/*
 * Wraps a function as an action that calls it on update, with or without the target node as
 * argument. An empty function is refused at init, so update() can call it unchecked.
 */
#include "engine/actions/CallFunc.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace eng {

RefPtr<CallFunc> CallFunc::create(std::function<void()> fn) { return makeRef<CallFunc>(std::move(fn)); }

bool CallFunc::init(std::function<void()> fn)
{
    if (!fn) {
        ENG_LOGE("CallFunc: no function to call");
        return false;
    }
    fn_ = std::move(fn);
    return true;
}

void CallFunc::update(float)
{
    // The call may release the last owner of this action.
    RefPtr<Action> self(this);
    // The node is held too, as the call may remove it from its parent.
    RefPtr<Node> node(target_);
    fn_();
}

RefPtr<Action> CallFunc::clone() const { return create(fn_); }

RefPtr<CallFuncN> CallFuncN::create(std::function<void(Node*)> fn) { return makeRef<CallFuncN>(std::move(fn)); }

bool CallFuncN::init(std::function<void(Node*)> fn)
{
    if (!fn) {
        ENG_LOGE("CallFuncN: no function to call");
        return false;
    }
    fn_ = std::move(fn);
    return true;
}

void CallFuncN::update(float)
{
    RefPtr<Action> self(this);
    // Holding the node keeps the argument valid until the function returns, even if it drops the
    // node's other owners.
    RefPtr<Node> node(target_);
    fn_(target_);
}

RefPtr<Action> CallFuncN::clone() const { return create(fn_); }

}  // namespace eng
