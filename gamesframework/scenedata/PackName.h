#pragma once

#include <string>

namespace gamesframework {

// The name of a content pack.
class PackName {
public:
    explicit PackName(std::string value) : value_(std::move(value)) {}

    // A new name each time.
    static PackName TBPet() { return PackName("tb_pet"); }

    const std::string& Value() const { return value_; }
    void SetValue(std::string value) { value_ = std::move(value); }

private:
    std::string value_;
};

}  // namespace gamesframework
