#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>
#include <thread>

namespace TestSupport {

// A loopback listener that reads each request's head and then drops the connection with a TCP reset, for
// clients' "connection reset" paths. Runs from construction to destruction.
class ResettingListener {
public:
    ResettingListener();
    ~ResettingListener();
    ResettingListener(const ResettingListener&) = delete;
    ResettingListener& operator=(const ResettingListener&) = delete;

    int Port() const { return port_; }
    std::string Url(std::string_view path) const;
    std::size_t ResetCount() const { return resets_.load(); }

private:
    void Run();

    int listener_ = -1;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    int port_ = 0;
    std::atomic<std::size_t> resets_{0};
    std::thread thread_;
};

} // namespace TestSupport
