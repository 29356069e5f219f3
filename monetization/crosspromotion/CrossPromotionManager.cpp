/*
 * Turns the promotion lists of the requested formats into UI managers that can be shown by id.
 * Init loads the lists, PreparePick draws a promotion and a creative from each, and an image is
 * registered at once while a video goes through download, player creation and preparation first.
 * The id built from slug, format and current creative ties the steps together: it names the video
 * file, the registry entry and the fallback lists. The registries live in one static state shared
 * by the static and instance methods, so a creative must be recorded as current before an id can
 * be built.
 */
#include "monetization/crosspromotion/CrossPromotionManager.h"

#include "backend/application/ApplicationController.h"
#include "backend/media/Media.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/settings/Application.h"
#include "engine/settings/Files.h"
#include "engine/web/WaitForWebOperation.h"
#include "engine/web/WebOperation.h"
#include "foundation/log/DovixLog.h"
#include "foundation/threading/MainThreadExecutor.h"
#include "foundation/threading/SceneBehaviourExtensions.h"
#include "monetization/analytics/AdsEvents.h"
#include "monetization/crosspromotion/CrossPromotionUIImageManager.h"
#include "monetization/crosspromotion/CrossPromotionUIVideoManager.h"
#include "monetization/facade/MonetizationManager.h"

#include <algorithm>
#include <stdexcept>

namespace Vorbex::Services::MetaGame::CrossPromotion {

namespace {

using UI::Orlacon::DovixLog;
using UI::Orlacon::LogSource;

// Shared by the static lookups and the scene component. uiInstances is keyed by promotion id,
// while the other two maps are keyed by the format's wire name: idsPerFormats lists the ids whose
// video was prepared, and currentCreatives holds the creative id that goes into the next id built.
struct ManagerState {
    Engine::Ref<CrossPromotionManager> instance;
    std::map<std::string, CrossPromotionManager::UIManagerPtr> uiInstances;
    std::map<std::string, std::vector<std::string>> idsPerFormats;
    std::map<std::string, std::string> currentCreatives;
};

ManagerState& State() {
    // Built on first use, so it does not depend on the initialization order of other statics.
    static ManagerState state;
    return state;
}

// Asked again at each check and not stored here, so a change in ownership counts from the next
// call.
bool PlayerHasNoAds() { return Monetization::MonetizationManager::Instance()->HasNoAds(); }

std::string WireNameOf(CROSSPROMOTION_FORMAT format) {
    return CrossPromotionController::WireName(format).value_or(std::string());
}

std::filesystem::path MediaFolder() {
    return std::filesystem::path(Engine::Application::PersistentDataPath()) /
           std::string(CrossPromotionManager::MEDIA_FOLDER);
}

// For a video, being registered also means that its player finished preparing, because
// RegisterPreparedVideo runs only after that.
bool IsRegistered(const std::string& crossPromoId) { return State().uiInstances.contains(crossPromoId); }

// The url of the format's current creative, when the model has that creative.
std::optional<std::string> CurrentCreativeUrl(const CrossPromotionModel& model) {
    if (!model.AdsFormat) return std::nullopt;
    const auto& current = State().currentCreatives;
    const auto creativeId = current.find(*model.AdsFormat);
    if (creativeId == current.end()) return std::nullopt;
    const auto* creative = model.Creatives.Find(creativeId->second);
    if (!creative || !*creative) return std::nullopt;
    // None is kept for a creative that could not be found; one that exists without a url gives an
    // empty string.
    return (*creative)->Url ? (*creative)->Url : std::optional<std::string>(std::string());
}

std::string RefusedVideoText(const CrossPromotionModel& model) {
    return "Cross promotion video refused: the name of " + model.Slug.value_or(std::string()) +
           " would leave " + std::string(CrossPromotionManager::MEDIA_FOLDER);
}

} // namespace

Engine::Ref<CrossPromotionManager> CrossPromotionManager::Instance() {
    if (State().instance == nullptr) {
        DovixLog::LogWarning(LogSource::CrossPromotion, "You should have put this script to a SceneObject");
        return nullptr;
    }
    return State().instance;
}

void CrossPromotionManager::Start() {
    auto& registered = State().instance;
    // Comparing with this lets the registered manager pass through Start again without destroying
    // itself.
    if (registered != nullptr && registered.Get() != this) {
        // The whole game object goes, not just this component, and the return keeps the duplicate
        // from preparing anything.
        Engine::Object::Destroy(Engine::Ref<Engine::Object>(GetGameObject()));
        return;
    }
    if (registered == nullptr) registered = Engine::Ref<CrossPromotionManager>(this);
    Init(preloadFormats).Done();
    Engine::Object::DontDestroyOnLoad(Engine::Ref<Engine::Object>(GetGameObject()));
}

Engine::Promise<void> CrossPromotionManager::Init(CROSSPROMOTION_FORMAT crossPromoFormat) {
    return Init(std::vector<CROSSPROMOTION_FORMAT>{crossPromoFormat});
}

Engine::Promise<void> CrossPromotionManager::Init(const std::vector<CROSSPROMOTION_FORMAT>& crossPromoFormats) {
    // A player without ads gets a resolved promise and not an error, so callers of Init need no
    // special case.
    if (PlayerHasNoAds()) return Engine::Promise<void>::Resolved();
    const Engine::Ref<CrossPromotionManager> self(this);
    // The application itself is not used in the callback; the step makes the lists wait for the
    // record and lets a failure there reject Init.
    return Nimbrel::ApplicationController::GetSelectedApplication(false).Then(
        [self, crossPromoFormats](const Nimbrel::ApplicationController::ApplicationPtr&) -> Engine::Promise<void> {
            // The callbacks run later, when the component may already be gone, so each tests its
            // reference before touching members.
            if (self == nullptr) return Engine::Promise<void>::Resolved();
            std::vector<Engine::Promise<ModelList>> lists;
            lists.reserve(crossPromoFormats.size());
            for (const auto format : crossPromoFormats) lists.push_back(self->LoadList(format));
            // Picking waits for all the lists. If one is rejected, none is picked in this run, but
            // those that did load stay cached for the next Init.
            return Engine::Promise<ModelList>::All(std::move(lists)).Then([self](const std::vector<ModelList>& all) {
                if (self == nullptr) return;
                for (const auto& list : all) self->PreparePick(list);
            });
        });
}

Engine::Promise<CrossPromotionManager::ModelList> CrossPromotionManager::LoadList(CROSSPROMOTION_FORMAT format) {
    // A load still in flight is cached too, so overlapping Init calls for one format share a
    // single request.
    if (const auto cached = CachedPromises.find(format); cached != CachedPromises.end()) return cached->second;
    auto load = CrossPromotionController::GetCrossPromos(format);
    CachedPromises.insert_or_assign(format, load);
    const Engine::Ref<CrossPromotionManager> self(this);
    // Attached after the promise is cached, so that a failure finds the entry to erase. Otherwise
    // the rejected promise would be handed out to later calls.
    load.Catch([self, format](const std::exception_ptr&) {
        if (self != nullptr) self->CachedPromises.erase(format);
    });
    return load;
}

// Runs on every Init, also when the list came from the cache, so a format's current creative can
// change while managers registered under earlier ids stay available.
void CrossPromotionManager::PreparePick(const ModelList& list) {
    const auto pick = CrossPromotionController::GetRandomCrossPromo(list);
    if (!pick->AdsFormat) return; // an empty list
    // Has to come before the id is built, because the id takes its last part from this map.
    State().currentCreatives.insert_or_assign(*pick->AdsFormat, pick->GetRandomCreativeId());
    const auto crossPromoId = GetConcatenateCrossPromoIdBeforeInit(*pick);
    if (!crossPromoId) return;
    if (pick->FormatConfig && pick->FormatConfig->IsVideo) {
        // An id that is already registered has a prepared player, so neither the download nor a
        // second player is started.
        if (!IsRegistered(*crossPromoId)) PrepareVideo(pick);
        return;
    }
    if (!IsRegistered(*crossPromoId))
        State().uiInstances.emplace(*crossPromoId, std::make_shared<CrossPromotionUIImageManager>(pick));
}

// Tries three sources in order: the file of this pick, downloaded if absent; an earlier download
// for the same format; and, when there is none, streaming from the creative's url.
void CrossPromotionManager::PrepareVideo(const ModelPtr& pick) {
    // A name from the backend that would leave the media folder gets no file, no stream and no player.
    if (!GetCrossPromoLocalPath(*pick)) {
        DovixLog::LogError(LogSource::CrossPromotion, RefusedVideoText(*pick));
        return;
    }
    const Engine::Ref<CrossPromotionManager> self(this);
    DownloadCrossPromoLocally(pick)
        .Then(
            [self, pick]() -> Engine::Promise<void> {
                if (self != nullptr) self->CreateVideoPlayer(pick, true);
                return Engine::Promise<void>::Resolved();
            },
            [self, pick](const std::exception_ptr& error) -> Engine::Promise<void> {
                DovixLog::Log(LogSource::CrossPromotion, error);
                if (self == nullptr) return Engine::Promise<void>::Resolved();
                // Finding an earlier download also changes the format's current creative, so the
                // id has to be computed again from the returned model.
                return self->SearchLocalCreative(pick).Then([self, pick](const ModelPtr& local) {
                    if (self == nullptr) return;
                    if (!local) {
                        self->CreateVideoPlayer(pick, false);
                        return;
                    }
                    const auto localId = GetConcatenateCrossPromoIdBeforeInit(*local);
                    // The earlier video may have been prepared already in this session; a second
                    // player for it would be redundant.
                    if (localId && IsRegistered(*localId)) return;
                    self->CreateVideoPlayer(local, true);
                });
            })
        .Done();
}

std::optional<std::string>
CrossPromotionManager::GetConcatenateCrossPromoIdBeforeInit(const CrossPromotionModel& crossPromoModel) {
    if (!crossPromoModel.AdsFormat) return std::nullopt;
    const auto& current = State().currentCreatives;
    const auto creativeId = current.find(*crossPromoModel.AdsFormat);
    if (creativeId == current.end()) return std::nullopt;
    // With slug "abc", wire name "fmt" and current creative "42" the id is "abc$fmt$42". A missing
    // slug leaves the first part empty, and SearchLocalCreative splits file names on the same "$".
    return crossPromoModel.Slug.value_or(std::string()) + "$" + *crossPromoModel.AdsFormat + "$" + creativeId->second;
}

std::optional<std::filesystem::path>
CrossPromotionManager::GetCrossPromoLocalPath(const CrossPromotionModel& crossPromotionModel) {
    const auto crossPromoId = GetConcatenateCrossPromoIdBeforeInit(crossPromotionModel);
    // The id must stay a single file name directly in the media folder, so a slash is refused on
    // top of the path check: "a/b$fmt$42" gives no path.
    if (!crossPromoId || !DevTools::Media::IsSafeMediaPath(*crossPromoId) ||
        crossPromoId->find('/') != std::string::npos)
        return std::nullopt;
    try {
        return Engine::Files::ResolvedInside(MediaFolder(), *crossPromoId + std::string(VIDEO_EXTENSION));
    } catch (const std::exception&) {
        return std::nullopt; // no persistent folder
    }
}

Engine::Promise<void> CrossPromotionManager::DownloadCrossPromoLocally(const ModelPtr& crossPromoModel) {
    Engine::Promise<void> promise;
    Tools::Plexa::MainThreadExecutor::ExecuteCoroutine(TryToDownloadCrossPromoLocally(crossPromoModel, promise));
    return promise;
}

// Model and promise are taken by value because the coroutine outlives the call that started it;
// references could dangle after the co_await. Every way out settles the promise, since
// PrepareVideo continues only from there.
Engine::Routine CrossPromotionManager::TryToDownloadCrossPromoLocally(ModelPtr crossPromoModel,
                                                                      Engine::Promise<void> promise) {
    const auto path = GetCrossPromoLocalPath(*crossPromoModel);
    if (!path) {
        promise.Reject(std::runtime_error(RefusedVideoText(*crossPromoModel)));
        co_return;
    }
    try {
        Engine::Files::CreateDirectories(path->parent_path());
    } catch (...) {
        promise.Reject(std::current_exception());
        co_return;
    }
    // The file name contains the creative id, so a file already present counts as this creative's
    // video and no request is sent.
    if (Engine::Files::Exists(*path)) {
        promise.Resolve();
        co_return;
    }
    const auto url = CurrentCreativeUrl(*crossPromoModel);
    if (!url) {
        Engine::Log::Warning("The given key was not present in the dictionary in "
                             "CrossPromoCurrentCreativesIdBeforeInit or crossPromoModel.Creatives");
        // Nothing to play: the local player that follows finds no file and prepares nothing.
        promise.Resolve();
        co_return;
    }
    const auto operation = Engine::WebOperation::Download(*url, *path);
    operation->Send();
    // The coroutine is suspended here until the operation ends; only then does its error state
    // decide how the promise is settled.
    co_await Engine::WaitForWebOperation(operation);
    if (operation->HasError()) {
        promise.Reject(std::runtime_error(operation->ErrorText()));
        co_return;
    }
    // A copy for the log, so replacing the slashes does not touch the path used on disk.
    std::string shown = path->string();
    std::replace(shown.begin(), shown.end(), '/', '\\');
    DovixLog::Log(LogSource::CrossPromotion, "Download saved to: " + shown + "\r\n" + operation->ErrorText());
    promise.Resolve();
}

Engine::Promise<CrossPromotionManager::ModelPtr>
CrossPromotionManager::SearchLocalCreative(const ModelPtr& crossPromoModel) {
    const std::string wireName = crossPromoModel->AdsFormat.value_or(std::string());
    std::vector<std::string> names;
    for (const auto& entry : Engine::Files::List(MediaFolder())) {
        std::string name = entry.filename().string();
        // The format is matched anywhere in the file name, which normally carries it between the
        // two "$" signs.
        if (name.find(VIDEO_EXTENSION) != std::string::npos && name.find(wireName) != std::string::npos)
            names.push_back(std::move(name));
    }
    if (names.empty()) return Engine::Promise<ModelPtr>::Resolved(nullptr);
    // The draw is used directly as an index, so the upper bound has to be exclusive: three names
    // allow 0, 1 and 2.
    const auto drawn = Engine::Random::Range(0, static_cast<std::int32_t>(names.size()));
    std::string chosen = names[static_cast<std::size_t>(drawn)];
    for (auto at = chosen.find(VIDEO_EXTENSION); at != std::string::npos; at = chosen.find(VIDEO_EXTENSION, at))
        chosen.erase(at, VIDEO_EXTENSION.size());
    std::vector<std::string> parts;
    // For "abc$fmt$42" the separators are found at 3 and 7, so start moves from 0 to 4 to 8 and
    // the parts are "abc", "fmt" and "42". The last part is added before the loop breaks.
    for (std::size_t start = 0;;) {
        const auto dollar = chosen.find('$', start);
        parts.push_back(chosen.substr(start, dollar == std::string::npos ? std::string::npos : dollar - start));
        if (dollar == std::string::npos) break;
        start = dollar + 1;
    }
    // A name with fewer than three parts was not built from a promotion id, so it yields no model.
    if (parts.size() < 3) return Engine::Promise<ModelPtr>::Resolved(nullptr);
    return CrossPromotionController::GetCrossPromos(crossPromoModel->AdsFormatEnum)
        .Then([slug = parts[0], creativeId = parts[2], format = crossPromoModel->AdsFormat](const ModelList& list) {
            ModelPtr found;
            for (const auto& model : list)
                if (model && model->Slug == slug && model->AdsFormat == format) found = model;
            // Makes the id rebuilt from this model name the file that was drawn, which
            // CreateVideoPlayer relies on to locate it.
            if (found && format) State().currentCreatives.insert_or_assign(*format, creativeId);
            return found;
        });
}

void CrossPromotionManager::CreateVideoPlayer(const ModelPtr& crossPromoModel, bool useLocalVideo) {
    if (!crossPromoModel) return;
    const auto crossPromoId = GetConcatenateCrossPromoIdBeforeInit(*crossPromoModel);
    if (!crossPromoId) return;
    std::string url;
    if (useLocalVideo) {
        const auto path = GetCrossPromoLocalPath(*crossPromoModel);
        // Covers the download step that resolved without a file because the creative had no entry:
        // nothing is prepared.
        if (!path || !Engine::Files::Exists(*path)) return;
        url = path->string();
    } else {
        if (Engine::Application::InternetReachability() == Engine::NetworkReachability::NotReachable) return;
        const auto creativeUrl = CurrentCreativeUrl(*crossPromoModel);
        if (!creativeUrl) return;
        url = *creativeUrl;
    }
    // Each promotion gets its own player component on this object, so several can stay prepared
    // side by side.
    const auto player = GetGameObject()->AddComponent<Engine::VideoPlayer>();
    player->SetSource(Engine::VideoSource::Url);
    player->SetUrl(url);
    const auto& config = crossPromoModel->FormatConfig;
    player->SetIsLooping(config && config->DoesLoop);
    // Playback must not begin by itself; the player is only prepared here and waits paused until
    // its UI manager shows it.
    player->SetPlayOnAwake(false);
    player->SetAspectRatio(Engine::VideoAspectRatio::Stretch);
    player->SetAudioOutputMode(Engine::VideoAudioOutputMode::Direct);
    // Mutes audio track 0 only. Without a config the sound stays on and the video does not loop.
    if (config && config->DisableSound) player->SetDirectAudioMute(0, true);
    player->Stop();
    player->Prepare();
    const Engine::Ref<CrossPromotionManager> self(this);
    // Preparation is asynchronous, so registration waits for it. The id is captured now because a
    // later pick could change the current creative in the meantime, and a player destroyed while
    // waiting never meets the condition.
    Dovix::Tools::Extensions::SceneBehaviourExtensions::Wait(
        *this, [player] { return player != nullptr && player->IsPrepared(); },
        [self, crossPromoModel, player, id = *crossPromoId] {
            if (self != nullptr) self->RegisterPreparedVideo(crossPromoModel, player, id);
        });
}

void CrossPromotionManager::RegisterPreparedVideo(const ModelPtr& model, const Engine::Ref<Engine::VideoPlayer>& player,
                                                  const std::string& crossPromoId) {
    player->Pause();
    // Rewinds so that the first showing starts at the opening frame.
    player->SetFrame(0);
    // The first manager registered under an id is kept, as others may already hold or show it.
    if (!IsRegistered(crossPromoId))
        State().uiInstances.emplace(crossPromoId,
                                    std::make_shared<CrossPromotionUIVideoManager>(model, player, texture));
    // This list is what GetRandomLocalCrossPromo draws from when the current pick is not ready.
    State().idsPerFormats[model->AdsFormat.value_or(std::string())].push_back(crossPromoId);
}

CrossPromotionManager::ModelPtr
CrossPromotionManager::GetCurrentCrossPromoModelBeforeInit(CROSSPROMOTION_FORMAT format) {
    const auto wireName = CrossPromotionController::WireName(format);
    if (!wireName) return nullptr;
    const auto& picks = CrossPromotionController::promotions();
    const auto found = picks.find(*wireName);
    return found == picks.end() ? nullptr : found->second;
}

std::optional<std::string> CrossPromotionManager::GetRandomLocalCrossPromo(const std::string& crossPromoFormat) {
    const auto& prepared = State().idsPerFormats;
    const auto found = prepared.find(crossPromoFormat);
    // An empty list has to be excluded before the draw, which would otherwise index into nothing.
    if (found == prepared.end() || found->second.empty()) return std::nullopt;
    return found->second[static_cast<std::size_t>(
        Engine::Random::Range(0, static_cast<std::int32_t>(found->second.size())))];
}

bool CrossPromotionManager::IsCrossPromoReady(CROSSPROMOTION_FORMAT crossPromoFormat, const ModelPtr& crossPromoModel) {
    if (PlayerHasNoAds()) return false;
    const ModelPtr model = crossPromoModel ? crossPromoModel : GetCurrentCrossPromoModelBeforeInit(crossPromoFormat);
    if (!model) return false;
    const auto crossPromoId = GetConcatenateCrossPromoIdBeforeInit(*model);
    if (!crossPromoId) return false;
    // Only videos need preparing beforehand; an image format counts as ready as soon as its pick
    // has an id.
    const bool prepared = !CrossPromotionController::IsVideoFormat(crossPromoFormat) || IsRegistered(*crossPromoId);
    // A caller that names a model asks about that one alone. Without a model, any video prepared
    // earlier for the format is enough, even if the current pick is still downloading.
    if (crossPromoModel) return prepared;
    return prepared || GetRandomLocalCrossPromo(WireNameOf(crossPromoFormat)).has_value();
}

Engine::Promise<CrossPromotionManager::ModelPtr>
CrossPromotionManager::CheckAndShowCrossPromo(CROSSPROMOTION_FORMAT crossPromoFormat, const std::string& location) {
    using Result = Engine::Promise<ModelPtr>;
    if (PlayerHasNoAds()) return Result::Rejected(std::runtime_error("Cross promo disabled because of No Ads"));
    const auto current = GetCurrentCrossPromoModelBeforeInit(crossPromoFormat);
    if (!current) {
        // Preparation starts for a later attempt, but this call is still rejected, since it does
        // not wait for the result.
        Init(crossPromoFormat).Done();
        return Result::Rejected(std::runtime_error("No cross promotions"));
    }
    const auto crossPromoId = GetConcatenateCrossPromoIdBeforeInit(*current);
    if (!crossPromoId) {
        Init(crossPromoFormat).Done();
        return Result::Rejected(
            std::runtime_error("No crossPromo id for format : " + CrossPromotionFormatName(crossPromoFormat)));
    }
    // Whatever is on show is hidden first, whichever format it belongs to, so promotions do not
    // overlap.
    HideAllCrossPromos();
    // Passing the model asks for the strict answer; a fallback must not count here, because the id
    // shown is that of the current pick.
    if (IsCrossPromoReady(crossPromoFormat, current)) return ShowCrossPromoPrintEvent(*crossPromoId, location);
    // Drawn from videos prepared before this call. Init resolves without waiting for downloads, so
    // its new pick cannot be counted on here and serves later calls.
    const auto chosen = GetRandomLocalCrossPromo(WireNameOf(crossPromoFormat));
    const Engine::Ref<CrossPromotionManager> self(this);
    return Init(crossPromoFormat).Then([self, chosen, location]() -> Result {
        // With no earlier video this attempt fails, although the Init just completed has started
        // preparing one.
        if (!chosen) return Result::Rejected(std::runtime_error("No crossPromo locally found"));
        if (self == nullptr) return Result::Rejected(std::runtime_error("CrossPromo is not ready"));
        return self->ShowCrossPromoPrintEvent(*chosen, location);
    });
}

Engine::Promise<CrossPromotionManager::ModelPtr>
CrossPromotionManager::ShowCrossPromoPrintEvent(const std::string& crossPromoId, const std::string& location) {
    const auto found = State().uiInstances.find(crossPromoId);
    if (found == State().uiInstances.end())
        return Engine::Promise<ModelPtr>::Rejected(
            std::runtime_error("No cross promotion prepared under " + crossPromoId));
    // The event is printed only once the manager's promise resolves, so a failed showing is not
    // recorded; the model is then passed on to the caller.
    return found->second->ShowCrossPromo(crossPromoId).Then([location](const ModelPtr& model) {
        ExternalServices::Ads::AdsEvents::PrintCrossPromotion(*model, location);
        return model;
    });
}

void CrossPromotionManager::HideAllCrossPromos() {
    for (const auto& [id, manager] : State().uiInstances) manager->HideCrossPromo();
}

void CrossPromotionManager::HideCrossPromo(const std::string& crossPromoId) {
    // An unknown id is ignored, so a view can hide its promotion without checking the registry.
    if (const auto found = State().uiInstances.find(crossPromoId); found != State().uiInstances.end())
        found->second->HideCrossPromo();
}

void CrossPromotionManager::ClickGoToStore(const ModelPtr& crossPromoModel, const std::string& crossPromoId,
                                           const Engine::Ref<Engine::GameObject>& resumeOverlay) {
    if (const auto found = State().uiInstances.find(crossPromoId); found != State().uiInstances.end())
        found->second->ClickGoToStore(crossPromoModel, crossPromoId, resumeOverlay);
}

// This accessor and the two below return the live maps, so a change made through them alters what
// the manager shows.
std::map<std::string, CrossPromotionManager::UIManagerPtr>& CrossPromotionManager::CrossPromoUIInstances() {
    return State().uiInstances;
}
std::map<std::string, std::vector<std::string>>& CrossPromotionManager::CrossPromoIdsPerFormats() {
    return State().idsPerFormats;
}
std::map<std::string, std::string>& CrossPromotionManager::CrossPromoCurrentCreativesIdBeforeInit() {
    return State().currentCreatives;
}

// Drops the registered manager and the three maps together. The picks kept by
// CrossPromotionController and the CachedPromises of a manager object are not cleared here.
void CrossPromotionManager::ResetForTests() { State() = ManagerState{}; }

} // namespace Vorbex::Services::MetaGame::CrossPromotion
