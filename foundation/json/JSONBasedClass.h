#pragma once

#include "foundation/events/ICloneable.h"
#include "foundation/json/JSONObject.h"

namespace Vorbex::Libs::JSON {

// Base of every data model: a node of kind Object that builds itself from a JSONObject (Init)
// and writes itself as one (ToJSON). It is not a container: indexers, Add and Remove do
// nothing, and inside a tree it is written as its ToJSON() at the time of writing.
// Models are created with std::make_shared and have a constructor without parameters.
//
// A model can clone itself once its type says how to make an empty one of its kind:
//   std::shared_ptr<JSONBasedClass> CreateEmpty() const override { return std::make_shared<Ring>(); }
// Clone then reads that new model (Init) from a deep copy of this one's ToJSON(), so the two share
// no node; the event bus hands each handler its own clone. A type that derives from a cloneable
// model overrides CreateEmpty again (Clone refuses to slice), and one whose state is more than its
// JSON overrides Clone as well. Models without CreateEmpty are not copied: Clone gives none and the
// bus passes them on as they are.
class JSONBasedClass : public JSONNode, public ICloneable {
public:
    using JSONNode::Accumulate;
    using JSONNode::Add;
    using JSONNode::Get;
    using JSONNode::SafeAccumulate;
    using JSONNode::Set;

    JSONNODE_TYPE Tag() const override { return JSONNODE_TYPE::Object; }
    bool IsObject() const override { return true; }
    std::shared_ptr<JSONObject> AsObject() override { return ToJSON(); }
    std::string Value() const override { return ToString(); }
    std::string Stringified() const override { return ToString(); }
    std::string ToString() const override;
    using JSONNode::ToString;
    void WriteToStringBuilder(std::string& aSB, int aIndent, int aIndentInc, JSON_TEXTMODE aMode) const override;

    JSONNodePtr Get(int) override { return nullptr; }
    void Set(int, JSONNodePtr) override {}
    JSONNodePtr Get(std::string_view) override { return nullptr; }
    void Set(std::string_view, JSONNodePtr) override {}
    int Count() const override { return 0; }
    void Add(std::string_view, JSONNodePtr) override {}
    void Add(JSONNodePtr) override {}
    JSONNodePtr Accumulate(std::string_view, JSONNodePtr) override { return nullptr; }
    JSONNodePtr SafeAccumulate(std::string_view, JSONNodePtr) override { return nullptr; }
    JSONNodePtr Remove(std::string_view) override { return nullptr; }
    JSONNodePtr Remove(int) override { return nullptr; }
    JSONNodePtr Remove(const JSONNodePtr&) override { return nullptr; }
    std::vector<JSONNodePtr> Children() const override { return {}; }
    double AsDouble() override { return 0; }
    int32_t AsInt() override { return 0; }
    int64_t AsLong() override { return 0; }
    float AsFloat() override { return 0; }
    bool AsBool() override { return false; }
    // A model has no text of its own here (its JSON text is Value / ToString).
    std::string AsString() override { return std::string(); }
    std::shared_ptr<JSONArray> AsArray() override { return nullptr; }
    std::optional<JSONBytes> AsBytes() const override { return std::nullopt; }

    // Reads the model's fields from the object.
    virtual void Init(const std::shared_ptr<JSONObject>& json) = 0;
    // Models that take their identity from the key they were stored under override this.
    virtual void Init(const std::shared_ptr<JSONObject>& json, const std::optional<std::string>& id);
    // A JSONObject holding the model's fields.
    virtual std::shared_ptr<JSONObject> ToJSON() const = 0;
    // Models stored by identity return their identity text.
    virtual std::string GetPageIndex(const std::string& pageIndexKey) const;
    // Whether other is a newer copy of the same record.
    virtual bool IsSame(const std::shared_ptr<JSONBasedClass>& other) const;
    // Takes the fields of a newer copy; returns whether it did.
    virtual bool Update(const std::shared_ptr<JSONBasedClass>& other);

    // A new model of this one's own type, not yet initialised; none when the type has no copies.
    virtual std::shared_ptr<JSONBasedClass> CreateEmpty() const;
    // CreateEmpty() read from a deep copy of ToJSON(), or none when CreateEmpty gives none.
    // Throws std::logic_error when CreateEmpty gives a model of another type.
    std::shared_ptr<ICloneable> Clone() const override;
};

} // namespace Vorbex::Libs::JSON
