#pragma once

#include <string>

namespace support {

/// A socket on loopback at a port that the system chooses, closed with the object. One that listens has each
/// connection taken by the system and never read, as by a service that hangs; one that does not refuses them.
class LoopbackSocket {
public:
    explicit LoopbackSocket(bool listening = true);
    ~LoopbackSocket();
    LoopbackSocket(const LoopbackSocket&) = delete;
    LoopbackSocket& operator=(const LoopbackSocket&) = delete;

    int socket() const { return socket_; }
    /// "127.0.0.1:port", as the print library takes a server.
    const std::string& server() const { return server_; }

private:
    int socket_;
    std::string server_;
};

} // namespace support
