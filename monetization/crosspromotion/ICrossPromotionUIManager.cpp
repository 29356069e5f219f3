/*
 * Handles a click on a promotion: it pauses the game if there is an overlay to resume from,
 * reports the click and opens the store page.
 */
#include "monetization/crosspromotion/ICrossPromotionUIManager.h"

#include "engine/scene/Time.h"
#include "foundation/net/WebRequest.h"
#include "platform/appstore/AppStorePlugin.h"

namespace Vorbex::Services::MetaGame::CrossPromotion {

void ICrossPromotionUIManager::ClickGoToStore(const ModelPtr& promotedApplication,
                                              const std::optional<std::string>& creativeId,
                                              const Engine::Ref<Engine::GameObject>& resumeOverlay) {
    if (!promotedApplication) return;
    if (resumeOverlay != nullptr) {
        resumeOverlay->SetActive(true);
        // Time stops only together with the overlay. Nothing here starts it again, so the code
        // that closes the overlay has to.
        Engine::Time::SetTimeScale(0.0f);
    }
    // Links can be null when the record was refused early. The report is then skipped, but the
    // store still opens.
    if (promotedApplication->ClickTrackingLinks) {
        if (const auto link = promotedApplication->ClickTrackingLinks->GetURL(promotedApplication->AdsFormat,
                                                                              creativeId)) {
            // Tracking only: nobody waits for the answer.
            Tools::NET::WebRequest::GetRequest(*link).Catch([](const std::exception_ptr&) {});
        }
    }
    Platform::AppStore::AppStorePlugin::OpenAndroidStorePage(promotedApplication->AndroidAppId.value_or(std::string()));
}

} // namespace Vorbex::Services::MetaGame::CrossPromotion
