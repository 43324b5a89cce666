/*
 * Drives an SDL window with made-up events and checks what the screen, the input and the renderer
 * report. SetUp opens the window on the test world's renderer and starts recording app state
 * changes; push queues an event and polls the window at once, so its effects can be checked right
 * after. A derived fixture changes how the window opens by overriding settings. The last test has
 * no window and uses the world's own offscreen output.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/app/Screen.h"
#include "platform/app/TestWorld.h"
#include "platform/app/Window.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"

namespace pf::test {
namespace {

// A real SDL window (on the dummy video driver in test runs, which gives SDL's software renderer).
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL reads this variable when its video subsystem starts, so it is set before the window
    // opens. With overwrite at 0, a driver already chosen in the environment stays in force.
    setenv("SDL_VIDEODRIVER", "dummy", /*overwrite=*/0);  // never a real window on the desktop
    if (!window.open(settings(), render())) GTEST_SKIP() << "no video driver: " << SDL_GetError();
    listener = Screen::addAppStateListener([this](AppState s) { states.push_back(s); });
  }
  // The listener captures this, so it has to go before the fixture does, or a later state change
  // would call into a destroyed object.
  void TearDown() override { Screen::removeAppStateListener(listener); }
  virtual Window::Settings settings() { return {}; }

  RenderSystem& render() { return *world.engine().system<RenderSystem>(); }
  InputSystem& input() { return *world.engine().system<InputSystem>(); }

  void push(SDL_Event e) {
    // SDL_PushEvent returns 1 only when the event was queued; 0 means a filter dropped it and a
    // negative value is an error.
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    window.pollEvents(&input());
  }
  void pushWindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    push(e);
  }

  TestWorld world;
  // Declared after world so that it is destroyed first, while the renderer it was opened on still
  // exists.
  Window window;
  std::vector<AppState> states;
  int listener = 0;
};

TEST_F(WindowTest, DrawsThroughTheWindowAtTheRequestedSize) {
  EXPECT_EQ(Screen::width(), 1280);
  EXPECT_EQ(Screen::height(), 720);
  EXPECT_EQ(render().outputWidth(), 1280);
  SDL_Surface* frame = render().capture();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->w, 1280);
  EXPECT_EQ(frame->h, 720);
  SDL_FreeSurface(frame);
}

// The size is the scene's to ask for; full screen is the player's choice (F11, Esc, --fullscreen).
TEST_F(WindowTest, ResolutionRequestsResizeTheOutputAndLeaveTheModeAlone) {
  struct Case {
    int w, h;
    bool fullscreen;
  } cases[] = {{900, 506, true}, {1920, 1080, true}, {1280, 720, false}};
  // Two of the cases ask for full screen and must still leave the window windowed; only the size
  // follows the request.
  for (const auto& c : cases) {
    Screen::setResolution(c.w, c.h, c.fullscreen);
    EXPECT_EQ(Screen::width(), c.w);
    EXPECT_EQ(Screen::height(), c.h);
    EXPECT_FALSE(Screen::fullScreen());
    EXPECT_EQ(render().outputWidth(), c.w);
    SDL_Surface* frame = render().capture();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->w, c.w);
    SDL_FreeSurface(frame);
  }
}

TEST_F(WindowTest, FocusChangesAreReportedOnceEach) {
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);  // still in the background: nothing new
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_EQ(states, (std::vector<AppState>{AppState::Background, AppState::Foreground}));
}

TEST_F(WindowTest, PointerAndKeysReachTheInput) {
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 300;
  down.button.y = 200;
  push(down);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_SPACE;
  push(key);
  // The input is read after a frame has run, not straight after the events are polled.
  world.frames(1);
  EXPECT_TRUE(input().pointerHeld());
  EXPECT_FLOAT_EQ(input().pointerScreen().x, 300);
  EXPECT_FLOAT_EQ(input().pointerScreen().y, 200);
  EXPECT_TRUE(input().keyHeld("space"));
}

TEST_F(WindowTest, F11TogglesFullScreenAndEscLeavesIt) {
  auto press = [this](SDL_Keycode k) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = k;
    push(key);
  };
  press(SDLK_F11);
  EXPECT_TRUE(Screen::fullScreen());
  Screen::setResolution(1920, 1080, false);  // a scene start asks for its size: still full screen
  EXPECT_TRUE(Screen::fullScreen());
  press(SDLK_ESCAPE);
  EXPECT_FALSE(Screen::fullScreen());
  // A second Esc has nothing to leave and must not toggle full screen back on.
  press(SDLK_ESCAPE);
  EXPECT_FALSE(Screen::fullScreen());
  press(SDLK_F11);
  press(SDLK_F11);
  EXPECT_FALSE(Screen::fullScreen());
  // The size asked for while full screen outlives all the mode changes that followed.
  EXPECT_EQ(Screen::width(), 1920);
}

TEST_F(WindowTest, ACloseRequestEndsTheRun) {
  EXPECT_FALSE(window.closed());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  EXPECT_TRUE(window.closed());
}

// SetUp calls settings through the virtual function, so this override takes effect before the
// window is opened.
class KeptWindowTest : public WindowTest {
  Window::Settings settings() override {
    Window::Settings s;
    s.keepWindowed = true;
    return s;
  }
};

TEST_F(KeptWindowTest, F11KeepsTheWindow) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_F11;
  push(key);
  EXPECT_FALSE(Screen::fullScreen());
}

TEST(HeadlessScreen, ResolutionRequestsResizeTheOffscreenOutput) {
  TestWorld world;
  // Without a window the full screen flag is passed too, but only the size is checked.
  Screen::setResolution(900, 506, true);
  EXPECT_EQ(Screen::width(), 900);
  EXPECT_EQ(Screen::height(), 506);
  SDL_Surface* frame = world.engine().system<RenderSystem>()->capture();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->w, 900);
  EXPECT_EQ(frame->h, 506);
  SDL_FreeSurface(frame);
}

}  // namespace
}  // namespace pf::test
