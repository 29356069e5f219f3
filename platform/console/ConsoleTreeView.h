#pragma once

#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "platform/console/ConsoleView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform::Console {

// One entry of a built view: a category with children, a text, a checkbox, a numeric or text input or a button.
struct ConsoleNode {
    enum class Kind { Category, Text, Checkbox, NumberInput, TextInput, Button };

    Kind kind = Kind::Text;
    // A category's name, a widget's label, a button's label, or the text shown.
    std::string label;
    // What an input holds: its first value, then what was typed.
    std::string text;
    bool isOn = false;
    bool collapsed = false;
    Engine::Color color = Engine::Color::White();
    // The scene object the node stands for, when it stands for one.
    Engine::Ref<Engine::GameObject> sceneObject;
    std::function<void(ConsoleNode&)> onPress;
    std::function<void(bool)> onToggle;
    std::function<void(const std::string&)> onEdit;
    std::vector<std::shared_ptr<ConsoleNode>> children;
};

// A sub-view made of nodes added by the view-building calls, drawn with engine widgets, one object per node named
// after its label (a text's object is "Text"), children under their category's object:
// - a category: a Text and a Button that shows or hides its children;
// - a checkbox: a Text and a Toggle;
// - an input: a Text, an InputField and a Button that ends the edit (the enter key of a headless console);
// - a button: a Text and a Button, whose label the press may change.
// The nodes outlive the widgets: a redraw builds the widgets again from them, with what was typed and toggled.
class ConsoleTreeView : public ConsoleView {
public:
    std::string Title() const override { return title_; }
    void SetTitle(std::string title) { title_ = std::move(title); }
    void Build(Engine::GameObject& page) override;

    // The top-level nodes, in order.
    const std::vector<std::shared_ptr<ConsoleNode>>& Nodes() const { return nodes_; }

protected:
    // A null parent adds at the top of the view.
    void ClearView();
    ConsoleNode& AddCategory(ConsoleNode* parent, std::string name);
    ConsoleNode& AddText(ConsoleNode* parent, std::string text);
    // A text that takes the height it needs, coloured per text so that neighbouring texts stand apart.
    ConsoleNode& AddResizableText(ConsoleNode* parent, std::string text);
    ConsoleNode& AddCheckbox(ConsoleNode* parent, std::string label, bool isOn, std::function<void(bool)> onToggle);
    ConsoleNode& AddNumberInput(ConsoleNode* parent, std::string label, std::string text,
                                std::function<void(const std::string&)> onEdit);
    ConsoleNode& AddTextInput(ConsoleNode* parent, std::string label, std::string text,
                              std::function<void(const std::string&)> onEdit);
    ConsoleNode& AddButton(ConsoleNode* parent, std::string label, std::function<void(ConsoleNode&)> onPress);
    static void CollapseChildren(ConsoleNode& category);
    static void PushSubView(std::shared_ptr<ConsoleView> view);
    // Draws the console again, for nodes changed while the view is shown.
    static void Redraw();

private:
    ConsoleNode& Add(ConsoleNode* parent, ConsoleNode node);
    static void BuildNode(Engine::GameObject& parent, const std::shared_ptr<ConsoleNode>& node);

    std::string title_;
    std::vector<std::shared_ptr<ConsoleNode>> nodes_;
    std::size_t resizableTexts_ = 0;
};

} // namespace Platform::Console
