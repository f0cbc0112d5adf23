/*
 * A node that takes the director's visible size and a (0, 0) anchor in init(), and does not follow
 * later size changes.
 */
#include "engine/scene/Layer.h"

#include "engine/app/Director.h"

namespace eng {

RefPtr<Layer> Layer::create() { return makeRef<Layer>(); }

bool Layer::init()
{
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint({0, 0});
    setContentSize(Director::getInstance().getVisibleSize());
    return true;
}

void Layer::describe(NodeDescription& out) const { out.type = "Layer"; }

}  // namespace eng
