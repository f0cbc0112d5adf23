#pragma once

#include <cstdint>
#include <random>

namespace eng {

// The one shared random generator of the program (MT19937). Everything random in the game
// draws from it, so that a fixed seed replays a run exactly.
class Random {
public:
    static std::mt19937& engine();
    static void seed(uint32_t value);
    // Uniform integer in [a, b], both ends included; a > b is answered with a.
    static int intBetween(int a, int b);
    // Uniform real in [a, b].
    static float realBetween(float a, float b);
};

}  // namespace eng
