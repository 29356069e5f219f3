#pragma once

#include "foundation/json/JSONBasedClass.h"
#include "foundation/json/JSONObject.h"
#include "shop/chest/Probability.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Vorbex::Services::MetaGame::Chest {

// One draw of a chest opening: a category picked by weight among Items and a product level picked by weight,
// LevelProbabilities being indexed by level number (SILVER, GOLD, EPIC, LEGENDARY, and any further weights kept).
// {"type": [entries], "level": [weights]}.
class ChestElement : public Libs::JSON::JSONBasedClass {
public:
    using ItemList = std::vector<std::shared_ptr<Probability>>;

    static constexpr std::size_t kLevelCount = 4;

    ChestElement();

    using JSONBasedClass::Init;
    // "type" that is missing or no array reads as no entries; "level" is padded with 0 to four weights, never cut.
    void Init(const std::shared_ptr<Libs::JSON::JSONObject>& json) override;
    std::shared_ptr<Libs::JSON::JSONObject> ToJSON() const override;

    ItemList Items;
    std::vector<std::int32_t> LevelProbabilities;
};

} // namespace Vorbex::Services::MetaGame::Chest
