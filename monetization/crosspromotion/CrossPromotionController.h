#pragma once

#include "engine/promise/Promise.h"
#include "monetization/crosspromotion/CROSSPROMOTION_FORMAT.h"
#include "monetization/crosspromotion/CrossPromotionFormat.h"
#include "monetization/crosspromotion/CrossPromotionModel.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vorbex::Services::MetaGame::CrossPromotion {

// The promoted applications of a format, from the public promotions route through the cache-first loader (kept
// 7 days, a packaged file bridging the wait), and the pick of one by weight. Main thread only.
class CrossPromotionController {
public:
    using ModelPtr = std::shared_ptr<CrossPromotionModel>;
    using ModelList = std::vector<ModelPtr>;

    static constexpr std::string_view ROUTE = "/public/cross_promotion/get/promotions";
    static constexpr std::string_view DATA_KEY = "applications";
    static constexpr std::string_view CACHE_KEY_PREFIX = "CROSS_PROMOTION_APPS_";
    static constexpr std::string_view FILE_PREFIX = "cross_promotion_apps_";
    static constexpr std::string_view kNotRegistered = "Ads Type is not registered in SDK.";

    // The format table.
    static const std::map<CROSSPROMOTION_FORMAT, CrossPromotionFormat>& crossPromotionAdsFormat();
    // A format's wire name; none for a format outside the table.
    static std::optional<std::string> WireName(CROSSPROMOTION_FORMAT format);
    // Whether the format table plays the format as a video.
    static bool IsVideoFormat(CROSSPROMOTION_FORMAT format);

    // One model per record, in order, whether or not the record passed its check. targetDevice none asks for
    // "android". Rejects with VorbexError -1 "Ads Type is not registered in SDK." for a format outside the table,
    // and with the loader's error when nothing could be had.
    static Engine::Promise<ModelList> GetCrossPromos(CROSSPROMOTION_FORMAT formatEnum,
                                                     const std::optional<std::string>& targetDevice = std::nullopt,
                                                     bool forceReset = false, bool adminUse = false);
    // GetCrossPromos, then the weighted pick.
    static Engine::Promise<ModelPtr> GetRandomCrossPromo(CROSSPROMOTION_FORMAT formatEnum,
                                                         const std::optional<std::string>& targetDevice = std::nullopt,
                                                         bool forceReset = false, bool adminUse = false);
    // A copy of one application, drawn with probability weight / total (the last one when every weight is 0),
    // recorded in `promotions` under the format's wire name. An empty list gives an empty model and records
    // nothing. Throws std::invalid_argument for a negative total and std::logic_error for an application that
    // cannot be written (see CrossPromotionModel::ToJSON).
    static ModelPtr GetRandomCrossPromo(const ModelList& promotedApps);

    // The full-screen video interstitial: resolves true once the player closed it, false when it could not be shown;
    // the game's time is stopped while it is up. Rejects with "CrossPromo is not ready" when no manager has a
    // video of that format prepared.
    static Engine::Promise<bool> GetInterstitial(const std::string& location);

    // The application last picked per format wire name, for this run.
    static std::map<std::string, ModelPtr>& promotions();

    // Each pick draws from a newly seeded generator; with a seed set, the n-th pick from then on seeds it with
    // seed + n, so tests repeat.
    static void SetPickSeedForTests(std::optional<std::int32_t> seed);
    static void ResetForTests();
};

} // namespace Vorbex::Services::MetaGame::CrossPromotion
