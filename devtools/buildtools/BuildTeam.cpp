/*
 * Keeps the table of publishing accounts and writes the build-pipeline files of the selected
 * application for one of them. The table is built on first use from two company rows and kPeople,
 * and its two lists share the same records: one holds every row, the other the rows that can be
 * found by name. LoadApplication waits for the selected application, then CreateFastLaneFiles
 * passes its record and the team's identifiers to FastlaneFileGenerator.
 */
#include "devtools/buildtools/BuildTeam.h"

#include "backend/application/ApplicationController.h"
#include "devtools/buildtools/FastlaneFileGenerator.h"
#include "engine/settings/Files.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <exception>
#include <utility>

namespace Vorbex::Services::Nimbrel {
namespace {

using DevTools::FastFile::FastlaneFileGenerator;

// A person's publishing account. Every address and id here is made up for the table.
struct PersonRow {
    std::string_view name;
    // Given by hand for each person, so LowerWithoutBlanks is not applied to it; some rows hold
    // something other than the first name. CreateFastLaneFiles passes it on as the match branch.
    std::string_view buildCompany;
    std::string_view appleId;
    std::string_view picture; // empty: the default splash screen
    // False keeps the row in All() but out of orderedList(), so neither FindBuildTeam nor
    // GetDictionary sees it.
    bool inLookup;
};

// The position of a row decides its generated ids, so a new person belongs at the end: a row put
// in the middle renumbers those after it. The size must follow the number of rows: too small does
// not compile, too large adds rows with empty names.
constexpr std::array<PersonRow, 33> kPeople = {{
    {"Ada Quill", "ada", "ada.quill@example.com", "ada_quill", true},
    {"Bastien Marrow", "bastien", "bastien.marrow@example.com", "bastien_marrow", true},
    {"Cora Lindqvale", "cora", "cora.lindqvale@example.com", "cora_lindqvale", true},
    {"Dario Fennick", "dario", "dario.fennick@example.com", "dario_fennick", true},
    {"Elise Thornbury", "elise", "elise.thornbury@example.com", "elise_thornbury", true},
    {"Felix Ambergast", "ambergast", "felix.ambergast@example.com", "felix_ambergast", true},
    {"Greta Wollstone", "greta", "greta.wollstone@example.com", "greta_wollstone", true},
    {"Hugo Pellary", "hugo", "hugo.pellary@example.com", "hugo_pellary", true},
    {"Ines Carrowby", "ines", "ines.carrowby@example.com", "ines_carrowby", true},
    {"Jonas Ruddleigh", "jonas", "jonas.ruddleigh@example.com", "jonas_ruddleigh", true},
    {"Kira Vantessel", "kira", "kira.vantessel@example.com", "kira_vantessel", true},
    {"Lukas Oberhill", "lukas", "lukas.oberhill@example.com", "lukas_oberhill", true},
    {"Maren Gosswick", "maren", "maren.gosswick@example.com", "maren_gosswick", true},
    {"Nils Hatterby", "nils", "nils.hatterby@example.com", "nils_hatterby", true},
    {"Odile Brackenfeld", "odile", "odile.brackenfeld@example.com", "odile_brackenfeld", true},
    {"Pavel Quenmore", "pavel", "pavel.quenmore@example.com", "pavel_quenmore", true},
    {"Rosa Eldermoor", "rosa", "rosa.eldermoor@example.com", "rosa_eldermoor", true},
    {"Silas Varnham", "silas", "silas.varnham@example.com", "silas_varnham", true},
    {"Tess Morrowfield", "tess", "tess.morrowfield@example.com", "tess_morrowfield", true},
    {"Ugo Castellane", "ugo", "ugo.castellane@example.com", "ugo_castellane", true},
    {"Vera Skellidge", "vera", "vera.skellidge@example.com", "vera_skellidge", true},
    {"Wim Daalhoven", "wim", "wim.daalhoven@example.com", "wim_daalhoven", true},
    {"Xenia Pottergill", "xenia", "xenia.pottergill@example.com", "xenia_pottergill", true},
    {"Yann Corbelle", "yann", "yann.corbelle@example.com", "yann_corbelle", true},
    {"Zoe Marchbanks", "zoe", "zoe.marchbanks@example.com", "zoe_marchbanks", false},
    {"Aurel Finchwood", "aurel", "aurel.finchwood@example.com", "aurel_finchwood", false},
    {"Bruna Tallowby", "bruna", "bruna.tallowby@example.com", "bruna_tallowby", false},
    {"Cyril Oakenshaw", "cyril", "cyril.oakenshaw@example.com", "cyril_oakenshaw", false},
    {"Delia Wrenfield", "delia", "delia.wrenfield@example.com", "delia_wrenfield", false},
    {"Emil Strandqvist", "emilstrand", "emil.strandqvist@example.com", "", false},
    {"Flora Nettlebed", "flora", "flora.nettlebed@example.com", "", false},
    {"Gideon Ashcombe", "gideon", "gideon.ashcombe@example.com", "", false},
    {"Hanne Birchall", "hanne", "hanne.birchall@example.com", "", false},
}};

// Made-up store ids, numbered by row: 9 digits, and 10 letters and digits.
std::string ItcTeamId(int row) { return std::to_string(900000000 + row); }
// Pads the row to four digits: 7 gives TEAMDX0007 and 35 gives TEAMDX0035. The row must have at
// most four digits, because the padding length is an unsigned subtraction.
std::string TeamId(int row) {
    std::string digits = std::to_string(row);
    return "TEAMDX" + std::string(4 - digits.size(), '0') + digits;
}

// Derives the build company when a constructor is given only a name: "Two Words" becomes
// "twowords".
std::string LowerWithoutBlanks(const std::string& name) {
    std::string key;
    for (const char c : name) {
        // The cast matters for bytes above 127: where char is signed they are negative, and
        // isspace and tolower are undefined for such values.
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return key;
}

// Members are initialised in the order they are declared, so the two companies must stay above the
// lists that copy their pointers.
struct Table {
    BuildTeam::Ptr dovixStudio = std::make_shared<BuildTeam>("Dovix Studio", "builds@dovix-studio.example.com",
                                                             ItcTeamId(1), TeamId(1), SplashScreenTeam::DovixStudio());
    BuildTeam::Ptr brightmoorLabs =
        std::make_shared<BuildTeam>("Brightmoor Labs", "builds@brightmoor-labs.example.com", ItcTeamId(2), TeamId(2),
                                    SplashScreenTeam::BrightmoorLabs());
    std::vector<BuildTeam::Ptr> all{dovixStudio, brightmoorLabs};
    std::vector<BuildTeam::Ptr> lookup{dovixStudio};

    Table() {
        // Rows 1 and 2 are the companies, so the 33 people get rows 3 to 35.
        int row = 3;
        for (const auto& person : kPeople) {
            auto splash = person.picture.empty() ? SplashScreenTeam::Default() : SplashScreenTeam::Person(person.picture);
            auto team = std::make_shared<BuildTeam>(std::string(person.name), std::string(person.buildCompany),
                                                    std::string(person.appleId), ItcTeamId(row), TeamId(row),
                                                    std::move(splash));
            // Counts people outside the lookup too, so changing inLookup leaves the ids as they
            // are.
            ++row;
            all.push_back(team);
            // The same pointer goes into both lists, so a change made through one shows in the
            // other.
            if (person.inLookup) lookup.push_back(team);
        }
    }
};

// Built on the first call and kept until the program ends, which is why the accessors below can
// return references into it. The language makes this first initialisation happen once even when
// threads race for it.
const Table& Rows() {
    static const Table table;
    return table;
}

} // namespace

// The name is copied into both arguments instead of moved: the order in which arguments are
// evaluated is not fixed, so a move could empty it before LowerWithoutBlanks reads it.
BuildTeam::BuildTeam(std::string name, std::string appleId, std::string itcTeamId, std::string teamId,
                     SplashScreenTeam::Row splashScreen)
    : BuildTeam(name, LowerWithoutBlanks(name), std::move(appleId), std::move(itcTeamId), std::move(teamId),
                std::move(splashScreen)) {}

BuildTeam::BuildTeam(std::string name, std::string buildCompany, std::string appleId, std::string itcTeamId,
                     std::string teamId, SplashScreenTeam::Row splashScreen)
    : AppleId(std::move(appleId)),
      ItcTeamId(std::move(itcTeamId)),
      TeamId(std::move(teamId)),
      Name(std::move(name)),
      BuildCompany(std::move(buildCompany)),
      SplashScreen(std::move(splashScreen)) {}

const BuildTeam::Ptr& BuildTeam::DovixStudio() { return Rows().dovixStudio; }
const BuildTeam::Ptr& BuildTeam::BrightmoorLabs() { return Rows().brightmoorLabs; }
const std::vector<BuildTeam::Ptr>& BuildTeam::All() { return Rows().all; }
const std::vector<BuildTeam::Ptr>& BuildTeam::orderedList() { return Rows().lookup; }

// A linear search that returns the table's own record, not a copy, so whatever a caller changes in
// it is seen by later lookups.
BuildTeam::Ptr BuildTeam::FindBuildTeam(const std::optional<std::string>& name) {
    if (!name) return nullptr;
    const auto& list = orderedList();
    const auto found = std::find_if(list.begin(), list.end(), [&](const Ptr& team) { return team->Name == *name; });
    return found == list.end() ? nullptr : *found;
}

Libs::JSON::OrderedMap<std::string, std::string> BuildTeam::GetDictionary() {
    Libs::JSON::OrderedMap<std::string, std::string> names;
    // Keyed by name, so two teams with the same name would share one entry. Each key is a name
    // that FindBuildTeam accepts.
    for (const auto& team : orderedList()) names.InsertOrAssign(team->Name, team->Name);
    return names;
}

// The callback holds a copy of the team, so it does not depend on this object still existing when
// the load settles. A rejected load ends in Catch and gives false.
Engine::Promise<bool> BuildTeam::LoadApplication() {
    try {
        // The selection may have changed the record after the shared load settled: the files are for the one
        // selected now.
        return ApplicationController::GetSelectedApplication(true)
            .Then([team = *this](const ApplicationController::ApplicationPtr& loaded) {
                // The current selection wins, and the loaded record serves only when there is
                // none. With neither, nothing is written and the result is false.
                const auto selected = ApplicationController::GetApplication();
                const auto& application = selected ? selected : loaded;
                if (!application) return false;
                team.CreateFastLaneFiles(*application);
                return true;
            })
            .Catch([](const std::exception_ptr&) { return false; });
    } catch (...) {
        // Reached when the call throws before there is a promise to attach Catch to.
        return Engine::Promise<bool>::Resolved(false);
    }
}

// Has to stay const: LoadApplication calls it on the copy captured by its lambda, which is const
// there.
void BuildTeam::CreateFastLaneFiles(const Application& application) const {
    if (!Engine::Files::DirectoryExists(FastFileDir)) Engine::Files::CreateDirectories(FastFileDir);
    // If this throws, the Appfile below is not written, and a Fastfile already completed is not
    // undone if the Appfile fails.
    FastlaneFileGenerator::CreateFastFile(application, BuildCompany, std::string(FastFilePath),
                                          std::string(kFastFileTemplate));
    // An application without an Android id still gets an Appfile, with an empty app id.
    FastlaneFileGenerator::CreateAppFile(application.AndroidAppId.value_or(std::string()), AppleId, ItcTeamId, TeamId,
                                         std::string(AppFilePath), std::string(kAppFileTemplate));
}

} // namespace Vorbex::Services::Nimbrel
