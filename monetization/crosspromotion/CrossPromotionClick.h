#pragma once

#include "monetization/crosspromotion/CrossPromotionModel.h"

#include <string>

namespace Vorbex::Services::MetaGame::CrossPromotion {

// The game-play event of a tap on a promoted application: key with {"APP_NAME": its name, "TYPE": its format}.
void SendPromotionClickedEvent(const std::string& key, const CrossPromotionModel& model);

} // namespace Vorbex::Services::MetaGame::CrossPromotion
