#pragma once
// A small HTTP collector on 127.0.0.1 for the uploader's tests. It reads each POST whole,
// then answers as it is told: 200 (after a random delay up to a limit), 500, a redirect, or
// nothing at all until the client gives up. What it answered 2xx to counts as delivered.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

class LoopbackCollector {
 public:
  enum class Answer { Ok, ServerError, Redirect, Silent };

  struct Request {
    nlohmann::json body;  // discarded when it was not JSON
    Answer answer = Answer::Ok;
    bool answered = false;  // false: the client went away before the answer
  };

  LoopbackCollector() {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) throw std::runtime_error("no socket");
    int yes = 1;
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener_, 16) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      throw std::runtime_error("cannot listen on 127.0.0.1");
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~LoopbackCollector() {
    stop_ = true;
    thread_.join();
    close(listener_);
  }
  LoopbackCollector(const LoopbackCollector&) = delete;
  LoopbackCollector& operator=(const LoopbackCollector&) = delete;

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/events"; }
  void setAnswer(Answer answer) { answer_ = answer; }
  void setRedirectTo(const std::string& url) {
    std::lock_guard lock(mutex_);
    redirectTo_ = url;
  }
  void setMaxDelayMs(int ms) { maxDelayMs_ = ms; }

  std::vector<Request> requests() {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  // Every event of every post answered 2xx, in the order they came.
  std::vector<nlohmann::json> delivered() {
    std::vector<nlohmann::json> events;
    for (auto& r : requests())
      if (r.answered && r.answer == Answer::Ok && r.body.is_object())
        for (auto& e : r.body["events"]) events.push_back(e);
    return events;
  }

 private:
  void serve() {
    while (!stop_) {
      pollfd p{listener_, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (connection < 0) continue;
      handle(connection);
      close(connection);
    }
  }

  // Waits up to ms for the client to send or hang up; true when it hung up (or we stop).
  bool clientGone(int connection, int ms) {
    for (int waited = 0; waited < ms || ms < 0; waited += 20) {
      if (stop_) return true;
      pollfd p{connection, POLLIN, 0};
      if (poll(&p, 1, ms < 0 ? 20 : std::min(20, ms - waited)) > 0) {
        char byte;
        if (recv(connection, &byte, 1, MSG_PEEK) <= 0) return true;
        return false;
      }
    }
    return false;
  }

  void handle(int connection) {
    std::string data;
    size_t headerEnd = std::string::npos, wanted = 0;
    char buffer[8192];
    while (true) {
      if (headerEnd == std::string::npos) {
        headerEnd = data.find("\r\n\r\n");
        if (headerEnd != std::string::npos) wanted = headerEnd + 4 + contentLength(data.substr(0, headerEnd));
      }
      if (headerEnd != std::string::npos && data.size() >= wanted) break;
      if (clientGone(connection, 5000)) return;
      ssize_t n = recv(connection, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      data.append(buffer, static_cast<size_t>(n));
    }
    Request request;
    request.body = nlohmann::json::parse(data.substr(headerEnd + 4, wanted - headerEnd - 4), nullptr, false);
    request.answer = answer_;
    std::string reply;
    switch (request.answer) {
      case Answer::Ok: {
        int delay = maxDelayMs_ > 0 ? std::uniform_int_distribution<int>(0, maxDelayMs_)(random_) : 0;
        if (delay > 0 && clientGone(connection, delay)) break;
        reply = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
        break;
      }
      case Answer::ServerError:
        reply = "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        break;
      case Answer::Redirect: {
        std::lock_guard lock(mutex_);
        reply = "HTTP/1.1 307 Temporary Redirect\r\nLocation: " + redirectTo_ +
                "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        break;
      }
      case Answer::Silent:
        clientGone(connection, -1);
        break;
    }
    // Held across the reply: a client that has read its answer finds its request listed.
    std::lock_guard lock(mutex_);
    if (!reply.empty())
      request.answered = send(connection, reply.data(), reply.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(reply.size());
    requests_.push_back(std::move(request));
  }

  static size_t contentLength(std::string headers) {
    for (char& c : headers) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto at = headers.find("\r\ncontent-length:");
    return at == std::string::npos ? 0 : std::stoul(headers.substr(at + 17));
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<Answer> answer_{Answer::Ok};
  std::atomic<int> maxDelayMs_{0};
  std::mt19937 random_{7};
  std::mutex mutex_;
  std::string redirectTo_;
  std::vector<Request> requests_;
  std::thread thread_;
};
