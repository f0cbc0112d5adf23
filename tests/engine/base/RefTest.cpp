/*
 * Checks that handles free their object once the last one goes, using a type that counts its live
 * instances.
 */
#include <gtest/gtest.h>

#include "engine/base/Ref.h"

namespace {

struct Counted : eng::Ref {
    static int alive;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
    bool init(bool ok) { return ok; }
};
int Counted::alive = 0;

TEST(Ref, HandlesOwnAndReleaseTheObject)
{
    {
        eng::RefPtr<Counted> a = eng::makeRef<Counted>(true);
        ASSERT_TRUE(a);
        eng::RefVector<Counted> v{a, a};
        // One reference is the handle a, the other two are the vector's copies of it.
        EXPECT_EQ(a->getReferenceCount(), 3);
        v.clear();
        EXPECT_EQ(a->getReferenceCount(), 1);
    }
    EXPECT_EQ(Counted::alive, 0);
}

TEST(Ref, FailedInitGivesNullAndFreesTheObject)
{
    EXPECT_FALSE(eng::makeRef<Counted>(false));
    EXPECT_EQ(Counted::alive, 0);
}

}  // namespace
