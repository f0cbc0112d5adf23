#pragma once

#include <functional>
#include <utility>

#include "engine/base/Ref.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"

class EnemyCreator;

// The picture dialogue that opens a story level: one line picture at a time over a touch area,
// the two speakers lit or dimmed by who is talking. While it shows it covers the battle (modal):
// a tap anywhere goes on to the next line and nothing beneath hears it. The waves wait until
// the last line is tapped away; then the battle layer's tutorial hints may start.
class StoryLayer : public eng::Layer {
public:
    static eng::RefPtr<StoryLayer> create();
    bool init() override;

    // Builds the dialogue of level index level (1-30), starting at line, and covers the battle.
    void CreatDialogue(int level, int line);
    // The spawner released when the story ends; not owned.
    void GetEnemyCreat(EnemyCreator* creator) { enemyCreator = creator; }
    // Called first when the story ends (the battle lets its tutorial hints start).
    void setOnCompleted(std::function<void()> done) { onCompleted = std::move(done); }
    // The touch area's handler: the next line on release, or the end after the last.
    void NextDialogue(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    // Who speaks for code = level * 10 + line.
    void SetCharacterState(int code);
    // Releases the waves, lets the hints start, empties the layer and uncovers the battle.
    void StoryCompleted();

    // Lines of the story of level index 1-30; 0 for any other level.
    static int GetDiaSize(int level);

    int getStoryLevel() const { return storyLevel; }
    int getLine() const { return line; }
    bool isCompleted() const { return completed; }
    eng::Sprite* getDialogue() const { return dialogue.get(); }
    eng::Sprite* getLeftCharacter() const { return leftCharacter.get(); }
    eng::Sprite* getRightCharacter() const { return rightCharacter.get(); }
    eng::ui::Button* getTouchArea() const { return touchArea.get(); }

    static constexpr eng::Color3B kSpeaking{255, 255, 255};
    static constexpr eng::Color3B kListening{128, 128, 128};
    static constexpr eng::Color3B kUnrevealed{0, 0, 0};

protected:
    ~StoryLayer() override = default;

private:
    void showLine();

    eng::RefPtr<eng::Sprite> dialogue;
    eng::RefPtr<eng::Sprite> leftCharacter;
    eng::RefPtr<eng::Sprite> rightCharacter;
    eng::RefPtr<eng::ui::Button> touchArea;
    // Hears the taps beside the touch area.
    eng::RefPtr<eng::EventListenerTouchOneByOne> tapListener;
    EnemyCreator* enemyCreator = nullptr; // not owned
    std::function<void()> onCompleted;
    int storyLevel = 0;
    int line = 0;
    bool completed = false;
};
