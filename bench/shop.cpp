// The shop catalogue of 50 categories x 200 products (prices, tags, custom data): the first GetCatalogue of a run
// (the stored entry parsed and converted into models) next to a bare JSON::Parse of the same text, the start-up
// merge of two such catalogues, GetCatalogue later in the run (for two catalogue sizes: it should not depend on
// the size), and the ordering of one category of 10,000 products. Prints the ratios at the end.
#include "backend/cache/DataCache.h"
#include "bench/BenchSupport.h"
#include "engine/prefs/Preferences.h"
#include "foundation/json/JSON.h"
#include "shop/catalogue/ShopCatalogue.h"
#include "shop/catalogue/ShopCategory.h"
#include "shop/sdk/ShopSDK.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

using Vorbex::Services::DevTools::Cache::DataCache;
using Vorbex::Services::MetaGame::Shop::ShopCatalogue;
using Vorbex::Services::MetaGame::Shop::ShopCategory;
using Vorbex::Services::MetaGame::Shop::ShopSDK;

// Appended piece by piece (g++ 12 warns falsely on long chains of + that start with a literal).
void AppendProduct(std::string& text, const std::string& categoryId, int i) {
    const std::string n = std::to_string(i);
    text.append(R"({"product_id":"p)").append(n);
    text.append(R"(","category_id":")").append(categoryId);
    text.append(R"(","name":"Product )").append(n);
    text.append(R"(","level":)").append(std::to_string(i % 4));
    text.append(R"(,"order":)").append(std::to_string(i % 97));
    text.append(R"(,"prices":{"coins":)").append(std::to_string(10 * i));
    text.append(R"(,"premium_currency":)").append(std::to_string(i % 50));
    text.append(R"(},"tags":["tag)").append(std::to_string(i % 5));
    text.append(R"(","all"],"custom":{"power":)").append(n);
    text.append(R"(,"colour":"red"},"quantity":)").append(std::to_string(i % 3)).append("}");
}

std::string Category(const std::string& id, int products) {
    std::string text;
    text.append(R"({"category_id":")").append(id);
    text.append(R"(","name":"Category )").append(id);
    text.append(R"(","buyable":true,"multiOwnership":true,"products":[)");
    for (int i = 0; i < products; ++i) {
        if (i) text.append(",");
        AppendProduct(text, id, i);
    }
    return text.append("]}");
}

std::string CatalogueText(int categories, int products) {
    std::string text = "{";
    for (int c = 0; c < categories; ++c) {
        const std::string id = std::string("c").append(std::to_string(c));
        if (c) text.append(",");
        text.append("\"").append(id).append("\":").append(Category(id, products));
    }
    return text.append("}");
}

const std::string& FullText() {
    static const std::string text = CatalogueText(50, 200);
    return text;
}

std::shared_ptr<ShopCatalogue> Read(const std::string& text) {
    auto catalogue = std::make_shared<ShopCatalogue>();
    catalogue->Init(Vorbex::Libs::JSON::JSON::Parse(text)->AsObject());
    return catalogue;
}

// The player's entry stored as a save leaves it; the memory copy dropped, as after a restart.
void StoreEntry(const std::string& text) {
    Engine::Preferences::UseMemoryStore();
    DataCache::ResetForTests();
    Read(text)->Save(false);
    DataCache::ResetForTests();
}

void BM_Parse(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Vorbex::Libs::JSON::JSON::Parse(FullText()));
}

void BM_FirstGetCatalogue(benchmark::State& state) {
    StoreEntry(FullText());
    for (auto _ : state) {
        DataCache::ResetForTests();
        auto catalogue = ShopSDK::GetCatalogue(false, false, false);
        if (!catalogue.IsResolved()) state.SkipWithError("the catalogue did not load");
        benchmark::DoNotOptimize(catalogue.Value());
    }
}

void BM_MergePackaged(benchmark::State& state) {
    const auto loaded = Read(FullText());
    const auto packaged = Read(FullText());
    for (auto _ : state) benchmark::DoNotOptimize(loaded->Update(packaged, true));
}

void InRunGetCatalogue(benchmark::State& state, int categories) {
    StoreEntry(CatalogueText(categories, 200));
    ShopSDK::GetCatalogue(false, false, false);
    for (auto _ : state) {
        auto catalogue = ShopSDK::GetCatalogue(false, false, false);
        benchmark::DoNotOptimize(catalogue.Value());
    }
}
void BM_InRunGetCatalogueOf5(benchmark::State& state) { InRunGetCatalogue(state, 5); }
void BM_InRunGetCatalogueOf50(benchmark::State& state) { InRunGetCatalogue(state, 50); }

void BM_GetOrderedProducts(benchmark::State& state) {
    auto category = std::make_shared<ShopCategory>();
    category->Init(Vorbex::Libs::JSON::JSON::Parse(Category("big", 10000))->AsObject());
    for (auto _ : state) benchmark::DoNotOptimize(category->GetOrderedProducts());
}

BENCHMARK(BM_Parse)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5);
BENCHMARK(BM_FirstGetCatalogue)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5);
BENCHMARK(BM_MergePackaged)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5);
BENCHMARK(BM_InRunGetCatalogueOf5)->MinTime(0.5)->Repetitions(5);
BENCHMARK(BM_InRunGetCatalogueOf50)->MinTime(0.5)->Repetitions(5);
BENCHMARK(BM_GetOrderedProducts)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5);

void PrintRatios(const Bench::MedianReporter& reporter) {
    const auto seconds = [&reporter](const char* name) -> double {
        const auto perSecond = reporter.PerSecond(name);
        return perSecond ? 1.0 / *perSecond : 0.0;
    };
    const double parse = seconds("BM_Parse");
    std::printf("\nMedians (ratio = time / the bare parse's time, %.2f ms):\n", parse * 1e3);
    if (parse <= 0) return;
    // Goals: converting at most 3x the parse, the merge at most 1x.
    std::printf("%-44s %10.2f ms  ratio %.2f\n", "first GetCatalogue (parse + models)",
                seconds("BM_FirstGetCatalogue") * 1e3, seconds("BM_FirstGetCatalogue") / parse);
    std::printf("%-44s %10.2f ms  ratio %.2f\n", "Update(packaged, true)", seconds("BM_MergePackaged") * 1e3,
                seconds("BM_MergePackaged") / parse);
    // Goal: the same time for both sizes.
    std::printf("%-44s %10.3f us vs %.3f us (5 vs 50 categories)\n", "GetCatalogue later in the run",
                seconds("BM_InRunGetCatalogueOf5") * 1e6, seconds("BM_InRunGetCatalogueOf50") * 1e6);
    std::printf("%-44s %10.2f ms\n", "GetOrderedProducts of 10,000", seconds("BM_GetOrderedProducts") * 1e3);
}

} // namespace

int main(int argc, char** argv) { return Bench::RunAndPrintRatios(argc, argv, PrintRatios); }
