#pragma once

#include "engine/math/Random.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <ranges>
#include <utility>
#include <vector>

namespace Vorbex::Tools::Extensions {

// Helpers on any sequence. The forms taking a pointer accept a null sequence.
class IEnumerableExtensions {
public:
    // A new sequence; `bas` is unchanged.
    template <std::ranges::input_range Range, class V>
    static auto Add(const Range& bas, V&& newElem) {
        std::vector<std::ranges::range_value_t<Range>> result(std::ranges::begin(bas), std::ranges::end(bas));
        result.emplace_back(std::forward<V>(newElem));
        return result;
    }

    // An engine draw over the count; 0 for an empty sequence.
    template <std::ranges::sized_range Range>
    static std::int32_t GetRandomIndex(const Range& list) {
        const auto count = static_cast<std::int32_t>(std::ranges::size(list));
        return count == 0 ? 0 : Engine::Random::Range(0, count);
    }
    template <std::ranges::sized_range Range>
    static std::int32_t GetRandomIndex(const Range* list) {
        return list ? GetRandomIndex(*list) : 0;
    }

    // The default value (null) for an empty sequence.
    template <std::ranges::random_access_range Range>
    static std::ranges::range_value_t<Range> GetRandomElement(const Range& list) {
        if (std::ranges::empty(list)) return {};
        return std::ranges::begin(list)[GetRandomIndex(list)];
    }
    template <std::ranges::random_access_range Range>
    static std::ranges::range_value_t<Range> GetRandomElement(const Range* list) {
        return list ? GetRandomElement(*list) : std::ranges::range_value_t<Range>{};
    }

    // From the last index down, each accepted element removes the first element equal to it.
    template <class T, class Filter>
    static std::vector<T>& RemoveFilter(std::vector<T>& list, Filter&& filter) {
        for (std::size_t i = list.size(); i-- > 0;) {
            if (!filter(list[i])) continue;
            const T accepted = list[i];
            EraseFirst(list, accepted);
        }
        return list;
    }

    // The same walk; each accepted element removes the first element equal to it and appends `newElement`.
    template <class T, class Filter>
    static std::vector<T>& ReplaceFilter(std::vector<T>& list, const T& newElement, Filter&& filter) {
        for (std::size_t i = list.size(); i-- > 0;) {
            if (!filter(list[i])) continue;
            const T accepted = list[i];
            EraseFirst(list, accepted);
            list.push_back(newElement);
        }
        return list;
    }

private:
    template <class T>
    static void EraseFirst(std::vector<T>& list, const T& value) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (*it == value) {
                list.erase(it);
                return;
            }
        }
    }
};

} // namespace Vorbex::Tools::Extensions
