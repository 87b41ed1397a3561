/*
 * Binds contracts to types, instances and methods in containers, and checks which object a resolve
 * returns, how often it is made and when it ends. The test types write "make" and "drop" entries
 * to Events(), which makes creation and destruction order visible. Lookup starts in the asked
 * container and climbs to its parents, while an object found there gets its dependencies from the
 * container that holds its binding.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/di/Container.h"
#include "tests/platform/di/DiTestTypes.h"

namespace platform {
namespace {

using namespace ditest;
using Strings = std::vector<std::string>;

class DiBinding : public ::testing::Test {
protected:
    // Events() is shared between tests, so entries from an earlier one must go first.
    void SetUp() override { Events().clear(); }
};

TEST_F(DiBinding, SingleIsMadeLazilyOnceForEveryContractAndEveryBindingOfItsType) {
    Container container;
    container.Bind<IWeapon, IItem>().To<Sword>().AsSingle();
    // The single is kept per concrete type, so this separate binding yields the same Sword as the
    // one above.
    container.Bind<Sword>().AsSingle();
    EXPECT_TRUE(Events().empty());

    Sword& sword = container.Resolve<Sword>();
    // The two bases can sit at different addresses inside a Sword, so the casts are needed to
    // compare the same object.
    EXPECT_EQ(&container.Resolve<IWeapon>(), static_cast<IWeapon*>(&sword));
    EXPECT_EQ(&container.Resolve<IItem>(), static_cast<IItem*>(&sword));
    EXPECT_EQ(&container.Resolve<Sword>(), &sword);
    EXPECT_EQ(Events(), Strings{"make Sword"});
}

TEST_F(DiBinding, SingleResolvedFromAChildIsTheParentsMadeWithTheParentsDependencies) {
    Container parent;
    parent.Bind<Knight>().AsSingle();
    parent.Bind<IWeapon>().To<Sword>().AsSingle();
    {
        Container child(&parent);
        child.Bind<IWeapon>().To<Axe>().AsSingle();
        Knight& knight = child.Resolve<Knight>();
        EXPECT_EQ(&knight, &parent.Resolve<Knight>());
        // Knight is bound in the parent and gets the parent's Sword with damage 3, although the
        // request came through the child, which has an Axe with 5.
        EXPECT_EQ(knight.weapon->Damage(), 3);
        EXPECT_EQ(child.Resolve<IWeapon>().Damage(), 5);
    }
    // Knight comes before Sword because an object is constructed first and its dependencies are
    // resolved for Construct afterwards. The Axe alone is dropped, since the parent is still
    // alive.
    EXPECT_EQ(Events(), (Strings{"make Knight", "make Sword", "make Axe", "drop Axe"}));
}

TEST_F(DiBinding, TransientIsNewAndInjectedOnEveryResolveAndEndsWithTheContainer) {
    {
        Container container;
        container.Bind<IWeapon>().To<Sword>().AsSingle();
        container.Bind<Knight>().AsTransient();
        Knight& first = container.Resolve<Knight>();
        Knight& second = container.Resolve<Knight>();
        EXPECT_NE(&first, &second);
        EXPECT_EQ(first.weapon, second.weapon);
        EXPECT_NE(first.weapon, nullptr);
    }
    // Both Knights share the single Sword. The container owns transients too and releases them in
    // its destructor.
    EXPECT_EQ(Events(), (Strings{"make Knight", "make Sword", "make Knight", "drop Knight", "drop Knight", "drop Sword"}));
}

TEST_F(DiBinding, ChildOverridesAndFallsBackToItsParents) {
    Container root;
    Container parent(&root);
    Container child(&parent);
    Sword sword;
    Axe axe;
    Shield shield;
    root.Bind<Shield>().FromInstance(shield);
    parent.Bind<IWeapon>().FromInstance(sword);
    child.Bind<IWeapon>().FromInstance(axe);

    EXPECT_EQ(&child.Resolve<IWeapon>(), &axe);
    EXPECT_EQ(&parent.Resolve<IWeapon>(), &sword);
    EXPECT_EQ(&child.Resolve<Shield>(), &shield);
    EXPECT_EQ(child.TryResolve<Knight>(), nullptr);
    // Lookup does not go down: the root cannot see a binding made in its parent-level or child
    // container.
    EXPECT_EQ(root.TryResolve<IWeapon>(), nullptr);
    // The nearest container with a binding wins, so the Sword one level up does not make this
    // ambiguous.
    EXPECT_EQ(child.TryResolve<IWeapon>(), &axe);
}

TEST_F(DiBinding, ResolveAllListsNearestContainerFirstInBindingOrder) {
    Container parent;
    Container child(&parent);
    Sword a;
    Axe b;
    Sword c;
    parent.Bind<IWeapon>().FromInstance(a);
    parent.Bind<IWeapon>().FromInstance(b);
    child.Bind<IWeapon>().FromInstance(c);

    EXPECT_EQ(child.ResolveAll<IWeapon>(), (std::vector<IWeapon*>{&c, &a, &b}));
    EXPECT_EQ(parent.ResolveAll<IWeapon>(), (std::vector<IWeapon*>{&a, &b}));
    // No binding gives an empty list here, not an error.
    EXPECT_TRUE(child.ResolveAll<Shield>().empty());
}

TEST_F(DiBinding, InstancesAreNotOwnedUnlessShared) {
    Sword kept;
    auto shared = std::make_shared<Shield>();
    std::weak_ptr<Shield> watch = shared;
    {
        Container container;
        container.Bind<IWeapon>().FromInstance(kept);
        // Moving the pointer in leaves the container as the last owner, so the weak pointer
        // expires with it.
        container.Bind<Shield>().FromInstance(std::move(shared));
        EXPECT_EQ(&container.Resolve<IWeapon>(), &kept);
        EXPECT_EQ(&container.Resolve<Shield>(), watch.lock().get());
    }
    EXPECT_TRUE(watch.expired());
    // There is no "drop Sword": the container does not own that instance, and it is still in scope
    // here.
    EXPECT_EQ(Events(), (Strings{"make Sword", "make Shield", "drop Shield"}));
}

TEST_F(DiBinding, MethodsRunWithTheBindingsContainerOncePerSingleOrPerResolve) {
    Container parent;
    Container child(&parent);
    std::vector<Container*> singleCalls;
    std::vector<Container*> transientCalls;
    parent.Bind<IWeapon, IItem>()
        .FromMethod([&](Container& c) {
            singleCalls.push_back(&c);
            return std::make_shared<Sword>();
        })
        .AsSingle();
    parent.Bind<Shield>()
        .FromMethod([&](Container& c) {
            transientCalls.push_back(&c);
            return std::make_shared<Shield>();
        })
        .AsTransient();

    IWeapon& weapon = child.Resolve<IWeapon>();
    // The cast crosses from one base to the other and gives the same address only if both
    // contracts share one Sword.
    EXPECT_EQ(dynamic_cast<IItem*>(&weapon), &child.Resolve<IItem>());
    EXPECT_NE(&child.Resolve<Shield>(), &child.Resolve<Shield>());
    // The method receives the container of the binding, not the child that was asked, and runs
    // once for two contracts.
    EXPECT_EQ(singleCalls, std::vector<Container*>{&parent});
    EXPECT_EQ(transientCalls, (std::vector<Container*>{&parent, &parent}));
}

TEST_F(DiBinding, ObjectsEndInReverseOrderOfCompletion) {
    {
        Container container;
        container.Bind<Shield>().AsSingle();
        container.Bind<Knight>().AsSingle();
        container.Bind<IWeapon>().To<Sword>().AsSingle();
        container.Resolve<Shield>();
        container.Resolve<Knight>();  // its Sword is complete before it
    }
    // An object is complete once it has been injected. Knight is made before its Sword but
    // completes after it, so it is dropped first, while its weapon still exists.
    EXPECT_EQ(Events(), (Strings{"make Shield", "make Knight", "make Sword", "drop Knight", "drop Sword", "drop Shield"}));
}

}  // namespace
}  // namespace platform
