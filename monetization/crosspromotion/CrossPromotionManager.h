#pragma once

#include "engine/promise/Promise.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/texture/RenderTexture.h"
#include "engine/video/VideoPlayer.h"
#include "monetization/crosspromotion/CROSSPROMOTION_FORMAT.h"
#include "monetization/crosspromotion/CrossPromotionController.h"
#include "monetization/crosspromotion/ICrossPromotionUIManager.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vorbex::Services::MetaGame::CrossPromotion {

// The one scene component, kept across scene loads, that prepares a current promotion per format: an application
// and a creative picked, a video downloaded into "CrossPromoMedias" of the persistent folder (else an earlier
// download, else streamed) and prepared on a paused player, and a UI manager registered per promotion id
// (slug + "$" + wire name + "$" + creative id). Nothing is prepared or shown for a player who owns no-ads.
// Main thread only.
class CrossPromotionManager : public Engine::Behaviour {
public:
    using ModelPtr = std::shared_ptr<CrossPromotionModel>;
    using ModelList = CrossPromotionController::ModelList;
    using UIManagerPtr = std::shared_ptr<ICrossPromotionUIManager>;

    static constexpr std::string_view MEDIA_FOLDER = "CrossPromoMedias";
    static constexpr std::string_view VIDEO_EXTENSION = ".mp4";

    // The registered manager; none (with a warning) when no scene holds one.
    static Engine::Ref<CrossPromotionManager> Instance();

    // A second manager destroys itself; the first registers, prepares preloadFormats and survives scene loads.
    void Start() override;

    // Resolves once every list is loaded and picked (downloads and preparations go on afterwards); rejects when
    // the application record or a list cannot be had. A failed list is forgotten, so the next Init loads it anew.
    Engine::Promise<void> Init(const std::vector<CROSSPROMOTION_FORMAT>& crossPromoFormats);
    Engine::Promise<void> Init(CROSSPROMOTION_FORMAT crossPromoFormat);
    bool IsCrossPromoReady(CROSSPROMOTION_FORMAT crossPromoFormat, const ModelPtr& crossPromoModel = nullptr);
    Engine::Promise<ModelPtr> CheckAndShowCrossPromo(CROSSPROMOTION_FORMAT crossPromoFormat,
                                                    const std::string& location);
    void HideAllCrossPromos();
    void HideCrossPromo(const std::string& crossPromoId);
    void ClickGoToStore(const ModelPtr& crossPromoModel, const std::string& crossPromoId,
                        const Engine::Ref<Engine::GameObject>& resumeOverlay);

    // A paused player of the model's current creative on this object, registered once prepared. Does nothing
    // when streaming without internet, for a local file that is missing or whose name would leave the folder.
    void CreateVideoPlayer(const ModelPtr& crossPromoModel, bool useLocalVideo);
    // None when the model's format has no current creative.
    static std::optional<std::string> GetConcatenateCrossPromoIdBeforeInit(const CrossPromotionModel& crossPromoModel);
    // The downloaded video's path; none when the promotion id could read or write outside the folder (a slug or
    // creative id holding "/", "\", ".." or a NUL, or a link leading out).
    static std::optional<std::filesystem::path> GetCrossPromoLocalPath(const CrossPromotionModel& crossPromotionModel);
    Engine::Promise<void> DownloadCrossPromoLocally(const ModelPtr& crossPromoModel);
    // A video downloaded earlier for the model's format, chosen at random, as the model of its application (and
    // its creative made the format's current one); null when there is none.
    Engine::Promise<ModelPtr> SearchLocalCreative(const ModelPtr& crossPromoModel);
    static ModelPtr GetCurrentCrossPromoModelBeforeInit(CROSSPROMOTION_FORMAT format);
    static std::optional<std::string> GetRandomLocalCrossPromo(const std::string& crossPromoFormat);
    Engine::Promise<ModelPtr> ShowCrossPromoPrintEvent(const std::string& crossPromoId, const std::string& location);

    std::shared_ptr<Engine::RenderTexture> texture;
    std::vector<CROSSPROMOTION_FORMAT> preloadFormats;
    std::map<CROSSPROMOTION_FORMAT, Engine::Promise<ModelList>> CachedPromises;

    static std::map<std::string, UIManagerPtr>& CrossPromoUIInstances();
    static std::map<std::string, std::vector<std::string>>& CrossPromoIdsPerFormats();
    static std::map<std::string, std::string>& CrossPromoCurrentCreativesIdBeforeInit();

    static void ResetForTests();

private:
    Engine::Promise<ModelList> LoadList(CROSSPROMOTION_FORMAT format);
    void PreparePick(const ModelList& list);
    void PrepareVideo(const ModelPtr& pick);
    void RegisterPreparedVideo(const ModelPtr& model, const Engine::Ref<Engine::VideoPlayer>& player,
                               const std::string& crossPromoId);
    static Engine::Routine TryToDownloadCrossPromoLocally(ModelPtr crossPromoModel, Engine::Promise<void> promise);
};

} // namespace Vorbex::Services::MetaGame::CrossPromotion
