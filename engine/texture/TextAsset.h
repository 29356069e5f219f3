#pragma once

#include "engine/texture/Asset.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// A text or binary file held by an asset bundle.
class TextAsset : public Asset {
public:
    TextAsset(std::string name, std::vector<std::uint8_t> bytes);

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    // The bytes as a (UTF-8) text.
    std::string Text() const { return {bytes_.begin(), bytes_.end()}; }

private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace Engine
