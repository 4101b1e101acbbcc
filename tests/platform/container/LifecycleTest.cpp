/*
 * Checks the order in which a container constructs, injects, initializes and disposes objects.
 * Test types append an entry to a shared journal at each stage, and the tests compare the whole
 * sequence. Build separates two modes: objects injected earlier wait for it to be initialized, and
 * later ones are initialized at once. Other tests cover objects the container did not create, and
 * instances it must leave untouched.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/container/ContainerTestSupport.h"
#include "platform/container/DependencyContainer.h"

namespace tidora {
namespace {

using test::ContainerTest;
using test::Journal;

// Writes "<name>.ctor", "<name>.inject", "<name>.init", "<name>.dispose" to the journal bound as
// a Journal instance.
template <int N>
struct Tracked : public IInitializable, public IDisposableService {
    // Maps the template argument to a letter, so N = 0 gives "A" and N = 2 gives "C".
    static std::string Name() { return std::string(1, static_cast<char>('A' + N)); }
    // The Journal must be bound before any Tracked is created, because the result is dereferenced
    // straight away.
    explicit Tracked(DependencyContainer& c) : journal(c.Resolve<Journal>()) {
        journal->push_back(Name() + ".ctor");
    }
    // Inject overrides nothing: it is an ordinary method, not part of either interface. NeedsB has
    // none, and so no "N.inject" entry is expected.
    void Inject(DependencyContainer&) { journal->push_back(Name() + ".inject"); }
    void Initialize() override { journal->push_back(Name() + ".init"); }
    void Dispose() override { journal->push_back(Name() + ".dispose"); }
    std::shared_ptr<Journal> journal;
};

using A = Tracked<0>;
using B = Tracked<1>;
using C = Tracked<2>;

// Bound first, but needs B in its constructor: B is created (and finished) first.
struct NeedsB : public IInitializable, public IDisposableService {
    // The initializer resolves B before the body runs, which puts B's entries ahead of "N.ctor".
    explicit NeedsB(DependencyContainer& c) : b(c.Resolve<B>()), journal(c.Resolve<Journal>()) {
        journal->push_back("N.ctor");
    }
    void Initialize() override { journal->push_back("N.init"); }
    void Dispose() override { journal->push_back("N.dispose"); }
    std::shared_ptr<B> b;
    std::shared_ptr<Journal> journal;
};

class LifecycleTest : public ContainerTest {
protected:
    // The journal's default initializer runs before this body, so the bound instance is the same
    // vector the tests read.
    LifecycleTest() { container.Bind<Journal>().FromInstance(journal); }
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

TEST_F(LifecycleTest, ConstructInjectInitializeAndDisposeOrder) {
    container.Installers().push_back(std::make_shared<test::LambdaInstaller>([this](DependencyContainer& c) {
        c.Bind<NeedsB>().AsSingle().NonLazy();
        c.Bind<A>().AsSingle().NonLazy();
        c.Bind<B>().AsSingle();
        // C is neither NonLazy nor needed by another object, so Build leaves it uncreated.
        c.Bind<C>().AsSingle();
        journal->push_back("installed");
    }));
    container.Build();
    // Creation order and initialization order differ. B is created first because NeedsB pulls it
    // in, but it was bound third and is therefore initialized last.
    EXPECT_EQ(*journal, (Journal{"installed", "B.ctor", "B.inject", "N.ctor", "A.ctor", "A.inject",
                                 // Initialize in binding order, after every NonLazy creation:
                                 "N.init", "A.init", "B.init"}));
    journal->clear();

    container.Resolve<C>();  // created after the build: initialized at once
    EXPECT_EQ(*journal, (Journal{"C.ctor", "C.inject", "C.init"}));
    journal->clear();

    // Reversing the creation order lets NeedsB be disposed while the B it holds has not yet been
    // disposed.
    container.Dispose();  // reverse creation order
    EXPECT_EQ(*journal, (Journal{"C.dispose", "A.dispose", "N.dispose", "B.dispose"}));
    journal->clear();
    // A second Dispose must do nothing, so objects are not disposed twice.
    container.Dispose();
    EXPECT_TRUE(journal->empty());
}

// Uses a local container so that its destructor runs inside the test, where the journal can still
// be checked.
TEST_F(LifecycleTest, DestructorDisposesAndDeadTransientsAreSkipped) {
    std::shared_ptr<A> kept;  // outlives the container
    {
        DependencyContainer local;
        local.Bind<Journal>().FromInstance(journal);
        local.Bind<A>().AsTransient();
        local.Bind<B>().AsSingle();
        local.Build();
        kept = local.Resolve<A>();
        local.Resolve<A>();  // dropped at once
        local.Resolve<B>();
        // Drops the creation and initialization entries, leaving only what the destructor writes.
        journal->clear();
    }
    // B was created last: disposed first; the dropped A is not disposed.
    EXPECT_EQ(*journal, (Journal{"B.dispose", "A.dispose"}));
}

// Instantiate runs the same steps as a binding without registering the type. The early object
// waits for Build to be initialized, while the late one gets all three steps in one call.
TEST_F(LifecycleTest, InstantiateInjectsAndInitializesNonBoundObjects) {
    auto early = container.Instantiate<A>();
    EXPECT_EQ(*journal, (Journal{"A.ctor", "A.inject"}));
    container.Build();
    EXPECT_EQ(journal->back(), "A.init");
    journal->clear();
    auto late = container.Instantiate<B>();
    EXPECT_EQ(*journal, (Journal{"B.ctor", "B.inject", "B.init"}));
    EXPECT_FALSE(container.HasBinding<B>());
}

struct SceneComponent : public IInitializable {
    void Inject(DependencyContainer& c) { value = c.Resolve<int>(); }
    void Initialize() override { ++initialized; }
    std::shared_ptr<int> value;
    // A counter rather than a flag, so that a repeated Initialize would show as 2.
    int initialized = 0;
};

// Has Inject but no lifecycle interface, to show that injection does not depend on being
// initializable.
struct PlainComponent {
    void Inject(DependencyContainer& c) { value = c.Resolve<int>(); }
    std::shared_ptr<int> value;
};

TEST_F(LifecycleTest, InjectExistingObjects) {
    container.Bind<int>().FromInstance(5);
    // Passed by reference and initialized only during Build, so this local has to stay alive until
    // then.
    SceneComponent before;
    container.Inject(before);
    EXPECT_EQ(*before.value, 5);
    EXPECT_EQ(before.initialized, 0);  // waits for the build
    container.Build();
    EXPECT_EQ(before.initialized, 1);

    SceneComponent after;
    container.Inject(after);
    EXPECT_EQ(after.initialized, 1);  // at once when built

    PlainComponent plain;
    container.Inject(plain);
    EXPECT_EQ(*plain.value, 5);
}

TEST_F(LifecycleTest, SharedObjectsInjectedAreDisposedToo) {
    // Built directly by the test, so its constructor entry is cleared to leave only the
    // container's steps.
    auto b = std::make_shared<B>(container);
    journal->clear();
    container.Inject(b);
    container.Build();
    container.Dispose();
    EXPECT_EQ(*journal, (Journal{"B.inject", "B.init", "B.dispose"}));
}

TEST_F(LifecycleTest, QueueForInjectWaitsForTheInstallersAndRunsBeforeNonLazy) {
    auto queued = std::make_shared<SceneComponent>();
    container.QueueForInject(queued);
    container.Installers().push_back(std::make_shared<test::LambdaInstaller>([&](DependencyContainer& c) {
        // This runs inside Build, where the queued object must still be untouched because its int
        // is not bound yet.
        EXPECT_EQ(queued->value, nullptr);
        c.Bind<int>().FromInstance(9);  // bound by an installer after queueing
        c.Bind<int>()
            .WithId("nonlazy")
            .FromMethod([&](DependencyContainer&) {
                // NonLazy makes Build run this factory, and by then the queued object must already
                // have its value. The separate id keeps this int from becoming a duplicate of the
                // 9.
                EXPECT_NE(queued->value, nullptr);
                return std::make_shared<int>(1);
            })
            .AsCached()
            .NonLazy();
    }));
    container.Build();
    ASSERT_NE(queued->value, nullptr);
    EXPECT_EQ(*queued->value, 9);
    EXPECT_EQ(queued->initialized, 1);

    auto later = std::make_shared<SceneComponent>();
    container.QueueForInject(later);  // already built: at once
    EXPECT_EQ(*later->value, 9);
    EXPECT_EQ(later->initialized, 1);
}

// A bound instance is treated as finished by its owner, so neither Build nor Resolve injects or
// initializes it, even though an int is available.
TEST_F(LifecycleTest, FromInstanceObjectsAreNotInjected) {
    auto component = std::make_shared<SceneComponent>();
    container.Bind<int>().FromInstance(1);
    container.Bind<SceneComponent>().FromInstance(component);
    container.Build();
    EXPECT_EQ(container.Resolve<SceneComponent>(), component);
    EXPECT_EQ(component->value, nullptr);
    EXPECT_EQ(component->initialized, 0);
}

}  // namespace
}  // namespace tidora
