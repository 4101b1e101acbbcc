#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tidora {

// A set of string tables, one per language, that the localisation service looks texts up in.
class ILanguageSource {
public:
    virtual ~ILanguageSource() = default;
    // Tells sources apart in the global list.
    virtual const std::string& Name() const = 0;
    // Reads the tables again (after content changed or before the first use).
    virtual void Refresh() = 0;
    // Languages with a table, in a stable order.
    virtual std::vector<std::string> Languages() const = 0;
    // Null when the language has no table or the table has no such key.
    virtual const std::string* Find(std::string_view language, std::string_view key) const = 0;
};

// String tables read from a folder of JSON files, one per language:
//
//   assets/localization/German.json   {"language": "German", "strings": {"loading": "Lädt …"}}
//
// "language" may be left out; the file's name is the language then. A file that cannot be read
// is logged and skipped. Tables may also be set in code (for tests and built-in texts); those
// survive a refresh.
class StringTableSource final : public ILanguageSource {
public:
    using Table = std::map<std::string, std::string, std::less<>>;

    // A source without a folder holds only the tables set in code.
    explicit StringTableSource(std::string name, std::filesystem::path folder = {});

    const std::string& Name() const override { return m_name; }
    void Refresh() override;
    std::vector<std::string> Languages() const override;
    const std::string* Find(std::string_view language, std::string_view key) const override;

    void SetTable(std::string language, Table table);

private:
    using Tables = std::map<std::string, Table, std::less<>>;
    void ReadFile(const std::filesystem::path& path);

    std::string m_name;
    std::filesystem::path m_folder;
    Tables m_fromFiles;
    Tables m_fromCode;
};

}  // namespace tidora
