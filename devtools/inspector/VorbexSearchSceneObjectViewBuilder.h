#pragma once

#include "devtools/inspector/VorbexSceneObjectDetailViewBuilder.h"
#include "platform/console/ObjectSearchView.h"

#include <memory>

// The console's object search, opening the selected object in one detail view kept for every selection.
class VorbexSearchSceneObjectViewBuilder : public Platform::Console::ObjectSearchView {
public:
    VorbexSearchSceneObjectViewBuilder()
        : _vrbxDetailViewBuilder(std::make_shared<VorbexSceneObjectDetailViewBuilder>()) {}

    std::shared_ptr<VorbexSceneObjectDetailViewBuilder> _vrbxDetailViewBuilder;

protected:
    void OnSelectSceneObject(Platform::Console::ConsoleNode& nodeView) override;
};
