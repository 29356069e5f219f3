#pragma once

#include "engine/math/Color.h"
#include "engine/scene/MathTypes.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

class Texture;

// The named parameters a material hands its shader. Copyable: a blit keeps the values it drew with.
class MaterialProperties {
public:
    using Value = std::variant<float, Vector4, Color, std::shared_ptr<Texture>>;

    void Set(std::string_view name, Value value) { values_[std::string(name)] = std::move(value); }
    bool Has(std::string_view name) const { return values_.find(name) != values_.end(); }
    // The value when the parameter is set with that kind.
    template <class T>
    std::optional<T> Get(std::string_view name) const {
        const auto found = values_.find(name);
        if (found == values_.end()) return std::nullopt;
        if (const T* value = std::get_if<T>(&found->second)) return *value;
        return std::nullopt;
    }
    const std::map<std::string, Value, std::less<>>& All() const { return values_; }

private:
    std::map<std::string, Value, std::less<>> values_;
};

} // namespace Engine
