/*
 * Ties an on-screen object to the achievement it shows. The achievement comes through the
 * constructor or, for a component made without one, through a later Init; until then Achievement()
 * returns an empty pointer, so a reader must be ready for null.
 */
#pragma once

#include "engine/scene/Behaviour.h"
#include "rewards/achievements/Achievement.h"

#include <memory>

namespace Vorbex::Services::MetaGame::Achievements::Plexa {

// The component of one achievement's object on screen.
class AchievementComponent : public Engine::Behaviour {
public:
    AchievementComponent() = default;
    explicit AchievementComponent(const std::shared_ptr<Model::Achievement>& achievement) {
        AchievementComponent::Init(achievement);
    }

    virtual void Init(const std::shared_ptr<Model::Achievement>& achievement) { achievement_ = achievement; }

    const std::shared_ptr<Model::Achievement>& Achievement() const { return achievement_; }

private:
    std::shared_ptr<Model::Achievement> achievement_;
};

} // namespace Vorbex::Services::MetaGame::Achievements::Plexa
