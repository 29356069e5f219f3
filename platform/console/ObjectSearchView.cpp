/*
 * Shows a search field and a button for each scene object whose name contains the query. Typing
 * goes through Search, which stores the text in query_ and asks for a redraw; Build clears the
 * view and lists the matches anew from query_.
 */
#include "platform/console/ObjectSearchView.h"

#include "engine/scene/Object.h"
#include "platform/console/ConsoleWindow.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace Platform::Console {
namespace {

std::string Lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

ObjectSearchView::ObjectSearchView() { SetTitle("Search Game Object"); }

void ObjectSearchView::Search(std::string query) {
    query_ = std::move(query);
    Redraw();
}

void ObjectSearchView::Build(Engine::GameObject& page) {
    ClearView();
    AddTextInput(nullptr, kSearchLabel, query_, [this](const std::string& text) { Search(text); });
    AddResults();
    ConsoleTreeView::Build(page);
}

void ObjectSearchView::AddResults() {
    const std::string query = Lower(query_);
    for (const auto& object : Engine::Object::FindObjectsOfType<Engine::GameObject>(true)) {
        if (object == nullptr || object->GetComponentInParent<ConsoleWindow>(true) != nullptr) continue;
        // An empty query is found at position 0 of every name, so it filters nothing out.
        if (Lower(object->Name()).find(query) == std::string::npos) continue;
        ConsoleNode& node =
            AddButton(nullptr, object->Name(), [this](ConsoleNode& pressed) { OnSelectSceneObject(pressed); });
        node.sceneObject = object;
    }
}

void ObjectSearchView::OnSelectSceneObject(ConsoleNode& /*nodeView*/) { Redraw(); }

} // namespace Platform::Console
