#pragma once

#include "engine/render/MaterialProperties.h"
#include "engine/texture/RenderTexture.h"
#include "engine/texture/Texture.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class Material;

// One blit, as recorded for tests.
struct BlitRecord {
    std::string source;
    std::int32_t sourceWidth = 0;
    std::int32_t sourceHeight = 0;
    std::string destination; // empty for the screen
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Through a material: its name and its parameters as they were at the blit.
    std::optional<std::string> material;
    std::optional<MaterialProperties> parameters;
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
    // Through the material's shader. Headless no shader runs: the source is drawn as without a material, and the
    // material with a copy of its parameters is recorded. Throws ArgumentNullError for a null source or material.
    static void Blit(const std::shared_ptr<const Texture>& source, const std::shared_ptr<RenderTexture>& destination,
                     const std::shared_ptr<const Material>& material);

    static const std::vector<BlitRecord>& Blits();
    static void ResetForTests();
};

} // namespace Engine
