// The game in a real window on a virtual X display (Xvfb) of three sizes, windowed and full screen:
// the whole title picture must be on the display, its corners where the title art has them.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/TempDir.h"

// Last: Xlib defines macros (None, Bool, Status) that clash with names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

// POSIX leaves it to the program to declare this; Child copies the environment from it.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Rgb {
  int r = 0, g = 0, b = 0;
};

// Strictly less than 48 apart on each channel on its own: 100 against 147 passes, 100 against 148
// does not. One channel too far off is enough to fail.
bool similar(Rgb a, Rgb b) { return std::abs(a.r - b.r) < 48 && std::abs(a.g - b.g) < 48 && std::abs(a.b - b.b) < 48; }

std::string text(Rgb c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// Walks the colon-separated entries by hand. The loop condition is `<=` so that an empty last
// entry still gets its turn; an empty entry makes a relative path, which means the working
// directory.
bool onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "";
  for (size_t start = 0; start <= dirs.size();) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    // With an error code, exists() answers false for a directory it cannot look into, where the
    // other overload would throw and fail the test.
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::path(dirs.substr(start, end - start)) / program, ec)) return true;
    start = end + 1;
  }
  return false;
}

// A child process, ended and reaped with the object.
struct Child {
  pid_t pid = 0;
  // The child gets extraEnv first, then each inherited entry whose name extraEnv does not set, so
  // no name is passed with two values. The lookup of the program goes through PATH.
  Child(std::vector<std::string> args, const std::vector<std::string>& extraEnv, posix_spawn_file_actions_t* io = nullptr) {
    std::vector<std::string> env(extraEnv);
    for (char** e = environ; *e; ++e) {
      std::string entry = *e;
      bool replaced = false;
      // The comparison includes the '=', so a longer name with the same start survives:
      // "DISPLAY=:1" drops "DISPLAY=:0" but keeps "DISPLAYS=1".
      for (const auto& x : extraEnv) replaced = replaced || entry.compare(0, x.find('=') + 1, x, 0, x.find('=') + 1) == 0;
      if (!replaced) env.push_back(entry);
    }
    // These hold pointers into the strings of args and env, so both vectors must be complete
    // before this point and must outlive the spawn call. The null at the end of each list is how
    // the callee finds its length.
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    // A pid of 0 marks a child that never started or was already reaped; wait() and the destructor
    // then leave it alone.
    if (posix_spawnp(&pid, argv[0], io, nullptr, argv.data(), envp.data()) != 0) pid = 0;
  }
  // Blocks until the child has really ended. After an explicit wait() the pid is 0, so no signal
  // goes to a number the system may have given to another process.
  ~Child() {
    if (pid > 0) kill(pid, SIGTERM);
    wait();
  }
  // The exit code, or -1 when it did not exit by itself.
  int wait() {
    if (pid <= 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    pid = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

// Xvfb picks a free display and writes its number to the pipe.
struct VirtualDisplay {
  std::unique_ptr<Child> server;
  std::string name;
  Display* x = nullptr;
  int width, height;

  // Each early return leaves x null, which is what the test checks before using the display.
  VirtualDisplay(int w, int h) : width(w), height(h) {
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    // The child needs only the write end, which it inherits under the same number as the one
    // passed after -displayfd.
    posix_spawn_file_actions_addclose(&io, fds[0]);
    server = std::make_unique<Child>(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                                              std::to_string(w) + "x" + std::to_string(h) + "x24",
                                                              "-br", "-nolisten", "tcp"},
                                     std::vector<std::string>{}, &io);
    // The write end must also be closed on this side before reading. Otherwise a server that dies
    // without writing would never cause an end of file, and the loop below would hang.
    posix_spawn_file_actions_destroy(&io);
    ::close(fds[1]);
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (number.empty()) return;
    name = ":" + number;
    x = XOpenDisplay(name.c_str());
  }
  // The body runs before the members are destroyed, so the connection closes while the server
  // still runs; then `server` ends it.
  ~VirtualDisplay() {
    if (x) XCloseDisplay(x);
  }

  // Reading the root window includes the windows shown on it, so bars and desktop around the game
  // count too. An empty result means the read failed. Needs x to be open.
  std::vector<Rgb> grab() const {
    std::vector<Rgb> pixels;
    XImage* image = XGetImage(x, DefaultRootWindow(x), 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (!image) return pixels;
    pixels.reserve(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
      for (int px = 0; px < width; ++px) {
        // At depth 24 red is in the top byte: 0x102030 becomes (16, 32, 48).
        unsigned long v = XGetPixel(image, px, y);
        pixels.push_back({int((v >> 16) & 0xff), int((v >> 8) & 0xff), int(v & 0xff)});
      }
    XDestroyImage(image);
    return pixels;
  }
};

struct Picture {
  int w = 0, h = 0;
  std::vector<Rgb> pixels;
  // Takes fractions of the size, so pictures of different sizes can be compared at the same spot.
  // With w = 800, 0.5 gives column 400 and 1.0 is clamped from 800 to 799. The picture must not be
  // empty.
  Rgb at(double fx, double fy) const {
    int x = std::clamp(int(fx * w), 0, w - 1), y = std::clamp(int(fy * h), 0, h - 1);
    return pixels[size_t(y) * size_t(w) + size_t(x)];
  }
};

// Failure gives a picture of width 0, with the reason left in IMG_GetError() for the caller's
// message.
Picture load(const std::filesystem::path& png) {
  Picture p;
  SDL_Surface* raw = IMG_Load(png.c_str());
  if (!raw) return p;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  if (!s) return p;
  p.w = s->w;
  p.h = s->h;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      // The pitch is a row's length in bytes and may exceed the visible width, hence the division
      // by 4 rather than using w.
      uint32_t v = static_cast<uint32_t*>(s->pixels)[size_t(y) * size_t(s->pitch / 4) + size_t(x)];
      p.pixels.push_back({int((v >> 16) & 0xff), int((v >> 8) & 0xff), int(v & 0xff)});
    }
  SDL_FreeSurface(s);
  return p;
}

// What the display showed, for a look when the test fails (written to the working directory).
void save(const VirtualDisplay& display, const std::string& file) {
  auto pixels = display.grab();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, display.width, display.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s || pixels.empty()) return;
  // X delivers only colour here, so alpha is set to opaque; without it the saved PNG would be
  // fully transparent.
  for (size_t i = 0; i < pixels.size(); ++i)
    static_cast<uint32_t*>(s->pixels)[i] = 0xff000000u | uint32_t(pixels[i].r << 16 | pixels[i].g << 8 | pixels[i].b);
  IMG_SavePNG(s, file.c_str());
  SDL_FreeSurface(s);
  std::printf("the display as it was: %s\n", (std::filesystem::current_path() / file).c_str());
}

// Where the picture is on the display: everything that is not the black of the bars and the root.
struct Box {
  int x0, y0, x1, y1;  // inclusive
};

// Starts with an inside-out box, so an entirely dark display leaves x1 at -1, which checkTitle
// reads as nothing drawn. A single lit pixel outside the picture stretches the box and so can
// spoil the ratio.
Box litArea(const std::vector<Rgb>& pixels, int w, int h) {
  Box b{w, h, -1, -1};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgb c = pixels[size_t(y) * size_t(w) + size_t(x)];
      if (c.r + c.g + c.b < 40) continue;
      b.x0 = std::min(b.x0, x);
      b.y0 = std::min(b.y0, y);
      b.x1 = std::max(b.x1, x);
      b.y1 = std::max(b.y1, y);
    }
  return b;
}

// Empty when the whole title shows: a 16:9 picture, fully on the display, with the art's corners.
std::string checkTitle(const VirtualDisplay& display, const Picture& title) {
  auto pixels = display.grab();
  if (pixels.empty()) return "the display could not be read";
  Box b = litArea(pixels, display.width, display.height);
  if (b.x1 < 0) return "nothing is drawn";
  // Plus one because the box is inclusive: columns 0 to 799 are 800 wide. A height of 450 then
  // gives 1.778 and passes, 600 gives 1.333 and fails.
  double w = b.x1 - b.x0 + 1, h = b.y1 - b.y0 + 1;
  if (std::abs(w / h - 16.0 / 9.0) > 0.04)
    return "the picture is " + std::to_string(int(w)) + " x " + std::to_string(int(h)) + ", not 16:9";
  // Samples lie slightly inside the corners, away from the picture's edge. For a 1366 x 768 box
  // the first one is 20 columns and 11 rows in.
  constexpr double kIn = 0.015;
  for (auto [fx, fy] : {std::pair{kIn, kIn}, {1 - kIn, kIn}, {kIn, 1 - kIn}, {1 - kIn, 1 - kIn}}) {
    int x = b.x0 + int(fx * w), y = b.y0 + int(fy * h);
    Rgb shown = pixels[size_t(y) * size_t(display.width) + size_t(x)], wanted = title.at(fx, fy);
    if (!similar(shown, wanted))
      return "at (" + std::to_string(x) + ", " + std::to_string(y) + ") the display shows " + text(shown) +
             " where the title's corner is " + text(wanted);
  }
  return {};
}

struct Case {
  int width, height;
  bool fullscreen;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.width << " x " << c.height << (c.fullscreen ? " full screen" : " windowed");
}

class TitleOnDisplay : public ::testing::TestWithParam<Case> {};

TEST_P(TitleOnDisplay, ShowsTheWholeTitlePicture) {
  if (!onPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb): no virtual display to test on";
  auto [w, h, fullscreen] = GetParam();
  test_support::TempDir dir;
  // The game is ended from outside; what its libraries keep until exit is no leak of ours.
  const std::vector<std::string> quiet{"SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"};
  {
    // The game itself draws the expected picture, without a window and with its own preferences,
    // so this run leaves nothing in the file that the windowed game uses.
    Child reference({TW_GAME_BINARY, "--headless", "--prefs", ":memory:", "--frames", "60", "--screenshot",
                     (dir / "title.png").string()},
                    quiet);
    ASSERT_EQ(reference.wait(), 0);
  }
  Picture title = load(dir / "title.png");
  ASSERT_GT(title.w, 0) << IMG_GetError();

  // Declared before the game, so it is destroyed after it: the game never loses its display while
  // running.
  VirtualDisplay display(w, h);
  ASSERT_TRUE(display.x) << "Xvfb did not start a display";
  std::vector<std::string> args{TW_GAME_BINARY, "--prefs", (dir / "prefs.sqlite3").string()};
  if (fullscreen) args.push_back("--fullscreen");
  Child game(args, {"DISPLAY=" + display.name, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"});
  ASSERT_GT(game.pid, 0);
  std::string why = "the game drew nothing";
  // Looks every 250 ms and stops at the first correct picture; after 30 seconds `why` holds the
  // last mismatch.
  for (auto until = Clock::now() + std::chrono::seconds(30); Clock::now() < until;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    why = checkTitle(display, title);
    if (why.empty()) break;
  }
  EXPECT_EQ(why, "");
  if (!why.empty()) save(display, "window-" + std::to_string(w) + "x" + std::to_string(h) + (fullscreen ? "-full" : "") + ".png");

  // A request to close (SDL turns the signal into the same quit as the window's close button)
  // ends the game cleanly, and what it wrote is in the preference file.
  kill(game.pid, SIGTERM);
  // A game killed by the signal gives -1 here, so 0 proves it handled the request. Waiting also
  // ensures it is done with the preference file before the next run opens it.
  EXPECT_EQ(game.wait(), 0);
  test_support::writeFile(dir / "kept.play", "expect pref FirstRun = 1\nexpect pref Resolution = 2\n");
  Child check({TW_GAME_BINARY, "--headless", "--prefs", (dir / "prefs.sqlite3").string(), "--scene", "LevelSelection",
               "--play", (dir / "kept.play").string()},
              quiet);
  EXPECT_EQ(check.wait(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TitleOnDisplay,
                         ::testing::Values(Case{800, 600, false}, Case{800, 600, true}, Case{1366, 768, false},
                                           Case{1366, 768, true}, Case{1920, 1080, false}, Case{1920, 1080, true}),
                         [](const auto& info) {
                           // Test names allow no spaces, so PrintTo's text cannot serve; this
                           // gives 800x600FullScreen.
                           const Case& c = info.param;
                           return std::to_string(c.width) + "x" + std::to_string(c.height) +
                                  (c.fullscreen ? "FullScreen" : "Windowed");
                         });

}  // namespace
