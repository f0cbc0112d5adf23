/*
 * Makes and clones a delay, which is defined by its duration alone.
 */
#include "engine/actions/DelayTime.h"

namespace eng {

RefPtr<DelayTime> DelayTime::create(float duration) { return makeRef<DelayTime>(duration); }

RefPtr<Action> DelayTime::clone() const { return create(duration_); }

}  // namespace eng
