/*
 * Reports the consent pop-up and the consent answers through the analytics centre. An answer is
 * sent twice: as an event whose key ends in the target's name, and as a user property holding the
 * answer's name.
 */
#include "monetization/analytics/GDPREvents.h"

#include "monetization/analytics/AnalyticsCenter.h"

#include <memory>

namespace Vorbex::Services::ExternalServices::Analytics {

void GDPREvents::PopUpShow(bool isCustom, const std::string& location) {
    auto parameters = std::make_shared<AnalyticsParameters>();
    parameters->InsertOrAssign("custom", AnalyticsValue(isCustom));
    parameters->InsertOrAssign("location", AnalyticsValue(location));
    AnalyticsCenter::SendEvent("show popup GDPR", 1.0f, parameters, AnalyticsCenter::GetGamePlayProviders());
}

void GDPREvents::ConsentChange(GDPR::CONSENT_TARGET consentKey, CONSENT_TYPE value) {
    const std::string target = GDPR::ConsentTargetName(consentKey);
    const std::string answer = ConsentTypeName(value);
    auto parameters = std::make_shared<AnalyticsParameters>();
    // The value is stored together with its name, so a provider can send the readable text instead
    // of the number.
    parameters->InsertOrAssign("consent", AnalyticsValue::Enum(value, answer));
    AnalyticsCenter::SendEvent("set consent GDPR " + target, 1.0f, parameters,
                               AnalyticsCenter::GetGamePlayProviders(AnalyticsCenter::PROVIDERS::AMPLITUDE));
    AnalyticsCenter::SetUserProperty("gdpr consent " + target, answer);
}

} // namespace Vorbex::Services::ExternalServices::Analytics
