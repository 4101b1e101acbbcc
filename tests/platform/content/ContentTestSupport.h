/*
 * Shared ground for the content tests: component and record types to read from files, their
 * registration, and a fixture class with an engine and a built container. A Holder resolves the
 * Journal from that container when injected and writes a line then and another when created, so
 * tests can read the order of the two from the journal they share with it.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/container/DependencyContainer.h"
#include "platform/content/AssetKey.h"
#include "platform/content/ComponentTypes.h"
#include "platform/content/ContentTypes.h"
#include "platform/scene/SceneManager.h"
#include "platform/types/TypeBuilder.h"
#include "support/TestEngine.h"

namespace tidora::content_test {

// Taken from the path of this header as it was compiled, so the fixtures folder has to stay beside
// it.
inline std::filesystem::path Fixtures() {
    return std::filesystem::path(__FILE__).parent_path() / "fixtures";
}

// Something the container hands out; components note what they saw of it and when.
struct Journal {
    std::vector<std::string> lines;
};

class Counter : public Component {
public:
    int m_count = 0;
};

class Holder : public Component {
public:
    std::string m_label = "unnamed";
    Vector3 m_offset;
    int m_capacity = 4;
    AssetKey m_sprite;
    ObjectRef<SceneObject> m_lid;
    ObjectRef<Counter> m_counter;
    ObjectRef<Counter> m_innerCounter;
    std::vector<ObjectRef<Counter>> m_counters;
    const std::vector<ObjectRef<Counter>>& Counters() const { return m_counters; }
    void ClearCounters() { m_counters.clear(); }
    void AddCounter(Counter& counter) { m_counters.emplace_back(counter); }

    std::shared_ptr<Journal> journal;
    bool injectedBeforeCreated = false;
    bool referencesBeforeCreated = false;

    // Has to run before OnCreated for injectedBeforeCreated to become true. A container that
    // yields no journal is tolerated: the lines are then left out.
    void Inject(DependencyContainer& container) {
        journal = container.Resolve<Journal>();
        if (journal) {
            journal->lines.push_back(Name() + ".inject");
        }
    }

protected:
    void OnCreated() override {
        injectedBeforeCreated = journal != nullptr;
        // Looks at m_lid and m_counter only, so it is meaningful just for holders that have both
        // set.
        referencesBeforeCreated = m_lid.IsAlive() && m_counter.IsAlive();
        if (journal) {
            journal->lines.push_back(Name() + ".created");
        }
    }
};

// A record that is no component.
struct Tuning {
    int m_coinsPerLevel = 10;
    std::string m_title = "untitled";
    float m_speed = 1.0f;
};

// The types every content test reads.
struct TestTypes {
    TypeRegistry registry;
    ComponentTypes components;

    TestTypes() {
        registry.Register<Counter>("Tests.Content.Counter", "Tests").Field("m_count", &Counter::m_count);
        // Plain values are registered as fields here; the members that refer to other objects are
        // declared on the component type below.
        registry.Register<Holder>("Tests.Content.Holder", "Tests")
            .Field("m_label", &Holder::m_label)
            .Field("m_offset", &Holder::m_offset)
            .Field("m_capacity", &Holder::m_capacity)
            .Field("m_sprite", &Holder::m_sprite);
        registry.Register<Tuning>("Tests.Content.Tuning", "Tests")
            .Field("m_coinsPerLevel", &Tuning::m_coinsPerLevel)
            .Field("m_title", &Tuning::m_title)
            .Field("m_speed", &Tuning::m_speed);
        // The component types are added from the registry, so the registrations above come first.
        components.Add<Counter>(registry);
        components.Add<Holder>(registry)
            .Reference("m_lid", &Holder::m_lid)
            .Reference("m_counter", &Holder::m_counter)
            .Reference("m_innerCounter", &Holder::m_innerCounter)
            .ReferenceList("m_counters", &Holder::Counters, &Holder::ClearCounters, &Holder::AddCounter);
    }

    ContentTypes Content() const { return ContentTypes{registry, components}; }
};

class ContentTest : public test::EngineTest {
protected:
    ContentTest() {
        engine.Install(container);
        // Bound before Build, and as this very instance, so what components write can be read
        // through the test's own pointer.
        container.Bind<Journal>().FromInstance(journal);
        container.Build();
    }

    size_t Errors() const { return log.Count(LogSeverity::Error); }

    TestTypes types;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    DependencyContainer container;
};

}  // namespace tidora::content_test
