#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// Integer and text values under string keys, kept in one SQLite file in the user's data folder.
///
/// Durability: every Set, Delete and DeleteAll is its own transaction and has reached the file when it
/// returns; there is no save step. The file runs in write-ahead-log mode with `synchronous=NORMAL`:
/// a commit appends to the log before returning, so a process killed at any moment (SIGKILL included)
/// keeps every value whose call had returned -- the operating system holds what was written. The log
/// is synced to disk at checkpoints, not at every commit: a machine that loses power may lose the
/// last changes, never the file. That trade keeps a change at tens of microseconds instead of one disk
/// sync each (see bench/PreferencesBench.cpp).
///
/// Damage: a file that is not a database or fails SQLite's quick check is moved aside to
/// "<file>.corrupt" (then ".corrupt.1" ... if taken), with its write-ahead log beside it, and a fresh
/// file takes its place, with an error line. A file that cannot be opened at all (locked by another
/// process, a folder in its place, an unreadable disk) is left alone: the store then keeps its values
/// in memory for the run, with an error line. A database of another program (tables or columns other
/// than the store's own) is left exactly as found, the store then running in memory likewise.
///
/// Refused writes (a full disk, a file locked by another process): the change stays in memory and is
/// written again, with every other held-back change, at the next change and when the store closes.
/// One error line covers a whole spell of refusals, and one line says when changes get through again.
///
/// Reads are served from memory (a map filled at open), so Get costs no disk access.
/// Main thread only. One store per file: two stores on the same file do not see each other's changes.
class Preferences {
public:
    /// Opens the store in `file`, creating the file when missing. Never fails; see the class notes.
    explicit Preferences(std::filesystem::path file);
    /// A store that keeps its values in memory only, for tests and runs without a data folder.
    [[nodiscard]] static Preferences InMemory();

    ~Preferences();
    Preferences(Preferences&&) noexcept;
    Preferences& operator=(Preferences&&) noexcept;
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    /// The integer under `key`, or `defaultValue` when the key is absent or holds text.
    [[nodiscard]] int GetInt(std::string_view key, int defaultValue = 0) const;
    /// The text under `key`, or `defaultValue` when the key is absent or holds an integer.
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    /// True when `key` holds a value of either kind.
    [[nodiscard]] bool HasKey(std::string_view key) const;

    /// Each of these replaces whatever `key` held and writes it through to the file before returning.
    /// True when the change reached the file. False when it is kept in memory only: always for a
    /// memory-only store, and when the file refused it (it is tried again with the next change).
    bool SetInt(std::string_view key, int value);
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    /// True while changes reach the file; false for a memory-only store.
    [[nodiscard]] bool IsPersistent() const { return _db != nullptr; }
    /// The file given at construction (also after falling back to memory); empty for InMemory().
    [[nodiscard]] const std::filesystem::path& File() const { return _file; }

private:
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Db = std::unique_ptr<sqlite3, DbCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;
    using Value = std::variant<int, std::string>;

    enum class OpenResult { Opened, Corrupt, Unusable };

    Preferences() = default;
    void Open();
    OpenResult TryOpen(std::string& reason);
    int LoadValues(std::string& reason);
    int PrepareStatements(std::string& reason);
    bool MoveAsideCorruptFile(std::filesystem::path& movedTo);
    void CloseFile(bool leaveFileAsItIs);
    bool Step(sqlite3_stmt* statement, std::string& reason);
    /// Queues the change of `key` (none: deleted) and writes every queued change.
    bool Save(std::string_view key, std::optional<Value> value);
    /// Writes the queued changes, a held-back DeleteAll first; false at the first refusal.
    bool WriteUnsaved(std::string& reason);
    void ReportRefused(std::string_view key, std::string_view reason);

    std::filesystem::path _file;
    Db _db;
    Statement _upsert;
    Statement _delete;
    Statement _deleteAll;
    std::map<std::string, Value, std::less<>> _values;
    std::map<std::string, std::optional<Value>, std::less<>> _unsaved;  // refused, to be written
    bool _unsavedDeleteAll = false;
    bool _refusing = false;  // the last write was refused and said so
};

}  // namespace engine
