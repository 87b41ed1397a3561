/*
 * Resolves contracts to instances through getters registered per type, searching from this
 * container up through its parents. Instances made here are owned here and destroyed newest first.
 * A per-thread stack of the makers at work detects dependency cycles and gives error messages the
 * chain that led to them. A parent counts its children and has to outlive them.
 */
#include "platform/di/Container.h"

#include "platform/util/EngineLog.h"

namespace platform {

namespace {

// The name is only a view, so the text behind it must last as long as the entry.
struct Making {
    const void* maker;
    std::string_view name;
};

// The instances being made on this thread, outermost first; a maker met twice is a cycle.
thread_local std::vector<Making> making;

std::string MakingChain(std::size_t from) {
    std::string text;
    for (std::size_t i = from; i < making.size(); ++i) {
        if (i > from) text += " -> ";
        text += making[i].name;
    }
    return text;
}

// Holds one entry on the stack while an instance is made. If the constructor throws, nothing was
// pushed and the destructor does not run, so the stack stays balanced. With A and B in the making,
// meeting A again reports "A -> B -> A"; makers outside the loop are left out.
class MakingScope {
public:
    MakingScope(const void* maker, std::string_view name) {
        for (std::size_t i = 0; i < making.size(); ++i) {
            if (making[i].maker == maker) {
                throw InjectionError("Dependency cycle while making instances: " + MakingChain(i) + " -> " + std::string(name));
            }
        }
        making.push_back({maker, name});
    }
    ~MakingScope() { making.pop_back(); }
    MakingScope(const MakingScope&) = delete;
    MakingScope& operator=(const MakingScope&) = delete;
};

// Must be called before the exception unwinds the scopes, as it reads the chain from the live
// stack.
std::string Context(std::string_view neededBy) {
    std::string text;
    if (!neededBy.empty()) text += ", needed by " + std::string(neededBy) + "::Construct";
    if (!making.empty()) text += " (while making " + MakingChain(0) + ")";
    return text;
}

}  // namespace

Container::Container(Container* parent) : parent_(parent) {
    if (parent_ != nullptr) ++parent_->children_;
}

Container::~Container() {
    if (children_ > 0) {
        EngineLog::Error("Container destroyed while " + std::to_string(children_) + " child container(s) still refer to it");
    }
    // One at a time, newest first, so a dying object never sees the list half cleared.
    while (!owned_.empty()) {
        std::shared_ptr<void> newest = std::move(owned_.back());
        owned_.pop_back();
        newest.reset();
    }
    getters_.clear();
    singleMakers_.clear();
    if (parent_ != nullptr) --parent_->children_;
}

// The whole list is checked before the first installer runs, so a null entry cannot leave the
// bindings half installed.
void Container::Install(std::span<Installer* const> installers) {
    for (std::size_t i = 0; i < installers.size(); ++i) {
        if (installers[i] == nullptr) {
            throw std::invalid_argument("Container::Install: installer " + std::to_string(i) + " is null; none was run");
        }
    }
    for (Installer* installer : installers) installer->InstallBindings(*this);
}

void Container::AddGetter(std::type_index contract, Getter getter) { getters_[contract].push_back(std::move(getter)); }

// The first call for a type decides its name and make function; later ones get the same maker, so
// all contracts bound through it share one instance.
std::shared_ptr<Container::Maker> Container::SingleMakerOf(std::type_index type, const std::string& name, MakeFn make) {
    std::shared_ptr<Maker>& maker = singleMakers_[type];
    if (!maker) maker = std::make_shared<Maker>(Maker{name, std::move(make), nullptr});
    return maker;
}

void* Container::Single(Maker& maker) {
    // Stored only once Make has returned, so after a failure the next request tries again.
    if (maker.single == nullptr) maker.single = Make(maker);
    return maker.single;
}

void* Container::Make(Maker& maker) {
    MakingScope scope(&maker, maker.name);
    std::shared_ptr<void> object = maker.make(*this);
    if (!object) throw InjectionError("The method bound for " + maker.name + " returned null" + Context({}));
    void* made = object.get();
    // Added after make has returned, so dependencies that this container made during the call
    // stand earlier in the list. Destruction from the back therefore ends an object before the
    // things it was given.
    owned_.push_back(std::move(object));
    return made;
}

// The nearest container with a binding hides those above it. Two bindings here and one in the
// parent make FindOne fail as ambiguous with a count of 2, while FindAll returns all three.
const std::deque<Container::Getter>* Container::NearestGetters(std::type_index contract) const {
    for (const Container* container = this; container != nullptr; container = container->parent_) {
        auto found = container->getters_.find(contract);
        if (found != container->getters_.end() && !found->second.empty()) return &found->second;
    }
    return nullptr;
}

void* Container::FindOne(std::type_index contract, std::string_view name, std::string_view neededBy) {
    const std::deque<Getter>* getters = NearestGetters(contract);
    if (getters == nullptr) {
        throw InjectionError("Missing binding for " + std::string(name) + Context(neededBy));
    }
    if (getters->size() > 1) {
        throw InjectionError("Ambiguous binding: " + std::to_string(getters->size()) + " bindings of " + std::string(name) +
                             " in one container where one is needed" + Context(neededBy));
    }
    return getters->front()();
}

// Only a missing binding gives null; an ambiguous one, or a failure while making the instance,
// still throws.
void* Container::FindOptional(std::type_index contract, std::string_view name) {
    if (NearestGetters(contract) == nullptr) return nullptr;
    return FindOne(contract, name, {});
}

// Results run from this container outwards, in the order of binding within each, and are empty
// when nothing is bound.
std::vector<void*> Container::FindAll(std::type_index contract) {
    std::vector<void*> all;
    for (Container* container = this; container != nullptr; container = container->parent_) {
        auto found = container->getters_.find(contract);
        if (found == container->getters_.end()) continue;
        // By index and up to the count at the start: a getter may add bindings.
        const std::deque<Getter>& getters = found->second;
        for (std::size_t i = 0, count = getters.size(); i < count; ++i) all.push_back(getters[i]());
    }
    return all;
}

}  // namespace platform
