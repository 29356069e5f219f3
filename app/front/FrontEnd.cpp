#include "app/front/FrontEnd.h"

#include "app/front/SceneReader.h"
#include "app/front/ScreenLayout.h"
#include "app/front/StationPicture.h"
#include "engine/input/Input.h"
#include "engine/settings/Application.h"
#include "engine/settings/Screen.h"

#include <algorithm>
#include <cstdio>

namespace Jewel::App::Front {
namespace {

// 60 frames a second, redrawn every fourth.
constexpr int kFramesPerRedraw = 4;
// Engine pixels per cell: a terminal cell is about twice as tall as wide.
constexpr int kCellWidthPixels = 12;
constexpr int kCellHeightPixels = 24;

} // namespace

void FrontEnd::Setup(Mode mode, Terminal::TerminalSession* session, const WorkshopScene* scene, int jewels) {
    mode_ = mode;
    scene_ = scene;
    session_ = session;
    jewels_ = jewels;
}

void FrontEnd::Update() {
    if (scene_ == nullptr) return;
    if (mode_ == Mode::Auto) {
        view_ = SceneReader::Read(*scene_, false);
        bot_.Act(*scene_, view_, [](const std::string& line) {
            std::fputs((line + "\n").c_str(), stdout);
            std::fflush(stdout);
        });
        if (jewels_ >= 0 && bot_.JewelsSold() >= jewels_) Engine::Application::Quit();
        return;
    }
    if (session_ == nullptr || !session_->IsOpen()) return;
    const std::vector<Terminal::Key> keys = decoder_.Feed(session_->ReadAvailable());
    if (keys.empty()) return;
    // A key acts on what the scene offers now, not on the last picture drawn.
    view_ = SceneReader::Read(*scene_, held_);
    for (const Terminal::Key& key : keys) HandleKey(key);
}

void FrontEnd::LateUpdate() {
    if (mode_ != Mode::Terminal || scene_ == nullptr || session_ == nullptr || !session_->IsOpen()) return;
    const bool resized = Terminal::TerminalSession::TakeResized();
    if (!resized && frame_++ % kFramesPerRedraw != 0) return;
    if (resized) shown_.reset();
    Draw();
}

void FrontEnd::FitScreen(int columns, int rows) {
    columns_ = columns;
    rows_ = rows;
    // The engine's screen takes the picture's shape, so the camera's view fills it undistorted.
    const ScreenLayout::Area area = ScreenLayout::PictureArea(columns, rows);
    if (area.width > 0 && area.height > 0) {
        Engine::Screen::SetWidth(area.width * kCellWidthPixels);
        Engine::Screen::SetHeight(area.height * kCellHeightPixels);
    }
    if (!cursorPlaced_) {
        cursorColumn_ = area.width / 2;
        cursorRow_ = area.height / 2;
        cursorPlaced_ = true;
    }
    cursorColumn_ = std::clamp(cursorColumn_, 0, std::max(0, area.width - 1));
    cursorRow_ = std::clamp(cursorRow_, 0, std::max(0, area.height - 1));
}

void FrontEnd::Draw() {
    int columns = 0;
    int rows = 0;
    Terminal::TerminalSession::Size(columns, rows);
    if (columns != columns_ || rows != rows_) {
        FitScreen(columns, rows);
        shown_.reset();
    }
    view_ = SceneReader::Read(*scene_, held_);
    // Leaving a station lets go of the pointer, so that no press is left hanging.
    if (held_ && !view_.station.takesPointer) {
        Engine::Input::ReleasePointer();
        held_ = false;
        view_ = SceneReader::Read(*scene_, held_);
    }
    Terminal::CellGrid grid = ScreenLayout::Compose(view_, columns, rows, cursorColumn_, cursorRow_, true);
    session_->Write(Terminal::CellGrid::Diff(shown_ ? &*shown_ : nullptr, grid));
    shown_ = std::move(grid);
}

void FrontEnd::PointAtCursor(bool press) {
    const ScreenLayout::Area area = ScreenLayout::PictureArea(columns_, rows_);
    if (area.width <= 0 || area.height <= 0) return;
    float x = 0.0f;
    float y = 0.0f;
    StationPicture::CellToScreen(cursorColumn_, cursorRow_, area.width, area.height, x, y);
    if (press) Engine::Input::PressPointer(Engine::Vector2(x, y));
    else Engine::Input::MovePointer(Engine::Vector2(x, y));
}

void FrontEnd::MoveCursor(int dx, int dy) {
    const ScreenLayout::Area area = ScreenLayout::PictureArea(columns_, rows_);
    cursorColumn_ = std::clamp(cursorColumn_ + dx, 0, std::max(0, area.width - 1));
    cursorRow_ = std::clamp(cursorRow_ + dy, 0, std::max(0, area.height - 1));
    PointAtCursor(false);
}

void FrontEnd::HandleKey(const Terminal::Key& key) {
    using Kind = Terminal::Key::Kind;
    if (key == Terminal::Key::Char('q')) {
        Engine::Application::Quit();
        return;
    }
    // In a station the arrows move the cursor; elsewhere they may press a button (the ring book's pages).
    if (view_.station.takesPointer) {
        switch (key.kind) {
        case Kind::Up: MoveCursor(0, -1); return;
        case Kind::Down: MoveCursor(0, 1); return;
        case Kind::Left: MoveCursor(-1, 0); return;
        case Kind::Right: MoveCursor(1, 0); return;
        default: break;
        }
        if (key == Terminal::Key::Char(' ')) {
            if (held_) Engine::Input::ReleasePointer();
            else PointAtCursor(true);
            held_ = !held_;
            return;
        }
    }
    if (const Control* control = view_.Find(key); control && control->press) {
        control->press();
        // Read again at once, so that a second key in the same burst sees what the first one changed.
        view_ = SceneReader::Read(*scene_, held_);
    }
}

} // namespace Jewel::App::Front
