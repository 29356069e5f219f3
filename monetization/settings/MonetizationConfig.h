/*
 * Holds the monetization settings as plain records for ads, in-app products and privacy, with the
 * enumerations and name tables used to read them. The records carry their defaults as member
 * initialisers, so a new MonetizationConfig is complete and loading only overwrites parts of it.
 * The loader writes the public fields, and the methods give read access. Ownership differs: ads
 * and gdpr are shared through pointers, while iap is a value that Iap copies, so a change to that
 * copy does not reach the held settings.
 */
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vorbex::Services::Monetization {

// Assets store the name and not the number, so a new value also needs an entry in its name table
// below.
enum class BannerPosition : std::int32_t { BOTTOM = 0, TOP = 1 };
enum class PreloadingType : std::int32_t { NO_PRELOADING = 0, PRELOADING_AND_WAITING = 1, PRELOADING = 2 };
// The value 0 is also the default of the product records, so an entry without a readable type
// counts as CONSOMABLE.
enum class IAPConfigType : std::int32_t { CONSOMABLE = 0, NON_CONSOMABLE = 1, AUTO_RENEW_SUB = 2, NON_RENEW_SUB = 3 };

// Each value with its name, as the settings assets write them.
inline constexpr std::array<std::pair<BannerPosition, std::string_view>, 2> kBannerPositionNames = {{
    {BannerPosition::BOTTOM, "BOTTOM"}, {BannerPosition::TOP, "TOP"}}};
// The array size is written out, so a new value needs it raised too. A size larger than the list
// would add pairs of value 0 with an empty name.
inline constexpr std::array<std::pair<PreloadingType, std::string_view>, 3> kPreloadingTypeNames = {{
    {PreloadingType::NO_PRELOADING, "NO_PRELOADING"},
    {PreloadingType::PRELOADING_AND_WAITING, "PRELOADING_AND_WAITING"},
    {PreloadingType::PRELOADING, "PRELOADING"}}};
// The strings are what an asset has to contain, spelling included, so CONSOMABLE cannot be
// respelled here without changing the assets as well.
inline constexpr std::array<std::pair<IAPConfigType, std::string_view>, 4> kIAPConfigTypeNames = {{
    {IAPConfigType::CONSOMABLE, "CONSOMABLE"},
    {IAPConfigType::NON_CONSOMABLE, "NON_CONSOMABLE"},
    {IAPConfigType::AUTO_RENEW_SUB, "AUTO_RENEW_SUB"},
    {IAPConfigType::NON_RENEW_SUB, "NON_RENEW_SUB"}}};

// Ad unit ids of the ad-mediation network.
struct ApplovinMAXConfig {
    // One id for each platform and ad format, empty until the asset supplies it.
    std::string androidRewardedVideoId, androidInterstitialVideoId, androidBannerId;
    std::string iosRewardedVideoId, iosInterstitialVideoId, iosBannerId;

    // These getters return copies, so a caller may keep the result after the settings object is
    // gone.
    std::string AndroidRewardedVideoId() const { return androidRewardedVideoId; }
    std::string AndroidInterstitialVideoId() const { return androidInterstitialVideoId; }
    std::string AndroidBannerId() const { return androidBannerId; }
    std::string IosRewardedVideoId() const { return iosRewardedVideoId; }
    std::string IosInterstitialVideoId() const { return iosInterstitialVideoId; }
    std::string IosBannerId() const { return iosBannerId; }
};

// How the simulated ads behave.
struct EditorConfig {
    // All three start false, so simulated ads have to be switched on in the asset.
    bool rewardedAvailable = false;
    bool interstitialAvailable = false;
    bool adFinishesWithSuccess = false;
    float loadingTime = 0.0f; // seconds
    float displayTime = 0.0f; // seconds

    bool RewardedAvailable() const { return rewardedAvailable; }
    bool InterstitialAvailable() const { return interstitialAvailable; }
    // The only getter here whose name differs from its field.
    bool AdSuccess() const { return adFinishesWithSuccess; }
    float LoadingTime() const { return loadingTime; }
    float DisplayTime() const { return displayTime; }
};

// One app key for each platform; both stay empty unless the ironsourceConfig object of the ads
// settings provides them.
struct IronSourceConfig {
    std::string iOSAppKey, androidAppKey;

    std::string IOSAppKey() const { return iOSAppKey; }
    std::string AndroidAppKey() const { return androidAppKey; }
};

// The ids of one device class. Unlike the records above, its string getters return references,
// which are valid only as long as this object lives.
class MoPubConfigPlateform {
public:
    bool isActive = false;
    // These three defaults are not empty, so an emptiness test cannot tell whether an id was set;
    // fyberSpotId does start empty.
    std::string rewardedId = "REWARDED_ID";
    std::string interstitialId = "INTER_ID";
    std::string bannerId = "BANNER_ID";
    std::string fyberSpotId;

    bool IsActive() const { return isActive; }
    const std::string& RewardedId() const { return rewardedId; }
    const std::string& InterstitialId() const { return interstitialId; }
    const std::string& BannerId() const { return bannerId; }
    const std::string& FyberSpotId() const { return fyberSpotId; }
};

struct MoPubConfig {
    // Each device class gets its own object, so setting an id on one leaves the other three alone.
    // Copying a MoPubConfig copies only the pointers, and both copies then share the same four
    // objects.
    std::shared_ptr<MoPubConfigPlateform> iPhone = std::make_shared<MoPubConfigPlateform>();
    std::shared_ptr<MoPubConfigPlateform> iPad = std::make_shared<MoPubConfigPlateform>();
    std::shared_ptr<MoPubConfigPlateform> androidPhone = std::make_shared<MoPubConfigPlateform>();
    std::shared_ptr<MoPubConfigPlateform> androidTablet = std::make_shared<MoPubConfigPlateform>();

    std::shared_ptr<MoPubConfigPlateform> IPhone() const { return iPhone; }
    std::shared_ptr<MoPubConfigPlateform> IPad() const { return iPad; }
    std::shared_ptr<MoPubConfigPlateform> AndroidPhone() const { return androidPhone; }
    std::shared_ptr<MoPubConfigPlateform> AndroidTablet() const { return androidTablet; }
};

// The ads settings, shared: a change made in memory (minimumTime) reaches every later reader.
class AdsConfig {
public:
    // 30 applies when the asset has no usable minimumTime; a zero or negative whole number in the
    // asset is taken as it is.
    std::int32_t minimumTime = 30; // seconds between two paced interstitials
    std::string loadingScreenPrefab; // a template name (Engine::Templates); empty: none
    // The type is written with its namespace because the getter of the same name below hides it
    // inside this class.
    Monetization::BannerPosition bannerPosition = Monetization::BannerPosition::BOTTOM;
    std::string adMobIOSId;
    std::string adMobAndroidId; // the ads start-up refuses when it is empty
    // PRELOADING is not the zero value, so the initialiser matters: an asset without this key
    // still gets preloading.
    Monetization::PreloadingType rewardedPreloadingType = Monetization::PreloadingType::PRELOADING;
    Monetization::PreloadingType interstitialPreloadingType = Monetization::PreloadingType::PRELOADING;
    Monetization::EditorConfig editorConfig;
    Monetization::IronSourceConfig ironsourceConfig;
    Monetization::ApplovinMAXConfig applovinMaxConfig;

    std::int32_t MinimumTime() const { return minimumTime; }
    // The reference points into this object, so it shows later changes and must not outlive the
    // AdsConfig.
    const std::string& LoadingScreenPrefab() const { return loadingScreenPrefab; }
    Monetization::BannerPosition BannerPosition() const { return bannerPosition; }
    const std::string& AdMobIOSId() const { return adMobIOSId; }
    const std::string& AdMobAndroidId() const { return adMobAndroidId; }
    Monetization::PreloadingType RewardedPreloadingType() const { return rewardedPreloadingType; }
    Monetization::PreloadingType InterstitialPreloadingType() const { return interstitialPreloadingType; }
    // Returns a copy, although the AdsConfig around it is shared; a lasting change has to be
    // written to the editorConfig field.
    Monetization::EditorConfig EditorConfig() const { return editorConfig; }
    Monetization::IronSourceConfig IronsourceConfig() const { return ironsourceConfig; }
    Monetization::ApplovinMAXConfig ApplovinMAXConfig() const { return applovinMaxConfig; }
    // A fixed answer with no field or asset key behind it.
    bool PauseGameDuringAd() const { return false; }
};

class GDPRConfig {
public:
    static constexpr std::string_view kDefaultLinkToPrivacy = "https://www.jewelworkshop.example/privacy-policy";

    std::string PopUpPrefab; // a template name (Engine::Templates); empty: none
    // Kept when the asset has no linkToPrivacy. An empty string there is still a string, so it
    // replaces this default.
    std::string linkToPrivacy = std::string(kDefaultLinkToPrivacy);
};

// Held apart from otherProducts, so a full product list has to combine the two.
struct NoAdsConfig {
    std::string bundle; // store product id of the product named "NoAds"
    IAPConfigType type = IAPConfigType::CONSOMABLE;

    std::string Bundle() const { return bundle; }
    IAPConfigType Type() const { return type; }
};

// One entry of otherProducts. Duplicates and empty bundles stay in the list just as the asset
// gives them.
struct IAPConfigProduct {
    std::string name;
    std::string bundle;
    IAPConfigType type = IAPConfigType::CONSOMABLE;

    std::string Name() const { return name; }
    std::string Bundle() const { return bundle; }
    IAPConfigType Type() const { return type; }
};

// How the simulated store behaves (seconds).
struct IAPEditorConfig {
    // The defaults describe a store that never fails and has a delay of 0 everywhere.
    bool purchaseInitFail = false;
    // Whole seconds only: 1.5 in the asset is unusable and leaves 0, while the float times of the
    // simulated ads accept it.
    std::int32_t purchaseInitTime = 0;
    bool purchasesFail = false;
    std::int32_t purchaseResponseTime = 0;
    bool restoreFail = false;
    std::int32_t restoreTime = 0;

    bool PurchaseInitFail() const { return purchaseInitFail; }
    std::int32_t PurchaseInitTime() const { return purchaseInitTime; }
    bool PurchasesFail() const { return purchasesFail; }
    std::int32_t PurchaseResponseTime() const { return purchaseResponseTime; }
    bool RestoreFail() const { return restoreFail; }
    std::int32_t RestoreTime() const { return restoreTime; }
};

struct IAPConfig {
    Monetization::NoAdsConfig noAds;
    std::vector<IAPConfigProduct> otherProducts;
    IAPEditorConfig editorConfig;

    Monetization::NoAdsConfig NoAds() const { return noAds; }
    // Copies the whole vector on each call. Keep the result in a local before iterating, since
    // iterators from two calls belong to different vectors.
    std::vector<IAPConfigProduct> OtherProducts() const { return otherProducts; }
    IAPEditorConfig EditorConfig() const { return editorConfig; }
};

// The monetization settings asset, loaded once from the packaged resources at filePath + "/" + fileName (JSON,
// the records' field names as keys, enumerations by value name). Without the asset an in-memory one with every
// record at its defaults serves the whole run. Never saved.
class MonetizationConfig {
public:
    static constexpr std::string_view filePath = "Monetization";
    static constexpr std::string_view fileName = "MonetizationConfig";

    // Loads on the first call; later calls give the same object until InitInstance or
    // ResetForTests changes what is held.
    static std::shared_ptr<MonetizationConfig> Instance();
    // Loads the asset (or makes the defaults) into the held instance.
    static void InitInstance();
    // The settings an asset text holds; what cannot be read is logged as a warning and left at its default.
    static std::shared_ptr<MonetizationConfig> FromAssetText(std::string_view text, std::string_view assetPath);

    IAPConfig iap;
    // Not null from construction on, and FromAssetText writes through it without a check.
    std::shared_ptr<AdsConfig> ads = std::make_shared<AdsConfig>();
    std::shared_ptr<GDPRConfig> gdpr = std::make_shared<GDPRConfig>();

    // A full copy with all products: writing to the result changes nothing here, so a lasting
    // change goes to the field.
    IAPConfig Iap() const { return iap; }
    // Hands out the shared object itself, so a write such as Ads()->minimumTime = 60 holds for
    // every reader of this configuration.
    std::shared_ptr<AdsConfig> Ads() const { return ads; }
    std::shared_ptr<GDPRConfig> Gdpr() const { return gdpr; }

    static void ResetForTests();
};

} // namespace Vorbex::Services::Monetization

namespace Vorbex::Services::Analytics {

struct CountlyConfig {
    std::string AdMobiOSAppId;
    std::string AdMobAndroidAppId;

    // Answers with the Android id; the iOS one is reached only through its field.
    std::string adMobAppId() const { return AdMobAndroidAppId; }
};

} // namespace Vorbex::Services::Analytics
