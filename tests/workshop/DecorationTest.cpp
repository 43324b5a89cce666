// The decoration pages, the application table and the stickers, on the small bay of the fixture
// with a board of three pages.
#include <map>
#include <string>
#include <vector>

#include "platform/core/Bind.h"
#include "platform/core/Guard.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "workshop/WorkshopFixture.h"

using namespace pf;
using namespace workshop_test;

namespace {

// Adds to the bay what choosing and applying a decoration needs: pages, sprite lists, five
// numbered parts, a tyre button and the page and item buttons. Two names in each button row are
// deliberately unusable, one no number and one beyond the lists.
class Decoration : public Bay {
 protected:
  void SetUp() override {
    Bay::SetUp();
    open("Cem2");
    world.build([&] {
      auto ui = m->CameraCanvas;
      for (int k = 0; k < 3; ++k)
        m->Grids.push_back(createUIObject("Grids" + std::to_string(k), ui, {300, 100}, {500, -65}));
      // Each sprite name tells its list and its index, so the look of a part shows both which list
      // was read and which item was taken.
      m->Deco1Sprites = {"light0", "light1", "light2"};
      m->Deco2Sprites = {"pattern0", "pattern1", "pattern2"};
      m->Deco3Sprites = {"colour0", "colour1", "colour2"};
      m->Deco4Sprites = {"horn0", "horn1"};
      m->Deco5Sprites = {"rim0", "rim1", "rim2"};
      m->Dummy = scenes::image("Dummy", ui, "panel", {-450, 250}, {100, 100});
      // The image is switched on when an item is chosen, so it starts off and serves the tests as
      // the sign of a pending choice.
      m->Dummy->getComponent<Image>()->setEnabled(false);
      m->MirrorDoneBtn = GameObject::create("MirrorDoneBtn");
      m->MirrorDoneBtn->setActive(false);
      for (const char* name : {"0", "1", "2", "3", "4"})
        parts.push_back(scenes::sprite(name, m->DentedCar, "panel", {}, {1, 1}));
      // The tyre is a UI image, so its look is read from its Image; look() works on sprite
      // renderers.
      tyre = scenes::image("Tyre", ui, "panel", {-500, -200}, {100, 100});
      // Page buttons along the top, item buttons along the bottom, each named as it is read.
      float x = -500;
      for (const char* name : {"0", "1", "2", "x", "9"})
        pages[name] =
            scenes::button(name, ui, "panel", {x += 150, 150}, {100, 100}, bind(m, &AssemblyManagerNew::ShowGrid))
                ->gameObjectRef();
      x = -500;
      for (const char* name : {"0", "1", "2", "abc", "12"}) {
        auto item = scenes::button(name, ui, "item" + std::string(name), {x += 150, -50}, {100, 100}, {});
        // Attached after the button is made, because the handler is given the button's own object.
        item->onClick.push_back(bind(m, &AssemblyManagerNew::GridClick, item->gameObjectRef()));
        items[name] = item->gameObjectRef();
      }
    });
  }

  // The names "0" to "4" double as indices into parts, so a name outside them would read past the
  // list.
  Ref<GameObject> part(const char* name) const { return parts[size_t(std::stoi(name))]; }
  std::string look(const Ref<GameObject>& obj) const { return obj->getComponent<SpriteRenderer>()->sprite; }
  Vec3 local(const Ref<GameObject>& obj) const { return obj->transform().localPosition(); }
  // The page comes first, as it decides what the item number will refer to. Use only names created
  // in SetUp: an unknown key would add an empty handle to the map.
  void pick(const char* page, const char* item) {
    world.tap(pages[page]);
    world.tap(items[item]);
  }

  std::vector<Ref<GameObject>> parts;
  Ref<GameObject> tyre;
  std::map<std::string, Ref<GameObject>> pages, items;
};

struct ApplyCase {
  const char* part;
  const char* page;
  const char* sprite;  // empty: the part keeps its look
  // Whether the done button is up afterwards. In this table that happens for the horn alone.
  bool done;
};

// GoogleTest finds this overload by the argument's type and prints the case in words instead of
// raw bytes.
void PrintTo(const ApplyCase& c, std::ostream* os) { *os << c.part << " on page " << c.page; }

class Apply : public Decoration, public ::testing::WithParamInterface<ApplyCase> {};

TEST_P(Apply, EachPartTakesItsListOnItsPage) {
  const ApplyCase& c = GetParam();
  pick(c.page, "1");
  ASSERT_TRUE(m->Dummy->getComponent<Image>()->enabled());
  std::string before = look(part(c.part));
  // Stopped first, so that an effect playing afterwards can only have been started by ChangeDeco.
  m->PartEffect->stop();
  m->ChangeDeco(part(c.part));
  bool applied = *c.sprite != 0;
  EXPECT_EQ(look(part(c.part)), applied ? c.sprite : before);
  EXPECT_EQ(m->MirrorDoneBtn->activeSelf(), c.done);
  EXPECT_EQ(m->PartEffect->isPlaying(), applied);
  // Applying uses up the choice and hides its picture; a part that does not belong to the page
  // leaves the choice pending.
  EXPECT_EQ(m->Dummy->getComponent<Image>()->enabled(), !applied);
}

// The item is 1 throughout. Part 4 takes its horn on either page tried, while parts 0, 1 and 2
// each take theirs on the page of the same number, from the colour, pattern and light lists in
// that order. Part 3 is refused on page 0.
INSTANTIATE_TEST_SUITE_P(Table, Apply,
                         ::testing::Values(ApplyCase{"4", "2", "horn1", true}, ApplyCase{"4", "0", "horn1", true},
                                           ApplyCase{"0", "0", "colour1", false},
                                           ApplyCase{"1", "1", "pattern1", false}, ApplyCase{"2", "2", "light1", false},
                                           ApplyCase{"1", "0", "", false}, ApplyCase{"0", "2", "", false},
                                           ApplyCase{"2", "1", "", false}, ApplyCase{"3", "0", "", false}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so the pair
                           // becomes, for example, Part4Page2.
                           return std::string("Part") + info.param.part + "Page" + info.param.page;
                         });

TEST_F(Decoration, TheTyreChangesTheWheelButtonAndTheFrontWheel) {
  pick("1", "2");
  // The first child of the wheels object is the front wheel and the second the rear one, whose
  // look must stay as it was.
  auto wheel = m->DentedCar->child(0)->child(0);
  auto rear = m->DentedCar->child(0)->child(1);
  std::string rearLook = look(rear);
  m->ChangeDeco(tyre);
  EXPECT_EQ(tyre->getComponent<Image>()->sprite, "rim2");
  EXPECT_EQ(look(wheel), "rim2");
  EXPECT_EQ(wheel->transform().localScale(), (Vec3{0.54f, 0.54f, 0.54f}));
  EXPECT_EQ(look(rear), rearLook);
  EXPECT_TRUE(m->MirrorDoneBtn->activeSelf());
  EXPECT_NEAR(distance(m->PartEffect->transform().position(), tyre->transform().position()), 0, 1e-4);
}

TEST_F(Decoration, APageButtonBringsItsPageInFrontOfTheOthers) {
  world.tap(pages["2"]);
  // Long enough for the page to glide from its parking place at x = 500 to -65.
  world.seconds(1.1);
  EXPECT_EQ(local(m->Grids[2]), (Vec3{-65, -65, 0}));
  EXPECT_EQ(local(m->Grids[0]), (Vec3{500, -65, 0}));
  EXPECT_EQ(local(m->Grids[1]), (Vec3{500, -65, 0}));
}

// A page or an item whose name is no number, or whose number names nothing, changes nothing and
// says so in one line.
TEST_F(Decoration, NamesThatAreNoNumberOrNameNothingChangeNothing) {
  // This valid choice is the state that must survive every bad name below.
  pick("1", "1");
  world.seconds(1.1);
  // Switched off by hand, so a bad item that was accepted after all would show by switching it on
  // again.
  m->Dummy->getComponent<Image>()->setEnabled(false);
  for (const char* page : {"x", "9"}) {
    size_t errors = Log::errorCount();
    world.tap(pages[page]);
    world.seconds(1.1);
    EXPECT_EQ(Log::errorCount(), errors + 1) << page;
    EXPECT_EQ(local(m->Grids[1]), (Vec3{-65, -65, 0})) << page;
  }
  for (const char* item : {"abc", "12"}) {
    size_t errors = Log::errorCount();
    world.tap(items[item]);
    EXPECT_EQ(Log::errorCount(), errors + 1) << item;
    EXPECT_FALSE(m->Dummy->getComponent<Image>()->enabled()) << item;
  }
  // Still page 1 and item 1.
  m->ChangeDeco(part("1"));
  // Part 1 gets pattern1 only if the page and the item are both still 1, so one look confirms the
  // two of them.
  EXPECT_EQ(look(part("1")), "pattern1");
}

// Item 2 is on every list but the horns'; on a horn it changes nothing.
TEST_F(Decoration, AnItemBeyondThePartsListChangesNothing) {
  // Page 0 accepts the horn, as the table above shows, so what stops this is the item: the horn
  // list has two entries and index 2 lies beyond them.
  pick("0", "2");
  size_t errors = Log::errorCount();
  std::string before = look(part("4"));
  guard(*m, "ChangeDeco", [&] { m->ChangeDeco(part("4")); });
  EXPECT_EQ(Log::errorCount(), errors + 1);
  EXPECT_EQ(look(part("4")), before);
  EXPECT_FALSE(m->MirrorDoneBtn->activeSelf());
  // The refused choice stays pending and can still be used on another part.
  EXPECT_TRUE(m->Dummy->getComponent<Image>()->enabled());
}

// The sticker board comes to its place and the panel before it leaves; once a sticker is chosen, a
// press on another sticker button stamps the first before switching.
TEST_F(Decoration, StickersOpenAndEveryLaterPressStampsTheChosenOne) {
  std::vector<Ref<GameObject>> stickers;
  world.build([&] {
    auto ui = m->CameraCanvas;
    m->ButtonGrid = scenes::image("ButtonGrid", ui, "panel", {0, -250}, {300, 100});
    m->StickerGrid2 = scenes::image("StickerGrid2", ui, "panel", {1500, -250}, {300, 100});
    m->StickerPos = createUIObject("StickerPos", ui, {10, 10}, {-100, -250});
    // Every stamp is a fresh object made by this template, which the test then finds under the
    // name "Sticker(Clone)".
    m->stickerTemplate = Template{"Sticker", [] { return scenes::sprite("Sticker", {}, "panel", {}, {1, 1}); }};
    for (int i = 0; i < 2; ++i) {
      auto b = scenes::button("Sticker" + std::to_string(i), m->StickerGrid2, "panel", {-100 + 200 * float(i), 0},
                              {96, 96}, bind(m, &AssemblyManagerNew::SelectSticker));
      // The picture inside the button tells the stickers apart: its sprite is what gets chosen and
      // stamped.
      scenes::image("Picture", b->gameObjectRef(), "decal" + std::to_string(i), {0, 0}, {80, 80});
      stickers.push_back(b->gameObjectRef());
    }
  });
  // Taken before the call, because the panel is then shifted 50 units to the left of it.
  Vec3 board = m->ButtonGrid->transform().position();
  m->ShowStickers();
  world.seconds(1.1);
  EXPECT_NEAR(distance(m->ButtonGrid->transform().position(), board - Vec3{50, 0, 0}), 0, 1e-3);
  EXPECT_NEAR(distance(m->StickerGrid2->transform().position(), m->StickerPos->transform().position()), 0, 1e-3);

  // The first press has nothing chosen to stamp, so it only selects decal0.
  world.tap(stickers[0]);
  EXPECT_FALSE(GameObject::find("Sticker(Clone)"));
  // This press stamps decal0 at the second button's position and then makes decal1 the chosen
  // sticker. In the opposite order the stamp would show decal1.
  world.tap(stickers[1]);
  auto stamp = GameObject::find("Sticker(Clone)");
  ASSERT_TRUE(stamp);
  EXPECT_EQ(look(stamp), scenes::art("decal0"));
  EXPECT_NEAR(distance(stamp->transform().position(),
                       Vec3{stickers[1]->transform().position().x, stickers[1]->transform().position().y, 0}),
              0, 0.02f);
  EXPECT_EQ(m->spritee, scenes::art("decal1"));
}

}  // namespace
