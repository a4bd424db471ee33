/*
 * Opens a TCP socket on loopback and notes the address that clients should use.
 */
#include "support/documents/loopback.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace support {

LoopbackSocket::LoopbackSocket(bool listening) : socket_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    // The port stays 0, which makes bind choose a free one; getsockname then puts the chosen port
    // into address.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        (listening && ::listen(socket_, 64) != 0) ||
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        // The destructor does not run when the constructor throws, so the socket is closed here.
        if (socket_ >= 0)
            ::close(socket_);
        throw std::runtime_error("No socket on loopback");
    }
    server_ = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
}

LoopbackSocket::~LoopbackSocket() {
    ::close(socket_);
}

} // namespace support
