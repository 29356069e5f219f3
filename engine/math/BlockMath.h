#pragma once

#include <span>

// Arccosines and sines of many values at once, each result bit for bit the one Math::Acos or Math::Sin gives for
// the same value (the areas of cut meshes depend on those bits). Several values are evaluated side by side with
// polynomials in double precision; a result that might round differently from the library's lies within a
// hair of a halfway point between two floats, and is taken from the library itself.

// Marks a function whose loops run several values at a time: on x86-64 it is built twice, for the base
// instruction set and for AVX2 (four doubles at a time), and the processor picks. Same bits either way (no fused
// multiply-add). Not under ThreadSanitizer: the pick runs while the program is loaded, before its runtime is up.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
#define JEWEL_WIDE_LOOPS __attribute__((target_clones("avx2", "default")))
#else
#define JEWEL_WIDE_LOOPS
#endif

namespace Engine::Math {

// results[k] = Acos(values[k]) for each k below both sizes; the two must not overlap.
void Acos(std::span<const float> values, std::span<float> results);
// results[k] = Sin(values[k]) for each k below both sizes; the two must not overlap.
void Sin(std::span<const float> values, std::span<float> results);

} // namespace Engine::Math
