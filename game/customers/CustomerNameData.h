#pragma once

#include <string>
#include <vector>

namespace Tirvane::Customers {

// The first names of one gender.
class CustomerNameData {
public:
    std::vector<std::string> names;

    // A uniform draw; the empty text for an empty list.
    std::string GetRand() const;
};

} // namespace Tirvane::Customers
