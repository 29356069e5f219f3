/*
 * Reports a tap on a promoted application as a game-play event through AnalyticsCenter.
 */
#include "monetization/crosspromotion/CrossPromotionClick.h"

#include "monetization/analytics/AnalyticsCenter.h"

#include <memory>

namespace Vorbex::Services::MetaGame::CrossPromotion {

// The event carries the value 1. A missing name or format is sent as empty text, so both keys are
// present in every event.
void SendPromotionClickedEvent(const std::string& key, const CrossPromotionModel& model) {
    using ExternalServices::Analytics::AnalyticsCenter;
    AnalyticsCenter::SendGamePlayEvent(
        key, 1.0f,
        std::make_shared<AnalyticsCenter::Parameters>(AnalyticsCenter::Parameters{
            {"APP_NAME", model.Name.value_or(std::string())}, {"TYPE", model.AdsFormat.value_or(std::string())}}));
}

} // namespace Vorbex::Services::MetaGame::CrossPromotion
