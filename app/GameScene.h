#pragma once

namespace Jewel::App {

// The game scene's objects that are built so far: the analytics component (whose wake starts the monetization
// services), the wallet, the ads controller with the no-ads offer and pop-up, the banner placeholder, the VIP meter,
// and the store with its five units and the unit pop-up's buttons. Called from the scene's builder, after the
// objects that must wake first.
void BuildWorkshop();

} // namespace Jewel::App
