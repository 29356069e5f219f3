#include "platform/android/JavaObject.h"

#include "platform/android/JavaBridge.h"

namespace Platform::Android {

// Shared by the copies of a handle, whose equality compares the address of this block, not its
// contents.
struct JavaObject::Instance {
    std::string className;
    std::uint64_t id = 0;
    std::shared_ptr<JavaStandIn> standIn;
};

namespace {
// Incremented before use, so the first object gets 1 and 0 stays free for records without an
// object.
std::uint64_t lastId = 0;
} // namespace

// Feeds the message of a failed As, which matches the exact type without widening: asking for an
// int when the method gave a long ends in "... returned long".
std::string JavaTypeName(const JavaValue& value) {
    struct Namer {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool) const { return "boolean"; }
        std::string operator()(std::int32_t) const { return "int"; }
        std::string operator()(std::int64_t) const { return "long"; }
        std::string operator()(float) const { return "float"; }
        std::string operator()(double) const { return "double"; }
        std::string operator()(const std::string&) const { return "java.lang.String"; }
        std::string operator()(const std::vector<std::int64_t>&) const { return "long[]"; }
        std::string operator()(const JavaObject& object) const { return object.ClassName(); }
    };
    return std::visit(Namer{}, value.value);
}

std::shared_ptr<JavaObject::Instance> JavaObject::Make(std::string className, std::vector<JavaValue> arguments) {
    const JavaClassStandIn& standInClass = JavaBridge::FindClass(className);
    if (!standInClass.construct) {
        throw JavaException("java.lang.NoSuchMethodError: no public constructor of " + className);
    }
    auto instance = std::make_shared<Instance>();
    // The parameter is moved from here on, so the lines below read the name from the instance.
    instance->className = std::move(className);
    instance->id = ++lastId;
    // Recorded before it is built: a constructor that throws was still asked for.
    JavaBridge::Note({JavaBridge::Record::Kind::Object, instance->className, instance->id, {}, arguments});
    instance->standIn = standInClass.construct(arguments);
    if (!instance->standIn) throw JavaException("java.lang.InstantiationException: " + instance->className);
    return instance;
}

JavaObject JavaObject::Adopt(std::string className, std::shared_ptr<JavaStandIn> standIn) {
    auto instance = std::make_shared<Instance>();
    instance->className = std::move(className);
    instance->id = ++lastId;
    instance->standIn = std::move(standIn);
    return JavaObject(std::move(instance));
}

const std::string& JavaObject::ClassName() const { return instance_->className; }

std::uint64_t JavaObject::Id() const { return instance_->id; }

JavaValue JavaObject::Invoke(std::string_view method, std::vector<JavaValue> arguments, bool isStatic) const {
    using Kind = JavaBridge::Record::Kind;
    JavaBridge::Note({isStatic ? Kind::StaticCall : Kind::Call, instance_->className, instance_->id,
                      std::string(method), arguments});
    if (auto failure = JavaBridge::TakeFailure(instance_->className, method)) throw JavaException(*failure);
    if (isStatic) return instance_->standIn->CallStatic(std::string(method), arguments);
    return instance_->standIn->Call(std::string(method), arguments);
}

JavaValue JavaObject::CallStaticWithArguments(std::string_view method, std::vector<JavaValue> arguments) const {
    return Invoke(method, std::move(arguments), true);
}

JavaValue JavaStandIn::CallStatic(const std::string& method, const std::vector<JavaValue>&) {
    throw JavaException("java.lang.NoSuchMethodError: static " + method);
}

} // namespace Platform::Android
