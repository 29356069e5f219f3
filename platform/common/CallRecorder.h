#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

// What a stand-in SDK was asked, by call name in order, and the failures a test scripted for it.
class CallRecorder {
public:
    explicit CallRecorder(std::string sdkName) : sdkName_(std::move(sdkName)) {}

    // Notes the call; throws std::runtime_error when a failure of that name was scripted (once per script).
    void Record(std::string_view name) {
        calls_.emplace_back(name);
        if (auto found = throwOnNext_.find(name); found != throwOnNext_.end()) {
            throwOnNext_.erase(found);
            throw std::runtime_error(sdkName_ + ": " + std::string(name) + " failed");
        }
    }
    void ThrowOnNext(std::string name) { throwOnNext_.insert(std::move(name)); }

    const std::vector<std::string>& Calls() const { return calls_; }
    std::size_t CallCount(std::string_view name) const {
        return static_cast<std::size_t>(std::count(calls_.begin(), calls_.end(), name));
    }

private:
    std::string sdkName_;
    std::vector<std::string> calls_;
    std::multiset<std::string, std::less<>> throwOnNext_;
};

} // namespace Platform
