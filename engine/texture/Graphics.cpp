/*
 * Draws textures, scaled, into render targets on the CPU and records each blit. The overloads
 * check their pointers and fill in the source half of a record; Draw does the resampling, adds the
 * destination half and appends the record to one static list, which grows until ResetForTests
 * clears it.
 */
#include "engine/texture/Graphics.h"

#include "engine/core/ArgumentNullError.h"
#include "engine/render/Material.h"
#include "engine/texture/detail/Sampling.h"

namespace Engine {
namespace {

std::vector<BlitRecord>& Records() {
    static std::vector<BlitRecord> records;
    return records;
}

void Draw(const Texture& source, RenderTexture* destination, BlitRecord record) {
    if (destination) {
        record.destination = destination->Name();
        record.width = destination->Width();
        record.height = destination->Height();
        // Resampling a target onto itself would read pixels already overwritten, so it works from
        // a copy.
        if (destination == &source) {
            const Detail::PixelBuffer copy = source.PixelData();
            Detail::Resample(copy, source.filterMode, source.wrapMode, destination->Target());
        } else {
            Detail::Resample(source.PixelData(), source.filterMode, source.wrapMode, destination->Target());
        }
    }
    // Appended last, so a resample that throws leaves no record. With a null destination the name
    // stays empty and the size 0 by 0.
    Records().push_back(std::move(record));
}

} // namespace

void Graphics::Blit(const Texture& source, RenderTexture* destination) {
    Draw(source, destination, BlitRecord{source.Name(), source.Width(), source.Height(), {}, 0, 0, {}, {}});
}

void Graphics::Blit(const std::shared_ptr<const Texture>& source, const std::shared_ptr<RenderTexture>& destination) {
    if (!source) throw ArgumentNullError("source");
    Blit(*source, destination.get());
}

void Graphics::Blit(const std::shared_ptr<const Texture>& source, const std::shared_ptr<RenderTexture>& destination,
                    const std::shared_ptr<const Material>& material) {
    if (!source) throw ArgumentNullError("source");
    if (!material) throw ArgumentNullError("mat");
    Draw(*source, destination.get(),
         BlitRecord{source->Name(), source->Width(), source->Height(), {}, 0, 0, material->Name(),
                    material->Properties()});
}

const std::vector<BlitRecord>& Graphics::Blits() { return Records(); }

void Graphics::ResetForTests() { Records().clear(); }

} // namespace Engine
