// A tiny HTTP/1.1 server on 127.0.0.1 for download tests. Each connection gets one answer from
// the handler; a stalled answer sends nothing until the client gives up or the server stops.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::test {

// The body is sent as it is, so a Content-Length must be written into head by whoever wants one.
struct HttpAnswer {
    std::string head;  // status line and headers, without the blank line
    std::string body;
    bool stall = false;  // never answer
};

// One thread accepts and starts a worker for each connection. The handler is called on the
// workers, possibly several at once, so it must guard what it shares.
class LocalHttpServer {
  public:
    using Handler = std::function<HttpAnswer(const std::string& path, int port)>;

    explicit LocalHttpServer(Handler handler) : handler_(std::move(handler)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free one; getsockname reads it back.
        addr.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 16);
        socklen_t len = sizeof addr;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started last, when the socket listens and port_ is set, since the workers read port_
        // without a lock.
        acceptor_ = std::thread([this] { acceptLoop(); });
    }
    // The order matters: once the acceptor is joined, no new worker can appear while the others
    // are joined.
    ~LocalHttpServer() {
        stop_ = true;
        acceptor_.join();
        std::lock_guard lock(mutex_);
        for (auto& t : workers_) t.join();
        ::close(fd_);
    }
    int port() const { return port_; }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    // Waits in slices of 20 ms so that stop_ is noticed soon. A closed connection also counts as
    // readable; recv then reports the end.
    bool waitReadable(int fd) {
        while (!stop_) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0) return true;
        }
        return false;
    }
    void acceptLoop() {
        while (waitReadable(fd_)) {
            int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0) continue;
            std::lock_guard lock(mutex_);
            workers_.emplace_back([this, client] { serve(client); });
        }
    }
    void serve(int client) {
        std::string request;
        char buf[4096];
        while (request.find("\r\n\r\n") == std::string::npos && waitReadable(client)) {
            ssize_t n = ::recv(client, buf, sizeof buf, 0);
            if (n <= 0) break;
            request.append(buf, static_cast<size_t>(n));
            // A TLS hello has no blank line to wait for. The handler is still called, and its
            // plain answer makes the handshake fail.
            if (!std::isalpha(static_cast<unsigned char>(request[0]))) break;  // not HTTP (a TLS hello)
        }
        // For "GET /ok HTTP/1.1" the spaces are at 3 and 7, so 3 characters from 4 on give "/ok".
        size_t sp = request.find(' ');
        std::string path =
            sp == std::string::npos ? "" : request.substr(sp + 1, request.find(' ', sp + 1) - sp - 1);
        HttpAnswer answer = handler_(path, port_);
        if (answer.stall) {
            // Hold the connection until the client closes it or the server stops.
            while (waitReadable(client) && ::recv(client, buf, sizeof buf, 0) > 0) {
            }
        } else {
            std::string out = answer.head + "\r\nConnection: close\r\n\r\n" + answer.body;
            size_t done = 0;
            while (done < out.size()) {
                // May send only a part, hence the loop. MSG_NOSIGNAL turns a client that left
                // early into an error instead of a SIGPIPE that ends the test program.
                ssize_t n = ::send(client, out.data() + done, out.size() - done, MSG_NOSIGNAL);
                if (n <= 0) break;
                done += static_cast<size_t>(n);
            }
        }
        ::close(client);
    }

    Handler handler_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread acceptor_;
    std::mutex mutex_;
    std::vector<std::thread> workers_;
};

}  // namespace engine::test
