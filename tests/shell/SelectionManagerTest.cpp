/*
 * Drives one selectionManager through the three scenes it serves: choosing a vehicle, a driver and
 * an area of the map. Selection::open registers a builder under the scene's real name, makes the
 * camera, the manager and the parts shared by the scenes, lets a fill function add the rest, then
 * loads the scene. Choices, coins and unlocks travel through PlayerPrefs, so a value the manager
 * should see at its start has to be written before the scene is opened. Delays are tested in
 * simulated time, usually with one check shortly before the deadline and one shortly after it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "animation/HeartBeatAnimationEffect.h"
#include "animation/Rotate.h"
#include "platform/app/TestWorld.h"
#include "platform/audio/AudioClips.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "shell/selectionManager.h"

using namespace pf;

namespace {

Ref<AudioSource> sound(const char* name, const char* clip) {
  auto src = GameObject::create(name)->addComponent<AudioSource>();
  // Silent until told to play, so a later isPlaying() shows that the manager started the sound.
  src->playOnAwake = false;
  src->setClip(AudioClips::get(clip));
  return src;
}

// The three choice scenes as small fixtures around one manager. Each test opens a scene by name,
// so that the manager sees the scene name it acts on.
class Selection : public ::testing::Test {
 protected:
  static constexpr const char* kLevels[] = {"Level0", "Level1", "Level2", "Level3", "Level4", "Level5"};

  void SetUp() override {
    // Several tests compare the error count with an exact number, so lines left by an earlier test
    // must not be counted.
    Log::clear();
    // The scenes the manager can load are stubs with a single object; the tests only look at which
    // scene name is active.
    SceneManager::registerScene("TruckAssembling", [] { GameObject::create("Assembly"); });
    for (const char* level : kLevels) SceneManager::registerScene(level, [] { GameObject::create("Road"); });
  }
  // The builders registered by open() capture this fixture, which is destroyed after the test.
  // Replacing them leaves no registered builder that points at a dead object.
  void TearDown() override {
    for (const char* name : {"selection", "DriverSelection", "LevelSelection"})
      SceneManager::registerScene(name, [] { GameObject::create("Scene"); });
  }

  void open(const std::string& scene, std::function<void()> fill) {
    // The fill function is captured by value because the registered builder outlives this call.
    SceneManager::registerScene(scene, [this, fill] {
      auto camera = GameObject::create("Main Camera");
      camera->tag = "MainCamera";
      // The map tests expect the camera to end its zoom ten units in front of an area, which is
      // this same depth.
      camera->transform().setLocalPosition({0, 0, -10});
      camera->addComponent<Camera>();
      m = GameObject::create("selectionManager")->addComponent<selectionManager>();
      m->clickSound = sound("clickSound", "touch");
      m->EnoughCoins = GameObject::create("EnoughCoins");
      m->EnoughCoins->setActive(false);
      auto effect = GameObject::create("unlockEffect")->addComponent<ParticleSystem>();
      // One short burst without looping, so the effect stops by itself. The map tests need that to
      // tell a second play from the first.
      effect->looping = false;
      effect->rate = 0;
      effect->burst = 5;
      effect->lifetime = 0.5f;
      m->unlockEffect = effect;
      // Runs last, because the fill functions write to m and move the effect made above.
      fill();
    });
    // Opening a scene again within a test builds a new manager and points m at it, so the helpers
    // that go through m then read the new objects.
    world.loadScene(scene);
    world.frames(1);
  }

  // "selection": eight vehicles on two pages; vehicles 3 and 4 (indexes 2, 3) cost 10 each, and
  // vehicle 5 has a lock named 0.
  void openVehicles() {
    open("selection", [this] {
      m->ScoreTExt = GameObject::create("Score")->addComponent<Text>();
      for (int b = 0; b < 4; ++b) {
        auto belt = GameObject::create("Belts" + std::to_string(b));
        // Child order matters: the item that rides is child 0, and the first roller is child 1,
        // where beltRuns() looks. Rollers start disabled, so an enabled one means that the manager
        // set the belt going.
        GameObject::create("Item", belt);
        for (int r = 0; r < 2; ++r) GameObject::create("Roller", belt)->addComponent<Rotate>()->setEnabled(false);
        m->Belts.push_back(belt);
      }
      for (int p = 0; p < 2; ++p) {
        m->Groups.push_back(GameObject::create("Groups" + std::to_string(p)));
        m->Groups2.push_back(GameObject::create("Groups2" + std::to_string(p)));
      }
      // The second page waits 20 units to the right with its Groups2 part hidden; the paging tests
      // measure their slides from this layout.
      m->Groups[1]->transform().setLocalPosition({20, 0, 0});
      m->Groups2[1]->setActive(false);
      for (int i = 0; i < 8; ++i) {
        // Vehicles 0 to 3 go on the first page and 4 to 7 on the second, with x starting again at
        // 0: vehicle 6 lies on page 1 at x = 2.
        auto car = GameObject::create("Cars" + std::to_string(i), m->Groups[size_t(i / 4)]);
        car->transform().setLocalPosition({float(i % 4), 1, 0});
        // Made before any lock, so that the picture is child 0 and the lock child 1, as lock()
        // expects.
        GameObject::create("Picture", car);
        m->Cars.push_back(car);
      }
      for (auto [car, price] : {std::pair{2, "10"}, {3, "10"}, {4, "0"}}) {
        // The lock's name is both its price and the preference key that records the purchase. Two
        // locks of the same price therefore share one record.
        auto lock = GameObject::create(price, m->Cars[size_t(car)]);
        lock->tag = "lock";
        lock->transform().setLocalPosition({0.5f, 0.5f, 0});
        m->locks.push_back(lock);
      }
    });
  }

  // Presses the button named `name` and runs `op` on the manager, under the failure guard.
  void press(const std::string& name, void (selectionManager::*op)()) {
    Ref<GameObject> button;
    world.build([&] { button = GameObject::create(name); });
    EventSystem::setSelected(button);
    m->guarded("press", [&] { ((*m).*op)(); });
  }
  // Works for vehicles 2, 3 and 4 only; the others have no child after their picture.
  Ref<GameObject> lock(int car) { return m->Cars[size_t(car)]->child(1); }
  bool beltRuns(int b) { return m->Belts[size_t(b)]->child(1)->getComponent<Rotate>()->enabled(); }
  const std::string& scene() { return SceneManager::activeSceneName(); }

  TestWorld world;
  Ref<selectionManager> m;
};

// ---------------------------------------------------------------- "selection"

TEST_F(Selection, TheStartShowsTheCoinsAndOpensOnlyBoughtLocks) {
  PlayerPrefs::setInt("CointTotal", 42);
  PlayerPrefs::setInt("10", 1);  // both locks of this price share the key
  // Three flags left raised by an earlier visit; the start has to put each back to 0.
  PlayerPrefs::setInt("Pausess", 1);
  PlayerPrefs::setInt("addd", 1);
  PlayerPrefs::setInt("notEnough", 1);
  openVehicles();
  EXPECT_EQ(m->ScoreTExt->text, "42");
  for (int car : {2, 3}) {
    EXPECT_FALSE(lock(car)->activeSelf());
    EXPECT_EQ(lock(car)->tag, "unlock");
  }
  // A price of 0 does not open the lock by itself. The start goes by the record under key "0",
  // which nobody has written yet.
  EXPECT_TRUE(lock(4)->activeSelf());
  EXPECT_EQ(lock(4)->tag, "lock");
  EXPECT_EQ(PlayerPrefs::getInt("Pausess"), 0);
  EXPECT_EQ(PlayerPrefs::getInt("addd"), 0);
  EXPECT_EQ(PlayerPrefs::getInt("notEnough"), 0);
}

TEST_F(Selection, ExactlyThePriceLeavesNoCoinsAndThePickRunsTwoSecondsLater) {
  PlayerPrefs::setInt("CointTotal", 10);
  openVehicles();
  press("3", &selectionManager::Level1);
  EXPECT_EQ(PlayerPrefs::getInt("CointTotal"), 0);
  EXPECT_EQ(m->ScoreTExt->text, "0");
  EXPECT_EQ(PlayerPrefs::getInt("10"), 1);
  EXPECT_FALSE(lock(2)->activeSelf());
  EXPECT_EQ(lock(2)->tag, "unlock");
  EXPECT_TRUE(m->unlockEffect->isPlaying());
  // The sparkle moves to the bought lock: vehicle at x = 2 plus the lock's offset of 0.5 gives
  // 2.5. The vehicle has not begun its ride, so the lock is still there.
  EXPECT_NEAR(m->unlockEffect->transform().position().x, lock(2)->transform().position().x, 1e-4);
  // The pick is due at 2 seconds, so 1.9 must show nothing and 2.1 the whole effect.
  world.seconds(1.9);
  EXPECT_EQ(PlayerPrefs::getInt("TruckNumber"), 0);
  EXPECT_FALSE(beltRuns(2));
  world.seconds(0.2);
  EXPECT_EQ(PlayerPrefs::getInt("TruckNumber"), 2);
  EXPECT_TRUE(beltRuns(2));
  // Loading takes two more seconds after the delayed pick, about four from the press: 2.1 + 2 =
  // 4.1 is just past that.
  world.seconds(2);
  EXPECT_EQ(scene(), "TruckAssembling");
}

TEST_F(Selection, AfterAPurchaseAnOpenVehicleAlsoWaitsTwoSeconds) {
  PlayerPrefs::setInt("CointTotal", 10);
  // The expected result is 0, which an unwritten key also reads as. Starting from 7 makes the
  // write visible.
  PlayerPrefs::setInt("TruckNumber", 7);
  openVehicles();
  press("3", &selectionManager::Level1);
  // Vehicle 1 has no lock and would normally be picked at once; the purchase just before it is
  // what delays it. The number stored in the end is this later press's 0, not the bought vehicle's
  // 2.
  press("1", &selectionManager::Level1);
  world.seconds(1.9);
  EXPECT_EQ(PlayerPrefs::getInt("TruckNumber"), 7);
  EXPECT_FALSE(beltRuns(0));
  world.seconds(0.2);
  EXPECT_EQ(PlayerPrefs::getInt("TruckNumber"), 0);
  EXPECT_TRUE(beltRuns(0));
}

TEST_F(Selection, ALockNamedZeroIsFree) {
  openVehicles();
  press("5", &selectionManager::Level1);
  // Free still means recorded: the unlock is stored under "0", so the next start finds this
  // vehicle open.
  EXPECT_EQ(PlayerPrefs::getInt("0"), 1);
  EXPECT_EQ(PlayerPrefs::getInt("CointTotal"), 0);
  EXPECT_FALSE(lock(4)->activeSelf());
}

TEST_F(Selection, TwoLocksOfOnePriceOpenTogetherAtTheNextStart) {
  PlayerPrefs::setInt("CointTotal", 15);
  openVehicles();
  press("3", &selectionManager::Level1);
  EXPECT_TRUE(lock(3)->activeSelf());  // this visit keeps the other one shut
  // The second visit reads the record under "10" and opens both locks, charging nothing more: 15 -
  // 10 leaves 5.
  openVehicles();
  EXPECT_FALSE(lock(3)->activeSelf());
  EXPECT_EQ(lock(3)->tag, "unlock");
  EXPECT_EQ(PlayerPrefs::getInt("CointTotal"), 5);
}

TEST_F(Selection, TooFewCoinsOnlyRaiseTheNoticeAndHoldBackOtherPicksForThreeSeconds) {
  PlayerPrefs::setInt("CointTotal", 9);
  PlayerPrefs::setInt("TruckNumber", 7);
  openVehicles();
  press("3", &selectionManager::Level1);
  EXPECT_EQ(PlayerPrefs::getInt("notEnough"), 1);
  EXPECT_TRUE(m->EnoughCoins->activeSelf());
  EXPECT_EQ(PlayerPrefs::getInt("CointTotal"), 9);
  EXPECT_TRUE(lock(2)->activeSelf());
  EXPECT_EQ(lock(2)->tag, "lock");
  EXPECT_EQ(PlayerPrefs::getInt("10"), 0);
  world.seconds(1);
  press("1", &selectionManager::Level1);  // open, but the notice is up
  // The press is heard but dropped, not put off: the long wait below still finds vehicle 7 stored
  // and the belt at rest.
  EXPECT_TRUE(m->clickSound->isPlaying());
  // One second before the press and 2.1 after it make 3.1, just past the notice's three seconds.
  world.seconds(2.1);
  EXPECT_FALSE(m->EnoughCoins->activeSelf());
  EXPECT_EQ(PlayerPrefs::getInt("notEnough"), 0);
  world.seconds(3);
  EXPECT_EQ(PlayerPrefs::getInt("TruckNumber"), 7);
  EXPECT_FALSE(beltRuns(0));
  EXPECT_EQ(scene(), "selection");
}

TEST_F(Selection, ASecondPickBeforeTheLoadOverwritesTheVehicle) {
  openVehicles();
  press("1", &selectionManager::Level1);
  world.seconds(1);
  press("2", &selectionManager::Level1);
  world.frames(1);
  EXPECT_EQ(PlayerPrefs::getInt("TruckNumber"), 1);
  EXPECT_TRUE(beltRuns(0));
  EXPECT_TRUE(beltRuns(1));
  // Just over two seconds after the first press but little more than one after the second, so the
  // load keeps the first pick's time while the stored number is the second's.
  world.seconds(1.1);
  EXPECT_EQ(scene(), "TruckAssembling");
  EXPECT_EQ(PlayerPrefs::getInt("TruckNumber"), 1);
}

TEST_F(Selection, EachVehicleRidesItsOwnBeltAndTheLastTwoRideNone) {
  struct Case {
    int button;
    int belt;  // -1: none
    float x;   // where the riding item goes
  };
  // Vehicles 5 and 6 share the belts of 3 and 4. Belts 0 and 1 carry to the right, belts 2 and 3
  // to the left.
  const Case cases[] = {{1, 0, 10}, {2, 1, 10}, {3, 2, -10}, {4, 3, -10},
                        {5, 2, -10}, {6, 3, -10}, {7, -1, 0}, {8, -1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("button " + std::to_string(c.button));
    PlayerPrefs::setInt("CointTotal", 100);
    // Both records are set beforehand so that the locks are open from the start. Buying here would
    // add a two-second wait, and the belt check after one second would find nothing moving.
    PlayerPrefs::setInt("10", 1);
    PlayerPrefs::setInt("0", 1);
    openVehicles();
    // Taken before the press, since the distance covered depends on where the vehicle stood.
    Vec3 carStart = m->Cars[size_t(c.button - 1)]->transform().localPosition();
    press(std::to_string(c.button), &selectionManager::Level1);
    world.seconds(1);
    for (int b = 0; b < 4; ++b) {
      EXPECT_EQ(beltRuns(b), b == c.belt) << "belt " << b;
      if (b != c.belt) EXPECT_EQ(m->Belts[size_t(b)]->child(0)->transform().localPosition().x, 0) << "belt " << b;
    }
    Vec3 car = m->Cars[size_t(c.button - 1)]->transform().localPosition();
    if (c.belt >= 0) {
      // Linear over 5 s: a fifth of the way after 1 s; the vehicle goes to twice the item's x.
      EXPECT_NEAR(m->Belts[size_t(c.belt)]->child(0)->transform().localPosition().x, c.x / 5, 0.1);
      // Button 2 as an example: the vehicle starts at x = 1 and heads for 2 * 10 = 20, so after
      // one of five seconds it is at 1 + 19 / 5 = 4.8.
      EXPECT_NEAR(car.x, carStart.x + (2 * c.x - carStart.x) / 5, 0.15);
      EXPECT_EQ(car.y, carStart.y);
    } else {
      EXPECT_EQ(car, carStart);
    }
    // The scene changes two seconds after the press, long before the five-second ride is over.
    // Vehicles without a belt keep to the same time.
    world.seconds(1.1);
    EXPECT_EQ(scene(), "TruckAssembling");
    EXPECT_EQ(PlayerPrefs::getInt("TruckNumber"), c.button - 1);
  }
}

TEST_F(Selection, TheTractorIsPickedWithoutPriceOrNoticeOrBelt) {
  PlayerPrefs::setInt("CointTotal", 3);
  openVehicles();
  // Set after opening, because the start clears this flag. A raised notice stops Level1 but must
  // not stop the tractor.
  PlayerPrefs::setInt("notEnough", 1);
  press("5", &selectionManager::SelectTractor);  // its lock is ignored
  EXPECT_EQ(PlayerPrefs::getInt("TruckNumber"), 4);
  EXPECT_TRUE(lock(4)->activeSelf());
  EXPECT_EQ(PlayerPrefs::getInt("CointTotal"), 3);
  EXPECT_NEAR(m->unlockEffect->transform().position().y, lock(4)->transform().position().y, 1e-4);
  EXPECT_TRUE(m->unlockEffect->isPlaying());
  world.seconds(1.9);
  // Belt 2 is the one Level1 would start for button 5.
  EXPECT_FALSE(beltRuns(2));
  EXPECT_EQ(scene(), "selection");
  world.seconds(0.2);
  EXPECT_EQ(scene(), "TruckAssembling");
}

TEST_F(Selection, PagingEndsOnTheCurrentPageAndDoesNothingPastTheEnds) {
  openVehicles();
  m->Back();  // on page 0
  // A page change takes one second; 1.1 lets any movement finish before positions are compared
  // exactly.
  world.seconds(1.1);
  EXPECT_EQ(m->Groups[0]->transform().localPosition(), (Vec3{0, 0, 0}));
  EXPECT_EQ(m->Groups[1]->transform().localPosition(), (Vec3{20, 0, 0}));

  m->Next();
  world.seconds(1.1);
  EXPECT_EQ(m->Groups[1]->transform().localPosition(), (Vec3{0, 0, 0}));
  EXPECT_EQ(m->Groups[0]->transform().localPosition(), (Vec3{-20, 0, 0}));
  EXPECT_TRUE(m->Groups2[1]->activeSelf());
  EXPECT_FALSE(m->Groups2[0]->activeSelf());

  m->Next();  // on page 1
  world.seconds(1.1);
  EXPECT_EQ(m->counter, 1);
  EXPECT_EQ(m->Groups[1]->transform().localPosition(), (Vec3{0, 0, 0}));

  m->Back();
  world.seconds(1.1);
  EXPECT_EQ(m->counter, 0);
  EXPECT_EQ(m->Groups[0]->transform().localPosition(), (Vec3{0, 0, 0}));
  // A page that leaves goes to -20 in either direction, so page 1 does not return to its first
  // place at 20.
  EXPECT_EQ(m->Groups[1]->transform().localPosition(), (Vec3{-20, 0, 0}));
  EXPECT_TRUE(m->Groups2[0]->activeSelf());
  EXPECT_FALSE(m->Groups2[1]->activeSelf());
}

TEST_F(Selection, OnceAVehicleIsPickedThePagesStaySoItsRideStaysInView) {
  struct Case {
    const char* button;
    void (selectionManager::*op)();
    bool onSecondPage;
  };
  const Case cases[] = {
      {"1", &selectionManager::Level1, false},         // free
      {"3", &selectionManager::Level1, false},         // bought with the coins
      {"6", &selectionManager::Level1, true},          // from the second page
      {"5", &selectionManager::SelectTractor, false},  // the tractor
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    PlayerPrefs::setInt("CointTotal", 10);
    // Buying in the second case writes this record. Clearing it on each turn keeps the cases
    // independent of their order.
    PlayerPrefs::setInt("10", 0);
    openVehicles();
    if (c.onSecondPage) {
      m->Next();
      world.seconds(1.1);
    }
    press(c.button, c.op);
    m->Next();
    m->Back();
    // Half the time to the load at the earliest, so the pages being checked still exist.
    world.seconds(1);
    EXPECT_EQ(m->counter, c.onSecondPage ? 1 : 0);
    EXPECT_EQ(m->Groups[c.onSecondPage ? 1 : 0]->transform().localPosition(), (Vec3{0, 0, 0}));
    EXPECT_TRUE(m->Groups2[c.onSecondPage ? 1 : 0]->activeSelf());
  }
}

TEST_F(Selection, TheNextPageSlidesInEvenlyAndTheFirstBouncesBack) {
  openVehicles();
  m->Next();
  world.seconds(0.5);
  // From 20 to 0 in one second: an even pace is at 10 after half of it.
  EXPECT_NEAR(m->Groups[1]->transform().localPosition().x, 10, 0.5);  // halfway at an even pace
  world.seconds(0.6);
  m->Back();
  world.seconds(0.5);
  // A bounce covers about three quarters of the way in half its time.
  EXPECT_NEAR(m->Groups[0]->transform().localPosition().x, -20 + 20 * 0.766f, 0.5);
  // The page that leaves has already arrived while the other is still bouncing in.
  EXPECT_EQ(m->Groups[1]->transform().localPosition(), (Vec3{-20, 0, 0}));
}

TEST_F(Selection, AVehicleButtonWhoseNameIsNoNumberChangesNothing) {
  PlayerPrefs::setInt("CointTotal", 50);
  PlayerPrefs::setInt("TruckNumber", 3);
  openVehicles();
  for (auto op : {&selectionManager::Level1, &selectionManager::SelectTractor}) {
    Log::clear();
    press("Truck", op);
    // Longer than the longest chain, a two-second purchase delay followed by a two-second load, so
    // nothing can still be pending.
    world.seconds(4.5);
    EXPECT_EQ(Log::errorCount(), 1u);
    EXPECT_FALSE(m->clickSound->isPlaying());
    EXPECT_EQ(PlayerPrefs::getInt("TruckNumber"), 3);
    EXPECT_EQ(PlayerPrefs::getInt("CointTotal"), 50);
    EXPECT_EQ(scene(), "selection");
  }
}

// ---------------------------------------------------------------- "DriverSelection"

class Drivers : public Selection {
 protected:
  void openDrivers() {
    open("DriverSelection", [this] {
      m->driverSound = sound("driverSound", "jump");
      // Seven children per vehicle: driver d sits on child d + 1, and child 0 belongs to no
      // driver.
      for (int t = 0; t < 3; ++t) {
        auto truck = GameObject::create("Trucks" + std::to_string(t));
        for (int c = 0; c <= 6; ++c) {
          auto seat = GameObject::create("Seat" + std::to_string(c), truck);
          seat->transform().setLocalPosition({float(c), 2, 0});
        }
        m->Trucks.push_back(truck);
      }
      for (int d = 0; d < 6; ++d) {
        auto spot = GameObject::create("Spot" + std::to_string(d));
        // Each driver hangs under a spot of its own, so a local position of zero means that it
        // stands at home.
        spot->transform().setLocalPosition({-5, float(d), 0});
        m->Drivers.push_back(GameObject::create(std::to_string(d), spot));
      }
    });
  }
  Ref<GameObject> seat(int child) { return m->currentTruck->child(size_t(child)); }
};

// The cab shows the driver the level will seat: the one stored last, or the last driver when the
// stored number has no seat.
TEST_F(Drivers, TheStartShowsTheChosenVehicleWithTheStoredDriverSeated) {
  struct Case {
    int stored;  // -2: never written
    int seated;
  };
  // The unwritten case has to come first, because each turn ends by writing the key. Stored 6 is
  // one past the last driver and -1 lies below the first; both seat driver 5.
  for (Case c : {Case{-2, 0}, {3, 3}, {5, 5}, {6, 5}, {-1, 5}}) {
    SCOPED_TRACE("stored driver " + std::to_string(c.stored));
    PlayerPrefs::setInt("TruckNumber", 1);
    if (c.stored != -2) PlayerPrefs::setInt("DriverNumber", c.stored);
    openDrivers();
    EXPECT_FALSE(m->Trucks[0]->activeSelf());
    EXPECT_TRUE(m->Trucks[1]->activeSelf());
    EXPECT_FALSE(m->Trucks[2]->activeSelf());
    EXPECT_EQ(m->currentTruck, m->Trucks[1]);
    for (int d = 0; d < 6; ++d) {
      // A seated driver is shown twice over: its seat is switched on and its standing figure is
      // switched off. The other five are the reverse.
      EXPECT_EQ(seat(d + 1)->activeSelf(), d == c.seated) << d;
      EXPECT_EQ(m->Drivers[size_t(d)]->activeSelf(), d != c.seated) << d;
    }
    PlayerPrefs::setInt("DriverNumber", 0);
  }
}

// A damaged preference file's vehicle number shows the first vehicle, with one line saying why.
TEST_F(Drivers, AVehicleNumberNamingNoVehicleShowsTheFirst) {
  // One past the last of three vehicles, one below the first, and the largest int.
  for (int stored : {3, -1, 2147483647}) {
    Log::clear();
    PlayerPrefs::setInt("TruckNumber", stored);
    openDrivers();
    EXPECT_EQ(m->currentTruck, m->Trucks[0]) << stored;
    EXPECT_TRUE(m->Trucks[0]->activeSelf()) << stored;
    EXPECT_EQ(Log::errorCount(), 1u) << stored;
    EXPECT_TRUE(Log::contains("no vehicle " + std::to_string(stored))) << stored;
  }
  PlayerPrefs::setInt("TruckNumber", 0);
}

TEST_F(Drivers, APickedDriverWalksToItsSeatAndTheOthersGoHome) {
  openDrivers();
  m->SelectDriver(m->Drivers[2]);
  EXPECT_EQ(PlayerPrefs::getInt("DriverNumber"), 2);
  EXPECT_TRUE(m->driverSound->isPlaying());
  // The pick clears the cab at once, including driver 0 who sat there from the start; the new
  // driver's seat stays empty until the walk ends.
  for (int c = 1; c <= 6; ++c) EXPECT_FALSE(seat(c)->activeSelf()) << c;
  // The walk takes half a second: 0.45 is just before its end, and 0.55 just after.
  world.seconds(0.45);
  EXPECT_FALSE(seat(3)->activeSelf());
  world.seconds(0.1);
  EXPECT_TRUE(seat(3)->activeSelf());
  EXPECT_FALSE(m->Drivers[2]->activeSelf());
  EXPECT_NEAR(m->Drivers[2]->transform().position().x, seat(3)->transform().position().x, 0.3);

  m->SelectDriver(m->Drivers[4]);
  world.seconds(0.55);
  EXPECT_TRUE(m->Drivers[2]->activeSelf());
  // Picking another driver sends the seated one back to its spot and shows its figure again.
  EXPECT_EQ(m->Drivers[2]->transform().localPosition(), (Vec3{0, 0, 0}));
  EXPECT_FALSE(seat(3)->activeSelf());
  EXPECT_TRUE(seat(5)->activeSelf());
}

TEST_F(Drivers, TwoPicksWithinHalfASecondSeatOnlyTheSecond) {
  openDrivers();
  m->SelectDriver(m->Drivers[1]);
  world.seconds(0.2);
  m->SelectDriver(m->Drivers[3]);
  // Runs past the moments when either pick would seat its driver, 0.5 and 0.7 seconds after the
  // first. Seat child 4 belongs to driver 3.
  world.seconds(1);
  for (int c = 1; c <= 6; ++c) EXPECT_EQ(seat(c)->activeSelf(), c == 4) << c;
  EXPECT_TRUE(m->Drivers[1]->activeSelf());
  EXPECT_EQ(m->Drivers[1]->transform().localPosition(), (Vec3{0, 0, 0}));
  EXPECT_FALSE(m->Drivers[3]->activeSelf());
}

TEST_F(Drivers, ADriverWhoseNameIsNoNumberChangesNothing) {
  PlayerPrefs::setInt("DriverNumber", 4);
  openDrivers();
  Ref<GameObject> stranger;
  world.build([&] { stranger = GameObject::create("Bob"); });
  m->guarded("SelectDriver", [&] { m->SelectDriver(stranger); });
  // A walk would have ended by now, so a wrongly accepted pick would show in the cab.
  world.seconds(0.6);
  EXPECT_EQ(Log::errorCount(), 1u);
  EXPECT_EQ(PlayerPrefs::getInt("DriverNumber"), 4);
  EXPECT_FALSE(m->driverSound->isPlaying());
  EXPECT_TRUE(seat(5)->activeSelf());
  EXPECT_TRUE(stranger->activeSelf());
}

// ---------------------------------------------------------------- "LevelSelection"

class Map : public Selection {
 protected:
  // The three areas, each with a flag as child 0 and its band as child 1.
  void openMap(const char* const (&names)[3] = kAreaNames) {
    // The names are captured by reference and the builder stays registered after this call, so a
    // caller must pass an array that lives on; both arrays used here are static.
    open("LevelSelection", [this, &names] {
      for (int a = 0; a < 3; ++a) {
        auto area = GameObject::create(names[a]);
        area->transform().setLocalPosition({-6.0f + 6.0f * float(a), 1, 0});
        area->addComponent<SpriteRenderer>();
        // Collider and pulse start disabled, as on a closed area; opening it means enabling both
        // and hiding the band.
        area->addComponent<BoxCollider2D>()->setEnabled(false);
        area->addComponent<HeartBeatAnimationEffect>()->setEnabled(false);
        GameObject::create("Flag", area);
        auto band = GameObject::create("Band", area);
        band->transform().setLocalPosition({0, -0.5f, 0});
        // On the map the manager's Belts field holds the bands, in area order, and area() gets
        // from a band to its area through the parent.
        m->Belts.push_back(band);
      }
      // Far from all three bands, so a sparkle that moved can be told from one that played in
      // place.
      m->unlockEffect->transform().setPosition({0, 4, 0});
    });
  }
  Ref<GameObject> area(int a) { return m->Belts[size_t(a)]->parent(); }
  // Needs the pulse component to exist. LoadLevel removes it from the pressed area, so this must
  // not be asked about that area afterwards.
  bool isOpen(int a) {
    return !m->Belts[size_t(a)]->activeSelf() && area(a)->getComponent<HeartBeatAnimationEffect>()->enabled() &&
           area(a)->getComponent<BoxCollider2D>()->enabled();
  }
  static constexpr const char* kAreaNames[3] = {"desert", "farm", "mountain"};
};

TEST_F(Map, WithNoAreaOpenTheSparklePlaysInPlaceAtStartAndTwoSecondsLater) {
  openMap();
  for (int a = 0; a < 3; ++a) EXPECT_FALSE(isOpen(a));
  EXPECT_TRUE(m->unlockEffect->isPlaying());
  world.seconds(1.5);
  // The 0.5-second burst is over by now, so the sparkle seen at 2.05 seconds is a new one.
  EXPECT_FALSE(m->unlockEffect->isPlaying());
  world.seconds(0.55);
  EXPECT_TRUE(m->unlockEffect->isPlaying());
  EXPECT_EQ(m->unlockEffect->transform().position(), (Vec3{0, 4, 0}));
}

TEST_F(Map, FinishedLevelsOpenTheirAreasAndTheSparkleEndsAtTheLast) {
  // The keys go with positions: DesrtLevelf opens area 0, SeaLevelf area 1 and SnowLevelf area 2.
  PlayerPrefs::setInt("DesrtLevelf", 1);
  PlayerPrefs::setInt("SnowLevelf", 1);
  PlayerPrefs::setInt("SeaLevelf", 2);  // only 1 opens
  openMap();
  EXPECT_TRUE(isOpen(0));
  EXPECT_FALSE(isOpen(1));
  EXPECT_TRUE(isOpen(2));
  Vec3 effect = m->unlockEffect->transform().position(), band = m->Belts[2]->transform().position();
  EXPECT_NEAR(effect.x, band.x, 0.05);
  EXPECT_NEAR(effect.y, band.y, 0.05);
}

TEST_F(Map, ThePassTwoSecondsLaterOpensNewAreasEvenAfterTheFirstWasPressed) {
  PlayerPrefs::setInt("DesrtLevelf", 1);
  openMap();
  m->LoadLevel(area(0));  // takes the desert's pulse away
  // Written after the start, so only the later pass can find it. That pass also meets area 0
  // without its pulse and must log no error.
  PlayerPrefs::setInt("SeaLevelf", 1);
  world.seconds(2.05);
  EXPECT_TRUE(isOpen(1));
  EXPECT_EQ(Log::errorCount(), 0u);
}

TEST_F(Map, ABandedAreaShowsTheNoticeAndDoesNothingElse) {
  PlayerPrefs::setInt("ViewNumber", 2);
  openMap();
  Vec3 camera = Camera::main()->transform().position();
  m->LoadLevel(area(1));
  EXPECT_TRUE(m->EnoughCoins->activeSelf());
  EXPECT_FALSE(m->clickSound->isPlaying());
  // Outlasts the notice and also the three seconds a zoom takes before loading, so an unchanged
  // view and scene show that no zoom was begun.
  world.seconds(3.1);
  EXPECT_FALSE(m->EnoughCoins->activeSelf());
  EXPECT_EQ(PlayerPrefs::getInt("notEnough"), 0);
  EXPECT_EQ(area(1)->transform().localScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(area(1)->getComponent<SpriteRenderer>()->sortingOrder(), 0);
  EXPECT_TRUE(area(1)->getComponent<HeartBeatAnimationEffect>());
  EXPECT_EQ(Camera::main()->transform().position(), camera);
  EXPECT_EQ(PlayerPrefs::getInt("ViewNumber"), 2);
  EXPECT_EQ(scene(), "LevelSelection");
}

TEST_F(Map, AnOpenAreaZoomsAndLoadsTheVehiclesLevelWithItsView) {
  struct Case {
    int truck;
    int area;
    const char* level;  // nullptr: nothing loads
  };
  // The vehicle alone decides the level, and the area only the view. Numbers 6 and -1 have no
  // level, yet their view is still stored.
  const Case cases[] = {{0, 0, "Level1"}, {1, 1, "Level5"}, {2, 2, "Level3"}, {3, 0, "Level4"},
                        {4, 1, "Level0"}, {5, 2, "Level2"}, {6, 1, nullptr}, {-1, 0, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE("truck " + std::to_string(c.truck));
    for (const char* key : {"DesrtLevelf", "SeaLevelf", "SnowLevelf"}) PlayerPrefs::setInt(key, 1);
    PlayerPrefs::setInt("TruckNumber", c.truck);
    // No area has index 9, so the moment of the write can be seen for each of them, area 0
    // included.
    PlayerPrefs::setInt("ViewNumber", 9);
    openMap();
    world.seconds(2.1);  // past the second opening pass
    Vec3 at = area(c.area)->transform().position();
    m->LoadLevel(area(c.area));
    EXPECT_TRUE(m->clickSound->isPlaying());
    EXPECT_EQ(area(c.area)->getComponent<SpriteRenderer>()->sortingOrder(), 50);
    world.frames(1);
    EXPECT_FALSE(area(c.area)->getComponent<HeartBeatAnimationEffect>());
    // Just short of the three seconds: the camera has all but arrived, while view and scene are
    // unchanged. The next tenth of a second crosses the deadline.
    world.seconds(2.95);
    EXPECT_NEAR(Camera::main()->transform().localPosition().x, at.x, 0.1);
    EXPECT_NEAR(Camera::main()->transform().localPosition().z, at.z - 10, 0.1);
    EXPECT_EQ(PlayerPrefs::getInt("ViewNumber"), 9);
    world.seconds(0.1);
    EXPECT_EQ(PlayerPrefs::getInt("ViewNumber"), c.area);
    EXPECT_EQ(scene(), c.level ? c.level : "LevelSelection");
  }
}

// The camera and the level must agree: a child who taps on while the map zooms still gets the
// level of the area the camera went to, whichever area the later taps land on.
TEST_F(Map, PressesDuringTheZoomLeaveTheChosenAreaAndItsLevel) {
  // Another open area, a banded one, and the chosen area itself, whose pulse is already gone when
  // the second press comes.
  for (int later : {1, 2, 0}) {
    SCOPED_TRACE("later press on area " + std::to_string(later));
    Log::clear();
    for (const char* key : {"DesrtLevelf", "SeaLevelf", "SnowLevelf"}) PlayerPrefs::setInt(key, 1);
    PlayerPrefs::setInt("TruckNumber", 0);
    PlayerPrefs::setInt("SnowLevelf", later == 2 ? 0 : 1);  // a banded area shows no notice meanwhile
    openMap();
    world.seconds(2.1);
    Vec3 chosen = area(0)->transform().position();
    m->LoadLevel(area(0));
    world.seconds(0.5);
    m->guarded("LoadLevel", [&] { m->LoadLevel(area(later)); });
    // 0.5 + 2.45 = 2.95 seconds since the first press. The load due at three seconds must not be
    // put off by the later one.
    world.seconds(2.45);
    EXPECT_NEAR(Camera::main()->transform().localPosition().x, chosen.x, 0.1);
    EXPECT_FALSE(m->EnoughCoins->activeSelf());
    // Pressing does not bring the later area to the front; the chosen one is left out because its
    // own press did raise it.
    if (later != 0) EXPECT_EQ(area(later)->getComponent<SpriteRenderer>()->sortingOrder(), 0);
    world.seconds(0.1);
    EXPECT_EQ(PlayerPrefs::getInt("ViewNumber"), 0);
    EXPECT_EQ(scene(), "Level1");
    EXPECT_EQ(Log::errorCount(), 0u);
  }
}

TEST_F(Map, AnAreaOfAnotherNameZoomsButLogsOneErrorAndKeepsTheView) {
  static constexpr const char* names[3] = {"lake", "farm", "mountain"};
  // Opens area 0 by its position although its name is unknown; the name only matters when the view
  // is to be stored.
  PlayerPrefs::setInt("DesrtLevelf", 1);
  PlayerPrefs::setInt("ViewNumber", 1);
  openMap(names);
  m->LoadLevel(area(0));
  world.seconds(3.1);
  EXPECT_EQ(Log::errorCount(), 1u);
  EXPECT_EQ(PlayerPrefs::getInt("ViewNumber"), 1);
  EXPECT_EQ(scene(), "LevelSelection");
  // The zoom had run before the failure, so the area is left enlarged in a scene that stays.
  EXPECT_GT(area(0)->transform().localScale().x, 1.5f);
}

}  // namespace
