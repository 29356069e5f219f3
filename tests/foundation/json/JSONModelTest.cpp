/*
 * Covers models that sit inside a JSON tree as nodes, the conversions between trees, models and
 * dictionaries, and the merging of trees. A model presents itself as an object node but has no
 * children of its own; its JSON is built anew when it is written, so later changes to the model
 * show up in the tree's text. Conversions differ in how they treat null and mismatched nodes, and
 * the tests pin each choice. Adding to an object drops null values and empty strings, which
 * explains many of the shorter expected texts.
 */
#include "foundation/json/DictionnaryExtensions.h"
#include "foundation/json/JSON.h"
#include "foundation/json/JSONExtensions.h"
#include "foundation/json/JSONHandle.h"
#include "foundation/json/JSONNumber.h"
#include "foundation/json/JSONObjectClass.h"
#include "foundation/json/JSONString.h"

#include <gtest/gtest.h>

#include <map>
#include <typeindex>

using namespace Vorbex::Libs::JSON;
using Vorbex::Tools::Extensions::DictionnaryExtensions;
using Vorbex::Tools::Extensions::JSONExtensions;
using Vorbex::Tools::Extensions::ModelList;

namespace {

// A record stored by identity, as the backend's lists are.
class Product : public JSONBasedClass {
public:
    void Init(const std::shared_ptr<JSONObject>& json) override {
        // The handle makes missing keys harmless: an absent name becomes empty text and an absent
        // price becomes 0.
        const JSONHandle j(json);
        Name = j["name"].ToText().value_or("");
        Price = j["price"].ToInt();
        initialised = true;
    }
    void Init(const std::shared_ptr<JSONObject>& json, const std::optional<std::string>& id) override {
        Init(json);
        // The id comes from the caller, not from the JSON, and stays unset when the other overload
        // is used.
        Id = id;
    }
    // A new object is built on each call, so editing the result does not change the model. An
    // unset id and an empty name are dropped by Add, which is why a default product is written as
    // {"price":0}.
    std::shared_ptr<JSONObject> ToJSON() const override {
        auto json = std::make_shared<JSONObject>();
        json->Add("id", Id);
        json->Add("name", Name);
        json->Add("price", Price);
        return json;
    }
    std::string GetPageIndex(const std::string&) const override { return Id.value_or(""); }

    std::optional<std::string> Id;
    std::string Name;
    int32_t Price = 0;
    // Tells a model that was filled from JSON from one that was only constructed, since both can
    // hold the same values.
    bool initialised = false;
};

// A model that keeps every default of the base.
class Bare : public JSONBasedClass {
public:
    void Init(const std::shared_ptr<JSONObject>&) override {}
    std::shared_ptr<JSONObject> ToJSON() const override { return std::make_shared<JSONObject>(); }
};

// The result is null when the text holds another kind of root, so callers here must pass an
// object.
std::shared_ptr<JSONObject> Object(std::string_view text) { return std::dynamic_pointer_cast<JSONObject>(JSON::Parse(text)); }
std::shared_ptr<JSONArray> Array(std::string_view text) { return std::dynamic_pointer_cast<JSONArray>(JSON::Parse(text)); }

TEST(JSONBasedClassTest, IsAnObjectNodeThatIsNotAContainer) {
    auto product = std::make_shared<Product>();
    product->Name = "ring";
    JSONHandle model(product);
    EXPECT_EQ(model.Tag(), JSONNODE_TYPE::Object);
    EXPECT_TRUE(model.IsObject());
    EXPECT_EQ(model.Count(), 0);
    EXPECT_TRUE(model["name"].IsAbsent());
    EXPECT_TRUE(model[0].IsAbsent());
    // Writing to the model as if it were a container has no effect. The texts below still show the
    // name "ring" and no "k".
    model.Set("name", "x");
    model.Add("k", 1);
    EXPECT_EQ(product->Accumulate("k", 1), nullptr);
    EXPECT_EQ(product->Remove("name"), nullptr);
    EXPECT_TRUE(product->Children().empty());
    EXPECT_EQ(model.AsInt(), 0);
    EXPECT_FALSE(model.AsBool());
    EXPECT_EQ(model.AsString(), "");
    EXPECT_EQ(model.AsArray(), nullptr);
    // Here the model's JSON is built on demand, although lookups by key through the same handle
    // find nothing.
    EXPECT_EQ(model.AsObject()->ToString(), R"({"name":"ring","price":0})");
    EXPECT_EQ(model.ToText(), R"({"name":"ring","price":0})");
    EXPECT_EQ(model.Value(), R"({"name":"ring","price":0})");
    EXPECT_EQ(product->ToString(2), "{\n  \"name\" : \"ring\",\n  \"price\" : 0\n}");
}

TEST(JSONBasedClassTest, StoredModelIsWrittenAsItIsAtWriteTime) {
    auto product = std::make_shared<Product>();
    auto tree = std::make_shared<JSONObject>();
    tree->Add("p", product);
    EXPECT_EQ(tree->Get("p"), product);  // the model itself, not a copy of its JSON
    product->Price = 12;
    EXPECT_EQ(tree->ToString(), R"({"p":{"price":12}})");  // the empty name is dropped by Add
}

TEST(JSONBasedClassTest, DefaultsOfTheVirtualOperations) {
    auto bare = std::make_shared<Bare>();
    EXPECT_THROW(bare->GetPageIndex("id"), NotImplementedError);
    // By default two models are never the same, even when they are equally empty, and an update
    // always reports a change.
    EXPECT_FALSE(bare->IsSame(std::make_shared<Bare>()));
    EXPECT_TRUE(bare->Update(std::make_shared<Bare>()));
    // Handles compare the nodes they point to, so two separate models differ even with equal
    // content.
    EXPECT_TRUE(JSONHandle(bare) == JSONHandle(bare));
    EXPECT_FALSE(JSONHandle(bare) == JSONHandle(std::make_shared<Bare>()));
}

// A model that holds its JSON and can be copied.
class Basket : public JSONObjectClass {
public:
    // Cloning needs this factory to get an object of the right class before filling it from the
    // copied JSON.
    std::shared_ptr<JSONBasedClass> CreateEmpty() const override { return std::make_shared<Basket>(); }
};

TEST(JSONBasedClassTest, CloneIsReadFromADeepCopyOfTheJSON) {
    EXPECT_EQ(std::make_shared<Bare>()->Clone(), nullptr);  // no CreateEmpty: no copies

    auto product = std::make_shared<Product>();
    product->Name = "ring";
    auto basket = std::make_shared<Basket>();
    basket->Init(Object(R"({"items":[1,"two",true,{"k":-0.5}],"tag":"x"})"));
    basket->Data->Add("product", product);  // a model inside the tree is copied as its JSON

    const auto clone = std::dynamic_pointer_cast<Basket>(basket->Clone());
    ASSERT_NE(clone, nullptr);
    const std::string text = R"({"items":[1,"two",true,{"k":-0.5}],"tag":"x","product":{"name":"ring","price":0}})";
    EXPECT_EQ(clone->ToString(), text);
    EXPECT_NE(clone->Data, basket->Data);
    // The number sits at index 3 of the array, two levels down, so this shows that nested nodes
    // were copied as well.
    clone->Data->Get("items")->Get(3)->Set("k", 2);
    // In the clone the product is a plain object, so setting its price works, which it would not
    // on a model. Renaming the original to "pearl" afterwards doesn't reach the clone either.
    clone->Data->Get("product")->Set("price", 5);
    product->Name = "pearl";
    EXPECT_EQ(clone->ToString(), R"({"items":[1,"two",true,{"k":2}],"tag":"x","product":{"name":"ring","price":5}})");
    EXPECT_EQ(basket->Data->Get("items")->ToString(), R"([1,"two",true,{"k":-0.5}])");
}

TEST(JSONObjectClassTest, HoldsItsObject) {
    auto empty = std::make_shared<JSONObjectClass>();
    EXPECT_EQ(empty->ToString(), "{}");  // never initialised
    // Initialising with null is allowed and is written just like a model that was never
    // initialised.
    empty->Init(nullptr);
    EXPECT_EQ(empty->ToString(), "{}");

    auto data = Object(R"({"a":1})");
    auto model = std::make_shared<JSONObjectClass>();
    model->Init(data);
    EXPECT_EQ(model->ToJSON(), data);
    // The model keeps the very object it was given, so a key added from outside appears in its
    // text. The page index is that text, whatever argument is passed.
    data->Add("b", 2);
    EXPECT_EQ(model->GetPageIndex("ignored"), R"({"a":1,"b":2})");
}

// --- conversions ---------------------------------------------------------------------------

TEST(JSONExtensionsTest, ConvertIntoAlwaysGivesAModel) {
    // With no source there is still a model, but Init is not run on it, so its id stays unset even
    // though one was passed.
    const auto missing = JSONExtensions::ConvertInto<Product>(nullptr, "id");
    ASSERT_NE(missing, nullptr);
    EXPECT_FALSE(missing->initialised);
    const auto found = JSONExtensions::ConvertInto<Product>(Object(R"({"name":"a"})"), "p1");
    EXPECT_TRUE(found->initialised);
    EXPECT_EQ(found->Id, "p1");
    EXPECT_EQ(found->Name, "a");
}

TEST(JSONExtensionsTest, ConvertIntoListPutsTheModelsIntoTheSourceArray) {
    // The source array is changed: both nodes are replaced by the models. The 5 is not an object,
    // so it becomes an uninitialised product and the array then reads {"price":0} in its place.
    const auto array = Array(R"([{"name":"a","price":2},5])");
    const auto list = JSONExtensions::ConvertIntoList<Product>(array);
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0]->Name, "a");
    EXPECT_FALSE((*list)[1]->initialised);
    EXPECT_EQ(array->Get(0), (*list)[0]);
    EXPECT_EQ(array->Get(1), (*list)[1]);
    EXPECT_EQ(array->ToString(), R"([{"name":"a","price":2},{"price":0}])");
    // A null array gives no list at all, which a caller can tell from an empty one.
    EXPECT_EQ(JSONExtensions::ConvertIntoList<Product>(nullptr), std::nullopt);
}

TEST(JSONExtensionsTest, DictionariesKeepTheOrderAndTakeTheKeyAsId) {
    const auto json = Object(R"({"y":{"name":"b"},"x":{"name":"a"},"z":3})");
    const auto dictionary = JSONExtensions::ConvertIntoDictionary<Product>(json);
    ASSERT_EQ(dictionary.size(), 3u);
    EXPECT_EQ(dictionary.At(0).first, "y");
    EXPECT_EQ(dictionary.At(0).second->Id, "y");
    EXPECT_EQ(dictionary.At(1).second->Name, "a");
    // The value 3 can't fill a product, but its key is kept with an uninitialised model, so the
    // count still matches the source.
    EXPECT_FALSE(dictionary.At(2).second->initialised);
    // Unlike the list conversion, this one does not accept a null source.
    EXPECT_THROW(JSONExtensions::ConvertIntoDictionary<Product>(nullptr), std::invalid_argument);

    // Only keys with a non-empty array survive: "b" is empty and "c" is an object, so both go. In
    // "d" the array counts even though its single element gives an uninitialised model.
    const auto listed = JSONExtensions::ConvertIntoListedDictionary<Product>(
        Object(R"({"a":[{"name":"p"},{"name":"q"}],"b":[],"c":{"name":"r"},"d":[1]})"));
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed.At(0).first, "a");
    EXPECT_EQ(listed.At(0).second[1]->Name, "q");
    EXPECT_EQ(listed.At(1).first, "d");
    EXPECT_FALSE(listed.At(1).second[0]->initialised);
}

TEST(JSONExtensionsTest, SetIntoKeepsNodesOfTheType) {
    // Nodes of another type are dropped, not converted, so the positions close up and "b" moves
    // from index 2 to index 1.
    const auto texts = JSONExtensions::SetIntoList<JSONString>(Array(R"(["a",1,"b"])"));
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1]->Value(), "b");
    EXPECT_TRUE(JSONExtensions::SetIntoList<JSONString>(nullptr).empty());

    const auto numbers = JSONExtensions::SetIntoDictionary<JSONNumber>(Object(R"({"a":1,"b":"x","c":2})"));
    ASSERT_EQ(numbers.size(), 2u);
    EXPECT_EQ(numbers.At(1).first, "c");

    // Filtering happens before the emptiness check: "b" has no number left and is dropped with its
    // key, and "c" is not an array.
    const auto listed = JSONExtensions::SetIntoListedDictionary<JSONNumber>(Object(R"({"a":[1,"x"],"b":["y"],"c":5})"));
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed.At(0).second.size(), 1u);
}

TEST(JSONExtensionsTest, BackToArrays) {
    EXPECT_EQ(JSONExtensions::ConvertIntoJSONArray(std::optional<ModelList<Product>>())->ToString(), "[]");
    auto product = std::make_shared<Product>();
    product->Name = "n";
    // Null entries are skipped, so the array can be shorter than the list.
    EXPECT_EQ(JSONExtensions::ConvertIntoJSONArray(ModelList<Product>{product, nullptr})->ToString(), R"([{"name":"n","price":0}])");

    // The two directions differ on a missing list: models give an empty array, but plain nodes
    // give null.
    EXPECT_EQ(JSONExtensions::SetIntoJSONArray(std::optional<ModelList<JSONNode>>()), nullptr);
    // The empty string survives here because it goes into an array, and the null entry is skipped.
    const ModelList<JSONNode> nodes{std::make_shared<JSONString>(""), nullptr, std::make_shared<JSONNumber>(1.0)};
    EXPECT_EQ(JSONExtensions::SetIntoJSONArray(nodes)->ToString(), R"(["",1])");

    EXPECT_EQ(JSONExtensions::ToJSONSecure(std::shared_ptr<Product>())->ToString(), "{}");
    EXPECT_EQ(JSONExtensions::ToJSONSecure(product)->ToString(), R"({"name":"n","price":0})");
}

struct MergeCase {
    const char* base;
    const char* incoming;
    // Decides which side wins a conflict: false keeps the value in the base, true takes the
    // incoming one.
    bool replace;
    const char* expected;
};

TEST(JSONExtensionsTest, MergeObjects) {
    // Two objects under the same key are merged whatever the flag says, so "a" always ends with
    // both x and y; the flag decides only over "b". Arrays inside follow the position rules of
    // array merging: in the third case the objects at index 1 are joined and the incoming 2 is
    // appended.
    const MergeCase cases[] = {
        {R"({"a":{"x":1},"b":1})", R"({"a":{"y":2},"b":2,"c":3})", false, R"({"a":{"x":1,"y":2},"b":1,"c":3})"},
        {R"({"a":{"x":1},"b":1})", R"({"a":{"y":2},"b":2,"c":3})", true, R"({"a":{"x":1,"y":2},"b":2,"c":3})"},
        {R"({"l":[1,{"p":1}]})", R"({"l":[2,{"q":2}]})", false, R"({"l":[1,{"p":1,"q":2},2]})"},
        {R"({"l":[1]})", R"({"l":[2]})", true, R"({"l":[2]})"},
        {R"({"o":{"x":1}})", R"({"o":5})", false, R"({"o":{"x":1}})"},
        {R"({"o":{"x":1}})", R"({"o":5})", true, R"({"o":5})"},
    };
    for (const auto& c : cases) {
        const auto base = Object(c.base);
        // Merging works in place and returns the base itself, so its earlier content is gone
        // afterwards.
        EXPECT_EQ(JSONExtensions::Merge(base, Object(c.incoming), c.replace), base);
        EXPECT_EQ(base->ToString(), c.expected) << c.base << " + " << c.incoming;
    }
}

TEST(JSONExtensionsTest, MergeArrays) {
    // Elements are matched by position. Two objects at one index are joined; otherwise the
    // incoming element is appended, or takes the place of the old one when replacing. So [1,2]
    // with [3] gives [1,2,3] or [3,2], and base elements past the incoming length stay.
    const MergeCase cases[] = {
        {"[1,2]", "[3]", false, "[1,2,3]"},
        {R"([{"a":1}])", R"([{"b":2}])", false, R"([{"a":1,"b":2}])"},
        {"[1,2]", "[3]", true, "[3,2]"},
        {"[1]", "[5,6]", true, "[5,6]"},
        {R"([{"a":1},2])", R"([3,{"b":1}])", false, R"([{"a":1},2,3,{"b":1}])"},
    };
    for (const auto& c : cases) {
        const auto base = Array(c.base);
        EXPECT_EQ(JSONExtensions::Merge(base, Array(c.incoming), c.replace), base);
        EXPECT_EQ(base->ToString(), c.expected) << c.base << " + " << c.incoming;
    }
}

TEST(JSONExtensionsTest, MergeIntoItselfStaysBounded) {
    const auto object = Object(R"({"l":[1],"o":{"x":1}})");
    // The array being read is also the one being appended to. The walk must stop at the original
    // length, giving [1,1]; following the growing array would never end.
    JSONExtensions::Merge(object, object, false);
    EXPECT_EQ(object->ToString(), R"({"l":[1,1],"o":{"x":1}})");
}

TEST(JSONExtensionsTest, FuseAddsInOrder) {
    auto second = Object(R"({"a":2})");
    // Set stores the empty string where Add would drop it. Fusing adds each member again, so it is
    // lost at that point. The later value of "a" wins, and the null object is skipped.
    second->Set("b", "");
    EXPECT_EQ(JSONExtensions::Fuse({Object(R"({"a":1})"), second, nullptr})->ToString(), R"({"a":2})");
}

// --- dictionaries ----------------------------------------------------------------------------

TEST(DictionnaryExtensionsTest, ConvertToJSON) {
    const OrderedMap<std::string, int32_t> numbers{{"b", 2}, {"a", 1}};
    EXPECT_EQ(DictionnaryExtensions::ConvertToJSON(numbers)->ToString(), R"({"b":2,"a":1})");
    // An empty text is left out together with its key, so the JSON can have fewer keys than the
    // map.
    const std::map<std::string, std::string> texts{{"e", ""}, {"t", "x"}};
    EXPECT_EQ(DictionnaryExtensions::ConvertToJSON(texts)->ToString(), R"({"t":"x"})");
    // An unsigned 32-bit value is not among the types that get converted. Its entry is left out
    // without an error.
    const std::map<std::string, uint32_t> unknown{{"u", 1}};
    EXPECT_EQ(DictionnaryExtensions::ConvertToJSON(unknown)->ToString(), "{}");
    EXPECT_EQ(DictionnaryExtensions::ConvertToJSON(std::optional<std::map<std::string, int>>()), nullptr);

    auto product = std::make_shared<Product>();
    OrderedMap<std::string, ModelList<Product>> lists;
    lists["some"] = {product};
    // An empty list keeps its key and is written as [], whereas a null model, as in the next map,
    // loses its key.
    lists["none"] = {};
    EXPECT_EQ(DictionnaryExtensions::ConvertToJSON(lists)->ToString(), R"({"some":[{"price":0}],"none":[]})");
    OrderedMap<std::string, std::shared_ptr<Product>> models{{"p", product}, {"q", nullptr}};
    EXPECT_EQ(DictionnaryExtensions::ConvertToJSON(models)->ToString(), R"({"p":{"price":0}})");
}

TEST(DictionnaryExtensionsTest, AddFuseAndDeepClear) {
    OrderedMap<std::string, int> dict{{"k", 1}};
    // The flag says whether existing keys are overwritten. New keys are added even when it is
    // false, so "n" arrives while "k" stays 1.
    DictionnaryExtensions::Add(dict, OrderedMap<std::string, int>{{"k", 2}, {"n", 3}}, false);
    EXPECT_EQ(*dict.Find("k"), 1);
    EXPECT_EQ(*dict.Find("n"), 3);
    DictionnaryExtensions::Add(dict, OrderedMap<std::string, int>{{"k", 2}}, true);
    EXPECT_EQ(*dict.Find("k"), 2);

    // The first map to hold a key wins here, so "k" stays 1. Fusing JSON objects does the opposite
    // and keeps the last value.
    const auto fused = DictionnaryExtensions::Fuse(std::vector<std::map<std::string, int>>{{{"k", 1}}, {{"k", 2}, {"j", 3}}});
    EXPECT_EQ(fused.at("k"), 1);
    EXPECT_EQ(fused.at("j"), 3);

    OrderedMap<std::string, std::vector<int>> lists{{"a", {1, 2}}, {"b", {3}}};
    // The lists are emptied but their keys stay, so the map still has two entries.
    DictionnaryExtensions::DeepClear(lists);
    EXPECT_EQ(lists.size(), 2u);
    EXPECT_TRUE(lists.Find("a")->empty());
}

TEST(DictionnaryExtensionsTest, IntoString) {
    const OrderedMap<std::string, int32_t> numbers{{"a", 1}, {"b", -2}};
    EXPECT_EQ(DictionnaryExtensions::IntoString(numbers), "Directory<System.String, System.Int32> :\nKey : a - Value : 1\nKey : b - Value : -2");
    // Types are shown by their System names, and a true value is written with a capital letter.
    const std::map<int64_t, bool> flags{{7, true}};
    EXPECT_EQ(DictionnaryExtensions::IntoString(flags), "Directory<System.Int64, System.Boolean> :\nKey : 7 - Value : True");

    // Model types have no built-in name, so the text asks this resolver. It is set for the whole
    // class, not for one call, which is why the test ends with a reset.
    DictionnaryExtensions::SetTypeNameResolver([](std::type_index type) {
        return type == std::type_index(typeid(Product)) ? std::string("Shop.Product") : std::string("?");
    });
    OrderedMap<std::string, std::shared_ptr<Product>> models{{"p", std::make_shared<Product>()}};
    // The resolver is asked about the model type itself, not the shared pointer around it, and the
    // value is shown as the model's JSON.
    EXPECT_EQ(DictionnaryExtensions::IntoString(models), "Directory<System.String, Shop.Product> :\nKey : p - Value : {\"price\":0}");
    DictionnaryExtensions::ResetForTests();
}

} // namespace
