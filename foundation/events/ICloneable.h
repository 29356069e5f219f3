#pragma once

#include <memory>

// A value that can make an independent copy of itself (models, for instance), so that each receiver of an event
// gets its own.
class ICloneable {
public:
    virtual ~ICloneable() = default;
    // A copy of the same dynamic type, or none when this value has no copies (it is then shared as it is).
    virtual std::shared_ptr<ICloneable> Clone() const = 0;
};
