#pragma once

#include "platform/purchasing/PurchasingTypes.h"
#include "platform/purchasing/StoreConfiguration.h"
#include "platform/purchasing/StoreListener.h"
#include "platform/purchasing/StoreProduct.h"
#include "platform/purchasing/SubscriptionInfo.h"

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class FrameHook;
}

namespace Platform::Purchasing {

// Our stand-in for the store-purchasing package. The game calls Initialize and then works through the controller
// and extensions its listener receives. Nothing happens by itself: the initialisation and each purchase stay
// pending until a test answers them with the script group (on the main thread, as the store calls back), and every
// call is recorded. In unattended mode (the game's) the store answers by itself at the start of the next frame:
// the initialisation succeeds with every configured product available, and each purchase completes.
class StorePurchasing {
public:
    // --- what the game calls -----------------------------------------------------------------------------------

    // Starts the store with the configured products; the listener is held weakly (it belongs to the game).
    static void Initialize(std::shared_ptr<StoreListener> listener, const StoreConfiguration& configuration);

    // --- the test's script -------------------------------------------------------------------------------------

    // How the store will present one product. Unscripted products are available, titled by their id, free.
    struct ProductScript {
        bool availableToPurchase = true;
        ProductMetadata metadata;
        // The receipt of its next purchase; none gives the standard receipt (MakeReceipt with fixture texts).
        std::optional<std::string> receipt;
        std::string transactionId;
        // The store's JSON text of the product (introductory price details and so on).
        std::string productJson;
        // The receipt the product already holds when the store initialises (an owned subscription); none: none.
        std::optional<std::string> heldReceipt;
    };
    static void ScriptProduct(const std::string& id, ProductScript script);

    // What the subscription-information reader answers for that store-specific id; unscripted: every answer
    // False, dates and durations zero.
    static void ScriptSubscription(const std::string& storeSpecificId, SubscriptionInfo info);

    // Ends the pending initialisation: the listener gets the controller and extensions, then every completion left
    // from an earlier run (DeliverAtInitialisation) is processed. False when none is pending or the listener is gone.
    static bool FinishInitialize();
    static bool FailInitialize(InitializationFailureReason reason);
    // A purchase that an earlier run left unfinished: the store hands it to the listener right after initialising.
    static void DeliverAtInitialisation(const std::string& productId);

    // Answers the oldest pending purchase of that product. False when none is pending.
    static bool CompletePurchase(const std::string& productId);
    static bool FailPurchase(const std::string& productId, PurchaseFailureReason reason);

    // A receipt as the Android store writes it: the payload is itself a JSON text holding "json" and "signature".
    static std::string MakeReceipt(const std::string& transactionId, const std::string& json,
                                   const std::string& signature);

    static void SetUnattended(bool unattended);
    static bool IsUnattended();
    // In unattended mode, fail every purchase with this reason instead of completing it; none: complete them.
    static void SetUnattendedPurchaseFailure(std::optional<PurchaseFailureReason> reason);

    // --- what was asked --------------------------------------------------------------------------------------

    // Every call, in order: "Initialize", "InitiatePurchase", "FinishAdditionalTransaction",
    // "GetProductJSONDictionary".
    static std::vector<std::string> Calls();
    static std::size_t CallCount(const std::string& name);
    // The products of each Initialize, in order.
    static std::vector<std::vector<ProductDefinition>> Initializations();
    static bool IsInitializePending();
    // Ids of the purchases started, in order, and of those still unanswered.
    static std::vector<std::string> PurchasesStarted();
    static std::vector<std::string> PendingPurchases();
    struct ProcessedPurchase {
        std::string productId;
        std::string transactionId;
        PurchaseProcessingResult answer = PurchaseProcessingResult::Pending;
    };
    static std::vector<ProcessedPurchase> ProcessedPurchases();
    struct FinishedTransaction {
        std::string productId;
        std::string transactionId;
    };
    static std::vector<FinishedTransaction> FinishedTransactions();

    struct SubscriptionReading {
        std::string storeSpecificId;
        std::optional<std::string> receipt;
        std::optional<std::string> introductoryPriceJson;
    };
    static std::vector<SubscriptionReading> SubscriptionReadings();

    // Nothing initialised, scripted, pending or recorded; attended.
    static void ResetForTests();

private:
    friend class StoreController;
    friend class PlayStoreExtensions;
    friend class SubscriptionInfoReader;
    struct State;
    static State& GetState();
    static void StartPurchase(const std::shared_ptr<StoreProduct>& product);
    static Engine::FrameHook& UnattendedHook();
    // Takes the oldest pending purchase of that product: its product and the listener, or none.
    static std::pair<std::shared_ptr<StoreProduct>, std::shared_ptr<StoreListener>>
    TakePending(const std::string& productId);
    static void ProcessPurchaseOf(const std::shared_ptr<StoreProduct>& product, StoreListener& listener);
};

} // namespace Platform::Purchasing
