#pragma once

#include "backend/request/IApplicationSource.h"
#include "backend/request/IMemberSessions.h"
#include "backend/request/ISessionSource.h"
#include "backend/request/IStartupGate.h"

#include <memory>

namespace Vorbex::Services::DevTools::Request {

// The modules above the request layer that every request consults: the start-up gate, the selected
// application, the player's session and the member sessions. Each module registers itself here from the
// composition root; until it has, its place is taken by what an absent module amounts to:
//   gate         a request that needs an account is refused with "OFFLINE SELECTED" (authentication is refused
//                on the device); any other resolves at once with LoginResponse::ValidResponse();
//   application  none is known;
//   session      the device's unique identifier, no account id or token;
//   members      every session closed, with the device id "ADMIN_" + the device's unique identifier.
// Main thread only. Setting null puts the stand-in back.
class RequestServices {
public:
    static void SetStartupGate(std::shared_ptr<IStartupGate> gate);
    static void SetApplicationSource(std::shared_ptr<IApplicationSource> source);
    static void SetSessionSource(std::shared_ptr<ISessionSource> session);
    static void SetMemberSessions(std::shared_ptr<IMemberSessions> members);

    static std::shared_ptr<IStartupGate> StartupGate();
    static std::shared_ptr<IApplicationSource> ApplicationSource();
    static std::shared_ptr<ISessionSource> SessionSource();
    static std::shared_ptr<IMemberSessions> MemberSessions();

    static void ResetForTests();
};

} // namespace Vorbex::Services::DevTools::Request
