/*
 * Checks a loader that keeps named objects with a use count. The first use loads an object, and
 * the free that brings the count to zero unloads it; a failed load leaves the object uncounted.
 * The Counted stub records each call and answers as the test sets it. Further tests cover repeated
 * names, removal, unloadAndDestroy, and what the loader's destructor does with objects still in
 * use.
 */
#include <gtest/gtest.h>

#include "core/ObjectLoader.h"

namespace {

// Counts loads, unloads and deletions; its load and unload answers are set by
// the test.
class Counted : public Util::I_Loadable {
public:
    // deaths is optional; when set, it counts destructions, so a test can see deletions after the
    // object is gone.
    explicit Counted(int* deaths = nullptr) : deaths(deaths) {}
    ~Counted() override
    {
        if (deaths)
            ++*deaths;
    }
    bool loadObject() override
    {
        ++loads;
        return loadResult;
    }
    bool unloadObject() override
    {
        ++unloads;
        return unloadResult;
    }

    int loads = 0, unloads = 0;
    bool loadResult = true, unloadResult = true;
    int* deaths;
};

typedef Util::ObjectLoader<Counted> Loader;

} // namespace

TEST(ObjectLoader, LoadsOnFirstUseAndUnloadsOnLastFree)
{
    Loader loader(109);
    Counted tex;
    ASSERT_EQ(&tex, loader.add("tex", &tex));
    EXPECT_EQ(0, tex.loads);
    EXPECT_EQ(&tex, loader.use("tex"));
    EXPECT_EQ(&tex, loader.use("tex"));
    EXPECT_EQ(1, tex.loads);
    // Two uses make the count 2, so this free only lowers it to 1; the next free reaches 0 and
    // unloads.
    EXPECT_EQ(&tex, loader.free("tex"));
    EXPECT_EQ(0, tex.unloads);
    EXPECT_EQ(&tex, loader.free("tex"));
    EXPECT_EQ(1, tex.unloads);
    EXPECT_EQ(nullptr, loader.free("tex")); // no users left
    EXPECT_EQ(1, tex.unloads);
    EXPECT_EQ(&tex, loader.use("tex")); // loads again
    EXPECT_EQ(2, tex.loads);
    EXPECT_EQ(&tex, loader.find("tex"));
    EXPECT_EQ(&tex, loader.free("tex"));
}

TEST(ObjectLoader, ReportsFailedLoadsUnloadsAndUnknownNames)
{
    Loader loader(5);
    Counted bad;
    bad.loadResult = false;
    loader.add("bad", &bad);
    // A failed load returns null and counts nothing, so each use tries again: two uses, two loads.
    EXPECT_EQ(nullptr, loader.use("bad"));
    EXPECT_EQ(nullptr, loader.use("bad"));
    EXPECT_EQ(2, bad.loads);
    EXPECT_EQ(nullptr, loader.free("bad")); // never counted
    EXPECT_EQ(0, bad.unloads);

    Counted sticky;
    sticky.unloadResult = false;
    loader.add("sticky", &sticky);
    loader.use("sticky");
    // A refused unload makes free return null, yet the count still ends at zero, so the second
    // free does not unload again.
    EXPECT_EQ(nullptr, loader.free("sticky"));
    EXPECT_EQ(nullptr, loader.free("sticky")); // count is 0 either way
    EXPECT_EQ(1, sticky.unloads);

    // A null object still counts as an entry, making three with bad and sticky, but use and free
    // on it return null.
    loader.add("empty", nullptr);
    EXPECT_EQ(nullptr, loader.use("empty"));
    EXPECT_EQ(nullptr, loader.free("empty"));
    for (const char* unknown : {"", "nope"}) {
        EXPECT_EQ(nullptr, loader.find(unknown));
        EXPECT_EQ(nullptr, loader.use(unknown));
        EXPECT_EQ(nullptr, loader.free(unknown));
        EXPECT_EQ(nullptr, loader.remove(unknown));
    }
    EXPECT_EQ(3, loader.entries());
}

TEST(ObjectLoader, AddKeepsTheFirstObjectAndRemoveHandsItBackUnloaded)
{
    Loader loader(109);
    Counted first, second;
    loader.add("m", &first);
    // A taken name keeps its first object, and add returns that one rather than the object passed.
    EXPECT_EQ(&first, loader.add("m", &second));
    EXPECT_EQ(1, loader.entries());
    loader.use("m");
    loader.use("m");
    // remove unloads an object in use once, whatever its count, and returns it.
    EXPECT_EQ(&first, loader.remove("m"));
    EXPECT_EQ(1, first.unloads);
    EXPECT_EQ(0, loader.entries());
    EXPECT_EQ(nullptr, loader.find("m"));
}

TEST(ObjectLoader, UnloadAndDestroyUnloadsObjectsInUseAndDeletesAll)
{
    // Counters that outlive the objects the loader deletes.
    struct Outliving : Counted {
        Outliving(int* deaths, int* unloadsSeen) : Counted(deaths), unloadsSeen(unloadsSeen) {}
        bool unloadObject() override
        {
            ++*unloadsSeen;
            return true;
        }
        int* unloadsSeen;
    };
    int deaths = 0, idleUnloads = 0, busyUnloads = 0;
    Loader loader(1009);
    loader.add("idle", new Outliving(&deaths, &idleUnloads));
    loader.add("busy", new Outliving(&deaths, &busyUnloads));
    loader.use("busy");
    // Only busy has a user, so only it is unloaded; both are deleted and no entry is left.
    loader.unloadAndDestroy();
    EXPECT_EQ(0, idleUnloads);
    EXPECT_EQ(1, busyUnloads);
    EXPECT_EQ(2, deaths);
    EXPECT_EQ(0, loader.entries());
}

TEST(ObjectLoader, DestructionUnloadsObjectsInUseWithoutDeletingThem)
{
    Counted kept;
    {
        Loader loader(109);
        loader.add("kept", &kept);
        loader.use("kept");
    }
    EXPECT_EQ(1, kept.unloads);
}
