#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "data/IStorage.h"
#include "platform/storage/IPreferences.h"
#include "platform/types/TypeRegistry.h"

namespace tidora {

class DependencyContainer;

// The storage of data models: one JSON document per key of the preferences store, written and
// read by JsonDocument ("$type" only where the run-time class differs from the declared one, null
// members left out, two-space indentation). Holds no state of its own.
//
// A document that cannot be read is logged as
//   Error on load <model class> by key '<key>': <what is wrong, with its JSON path>\r\n<context>
// where <context> names the record class being read and the size of the stored text (the reader
// has no stack to show). The stored text is never touched by a load; since the next save of the
// model replaces it, a copy of it is kept under `<key>.unreadable.<n>` (n from 1, the oldest first,
// at most MAX_UNREADABLE_COPIES distinct texts per key), logged once when it is made.
//
// Saving hands the text to the store and does not ask it to flush.
class Storage : public IStorage {
public:
    static constexpr int MAX_UNREADABLE_COPIES = 3;
    static std::string UnreadableCopyKey(std::string_view keyName, int number);

    // Takes the IPreferences and the TypeRegistry bound in the container.
    explicit Storage(DependencyContainer& container);
    Storage(std::shared_ptr<IPreferences> preferences, std::shared_ptr<const TypeRegistry> registry);

    ObservableValue<bool> HasProperty(std::string_view propertyName) override;
    ObservableValue<bool> Load(IPersistence& loadingObject, std::string_view keyName) override;
    bool Save(const IPersistence& savingObject, std::string_view keyName) override;

private:
    bool LoadRecord(IPersistence& loadingObject, std::string_view keyName);
    void KeepUnreadableCopy(std::string_view keyName, const std::string& text);
    void LogLoadError(const IPersistence& loadingObject, std::string_view keyName, std::string_view message,
                      std::string_view context) const;
    void LogSaveError(const IPersistence& savingObject, std::string_view keyName,
                      std::string_view message) const;

    std::shared_ptr<IPreferences> m_preferences;
    std::shared_ptr<const TypeRegistry> m_registry;
};

}  // namespace tidora
