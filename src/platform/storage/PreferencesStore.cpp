#include "platform/storage/PreferencesStore.h"

#include <sqlite3.h>

#include <cmath>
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
constexpr const char* SELECT_ALL = "SELECT key, kind, value FROM prefs";
constexpr const char* UPSERT = "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)";
constexpr const char* DELETE_ONE = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* DELETE_ALL = "DELETE FROM prefs";

constexpr int BUSY_TIMEOUT_MS = 1000;
constexpr int MAX_ASIDE_COUNTER = 10000;
// SQLite keeps these next to the database; a stale log must never meet a fresh file.
constexpr const char* SIDE_FILE_SUFFIXES[] = {"-wal", "-shm", "-journal"};

// An empty view may carry a null pointer, which SQLite would store as NULL rather than "".
const char* TextOrEmpty(std::string_view text) {
    return text.data() != nullptr ? text.data() : "";
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, TextOrEmpty(text), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) {
        return {};
    }
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path result = path;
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
        code = (code == SQLITE_ROW || code == SQLITE_DONE) ? SQLITE_OK : code;
    }
    sqlite3_finalize(statement);
    return code;
}

}  // namespace

PreferencesStore::PreferencesStore(const std::filesystem::path& folder, std::string sqliteVfs)
    : m_path(folder / FILE_NAME), m_vfs(std::move(sqliteVfs)) {
    if (!EnsureDataFolder(folder)) {
        Log::ErrorFormat("Preferences will not be saved this run: no data folder at '{0}'.", folder.string());
        return;
    }
    OpenResult result = TryOpen();
    if (result.outcome == OpenOutcome::Damaged) {
        std::string failure;
        std::filesystem::path aside = MoveAside(failure);
        if (aside.empty()) {
            Log::ErrorFormat(
                "Preferences file '{0}' is unreadable ({1}) and could not be moved aside ({2}); preferences "
                "will not be saved this run.",
                m_path.string(), result.reason, failure);
            return;
        }
        Log::ErrorFormat("Preferences file '{0}' is unreadable ({1}); moved it to '{2}' and started afresh.",
                         m_path.string(), result.reason, aside.string());
        result = TryOpen();
    }
    if (result.outcome != OpenOutcome::Opened) {
        Log::ErrorFormat(
            "Could not open preferences file '{0}' ({1}); preferences will not be saved this run.",
            m_path.string(), result.reason);
    }
}

PreferencesStore::~PreferencesStore() {
    Close();
}

PreferencesStore::OpenResult PreferencesStore::TryOpen() {
    std::error_code error;
    const auto status = std::filesystem::status(m_path, error);
    const bool existed = std::filesystem::exists(status);
    if (existed && !std::filesystem::is_regular_file(status)) {
        return {OpenOutcome::Damaged, "not a regular file"};
    }

    // Failures that say the file's content is not ours are damage; anything else (locks, read
    // errors, no space) may pass, so the file is left as it is.
    auto fail = [&](int code) {
        const int primary = code & 0xff;
        const bool damaged =
            primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || (primary == SQLITE_CANTOPEN && existed);
        OpenResult result{damaged ? OpenOutcome::Damaged : OpenOutcome::Failed,
                          m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(code)};
        Close();
        return result;
    };

    int code = sqlite3_open_v2(m_path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                               m_vfs.empty() ? nullptr : m_vfs.c_str());
    if (code != SQLITE_OK) {
        return fail(code);
    }
    sqlite3_busy_timeout(m_db, BUSY_TIMEOUT_MS);

    // Everything is read and checked before anything is written, so that a file found to be
    // someone else's is moved aside exactly as it was. A truncated file can still open; the check
    // walks every page so damage shows now, not in the middle of a later save.
    std::string verdict;
    code = QueryText(m_db, "PRAGMA quick_check", verdict);
    if (code != SQLITE_OK) {
        return fail(code);
    }
    if (verdict != "ok") {
        Close();
        return {OpenOutcome::Damaged, "integrity check: " + verdict};
    }
    std::string tableCount;
    code = QueryText(m_db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'",
                     tableCount);
    if (code != SQLITE_OK) {
        return fail(code);
    }
    if (tableCount != "0") {
        OpenResult rows = LoadRows();
        if (rows.outcome != OpenOutcome::Opened) {
            m_values.Clear();
            Close();
            return rows;
        }
    }

    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", CREATE_TABLE}) {
        code = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) {
            m_values.Clear();
            return fail(code);
        }
    }

    for (auto [sql, statement] : {std::pair{UPSERT, &m_upsert}, std::pair{DELETE_ONE, &m_delete},
                                  std::pair{DELETE_ALL, &m_deleteAll}}) {
        code = sqlite3_prepare_v2(m_db, sql, -1, statement, nullptr);
        if (code != SQLITE_OK) {
            m_values.Clear();
            return fail(code);
        }
    }
    return {OpenOutcome::Opened, {}};
}

PreferencesStore::OpenResult PreferencesStore::LoadRows() {
    sqlite3_stmt* select = nullptr;
    int code = sqlite3_prepare_v2(m_db, SELECT_ALL, -1, &select, nullptr);
    if (code != SQLITE_OK) {
        // The table exists but has another shape: the file belongs to something else.
        OpenResult result{OpenOutcome::Damaged, sqlite3_errmsg(m_db)};
        sqlite3_finalize(select);
        return result;
    }
    while ((code = sqlite3_step(select)) == SQLITE_ROW) {
        std::string key = ColumnText(select, 0);
        const int kind = sqlite3_column_int(select, 1);
        if (kind == static_cast<int>(PreferenceKind::String)) {
            m_values.Set(key, ColumnText(select, 2));
        } else if (kind == static_cast<int>(PreferenceKind::Int)) {
            const sqlite3_int64 value = sqlite3_column_int64(select, 2);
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
    OpenResult result{OpenOutcome::Opened, {}};
    if (code != SQLITE_DONE) {
        const int primary = code & 0xff;
        const bool damaged = primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
        result = {damaged ? OpenOutcome::Damaged : OpenOutcome::Failed, sqlite3_errmsg(m_db)};
    }
    sqlite3_finalize(select);
    return result;
}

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
            std::filesystem::rename(side, WithSuffix(aside, suffix), error);
            if (error) {
                failure = "could not move '" + side.string() + "': " + error.message();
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
    m_values.Erase(key);
    if (m_db != nullptr) {
        BindText(m_delete, 1, key);
        RunWrite(m_delete, "delete", key);
    }
}

void PreferencesStore::DeleteAll() {
    m_values.Clear();
    if (m_db != nullptr) {
        RunWrite(m_deleteAll, "delete all", std::nullopt);
    }
}

void PreferencesStore::Flush() {
    if (m_db == nullptr) {
        return;
    }
    const int code = sqlite3_exec(m_db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        Log::ErrorFormat("Could not flush preferences file '{0}': {1}", m_path.string(),
                         sqlite3_errmsg(m_db));
    }
}

void PreferencesStore::Store(std::string_view key, PreferenceValue value) {
    if (m_db != nullptr) {
        BindText(m_upsert, 1, key);
        sqlite3_bind_int(m_upsert, 2, static_cast<int>(KindOf(value)));
        if (const auto* text = std::get_if<std::string>(&value)) {
            BindText(m_upsert, 3, *text);
        } else if (const auto* integer = std::get_if<int>(&value)) {
            sqlite3_bind_int(m_upsert, 3, *integer);
        } else {
            sqlite3_bind_double(m_upsert, 3, static_cast<double>(std::get<float>(value)));
        }
        RunWrite(m_upsert, "save", key);
    }
    m_values.Set(key, std::move(value));
}

void PreferencesStore::RunWrite(sqlite3_stmt* statement, std::string_view action,
                                std::optional<std::string_view> key) {
    const int code = sqlite3_step(statement);
    if (code != SQLITE_DONE) {
        const std::string subject = key ? Log::Format("{0} preferences key '{1}'", action, *key)
                                        : Log::Format("{0} preferences", action);
        Log::ErrorFormat("Could not {0} in '{1}': {2}. The change holds for this run only.", subject,
                         m_path.string(), sqlite3_errmsg(m_db));
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

}  // namespace tidora
