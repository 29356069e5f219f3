#pragma once

#include "foundation/errors/ArgumentOutOfRangeError.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Tirvane::Detail {

// A designer array's entry for a number from an order or a choice; a number it has no entry for is an error,
// never a read past its end.
template <class T>
const T& TemplateAt(const std::vector<T>& items, std::int32_t index, const char* name) {
    if (index < 0 || static_cast<std::size_t>(index) >= items.size()) throw ArgumentOutOfRangeError(name);
    return items[static_cast<std::size_t>(index)];
}

} // namespace Tirvane::Detail
