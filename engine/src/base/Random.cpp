/*
 * Draws numbers from one shared generator with a fixed starting seed, so the same calls give the
 * same numbers until seed changes it.
 */
#include "engine/base/Random.h"

namespace eng {

std::mt19937& Random::engine()
{
    static std::mt19937 generator(5489u);
    return generator;
}

void Random::seed(uint32_t value) { engine().seed(value); }

int Random::intBetween(int a, int b)
{
    // Returns without advancing the generator.
    if (a >= b) {
        return a;
    }
    std::uniform_int_distribution<int> d(a, b);
    return d(engine());
}

float Random::realBetween(float a, float b)
{
    if (a >= b) {
        return a;
    }
    std::uniform_real_distribution<float> d(a, b);
    return d(engine());
}

}  // namespace eng
