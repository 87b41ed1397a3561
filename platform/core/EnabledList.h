#pragma once

#include <algorithm>
#include <vector>

#include "platform/core/EngineOwned.h"

namespace platform {

// The enabled components of one kind, in the order they were enabled; the engine owns one list
// of each kind.
template <class T>
class EnabledList : public EngineOwned<EnabledList<T>> {
public:
    static const std::vector<T*>& Items() { return EnabledList::Current().items_; }
    static void Add(T& item) {
        std::vector<T*>& items = EnabledList::Current().items_;
        if (std::find(items.begin(), items.end(), &item) == items.end()) items.push_back(&item);
    }
    static void Remove(T& item) {
        EnabledList& list = EnabledList::Current();
        std::erase(list.items_, &item);
        std::erase(list.sorted_, &item);
    }

    // The items sorted by `before`, ties in enabling order, in storage the list keeps (valid until
    // the next call). An insertion sort: the lists are short, and it needs no buffer.
    template <class Before>
    static const std::vector<T*>& SortedBy(const Before& before) {
        EnabledList& list = EnabledList::Current();
        list.sorted_ = list.items_;
        std::vector<T*>& sorted = list.sorted_;
        for (size_t i = 1; i < sorted.size(); ++i) {
            for (size_t j = i; j > 0 && before(*sorted[j], *sorted[j - 1]); --j) std::swap(sorted[j - 1], sorted[j]);
        }
        return sorted;
    }

private:
    std::vector<T*> items_;
    std::vector<T*> sorted_;
};

}  // namespace platform
