/*
 * Registers a small class hierarchy and checks what the registry can then tell and do with it:
 * look types up, decide assignability, create instances, cast type-erased pointers and reach
 * members. The registry is static state shared by all tests, so the fixture clears it before and
 * after each one and registers the same seven types in between. Parents are registered before the
 * types that name them, since an unregistered base is refused. Tests that need other declarations
 * for a type reset the registry and register again, because a C++ type can't be registered twice.
 */
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Behaviour.h"

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Engine::TypeInfo;
using Engine::TypeRegistry;
using Engine::TypeRegistryError;

// A small hierarchy with interfaces extending interfaces and several bases, so the casts move the pointer.
struct INamed {
    // The virtual destructor makes the hierarchy polymorphic, which is what lets a lookup through
    // an interface reference find the type of the whole object.
    virtual ~INamed() = default;
    virtual std::string Name() const = 0;
};
struct IProvider : INamed {
    virtual int Id() const = 0;
};
// Has its own data and virtual table, so as the second base of RealProvider it lies at another
// address than the ProviderBase part. A cast that forgot to move the pointer would show up here.
struct ITracked {
    virtual ~ITracked() = default;
    int tracked = 7;
};
// Leaves Id unimplemented, so it can't be instantiated. It stands between the interfaces and the
// concrete types, which makes INamed reachable from them only through several steps.
struct ProviderBase : IProvider {
    std::string Name() const override { return "base"; }
    int payload = 1;
};
struct RealProvider : ProviderBase, ITracked {
    int Id() const override { return 42; }
};
// Differs from RealProvider in lacking ITracked, which makes it the negative case for
// assignability and creation through that interface.
struct SimulatedProvider : ProviderBase {
    int Id() const override { return 0; }
};
struct Unrelated {
    virtual ~Unrelated() = default;
};
// Has no default constructor, so the registry can't make one without a factory. The fixture leaves
// it out, and several tests use it as the unregistered type.
struct NeedsArgument {
    explicit NeedsArgument(int v) : value(v) {}
    int value;
};

class TypeRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears whatever an earlier test in the same process may have registered, as a name or
        // type that is already taken would make the calls below throw.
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

    // The name must be registered. ASSERT_NE can't be used in a function that returns a value, so
    // the expectation just adds the name to the failure output.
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
    // The index is the zero-based position in the list, so the fifth registration has index 4.
    EXPECT_EQ(TypeRegistry::All()[4]->Index(), 4u);
}

TEST_F(TypeRegistryTest, FindsByNameByCppTypeAndByRuntimeType) {
    const TypeInfo& real = Named("Vorbex.Services.RealProvider");
    // Compares addresses, not contents: lookup by name, by C++ type and by runtime type must all
    // lead to the same TypeInfo.
    EXPECT_EQ(TypeRegistry::Find<RealProvider>(), &real);
    // The short name is what follows the last dot. A name without a dot, such as "Unrelated", is
    // its own short name.
    EXPECT_EQ(real.Name(), "RealProvider");
    EXPECT_EQ(Named("Unrelated").Name(), "Unrelated");

    RealProvider object;
    const IProvider& seenAsInterface = object;
    EXPECT_EQ(TypeRegistry::FindOf(seenAsInterface), &real);

    // Derives from a registered type without being registered. The runtime lookup must answer null
    // here rather than fall back to the nearest registered base.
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
    // Covers a type with itself, its direct base, inherited interfaces and a second base. The
    // false rows check that the relation doesn't run downwards, from a base to a derived type, or
    // sideways.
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
    // The result also holds abstract types that fit, such as ProviderBase, so a caller looking for
    // something to instantiate has to filter them out. What remains keeps the order of
    // registration.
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
    // The instance comes back already converted to the requested ancestor, so virtual calls work
    // on it directly: Id is answered by RealProvider and Name by ProviderBase.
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

    // Creation answers null instead of throwing, both when the type doesn't have the requested
    // ancestor and when it is abstract.
    EXPECT_EQ(TypeRegistry::Create<ITracked>(Named("Vorbex.Services.SimulatedProvider")), nullptr);
    EXPECT_EQ(TypeRegistry::Create<IProvider>(Named("Vorbex.Services.ProviderBase")), nullptr); // abstract
    EXPECT_FALSE(Named("Vorbex.Tools.INamed").CanCreate());
}

TEST_F(TypeRegistryTest, CastToReachesTheAncestorPartOfALiveObject) {
    RealProvider object;
    const TypeInfo& real = *TypeRegistry::FindOf(static_cast<const INamed&>(object));
    // CastTo takes an untyped pointer to an object of exactly the type it is called on. The
    // compiler's own static_cast supplies the expected address, which for ITracked differs from
    // that of the object.
    EXPECT_EQ(real.CastTo(&object, Named("Vorbex.Tools.ITracked")), static_cast<ITracked*>(&object));
    EXPECT_EQ(real.CastTo(&object, Named("Vorbex.Tools.INamed")), static_cast<INamed*>(&object));
    // With no path to the target the result is null, so the original pointer is never handed back
    // under a wrong type.
    EXPECT_EQ(real.CastTo(&object, Named("Unrelated")), nullptr);
}

TEST_F(TypeRegistryTest, ACustomFactoryReplacesTheDefault) {
    auto& info = TypeRegistry::Register<NeedsArgument>("Vorbex.NeedsArgument").Info();
    // Registration itself succeeds without a default constructor; the type is known but can't be
    // created. The reset that follows is needed to register it again with a factory.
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
    // The name is already used by another type. The next line is the reverse: a new name for a C++
    // type that is already registered.
    EXPECT_THROW(TypeRegistry::Register<NeedsArgument>("Unrelated"), TypeRegistryError);
    EXPECT_THROW(TypeRegistry::Register<Unrelated>("Vorbex.Other"), TypeRegistryError);
    EXPECT_THROW(TypeRegistry::Register<NeedsArgument>(""), TypeRegistryError);
    struct Orphan : ProviderBase {
        int Id() const override { return 1; }
    };
    struct LateBase : Unrelated {};
    struct Child : LateBase {};
    // LateBase was never registered, so there is nothing to link Child to.
    EXPECT_THROW(TypeRegistry::Register<Child>("Vorbex.Child").Base<LateBase>(), TypeRegistryError);
    // ProviderBase is registered and the first Base call is valid. The second one throws, as a
    // type has a single base and further parents are added as interfaces.
    EXPECT_THROW(TypeRegistry::Register<Orphan>("Vorbex.Orphan").Base<ProviderBase>().Base<ProviderBase>(),
                 TypeRegistryError);
}

TEST_F(TypeRegistryTest, MembersGiveTypeErasedAccessToAnInstance) {
    Engine::MemberInfo payload;
    payload.name = "payload";
    payload.typeName = "System.Int32";
    // The accessors cast straight from void*, which moves nothing, so the pointer must already
    // address the ProviderBase part. The setter also demands an int in the std::any and throws
    // std::bad_any_cast otherwise.
    payload.get = [](void* instance) { return std::any(static_cast<ProviderBase*>(instance)->payload); };
    payload.set = [](void* instance, const std::any& value) {
        static_cast<ProviderBase*>(instance)->payload = std::any_cast<int>(value);
    };
    // Members are declared where the type is registered: start again with a hierarchy that has one.
    TypeRegistry::ResetForTests();
    TypeRegistry::Register<INamed>("INamed").AsInterface();
    TypeRegistry::Register<IProvider>("IProvider").AsInterface().Interface<INamed>();
    TypeRegistry::Register<ITracked>("ITracked").AsInterface();
    // This reference is used after RealProvider is registered below, so the test relies on a
    // TypeInfo keeping its address while the registry grows.
    const TypeInfo& base =
        TypeRegistry::Register<ProviderBase>("ProviderBase").Interface<IProvider>().Member(payload).Info();
    const TypeInfo& real =
        TypeRegistry::Register<RealProvider>("RealProvider").Base<ProviderBase>().Interface<ITracked>().Info();

    RealProvider object;
    ASSERT_EQ(base.Members().size(), 1u);
    const Engine::MemberInfo& member = base.Members()[0];
    // Moves from the whole object to the part that declares the member, as the accessors require.
    // Writing 12 through it must change the real field and read back the same.
    void* part = real.CastTo(&object, base);
    member.set(part, std::any(12));
    EXPECT_EQ(object.payload, 12);
    EXPECT_EQ(std::any_cast<int>(member.get(part)), 12);
}

TEST_F(TypeRegistryTest, BuiltInAndConstructedTypesAreKnownButNotListed) {
    struct Case {
        const TypeInfo* type;
        const char* fullName;
    };
    // Standard types go by their .NET names. An optional string is still System.String, because a
    // reference type can be null anyway, while an optional double becomes a Nullable. A shared_ptr
    // stands for the type it points to.
    const Case cases[] = {
        {TypeRegistry::Find<std::int32_t>(), "System.Int32"},   {TypeRegistry::Find<std::uint32_t>(), "System.UInt32"},
        {TypeRegistry::Find<std::int64_t>(), "System.Int64"},   {TypeRegistry::Find<float>(), "System.Single"},
        {TypeRegistry::Find<double>(), "System.Double"},        {TypeRegistry::Find<bool>(), "System.Boolean"},
        {TypeRegistry::Find<std::string>(), "System.String"},   {TypeRegistry::Find(typeid(void)), "System.Void"},
        {TypeRegistry::TypeOf<std::optional<std::string>>(), "System.String"},
        {TypeRegistry::TypeOf<std::vector<std::int32_t>>(), "System.Collections.Generic.List[System.Int32]"},
        {TypeRegistry::TypeOf<std::optional<double>>(), "System.Nullable[System.Double]"},
        {TypeRegistry::TypeOf<std::shared_ptr<RealProvider>>(), "Vorbex.Services.RealProvider"},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.type, nullptr) << c.fullName;
        EXPECT_EQ(c.type->FullName(), c.fullName);
        // Once TypeOf has built a list or nullable type, it can be found by its full name too. The
        // lookups after the loop depend on that.
        EXPECT_EQ(TypeRegistry::Find(c.fullName), c.type);
    }
    const TypeInfo& list = *TypeRegistry::Find("System.Collections.Generic.List[System.Int32]");
    EXPECT_TRUE(list.IsList());
    EXPECT_EQ(list.GenericArgument(), TypeRegistry::Find<std::int32_t>());
    EXPECT_TRUE(TypeRegistry::Find("System.Nullable[System.Double]")->IsOptional());
    EXPECT_EQ(TypeRegistry::All().size(), 7u); // what the fixture registered, nothing more
    EXPECT_EQ(TypeRegistry::NameOf<NeedsArgument>(), "");
    // A list type needs a known element type, and NeedsArgument isn't registered here.
    EXPECT_THROW(TypeRegistry::ListOf<NeedsArgument>(), TypeRegistryError);

    // Still there after a reset.
    TypeRegistry::ResetForTests();
    // The built-in types outlast a reset, but constructed ones such as the list are dropped and no
    // longer found by name.
    EXPECT_NE(TypeRegistry::Find("System.String"), nullptr);
    EXPECT_EQ(TypeRegistry::Find("System.Collections.Generic.List[System.Int32]"), nullptr);
}

// The 16-bit underlying type checks that enumeration values are read through their real type and
// not assumed to be int.
enum class Shade : std::int16_t { Pale = 2, Deep = 9 };
struct Lamp : Engine::Behaviour {};

TEST_F(TypeRegistryTest, EnumerationsAndEngineObjectsAreKnownAsSuch) {
    const TypeInfo& shade = TypeRegistry::Register<Shade>("Vorbex.Shade").Info();
    // No base is declared for Lamp, so its being an engine object must come from the C++
    // inheritance from Behaviour.
    const TypeInfo& lamp = TypeRegistry::Register<Lamp>("Vorbex.Lamp").Info();
    EXPECT_TRUE(shade.IsEnum());
    EXPECT_FALSE(shade.IsEngineObject());
    EXPECT_EQ(shade.EnumValue(std::any(Shade::Deep)), 9);
    // The std::any has to hold the enumeration itself. A plain int 9 is refused although it equals
    // Shade::Deep.
    EXPECT_THROW(shade.EnumValue(std::any(9)), std::bad_any_cast);
    EXPECT_TRUE(lamp.IsEngineObject());
    EXPECT_FALSE(lamp.IsEnum());
    EXPECT_FALSE(Named("Vorbex.Services.RealProvider").IsEngineObject());
}

// Members on two levels: public and private, instance and static, fields, properties and methods.
struct Box {
    virtual ~Box() = default;
    std::int32_t width = 1;
    std::int32_t seal_ = 2;
    static inline std::int32_t boxes = 0;
};
struct Crate : Box {
    std::optional<std::int32_t> slots;
    std::int32_t lock_ = 3;
};

TEST_F(TypeRegistryTest, BindingFlagsSelectMembersAndNeverABasesPrivateOnesThroughADerivedType) {
    TypeRegistry::Register<Box>("Vorbex.Box")
        .Field("width", &Box::width)
        .Field("seal", &Box::seal_, false)
        .StaticField("boxes", &Box::boxes)
        .Property("Area", [](Box& b) { return b.width * b.width; }, [](Box& b, std::int32_t area) { b.width = area; })
        .Method("Open", [](Box&) {})
        .StaticMethod("Count", [] { return Box::boxes; }, false);
    const TypeInfo& crate = TypeRegistry::Register<Crate>("Vorbex.Crate")
                                .Base<Box>()
                                .Field("slots", &Crate::slots)
                                .Field("lock", &Crate::lock_, false)
                                .Info();
    const auto names = [&](Engine::MemberKind kind, Engine::BindingFlags flags) {
        std::vector<std::string> found;
        for (const auto* member : crate.SelectMembers(kind, flags)) found.push_back(member->name);
        return found;
    };
    using Engine::BindingFlags;
    using Engine::MemberKind;
    const auto instance = BindingFlags::Instance;
    // The type's own members come first, then inherited ones. Its private lock is included, but
    // the private seal of Box is not, even though NonPublic was asked for.
    EXPECT_EQ(names(MemberKind::Field, BindingFlags::Public | BindingFlags::NonPublic | instance),
              (std::vector<std::string>{"slots", "lock", "width"}));
    // DeclaredOnly removes the inherited width, and without NonPublic the private lock goes as
    // well.
    EXPECT_EQ(names(MemberKind::Field, BindingFlags::Public | instance | BindingFlags::DeclaredOnly),
              (std::vector<std::string>{"slots"}));
    EXPECT_EQ(names(MemberKind::Field, BindingFlags::Public | BindingFlags::Static),
              (std::vector<std::string>{"boxes"}));
    // A selection needs a flag from both pairs, Public or NonPublic and Instance or Static. With
    // one half missing nothing matches.
    EXPECT_EQ(names(MemberKind::Field, BindingFlags::Public), (std::vector<std::string>{})); // no instance/static
    EXPECT_EQ(crate.FindMember(MemberKind::Field, "seal", BindingFlags::NonPublic | instance), nullptr);
    // The private member is still reachable by asking the type that declares it.
    EXPECT_NE(crate.BaseType()->FindMember(MemberKind::Field, "seal", BindingFlags::NonPublic | instance), nullptr);

    // The members carry their declaring type and their type's name, and reach the right part of the object.
    Crate object;
    const auto* area = crate.FindMember(MemberKind::Property, "Area", BindingFlags::Public | instance);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->declaringType, crate.BaseType());
    EXPECT_EQ(area->typeName, "System.Int32");
    // The member was found through Crate but declared in Box, so the object is cast to the
    // declaring type first. The setter stores its argument as the width, hence 6.
    area->set(crate.CastTo(&object, *area->declaringType), std::any(std::int32_t{6}));
    EXPECT_EQ(object.width, 6);
    const auto* slots = crate.FindMember(MemberKind::Field, "slots", BindingFlags::Public | instance);
    EXPECT_EQ(slots->typeName, "System.Nullable[System.Int32]");
    // An empty optional is read as an empty std::any. Writing takes the bare number rather than an
    // optional, and a string is refused even if it looks like a number.
    EXPECT_FALSE(slots->get(&object).has_value());
    slots->set(&object, std::any(std::int32_t{4}));
    EXPECT_EQ(object.slots, 4);
    EXPECT_THROW(slots->set(&object, std::any(std::string("4"))), std::bad_any_cast);
    const auto* open = crate.FindMember(MemberKind::Method, "Open", BindingFlags::Public | instance);
    EXPECT_EQ(open->typeName, "System.Void");
    // A method that returns void yields an empty std::any.
    EXPECT_FALSE(open->invoke(&object).has_value());
    Box::boxes = 5;
    const auto* count =
        crate.BaseType()->FindMember(MemberKind::Method, "Count", BindingFlags::NonPublic | BindingFlags::Static);
    ASSERT_NE(count, nullptr);
    // A static method has no object to work on, so null is passed as the instance. The 5 assigned
    // above shows that the call reads the current value.
    EXPECT_EQ(std::any_cast<std::int32_t>(count->invoke(nullptr)), 5);
}

} // namespace
