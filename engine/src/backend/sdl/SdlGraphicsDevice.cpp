#include "SdlGraphicsDevice.h"

#include <cstddef>
#include <cstring>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/Log.h"
#include "engine/render/SdlGraphics.h"

namespace eng {

static_assert(sizeof(Color4B) == sizeof(SDL_Color), "vertex colours are handed to SDL as they are");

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
    pixelWidth = sdl->getWidth();
    pixelHeight = sdl->getHeight();
    return true;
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
    return true;
}

int SdlGraphicsDevice::getWidth() const
{
    int w = 0;
    int h = 0;
    if (surface_) {
        return surface_->w;
    }
    if (window_) {
        // Not the renderer's output size: that is the render target's while one is set.
        SDL_GetWindowSizeInPixels(window_, &w, &h);
    }
    return w;
}

int SdlGraphicsDevice::getHeight() const
{
    int w = 0;
    int h = 0;
    if (surface_) {
        return surface_->h;
    }
    if (window_) {
        // Not the renderer's output size: that is the render target's while one is set.
        SDL_GetWindowSizeInPixels(window_, &w, &h);
    }
    return h;
}

void SdlGraphicsDevice::setLinearFiltering(SDL_Texture* texture) const
{
    // The software device samples nearest so that read-back pixels are exact.
    SDL_SetTextureScaleMode(texture, linear_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

RefPtr<Texture> SdlGraphicsDevice::adopt(SDL_Texture* texture, const std::string& name)
{
    int w = 0;
    int h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    setLinearFiltering(texture);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    RefPtr<Texture> t(new Texture(this, texture, w, h, name));
    live_.insert(t.get());
    return t;
}

RefPtr<Texture> SdlGraphicsDevice::fromSurface(SDL_Surface* surface, const std::string& name)
{
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!texture) {
        ENG_LOGE("graphics: cannot make a texture of %s (%s)", name.c_str(), SDL_GetError());
        return nullptr;
    }
    return adopt(texture, name);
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
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) {
        ENG_LOGE("graphics: cannot make the texture %s (%s)", name.c_str(), SDL_GetError());
        return nullptr;
    }
    if (rgba) {
        SDL_UpdateTexture(texture, nullptr, rgba, width * 4);
    }
    return adopt(texture, name);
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
    RefPtr<Texture> t = adopt(texture, "render target");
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
}

void SdlGraphicsDevice::clear(Color4B color)
{
    if (!renderer_) {
        return;
    }
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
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
    return pixels;
}

void SdlGraphicsDevice::textureDestroyed(Texture* texture)
{
    live_.erase(texture);
    targets_.erase(texture);
    if (target_ == texture) {
        target_ = nullptr;
        if (renderer_) {
            SDL_SetRenderTarget(renderer_, nullptr);
        }
    }
    SDL_DestroyTexture(static_cast<SDL_Texture*>(texture->getDeviceHandle()));
}

}  // namespace eng
