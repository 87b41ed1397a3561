/*
 * Gives the container tests a small cast of weapons, items and characters whose lifetimes can be
 * read back. Types built on Tracked append a "make" line when constructed and a "drop" line when
 * destroyed to one shared list, so a test can compare creation and destruction order. The list
 * lasts for the whole process and nothing here empties it.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/di/Container.h"

// Small types shared by the container tests. Named namespace, so messages show readable names.
namespace ditest {

inline std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// Records its making and its end in Events().
struct Tracked {
    // The text is built from trackedName because name has already been moved from.
    explicit Tracked(std::string name) : trackedName(std::move(name)) { Events().push_back("make " + trackedName); }
    virtual ~Tracked() { Events().push_back("drop " + trackedName); }
    std::string trackedName;
};

struct IWeapon {
    virtual ~IWeapon() = default;
    virtual int Damage() const = 0;
};

struct IItem {
    virtual ~IItem() = default;
};

struct Sword : IWeapon, IItem, Tracked {
    Sword() : Tracked("Sword") {}
    int Damage() const override { return 3; }
};

struct Axe : IWeapon, Tracked {
    Axe() : Tracked("Axe") {}
    int Damage() const override { return 5; }
};

struct Shield : Tracked {
    Shield() : Tracked("Shield") {}
};

struct Knight : Tracked {
    Knight() : Tracked("Knight") {}
    // Keeps the address without owning the weapon, which must outlive the knight.
    void Construct(IWeapon& w) { weapon = &w; }
    IWeapon* weapon = nullptr;
};

struct Enemy {
    void Construct(IWeapon& w) { weapon = &w; }
    IWeapon* weapon = nullptr;
    int health = 0;
};

using EnemyFactory = platform::Factory<std::unique_ptr<Enemy>, int>;

}  // namespace ditest
