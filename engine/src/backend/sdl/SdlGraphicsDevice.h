#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "engine/backend/ViewFit.h"
#include "engine/render/GraphicsDevice.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace eng {

// A graphics device on an SDL_Renderer: either a window's renderer or the software renderer
// of an off-screen surface. Textures it made are detached when it goes.
class SdlGraphicsDevice final : public GraphicsDevice, public TextureOwner {
public:
    SdlGraphicsDevice() = default;
    ~SdlGraphicsDevice() override;
    SdlGraphicsDevice(const SdlGraphicsDevice&) = delete;
    SdlGraphicsDevice& operator=(const SdlGraphicsDevice&) = delete;

    bool openWindow(const std::string& title, int width, int height, bool resizable, bool vsync,
                    const std::string& driver);
    bool openHeadless(int width, int height);

    // The view: the part of the frame the design area fills under the fit (all of it under
    // exact fit). The renderer draws into it; the bars around it stay the clear colour.
    int getWidth() const override;
    int getHeight() const override;
    // The whole window's drawable (or the off-screen surface), in pixels.
    void getFrameSize(int& width, int& height) const;
    // How the design area of the given size fills the frame; exact by default.
    void setViewFit(ViewFit fit, const Size& design);
    ViewFit getViewFit() const { return fit_; }
    const Size& getFitDesign() const { return fitDesign_; }
    // The whole frame, bars included, as RGBA8 rows top to bottom; empty on failure.
    std::vector<uint8_t> readFramePixels(int& width, int& height);
    std::string getDriverName() const override { return driverName_; }

    RefPtr<Texture> loadTexture(const std::string& fullPath) override;
    RefPtr<Texture> loadTextureFromMemory(const void* data, size_t size, const std::string& name) override;
    RefPtr<Texture> createTexture(int width, int height, const uint8_t* rgba, const std::string& name) override;
    RefPtr<Texture> createRenderTarget(int width, int height) override;
    void setRenderTarget(Texture* target) override;
    Texture* getRenderTarget() const override { return target_; }

    void clear(Color4B color) override;
    void drawGeometry(Texture* texture, BlendMode blend, const Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount) override;
    DeviceDrawCalls drawQuads(Texture* texture, BlendMode blend, const Vertex* vertices, int quadCount) override;
    void present() override;
    std::vector<uint8_t> readPixels() override;

    void textureDestroyed(Texture* texture) override;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    void setQuadCopies(bool on) { quadCopies_ = on; }

private:
    // opaque: every pixel has full alpha (so a copy at full alpha need not blend).
    RefPtr<Texture> adopt(SDL_Texture* texture, const std::string& name, bool opaque);
    RefPtr<Texture> fromSurface(SDL_Surface* surface, const std::string& name);
    void setLinearFiltering(SDL_Texture* texture) const;
    // The view in the frame, in pixels.
    void viewRect(int& x, int& y, int& width, int& height) const;
    // Points the renderer's viewport at the view (the screen is the target).
    void applyViewport();
    // Fills quadCount quads as triangles in one call.
    void drawQuadTriangles(SDL_Texture* texture, const Vertex* vertices, int quadCount);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    bool videoUp_ = false;
    bool linear_ = false;
    bool software_ = false;  // SDL's software renderer (off-screen or in a window)
    bool quadCopies_ = false;
    ViewFit fit_ = ViewFit::Exact;
    Size fitDesign_{1280, 720};
    std::string driverName_;
    Texture* target_ = nullptr;
    std::unordered_set<Texture*> live_;
    std::unordered_set<Texture*> targets_;
    std::unordered_set<Texture*> opaque_;  // textures without a pixel that lets anything through
    std::vector<int> quadIndices_;         // drawQuadTriangles' index list, reused
};

}  // namespace eng
