#include "backend/request/RequestServices.h"

#include "engine/settings/SystemInfo.h"

#include <stdexcept>
#include <utility>

namespace Vorbex::Services::DevTools::Request {
namespace {

class NoStartupGate final : public IStartupGate {
public:
    Engine::Promise<std::shared_ptr<LoginResponse>> Init(bool autoCreateAccount, bool, bool isSDKInit) override {
        using Result = Engine::Promise<std::shared_ptr<LoginResponse>>;
        // Only the pair autoCreateAccount = true, isSDKInit = false is refused. Init(true, _,
        // true) and Init(false, _, _) both resolve, so an SDK start-up request still passes
        // without a gate.
        if (autoCreateAccount && !isSDKInit) return Result::Rejected(std::runtime_error("OFFLINE SELECTED"));
        return Result::Resolved(LoginResponse::ValidResponse());
    }
};

class NoApplication final : public IApplicationSource {
public:
    Engine::Promise<std::optional<SelectedApplication>> GetSelectedApplication(bool) override {
        return Engine::Promise<std::optional<SelectedApplication>>::Resolved(std::nullopt);
    }
};

class NoSession final : public ISessionSource {
public:
    std::string DeviceId() const override { return Engine::SystemInfo::DeviceUniqueIdentifier(); }
    std::optional<std::string> Id() const override { return std::nullopt; }
    std::optional<std::string> Token() const override { return std::nullopt; }
    void Close() override {}
};

class NoMembers final : public IMemberSessions {
public:
    bool IsSessionOpen(ENVIRONMENT) const override { return false; }
    MemberCredentials GetSession(ENVIRONMENT) const override {
        // For a device identifier "abc" the device id is "ADMIN_abc", which keeps it distinct from
        // the plain "abc" that NoSession gives.
        return MemberCredentials{"ADMIN_" + Engine::SystemInfo::DeviceUniqueIdentifier(), std::nullopt, std::nullopt};
    }
    void LogOut(ENVIRONMENT) override {}
};

struct Services {
    std::shared_ptr<IStartupGate> gate;
    std::shared_ptr<IApplicationSource> application;
    std::shared_ptr<ISessionSource> session;
    std::shared_ptr<IMemberSessions> members;
};

// Built on the first call, so a setter works even when it runs during another file's static
// initialisation.
Services& State() {
    static Services services;
    return services;
}

// StandIn cannot be deduced from the slot, so each getter names both types. The result is a shared
// pointer, so a caller's copy stays alive if the slot is replaced meanwhile.
template <class Interface, class StandIn>
std::shared_ptr<Interface> OrStandIn(std::shared_ptr<Interface>& slot) {
    if (!slot) slot = std::make_shared<StandIn>();
    return slot;
}

} // namespace

void RequestServices::SetStartupGate(std::shared_ptr<IStartupGate> gate) { State().gate = std::move(gate); }
void RequestServices::SetApplicationSource(std::shared_ptr<IApplicationSource> source) {
    State().application = std::move(source);
}
void RequestServices::SetSessionSource(std::shared_ptr<ISessionSource> session) {
    State().session = std::move(session);
}
void RequestServices::SetMemberSessions(std::shared_ptr<IMemberSessions> members) {
    State().members = std::move(members);
}

std::shared_ptr<IStartupGate> RequestServices::StartupGate() {
    return OrStandIn<IStartupGate, NoStartupGate>(State().gate);
}
std::shared_ptr<IApplicationSource> RequestServices::ApplicationSource() {
    return OrStandIn<IApplicationSource, NoApplication>(State().application);
}
std::shared_ptr<ISessionSource> RequestServices::SessionSource() {
    return OrStandIn<ISessionSource, NoSession>(State().session);
}
std::shared_ptr<IMemberSessions> RequestServices::MemberSessions() {
    return OrStandIn<IMemberSessions, NoMembers>(State().members);
}

void RequestServices::ResetForTests() { State() = Services{}; }

} // namespace Vorbex::Services::DevTools::Request
