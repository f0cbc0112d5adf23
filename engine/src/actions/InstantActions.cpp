/*
 * Actions that do their whole work in one update and ignore the progress passed in. Except for the
 * position and the cleanup flag they are given, they hold no settings, so a clone is simply a new
 * action made with the same value.
 */
#include "engine/actions/InstantActions.h"

#include "engine/scene/Node.h"

namespace eng {

RefPtr<Show> Show::create() { return makeRef<Show>(); }
void Show::update(float)
{
    if (target_) {
        target_->setVisible(true);
    }
}
RefPtr<Action> Show::clone() const { return create(); }

RefPtr<Hide> Hide::create() { return makeRef<Hide>(); }
void Hide::update(float)
{
    if (target_) {
        target_->setVisible(false);
    }
}
RefPtr<Action> Hide::clone() const { return create(); }

RefPtr<ToggleVisibility> ToggleVisibility::create() { return makeRef<ToggleVisibility>(); }
void ToggleVisibility::update(float)
{
    if (target_) {
        // The result depends on the current state, so a second update in the same run would undo
        // the first.
        target_->setVisible(!target_->isVisible());
    }
}
RefPtr<Action> ToggleVisibility::clone() const { return create(); }

RefPtr<Place> Place::create(const Vec2& position) { return makeRef<Place>(position); }
void Place::update(float)
{
    if (target_) {
        target_->setPosition(position_);
    }
}
RefPtr<Action> Place::clone() const { return create(position_); }

RefPtr<RemoveSelf> RemoveSelf::create(bool cleanup) { return makeRef<RemoveSelf>(cleanup); }
void RemoveSelf::update(float)
{
    if (!target_) {
        return;
    }
    // The parent may be the node's last owner; this reference keeps the node alive until the
    // removal has returned.
    RefPtr<Node> node(target_);
    node->removeFromParentAndCleanup(cleanup_);
}
RefPtr<Action> RemoveSelf::clone() const { return create(cleanup_); }

}  // namespace eng
