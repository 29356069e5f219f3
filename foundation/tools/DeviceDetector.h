#pragma once

#include "foundation/tools/DeviceType.h"

namespace Vorbex::Tools {

// Phone or tablet, from the screen diagonal (over 6.5 inches: tablet); computed once per process.
class DeviceDetector {
public:
    static DEVICE_TYPE GetDeviceType();
    static DEVICE_TYPE GetDeviceTypeWithoutEditor();
    static DEVICE_TYPE GetAndroidDeviceType();

    static void ResetForTests();
};

} // namespace Vorbex::Tools
