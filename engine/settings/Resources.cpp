/*
 * Answers a lookup from texts put in memory first, then from a JSON file under the resources
 * folder. One mutex guards the map and is released before any disk access, so a slow read does not
 * hold up other callers.
 */
#include "engine/settings/Resources.h"

#include "engine/log/Log.h"
#include "engine/settings/Application.h"
#include "engine/settings/Files.h"

#include <map>
#include <mutex>

namespace Engine {
namespace {

struct ResourcesState {
    std::mutex mutex;
    std::map<std::string, std::string, std::less<>> put;
};

ResourcesState& State() {
    static ResourcesState state;
    return state;
}

} // namespace

std::optional<std::string> Resources::Load(std::string_view path) {
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        if (auto it = state.put.find(path); it != state.put.end()) return it->second;
    }
    // Inside refuses a path that climbs out, and a refusal looks the same to the caller as a
    // missing asset.
    auto file = Files::Inside(Application::ResourcesPath(), std::string(path) + ".json");
    if (!file || !Files::Exists(*file)) return std::nullopt;
    try {
        return Files::ReadAllText(*file);
    } catch (const FileError& e) {
        // An existing but unreadable file is logged, then also reported as none.
        Log::Error(e.what());
        return std::nullopt;
    }
}

void Resources::Put(std::string_view path, std::string text) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.put[std::string(path)] = std::move(text);
}

void Resources::ResetForTests() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.put.clear();
}

} // namespace Engine
