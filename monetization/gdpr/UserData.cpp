/*
 * Keeps consent answers by target name and moves them to and from JSON. Reads through GetConsent
 * put the player's region before the stored answer, while ToJSON writes what is stored, so a stay
 * outside Europe does not alter the saved answers.
 */
#include "monetization/gdpr/UserData.h"

#include "monetization/gdpr/GDPRBridge.h"

namespace Vorbex::Services::ExternalServices::GDPR {

using Libs::JSON::JSONObject;

UserData::UserData(const Libs::JSON::JSONNodePtr& json) {
    if (json && !json->IsNull()) Init(json->AsObject());
}

void UserData::Init(const std::shared_ptr<JSONObject>& json) {
    if (!json) return;
    for (const auto& [key, value] : *json) {
        // A null value counts as 0. Keys already held are overwritten, and keys the object lacks
        // stay.
        _consents.InsertOrAssign(key, static_cast<CONSENT_TYPE>(value ? value->AsInt() : 0));
    }
}

std::shared_ptr<JSONObject> UserData::ToJSON() const {
    auto json = std::make_shared<JSONObject>();
    for (const auto& [key, value] : _consents) json->Set(key, static_cast<std::int32_t>(value));
    return json;
}

bool UserData::IsGDPRNeeded() const { return _consents.empty() && GDPRBridge::Instance().IsInEurope(); }

bool UserData::NotAllAccepted() const {
    for (const auto& [key, value] : _consents) {
        // Goes through GetConsent, so outside Europe the result is false even with refusals
        // stored.
        if (GetConsent(key) != CONSENT_TYPE::ACCEPTED) return true;
    }
    return false;
}

UserData::CONSENT_TYPE UserData::GetConsent(const std::string& key) const {
    if (!GDPRBridge::Instance().IsInEurope()) return CONSENT_TYPE::ACCEPTED;
    const CONSENT_TYPE* stored = _consents.Find(key);
    return stored ? *stored : CONSENT_TYPE::UNKNOWN;
}

bool UserData::SetConsent(const std::string& key, CONSENT_TYPE consent) {
    // UNKNOWN is refused, so an answer once given cannot be withdrawn to "none" here.
    if (consent == CONSENT_TYPE::UNKNOWN) return false;
    if (const CONSENT_TYPE* stored = _consents.Find(key); stored && *stored == consent) return false;
    _consents.InsertOrAssign(key, consent);
    return true;
}

} // namespace Vorbex::Services::ExternalServices::GDPR
