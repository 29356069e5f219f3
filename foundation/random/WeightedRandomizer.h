#pragma once

#include "engine/math/Random.h"
#include "engine/math/RandomGenerator.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace Vorbex::Tools::Extensions {

// Draws one item with a probability proportional to its weight. Weights are not checked.
template <class T>
class WeightedRandomizer {
public:
    struct Entry {
        double Weight = 0.0;
        T Item{};

        Entry() = default;
        Entry(double weight, T item) : Weight(weight), Item(std::move(item)) {}
    };

    WeightedRandomizer() = default;
    WeightedRandomizer(double weight, T item) { Add(weight, std::move(item)); }
    explicit WeightedRandomizer(Entry entry) { Add(std::move(entry)); }

    void Add(double weight, T item) { pool.emplace_back(weight, std::move(item)); }
    void Add(Entry entry) { pool.push_back(std::move(entry)); }
    template <class Range>
    void AddRange(const Range& range) {
        for (const auto& entry : range) pool.push_back(entry);
    }

    // The entries in insertion order.
    const std::vector<Entry>& GetEnumerator() const { return pool; }
    typename std::vector<Entry>::const_iterator begin() const { return pool.begin(); }
    typename std::vector<Entry>::const_iterator end() const { return pool.end(); }

    double GetWeightsSum() const {
        double sum = 0.0;
        for (const auto& entry : pool) sum += entry.Weight;
        return sum;
    }

    void Normalize() {
        const double sum = GetWeightsSum();
        for (auto& entry : pool) entry.Weight /= sum;
    }

    // Uniform in [0, sum). Both draws are half-open, so the dice stays below a positive sum.
    double RandomDice(Engine::RandomGenerator* rng = nullptr) const {
        const double sum = GetWeightsSum();
        return (rng ? rng->NextDouble() : Engine::Random::Value01HalfOpen()) * sum;
    }

    T RandomElement(Engine::RandomGenerator* rng = nullptr) const {
        if (pool.empty()) throw std::runtime_error("Cannot call next on a empty pool !");
        double dice = RandomDice(rng);
        const Entry* lastPositive = nullptr;
        for (const auto& entry : pool) {
            if (dice < entry.Weight) return entry.Item;
            dice -= entry.Weight;
            if (entry.Weight > 0.0) lastPositive = &entry;
        }
        // Rounding in the walk (or a sum that overflowed) can leave the dice past every entry although some
        // weights are positive: the draw then belongs to the last entry that can be drawn at all.
        if (lastPositive && GetWeightsSum() > 0.0) return lastPositive->Item;
        throw std::runtime_error("This code is unreachable");
    }

private:
    std::vector<Entry> pool;
};

} // namespace Vorbex::Tools::Extensions
