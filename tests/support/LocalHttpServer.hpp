#pragma once
// Test support shared by test programs that talk to a local HTTP server: a
// cpp-httplib server on 127.0.0.1 with a free port on its own thread, a gate a
// handler can wait at, a port nobody listens on, and gzip-encoded replies
// (a small reply that inflates to a large body). Header-only; link zlib.
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace lt_test {

// A gate a server handler waits at until the test opens it (bounded, so a
// failing test cannot hang the run).
class Gate {
public:
    void open() {
        std::lock_guard l(m_);
        open_ = true;
        cv_.notify_all();
    }
    void wait() {
        std::unique_lock l(m_);
        cv_.wait_for(l, std::chrono::seconds(20), [&] { return open_; });
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool open_ = false;
};

// `head`, `fillCount` copies of `fill`, then `tail`, gzip-compressed without
// ever holding the whole text: a long fill shrinks about a thousandfold.
inline std::string gzipOf(const std::string& head, std::size_t fillCount, char fill = '\0',
                          const std::string& tail = "") {
    z_stream z{};
    // 15 window bits + 16: a gzip header and trailer instead of zlib's.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    const std::string run(64 * 1024, fill);
    std::string out;
    char buf[16 * 1024];
    auto feed = [&](const char* data, std::size_t size, int flush) {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        z.avail_in = static_cast<uInt>(size);
        do {
            z.next_out = reinterpret_cast<Bytef*>(buf);
            z.avail_out = sizeof buf;
            deflate(&z, flush);
            out.append(buf, sizeof buf - z.avail_out);
        } while (z.avail_out == 0);
    };
    feed(head.data(), head.size(), Z_NO_FLUSH);
    for (std::size_t left = fillCount; left > 0;) {
        const std::size_t chunk = std::min(left, run.size());
        feed(run.data(), chunk, Z_NO_FLUSH);
        left -= chunk;
    }
    feed(tail.data(), tail.size(), Z_FINISH);
    deflateEnd(&z);
    return out;
}

// A reply whose body is `gz` sent as a gzip-encoded body (the client decodes
// it), under a content type the server does not compress on its own.
inline void setGzipped(httplib::Response& res, const std::string& gz) {
    res.set_header("Content-Encoding", "gzip");
    res.set_content(gz, "application/octet-stream");
}

// An HTTP server on 127.0.0.1 and a free port, run on its own thread.
class LocalServer {
public:
    explicit LocalServer(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
        : server_(std::move(server)) {
        // One request per connection, so stop() need not wait out a keep-alive.
        server_->set_keep_alive_max_count(1);
    }
    ~LocalServer() { stop(); }

    httplib::Server& routes() { return *server_; }
    void start() {
        port_ = server_->bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        // bind_to_any_port already listens, so clients may connect before the
        // accept loop runs.
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // A stop() before the accept loop runs would not end it, and the join
        // in stop() would wait for ever.
        for (int i = 0; i < 10000000 && !server_->is_running(); ++i) std::this_thread::yield();
    }
    void stop() {
        gate.open();
        if (thread_.joinable()) {
            server_->stop();
            thread_.join();
        }
    }
    std::string url(const std::string& path, const char* scheme = "http") const {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(port_) + path;
    }

    Gate gate;

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
};

// A port on 127.0.0.1 that nobody listens on.
inline int closedPort() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(s);
    return ntohs(a.sin_port);
}

}  // namespace lt_test
