#pragma once

#include "foundation/json/JSONBasedClass.h"
#include "foundation/json/JSONObject.h"
#include "foundation/json/OrderedMap.h"
#include "monetization/analytics/CONSENT_TYPE.h"

#include <memory>
#include <string>

namespace Vorbex::Services::ExternalServices::GDPR {

// The player's stored consent answers: {"ADS": 1, "ANALYTICS": 2, ...}, a target's name to its answer. Keys of
// any name are kept, so answers written by another version survive a read and a write. Reads ask the geolocation
// bridge every time: a player outside Europe has accepted everything, whatever is stored.
class UserData : public Libs::JSON::JSONBasedClass {
public:
    using JSONBasedClass::Init;
    using CONSENT_TYPE = Analytics::CONSENT_TYPE;

    UserData() = default;
    // Reads the node as an object when it is not null.
    explicit UserData(const Libs::JSON::JSONNodePtr& json);

    // Adds every key of the object with its integer value.
    void Init(const std::shared_ptr<Libs::JSON::JSONObject>& json) override;
    // Every entry as a number.
    std::shared_ptr<Libs::JSON::JSONObject> ToJSON() const override;
    std::shared_ptr<JSONBasedClass> CreateEmpty() const override { return std::make_shared<UserData>(); }

    // False once anything is stored; otherwise whether the player is in Europe.
    bool IsGDPRNeeded() const;
    // Whether a stored key reads as anything but ACCEPTED.
    bool NotAllAccepted() const;
    // ACCEPTED outside Europe; else the stored answer, UNKNOWN when there is none.
    CONSENT_TYPE GetConsent(const std::string& key) const;
    // Stores the answer; UNKNOWN and the answer already stored change nothing. Returns whether it changed.
    bool SetConsent(const std::string& key, CONSENT_TYPE consent);

    const Libs::JSON::OrderedMap<std::string, CONSENT_TYPE>& Consents() const { return _consents; }

private:
    Libs::JSON::OrderedMap<std::string, CONSENT_TYPE> _consents;
};

} // namespace Vorbex::Services::ExternalServices::GDPR
