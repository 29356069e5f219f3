#pragma once

#include "backend/media/CachedImage.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/settings/Files.h"
#include "engine/texture/Sprite.h"
#include "engine/texture/Texture2D.h"
#include "engine/ui/Image.h"
#include "tests/shop/controller/ControllerFixture.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ShopTests {

// Two buyable categories ("gems", whose products are in no sorted order and one of them not for sale, and
// "maps"), and non-buyable ones: two of the inventory's default list, one outside it. Opal's icon has a local
// copy when the test packages it; ruby's never does.
inline constexpr const char* kSceneCatalogue = R"({
  "gems": {"category_id": "gems", "name": "Gems", "buyable": true, "multiOwnership": true, "products": [
    {"product_id": "opal", "category_id": "gems", "level": 0, "icon_url": "https://media.test/icons/opal.png",
     "prices": {"coins": 5, "premium_currency": 0}},
    {"product_id": "ruby", "category_id": "gems", "level": 1, "icon_url": "https://media.test/icons/ruby.png",
     "prices": {"coins": 10, "premium_currency": 2}},
    {"product_id": "pearl", "category_id": "gems", "notBuyable": true, "prices": {"coins": 1}},
    {"product_id": "beryl", "category_id": "gems", "prices": {"soft_currency": 3}}]},
  "character_outfits": {"category_id": "character_outfits", "name": "Outfits", "multiActivations": 3,
    "products": [
    {"product_id": "hat", "category_id": "character_outfits", "quantity": 1},
    {"product_id": "cape", "category_id": "character_outfits", "quantity": 1, "activated": true},
    {"product_id": "boots", "category_id": "character_outfits"}]},
  "maps": {"category_id": "maps", "name": "Maps", "buyable": true, "products": [
    {"product_id": "atlas", "category_id": "maps", "prices": {"coins": 7}}]},
  "spells": {"category_id": "spells", "name": "Spells", "multiOwnership": true, "products": [
    {"product_id": "fire", "category_id": "spells", "quantity": 2},
    {"product_id": "ice", "category_id": "spells"}]},
  "emotes": {"category_id": "emotes", "name": "Emotes", "products": [
    {"product_id": "wave", "category_id": "emotes", "quantity": 1}]}
})";

// The player's catalogue above, cached, with purchases working and the Dovix info lines shown.
class SceneFixture : public ControllerFixture {
protected:
    using GameObject = Engine::GameObject;
    template <class T>
    using Ref = Engine::Ref<T>;

    void SetUp() override {
        ControllerFixture::SetUp();
        Cache(false, kSceneCatalogue);
        EnableInfoLines(LogSource::Dovix);
    }

    static void Frames(int count = 3) {
        for (int i = 0; i < count; ++i) Frame();
    }

    // The direct children of an object that are still alive, active or not.
    static std::vector<Ref<GameObject>> Children(const Ref<GameObject>& object) {
        std::vector<Ref<GameObject>> children;
        auto* transform = object->GetTransform();
        for (std::size_t i = 0; i < transform->ChildCount(); ++i)
            if (auto* child = transform->GetChild(i); child && !child->IsDestroyed())
                children.emplace_back(child->GetGameObject());
        return children;
    }

    // The local copy the media layer gives a sprite address "https://<identifier>.png".
    void PackageIcon(const std::string& identifier) const {
        auto texture = std::make_shared<Engine::Texture2D>(2, 2, Engine::TextureFormat::RGBA32, false);
        const auto sprite = Engine::Sprite::Create(texture, Engine::Rect(0, 0, 2, 2), Engine::Vector2{0.5f, 0.5f});
        const auto file = PackagedFolder() / ("medias/" + identifier + ".json");
        std::filesystem::create_directories(file.parent_path());
        Engine::Files::WriteAllTextAtomic(file, R"([{"suffix":"","image64":")" +
                                                    Vorbex::Services::DevTools::CachedImage("", sprite).GetBase64() +
                                                    R"("}])");
    }

    static bool Shown(const Ref<Engine::Image>& image) { return image->GetGameObject()->ActiveSelf(); }
};

} // namespace ShopTests
