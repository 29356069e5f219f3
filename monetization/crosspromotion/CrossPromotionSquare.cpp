/*
 * Hides the frame, title and marks while a promotion loads, then shows them again with the title
 * filled in. The ad mark and logo come back for one video format only, so for other formats they
 * stay hidden.
 */
#include "monetization/crosspromotion/CrossPromotionSquare.h"

namespace System::Collections::Generic {

namespace {

// Elements are optional, so a view that lacks one is left as it is.
void SetActive(const Engine::Ref<Engine::GameObject>& element, bool active) {
    if (element != nullptr) element->SetActive(active);
}

} // namespace

void CrossPromotionSquare::BeforeLoadingCrossPromo() {
    SetActive(whiteContainer, false);
    SetActive(adIcon, false);
    SetActive(vorbexLogoBackground, false);
    if (gameTitle != nullptr) gameTitle->SetEnabled(false);
    if (shadow != nullptr) shadow->SetEnabled(false);
}

void CrossPromotionSquare::AfterCrossPromoIsLoaded() {
    if (gameTitle != nullptr) {
        // Set before the title is enabled, so the previous name does not reappear.
        gameTitle->SetText(PromotedApplication ? PromotedApplication->Name.value_or(std::string()) : std::string());
        gameTitle->SetEnabled(true);
    }
    SetActive(whiteContainer, true);
    if (shadow != nullptr) shadow->SetEnabled(true);
    if (crossPromoFormat == Vorbex::Services::MetaGame::CrossPromotion::CROSSPROMOTION_FORMAT::VIDEO_SQUARE_404_434) {
        SetActive(adIcon, true);
        SetActive(vorbexLogoBackground, true);
    }
}

} // namespace System::Collections::Generic
