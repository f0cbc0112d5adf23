#pragma once

#include <memory>
#include <string>

#include "engine/ui/Widget.h"

namespace eng::ui {

class Picture;

// A bar that shows a part of its picture: percent 0 to 100 of its width, from the left edge
// (direction LEFT) or from the right edge (RIGHT).
class LoadingBar : public Widget {
public:
    enum class Direction { LEFT, RIGHT };

    LoadingBar();
    static RefPtr<LoadingBar> create();
    static RefPtr<LoadingBar> create(const std::string& name, TextureResType type = TextureResType::LOCAL,
                                     float percent = 0);
    bool init() override;
    bool init(const std::string& name, TextureResType type, float percent);

    bool loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getRenderFile() const;
    // Clamped to 0..100.
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }

    void draw(Renderer& renderer, const AffineTransform& world) override;
    void describe(NodeDescription& out) const override;

protected:
    ~LoadingBar() override;
    RefPtr<Widget> createCloneInstance() const override;
    void copySpecialProperties(const Widget& source) override;

private:
    std::unique_ptr<Picture> picture_;
    float percent_ = 100;
    Direction direction_ = Direction::LEFT;
};

}  // namespace eng::ui
