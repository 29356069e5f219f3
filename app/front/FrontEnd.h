#pragma once

#include "app/front/AutoPlayer.h"
#include "app/front/View.h"
#include "app/GameScene.h"
#include "app/terminal/CellGrid.h"
#include "app/terminal/KeyDecoder.h"
#include "app/terminal/TerminalSession.h"
#include "engine/scene/Behaviour.h"

#include <memory>
#include <optional>

namespace Jewel::App::Front {

// The player's seat in the game scene. With a terminal it draws the scene about 15 times a second and turns
// keys into presses of the scene's buttons, the game's keys and the pointer (the cursor in a station); in
// automatic play the bot makes the same presses and each sold jewel is printed.
class FrontEnd : public Engine::Behaviour {
public:
    enum class Mode { Terminal, Auto };

    // `scene` outlives the component.
    void Setup(Mode mode, Terminal::TerminalSession* session, const WorkshopScene* scene, int jewels);

    void Update() override;
    void LateUpdate() override;

private:
    void HandleKey(const Terminal::Key& key);
    void MoveCursor(int dx, int dy);
    void Draw();
    void FitScreen(int columns, int rows);
    void PointAtCursor(bool press);

    Mode mode_ = Mode::Auto;
    Terminal::TerminalSession* session_ = nullptr;
    const WorkshopScene* scene_ = nullptr;
    Terminal::KeyDecoder decoder_;
    std::optional<Terminal::CellGrid> shown_;
    View view_;
    AutoPlayer bot_;
    int jewels_ = -1;
    int frame_ = 0;
    int columns_ = 0;
    int rows_ = 0;
    int cursorColumn_ = 0;
    int cursorRow_ = 0;
    bool cursorPlaced_ = false;
    bool held_ = false;
};

} // namespace Jewel::App::Front
