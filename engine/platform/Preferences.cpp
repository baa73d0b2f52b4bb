/*
 * Keeps preferences in a map in memory that answers every read, and carries changes over to an
 * SQLite file. Opening checks the file for damage, a newer layout and foreign content before
 * setting anything up in it, then loads the values and prepares the statements for writing. A
 * setter changes the map first, then queues the change in `_unsaved` and tries to drain the whole
 * queue, so a change the file refused goes out with a later one or in the destructor. When `_db`
 * is empty the map still works, but setters return false.
 */
#include "engine/platform/Preferences.h"

#include <sqlite3.h>

#include <array>
#include <climits>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Long enough to ride out a checkpoint by a second copy of the game, short enough not to hang start-up.
constexpr int kBusyTimeoutMs = 2000;
// Ten names are tried, `.corrupt`, then `.corrupt.1` to `.corrupt.9`; when all are taken the
// damaged file stays where it is.
constexpr int kMaxCorruptCopies = 10;

// `value` has no declared type, so SQLite keeps an integer as an integer and a text as a text.
// `LoadValues` depends on that to tell them apart; a TEXT column would give back 5 as "5".
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, value FROM preferences";
constexpr const char* kUpsert =
    "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kDeleteOne = "DELETE FROM preferences WHERE key = ?1";
constexpr const char* kDeleteEvery = "DELETE FROM preferences";

// Extended result codes carry the primary code in their low eight bits: 267 & 0xff is 11,
// SQLITE_CORRUPT.
bool IsDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// The connection's message describes its latest failed call, so take it before making another call
// on `db`. A failed open can leave no connection at all, and then the code alone has to supply the
// text.
std::string ErrorText(sqlite3* db, int code) {
    return db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
}

// SQLITE_STATIC means SQLite keeps the pointer and copies nothing: `text` must stay alive and
// unchanged until the statement has run and its bindings are cleared. The length is passed as an
// int, so a longer text is refused rather than narrowed.
bool BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    if (text.size() > static_cast<std::size_t>(INT_MAX)) {
        return false;
    }
    // An empty view may carry a null pointer, which SQLite would store as NULL instead of "".
    const char* data = text.data() != nullptr ? text.data() : "";
    return sqlite3_bind_text(statement, index, data, static_cast<int>(text.size()), SQLITE_STATIC) ==
           SQLITE_OK;
}

/// SQLite's reasons may span lines (an integrity report lists one problem a line): one log line each.
std::string OneLine(std::string_view text) {
    std::string line;
    // Control characters other than newline and tab are dropped, so "a\nb\r" becomes "a; b". The
    // unsigned cast keeps UTF-8 bytes from 0x80 up, which are negative where char is signed.
    for (const char letter : text) {
        if (letter == '\n') {
            line += "; ";
        } else if (static_cast<unsigned char>(letter) >= 0x20 || letter == '\t') {
            line += letter;
        }
    }
    return line;
}

/// SQLITE_OK when the database is empty or holds our table alone, with its two columns; otherwise
/// SQLITE_CANTOPEN with `reason` set (or the error met while reading the schema).
int CheckOwnSchema(sqlite3* db, std::string& reason) {
    sqlite3_stmt* raw = nullptr;
    // Schema entries and the columns of `preferences` come back in one list, the latter tagged
    // 'column'. Without such a table the second half yields no rows, which is how an empty
    // database ends with `columns` at 0.
    int code = sqlite3_prepare_v2(db,
                                  "SELECT type, name FROM sqlite_schema UNION ALL SELECT 'column', name FROM "
                                  "pragma_table_info('preferences')",
                                  -1, &raw, nullptr);
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
    bool foreign = false;
    int columns = 0;
    // A failed prepare skips the loop and a failed step leaves it; both then reach the SQLITE_DONE
    // test below with their code intact.
    while (code == SQLITE_OK || code == SQLITE_ROW) {
        code = sqlite3_step(raw);
        if (code != SQLITE_ROW) {
            break;
        }
        const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        const auto* nameText = reinterpret_cast<const char*>(sqlite3_column_text(raw, 1));
        const std::string_view type = typeText != nullptr ? typeText : "";
        const std::string_view name = nameText != nullptr ? nameText : "";
        if (type == "column") {
            ++columns;
            foreign = foreign || (name != "key" && name != "value");
        } else {
            foreign = foreign || type != "table" || name != "preferences";
        }
    }
    if (code != SQLITE_DONE) {
        reason = ErrorText(db, code);
        return code;
    }
    // Column names are unique within a table, so two columns that both passed the name test are
    // exactly `key` and `value`. An index, view or trigger also counts as foreign.
    if (foreign || (columns != 0 && columns != 2)) {
        reason = "it is an SQLite database of another program, left as it is";
        return SQLITE_CANTOPEN;
    }
    return SQLITE_OK;
}

// The suffix goes after the whole name, extension included, because SQLite names its companion
// files that way: `p.db` has `p.db-wal`.
std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    auto text = file.string();
    text += suffix;
    return text;
}

// Looks at the entry itself rather than a link's target, so a dangling symlink still counts as a
// name in use and is not replaced by a rename.
bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

/// SQLite's user_version of the open file; 0 for a new file or one written before the stamp.
int ReadSchemaVersion(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    int version = 0;
    if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        version = sqlite3_column_int(statement, 0);
    }
    sqlite3_finalize(statement);
    return version;
}

}  // namespace

// This call accepts a connection with live statements and puts off the real closing until the last
// one is finalized, so the order in which the members are destroyed does not matter.
void Preferences::DbCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void Preferences::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

Preferences::Preferences(std::filesystem::path file) : _file(std::move(file)) {
    Open();
}

Preferences Preferences::InMemory() {
    return Preferences();
}

Preferences::~Preferences() {
    // A moved-from object has no `_db` and skips this, so the held changes are written by their
    // new owner alone.
    if (_db && (!_unsaved.empty() || _unsavedDeleteAll)) {
        // The last chance for changes a refusing file held back.
        std::string reason;
        if (!WriteUnsaved(reason)) {
            // A waiting delete-all counts as one change: with two keys queued behind it the line
            // says 3.
            Log::Error("Preferences file \"{}\" still refuses changes ({}); {} of them are lost",
                       Printable(_file.string()), OneLine(reason),
                       _unsaved.size() + (_unsavedDeleteAll ? 1u : 0u));
        }
    }
}
Preferences::Preferences(Preferences&&) noexcept = default;
Preferences& Preferences::operator=(Preferences&&) noexcept = default;

// Tries the file at most twice. Damage on the first try moves it aside and leads to a second;
// whatever that returns falls through to the checks below, where renewed damage is treated like
// any other unusable file.
void Preferences::Open() {
    std::string reason;
    auto result = TryOpen(reason);
    if (result == OpenResult::Corrupt) {
        // The connection is closed before the rename, and without a checkpoint, which would write
        // the log into the damaged file.
        CloseFile(true);
        _values.clear();
        std::filesystem::path movedTo;
        if (!MoveAsideCorruptFile(movedTo)) {
            Log::Error(
                "Preferences file \"{}\" is damaged ({}) and could not be moved aside; "
                "values are kept in memory for this run only",
                _file.string(), OneLine(reason));
            return;
        }
        Log::Error("Preferences file \"{}\" is damaged ({}); moved it to \"{}\" and started a new one",
                   _file.string(), OneLine(reason), movedTo.string());
        result = TryOpen(reason);
    }
    if (result == OpenResult::Newer) {
        // `_values` is not cleared here: what `TryOpen` could read from the newer layout still
        // serves reads. Closing the connection is what keeps later changes out of the file.
        CloseFile(true);
        Log::Warning(
            "Preferences file \"{}\" was written by a newer version of the game ({}); it is left as it is "
            "and changes are kept for this run only",
            _file.string(), reason);
        return;
    }
    if (result != OpenResult::Opened) {
        CloseFile(true);
        // Loading may have stopped partway, and a partial set of values is not kept.
        _values.clear();
        Log::Error(
            "Cannot open the preferences file \"{}\" ({}); values are kept in memory for this run only",
            _file.string(), OneLine(reason));
    }
}

Preferences::OpenResult Preferences::TryOpen(std::string& reason) {
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(_file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually hands out a connection even when opening fails. Taking ownership before the
    // test gets it closed, and `ErrorText` can still read its message.
    _db.reset(raw);
    if (code != SQLITE_OK) {
        reason = ErrorText(raw, code);
        return IsDamage(code) ? OpenResult::Corrupt : OpenResult::Unusable;
    }
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);

    // The check comes before anything that writes, so that a damaged file is moved aside as it was found.
    sqlite3_stmt* check = nullptr;
    code = sqlite3_prepare_v2(raw, "PRAGMA quick_check", -1, &check, nullptr);
    Statement checkOwner(check);
    if (code == SQLITE_OK) {
        code = sqlite3_step(check);
    }
    if (code != SQLITE_ROW) {
        reason = ErrorText(raw, code);
        return IsDamage(code) ? OpenResult::Corrupt : OpenResult::Unusable;
    }
    // A sound database gives the single row "ok". Otherwise the first row describes a problem, and
    // one is enough to decide.
    const auto* verdictText = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    std::string verdict = verdictText != nullptr ? verdictText : "no verdict";
    if (verdict != "ok") {
        reason = OneLine(verdict);
        return OpenResult::Corrupt;
    }
    // The check has not been stepped to its end, so it still holds a read transaction, and SQLite
    // refuses to switch to WAL while one is open.
    checkOwner.reset();

    // Read before anything writes: a newer version's file must stay exactly as it is.
    const int version = ReadSchemaVersion(raw);
    if (version > kSchemaVersion) {
        reason = fmt::format("layout version {}, this version knows {}", version, kSchemaVersion);
        std::string ignored;
        (void)LoadValues(ignored);  // its values, where the layout still reads as ours
        return OpenResult::Newer;
    }

    // A database of someone else's is left exactly as it was found: nothing below may touch it
    // (the journal mode is written into the file).
    code = CheckOwnSchema(raw, reason);
    if (code != SQLITE_OK) {
        return IsDamage(code) ? OpenResult::Corrupt : OpenResult::Unusable;
    }

    const std::string stamp = fmt::format("PRAGMA user_version={}", kSchemaVersion);
    for (const char* setup :
         {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", kCreateTable, stamp.c_str()}) {
        code = sqlite3_exec(raw, setup, nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) {
            reason = ErrorText(raw, code);
            return IsDamage(code) ? OpenResult::Corrupt : OpenResult::Unusable;
        }
    }
    code = LoadValues(reason);
    if (code != SQLITE_OK) {
        return IsDamage(code) ? OpenResult::Corrupt : OpenResult::Unusable;
    }
    // Preparing needs the table to exist, so this cannot move ahead of the setup loop.
    code = PrepareStatements(reason);
    if (code != SQLITE_OK) {
        return IsDamage(code) ? OpenResult::Corrupt : OpenResult::Unusable;
    }
    return OpenResult::Opened;
}

int Preferences::LoadValues(std::string& reason) {
    sqlite3_stmt* select = nullptr;
    int code = sqlite3_prepare_v2(_db.get(), kSelectAll, -1, &select, nullptr);
    Statement owner(select);
    while (code == SQLITE_OK || code == SQLITE_ROW) {
        code = sqlite3_step(select);
        if (code != SQLITE_ROW) {
            break;
        }
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        if (keyText == nullptr) {
            continue;
        }
        // The length comes from SQLite rather than a search for the terminator, so a key with a
        // zero byte inside is kept whole. It is asked for after the text, since fetching the text
        // may convert the value and change its size.
        std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
        int type = sqlite3_column_type(select, 1);
        if (type == SQLITE_INTEGER) {
            auto number = sqlite3_column_int64(select, 1);
            // 2147483647 is loaded; 3000000000 falls through to the warning and is left out of the
            // map, though its row stays in the file. `key` is moved from only on the paths that
            // continue, so the warning can still print it.
            if (number >= INT_MIN && number <= INT_MAX) {
                _values.insert_or_assign(std::move(key), static_cast<int>(number));
                continue;
            }
        } else if (type == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
            _values.insert_or_assign(
                std::move(key), std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(select, 1))));
            continue;
        }
        Log::Warning(
            "Preferences file \"{}\": ignored the value of \"{}\", which is neither a 32-bit integer "
            "nor a text",
            _file.string(), key);
    }
    if (code != SQLITE_DONE) {
        reason = ErrorText(_db.get(), code);
        return code;
    }
    return SQLITE_OK;
}

int Preferences::PrepareStatements(std::string& reason) {
    std::array<std::pair<Statement*, const char*>, 3> statements{
        {{&_upsert, kUpsert}, {&_delete, kDeleteOne}, {&_deleteAll, kDeleteEvery}}};
    for (auto& [statement, sql] : statements) {
        sqlite3_stmt* prepared = nullptr;
        // The persistent flag tells SQLite that these statements are kept and reused for as long
        // as the file is open.
        int code = sqlite3_prepare_v3(_db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
        statement->reset(prepared);
        if (code != SQLITE_OK) {
            reason = ErrorText(_db.get(), code);
            return code;
        }
    }
    return SQLITE_OK;
}

bool Preferences::MoveAsideCorruptFile(std::filesystem::path& movedTo) {
    for (int copy = 0; copy < kMaxCorruptCopies; ++copy) {
        auto candidate = WithSuffix(_file, copy == 0 ? ".corrupt" : ".corrupt." + std::to_string(copy));
        // A log left under the candidate's name also rules it out, because SQLite would take it
        // for the log of the database moved there.
        if (Exists(candidate) || Exists(WithSuffix(candidate, "-wal"))) {
            continue;
        }
        std::error_code error;
        std::filesystem::rename(_file, candidate, error);
        if (error) {
            return false;
        }
        // A log left beside a new file would be replayed into it, so it travels with the damaged one.
        for (std::string_view companion : {"-wal", "-journal"}) {
            if (Exists(WithSuffix(_file, companion))) {
                std::filesystem::rename(WithSuffix(_file, companion), WithSuffix(candidate, companion),
                                        error);
                // By now the main file has moved, but false still makes `Open` stay in memory, so
                // no new database starts beside the old log.
                if (error) {
                    return false;
                }
            }
        }
        std::filesystem::remove(WithSuffix(_file, "-shm"), error);  // an index SQLite rebuilds, no data
        movedTo = candidate;
        return true;
    }
    return false;
}

void Preferences::CloseFile(bool leaveFileAsItIs) {
    _upsert.reset();
    _delete.reset();
    _deleteAll.reset();
    // Closing the last connection to a WAL database normally copies the log into the main file and
    // deletes it. The setting prevents that and has to be made while the connection is still open.
    if (_db && leaveFileAsItIs) {
        sqlite3_db_config(_db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    _db.reset();
}

bool Preferences::Step(sqlite3_stmt* statement, std::string& reason) {
    int code = sqlite3_step(statement);
    if (code != SQLITE_DONE) {
        reason = ErrorText(_db.get(), code);
    }
    // A reset makes the statement ready for its next run but keeps its bindings. Clearing them
    // drops the pointers `BindText` lent, which may dangle once the caller's text is gone.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return code == SQLITE_DONE;
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    auto found = _values.find(key);
    if (found == _values.end()) {
        return defaultValue;
    }
    // There is no conversion between types: after `SetString("volume", "5")`, `GetInt("volume",
    // 7)` returns 7 although `HasKey` is true.
    const int* number = std::get_if<int>(&found->second);
    return number != nullptr ? *number : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    auto found = _values.find(key);
    if (found == _values.end()) {
        return std::string(defaultValue);
    }
    const std::string* text = std::get_if<std::string>(&found->second);
    return text != nullptr ? *text : std::string(defaultValue);
}

bool Preferences::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

bool Preferences::SetInt(std::string_view key, int value) {
    // The map changes whatever the file does, so a false result means "not in the file yet", while
    // reads already return the new value.
    _values.insert_or_assign(std::string(key), value);
    return Save(key, Value(value));
}

bool Preferences::SetString(std::string_view key, std::string_view value) {
    _values.insert_or_assign(std::string(key), std::string(value));
    return Save(key, Value(std::string(value)));
}

bool Preferences::DeleteKey(std::string_view key) {
    auto found = _values.find(key);
    if (found != _values.end()) {
        _values.erase(found);
    }
    // The deletion goes to the file even when the map lacks the key, since a row `LoadValues`
    // ignored may still be there.
    return Save(key, std::nullopt);
}

bool Preferences::DeleteAll() {
    _values.clear();
    if (!_db) {
        return false;
    }
    // Whatever waited to be written is covered by the deletion.
    _unsaved.clear();
    // The flag stays set until the deletion gets through, and `WriteUnsaved` runs it before the
    // queued keys. If it is refused and `SetInt("a", 1)` follows, the file is emptied first and
    // then receives `a`.
    _unsavedDeleteAll = true;
    std::string reason;
    if (!WriteUnsaved(reason)) {
        ReportRefused("every key", reason);
        return false;
    }
    return true;
}

bool Preferences::Save(std::string_view key, std::optional<Value> value) {
    if (!_db) {
        return false;
    }
    if (key.size() > static_cast<std::size_t>(INT_MAX) ||
        (value && std::holds_alternative<std::string>(*value) &&
         std::get<std::string>(*value).size() > static_cast<std::size_t>(INT_MAX))) {
        // No later attempt could succeed: said every time, never queued.
        Log::Error(
            "Cannot save preference \"{}\" in \"{}\" (the key or the text is too long); the value is "
            "kept for this run only",
            Printable(key), Printable(_file.string()));
        return false;
    }
    // The queue has one entry per key and the latest change wins: if 3 is refused and 5 is set
    // next, only 5 is written. An entry without a value stands for a deletion.
    _unsaved.insert_or_assign(std::string(key), std::move(value));
    std::string reason;
    if (!WriteUnsaved(reason)) {
        ReportRefused(key, reason);
        return false;
    }
    return true;
}

// Stops at the first refusal. Entries already written have left the queue, so the next attempt
// resumes with the refused one. With one entry per key, the order among them has no effect on the
// result.
bool Preferences::WriteUnsaved(std::string& reason) {
    if (_unsavedDeleteAll) {
        if (!Step(_deleteAll.get(), reason)) {
            return false;
        }
        _unsavedDeleteAll = false;
    }
    const std::size_t held = _unsaved.size();
    while (!_unsaved.empty()) {
        auto entry = _unsaved.begin();
        const std::string& key = entry->first;
        bool written = false;
        if (!entry->second) {
            written = BindText(_delete.get(), 1, key) && Step(_delete.get(), reason);
        } else if (const int* number = std::get_if<int>(&*entry->second)) {
            written = BindText(_upsert.get(), 1, key) &&
                      sqlite3_bind_int(_upsert.get(), 2, *number) == SQLITE_OK && Step(_upsert.get(), reason);
        } else {
            written = BindText(_upsert.get(), 1, key) &&
                      BindText(_upsert.get(), 2, std::get<std::string>(*entry->second)) &&
                      Step(_upsert.get(), reason);
        }
        if (!written) {
            // When the second bind fails, `Step` never runs to clear the first, so the pointers
            // into the entry are dropped here.
            sqlite3_clear_bindings(_upsert.get());
            sqlite3_clear_bindings(_delete.get());
            return false;
        }
        // The bindings point into this entry's key and text, so it may go only after the statement
        // has run.
        _unsaved.erase(entry);
    }
    // Reached only with the queue empty. `held` was counted before the loop and includes the
    // change that got through: two refused and one new give 3.
    if (_refusing) {
        _refusing = false;
        Log::Info("Preferences file \"{}\" takes changes again; the {} held back are saved",
                  Printable(_file.string()), held);
    }
    return true;
}

void Preferences::ReportRefused(std::string_view key, std::string_view reason) {
    // A full disk refuses every write: one line for the whole spell, not one per change.
    if (_refusing) {
        return;
    }
    // `WriteUnsaved` lowers the flag once everything is written, so a later spell of refusals is
    // logged anew.
    _refusing = true;
    Log::Error(
        "Cannot save preference \"{}\" in \"{}\" ({}); changes are kept in memory and written "
        "with the next change that gets through",
        Printable(key), Printable(_file.string()), OneLine(reason));
}

}  // namespace engine
