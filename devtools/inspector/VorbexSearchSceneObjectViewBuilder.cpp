/*
 * A node without a scene object is left to the base class; otherwise the detail view receives its
 * object before being pushed.
 */
#include "devtools/inspector/VorbexSearchSceneObjectViewBuilder.h"

void VorbexSearchSceneObjectViewBuilder::OnSelectSceneObject(Platform::Console::ConsoleNode& nodeView) {
    if (nodeView.sceneObject == nullptr) {
        ObjectSearchView::OnSelectSceneObject(nodeView);
        return;
    }
    _vrbxDetailViewBuilder->SetSceneObject(nodeView.sceneObject);
    PushSubView(_vrbxDetailViewBuilder);
}
