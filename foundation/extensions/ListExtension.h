#pragma once

#include "engine/log/Log.h"
#include "engine/math/RandomGenerator.h"
#include "foundation/errors/ArgumentOutOfRangeError.h"
#include "foundation/log/LogText.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Vorbex::Tools::Extensions {

// Accessors and shuffles on lists. Indexing outside the list raises ArgumentOutOfRangeError, as the list's own
// indexer would.
class ListExtension {
public:
    // A generator draw over the count; a new time-seeded generator when `random` is null.
    template <class T>
    static T RandomElement(const std::vector<T>& list, Engine::RandomGenerator* random = nullptr) {
        if (random) return At(list, random->Next(Count(list)));
        Engine::RandomGenerator generator;
        return At(list, generator.Next(Count(list)));
    }

    template <class T>
    static T ClampElement(const std::vector<T>& list, std::int32_t index) {
        const std::int32_t max = Count(list) - 1;
        // The lower bound is checked first, so an empty list ends on index 0 or -1: both out of range.
        if (index < 0) index = 0;
        else if (index > max) index = max;
        return At(list, index);
    }

    // The remainder keeps the sign of the index, so a negative index is out of range.
    template <class T>
    static T LoopElement(const std::vector<T>& list, std::int32_t index) {
        if (list.empty()) ThrowIndex();
        return At(list, index % Count(list));
    }

    // 0, 1, 2, 2, 1, 0, 0, 1, ... for three elements.
    template <class T>
    static T PingPongElement(const std::vector<T>& list, std::int32_t index) {
        if (list.empty()) ThrowIndex();
        const std::int32_t count = Count(list);
        const std::int32_t i = index % count;
        const bool backwards = (index / count) % 2 != 0;
        return At(list, backwards ? count - 1 - i : i);
    }

    template <class T>
    static bool IsInRange(const std::vector<T>& list, std::int32_t index) {
        return index >= 0 && index < Count(list);
    }

    // "[count]: " then the elements, each but the last followed by ",\n\t" and the last by "\n".
    template <class T>
    static std::string GetString(const std::vector<T>& list) {
        std::string text = "[" + std::to_string(list.size()) + "]: ";
        for (std::size_t i = 0; i < list.size(); ++i) {
            text += Services::UI::Orlacon::LogText::Of(list[i]);
            text += i + 1 < list.size() ? ",\n\t" : "\n";
        }
        return text;
    }

    template <class T>
    static void Print(const std::vector<T>& list) {
        Engine::Log::Info(GetString(list));
    }

    // Fisher-Yates from the end; a new time-seeded generator when `random` is null.
    template <class T>
    static void Shuffle(std::vector<T>& list, Engine::RandomGenerator* random = nullptr) {
        if (!random) {
            Engine::RandomGenerator generator;
            ShuffleWith(list, generator);
        } else {
            ShuffleWith(list, *random);
        }
    }

    template <class T>
    static std::vector<T> Shuffled(const std::vector<T>& list, Engine::RandomGenerator* random = nullptr) {
        std::vector<T> copy = list;
        Shuffle(copy, random);
        return copy;
    }

    // Always a new list: the first `count` elements, or all of them when `count` is not below the list's count.
    template <class T>
    static std::vector<T> GetFirstXItem(const std::vector<T>& list, std::int32_t count) {
        if (count >= Count(list)) return list;
        if (count <= 0) return {};
        return std::vector<T>(list.begin(), list.begin() + count);
    }

private:
    template <class T>
    static std::int32_t Count(const std::vector<T>& list) {
        return static_cast<std::int32_t>(list.size());
    }

    template <class T>
    static T At(const std::vector<T>& list, std::int32_t index) {
        if (index < 0 || index >= Count(list)) ThrowIndex();
        return list[static_cast<std::size_t>(index)];
    }

    template <class T>
    static void ShuffleWith(std::vector<T>& list, Engine::RandomGenerator& generator) {
        for (std::int32_t m = Count(list); m >= 2; --m) {
            const std::int32_t k = generator.Next(m);
            std::swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(m - 1)]);
        }
    }

    [[noreturn]] static void ThrowIndex() { throw ArgumentOutOfRangeError("index"); }
};

} // namespace Vorbex::Tools::Extensions
