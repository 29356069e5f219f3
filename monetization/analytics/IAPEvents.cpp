/*
 * Sends the purchase of the no-ads offer as an event without parameters; the key alone carries the
 * meaning.
 */
#include "monetization/analytics/IAPEvents.h"

#include "monetization/analytics/AnalyticsCenter.h"
#include "monetization/analytics/VocabularyHelpers.h"

namespace Vorbex::Services::ExternalServices::Analytics {

void IAPEvents::BuyNoAds() { AnalyticsCenter::SendEvent("buy no ads", 1.0f, nullptr, Vocabulary::GamePlay()); }

} // namespace Vorbex::Services::ExternalServices::Analytics
