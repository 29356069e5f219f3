#pragma once

#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "foundation/extensions/ListExtension.h"
#include "foundation/log/LogText.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Vorbex::Tools::Extensions {

// Safe accessors and text forms of arrays: an empty array gives the default value (null) instead of an error.
class ArrayExtension {
public:
    template <class T>
    static T First(const std::vector<T>& array) {
        return array.empty() ? T{} : array.front();
    }

    template <class T>
    static T Last(const std::vector<T>& array) {
        return array.empty() ? T{} : array.back();
    }

    // An engine draw over the length.
    template <class T>
    static T Random(const std::vector<T>& array) {
        if (array.empty()) return T{};
        return array[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<std::int32_t>(array.size())))];
    }

    // In place, with a new time-seeded generator.
    template <class T>
    static void Shuffle(std::vector<T>& array) {
        ListExtension::Shuffle(array, nullptr);
    }

    template <class T>
    static std::vector<T> Shuffled(const std::vector<T>& array) {
        return ListExtension::Shuffled(array, nullptr);
    }

    // The multi-line form keeps its literal "/n" markers: log readers know this layout.
    template <class T>
    static std::string Stringified(const std::vector<T>& array, bool isInline) {
        std::string text = "[" + std::to_string(array.size()) + "]: ";
        if (!isInline) text += "/n[\n";
        for (std::size_t i = 0; i < array.size(); ++i) {
            text += Services::UI::Orlacon::LogText::Of(array[i]);
            if (i + 1 < array.size()) text += isInline ? ", " : ",/n\t";
        }
        if (!isInline) text += "\n]";
        return text;
    }

    template <class T>
    static void Print(const std::vector<T>& array, bool isInline) {
        Engine::Log::Info(Stringified(array, isInline));
    }
};

} // namespace Vorbex::Tools::Extensions
