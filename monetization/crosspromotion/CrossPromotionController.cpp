/*
 * Fetches the promoted applications of a format, draws one by weight and runs the full-screen
 * video interstitial. GetCrossPromos turns the format into its wire name, loads the records
 * through DataLoader and makes a model of each; GetRandomCrossPromo then picks one and records it
 * in promotions. GetInterstitial works apart from that path: it asks the manager whether a video
 * is ready, loads the scene and waits for it to close. The picks and the test seed live in one
 * static state without a lock.
 */
#include "monetization/crosspromotion/CrossPromotionController.h"

#include "backend/loader/DataLoader.h"
#include "backend/request/VorbexError.h"
#include "engine/math/RandomGenerator.h"
#include "engine/scene/Time.h"
#include "foundation/errors/ArgumentNullError.h"
#include "foundation/errors/ArgumentOutOfRangeError.h"
#include "foundation/json/JSONArray.h"
#include "foundation/log/DovixLog.h"
#include "monetization/crosspromotion/CrossPromotionManager.h"
#include "monetization/crosspromotion/SceneCrossPromoInterstitial.h"

#include <limits>
#include <stdexcept>

namespace Vorbex::Services::MetaGame::CrossPromotion {
namespace {

using DevTools::DataLoader;
using DevTools::Request::VorbexError;
using Libs::JSON::IsNullLike;
using Libs::JSON::JSONObject;

struct State {
    std::map<std::string, CrossPromotionController::ModelPtr> promotions;
    std::optional<std::int32_t> pickSeed;
};

State& GetState() {
    static State state;
    return state;
}

// Without a seed the generator is default-constructed. With seed 5 set, the first pick uses 5, the
// next 6, and so on.
Engine::RandomGenerator NewGenerator() {
    auto& seed = GetState().pickSeed;
    if (!seed) return Engine::RandomGenerator();
    const std::int32_t current = *seed;
    // The addition is done unsigned because signed overflow is undefined.
    seed = static_cast<std::int32_t>(static_cast<std::uint32_t>(current) + 1u);
    return Engine::RandomGenerator(current);
}

// Uniform in [0, bound) over 64 bits, without modulo bias; bound >= 1.
std::uint64_t Below(Engine::RandomGenerator& generator, std::uint64_t bound) {
    // The limit is a multiple of bound, so every remainder is equally likely below it. For bound
    // 10 the maximum ends in 5, so the last six values of the range are drawn again.
    const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % bound;
    for (;;) {
        // Both halves come from the same generator, but the order of the two calls is not fixed by
        // the language; it does not affect the distribution.
        const std::uint64_t draw =
            (static_cast<std::uint64_t>(generator.NextUInt32()) << 32) | generator.NextUInt32();
        if (draw < limit) return draw % bound;
    }
}

} // namespace

const std::map<CROSSPROMOTION_FORMAT, CrossPromotionFormat>& CrossPromotionController::crossPromotionAdsFormat() {
    // A new enum value needs an entry here too: without one WireName gives none, GetCrossPromos
    // rejects and IsVideoFormat says false.
    static const std::map<CROSSPROMOTION_FORMAT, CrossPromotionFormat> table = {
        {CROSSPROMOTION_FORMAT::POPUP, CrossPromotionFormat("popup", 900, 1500, false)},
        {CROSSPROMOTION_FORMAT::HUB_FEATURE, CrossPromotionFormat("hub_feature", 720, 400, false)},
        {CROSSPROMOTION_FORMAT::VIDEO_SQUARE_404_434, CrossPromotionFormat("video_square_404_434", 404, 434, true)},
        {CROSSPROMOTION_FORMAT::VIDEO_INTERSTITIAL_320_570,
         CrossPromotionFormat("video_interstitial_320_570", 320, 570, true)},
        {CROSSPROMOTION_FORMAT::BANNER_728_90, CrossPromotionFormat("banner_728_90", 728, 90, false)},
    };
    return table;
}

std::optional<std::string> CrossPromotionController::WireName(CROSSPROMOTION_FORMAT format) {
    const auto& table = crossPromotionAdsFormat();
    const auto found = table.find(format);
    if (found == table.end()) return std::nullopt;
    return found->second.adsType;
}

bool CrossPromotionController::IsVideoFormat(CROSSPROMOTION_FORMAT format) {
    const auto& table = crossPromotionAdsFormat();
    const auto found = table.find(format);
    return found != table.end() && found->second.isVideo;
}

Engine::Promise<CrossPromotionController::ModelList> CrossPromotionController::GetCrossPromos(
    CROSSPROMOTION_FORMAT formatEnum, const std::optional<std::string>& targetDevice, bool forceReset,
    bool adminUse) {
    using Result = Engine::Promise<ModelList>;
    const auto wireName = WireName(formatEnum);
    if (!wireName) {
        return Result::Rejected(VorbexError(DevTools::Request::ERROR_STATUS::UNKNOWN_ERROR,
                                            std::string(kNotRegistered)));
    }
    const std::string platform = targetDevice.value_or("android");
    auto parameters = std::make_shared<JSONObject>();
    parameters->Set("format", *wireName);
    parameters->Set("platform", platform);
    // Format and platform are both part of the cache key and file name, so lists don't overwrite
    // each other: "popup_android" gives "CROSS_PROMOTION_APPS_popup_android" and
    // "cross_promotion_apps_popup_android.json".
    const std::string suffix = *wireName + "_" + platform;

    return DataLoader::GetJSONArray(std::string(ROUTE), std::string(DATA_KEY), parameters,
                                    std::string(CACHE_KEY_PREFIX) + suffix, true,
                                    std::string(FILE_PREFIX) + suffix + ".json", adminUse, false, forceReset, true,
                                    nullptr, 7, DataLoader::TIME_UNIT::Days)
        .Then([formatEnum](const DataLoader::JSONArrayPtr& array) {
            ModelList list;
            if (!array) return list;
            for (const auto& record : array->Children()) {
                // A record that is null or not an object still yields a model, built from null, so
                // list positions match the records.
                const auto json = IsNullLike(record) || !record->IsObject() ? nullptr : record->AsObject();
                list.push_back(std::make_shared<CrossPromotionModel>(json, formatEnum));
            }
            return list;
        });
}

Engine::Promise<CrossPromotionController::ModelPtr> CrossPromotionController::GetRandomCrossPromo(
    CROSSPROMOTION_FORMAT formatEnum, const std::optional<std::string>& targetDevice, bool forceReset,
    bool adminUse) {
    // An exception thrown by the pick, such as for a negative total, becomes a rejection of the
    // returned promise.
    return GetCrossPromos(formatEnum, targetDevice, forceReset, adminUse).Then([](const ModelList& list) {
        return GetRandomCrossPromo(list);
    });
}

CrossPromotionController::ModelPtr CrossPromotionController::GetRandomCrossPromo(const ModelList& promotedApps) {
    // A null first entry is treated like an empty list, whereas a null further on throws.
    if (promotedApps.empty() || !promotedApps.front()) return std::make_shared<CrossPromotionModel>();
    // The first application's format is used for every copy and its wire name for the record, so
    // the list should hold a single format.
    const CROSSPROMOTION_FORMAT format = promotedApps.front()->AdsFormatEnum;
    const auto wireName = promotedApps.front()->AdsFormat;

    ModelList copies;
    copies.reserve(promotedApps.size());
    // Weights come from the backend: 64 bits hold any sum of 32-bit weights of a list that fits in memory.
    std::int64_t total = 0;
    for (const auto& app : promotedApps) {
        if (!app) throw ArgumentNullError("promotedApps");
        // Copying through ToJSON keeps the pick separate from the caller's models, so later
        // changes to one don't show in the other.
        auto copy = std::make_shared<CrossPromotionModel>(app->ToJSON(), format);
        total += copy->Weight;
        copies.push_back(std::move(copy));
    }
    // Must come before the cast to unsigned below, where -1 would become the largest 64-bit value.
    if (total < 0) throw ArgumentOutOfRangeError("maxValue", "Total weight must be non-negative.");

    auto generator = NewGenerator();
    // A total of 0 skips Below, which would otherwise take a remainder by zero.
    const std::int64_t r = total == 0 ? 0 : static_cast<std::int64_t>(Below(generator, static_cast<std::uint64_t>(total)));

    ModelPtr picked = copies.back();
    // Starting at r + 1 gives each application as many values of r as its weight. With weights 1
    // and 3, r runs from 0 to 3: only 0 picks the first, while 1, 2 and 3 pick the second.
    std::int64_t remainder = r + 1;
    for (const auto& copy : copies) {
        remainder -= copy->Weight;
        if (remainder <= 0) {
            picked = copy;
            break;
        }
    }
    // Replaces the earlier pick for the same wire name; a first application without one is
    // recorded under the empty string.
    promotions().insert_or_assign(wireName.value_or(std::string()), picked);
    return picked;
}

std::map<std::string, CrossPromotionController::ModelPtr>& CrossPromotionController::promotions() {
    return GetState().promotions;
}

void CrossPromotionController::SetPickSeedForTests(std::optional<std::int32_t> seed) { GetState().pickSeed = seed; }

void CrossPromotionController::ResetForTests() { GetState() = State(); }

Engine::Promise<bool> CrossPromotionController::GetInterstitial(const std::string& location) {
    const auto manager = CrossPromotionManager::Instance();
    // This is the one case that rejects; a failure after it is caught below and resolves to false.
    if (manager == nullptr || !manager->IsCrossPromoReady(CROSSPROMOTION_FORMAT::VIDEO_INTERSTITIAL_320_570))
        return Engine::Promise<bool>::Rejected(std::runtime_error("CrossPromo is not ready"));
    // Every way out after the game's time was stopped starts it again.
    const auto stopped = std::make_shared<bool>(false);
    return Tools::Plexa::ASceneController::LoadSceneAsync(std::string(SceneCrossPromoInterstitial::SCENE_NAME), false)
        .Then([location, stopped](const Engine::Ref<Engine::Transform>& root) {
            Engine::Time::SetTimeScale(0.0f);
            *stopped = true;
            Engine::Ref<SceneCrossPromoInterstitial> controller;
            if (root != nullptr) controller = root->GetGameObject()->GetComponent<SceneCrossPromoInterstitial>();
            // Time is already stopped here, so the throw relies on the Catch below to start it
            // again.
            if (controller == nullptr) throw std::runtime_error("No Root SceneCrossPromoInterstitial Found");
            if (controller->InterstitialView() != nullptr) controller->InterstitialView()->SetLocation(location);
            // Returning the inner promise keeps the outer one pending until the player closes the
            // video, and sends an error from it to the same Catch.
            return controller->AdClosed().Then([] {
                Engine::Time::SetTimeScale(1.0f);
                return true;
            });
        })
        .Catch([stopped](const std::exception_ptr& error) {
            UI::Orlacon::DovixLog::LogWarning(UI::Orlacon::LogSource::CrossPromotion, error);
            if (*stopped) Engine::Time::SetTimeScale(1.0f);
            return false;
        });
}

} // namespace Vorbex::Services::MetaGame::CrossPromotion
