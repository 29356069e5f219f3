/*
 * Keeps the shop's categories in one map and moves them between JSON, memory and the data cache.
 * Reading and merging both go category by category: a known id is handed to the stored
 * ShopCategory, an unknown one gets its own entry. AddCategory also persists its change through
 * Save, while Init and Update leave saving to the caller. Save takes shared_from_this, so the
 * catalogue must be owned by a shared pointer before it is called.
 */
#include "shop/catalogue/ShopCatalogue.h"

#include "backend/cache/DataCache.h"
#include "backend/packaged/StreamingAssets.h"
#include "foundation/json/JSONArray.h"
#include "foundation/log/DovixLog.h"

#include <algorithm>

namespace Vorbex::Services::MetaGame::Shop {

using DevTools::Cache::DataCache;
using DevTools::Cache::TIME_UNIT;
using Libs::JSON::JSONArray;
using Libs::JSON::JSONObject;
using UI::Orlacon::DovixLog;
using UI::Orlacon::LogSource;

ShopCatalogue::ShopCatalogue(const std::shared_ptr<JSONObject>& json) { Init(json); }

void ShopCatalogue::Init(const std::shared_ptr<JSONObject>& json) {
    if (Libs::JSON::IsNullLike(json)) return;
    // Reset on each reading, so the flag tells about the latest JSON and not about earlier ones.
    SkippedEmptyCategories = false;
    for (const auto& [key, value] : *json) {
        const auto array = std::dynamic_pointer_cast<JSONArray>(value);
        if (array && array->Count() == 0) {
            SkippedEmptyCategories = true;
            continue;
        }
        // A category already stored is read again in place, so whoever holds its pointer sees the
        // new content; a new one is put in the map first and read from there.
        auto* stored = Catalogue.Find(key);
        if (!stored || !*stored) Catalogue.InsertOrAssign(key, std::make_shared<ShopCategory>());
        const auto category = *Catalogue.Find(key);
        if (array) category->InitWithProducts(array);
        else if (!Libs::JSON::IsNullLike(value) && value->IsObject()) category->Init(value->AsObject());
        else DovixLog::Log(LogSource::Shop, "Catalogue data is misformatted");
    }
    // Categories kept from earlier readings count too, so one incomplete old category keeps the
    // whole catalogue incomplete.
    IsComplete = std::all_of(Catalogue.begin(), Catalogue.end(),
                             [](const auto& entry) { return entry.second && entry.second->IsComplete; });
}

std::shared_ptr<JSONObject> ShopCatalogue::ToJSON() const {
    auto json = std::make_shared<JSONObject>();
    for (const auto& [key, category] : Catalogue) {
        if (!category) continue;
        if (!category->CategoryId) {
            DovixLog::Log(LogSource::Shop, category->ToJSON()->ToString());
            continue;
        }
        json->Add(key, category->ToJSON());
    }
    return json;
}

bool ShopCatalogue::IsSame(const std::shared_ptr<JSONBasedClass>&) const { return true; }

bool ShopCatalogue::Update(const std::shared_ptr<JSONBasedClass>& other) { return Update(other, false); }

bool ShopCatalogue::Update(const std::shared_ptr<JSONBasedClass>& other, bool keepUserData) {
    const auto catalogue = std::dynamic_pointer_cast<ShopCatalogue>(other);
    if (!catalogue) return false;
    // A snapshot: the other catalogue may be this one.
    const auto categories = catalogue->Catalogue;
    for (const auto& [id, category] : categories) {
        // A category missing here is stored by pointer, so afterwards both catalogues share that
        // object and a change through one shows in the other.
        if (const auto* existing = Catalogue.Find(id); existing && *existing) (*existing)->Update(category, keepUserData);
        else Catalogue.InsertOrAssign(id, category);
    }
    return true;
}

void ShopCatalogue::SetToComplete(bool isComplete, bool skippedEmptyCategories) {
    IsComplete = isComplete;
    SkippedEmptyCategories = skippedEmptyCategories;
}

void ShopCatalogue::Save(bool isAdmin) {
    const std::string key(isAdmin ? ADMIN_CACHE_KEY : CACHE_KEY);
    DataCache::CacheOne<ShopCatalogue>(key, shared_from_this(), -1, TIME_UNIT::Milliseconds, false);
    Tools::Plexa::StreamingAssets::SaveObject(std::string(FILE_PATH), ToJSON());
}

void ShopCatalogue::AddCategory(const CategoryPtr& category, bool isAdmin) {
    if (!category) return;
    const std::string id = category->CategoryId.value_or(std::string());
    if (const auto* existing = Catalogue.Find(id); existing && *existing) {
        if ((*existing)->Update(category, false)) Save(isAdmin);
        return;
    }
    IsComplete = false;
    Catalogue.InsertOrAssign(id, category);
    Save(isAdmin);
}

} // namespace Vorbex::Services::MetaGame::Shop
