/*
 * Runs the blocking libcurl transfer of a web request, and the decoding of a picture, on a thread
 * of its own while the main thread polls for the end. Request and thread share one State: the
 * constructor fills in the address, kind and limits, send() starts the thread, and the thread
 * writes the results before it sets done. The getters give empty results until they see done.
 * Destroying a request only raises the cancelled flag and does not wait for the thread.
 */
#include "platform/net/WebRequest.h"

#include <curl/curl.h>

#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/Time.h"
#include "platform/net/LinkOpener.h"

namespace pf {

// Shared by the request, its thread and the wait condition, so it outlives a request that is
// dropped in mid-transfer.
struct WebRequest::State {
  std::string url;
  bool picture = false;
  // Copied when the request is made; later changes to WebRequest::limits() do not reach it.
  WebLimits limits;
  std::atomic<bool> cancelled{false};
  std::atomic<bool> done{false};
  // Written by the transfer thread before `done` is set, read by the main thread after.
  std::string error;
  std::string body;
  std::optional<Picture> decoded;
};

namespace {

using State = WebRequest::State;

struct Sink {
  State* state;
  size_t cap;
  bool overflow = false;
};

size_t collect(char* data, size_t size, size_t count, void* user) {
  auto& sink = *static_cast<Sink*>(user);
  size_t n = size * count;
  // Tested before appending, so the body stays within the cap even when the server announces no
  // length: with a cap of 100 and 90 bytes held, a chunk of 20 is turned down whole.
  if (sink.state->body.size() + n > sink.cap) {
    sink.overflow = true;
    return 0;  // ends the transfer with a write error
  }
  sink.state->body.append(data, n);
  return n;
}

// libcurl calls this during the transfer, and a nonzero result aborts it; this is how cancelled
// takes effect.
int keepGoing(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<State*>(user)->cancelled.load() ? 1 : 0;
}

std::string failure(CURLcode rc, const char* detail) {
  return detail[0] ? std::string(detail) : std::string(curl_easy_strerror(rc));
}

void fetch(State& s) {
  std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) {
    s.error = "cannot start an HTTP transfer";
    return;
  }
  CURL* c = curl.get();
  const WebLimits& l = s.limits;
  Sink sink{&s, s.picture ? l.maxPictureBytes : l.maxTextBytes};
  char detail[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(c, CURLOPT_URL, s.url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, long(l.maxRedirects));
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, l.connectTimeoutMs);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, l.totalTimeoutMs);
  // Keeps libcurl from using signals for timeouts, which do not suit a process with several
  // threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  // Ends the transfer early when the announced size is over the cap; collect() covers answers that
  // announce none.
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(sink.cap));
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
  // The progress callback is off by default, and without it a cancelled transfer would run on.
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, keepGoing);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &s);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, detail);
  curl_easy_setopt(c, CURLOPT_USERAGENT, "truck-workshop");

  CURLcode rc = curl_easy_perform(c);
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  // Overflow comes first because rc would report it as a mere write error. An HTTP error status
  // still leaves rc at CURLE_OK, so it needs a test of its own.
  if (sink.overflow || rc == CURLE_FILESIZE_EXCEEDED)
    s.error = "the answer is larger than " + std::to_string(sink.cap) + " bytes";
  else if (rc != CURLE_OK)
    s.error = failure(rc, detail);
  else if (status >= 400)
    s.error = "HTTP error " + std::to_string(status);
}

void run(State& s) {
  fetch(s);
  if (s.error.empty() && s.picture) {
    std::vector<uint8_t> bytes(s.body.begin(), s.body.end());
    PictureLimits caps;
    caps.maxBytes = s.limits.maxPictureBytes;
    caps.maxSide = s.limits.maxPictureSide;
    // A picture that fails to decode puts its reason in s.error, so it reads like a failed
    // transfer.
    s.decoded = decodePicture(bytes, &s.error, caps);
  }
  if (!s.error.empty() || s.picture) s.body.clear();  // a picture keeps its pixels only
  // Must stay the last write: the release store makes the results visible to a thread that sees
  // done through an acquire load, and nothing may touch them afterwards.
  s.done.store(true, std::memory_order_release);
}

// The transfer threads. Finished ones are joined when the next starts; at exit every transfer is
// told to stop and joined, so no thread outlives the program's statics.
class Transfers {
 public:
  ~Transfers() {
    std::lock_guard lock(mutex_);
    // All are flagged before the first join, so they wind down together and not one after another.
    for (auto& t : running_) t.state->cancelled = true;
    for (auto& t : running_) t.thread.join();
  }
  void start(std::shared_ptr<State> s) {
    // Global setup has to finish before a transfer thread uses libcurl, and must happen once.
    std::call_once(curlReady_, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    std::lock_guard lock(mutex_);
    // Threads whose done is set have nothing left to run, so these joins hardly block the caller.
    std::erase_if(running_, [](Running& t) {
      if (!t.state->done.load(std::memory_order_acquire)) return false;
      t.thread.join();
      return true;
    });
    running_.push_back({s, std::thread([s] { run(*s); })});
  }

 private:
  struct Running {
    std::shared_ptr<State> state;
    std::thread thread;
  };
  std::once_flag curlReady_;
  std::mutex mutex_;
  std::vector<Running> running_;
};

Transfers& transfers() {
  static Transfers t;
  return t;
}

}  // namespace

WebLimits& WebRequest::limits() {
  static WebLimits l;
  return l;
}

std::shared_ptr<WebRequest> WebRequest::get(std::string url) {
  return std::shared_ptr<WebRequest>(new WebRequest(std::move(url), false));
}

std::shared_ptr<WebRequest> WebRequest::getPicture(std::string url) {
  return std::shared_ptr<WebRequest>(new WebRequest(std::move(url), true));
}

WebRequest::WebRequest(std::string url, bool picture) : url_(std::move(url)), state_(std::make_shared<State>()) {
  state_->url = url_;
  state_->picture = picture;
  state_->limits = limits();
  if (!LinkOpener::isWebLink(url_)) {
    // A refused address is done from the start: send() starts no thread, and the error can be read
    // at once.
    state_->error = "not an http or https address: \"" + url_ + "\"";
    state_->done = true;
  }
}

WebRequest::~WebRequest() { state_->cancelled = true; }

Wait WebRequest::send() {
  // A second send() starts nothing and waits for the same transfer.
  if (!sent_ && !state_->done) transfers().start(state_);
  sent_ = true;
  // The wait lasts at least until the next frame, even for a request already done: sent in frame
  // 10, it ends in frame 11 at the earliest.
  return waitUntil([s = state_, frame = Time::frameCount()] {
    return s->done.load(std::memory_order_acquire) && Time::frameCount() > frame;
  });
}

bool WebRequest::isDone() const { return state_->done.load(std::memory_order_acquire); }

const std::string& WebRequest::error() const {
  static const std::string none;
  // Before done is set the thread may still be writing the string, so callers get an empty one
  // instead.
  return isDone() ? state_->error : none;
}

const std::string& WebRequest::text() const {
  static const std::string none;
  return isDone() ? state_->body : none;
}

const Picture* WebRequest::picture() const {
  // Points into the shared state, so it must not be used after the request is gone.
  return isDone() && state_->decoded ? &*state_->decoded : nullptr;
}

}  // namespace pf
