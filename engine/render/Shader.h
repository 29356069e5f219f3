#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace Engine {

// A shader as materials name it. Headless, nothing is compiled: a shader is supported unless a test or the
// platform set says otherwise.
class Shader {
public:
    explicit Shader(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    bool IsSupported() const { return supported_; }
    void SetSupported(bool supported) { supported_ = supported; }

    // The one shader of this name, made on first use (designer data names shaders).
    static std::shared_ptr<Shader> Find(std::string_view name);
    static void ResetForTests();

private:
    std::string name_;
    bool supported_ = true;
};

} // namespace Engine
