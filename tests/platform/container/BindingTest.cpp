/*
 * Exercises how a DependencyContainer registers, finds, shares and creates objects. Tests bind a
 * key through a fluent builder, resolve it and then check pointer identity, static construction
 * counters and the captured error log. The fixture supplies a fresh container and log per test,
 * while the counters are static and must be reset by hand. Parameterized suites cover scopes, ids,
 * optional values and creation timing. Later tests cover unbinding, rebinding and lookups through
 * parent and child containers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/container/ContainerTestSupport.h"
#include "platform/container/DependencyContainer.h"

namespace tidora {
namespace {

using test::ContainerTest;

struct IAlpha {
    virtual ~IAlpha() = default;
    virtual int Alpha() const = 0;
};
struct IBeta {
    virtual ~IBeta() = default;
    virtual int Beta() const = 0;
};

// Data members before and between the bases make the base subobjects sit at different offsets.
struct Service : public IAlpha, public IBeta {
    // Counts constructions across the whole test binary, so it has to be zeroed before a test
    // relies on its value.
    inline static int created = 0;
    Service() { ++created; }
    int Alpha() const override { return 1; }
    int Beta() const override { return 2; }
    int payload = 42;
};

// The nested Interfaces alias is what BindInterfacesTo reads when the caller passes no interface
// list. The return values 10 and 20 differ from Service's 1 and 2, so a test can tell from a call
// which class it got.
struct Declared : public IAlpha, public IBeta {
    using Interfaces = InterfaceList<IAlpha, IBeta>;
    int Alpha() const override { return 10; }
    int Beta() const override { return 20; }
};

class BindingTest : public ContainerTest {
protected:
    // The counter is static and outlives each fixture, so without this reset the counts would
    // depend on which tests ran earlier.
    BindingTest() { Service::created = 0; }
};

// ---- scopes ------------------------------------------------------------------------------------

struct ScopeCase {
    const char* name;
    // Receives the builder after To<Service>() has been applied, so a case only has to add its
    // scope call, or nothing to test the default.
    std::function<void(BindingBuilder<IAlpha>&)> scope;
    bool sameObject;
};

class ScopeIdentityTest : public BindingTest, public ::testing::WithParamInterface<ScopeCase> {};

// The builder is a named variable in its own block, so it is destroyed before the first resolve,
// just as a chained temporary is at the end of its statement.
TEST_P(ScopeIdentityTest, TwoResolvesGiveSameObjectOnlyWhenScoped) {
    {
        auto builder = container.Bind<IAlpha>();
        builder.To<Service>();
        GetParam().scope(builder);
    }
    auto first = container.Resolve<IAlpha>();
    auto second = container.Resolve<IAlpha>();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first == second, GetParam().sameObject);
    // Two resolves construct one Service when the scope shares it and two when it does not. Both
    // results are still held, so unequal pointers really mean separate objects.
    EXPECT_EQ(Service::created, GetParam().sameObject ? 1 : 2);
    EXPECT_EQ(Errors(), 0u);
}

// The last argument turns each case into a test name suffix. GoogleTest requires these to be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Scopes, ScopeIdentityTest,
                         ::testing::Values(ScopeCase{"Single", [](auto& b) { b.AsSingle(); }, true},
                                           ScopeCase{"Cached", [](auto& b) { b.AsCached(); }, true},
                                           ScopeCase{"Transient", [](auto& b) { b.AsTransient(); }, false},
                                           ScopeCase{"DefaultIsTransient", [](auto&) {}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// AsSingle is keyed by the concrete type, so three separate statements with three different keys
// still end up with one Service.
TEST_F(BindingTest, AsSingleIsSharedByEveryBindingOfTheSameConcrete) {
    container.Bind<IAlpha>().To<Service>().AsSingle();
    container.Bind<IBeta>().To<Service>().AsSingle();
    container.Bind<Service>().AsSingle();
    auto alpha = container.Resolve<IAlpha>();
    auto beta = container.Resolve<IBeta>();
    auto self = container.Resolve<Service>();
    EXPECT_EQ(Service::created, 1);
    // Self is cast to the interface before comparing because the IAlpha and IBeta parts of one
    // Service lie at different addresses.
    EXPECT_EQ(static_cast<IAlpha*>(self.get()), alpha.get());
    EXPECT_EQ(static_cast<IBeta*>(self.get()), beta.get());
    EXPECT_EQ(beta->Beta(), 2);
}

// AsCached shares one object within a statement only. The first statement covers two interfaces
// with one Service, and the statement for "other" makes its own, giving two constructions.
TEST_F(BindingTest, AsCachedIsPerStatementAndSharedByItsInterfaces) {
    container.BindInterfacesTo<Service, IAlpha, IBeta>().AsCached();
    container.Bind<IAlpha>().WithId("other").To<Service>().AsCached();
    auto alpha = container.Resolve<IAlpha>();
    auto beta = container.Resolve<IBeta>();
    // The two interface types are unrelated, so both pointers are cast back to Service to compare
    // the whole object.
    EXPECT_EQ(dynamic_cast<Service*>(alpha.get()), dynamic_cast<Service*>(beta.get()));
    auto other = container.Resolve<IAlpha>("other");
    EXPECT_NE(other, alpha);
    EXPECT_EQ(Service::created, 2);
}

// If a pointer were stored untyped and handed back without adjustment, beta would point at the
// IAlpha part and the virtual call would reach the wrong function. Checking both the address and
// the returned 2 catches that.
TEST_F(BindingTest, InterfacesPointAtTheRightSubobject) {
    container.BindInterfacesAndSelfTo<Service, IAlpha, IBeta>().AsSingle();
    auto self = container.Resolve<Service>();
    auto beta = container.Resolve<IBeta>();
    ASSERT_TRUE(self && beta);
    EXPECT_EQ(beta.get(), static_cast<IBeta*>(self.get()));
    EXPECT_EQ(beta->Beta(), 2);
    EXPECT_EQ(container.Resolve<IAlpha>()->Alpha(), 1);
    // Reading a data member through self shows that the concrete pointer is the start of the real
    // object.
    EXPECT_EQ(self->payload, 42);
}

TEST_F(BindingTest, BindInterfacesToUsesTheDeclaredInterfaceList) {
    container.BindInterfacesTo<Declared>().AsSingle();
    EXPECT_EQ(container.Resolve<IAlpha>()->Alpha(), 10);
    EXPECT_EQ(container.Resolve<IBeta>()->Beta(), 20);
    // BindInterfacesTo leaves the concrete type itself unbound, so the count is two: one for
    // IAlpha and one for IBeta.
    EXPECT_FALSE(container.HasBinding<Declared>());
    EXPECT_EQ(container.BindingCount(), 2u);
}

TEST_F(BindingTest, FromInstanceGivesThatObjectUnderEveryInterface) {
    auto service = std::make_shared<Service>();
    container.BindInterfacesAndSelfTo<Service, IAlpha, IBeta>().FromInstance(service);
    EXPECT_EQ(container.Resolve<Service>(), service);
    EXPECT_EQ(container.Resolve<IBeta>().get(), static_cast<IBeta*>(service.get()));
    // The single construction is the make_shared above. Binding an instance must not create
    // another.
    EXPECT_EQ(Service::created, 1);
}

// The shared counter tells the two bindings apart. Two plain resolves run the factory twice, then
// two resolves of "cached" add just one more run, for a total of 3.
TEST_F(BindingTest, FromMethodRunsPerResolveUnlessCached) {
    int calls = 0;
    container.Bind<IAlpha>().FromMethod([&calls](DependencyContainer&) {
        ++calls;
        return std::make_shared<Service>();
    });
    container.Bind<IAlpha>()
        .WithId("cached")
        .FromMethod([&calls](DependencyContainer&) {
            ++calls;
            return std::make_shared<Service>();
        })
        .AsCached();
    container.Resolve<IAlpha>();
    container.Resolve<IAlpha>();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(container.Resolve<IAlpha>("cached"), container.Resolve<IAlpha>("cached"));
    EXPECT_EQ(calls, 3);
}

// The alias has no scope of its own here: it forwards to the Service binding, whose AsSingle keeps
// the construction count at 1.
TEST_F(BindingTest, FromResolveAliasesAnotherBinding) {
    container.Bind<Service>().AsSingle();
    container.Bind<IBeta>().FromResolve<Service>();
    EXPECT_EQ(container.Resolve<IBeta>().get(), static_cast<IBeta*>(container.Resolve<Service>().get()));
    EXPECT_EQ(Service::created, 1);
}

// Keys need not be classes. Values are passed directly rather than as a shared_ptr, yet Resolve
// still returns a pointer that has to be dereferenced.
TEST_F(BindingTest, PlainValuesBindWithFromInstance) {
    container.Bind<bool>().WithId("AutoStartWaiters").FromInstance(false);
    container.Bind<std::string>().FromInstance(std::string("hello"));
    container.Bind<int>().FromInstance(7);
    EXPECT_EQ(*container.Resolve<bool>("AutoStartWaiters"), false);
    EXPECT_EQ(*container.Resolve<std::string>(), "hello");
    EXPECT_EQ(*container.Resolve<int>(), 7);
}

// ---- ids ---------------------------------------------------------------------------------------

struct IdCase {
    const char* id;
    int expected;  // 0: nothing bound
};

class WithIdTest : public BindingTest, public ::testing::WithParamInterface<IdCase> {
protected:
    // Three bindings share the type int and differ only by id, so a lookup that ignored the id
    // would see duplicates instead of one value.
    WithIdTest() {
        container.Bind<int>().FromInstance(1);
        container.Bind<int>().WithId("a").FromInstance(2);
        container.Bind<int>().WithId("b").FromInstance(3);
    }
};

TEST_P(WithIdTest, EachIdIsItsOwnBinding) {
    auto value = container.Resolve<int>(GetParam().id);
    // Zero serves as the marker for a missing binding, which works because the fixture binds only
    // 1, 2 and 3.
    if (GetParam().expected == 0) {
        EXPECT_EQ(value, nullptr);
        // The message is fixed to id 'c', the one case that expects nothing. Another missing id
        // among the cases would need this text built from the parameter.
        EXPECT_EQ(log.Count(LogSeverity::Error, "No binding of int with id 'c'"), 1u);
        EXPECT_FALSE(container.HasBinding<int>(GetParam().id));
    } else {
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(*value, GetParam().expected);
        EXPECT_TRUE(container.HasBinding<int>(GetParam().id));
        EXPECT_EQ(Errors(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Ids, WithIdTest,
                         ::testing::Values(IdCase{"", 1}, IdCase{"a", 2}, IdCase{"b", 3}, IdCase{"c", 0}),
                         [](const auto& info) {
                             // An id without characters is given a substitute, since GoogleTest
                             // rejects empty parameter names.
                             return std::string(*info.param.id ? info.param.id : "none");
                         });

// ---- missing, optional, ambiguous ----------------------------------------------------------------

TEST_F(BindingTest, MissingBindingLogsAnErrorOnResolveOnly) {
    // Only Resolve treats absence as an error. The log is cleared after it so that the final check
    // covers just the three silent queries.
    EXPECT_EQ(container.Resolve<IAlpha>(), nullptr);
    EXPECT_EQ(log.Count(LogSeverity::Error, "No binding of tidora::(anonymous namespace)::IAlpha"), 1u);
    log.Clear();
    EXPECT_EQ(container.TryResolve<IAlpha>(), nullptr);
    EXPECT_TRUE(container.ResolveAll<IAlpha>().empty());
    EXPECT_FALSE(container.HasBinding<IAlpha>());
    EXPECT_TRUE(log.Lines().empty());
}

// IAlpha is abstract and no To or From call names a source. The binding still registers and counts
// as present, and the failure shows up only when it is resolved.
TEST_F(BindingTest, AbstractBindingWithoutSourceLogsAndResolvesNull) {
    container.Bind<IAlpha>().AsSingle();
    EXPECT_TRUE(container.HasBinding<IAlpha>());
    EXPECT_EQ(container.Resolve<IAlpha>(), nullptr);
    EXPECT_EQ(log.Count(LogSeverity::Error, "without a way to create it"), 1u);
}

// Duplicates are accepted at bind time. Resolve reports them and falls back to the earliest, here
// 1 rather than 2.
TEST_F(BindingTest, SeveralBindingsOfOneKeyResolveTheFirstWithAnError) {
    container.Bind<int>().FromInstance(1);
    container.Bind<int>().FromInstance(2);
    EXPECT_EQ(*container.Resolve<int>(), 1);
    EXPECT_EQ(log.Count(LogSeverity::Error, "Found 2 bindings of int"), 1u);
}

// The waiters controller's rule: AutoStart is injected optionally and defaults to true.
struct WaitersControllerLike {
    static constexpr const char* AUTO_START_WAITERS_ID = "AutoStartWaiters";
    // Resolves in the constructor, so AutoStart is fixed at creation and a later change of the
    // binding does not reach an existing object.
    explicit WaitersControllerLike(DependencyContainer& c)
        : AutoStart(c.ResolveValue<bool>(AUTO_START_WAITERS_ID, true)) {}
    bool AutoStart;
};

struct OptionalCase {
    const char* name;
    // An int rather than a bool because there are three states.
    int injected;  // -1: nothing bound, else the bool bound
    bool expected;
};

class OptionalInjectionTest : public BindingTest, public ::testing::WithParamInterface<OptionalCase> {};

TEST_P(OptionalInjectionTest, AutoStartDefaultsToTrueWhenNothingIsInjected) {
    if (GetParam().injected >= 0) {
        // Comparing with 1 maps 0 to false and 1 to true, while -1 has already skipped the bind.
        container.Bind<bool>().WithId("AutoStartWaiters").FromInstance(GetParam().injected == 1);
    }
    container.Bind<WaitersControllerLike>().AsSingle();
    auto controller = container.Resolve<WaitersControllerLike>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->AutoStart, GetParam().expected);
    // Falling back to the default must leave no trace in the log, not even a warning, because an
    // absent optional value is normal.
    EXPECT_TRUE(log.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(AutoStart, OptionalInjectionTest,
                         ::testing::Values(OptionalCase{"NothingBound", -1, true},
                                           OptionalCase{"FalseBound", 0, false},
                                           OptionalCase{"TrueBound", 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The child is created before the parent's binding exists and still sees it afterwards, so lookups
// consult the parent at resolve time rather than a copy taken by CreateChild.
TEST_F(BindingTest, OptionalBoolInAChildFallsBackToParentThenDefault) {
    auto child = container.CreateChild();
    EXPECT_TRUE(child->ResolveValue<bool>("AutoStartWaiters", true));
    container.Bind<bool>().WithId("AutoStartWaiters").FromInstance(false);
    EXPECT_FALSE(child->ResolveValue<bool>("AutoStartWaiters", true));
}

// ---- lazy and non-lazy ------------------------------------------------------------------------

struct Counted {
    // The BindingTest constructor resets Service's counter but not this one, so each test using
    // Counted zeroes it itself.
    inline static int created = 0;
    Counted() { ++created; }
};

struct LazyCase {
    const char* name;
    bool nonLazy;
    bool bindAfterBuild;
    int createdAfterBind;   // before Build (or right after the bind when bound after Build)
    int createdAfterBuild;  // after Build, before any resolve
};

class LazyTest : public BindingTest, public ::testing::WithParamInterface<LazyCase> {
protected:
    LazyTest() { Counted::created = 0; }
    // Called either from inside an installer or after Build, so the same binding can be tested at
    // both moments.
    void BindCounted() {
        if (GetParam().nonLazy) {
            container.Bind<Counted>().AsSingle().NonLazy();
        } else {
            container.Bind<Counted>().AsSingle();
        }
    }
};

TEST_P(LazyTest, CreationTiming) {
    // Starts at -1 so that an installer that never ran fails the check below instead of passing as
    // zero creations.
    int seenDuringInstall = -1;
    container.Installers().push_back(std::make_shared<test::LambdaInstaller>([&](DependencyContainer&) {
        if (!GetParam().bindAfterBuild) {
            BindCounted();
        }
        seenDuringInstall = Counted::created;
    }));
    container.Build();
    EXPECT_EQ(seenDuringInstall, 0);  // NonLazy objects are created after all installers
    if (GetParam().bindAfterBuild) {
        // Nothing was bound during Build, so the count is still zero and any creation seen after
        // BindCounted comes from the bind itself.
        EXPECT_EQ(Counted::created, 0);
        BindCounted();
        EXPECT_EQ(Counted::created, GetParam().createdAfterBind);
    } else {
        EXPECT_EQ(Counted::created, GetParam().createdAfterBuild);
    }
    container.Resolve<Counted>();
    container.Resolve<Counted>();
    // All four timings must converge on one object. For NonLazyBeforeBuild the count goes 0 in the
    // installer, 1 after Build, and stays 1 through both resolves.
    EXPECT_EQ(Counted::created, 1);
}

// The numbers differ only for NonLazy: bound before Build it is created by Build, and bound
// afterwards it is created as soon as the bind statement ends.
INSTANTIATE_TEST_SUITE_P(Timing, LazyTest,
                         ::testing::Values(LazyCase{"LazyBeforeBuild", false, false, 0, 0},
                                           LazyCase{"NonLazyBeforeBuild", true, false, 0, 1},
                                           LazyCase{"LazyAfterBuild", false, true, 0, 0},
                                           LazyCase{"NonLazyAfterBuild", true, true, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// NonLazy forces one creation even though a transient is not kept for later resolves.
TEST_F(BindingTest, NonLazyTransientIsCreatedOnceAtBuild) {
    Counted::created = 0;
    container.Bind<Counted>().AsTransient().NonLazy();
    container.Build();
    EXPECT_EQ(Counted::created, 1);
}

// ---- unbind and rebind -------------------------------------------------------------------------

TEST_F(BindingTest, UnbindRemovesOnlyThatKeyOfThisContainer) {
    container.Bind<int>().FromInstance(1);
    container.Bind<int>().WithId("x").FromInstance(2);
    auto child = container.CreateChild();
    child->Bind<int>().FromInstance(3);

    EXPECT_TRUE(child->Unbind<int>());
    // The second call returns false although the parent still has an int, because Unbind looks
    // only in the container it is called on.
    EXPECT_FALSE(child->Unbind<int>());
    EXPECT_EQ(*child->Resolve<int>(), 1);  // the parent's is untouched and now visible

    EXPECT_TRUE(container.Unbind<int>());
    EXPECT_FALSE(container.HasBinding<int>());
    EXPECT_EQ(child->TryResolve<int>(), nullptr);
    EXPECT_EQ(*container.Resolve<int>("x"), 2);
    // Only the int with id "x" remains, since Unbind without an id leaves other ids alone.
    EXPECT_EQ(container.BindingCount(), 1u);
}

// Two bindings exist before Rebind. Had it removed only one, Resolve would log a duplicate error,
// which the Errors check would catch.
TEST_F(BindingTest, RebindReplacesEveryBindingOfTheKey) {
    container.Bind<IAlpha>().To<Service>().AsSingle();
    container.Bind<IAlpha>().To<Declared>().AsSingle();
    container.Rebind<IAlpha>().To<Declared>().AsSingle();
    EXPECT_EQ(container.Resolve<IAlpha>()->Alpha(), 10);
    EXPECT_EQ(Errors(), 0u);

    container.Bind<int>().WithId("n").FromInstance(1);
    container.Rebind<int>("n").FromInstance(5);
    EXPECT_EQ(*container.Resolve<int>("n"), 5);
    EXPECT_EQ(container.ResolveAll<int>("n").size(), 1u);
}

TEST_F(BindingTest, UnbindingANonLazyBindingBeforeBuildCancelsItsCreation) {
    Counted::created = 0;
    container.Bind<Counted>().AsSingle().NonLazy();
    // The creation request belongs to the binding, so removing the binding before Build must also
    // drop the pending work.
    container.Unbind<Counted>();
    container.Build();
    EXPECT_EQ(Counted::created, 0);
}

// The shared Service is not owned by the IAlpha binding that first created it. The local alpha
// keeps the old object alive, so the final address match cannot come from a new object reusing its
// memory.
TEST_F(BindingTest, AlreadyCreatedSingleSurvivesRebindOfAnotherInterface) {
    container.Bind<IAlpha>().To<Service>().AsSingle();
    container.Bind<IBeta>().To<Service>().AsSingle();
    auto alpha = container.Resolve<IAlpha>();
    container.Rebind<IAlpha>().To<Declared>().AsSingle();
    EXPECT_EQ(container.Resolve<IAlpha>()->Alpha(), 10);
    EXPECT_EQ(dynamic_cast<Service*>(container.Resolve<IBeta>().get()), dynamic_cast<Service*>(alpha.get()));
}

// ---- parent and child ----------------------------------------------------------------------------

struct Greeter {
    // Stores the string it was given, which reveals which container supplied the dependencies
    // during construction.
    explicit Greeter(DependencyContainer& c) : name(c.Resolve<std::string>()) {}
    std::shared_ptr<std::string> name;
};

TEST_F(BindingTest, ChildSeesParentAndOverridesIt) {
    container.Bind<std::string>().FromInstance(std::string("parent"));
    container.Bind<int>().FromInstance(1);
    auto child = container.CreateChild();
    child->Bind<std::string>().FromInstance(std::string("child"));

    EXPECT_EQ(*child->Resolve<int>(), 1);
    EXPECT_EQ(*child->Resolve<std::string>(), "child");
    EXPECT_EQ(*container.Resolve<std::string>(), "parent");
    EXPECT_TRUE(child->HasBinding<int>());
    // HasBinding searches the ancestors as well, while HasLocalBinding stops at the child.
    EXPECT_FALSE(child->HasLocalBinding<int>());

    child->Bind<double>().FromInstance(2.0);
    EXPECT_EQ(container.TryResolve<double>(), nullptr);  // a parent never sees its children
}

// A binding is built with the container that owns it, not the one that was asked. Otherwise a
// parent's single would capture a child's string and leak it to the other users of the parent.
TEST_F(BindingTest, ParentBindingIsCreatedWithTheParentsDependencies) {
    container.Bind<std::string>().FromInstance(std::string("parent"));
    container.Bind<Greeter>().AsSingle();
    auto child = container.CreateChild();
    child->Bind<std::string>().FromInstance(std::string("child"));
    child->Bind<Greeter>().WithId("local").AsSingle();

    EXPECT_EQ(*child->Resolve<Greeter>()->name, "parent");
    EXPECT_EQ(*child->Resolve<Greeter>("local")->name, "child");
    EXPECT_EQ(child->Resolve<Greeter>(), container.Resolve<Greeter>());
}

// Sharing stops at the container boundary: the child's own AsSingle binding makes a second Service
// rather than reusing the parent's.
TEST_F(BindingTest, AsSingleIsOnePerContainer) {
    container.Bind<Service>().AsSingle();
    auto child = container.CreateChild();
    child->Bind<Service>().AsSingle();
    EXPECT_NE(child->Resolve<Service>(), container.Resolve<Service>());
    EXPECT_EQ(child->Resolve<Service>(), child->Resolve<Service>());
}

// Results run from the outermost container inwards, in bind order within each: 1 and 2 from the
// root, 3 from the child, then 4 and 5. The 99 is left out because it has another id.
TEST_F(BindingTest, ResolveAllGoesFromTheRootDownInBindingOrder) {
    container.Bind<int>().FromInstance(1);
    container.Bind<int>().WithId("other").FromInstance(99);
    container.Bind<int>().FromInstance(2);
    auto child = container.CreateChild();
    child->Bind<int>().FromInstance(3);
    auto grandchild = child->CreateChild();
    grandchild->Bind<int>().FromInstance(4);
    grandchild->Bind<int>().FromInstance(5);

    // Copies the pointed-to ints out so that the lists can be compared by value instead of by
    // pointer.
    auto values = [](const std::vector<std::shared_ptr<int>>& all) {
        std::vector<int> out;
        for (const auto& v : all) {
            out.push_back(*v);
        }
        return out;
    };
    EXPECT_EQ(values(grandchild->ResolveAll<int>()), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(values(child->ResolveAll<int>()), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(values(container.ResolveAll<int>()), (std::vector<int>{1, 2}));
    EXPECT_EQ(values(grandchild->ResolveAll<int>("other")), (std::vector<int>{99}));
    EXPECT_TRUE(grandchild->ResolveAll<double>().empty());
    // Several bindings of one key, or none at all, are normal for ResolveAll and must not be
    // logged.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(BindingTest, ResolveAllCreatesEachTransientBinding) {
    container.Bind<IAlpha>().To<Service>();
    container.Bind<IAlpha>().To<Declared>().AsSingle();
    auto all = container.ResolveAll<IAlpha>();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->Alpha(), 1);
    EXPECT_EQ(all[1]->Alpha(), 10);
    // The first vector is still held, so a new transient cannot land on the old address and make
    // this comparison fail by chance.
    EXPECT_NE(container.ResolveAll<IAlpha>()[0], all[0]);
    EXPECT_EQ(container.ResolveAll<IAlpha>()[1], all[1]);
}

// Rebind returns its builder by value. If a moved-from builder also registered on destruction, the
// count would be 2 instead of 1.
TEST_F(BindingTest, ABuilderMovedOutOfRebindRegistersOnce) {
    {
        auto builder = container.Rebind<int>("k");
        builder.FromInstance(3);
    }
    EXPECT_EQ(container.BindingCount(), 1u);
    EXPECT_EQ(*container.Resolve<int>("k"), 3);
}

}  // namespace
}  // namespace tidora
