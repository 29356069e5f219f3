#pragma once

#include "engine/texture/RenderTexture.h"
#include "engine/texture/Texture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// One blit, as recorded for tests.
struct BlitRecord {
    std::string source;
    std::int32_t sourceWidth = 0;
    std::int32_t sourceHeight = 0;
    std::string destination; // empty for the screen
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// Drawing on the CPU.
class Graphics {
public:
    // Draws `source` over the whole of `destination`, scaled: each target pixel samples the source at its centre
    // with the source's filter (point, else bilinear) and wrap modes. The source's readable flag plays no part
    // (the device holds its pixels). A null destination is the screen, which a headless run only records.
    // The active render target is left as it was.
    static void Blit(const Texture& source, RenderTexture* destination);
    // Throws ArgumentNullError for a null source.
    static void Blit(const std::shared_ptr<const Texture>& source, const std::shared_ptr<RenderTexture>& destination);

    static const std::vector<BlitRecord>& Blits();
    static void ResetForTests();
};

} // namespace Engine
