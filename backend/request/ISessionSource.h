#pragma once

#include <optional>
#include <string>

namespace Vorbex::Services::DevTools::Request {

// The player's session as the requests see it.
class ISessionSource {
public:
    virtual ~ISessionSource() = default;
    virtual std::string DeviceId() const = 0;
    // The account id; none while no account is open.
    virtual std::optional<std::string> Id() const = 0;
    // A credential: sent, never logged.
    virtual std::optional<std::string> Token() const = 0;
    // Forgets the id and token (the backend refused the token).
    virtual void Close() = 0;
};

} // namespace Vorbex::Services::DevTools::Request
