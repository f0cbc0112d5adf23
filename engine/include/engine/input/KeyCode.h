#pragma once

namespace eng {

// Keys the engine reports. The numbers are part of the engine's interface: game code and
// recorded scripts compare against them, so existing values never change.
enum class KeyCode : int {
    None = 0,
    // The back key: Escape on the desktop, the system back key on the phone.
    Back = 6,
    Backspace = 7,
    Tab = 8,
    Enter = 10,
    Space = 11,
    Left = 12,
    Right = 13,
    Up = 14,
    Down = 15,
    Menu = 16,
    Digit0 = 20,  // Digit0 ... Digit9 are consecutive
    Digit9 = 29,
    A = 30,  // A ... Z are consecutive
    Z = 55,
    F1 = 60,  // F1 ... F12 are consecutive
    F12 = 71,
};

}  // namespace eng
