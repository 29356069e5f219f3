#pragma once

#include "app/terminal/KeyDecoder.h"

#include <functional>
#include <string>
#include <vector>

namespace Jewel::App::Front {

// What one key does now: it presses one of the scene's buttons (or is a game key, or moves the cursor).
struct Control {
    enum class Act { Other, Craft, Accept, Sell, SellX5, Buy, Close, Choose, Next, GameKey, Quit };

    Control(Terminal::Key key_, std::string label_, std::function<void()> press_, Act act_ = Act::Other,
            int option_ = -1, bool ordered_ = false)
        : key(key_), label(std::move(label_)), press(std::move(press_)), act(act_), option(option_),
          ordered(ordered_) {}

    Terminal::Key key;
    // How the bottom line names it: "craft", "x5 (ad)"...
    std::string label;
    std::function<void()> press;
    // For the bot: what kind of act it is.
    Act act = Act::Other;
    // Choice controls: the option's number, and whether the order asks for it.
    int option = -1;
    bool ordered = false;
    // Digit keys of one group share one entry of the bottom line: "1-5 upgrade".
    std::string group;
};

// A station's picture and its cursor, for the drawing and the bot.
struct StationInfo {
    int index = -1;             // 0 digging ... 6 packaging
    bool takesPointer = false;  // the station reads the pointer now
    bool takesKeyS = false;     // the station's wait ends on the key S now
};

// One reading of the scene: everything the screen shows and every key that acts now.
struct View {
    std::string name;                 // "Store", "Home", "Digging", "Sale", "Level up" ...
    std::vector<std::string> top;     // the top bar's lines
    std::vector<std::string> lines;   // the middle's text
    StationInfo station;              // index -1 outside the stations
    std::vector<Control> controls;    // the keys that act now, in bottom-line order

    const Control* Find(const Terminal::Key& key) const {
        for (const Control& control : controls) {
            if (control.key == key) return &control;
        }
        return nullptr;
    }
};

} // namespace Jewel::App::Front
