#pragma once

// The main menu's two tutorial steps that its daily panels trigger. The menu derives from this
// beside MenuHost (PanelHost.h: the panel flags and updatemoney); a panel that finds no such
// host above it skips the call.
class MenuGuideHost {
public:
    // The missions step is over: the hint and pointer move on and a sign-in panel opens.
    virtual void showguide() = 0;
    // The tutorial's sign-in was taken: the hint and pointer go and the tutorial ends.
    virtual void removeguide() = 0;

protected:
    virtual ~MenuGuideHost() = default;
};
