#include "engine/platform/EventUploader.h"

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/EventOutbox.h"

#ifdef STICKFIGHT_HAVE_CURL
#include <curl/curl.h>
#endif

namespace {
#ifdef STICKFIGHT_HAVE_CURL
void initialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t discardBody(char*, size_t size, size_t count, void*) { return size * count; }

int abortWhenStopping(void* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<std::atomic<bool>*>(stop)->load() ? 1 : 0;
}
#else
void initialiseCurlOnce() {}
#endif
}  // namespace

bool EventUploader::canPost() {
#ifdef STICKFIGHT_HAVE_CURL
  return true;
#else
  return false;
#endif
}

bool EventUploader::acceptsEndpoint(const std::string& endpoint) {
  return endpoint.rfind("http://", 0) == 0 || endpoint.rfind("https://", 0) == 0;
}

EventUploader::EventUploader(EventOutbox& outbox, EventUploaderOptions options)
    : outbox_(outbox), options_(std::move(options)) {
  initialiseCurlOnce();
  thread_ = std::thread([this] { run(); });
}

EventUploader::~EventUploader() {
  stop_ = true;
  wake();
  thread_.join();
}

void EventUploader::setOnline(bool online) {
  bool was = online_.exchange(online);
  if (online && !was) wake();
}

void EventUploader::wake() {
  {
    std::lock_guard lock(mutex_);
    woken_ = true;
  }
  wake_.notify_all();
}

bool EventUploader::waitFor(double seconds) {
  std::unique_lock lock(mutex_);
  wake_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return woken_ || stop_; });
  woken_ = false;
  return !stop_;
}

void EventUploader::run() {
  double retry = options_.firstRetrySeconds;
  while (!stop_) {
    if (!online_) {
      if (!waitFor(options_.idleSeconds)) return;
      continue;
    }
    auto batch = outbox_.oldest(options_.batchSize);
    if (batch.empty()) {
      if (!waitFor(options_.idleSeconds)) return;
      continue;
    }
    nlohmann::json body;
    body["install"] = outbox_.installId();
    body["events"] = nlohmann::json::array();
    std::vector<std::int64_t> seqs;
    for (auto& e : batch) {
      nlohmann::json params = nlohmann::json::parse(e.event.paramsJson, nullptr, false);
      body["events"].push_back({{"id", e.id},
                                {"service", e.event.service},
                                {"name", e.event.name},
                                {"params", params.is_discarded() ? nlohmann::json::object() : params},
                                {"time", e.event.time}});
      seqs.push_back(e.seq);
    }
    long status = post(body.dump());
    if (status >= 200 && status < 300) {
      outbox_.remove(seqs);
      delivered_ += static_cast<long long>(seqs.size());
      retry = options_.firstRetrySeconds;
      continue;
    }
    ++failures_;
    if (!waitFor(retry)) return;
    retry = std::min(retry * 2, options_.maxRetrySeconds);
  }
}

long EventUploader::post(const std::string& body) {
#ifndef STICKFIGHT_HAVE_CURL
  (void)body;
  static std::once_flag once;
  std::call_once(once, [] { Log::warning("Analytics: this build has no HTTP library; events stay in the outbox"); });
  return 0;
#else
  CURL* curl = curl_easy_init();
  if (!curl) return 0;
  curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
  curl_easy_setopt(curl, CURLOPT_URL, options_.endpoint.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, options_.timeoutMs);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discardBody);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abortWhenStopping);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stop_);
  long status = 0;
  if (curl_easy_perform(curl) == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return status;
#endif
}
