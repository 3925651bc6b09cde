// art_sheet: loads SVG art with SDL2_image and lays it out on a labelled contact sheet PNG.
//
//   art_sheet OUT.png [--cell PX] [--scale S] [--cols N] [files...]
//
// Without files it takes every content/art/*.svg. Each picture is drawn over a checkerboard inside its box
// (grey outline, centre mark), either fitted to a PX-sized cell or, with --scale, at S times its own size
// (0.4 is the size on a 1280 x 720 window). Run with SDL_VIDEODRIVER=offscreen.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Loader.h"

namespace {

// Turns a list of picture paths into one PNG. Control runs from main through parseArgs, which
// fills Options, to run, which loads the pictures, sizes the cells, allocates the sheet, draws and
// saves. The vector of Entry carries the state between these steps: loadEntries sets image,
// layoutCell then sets drawW and drawH, and drawEntry reads them, so the three must run in that
// order. A picture that fails to load keeps its cell and turns the exit code to 1, but the sheet
// is still written.
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kPad = 10;
// Holds two text lines below a cell, which drawEntry places 2 and 17 pixels under it. Moving
// either line down needs more height here, or it runs into the next row.
constexpr int kLabelHeight = 34;

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

struct Options {
  std::string out;
  // With --scale this is a lower bound: layoutCell grows it to the largest scaled picture.
  int cell = 160;
  double scale = 0.0;  // 0: fit each picture to the cell
  int cols = 0;        // 0: choose from the cell size
  std::vector<std::string> files;
};

struct Entry {
  std::string path;
  std::string name;
  Surface image;  // null when loading failed
  // Stays 0 x 0 for a failed picture; layoutCell gives the others at least 1 x 1.
  int drawW = 0, drawH = 0;
};

void usage() {
  std::fprintf(stderr, "usage: art_sheet OUT.png [--cell PX] [--scale S] [--cols N] [files.svg...]\n");
}

// Accepts the text only when strtod consumes it whole, so "" and "12px" fail, as do "inf", "nan",
// zero and negatives. value is overwritten even on failure.
bool parseNumber(const char* text, double& value) {
  char* end = nullptr;
  value = std::strtod(text, &end);
  return end != text && *end == '\0' && std::isfinite(value) && value > 0;
}

// The first argument that is not an option is the output and later ones are inputs. A false return
// leads main to print the usage text, so a missing output needs no message of its own.
bool parseArgs(int argc, char** argv, Options& opt) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--cell" || arg == "--scale" || arg == "--cols") {
      // limits keep the sheet a size that can be allocated
      const double maxValue = arg == "--scale" ? 8 : 4096;
      double v = 0;
      // The index test comes first so that a trailing option does not read past the arguments.
      if (i + 1 >= argc || !parseNumber(argv[i + 1], v) || v > maxValue) {
        std::fprintf(stderr, "art_sheet: %s needs a positive number up to %g\n", arg.c_str(), maxValue);
        return false;
      }
      // Skips the value, which would otherwise be taken for a file name on the next turn.
      ++i;
      // The cast drops the fraction, so 100.9 gives 100, and small values such as 10 are raised to
      // 32.
      if (arg == "--cell") opt.cell = std::max(32, static_cast<int>(v));
      if (arg == "--scale") opt.scale = v;
      // 0.5 truncates to 0, which would mean automatic columns, so it is raised to 1.
      if (arg == "--cols") opt.cols = std::max(1, static_cast<int>(v));
    } else if (arg.rfind("--", 0) == 0) {
      std::fprintf(stderr, "art_sheet: unknown option %s\n", arg.c_str());
      return false;
    } else if (opt.out.empty()) {
      opt.out = arg;
    } else {
      opt.files.push_back(arg);
    }
  }
  if (opt.out.empty()) return false;
  // The length test keeps the substr start from wrapping below zero. The suffix test also stops a
  // call that forgot OUT from writing over its first SVG. It is case-sensitive: "a.PNG" is
  // refused.
  if (opt.out.size() < 4 || opt.out.substr(opt.out.size() - 4) != ".png") {
    std::fprintf(stderr, "art_sheet: the output must be a .png file: %s\n", opt.out.c_str());
    return false;
  }
  return true;
}

std::vector<std::string> allArt() {
  std::vector<std::string> files;
  const std::filesystem::path dir = std::filesystem::path(engine::ContentLoader::defaultRoot()) / "art";
  std::error_code ec;
  // When the folder cannot be opened the iterator equals the end, so the loop is skipped and the
  // empty list makes main exit with 2.
  for (const auto& e : std::filesystem::directory_iterator(dir, ec))
    if (e.path().extension() == ".svg") files.push_back(e.path().string());
  if (ec) std::fprintf(stderr, "art_sheet: cannot list %s: %s\n", dir.c_str(), ec.message().c_str());
  // Directory order is unspecified; sorting keeps a picture's place the same between runs.
  std::sort(files.begin(), files.end());
  return files;
}

// Returns a new surface and leaves s with its owner. The linear stretch in scaled() needs 32-bit
// surfaces of one format on both sides.
Surface toArgb(SDL_Surface* s) {
  return Surface(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0));
}

// Linear shrink in halving steps so that large pictures do not alias.
Surface scaled(SDL_Surface* src, int w, int h) {
  Surface cur = toArgb(src);
  if (!cur) return nullptr;
  // Halves while the result still covers the target: 1000 x 1000 for 160 x 160 goes to 500, then
  // 250, and stops because 125 is too small. The final stretch does 250 to 160. Enlarging skips
  // the loop.
  while (cur->w / 2 >= w && cur->h / 2 >= h && cur->w > 1 && cur->h > 1) {
    Surface half(SDL_CreateRGBSurfaceWithFormat(0, cur->w / 2, cur->h / 2, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!half || SDL_SoftStretchLinear(cur.get(), nullptr, half.get(), nullptr) != 0) return nullptr;
    cur = std::move(half);
  }
  if (cur->w == w && cur->h == h) return cur;
  Surface out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!out || SDL_SoftStretchLinear(cur.get(), nullptr, out.get(), nullptr) != 0) return nullptr;
  return out;
}

// Writes opaque pixels without blending, and SDL clips the rectangle to the surface.
void fill(SDL_Surface* s, SDL_Rect r, Uint8 red, Uint8 green, Uint8 blue) {
  SDL_FillRect(s, &r, SDL_MapRGB(s->format, red, green, blue));
}

void checkerboard(SDL_Surface* s, SDL_Rect r) {
  constexpr int sq = 8;
  for (int y = 0; y < r.h; y += sq)
    for (int x = 0; x < r.w; x += sq) {
      const bool dark = ((x / sq) + (y / sq)) % 2 != 0;
      const Uint8 v = dark ? 200 : 232;
      // The last squares are cut to the rectangle: a width of 20 gives 8, 8 and 4.
      fill(s, {r.x + x, r.y + y, std::min(sq, r.w - x), std::min(sq, r.h - y)}, v, v, v);
    }
}

// The lines lie one pixel outside r, so the picture does not cover them. For a picture as large as
// its cell they fall in the space around the cell.
void outline(SDL_Surface* s, SDL_Rect r, Uint8 v) {
  fill(s, {r.x - 1, r.y - 1, r.w + 2, 1}, v, v, v);
  fill(s, {r.x - 1, r.y + r.h, r.w + 2, 1}, v, v, v);
  fill(s, {r.x - 1, r.y, 1, r.h}, v, v, v);
  fill(s, {r.x + r.w, r.y, 1, r.h}, v, v, v);
}

// The label font, and a smaller one for names that do not fit a cell.
struct Fonts {
  TTF_Font* normal = nullptr;
  TTF_Font* small = nullptr;
  ~Fonts() {
    if (normal) TTF_CloseFont(normal);
    if (small) TTF_CloseFont(small);
  }
};

void label(SDL_Surface* sheet, const Fonts& fonts, const std::string& text, int x, int y, int maxW, SDL_Color c) {
  int w = 0;
  TTF_Font* font = fonts.normal;
  // If measuring fails the normal font stays in use.
  if (TTF_SizeUTF8(font, text.c_str(), &w, nullptr) == 0 && w > maxW) font = fonts.small;
  Surface t(TTF_RenderUTF8_Blended(font, text.c_str(), c));
  if (!t) return;
  // Text still too wide in the small font loses both ends equally: 200 pixels in 160 shows columns
  // 20 to 179. Narrower text is centred by dst instead, so 100 pixels in 160 starts at x + 30.
  SDL_Rect src{std::max(0, (t->w - maxW) / 2), 0, std::min(t->w, maxW), t->h};
  SDL_Rect dst{x + std::max(0, (maxW - t->w) / 2), y, src.w, src.h};
  SDL_BlitSurface(t.get(), &src, sheet, &dst);
}

// Loads every file; reports the total and the slowest load time, since the game rasterises all art at start-up.
bool loadEntries(const Options& opt, std::vector<Entry>& entries) {
  bool ok = true;
  const double tick = 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
  double totalMs = 0, slowestMs = 0;
  int loaded = 0;
  std::string slowest;
  for (const auto& path : opt.files) {
    Entry e;
    e.path = path;
    e.name = std::filesystem::path(path).stem().string();
    // The timer covers IMG_Load alone, and failed loads count towards the total as well.
    const Uint64 t0 = SDL_GetPerformanceCounter();
    SDL_Surface* img = IMG_Load(path.c_str());
    const double ms = static_cast<double>(SDL_GetPerformanceCounter() - t0) * tick;
    totalMs += ms;
    if (ms > slowestMs) {
      slowestMs = ms;
      slowest = e.name;
    }
    if (!img) {
      std::fprintf(stderr, "art_sheet: %s: %s\n", path.c_str(), IMG_GetError());
      ok = false;
    } else if (img->w <= 0 || img->h <= 0) {
      // A zero side would be a divisor in layoutCell, so such a picture is treated as failed.
      std::fprintf(stderr, "art_sheet: %s: empty picture\n", path.c_str());
      SDL_FreeSurface(img);
      ok = false;
    } else {
      e.image.reset(img);
      ++loaded;
    }
    // Failed entries are stored too, which gives them a red cell and keeps one entry per file.
    entries.push_back(std::move(e));
  }
  std::printf("art_sheet: loaded %d of %zu files in %.1f ms (slowest %s, %.1f ms)\n", loaded, entries.size(), totalMs,
              slowest.c_str(), slowestMs);
  return ok;
}

// Returns the cell size in use. With a scale, the first loop must see all pictures before anything
// is drawn, since the cells share one size.
int layoutCell(const Options& opt, std::vector<Entry>& entries) {
  int cell = opt.cell;
  if (opt.scale > 0)
    for (const auto& e : entries)
      if (e.image)
        cell = std::max({cell, static_cast<int>(std::lround(e.image->w * opt.scale)),
                         static_cast<int>(std::lround(e.image->h * opt.scale))});
  for (auto& e : entries) {
    if (!e.image) continue;
    // The smaller ratio keeps the whole picture inside: 320 x 200 in a 160 cell gives min(0.5,
    // 0.8) = 0.5, so 160 x 100.
    const double k = opt.scale > 0 ? opt.scale
                                   : std::min(static_cast<double>(cell) / e.image->w,
                                              static_cast<double>(cell) / e.image->h);
    // A very flat picture can round to 0: 1000 x 2 at 0.16 has a height of 0.32, which becomes 1.
    e.drawW = std::max(1, static_cast<int>(std::lround(e.image->w * k)));
    e.drawH = std::max(1, static_cast<int>(std::lround(e.image->h * k)));
  }
  return cell;
}

void drawEntry(SDL_Surface* sheet, const Fonts& fonts, const Entry& e, int x, int y, int cell) {
  fill(sheet, {x, y, cell, cell}, 250, 250, 250);
  if (!e.image) {
    fill(sheet, {x, y, cell, cell}, 220, 60, 60);
    label(sheet, fonts, "FAILED", x, y + cell / 2 - 8, cell, {255, 255, 255, 255});
  } else {
    SDL_Rect box{x + (cell - e.drawW) / 2, y + (cell - e.drawH) / 2, e.drawW, e.drawH};
    checkerboard(sheet, box);
    outline(sheet, box, 150);
    // If scaling fails, the checkerboard and centre mark still appear.
    Surface pic = scaled(e.image.get(), e.drawW, e.drawH);
    if (pic) {
      // Blending lets the checkerboard show through transparent parts.
      SDL_SetSurfaceBlendMode(pic.get(), SDL_BLENDMODE_BLEND);
      // SDL writes the clipped rectangle back into box. The box lies wholly on the sheet, so the
      // centre mark below can still use it.
      SDL_BlitSurface(pic.get(), nullptr, sheet, &box);
    }
    const int cx = box.x + box.w / 2, cy = box.y + box.h / 2;
    fill(sheet, {cx - 3, cy, 7, 1}, 255, 0, 200);
    fill(sheet, {cx, cy - 3, 1, 7}, 255, 0, 200);
  }
  label(sheet, fonts, e.name, x, y + cell + 2, cell, {20, 20, 20, 255});
  if (e.image) {
    // This is the loaded size, not the drawn one.
    const std::string size = std::to_string(e.image->w) + " x " + std::to_string(e.image->h);
    label(sheet, fonts, size, x, y + cell + 17, cell, {110, 110, 110, 255});
  }
}

// Needs at least one file: with none, useCols would be 0 and the row count would divide by it.
// main checks this before the call.
int run(const Options& opt) {
  std::vector<Entry> entries;
  bool ok = loadEntries(opt, entries);
  const int cell = layoutCell(opt, entries);
  // A cell of 160 gives 1800 / 170 = 10 columns.
  const int cols = opt.cols > 0 ? opt.cols : std::max(1, 1800 / (cell + kPad));
  const int n = static_cast<int>(entries.size());
  const int useCols = std::min(cols, n);
  // Rounds up: 23 pictures in 10 columns give 32 / 10 = 3 rows.
  const int rows = (n + useCols - 1) / useCols;
  const int w = kPad + useCols * (cell + kPad);
  const int h = kPad + rows * (cell + kLabelHeight + kPad);

  // SDL's blitters work in int offsets; past this a sheet also stops being useful to look at
  constexpr long long kMaxSide = 16384, kMaxPixels = 64LL * 1024 * 1024;
  // Both limits matter: 16384 x 16384 passes the side test but has four times the allowed pixels.
  if (w > kMaxSide || h > kMaxSide || static_cast<long long>(w) * h > kMaxPixels) {
    std::fprintf(stderr, "art_sheet: a %d x %d sheet is too large; use a smaller --scale, --cell or --cols\n", w, h);
    return 1;
  }
  Surface sheet(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!sheet) {
    std::fprintf(stderr, "art_sheet: cannot make a %d x %d sheet: %s\n", w, h, SDL_GetError());
    return 1;
  }
  fill(sheet.get(), {0, 0, w, h}, 255, 255, 255);
  Fonts fonts;
  fonts.normal = TTF_OpenFont(kFont, 12);
  fonts.small = TTF_OpenFont(kFont, 9);
  if (!fonts.normal || !fonts.small) {
    std::fprintf(stderr, "art_sheet: %s: %s\n", kFont, TTF_GetError());
    return 1;
  }
  for (int i = 0; i < n; ++i)
    drawEntry(sheet.get(), fonts, entries[i], kPad + (i % useCols) * (cell + kPad),
              kPad + (i / useCols) * (cell + kLabelHeight + kPad), cell);

  if (IMG_SavePNG(sheet.get(), opt.out.c_str()) != 0) {
    std::fprintf(stderr, "art_sheet: cannot write %s: %s\n", opt.out.c_str(), IMG_GetError());
    return 1;
  }
  std::printf("art_sheet: %d pictures on %s (%d x %d)\n", n, opt.out.c_str(), w, h);
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  if (!parseArgs(argc, argv, opt)) {
    usage();
    return 2;
  }
  if (opt.files.empty()) opt.files = allArt();
  if (opt.files.empty()) {
    std::fprintf(stderr, "art_sheet: no SVG files given or found\n");
    return 2;
  }
  // TTF_Init runs only if SDL_Init succeeded. SDL_ttf reports through SDL's error text, so one
  // message serves both.
  if (SDL_Init(0) != 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "art_sheet: cannot start SDL: %s\n", SDL_GetError());
    return 1;
  }
  IMG_Init(0);
  // run releases its surfaces and fonts before it returns; they must be gone before the libraries
  // shut down.
  const int rc = run(opt);
  IMG_Quit();
  TTF_Quit();
  SDL_Quit();
  return rc;
}
