#pragma once

#include "engine/scene/Routine.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace Vorbex::Tools::Plexa {

// What one load gave: the bytes, or an error text.
struct LoadedData {
    std::string error; // empty on success
    std::string body;  // the bytes, as received

    bool Failed() const { return !error.empty(); }
    std::span<const std::uint8_t> Bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(body.data()), body.size()};
    }
};

// Loads one address once, as a routine step: an address holding "://" goes through the engine's web transport
// (any error, an HTTP error status included, is an error text), anything else is read from the disk. Awaited
// inside a routine: co_await OneShotLoader::Load(address, result).
class OneShotLoader {
public:
    static Engine::Routine Load(std::string address, std::shared_ptr<LoadedData> result);
};

} // namespace Vorbex::Tools::Plexa
