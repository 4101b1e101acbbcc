/*
 * Loads preferences from SQLite into memory at construction, then serves reads from memory alone
 * and sends each change to both. The constructor runs ReadFile, moves a damaged file away if need
 * be, and then calls OpenForWriting. A change first updates m_values, then marks its key in
 * m_unsaved, and then calls SaveUnsaved, which reopens the file if necessary and writes what is
 * waiting through WriteUnsaved and WriteKey. Marks are cleared only after a successful write, so a
 * failed one is tried again with the next change or Flush. When m_memoryOnly is set, that path
 * stops before it touches the file.
 */
#include "platform/storage/PreferencesStore.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"

namespace tidora {

namespace {

// Keys and values are only ever bound as parameters; no SQL text is built from them.
constexpr const char* CREATE_TABLE =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
    "WITHOUT ROWID";
// ReadRows fetches these columns by position (0, 1, 2), so their order must match it.
constexpr const char* SELECT_ALL = "SELECT key, kind, value FROM prefs";
// The parameter numbers are the bind indexes used in WriteKey.
constexpr const char* UPSERT = "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)";
constexpr const char* DELETE_ONE = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* DELETE_ALL = "DELETE FROM prefs";

// How long SQLite keeps trying on a locked file before it reports busy; the calling thread waits
// meanwhile.
constexpr int BUSY_TIMEOUT_MS = 1000;
constexpr int MAX_ASIDE_COUNTER = 10000;
// SQLite keeps these next to the database; a stale log must never meet a fresh file.
constexpr const char* SIDE_FILE_SUFFIXES[] = {"-wal", "-shm", "-journal"};

// An empty view may carry a null pointer, which SQLite would store as NULL rather than "".
const char* TextOrEmpty(std::string_view text) {
    return text.data() != nullptr ? text.data() : "";
}

// Passes the length explicitly, so the text needs no terminator. SQLITE_STATIC means SQLite keeps
// the pointer and makes no copy: the text must stay alive and unchanged until the statement has
// run and its bindings are cleared.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, TextOrEmpty(text), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) {
        return {};
    }
    // The byte count is asked for after the text, because fetching the text may convert the value
    // and change its length. Using the count keeps any zero bytes inside the string.
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

// Looks at the link itself rather than its target, so a dangling link also counts as a taken name.
bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path result = path;
    // Appends to the file name with no separator, giving "preferences.db-wal"; the / operator
    // would name a child of the file instead.
    result += std::string(suffix);
    return result;
}

// Runs a query that answers one text value (empty when it answers no row).
int QueryText(sqlite3* db, const char* sql, std::string& answer) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            answer = ColumnText(statement, 0);
        }
        // A row and no row both count as success, so callers compare with SQLITE_OK alone. Without
        // a row, the answer keeps what the caller passed in.
        code = (code == SQLITE_ROW || code == SQLITE_DONE) ? SQLITE_OK : code;
    }
    sqlite3_finalize(statement);
    return code;
}

// Failures that say the file's content is not ours.
bool IsDamage(int code) {
    // Extended result codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779,
    // and 779 & 0xff is 11, SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// The file as a URI that SQLite reads without locks, side files or writes.
std::string ImmutableUri(const std::filesystem::path& path) {
    std::string uri = "file:";
    static constexpr char HEX[] = "0123456789ABCDEF";
    // The bytes are taken as unsigned so that those from 0x80 up give a valid index into HEX
    // instead of a negative one.
    for (const unsigned char c : std::filesystem::absolute(path).string()) {
        // In a URI, '?' would start the parameters, '#' the fragment and '%' an escape. A '?'
        // (0x3F) in the path becomes "%3F": high half 3, low half 15.
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7F) {
            uri += '%';
            uri += HEX[c >> 4];
            uri += HEX[c & 0xF];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?immutable=1";
}

}  // namespace

PreferencesStore::PreferencesStore(const std::filesystem::path& folder, std::string sqliteVfs)
    : m_path(folder / FILE_NAME), m_vfs(std::move(sqliteVfs)) {
    if (!EnsureDataFolder(folder)) {
        Log::ErrorFormat("Preferences will not be saved this run: no data folder at '{0}'.", folder.string());
        m_memoryOnly = true;
        return;
    }
    ReadResult read = ReadFile();
    if (read.outcome == ReadOutcome::Damaged) {
        // Rows may have been read before the damage showed; dropping them makes memory match the
        // fresh, empty file.
        m_values.Clear();
        std::string failure;
        std::filesystem::path aside = MoveAside(failure);
        if (aside.empty()) {
            Log::ErrorFormat(
                "Preferences file '{0}' is unreadable ({1}) and could not be moved aside ({2}); preferences "
                "will not be saved this run.",
                m_path.string(), read.reason, failure);
            // Returning before OpenForWriting matters here: opening would write into the very file
            // that could not be moved.
            m_memoryOnly = true;
            return;
        }
        Log::ErrorFormat("Preferences file '{0}' is unreadable ({1}); moved it to '{2}' and started afresh.",
                         m_path.string(), read.reason, aside.string());
    } else if (read.outcome == ReadOutcome::Denied) {
        // Typically left behind by a run under another user (sudo): the saved progress is intact.
        Log::ErrorFormat(
            "Preferences file '{0}' cannot be opened: {1}. Saved progress is left as it is and this run "
            "saves nothing; give the file back to this user (for example: sudo chown \"$USER\" '{0}') "
            "or start with another --data-dir.",
            m_path.string(), read.reason);
        m_memoryOnly = true;
        return;
    } else if (read.outcome == ReadOutcome::Failed) {
        Log::ErrorFormat(
            "Could not open preferences file '{0}' ({1}); preferences will not be saved this run.",
            m_path.string(), read.reason);
        // The last attempt may have stored some rows before it failed, and half a set of
        // preferences must not pass for the whole.
        m_values.Clear();
        m_memoryOnly = true;
        return;
    }
    std::string reason;
    if (!OpenForWriting(reason)) {
        Log::ErrorFormat(
            "Preferences file '{0}' can be read but not written ({1}); this run keeps its changes in memory "
            "and saves them once the file can be written.",
            m_path.string(), reason);
        // The values read stay in use and m_memoryOnly stays false, so the next change tries to
        // open the file again. Setting the flag here keeps SaveUnsaved from logging the same spell
        // of failures twice.
        m_failureLogged = true;
    }
}

PreferencesStore::~PreferencesStore() {
    Close();
}

PreferencesStore::ReadResult PreferencesStore::ReadFile() {
    std::error_code error;
    const auto status = std::filesystem::symlink_status(m_path, error);
    // A missing file is a successful read of nothing; OpenForWriting creates it later.
    if (!std::filesystem::exists(status)) {
        return {ReadOutcome::Read, {}};
    }
    // This call follows links while the one above does not, so a dangling link gets past the first
    // check and is reported as damaged here.
    const auto target = std::filesystem::status(m_path, error);
    if (!std::filesystem::is_regular_file(target)) {
        return {ReadOutcome::Damaged, "not a regular file"};
    }
    // The file itself must be readable; SQLite would report a refusal only as "unable to open".
    const int probe = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (probe < 0) {
        // Saved at once, because later calls may overwrite errno.
        const int code = errno;
        const bool denied = code == EACCES || code == EPERM;
        return {denied ? ReadOutcome::Denied : ReadOutcome::Failed, std::strerror(code)};
    }
    ::close(probe);

    // First on a read-only connection, which cannot change a file that turns out not to be ours.
    // A file left by a killed run may need its write-ahead log recovered, which takes a connection
    // that may write. A file in WAL mode in a folder that is not writable cannot be read either way
    // (its side files cannot be made) and is read as it stands ("immutable").
    enum class Connection { ReadOnly, Recovering, Immutable };
    // Only Failed moves on to the next kind of connection. Read and Damaged are final answers, so
    // a damaged file is never opened by the recovering connection once the read-only one has
    // recognised it.
    ReadResult result{ReadOutcome::Failed, {}};
    for (const Connection connection :
         {Connection::ReadOnly, Connection::Recovering, Connection::Immutable}) {
        sqlite3* db = nullptr;
        const bool immutable = connection == Connection::Immutable;
        const std::string name = immutable ? ImmutableUri(m_path) : m_path.string();
        const int flags = connection == Connection::Recovering
                              ? SQLITE_OPEN_READWRITE
                              : SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0);
        const int code = sqlite3_open_v2(name.c_str(), &db, flags, m_vfs.empty() ? nullptr : m_vfs.c_str());
        if (code == SQLITE_OK) {
            sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
            // An earlier attempt may have stored rows before failing; each attempt starts from
            // nothing.
            m_values.Clear();
            result = ReadRows(db);
        } else {
            // The message is copied into the result before the connection that owns it is closed.
            // SQLite can fail without giving a handle, and then only the code can be turned into
            // text.
            result = {IsDamage(code) ? ReadOutcome::Damaged : ReadOutcome::Failed,
                      db ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
        }
        // A failed open can still hand back a connection, so it is closed on both paths; null is
        // accepted.
        sqlite3_close_v2(db);
        if (result.outcome != ReadOutcome::Failed) {
            break;
        }
    }
    return result;
}

// Checks the file from the outside in: page structure, presence of the table, shape of the table,
// then the rows. Rows go straight into m_values, so after any outcome but Read the values may be
// incomplete and the caller must clear them.
PreferencesStore::ReadResult PreferencesStore::ReadRows(sqlite3* db) {
    const auto failed = [&](int code) {
        return ReadResult{IsDamage(code) ? ReadOutcome::Damaged : ReadOutcome::Failed, sqlite3_errmsg(db)};
    };
    // A truncated file can still open; the check walks every page so damage shows now, not in the
    // middle of a later save.
    std::string verdict;
    int code = QueryText(db, "PRAGMA quick_check", verdict);
    if (code != SQLITE_OK) {
        return failed(code);
    }
    // The check answers a single "ok" when it finds nothing; otherwise the first row describes a
    // problem, which becomes part of the reason.
    if (verdict != "ok") {
        return {ReadOutcome::Damaged, "integrity check: " + verdict};
    }
    std::string objects;
    std::string tables;
    code = QueryText(db, "SELECT count(*) FROM sqlite_schema", objects);
    if (code == SQLITE_OK) {
        code = QueryText(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'",
                         tables);
    }
    if (code != SQLITE_OK) {
        return failed(code);
    }
    // The counts arrive as text, hence the comparison with "0". No objects at all means a new
    // database, while objects without prefs mean somebody else's.
    if (tables == "0") {
        // An empty database is what a run stopped right after creating the file leaves behind.
        return objects == "0"
                   ? ReadResult{ReadOutcome::Read, {}}
                   : ReadResult{ReadOutcome::Damaged, "another program's database: no prefs table"};
    }

    sqlite3_stmt* select = nullptr;
    code = sqlite3_prepare_v2(db, SELECT_ALL, -1, &select, nullptr);
    if (code != SQLITE_OK) {
        // The table exists but has another shape: the file belongs to something else.
        ReadResult result{ReadOutcome::Damaged, sqlite3_errmsg(db)};
        sqlite3_finalize(select);
        return result;
    }
    // The stored kind selects how the third column is read. A row that cannot be used is skipped
    // with a warning and does not make the file damaged.
    while ((code = sqlite3_step(select)) == SQLITE_ROW) {
        std::string key = ColumnText(select, 0);
        const int kind = sqlite3_column_int(select, 1);
        if (kind == static_cast<int>(PreferenceKind::String)) {
            m_values.Set(key, ColumnText(select, 2));
        } else if (kind == static_cast<int>(PreferenceKind::Int)) {
            const sqlite3_int64 value = sqlite3_column_int64(select, 2);
            // SQLite integers have 64 bits. A stored 2147483648 is one above the largest 32-bit
            // int and would change its value in the cast, so the key is left out of memory; its
            // row stays in the file.
            if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
                Log::WarningFormat("Preferences key '{0}' holds an integer out of range; it is ignored.",
                                   key);
                continue;
            }
            m_values.Set(key, static_cast<int>(value));
        } else if (kind == static_cast<int>(PreferenceKind::Float)) {
            // SQLite stores a NaN as NULL; nothing else leaves a float row empty.
            const bool isNull = sqlite3_column_type(select, 2) == SQLITE_NULL;
            m_values.Set(key, isNull ? std::numeric_limits<float>::quiet_NaN()
                                     : static_cast<float>(sqlite3_column_double(select, 2)));
        } else {
            Log::WarningFormat("Preferences key '{0}' has an unknown kind {1}; it is ignored.", key, kind);
        }
    }
    ReadResult result{ReadOutcome::Read, {}};
    // The loop also ends on an error, so only SQLITE_DONE proves that every row was seen.
    if (code != SQLITE_DONE) {
        result = failed(code);
    }
    sqlite3_finalize(select);
    return result;
}

// Leaves either a complete connection with its three statements or none: each failure goes through
// Close, so m_db is null again and SaveUnsaved knows to retry. Closing first lets it be called
// repeatedly.
bool PreferencesStore::OpenForWriting(std::string& reason) {
    Close();
    int code = sqlite3_open_v2(m_path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                               m_vfs.empty() ? nullptr : m_vfs.c_str());
    // Taking the text by value copies SQLite's message before Close frees the connection it
    // belongs to.
    const auto fail = [&](std::string why) {
        reason = std::move(why);
        Close();
        return false;
    };
    if (code != SQLITE_OK) {
        return fail(m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(code));
    }
    // SQLite falls back to reading when the file cannot be opened for writing.
    if (sqlite3_db_readonly(m_db, "main") == 1) {
        return fail("the file is read-only for this user");
    }
    // Set before the first statement, since changing the journal mode or creating the table may
    // already have to wait for a lock.
    sqlite3_busy_timeout(m_db, BUSY_TIMEOUT_MS);
    // WAL mode is remembered in the file, but synchronous belongs to the connection and must be
    // set at every open.
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", CREATE_TABLE}) {
        code = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) {
            return fail(sqlite3_errmsg(m_db));
        }
    }
    // Preparing has to follow CREATE_TABLE, because SQLite resolves the table name when it
    // compiles a statement.
    for (auto [sql, statement] : {std::pair{UPSERT, &m_upsert}, std::pair{DELETE_ONE, &m_delete},
                                  std::pair{DELETE_ALL, &m_deleteAll}}) {
        code = sqlite3_prepare_v2(m_db, sql, -1, statement, nullptr);
        if (code != SQLITE_OK) {
            return fail(sqlite3_errmsg(m_db));
        }
    }
    return true;
}

// Statements are finalized before the connection is closed; otherwise sqlite3_close_v2 would keep
// it alive behind the scenes. Null statements are accepted and the pointers are reset, so a second
// call does nothing.
void PreferencesStore::Close() {
    for (sqlite3_stmt** statement : {&m_upsert, &m_delete, &m_deleteAll}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (m_db != nullptr) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

std::filesystem::path PreferencesStore::MoveAside(std::string& failure) const {
    std::filesystem::path aside;
    // Takes the first free number: with ".corrupt-1" present, the file becomes
    // "preferences.db.corrupt-2". Checking first matters because a rename would replace an earlier
    // copy.
    for (int counter = 1; counter <= MAX_ASIDE_COUNTER; ++counter) {
        std::filesystem::path candidate = WithSuffix(m_path, ".corrupt-" + std::to_string(counter));
        if (!Exists(candidate)) {
            aside = std::move(candidate);
            break;
        }
    }
    if (aside.empty()) {
        failure = "no free name for the copy";
        return {};
    }
    std::error_code error;
    std::filesystem::rename(m_path, aside, error);
    if (error) {
        failure = error.message();
        return {};
    }
    for (const char* suffix : SIDE_FILE_SUFFIXES) {
        const std::filesystem::path side = WithSuffix(m_path, suffix);
        if (Exists(side)) {
            // Side files keep their suffix behind the new name, as in
            // "preferences.db.corrupt-1-wal", so they still belong to the moved database.
            std::filesystem::rename(side, WithSuffix(aside, suffix), error);
            if (error) {
                failure = "could not move '" + side.string() + "': " + error.message();
                // The main file has already moved by now. Answering empty makes the constructor
                // stay in memory, so no new database is created beside the leftover log.
                return {};
            }
        }
    }
    return aside;
}

void PreferencesStore::SetString(std::string_view key, std::string_view value) {
    Store(key, std::string(value));
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view fallback) const {
    return m_values.GetString(key, fallback);
}

void PreferencesStore::SetInt(std::string_view key, int value) {
    Store(key, value);
}

int PreferencesStore::GetInt(std::string_view key, int fallback) const {
    return m_values.GetInt(key, fallback);
}

void PreferencesStore::SetFloat(std::string_view key, float value) {
    Store(key, value);
}

float PreferencesStore::GetFloat(std::string_view key, float fallback) const {
    return m_values.GetFloat(key, fallback);
}

bool PreferencesStore::HasKey(std::string_view key) const {
    return m_values.Has(key);
}

void PreferencesStore::DeleteKey(std::string_view key) {
    // Erasing comes before saving because WriteKey looks the key up in m_values and takes its
    // absence as the order to delete the row.
    m_values.Erase(key);
    m_unsaved.emplace(key);
    SaveUnsaved();
}

void PreferencesStore::DeleteAll() {
    m_values.Clear();
    // Earlier waiting keys are covered by deleting everything. Keys set afterwards are marked anew
    // and written after the delete.
    m_unsaved.clear();
    m_unsavedDeleteAll = true;
    SaveUnsaved();
}

void PreferencesStore::Flush() {
    // Waiting changes go first so that the checkpoint includes them; this may also reopen the
    // file.
    SaveUnsaved();
    if (m_db == nullptr) {
        return;
    }
    // TRUNCATE copies the log into the main file and then cuts the log to zero length.
    const int code = sqlite3_exec(m_db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        Log::ErrorFormat("Could not flush preferences file '{0}': {1}", m_path.string(),
                         sqlite3_errmsg(m_db));
    }
}

void PreferencesStore::Store(std::string_view key, PreferenceValue value) {
    m_values.Set(key, std::move(value));
    // Only the key is remembered, not the value. A key set to 1 and then to 2 while writing fails
    // is stored once, as 2.
    m_unsaved.emplace(key);
    SaveUnsaved();
}

void PreferencesStore::SaveUnsaved() {
    if (m_memoryOnly || !HasUnsavedChanges()) {
        return;
    }
    std::string reason;
    // Opens only when there is no connection. Whichever step fails fills the reason used in the
    // log line below.
    const bool open = m_db != nullptr || OpenForWriting(reason);
    if (open && WriteUnsaved(reason)) {
        if (m_failureLogged) {
            Log::InfoFormat("Preferences are saved to '{0}' again.", m_path.string());
            m_failureLogged = false;
        }
        return;
    }
    if (!m_failureLogged) {
        std::string keys;
        for (const std::string& key : m_unsaved) {
            keys += (keys.empty() ? "'" : ", '") + key + "'";
        }
        Log::ErrorFormat(
            "Could not save {0} in '{1}': {2}. The changes hold for this run and are saved once writing "
            "works "
            "again.",
            keys.empty() ? std::string("preferences") : "preferences key " + keys, m_path.string(), reason);
        m_failureLogged = true;
    }
}

bool PreferencesStore::WriteUnsaved(std::string& reason) {
    // One change is one statement; several (after failures) go in one transaction, all or none.
    const bool batch = m_unsavedDeleteAll + m_unsaved.size() > 1;
    // IMMEDIATE takes the write lock at the start, so a conflict with another writer shows before
    // any change is made.
    if (batch && sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        reason = sqlite3_errmsg(m_db);
        return false;
    }
    bool written = true;
    if (m_unsavedDeleteAll) {
        // Must run before the keys, or it would remove the rows they have just written.
        written = sqlite3_step(m_deleteAll) == SQLITE_DONE;
        if (!written) {
            reason = sqlite3_errmsg(m_db);
        }
        sqlite3_reset(m_deleteAll);
    }
    for (auto key = m_unsaved.begin(); written && key != m_unsaved.end(); ++key) {
        written = WriteKey(*key, reason);
    }
    if (batch) {
        if (written && sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            reason = sqlite3_errmsg(m_db);
            written = false;
        }
        if (!written) {
            // Its result is ignored because SQLite may already have rolled back by itself after
            // some errors; the outcome is a failure either way.
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    if (written) {
        // Reached only when everything is in the file. After a failure all marks stay, and
        // repeating them does no harm, since both replacing and deleting a row can be done twice
        // with the same result.
        m_unsaved.clear();
        m_unsavedDeleteAll = false;
    }
    return written;
}

bool PreferencesStore::WriteKey(const std::string& key, std::string& reason) {
    // Assumes a deletion and switches to the upsert if memory holds a value, so the file follows
    // the current state however many changes led to it.
    sqlite3_stmt* statement = m_delete;
    BindText(statement, 1, key);
    if (const PreferenceValue* value = m_values.Get(key)) {
        statement = m_upsert;
        BindText(statement, 1, key);
        sqlite3_bind_int(statement, 2, static_cast<int>(KindOf(*value)));
        if (const auto* text = std::get_if<std::string>(value)) {
            BindText(statement, 3, *text);
        } else if (const auto* integer = std::get_if<int>(value)) {
            sqlite3_bind_int(statement, 3, *integer);
        } else {
            // Every finite float fits a double exactly, so the cast back in ReadRows gives the
            // same number.
            sqlite3_bind_double(statement, 3, static_cast<double>(std::get<float>(*value)));
        }
    }
    const bool written = sqlite3_step(statement) == SQLITE_DONE;
    if (!written) {
        reason = sqlite3_errmsg(m_db);
    }
    // Both statements are cleaned because the key is bound to m_delete even when m_upsert runs.
    // Clearing drops pointers into the key and the stored text, which may not outlive this call;
    // resetting lets the statements run again.
    for (sqlite3_stmt* used : {m_delete, m_upsert}) {
        sqlite3_reset(used);
        sqlite3_clear_bindings(used);
    }
    return written;
}

}  // namespace tidora
