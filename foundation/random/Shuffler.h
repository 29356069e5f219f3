#pragma once

#include "engine/math/RandomGenerator.h"
#include "foundation/errors/ArgumentError.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Vorbex::Tools::Extensions {

// Draws items in random order without repetition, cycle after cycle. A new cycle leaves out the item that ended
// the previous one, so no item comes twice in a row (given two items or more). Main-thread use, like its owner.
template <class T>
class Shuffler {
public:
    class Cycle;

    // A null generator keeps the shuffler's own, time-seeded one.
    explicit Shuffler(std::shared_ptr<Engine::RandomGenerator> generator = nullptr) { SetRandom(std::move(generator)); }
    explicit Shuffler(std::vector<T> items, std::shared_ptr<Engine::RandomGenerator> generator = nullptr)
        : allItems(std::move(items)) {
        SetRandom(std::move(generator));
    }

    int PoolCount() const { return static_cast<int>(pool.size()); }

    // rng may be null to use the shuffler's own generator.
    T GetNext(Engine::RandomGenerator* rng = nullptr) {
        if (IsPoolEmpty()) PopulatePool();
        return PopRandomElement(rng);
    }

    // The rest of the current cycle, drawn lazily with the own generator; starts a cycle only when none is under
    // way, and never a second one.
    Cycle GetEnumerator() { return Cycle(*this); }
    typename Cycle::Iterator begin() { return GetEnumerator().begin(); }
    typename Cycle::Iterator end() { return {}; }

    const std::vector<T>& GetAllPossibleValues() const { return allItems; }

    // Takes part from the next refill on.
    void Add(T element) { allItems.push_back(std::move(element)); }
    // Only for the current cycle: the values are not kept for later ones.
    template <class Range>
    void AddRange(const Range& values) {
        pool.insert(pool.end(), std::begin(values), std::end(values));
    }

    void SetRandom(std::shared_ptr<Engine::RandomGenerator> r) {
        if (r) random = std::move(r);
    }

    T PopRandomElement(Engine::RandomGenerator* rng = nullptr) {
        if (pool.empty()) throw ArgumentError("List of elements is empty !");
        Engine::RandomGenerator& generator = rng ? *rng : *random;
        const auto index = static_cast<std::size_t>(generator.Next(static_cast<std::int32_t>(pool.size())));
        T item = std::move(pool[index]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
        if (pool.empty()) last = item;
        return item;
    }

    void PopulatePool() {
        pool = allItems;
        RemoveLastFromPool();
    }

    // With a single item there is nothing else to give, so it stays in.
    void RemoveLastFromPool() {
        if (pool.size() <= 1) return;
        // An optional rather than a default value: a default-valued item (0, an empty text) that was never drawn
        // must not be mistaken for the end of the previous cycle.
        if (last) {
            auto found = std::find(pool.begin(), pool.end(), *last);
            if (found != pool.end()) pool.erase(found);
        }
        last.reset();
    }

    bool IsPoolEmpty() const { return pool.empty(); }

    class Cycle {
    public:
        class Iterator {
        public:
            using iterator_category = std::input_iterator_tag;
            using value_type = T;
            using difference_type = std::ptrdiff_t;
            using pointer = const T*;
            using reference = const T&;

            Iterator() = default;
            const T& operator*() const { return *current_; }
            const T* operator->() const { return &*current_; }
            Iterator& operator++() {
                Advance();
                return *this;
            }
            void operator++(int) { Advance(); }
            bool operator==(const Iterator& other) const { return !current_ && !other.current_; }

        private:
            friend class Cycle;
            explicit Iterator(Shuffler* owner) : owner_(owner) { Advance(); }
            void Advance() {
                if (owner_ && !owner_->IsPoolEmpty()) {
                    current_ = owner_->PopRandomElement(nullptr);
                } else {
                    current_.reset();
                }
            }
            Shuffler* owner_ = nullptr;
            std::optional<T> current_;
        };

        Iterator begin() {
            if (owner_->IsPoolEmpty()) owner_->PopulatePool();
            return Iterator(owner_);
        }
        Iterator end() { return {}; }

    private:
        friend class Shuffler;
        explicit Cycle(Shuffler& owner) : owner_(&owner) {}
        Shuffler* owner_;
    };

private:
    std::vector<T> allItems;
    std::vector<T> pool;
    // The item that ended the previous cycle, until the next refill has left it out.
    std::optional<T> last;
    std::shared_ptr<Engine::RandomGenerator> random = std::make_shared<Engine::RandomGenerator>();
};

} // namespace Vorbex::Tools::Extensions
