/*
 * Turns a looked-up but missing entry into a real node on the first write or typed read. Writes
 * wrap the value in a new array or object, typed reads make a default node, and both pass it to
 * Store, which adds it to the parent. A further lookup only chains another placeholder onto this
 * one, so nothing is created until the end of the chain is used. The parent may itself be a
 * placeholder: its Add then stores a new container one level up, and so on to the first real node.
 */
#include "foundation/json/JSONLazyCreator.h"

#include "foundation/json/JSONArray.h"
#include "foundation/json/JSONBool.h"
#include "foundation/json/JSONNodePool.h"
#include "foundation/json/JSONNumber.h"
#include "foundation/json/JSONObject.h"

namespace Vorbex::Libs::JSON {

template <class T>
std::shared_ptr<T> JSONLazyCreator::Store(std::shared_ptr<T> aVal) {
    // Only the first write reaches the parent; later ones have nowhere to go.
    if (!m_Node) return aVal;
    // The local keeps the parent alive through the Add below, while this placeholder has already
    // let go of it.
    const JSONNodePtr parent = std::move(m_Node);
    m_Node = nullptr;
    // An empty key is still a key; only a placeholder made without one appends. With key "a",
    // Get("b")->SetAsInt(5) calls Add("b", 5) on this placeholder, which stores an object holding
    // b under "a".
    if (m_Key) parent->Add(*m_Key, aVal);
    else parent->Add(JSONNodePtr(aVal));
    return aVal;
}

// The index is dropped: a value stored through Get(7) is appended, not put at position 7.
JSONNodePtr JSONLazyCreator::Get(int) { return MakeNode<JSONLazyCreator>(Self()); }
JSONNodePtr JSONLazyCreator::Get(std::string_view aKey) { return MakeNode<JSONLazyCreator>(Self(), std::string(aKey)); }

void JSONLazyCreator::Set(int, JSONNodePtr aValue) {
    auto array = MakeNode<JSONArray>();
    array->Add(std::move(aValue));
    Store(std::move(array));
}

void JSONLazyCreator::Set(std::string_view aKey, JSONNodePtr aValue) {
    auto object = MakeNode<JSONObject>();
    object->Add(aKey, std::move(aValue));
    Store(std::move(object));
}

void JSONLazyCreator::Add(JSONNodePtr aItem) {
    auto array = MakeNode<JSONArray>();
    array->Add(std::move(aItem));
    Store(std::move(array));
}

void JSONLazyCreator::Add(std::string_view aKey, JSONNodePtr aItem) {
    auto object = MakeNode<JSONObject>();
    object->Add(aKey, std::move(aItem));
    Store(std::move(object));
}

// AsLong comes here too through the base class, so it also stores a zero.
double JSONLazyCreator::AsDouble() {
    Store(MakeNode<JSONNumber>(0.0));
    return 0;
}
void JSONLazyCreator::SetAsDouble(double value) { Store(MakeNode<JSONNumber>(value)); }
int32_t JSONLazyCreator::AsInt() {
    Store(MakeNode<JSONNumber>(0.0));
    return 0;
}
void JSONLazyCreator::SetAsInt(int32_t value) { Store(MakeNode<JSONNumber>(value)); }
float JSONLazyCreator::AsFloat() {
    Store(MakeNode<JSONNumber>(0.0));
    return 0;
}
void JSONLazyCreator::SetAsFloat(float value) { Store(MakeNode<JSONNumber>(value)); }
bool JSONLazyCreator::AsBool() {
    Store(MakeNode<JSONBool>(false));
    return false;
}
void JSONLazyCreator::SetAsBool(bool value) { Store(MakeNode<JSONBool>(value)); }
// The caller gets the very node that was stored and can go on filling it. A second call returns a
// fresh array attached to nothing, so keep the first result.
std::shared_ptr<JSONArray> JSONLazyCreator::AsArray() { return Store(MakeNode<JSONArray>()); }
std::shared_ptr<JSONObject> JSONLazyCreator::AsObject() { return Store(MakeNode<JSONObject>()); }

void JSONLazyCreator::WriteToStringBuilder(std::string& aSB, int, int, JSON_TEXTMODE) const { aSB += "null"; }

} // namespace Vorbex::Libs::JSON
