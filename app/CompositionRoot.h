#pragma once

namespace Jewel::App {

// The one place where the running game's types are registered and its services are joined together. Called once
// at start-up, before the first scene loads.
void ComposeServices();

} // namespace Jewel::App
