/*
 * Keeps a page as a tree of nodes and turns that tree into widgets on request. Derived views add
 * nodes with the Add calls, and Build later walks them recursively, so a node added or changed is
 * not drawn until the next Build. Toggle and input handlers write the player's change into the
 * node before they call the view's callback, which is how that state survives a redraw. Handlers
 * check their node and widgets before use, because either may be gone by then.
 */
#include "platform/console/ConsoleTreeView.h"

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/console/DebugConsole.h"

#include <utility>

namespace Platform::Console {
namespace {

constexpr Engine::Color kTextColors[] = {Engine::Color::White(), Engine::Color(0.8f, 0.9f, 1.0f)};

// Switches the direct children alone, so a nested category that was collapsed keeps its own
// children hidden when the outer one is opened again.
void ShowChildren(Engine::GameObject& object, bool shown) {
    Engine::Transform* transform = object.GetTransform();
    for (std::size_t i = 0; i < transform->ChildCount(); ++i) {
        transform->GetChild(i)->GetGameObject()->SetActive(shown);
    }
}

} // namespace

void ConsoleTreeView::ClearView() {
    nodes_.clear();
    // Restarts the colour cycle, so a view rebuilt with the same texts gets the same colours.
    resizableTexts_ = 0;
}

ConsoleNode& ConsoleTreeView::Add(ConsoleNode* parent, ConsoleNode node) {
    auto& list = parent ? parent->children : nodes_;
    // Each node has its own allocation, so the returned reference, and a parent pointer taken from
    // it, stays valid while the list grows; it ends when the node is dropped, as by ClearView.
    list.push_back(std::make_shared<ConsoleNode>(std::move(node)));
    return *list.back();
}

ConsoleNode& ConsoleTreeView::AddCategory(ConsoleNode* parent, std::string name) {
    ConsoleNode node;
    node.kind = ConsoleNode::Kind::Category;
    node.label = std::move(name);
    return Add(parent, std::move(node));
}

ConsoleNode& ConsoleTreeView::AddText(ConsoleNode* parent, std::string text) {
    ConsoleNode node;
    node.kind = ConsoleNode::Kind::Text;
    node.label = std::move(text);
    return Add(parent, std::move(node));
}

ConsoleNode& ConsoleTreeView::AddResizableText(ConsoleNode* parent, std::string text) {
    ConsoleNode& node = AddText(parent, std::move(text));
    // The counter is used before it advances: with two colours, the first text gets index 0
    // (white), the second index 1 (the bluish one) and the third index 0 again.
    node.color = kTextColors[resizableTexts_++ % std::size(kTextColors)];
    return node;
}

ConsoleNode& ConsoleTreeView::AddCheckbox(ConsoleNode* parent, std::string label, bool isOn,
                                          std::function<void(bool)> onToggle) {
    ConsoleNode node;
    node.kind = ConsoleNode::Kind::Checkbox;
    node.label = std::move(label);
    node.isOn = isOn;
    node.onToggle = std::move(onToggle);
    return Add(parent, std::move(node));
}

ConsoleNode& ConsoleTreeView::AddNumberInput(ConsoleNode* parent, std::string label, std::string text,
                                             std::function<void(const std::string&)> onEdit) {
    ConsoleNode& node = AddTextInput(parent, std::move(label), std::move(text), std::move(onEdit));
    // The kind is changed on the node already in the tree. BuildNode draws both input kinds alike,
    // and the text reaches onEdit as typed, so a callback that needs a number has to parse it and
    // cope with other text.
    node.kind = ConsoleNode::Kind::NumberInput;
    return node;
}

ConsoleNode& ConsoleTreeView::AddTextInput(ConsoleNode* parent, std::string label, std::string text,
                                           std::function<void(const std::string&)> onEdit) {
    ConsoleNode node;
    node.kind = ConsoleNode::Kind::TextInput;
    node.label = std::move(label);
    node.text = std::move(text);
    node.onEdit = std::move(onEdit);
    return Add(parent, std::move(node));
}

ConsoleNode& ConsoleTreeView::AddButton(ConsoleNode* parent, std::string label,
                                        std::function<void(ConsoleNode&)> onPress) {
    ConsoleNode node;
    node.kind = ConsoleNode::Kind::Button;
    node.label = std::move(label);
    node.onPress = std::move(onPress);
    return Add(parent, std::move(node));
}

// Goes one level down and leaves the category itself and its other nodes as they are. It sets
// flags alone, which take effect when the view is next built.
void ConsoleTreeView::CollapseChildren(ConsoleNode& category) {
    for (const auto& child : category.children) {
        if (child->kind == ConsoleNode::Kind::Category) child->collapsed = true;
    }
}

void ConsoleTreeView::PushSubView(std::shared_ptr<ConsoleView> view) { DebugConsole::PushView(std::move(view)); }

void ConsoleTreeView::Redraw() { DebugConsole::Redraw(); }

void ConsoleTreeView::Build(Engine::GameObject& page) {
    // A copy: a node's handler may rebuild the view while its widgets are still being made.
    const auto nodes = nodes_;
    // The copied list shares ownership of the top-level nodes, so they stay alive through this
    // loop even if the view is cleared.
    for (const auto& node : nodes) BuildNode(page, node);
}

// Handlers hold their node weakly and lock it for the call: a rebuild run by the handler drops the node.
void ConsoleTreeView::BuildNode(Engine::GameObject& parent, const std::shared_ptr<ConsoleNode>& node) {
    const auto object = AddChild(parent, node->label);
    const std::weak_ptr<ConsoleNode> weak = node;
    const auto text = object->AddComponent<Engine::Text>();
    switch (node->kind) {
    case ConsoleNode::Kind::Category: {
        object->AddComponent<Engine::Button>()->OnClick().AddListener([weak, object] {
            const auto locked = weak.lock();
            if (!locked || object == nullptr) return;
            locked->collapsed = !locked->collapsed;
            ShowChildren(*object, !locked->collapsed);
        });
        // Children are built before the collapsed state is applied, since ShowChildren can only
        // hide objects that already exist. Collapsed children are therefore still built, just
        // inactive.
        for (const auto& child : node->children) BuildNode(*object, child);
        if (node->collapsed) ShowChildren(*object, false);
        break;
    }
    case ConsoleNode::Kind::Text:
        object->SetName("Text");
        text->SetColor(node->color);
        break;
    case ConsoleNode::Kind::Checkbox: {
        const auto toggle = object->AddComponent<Engine::Toggle>();
        // Puts the stored state on the widget without reporting it as a change, so drawing a page
        // does not run onToggle.
        toggle->SetIsOnWithoutNotify(node->isOn);
        toggle->OnValueChanged().AddListener([weak](bool isOn) {
            const auto locked = weak.lock();
            if (!locked) return;
            // Stored before the callback, so a redraw started by onToggle already shows the new
            // state.
            locked->isOn = isOn;
            if (locked->onToggle) locked->onToggle(isOn);
        });
        break;
    }
    case ConsoleNode::Kind::NumberInput:
    case ConsoleNode::Kind::TextInput: {
        const auto input = object->AddComponent<Engine::InputField>();
        input->SetText(node->text);
        object->AddComponent<Engine::Button>()->OnClick().AddListener([weak, input] {
            const auto locked = weak.lock();
            if (!locked || input == nullptr) return;
            // The node takes the typed text at the click, not at each keystroke: a redraw before
            // that puts the former text back. It is stored ahead of onEdit for the same reason as
            // a checkbox's state.
            locked->text = input->GetText();
            if (locked->onEdit) locked->onEdit(locked->text);
        });
        break;
    }
    case ConsoleNode::Kind::Button:
        object->AddComponent<Engine::Button>()->OnClick().AddListener([weak, object, text] {
            const auto locked = weak.lock();
            if (!locked) return;
            // The handler gets the node itself and may relabel it, so the label is copied to the
            // widgets afterwards. They are checked only then, because the handler may have caused
            // a redraw that removed them.
            if (locked->onPress) locked->onPress(*locked);
            if (object != nullptr) object->SetName(locked->label);
            if (text != nullptr) text->SetText(locked->label);
        });
        break;
    }
    text->SetText(node->label);
}

} // namespace Platform::Console
