/*
 * Lets handlers of different types be held and identified through one base.
 */
#pragma once

#include <cstdint>

namespace Vorbex::Services::DevTools::Event {

class IHandler {
public:
    virtual ~IHandler() = default;
    virtual std::int32_t GetId() const = 0;
};

} // namespace Vorbex::Services::DevTools::Event
