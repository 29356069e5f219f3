#include "engine/registry/TypeRegistry.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::TypeInfo;
using Engine::TypeRegistry;
using Engine::TypeRegistryError;

// A small hierarchy with interfaces extending interfaces and several bases, so the casts move the pointer.
struct INamed {
    virtual ~INamed() = default;
    virtual std::string Name() const = 0;
};
struct IProvider : INamed {
    virtual int Id() const = 0;
};
struct ITracked {
    virtual ~ITracked() = default;
    int tracked = 7;
};
struct ProviderBase : IProvider {
    std::string Name() const override { return "base"; }
    int payload = 1;
};
struct RealProvider : ProviderBase, ITracked {
    int Id() const override { return 42; }
};
struct SimulatedProvider : ProviderBase {
    int Id() const override { return 0; }
};
struct Unrelated {
    virtual ~Unrelated() = default;
};
struct NeedsArgument {
    explicit NeedsArgument(int v) : value(v) {}
    int value;
};

class TypeRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        TypeRegistry::ResetForTests();
        TypeRegistry::Register<INamed>("Vorbex.Tools.INamed").AsInterface();
        TypeRegistry::Register<IProvider>("Vorbex.Services.Monetization.Ads.Provider.IAdsProvider")
            .AsInterface()
            .Interface<INamed>();
        TypeRegistry::Register<ITracked>("Vorbex.Tools.ITracked").AsInterface();
        TypeRegistry::Register<ProviderBase>("Vorbex.Services.ProviderBase").Interface<IProvider>().Abstract();
        TypeRegistry::Register<RealProvider>("Vorbex.Services.RealProvider")
            .Base<ProviderBase>()
            .Interface<ITracked>();
        TypeRegistry::Register<SimulatedProvider>("Vorbex.Services.SimulatedProvider").Base<ProviderBase>();
        TypeRegistry::Register<Unrelated>("Unrelated");
    }
    void TearDown() override { TypeRegistry::ResetForTests(); }

    static const TypeInfo& Named(const char* name) {
        const TypeInfo* info = TypeRegistry::Find(name);
        EXPECT_NE(info, nullptr) << name;
        return *info;
    }
};

std::vector<std::string> Names(const std::vector<const TypeInfo*>& types) {
    std::vector<std::string> names;
    for (const TypeInfo* type : types) names.push_back(type->FullName());
    return names;
}

TEST_F(TypeRegistryTest, ListsTypesInRegistrationOrder) {
    EXPECT_EQ(Names(TypeRegistry::All()),
              (std::vector<std::string>{"Vorbex.Tools.INamed", "Vorbex.Services.Monetization.Ads.Provider.IAdsProvider",
                                        "Vorbex.Tools.ITracked", "Vorbex.Services.ProviderBase",
                                        "Vorbex.Services.RealProvider", "Vorbex.Services.SimulatedProvider",
                                        "Unrelated"}));
    EXPECT_EQ(TypeRegistry::All()[4]->Index(), 4u);
}

TEST_F(TypeRegistryTest, FindsByNameByCppTypeAndByRuntimeType) {
    const TypeInfo& real = Named("Vorbex.Services.RealProvider");
    EXPECT_EQ(TypeRegistry::Find<RealProvider>(), &real);
    EXPECT_EQ(real.Name(), "RealProvider");
    EXPECT_EQ(Named("Unrelated").Name(), "Unrelated");

    RealProvider object;
    const IProvider& seenAsInterface = object;
    EXPECT_EQ(TypeRegistry::FindOf(seenAsInterface), &real);

    struct NotRegistered : SimulatedProvider {};
    NotRegistered other;
    EXPECT_EQ(TypeRegistry::FindOf(static_cast<const IProvider&>(other)), nullptr);
    EXPECT_EQ(TypeRegistry::Find("Vorbex.Services.Missing"), nullptr);
    EXPECT_EQ(TypeRegistry::Find<NeedsArgument>(), nullptr);
}

TEST_F(TypeRegistryTest, AssignabilityFollowsBasesAndInterfaceChains) {
    struct Case {
        const char* type;
        const char* target;
        bool assignable;
    };
    const Case cases[] = {
        {"Vorbex.Services.RealProvider", "Vorbex.Services.RealProvider", true},
        {"Vorbex.Services.RealProvider", "Vorbex.Services.ProviderBase", true},
        {"Vorbex.Services.RealProvider", "Vorbex.Services.Monetization.Ads.Provider.IAdsProvider", true},
        {"Vorbex.Services.RealProvider", "Vorbex.Tools.INamed", true}, // base -> interface -> interface
        {"Vorbex.Services.RealProvider", "Vorbex.Tools.ITracked", true},
        {"Vorbex.Services.SimulatedProvider", "Vorbex.Tools.ITracked", false},
        {"Vorbex.Services.ProviderBase", "Vorbex.Services.RealProvider", false},
        {"Vorbex.Tools.INamed", "Vorbex.Services.Monetization.Ads.Provider.IAdsProvider", false},
        {"Unrelated", "Vorbex.Tools.INamed", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Named(c.type).IsAssignableTo(Named(c.target)), c.assignable) << c.type << " -> " << c.target;
    }
}

TEST_F(TypeRegistryTest, ConcreteImplementationsOfAnInterfaceCanBeListed) {
    std::vector<std::string> concrete;
    for (const TypeInfo* type : TypeRegistry::AssignableTo<IProvider>()) {
        if (!type->IsAbstract()) concrete.push_back(type->FullName());
    }
    EXPECT_EQ(concrete,
              (std::vector<std::string>{"Vorbex.Services.RealProvider", "Vorbex.Services.SimulatedProvider"}));
    EXPECT_TRUE(Named("Vorbex.Tools.INamed").IsAbstract());
    EXPECT_TRUE(Named("Vorbex.Services.ProviderBase").IsAbstract());
}

TEST_F(TypeRegistryTest, FactoriesCreateInstancesSeenThroughAnyRegisteredAncestor) {
    const TypeInfo& real = Named("Vorbex.Services.RealProvider");
    auto provider = TypeRegistry::Create<IProvider>(real);
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(provider->Id(), 42);
    EXPECT_EQ(provider->Name(), "base");
    auto named = TypeRegistry::Create<INamed>(real);
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->Name(), "base");
    auto tracked = TypeRegistry::Create<ITracked>(real); // a second base: the pointer must be adjusted
    ASSERT_NE(tracked, nullptr);
    EXPECT_EQ(tracked->tracked, 7);

    EXPECT_EQ(TypeRegistry::Create<ITracked>(Named("Vorbex.Services.SimulatedProvider")), nullptr);
    EXPECT_EQ(TypeRegistry::Create<IProvider>(Named("Vorbex.Services.ProviderBase")), nullptr); // abstract
    EXPECT_FALSE(Named("Vorbex.Tools.INamed").CanCreate());
}

TEST_F(TypeRegistryTest, CastToReachesTheAncestorPartOfALiveObject) {
    RealProvider object;
    const TypeInfo& real = *TypeRegistry::FindOf(static_cast<const INamed&>(object));
    EXPECT_EQ(real.CastTo(&object, Named("Vorbex.Tools.ITracked")), static_cast<ITracked*>(&object));
    EXPECT_EQ(real.CastTo(&object, Named("Vorbex.Tools.INamed")), static_cast<INamed*>(&object));
    EXPECT_EQ(real.CastTo(&object, Named("Unrelated")), nullptr);
}

TEST_F(TypeRegistryTest, ACustomFactoryReplacesTheDefault) {
    auto& info = TypeRegistry::Register<NeedsArgument>("Vorbex.NeedsArgument").Info();
    EXPECT_FALSE(info.CanCreate());
    TypeRegistry::ResetForTests();
    TypeRegistry::Register<NeedsArgument>("Vorbex.NeedsArgument").Factory([] {
        return std::make_shared<NeedsArgument>(5);
    });
    auto created = TypeRegistry::Create<NeedsArgument>(*TypeRegistry::Find<NeedsArgument>());
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->value, 5);
}

TEST_F(TypeRegistryTest, MistakesInRegistrationAreRefused) {
    EXPECT_THROW(TypeRegistry::Register<NeedsArgument>("Unrelated"), TypeRegistryError);
    EXPECT_THROW(TypeRegistry::Register<Unrelated>("Vorbex.Other"), TypeRegistryError);
    EXPECT_THROW(TypeRegistry::Register<NeedsArgument>(""), TypeRegistryError);
    struct Orphan : ProviderBase {
        int Id() const override { return 1; }
    };
    struct LateBase : Unrelated {};
    struct Child : LateBase {};
    EXPECT_THROW(TypeRegistry::Register<Child>("Vorbex.Child").Base<LateBase>(), TypeRegistryError);
    EXPECT_THROW(TypeRegistry::Register<Orphan>("Vorbex.Orphan").Base<ProviderBase>().Base<ProviderBase>(),
                 TypeRegistryError);
}

TEST_F(TypeRegistryTest, MembersGiveTypeErasedAccessToAnInstance) {
    Engine::MemberInfo payload;
    payload.name = "payload";
    payload.typeName = "System.Int32";
    payload.get = [](void* instance) { return std::any(static_cast<ProviderBase*>(instance)->payload); };
    payload.set = [](void* instance, const std::any& value) {
        static_cast<ProviderBase*>(instance)->payload = std::any_cast<int>(value);
    };
    // Members are declared where the type is registered: start again with a hierarchy that has one.
    TypeRegistry::ResetForTests();
    TypeRegistry::Register<INamed>("INamed").AsInterface();
    TypeRegistry::Register<IProvider>("IProvider").AsInterface().Interface<INamed>();
    TypeRegistry::Register<ITracked>("ITracked").AsInterface();
    const TypeInfo& base =
        TypeRegistry::Register<ProviderBase>("ProviderBase").Interface<IProvider>().Member(payload).Info();
    const TypeInfo& real =
        TypeRegistry::Register<RealProvider>("RealProvider").Base<ProviderBase>().Interface<ITracked>().Info();

    RealProvider object;
    ASSERT_EQ(base.Members().size(), 1u);
    const Engine::MemberInfo& member = base.Members()[0];
    void* part = real.CastTo(&object, base);
    member.set(part, std::any(12));
    EXPECT_EQ(object.payload, 12);
    EXPECT_EQ(std::any_cast<int>(member.get(part)), 12);
}

} // namespace
