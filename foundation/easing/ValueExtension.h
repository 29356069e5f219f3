#pragma once

#include "engine/scene/MathTypes.h"
#include "engine/texture/Rect.h"
#include "engine/texture/Sprite.h"
#include "engine/texture/Texture2D.h"
#include "foundation/easing/EasingFunctions.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace Vorbex::Tools::Extensions {

// Count-ups from a start to a target, and small vector, rectangle, byte and texture helpers.
class ValueExtension {
public:
    using EasingFunctions = Services::GameTools::EasingFunctions;

    static inline const Engine::Vector2 centeredPivot{0.5f, 0.5f};

    // Moves a value from start to target over `duration` seconds of real time (it goes on while the time scale
    // is 0), once a frame, on the main-thread executor: the first value (the start) is passed in the frame after
    // the call, the last one is exactly the target, then finishAction runs (when there is one). A duration of 0
    // or less passes the target at once. It cannot be stopped: a step action that reaches into scene objects
    // must hold them through Engine::Ref, so that an object destroyed meanwhile ends the count-up with a logged
    // error instead of being touched.
    static void IncrementTo(std::int32_t start, std::int32_t target, float duration,
                            std::function<void(std::int32_t)> stepAction, std::function<void()> finishAction = {},
                            EasingFunctions easing = EasingFunctions::Linear);
    static void IncrementTo(float start, float target, float duration, std::function<void(float)> stepAction,
                            std::function<void()> finishAction = {}, EasingFunctions easing = EasingFunctions::Linear);
    static void IncrementTo(const Engine::Vector2& start, const Engine::Vector2& target, float duration,
                            std::function<void(Engine::Vector2)> stepAction, std::function<void()> finishAction = {},
                            EasingFunctions easing = EasingFunctions::Linear);
    static void IncrementTo(const Engine::Vector3& start, const Engine::Vector3& target, float duration,
                            std::function<void(Engine::Vector3)> stepAction, std::function<void()> finishAction = {},
                            EasingFunctions easing = EasingFunctions::Linear);

    static Engine::Vector2 DegreeToVector2(float degree);
    static Engine::Vector2 RadianToVector2(float radian);
    // |a - b| < epsilon, strictly.
    static bool AlmostEqual(float a, float b, float epsilon);
    // Counter-clockwise.
    static Engine::Vector2 Rotate(const Engine::Vector2& v, float degrees);
    // x in [-|rangeX|, |rangeX|], then y in [-|rangeY|, |rangeY|], from the engine's shared generator; `v` plays
    // no part.
    static Engine::Vector2 Random(const Engine::Vector2& v, float range);
    static Engine::Vector2 Random(const Engine::Vector2& v, float rangeX, float rangeY);

    // "0A-FF" gives {10, 255}. A part that is not hexadecimal throws FormatError; one above FF, OverflowError.
    static std::vector<std::uint8_t> ToByteArray(std::string_view str);
    // A width × height texture into which the image bytes are decoded (decoding gives it the image's size; a
    // failed decode leaves it as created).
    static std::shared_ptr<Engine::Texture2D> ToTexture2D(std::span<const std::uint8_t> array, std::int32_t width,
                                                          std::int32_t height);
    // A sprite over (0, 0, width, height) of ToTexture2D's texture, pivot centeredPivot.
    static std::shared_ptr<Engine::Sprite> ToSprite(std::span<const std::uint8_t> array, std::int32_t width,
                                                    std::int32_t height);

    // The smallest power of two that is at least i (1 for i <= 1). Above 2^30 no 32-bit power of two is large
    // enough: ArgumentOutOfRangeError.
    static std::int32_t GetClosestPowerOf2(std::int32_t i);
    // Scaled about its centre.
    static Engine::Rect Rescaled(const Engine::Rect& rect, float multiplier);
    static Engine::Rect WithPadding(const Engine::Rect& rect, std::int32_t padding);
};

} // namespace Vorbex::Tools::Extensions
