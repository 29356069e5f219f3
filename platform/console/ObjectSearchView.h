#pragma once

#include "platform/console/ConsoleTreeView.h"

#include <string>

namespace Platform::Console {

// The console's object search: a "Search" input (a part of the name, in any letter case; empty lists everything)
// and one button per matching object of the loaded scenes, inactive ones included and the console's own widgets
// left out, in the engine's order. Each result node carries its object; pressing it selects the node. The results
// are made again each time the view is drawn.
class ObjectSearchView : public ConsoleTreeView {
public:
    static constexpr const char* kSearchLabel = "Search";

    ObjectSearchView();

    const std::string& Query() const { return query_; }
    void Search(std::string query);

    void Build(Engine::GameObject& page) override;

protected:
    // The console's own handling: the search runs again, so that an object that is gone leaves the results.
    virtual void OnSelectSceneObject(ConsoleNode& nodeView);

private:
    void AddResults();

    std::string query_;
};

} // namespace Platform::Console
