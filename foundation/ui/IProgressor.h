#pragma once

#include <cstdint>

namespace Vorbex::Services::UI::Model {

// Progress a bar can show.
class IProgressor {
public:
    virtual ~IProgressor() = default;
    virtual std::int32_t Progress() const = 0;
    virtual std::int32_t Max() const = 0;
    virtual float Ratio() const = 0;
    virtual bool IsComplete() const = 0;
};

} // namespace Vorbex::Services::UI::Model
