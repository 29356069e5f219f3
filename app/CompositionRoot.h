#pragma once

namespace Jewel::App {

// With true, the store stand-in fails every purchase ("PurchasingUnavailable") instead of completing it.
inline constexpr const char* kStorePurchasesFailSetting = "store-purchases-fail";

// The one place where the running game's types are registered and its services are joined together. Called once
// at start-up, before the first scene loads.
void ComposeServices();

} // namespace Jewel::App
