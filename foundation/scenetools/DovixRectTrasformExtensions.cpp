/*
 * Measures how much of a widget is on the screen by testing its four world corners against the
 * screen rectangle. The other methods build on that count: all four corners for full visibility,
 * at least one for partial visibility.
 */
#include "foundation/scenetools/DovixRectTrasformExtensions.h"

#include "engine/settings/Screen.h"
#include "engine/texture/Rect.h"

#include <array>

int DovixRectTrasformExtensions::CountCornersVisibleFrom(const Engine::Ref<Engine::RectTransform>& rectTransform,
                                                         const Engine::Camera* /*camera*/) {
    if (rectTransform == nullptr) return 0;
    const Engine::Rect screen(0.0f, 0.0f, static_cast<float>(Engine::Screen::Width()),
                              static_cast<float>(Engine::Screen::Height()));
    std::array<Engine::Vector3, 4> corners;
    rectTransform->GetWorldCorners(corners);
    int visible = 0;
    // On a 1920 × 1080 screen, a widget spanning x from -10 to 100 and y from 10 to 50 has two
    // corners inside: IsVisibleFrom is true, IsFullyVisibleFrom false.
    for (const auto& corner : corners) {
        if (screen.Contains({corner.x, corner.y})) ++visible;
    }
    return visible;
}

bool DovixRectTrasformExtensions::IsFullyVisibleFrom(const Engine::Ref<Engine::RectTransform>& rectTransform,
                                                     const Engine::Camera* camera) {
    // A missing transform counts 0, so it is neither fully nor partly visible.
    return CountCornersVisibleFrom(rectTransform, camera) == 4;
}

bool DovixRectTrasformExtensions::IsFullyVisible(const Engine::Ref<Engine::RectTransform>& rectTransform) {
    return IsFullyVisibleFrom(rectTransform, Engine::Camera::Main());
}

bool DovixRectTrasformExtensions::IsVisibleFrom(const Engine::Ref<Engine::RectTransform>& rectTransform,
                                                const Engine::Camera* camera) {
    return CountCornersVisibleFrom(rectTransform, camera) > 0;
}

bool DovixRectTrasformExtensions::IsVisible(const Engine::Ref<Engine::RectTransform>& rectTransform) {
    return IsVisibleFrom(rectTransform, Engine::Camera::Main());
}
