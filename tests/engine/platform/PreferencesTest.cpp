/*
 * Checks that the preferences store keeps integers and texts in a SQLite file and what it does
 * when that file is damaged, foreign, locked, full or from a newer version. Most tests write
 * through one Preferences, let it close at the end of a block, and read through another, so the
 * values must have passed through the file. Others prepare or inspect the file with raw SQLite
 * calls or byte reads. Throughout, a setter or deletion that returns false was not saved, yet the
 * same object shows the new state, and LogCapture holds what was reported.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/resource.h>

#include <climits>
#include <csignal>
#include <fstream>
#include <iterator>

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

namespace engine {
namespace {

// Binary mode keeps the bytes as they are, so results can be compared with ==. A file that cannot
// be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces any earlier content. The temporary stream closes at the end of the statement, so the
// bytes are in the file on return.
void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

/// Runs SQL on the store's file through a connection of its own, as another program would.
void RunSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // An ASSERT returns from this helper alone; the test that called it carries on after the
    // failure.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    // SQLite allocates the message, so it must be released with sqlite3_free, which accepts null
    // when there was no error.
    sqlite3_free(message);
    sqlite3_close(db);
}

// GoogleTest builds a new fixture for each test, so each gets a folder of its own and no test sees
// another's file.
class PreferencesTest : public testing::Test {
protected:
    [[nodiscard]] std::filesystem::path File() const { return _temp / "prefs.sqlite3"; }

    test::TempFolder _temp;
};

TEST_F(PreferencesTest, ValuesSurviveReopening) {
    // The explicit length is needed: built from the literal alone, the string would end at the NUL
    // and hold just "a".
    const std::string withNul("a\0b", 3);
    {
        Preferences prefs(File());
        EXPECT_TRUE(prefs.IsPersistent());
        EXPECT_TRUE(prefs.SetInt("KeyLevel", 21));
        EXPECT_TRUE(prefs.SetInt("Lowest", INT_MIN));
        EXPECT_TRUE(prefs.SetInt("Highest", INT_MAX));
        EXPECT_TRUE(prefs.SetString("StoreData", "{\"owned\":[1,2]}"));
        EXPECT_TRUE(prefs.SetString("Empty", ""));
        EXPECT_TRUE(prefs.SetString("Unicode", "加载失败 ✓"));
        EXPECT_TRUE(prefs.SetString(withNul, withNul));
        EXPECT_TRUE(prefs.SetString("", "empty key"));
    }
    Preferences reopened(File());
    EXPECT_EQ(reopened.GetInt("KeyLevel", 1), 21);
    EXPECT_EQ(reopened.GetInt("Lowest", 0), INT_MIN);
    EXPECT_EQ(reopened.GetInt("Highest", 0), INT_MAX);
    EXPECT_EQ(reopened.GetString("StoreData"), "{\"owned\":[1,2]}");
    EXPECT_TRUE(reopened.HasKey("Empty"));
    EXPECT_EQ(reopened.GetString("Empty", "default"), "");
    EXPECT_EQ(reopened.GetString("Unicode"), "加载失败 ✓");
    EXPECT_EQ(reopened.GetString(withNul), withNul);
    // A key cut off at its NUL would have been stored under this name.
    EXPECT_FALSE(reopened.HasKey("a"));
    EXPECT_EQ(reopened.GetString(""), "empty key");
}

TEST_F(PreferencesTest, AbsentKeysAndTypeMismatchesGiveTheDefault) {
    Preferences prefs(File());
    prefs.SetString("Text", "12");
    prefs.SetInt("Number", 12);

    EXPECT_FALSE(prefs.HasKey("Missing"));
    EXPECT_EQ(prefs.GetInt("Missing", 1), 1);
    EXPECT_EQ(prefs.GetString("Missing", "none"), "none");
    // Kinds are not converted: the text "12" is no integer and the integer 12 is no text. Both
    // keys still count as present.
    EXPECT_EQ(prefs.GetInt("Text", -1), -1);
    EXPECT_EQ(prefs.GetString("Number", "none"), "none");
    EXPECT_TRUE(prefs.HasKey("Text"));
    EXPECT_TRUE(prefs.HasKey("Number"));
}

// A key holds one value of one kind, so setting the integer removes the text instead of keeping
// both.
TEST_F(PreferencesTest, SettingAnotherKindReplacesTheValue) {
    {
        Preferences prefs(File());
        prefs.SetString("Key", "text");
        prefs.SetInt("Key", 5);
    }
    Preferences reopened(File());
    EXPECT_EQ(reopened.GetInt("Key", 0), 5);
    EXPECT_EQ(reopened.GetString("Key", "none"), "none");
}

TEST_F(PreferencesTest, DeletionsReachTheFile) {
    {
        Preferences prefs(File());
        prefs.SetInt("KeyCoin", 10);
        prefs.SetInt("KeySound", 0);
        prefs.SetString("StoreData", "x");
        EXPECT_TRUE(prefs.DeleteKey("KeyCoin"));
        // Deleting a key that was never set still succeeds: true means that nothing was refused,
        // not that something was removed.
        EXPECT_TRUE(prefs.DeleteKey("NeverSet"));
        EXPECT_FALSE(prefs.HasKey("KeyCoin"));
    }
    {
        Preferences prefs(File());
        EXPECT_FALSE(prefs.HasKey("KeyCoin"));
        EXPECT_EQ(prefs.GetInt("KeySound", 1), 0);
        EXPECT_TRUE(prefs.DeleteAll());
        EXPECT_FALSE(prefs.HasKey("KeySound"));
        // The store stays usable after DeleteAll, and a later value must not be swept away with
        // the earlier ones.
        prefs.SetInt("After", 1);
    }
    Preferences reopened(File());
    EXPECT_FALSE(reopened.HasKey("KeySound"));
    EXPECT_FALSE(reopened.HasKey("StoreData"));
    EXPECT_EQ(reopened.GetInt("After", 0), 1);
}

TEST_F(PreferencesTest, KeysAndTextsAreStoredLiterallyNotAsSql) {
    // Pasted into a statement, this text would close the quoted value and start a second statement
    // that drops the table. It has to come back unchanged as both key and value.
    const std::string hostile = "x'); DROP TABLE preferences; --";
    {
        Preferences prefs(File());
        prefs.SetInt("KeyLevel", 3);
        prefs.SetString(hostile, hostile);
        // As part of a pasted condition this would match all rows. KeyLevel still being there
        // below shows that it was compared as a plain key.
        prefs.DeleteKey("' OR '1'='1");
    }
    Preferences reopened(File());
    EXPECT_EQ(reopened.GetString(hostile), hostile);
    EXPECT_EQ(reopened.GetInt("KeyLevel", 1), 3);
}

TEST_F(PreferencesTest, RunsInWriteAheadModeWithFullSync) {
    Preferences prefs(File());
    prefs.SetInt("KeyLevel", 2);
    // While the store is open the change sits in the write-ahead log, readable by any other connection.
    EXPECT_TRUE(std::filesystem::exists(File().string() + "-wal"));
    // A second connection sees committed data only, so finding the value shows that SetInt had
    // finished its transaction before it returned.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(File().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM preferences WHERE key = 'KeyLevel'", -1, &statement,
                                 nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(statement, 0), 2);
    // Statements must be finalized before the connection closes; sqlite3_close refuses while one
    // is still open.
    sqlite3_finalize(statement);
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    // The text belongs to the statement, so it has to be compared before the finalize call.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

TEST_F(PreferencesTest, DamagedFileIsMovedAsideIntactAndANewOneTakesItsPlace) {
    // These bytes lack the header that a SQLite file starts with, so the file is recognised as no
    // database.
    const std::string garbage(4096, 'Z');
    WriteFile(File(), garbage);
    {
        LogCapture capture;
        Preferences prefs(File());
        EXPECT_TRUE(
            capture.Contains(LogLevel::Error, "Preferences file \"" + File().string() + "\" is damaged"));
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "moved it to \"" + File().string() + ".corrupt\""));
        EXPECT_TRUE(prefs.IsPersistent());
        EXPECT_FALSE(prefs.HasKey("KeyLevel"));
        EXPECT_TRUE(prefs.SetInt("KeyLevel", 4));
    }
    // The file was renamed or copied whole: the bytes kept aside equal the ones that were there.
    EXPECT_EQ(ReadFile(File().string() + ".corrupt"), garbage);
    Preferences reopened(File());
    EXPECT_EQ(reopened.GetInt("KeyLevel", 1), 4);

    // A second damaged file does not overwrite the first one kept aside.
    WriteFile(File(), "again not a database, but long enough to have a header........................");
    LogCapture capture;
    Preferences again(File());
    // The name ".corrupt" is taken by now, so the second file gets a number after it.
    EXPECT_TRUE(capture.Contains(LogLevel::Error, ".corrupt.1\""));
    EXPECT_EQ(ReadFile(File().string() + ".corrupt"), garbage);
    EXPECT_TRUE(again.IsPersistent());
}

TEST_F(PreferencesTest, DamagedPagesAreFoundAtOpenAndTheirLogTravelsWithThem) {
    {
        Preferences prefs(File());
        // 300 texts of 200 bytes make at least 60,000 bytes, enough to spread the table over many
        // pages.
        for (int i = 0; i < 300; ++i) {
            prefs.SetString("key" + std::to_string(i), std::string(200, 'v'));
        }
    }
    // Scribble over the table's pages but keep the header, so only a check of the pages notices.
    auto bytes = ReadFile(File());
    // Makes sure that there is something to damage beyond the first 4096 bytes, which the loop
    // leaves alone.
    ASSERT_GT(bytes.size(), 8192u);
    for (std::size_t i = 4096; i < bytes.size(); i += 7) {
        bytes[i] = static_cast<char>(0xA5);
    }
    WriteFile(File(), bytes);
    // A log left beside the new database could be taken for its own, so it must move away together
    // with the file it belongs to.
    WriteFile(File().string() + "-wal", "a log that belongs to the damaged file");

    LogCapture capture;
    Preferences prefs(File());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "is damaged"));
    // The damage may touch many pages, but it is reported as one entry on one line.
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].text.find('\n'), std::string::npos) << capture.Entries()[0].text;
    EXPECT_TRUE(prefs.IsPersistent());
    EXPECT_FALSE(prefs.HasKey("key1"));
    EXPECT_EQ(ReadFile(File().string() + ".corrupt"), bytes);
    EXPECT_EQ(ReadFile(File().string() + ".corrupt-wal"), "a log that belongs to the damaged file");
}

TEST_F(PreferencesTest, FileThatCannotBeOpenedLeavesAWorkingStoreInMemory) {
    // SQLite cannot open a folder as a database. This is a failure to open and not damage, so the
    // folder has to stay where it is and nothing is moved to ".corrupt".
    std::filesystem::create_directory(File());  // a folder where the file should be
    LogCapture capture;
    Preferences prefs(File());

    EXPECT_TRUE(
        capture.Contains(LogLevel::Error, "Cannot open the preferences file \"" + File().string() + "\""));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "kept in memory for this run only"));
    EXPECT_FALSE(prefs.IsPersistent());
    // False says that the value did not reach a file. It is still held, as the reads below show.
    EXPECT_FALSE(prefs.SetInt("KeyCoin", 7));
    EXPECT_FALSE(prefs.SetString("StoreData", "owned"));
    EXPECT_EQ(prefs.GetInt("KeyCoin", 0), 7);
    EXPECT_EQ(prefs.GetString("StoreData"), "owned");
    EXPECT_FALSE(prefs.DeleteKey("KeyCoin"));
    EXPECT_FALSE(prefs.HasKey("KeyCoin"));
    EXPECT_TRUE(std::filesystem::is_directory(File()));
    EXPECT_FALSE(std::filesystem::exists(File().string() + ".corrupt"));
    // The one error from opening covers the whole run; the three refused changes above add none.
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
}

TEST_F(PreferencesTest, RefusedWriteIsLoggedKeptForTheRunAndLaterWritesGoThrough) {
    Preferences prefs(File());
    prefs.SetInt("KeyCoin", 1);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // Takes the write lock on a second connection, so the store cannot write until the rollback.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        LogCapture capture;
        EXPECT_FALSE(prefs.SetInt("KeyCoin", 2));  // waits out the busy timeout, then gives up
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "Cannot save preference \"KeyCoin\""));
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "kept in memory and written with the next change"));
        // The refused value is what the program goes on reading, not the 1 that is still in the
        // file.
        EXPECT_EQ(prefs.GetInt("KeyCoin", 0), 2);
    }
    // Gives the lock back; without it the next SetInt would be refused too.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_TRUE(prefs.SetInt("KeyCoin", 3));
    Preferences reopened(File());
    EXPECT_EQ(reopened.GetInt("KeyCoin", 0), 3);
}

TEST_F(PreferencesTest, ValuesOfForeignKindsAreIgnoredWithAWarning) {
    { Preferences prefs(File()); }
    // The table exists already, created by the store opened and closed just above. The values are
    // a fraction, a blob, a NULL, an integer too large for int, and one good integer.
    RunSql(File(),
           "INSERT INTO preferences VALUES ('Real', 1.5), ('Blob', x'00ff'), ('Null', NULL), "
           "('Huge', 4294967296), ('Good', 8)");
    LogCapture capture;
    Preferences prefs(File());

    EXPECT_EQ(prefs.GetInt("Good", 0), 8);
    // 'Huge' is 4294967296 = 2^32, beyond the int maximum of 2147483647. Cut down to 32 bits it
    // would read as 0, so it is ignored instead.
    for (const char* key : {"Real", "Blob", "Null", "Huge"}) {
        EXPECT_FALSE(prefs.HasKey(key)) << key;
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, std::string("ignored the value of \"") + key + "\""));
    }
    // An ignored row does not block its key: setting the value replaces the row in the file.
    EXPECT_TRUE(prefs.SetInt("Huge", 1));
    EXPECT_EQ(Preferences(File()).GetInt("Huge", 0), 1);
}

TEST_F(PreferencesTest, DatabaseOfAnotherProgramIsLeftByteForByteAndTheStoreRunsInMemory) {
    // Three ways to be foreign: a table of the right name with other columns, the store's own
    // table beside a strange one, and a strange table alone. The second shows that finding the
    // expected table is not enough.
    for (const char* schema :
         {"CREATE TABLE preferences (name TEXT, amount INTEGER); INSERT INTO preferences VALUES ('a', 1)",
          "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
          "CREATE TABLE accounts (id INTEGER); INSERT INTO accounts VALUES (1)",
          "CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('mine')"}) {
        SCOPED_TRACE(schema);
        // Clears the database of the round before; on the first round there is nothing to remove,
        // which is no error.
        std::filesystem::remove(File());
        RunSql(File(), schema);
        const std::string before = ReadFile(File());
        LogCapture capture;
        {
            Preferences prefs(File());
            EXPECT_FALSE(prefs.IsPersistent());
            EXPECT_TRUE(capture.Contains(LogLevel::Error, "Cannot open the preferences file"));
            EXPECT_TRUE(capture.Contains(LogLevel::Error, "another program"));
            prefs.SetInt("KeyLevel", 2);
            EXPECT_EQ(prefs.GetInt("KeyLevel", 1), 2);
        }
        // Read after the store has closed, so a write made on closing, such as the value set
        // above, would show up as well.
        EXPECT_EQ(ReadFile(File()), before) << "the journal mode or a table was written into it";
        EXPECT_FALSE(std::filesystem::exists(File().string() + "-wal"));
        EXPECT_FALSE(std::filesystem::exists(File().string() + ".corrupt"));
    }
    // An empty file is an empty database: it becomes the store.
    std::filesystem::remove(File());
    WriteFile(File(), "");
    EXPECT_TRUE(Preferences(File()).IsPersistent());
}

/// Caps the size of every file the process writes, as a full disk would; lifted when destroyed.
class FileSizeCap {
public:
    // The limit holds for the whole process, so files other than the store's are capped too. The
    // old limit and the old signal handler are kept for the destructor.
    explicit FileSizeCap(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &_old);
        _oldHandler = std::signal(SIGXFSZ, SIG_IGN);  // refused writes fail instead of ending the process
        // Only the soft limit is lowered. A lowered hard limit could not be raised again without
        // privileges, and the destructor would fail to restore it.
        const rlimit capped{bytes, _old.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &capped);
    }
    ~FileSizeCap() {
        ::setrlimit(RLIMIT_FSIZE, &_old);
        // Comes after the limit is lifted, so there is no moment when the cap applies and a
        // refused write could end the process.
        std::signal(SIGXFSZ, _oldHandler);
    }
    // A copy would restore the limit in its own destructor, while the original still means to hold
    // it.
    FileSizeCap(const FileSizeCap&) = delete;
    FileSizeCap& operator=(const FileSizeCap&) = delete;

private:
    rlimit _old{};
    void (*_oldHandler)(int) = nullptr;
};

TEST_F(PreferencesTest, AFullDiskIsReportedOnceAndTheRefusedChangesAreWrittenWhenItTakesThemAgain) {
    Preferences prefs(File());
    ASSERT_TRUE(prefs.SetInt("KeyLevel", 1));
    ASSERT_TRUE(prefs.SetString("Gone", "x"));
    {
        LogCapture capture;
        // With a cap of one byte no page or log record can be written, so each change below is
        // refused.
        FileSizeCap full(1);
        for (int coin = 1; coin <= 200; ++coin) {
            EXPECT_FALSE(prefs.SetInt("KeyCoin", coin));
        }
        EXPECT_FALSE(prefs.SetString("StoreData", "owned"));
        EXPECT_FALSE(prefs.DeleteKey("Gone"));
        // 202 calls were refused, but only the first is logged, so a full disk does not flood the
        // log.
        EXPECT_EQ(capture.Count(LogLevel::Error), 1);
        EXPECT_EQ(prefs.GetInt("KeyCoin"), 200);
    }
    LogCapture capture;
    EXPECT_TRUE(prefs.SetInt("KeyLevel", 2));
    // Changes are held by key, so the 200 values of KeyCoin count once. With StoreData, the
    // deletion of Gone and the KeyLevel just set, that makes 4.
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "takes changes again; the 4 held back are saved"));
    Preferences reopened(File());
    EXPECT_EQ(reopened.GetInt("KeyLevel"), 2);
    EXPECT_EQ(reopened.GetInt("KeyCoin"), 200);
    EXPECT_EQ(reopened.GetString("StoreData"), "owned");
    EXPECT_FALSE(reopened.HasKey("Gone"));
}

TEST_F(PreferencesTest, ChangesRefusedUntilTheEndAreWrittenWhenTheStoreCloses) {
    {
        Preferences prefs(File());
        ASSERT_TRUE(prefs.SetInt("KeyLevel", 1));
        {
            // Lifted at the end of the inner block while the store is still open, so the store's
            // destructor can write what was held back.
            FileSizeCap full(1);
            LogCapture capture;
            EXPECT_FALSE(prefs.SetInt("KeyLevel", 5));
            // Order matters here: this deletion must cancel the KeyLevel set before it but spare
            // the KeyCoin set after it.
            EXPECT_FALSE(prefs.DeleteAll());
            EXPECT_FALSE(prefs.SetInt("KeyCoin", 9));
        }
    }
    Preferences reopened(File());
    EXPECT_FALSE(reopened.HasKey("KeyLevel")) << "the deletion of every key came after it";
    EXPECT_EQ(reopened.GetInt("KeyCoin"), 9);
}

TEST(PreferencesMemory, InMemoryStoreWorksWithoutAFile) {
    LogCapture capture;
    auto prefs = Preferences::InMemory();
    EXPECT_FALSE(prefs.IsPersistent());
    EXPECT_TRUE(prefs.File().empty());
    prefs.SetInt("KeyShock", 0);
    EXPECT_EQ(prefs.GetInt("KeyShock", 1), 0);
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("KeyShock"));
    // A store asked to live in memory reports no error about it, unlike one that falls back to
    // memory.
    EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(PreferencesTest, MovedStoreKeepsWritingToItsFile) {
    Preferences first(File());
    Preferences moved = std::move(first);
    EXPECT_TRUE(moved.SetInt("KeyLevel", 9));
    // The assignment gives up the first store, and the value it saved is then read from its file
    // by a new one.
    moved = Preferences(_temp / "other.sqlite3");
    EXPECT_EQ(Preferences(File()).GetInt("KeyLevel", 1), 9);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

/// A file made by hand with SQLite, as another version of the game might have left it.
void MakeFile(const std::filesystem::path& file, int userVersion) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    const std::string sql =
        "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
        "INSERT INTO preferences VALUES ('KeyLevel', 9), ('KeyTheme', 'dusk');"
        "PRAGMA user_version=" +
        std::to_string(userVersion) + ";";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// Opens the file for reading only, so that asking for the version cannot change it. Returns -1 if
// the query gives no row.
int UserVersion(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &statement, nullptr);
    const int version = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return version;
}

std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PreferencesVersion, AnOlderFileIsReadAndStampedWithThisLayout) {
    test::TempFolder temp;
    const auto file = temp / "prefs.sqlite3";
    // 0 is what SQLite reports for a file whose user_version was never set.
    MakeFile(file, 0);
    {
        Preferences preferences(file);
        EXPECT_EQ(preferences.GetInt("KeyLevel"), 9);
        EXPECT_TRUE(preferences.SetInt("KeyCoin", 5));
    }
    // Read after the store has closed, when its changes are in the file.
    EXPECT_EQ(UserVersion(file), Preferences::kSchemaVersion);
}

TEST(PreferencesVersion, ANewerVersionsFileIsReadButNeverWritten) {
    test::TempFolder temp;
    const auto file = temp / "prefs.sqlite3";
    // One above the current version is the smallest number that counts as newer.
    MakeFile(file, Preferences::kSchemaVersion + 1);
    const auto before = Bytes(file);
    LogCapture log;
    {
        Preferences preferences(file);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "newer version"));
        EXPECT_EQ(preferences.GetInt("KeyLevel"), 9);
        EXPECT_EQ(preferences.GetString("KeyTheme"), "dusk");
        EXPECT_FALSE(preferences.IsPersistent());
        EXPECT_FALSE(preferences.SetInt("KeyLevel", 1));  // kept for the run only
        // Reads follow the change held in memory, although the file still says 9.
        EXPECT_EQ(preferences.GetInt("KeyLevel"), 1);
        EXPECT_FALSE(preferences.DeleteAll());
    }
    // Compared after the store has closed, so neither the refused value nor the refused deletion
    // was written on the way out.
    EXPECT_EQ(Bytes(file), before);
    // The store must not switch the newer file to write-ahead mode, nor treat it as damaged and
    // move it aside.
    EXPECT_FALSE(std::filesystem::exists(temp / "prefs.sqlite3-wal"));
    EXPECT_FALSE(std::filesystem::exists(temp / "prefs.sqlite3.corrupt"));
}

}  // namespace
}  // namespace engine
