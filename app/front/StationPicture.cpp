/*
 * Turns the main camera's view of a station into character cells by casting rays, and names the
 * glyphs it used. Draw sends rays through the cells of its rectangle, has GlyphOf classify the
 * colliders they hit, keeps the nearest one that has a glyph, and then stamps the settings on top.
 * The string it returns is the input of Legend, so the legend names only what was drawn.
 * CellToScreen and Draw share one mapping of cells to the screen and must change together. Nothing
 * is kept between calls.
 */
#include "app/front/StationPicture.h"

#include "engine/camera/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/settings/Screen.h"
#include "game/crafting/RingBehaviour.h"
#include "game/crafting/RockBehaviour.h"
#include "game/cutting/CuttingParts.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Jewel::App::Front {
namespace {

// A picture this many rows high or more takes one ray per cell; shorter ones up to kMostSamples.
constexpr int kFullHeight = 24;
// Draw rounds up: 24 rows or more give one ray per cell, 10 rows give (24 + 9) / 10 = 3, and 7
// rows or fewer reach this cap, which bounds the rays cast for a picture.
constexpr int kMostSamples = 4;

// A transform counts as under itself, so a hit on the stone's own object passes as well as one on
// its children.
bool IsUnder(const Engine::Transform* child, const Engine::Transform* ancestor) {
    for (const Engine::Transform* t = child; t != nullptr; t = t->Parent()) {
        if (t == ancestor) return true;
    }
    return false;
}

// The glyph of a piece, or 0 for what the picture leaves out (work surfaces, the tools' invisible helpers).
const char* GlyphOf(Engine::GameObject& object, const std::vector<std::int32_t>& surfaces) {
    for (const std::int32_t layer : surfaces) {
        if (layer >= 0 && object.Layer() == layer) return nullptr;
    }
    // The order of the tests decides. Tested after the rock, a polish cell parented under one
    // would come out as "*" or be left out.
    if (object.CompareTag("Sharpable")) return ":";
    if (object.Layer() == Engine::LayerMask::NameToLayer("DirtRock")) return "#";
    if (object.GetComponentInParent<Tirvane::RingBehaviour>(true)) return "O";
    if (object.GetComponent<Tirvane::Cutting::SolidHearth>()) return "*";
    if (const auto rock = object.GetComponentInParent<Tirvane::RockBehaviour>(true)) {
        // Once the stone is set, only hits at or below it count as the gem. Before that, the whole
        // rock is "o".
        if (rock->_stone && IsUnder(object.GetTransform(), rock->_stone.Get())) return "*";
        // A gem's rough shell stays on it after the cut and would hide it: a gem shows its body only.
        if (rock->_stone) return nullptr;
        return "o";
    }
    if (object.CompareTag("Sliceable") || object.Name().find("piece") != std::string::npos) return "%";
    return "+";
}

} // namespace

// Rows grow downward and screen y grows upward, hence the 1 - ... term. In an 80 x 20 rectangle on
// an 800 x 600 screen, cell (0, 0) gives (5, 585). Width and height must be above zero.
void StationPicture::CellToScreen(int column, int row, int width, int height, float& screenX, float& screenY) {
    screenX = (static_cast<float>(column) + 0.5f) / static_cast<float>(width) * static_cast<float>(Engine::Screen::Width());
    screenY = (1.0f - (static_cast<float>(row) + 0.5f) / static_cast<float>(height)) *
              static_cast<float>(Engine::Screen::Height());
}

// The table sets the order, so "o#" with a cursor still gives "# dirt  o rock  @ cursor". A glyph
// without a row here goes unnamed.
std::string StationPicture::Legend(const std::string& glyphs, bool cursor) {
    static const char* const kNames[][2] = {{"#", "dirt"},      {"o", "rock"},    {"*", "gem"},
                                            {":", "polish cell"}, {"%", "cut piece"}, {"O", "setting"},
                                            {"+", "tool"}};
    std::string legend;
    for (const auto& [glyph, name] : kNames) {
        if (glyphs.find(glyph[0]) == std::string::npos) continue;
        legend += (legend.empty() ? "" : "  ") + std::string(glyph) + " " + name;
    }
    if (cursor) legend += (legend.empty() ? "" : "  ") + std::string("@ cursor");
    return legend;
}

std::string StationPicture::Draw(Terminal::CellGrid& grid, int x, int y, int width, int height) {
    std::string shown;
    const auto mark = [&shown](const char* glyph) {
        if (shown.find(glyph[0]) == std::string::npos) shown += glyph[0];
    };
    const Engine::Camera* camera = Engine::Camera::Main();
    // This also guards the divisions by width and height below. Cells that no piece reaches are
    // left as the grid had them.
    if (camera == nullptr || width <= 0 || height <= 0) return shown;
    const std::vector<std::int32_t> surfaces = {Engine::LayerMask::NameToLayer("Dirt"),
                                                Engine::LayerMask::NameToLayer("Ground"),
                                                Engine::LayerMask::NameToLayer("Laser")};
    // A short picture samples each cell at several heights, so that small pieces do not fall between the rays.
    const int samples = std::clamp((kFullHeight + height - 1) / height, 1, kMostSamples);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const char* glyph = nullptr;
            // Shared by all samples of the cell, so the closest hit among them wins, not the last
            // one found.
            float nearest = std::numeric_limits<float>::infinity();
            for (int sample = 0; sample < samples; ++sample) {
                const float sx = (static_cast<float>(column) + 0.5f) / static_cast<float>(width) *
                                 static_cast<float>(Engine::Screen::Width());
                // Samples are spread evenly down the cell: three of them sit at 1/6, 3/6 and 5/6
                // of its height, and a single one at the centre, the point CellToScreen gives.
                const float sy = (1.0f - (static_cast<float>(row) + (static_cast<float>(sample) + 0.5f) /
                                                                     static_cast<float>(samples)) /
                                             static_cast<float>(height)) *
                                 static_cast<float>(Engine::Screen::Height());
                const Engine::Ray ray = camera->ScreenPointToRay(Engine::Vector3(sx, sy, 0.0f));
                const auto hits = Engine::Physics::RaycastAll(ray, 999.0f, Engine::Physics::kAllLayers);
                for (const Engine::RaycastHit& hit : hits) {
                    if (!hit.collider || hit.distance >= nearest) continue;
                    // A hit without a glyph leaves `nearest` alone, so a work surface or a gem's
                    // shell does not hide the piece behind it.
                    if (const char* found = GlyphOf(*hit.collider->GetGameObject(), surfaces)) {
                        glyph = found;
                        nearest = hit.distance;
                    }
                }
                // The polish cells lie inside the gem's body; they are what the player works on, so they show
                // through it (not through a rock still around the gem).
                if (glyph == nullptr || glyph[0] != '*') continue;
                for (const Engine::RaycastHit& hit : hits) {
                    if (hit.collider && hit.collider->GetGameObject()->CompareTag("Sharpable")) {
                        glyph = ":";
                        // Below any real distance: it marks the cell as settled, since the break
                        // leaves only the loop over hits and the test after it ends the sampling.
                        nearest = -1.0f;
                        break;
                    }
                }
                if (nearest < 0.0f) break;
            }
            if (glyph != nullptr) {
                grid.Put(x + column, y + row, glyph);
                mark(glyph);
            }
        }
    }
    // Settings carry no collider of their own: their centre shows where they are.
    for (const auto& ring : Engine::Object::FindObjectsOfType<Tirvane::RingBehaviour>()) {
        const Engine::Vector3 p = camera->WorldToScreenPoint(ring->GetTransform()->Position());
        // A point level with or behind the camera still projects to some x and y, but is not in
        // view.
        if (p.z <= 0.0f) continue;
        // Floor, not a plain cast: a cast would turn -0.5 into 0 and show a setting that is off
        // the screen in the first column.
        const int column = static_cast<int>(std::floor(p.x / static_cast<float>(Engine::Screen::Width()) * static_cast<float>(width)));
        const int row = static_cast<int>(std::floor((1.0f - p.y / static_cast<float>(Engine::Screen::Height())) * static_cast<float>(height)));
        if (column < 0 || row < 0 || column >= width || row >= height) continue;
        // Three cells wide around the centre, so at the first or last column a bracket lands one
        // cell outside the rectangle, in the margin PictureArea leaves. Drawn last, it covers any
        // piece in front of the setting.
        grid.Put(x + column - 1, y + row, "(O)");
        mark("O");
    }
    return shown;
}

} // namespace Jewel::App::Front
