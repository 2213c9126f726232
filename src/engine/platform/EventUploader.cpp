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

#include "engine/platform/SharedLibrary.h"
#endif

namespace {
#ifdef STICKFIGHT_HAVE_CURL
// The HTTP library (and its TLS, directory and compression libraries) is loaded when an
// address is first checked or an uploader starts, so runs that post nothing never load it.
struct CurlLibrary {
  decltype(&curl_global_init) globalInit = nullptr;
  decltype(&curl_url) url = nullptr;
  decltype(&curl_url_set) urlSet = nullptr;
  decltype(&curl_url_get) urlGet = nullptr;
  decltype(&curl_url_cleanup) urlCleanup = nullptr;
  decltype(&curl_free) free = nullptr;
  decltype(&curl_easy_init) easyInit = nullptr;
  decltype(&curl_easy_setopt) easySetopt = nullptr;
  decltype(&curl_easy_perform) easyPerform = nullptr;
  decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
  decltype(&curl_easy_cleanup) easyCleanup = nullptr;
  decltype(&curl_slist_append) slistAppend = nullptr;
  decltype(&curl_slist_free_all) slistFreeAll = nullptr;
};

const CurlLibrary* curlLibrary(std::string* error = nullptr) {
  static SharedLibrary library({"libcurl.so.4", "libcurl-gnutls.so.4", "libcurl.so"});
  static CurlLibrary api;
  static bool complete = false;
  static std::string failure;
  static std::once_flag bound;
  std::call_once(bound, [] {
    complete = library.bind(api.globalInit, "curl_global_init", failure) && library.bind(api.url, "curl_url", failure) &&
               library.bind(api.urlSet, "curl_url_set", failure) && library.bind(api.urlGet, "curl_url_get", failure) &&
               library.bind(api.urlCleanup, "curl_url_cleanup", failure) && library.bind(api.free, "curl_free", failure) &&
               library.bind(api.easyInit, "curl_easy_init", failure) &&
               library.bind(api.easySetopt, "curl_easy_setopt", failure) &&
               library.bind(api.easyPerform, "curl_easy_perform", failure) &&
               library.bind(api.easyGetinfo, "curl_easy_getinfo", failure) &&
               library.bind(api.easyCleanup, "curl_easy_cleanup", failure) &&
               library.bind(api.slistAppend, "curl_slist_append", failure) &&
               library.bind(api.slistFreeAll, "curl_slist_free_all", failure);
    if (complete) api.globalInit(CURL_GLOBAL_DEFAULT);
  });
  if (!complete) {
    if (error) *error = "the HTTP library did not load: " + failure;
    return nullptr;
  }
  return &api;
}

void initialiseCurlOnce() { curlLibrary(); }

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
// Added to a claim's lease past its post's time-out (seconds).
constexpr double kLeaseMarginSeconds = 5.0;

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
  std::string unloaded;
  const CurlLibrary* curl = curlLibrary(&unloaded);
  if (!curl) return refuse(unloaded);
  CURLU* url = curl->url();
  if (!url) return refuse("out of memory");
  if (curl->urlSet(url, CURLUPART_URL, endpoint.c_str(), 0) != CURLUE_OK) {
    curl->urlCleanup(url);
    return refuse("not a valid address");
  }
  char* part = nullptr;
  if (curl->urlGet(url, CURLUPART_SCHEME, &part, 0) == CURLUE_OK) scheme = part;
  curl->free(part);
  part = nullptr;
  if (curl->urlGet(url, CURLUPART_HOST, &part, 0) == CURLUE_OK) host = part;
  curl->free(part);
  curl->urlCleanup(url);
#else
  // Nothing is posted in this build; the address is only checked for its form.
  auto colon = endpoint.find("://");
  if (colon == std::string::npos) return refuse("not a valid address");
  scheme = endpoint.substr(0, colon);
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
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
    // Long enough for the whole post: a claim that runs out mid-post would let another
    // program send the same events.
    const double lease = 2.0 * static_cast<double>(options_.timeoutMs) / 1000.0 + kLeaseMarginSeconds;
    auto batch = outbox_.claim(options_.batchSize, lease);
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
    outbox_.release(seqs);
    ++failures_;
    // New events do not cut the wait short: during an outage each one would otherwise
    // bring another post at once.
    if (!waitFor(retry, false)) return;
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
  const CurlLibrary* api = curlLibrary();
  if (!api) return 0;  // the endpoint was refused with the reason already
  CURL* curl = api->easyInit();
  if (!curl) return 0;
  curl_slist* headers = api->slistAppend(nullptr, "Content-Type: application/json");
  // No waiting on a "100 Continue" that a plain collector never sends.
  headers = api->slistAppend(headers, "Expect:");
  api->easySetopt(curl, CURLOPT_URL, options_.endpoint.c_str());
  api->easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // Events go to the address given and nowhere else: no redirects, no proxy from the
  // environment, the server's certificate and name checked.
  api->easySetopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  api->easySetopt(curl, CURLOPT_PROXY, "");
  api->easySetopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  api->easySetopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  api->easySetopt(curl, CURLOPT_HTTPHEADER, headers);
  api->easySetopt(curl, CURLOPT_POSTFIELDS, body.c_str());
  api->easySetopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
  api->easySetopt(curl, CURLOPT_TIMEOUT_MS, options_.timeoutMs);
  api->easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, std::min(options_.timeoutMs, 5000L));
  api->easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
  api->easySetopt(curl, CURLOPT_WRITEFUNCTION, discardBody);
  api->easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
  api->easySetopt(curl, CURLOPT_XFERINFOFUNCTION, abortWhenStopping);
  api->easySetopt(curl, CURLOPT_XFERINFODATA, &stop_);
  long status = 0;
  if (api->easyPerform(curl) == CURLE_OK) api->easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  api->slistFreeAll(headers);
  api->easyCleanup(curl);
  return status;
#endif
}
