#pragma once

#include "backend/request/ISessionSource.h"

namespace Vorbex::Services::MetaGame {

// The player session as the request layer reads it: always the current Session::Instance().
class SessionRequestSource : public DevTools::Request::ISessionSource {
public:
    std::string DeviceId() const override;
    std::optional<std::string> Id() const override;
    std::optional<std::string> Token() const override;
    void Close() override;
};

} // namespace Vorbex::Services::MetaGame
