#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Vec2.h"

namespace eng {

// The phase a touch is in when a listener hears of it. The numbers are the ones button
// handlers receive (began 0, moved 1, ended 2, cancelled 3).
enum class TouchPhase : int { Began = 0, Moved = 1, Ended = 2, Cancelled = 3 };

// One finger on the screen, from its down to its up. Locations are in design coordinates
// (1280 x 720, origin lower left, y up). The desktop mouse is finger 0.
class Touch : public Ref {
public:
    Touch(int id, Vec2 location) : id_(id), location_(location), previous_(location), start_(location) {}

    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    // Where the finger was at the event before this one.
    Vec2 getPreviousLocation() const { return previous_; }
    // Where the finger went down.
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }

    // Moves the finger (the dispatcher calls this as events arrive).
    void moveTo(Vec2 location)
    {
        previous_ = location_;
        location_ = location;
    }

protected:
    ~Touch() override = default;

private:
    int id_;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

}  // namespace eng
