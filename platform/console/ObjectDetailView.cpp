/*
 * Supplies the shared part of an object view: it stores the object and the base class flag, calls
 * the derived class's hooks in order and then redraws. ListMembers reads one class level's values
 * through the type registry for those hooks.
 */
#include "platform/console/ObjectDetailView.h"

#include "engine/log/Log.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Behaviour.h"

#include <exception>
#include <typeindex>

namespace Platform::Console {

void ObjectDetailView::SetSceneObject(Engine::Ref<Engine::GameObject> sceneObject) {
    sceneObject_ = std::move(sceneObject);
    SetTitle(sceneObject_ != nullptr ? sceneObject_->Name() : std::string());
    AnalyzeSceneObject();
    RebuildView();
    Redraw();
}

bool ObjectDetailView::IsStopClass(const Engine::TypeInfo& type) {
    const std::type_index cpp = type.CppType();
    // Compares exact types, so a class derived from either base is not a stop.
    return cpp == typeid(Engine::Behaviour) || cpp == typeid(Engine::Component);
}

void ObjectDetailView::OnShowBaseClassesToggled(bool show) {
    showBaseClasses_ = show;
    // Only the nodes are rebuilt; the component entries from the last analysis are kept.
    RebuildView();
    Redraw();
}

ObjectDetailView::ClassLevel ObjectDetailView::ListMembers(const Engine::TypeInfo& type,
                                                           Engine::Component& component) const {
    using Engine::BindingFlags;
    constexpr BindingFlags declared =
        BindingFlags::DeclaredOnly | BindingFlags::Public | BindingFlags::NonPublic | BindingFlags::Instance;
    ClassLevel level{std::string(type.Name()), &type, {}};
    const Engine::TypeInfo* runtime = Engine::TypeRegistry::FindOf(component);
    // The dynamic_cast yields the address of the complete object, which the runtime type's CastTo
    // turns into that of its `type` part; the two can differ under multiple inheritance. Without a
    // result the level keeps its name and has no members.
    void* instance = runtime ? runtime->CastTo(dynamic_cast<void*>(&component), type) : nullptr;
    if (!instance) return level;
    for (const auto kind : {Engine::MemberKind::Field, Engine::MemberKind::Property}) {
        for (const Engine::MemberInfo* member : type.SelectMembers(kind, declared)) {
            if (!member->get) continue;
            // The try surrounds a single member, so a getter or formatter that throws costs that
            // member alone.
            try {
                const std::any value = member->get(instance);
                level.members.push_back({member->name, Engine::TypeRegistry::Find(member->typeName), member->typeName,
                                         formatter_ ? formatter_(value).value_or(member->typeName) : std::string()});
            } catch (const std::exception& error) {
                Engine::Log::Error(error.what());
            }
        }
    }
    return level;
}

} // namespace Platform::Console
