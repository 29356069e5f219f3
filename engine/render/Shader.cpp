/*
 * Keeps one shared shader per name in a process-wide map, so SetSupported on a found shader shows
 * for everyone who found it by that name.
 */
#include "engine/render/Shader.h"

#include <map>

namespace Engine {
namespace {

std::map<std::string, std::shared_ptr<Shader>, std::less<>>& Shaders() {
    static std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders;
    return shaders;
}

} // namespace

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    auto& shaders = Shaders();
    if (const auto found = shaders.find(name); found != shaders.end()) return found->second;
    auto shader = std::make_shared<Shader>(std::string(name));
    shaders.emplace(std::string(name), shader);
    return shader;
}

// Shaders still held elsewhere live on, but Find then makes a new, separate object for the same
// name.
void Shader::ResetForTests() { Shaders().clear(); }

} // namespace Engine
