/*
 * Animates numbers and vectors over time and adds helpers for angles, hex text, textures and
 * rectangles. IncrementTo hands a coroutine to MainThreadExecutor; it reports a value through the
 * step callback, waits a frame and adds the time that passed, until the duration is used up. A
 * count-up that runs to its end then reports its target and calls the finish callback if one is
 * set. The vector overloads drive the float count-up from 0 to 1 and turn each fraction into a
 * vector in a wrapping callback.
 */
#include "foundation/easing/ValueExtension.h"

#include "engine/math/Random.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Time.h"
#include "foundation/easing/Easings.h"
#include "foundation/easing/SingleMath.h"
#include "foundation/errors/ArgumentOutOfRangeError.h"
#include "foundation/errors/FormatError.h"
#include "foundation/errors/OverflowError.h"
#include "foundation/json/JSONNumberFormat.h"
#include "foundation/threading/MainThreadExecutor.h"

#include <cmath>

namespace Vorbex::Tools::Extensions {

namespace {

using Services::GameTools::Easings;
constexpr float kDegToRad = 0.017453292f;

// The float count-up; the others are built on it. Real time, so it runs on while the game is paused.
Engine::Routine CountUp(float start, float target, float duration, std::function<void(float)> stepAction,
                        std::function<void()> finishAction, ValueExtension::EasingFunctions easing) {
    // The callbacks are by-value parameters, so they live in the coroutine's own frame and outlast
    // the call that started it.
    const float difference = target - start;
    const float initial = start;
    double last = Engine::Time::RealtimeSinceStartupAsDouble();
    float elapsed = 0.0f;
    // A duration of 0 or less skips the loop, so the division never meets a zero and only the
    // target is reported. With a duration of 1 and frames of 0.4 s, steps come at 0, 0.4 and 0.8;
    // at 1.2 the loop ends.
    while (elapsed < duration) {
        const float e = Easings::Interpolate(elapsed / duration, easing);
        stepAction(initial + e * difference);
        co_await Engine::NextFrame{};
        const double now = Engine::Time::RealtimeSinceStartupAsDouble();
        // The subtraction is done in double and only the small difference is narrowed, as a float
        // clock would grow coarse after a long run.
        elapsed += static_cast<float>(now - last);
        last = now;
    }
    stepAction(target);
    if (finishAction) finishAction();
}

Engine::Routine CountUpInt(std::int32_t start, std::int32_t target, float duration,
                           std::function<void(std::int32_t)> stepAction, std::function<void()> finishAction,
                           ValueExtension::EasingFunctions easing) {
    // In 64 bits: the difference of two 32-bit values may not fit in 32.
    const float difference = static_cast<float>(static_cast<std::int64_t>(target) - static_cast<std::int64_t>(start));
    const std::int32_t initial = start;
    double last = Engine::Time::RealtimeSinceStartupAsDouble();
    float elapsed = 0.0f;
    while (elapsed < duration) {
        const float e = Easings::Interpolate(elapsed / duration, easing);
        // An easing that overshoots can carry the value past the 32-bit range, where a plain
        // float-to-integer cast is undefined.
        stepAction(Libs::JSON::SaturatingCast<std::int32_t>(static_cast<float>(initial) + e * difference));
        co_await Engine::NextFrame{};
        const double now = Engine::Time::RealtimeSinceStartupAsDouble();
        elapsed += static_cast<float>(now - last);
        last = now;
    }
    // Passes the integer itself, because float holds whole numbers exactly only up to 2^24: a
    // target of 16777217 would otherwise end as 16777216.
    stepAction(target);
    if (finishAction) finishAction();
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::uint8_t ParseHexByte(std::string_view part) {
    // The prefix is dropped only when something follows it: "0x1F" is read as 1F, while a bare
    // "0x" stays and fails at the x.
    if (part.size() > 2 && part[0] == '0' && (part[1] == 'x' || part[1] == 'X')) part.remove_prefix(2);
    if (part.empty()) throw FormatError("Could not find any recognizable digits.");
    unsigned value = 0;
    for (char c : part) {
        const int digit = HexDigit(c);
        if (digit < 0) throw FormatError("Could not find any recognizable digits.");
        value = value * 16 + static_cast<unsigned>(digit);
        // Testing after each digit stops the loop long before the unsigned value could wrap. "100"
        // reaches 256 and throws, while leading zeros do no harm: "001F" gives 31.
        if (value > 0xff) throw OverflowError("Value was either too large or too small for an unsigned byte.");
    }
    return static_cast<std::uint8_t>(value);
}

} // namespace

void ValueExtension::IncrementTo(std::int32_t start, std::int32_t target, float duration,
                                 std::function<void(std::int32_t)> stepAction, std::function<void()> finishAction,
                                 EasingFunctions easing) {
    Plexa::MainThreadExecutor::ExecuteCoroutine(
        CountUpInt(start, target, duration, std::move(stepAction), std::move(finishAction), easing));
}

void ValueExtension::IncrementTo(float start, float target, float duration, std::function<void(float)> stepAction,
                                 std::function<void()> finishAction, EasingFunctions easing) {
    Plexa::MainThreadExecutor::ExecuteCoroutine(
        CountUp(start, target, duration, std::move(stepAction), std::move(finishAction), easing));
}

void ValueExtension::IncrementTo(const Engine::Vector2& start, const Engine::Vector2& target, float duration,
                                 std::function<void(Engine::Vector2)> stepAction, std::function<void()> finishAction,
                                 EasingFunctions easing) {
    // The eased fraction v may leave the range 0 to 1, so the vector can pass its target on the
    // way. The last step has v = 1 and gives start + (target - start), which is the target up to
    // float rounding.
    IncrementTo(
        0.0f, 1.0f, duration,
        [start, target, step = std::move(stepAction)](float v) { step(start + (target - start) * v); },
        std::move(finishAction), easing);
}

void ValueExtension::IncrementTo(const Engine::Vector3& start, const Engine::Vector3& target, float duration,
                                 std::function<void(Engine::Vector3)> stepAction, std::function<void()> finishAction,
                                 EasingFunctions easing) {
    IncrementTo(
        0.0f, 1.0f, duration,
        [start, target, step = std::move(stepAction)](float v) { step(start + (target - start) * v); },
        std::move(finishAction), easing);
}

Engine::Vector2 ValueExtension::DegreeToVector2(float degree) { return RadianToVector2(degree * kDegToRad); }

Engine::Vector2 ValueExtension::RadianToVector2(float radian) {
    // An angle of 0 points along +x and a quarter turn along +y; the result has length 1 up to
    // rounding.
    return {SingleMath::Cos(radian), SingleMath::Sin(radian)};
}

// The comparison is strict, so an epsilon of 0 makes even equal values differ, and a NaN on either
// side gives false.
bool ValueExtension::AlmostEqual(float a, float b, float epsilon) { return std::fabs(a - b) < epsilon; }

Engine::Vector2 ValueExtension::Rotate(const Engine::Vector2& v, float degrees) {
    const float radians = degrees * kDegToRad;
    const float sin = SingleMath::Sin(radians);
    const float cos = SingleMath::Cos(radians);
    // Turns from +x towards +y: (1, 0) by 90 degrees becomes (0, 1), apart from rounding.
    return {v.x * cos - v.y * sin, v.x * sin + v.y * cos};
}

Engine::Vector2 ValueExtension::Random(const Engine::Vector2& v, float range) { return Random(v, range, range); }

Engine::Vector2 ValueExtension::Random(const Engine::Vector2& /*v*/, float rangeX, float rangeY) {
    // The absolute value keeps the lower bound first, so a range of -2 draws from the same
    // interval as 2.
    const float x = Engine::Random::Range(-std::fabs(rangeX), std::fabs(rangeX));
    const float y = Engine::Random::Range(-std::fabs(rangeY), std::fabs(rangeY));
    return {x, y};
}

std::vector<std::uint8_t> ValueExtension::ToByteArray(std::string_view str) {
    std::vector<std::uint8_t> bytes;
    // Two digits and a dash make three characters a byte: "1F-A0-03" has 8, and 8 / 3 + 1 = 3.
    bytes.reserve(str.size() / 3 + 1);
    for (std::size_t from = 0;;) {
        const std::size_t dash = str.find('-', from);
        // Empty parts reach the parser too, so an empty text, a doubled dash or a trailing one
        // ends in a FormatError.
        bytes.push_back(ParseHexByte(str.substr(from, dash == std::string_view::npos ? std::string_view::npos : dash - from)));
        if (dash == std::string_view::npos) break;
        from = dash + 1;
    }
    return bytes;
}

std::shared_ptr<Engine::Texture2D> ValueExtension::ToTexture2D(std::span<const std::uint8_t> array, std::int32_t width,
                                                               std::int32_t height) {
    auto texture = std::make_shared<Engine::Texture2D>(width, height);
    texture->LoadImage(array);
    return texture;
}

std::shared_ptr<Engine::Sprite> ValueExtension::ToSprite(std::span<const std::uint8_t> array, std::int32_t width,
                                                         std::int32_t height) {
    // The rectangle is built from the arguments, so width and height must describe the picture
    // held in array.
    return Engine::Sprite::Create(ToTexture2D(array, width, height),
                                  Engine::Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)),
                                  centeredPivot);
}

std::int32_t ValueExtension::GetClosestPowerOf2(std::int32_t i) {
    constexpr std::int32_t largest = std::int32_t{1} << 30;
    // Above 2^30 the doubling would overflow a signed 32-bit value, so such input is refused
    // before the loop.
    if (i > largest)
        throw ArgumentOutOfRangeError("i", "No 32-bit power of two is at least " + std::to_string(i) + ".");
    // Rounds up, not to the nearest: 5 gives 8, 8 stays 8, and 0 or a negative number gives 1.
    std::int32_t power = 1;
    while (power < i) power *= 2;
    return power;
}

Engine::Rect ValueExtension::Rescaled(const Engine::Rect& rect, float multiplier) {
    // Shifts the corner by half the size change, which holds the centre still: x = 10 and width 20
    // at 0.5 become x = 15 and width 10, both centred on 20.
    return {rect.x + (1.0f - multiplier) * rect.width / 2.0f, rect.y + (1.0f - multiplier) * rect.height / 2.0f,
            rect.width * multiplier, rect.height * multiplier};
}

Engine::Rect ValueExtension::WithPadding(const Engine::Rect& rect, std::int32_t padding) {
    const float p = static_cast<float>(padding);
    // Padding counts on both sides, so 3 moves the corner by 3 and adds 6 to each dimension. A
    // negative padding shrinks the rectangle.
    return {rect.x - p, rect.y - p, rect.width + 2.0f * p, rect.height + 2.0f * p};
}

} // namespace Vorbex::Tools::Extensions
