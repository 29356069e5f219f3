/*
 * Builds CPU render targets and keeps one shared record of the active target and the outstanding
 * temporaries. GetTemporary adds a target to that record and ReleaseTemporary takes it out, while
 * SetActive chooses the one that Texture2D::ReadPixels copies from. The record is not locked, so
 * these calls belong on one thread.
 */
#include "engine/texture/RenderTexture.h"

#include "engine/log/Log.h"
#include "engine/texture/TextureError.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Engine {
namespace {

// Both members share ownership: a temporary lives until it is released even if its user drops the
// pointer, and the active target until it is replaced.
struct RenderTargets {
    std::shared_ptr<RenderTexture> active;
    std::vector<std::shared_ptr<RenderTexture>> temporaries; // handed out, not yet released
};

// Created on first use, so it does not depend on the initialisation order of other statics.
RenderTargets& Targets() {
    static RenderTargets targets;
    return targets;
}

// Picks float storage for the pixel buffer; formats not listed, such as R8 and RGB565, get bytes.
bool IsFloat(RenderTextureFormat format) {
    switch (format) {
    case RenderTextureFormat::ARGBHalf:
    case RenderTextureFormat::DefaultHDR:
    case RenderTextureFormat::ARGBFloat:
    case RenderTextureFormat::RFloat:
    case RenderTextureFormat::RHalf:
    case RenderTextureFormat::Depth:
        return true;
    default:
        return false;
    }
}

} // namespace

RenderTexture::RenderTexture(std::int32_t width, std::int32_t height, std::int32_t depth, RenderTextureFormat format,
                             RenderTextureReadWrite readWrite)
    : depth_(depth), format_(format), readWrite_(readWrite) {
    // Checked before the buffer is made, so a bad size allocates no pixels.
    if (!ValidSize(width, height))
        throw TextureError("A render texture cannot be " + std::to_string(width) + "x" + std::to_string(height) +
                           ".");
    // Replaces the Repeat default set by Texture.
    wrapMode = TextureWrapMode::Clamp;
    pixels_ = Detail::PixelBuffer(width, height, IsFloat(format));
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(std::int32_t width, std::int32_t height,
                                                           std::int32_t depthBuffer, RenderTextureFormat format,
                                                           RenderTextureReadWrite readWrite) {
    // A bad size throws here, before anything is recorded.
    auto texture = std::make_shared<RenderTexture>(width, height, depthBuffer, format, readWrite);
    texture->temporary_ = true;
    texture->SetName("TempBuffer " + std::to_string(width) + "x" + std::to_string(height));
    Targets().temporaries.push_back(texture);
    return texture;
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
    auto& temporaries = Targets().temporaries;
    const auto it = std::find(temporaries.begin(), temporaries.end(), texture);
    if (!texture || it == temporaries.end()) {
        Log::Warning("ReleaseTemporary: the render texture was not handed out by GetTemporary.");
        return;
    }
    // Drops just the record's reference; the pixels stay while the caller or the active slot still
    // holds the target.
    temporaries.erase(it);
}

std::int32_t RenderTexture::TemporaryCount() { return static_cast<std::int32_t>(Targets().temporaries.size()); }

const std::shared_ptr<RenderTexture>& RenderTexture::Active() { return Targets().active; }

// An empty pointer clears the active target, after which ReadPixels throws.
void RenderTexture::SetActive(std::shared_ptr<RenderTexture> texture) { Targets().active = std::move(texture); }

void RenderTexture::ResetForTests() { Targets() = RenderTargets(); }

} // namespace Engine
