/*
 * Moves model records between memory and the preferences store as JSON text. Loading and saving
 * take the same course: check the dependencies and the key, ask the model for its record, look up
 * the registered type of that record's run-time class, then parse or write. A failed step is
 * logged and answered with false, leaving the model's record and the document under its key as
 * they were. A text that cannot be parsed is also copied to a numbered key beside the original.
 */
#include "data/Storage.h"

#include <fmt/format.h>

#include <typeindex>
#include <utility>

#include "core/commands/TypeName.h"
#include "data/IPersistenceExtensions.h"
#include "platform/container/DependencyContainer.h"
#include "platform/log/Log.h"
#include "platform/types/JsonDocument.h"

namespace tidora {

namespace {

ObservableValue<bool> Answer(bool value) {
    return ObservableValue<bool>(value);
}

}  // namespace

Storage::Storage(DependencyContainer& container)
    : Storage(container.Resolve<IPreferences>(), container.Resolve<TypeRegistry>()) {}

// Missing dependencies are only logged here and construction still succeeds, so LoadRecord and
// Save test both pointers again on each call, and HasProperty tests the preferences.
Storage::Storage(std::shared_ptr<IPreferences> preferences, std::shared_ptr<const TypeRegistry> registry)
    : m_preferences(std::move(preferences)), m_registry(std::move(registry)) {
    if (!m_preferences) {
        Log::Error("Storage has no preferences store: nothing will be loaded or saved");
    }
    if (!m_registry) {
        Log::Error("Storage has no type registry: nothing will be loaded or saved");
    }
}

// An empty string counts as absent, so LoadDataCommand writes the defaults over it instead of
// trying to parse it. The answer is also false without a preferences store.
ObservableValue<bool> Storage::HasProperty(std::string_view propertyName) {
    return Answer(m_preferences && !m_preferences->GetString(propertyName, {}).empty());
}

ObservableValue<bool> Storage::Load(IPersistence& loadingObject, std::string_view keyName) {
    return Answer(LoadRecord(loadingObject, keyName));
}

bool Storage::LoadRecord(IPersistence& loadingObject, std::string_view keyName) {
    if (!m_preferences || !m_registry) {
        LogLoadError(loadingObject, keyName, "the storage has no preferences store or type registry",
                     "nothing was read");
        return false;
    }
    if (keyName.empty()) {
        LogLoadError(loadingObject, keyName, "the key is empty", "nothing was read");
        return false;
    }
    // The current record is needed even for a load: its run-time class decides which class the
    // document is read into.
    const PersistenceRecord current = loadingObject.Persistence();
    if (!current) {
        LogLoadError(loadingObject, keyName, "the data model holds no record", "nothing was read");
        return false;
    }
    const TypeInfo* type = m_registry->Find(std::type_index(*current.type));
    if (type == nullptr) {
        LogLoadError(loadingObject, keyName,
                     fmt::format("the record class {} is not registered", ReadableTypeName(*current.type)),
                     "nothing was read");
        return false;
    }

    const std::string text = m_preferences->GetString(keyName, {});
    const std::string context =
        fmt::format("while reading {} from a stored text of {} bytes", type->FullName(), text.size());
    std::shared_ptr<void> created;
    // The document is read into a separate object, so a parse error halfway through cannot leave
    // the model with a partly filled record.
    const JsonResult read = JsonDocument::ReadNew(text, *type, *type, created, *m_registry);
    if (!read) {
        LogLoadError(loadingObject, keyName, read.error, context);
        KeepUnreadableCopy(keyName, text);
        return false;
    }
    // A DataModelOf refuses here when its T is neither the record's class nor one of its
    // registered bases, and it then keeps the record it had.
    if (!loadingObject.SetPersistence(std::move(created), *type)) {
        LogLoadError(loadingObject, keyName,
                     fmt::format("the data model does not take a record of {}", type->FullName()), context);
        return false;
    }
    return true;
}

bool Storage::Save(const IPersistence& savingObject, std::string_view keyName) {
    if (!m_preferences || !m_registry) {
        LogSaveError(savingObject, keyName, "the storage has no preferences store or type registry");
        return false;
    }
    if (keyName.empty()) {
        LogSaveError(savingObject, keyName, "the key is empty");
        return false;
    }
    const PersistenceRecord record = savingObject.Persistence();
    if (!record) {
        LogSaveError(savingObject, keyName, "the data model holds no record");
        return false;
    }
    const TypeInfo* type = m_registry->Find(std::type_index(*record.type));
    if (type == nullptr) {
        LogSaveError(savingObject, keyName,
                     fmt::format("the record class {} is not registered", ReadableTypeName(*record.type)));
        return false;
    }
    // A document written with errors lacks members; storing it would lose them on the next load.
    const JsonWriteResult written = JsonDocument::Write(*type, record.object.get(), *m_registry);
    if (!written) {
        LogSaveError(savingObject, keyName, written.error);
        return false;
    }
    m_preferences->SetString(keyName, written.text);
    return true;
}

// Key "AnalyticsData" with number 2 gives "AnalyticsData.unreadable.2".
std::string Storage::UnreadableCopyKey(std::string_view keyName, int number) {
    return fmt::format("{}.unreadable.{}", keyName, number);
}

void Storage::KeepUnreadableCopy(std::string_view keyName, const std::string& text) {
    // The next save of the model overwrites the text with what is in memory (the defaults, after a
    // failed load): one unknown "$type" would wipe the player's progress. Copies are numbered from
    // the oldest; a text kept already is not kept twice, and the oldest copy makes room.
    int used = 0;
    // Copies fill the numbers from 1 without gaps, so the first missing key ends the search and
    // `used` is the count of copies found. With 1 and 2 taken by other texts, `used` ends at 2 and
    // the new text goes to 3.
    for (int number = 1; number <= MAX_UNREADABLE_COPIES; ++number) {
        const std::string copyKey = UnreadableCopyKey(keyName, number);
        if (!m_preferences->HasKey(copyKey)) {
            break;
        }
        // A document that fails on each start matches its earlier copy here, so repeated loads
        // neither fill the slots nor push out older texts.
        if (m_preferences->GetString(copyKey, {}) == text) {
            return;
        }
        used = number;
    }
    if (used == MAX_UNREADABLE_COPIES) {
        // The upward order matters, as each slot is read before it is overwritten. With A, B, C
        // kept and D arriving, 2 moves to 1 and 3 to 2, giving B, C, C; `used` then becomes 2, so
        // D replaces the last C.
        for (int number = 1; number < MAX_UNREADABLE_COPIES; ++number) {
            m_preferences->SetString(UnreadableCopyKey(keyName, number),
                                     m_preferences->GetString(UnreadableCopyKey(keyName, number + 1), {}));
        }
        used = MAX_UNREADABLE_COPIES - 1;
    }
    const std::string copyKey = UnreadableCopyKey(keyName, used + 1);
    m_preferences->SetString(copyKey, text);
    Log::WarningFormat(
        "The unreadable text of '{0}' is kept under '{1}' before the next save replaces it ({2} bytes)",
        keyName, copyKey, text.size());
}

// The registry pointer may be null here, since the missing-dependency check reports through this
// too; the model is then logged by its C++ name.
void Storage::LogLoadError(const IPersistence& loadingObject, std::string_view keyName,
                           std::string_view message, std::string_view context) const {
    Log::ErrorFormat("Error on load {0} by key '{1}': {2}\r\n{3}",
                     IPersistenceExtensions::GetModelClassName(loadingObject, m_registry.get()), keyName,
                     message, context);
}

// The closing sentence of the message holds because Save returns after each of these calls without
// reaching SetString.
void Storage::LogSaveError(const IPersistence& savingObject, std::string_view keyName,
                           std::string_view message) const {
    Log::ErrorFormat("Error on save {0} by key '{1}': {2}. The stored text is kept as it was.",
                     IPersistenceExtensions::GetModelClassName(savingObject, m_registry.get()), keyName,
                     message);
}

}  // namespace tidora
