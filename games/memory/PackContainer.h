#pragma once

#include <string>

namespace games::memory {

// One pack of the installer's list.
struct PackContainer {
    std::string name;           // the pack's content label: its pictures load under it
    std::string analyticsName;  // the pack's name in log lines
};

}  // namespace games::memory
