#include "engine/texture/Graphics.h"

#include "engine/core/ArgumentNullError.h"
#include "engine/texture/detail/Sampling.h"

namespace Engine {
namespace {

std::vector<BlitRecord>& Records() {
    static std::vector<BlitRecord> records;
    return records;
}

} // namespace

void Graphics::Blit(const Texture& source, RenderTexture* destination) {
    BlitRecord record{source.Name(), source.Width(), source.Height(), {}, 0, 0};
    if (destination) {
        record.destination = destination->Name();
        record.width = destination->Width();
        record.height = destination->Height();
        if (destination == &source) {
            const Detail::PixelBuffer copy = source.PixelData();
            Detail::Resample(copy, source.filterMode, source.wrapMode, destination->Target());
        } else {
            Detail::Resample(source.PixelData(), source.filterMode, source.wrapMode, destination->Target());
        }
    }
    Records().push_back(std::move(record));
}

void Graphics::Blit(const std::shared_ptr<const Texture>& source, const std::shared_ptr<RenderTexture>& destination) {
    if (!source) throw ArgumentNullError("source");
    Blit(*source, destination.get());
}

const std::vector<BlitRecord>& Graphics::Blits() { return Records(); }

void Graphics::ResetForTests() { Records().clear(); }

} // namespace Engine
