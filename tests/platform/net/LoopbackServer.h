#pragma once
// A real HTTP server on 127.0.0.1 for the tests of web access: cpp-httplib on a free port, run on
// its own thread, with routes that misbehave on purpose. Everything it waits for ends when the
// server stops, so a test never waits past its own end.
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

template <class ServerT = httplib::Server> class LoopbackServer {
  public:
    template <class... Args> explicit LoopbackServer(Args&&... args) : server_(std::forward<Args>(args)...) {}
    ~LoopbackServer() { Stop(); }

    ServerT& routes() { return server_; }

    // Starts serving; false when no port could be bound.
    bool Start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return false;
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Stopping works only once it runs (connections made before wait in the backlog).
        for (int tries = 0; !server_.is_running() && tries < 5000; ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return server_.is_running();
    }
    void Stop() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    int port() const { return port_; }

    // Waits up to `seconds` or until the server stops; false once it is stopping.
    bool Pause(double seconds) {
        std::unique_lock lock(mutex_);
        return !wake_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopping_; });
    }

  private:
    ServerT server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
};

// A socket that listens and never accepts: connections complete and then hear nothing.
class SilentListener {
  public:
    SilentListener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        // Port 0 tells a socket that could not be set up.
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 16) != 0) return;
        socklen_t n = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
        port_ = ntohs(a.sin_port);
    }
    ~SilentListener() { ::close(fd_); }
    int port() const { return port_; }

  private:
    int fd_ = -1;
    int port_ = 0;
};

// A port nothing listens on: connections are refused.
inline int RefusingPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
                       ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) == 0;
    ::close(fd);
    if (!bound) return 0;
    return ntohs(a.sin_port);
}
