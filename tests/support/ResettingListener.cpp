/*
 * Accepts loopback connections one at a time on its own thread, reads until the request head has
 * ended, and closes each with a reset. The constructor opens a wake-up pipe and the listening
 * socket before it starts the thread. The destructor writes to the pipe, joins the thread and only
 * then closes the descriptors the thread was using. Both waits in the loop watch the pipe too, so
 * shutdown need not wait for a client.
 */
#include "tests/support/ResettingListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace TestSupport {

ResettingListener::ResettingListener() {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) throw std::runtime_error("resetting listener: pipe");
    wakeRead_ = pipeEnds[0];
    wakeWrite_ = pipeEnds[1];

    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, so bind picks a free one and getsockname writes it back into the address.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (listener_ >= 0) ::close(listener_);
        ::close(wakeRead_);
        ::close(wakeWrite_);
        throw std::runtime_error("resetting listener: bind");
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Run(); });
}

ResettingListener::~ResettingListener() {
    char wake = 1;
    (void)!::write(wakeWrite_, &wake, 1);
    if (thread_.joinable()) thread_.join();
    ::close(listener_);
    ::close(wakeRead_);
    ::close(wakeWrite_);
}

std::string ResettingListener::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void ResettingListener::Run() {
    for (;;) {
        pollfd waits[2] = {{listener_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        if (::poll(waits, 2, -1) < 0) continue;
        // The wake-up byte is never read, so the pipe stays readable and this check still sees it
        // after the inner loop broke off.
        if (waits[1].revents != 0) return;
        if ((waits[0].revents & POLLIN) == 0) continue;
        int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0) continue;

        // Read up to the end of the request head, so the client is waiting for its reply when the reset comes.
        std::string head;
        char buffer[4096];
        while (head.find("\r\n\r\n") == std::string::npos) {
            pollfd readable[2] = {{connection, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
            // The five seconds apply to each wait, not to the whole head; a client that falls
            // silent is reset as well.
            if (::poll(readable, 2, 5000) <= 0 || readable[1].revents != 0) break;
            ssize_t got = ::read(connection, buffer, sizeof buffer);
            if (got <= 0) break;
            head.append(buffer, static_cast<std::size_t>(got));
        }
        // Lingering for zero seconds makes close send a reset instead of the normal shutdown.
        linger hard{1, 0};
        ::setsockopt(connection, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        ::close(connection);
        ++resets_;
    }
}

} // namespace TestSupport
