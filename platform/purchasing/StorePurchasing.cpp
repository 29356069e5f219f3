/*
 * Simulates a store in memory: calls from the game are recorded and leave something pending, and a
 * later answer turns that into a listener callback. One static State carries everything between
 * the two sides. Initialize must come before FinishInitialize, which builds the products that
 * purchases are later looked up in. StartPurchase queues an id, TakePending removes it, and the
 * result goes to the listener through ProcessPurchaseOf or as a failure. In unattended mode the
 * same answering functions are queued as closures and run from a frame hook, so both modes share
 * one path.
 */
#include "platform/purchasing/StorePurchasing.h"

#include "engine/core/JsonQuote.h"
#include "engine/log/Log.h"
#include "engine/scene/FrameHook.h"
#include "platform/common/CallRecorder.h"
#include "platform/purchasing/ExtensionProvider.h"
#include "platform/purchasing/StoreController.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <functional>
#include <utility>

namespace Platform::Purchasing {

// All of the store's state in one object, so that a reset is a single assignment. The first group
// drives behaviour; the fields from the recorder on are mostly logs for tests.
struct StorePurchasing::State {
    // Weak, so each answer has to lock it and cope with a listener that is gone.
    std::weak_ptr<StoreListener> listener;
    std::vector<ProductDefinition> configured;
    bool initPending = false;
    std::map<std::string, ProductScript> scripts;
    std::map<std::string, SubscriptionInfo> subscriptions;
    std::vector<SubscriptionReading> subscriptionReadings;
    std::vector<std::shared_ptr<StoreProduct>> products;
    // Product ids waiting for the next successful initialisation, unlike the pending ids below,
    // which wait for an answer to a started purchase.
    std::deque<std::string> atInitialisation;
    // Oldest first, and the same id may appear more than once.
    std::deque<std::string> pending;
    int transactionCount = 0;
    bool unattended = false;
    std::optional<PurchaseFailureReason> unattendedFailure;
    // Unattended answers due at the next frame.
    std::vector<std::function<void()>> due;

    CallRecorder recorder{"store-purchasing package"};
    std::vector<std::vector<ProductDefinition>> initializations;
    std::vector<std::string> started;
    std::vector<ProcessedPurchase> processed;
    std::vector<FinishedTransaction> finished;
};

namespace {

// The result includes the surrounding quotes; callers add none of their own.
std::string Quote(const std::string& text) {
    std::string out;
    Engine::AppendJsonQuoted(out, text);
    return out;
}

// The store calls back from its own message pump: what escapes the listener is logged, as the engine does.
template <class Callback>
void Deliver(const Callback& callback) {
    // Catching here lets the code after a callback still run, so the bookkeeping is finished even
    // when the listener throws.
    try {
        callback();
    } catch (...) {
        Engine::Log::Exception(std::current_exception());
    }
}

} // namespace

StorePurchasing::State& StorePurchasing::GetState() {
    static State state;
    return state;
}

// Runs the queued answers once per frame and removes itself when none are left. Queuing an answer
// installs it again.
Engine::FrameHook& StorePurchasing::UnattendedHook() {
    static Engine::FrameHook hook([] {
        // Answers queued while these run wait for the frame after.
        State& state = GetState();
        // The batch is moved out first because an answer may call the listener, which may start
        // another purchase and append to the queue while the loop runs.
        auto due = std::move(state.due);
        // A moved-from vector has no guaranteed content, so it is emptied explicitly.
        state.due.clear();
        for (auto& answer : due) answer();
        // Answers queued during the loop keep the hook installed for another frame.
        if (GetState().due.empty()) UnattendedHook().Uninstall();
    });
    return hook;
}

// Gives the product a transaction id and receipt, hands it to the listener and logs the answer.
// Both values are written on the shared product, replacing those of its previous purchase.
void StorePurchasing::ProcessPurchaseOf(const std::shared_ptr<StoreProduct>& product, StoreListener& listener) {
    State& state = GetState();
    const std::string& id = product->definition.id;
    auto script = state.scripts.find(id);
    const bool scripted = script != state.scripts.end();
    // The counter advances only when no id is scripted: the first such purchase gets
    // "transaction-1", a scripted one in between uses no number, and the next gets
    // "transaction-2".
    const std::string transactionId = scripted && !script->second.transactionId.empty()
                                          ? script->second.transactionId
                                          : "transaction-" + std::to_string(++state.transactionCount);
    product->transactionID = transactionId;
    product->receipt = scripted && script->second.receipt
                           ? *script->second.receipt
                           : MakeReceipt(transactionId, "{\"productId\":" + Quote(id) + "}", "signature");
    // Stays Pending if the listener throws before answering.
    PurchaseProcessingResult answer = PurchaseProcessingResult::Pending;
    Deliver([&] { answer = listener.ProcessPurchase(PurchaseEvent{product}); });
    // Logged after the callback, so a purchase completed from inside it appears earlier in the
    // list.
    GetState().processed.push_back(ProcessedPurchase{id, transactionId, answer});
}

// Replaces the listener and configuration of any initialisation still pending. The existing
// products stay until FinishInitialize rebuilds them.
void StorePurchasing::Initialize(std::shared_ptr<StoreListener> listener, const StoreConfiguration& configuration) {
    State& state = GetState();
    state.recorder.Record("Initialize");
    state.initializations.push_back(configuration.Products());
    state.listener = listener;
    state.configured = configuration.Products();
    state.initPending = true;
    // The mode is read now, so switching it later does not affect this request. If Initialize is
    // called twice in a frame, the first queued answer serves the latest listener and the second
    // finds nothing pending.
    if (state.unattended) {
        state.due.emplace_back([] { FinishInitialize(); });
        UnattendedHook().Install();
    }
}

// Availability, metadata and held receipt are read when FinishInitialize builds the product, but
// the purchase receipt and transaction id at each purchase. A script set after initialisation
// therefore changes only the latter and the JSON dictionary.
void StorePurchasing::ScriptProduct(const std::string& id, ProductScript script) {
    GetState().scripts[id] = std::move(script);
}

void StorePurchasing::ScriptSubscription(const std::string& storeSpecificId, SubscriptionInfo info) {
    GetState().subscriptions[storeSpecificId] = std::move(info);
}

std::vector<StorePurchasing::SubscriptionReading> StorePurchasing::SubscriptionReadings() {
    return GetState().subscriptionReadings;
}

bool StorePurchasing::FinishInitialize() {
    State& state = GetState();
    if (!state.initPending) return false;
    // Cleared before the listener is checked, so the request is used up even if the listener has
    // gone, and the callback may call Initialize again.
    state.initPending = false;
    auto listener = state.listener.lock();
    if (!listener) return false;

    state.products.clear();
    for (const auto& definition : state.configured) {
        auto product = std::make_shared<StoreProduct>();
        product->definition = definition;
        auto script = state.scripts.find(definition.id);
        if (script != state.scripts.end()) {
            product->availableToPurchase = script->second.availableToPurchase;
            product->metadata = script->second.metadata;
            // Only the receipt is set; the transaction id stays empty until a purchase is
            // processed.
            product->receipt = script->second.heldReceipt;
        } else {
            product->metadata.localizedTitle = definition.id;
            product->metadata.localizedDescription = definition.id;
        }
        state.products.push_back(std::move(product));
    }
    // The collection copies the pointers, not the products, so receipts written later are visible
    // through the controller.
    auto controller = std::make_shared<StoreController>(ProductCollection(state.products));
    auto extensions = std::make_shared<ExtensionProvider>();
    Deliver([&] { listener->OnInitialized(controller, extensions); });

    // Taken after OnInitialized, so ids added during that callback are included, while those added
    // during the loop below wait for the next initialisation.
    auto leftOver = std::move(state.atInitialisation);
    state.atInitialisation.clear();
    for (const auto& id : leftOver) {
        // An id that is not among the configured products is dropped.
        if (auto product = ProductCollection(state.products).WithID(id)) ProcessPurchaseOf(product, *listener);
    }
    return true;
}

// Leaves the queued left-over purchases alone, so they are still delivered by a later successful
// initialisation.
bool StorePurchasing::FailInitialize(InitializationFailureReason reason) {
    State& state = GetState();
    if (!state.initPending) return false;
    state.initPending = false;
    auto listener = state.listener.lock();
    if (!listener) return false;
    Deliver([&] { listener->OnInitializeFailed(reason); });
    return true;
}

void StorePurchasing::DeliverAtInitialisation(const std::string& productId) {
    GetState().atInitialisation.push_back(productId);
}

void StorePurchasing::StartPurchase(const std::shared_ptr<StoreProduct>& product) {
    State& state = GetState();
    state.recorder.Record("InitiatePurchase");
    // A null product is recorded as a call but starts nothing.
    if (!product) return;
    const std::string id = product->definition.id;
    state.started.push_back(id);
    state.pending.push_back(id);
    if (state.unattended) {
        // The failure reason is captured now, so changing it later affects only purchases started
        // afterwards.
        state.due.emplace_back([id, failure = state.unattendedFailure] {
            if (failure) {
                FailPurchase(id, *failure);
            } else {
                CompletePurchase(id);
            }
        });
        UnattendedHook().Install();
    }
}

// With a, b, a pending, taking a leaves b, a.
std::pair<std::shared_ptr<StoreProduct>, std::shared_ptr<StoreListener>>
StorePurchasing::TakePending(const std::string& productId) {
    State& state = GetState();
    auto it = std::find(state.pending.begin(), state.pending.end(), productId);
    if (it == state.pending.end()) return {};
    // Removed before the checks below, so a purchase whose product or listener is missing is used
    // up as well.
    state.pending.erase(it);
    auto product = ProductCollection(state.products).WithID(productId);
    auto listener = state.listener.lock();
    // Product and listener are returned together or not at all, which is why callers test only the
    // listener.
    if (!product || !listener) return {};
    return {std::move(product), std::move(listener)};
}

bool StorePurchasing::CompletePurchase(const std::string& productId) {
    auto [product, listener] = TakePending(productId);
    if (!listener) return false;
    ProcessPurchaseOf(product, *listener);
    return true;
}

bool StorePurchasing::FailPurchase(const std::string& productId, PurchaseFailureReason reason) {
    auto [product, listener] = TakePending(productId);
    if (!listener) return false;
    // Before C++20 a lambda cannot capture structured bindings directly, hence the named reference
    // captures.
    Deliver([&, &product = product, &listener = listener] { listener->OnPurchaseFailed(product, reason); });
    return true;
}

// Nests JSON text in JSON text, so the given json is quoted twice: once into the payload and again
// with the payload into the receipt. A reader parses the receipt, then its Payload string, then
// the "json" string inside that.
std::string StorePurchasing::MakeReceipt(const std::string& transactionId, const std::string& json,
                                         const std::string& signature) {
    const std::string payload = "{\"json\":" + Quote(json) + ",\"signature\":" + Quote(signature) + "}";
    return "{\"Store\":\"GooglePlay\",\"TransactionID\":" + Quote(transactionId) + ",\"Payload\":" + Quote(payload) +
           "}";
}

// Applies to later calls only: answers already queued still run, and requests already pending are
// not queued.
void StorePurchasing::SetUnattended(bool unattended) { GetState().unattended = unattended; }

bool StorePurchasing::IsUnattended() { return GetState().unattended; }

void StorePurchasing::SetUnattendedPurchaseFailure(std::optional<PurchaseFailureReason> reason) {
    GetState().unattendedFailure = reason;
}

std::vector<std::string> StorePurchasing::Calls() { return GetState().recorder.Calls(); }

std::size_t StorePurchasing::CallCount(const std::string& name) { return GetState().recorder.CallCount(name); }

std::vector<std::vector<ProductDefinition>> StorePurchasing::Initializations() { return GetState().initializations; }

bool StorePurchasing::IsInitializePending() { return GetState().initPending; }

std::vector<std::string> StorePurchasing::PurchasesStarted() { return GetState().started; }

std::vector<std::string> StorePurchasing::PendingPurchases() {
    const auto& pending = GetState().pending;
    return {pending.begin(), pending.end()};
}

std::vector<StorePurchasing::ProcessedPurchase> StorePurchasing::ProcessedPurchases() {
    return GetState().processed;
}

std::vector<StorePurchasing::FinishedTransaction> StorePurchasing::FinishedTransactions() {
    return GetState().finished;
}

void StorePurchasing::ResetForTests() {
    // The hook lives outside State, so replacing the state alone would leave it installed.
    UnattendedHook().Uninstall();
    GetState() = State();
}

// Only logs the call; the product, its receipt and the pending purchases do not change.
void PlayStoreExtensions::FinishAdditionalTransaction(const std::string& productId, const std::string& transactionId) {
    auto& state = StorePurchasing::GetState();
    state.recorder.Record("FinishAdditionalTransaction");
    state.finished.push_back(StorePurchasing::FinishedTransaction{productId, transactionId});
}

// Scripts are looked up by configured id but the result is keyed by store-specific id: "vip" with
// "vip_android" under "GooglePlay" appears as "vip_android". Products without JSON text are left
// out, and the map is empty before the first successful initialisation.
std::map<std::string, std::string> PlayStoreExtensions::GetProductJSONDictionary() {
    auto& state = StorePurchasing::GetState();
    state.recorder.Record("GetProductJSONDictionary");
    std::map<std::string, std::string> result;
    for (const auto& product : state.products) {
        auto script = state.scripts.find(product->definition.id);
        if (script != state.scripts.end() && !script->second.productJson.empty()) {
            result[product->definition.StoreSpecificId()] = script->second.productJson;
        }
    }
    return result;
}

std::string NameOf(Answer answer) {
    switch (answer) {
    case Answer::True: return "True";
    case Answer::False: return "False";
    case Answer::Unsupported: return "Unsupported";
    }
    return "Unsupported";
}

SubscriptionInfoReader::SubscriptionInfoReader(const StoreProduct& product,
                                               std::optional<std::string> introductoryPriceJson)
    : storeSpecificId_(product.definition.StoreSpecificId()),
      receipt_(product.receipt),
      introductoryPriceJson_(std::move(introductoryPriceJson)) {}

// Logs what the reader was given, then answers from the script found at the time of the call. The
// receipt is not parsed and does not influence the answer.
SubscriptionInfo SubscriptionInfoReader::GetSubscriptionInfo() const {
    auto& state = StorePurchasing::GetState();
    state.recorder.Record("GetSubscriptionInfo");
    state.subscriptionReadings.push_back({storeSpecificId_, receipt_, introductoryPriceJson_});
    auto scripted = state.subscriptions.find(storeSpecificId_);
    if (scripted != state.subscriptions.end()) return scripted->second;
    // Without a script, a default answer carries just the store-specific id.
    SubscriptionInfo info;
    info.productId = storeSpecificId_;
    return info;
}

} // namespace Platform::Purchasing
