/*
 * Loads the shop's catalogue, categories and products on demand, keeping the player's catalogue
 * and the administrator's copy under separate cache keys. Look-ups start from GetCatalogue, answer
 * from what it holds when that is complete enough, and otherwise ask a backend route and merge the
 * answer into the catalogue. Completeness flags on the catalogue, category and level decide
 * whether a request is made, so an answer must be merged before its flag is set. Init lays the
 * packaged catalogue file over the loaded one, and Reset drops both cache entries and that file.
 */
#include "shop/sdk/ShopSDK.h"

#include "backend/cache/DataCache.h"
#include "backend/packaged/StreamingAssets.h"
#include "foundation/json/JSONArray.h"
#include "foundation/json/JSONExtensions.h"

#include <cstdint>
#include <stdexcept>
#include <utility>

namespace Vorbex::Services::MetaGame::Shop {

using Libs::JSON::JSONObject;
using DevTools::Cache::DataCache;
using Tools::Plexa::StreamingAssets;

namespace {

// What differs between the player's catalogue and the administrator's copy.
struct Audience {
    std::string_view catalogueRoute;
    // Must differ between the two audiences, or one catalogue would overwrite the other in the
    // cache.
    std::string_view cacheKey;
    std::string_view categoriesRoute;
    std::string_view categoryRoute;
    // Optional because the player's single-category route is loaded without a data key while the
    // administrator's uses one. The other routes take the same key for both audiences, so their
    // keys are written at the calls.
    std::optional<std::string> categoryDataKey;
    std::string_view levelRoute;
    std::string_view productRoute;
};

// Both tables are built once, on first use, and live until the program ends, so the returned
// reference can be kept across asynchronous steps.
const Audience& AudienceOf(bool isAdmin) {
    static const Audience player{"/shop/product/get/all/ownership",
                                 ShopCatalogue::CACHE_KEY,
                                 "/shop/category/get/all",
                                 "/shop/product/get/category",
                                 std::nullopt,
                                 "/shop/product/get/category/level",
                                 "/shop/product/get/one"};
    static const Audience admin{"/admin/shop/product/get/all",
                                ShopCatalogue::ADMIN_CACHE_KEY,
                                "/admin/shop/category/get/all",
                                "/admin/shop/category/get/one",
                                std::string("category"),
                                "/admin/shop/product/get/category/level",
                                "/admin/shop/product/get/one"};
    return isAdmin ? admin : player;
}

// Every load of the catalogue: the app slug, not pooled, after start-up, no file, current environment, 3 hours.
ShopLoaderCall Call(std::string_view route, std::optional<std::string> dataKey,
                    std::shared_ptr<JSONObject> parameters, bool isAdmin) {
    return ShopLoaderCall::For(std::string(route), std::move(dataKey), std::move(parameters), isAdmin, false);
}

// A new object for each request, so callers can add "level" or "product_id" without changing the
// parameters of another call.
std::shared_ptr<JSONObject> CategoryParameters(const std::string& categoryId) {
    auto parameters = std::make_shared<JSONObject>();
    parameters->Set("category_id", categoryId);
    return parameters;
}

// The catalogue's own entry for the id (not the answer that was merged into it).
ShopSDK::CategoryPtr Entry(const ShopSDK::CataloguePtr& catalogue, const std::string& categoryId) {
    // A missing id gives null, so callers must test the result before using it.
    const auto* category = catalogue->Catalogue.Find(categoryId);
    return category ? *category : nullptr;
}

// An answer without an id is the backend's way of having no such category.
bool HoldsCategory(const ShopSDK::CategoryPtr& answer) { return answer && answer->CategoryId.has_value(); }

} // namespace

// Works in two stages: first get a catalogue, reloading once if it is incomplete, then fill in the
// empty categories that were skipped. With allowIncomplete set both stages are passed over and the
// loaded catalogue is returned as it is.
Engine::Promise<ShopSDK::CataloguePtr> ShopSDK::GetCatalogue(bool isAdmin, bool forceReset, bool allowIncomplete) {
    using Result = Engine::Promise<CataloguePtr>;
    const Audience& audience = AudienceOf(isAdmin);
    ShopLoaderCall call = Call(audience.catalogueRoute, std::string("products"), nullptr, isAdmin);
    call.cacheKey = std::string(audience.cacheKey);
    call.pathInStreamingAssets = std::string(ShopCatalogue::FILE_PATH);
    call.forceReset = forceReset;
    return ShopLoader::GetOne<ShopCatalogue>(std::move(call))
        .Then([isAdmin, allowIncomplete](const CataloguePtr& loaded) -> Result {
            // Past this check the code reads flags through the pointer, so a null load has to end
            // here as a rejection.
            if (!loaded) return Result::Rejected(std::runtime_error(std::string(kNoCatalogue)));
            // The inner load allows an incomplete catalogue, so it never loads again.
            const Result inUse = loaded->IsComplete || allowIncomplete ? Result::Resolved(loaded)
                                                                        : GetCatalogue(isAdmin, true, true);
            // Example: an incomplete catalogue with allowIncomplete false is reloaded with
            // forceReset true and allowIncomplete true. Whatever that reload gives goes on to this
            // step, even if still incomplete, and this step still uses the outer call's false to
            // decide on the skipped categories.
            return inUse.Then([isAdmin, allowIncomplete](const CataloguePtr& catalogue) -> Result {
                if (!catalogue || !catalogue->SkippedEmptyCategories || allowIncomplete)
                    return Result::Resolved(catalogue);
                // Without the list the catalogue is still usable: it stays flagged, and the next call asks again.
                return GetCategories(isAdmin).Then(
                    [catalogue](const std::vector<CategoryPtr>&) {
                        // Reached after GetCategories has merged the list; marking the catalogue
                        // earlier would let a failed request pass for a complete catalogue.
                        catalogue->SetToComplete(true, false);
                        return catalogue;
                    },
                    [catalogue](const std::exception_ptr&) { return catalogue; });
            });
        });
}

// Forces a reload even when a complete catalogue is cached, and still asks for skipped empty
// categories.
Engine::Promise<ShopSDK::CataloguePtr> ShopSDK::SyncCatalogue(bool isAdmin) { return GetCatalogue(isAdmin, true, false); }

// The two paths return different objects: a complete catalogue gives its own entries, while a
// backend request gives the answer's categories, which have been merged but need not be the
// instances the catalogue holds.
Engine::Promise<std::vector<ShopSDK::CategoryPtr>> ShopSDK::GetCategories(bool isAdmin) {
    using List = std::vector<CategoryPtr>;
    using Result = Engine::Promise<List>;
    // Incomplete catalogues must be allowed here. GetCatalogue calls this method to fill in
    // skipped categories, so passing false would make the two call each other without end.
    return GetCatalogue(isAdmin, false, true).Then([isAdmin](const CataloguePtr& catalogue) -> Result {
        if (catalogue->IsComplete && !catalogue->SkippedEmptyCategories) {
            List categories;
            categories.reserve(catalogue->Catalogue.size());
            for (const auto& entry : catalogue->Catalogue) categories.push_back(entry.second);
            return Result::Resolved(std::move(categories));
        }
        return ShopLoader::GetList<ShopCategory>(
                   Call(AudienceOf(isAdmin).categoriesRoute, std::string("categories"), nullptr, isAdmin))
            .Then([catalogue, isAdmin](const List& answer) {
                // Null entries are left out of the merge but remain in the returned list.
                for (const auto& category : answer)
                    if (category) catalogue->AddCategory(category, isAdmin);
                return answer;
            });
    });
}

// Makes no category request of its own, though the catalogue may be loaded for it. An absent
// category is created from fallbackJSON, or gives null without one, and the requesting product is
// added if its id is not yet there.
Engine::Promise<ShopSDK::CategoryPtr> ShopSDK::GetLocalCategory(const std::string& categoryId, bool isAdmin,
                                                                const JSONObjectPtr& fallbackJSON,
                                                                const ProductPtr& requestingProduct) {
    return GetCatalogue(isAdmin, false, false)
        .Then([categoryId, isAdmin, fallbackJSON, requestingProduct](const CataloguePtr& catalogue) -> CategoryPtr {
            bool inserted = false;
            if (!catalogue->Catalogue.Contains(categoryId)) {
                if (!fallbackJSON) return nullptr;
                catalogue->Catalogue.InsertOrAssign(categoryId, ShopCategory::Create(fallbackJSON));
                inserted = true;
            }
            CategoryPtr category = Entry(catalogue, categoryId);
            const std::string productId = requestingProduct ? requestingProduct->ProductId.value_or("") : "";
            // A product already stored under the id is kept, not replaced. A requesting product
            // without an id is looked up and stored under the empty string.
            if (requestingProduct && category && !category->Products.Contains(productId)) {
                category->Products.InsertOrAssign(productId, requestingProduct);
                catalogue->Save(isAdmin);
            } else if (inserted) {
                // Covers a category created without a product being added. When both are new, the
                // branch above has already saved them together, so there is one write either way.
                catalogue->Save(isAdmin);
            }
            return category;
        });
}

// Gives the local category when it is complete, otherwise the backend's, merged. A category the
// backend does not have resolves with null instead of rejecting.
Engine::Promise<ShopSDK::CategoryPtr> ShopSDK::GetCategory(const std::string& categoryId, bool isAdmin,
                                                           const JSONObjectPtr& fallbackJSON,
                                                           const ProductPtr& requestingProduct) {
    using Result = Engine::Promise<CategoryPtr>;
    return GetLocalCategory(categoryId, isAdmin, fallbackJSON, requestingProduct)
        .Then([categoryId, isAdmin](const CategoryPtr& local) -> Result {
            // A category just built from fallback data passes the same test, so unless it is
            // complete it is still requested.
            if (local && local->IsComplete) return Result::Resolved(local);
            const Audience& audience = AudienceOf(isAdmin);
            return ShopLoader::GetOne<ShopCategory>(
                       Call(audience.categoryRoute, audience.categoryDataKey, CategoryParameters(categoryId), isAdmin))
                .Then([categoryId, isAdmin](const CategoryPtr& answer) -> Result {
                    // Nothing is merged or removed here: a local entry stays in the catalogue even
                    // though the caller receives null.
                    if (!HoldsCategory(answer)) return Result::Resolved(nullptr);
                    // The catalogue is asked for again after the request, so the merge goes into
                    // the one in use now, not one captured before the wait.
                    return GetCatalogue(isAdmin, false, false).Then([answer, categoryId, isAdmin](const CataloguePtr& catalogue) {
                        catalogue->AddCategory(answer, isAdmin);
                        // Returning the catalogue's entry lets callers work on the shared object,
                        // including products that were there before the merge.
                        return Entry(catalogue, categoryId);
                    });
                });
        });
}

// Loads one level of a category without needing the rest. An empty optional means there is no such
// category; an empty map means the category exists but the level holds no products.
Engine::Promise<std::optional<ShopSDK::ProductMap>> ShopSDK::GetCategoryLevel(const std::string& categoryId,
                                                                              LEVELS level, bool isAdmin,
                                                                              const JSONObjectPtr& fallbackJSON,
                                                                              const ProductPtr& requestingProduct) {
    using Result = Engine::Promise<std::optional<ProductMap>>;
    return GetLocalCategory(categoryId, isAdmin, fallbackJSON, requestingProduct)
        .Then([categoryId, level, isAdmin](const CategoryPtr& local) -> Result {
            // Completeness is tested for this level alone, so a partly loaded category can still
            // answer without a request.
            if (local && local->IsLevelComplete(level))
                return Result::Resolved(std::optional<ProductMap>(local->ExtractLevel(level)));
            auto parameters = CategoryParameters(categoryId);
            // The level is sent as its numeric enum value, so renumbering LEVELS would change what
            // the backend is asked for.
            parameters->Set("level", static_cast<std::int32_t>(level));
            return ShopLoader::GetOne<ShopCategory>(
                       Call(AudienceOf(isAdmin).levelRoute, std::nullopt, std::move(parameters), isAdmin))
                .Then([categoryId, level, isAdmin](const CategoryPtr& answer) -> Result {
                    if (!HoldsCategory(answer)) return Result::Resolved(std::nullopt);
                    return GetCatalogue(isAdmin, false, false)
                        .Then([answer, categoryId, level, isAdmin](const CataloguePtr& catalogue) {
                            catalogue->AddCategory(answer, isAdmin);
                            const CategoryPtr entry = Entry(catalogue, categoryId);
                            if (!entry) return std::optional<ProductMap>();
                            // Recorded after the merge, so the next call for this level is
                            // answered locally. A failed request never gets here and leaves the
                            // level to be asked for again.
                            entry->AddCompletedLevel(level);
                            return std::optional<ProductMap>(entry->ExtractLevel(level));
                        });
                });
        });
}

namespace {

// The catalogue's entry of a category that GetCategory found, handed to `extract`; none when there is none.
template <class Value, class Extract>
Engine::Promise<std::optional<Value>> FromFoundCategory(const std::string& categoryId, bool isAdmin,
                                                        Engine::Promise<ShopSDK::CategoryPtr> found,
                                                        Extract extract) {
    using Result = Engine::Promise<std::optional<Value>>;
    // The category found serves as proof that it exists; the data is read from the entry in the
    // catalogue fetched next, which may have gone by then, hence the second null check.
    return found.Then([categoryId, isAdmin, extract](const ShopSDK::CategoryPtr& category) -> Result {
        if (!category) return Result::Resolved(std::nullopt);
        return ShopSDK::GetCatalogue(isAdmin, false, false)
            .Then([categoryId, extract](const ShopSDK::CataloguePtr& catalogue) -> std::optional<Value> {
                const auto entry = Entry(catalogue, categoryId);
                if (!entry) return std::nullopt;
                return extract(*entry);
            });
    });
}

} // namespace

// There is no route for a single tag, so the whole category is completed first and then filtered
// locally.
Engine::Promise<std::optional<ShopSDK::ProductMap>> ShopSDK::GetCategoryTag(const std::string& categoryId,
                                                                            const std::string& tag, bool isAdmin,
                                                                            const JSONObjectPtr& fallbackJSON,
                                                                            const ProductPtr& requestingProduct) {
    // The tag is captured by value because the extraction runs after this call has returned.
    return FromFoundCategory<ProductMap>(categoryId, isAdmin,
                                         GetCategory(categoryId, isAdmin, fallbackJSON, requestingProduct),
                                         [tag](const ShopCategory& category) { return category.ExtractTag(tag); });
}

// Needs the complete category as well: grouping a partial one would give tags with products left
// out.
Engine::Promise<std::optional<ShopSDK::TagMap>> ShopSDK::GetCategoryByTag(const std::string& categoryId, bool isAdmin,
                                                                          const JSONObjectPtr& fallbackJSON,
                                                                          const ProductPtr& requestingProduct) {
    return FromFoundCategory<TagMap>(categoryId, isAdmin,
                                     GetCategory(categoryId, isAdmin, fallbackJSON, requestingProduct),
                                     [](const ShopCategory& category) { return category.GroupByTag(); });
}

// Finds one product locally or fetches it through the given function, which lets the caller choose
// the type to load. Example: a complete category holds a and b, and c is asked for. The category
// is marked incomplete, c is fetched, AddProduct reloads the whole category because of the mark,
// and c is merged into it.
Engine::Promise<ShopSDK::ProductPtr> ShopSDK::GetLocalOrMissing(
    const std::string& categoryId, const std::string& productId, bool isAdmin,
    Engine::Promise<ProductPtr> (*fetch)(const ShopLoaderCall&)) {
    using Result = Engine::Promise<ProductPtr>;
    // No fallback and no requesting product are passed, so looking for a product does not create
    // entries.
    return GetCategory(categoryId, isAdmin, nullptr, nullptr)
        .Then([categoryId, productId, isAdmin, fetch](const CategoryPtr& category) -> Result {
            // An unknown category does not stop the search: the product is still requested, and if
            // the category cannot be found at the merge either, AddProduct rejects.
            if (category) {
                if (const auto* product = category->Products.Find(productId)) return Result::Resolved(*product);
                // Marked first: the merge below asks for the category again and so fetches all of it.
                category->SetToIncomplete();
            }
            auto parameters = CategoryParameters(categoryId);
            parameters->Set("product_id", productId);
            return fetch(Call(AudienceOf(isAdmin).productRoute, std::string("product"), std::move(parameters), isAdmin));
        })
        .Then([categoryId, productId, isAdmin](const ProductPtr& product) -> Result {
            // An answer without a product: nothing to merge.
            if (!product) return Result::Resolved(nullptr);
            return GetCatalogue(isAdmin, false, false).Then([product, categoryId, productId, isAdmin](const CataloguePtr& catalogue) {
                return catalogue->AddProduct(product, isAdmin).Then([catalogue, categoryId, productId](const ProductPtr&) {
                    // The entry is read again because AddProduct falls back to the product it was
                    // given when nothing was stored; here that case must come out as null.
                    const auto entry = Entry(catalogue, categoryId);
                    const auto* stored = entry ? entry->Products.Find(productId) : nullptr;
                    return stored ? *stored : ProductPtr();
                });
            });
        });
}

// The catalogue is loaded before the packaged file is read, so the packaged data is applied on top
// of it and then saved for the chosen audience.
Engine::Promise<ShopSDK::CataloguePtr> ShopSDK::Init(bool isAdmin) {
    using Result = Engine::Promise<CataloguePtr>;
    return GetCatalogue(isAdmin, false, false).Then([isAdmin](const CataloguePtr& catalogue) -> Result {
        return StreamingAssets::GetArray(std::string(ShopCatalogue::FILE_PATH))
            .Then([catalogue, isAdmin](const std::shared_ptr<Libs::JSON::JSONArray>& array) -> Result {
                // The tests run from left to right, so the array is checked for null and for
                // emptiness before its first element is read. Failing any of them rejects before
                // conversion, which keeps front() below from running on an empty list.
                const bool holdsCatalogue = array && array->Count() > 0 && array->Get(0) && array->Get(0)->IsObject();
                if (!holdsCatalogue)
                    return Result::Rejected(std::runtime_error(std::string(kNoPackagedCatalogue)));
                const auto packaged = Tools::Extensions::JSONExtensions::ConvertIntoList<ShopCatalogue>(array);
                // Only the first element of the packaged array is applied; further ones are
                // ignored.
                catalogue->Update(packaged->front(), true);
                catalogue->Save(isAdmin);
                return Result::Resolved(catalogue);
            });
    });
}

// Clears both audiences at once. Catalogue objects that callers already hold are not touched, and
// a later Init rejects unless the packaged file is there again.
void ShopSDK::Reset() {
    DataCache::RemoveOne(std::string(ShopCatalogue::CACHE_KEY));
    DataCache::RemoveOne(std::string(ShopCatalogue::ADMIN_CACHE_KEY));
    StreamingAssets::RemoveFile(std::string(ShopCatalogue::FILE_PATH));
}

} // namespace Vorbex::Services::MetaGame::Shop
