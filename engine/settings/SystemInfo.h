#pragma once

#include <string>
#include <string_view>

namespace Engine {

// Facts about the device.
class SystemInfo {
public:
    static constexpr std::string_view kDeviceIdFileName = "device_id";

    // The "device-id" setting when given; otherwise 32 lower-case hexadecimal digits generated on the first
    // run and kept in <persistent data>/device_id, so every later run reports the same identifier.
    static std::string DeviceUniqueIdentifier();
    static void SetDeviceUniqueIdentifier(std::string id);
    static std::string DeviceModel();
    static void SetDeviceModel(std::string model);
    // The "device-name" setting, else the host name.
    static std::string DeviceName();
    static void SetDeviceName(std::string name);

    static void ResetForTests();
};

} // namespace Engine
