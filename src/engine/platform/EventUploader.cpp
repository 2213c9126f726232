/*
 * A background thread carries events from the outbox to an HTTP endpoint: it reads the oldest
 * batch, posts it as one JSON object and removes it once the server answers with a 2xx status.
 * Failures leave the events stored and stretch the pause before the next attempt. The constructor
 * starts the thread and the destructor stops and joins it, so the outbox passed in has to outlive
 * this object. Turning the online or enabled switch on ends an idle wait early.
 */
#include "engine/platform/EventUploader.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/EventOutbox.h"

#include <arpa/inet.h>

#ifdef STICKFIGHT_HAVE_CURL
#include <curl/curl.h>
#endif

namespace {
#ifdef STICKFIGHT_HAVE_CURL
void initialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// libcurl would otherwise write the reply to stdout. Returning the full size reports it as
// consumed; a smaller number would fail the transfer.
size_t discardBody(char*, size_t size, size_t count, void*) { return size * count; }

// A non-zero result makes libcurl abort the transfer, so the destructor need not sit out the
// timeout. The cast relies on post() passing the address of stop_, an atomic<bool>.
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

namespace {
bool isLoopbackHost(std::string host) {
  for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (host == "localhost" || host == "[::1]") return true;
  in_addr v4{};
  return inet_pton(AF_INET, host.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}
}  // namespace

bool EventUploader::acceptsEndpoint(const std::string& endpoint, std::string* why) {
  auto refuse = [&](const std::string& reason) {
    if (why) *why = reason;
    return false;
  };
  std::string scheme, host;
#ifdef STICKFIGHT_HAVE_CURL
  // The very parser that will be used to connect decides, so no address can read one way
  // here and another there ("http://127.0.0.1@elsewhere/").
  CURLU* url = curl_url();
  if (!url) return refuse("out of memory");
  if (curl_url_set(url, CURLUPART_URL, endpoint.c_str(), 0) != CURLUE_OK) {
    curl_url_cleanup(url);
    return refuse("not a valid address");
  }
  char* part = nullptr;
  if (curl_url_get(url, CURLUPART_SCHEME, &part, 0) == CURLUE_OK) scheme = part;
  curl_free(part);
  part = nullptr;
  if (curl_url_get(url, CURLUPART_HOST, &part, 0) == CURLUE_OK) host = part;
  curl_free(part);
  curl_url_cleanup(url);
#else
  // Nothing is posted in this build; the address is only checked for its form.
  auto colon = endpoint.find("://");
  if (colon == std::string::npos) return refuse("not a valid address");
  scheme = endpoint.substr(0, colon);
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // With name@host:8443/x left after the scheme, the path goes first, then the part up to the last
  // @, then the port, leaving host. A bracketed address is cut at its closing bracket, since it
  // has colons of its own.
  std::string rest = endpoint.substr(colon + 3);
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (auto at = rest.rfind('@'); at != std::string::npos) rest = rest.substr(at + 1);
  if (!rest.empty() && rest[0] == '[') host = rest.substr(0, rest.find(']') + 1);
  else host = rest.substr(0, rest.find(':'));
#endif
  if (host.empty()) return refuse("no host in the address");
  if (scheme == "https") return true;
  // Plain http carries the events readable to anyone on the way: only to this machine.
  if (scheme == "http") return isLoopbackHost(host) ? true : refuse("plain http only to this machine (127.0.0.1, ::1 or localhost); use https");
  return refuse("must start with http:// or https://");
}

EventUploader::EventUploader(EventOutbox& outbox, EventUploaderOptions options)
    : outbox_(outbox), options_(std::move(options)) {
  initialiseCurlOnce();
  std::string why;
  endpointAccepted_ = acceptsEndpoint(options_.endpoint, &why);
  if (!endpointAccepted_) Log::error("Analytics endpoint refused (" + why + "): events stay in the outbox");
  enabled_ = options_.enabled;  // before the thread starts, or it could post once with the switch off
  thread_ = std::thread([this] { run(); });
}

EventUploader::~EventUploader() {
  // stop_ is set before wake(), whose lock ensures that a waiting thread either sees it in its
  // condition or gets the notification.
  stop_ = true;
  wake();
  thread_.join();
}

void EventUploader::setOnline(bool online) {
  bool was = online_.exchange(online);
  if (online && !was) wake();
}

void EventUploader::setEnabled(bool enabled) {
  bool was = enabled_.exchange(enabled);
  if (enabled && !was) wake();
}

void EventUploader::wake() {
  {
    std::lock_guard lock(mutex_);
    woken_ = true;
  }
  wake_.notify_all();
}

bool EventUploader::waitFor(double seconds, bool wakeable) {
  std::unique_lock lock(mutex_);
  wake_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return (wakeable && woken_) || stop_; });
  // woken_ stays set until a wakeable wait uses it up, so a wake() during a post or a retry pause
  // still cuts the next idle wait short.
  if (wakeable) woken_ = false;
  return !stop_;
}

void EventUploader::run() {
  double retry = options_.firstRetrySeconds;
  while (!stop_) {
    if (!online_ || !enabled_ || !endpointAccepted_) {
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
      // With exceptions turned off, malformed params come back as a discarded value and are sent
      // as an empty object, so they do not hold up the events behind them.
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
      // Removing only after a 2xx means a batch can be sent twice, for instance if the program
      // ends between the reply and this line. The ids stay the same, so a receiver can spot the
      // repeat.
      outbox_.remove(seqs);
      delivered_ += static_cast<long long>(seqs.size());
      retry = options_.firstRetrySeconds;
      continue;
    }
    ++failures_;
    // New events do not cut the wait short: during an outage each one would otherwise
    // bring another post at once.
    if (!waitFor(retry, false)) return;
    // The pause doubles up to the cap: starting at 5 seconds with a cap of 60 it would run 5, 10,
    // 20, 40, 60, 60. A success resets it.
    retry = std::min(retry * 2, options_.maxRetrySeconds);
  }
}

// Returns the HTTP status, or 0 when the transfer failed; run() treats 0 like an error status and
// retries later.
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
  // No waiting on a "100 Continue" that a plain collector never sends.
  headers = curl_slist_append(headers, "Expect:");
  curl_easy_setopt(curl, CURLOPT_URL, options_.endpoint.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // Events go to the address given and nowhere else: no redirects, no proxy from the
  // environment, the server's certificate and name checked.
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_PROXY, "");
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  // libcurl keeps this pointer without copying the data, so body has to stay unchanged until the
  // transfer ends.
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, options_.timeoutMs);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, std::min(options_.timeoutMs, 5000L));
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discardBody);
  // Progress reports are off by default; without this line abortWhenStopping would not be called.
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
