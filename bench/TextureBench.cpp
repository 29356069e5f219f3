// Cost of the engine's PNG codec (libpng's full interface with our row handling and texture order), measured
// beside libpng's own simplified interface doing the same job on the same image; then the CPU blit and rescale.

#include "engine/texture/Graphics.h"
#include "engine/texture/PngCodec.h"
#include "engine/texture/RenderTexture.h"
#include "engine/texture/Texture2D.h"
#include "engine/texture/TextureScale.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

using Engine::Color32;

// A picture-like image: smooth gradients with a little noise, so it compresses as icons do.
std::vector<Color32> Picture(std::int32_t size) {
    // The fixed seed makes each call with the same size return the same pixels, so the engine and
    // libpng benchmarks work on identical input.
    std::mt19937 random(42);
    std::uniform_int_distribution<int> noise(0, 7);
    std::vector<Color32> pixels(static_cast<std::size_t>(size) * size);
    // Rows are stored one after another, so pixel (x, y) sits at y * size + x. Red grows with x
    // and green with y: at size 256, y = 128 gives 128 * 255 / 256 = 127. Alpha stays within 248
    // to 255.
    for (std::int32_t y = 0; y < size; ++y)
        for (std::int32_t x = 0; x < size; ++x)
            pixels[static_cast<std::size_t>(y) * size + x] =
                Color32(static_cast<std::uint8_t>(x * 255 / size + noise(random)),
                        static_cast<std::uint8_t>(y * 255 / size), static_cast<std::uint8_t>((x + y) & 0xFF),
                        static_cast<std::uint8_t>(255 - noise(random)));
    return pixels;
}

// The picture is built before the loop, so only the encoding is timed.
void BM_EngineEncode(benchmark::State& state) {
    const auto size = static_cast<std::int32_t>(state.range(0));
    const auto pixels = Picture(size);
    for (auto _ : state) benchmark::DoNotOptimize(Engine::PngCodec::Encode(size, size, pixels, true));
    // One item is one pixel: an iteration at size 256 counts 65536, which makes rates comparable
    // between sizes.
    state.SetItemsProcessed(state.iterations() * size * size);
}

void BM_SimplifiedEncode(benchmark::State& state) {
    const auto size = static_cast<std::int32_t>(state.range(0));
    const auto pixels = Picture(size);
    for (auto _ : state) {
        // libpng expects a zeroed control structure with its version set before the first call,
        // hence a fresh one for each iteration.
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = static_cast<png_uint_32>(size);
        image.height = static_cast<png_uint_32>(size);
        image.format = PNG_FORMAT_RGBA;
        png_alloc_size_t bytes = 0;
        // With a null buffer this call only reports the encoded size in bytes, which then serves
        // as the capacity for the second call. Both calls are timed. A row stride of 0 means
        // tightly packed rows.
        png_image_write_to_memory(&image, nullptr, &bytes, 0, pixels.data(), 0, nullptr);
        std::vector<std::uint8_t> out(bytes);
        png_image_write_to_memory(&image, out.data(), &bytes, 0, pixels.data(), 0, nullptr);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations() * size * size);
}

void BM_EngineDecode(benchmark::State& state) {
    const auto size = static_cast<std::int32_t>(state.range(0));
    // The input comes from the engine's encoder here and in BM_SimplifiedDecode, so both decoders
    // read the same file.
    const auto png = Engine::PngCodec::Encode(size, size, Picture(size), true);
    for (auto _ : state) benchmark::DoNotOptimize(Engine::PngCodec::Decode(png));
    state.SetItemsProcessed(state.iterations() * size * size);
}

void BM_SimplifiedDecode(benchmark::State& state) {
    const auto size = static_cast<std::int32_t>(state.range(0));
    const auto png = Engine::PngCodec::Encode(size, size, Picture(size), true);
    for (auto _ : state) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        png_image_begin_read_from_memory(&image, png.data(), png.size());
        // Set after the header is read, because that call fills in the format found in the file.
        // PNG_IMAGE_SIZE depends on it: 256 x 256 RGBA needs 262144 bytes.
        image.format = PNG_FORMAT_RGBA;
        std::vector<std::uint8_t> out(PNG_IMAGE_SIZE(image));
        png_image_finish_read(&image, nullptr, out.data(), 0, nullptr);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations() * size * size);
}

void BM_BlitBilinearUpscale(benchmark::State& state) {
    const auto size = static_cast<std::int32_t>(state.range(0));
    Engine::Texture2D source(size, size);
    source.SetPixels32(Picture(size));
    Engine::RenderTexture target(size * 2, size * 2, 0);
    for (auto _ : state) {
        Engine::Graphics::Blit(source, &target);
        Engine::Graphics::ResetForTests();
    }
    // Counts target pixels: doubling both sides gives four for each source pixel.
    state.SetItemsProcessed(state.iterations() * size * size * 4);
}

void BM_TextureScaleBilinearDownscale(benchmark::State& state) {
    const auto size = static_cast<std::int32_t>(state.range(0));
    const auto pixels = Picture(size);
    Engine::Texture2D texture(size, size);
    for (auto _ : state) {
        // Scaling works on the texture itself, so its size and pixels are restored before each
        // run, with the clock stopped.
        state.PauseTiming();
        texture.Reinitialize(size, size);
        texture.SetPixels32(pixels);
        state.ResumeTiming();
        Engine::TextureScale::Bilinear(texture, size / 2, size / 2);
    }
    // Counts source pixels, unlike the blit: at 512 that is 262144 for a 256 x 256 result.
    state.SetItemsProcessed(state.iterations() * size * size);
}

} // namespace

BENCHMARK(BM_EngineEncode)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimplifiedEncode)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineDecode)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimplifiedDecode)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlitBilinearUpscale)->Arg(256)->Arg(512)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextureScaleBilinearDownscale)->Arg(512)->Arg(1024)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
