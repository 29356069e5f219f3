#pragma once

#include "backend/settings/WorkspaceSettings.h"

#include <optional>
#include <string>

namespace Vorbex::Services::DevTools::Request {

// One backend environment's member session as the administrator requests see it.
struct MemberCredentials {
    std::string DeviceId;
    std::optional<std::string> Id;
    // A credential: sent, never logged.
    std::optional<std::string> Token;

    bool IsOpen() const { return Id.has_value() && Token.has_value(); }
};

// The administrator's member sessions, one per backend environment.
class IMemberSessions {
public:
    using ENVIRONMENT = Nimbrel::WorkspaceSettings::ENVIRONMENT;

    virtual ~IMemberSessions() = default;
    virtual bool IsSessionOpen(ENVIRONMENT environment) const = 0;
    virtual MemberCredentials GetSession(ENVIRONMENT environment) const = 0;
    // The backend refused the member's token, or a call needed a session that is not open, in `environment`.
    virtual void LogOut(ENVIRONMENT environment) = 0;
};

} // namespace Vorbex::Services::DevTools::Request
