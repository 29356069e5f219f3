/*
 * Fills a MonetizationConfig from JSON settings text and holds the one instance the program
 * shares. Instance loads it on first use through InitInstance. FromAssetText starts from a default
 * object and lets ReadIap, ReadAds and the gdpr reads overwrite the fields that are present and
 * usable. The key strings must match the asset's, and the defaults live in the records' member
 * initialisers, not here.
 */
#include "monetization/settings/MonetizationConfig.h"

#include "foundation/json/JSONNode.h"
#include "monetization/settings/SettingsAsset.h"

namespace Vorbex::Services::Monetization {
namespace {

// A function-local static is built on first use, so Instance also works when called from another
// static initialiser. The pointer is empty before the first load and after ResetForTests.
std::shared_ptr<MonetizationConfig>& Held() {
    static std::shared_ptr<MonetizationConfig> instance;
    return instance;
}

// Gives "Monetization/MonetizationConfig"; no file extension is added here.
std::string AssetPath() {
    return std::string(MonetizationConfig::filePath) + "/" + std::string(MonetizationConfig::fileName);
}

// Writes into the object passed in, so an absent key leaves the member as it was. Enumerations are
// matched by name through the tables in the header.
void ReadAds(const SettingsAsset& asset, AdsConfig& ads) {
    asset.Read("minimumTime", ads.minimumTime);
    asset.Read("loadingScreenPrefab", ads.loadingScreenPrefab);
    asset.Read("bannerPosition", ads.bannerPosition, kBannerPositionNames);
    asset.Read("adMobIOSId", ads.adMobIOSId);
    asset.Read("adMobAndroidId", ads.adMobAndroidId);
    asset.Read("rewardedPreloadingType", ads.rewardedPreloadingType, kPreloadingTypeNames);
    asset.Read("interstitialPreloadingType", ads.interstitialPreloadingType, kPreloadingTypeNames);

    // Child gives an empty reader when the object is absent, so the reads below need no check and
    // simply change nothing.
    const SettingsAsset editor = asset.Child("editorConfig");
    editor.Read("rewardedAvailable", ads.editorConfig.rewardedAvailable);
    editor.Read("interstitialAvailable", ads.editorConfig.interstitialAvailable);
    editor.Read("adFinishesWithSuccess", ads.editorConfig.adFinishesWithSuccess);
    editor.Read("loadingTime", ads.editorConfig.loadingTime);
    editor.Read("displayTime", ads.editorConfig.displayTime);

    const SettingsAsset ironsource = asset.Child("ironsourceConfig");
    ironsource.Read("iOSAppKey", ads.ironsourceConfig.iOSAppKey);
    ironsource.Read("androidAppKey", ads.ironsourceConfig.androidAppKey);

    const SettingsAsset max = asset.Child("applovinMaxConfig");
    ApplovinMAXConfig& ids = ads.applovinMaxConfig;
    max.Read("androidRewardedVideoId", ids.androidRewardedVideoId);
    max.Read("androidInterstitialVideoId", ids.androidInterstitialVideoId);
    max.Read("androidBannerId", ids.androidBannerId);
    max.Read("iosRewardedVideoId", ids.iosRewardedVideoId);
    max.Read("iosInterstitialVideoId", ids.iosInterstitialVideoId);
    max.Read("iosBannerId", ids.iosBannerId);
}

void ReadIap(const SettingsAsset& asset, IAPConfig& iap) {
    const SettingsAsset noAds = asset.Child("noAds");
    noAds.Read("bundle", iap.noAds.bundle);
    noAds.Read("type", iap.noAds.type, kIAPConfigTypeNames);

    // Products are appended in asset order. The product reader looks inside the element, so its
    // warnings name a path such as iap.otherProducts[2].type.
    asset.ForEach("otherProducts", [&](const Libs::JSON::JSONNodePtr& node, const SettingsAsset& product,
                                       const std::string& field) {
        // An element that is no object is reported and left out; otherwise a product with an empty
        // bundle would join the list. The warning goes through asset, whose prefix turns
        // otherProducts[2] into iap.otherProducts[2].
        if (!node || node->Tag() != Libs::JSON::JSONNODE_TYPE::Object) {
            asset.Unusable(field);
            return;
        }
        // Fresh for each element, so a missing type falls back to CONSOMABLE and not to the
        // previous product's type.
        IAPConfigProduct entry;
        product.Read("name", entry.name);
        product.Read("bundle", entry.bundle);
        product.Read("type", entry.type, kIAPConfigTypeNames);
        iap.otherProducts.push_back(std::move(entry));
    });

    const SettingsAsset editor = asset.Child("editorConfig");
    IAPEditorConfig& simulated = iap.editorConfig;
    editor.Read("purchaseInitFail", simulated.purchaseInitFail);
    editor.Read("purchaseInitTime", simulated.purchaseInitTime);
    editor.Read("purchasesFail", simulated.purchasesFail);
    editor.Read("purchaseResponseTime", simulated.purchaseResponseTime);
    editor.Read("restoreFail", simulated.restoreFail);
    editor.Read("restoreTime", simulated.restoreTime);
}

} // namespace

std::shared_ptr<MonetizationConfig> MonetizationConfig::Instance() {
    if (!Held()) InitInstance();
    return Held();
}

void MonetizationConfig::InitInstance() {
    // Replaces whatever is held. Pointers taken from an earlier Instance call keep the old
    // settings alive and do not see the new ones.
    Held() = SettingsAsset::Load<MonetizationConfig>(AssetPath());
}

std::shared_ptr<MonetizationConfig> MonetizationConfig::FromAssetText(std::string_view text,
                                                                      std::string_view assetPath) {
    auto config = std::make_shared<MonetizationConfig>();
    auto root = SettingsAsset::Parse(text, assetPath);
    // Parse has already logged the reason; the caller still gets an object with every default, not
    // null.
    if (!root) return config;
    const SettingsAsset asset(assetPath, root);
    ReadIap(asset.Child("iap"), config->iap);
    // ads is held by pointer, unlike iap, and the new config has just made its object, so the
    // dereference needs no check.
    ReadAds(asset.Child("ads"), *config->ads);
    const SettingsAsset gdpr = asset.Child("gdpr");
    gdpr.Read("PopUpPrefab", config->gdpr->PopUpPrefab);
    gdpr.Read("linkToPrivacy", config->gdpr->linkToPrivacy);
    return config;
}

// The next Instance call loads the asset again.
void MonetizationConfig::ResetForTests() { Held().reset(); }

} // namespace Vorbex::Services::Monetization
