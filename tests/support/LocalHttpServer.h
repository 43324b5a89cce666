#pragma once
// HTTP servers on 127.0.0.1 for tests, on a free port, started and stopped by the test: a real
// server that answers what the test registers and counts the requests per path, and a silent one
// that takes connections and never answers.
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

class LocalHttpServer {
 public:
  // Takes a free port at once, so that addresses can be written before the server starts.
  LocalHttpServer() : port_(server_.bind_to_any_port("127.0.0.1")) {
    server_.set_logger([this](const httplib::Request& req, const httplib::Response&) {
      std::lock_guard lock(mutex_);
      ++hits_[req.path];
    });
  }
  ~LocalHttpServer() { stop(); }

  // Serves `body` at `path` with `type`, after `delay` of real time.
  void serve(const std::string& path, std::string body, std::string type = "application/xml",
             std::chrono::milliseconds delay = {}) {
    server_.Get(path, [body = std::move(body), type = std::move(type), delay](const httplib::Request&,
                                                                              httplib::Response& res) {
      if (delay.count()) std::this_thread::sleep_for(delay);
      res.set_content(body, type.c_str());
    });
  }
  void redirect(const std::string& path, std::string to) {
    server_.Get(path, [to = std::move(to)](const httplib::Request&, httplib::Response& res) { res.set_redirect(to); });
  }
  void start() {
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void stop() {
    if (!thread_.joinable()) return;
    server_.stop();
    thread_.join();
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int hits(const std::string& path) {
    std::lock_guard lock(mutex_);
    return hits_[path];
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::map<std::string, int> hits_;
};

// Listens on 127.0.0.1 and never accepts: connections complete in the kernel's queue and no answer
// ever comes.
class SilentServer {
 public:
  SilentServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd_, 16);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
  }
  ~SilentServer() { ::close(fd_); }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// A port on 127.0.0.1 where nothing listens.
inline int closedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return ntohs(addr.sin_port);
}

}  // namespace test_support
