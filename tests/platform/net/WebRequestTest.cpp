/*
 * Sends real requests to a local HTTP server and checks how their results reach a script. Fetcher
 * awaits a request in a sequence and notes the frames in which it sent it and went on; await runs
 * frames until that has happened. Results are then read from the request itself: a text, a picture
 * or an error text. The limits are shared by all requests, so the fixture saves them before each
 * test and restores them after it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/app/TestWorld.h"
#include "platform/core/Time.h"
#include "platform/media/Picture.h"
#include "platform/net/Reachability.h"
#include "platform/net/WebRequest.h"
#include "support/LocalHttpServer.h"

using namespace pf;
using namespace std::chrono_literals;
using test_support::LocalHttpServer;

namespace {

// Awaits one request and notes the frame it went on in.
class Fetcher : public Script {
 public:
  // Kept here so that the test can read the result once the sequence has ended.
  std::shared_ptr<WebRequest> request;
  long sentFrame = -1;
  // Stays at -1 until the request is through. It has to be set back to -1 before another fetch, or
  // await would return at once.
  long doneFrame = -1;
  void fetch(std::shared_ptr<WebRequest> r) {
    request = std::move(r);
    startSequence(run());
  }

 private:
  Sequence run() {
    sentFrame = Time::frameCount();
    co_await request->send();
    doneFrame = Time::frameCount();
  }
};

std::string jpeg(int w, int h) {
  // The cast comes first so that the product is computed as size_t and not as int.
  Picture p{w, h, std::vector<uint8_t>(size_t(w) * h * 4, 200)};
  auto bytes = encodeJpeg(p);
  return {bytes.begin(), bytes.end()};
}

struct WebRequests : ::testing::Test {
  void SetUp() override {
    saved = WebRequest::limits();
    server.serve("/feed.xml", "<data/>");
    server.serve("/pic.jpg", jpeg(6, 4), "image/jpeg");
    server.serve("/huge.jpg", jpeg(64, 8), "image/jpeg");
    server.serve("/big.txt", std::string(3000, 'x'), "text/plain");
    server.serve("/garbage.jpg", "not a picture", "image/jpeg");
    server.redirect("/to-file", "file:///etc/passwd");
    // /hop0 leads to /hop1 and so on up to /hop6, which answers. Starting at /hop1 takes 5
    // redirects, starting at /hop0 takes 6.
    for (int i = 0; i < 6; ++i) server.redirect("/hop" + std::to_string(i), "/hop" + std::to_string(i + 1));
    server.serve("/hop6", "arrived", "text/plain");
    server.start();
    fetcher = GameObject::create("Fetcher")->addComponent<Fetcher>();
    world.frames(1);
  }
  void TearDown() override { WebRequest::limits() = saved; }

  // Frames with a little real time between them, until the request is through.
  void await(double seconds = 10) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The limit is in real time, as the server answers in real time however many frames go by.
    while (fetcher->doneFrame < 0 && std::chrono::steady_clock::now() < until) {
      world.frames(1);
      std::this_thread::sleep_for(2ms);
    }
    // A fatal failure in a helper leaves only the helper; the test goes on after the call.
    ASSERT_GE(fetcher->doneFrame, 0) << "the request never completed";
  }

  WebLimits saved;
  // Declared before the world and therefore destroyed after it, so the server is still there while
  // the world is torn down.
  LocalHttpServer server;
  TestWorld world;
  Ref<Fetcher> fetcher;
};

TEST_F(WebRequests, ATextArrivesInALaterFrame) {
  fetcher->fetch(WebRequest::get(server.url("/feed.xml")));
  await();
  // Strictly later: a script never goes on in the frame in which it sent the request.
  EXPECT_GT(fetcher->doneFrame, fetcher->sentFrame);
  EXPECT_EQ(fetcher->request->error(), "");
  EXPECT_EQ(fetcher->request->text(), "<data/>");
}

TEST_F(WebRequests, APictureArrivesDecoded) {
  fetcher->fetch(WebRequest::getPicture(server.url("/pic.jpg")));
  await();
  ASSERT_NE(fetcher->request->picture(), nullptr) << fetcher->request->error();
  EXPECT_EQ(fetcher->request->picture()->width, 6);
  EXPECT_EQ(fetcher->request->picture()->height, 4);
}

TEST_F(WebRequests, FiveRedirectsAreFollowedAndASixthIsRefused) {
  fetcher->fetch(WebRequest::get(server.url("/hop1")));
  await();
  EXPECT_EQ(fetcher->request->text(), "arrived") << fetcher->request->error();

  fetcher->doneFrame = -1;
  fetcher->fetch(WebRequest::get(server.url("/hop0")));
  await();
  EXPECT_NE(fetcher->request->error(), "");
  EXPECT_EQ(fetcher->request->text(), "");
}

TEST_F(WebRequests, FailuresComeBackAsErrorTexts) {
  // Chosen below what the server holds: big.txt has 3000 bytes and huge.jpg is 64 wide.
  WebRequest::limits().maxTextBytes = 2000;
  WebRequest::limits().maxPictureSide = 32;
  struct Case {
    const char* path;
    bool picture;
    const char* errorHas;
  } cases[] = {{"/missing.xml", false, "404"},
               {"/to-file", false, "file"},
               {"/big.txt", false, "larger than 2000 bytes"},
               {"/huge.jpg", true, "too large"},
               {"/garbage.jpg", true, "not a PNG or JPEG"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    fetcher->doneFrame = -1;
    auto url = server.url(c.path);
    fetcher->fetch(c.picture ? WebRequest::getPicture(url) : WebRequest::get(url));
    await();
    EXPECT_NE(fetcher->request->error().find(c.errorHas), std::string::npos) << fetcher->request->error();
    // A failed request has no partial result: the text is empty and the picture null, whichever
    // kind was asked for.
    EXPECT_EQ(fetcher->request->text(), "");
    EXPECT_EQ(fetcher->request->picture(), nullptr);
  }
}

TEST_F(WebRequests, AnAddressThatIsNotHttpFailsAtOnceAndStillResumesLater) {
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "", "gopher://x"}) {
    SCOPED_TRACE(url);
    auto r = WebRequest::get(url);
    // Failed as soon as it is made, before send and without any frame.
    EXPECT_TRUE(r->isDone());
    EXPECT_NE(r->error(), "");
    fetcher->doneFrame = -1;
    fetcher->fetch(r);
    // Even a finished request does not let the sequence go on inside fetch, so a script meets the
    // same order of events whether a request fails at once or later.
    EXPECT_EQ(fetcher->doneFrame, -1);
    await();
    EXPECT_GT(fetcher->doneFrame, fetcher->sentFrame);
  }
}

TEST_F(WebRequests, AServerThatNeverAnswersRunsIntoTheTimeOut) {
  test_support::SilentServer silent;
  // Far below the 10 s that await allows, so the request's own time-out ends the wait.
  WebRequest::limits().totalTimeoutMs = 300;
  fetcher->fetch(WebRequest::get(silent.url("/feed.xml")));
  await();
  // Without its first letter the text matches in either case.
  EXPECT_NE(fetcher->request->error().find("imed out"), std::string::npos) << fetcher->request->error();
}

TEST(Reachability, AnOverrideWinsOverTheRoutingTable) {
  Reachability::setOverride(false);
  EXPECT_FALSE(Reachability::internetReachable());
  Reachability::setOverride(true);
  EXPECT_TRUE(Reachability::internetReachable());
  // The override is static, so it is cleared for later tests.
  Reachability::setOverride(std::nullopt);
}

}  // namespace
