/*
 * Measures text and renders it to RGBA bitmaps with SDL_ttf. Both measure() and render() get their
 * font from open(), which starts the library on first use and caches each font by path and size.
 * They return false only when no font can be had; text that fails to render leaves an empty bitmap
 * and still returns true.
 */
#include "engine/ui/SdlFont.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

#include "engine/base/Log.h"

namespace eng::ui {
namespace {

// Far beyond any text the game shows; keeps a bad layout from asking for a giant surface.
constexpr int kMaxPointSize = 512;

class SdlFontRenderer final : public FontRenderer {
public:
    ~SdlFontRenderer() override
    {
        // Fonts must be closed while the library is still up, so TTF_Quit() comes last. Entries
        // for fonts that failed to open are null and are skipped.
        for (auto& [key, font] : fonts_) {
            if (font) {
                TTF_CloseFont(font);
            }
        }
        if (initialised_) {
            TTF_Quit();
        }
    }

    bool measure(const std::string& fontPath, int pointSize, const std::string& utf8, int& width,
                 int& height) override
    {
        width = 0;
        height = 0;
        TTF_Font* font = open(fontPath, pointSize);
        if (!font) {
            return false;
        }
        int lineHeight = TTF_FontLineSkip(font);
        size_t start = 0;
        int lines = 0;
        // Runs once more than there are newlines: empty text counts as one line, and a trailing
        // newline adds an empty last line that has height but no width.
        while (true) {
            size_t end = utf8.find('\n', start);
            std::string line = utf8.substr(start, end == std::string::npos ? std::string::npos : end - start);
            int w = 0;
            int h = 0;
            if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0) {
                width = std::max(width, w);
            }
            ++lines;
            if (end == std::string::npos) {
                break;
            }
            start = end + 1;
        }
        // Line skip separates the lines and the last one takes the full font height: with a skip
        // of 24 and a height of 22, three lines give 24 * 2 + 22 = 70.
        height = lines == 1 ? TTF_FontHeight(font) : lineHeight * (lines - 1) + TTF_FontHeight(font);
        return true;
    }

    bool render(const std::string& fontPath, int pointSize, const std::string& utf8, TextBitmap& out) override
    {
        out = {};
        TTF_Font* font = open(fontPath, pointSize);
        if (!font) {
            return false;
        }
        if (utf8.empty() || utf8.find_first_not_of('\n') == std::string::npos) {
            return true;
        }
        SDL_Color white{255, 255, 255, 255};
        // A wrap width of 0 makes the wrapped call break at newlines only.
        SDL_Surface* surface = utf8.find('\n') == std::string::npos
                                   ? TTF_RenderUTF8_Blended(font, utf8.c_str(), white)
                                   : TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), white, 0);
        if (!surface) {
            ENG_LOGW("font: cannot render text with %s: %s", fontPath.c_str(), TTF_GetError());
            return true;
        }
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(surface);
        if (!rgba) {
            ENG_LOGW("font: cannot convert text surface: %s", SDL_GetError());
            return true;
        }
        out.width = rgba->w;
        out.height = rgba->h;
        out.rgba.resize(size_t(out.width) * out.height * 4);
        SDL_LockSurface(rgba);
        for (int y = 0; y < out.height; ++y) {
            // Copied row by row because the surface's pitch may be wider than its pixels, while
            // the bitmap is packed at width * 4 bytes a row.
            std::memcpy(out.rgba.data() + size_t(y) * out.width * 4,
                        static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch, size_t(out.width) * 4);
        }
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
        return true;
    }

private:
    TTF_Font* open(const std::string& path, int pointSize)
    {
        if (path.empty()) {
            return nullptr;
        }
        // Clamped before the key is built, so that sizes 600 and 512 share one cached font.
        pointSize = std::clamp(pointSize, 1, kMaxPointSize);
        if (!initialised_) {
            // A failed start is not remembered; the next call tries again.
            if (TTF_Init() != 0) {
                ENG_LOGE("font: TTF_Init failed: %s", TTF_GetError());
                return nullptr;
            }
            initialised_ = true;
        }
        auto key = std::make_pair(path, pointSize);
        auto it = fonts_.find(key);
        if (it != fonts_.end()) {
            return it->second;
        }
        TTF_Font* font = TTF_OpenFont(path.c_str(), pointSize);
        if (!font) {
            // Remembered as null so that a bad file is reported once.
            ENG_LOGW("font: cannot open %s: %s", path.c_str(), TTF_GetError());
        }
        fonts_[key] = font;
        return font;
    }

    bool initialised_ = false;
    // Owns the open fonts; the destructor closes them. A null value marks a font that could not be
    // opened, and open() returns it without trying the file again.
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

}  // namespace

std::unique_ptr<FontRenderer> createSdlFontRenderer() { return std::make_unique<SdlFontRenderer>(); }

}  // namespace eng::ui
