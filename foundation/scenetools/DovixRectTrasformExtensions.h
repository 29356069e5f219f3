#pragma once

#include "engine/camera/Camera.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

// How much of a widget lies on the screen. The world corners are taken as screen coordinates (an overlay
// canvas); the camera is not used.
class DovixRectTrasformExtensions {
public:
    // How many of the four world corners lie inside (0, 0, screen width, screen height); 0 for no transform.
    static int CountCornersVisibleFrom(const Engine::Ref<Engine::RectTransform>& rectTransform,
                                       const Engine::Camera* camera);
    static bool IsFullyVisibleFrom(const Engine::Ref<Engine::RectTransform>& rectTransform, const Engine::Camera* camera);
    static bool IsFullyVisible(const Engine::Ref<Engine::RectTransform>& rectTransform);
    static bool IsVisibleFrom(const Engine::Ref<Engine::RectTransform>& rectTransform, const Engine::Camera* camera);
    static bool IsVisible(const Engine::Ref<Engine::RectTransform>& rectTransform);
};
