/*
 * Exercises a map that finds values by key yet iterates in insertion order. The tests change a map
 * through its different write paths, then compare the whole key sequence, so a lookup and an order
 * that drift apart show up.
 */
#include "engine/base/OrderedMap.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string> KeysOf(const OrderedMap<std::string, int>& map) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : map) {
        keys.push_back(key);
    }
    return keys;
}

using Keys = std::vector<std::string>;

} // namespace

TEST(OrderedMap, IteratesInInsertionOrderAndReplacesInPlace) {
    OrderedMap<std::string, int> map;
    EXPECT_TRUE(map.Add("zeta", 1));
    EXPECT_TRUE(map.Add("alpha", 2));
    map["mid"] = 3;
    // Add refuses a key that is present and leaves its value at 1, whereas Set and the index
    // operator overwrite.
    EXPECT_FALSE(map.Add("zeta", 99));
    EXPECT_EQ(*map.Find("zeta"), 1);
    map.Set("alpha", 20);
    // Zeta becomes 1 + 10 = 11 and alpha 20, and both keep their places, which gives 11, 20, 3.
    map["zeta"] += 10;
    EXPECT_EQ(KeysOf(map), (Keys{"zeta", "alpha", "mid"}));
    EXPECT_EQ(map.Values(), (std::vector<int>{11, 20, 3}));
    EXPECT_EQ(map.Keys(), (Keys{"zeta", "alpha", "mid"}));
    EXPECT_EQ(map.Count(), 3u);
    EXPECT_EQ(map.Find("missing"), nullptr);
    EXPECT_EQ(map.GetValueOrDefault("missing", -1), -1);
    int value = 0;
    EXPECT_TRUE(map.TryGetValue("mid", value));
    EXPECT_EQ(value, 3);
}

TEST(OrderedMap, EraseThenReinsertGoesLast) {
    OrderedMap<std::string, int> map{{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}};
    EXPECT_TRUE(map.Remove("b"));
    EXPECT_FALSE(map.Remove("b"));
    EXPECT_EQ(KeysOf(map), (Keys{"a", "c", "d"}));
    map.Add("b", 22);
    EXPECT_EQ(KeysOf(map), (Keys{"a", "c", "d", "b"}));
    EXPECT_TRUE(map.Remove("a"));
    map["e"] = 5;
    map["a"] = 11;
    EXPECT_EQ(KeysOf(map), (Keys{"c", "d", "b", "e", "a"}));
    // Entries in front of b were removed since it was added, so its lookup must still lead to the
    // right entry.
    EXPECT_EQ(*map.Find("b"), 22);
    EXPECT_FALSE(map.ContainsKey("x"));
    map.Clear();
    EXPECT_TRUE(map.Empty());
    map["x"] = 1;
    EXPECT_EQ(KeysOf(map), (Keys{"x"}));
}

TEST(OrderedMap, EraseWhileIteratingKeepsTheRest) {
    OrderedMap<int, int> map;
    for (int i = 0; i < 10; ++i) {
        map[i] = i * i;
    }
    for (auto it = map.begin(); it != map.end();) {
        // Erase returns the iterator to go on from; advancing the erased one instead would be
        // invalid. The keys 0, 3, 6 and 9 go.
        it = it->first % 3 == 0 ? map.Erase(it) : std::next(it);
    }
    std::vector<int> keys;
    for (const auto& entry : map) {
        keys.push_back(entry.first);
    }
    EXPECT_EQ(keys, (std::vector<int>{1, 2, 4, 5, 7, 8}));
    EXPECT_FALSE(map.ContainsKey(3));
    EXPECT_EQ(*map.Find(8), 64);
}

TEST(OrderedMap, CopiesAreIndependent) {
    OrderedMap<std::string, int> original{{"a", 1}, {"b", 2}};
    OrderedMap<std::string, int> copy = original;
    // Changing, removing and adding through the copy would each show in the original if the two
    // shared storage.
    copy["a"] = 100;
    copy.Remove("b");
    copy["c"] = 3;
    EXPECT_EQ(*original.Find("a"), 1);
    EXPECT_EQ(KeysOf(original), (Keys{"a", "b"}));
    EXPECT_EQ(KeysOf(copy), (Keys{"a", "c"}));
    original = copy;
    copy.Clear();
    EXPECT_EQ(*original.Find("a"), 100);
    EXPECT_EQ(KeysOf(original), (Keys{"a", "c"}));
    OrderedMap<std::string, int> moved = std::move(original);
    // Removing by key after the move checks that lookup and order arrived together.
    moved.Remove("a");
    EXPECT_EQ(KeysOf(moved), (Keys{"c"}));
    EXPECT_EQ(moved, (OrderedMap<std::string, int>{{"c", 3}}));
    EXPECT_FALSE(moved == (OrderedMap<std::string, int>{{"c", 4}}));
}
