/*
 * A node that init anchors at (0, 0) and sizes to the director's visible size, read once at that
 * moment.
 */
#include "engine/scene/Scene.h"

#include "engine/app/Director.h"

namespace eng {

RefPtr<Scene> Scene::create() { return makeRef<Scene>(); }

bool Scene::init()
{
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint({0, 0});
    setContentSize(Director::getInstance().getVisibleSize());
    return true;
}

void Scene::describe(NodeDescription& out) const { out.type = "Scene"; }

}  // namespace eng
