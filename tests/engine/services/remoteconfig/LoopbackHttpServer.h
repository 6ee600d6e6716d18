// LoopbackHttpServer: a tiny HTTP server on 127.0.0.1 for remote configuration tests. It answers
// each request with one fixed status and body, or (silent) accepts the connection and never answers,
// until it is destroyed.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::testutil {

// The constructor leaves a listening server with its own thread, and the destructor ends both.
// Tests talk to it from their own thread, so what they read back is either atomic or guarded by
// the mutex.
class LoopbackHttpServer {
public:
    enum class Mode { Answer, Silent };

    LoopbackHttpServer(int status, std::string body, Mode mode = Mode::Answer)
        : status_(status), body_(std::move(body)), mode_(mode) {
        listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 asks the system for a free port, which keeps tests running side by side from
        // colliding. The number picked is read back with getsockname after the bind.
        addr.sin_port = 0;
        ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        ::listen(listenFd_, 4);
        socklen_t len = sizeof(addr);
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started last, once the socket is listening and the members are initialised. stop_,
        // requests_ and mutex_ are declared after thread_, so starting the thread in the
        // initialiser list would let Serve use them too early.
        thread_ = std::thread([this] { Serve(); });
    }

    ~LoopbackHttpServer() {
        // The order matters: the flag ends the loops, the join waits for Serve to leave them, and
        // only then is the socket it polls closed.
        stop_ = true;
        thread_.join();
        ::close(listenFd_);
    }

    std::string Address(const std::string& path = "/config.json") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int RequestCount() const { return requests_; }
    std::string LastRequestLine() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return lastRequestLine_;
    }

private:
    void Serve() {
        std::vector<int> held;  // silent connections stay open until the server stops
        while (!stop_) {
            pollfd p{listenFd_, POLLIN, 0};
            // The 20 ms limit brings the loop back to check stop_ even when no one connects; a
            // blocking accept would hang the destructor's join.
            if (::poll(&p, 1, 20) <= 0) continue;
            const int fd = ::accept(listenFd_, nullptr, nullptr);
            if (fd < 0) continue;
            const std::string request = ReadRequest(fd);
            {
                std::lock_guard<std::mutex> lock(mutex_);
                // Keeps the text before the first line break, such as "GET /config.json HTTP/1.1".
                // With no line break, find gives npos and the whole text is kept.
                lastRequestLine_ = request.substr(0, request.find("\r\n"));
            }
            // Counted after the request line is stored, so a test that sees the new count can
            // already read the line.
            ++requests_;
            if (mode_ == Mode::Silent) {
                held.push_back(fd);
                continue;
            }
            const std::string response = "HTTP/1.1 " + std::to_string(status_) +
                                         " Status\r\nContent-Type: application/json\r\nContent-Length: " +
                                         std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n" +
                                         body_;
            size_t sent = 0;
            // One send may take only part of the response, so the loop goes on from the bytes
            // already taken. MSG_NOSIGNAL turns a client that hung up into an error return instead
            // of a SIGPIPE that would end the test process.
            while (sent < response.size()) {
                const ssize_t n = ::send(fd, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += size_t(n);
            }
            ::close(fd);
        }
        for (int fd : held) ::close(fd);
    }

    std::string ReadRequest(int fd) {
        std::string request;
        char buffer[1024];
        // Headers may arrive in several pieces, so reading goes on until the blank line that ends
        // them. A closed connection or a stop returns what has come so far.
        while (request.find("\r\n\r\n") == std::string::npos && !stop_) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
            if (n <= 0) break;
            request.append(buffer, size_t(n));
        }
        return request;
    }

    int status_;
    std::string body_;
    Mode mode_;
    int listenFd_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    mutable std::mutex mutex_;
    std::string lastRequestLine_;
};

}  // namespace engine::testutil
