#pragma once
// SVG sprites rasterised for the size they are drawn at, cached by file and pixel size. Pixel sizes
// are rounded up to a few steps per doubling so that a growing sprite does not rasterise every frame.
// A file that cannot be read logs one error and yields a magenta-and-white placeholder. Names made
// by RuntimeSprites draw those pictures.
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
  };

  SpriteCache() = default;
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;
  ~SpriteCache();

  // Textures belong to one renderer; changing it empties the cache.
  void setRenderer(SDL_Renderer* renderer);
  const Entry& get(const std::string& sprite, int pixelW, int pixelH);
  void clear();
  // A texture of `surface` for the current renderer, set up as sprites are drawn (null without one).
  SDL_Texture* makeTexture(SDL_Surface* surface) const;
  // The texture of a picture made elsewhere, made once and kept while the picture lives.
  SDL_Texture* textureOf(const std::shared_ptr<SDL_Surface>& picture);
  // Drops the textures of pictures that are gone.
  void forgetGonePictures();

  // The pixel size a request of w x h is served at.
  static int bucket(int pixels);
  size_t size() const { return entries_.size(); }

 private:
  // At least `neededW` x `neededH` pixels; about `w` x `h` when the picture has that shape.
  SDL_Surface* rasterise(const std::string& sprite, int w, int h, int neededW, int neededH);
  SDL_Surface* shrunkFromLarger(const std::string& sprite, int w, int h) const;
  SDL_Surface* fromPicture(const std::string& sprite);
  SDL_Renderer* renderer_ = nullptr;
  bool software_ = false;
  struct PictureTexture {
    std::weak_ptr<SDL_Surface> picture;
    SDL_Texture* texture = nullptr;
  };
  std::map<std::tuple<std::string, int, int>, Entry> entries_;
  std::map<const SDL_Surface*, PictureTexture> pictures_;
  std::map<std::string, bool> reported_;
};

}  // namespace pf
