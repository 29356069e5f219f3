#pragma once

#include "engine/scene/Component.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Platform::GameMetrics {

// The SDK's main component and its special-events component, added by the game to one kept object.
class GameMetricsComponent : public Engine::Component {};
class GameMetricsSpecialEvents : public Engine::Component {};

// Our stand-in for the game-analytics SDK. Every call is recorded; a test may make the next call of a name throw.
class GameMetricsSdk {
public:
    struct DesignEvent {
        std::string eventId;
        float value = 0.0f;
    };
    struct BusinessEvent {
        std::string currency;
        std::int32_t amount = 0; // cents
        std::string itemType;
        std::string itemId;
        std::string cartType;
        std::optional<std::string> receipt;
        std::optional<std::string> signature;
    };

    static void Initialize();
    static bool IsInitialized();
    static void SendDesignEvent(std::string eventId, float value);
    static void SendGooglePlayBusinessEvent(std::string currency, std::int32_t amount, std::string itemType,
                                           std::string itemId, std::string cartType,
                                           std::optional<std::string> receipt, std::optional<std::string> signature);

    // --- the test's script -------------------------------------------------------------------------------------

    // Every call, in order: "Initialize", "SendDesignEvent", "SendGooglePlayBusinessEvent".
    static std::vector<std::string> Calls();
    static std::size_t CallCount(const std::string& name);
    // Whether a GameMetricsComponent was in a loaded scene when Initialize was last called.
    static bool InitializedWithComponent();
    static std::vector<DesignEvent> DesignEvents();
    static std::vector<BusinessEvent> BusinessEvents();
    static void ThrowOnNext(const std::string& name);

    static void ResetForTests();

private:
    struct State;
    static State& GetState();
    static void Record(const char* name);
};

} // namespace Platform::GameMetrics
