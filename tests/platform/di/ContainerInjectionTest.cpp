/*
 * Checks how a container fills the parameters of a Construct method, and what it reports when it
 * cannot. The first half defines small types that store what they were given; the tests then
 * compare those pointers with the known objects. The injection fixture binds a Sword in a parent
 * and an Axe in its child, so the weapon received tells which container served the request. The
 * error tests turn a thrown InjectionError into its text and look for the type names in it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/di/Container.h"
#include "tests/platform/di/DiTestTypes.h"

namespace ditest {

struct Everything {
    // Mixes references, a pointer, lists, a factory and the container itself, to cover the ways a
    // dependency can be asked for.
    void Construct(IWeapon& w, const Shield& s, Shield* sp, std::vector<IWeapon*> all, const std::vector<IItem*>& items, EnemyFactory& f,
                   platform::Container& c) {
        weapon = &w;
        shield = &s;
        shieldPointer = sp;
        weapons = std::move(all);
        itemCount = items.size();
        factory = &f;
        container = &c;
    }
    IWeapon* weapon = nullptr;
    const Shield* shield = nullptr;
    Shield* shieldPointer = nullptr;
    std::vector<IWeapon*> weapons;
    size_t itemCount = 0;
    EnemyFactory* factory = nullptr;
    platform::Container* container = nullptr;
};

struct Spawner {
    // The level and name come from the caller; the weapon after them is resolved by the container.
    void Construct(int level, std::string name, IWeapon& w) {
        this->level = level;
        this->name = std::move(name);
        weapon = &w;
    }
    int level = 0;
    std::string name;
    IWeapon* weapon = nullptr;
};

struct Component {
    // The virtual destructor also makes the type polymorphic, which the dynamic_cast<void*> in the
    // injector test requires.
    virtual ~Component() = default;
};
struct InjectedComponent : Component {
    void Construct(IWeapon& w) { weapon = &w; }
    IWeapon* weapon = nullptr;
};
// Has no Construct, so its injector has nothing to do and must leave the object as it is.
struct PlainComponent : Component {
    int untouched = 7;
};

struct CycleB;
struct CycleA {
    // A reference to a type that is only declared is enough here, which lets the two types name
    // each other.
    void Construct(CycleB&) {}
};
struct CycleB {
    void Construct(CycleA&) {}
};
struct NeedsItself {
    void Construct(NeedsItself&) {}
};

struct RecordingInstaller : platform::Installer {
    explicit RecordingInstaller(std::string n) : name(std::move(n)) {}
    void InstallBindings(platform::Container&) override { Events().push_back(name); }
    std::string name;
};

// Made by Install<T>: injected before it runs.
struct WeaponUsingInstaller : platform::Installer {
    explicit WeaponUsingInstaller(int b) : bonus(b) {}
    void Construct(IWeapon& w) { weapon = &w; }
    // Reads weapon without a null check, so it depends on Construct having run before.
    void InstallBindings(platform::Container&) override { Events().push_back("damage " + std::to_string(weapon->Damage() + bonus)); }
    int bonus;
    IWeapon* weapon = nullptr;
};

}  // namespace ditest

namespace platform {
namespace {

using namespace ditest;
using ::testing::HasSubstr;
using Strings = std::vector<std::string>;

class DiInjection : public ::testing::Test {
protected:
    void SetUp() override {
        Events().clear();
        parent.Bind<IWeapon, IItem>().FromInstance(sword);
        parent.Bind<Shield>().FromInstance(shield);
        // Instantiate injects the weapon, then the run-time argument is stored on the result. The
        // lambda uses the container it is handed, which decides whose weapon the enemy gets.
        parent.BindFactory<std::unique_ptr<Enemy>, int>().FromMethod([](Container& c, int health) {
            auto enemy = c.Instantiate<Enemy>();
            enemy->health = health;
            return enemy;
        });
        child.Bind<IWeapon>().FromInstance(axe);
    }

    Sword sword;
    Axe axe;
    Shield shield;
    Container parent;
    // Members are destroyed in reverse order, so the child goes before the parent it points to,
    // and both go before the instances they refer to.
    Container child{&parent};
};

TEST_F(DiInjection, ConstructReceivesEveryParameterKind) {
    Everything everything;
    child.Inject(everything);
    EXPECT_EQ(everything.weapon, &axe);
    EXPECT_EQ(everything.shield, &shield);
    EXPECT_EQ(everything.shieldPointer, &shield);
    // Lists gather from the child first and then the parent, while the single reference above
    // takes the nearest binding.
    EXPECT_EQ(everything.weapons, (std::vector<IWeapon*>{&axe, &sword}));
    // The child binds its Axe as a weapon alone, so the parent's Sword is the one item found.
    EXPECT_EQ(everything.itemCount, 1u);
    EXPECT_EQ(everything.factory, &parent.Resolve<EnemyFactory>());
    EXPECT_EQ(everything.container, &child);
}

TEST_F(DiInjection, FactoryCombinesRunTimeArgumentsWithResolvedOnes) {
    EnemyFactory& factory = child.Resolve<EnemyFactory>();
    std::unique_ptr<Enemy> weak = factory.Create(10);
    std::unique_ptr<Enemy> strong = factory.Create(99);
    EXPECT_EQ(weak->health, 10);
    EXPECT_EQ(strong->health, 99);
    EXPECT_EQ(weak->weapon, &sword);  // resolved from the container holding the factory's binding
}

TEST_F(DiInjection, InjectWithArgsPassesTheLeadingParameters) {
    Spawner spawner;
    child.InjectWithArgs(spawner, 4, std::string("wave"));
    EXPECT_EQ(spawner.level, 4);
    EXPECT_EQ(spawner.name, "wave");
    EXPECT_EQ(spawner.weapon, &axe);
}

TEST_F(DiInjection, TypeErasedInjectorsServeObjectsHeldThroughABase) {
    InjectedComponent injected;
    PlainComponent plain;
    std::vector<std::pair<Component*, Container::InjectFn>> components{
        {&injected, Container::InjectorFor<InjectedComponent>()},
        {&plain, Container::InjectorFor<PlainComponent>()},
    };
    // The cast yields the address of the complete object, which an injector needs because it knows
    // the concrete type but receives a bare void pointer.
    for (auto& [component, inject] : components) inject(dynamic_cast<void*>(component), child);
    EXPECT_EQ(injected.weapon, &axe);
    EXPECT_EQ(plain.untouched, 7);
    // A null object is refused before Construct could be called on it.
    EXPECT_THROW(Container::InjectorFor<InjectedComponent>()(nullptr, child), std::invalid_argument);

    std::unique_ptr<InjectedComponent> made = parent.Instantiate<InjectedComponent>();
    EXPECT_EQ(made->weapon, &sword);
}

TEST_F(DiInjection, InstallersRunInListOrder) {
    RecordingInstaller first("first");
    RecordingInstaller second("second");
    // The list reverses the order of creation, so the events show that the list decides.
    Installer* both[] = {&second, &first};
    child.Install(both);
    child.Install<WeaponUsingInstaller>(10);
    // The installer asks the child for its weapon: 5 from the Axe plus the bonus of 10 makes 15.
    EXPECT_EQ(Events(), (Strings{"second", "first", "damage 15"}));

    Installer* withNull[] = {&first, nullptr};
    EXPECT_THROW(child.Install(withNull), std::invalid_argument);
    // The count stays at three, so the list is checked for null before its first installer runs.
    EXPECT_EQ(Events().size(), 3u);
}

class DiErrors : public ::testing::Test {
protected:
    void SetUp() override { Events().clear(); }

    template <class Action>
    static std::string ErrorOf(Action action) {
        // Other exception types pass through and fail the test. If nothing is thrown, a failure is
        // recorded and the empty text also fails the caller's match.
        try {
            action();
        } catch (const InjectionError& error) {
            return error.what();
        }
        ADD_FAILURE() << "no InjectionError";
        return {};
    }
};

TEST_F(DiErrors, MissingBindingNamesTheMissingAndTheInjectedType) {
    Container parent;
    Container child(&parent);
    parent.Bind<Knight>().AsSingle();
    child.Bind<IWeapon>().To<Sword>().AsSingle();  // out of reach of the parent's Knight

    EXPECT_THAT(ErrorOf([&] { parent.Resolve<Shield>(); }), HasSubstr("Missing binding for ditest::Shield"));
    // The Knight is built by the parent, whose lookup never enters the child, so the child's Sword
    // does not help.
    const std::string viaChild = ErrorOf([&] { child.Resolve<Knight>(); });
    EXPECT_THAT(viaChild, HasSubstr("Missing binding for ditest::IWeapon"));
    EXPECT_THAT(viaChild, HasSubstr("ditest::Knight::Construct"));
    Everything everything;
    const std::string direct = ErrorOf([&] { child.Inject(everything); });
    EXPECT_THAT(direct, HasSubstr("Missing binding for ditest::Shield, needed by ditest::Everything::Construct"));
    // Dependencies are resolved in full before the call: the weapon was available, yet nothing was
    // stored.
    EXPECT_EQ(everything.weapon, nullptr);  // Construct never ran
}

TEST_F(DiErrors, TwoBindingsInOneContainerAreAmbiguous) {
    Container container;
    container.Bind<IWeapon>().To<Sword>().AsSingle();
    container.Bind<IWeapon>().To<Axe>().AsSingle();
    // TryResolve returns null for a missing binding but still throws for an ambiguous one.
    // Instantiate fails because the Knight needs a weapon.
    for (const std::string& message : {ErrorOf([&] { container.Resolve<IWeapon>(); }), ErrorOf([&] { container.TryResolve<IWeapon>(); }),
                                       ErrorOf([&] { container.Instantiate<Knight>(); })}) {
        EXPECT_THAT(message, HasSubstr("Ambiguous binding: 2 bindings of ditest::IWeapon"));
    }
    // Asking for the whole list is the one request here that accepts two bindings.
    EXPECT_EQ(container.ResolveAll<IWeapon>().size(), 2u);
}

TEST_F(DiErrors, CycleIsReportedWithItsTypesAndLeavesTheContainerUsable) {
    Container container;
    container.Bind<CycleA>().AsSingle();
    container.Bind<CycleB>().AsSingle();
    container.Bind<NeedsItself>().AsTransient();
    container.Bind<Shield>().AsSingle();

    EXPECT_THAT(ErrorOf([&] { container.Resolve<CycleA>(); }), HasSubstr("ditest::CycleA -> ditest::CycleB -> ditest::CycleA"));
    // The chain begins at the type asked for. Starting at CycleB shows that the failed attempt
    // before left no type marked as being under construction.
    EXPECT_THAT(ErrorOf([&] { container.Resolve<CycleB>(); }), HasSubstr("ditest::CycleB -> ditest::CycleA -> ditest::CycleB"));
    EXPECT_THAT(ErrorOf([&] { container.Resolve<NeedsItself>(); }), HasSubstr("ditest::NeedsItself -> ditest::NeedsItself"));
    container.Resolve<Shield>();
    // The container still serves other bindings after three failures.
    EXPECT_EQ(Events(), Strings{"make Shield"});
}

TEST_F(DiErrors, BadBindingsAreRefused) {
    Container container;
    EXPECT_THROW(container.Bind<Shield>().FromInstance(std::shared_ptr<Shield>()), std::invalid_argument);
    EXPECT_THROW(container.Bind<Shield>().FromMethod(std::function<std::shared_ptr<Shield>(Container&)>()).AsSingle(),
                 std::invalid_argument);
    // The empty braces give an empty function, which is refused while binding instead of at the
    // first resolve.
    EXPECT_THROW(container.BindFactory<int>().FromMethod({}), std::invalid_argument);
    // The refused calls leave no usable binding, so the lookup finds nothing.
    EXPECT_EQ(container.TryResolve<Shield>(), nullptr);

    // What a method returns is known only when it runs, so this binding is accepted and the error
    // comes at resolve. The message names Axe, the type the method returns, and not the contract
    // IWeapon.
    container.Bind<IWeapon>().FromMethod([](Container&) { return std::shared_ptr<Axe>(); }).AsTransient();
    EXPECT_THAT(ErrorOf([&] { container.Resolve<IWeapon>(); }), HasSubstr("ditest::Axe returned null"));
}

}  // namespace
}  // namespace platform
