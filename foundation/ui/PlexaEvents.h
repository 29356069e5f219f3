/*
 * Gives each payload its own named, non-template class over Engine::SerializableEvent. The classes
 * add no members, so all behaviour comes from that base. The first group carries one value, and
 * the second carries a std::vector of the same payloads. Two events with different payloads share
 * no common type here.
 */
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MathTypes.h"
#include "engine/scene/Ref.h"
#include "engine/ui/SerializableEvent.h"

#include <cstdint>
#include <string>
#include <vector>

// The one-argument events scenes wire, one type per payload.
namespace Dovix::Tools::Extensions {

class PlexaStringEvent : public Engine::SerializableEvent<std::string> {};
class PlexaBoolEvent : public Engine::SerializableEvent<bool> {};
// The payload is 32 bits wide, so a 64-bit value must be narrowed before it is raised.
class PlexaIntEvent : public Engine::SerializableEvent<std::int32_t> {};
class PlexaFloatEvent : public Engine::SerializableEvent<float> {};
class PlexaDoubleEvent : public Engine::SerializableEvent<double> {};
class PlexaVector2Event : public Engine::SerializableEvent<Engine::Vector2> {};
class PlexaVector3Event : public Engine::SerializableEvent<Engine::Vector3> {};
class PlexaVector4Event : public Engine::SerializableEvent<Engine::Vector4> {};
class PlexaSceneObjectEvent : public Engine::SerializableEvent<Engine::Ref<Engine::GameObject>> {};
// The payload is typed as the base Behaviour; a listener that needs a derived type has to cast.
class PlexaSceneBehaviourEvent : public Engine::SerializableEvent<Engine::Ref<Engine::Behaviour>> {};

// std::vector<bool> packs its flags into bits, so its elements are proxies and a bool& cannot bind
// to them.
class PlexaListBoolEvent : public Engine::SerializableEvent<std::vector<bool>> {};
class PlexaListStringEvent : public Engine::SerializableEvent<std::vector<std::string>> {};
class PlexaListIntEvent : public Engine::SerializableEvent<std::vector<std::int32_t>> {};
class PlexaListFloatEvent : public Engine::SerializableEvent<std::vector<float>> {};
class PlexaListDoubleEvent : public Engine::SerializableEvent<std::vector<double>> {};
class PlexaListVector2Event : public Engine::SerializableEvent<std::vector<Engine::Vector2>> {};
class PlexaListVector3Event : public Engine::SerializableEvent<std::vector<Engine::Vector3>> {};
class PlexaListVector4Event : public Engine::SerializableEvent<std::vector<Engine::Vector4>> {};
class PlexaListSceneObjectEvent : public Engine::SerializableEvent<std::vector<Engine::Ref<Engine::GameObject>>> {};
// A vector of Refs to a derived behaviour does not convert to this payload; build the list element
// by element.
class PlexaListSceneBehaviourEvent : public Engine::SerializableEvent<std::vector<Engine::Ref<Engine::Behaviour>>> {};

} // namespace Dovix::Tools::Extensions
