/*
 * Checks reference counting, the autorelease pool, and the containers and strings built on them.
 * Probe's static count shows when an object is really destroyed, and the tests that read it expect
 * it to start at zero. The pool is shared as well, so a probe left in it by one test would disturb
 * the counts of the next.
 */
#include <gtest/gtest.h>

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

using namespace engine;

namespace {
// Counts its destructions so tests can see exactly when memory goes.
struct Probe : Ref {
    static int alive;
    Probe() { ++alive; }
    ~Probe() override { --alive; }
};
int Probe::alive = 0;
}  // namespace

TEST(RefCounting, ReleaseFreesAtZeroAndPoolDrainsOnce) {
    auto* p = new Probe();
    p->retain();
    EXPECT_EQ(p->retainCount(), 2u);
    // The pool takes over one of the two references, so the drain brings the count from 2 to 1 and
    // the probe lives on.
    p->autorelease();
    EXPECT_TRUE(AutoreleasePool::shared().contains(p));
    AutoreleasePool::shared().drain();
    EXPECT_EQ(Probe::alive, 1);
    EXPECT_EQ(p->retainCount(), 1u);
    AutoreleasePool::shared().drain();  // not in the pool twice
    EXPECT_EQ(Probe::alive, 1);
    p->release();
    EXPECT_EQ(Probe::alive, 0);
}

TEST(RefCounting, ObjectAutoreleasedDuringDrainWaitsForNextDrain) {
    struct Reposter : Ref {
        Ref* other = nullptr;
        // Runs inside the first drain, so the probe joins the pool while the pool is being
        // emptied.
        ~Reposter() override { other->autorelease(); }
    };
    auto* r = new Reposter();
    r->other = new Probe();
    r->autorelease();
    AutoreleasePool::shared().drain();
    EXPECT_EQ(Probe::alive, 1);
    AutoreleasePool::shared().drain();
    EXPECT_EQ(Probe::alive, 0);
}

TEST(ArrayContainer, RetainsMembersAndReleasesOnRemoval) {
    Array* a = Array::createRetained();
    auto* p = new Probe();
    a->addObject(p);
    a->addObject(p);
    // One reference from new plus one for each of the two entries, less this release, leaves 2.
    p->release();
    EXPECT_EQ(p->retainCount(), 2u);
    EXPECT_EQ(a->indexOfObject(p), 0);
    // Removes a single entry, not every occurrence of the object.
    a->removeObject(p);
    EXPECT_EQ(a->count(), 1u);
    EXPECT_EQ(a->objectAtIndex(5), nullptr);
    a->insertObject(String::create("x"), 0);
    EXPECT_EQ(a->objectAtIndexAs<String>(0)->getString(), "x");
    a->exchangeObjectsAtIndex(0, 1);
    EXPECT_EQ(a->objectAtIndex(0), p);
    a->release();
    EXPECT_EQ(Probe::alive, 0);
    AutoreleasePool::shared().drain();
}

TEST(DictionaryContainer, KeepsInsertionOrderAndReplacesInPlace) {
    Dictionary* d = Dictionary::createRetained();
    d->setString("1", "zeta");
    d->setString("2", "alpha");
    d->setString("3", "mid");
    // Setting an existing key changes its value but keeps its place at the front.
    d->setString("4", "zeta");
    EXPECT_EQ(d->allKeys(), (std::vector<std::string>{"zeta", "alpha", "mid"}));
    EXPECT_EQ(d->stringForKey("zeta"), "4");
    d->removeObjectForKey("alpha");
    // A removed key loses its place, so it comes back at the end.
    d->setString("5", "alpha");
    EXPECT_EQ(d->allKeys(), (std::vector<std::string>{"zeta", "mid", "alpha"}));
    // An absent key answers an empty String rather than null, so the result can be used directly.
    EXPECT_EQ(d->valueForKey("missing")->getString(), "");
    EXPECT_EQ(d->intForKey("alpha"), 5);
    d->release();
}

TEST(StringConversions, NumbersAndBooleans) {
    struct Case {
        const char* text;
        int i;
        double d;
        bool b;
    };
    // Text that is no number, such as "abc", is 0 yet true, and a value too large for an int stops
    // at INT32_MAX.
    const Case cases[] = {
        {"12", 12, 12.0, true}, {"-7", -7, -7.0, true}, {"2.500000", 2, 2.5, true},
        {"0", 0, 0.0, false},   {"", 0, 0.0, false},    {"false", 0, 0.0, false},
        {"1", 1, 1.0, true},    {"abc", 0, 0.0, true},  {"99999999999", INT32_MAX, 99999999999.0, true},
    };
    for (const Case& c : cases) {
        String* s = String::create(c.text);
        EXPECT_EQ(s->intValue(), c.i) << c.text;
        EXPECT_DOUBLE_EQ(s->doubleValue(), c.d) << c.text;
        EXPECT_FLOAT_EQ(s->floatValue(), static_cast<float>(c.d)) << c.text;
        EXPECT_EQ(s->boolValue(), c.b) << c.text;
    }
    // This is 2^32 + 1, which would come out as 1 if cut to 32 bits.
    EXPECT_EQ(String::create("4294967297")->int64Value(), 4294967297LL);
    EXPECT_EQ(String::createWithFormat("%d-%s", 5, "x")->getString(), "5-x");
    AutoreleasePool::shared().drain();
}
