#pragma once

#include <string>
#include <utility>

namespace Engine {

// The base of what an asset bundle can hold (texts, textures, sprites): a named object, shared by whoever
// loaded it.
class Asset {
public:
    virtual ~Asset() = default;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

protected:
    Asset() = default;
    Asset(const Asset&) = default;
    Asset& operator=(const Asset&) = default;

private:
    std::string name_;
};

} // namespace Engine
