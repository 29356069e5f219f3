#pragma once

#include "engine/registry/TypeInfo.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "platform/console/ConsoleTreeView.h"

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Console {

// The console's view of one scene object: its components with their class levels, and whether the classes below
// the most derived one are shown. What it shows is up to the derived view (AnalyzeSceneObject, RebuildView); the
// console lists one class level's members for it.
class ObjectDetailView : public ConsoleTreeView {
public:
    struct Member {
        std::string name;
        // Null when the registry does not know the member's type.
        const Engine::TypeInfo* type = nullptr;
        std::string typeName;
        std::string value;
    };
    struct ClassLevel {
        std::string className;
        const Engine::TypeInfo* type = nullptr;
        std::vector<Member> members;
    };
    struct ComponentEntry {
        std::string className;
        Engine::Ref<Engine::Component> component;
        // From the component's own class towards its bases.
        std::vector<ClassLevel> levels;
    };
    // A member value's text; nothing for a value of a type it cannot show (the member's type name is shown then).
    using ValueFormatter = std::function<std::optional<std::string>(const std::any& value)>;

    // The name of a component entry whose class the registry does not know.
    static constexpr const char* kUnregisteredClassName = "<unregistered>";

    explicit ObjectDetailView(ValueFormatter formatter) : formatter_(std::move(formatter)) {}

    // Titles the view with the object's name, then AnalyzeSceneObject and RebuildView.
    void SetSceneObject(Engine::Ref<Engine::GameObject> sceneObject);
    const Engine::Ref<Engine::GameObject>& SceneObject() const { return sceneObject_; }
    bool ShowBaseClasses() const { return showBaseClasses_; }
    const std::vector<ComponentEntry>& ComponentEntries() const { return componentEntries_; }

    // The engine's component base classes, at which a walk from a component's class towards its bases stops: the
    // behaviour base (the engine has one for scene behaviours and behaviours alike) and the component base. The
    // engine has no base class of its interface widgets.
    static bool IsStopClass(const Engine::TypeInfo& type);

protected:
    virtual void AnalyzeSceneObject() = 0;
    virtual void RebuildView() = 0;

    void SetShowBaseClasses(bool show) { showBaseClasses_ = show; }
    // What the "show base classes" checkbox does: sets the flag and rebuilds the view.
    void OnShowBaseClassesToggled(bool show);
    std::vector<ComponentEntry>& MutableComponentEntries() { return componentEntries_; }

    // The fields, then the properties, that `type` itself declares, public and non-public, instance only, with
    // their values on `component`. A member whose value cannot be read is logged as an error and left out.
    ClassLevel ListMembers(const Engine::TypeInfo& type, Engine::Component& component) const;

private:
    ValueFormatter formatter_;
    Engine::Ref<Engine::GameObject> sceneObject_;
    bool showBaseClasses_ = true;
    std::vector<ComponentEntry> componentEntries_;
};

} // namespace Platform::Console
