/*
 * Fills a board row from a player's entry: the texts and colours at once, the picture when its
 * promise resolves. YourController uses the same row for the player's own entry and hides itself
 * when there is no score to show. Widgets left unset in the scene are skipped.
 */
#include "rewards/ranking/RankLine.h"

#include "backend/account/Session.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "foundation/scenetools/ImageExtensions.h"
#include "rewards/ranking/YourController.h"

#include <exception>
#include <string>

namespace Vorbex::Services::MetaGame::Ranking {

using Tools::Extensions::ImageExtensions;
using Tools::Extensions::RESCALE_MODE;

Engine::Color Colors::GetColor(std::int32_t position, bool me) const {
    // The player's own colour comes before the places: the player in first place is shown in
    // MySelf, not Gold. Second place has no colour of its own and gets Grey.
    if (me) return MySelf;
    if (position == 1) return Gold;
    if (position == 3) return Coper;
    return Grey;
}

void RankLine::Init(const std::shared_ptr<UserRank>& rank, std::int32_t position) {
    if (!rank) return;
    const auto& sessionId = Session::Instance()->Id;
    // An entry without an Id is never taken for the player's.
    const bool me = rank->Id.has_value() && rank->Id == sessionId;
    // This has to come before the label and the colour, which both use position. With 0 and a Rank
    // of 12, the player's row shows 12; another player's row given 0 shows 0.
    if (position == 0 && me) position = rank->Rank;

    if (Fields.Position) {
        Fields.Position->SetText(std::to_string(position));
        Fields.Position->SetColor(colors.GetColor(position, me));
    }
    if (Fields.UserName) {
        Fields.UserName->SetText(rank->UserName.value_or(std::string()));
        Fields.UserName->SetColor(me ? colors.MySelf : colors.Grey);
    }
    if (Fields.Score) {
        Fields.Score->SetText(std::to_string(rank->BestScore));
        Fields.Score->SetColor(colors.Gold);
    }

    // The row may be gone by the time the picture comes.
    Engine::Ref<Engine::Image> profile = Fields.Profile;
    rank->ProfilePicture().Done(
        [profile](const std::shared_ptr<Engine::Sprite>& sprite) {
            if (!profile || !sprite) return;
            const auto rect = profile->GetGameObject()->GetComponent<Engine::RectTransform>();
            // The size to rescale to comes from the rectangle, so without one the image is left
            // alone.
            if (!rect) return;
            const auto size = rect->GetRect();
            profile->SetSprite(ImageExtensions::Rescale(sprite, size.width, size.height, RESCALE_MODE::COVER));
        },
        [](const std::exception_ptr&) {});
}

void PodiumElement::Init(const std::shared_ptr<UserRank>& rank, std::int32_t position) { RankLine::Init(rank, position); }

void YourController::Init(const std::shared_ptr<RankResponse>& response) {
    // The conditional makes a temporary pointer, which the reference keeps alive to the end of the
    // method.
    const auto& mine = response ? response->MyRank : nullptr;
    // A BestScore of 0 counts as having no entry, so the object is hidden.
    const bool shown = mine && mine->BestScore != 0;
    GetGameObject()->SetActive(shown);
    // The 0 asks the line to show the entry's own Rank.
    if (shown && yourLine) yourLine->Init(mine, 0);
}

} // namespace Vorbex::Services::MetaGame::Ranking
