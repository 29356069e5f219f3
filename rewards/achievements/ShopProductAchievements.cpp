// The achievement look-ups of ShopProduct (declared with the product in shop/catalogue).
#include "shop/catalogue/ShopProduct.h"

#include "rewards/achievements/AchievementThreshold.h"
#include "rewards/achievements/AchievementsSDK.h"

#include <stdexcept>
#include <string>

namespace Vorbex::Services::MetaGame::Shop {

namespace {
constexpr const char* kNotLinked = "This shop product is not linked to any achievement";
}

// Walks the linked achievement ids in order and collects the thresholds whose prize is this
// product. Missing ids, a null catalogue or no match give an empty list, not a rejection.
Engine::Promise<std::vector<ShopProduct::ThresholdPtr>> ShopProduct::GetAchievementThresholds(bool isAdmin) const {
    // Copied into the continuation, which may run after this product is gone and so must not reach
    // through this.
    const auto ids = AchievementIds;
    const auto categoryId = CategoryId;
    const auto productId = ProductId;
    return Achievements::AchievementsSDK::GetAll(isAdmin, false)
        .Then([ids, categoryId, productId](const Achievements::AchievementsSDK::CataloguePtr& catalogue) {
            std::vector<ThresholdPtr> thresholds;
            if (!ids || !catalogue) return thresholds;
            for (const auto& id : *ids) {
                const auto* achievement = catalogue->Achievements.Find(id);
                // Find returns a pointer to a stored pointer, hence two null tests before
                // Thresholds is read; an unknown id is skipped.
                if (!achievement || !*achievement || !(*achievement)->Thresholds) continue;
                for (const auto& threshold : *(*achievement)->Thresholds) {
                    const auto& prize = threshold->Prize;
                    if (prize && prize->CategoryId == categoryId && prize->ProductId == productId)
                        thresholds.push_back(threshold);
                }
            }
            return thresholds;
        });
}

Engine::Promise<ShopProduct::ThresholdPtr> ShopProduct::GetAchievementThreshold(bool isAdmin) const {
    return GetAchievementThresholds(isAdmin).Then([](const std::vector<ThresholdPtr>& thresholds) {
        // Also reached when ids are linked but no threshold's prize matches. With several matches
        // the first in id order wins.
        if (thresholds.empty()) throw std::runtime_error(kNotLinked);
        return thresholds.front();
    });
}

} // namespace Vorbex::Services::MetaGame::Shop
