#pragma once

#include "monetization/crosspromotion/CrossPromotionMediasView.h"

namespace System::Collections::Generic {

// The full-screen interstitial's view.
class CrossPromotionInter : public Vorbex::Services::MetaGame::CrossPromotion::CrossPromotionMediasView {};

} // namespace System::Collections::Generic
