/*
 * Builds a fixed table of splash screen rows on first use and serves it through static accessors.
 * Rows are shared pointers, so the row from a named accessor, the one found by name and the one in
 * the full list are the same object. The table is const but the rows it points to are not: a
 * change made through one of them shows everywhere.
 */
#include "devtools/buildtools/SplashScreenTeam.h"

#include <array>
#include <utility>

namespace Vorbex::Services::Nimbrel {
namespace {

// The person rows' pictures (file name without ".png"), each on black.
constexpr std::array<std::string_view, 29> kPersonPictures = {
    "ada_quill",       "bastien_marrow",   "cora_lindqvale", "dario_fennick",    "elise_thornbury",
    "felix_ambergast", "greta_wollstone",  "hugo_pellary",   "ines_carrowby",    "jonas_ruddleigh",
    "kira_vantessel",  "lukas_oberhill",   "maren_gosswick", "nils_hatterby",    "odile_brackenfeld",
    "pavel_quenmore",  "rosa_eldermoor",   "silas_varnham",  "tess_morrowfield", "ugo_castellane",
    "vera_skellidge",  "wim_daalhoven",    "xenia_pottergill", "yann_corbelle",  "zoe_marchbanks",
    "aurel_finchwood", "bruna_tallowby",   "cyril_oakenshaw", "delia_wrenfield",
};

SplashScreenTeam::Row Picture(std::string_view file, Engine::Color background) {
    // The same picture serves both orientations.
    const std::string path(file);
    return std::make_shared<SplashScreenTeam>(path, path, background);
}

// The named rows are initialized before the constructor body runs, so they exist when `all` copies
// their pointers.
struct Table {
    SplashScreenTeam::Row defaultRow = Picture("default_spashscreen.png", Engine::Color::Black());
    SplashScreenTeam::Row dovixStudio = Picture("dovix_studio.png", Engine::Color::Black());
    SplashScreenTeam::Row brightmoorLabs = Picture("brightmoor_labs.png", Engine::Color::White());
    std::vector<std::pair<std::string_view, SplashScreenTeam::Row>> people;
    std::vector<SplashScreenTeam::Row> all;

    Table() {
        all = {defaultRow, dovixStudio, brightmoorLabs};
        for (const auto name : kPersonPictures) {
            // The key is a view of a string literal, so it stays valid for the whole run.
            // "ada_quill" gets the picture "ada_quill.png" inside kFolder.
            people.emplace_back(name, Picture(std::string(name) + ".png", Engine::Color::Black()));
            all.push_back(people.back().second);
        }
    }
};

const Table& Rows() {
    static const Table table;
    return table;
}

} // namespace

SplashScreenTeam::SplashScreenTeam(const std::string& portraitPath, const std::string& landscapePath,
                                   Engine::Color backgroundColor)
    : PortraitPath(std::string(kFolder) + portraitPath),
      LandscapePath(std::string(kFolder) + landscapePath),
      BackgroundColor(backgroundColor) {}

const SplashScreenTeam::Row& SplashScreenTeam::Default() { return Rows().defaultRow; }
const SplashScreenTeam::Row& SplashScreenTeam::DovixStudio() { return Rows().dovixStudio; }
const SplashScreenTeam::Row& SplashScreenTeam::BrightmoorLabs() { return Rows().brightmoorLabs; }

SplashScreenTeam::Row SplashScreenTeam::Person(std::string_view name) {
    // An exact, case-sensitive match: "Ada_Quill" or "ada_quill.png" finds nothing.
    for (const auto& [picture, row] : Rows().people)
        if (picture == name) return row;
    return nullptr;
}

const std::vector<SplashScreenTeam::Row>& SplashScreenTeam::All() { return Rows().all; }

} // namespace Vorbex::Services::Nimbrel
