#pragma once

#include "foundation/json/JSONNode.h"
#include "foundation/json/OrderedMap.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

namespace Vorbex::Services::ExternalServices::Analytics {

// An enumeration value with its name, as a report parameter carries it.
struct AnalyticsEnumValue {
    std::string name;
    std::int64_t number = 0;
    bool operator==(const AnalyticsEnumValue&) const = default;
};

// One value of a report's parameters: none, an int, a float, a double, a flag, a text, an enumeration value or a
// JSON node.
class AnalyticsValue {
public:
    using Storage = std::variant<std::monostate, std::int32_t, float, double, bool, std::string, AnalyticsEnumValue,
                                 Libs::JSON::JSONNodePtr>;

    AnalyticsValue() = default;
    AnalyticsValue(std::int32_t value) : storage_(value) {}
    AnalyticsValue(float value) : storage_(value) {}
    AnalyticsValue(double value) : storage_(value) {}
    AnalyticsValue(bool value) : storage_(value) {}
    AnalyticsValue(std::string value) : storage_(std::move(value)) {}
    AnalyticsValue(const char* value) : storage_(std::string(value ? value : "")) {}
    AnalyticsValue(AnalyticsEnumValue value) : storage_(std::move(value)) {}
    template <class Node>
        requires std::is_base_of_v<Libs::JSON::JSONNode, Node>
    AnalyticsValue(std::shared_ptr<Node> node) : storage_(Libs::JSON::JSONNodePtr(std::move(node))) {}

    template <class E>
        requires std::is_enum_v<E>
    static AnalyticsValue Enum(E value, std::string_view name) {
        return AnalyticsEnumValue{std::string(name), static_cast<std::int64_t>(value)};
    }

    const Storage& Get() const { return storage_; }

private:
    Storage storage_;
};

// A report's parameters, in the order they were added.
using AnalyticsParameters = Libs::JSON::OrderedMap<std::string, AnalyticsValue>;

} // namespace Vorbex::Services::ExternalServices::Analytics
