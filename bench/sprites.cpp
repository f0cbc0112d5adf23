// Drawing cost: 2000 animated sprites from one sheet at 1280 x 720, half of them turned and
// tinted, drawn through the engine (nodes, frame animation actions, the batching renderer)
// against our own raw SDL peer drawing the same quads in the same run:
//   batched  one SDL_RenderGeometry per frame, vertices built by hand;
//   naive    one SDL_RenderCopyEx per sprite.
// Two renderers: SDL's software renderer on an off-screen surface, and the OpenGL renderer in a
// window (run under Xvfb by scripts/bench). Frame times include a one-pixel read-back so that
// a pipelined driver cannot hide work. For each renderer the engine's draw figures of a frame
// are printed: batches, the device's copies and triangle lists, texture switches. Then, on the
// software renderer only, a scene like a battle's (every sprite upright at its own size, half
// tinted) drawn by the engine twice: with the device's rectangle copies and with triangles only.
// Last line:
//   "sprites: software engine/batched=R1 gl engine/batched=R2 gl engine/naive=R3
//    software upright triangles/copies=R4"
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Repeat.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlGraphics.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/SpriteSheet.h"
#include "engine/scene/TextureCache.h"

namespace {

// The engine scene and the peer both read these constants, so changing one keeps the two workloads
// alike.
constexpr int kSprites = 2000;
constexpr int kFrameCount = 8;
constexpr int kFrameSize = 64;
constexpr float kSpriteScale = 0.75f;
constexpr float kFrameDelay = 0.1f;
// The animation clock moves by this fixed step per drawn frame, not by measured time, so a slow
// renderer runs through the same animation steps as a fast one.
constexpr float kStep = 1.0f / 60;
// Untimed frames drawn in each mode before the first sample is taken.
constexpr int kWarmup = 10;
// The software renderer takes a tenth of a second a frame; it gets fewer frames.
struct Plan {
    // The product is the number of samples each contender gets: 3 * 20 = 60 on the software
    // renderer, 5 * 40 = 200 on OpenGL.
    int rounds, framesPerRound;
};
constexpr Plan kSoftwarePlan{3, 20};
constexpr Plan kGlPlan{5, 40};

// Where each sprite is and how it looks; both the engine scene and the peer are built from it.
struct SpriteSpec {
    float x, y;           // design coordinates, y up
    float rotation;       // degrees clockwise
    eng::Color3B tint;
    int firstFrame;
};

// upright: no sprite turned (the tint stays on every other one).
std::vector<SpriteSpec> makeSpecs(bool upright = false)
{
    std::vector<SpriteSpec> specs;
    // A fixed seed gives the same scene on each call and each run, which keeps figures comparable.
    uint32_t seed = 12345;
    auto next = [&seed] {
        // The multiplication wraps modulo 2^32, as unsigned arithmetic does. The upper 24 bits
        // divided by 2^24 give a value from 0 up to but not including 1, which a float holds
        // exactly.
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < kSprites; ++i) {
        SpriteSpec s{};
        // The margin of 24 is half the drawn size, 64 * 0.75 / 2, so an unturned sprite at
        // kSpriteScale stays wholly on screen.
        s.x = 24 + next() * (1280 - 48);
        s.y = 24 + next() * (720 - 48);
        bool special = i % 2 == 1;
        s.rotation = special ? 5 + next() * 350 : 0;
        // The angle is cleared after it was drawn, not skipped: the generator has then used up the
        // same numbers, and the upright scene keeps the positions and tints of the turned one.
        if (upright) {
            s.rotation = 0;
        }
        // A braced list is evaluated left to right, so red, green and blue take their random
        // numbers in a fixed order. The lower bounds of 128 and 64 keep a tinted sprite from going
        // black.
        s.tint = special ? eng::Color3B{static_cast<uint8_t>(128 + next() * 127), static_cast<uint8_t>(64 + next() * 191),
                                        static_cast<uint8_t>(64 + next() * 191)}
                         : eng::Color3B::white();
        // Neighbouring sprites start one frame apart, so eight phases of the animation are on
        // screen at once.
        s.firstFrame = i % kFrameCount;
        specs.push_back(s);
    }
    return specs;
}

// An 8-frame sheet drawn in memory: a ring whose gap turns from frame to frame.
std::vector<uint8_t> sheetPixels(int& w, int& h)
{
    w = kFrameSize * kFrameCount;
    h = kFrameSize;
    // Zero in all four bytes is a fully transparent pixel; the loops below fill in just the ring.
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 0);
    for (int f = 0; f < kFrameCount; ++f) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < kFrameSize; ++x) {
                // Distances are taken from the pixel's centre, so dx and dy are never zero and the
                // angle below stays clear of the ends of its range.
                float dx = x + 0.5f - kFrameSize / 2.0f;
                float dy = y + 0.5f - kFrameSize / 2.0f;
                float r = std::sqrt(dx * dx + dy * dy);
                float a = std::atan2(dy, dx) + 3.14159f;
                // The circle is cut into eight sectors of 45 degrees, and frame f loses sector f.
                // A pixel just below the line to the right of the centre has a of about 3.19, and
                // 3.19 / 6.28 * 8 = 4.06, so it is open in frame 4.
                bool gap = static_cast<int>(a / (2 * 3.14159f) * kFrameCount) == f;
                // Rows span the whole sheet, not one frame. For f = 2, y = 1, x = 3 the offset is
                // (512 + 128 + 3) * 4 = 2572.
                uint8_t* p = &px[(static_cast<size_t>(y) * w + f * kFrameSize + x) * 4];
                // The shape ends at radius 30, leaving a clear border inside the 64 pixel cell.
                // Within radius 14 it is solid in each frame; the gap is cut outside that.
                if (r < kFrameSize / 2.0f - 2 && (r < 14 || !gap)) {
                    p[0] = static_cast<uint8_t>(200 + f * 7);
                    p[1] = static_cast<uint8_t>(120 + r * 3);
                    p[2] = 60;
                    // The outermost four pixels are half transparent, so drawing the sprite needs
                    // real blending.
                    p[3] = r > kFrameSize / 2.0f - 6 ? 128 : 255;
                }
            }
        }
    }
    return px;
}

// Describes the sheet that sheetPixels paints, as a property list for parseSpriteSheet. The
// rectangles must follow the same side-by-side layout, and the names ring0.png to ring7.png are
// the ones EngineScene looks up.
std::string sheetText()
{
    std::string s = "<plist version=\"1.0\"><dict><key>frames</key><dict>";
    for (int f = 0; f < kFrameCount; ++f) {
        // snprintf cuts off what does not fit, which would break the list. An entry takes a little
        // under 200 characters now; a longer one needs a larger buffer.
        char buf[256];
        snprintf(buf, sizeof buf,
                 "<key>ring%d.png</key><dict><key>frame</key><string>{{%d,0},{%d,%d}}</string>"
                 "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
                 "<key>sourceSize</key><string>{%d,%d}</string></dict>",
                 f, f * kFrameSize, kFrameSize, kFrameSize, kFrameSize, kFrameSize);
        s += buf;
    }
    return s + "</dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict></plist>";
}

// Frame times of one contender in milliseconds, kept singly because percentiles need each sample.
struct Timing {
    std::vector<double> ms;
    void add(double v) { ms.push_back(v); }
    // Frames divided by total time, not the mean of each frame's rate: samples of 10 ms and 30 ms
    // give 1000 * 2 / 40 = 50 fps. Without samples the result is 0, which ratio() treats as not
    // available.
    double fps() const
    {
        double total = 0;
        for (double v : ms) {
            total += v;
        }
        return total > 0 ? 1000.0 * static_cast<double>(ms.size()) / total : 0;
    }
    // Takes p from 0 to 1 and picks the nearest sample without interpolating. With 60 samples, p =
    // 0.99 gives index 58 (0.99 * 59 + 0.5, cut off), the second slowest frame.
    double percentile(double p) const
    {
        if (ms.empty()) {
            return 0;
        }
        // Sorting a copy leaves the samples in the order they were taken and lets the method stay
        // const.
        std::vector<double> s = ms;
        std::sort(s.begin(), s.end());
        size_t i = std::min(s.size() - 1, static_cast<size_t>(p * static_cast<double>(s.size() - 1) + 0.5));
        return s[i];
    }
};

double nowMs() { return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 / SDL_GetPerformanceFrequency(); }

// Forces the frame to be drawn before the clock is read.
void finishFrame(SDL_Renderer* r)
{
    SDL_Rect one{0, 0, 1, 1};
    uint32_t pixel = 0;
    // The read-back comes before the present because the back buffer's contents are not defined
    // afterwards. The pitch of 4 is one RGBA pixel.
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    SDL_RenderPresent(r);
}

// The engine side: a scene of sprites, each with its animation repeated for ever.
class EngineScene {
public:
    // The sprite frames must be in the SpriteFrameCache already, as they are looked up by name
    // here. The specs are read during construction and not kept, so a temporary will do; the
    // device is used for as long as the scene lives.
    EngineScene(eng::GraphicsDevice& device, const std::vector<SpriteSpec>& specs, float scale = kSpriteScale)
        : renderer_(&device)
    {
        root_ = eng::Node::create();
        eng::SpriteFrameCache& frames = eng::SpriteFrameCache::getInstance();
        for (const SpriteSpec& s : specs) {
            eng::RefVector<eng::SpriteFrame> list;
            for (int k = 0; k < kFrameCount; ++k) {
                // The list starts at the sprite's own first frame and wraps: firstFrame 6 gives 6,
                // 7, 0, 1, 2, 3, 4, 5. The peer gets the same order from currentFrame().
                list.push_back(frames.getSpriteFrameByName("ring" + std::to_string((s.firstFrame + k) % kFrameCount) + ".png"));
            }
            eng::RefPtr<eng::Sprite> sprite = eng::Sprite::createWithSpriteFrame(list.front());
            sprite->setPosition(s.x, s.y);
            sprite->setRotation(s.rotation);
            sprite->setScale(scale);
            sprite->setColor(s.tint);
            root_->addChild(sprite);
            auto animation = eng::Animation::createWithSpriteFrames(list, kFrameDelay);
            // The actions go to the scene's own manager, which frame() steps by hand; the
            // Director's loop takes no part.
            actions_.addAction(eng::RepeatForever::create(eng::Animate::create(animation)), sprite, false);
        }
    }
    // Runs before the members are destroyed, so the sprites are detached while the action manager
    // and renderer still exist.
    ~EngineScene() { root_->removeAllChildren(); }

    // One engine frame: the animations advance first, then the tree is drawn over the same
    // background colour that the peer clears to.
    void frame()
    {
        actions_.update(kStep);
        renderer_.beginFrame(eng::Color4B{20, 20, 30, 255});
        root_->visit(renderer_, eng::VisitContext{});
        renderer_.endFrame();
    }
    const eng::RenderStats& stats() const { return renderer_.getLastFrameStats(); }

private:
    eng::Renderer renderer_;
    eng::ActionManager actions_;
    eng::RefPtr<eng::Node> root_;
};

// The peer: the same sprites as plain data and SDL calls.
class RawPeer {
public:
    RawPeer(SDL_Renderer* r, SDL_Texture* t, int texW, int texH, const std::vector<SpriteSpec>& specs)
        : r_(r), t_(t), texW_(texW), texH_(texH), specs_(specs)
    {
        for (const SpriteSpec& s : specs) {
            // Angles never change after construction, so sine and cosine are worked out once and
            // batchedFrame() is spared the trigonometry.
            float rad = s.rotation * 3.14159265f / 180;
            cos_.push_back(std::cos(rad));
            sin_.push_back(std::sin(rad));
        }
        // Four corners per sprite; clear() keeps this capacity, so building the vertices does not
        // allocate in a timed frame.
        vertices_.reserve(specs.size() * 4);
        for (int i = 0; i < static_cast<int>(specs.size()); ++i) {
            int b = i * 4;
            // Two triangles share the diagonal from corner 0 to corner 2. Sprite 2 has base 8 and
            // gets 8, 9, 10, 8, 10, 11. The order must match the corner arrays in batchedFrame().
            for (int k : {0, 1, 2, 0, 2, 3}) {
                indices_.push_back(b + k);
            }
        }
    }

    int currentFrame(const SpriteSpec& s) const
    {
        // The small addend keeps a quotient that rounding left just under a whole number from
        // being cut to the frame before. For firstFrame 6 and 0.25 s elapsed: (6 + 2) % 8 = 0.
        return (s.firstFrame + static_cast<int>(elapsed_ / kFrameDelay + 1e-4)) % kFrameCount;
    }

    // Both drawing methods call this, so they share one clock and each call moves it by one step.
    void advance() { elapsed_ += kStep; }

    void batchedFrame()
    {
        advance();
        vertices_.clear();
        const float half = kFrameSize * kSpriteScale / 2;
        for (size_t i = 0; i < specs_.size(); ++i) {
            const SpriteSpec& s = specs_[i];
            // Texture coordinates run from 0 to 1 across the sheet: frame 3 covers 192 / 512 =
            // 0.375 to 0.5.
            float u0 = static_cast<float>(currentFrame(s) * kFrameSize) / texW_;
            float u1 = u0 + static_cast<float>(kFrameSize) / texW_;
            float v1 = static_cast<float>(kFrameSize) / texH_;
            float cx = s.x;
            // The specs have y pointing up and SDL has it pointing down, hence the flip against
            // the 720 pixel height.
            float cy = 720 - s.y;
            // Clockwise on screen (y down): x' = x cos - y sin, y' = x sin + y cos.
            const float lx[4] = {-half, half, half, -half};
            // The four arrays go together by index: top left, top right, bottom right, bottom left
            // as seen on screen.
            const float ly[4] = {-half, -half, half, half};
            const float uu[4] = {u0, u1, u1, u0};
            const float vv[4] = {0, 0, v1, v1};
            SDL_Color c{s.tint.r, s.tint.g, s.tint.b, 255};
            for (int k = 0; k < 4; ++k) {
                SDL_Vertex v;
                // With a quarter turn the top left corner (-24, -24) moves to (24, -24), the top
                // right, which is clockwise as the specs demand.
                v.position.x = cx + lx[k] * cos_[i] - ly[k] * sin_[i];
                v.position.y = cy + lx[k] * sin_[i] + ly[k] * cos_[i];
                v.color = c;
                v.tex_coord.x = uu[k];
                v.tex_coord.y = vv[k];
                vertices_.push_back(v);
            }
        }
        SDL_SetRenderDrawColor(r_, 20, 20, 30, 255);
        SDL_RenderClear(r_);
        // The sheet has transparent and half transparent pixels, so without blending each sprite
        // would cover its neighbours with a full square.
        SDL_SetTextureBlendMode(t_, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(r_, t_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(specs_.size() * 6));
    }

    void naiveFrame()
    {
        advance();
        SDL_SetRenderDrawColor(r_, 20, 20, 30, 255);
        SDL_RenderClear(r_);
        SDL_SetTextureBlendMode(t_, SDL_BLENDMODE_BLEND);
        const float size = kFrameSize * kSpriteScale;
        for (const SpriteSpec& s : specs_) {
            SDL_Rect src{currentFrame(s) * kFrameSize, 0, kFrameSize, kFrameSize};
            // SDL wants the top left corner, the specs give the centre: a sprite at (100, 100)
            // gets the 48 pixel square at (76, 596).
            SDL_FRect dst{s.x - size / 2, 720 - s.y - size / 2, size, size};
            SDL_SetTextureColorMod(t_, s.tint.r, s.tint.g, s.tint.b);
            // A null centre turns the sprite about the middle of dst, and SDL's angle is in
            // degrees clockwise too, so the rotation passes through unchanged.
            SDL_RenderCopyExF(r_, t_, &src, &dst, s.rotation, nullptr, SDL_FLIP_NONE);
        }
        // The tint is state of the texture, which the engine draws from as well, so the last
        // sprite's colour must not stay behind.
        SDL_SetTextureColorMod(t_, 255, 255, 255);
    }

private:
    SDL_Renderer* r_;
    SDL_Texture* t_;
    int texW_, texH_;
    // Held by reference: the caller's vector must outlive the peer and keep its length, since the
    // sine, cosine and index tables were sized from it.
    const std::vector<SpriteSpec>& specs_;
    std::vector<float> cos_, sin_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    double elapsed_ = 0;
};

// As long as ran is false, ratio() prints "n/a", so a default Result stands for a renderer that
// was skipped or failed to start.
struct Result {
    bool ran = false;
    Timing engine, batched, naive;
};

// Times the engine and both peer methods on one device and prints their figures. A failed setup
// returns early with ran still false.
Result measure(eng::GraphicsDevice& device, const char* label, Plan plan)
{
    Result result;
    auto* sdl = static_cast<SDL_Renderer*>(eng::getSdlRenderer(device));
    int w = 0;
    int h = 0;
    std::vector<uint8_t> px = sheetPixels(w, h);
    eng::TextureCache::getInstance().setDevice(&device);
    eng::RefPtr<eng::Texture> texture = device.createTexture(w, h, px.data(), "bench sheet");
    eng::SpriteSheet sheet;
    std::string error;
    if (!sdl || !texture || !eng::parseSpriteSheet(sheetText(), sheet, error)) {
        std::printf("%s: cannot set up (%s)\n", label, error.c_str());
        return result;
    }
    // Must come before EngineScene is built, which finds its frames in this cache.
    eng::SpriteFrameCache::getInstance().addSpriteFrames(sheet, texture, "bench.plist");
    std::vector<SpriteSpec> specs = makeSpecs();
    {
        EngineScene scene(device, specs);
        RawPeer peer(sdl, static_cast<SDL_Texture*>(texture->getDeviceHandle()), w, h, specs);
        // Mode 0 is the engine, 1 the batched peer, 2 the naive one. The clock covers building,
        // drawing and the read-back; a null target draws without recording.
        auto run = [&](int mode, Timing* into) {
            double t0 = nowMs();
            if (mode == 0) {
                scene.frame();
            } else if (mode == 1) {
                peer.batchedFrame();
            } else {
                peer.naiveFrame();
            }
            finishFrame(sdl);
            if (into) {
                into->add(nowMs() - t0);
            }
        };
        for (int mode = 0; mode < 3; ++mode) {
            for (int i = 0; i < kWarmup; ++i) {
                run(mode, nullptr);
            }
        }
        // Rounds interleave the three so that drift in the machine hits all alike.
        for (int round = 0; round < plan.rounds; ++round) {
            for (int i = 0; i < plan.framesPerRound; ++i) {
                run(0, &result.engine);
            }
            for (int i = 0; i < plan.framesPerRound; ++i) {
                run(1, &result.batched);
            }
            for (int i = 0; i < plan.framesPerRound; ++i) {
                run(2, &result.naive);
            }
        }
        // The peer bypasses the engine's Renderer, so although its frames came last, these figures
        // still describe the last engine frame.
        const eng::RenderStats& s = scene.stats();
        std::printf("%s (%s): engine per frame: %d quads in %d batches, %d draw calls (%d copies, %d triangle "
                    "lists), %d texture switches\n",
                    label, device.getDriverName().c_str(), s.quads, s.batches, s.drawCalls(), s.copies,
                    s.geometryCalls, s.textureSwitches);
    }
    // The scene is gone by now. The frames belong to this device's texture, and the next
    // measurement registers the same names with its own.
    eng::SpriteFrameCache::getInstance().removeSpriteFrames();
    auto line = [label](const char* what, const Timing& t) {
        std::printf("%s %-8s %7.1f fps  p50 %6.2f ms  p99 %6.2f ms\n", label, what, t.fps(), t.percentile(0.5),
                    t.percentile(0.99));
    };
    line("engine", result.engine);
    line("batched", result.batched);
    line("naive", result.naive);
    result.ran = true;
    return result;
}

// The upright scene on the software renderer, copies against triangles, rounds interleaved.
// Returns triangles' p50 over copies' p50 (0 when it could not run).
double measureUpright(eng::GraphicsDevice& device, Plan plan)
{
    auto* sdl = static_cast<SDL_Renderer*>(eng::getSdlRenderer(device));
    int w = 0;
    int h = 0;
    std::vector<uint8_t> px = sheetPixels(w, h);
    eng::TextureCache::getInstance().setDevice(&device);
    eng::RefPtr<eng::Texture> texture = device.createTexture(w, h, px.data(), "bench sheet");
    eng::SpriteSheet sheet;
    std::string error;
    if (!sdl || !texture || !eng::parseSpriteSheet(sheetText(), sheet, error)) {
        std::printf("upright: cannot set up (%s)\n", error.c_str());
        return 0;
    }
    eng::SpriteFrameCache::getInstance().addSpriteFrames(sheet, texture, "bench.plist");
    Timing copies;
    Timing triangles;
    {
        // At scale 1 a 64 pixel frame lands on 64 pixels, unturned, which suits plain rectangle
        // copies.
        EngineScene scene(device, makeSpecs(true), 1.0f);
        auto run = [&](bool copy, Timing* into) {
            // The switch is set before the clock starts, so its cost is not counted.
            eng::setSdlQuadCopies(device, copy);
            double t0 = nowMs();
            scene.frame();
            finishFrame(sdl);
            if (into) {
                into->add(nowMs() - t0);
            }
        };
        for (int i = 0; i < kWarmup; ++i) {
            run(true, nullptr);
            run(false, nullptr);
        }
        for (int round = 0; round < plan.rounds; ++round) {
            for (int i = 0; i < plan.framesPerRound; ++i) {
                run(true, &copies);
            }
            for (int i = 0; i < plan.framesPerRound; ++i) {
                run(false, &triangles);
            }
        }
        // The last timed frames used triangles. Copies are turned on again and one more frame is
        // drawn, so that the printed figures describe the copying path.
        eng::setSdlQuadCopies(device, true);
        run(true, nullptr);
        const eng::RenderStats& s = scene.stats();
        std::printf("upright (software): engine per frame: %d quads in %d batches, %d draw calls (%d copies, %d "
                    "triangle lists), %d texture switches\n",
                    s.quads, s.batches, s.drawCalls(), s.copies, s.geometryCalls, s.textureSwitches);
    }
    eng::SpriteFrameCache::getInstance().removeSpriteFrames();
    auto line = [](const char* what, const Timing& t) {
        std::printf("upright  %-10s %7.1f fps  p50 %6.2f ms  p99 %6.2f ms\n", what, t.fps(), t.percentile(0.5),
                    t.percentile(0.99));
    };
    line("copies", copies);
    line("triangles", triangles);
    // Above 1 means that triangles are slower: 30 ms against 20 ms gives 1.5. A zero median for
    // the copies gives 0, which main prints as "n/a".
    return copies.percentile(0.5) > 0 ? triangles.percentile(0.5) / copies.percentile(0.5) : 0;
}

// The member pointer selects which peer to compare with. The result is engine fps over peer fps,
// so 45 against 60 gives 0.75 and higher is better for the engine.
std::string ratio(const Result& r, const Timing Result::*peer)
{
    if (!r.ran || (r.*peer).fps() <= 0) {
        return "n/a";
    }
    char buf[32];
    snprintf(buf, sizeof buf, "%.2f", r.engine.fps() / (r.*peer).fps());
    return buf;
}

}  // namespace

int main(int argc, char** argv)
{
    bool software = true;
    bool gl = true;
    // Other arguments are ignored. Giving both flags turns both renderers off, and the last line
    // then shows "n/a" throughout.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--software-only") == 0) {
            gl = false;
        } else if (std::strcmp(argv[i], "--gl-only") == 0) {
            software = false;
        }
    }
    eng::log::setMinimumLevel(eng::LogLevel::Warning);
    std::printf("sprites: %d sprites, %d frames of %d px at scale %.2f, half turned and tinted\n", kSprites,
                kFrameCount, kFrameSize, kSpriteScale);
    Result sw;
    Result glr;
    double upright = 0;
    if (software) {
        auto device = eng::createSdlHeadlessDevice(1280, 720);
        if (device) {
            sw = measure(*device, "software", kSoftwarePlan);
            upright = measureUpright(*device, kSoftwarePlan);
        }
        // The cache is detached while the device still exists; the device is destroyed at the end
        // of this block.
        eng::TextureCache::getInstance().setDevice(nullptr);
    }
    if (gl) {
        eng::SdlWindowOptions options;
        options.title = "sprites bench";
        options.resizable = false;
        // With vertical sync the frame times would follow the display's refresh rate instead of
        // the cost of drawing.
        options.vsync = false;
        options.driver = "opengl";
        auto device = eng::createSdlWindowDevice(options);
        // The driver's name is checked as well, so that another driver's times are not reported as
        // OpenGL's.
        if (device && device->getDriverName() == "opengl") {
            glr = measure(*device, "gl", kGlPlan);
        } else {
            std::printf("gl: no OpenGL window (run under a display, e.g. scripts/bench)\n");
        }
        eng::TextureCache::getInstance().setDevice(nullptr);
    }
    char uprightRatio[32] = "n/a";
    if (upright > 0) {
        snprintf(uprightRatio, sizeof uprightRatio, "%.2f", upright);
    }
    std::printf("sprites: software engine/batched=%s gl engine/batched=%s gl engine/naive=%s software upright "
                "triangles/copies=%s\n",
                ratio(sw, &Result::batched).c_str(), ratio(glr, &Result::batched).c_str(),
                ratio(glr, &Result::naive).c_str(), uprightRatio);
    // The exit status is 0 even when a renderer could not run; a caller has to look for "n/a" in
    // the last line.
    return 0;
}
