/*
 * Classifies the screen on first request and keeps the answer in one function-local static that
 * the three getters share. UNKNOWN doubles as the mark for not yet measured, so storing it again
 * forces a new measurement.
 */
#include "foundation/tools/DeviceDetector.h"

#include "engine/settings/Screen.h"

#include <cmath>

namespace Vorbex::Tools {
namespace {

DEVICE_TYPE& active_device() {
    static DEVICE_TYPE device = DEVICE_TYPE::UNKNOWN;
    return device;
}

} // namespace

DEVICE_TYPE DeviceDetector::GetDeviceType() { return GetAndroidDeviceType(); }

DEVICE_TYPE DeviceDetector::GetDeviceTypeWithoutEditor() { return GetAndroidDeviceType(); }

DEVICE_TYPE DeviceDetector::GetAndroidDeviceType() {
    DEVICE_TYPE& device = active_device();
    if (device == DEVICE_TYPE::UNKNOWN) {
        const float dpi = Engine::Screen::Dpi();
        const float width = static_cast<float>(Engine::Screen::Width()) / dpi;
        const float height = static_cast<float>(Engine::Screen::Height()) / dpi;
        const float diagonalInches = std::sqrt(width * width + height * height);
        // 1080 by 1920 pixels at 480 dpi is 2.25 by 4 inches, a diagonal near 4.6: PHONE.
        device = diagonalInches > 6.5f ? DEVICE_TYPE::TABLET : DEVICE_TYPE::PHONE;
    }
    return device;
}

void DeviceDetector::ResetForTests() { active_device() = DEVICE_TYPE::UNKNOWN; }

} // namespace Vorbex::Tools
