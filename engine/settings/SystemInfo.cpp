/*
 * Answers questions about the device from one mutex-guarded state, falling back to settings, a
 * file under the persistent data folder or the operating system. A value given to a setter wins
 * over those fallbacks until ResetForTests drops it. The identifier is the one fact written to
 * disk; model and name are looked up again on each call while no setter has supplied them.
 */
#include "engine/settings/SystemInfo.h"

#include "engine/settings/Application.h"
#include "engine/settings/Files.h"
#include "engine/settings/Settings.h"

#include <unistd.h>

#include <array>
#include <filesystem>
#include <mutex>
#include <optional>
#include <random>

namespace Engine {
namespace {

struct SystemInfoState {
    std::mutex mutex;
    std::optional<std::string> deviceId, deviceModel, deviceName;
};

SystemInfoState& State() {
    static SystemInfoState state;
    return state;
}

std::string NewDeviceId() {
    std::random_device entropy;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    // Each 32-bit word gives eight digits, lowest four bits first: 0x1234ABCD adds "dcba4321".
    for (int i = 0; i < 4; ++i) {
        std::uint32_t word = entropy();
        for (int j = 0; j < 8; ++j, word >>= 4) id += kHex[word & 0xF];
    }
    return id;
}

std::string TrimmedLine(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    return text;
}

} // namespace

std::string SystemInfo::DeviceUniqueIdentifier() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (state.deviceId) return *state.deviceId;
    // Returned without being cached, so a setting changed later still counts as long as no
    // identifier is held in the state.
    if (std::string fromSetting = Settings::GetString("device-id"); !fromSetting.empty()) return fromSetting;

    const std::filesystem::path file = std::filesystem::path(Application::PersistentDataPath()) / kDeviceIdFileName;
    std::string id;
    if (Files::Exists(file)) id = TrimmedLine(Files::ReadAllText(file));
    // An empty file (a first run killed mid-way cannot leave one, but a user can) gets a new id.
    if (id.empty()) {
        // Written before it is cached: if the write throws, the state stays empty and the next
        // call starts over.
        id = NewDeviceId();
        Files::WriteAllTextAtomic(file, id + "\n");
    }
    state.deviceId = id;
    return id;
}

void SystemInfo::SetDeviceUniqueIdentifier(std::string id) {
    std::lock_guard lock(State().mutex);
    State().deviceId = std::move(id);
}

std::string SystemInfo::DeviceModel() {
    {
        std::lock_guard lock(State().mutex);
        if (State().deviceModel) return *State().deviceModel;
    }
    return Settings::GetString("device-model");
}

void SystemInfo::SetDeviceModel(std::string model) {
    std::lock_guard lock(State().mutex);
    State().deviceModel = std::move(model);
}

std::string SystemInfo::DeviceName() {
    {
        std::lock_guard lock(State().mutex);
        if (State().deviceName) return *State().deviceName;
    }
    if (std::string name = Settings::GetString("device-name"); !name.empty()) return name;
    // Zero-filled, with the last byte withheld from gethostname, so the text stays terminated even
    // if the host name is cut off.
    std::array<char, 256> host{};
    if (::gethostname(host.data(), host.size() - 1) == 0 && host[0] != '\0') return host.data();
    return "Unknown";
}

void SystemInfo::SetDeviceName(std::string name) {
    std::lock_guard lock(State().mutex);
    State().deviceName = std::move(name);
}

void SystemInfo::ResetForTests() {
    std::lock_guard lock(State().mutex);
    State().deviceId.reset();
    State().deviceModel.reset();
    State().deviceName.reset();
}

} // namespace Engine
