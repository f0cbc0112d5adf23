#pragma once

#include "engine/scene/Node.h"

// The bridge to the application around the game. On the phone it calls the activity's Java
// methods named below; on the desktop it asks the host to end the program.
class jniTest : public eng::Node {
public:
    static eng::RefPtr<jniTest> create();
    bool init() override;

    // Ends the application. The game does nothing after this call; if the host cannot be reached
    // nothing happens and the game carries on.
    void JavaExit();

    // What the phone shell's activity provides.
    static constexpr const char* kActivityClass = "com/kelvo/gravelock/zerav/AppActivity";
    static constexpr const char* kGetInstanceMethod = "getInstance";
    static constexpr const char* kGetInstanceSignature = "()Ljava/lang/Object;";
    static constexpr const char* kExitMethod = "exitGame";
    static constexpr const char* kExitSignature = "()V";

protected:
    ~jniTest() override = default;
};
