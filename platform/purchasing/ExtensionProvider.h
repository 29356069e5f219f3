#pragma once

#include <map>
#include <string>

namespace Platform::Purchasing {

// The Android store's own operations.
class PlayStoreExtensions {
public:
    // Tells the store the purchase's content was delivered, so a consumable can be bought again.
    void FinishAdditionalTransaction(const std::string& productId, const std::string& transactionId);
    // Store-specific id to the store's JSON text of that product (its introductory-price details among others).
    std::map<std::string, std::string> GetProductJSONDictionary();
};

// Handed to the listener with the controller: the store-specific extensions.
class ExtensionProvider {
public:
    PlayStoreExtensions& GetPlayStoreExtensions() { return playStore_; }

private:
    PlayStoreExtensions playStore_;
};

} // namespace Platform::Purchasing
