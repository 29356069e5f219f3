/*
 * Chooses a piece in two steps, first a deck and then an index within it. One generator, made per
 * call, serves the draw among listed names, the draw among decks and the draw of the piece. The
 * chosen deck name and index are written to the output, so a caller learns what a random pick
 * resolved to.
 */
#include "game/levelgenerator/DeckPicker.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace Vorbex::Services::GameTools::LevelGenerator {

namespace {

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    // Comparing sizes first keeps std::equal from reading past b. The unsigned char cast is needed
    // because tolower is undefined for negative values other than EOF.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Every part between commas, empty ones and spaces kept.
std::vector<std::string> SplitAtCommas(const std::string& text) {
    // The result has at least one part: "a,,b" gives "a", "" and "b", and an empty text gives a
    // single empty part.
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return parts;
        start = comma + 1;
    }
}

template <class T>
const T& Draw(const std::vector<T>& list, Engine::RandomGenerator& random) {
    return list.at(static_cast<std::size_t>(random.Next(static_cast<std::int32_t>(list.size()))));
}

} // namespace

Pattern DeckPicker::GetPattern(const PatternData& data) {
    PatternData output;
    return GetPattern(data, output);
}

Pattern DeckPicker::GetPattern(const PatternData& data, PatternData& output) {
    output = PatternData{};
    const std::string& name = GetText(data, "name");
    const std::int32_t index = data.contains("index") ? GetInt(data, "index") : -1;

    Engine::RandomGenerator random;
    std::optional<std::string> part;
    // Draw returns a reference into the temporary list, so the string is copied into part before
    // that list dies. A repeated name fills more slots: "a,a,b" holds a in two of three.
    if (name != RANDOM) part = Draw(SplitAtCommas(name), random);
    const DeckDescritption& deck = GetDeck(part, random);

    const auto count = static_cast<std::int32_t>(deck.Patterns.size());
    // A negative index means draw; otherwise 7 in a deck of 4 becomes 3. The max keeps the clamp's
    // bounds ordered for an empty deck, where a given index becomes 0 and at() below throws.
    const std::int32_t used = index < 0 ? random.Next(count) : std::clamp(index, 0, std::max(count - 1, 0));
    output["name"] = deck.Name;
    output["index"] = used;
    return deck.Patterns.at(static_cast<std::size_t>(used));
}

const DeckDescritption& DeckPicker::GetDeck(const std::optional<std::string>& name,
                                            Engine::RandomGenerator& random) const {
    if (!name) return Draw(Decks, random);
    const auto found = std::find_if(Decks.begin(), Decks.end(),
                                    [&name](const DeckDescritption& deck) { return EqualsIgnoringCase(deck.Name, *name); });
    if (found == Decks.end()) throw std::runtime_error("Name doesn't exists");
    return *found;
}

} // namespace Vorbex::Services::GameTools::LevelGenerator
