#pragma once

#include <filesystem>
#include <set>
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
// Opening reads the file first, on a read-only connection, and only then opens it for writing, so
// that nothing is written to a file before it is known to be ours.
//  - A file that opens but is not a readable preferences database (garbage, truncated, a folder in
//    its place, another program's database, with or without a `prefs` table) is damage: it is moved
//    aside, untouched, to `preferences.db.corrupt-<n>`, with one error line, and a fresh file is
//    used; nothing is deleted.
//  - A file this user may not read (permissions, another user's file) is not damage: it is left
//    alone, one error says what to do, and the run keeps its values in memory and never writes.
//    So is any other failure to read (locks, read errors).
//  - A file that was read but cannot be written (read-only file or folder, full disk) keeps the
//    values read for the run; one error is logged, and every later change tries again to write.
//
// Every value is also held in memory. A change that could not be written is remembered, and the
// next write that works stores every such change; until then reads answer the new values. One
// error is logged per spell of failing writes, naming keys but never values.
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
    // True while the file is open for writing; false when values live in memory for now (a file
    // that was read but cannot be written) or for the whole run.
    bool IsPersistent() const { return m_db != nullptr; }
    // True when changes not yet written are waiting for the file to take them.
    bool HasUnsavedChanges() const { return m_unsavedDeleteAll || !m_unsaved.empty(); }

private:
    enum class ReadOutcome { Read, Damaged, Denied, Failed };
    struct ReadResult {
        ReadOutcome outcome;
        std::string reason;
    };

    // Reads every row of the file (when there is one) into memory without writing to it.
    ReadResult ReadFile();
    ReadResult ReadRows(sqlite3* db);
    // Opens the file for writing (creating it when missing); false with `reason` when it cannot.
    bool OpenForWriting(std::string& reason);
    void Close();
    // Renames the damaged file and its side files; answers the new name, empty on failure.
    std::filesystem::path MoveAside(std::string& failure) const;

    void Store(std::string_view key, PreferenceValue value);
    // Writes every change not yet in the file; on failure they stay waiting and the spell of
    // failures is logged once.
    void SaveUnsaved();
    bool WriteUnsaved(std::string& reason);
    bool WriteKey(const std::string& key, std::string& reason);

    std::filesystem::path m_path;
    std::string m_vfs;
    PreferenceValues m_values;
    // The file was never read (unreadable, or no folder): nothing is ever written to it.
    bool m_memoryOnly = false;
    std::set<std::string, std::less<>> m_unsaved;  // keys whose value (or absence) is not in the file
    bool m_unsavedDeleteAll = false;
    bool m_failureLogged = false;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    sqlite3_stmt* m_deleteAll = nullptr;
};

}  // namespace tidora
