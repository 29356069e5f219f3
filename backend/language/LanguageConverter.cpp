/*
 * Maps the engine's system language to a short code through one of two static tables. The public
 * getters pick a table with a flag and go through GetFromDictionnary, which builds the tables if
 * needed, looks up the language and falls back to English. The tables are shared without a lock,
 * so building, reading and resetting must stay on one thread.
 */
#include "backend/language/LanguageConverter.h"

#include "engine/settings/Application.h"

#include <optional>

namespace Vorbex::Services::DevTools::Language {
namespace {

using Engine::SystemLanguage;

struct Tables {
    // An empty optional means not built yet, which differs from a table that was built without
    // rows.
    std::optional<LanguageConverter::Table> supportedLanguageByBack;
    std::optional<LanguageConverter::Table> supportedLanguageLocal;
};

Tables& GetTables() {
    static Tables tables;
    return tables;
}

} // namespace

Engine::SystemLanguage LanguageConverter::SystemLanguage() { return Engine::Application::SystemLanguage(); }

// The flag picks the table: true for local texts, false for the backend. With the device set to
// German, true finds the row "de", while false finds no row and gives "en".
std::string LanguageConverter::GetFromDictionnary(bool local) {
    const Engine::SystemLanguage language = SystemLanguage();
    // When the requested table is missing both are rebuilt, so a table that was already there is
    // replaced with the same rows.
    if (!GetDictionary(local)) {
        BackInit();
        LocalInit();
    }
    const Table& table = *GetDictionary(local);
    const auto found = table.find(language);
    if (found != table.end()) return found->second;
    // Both tables must keep their English row: at() throws std::out_of_range without it.
    return table.at(Engine::SystemLanguage::English);
}

std::string LanguageConverter::GetSystemLanguageFormated() { return GetFromDictionnary(true); }

std::string LanguageConverter::GetSystemLanguageFormatedForBack() { return GetFromDictionnary(false); }

// The pointer leads into static storage owned here. ResetForTests destroys the table behind it, so
// callers should read it at once and not hold it.
const LanguageConverter::Table* LanguageConverter::GetDictionary(bool local) {
    auto& table = local ? GetTables().supportedLanguageLocal : GetTables().supportedLanguageByBack;
    return table ? &*table : nullptr;
}

void LanguageConverter::Initialize() {
    BackInit();
    LocalInit();
}

void LanguageConverter::BackInit() {
    GetTables().supportedLanguageByBack = Table{
        {SystemLanguage::French, "fr"},
        {SystemLanguage::English, "en"},
    };
}

void LanguageConverter::LocalInit() {
    // Belarusian, Hebrew and Indonesian keep their older codes; the two Chinese scripts have no row.
    GetTables().supportedLanguageLocal = Table{
        {SystemLanguage::Afrikaans, "af"},   {SystemLanguage::Arabic, "ar"},     {SystemLanguage::Basque, "eu"},
        {SystemLanguage::Belarusian, "by"},  {SystemLanguage::Bulgarian, "bg"},  {SystemLanguage::Catalan, "ca"},
        {SystemLanguage::Chinese, "zh"},     {SystemLanguage::Czech, "cs"},      {SystemLanguage::Danish, "da"},
        {SystemLanguage::Dutch, "nl"},       {SystemLanguage::English, "en"},    {SystemLanguage::Estonian, "et"},
        {SystemLanguage::Faroese, "fo"},     {SystemLanguage::Finnish, "fi"},    {SystemLanguage::French, "fr"},
        {SystemLanguage::German, "de"},      {SystemLanguage::Greek, "el"},      {SystemLanguage::Hebrew, "iw"},
        {SystemLanguage::Hungarian, "hu"},   {SystemLanguage::Icelandic, "is"},  {SystemLanguage::Indonesian, "in"},
        {SystemLanguage::Italian, "it"},     {SystemLanguage::Japanese, "ja"},   {SystemLanguage::Korean, "ko"},
        {SystemLanguage::Latvian, "lv"},     {SystemLanguage::Lithuanian, "lt"}, {SystemLanguage::Norwegian, "no"},
        {SystemLanguage::Polish, "pl"},      {SystemLanguage::Portuguese, "pt"}, {SystemLanguage::Romanian, "ro"},
        {SystemLanguage::Russian, "ru"},     {SystemLanguage::SerboCroatian, "sh"}, {SystemLanguage::Slovak, "sk"},
        {SystemLanguage::Slovenian, "sl"},   {SystemLanguage::Spanish, "es"},    {SystemLanguage::Swedish, "sv"},
        {SystemLanguage::Thai, "th"},        {SystemLanguage::Turkish, "tr"},    {SystemLanguage::Ukrainian, "uk"},
        {SystemLanguage::Vietnamese, "vi"},  {SystemLanguage::Unknown, "en"},
    };
}

void LanguageConverter::ResetForTests() { GetTables() = Tables(); }

} // namespace Vorbex::Services::DevTools::Language
