/*
 * Holds the default font renderer shared by the program and turns a font name into a file path. A
 * name that cannot be found falls back to the content font, then to a system font, and finally to
 * an empty string, which callers have to expect.
 */
#include "engine/ui/FontRenderer.h"

#include <set>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace eng::ui {
namespace {

// A function-local static is built on first use, so the slot works even when called during static
// initialisation.
std::shared_ptr<FontRenderer>& slot()
{
    static std::shared_ptr<FontRenderer> renderer;
    return renderer;
}

// The program's own font, shipped with the content.
constexpr const char* kContentFont = "Resourse/ZZGF.ttf";
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

}  // namespace

void FontRenderer::setDefault(std::shared_ptr<FontRenderer> renderer) { slot() = std::move(renderer); }

// Null until a renderer has been set. The pointer is borrowed and may dangle once setDefault()
// replaces the renderer.
FontRenderer* FontRenderer::getDefault() { return slot().get(); }

std::string defaultFontPath()
{
    FileUtils& files = FileUtils::getInstance();
    if (files.isFileExist(kContentFont)) {
        return files.fullPathForFilename(kContentFont);
    }
    if (files.isFileExist(kSystemFont)) {
        return kSystemFont;
    }
    return {};
}

std::string resolveFontPath(const std::string& fontName)
{
    FileUtils& files = FileUtils::getInstance();
    if (!fontName.empty()) {
        if (files.isFileExist(fontName)) {
            return files.fullPathForFilename(fontName);
        }
        static std::set<std::string> reported;
        // insert().second is true only for a name not seen before, so each missing font is
        // reported once however often it is asked for.
        if (reported.insert(fontName).second) {
            files.reportMissing(fontName);
            ENG_LOGW("text: font %s not found, using the default font", fontName.c_str());
        }
    }
    return defaultFontPath();
}

}  // namespace eng::ui
