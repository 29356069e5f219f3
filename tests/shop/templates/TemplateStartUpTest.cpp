/*
 * Builds the shop and inventory screens by hand, each with one thing missing, and checks what
 * their start-up logs and what it leaves in the shelf container. One table drives both screens
 * through three failures. Each case starts from a fresh fixture, sets up a container with an old
 * shelf in it, connects the component, and steps frames so that the start-up runs.
 */
#include "shop/templates/CustomInventoryShelfComponent.h"
#include "shop/templates/CustomInventoryShelvesComponent.h"
#include "shop/templates/CustomShopShelfComponent.h"
#include "shop/templates/CustomShopShelvesComponent.h"
#include "tests/shop/scene/SceneFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The start-ups of both screens, met with a scene that lacks a piece or a player without a catalogue.
class TemplateStartUpTest : public ShopTests::SceneFixture {};

TEST_F(TemplateStartUpTest, FailuresGoToTheEnginesLogAndMakeNoShelf) {
    using Vorbex::Template::Inventory::CustomInventoryShelfComponent;
    using Vorbex::Template::Inventory::CustomInventoryShelvesComponent;
    using Vorbex::Template::Shop::CustomShopShelfComponent;
    using Vorbex::Template::Shop::CustomShopShelvesComponent;
    enum class Missing { Template, ShelfComponent, Catalogue };
    struct Case {
        const char* name;
        bool inventory;
        Missing missing;
        Engine::LogType type;
        std::string line; // "" for any text with no tag
    };
    // The same failure may be logged differently by the two screens: a template without its
    // component is an Exception in the shop but an Error in the inventory. The texts are compared
    // whole, so they change together with the components' messages.
    const Case cases[] = {
        {"shop without its template", false, Missing::Template, Engine::LogType::Exception,
         "ShopShelf Template was not defined"},
        {"shop template without its component", false, Missing::ShelfComponent, Engine::LogType::Exception,
         "The ShopSelf Template does not have a CustomShopShelfComponent script attached"},
        {"shop without a catalogue", false, Missing::Catalogue, Engine::LogType::Log, ""},
        {"inventory without its template", true, Missing::Template, Engine::LogType::Exception,
         "InventoryShelf Template was not defined"},
        {"inventory template without its component", true, Missing::ShelfComponent, Engine::LogType::Error,
         "The InventoryShelf Template does not have a CustomInventoryShelfComponent script attached"},
        {"inventory without a catalogue", true, Missing::Catalogue, Engine::LogType::Error, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once and will run TearDown after the body, so taking
        // down first and setting up again keeps the calls paired while no case sees the log or
        // objects of the one before.
        TearDown();
        SetUp();
        // After SetUp and before any component exists, so the start-up finds the catalogue gone.
        if (c.missing == Missing::Catalogue) Engine::Preferences::DeleteKey(Key(false));
        auto screen = GameObject::Create("Screen");
        auto container = GameObject::Create("Shelves");
        // Stands for a shelf from an earlier fill, to tell whether the start-up got as far as
        // clearing the container.
        GameObject::Create("Old")->GetTransform()->SetParent(container->GetTransform(), false);
        auto shelfTemplate = GameObject::Create("Shelf");
        shelfTemplate->SetActive(false);
        if (c.missing != Missing::ShelfComponent) {
            if (c.inventory) shelfTemplate->AddComponent<CustomInventoryShelfComponent>();
            else shelfTemplate->AddComponent<CustomShopShelfComponent>();
        }
        // An empty reference plays the unset field; the template object itself still exists in the
        // scene, outside the container, and is not counted below.
        const auto givenTemplate = c.missing == Missing::Template ? Ref<GameObject>() : shelfTemplate;
        if (c.inventory) {
            auto inventory = screen->AddComponent<CustomInventoryShelvesComponent>();
            inventory->ShelvesContainer = container;
            inventory->DefaultInventoryShelfTemplate = givenTemplate;
        } else {
            auto shop = screen->AddComponent<CustomShopShelvesComponent>();
            shop->ShelvesContainer = container;
            shop->DefaultShopShelfTemplate = givenTemplate;
        }
        // The fields above must be filled in before this, as the start-up reads them during these
        // frames.
        Frames();

        bool found = false;
        // With an expected text the whole message must match; with "" an entry of the right type
        // and without a tag is enough.
        for (const auto& line : log->Lines(c.type))
            found = found || (c.line.empty() ? line.tag.empty() : line.message == c.line);
        EXPECT_TRUE(found);
        // Without a template nothing is touched; otherwise the old shelves went and no shelf is complete.
        const auto shelves = Children(container);
        if (c.missing == Missing::Template) {
            // Fatal for the whole test, so the cases after this one would not run.
            ASSERT_EQ(shelves.size(), 1u);
            EXPECT_EQ(shelves[0]->Name(), "Old");
        } else {
            // One new shelf may remain, for instance a copy made before the failure was met, but
            // not the old one.
            EXPECT_LE(shelves.size(), 1u);
            for (const auto& shelf : shelves) EXPECT_NE(shelf->Name(), "Old");
        }
    }
}

} // namespace
