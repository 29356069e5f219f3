/*
 * Drives the administrator's shop writes against a scripted transport and checks what each one
 * leaves behind. A write sends a form, takes the product, pack or category out of the answer and
 * merges it into the cached administrator catalogue. Asset writes also keep the packaged "medias"
 * folder in step, moving an uploaded bundle to the path its address gives or deleting the bundle
 * of a removed asset. The tests queue the reply before starting a write, run frames until it
 * settles, then compare the request, the stored JSON and the files on disk.
 */
#include "shop/sdk/ShopAdmin.h"

#include "tests/backend/request/RequestFixture.h"
#include "tests/shop/catalogue/CatalogueSupport.h"
#include "tests/shop/sdk/CatalogueFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using ShopTests::CatalogueFixture;
using ShopTests::Object;
using TestSupport::ErrorMessage;
using testing::ElementsAreArray;
using Vorbex::Services::DevTools::Request::FormFile;
using Vorbex::Services::MetaGame::Shop::ShopAdmin;

// The administrator's catalogue: "hats" holds a crown with a bundle asset and an image asset.
constexpr const char* kAdminCatalogue = R"({
  "hats": {"category_id": "hats", "name": "Hats", "products": [
    {"product_id": "crown", "category_id": "hats", "name": "Crown", "assets": {
      "model": {"assetbundle": "https://cdn.test/bundles/hats/crown.assetbundle"},
      "icon": {"image": "https://cdn.test/images/crown.png"}}}]}
})";

// Seeds the administrator's entry in place of the player's, so looking up the crown needs no
// request and the counts of sent requests cover only what a test starts.
class ShopAdminTest : public CatalogueFixture {
protected:
    void SetUp() override {
        CatalogueFixture::SetUp();
        Cache(true, kAdminCatalogue);
        store->writes.clear();
    }

    // Hides the base fixture's Packaged(), which returns a bool: inside these tests the name means
    // the folder's path.
    fs::path Packaged() const { return fs::path(StreamingAssets::Folder()); }
    fs::path BundleFile(const std::string& relative) const { return Packaged() / "medias" / relative; }
    // The parent directories are created first because an output stream does not create them. An
    // existing file is replaced.
    static void Write(const fs::path& path, const std::string& content) {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << content;
    }
    // A missing file reads as an empty string, so the checks compare against text that is not
    // empty.
    static std::string Read(const fs::path& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // An upload on disk, outside the packaged folder.
    std::shared_ptr<FormFile> Upload(const std::string& content) {
        // The path is the same on every call. A new upload overwrites the previous one, and an
        // older FormFile then points at the new content.
        const fs::path path = uploads_.Path() / "upload.bin";
        Write(path, content);
        return std::make_shared<FormFile>(path.string(), std::optional<std::string>("crown.assetbundle"));
    }
    // Run() asserts inside its own function, and a failure there does not leave this one, hence
    // the second check before Value() is read. Callers get the catalogue's current crown, or null
    // after a failure.
    ShopAdmin::ProductPtr Crown() {
        auto crown = ShopAdmin::GetProduct("hats", "crown");
        Run(crown);
        EXPECT_TRUE(crown.IsResolved()) << ErrorMessage(crown);
        return crown.IsResolved() ? crown.Value() : nullptr;
    }
    // The stored administrator catalogue's product.
    static std::shared_ptr<Vorbex::Libs::JSON::JSONObject> StoredProduct(const std::string& category,
                                                                         const std::string& product) {
        // The category must already be in the stored entry; only a missing product is reported, as
        // null.
        const auto products = StoredCatalogue(true)->Get(category)->AsObject()->Get("products");
        for (const auto& entry : *products->AsArray())
            if (entry->AsObject()->Get("product_id")->Value() == product) return entry->AsObject();
        return nullptr;
    }
    // The form's own fields: those before the request layer's device and session fields.
    std::vector<std::string> SentFieldNames(std::size_t index, std::size_t count) const {
        // The size is capped at what was sent: growing the list would pad it with empty names,
        // while a short list fails the comparison plainly.
        auto names = transport.Sent().at(index).FieldNames();
        names.resize(std::min(count, names.size()));
        return names;
    }

    TestSupport::TempFolder uploads_;
};

// The cases share one catalogue and run in order, each on top of the merges before it:
// "UpdateProductPack" renames the "set" that "CreateProductPack" added, and the crown is renamed
// four times. Moving or removing a case can change what the later ones start from.
TEST_F(ShopAdminTest, EachWriteSendsItsFormAndMergesTheAnswerIntoTheAdministratorCatalogue) {
    struct Case {
        const char* name;
        std::function<Engine::Promise<std::string>(const std::shared_ptr<FormFile>&)> write;
        const char* route;
        std::vector<std::string> fields;
        bool sendsFile;
        const char* dataKey;
        const char* answer;
        // What the stored catalogue holds afterwards: category, product (or "" for the category), its name.
        const char* category;
        const char* product;
        const char* storedName;
    };
    // Products, packs and categories resolve with different model types. Reducing each to its name
    // lets one table hold them all: "" stands for a model without a name, "none" for no model.
    const auto named = [](const auto& promise) {
        return promise.Then([](const auto& model) { return model ? model->Name.value_or("") : std::string("none"); });
    };
    // Called from inside the write lambdas, so the crown is fetched when its case runs and not
    // when the table is built.
    const auto crown = [this] { return Crown(); };
    const Case cases[] = {
        {"CreateProduct",
         [&](auto file) {
             return named(ShopAdmin::CreateProduct(Object(R"({"category_id": "hats", "product_id": "beret"})"), file));
         },
         "/admin/shop/product/create", {"category_id", "product_id"}, true, "product",
         R"({"product": {"product_id": "beret", "category_id": "hats", "name": "Beret"}})", "hats", "beret", "Beret"},
        {"UpdateProduct",
         [&](auto file) {
             // The form names no category; the answer does, and that is what places the product
             // under "hats" in the stored catalogue.
             return named(ShopAdmin::UpdateProduct(Object(R"({"product_id": "crown", "name": "Gold crown"})"), file));
         },
         "/admin/shop/product/update", {"product_id", "name"}, true, "product",
         R"({"product": {"product_id": "crown", "category_id": "hats", "name": "Gold crown"}})", "hats", "crown",
         "Gold crown"},
        {"AddAsset", [&](auto file) { return named(ShopAdmin::AddAsset(crown(), "skin", "image", file)); },
         "/admin/shop/product/asset/add", {"category_id", "product_id", "asset_id", "source_type"}, true, "product",
         R"({"product": {"product_id": "crown", "category_id": "hats", "name": "Skinned crown"}})", "hats", "crown",
         "Skinned crown"},
        {"UpdateAsset", [&](auto file) { return named(ShopAdmin::UpdateAsset(crown(), "skin", "image", file)); },
         "/admin/shop/product/asset/update", {"category_id", "product_id", "asset_id", "source_type"}, true,
         "product", R"({"product": {"product_id": "crown", "category_id": "hats", "name": "Reskinned"}})", "hats",
         "crown", "Reskinned"},
        {"RemoveAsset", [&](auto) { return named(ShopAdmin::RemoveAsset(crown(), "skin")); },
         "/admin/shop/product/asset/remove", {"category_id", "product_id", "asset_id"}, false, "product",
         R"({"product": {"product_id": "crown", "category_id": "hats", "name": "Bare crown"}})", "hats", "crown",
         "Bare crown"},
        {"CreateProductPack",
         [&](auto file) {
             return named(ShopAdmin::CreateProductPack(Object(R"({"category_id": "hats", "product_id": "set"})"), file));
         },
         "/admin/product_packs/create", {"category_id", "product_id"}, true, "product_packs",
         R"({"product_packs": {"product_id": "set", "category_id": "hats", "name": "Hat set"}})", "hats", "set",
         "Hat set"},
        {"UpdateProductPack",
         [&](auto file) {
             return named(ShopAdmin::UpdateProductPack(Object(R"({"product_id": "set", "name": "Big set"})"), file));
         },
         "/admin/product_packs/update", {"product_id", "name"}, true, "product_packs",
         R"({"product_packs": {"product_id": "set", "category_id": "hats", "name": "Big set"}})", "hats", "set",
         "Big set"},
        {"CreateCategory",
         [&](auto) { return named(ShopAdmin::CreateCategory(Object(R"({"category_id": "capes", "name": "Capes"})"))); },
         "/admin/shop/category/create", {"category_id", "name"}, false, "category",
         R"({"category": {"category_id": "capes", "name": "Capes", "products": []}})", "capes", "", "Capes"},
        {"UpdateCategory",
         [&](auto) { return named(ShopAdmin::UpdateCategory(Object(R"({"category_id": "hats", "name": "Headwear"})"))); },
         "/admin/shop/category/update", {"category_id", "name"}, false, "category",
         R"({"category": {"category_id": "hats", "name": "Headwear"}})", "hats", "", "Headwear"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loads.clear();
        // The transport keeps the requests of earlier cases, so this count is also the index of
        // the request the case is about to send.
        const std::size_t sent = transport.Sent().size();
        const auto file = std::make_shared<FormFile>(std::vector<std::uint8_t>{1, 2}, "upload.png");
        // The answer is queued before the write starts, so it is there when the request goes out.
        transport.Reply(Reply(c.answer));
        auto written = c.write(file);
        Run(written);
        ASSERT_TRUE(written.IsResolved()) << ErrorMessage(written);
        EXPECT_EQ(written.Value(), c.storedName);

        // Exactly one more request: the asset cases also look up the crown, and the cached
        // catalogue has to serve that without asking the backend.
        ASSERT_EQ(transport.Sent().size(), sent + 1);
        EXPECT_EQ(transport.Sent().back().url, std::string("https://prod.test/api") + c.route);
        EXPECT_THAT(SentFieldNames(sent, c.fields.size()), ElementsAreArray(c.fields));
        // The very same file object must reach the transport. Writes that take no file must send
        // none, although every case is handed one.
        EXPECT_EQ(transport.Sent().back().file, c.sendsFile ? file : nullptr);
        // Looking up the crown may record loads of its own, so the write's load is found by its
        // route and not by its position.
        const Load* load = nullptr;
        for (const auto& l : loads)
            if (l.call.route == c.route) load = &l;
        ASSERT_TRUE(load);
        EXPECT_EQ(load->call.dataKey, c.dataKey);
        EXPECT_TRUE(load->call.adminUse);
        EXPECT_TRUE(load->call.useAppSlug);
        // A write names neither a cache key nor a packaged file, and it is not pooled; its result
        // reaches the cached catalogue through the merge that is checked below.
        EXPECT_FALSE(load->call.cacheKey);
        EXPECT_FALSE(load->call.pathInStreamingAssets);
        EXPECT_FALSE(load->call.poolRequest);
        EXPECT_FALSE(load->call.forceReset);

        // An empty product name marks a category case, where the category's own entry is read
        // instead.
        const auto stored = *c.product ? StoredProduct(c.category, c.product)
                                       : StoredCatalogue(true)->Get(c.category)->AsObject();
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->Get("name")->Value(), c.storedName);
    }
    // Index 2 is "AddAsset", the third case, which holds because each case sends exactly one
    // request.
    EXPECT_EQ(transport.Sent()[2].Field("source_type"), "image");
    EXPECT_EQ(transport.Sent()[2].Field("asset_id"), "skin");
    EXPECT_EQ(transport.Sent()[2].Field("product_id"), "crown");
}

TEST_F(ShopAdminTest, ProductsResolveWithTheCatalogueProductAndCategoriesWithTheAnswer) {
    // Taken before the update, so the checks below can show that a holder of this pointer sees the
    // new name.
    const auto held = Crown();
    transport.Reply(Reply(R"({"product": {"product_id": "crown", "category_id": "hats", "name": "New"}})"));
    auto product = ShopAdmin::UpdateProduct(Object(R"({"product_id": "crown"})"), nullptr);
    Run(product);
    ASSERT_TRUE(product.IsResolved()) << ErrorMessage(product);
    EXPECT_EQ(product.Value(), held) << "the catalogue's own product, updated";
    EXPECT_EQ(held->Name, "New");

    transport.Reply(Reply(R"({"category": {"category_id": "hats", "name": "Caps"}})"));
    auto category = ShopAdmin::UpdateCategory(Object(R"({"category_id": "hats"})"));
    Run(category);
    ASSERT_TRUE(category.IsResolved()) << ErrorMessage(category);
    auto local = ShopAdmin::GetCategory("hats");
    Run(local);
    // Unlike a product, the category comes back as a separate object. Changing it would not change
    // the catalogue, so code that needs the held category has to fetch it.
    EXPECT_NE(category.Value(), local.Value()) << "the answer's object";
    EXPECT_EQ(local.Value()->Name, "Caps");
}

TEST_F(ShopAdminTest, OnlyAnAssetBundleUploadIsMovedToTheBundlesPath) {
    // The target follows from the address: the scheme is dropped, and host and path are kept below
    // "medias".
    const fs::path target = BundleFile("cdn.test/bundles/hats/crown.assetbundle");
    const auto answer = Reply(R"({"product": {"product_id": "crown", "category_id": "hats", "assets": {
        "model": {"assetbundle": "https://cdn.test/bundles/hats/crown.assetbundle"}}}})");

    auto upload = Upload("bundle v1");
    transport.Reply(answer);
    // The answer carries a bundle address for "model" even here, so it is the source type "image"
    // that prevents the move. The upload stays on disk and serves the next step.
    auto image = ShopAdmin::AddAsset(Crown(), "model", "image", upload);
    Run(image);
    ASSERT_TRUE(image.IsResolved()) << ErrorMessage(image);
    EXPECT_FALSE(fs::exists(target));
    EXPECT_TRUE(fs::exists(*upload->Path));

    transport.Reply(answer);
    auto bundle = ShopAdmin::AddAsset(Crown(), "model", "assetbundle", upload);
    Run(bundle);
    ASSERT_TRUE(bundle.IsResolved()) << ErrorMessage(bundle);
    EXPECT_EQ(Read(target), "bundle v1") << "the directory is created";
    // The file is moved and not copied, so the upload's own path is empty afterwards and the next
    // step has to write a new one.
    EXPECT_FALSE(fs::exists(*upload->Path));

    auto replacement = Upload("bundle v2");
    transport.Reply(answer);
    auto updated = ShopAdmin::UpdateAsset(Crown(), "model", "assetbundle", replacement);
    Run(updated);
    ASSERT_TRUE(updated.IsResolved()) << ErrorMessage(updated);
    // A bundle already at the target is replaced, not kept.
    EXPECT_EQ(Read(target), "bundle v2");

    // An upload held in memory has no path: nothing to move.
    transport.Reply(answer);
    auto inMemory = ShopAdmin::UpdateAsset(
        Crown(), "model", "assetbundle", std::make_shared<FormFile>(std::vector<std::uint8_t>{7}, "x.assetbundle"));
    Run(inMemory);
    ASSERT_TRUE(inMemory.IsResolved()) << ErrorMessage(inMemory);
    EXPECT_EQ(Read(target), "bundle v2");
    // The merged product lacks the asset: nothing either.
    auto orphan = Upload("orphan");
    transport.Reply(answer);
    auto missing = ShopAdmin::AddAsset(Crown(), "skin", "assetbundle", orphan);
    Run(missing);
    ASSERT_TRUE(missing.IsResolved()) << ErrorMessage(missing);
    EXPECT_TRUE(fs::exists(*orphan->Path));
}

TEST_F(ShopAdminTest, RemoveAssetDeletesExactlyTheBundleItHadBeforeTheRequest) {
    const fs::path bundle = BundleFile("cdn.test/bundles/hats/crown.assetbundle");
    // It shares the crown bundle's directory, so deleting the directory instead of the one file
    // would be noticed.
    const fs::path neighbour = BundleFile("cdn.test/bundles/hats/cap.assetbundle");
    Write(bundle, "crown");
    Write(neighbour, "cap");
    // The answer no longer carries the asset: the address is the one read before sending.
    const auto answer = Reply(R"({"product": {"product_id": "crown", "category_id": "hats", "assets": {}}})");

    transport.Reply(Reply(R"({"product": {"product_id": "crown", "category_id": "hats"}})"));
    // The crown has no asset of this name, so there is no address to delete by; the request goes
    // out all the same and no file is touched.
    auto absent = ShopAdmin::RemoveAsset(Crown(), "unknown");
    Run(absent);
    ASSERT_TRUE(absent.IsResolved()) << ErrorMessage(absent);
    EXPECT_EQ(transport.Sent().size(), 1u) << "still sent";
    EXPECT_TRUE(fs::exists(bundle));

    transport.Reply(answer);
    // The previous answer had no "assets" at all, and the merge must have left the crown's assets
    // in place, or there would be no address to delete here. This answer does carry an "assets"
    // object, an empty one.
    auto removed = ShopAdmin::RemoveAsset(Crown(), "model");
    Run(removed);
    ASSERT_TRUE(removed.IsResolved()) << ErrorMessage(removed);
    EXPECT_FALSE(fs::exists(bundle));
    EXPECT_TRUE(fs::exists(neighbour));
}

// The answer puts the pack in "capes", a category the catalogue does not have. The pack's promise
// does not wait for that category to load, so a resolved write does not yet mean a stored one.
TEST_F(ShopAdminTest, APackResolvesWhileItsMergeStillWaitsForTheCategory) {
    transport.Reply(Reply(R"({"product_packs": {"product_id": "set", "category_id": "capes", "name": "Set"}})"));
    transport.Hold(); // the unknown category's own load
    auto pack = ShopAdmin::CreateProductPack(Object(R"({"category_id": "capes", "product_id": "set"})"), nullptr);
    Run(pack);
    ASSERT_TRUE(pack.IsResolved()) << ErrorMessage(pack);
    EXPECT_EQ(pack.Value()->ProductId, "set");
    // The first request creates the pack; the second, still held, loads its category.
    ASSERT_EQ(transport.Sent().size(), 2u);
    EXPECT_FALSE(StoredCatalogue(true)->Has("capes"));

    transport.Release(Reply(R"({"category": {"category_id": "capes", "name": "Capes", "products": []}})"));
    // The pack's promise settled long ago and nothing else is exposed to wait on, so a fixed
    // number of frames gives the merge time to finish.
    for (int i = 0; i < 8; ++i) Engine::FrameLoop::Step(0.25);
    EXPECT_TRUE(StoredProduct("capes", "set")) << "merged once the category came";
}

// The entry from SetUp() is valid and holds only "hats". One request and a catalogue with "capes"
// show that the answer was used and not the cache.
TEST_F(ShopAdminTest, SyncAsksTheBackendEvenWithAValidCachedCatalogue) {
    transport.Reply(Reply(R"({"products": {"capes": {"category_id": "capes", "products": []}}})"));
    auto synced = ShopAdmin::SyncCatalogue();
    Run(synced);
    ASSERT_TRUE(synced.IsResolved()) << ErrorMessage(synced);
    ASSERT_EQ(transport.Sent().size(), 1u);
    EXPECT_EQ(transport.Sent()[0].url, "https://prod.test/api/admin/shop/product/get/all");
    EXPECT_TRUE(synced.Value()->Catalogue.Contains("capes"));
}

TEST_F(ShopAdminTest, WithoutASessionNothingIsSentMergedOrMoved) {
    // The base set-up opened a member session; without it every write has to stop before anything
    // reaches the transport.
    members->sessions.clear();
    const fs::path bundle = BundleFile("cdn.test/bundles/hats/crown.assetbundle");
    Write(bundle, "crown");
    auto upload = Upload("new");
    // Loads the catalogue before the snapshot is taken, so that anything loading may save is not
    // mistaken for a change made by the writes.
    Crown();
    const std::string before = StoredCatalogue(true)->ToString();

    // All three are started before any of them is waited for, and two share one upload, which has
    // to be on disk at the end.
    std::vector<Engine::Promise<ShopAdmin::ProductPtr>> writes = {
        ShopAdmin::AddAsset(Crown(), "model", "assetbundle", upload), ShopAdmin::RemoveAsset(Crown(), "model"),
        ShopAdmin::CreateProduct(Object(R"({"product_id": "beret"})"), upload)};
    // Kept apart from the list because it resolves with a category, a different promise type.
    auto category = ShopAdmin::CreateCategory(Object(R"({"category_id": "capes"})"));
    Run(category);
    for (const auto& write : writes) {
        Run(write);
        ASSERT_TRUE(write.IsRejected());
        EXPECT_EQ(BackendTests::ErrorCode(write), 607);
        EXPECT_EQ(ErrorMessage(write), "You are not logged in.");
    }
    ASSERT_TRUE(category.IsRejected());
    EXPECT_EQ(BackendTests::ErrorCode(category), 607);
    EXPECT_TRUE(transport.Sent().empty());
    EXPECT_EQ(StoredCatalogue(true)->ToString(), before);
    EXPECT_EQ(Read(bundle), "crown");
    EXPECT_TRUE(fs::exists(*upload->Path));
}

TEST_F(ShopAdminTest, BundleAddressesThatWouldLeaveTheMediasFolderAreRefused) {
    struct Case {
        const char* address;
        const char* path; // under medias/, or nullptr for the refusal
    };
    const Case cases[] = {
        {"https://cdn.test/bundles/hats/crown.assetbundle", "cdn.test/bundles/hats/crown.assetbundle"},
        {"https://cdn.test/../../outside.assetbundle", nullptr},
        {"https://cdn.test/../x/y.assetbundle", nullptr},
        {"https:///etc/passwd/x", nullptr},
        {"https://cdn.test\\..\\..\\x/y.assetbundle", nullptr},
        {"https://cdn.test/a\\b/y.assetbundle", nullptr},
        {"https://cdn.test", nullptr},
    };
    // Where "../../outside" would land from medias/cdn.test.
    const fs::path outside = Packaged() / "outside.assetbundle";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        // Written anew for each case, since an accepted address moves the file away.
        auto upload = Upload("payload");
        const std::string answer = std::string(R"({"product": {"product_id": "crown", "category_id": "hats", )") +
                                   R"("assets": {"model": {"assetbundle": ")" + c.address + R"("}}}})";
        // The address holds single backslashes, which JSON would read as escapes. Doubling them
        // makes the parsed address equal to the one in the table; the rest of the answer has none,
        // so the whole text can be treated alike.
        std::string escaped;
        for (const char ch : answer) escaped += ch == '\\' ? std::string("\\\\") : std::string(1, ch);
        transport.Reply(Reply(escaped));
        auto moved = ShopAdmin::AddAsset(Crown(), "model", "assetbundle", upload);
        Run(moved);
        if (c.path) {
            ASSERT_TRUE(moved.IsResolved()) << ErrorMessage(moved);
            EXPECT_EQ(Read(BundleFile(c.path)), "payload");
        } else {
            // The refusal comes after the backend has answered, so the promise rejects although
            // the request itself succeeded. The message repeats the address unchanged.
            ASSERT_TRUE(moved.IsRejected());
            EXPECT_EQ(ErrorMessage(moved), std::string("Wrong url : ") + c.address);
            EXPECT_TRUE(fs::exists(*upload->Path)) << "nothing moved";
            // Deleting applies the same rule to the address, but throws straight from the call
            // instead of rejecting a promise.
            EXPECT_THROW(ShopAdmin::RemoveAssetBundle(std::string(c.address)), std::invalid_argument);
        }
    }
    // No refused case may have left a file at this place, one level above "medias".
    EXPECT_FALSE(fs::exists(outside));
    Write(outside, "keep");
    EXPECT_THROW(ShopAdmin::RemoveAssetBundle(std::string("https://cdn.test/../../outside")), std::invalid_argument);
    EXPECT_EQ(Read(outside), "keep");
    fs::remove(outside);
}

} // namespace
