#include "SdlGraphicsDevice.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/Log.h"
#include "engine/render/SdlGraphics.h"

namespace eng {

static_assert(sizeof(Color4B) == sizeof(SDL_Color), "vertex colours are handed to SDL as they are");

namespace {

// How far (pixels) a corner may lie off an edge of its rectangle and still count as on it: what
// rounding leaves of a turn by a whole number of half turns, say.
constexpr float kEdgeSlack = 1.0f / 256;
// How far (texels) a texture corner may lie off a whole texel for the copy, whose source
// rectangle is in whole texels: what float texture coordinates leave of a whole texel.
constexpr float kTexelSlack = 1.0f / 64;

// The software renderer's pixel layout for textures: that of its off-screen surface and render
// targets. Byte 3 of each pixel in memory is the alpha (little endian).
constexpr Uint32 kSoftwarePixels = SDL_PIXELFORMAT_ARGB8888;
constexpr int kSoftwareAlphaByte = SDL_BYTEORDER == SDL_LIL_ENDIAN ? 3 : 0;

// Whether every pixel of 32-bit rows has full alpha at byte alphaByte.
bool allOpaque(const uint8_t* pixels, int width, int height, int pitch, int alphaByte)
{
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = pixels + static_cast<ptrdiff_t>(y) * pitch;
        for (int x = 0; x < width; ++x) {
            if (row[4 * x + alphaByte] != 255) {
                return false;
            }
        }
    }
    return true;
}

enum class QuadPath : uint8_t {
    Triangles,  // turned, skewed, shaded corner by corner, or its texture is not on whole texels
    Copy,       // an upright rectangle of one colour, its texture upright or mirrored
    Nothing,    // within one pixel column or row: the triangles fill no pixel of it either
};

// An upright quad as the copy draws it.
struct QuadCopy {
    SDL_Rect source{};       // texels
    SDL_FRect destination{}; // whole pixels
    int flip = SDL_FLIP_NONE;
    Color4B color;
};

bool onWholeTexel(float texels, int& whole)
{
    float r = std::round(texels);
    if (!(std::fabs(texels - r) <= kTexelSlack)) {
        return false;
    }
    whole = static_cast<int>(r);
    return true;
}

QuadPath classifyQuad(const Vertex* q, const SDL_Texture* texture, int texWidth, int texHeight, QuadCopy& copy)
{
    for (int i = 0; i < 4; ++i) {
        if (!(q[i].color == q[0].color) || !std::isfinite(q[i].x) || !std::isfinite(q[i].y)) {
            return QuadPath::Triangles;
        }
    }
    float minX = q[0].x;
    float maxX = q[0].x;
    float minY = q[0].y;
    float maxY = q[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::fmin(minX, q[i].x);
        maxX = std::fmax(maxX, q[i].x);
        minY = std::fmin(minY, q[i].y);
        maxY = std::fmax(maxY, q[i].y);
    }
    if (maxX - minX <= kEdgeSlack || maxY - minY <= kEdgeSlack) {
        return QuadPath::Nothing;
    }
    // Every corner on a left or right edge and on a top or bottom one, each corner of the
    // rectangle once: indexed (right ? 1 : 0) + (bottom ? 2 : 0).
    const Vertex* corner[4] = {};
    for (int i = 0; i < 4; ++i) {
        bool left = q[i].x - minX <= kEdgeSlack;
        bool right = maxX - q[i].x <= kEdgeSlack;
        bool top = q[i].y - minY <= kEdgeSlack;
        bool bottom = maxY - q[i].y <= kEdgeSlack;
        if (left == right || top == bottom) {
            return QuadPath::Triangles;
        }
        int k = (right ? 1 : 0) + (bottom ? 2 : 0);
        if (corner[k]) {
            return QuadPath::Triangles;
        }
        corner[k] = &q[i];
    }
    // The triangle filler puts an edge at v on the pixel boundary floor(v); so does the copy. Not
    // SDL's own cut of x and of the width: a width of 24.3 - 8.3 comes out just under 16.
    float x0 = std::floor(minX);
    float x1 = std::floor(maxX);
    float y0 = std::floor(minY);
    float y1 = std::floor(maxY);
    if (x1 <= x0 || y1 <= y0) {
        return QuadPath::Nothing;
    }
    copy.destination = SDL_FRect{x0, y0, x1 - x0, y1 - y0};
    copy.color = q[0].color;
    copy.flip = SDL_FLIP_NONE;
    if (!texture) {
        return QuadPath::Copy;
    }
    // The texture must run along the rectangle, u across and v down (a picture stored turned
    // runs the other way), each edge on one texel column or row.
    const Vertex& topLeft = *corner[0];
    const Vertex& topRight = *corner[1];
    const Vertex& bottomLeft = *corner[2];
    const Vertex& bottomRight = *corner[3];
    float w = static_cast<float>(texWidth);
    float h = static_cast<float>(texHeight);
    if (!(std::fabs(topLeft.u - bottomLeft.u) * w <= kTexelSlack) ||
        !(std::fabs(topRight.u - bottomRight.u) * w <= kTexelSlack) ||
        !(std::fabs(topLeft.v - topRight.v) * h <= kTexelSlack) ||
        !(std::fabs(bottomLeft.v - bottomRight.v) * h <= kTexelSlack)) {
        return QuadPath::Triangles;
    }
    // Rounded, not cut: 960 / 1278 in a float times 1278 is 959.99994, and texel 959 belongs to
    // the next picture of the sheet.
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    if (!onWholeTexel(topLeft.u * w, left) || !onWholeTexel(topRight.u * w, right) ||
        !onWholeTexel(topLeft.v * h, top) || !onWholeTexel(bottomLeft.v * h, bottom)) {
        return QuadPath::Triangles;
    }
    if (left > right) {
        std::swap(left, right);
        copy.flip |= SDL_FLIP_HORIZONTAL;
    }
    if (top > bottom) {
        std::swap(top, bottom);
        copy.flip |= SDL_FLIP_VERTICAL;
    }
    if (left == right || top == bottom || left < 0 || top < 0 || right > texWidth || bottom > texHeight) {
        return QuadPath::Triangles;
    }
    copy.source = SDL_Rect{left, top, right - left, bottom - top};
    return QuadPath::Copy;
}

}  // namespace

std::unique_ptr<GraphicsDevice> createSdlWindowDevice(const SdlWindowOptions& options)
{
    auto device = std::make_unique<SdlGraphicsDevice>();
    if (!device->openWindow(options.title, options.width, options.height, options.resizable, options.vsync,
                            options.driver)) {
        return nullptr;
    }
    return device;
}

std::unique_ptr<GraphicsDevice> createSdlHeadlessDevice(int width, int height)
{
    auto device = std::make_unique<SdlGraphicsDevice>();
    if (!device->openHeadless(width, height)) {
        return nullptr;
    }
    return device;
}

void setSdlQuadCopies(GraphicsDevice& device, bool on)
{
    if (auto* sdl = dynamic_cast<SdlGraphicsDevice*>(&device)) {
        sdl->setQuadCopies(on);
    }
}

void* getSdlWindow(GraphicsDevice& device)
{
    auto* sdl = dynamic_cast<SdlGraphicsDevice*>(&device);
    return sdl ? sdl->window() : nullptr;
}

void* getSdlRenderer(GraphicsDevice& device)
{
    auto* sdl = dynamic_cast<SdlGraphicsDevice*>(&device);
    return sdl ? sdl->renderer() : nullptr;
}

bool getSdlWindowSizes(GraphicsDevice& device, int& windowWidth, int& windowHeight, int& pixelWidth,
                       int& pixelHeight)
{
    auto* sdl = dynamic_cast<SdlGraphicsDevice*>(&device);
    if (!sdl || !sdl->window()) {
        return false;
    }
    SDL_GetWindowSize(sdl->window(), &windowWidth, &windowHeight);
    sdl->getFrameSize(pixelWidth, pixelHeight);
    return true;
}

bool setSdlViewFit(GraphicsDevice& device, ViewFit fit, const Size& design)
{
    auto* sdl = dynamic_cast<SdlGraphicsDevice*>(&device);
    if (!sdl) {
        return false;
    }
    sdl->setViewFit(fit, design);
    return true;
}

ViewFit getSdlViewFit(const GraphicsDevice& device)
{
    auto* sdl = dynamic_cast<const SdlGraphicsDevice*>(&device);
    return sdl ? sdl->getViewFit() : ViewFit::Exact;
}

std::vector<uint8_t> readSdlFramePixels(GraphicsDevice& device, int& width, int& height)
{
    auto* sdl = dynamic_cast<SdlGraphicsDevice*>(&device);
    if (!sdl) {
        width = device.getWidth();
        height = device.getHeight();
        return device.readPixels();
    }
    return sdl->readFramePixels(width, height);
}

bool setSdlFullscreen(GraphicsDevice& device, bool on)
{
    auto* sdl = dynamic_cast<SdlGraphicsDevice*>(&device);
    if (!sdl || !sdl->window()) {
        return false;
    }
    if (SDL_SetWindowFullscreen(sdl->window(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        ENG_LOGW("graphics: cannot %s fullscreen (%s)", on ? "go" : "leave", SDL_GetError());
        return false;
    }
    return true;
}

bool isSdlFullscreen(GraphicsDevice& device)
{
    auto* sdl = dynamic_cast<SdlGraphicsDevice*>(&device);
    return sdl && sdl->window() && (SDL_GetWindowFlags(sdl->window()) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool savePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba)
{
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        ENG_LOGE("png: %s: %d x %d pixels but %zu bytes", path.c_str(), width, height, rgba.size());
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        ENG_LOGE("png: %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) {
        ENG_LOGE("png: cannot write %s: %s", path.c_str(), IMG_GetError());
    }
    SDL_FreeSurface(surface);
    return ok;
}

SdlGraphicsDevice::~SdlGraphicsDevice()
{
    // SDL frees its textures with the renderer; textures still held elsewhere lose their handle.
    for (Texture* t : live_) {
        t->detachFromDevice();
    }
    live_.clear();
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
    }
    if (surface_) {
        SDL_FreeSurface(surface_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    if (videoUp_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

bool SdlGraphicsDevice::openWindow(const std::string& title, int width, int height, bool resizable, bool vsync,
                                   const std::string& driver)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        ENG_LOGE("graphics: no display (%s)", SDL_GetError());
        return false;
    }
    videoUp_ = true;
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (!driver.empty()) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver.c_str());
    }
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (resizable ? SDL_WINDOW_RESIZABLE : 0);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        ENG_LOGE("graphics: cannot open a window (%s)", SDL_GetError());
        return false;
    }
    Uint32 rflags = SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_ = SDL_CreateRenderer(window_, -1, rflags);
    if (!renderer_) {
        ENG_LOGE("graphics: no renderer for the window (%s)", SDL_GetError());
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        driverName_ = info.name;
    }
    linear_ = true;
    software_ = driverName_ == "software";
    quadCopies_ = software_;
    ENG_LOGI("graphics: window %d x %d on the %s renderer", width, height, driverName_.c_str());
    return true;
}

bool SdlGraphicsDevice::openHeadless(int width, int height)
{
    if (width <= 0 || height <= 0) {
        ENG_LOGE("graphics: bad off-screen size %d x %d", width, height);
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        ENG_LOGE("graphics: cannot make an off-screen surface (%s)", SDL_GetError());
        return false;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        ENG_LOGE("graphics: no software renderer (%s)", SDL_GetError());
        return false;
    }
    driverName_ = "software";
    software_ = true;
    quadCopies_ = true;
    return true;
}

void SdlGraphicsDevice::getFrameSize(int& width, int& height) const
{
    width = 0;
    height = 0;
    if (surface_) {
        width = surface_->w;
        height = surface_->h;
    } else if (window_) {
        // Not the renderer's output size: that is the render target's while one is set.
        SDL_GetWindowSizeInPixels(window_, &width, &height);
    }
}

void SdlGraphicsDevice::viewRect(int& x, int& y, int& width, int& height) const
{
    int fw = 0;
    int fh = 0;
    getFrameSize(fw, fh);
    fitViewPixels(fit_, fitDesign_, fw, fh, x, y, width, height);
}

void SdlGraphicsDevice::setViewFit(ViewFit fit, const Size& design)
{
    fit_ = fit;
    if (design.width > 0 && design.height > 0) {
        fitDesign_ = design;
    }
    if (!target_) {
        applyViewport();
    }
}

void SdlGraphicsDevice::applyViewport()
{
    if (!renderer_) {
        return;
    }
    SDL_Rect view;
    viewRect(view.x, view.y, view.w, view.h);
    SDL_RenderSetViewport(renderer_, &view);
}

int SdlGraphicsDevice::getWidth() const
{
    int x = 0, y = 0, w = 0, h = 0;
    viewRect(x, y, w, h);
    return w;
}

int SdlGraphicsDevice::getHeight() const
{
    int x = 0, y = 0, w = 0, h = 0;
    viewRect(x, y, w, h);
    return h;
}

void SdlGraphicsDevice::setLinearFiltering(SDL_Texture* texture) const
{
    // The software device samples nearest so that read-back pixels are exact.
    SDL_SetTextureScaleMode(texture, linear_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

RefPtr<Texture> SdlGraphicsDevice::adopt(SDL_Texture* texture, const std::string& name, bool opaque)
{
    int w = 0;
    int h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    setLinearFiltering(texture);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    RefPtr<Texture> t(new Texture(this, texture, w, h, name));
    live_.insert(t.get());
    if (opaque) {
        opaque_.insert(t.get());
    }
    return t;
}

RefPtr<Texture> SdlGraphicsDevice::fromSurface(SDL_Surface* surface, const std::string& name)
{
    bool opaque = false;
    if (software_) {
        // In the target's own layout the blitter blends with its fast loops; across layouts it
        // falls back on a general one several times slower.
        if (surface->format->format != kSoftwarePixels) {
            if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, kSoftwarePixels, 0)) {
                SDL_FreeSurface(surface);
                surface = converted;
            }
        }
        if (surface->format->format == kSoftwarePixels && !SDL_HasColorKey(surface) && SDL_LockSurface(surface) == 0) {
            opaque = allOpaque(static_cast<const uint8_t*>(surface->pixels), surface->w, surface->h, surface->pitch,
                               kSoftwareAlphaByte);
            SDL_UnlockSurface(surface);
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!texture) {
        ENG_LOGE("graphics: cannot make a texture of %s (%s)", name.c_str(), SDL_GetError());
        return nullptr;
    }
    return adopt(texture, name, opaque);
}

RefPtr<Texture> SdlGraphicsDevice::loadTexture(const std::string& fullPath)
{
    if (!renderer_) {
        return nullptr;
    }
    SDL_Surface* surface = IMG_Load(fullPath.c_str());
    if (!surface) {
        ENG_LOGE("graphics: cannot read the picture %s (%s)", fullPath.c_str(), IMG_GetError());
        return nullptr;
    }
    return fromSurface(surface, fullPath);
}

RefPtr<Texture> SdlGraphicsDevice::loadTextureFromMemory(const void* data, size_t size, const std::string& name)
{
    if (!renderer_ || !data || size == 0 || size > 0x7fffffff) {
        ENG_LOGE("graphics: no picture data for %s", name.c_str());
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!surface) {
        ENG_LOGE("graphics: cannot decode the picture %s (%s)", name.c_str(), IMG_GetError());
        return nullptr;
    }
    return fromSurface(surface, name);
}

RefPtr<Texture> SdlGraphicsDevice::createTexture(int width, int height, const uint8_t* rgba, const std::string& name)
{
    if (!renderer_ || width <= 0 || height <= 0) {
        ENG_LOGE("graphics: bad texture size %d x %d for %s", width, height, name.c_str());
        return nullptr;
    }
    // The software renderer gets the pixels in its own layout, as fromSurface does.
    Uint32 format = software_ ? static_cast<Uint32>(kSoftwarePixels) : static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* texture = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) {
        ENG_LOGE("graphics: cannot make the texture %s (%s)", name.c_str(), SDL_GetError());
        return nullptr;
    }
    bool opaque = false;
    if (rgba) {
        int pitch = width * 4;
        if (format == SDL_PIXELFORMAT_RGBA32) {
            SDL_UpdateTexture(texture, nullptr, rgba, pitch);
        } else {
            std::vector<uint8_t> converted(static_cast<size_t>(pitch) * height);
            SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, rgba, pitch, format, converted.data(), pitch);
            SDL_UpdateTexture(texture, nullptr, converted.data(), pitch);
        }
        opaque = software_ && allOpaque(rgba, width, height, pitch, 3);
    }
    return adopt(texture, name, opaque);
}

RefPtr<Texture> SdlGraphicsDevice::createRenderTarget(int width, int height)
{
    if (!renderer_ || width <= 0 || height <= 0) {
        ENG_LOGE("graphics: bad render target size %d x %d", width, height);
        return nullptr;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture) {
        ENG_LOGE("graphics: cannot make a render target (%s)", SDL_GetError());
        return nullptr;
    }
    RefPtr<Texture> t = adopt(texture, "render target", false);
    targets_.insert(t.get());
    // A new target starts transparent, whatever the driver leaves in fresh memory.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, texture);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetRenderTarget(renderer_, previous);
    return t;
}

void SdlGraphicsDevice::setRenderTarget(Texture* target)
{
    if (!renderer_ || target == target_) {
        return;
    }
    if (target && (!targets_.count(target) || !target->getDeviceHandle())) {
        ENG_LOGE("graphics: %s is not a render target of this device", target->getPath().c_str());
        return;
    }
    SDL_SetRenderTarget(renderer_, target ? static_cast<SDL_Texture*>(target->getDeviceHandle()) : nullptr);
    target_ = target;
    if (!target_) {
        applyViewport();
    }
}

void SdlGraphicsDevice::clear(Color4B color)
{
    if (!renderer_) {
        return;
    }
    if (!target_) {
        // The window may have changed its size since the last frame: the view follows.
        applyViewport();
    }
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    // The whole target, bars included: the clear ignores the viewport.
    SDL_RenderClear(renderer_);
}

void SdlGraphicsDevice::drawGeometry(Texture* texture, BlendMode blend, const Vertex* vertices, int vertexCount,
                                     const int* indices, int indexCount)
{
    if (!renderer_ || !vertices || vertexCount <= 0) {
        return;
    }
    SDL_BlendMode mode = blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
        sdlTexture = static_cast<SDL_Texture*>(texture->getDeviceHandle());
        if (!sdlTexture) {
            return;
        }
        SDL_SetTextureBlendMode(sdlTexture, mode);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    }
    constexpr int stride = static_cast<int>(sizeof(Vertex));
    SDL_RenderGeometryRaw(renderer_, sdlTexture, &vertices->x, stride, reinterpret_cast<const SDL_Color*>(&vertices->color),
                          stride, &vertices->u, stride, vertexCount, indices, indices ? indexCount : 0,
                          static_cast<int>(sizeof(int)));
}

DeviceDrawCalls SdlGraphicsDevice::drawQuads(Texture* texture, BlendMode blend, const Vertex* vertices, int quadCount)
{
    DeviceDrawCalls calls;
    if (!renderer_ || !vertices || quadCount <= 0) {
        return calls;
    }
    SDL_BlendMode mode = blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
        sdlTexture = static_cast<SDL_Texture*>(texture->getDeviceHandle());
        if (!sdlTexture) {
            return calls;
        }
        SDL_SetTextureBlendMode(sdlTexture, mode);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    }
    int texWidth = texture ? texture->getPixelsWide() : 0;
    int texHeight = texture ? texture->getPixelsHigh() : 0;
    // A texture with nothing see-through, copied at full alpha, covers what is below: the copy
    // need not blend (the blitter then copies rows whole).
    bool opaque = sdlTexture && blend == BlendMode::Alpha && opaque_.count(texture) != 0;
    // The copies tint through the texture's colour and alpha; triangles carry their own colour.
    // The texture is left untinted and in the batch's blend mode for whoever draws with it next.
    bool tinted = false;
    SDL_BlendMode textureMode = mode;
    auto untint = [&] {
        if (tinted) {
            SDL_SetTextureColorMod(sdlTexture, 255, 255, 255);
            SDL_SetTextureAlphaMod(sdlTexture, 255);
            tinted = false;
        }
        if (textureMode != mode) {
            SDL_SetTextureBlendMode(sdlTexture, mode);
            textureMode = mode;
        }
    };
    // Quads that need triangles gather into runs between the copies, so that the order holds.
    int runStart = -1;
    auto endRun = [&](int end) {
        if (runStart >= 0) {
            untint();
            drawQuadTriangles(sdlTexture, vertices + 4 * runStart, end - runStart);
            ++calls.geometry;
            runStart = -1;
        }
    };
    for (int i = 0; i < quadCount; ++i) {
        QuadCopy copy;
        QuadPath path =
            quadCopies_ ? classifyQuad(vertices + 4 * i, sdlTexture, texWidth, texHeight, copy) : QuadPath::Triangles;
        if (path == QuadPath::Triangles) {
            if (runStart < 0) {
                runStart = i;
            }
            continue;
        }
        endRun(i);
        if (path == QuadPath::Nothing) {
            continue;
        }
        const Color4B& c = copy.color;
        if (sdlTexture) {
            SDL_SetTextureColorMod(sdlTexture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(sdlTexture, c.a);
            tinted = true;
            SDL_BlendMode copyMode = opaque && c.a == 255 ? SDL_BLENDMODE_NONE : mode;
            if (copyMode != textureMode) {
                SDL_SetTextureBlendMode(sdlTexture, copyMode);
                textureMode = copyMode;
            }
            if (copy.flip == SDL_FLIP_NONE) {
                SDL_RenderCopyF(renderer_, sdlTexture, &copy.source, &copy.destination);
            } else {
                SDL_RenderCopyExF(renderer_, sdlTexture, &copy.source, &copy.destination, 0.0, nullptr,
                                  static_cast<SDL_RendererFlip>(copy.flip));
            }
        } else {
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(renderer_, &copy.destination);
        }
        ++calls.copies;
    }
    endRun(quadCount);
    untint();
    return calls;
}

void SdlGraphicsDevice::drawQuadTriangles(SDL_Texture* texture, const Vertex* vertices, int quadCount)
{
    // SDL's software renderer looks through triangle lists for pairs that make an upright
    // rectangle and copies those instead, with its own rounding of both rectangles. The quads
    // here are meant to be filled, so each pair shares the diagonal that does not run through
    // the top left corner, which that search passes over. Other renderers do not mind.
    quadIndices_.clear();
    quadIndices_.reserve(static_cast<size_t>(quadCount) * 6);
    for (int q = 0; q < quadCount; ++q) {
        const Vertex* c = vertices + 4 * q;
        int topLeft = 0;
        for (int i = 1; i < 4; ++i) {
            if (c[i].x < c[topLeft].x || (c[i].x == c[topLeft].x && c[i].y < c[topLeft].y)) {
                topLeft = i;
            }
        }
        int b = 4 * q;
        // Corners 0 and 3 are one diagonal, 1 and 2 the other.
        if (topLeft == 1 || topLeft == 2) {
            for (int k : {0, 1, 3, 0, 3, 2}) {
                quadIndices_.push_back(b + k);
            }
        } else {
            for (int k : {0, 1, 2, 2, 1, 3}) {
                quadIndices_.push_back(b + k);
            }
        }
    }
    constexpr int stride = static_cast<int>(sizeof(Vertex));
    SDL_RenderGeometryRaw(renderer_, texture, &vertices->x, stride,
                          reinterpret_cast<const SDL_Color*>(&vertices->color), stride, &vertices->u, stride,
                          quadCount * 4, quadIndices_.data(), static_cast<int>(quadIndices_.size()),
                          static_cast<int>(sizeof(int)));
}

void SdlGraphicsDevice::present()
{
    if (renderer_) {
        SDL_RenderPresent(renderer_);
    }
}

std::vector<uint8_t> SdlGraphicsDevice::readPixels()
{
    std::vector<uint8_t> pixels;
    if (!renderer_) {
        return pixels;
    }
    int w = target_ ? target_->getPixelsWide() : getWidth();
    int h = target_ ? target_->getPixelsHigh() : getHeight();
    if (w <= 0 || h <= 0) {
        return pixels;
    }
    pixels.resize(static_cast<size_t>(w) * h * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) != 0) {
        ENG_LOGE("graphics: cannot read the pixels back (%s)", SDL_GetError());
        pixels.clear();
    }
    if (!target_) {
        // The screen is opaque, whatever the blending left in its alpha channel (the blitter's
        // rounding leaves 249-254 where pictures were blended over it).
        for (size_t i = 3; i < pixels.size(); i += 4) {
            pixels[i] = 255;
        }
    }
    return pixels;
}

std::vector<uint8_t> SdlGraphicsDevice::readFramePixels(int& width, int& height)
{
    width = 0;
    height = 0;
    if (!renderer_ || target_) {
        return {};
    }
    int w = 0, h = 0;
    getFrameSize(w, h);
    if (w <= 0 || h <= 0) {
        return {};
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    // A read covers the viewport: widen it to the frame for the read.
    SDL_RenderSetViewport(renderer_, nullptr);
    bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) == 0;
    applyViewport();
    if (!read) {
        ENG_LOGE("graphics: cannot read the frame back (%s)", SDL_GetError());
        return {};
    }
    for (size_t i = 3; i < pixels.size(); i += 4) {
        pixels[i] = 255;
    }
    width = w;
    height = h;
    return pixels;
}

void SdlGraphicsDevice::textureDestroyed(Texture* texture)
{
    live_.erase(texture);
    targets_.erase(texture);
    opaque_.erase(texture);
    if (target_ == texture) {
        target_ = nullptr;
        if (renderer_) {
            SDL_SetRenderTarget(renderer_, nullptr);
        }
    }
    SDL_DestroyTexture(static_cast<SDL_Texture*>(texture->getDeviceHandle()));
}

}  // namespace eng
