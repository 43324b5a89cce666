#pragma once
// SVG sprites rasterised for the size they are drawn at, cached by file and pixel size. Pixel sizes
// are rounded up to a few steps per doubling so that a growing sprite does not rasterise every frame.
// A file that cannot be read logs one error and yields a magenta-and-white placeholder. Names made
// by RuntimeSprites draw those pictures.
//
// The cache holds at most a budget of pixel bytes: the least recently drawn pictures, of any size,
// make room for new ones. What a frame has been handed stays valid until it ends, unless the frame
// is drawn once (for a picture, without a window): when its pictures outgrow the budget, what it
// has been handed so far is drawn at once and may then go. In a window the next frame draws again
// what this one drew, so those pictures stay, over the budget if a frame needs more, until a frame
// goes by without them. After a scene change, what the first frame drawn does not use is released,
// before that frame makes new pictures. A picture that alone would take more than 10 MiB (a
// background zoomed far in) is rasterised smaller and drawn scaled up.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace pf {

class SpriteCache {
 public:
  struct Entry {
    SDL_Surface* surface = nullptr;  // ARGB8888, kept for mask compositing
    SDL_Texture* texture = nullptr;
    bool placeholder = false;
    bool opaque = false;  // no pixel lets anything under it show
  };

  SpriteCache() = default;
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;
  ~SpriteCache();

  // Textures belong to one renderer; changing it empties the cache.
  void setRenderer(SDL_Renderer* renderer);
  const Entry& get(const std::string& sprite, int pixelW, int pixelH);
  void clear();
  // Frames bound what a picture handed out must outlive.
  void beginFrame();
  void endFrame();
  // Draws what the current frame has been handed so far and says whether those pictures may go now;
  // without it, or when it declines, they stay until the frame ends.
  void setDrawPending(std::function<bool()> drawPending) { drawPending_ = std::move(drawPending); }
  // Frames follow each other in a window: what one drew stays for the next.
  void setKeepLastFrame(bool keep) { keepLastFrame_ = keep; }
  // The pictures of the scene that is gone are released in the next frame, when it first needs a
  // new picture or at its end, unless it has drawn them by then.
  void sceneChanged() { releaseUnused_ = true; }

  // A texture of `surface` for the current renderer, set up as sprites are drawn (null without one).
  SDL_Texture* makeTexture(SDL_Surface* surface) const;
  // The texture of a picture made elsewhere, made once and kept while the picture lives.
  SDL_Texture* textureOf(const std::shared_ptr<SDL_Surface>& picture);
  // Drops the textures of pictures that are gone.
  void forgetGonePictures();

  // The pixel size a request of w x h is served at.
  static int bucket(int pixels);
  size_t size() const { return entries_.size(); }

  static constexpr size_t kDefaultBudget = size_t(32) << 20;
  size_t budget() const { return budget_; }
  // A smaller budget takes effect at the next frame.
  void setBudget(size_t bytes) { budget_ = bytes; }
  // Bytes of pixels held now, and the most ever held.
  size_t bytes() const { return bytes_; }
  size_t peakBytes() const { return peakBytes_; }

 private:
  // At least `neededW` x `neededH` pixels; about `w` x `h` when the picture has that shape.
  SDL_Surface* rasterise(const std::string& sprite, int w, int h, int neededW, int neededH);
  SDL_Surface* shrunkFromLarger(const std::string& sprite, int w, int h) const;
  SDL_Surface* fromPicture(const std::string& sprite);
  struct Slot {
    Entry entry;
    size_t bytes = 0;
    uint64_t lastUse = 0;  // tick of the last use
  };
  using Key = std::tuple<std::string, int, int>;
  // Releases the least recently used pictures that may go until `bytes` more fit.
  void makeRoom(size_t bytes);
  // The least recently used picture last used before `tick`, or the end.
  std::map<Key, Slot>::iterator leastRecent(uint64_t tick);
  void release(std::map<Key, Slot>::iterator it);
  // After a scene change: what the current frame has not drawn.
  void releaseOldScene();
  SDL_Renderer* renderer_ = nullptr;
  bool software_ = false;
  struct PictureTexture {
    std::weak_ptr<SDL_Surface> picture;
    SDL_Texture* texture = nullptr;
  };
  std::map<Key, Slot> entries_;
  size_t budget_ = kDefaultBudget;
  size_t bytes_ = 0;
  size_t peakBytes_ = 0;
  // Every use takes the next tick; a frame starts at a tick of its own.
  uint64_t tick_ = 0;
  uint64_t frameStart_ = 0, lastFrameStart_ = 0;
  bool keepLastFrame_ = false;
  std::function<bool()> drawPending_;
  bool releaseUnused_ = false;
  std::map<const SDL_Surface*, PictureTexture> pictures_;
  std::map<std::string, bool> reported_;
};

}  // namespace pf
