#pragma once

#include "app/front/View.h"
#include "app/GameScene.h"

#include <cstdint>
#include <string>

namespace Jewel::App::Front {

// Plays by itself through the same controls a player has, plus the pointer: it takes the ordered choices, digs
// with the pointer over the heap, holds to melt and to pour, presses S where a station takes it, accepts VIP
// customers, sells ("x5" when offered), buys affordable upgrades and closes pop-ups. It reports each sold jewel.
class AutoPlayer {
public:
    // One decision on the frame's view; `report` receives the line of each jewel sold, once the loop has moved on
    // from its sale (so that its VIP progress is counted).
    void Act(const WorkshopScene& scene, const View& view, const std::function<void(const std::string&)>& report);

    int JewelsSold() const { return sold_; }

private:
    void Dig();
    void Hold();
    void Release();
    bool PressChoice(const View& view);
    bool Press(const View& view, Control::Act act);
    void StoreTurn(const View& view);
    void WatchSale(const WorkshopScene& scene, const View& view, const std::function<void(const std::string&)>& report);

    bool held_ = false;
    int waitFrames_ = 0;
    int sold_ = 0;
    // The sale under way: the order and points of the jewel, and the money before it.
    bool selling_ = false;
    bool paid_ = false;
    std::int32_t price_ = 0;
    std::string order_;
    std::int32_t points_ = 0;
    std::int32_t moneyBefore_ = 0;
    std::string lastView_;
    // Store units already looked at in this visit (bit per unit).
    unsigned visitedUnits_ = 0;
    int storeFrames_ = 0;
};

} // namespace Jewel::App::Front
