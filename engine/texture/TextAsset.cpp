/*
 * Moves the given bytes into the asset and names it through SetName.
 */
#include "engine/texture/TextAsset.h"

#include <utility>

namespace Engine {

TextAsset::TextAsset(std::string name, std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {
    SetName(std::move(name));
}

} // namespace Engine
