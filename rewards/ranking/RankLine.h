#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rewards/ranking/UserRank.h"

#include <cstdint>
#include <memory>

namespace Vorbex::Services::MetaGame::Ranking {

// The widgets of one board row, set in the scene.
struct RankLineFields {
    Engine::Ref<Engine::Image> Profile;
    Engine::Ref<Engine::Text> UserName;
    Engine::Ref<Engine::Text> Score;
    Engine::Ref<Engine::Text> Position;
};

// Row colours, set in the scene.
struct Colors {
    Engine::Color Gold = Engine::Color::Yellow();
    Engine::Color Grey = Engine::Color::Grey();
    Engine::Color Coper = Engine::Color::Red();
    Engine::Color MySelf = Engine::Color::Green();

    // The player's own colour for the player's row; gold for the first place, copper for the third, grey else.
    Engine::Color GetColor(std::int32_t position, bool me) const;
};

// One board row.
class RankLine : public Engine::Behaviour {
public:
    // position 0 on the player's own row shows the entry's Rank. The picture is shown, sized to cover the
    // Profile image's rectangle, when it arrives; without one the image keeps what it showed.
    virtual void Init(const std::shared_ptr<UserRank>& rank, std::int32_t position);

    RankLineFields Fields;
    Colors colors;
};

// A podium place: a row with a decoration of the scene's.
class PodiumElement : public RankLine {
public:
    void Init(const std::shared_ptr<UserRank>& rank, std::int32_t position) override;

    Engine::Ref<Engine::GameObject> Complement;
};

} // namespace Vorbex::Services::MetaGame::Ranking
