#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "rewards/ranking/RankLine.h"
#include "rewards/ranking/RankResponse.h"

#include <memory>

namespace Vorbex::Services::MetaGame::Ranking {

// The player's own row under a board, shown only when the player has scored on it.
class YourController : public Engine::Behaviour {
public:
    void Init(const std::shared_ptr<RankResponse>& response);

    Engine::Ref<RankLine> yourLine;
};

} // namespace Vorbex::Services::MetaGame::Ranking
