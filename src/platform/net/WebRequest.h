#pragma once
// HTTP GET of texts and pictures. The transfer runs on a thread of its own; a sequence waits for it
// with `co_await request->send()` and goes on, on the main thread, in a later frame once the
// request is complete. Only http and https addresses, also after redirects (at most
// `maxRedirects`); TLS peers and host names are verified; connect and total time-outs; a size cap
// for texts and one for pictures. A picture request decodes its picture off the main thread too.
#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Sequence.h"
#include "platform/media/Picture.h"

namespace pf {

struct WebLimits {
  long connectTimeoutMs = 5000;
  long totalTimeoutMs = 20000;
  size_t maxTextBytes = 1u << 20;
  size_t maxPictureBytes = 4u << 20;
  int maxPictureSide = 2048;
  int maxRedirects = 5;
};

class WebRequest {
 public:
  // A request for `url`; an address that is not http or https fails at once (see `error`).
  static std::shared_ptr<WebRequest> get(std::string url);
  static std::shared_ptr<WebRequest> getPicture(std::string url);
  // Stops a transfer still running; its thread ends soon after.
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // Starts the transfer (once). The wait ends in a frame after this one, when the request is done.
  Wait send();

  bool isDone() const;
  // Empty while running and after success; why the request failed otherwise.
  const std::string& error() const;
  const std::string& url() const { return url_; }
  // The body of a successful text request.
  const std::string& text() const;
  // The picture of a successful picture request.
  const Picture* picture() const;

  // Applies to requests started afterwards (tests shorten the time-outs).
  static WebLimits& limits();

  struct State;

 private:
  WebRequest(std::string url, bool picture);
  std::string url_;
  bool sent_ = false;
  std::shared_ptr<State> state_;
};

}  // namespace pf
