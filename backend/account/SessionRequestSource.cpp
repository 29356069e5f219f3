/*
 * Answers the request layer from Session::Instance(), looked up again at each call, so a changed
 * or closed session shows at the next read.
 */
#include "backend/account/SessionRequestSource.h"

#include "backend/account/Session.h"

namespace Vorbex::Services::MetaGame {

std::string SessionRequestSource::DeviceId() const { return Session::Instance()->DeviceId; }
std::optional<std::string> SessionRequestSource::Id() const { return Session::Instance()->Id; }
std::optional<std::string> SessionRequestSource::Token() const { return Session::Instance()->Token; }
void SessionRequestSource::Close() { Session::Instance()->Close(); }

} // namespace Vorbex::Services::MetaGame
