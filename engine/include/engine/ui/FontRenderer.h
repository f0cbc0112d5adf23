#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng::ui {

// A line of text rasterised in white on transparent; the drawing tints it.
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // RGBA8, rows top to bottom
};

// Turns UTF-8 text into pixels with a TrueType font file. The backend behind Text widgets.
class FontRenderer {
public:
    virtual ~FontRenderer() = default;

    // Size in pixels the text would take; false when the font file cannot be opened.
    // A '\n' starts a new line. An empty string measures 0 wide and one line high.
    virtual bool measure(const std::string& fontPath, int pointSize, const std::string& utf8, int& width,
                         int& height) = 0;
    // Rasterises; false when the font cannot be opened (out is then left empty).
    virtual bool render(const std::string& fontPath, int pointSize, const std::string& utf8, TextBitmap& out) = 0;

    // The renderer Text widgets use; none until the program installs one (texts then measure as
    // empty and draw nothing). Not owned by the caller of get().
    static void setDefault(std::shared_ptr<FontRenderer> renderer);
    static FontRenderer* getDefault();
};

// Where a font name leads: the content file when it exists, otherwise the default font with a
// log line (once per name). The default is "Resourse/ZZGF.ttf" from content, failing that the
// system's DejaVu Sans. Empty when no font can be found at all.
std::string resolveFontPath(const std::string& fontName);
// The path used when a text names no font or its font is missing.
std::string defaultFontPath();

}  // namespace eng::ui
