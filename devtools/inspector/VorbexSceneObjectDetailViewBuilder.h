#pragma once

#include "engine/registry/BindingFlags.h"
#include "engine/registry/TypeInfo.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "platform/console/ObjectDetailView.h"

#include <string>

// The inspected object's components, class by class: every field and property with its value, inputs for the
// public fields of plain types, and a button per parameterless method that calls it and logs what it returned.
// What an edit or a call throws goes to the log as an error, where the console shows it.
class VorbexSceneObjectDetailViewBuilder : public Platform::Console::ObjectDetailView {
public:
    VorbexSceneObjectDetailViewBuilder();

    // Short name: "Int32", "Void", "List<String>".
    static std::string GetTypeName(const Engine::TypeInfo* t);

    bool alreadyInit = false;

protected:
    void AnalyzeSceneObject() override;
    void RebuildView() override;

    void DisplayMethods(Platform::Console::ConsoleNode& parent, const Engine::Ref<Engine::Component>& o,
                        const Engine::TypeInfo* t);
    void DisplayMethods(Platform::Console::ConsoleNode& parent, const Engine::Ref<Engine::Component>& o,
                        const Engine::TypeInfo* t, const std::string& prefix, Engine::BindingFlags flags);

private:
    void DisplayMember(Platform::Console::ConsoleNode& parent, const Engine::Ref<Engine::Component>& component,
                       const Member& member);
};
