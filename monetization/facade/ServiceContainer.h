#pragma once

#include <cstdint>
#include <memory>

namespace Vorbex::Services::Monetization {

// One service of the facade and how its start-up went: 0 not finished yet, 1 finished correctly, -1 failed.
template <class T>
class ServiceContainer {
public:
    ServiceContainer() : Service(std::make_shared<T>()) {}
    // Over an existing instance; none leaves the container empty.
    explicit ServiceContainer(std::shared_ptr<T> service) : Service(std::move(service)) {}

    bool IsCorrectlyInit() const { return CorrectlyInit > 0; }

    std::int32_t CorrectlyInit = 0;
    std::shared_ptr<T> Service;
};

} // namespace Vorbex::Services::Monetization
