#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/storage/IPreferences.h"
#include "platform/storage/PreferenceValues.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tidora {

// The preferences store of the game: one SQLite file, `preferences.db`, in the data folder, with one
// row per key (key, kind, value).
//
// Durability: the file runs in WAL mode with synchronous=FULL, so every write is flushed to the
// disk before it returns and survives a killed process or a power cut. Saves are rare (a level won,
// a switch flipped), so one sync each costs little. Flush folds the write-ahead log back into the
// main file.
//
// Robustness: a file that is not a readable preferences database (garbage, truncated, a folder in
// its place, another schema) is moved aside to `preferences.db.corrupt-<n>`, with one error line,
// and a fresh file is used; nothing is deleted. When the file cannot be opened for another reason
// (locked, read error) it is left alone and the store keeps its values in memory for the run.
//
// Every value is also held in memory. A write that fails (disk full, read-only file) is logged as
// an error and the new value is still answered by reads for the rest of the run; the file keeps the
// last value that was stored, and the next successful write of that key stores the new one.
class PreferencesStore : public IPreferences {
public:
    static constexpr const char* FILE_NAME = "preferences.db";

    // Opens (or creates) `folder`/preferences.db, creating the folder when missing. `sqliteVfs`
    // names the SQLite file layer to use; empty means the platform's own.
    explicit PreferencesStore(const std::filesystem::path& folder, std::string sqliteVfs = {});
    ~PreferencesStore() override;
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    void SetString(std::string_view key, std::string_view value) override;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
    void SetInt(std::string_view key, int value) override;
    int GetInt(std::string_view key, int fallback = 0) const override;
    void SetFloat(std::string_view key, float value) override;
    float GetFloat(std::string_view key, float fallback = 0.0f) const override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Flush() override;

    const std::filesystem::path& FilePath() const { return m_path; }
    // False when the file could not be used and values live in memory only for this run.
    bool IsPersistent() const { return m_db != nullptr; }

private:
    enum class OpenOutcome { Opened, Damaged, Failed };
    struct OpenResult {
        OpenOutcome outcome;
        std::string reason;
    };

    OpenResult TryOpen();
    OpenResult LoadRows();
    void Close();
    // Renames the damaged file and its side files; answers the new name, empty on failure.
    std::filesystem::path MoveAside(std::string& failure) const;

    void Store(std::string_view key, PreferenceValue value);
    // Runs a prepared write; logs an error naming `action` when it fails.
    void RunWrite(sqlite3_stmt* statement, std::string_view action, std::optional<std::string_view> key);

    std::filesystem::path m_path;
    std::string m_vfs;
    PreferenceValues m_values;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    sqlite3_stmt* m_deleteAll = nullptr;
};

}  // namespace tidora
