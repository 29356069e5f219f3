/*
 * Builds the console's view of a scene object from registry data. AnalyzeSceneObject records the
 * components with their class levels, and RebuildView turns those entries into categories, inputs
 * and buttons. Edits go back through IntrospectionExtensions by member name, while method buttons
 * call the registry's invoke function directly. The callbacks hold their own component handle and
 * do not depend on the entries, which the next analysis clears.
 */
#include "devtools/inspector/VorbexSceneObjectDetailViewBuilder.h"

#include "devtools/inspector/IntrospectionExtensions.h"
#include "devtools/inspector/ValueCast.h"
#include "engine/log/Log.h"
#include "engine/registry/TypeRegistry.h"
#include "foundation/extensions/ListExtension.h"
#include "foundation/log/LogText.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

using Engine::BindingFlags;
using Engine::MemberInfo;
using Engine::MemberKind;
using Engine::TypeInfo;
using Engine::TypeRegistry;
using Platform::Console::ConsoleNode;
using Vorbex::Services::UI::Orlacon::LogText;

namespace {

// Rich-text tags: hex 66 is 102 of 255, so text is drawn at 40% opacity until kOpaque sets it back
// to full.
constexpr const char* kDimmed = "<alpha=#66>";
constexpr const char* kOpaque = "<alpha=#FF>";

template <class T>
bool Is(const TypeInfo* type) {
    // The null test comes first because Find gives null for an unregistered T, and two nulls would
    // otherwise compare as a match.
    return type && type == TypeRegistry::Find<T>();
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text. Replacing "\n" with "\n\t" would otherwise find
    // the same line break again and never end. `from` must not be empty, since an empty pattern
    // matches at any position.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Call it from inside a catch block only; elsewhere current_exception() is null.
void LogCurrentError() { Engine::Log::Error(LogText::Of(std::current_exception())); }

// A list of plain elements rendered as the list extension renders it; nothing for other element types.
template <class E, class... Rest>
std::optional<std::string> ListText(const std::any& value) {
    if (const auto* list = std::any_cast<std::vector<E>>(&value)) {
        return Vorbex::Tools::Extensions::ListExtension::GetString(*list);
    }
    if constexpr (sizeof...(Rest) > 0) {
        return ListText<Rest...>(value);
    } else {
        return std::nullopt;
    }
}

// What a call returned, as text; a method that returned nothing shows "null".
std::string ResultText(const std::any& result, const TypeInfo* type) {
    // Tested here because ValueText would turn an empty value into empty text, not "null".
    if (!result.has_value()) return "null";
    if (IntrospectionExtensions::IsList(type)) {
        if (auto text = ListText<std::string, std::int32_t, std::uint32_t, std::int64_t, float, double, bool>(result)) {
            return *text;
        }
    }
    // Also reached by lists whose element type is not among those above. If the value's own type
    // is unregistered, the declared return type's name stands in, and without one the text is
    // empty.
    return ValueText(result).value_or(type ? type->FullName() : std::string());
}

// What an input of a T field does: parses the text as T and writes it; text that does not read as a T changes
// nothing.
template <class T>
std::function<void(const std::string&)> FieldEditor(const Engine::Ref<Engine::Component>& component,
                                                    const std::string& name) {
    // Both captures are copies, so the editor outlives the Member and the entry it was made from.
    // The component is tested at each edit because it may have gone since the view was built.
    return [component, name](const std::string& text) {
        const std::optional<T> parsed = ParsePlainText<T>(text);
        if (!parsed || component == nullptr) return;
        try {
            IntrospectionExtensions::SetFieldValue<T>(*component, name, *parsed);
        } catch (...) {
            LogCurrentError();
        }
    };
}

} // namespace

VorbexSceneObjectDetailViewBuilder::VorbexSceneObjectDetailViewBuilder() : ObjectDetailView(&ValueText) {}

void VorbexSceneObjectDetailViewBuilder::AnalyzeSceneObject() {
    auto& entries = MutableComponentEntries();
    // Cleared before the null test, so that deselecting an object leaves no components of the
    // previous one behind.
    entries.clear();
    if (SceneObject() == nullptr) return;
    for (const auto& component : SceneObject()->GetAllComponents()) {
        if (component == nullptr) continue;
        const TypeInfo* type = TypeRegistry::FindOf(*component);
        ComponentEntry entry{type ? std::string(type->Name()) : std::string(kUnregisteredClassName), component, {}};
        // Levels run from the runtime class towards its bases, an order RebuildView depends on. A
        // component of an unregistered class has a null type, skips the loop and is still listed,
        // without levels.
        for (const TypeInfo* level = type; level && !IsStopClass(*level); level = level->BaseType()) {
            entry.levels.push_back(ListMembers(*level, *component));
        }
        entries.push_back(std::move(entry));
    }
}

void VorbexSceneObjectDetailViewBuilder::RebuildView() {
    // Base classes are switched off on the first build only; later rebuilds keep what the checkbox
    // was set to.
    if (!alreadyInit) {
        SetShowBaseClasses(false);
        alreadyInit = true;
    }
    ClearView();
    ConsoleNode& settings = AddCategory(nullptr, "Settings");
    AddCheckbox(&settings, "Show base classes", ShowBaseClasses(), [this](bool on) { OnShowBaseClassesToggled(on); });
    for (const ComponentEntry& entry : ComponentEntries()) {
        ConsoleNode& category = AddCategory(nullptr, entry.className);
        for (const ClassLevel& level : entry.levels) {
            ConsoleNode& variables = AddCategory(&category, level.className + " Variables");
            AddResizableText(&variables, "<size=110%>" + level.className + "<size=85%>\n");
            for (const Member& member : level.members) DisplayMember(variables, entry.component, member);
            ConsoleNode& methods = AddCategory(&category, level.className + " Methods");
            DisplayMethods(methods, entry.component, level.type);
            // The first level is the component's own class, so stopping after it hides the bases.
            if (!ShowBaseClasses()) break;
        }
        CollapseChildren(category);
    }
}

// The registered type picks the control, by exact match. Whatever matches none of the plain types,
// a null type included, becomes read-only text.
void VorbexSceneObjectDetailViewBuilder::DisplayMember(ConsoleNode& parent,
                                                       const Engine::Ref<Engine::Component>& component,
                                                       const Member& member) {
    const TypeInfo* type = member.type;
    const std::string name = member.name;
    if (Is<std::int32_t>(type)) {
        AddNumberInput(&parent, name, member.value, FieldEditor<std::int32_t>(component, name));
    } else if (Is<std::uint32_t>(type)) {
        AddNumberInput(&parent, name, member.value, FieldEditor<std::uint32_t>(component, name));
    } else if (Is<float>(type)) {
        AddNumberInput(&parent, name, member.value, FieldEditor<float>(component, name));
    } else if (Is<double>(type)) {
        AddNumberInput(&parent, name, member.value, FieldEditor<double>(component, name));
    } else if (Is<bool>(type)) {
        // Lowering the text first lets both "True" and "true" tick the box.
        AddCheckbox(&parent, name, Lower(member.value) == "true", [component, name](bool on) {
            if (component == nullptr) return;
            try {
                IntrospectionExtensions::SetFieldValue<bool>(*component, name, on);
            } catch (...) {
                LogCurrentError();
            }
        });
    } else if (Is<std::string>(type)) {
        AddTextInput(&parent, name, member.value, FieldEditor<std::string>(component, name));
    } else {
        AddText(&parent, kDimmed + member.typeName + kOpaque + " " + name + " = " + member.value + "\n\n");
    }
}

void VorbexSceneObjectDetailViewBuilder::DisplayMethods(ConsoleNode& parent, const Engine::Ref<Engine::Component>& o,
                                                        const TypeInfo* t) {
    if (o == nullptr) return;
    const struct {
        const char* category;
        const char* prefix;
        BindingFlags flags;
    } groups[] = {
        {"Public Methods", "public ", BindingFlags::Public | BindingFlags::Instance},
        {"Non-Public Methods", "", BindingFlags::NonPublic | BindingFlags::Instance},
        {"Public Static Methods", "public static ", BindingFlags::Public | BindingFlags::Static},
        {"Non-Public Static Methods", "static ", BindingFlags::NonPublic | BindingFlags::Static},
    };
    for (const auto& group : groups) {
        ConsoleNode& category = AddCategory(&parent, group.category);
        // DeclaredOnly keeps inherited methods out of this level; they appear under the base class
        // that declares them. The four flag pairs do not overlap, so a method lands in one group.
        DisplayMethods(category, o, t, group.prefix, group.flags | BindingFlags::DeclaredOnly);
    }
}

void VorbexSceneObjectDetailViewBuilder::DisplayMethods(ConsoleNode& parent, const Engine::Ref<Engine::Component>& o,
                                                        const TypeInfo* t, const std::string& prefix,
                                                        BindingFlags flags) {
    if (!t) return;
    std::vector<const MemberInfo*> methods = t->SelectMembers(MemberKind::Method, flags);
    // The comparison is by byte, so upper case sorts before lower case; methods with equal names
    // keep the registry's order.
    std::stable_sort(methods.begin(), methods.end(),
                     [](const MemberInfo* a, const MemberInfo* b) { return a->name < b->name; });
    // The prefix serves as more than a label: "public static " and "static " both mark methods
    // that are called without a target object.
    const bool isStatic = Lower(prefix).find("static") != std::string::npos;
    for (const MemberInfo* method : methods) {
        // The registry calls methods without arguments only: one it cannot invoke takes parameters.
        if (!method->invoke) continue;
        const TypeInfo* returnType = TypeRegistry::Find(method->typeName);
        const std::string label = kDimmed + prefix + kOpaque + GetTypeName(returnType) + " " + method->name + "()";
        // `t`, `method` and `returnType` are captured as plain pointers to registry data, which
        // must outlive the button.
        AddButton(&parent, label, [o, t, method, returnType, isStatic](ConsoleNode& button) {
            // The tags are removed from the button's own label, which gives the log lines below
            // plain text.
            button.label = ReplaceAll(ReplaceAll(button.label, kDimmed, ""), kOpaque, "");
            void* target = nullptr;
            if (!isStatic) {
                const TypeInfo* runtime = o != nullptr ? TypeRegistry::FindOf(*o) : nullptr;
                // invoke expects the address of the part of the object that belongs to `t`. With
                // several bases that can differ from the handle's pointer, so the cast starts at
                // the most derived address and the runtime class, then goes to `t`.
                target = runtime ? runtime->CastTo(dynamic_cast<void*>(o.Get()), *t) : nullptr;
                if (!target) {
                    Engine::Log::Warning("Invoking: " + button.label + "\n\tthe component is gone");
                    return;
                }
            }
            std::any result;
            // A throwing method ends here with an error in the log and no result line.
            try {
                result = method->invoke(target);
            } catch (...) {
                LogCurrentError();
                return;
            }
            // A void method logs no result. An unregistered return type is null here, fails this
            // test and goes on to be logged.
            if (Is<void>(returnType)) return;
            const std::string text = ResultText(result, returnType);
            // Further lines of the result are indented under the first: "a\nb" is logged as
            // "a\n\tb".
            Engine::Log::Info("Invoking: " + button.label + "\n\t" + ReplaceAll(text, "\n", "\n\t"));
        });
    }
}

std::string VorbexSceneObjectDetailViewBuilder::GetTypeName(const TypeInfo* t) {
    if (!t) return std::string();
    const std::string& fullName = t->FullName();
    if (IntrospectionExtensions::IsList(t)) {
        // For a list name ending in "[System.String]", inner is "System.String]", the part after
        // its last dot is "String]", and pop_back drops the bracket, giving "List<String>".
        // Without a '[', npos + 1 wraps to 0 and the whole name is used.
        const std::string inner = fullName.substr(fullName.find('[') + 1);
        std::string last = inner.substr(inner.rfind('.') == std::string::npos ? 0 : inner.rfind('.') + 1);
        if (!last.empty()) last.pop_back();
        return "List<" + last + ">";
    }
    // Drops the namespace: "System.Int32" becomes "Int32", and a name without a dot is returned
    // whole.
    const auto dot = fullName.rfind('.');
    return dot == std::string::npos ? fullName : fullName.substr(dot + 1);
}
