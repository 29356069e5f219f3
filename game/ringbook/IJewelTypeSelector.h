#pragma once

#include "game/crafting/RingGenerator.h"

namespace Tirvane::Ringbook {

// What the order panel asks of the moulding station: show the shape choices of the ordered jewel type. The
// station implements it; the order manager holds the station as a plain component so that neither includes
// the other.
class IJewelTypeSelector {
public:
    virtual ~IJewelTypeSelector() = default;
    virtual void SelectJewelType(RingGenerator::JewelType jewel_type) = 0;
};

} // namespace Tirvane::Ringbook
