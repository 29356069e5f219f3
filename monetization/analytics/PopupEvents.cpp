/*
 * Reports shown pop-ups as one common event, told apart by the name parameter and not by the event
 * key.
 */
#include "monetization/analytics/PopupEvents.h"

#include "monetization/analytics/AnalyticsCenter.h"
#include "monetization/analytics/VocabularyHelpers.h"

#include <memory>

namespace Vorbex::Services::ExternalServices::Analytics {

void PopupEvents::ShowPopup(const std::string& name, const std::string& location) {
    AnalyticsCenter::SendEvent("show popup", 1.0f,
                               std::make_shared<AnalyticsParameters>(AnalyticsParameters{{"name", name},
                                                                                         {"location", location}}),
                               Vocabulary::GamePlay());
}

// Shares the key "show popup" with the others, so rating pop-ups are found by the name "rating".
void PopupEvents::ShowRatingPopUp(const std::string& location) { ShowPopup("rating", location); }

} // namespace Vorbex::Services::ExternalServices::Analytics
