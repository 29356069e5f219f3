#pragma once

#include <span>

// Arccosines and sines of many values at once, each result bit for bit the one Math::Acos or Math::Sin gives for
// the same value (the areas of cut meshes depend on those bits). Several values are evaluated side by side with
// polynomials in double precision; a result that might round differently from the library's lies within a
// hair of a halfway point between two floats, and is taken from the library itself.
namespace Engine::Math {

// results[k] = Acos(values[k]) for each k below both sizes; the two must not overlap.
void Acos(std::span<const float> values, std::span<float> results);
// results[k] = Sin(values[k]) for each k below both sizes; the two must not overlap.
void Sin(std::span<const float> values, std::span<float> results);

} // namespace Engine::Math
