/*
 * Checks the hash table pieces: nameHash, BasicHashTable holding pointers to I_HashTableObject
 * items it does not own, the per-type pool of chain links, and the iterator that walks buckets.
 * Tables that hold stack items end with clear(), which the second test shows lets go of items
 * without deleting them, while clearAndDestroy() deletes them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BasicHashTable.h"
#include "core/BasicHashTableIterator.h"
#include "core/NameHash.h"

namespace {

// An integer-keyed item that counts its own destructions.
struct KeyItem : Util::I_HashTableObject {
    KeyItem(int key, int* deaths = nullptr) : key(key), deaths(deaths) {}
    ~KeyItem() override
    {
        if (deaths)
            ++*deaths;
    }
    // The key is the hash, so an item's bucket follows from its key; the iterator test relies on
    // this.
    int hash() const override { return key; }
    bool isEqual(const Util::I_HashTableObject* other) const override
    {
        // Only ever compared with other KeyItems, so the static_cast holds.
        return static_cast<const KeyItem*>(other)->key == key;
    }
    int key;
    int* deaths;
};

// A type of its own, so its link pool starts fresh in this test.
struct PoolItem : KeyItem {
    using KeyItem::KeyItem;
};

TEST(NameHash, MatchesTheSignFilledFoldOverSignedBytes)
{
    struct Case {
        std::string name;
        int hash;
    } cases[] = {
        {"", 0},
        {"abc", 26499},
        {"\xFF", 15},
        {"zzzzzzzz", 572663242},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Util::nameHash(c.name), c.hash) << c.name;
    // Cast to unsigned before the modulo, as a bucket index would be: 26499 % 1009 is 265.
    EXPECT_EQ(static_cast<unsigned>(Util::nameHash("abc")) % 1009u, 265u);
}

TEST(BasicHashTable, NewestOfEqualItemsIsFoundAndRemovedFirst)
{
    Util::BasicHashTable<KeyItem> table(109);
    KeyItem older(5), newer(5), probe(5), absent(6);
    table.insert(&older);
    table.insert(&newer);
    EXPECT_EQ(table.entries(), 2);
    // Both equal items stay in the table; lookup and removal take the one inserted last.
    EXPECT_EQ(table.find(&probe), &newer);
    EXPECT_EQ(table.remove(&probe), &newer);
    EXPECT_EQ(table.find(&probe), &older);
    // Removing an absent key returns nullptr and leaves the count alone.
    EXPECT_EQ(table.remove(&absent), nullptr);
    EXPECT_EQ(table.entries(), 1);
    table.clear();
}

TEST(BasicHashTable, ClearKeepsItemsAndClearAndDestroyDeletesThem)
{
    int deaths = 0;
    Util::BasicHashTable<KeyItem> table(7);
    KeyItem kept(1, &deaths);
    table.insert(&kept);
    table.clear();
    EXPECT_EQ(table.entries(), 0);
    EXPECT_EQ(deaths, 0);

    table.insert(new KeyItem(2, &deaths));
    table.insert(new KeyItem(9, &deaths));
    table.clearAndDestroy();
    EXPECT_EQ(table.entries(), 0);
    EXPECT_EQ(deaths, 2);

    KeyItem again(3);
    EXPECT_EQ(table.insert(&again), &again);
    EXPECT_EQ(table.find(&again), &again);
    table.clear();
}

TEST(BasicHashLink, BlocksGrowOnlyUnlessForcedAndFreedLinksComeBackFirst)
{
    typedef Util::BasicHashLink<PoolItem> Pool;
    Pool& pool = Pool::instance();
    pool.reset(); // no table holds a PoolItem
    // setBlockSize returns the size that was in effect, here 1 just after reset().
    EXPECT_EQ(pool.setBlockSize(200, false), 1);

    // One block of 200 links: handed out in array order, the 201st is new.
    std::vector<Pool::Link*> links;
    for (int i = 0; i < 201; ++i)
        links.push_back(pool.getNewLink());
    for (int i = 1; i < 200; ++i)
        ASSERT_EQ(links[i], links[i - 1] + 1);
    // The 201st link comes from a second block, not from past the end of the first.
    EXPECT_NE(links[200], links[199] + 1);

    pool.deleteLink(links[7]);
    pool.deleteLink(links[3]);
    // Freed links come back last-freed first.
    EXPECT_EQ(pool.getNewLink(), links[3]);
    EXPECT_EQ(pool.getNewLink(), links[7]);

    // Without force a smaller size is refused; with force it is taken, and zero is refused either
    // way.
    EXPECT_EQ(pool.setBlockSize(100, false), 200);
    EXPECT_EQ(pool.getBlockSize(), 200);
    EXPECT_EQ(pool.setBlockSize(100, true), 200);
    EXPECT_EQ(pool.getBlockSize(), 100);
    EXPECT_EQ(pool.setBlockSize(0, true), 100);
    EXPECT_EQ(pool.getBlockSize(), 100);
    // Every link goes back, so the pool holds none out.
    for (Pool::Link* link : links)
        pool.deleteLink(link);
}

TEST(BasicHashTableIterator, WalksBucketsUpwardEachChainNewestFirst)
{
    Util::BasicHashTable<KeyItem> table(10);
    Util::BasicHashTableIterator<KeyItem> empty(table);
    EXPECT_EQ(empty(), nullptr);

    // With ten buckets, 3 and 13 share bucket 3 and 7 sits in bucket 7: the walk yields 13 (the
    // newer in its chain), then 3, then 7, and keeps returning nullptr after the end.
    KeyItem a(3), b(7), c(13);
    table.insert(&a);
    table.insert(&b);
    table.insert(&c);
    Util::BasicHashTableIterator<KeyItem> walk(table);
    EXPECT_EQ(walk(), &c);
    EXPECT_EQ(walk(), &a);
    EXPECT_EQ(walk(), &b);
    EXPECT_EQ(walk(), nullptr);
    EXPECT_EQ(walk(), nullptr);

    KeyItem probe(3), absent(4);
    // findAndInit leaves the walk at the found item, so the next call goes on to 7; a failed find
    // restarts the walk, so the next call yields 13 again.
    EXPECT_EQ(walk.findAndInit(&probe), &a);
    EXPECT_EQ(walk(), &b);
    EXPECT_EQ(walk.findAndInit(&absent), nullptr);
    EXPECT_EQ(walk(), &c);
    table.clear();
}

} // namespace
