/*
 * Supplies sample classes and registers them by name, so the inspector tests have known fields,
 * properties and base types to read. The registry and the inspector's own state are static, so
 * SetUp clears both before registering and TearDown clears them again. A member is known to the
 * inspector only through its registration, so a new one must be added in both places.
 */
#pragma once

#include "devtools/inspector/IntrospectionExtensions.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Behaviour.h"
#include "tests/support/FrameFixture.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace InspectorFixtures {

// The order fixes the numbers, Matte 0 and Glossy 1, and a test expects Glossy to print as 1.
enum class Finish { Matte, Glossy };

// Two class levels of plain objects, with public, private and static fields and properties.
class Jewel {
public:
    virtual ~Jewel() = default;
    std::int32_t carats = 1;
    std::string cut = "oval";
    // Shared by every Jewel, so SetUp puts it back to zero before each test.
    static inline std::int32_t made = 0;
    // Public in C++ so that the fixture can take its address; the false passed at registration
    // marks it as private for the inspector.
    std::int32_t secret_ = 5;
};

class Ring : public Jewel {
public:
    double price = 2.5;
    // Starts with no value, which gives a field whose content is null.
    std::optional<std::int32_t> size;
    std::uint32_t stock = 4;
    bool polished = false;
    Finish finish = Finish::Matte;
    std::vector<std::string> engravings{"A", "B"};
    std::int32_t hidden_ = 9;
};

// A class derived from a list, which is not a list type itself.
struct Engravings : std::vector<std::string> {};

// Engine objects on two levels.
class Gem : public Engine::Behaviour {};
class Ruby : public Gem {};

class InspectorTest : public TestSupport::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        // Cleared before the first Register call, as clearing later would drop the sample types.
        Engine::TypeRegistry::ResetForTests();
        IntrospectionExtensions::ResetForTests();
        Jewel::made = 0;
        using Engine::TypeRegistry;
        TypeRegistry::Register<Finish>("Workshop.Finish");
        // Label is computed at each read: a new Jewel gives "oval 1". Broken throws when read, to
        // stand for a property whose getter fails.
        TypeRegistry::Register<Jewel>("Workshop.Jewel")
            .Field("carats", &Jewel::carats)
            .Field("cut", &Jewel::cut)
            .Field("secret", &Jewel::secret_, false)
            .StaticField("made", &Jewel::made)
            .Property("Label", [](Jewel& j) { return j.cut + " " + std::to_string(j.carats); })
            .Property("Broken", [](Jewel&) -> std::int32_t { throw std::runtime_error("the setting is loose"); });
        // Only Ring's own members are listed; those of Jewel come through Base. Total mixes both
        // levels: 2.5 times 1 carat gives 2.5.
        TypeRegistry::Register<Ring>("Workshop.Ring")
            .Base<Jewel>()
            .Field("price", &Ring::price)
            .Field("size", &Ring::size)
            .Field("stock", &Ring::stock)
            .Field("polished", &Ring::polished)
            .Field("finish", &Ring::finish)
            .Field("engravings", &Ring::engravings)
            .Field("hidden", &Ring::hidden_, false)
            .Property("Total", [](Ring& r) { return r.price * r.carats; });
        TypeRegistry::Register<Engravings>("Workshop.Engravings").Base<std::vector<std::string>>();
        TypeRegistry::Register<Gem>("Workshop.Gem");
        TypeRegistry::Register<Ruby>("Workshop.Ruby").Base<Gem>();
    }
    void TearDown() override {
        IntrospectionExtensions::ResetForTests();
        Engine::TypeRegistry::ResetForTests();
        FrameFixture::TearDown();
    }

    // Keeps the order of the records, so a test can check the sequence as well as the names.
    static std::vector<std::string> Names(const std::vector<ClassFieldsData>& data) {
        std::vector<std::string> names;
        for (const auto& entry : data) names.push_back(entry.name);
        return names;
    }
};

} // namespace InspectorFixtures
