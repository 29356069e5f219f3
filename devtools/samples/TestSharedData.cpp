/*
 * Keeps a test integer in the engine's preferences, while the shared-data side only logs; both
 * refresh the same two texts.
 */
#include "devtools/samples/TestSharedData.h"

#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"

#include <string>

void TestSharedData::Start() { StartCoroutine(WaitOneFrame()); }

Engine::Routine TestSharedData::WaitOneFrame() { co_await Engine::NextFrame{}; }

std::int32_t TestSharedData::GetDefaultValue() const { return Engine::Preferences::GetInt(key, 0); }

void TestSharedData::SetDefaultValue(std::int32_t i) { Engine::Preferences::SetInt(key, i); }

// The sum is taken unsigned because signed overflow is undefined: 2147483647 plus 1 stores
// -2147483648. A zero step writes nothing and leaves the texts alone.
void TestSharedData::IncrementDefaultValue(std::int32_t i) {
    if (i == 0) return;
    // Wraps at the ends of the range, as the stored integer always has.
    SetDefaultValue(static_cast<std::int32_t>(static_cast<std::uint32_t>(GetDefaultValue()) +
                                              static_cast<std::uint32_t>(i)));
    UpdateTexts();
}

// Nothing is stored: after a step of 5 the fetched value logged is still 0.
void TestSharedData::IncrementSharedValue(std::int32_t i) {
    Engine::Log::Info("SharedData: " + std::to_string(i));
    if (i == 0) return;
    Engine::Log::Info("SharedData: Fetched " + std::to_string(GetSharedValue()));
    UpdateTexts();
}

void TestSharedData::UpdateTexts() {
    if (defaultText != nullptr) defaultText->SetText(kNotEnabled);
    if (sharedText != nullptr) sharedText->SetText(kNotEnabled);
}
