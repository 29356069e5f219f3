#pragma once

#include <stdexcept>

namespace Engine {

// A texture operation that cannot be done: pixels of a texture that is not readable, a block outside the
// texture, a pixel array of the wrong size, a read-back without an active render target.
class TextureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Engine
