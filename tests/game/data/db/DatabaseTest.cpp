/*
 * Checks the list of records with integer ids that TableDatabase keeps: changes by index or by
 * record, the hooks they run, lookup by index and by id, and the choice of the next free id. The
 * first tests fill databases in memory; the later ones write JSON files into a temporary resources
 * folder and read them back through GetDatabase. Log lines are part of the expected behaviour, so
 * a capture is opened just before the calls whose lines are counted or searched.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "game/data/db/TableDatabase.h"

namespace game {
namespace {

using engine::LogLevel;
using Records = std::vector<std::shared_ptr<TableAsset>>;

// Makes a separate object at every call, so two records with one id are still different pointers.
// Inside RecordingDatabase the same name means a type inherited from the base, not this function.
std::shared_ptr<TableAsset> Record(int id) {
    return std::make_shared<TableAsset>(id);
}

/// Records every hook call, as ("add" or "remove", id).
class RecordingDatabase : public TableDatabase<TableAsset> {
public:
    std::vector<std::pair<std::string, int>> calls;

protected:
    // Both hooks read the id through the pointer, so the expected order of calls can be compared
    // as plain pairs. A null record must not get this far.
    void OnAddObject(const Record& t) override { calls.emplace_back("add", t->Id()); }
    void OnRemoveObject(const Record& t) override { calls.emplace_back("remove", t->Id()); }
};

TEST(BaseDatabaseAsset, NameIsTheIdWithAtLeastFourDigits) {
    // The sign is not counted among the four digits: -1 gives "-0001". INT_MIN has no positive
    // counterpart in an int, so a name built by negating the id would go wrong there.
    const std::pair<int, const char*> cases[] = {
        {7, "0007"}, {0, "0000"}, {12345, "12345"}, {-1, "-0001"}, {INT_MIN, "-2147483648"}};
    for (const auto& [id, name] : cases) {
        TableAsset record(id);
        EXPECT_EQ(record.Name(), name) << id;
        // The name follows from the id alone, so setting another one changes nothing.
        record.SetName("Other");
        EXPECT_EQ(record.Name(), name);
    }
    // A record made without an id has -1, the value that stands for "no id".
    EXPECT_EQ(TableAsset().Id(), -1);
}

TEST(BaseDatabase, GetOutsideTheListIsNone) {
    TableDatabase<TableAsset> database;
    EXPECT_EQ(database.Get(-1), nullptr);
    EXPECT_EQ(database.Get(0), nullptr);
    database.Add(Record(4));
    EXPECT_EQ(database.Get(0)->Id(), 4);
    // Count() is one past the last index, the nearest index that must already give none.
    EXPECT_EQ(database.Get(database.Count()), nullptr);
}

TEST(BaseDatabase, ChangesKeepOrderAndCallTheHooks) {
    RecordingDatabase database;
    // Kept in a variable because the same pointer is removed again after Replace has taken it out
    // of the list.
    auto one = Record(1);
    database.Add(one);
    database.Add(Record(2));
    // The ids in the list go from [1, 2] to [1, 3, 2] here, to [4, 3, 2] by the replacement and to
    // [4, 2] by RemoveAt(1).
    database.Insert(1, Record(3));
    database.Replace(0, Record(4));
    database.RemoveAt(1);
    database.Remove(one);  // no longer listed: the hook still runs
    ASSERT_EQ(database.Count(), 2);
    EXPECT_EQ(database.Get(0)->Id(), 4);
    EXPECT_EQ(database.Get(1)->Id(), 2);
    // Replace reports the old record as removed before it reports the new one as added. The last
    // pair comes from removing the record that was no longer listed.
    const std::vector<std::pair<std::string, int>> expected = {
        {"add", 1}, {"add", 2}, {"add", 3}, {"remove", 1}, {"add", 4}, {"remove", 3}, {"remove", 1}};
    EXPECT_EQ(database.calls, expected);
}

TEST(BaseDatabase, RemoveTakesTheSameRecordNotAnEqualOne) {
    TableDatabase<TableAsset> database;
    auto first = Record(5);
    auto second = Record(5);
    database.Add(first);
    database.Add(second);
    // The second of the two is removed on purpose: a comparison by id would match the first one
    // and leave the wrong pointer behind.
    database.Remove(second);
    ASSERT_EQ(database.Count(), 1);
    EXPECT_EQ(database.Get(0), first);
}

TEST(BaseDatabase, BadIndicesAndNullRecordsAreRefusedWithAnErrorLine) {
    RecordingDatabase database;
    database.Add(Record(1));
    // Opened after the valid Add, so the four lines counted below come from the four refused
    // calls.
    engine::LogCapture log;
    database.Insert(2, Record(2));
    database.RemoveAt(1);
    database.Replace(-1, Record(3));
    database.Add(nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
    EXPECT_EQ(database.Count(), 1);
    // The one call is the valid Add at the start. A refused change runs no hook, which is also
    // what keeps the null record away from the hooks.
    EXPECT_EQ(database.calls.size(), 1u);
}

TEST(BaseDatabase, GetByIdRebuildsItsCacheOnlyWhenTheCountChanges) {
    TableDatabase<TableAsset> database;
    database.Add(Record(1));
    database.Add(Record(2));
    // This lookup builds the cache for a count of 2, with the ids 1 and 2.
    auto oldFirst = database.GetById(1);
    ASSERT_NE(oldFirst, nullptr);
    EXPECT_EQ(database.GetById(3), nullptr);

    // The count is still 2 after a replacement, so lookups keep answering from the old cache: 7 is
    // not found, and 1 still gives the record that has left the list.
    database.Replace(0, Record(7));
    EXPECT_EQ(database.GetById(7), nullptr) << "same count: the cache is stale";
    EXPECT_EQ(database.GetById(1), oldFirst);

    // The count goes from 2 to 3, so the next lookup rebuilds the cache from the ids 7, 2 and 8.
    database.Add(Record(8));
    EXPECT_EQ(database.GetById(7)->Id(), 7);
    EXPECT_EQ(database.GetById(8)->Id(), 8);
    EXPECT_EQ(database.GetById(1), nullptr);
}

TEST(BaseDatabase, OfTwoRecordsWithOneIdTheFirstIsFound) {
    TableDatabase<TableAsset> database;
    auto first = Record(4);
    database.Add(first);
    database.Add(Record(4));
    engine::LogCapture log;
    EXPECT_EQ(database.GetById(4), first);
    // The repeated lookup must not report the duplicate again, since the line is written while the
    // cache is built and not at each lookup.
    EXPECT_EQ(database.GetById(4), first);
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "the cache is built once for an unchanged count";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "two records have the id 4"));
}

TEST(BaseDatabase, NextIdIsOneAboveTheLargestAndAtLeastOne) {
    // The result never falls below 1: the largest id -5 would give -4, but 1 is returned, as it is
    // for an empty list.
    const std::pair<std::vector<int>, int> cases[] = {{{}, 1}, {{3, 9, 4}, 10}, {{-5, 0}, 1}, {{-5}, 1}};
    for (const auto& [ids, next] : cases) {
        TableDatabase<TableAsset> database;
        for (int id : ids) {
            database.Add(Record(id));
        }
        EXPECT_EQ(database.GetNextId(), next);
    }
    // No id above the largest 32-bit one: the smallest positive id not in use, never the "no id" -1.
    const std::pair<std::vector<int>, int> full[] = {{{INT_MAX}, 1}, {{1, 2, 2, INT_MAX, 4, -3}, 3}};
    // Adding one to INT_MAX would overflow, so the search starts again from 1. In the second case
    // 1 and 2 are taken, the repeated 2 and the negative -3 make no difference, and 3 is the first
    // gap.
    for (const auto& [ids, next] : full) {
        TableDatabase<TableAsset> database;
        for (int id : ids) {
            database.Add(Record(id));
        }
        engine::LogCapture log;
        EXPECT_EQ(database.GetNextId(), next);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "no id is free above 2147483647"));
    }
}

/// Database files in a resources folder of their own.
class DatabaseFiles : public ::testing::Test {
protected:
    // The comma expression empties and creates the folder before Resources is constructed on it,
    // which the constructor body would be too late for. The process id keeps test processes
    // running side by side out of each other's folder.
    DatabaseFiles()
        : root(std::filesystem::temp_directory_path() / ("db-test-" + std::to_string(::getpid()))),
          resources((std::filesystem::remove_all(root), std::filesystem::create_directories(root), root),
                    queue) {
        RegisterDbAssetKinds(resources);
    }
    ~DatabaseFiles() override { std::filesystem::remove_all(root); }

    // Makes the parent folders first, since a file stream does not create them. The stream is a
    // temporary that closes at the end of its statement, so the text is complete on disk when the
    // test reads it.
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }

    // The declaration order matters: members are constructed in this order, and resources is built
    // from both root and queue.
    std::filesystem::path root;
    engine::MainThreadQueue queue;
    engine::Resources resources;
};

TEST_F(DatabaseFiles, GetDatabaseDropsResourcesFromThePathAndAssetFromTheName) {
    // The file lies under Assets/Data while the test asks for Assets/Resources/Data/. The third
    // entry has no id and is still kept, with -1.
    Write("Assets/Data/Items.asset", R"({"objects": [{"id": 3}, {"id": 9}, {}]})");
    engine::LogCapture log;
    auto database = TableDatabase<TableAsset>::GetDatabase<TableDatabase<TableAsset>>(
        resources, "Assets/Resources/Data/", "Items.asset");
    ASSERT_NE(database, nullptr);
    ASSERT_EQ(database->Count(), 3);
    EXPECT_EQ(database->Get(0)->Id(), 3);
    EXPECT_EQ(database->Get(2)->Id(), -1);
    EXPECT_EQ(database->GetById(9), database->Get(1));
    EXPECT_EQ(database->GetNextId(), 10);
    EXPECT_TRUE(log.Contains(LogLevel::Info,
                             "Loading Database at path (Assets/Resources/Data/) with name Items.asset"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "All GOOD!"));
}

TEST_F(DatabaseFiles, AMissingBadOrEscapingDatabaseIsNone) {
    Write("Data/Broken.asset", "{\"objects\": [");
    Write("Data/NotList.asset", R"({"objects": {"id": 1}})");
    // One bad id refuses the whole file, although the first record is well formed.
    Write("Data/BadId.asset", R"({"objects": [{"id": 1}, {"id": "2"}]})");
    // 3000000000 is above 2147483647, the largest id an int can hold.
    Write("Data/Huge.asset", R"({"objects": [{"id": 3000000000}]})");
    Write("Empty.asset", R"({})");
    const std::pair<const char*, const char*> cases[] = {{"Data/", "Missing"}, {"Data/", "Broken.asset"},
                                                         {"Data/", "NotList"}, {"Data/", "BadId"},
                                                         {"Data/", "Huge"},    {"../", "Empty"}};
    for (const auto& [path, name] : cases) {
        engine::LogCapture log;
        EXPECT_EQ(TableDatabase<TableAsset>::GetDatabase<TableDatabase<TableAsset>>(resources, path, name),
                  nullptr)
            << path << name;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "No Database found")) << path << name;
        EXPECT_FALSE(log.Contains(LogLevel::Info, "All GOOD!"));
    }
    // The file refused through "../" loads by its plain path, and an object without an "objects"
    // list counts as an empty database, not as a bad one.
    auto empty = TableDatabase<TableAsset>::GetDatabase<TableDatabase<TableAsset>>(resources, "", "Empty");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->Count(), 0);
}

TEST_F(DatabaseFiles, GetDatabaseWithoutResourcesUsesTheWorlds) {
    Write("Items.asset", R"({"objects": [{"id": 2}]})");
    {
        // No World exists in this block, so there are no resources to fall back on, and the result
        // is none with an error line instead of a crash.
        engine::LogCapture log;
        EXPECT_EQ(TableDatabase<TableAsset>::GetDatabase<TableDatabase<TableAsset>>("", "Items"), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "No Database found"));
    }
    engine::World world;
    // The call below is not given the world, so it has to find these services by itself.
    world.GetServices().resources = &resources;
    auto database =
        TableDatabase<TableAsset>::GetDatabase<TableDatabase<TableAsset>>("Resources/", "Items.asset");
    ASSERT_NE(database, nullptr);
    EXPECT_EQ(database->Get(0)->Id(), 2);
}

}  // namespace
}  // namespace game
