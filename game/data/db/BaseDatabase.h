#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "game/data/db/BaseDatabaseAsset.h"
#include "game/data/db/DatabaseFile.h"
#include "game/flow/Logger.h"

namespace game {

/// A data asset holding an ordered list of records of kind `T`, found by position or by id.
/// Records are shared between the list, the id cache and callers: a record taken out of the list stays
/// valid for whoever still holds it. Main thread only.
template <class T>
    requires std::derived_from<T, BaseDatabaseAsset>
class BaseDatabase : public engine::Asset {
public:
    using RecordType = T;
    using Record = std::shared_ptr<T>;

    [[nodiscard]] std::vector<Record>& Objects() { return objects; }
    [[nodiscard]] const std::vector<Record>& Objects() const { return objects; }
    [[nodiscard]] int Count() const { return static_cast<int>(objects.size()); }

    /// Appends `t`; a null record is refused with an error line. Ids are not checked for duplicates.
    void Add(Record t) {
        if (!t) {
            Logger::LogError("BaseDatabase.Add: the record is null");
            return;
        }
        objects.push_back(t);
        OnAddObject(t);
    }
    /// Inserts `t` before position `index` (0..Count); anything else is refused with an error line.
    void Insert(int index, Record t) {
        if (!t || index < 0 || index > Count()) {
            Logger::LogError("BaseDatabase.Insert: no record or index " + std::to_string(index) +
                             " outside 0.." + std::to_string(Count()));
            return;
        }
        objects.insert(objects.begin() + index, t);
        OnAddObject(t);
    }
    /// Removes the first occurrence of `t` (the same record, not an equal one); the remove hook runs
    /// whether or not it was listed.
    void Remove(const Record& t) {
        for (auto it = objects.begin(); it != objects.end(); ++it) {
            if (*it == t) {
                objects.erase(it);
                break;
            }
        }
        OnRemoveObject(t);
    }
    /// Removes the record at `index`; an index outside the list is refused with an error line.
    void RemoveAt(int index) {
        if (index < 0 || index >= Count()) {
            Logger::LogError("BaseDatabase.RemoveAt: index " + std::to_string(index) + " outside the " +
                             std::to_string(Count()) + " records");
            return;
        }
        Record removed = objects[static_cast<std::size_t>(index)];
        objects.erase(objects.begin() + index);
        OnRemoveObject(removed);
    }
    /// Puts `t` in place of the record at `index`. The id cache is not rebuilt by this (see `GetById`).
    void Replace(int index, Record t) {
        if (!t || index < 0 || index >= Count()) {
            Logger::LogError("BaseDatabase.Replace: no record or index " + std::to_string(index) +
                             " outside the " + std::to_string(Count()) + " records");
            return;
        }
        Record old = std::exchange(objects[static_cast<std::size_t>(index)], t);
        OnRemoveObject(old);
        OnAddObject(t);
    }

    /// The record at `index`, or null outside 0..Count-1.
    [[nodiscard]] Record Get(int index) const {
        return index >= 0 && index < Count() ? objects[static_cast<std::size_t>(index)] : nullptr;
    }
    /// The record with id `id`, or null. The id cache is rebuilt only when `Count` differs from the
    /// count it was built from, so a `Replace` or an id change that keeps the count leaves it stale. Of
    /// records sharing an id only the first is found (reported once, at the rebuild: the cache then
    /// holds fewer entries than records, which does not make it rebuild again).
    [[nodiscard]] Record GetById(std::int32_t id) {
        if (_cachedCount != objects.size()) {
            _cachedCount = objects.size();
            cacheDictionary.clear();
            for (const auto& record : objects) {
                if (!cacheDictionary.emplace(record->Id(), record).second) {
                    Logger::LogError("BaseDatabase.GetById: two records have the id " +
                                     std::to_string(record->Id()) + "; the first is the one found");
                }
            }
        }
        const auto found = cacheDictionary.find(id);
        return found == cacheDictionary.end() ? nullptr : found->second;
    }
    /// One more than the largest id, and at least 1 (1 for an empty database). When the largest id is
    /// already the largest 32-bit number, the smallest positive id not in use, with a warning.
    [[nodiscard]] std::int32_t GetNextId() const {
        std::int64_t largest = 0;
        for (const auto& record : objects) {
            largest = std::max<std::int64_t>(largest, record->Id());
        }
        if (largest < std::numeric_limits<std::int32_t>::max()) {
            return static_cast<std::int32_t>(largest + 1);
        }
        std::vector<std::int32_t> used;
        used.reserve(objects.size());
        for (const auto& record : objects) {
            used.push_back(record->Id());
        }
        std::sort(used.begin(), used.end());
        std::int32_t free = 1;
        for (const std::int32_t id : used) {
            if (id == free) {
                ++free;
            } else if (id > free) {
                break;
            }
        }
        Logger::LogWarning("BaseDatabase.GetNextId: no id is free above {}; handing out {}", largest, free);
        return free;
    }

    /// Loads the database asset of kind `TDatabase` named `dbName` in folder `dbPath` from `resources`;
    /// "Resources/" is dropped from the path and ".asset" from the name ("Assets/Resources/Data/" and
    /// "Items.asset" load "Assets/Data/Items"). Null, after "No Database found", when there is none.
    /// `TDatabase` must have been registered with `RegisterDatabaseKind`.
    template <class TDatabase = BaseDatabase>
        requires std::derived_from<TDatabase, BaseDatabase>
    [[nodiscard]] static std::shared_ptr<TDatabase> GetDatabase(engine::Resources& resources,
                                                                std::string dbPath, std::string dbName) {
        Logger::Log("Loading Database at path (" + dbPath + ") with name " + dbName);
        EraseAll(dbPath, "Resources/");
        EraseAll(dbName, ".asset");
        auto database = resources.Load<TDatabase>(dbPath + dbName);
        if (!database) {
            Logger::LogError("No Database found");
            return nullptr;
        }
        Logger::Log("All GOOD!");
        return database;
    }
    /// As above, from the live world's resources.
    template <class TDatabase = BaseDatabase>
        requires std::derived_from<TDatabase, BaseDatabase>
    [[nodiscard]] static std::shared_ptr<TDatabase> GetDatabase(std::string dbPath, std::string dbName) {
        auto* world = engine::World::Current();
        auto* resources = world ? world->GetServices().resources : nullptr;
        if (resources == nullptr) {
            Logger::LogError("Loading Database at path (" + dbPath + ") with name " + dbName +
                             ": no resources to load from");
            Logger::LogError("No Database found");
            return nullptr;
        }
        return GetDatabase<TDatabase>(*resources, std::move(dbPath), std::move(dbName));
    }

protected:
    virtual void OnAddObject(const Record& /*t*/) {}
    virtual void OnRemoveObject(const Record& /*t*/) {}

    std::vector<Record> objects;
    std::unordered_map<std::int32_t, Record> cacheDictionary;

private:
    /// The record count the id cache was built from.
    std::size_t _cachedCount = 0;

protected:
private:
    static void EraseAll(std::string& text, std::string_view part) {
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at)) {
            text.erase(at, part.size());
        }
    }
};

/// Teaches `resources` to load databases of kind `TDatabase` from ".asset" JSON files (DatabaseFile).
/// A file with a record its kind refuses loads as none, after an error line.
template <class TDatabase>
    requires std::derived_from<TDatabase, BaseDatabase<typename TDatabase::RecordType>> &&
        std::is_default_constructible_v<TDatabase>
void RegisterDatabaseKind(engine::Resources& resources) {
    resources.RegisterKind<TDatabase>(
        {DatabaseFile::kExtension}, [](const std::filesystem::path& file) -> std::shared_ptr<engine::Asset> {
            auto objects = DatabaseFile::ReadObjects(file);
            if (!objects) {
                return nullptr;
            }
            auto database = std::make_shared<TDatabase>();
            std::size_t index = 0;
            for (const auto& fields : *objects) {
                auto record = std::make_shared<typename TDatabase::RecordType>();
                std::string error;
                if (!record->ReadFields(fields, error)) {
                    DatabaseFile::ReportBadRecord(file, index, error);
                    return nullptr;
                }
                // Loading fills the stored list; the add hooks are for changes made afterwards.
                database->Objects().push_back(std::move(record));
                ++index;
            }
            return database;
        });
}

}  // namespace game
