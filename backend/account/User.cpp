/*
 * Converts a public player profile from and to JSON, caches it, merges newer data into it and
 * finds its picture. Init accepts two spellings for the first and last name and builds a display
 * name when none is given; ToJSON writes one spelling that Init reads back. Update takes its data
 * from a SelfUser and ends in the virtual Save when asked to.
 */
#include "backend/account/User.h"

#include "backend/account/SelfUser.h"
#include "backend/cache/DataCache.h"
#include "backend/media/Media.h"
#include "backend/request/VorbexError.h"

#include <charconv>

namespace Vorbex::Services::MetaGame {
namespace {

using Libs::JSON::JSONNode;
using Libs::JSON::JSONObject;

// std::from_chars accepts a minus sign but no plus sign, so a leading plus is skipped by hand. The
// whole text must be consumed: "+2" gives 2, while "2a" and the out-of-range "3000000000" give 0.
std::int32_t DecimalOrZero(const std::optional<std::string>& text) {
    if (!text || text->empty()) return 0;
    std::int32_t value = 0;
    const char* begin = text->data();
    const char* end = begin + text->size();
    if (*begin == '+') ++begin;
    const auto [stop, error] = std::from_chars(begin, end, value);
    return error == std::errc() && stop == end ? value : 0;
}

template <class T>
void CopyWhenSet(T& target, const T& source) {
    // Tests whether the optional holds a value, not whether the text is empty, so a set but empty
    // text still overwrites the target.
    if (source) target = source;
}

} // namespace

void User::Init(const JSONObjectPtr& json) {
    if (!json) return;
    Id = ToText(json->Get("id"));
    Slug = ToText(json->Get("slug"));
    FacebookId = ToText(json->Get("facebook_id"));
    Birthdate = ToText(json->Get("birthdate"));
    UserName = ToText(json->Get("username"));
    _pageIndex = ToText(json->Get("page_index"));
    // The received text is kept beside the number because ToJSON writes the text, even where
    // Gender fell back to 0.
    _genderText = ToText(json->Get("gender"));
    Gender = DecimalOrZero(_genderText);

    // The short key wins; "first_name" is read only when "firstname" yields no text. The last name
    // follows the same rule.
    const auto shortFirst = ToText(json->Get("firstname"));
    FirstName = shortFirst ? shortFirst : ToText(json->Get("first_name"));
    const auto shortLast = ToText(json->Get("lastname"));
    LastName = shortLast ? shortLast : ToText(json->Get("last_name"));

    IsFacebookOpponent = ToBool(json->Get("isFacebook"));
    UpdatedUserName = ToBool(json->Get("updated_username"));

    _name = ToText(json->Get("name"));
    // First name "Ada" and last name "Ray" give "Ada Ray". With neither, the name becomes an empty
    // text, so _name is always set after this block.
    if (!_name) {
        std::string name;
        if (FirstName && !FirstName->empty()) name += *FirstName + " ";
        if (LastName && !LastName->empty()) name += *LastName;
        _name = name;
    }

    // Without a "photo" key the earlier PictureUrl stays; a "photo" that has no address clears it.
    if (json->Has("photo")) {
        const auto photo = json->Get("photo");
        PictureUrl = photo ? ToText(photo->Get("url")) : std::nullopt;
    }
}

User::JSONObjectPtr User::ToJSON() const {
    auto json = std::make_shared<JSONObject>();
    json->Add("id", Id);
    json->Add("firstname", FirstName);
    json->Add("lastname", LastName);
    json->Add("username", UserName);
    json->Add("slug", Slug);
    json->Add("name", _name);
    json->Add("page_index", _pageIndex);
    json->Add("birthdate", Birthdate);
    json->Add("gender", _genderText);
    json->Add("facebook_id", FacebookId);
    json->Add("isFacebook", IsFacebookOpponent);
    json->Add("updated_username", UpdatedUserName);
    auto photo = std::make_shared<JSONObject>();
    photo->Add("url", PictureUrl);
    json->Add("photo", photo);
    return json;
}

// The explicit address goes before the social-network id. Having neither is reported as a rejected
// promise, not thrown, so callers handle it like a failed download.
Engine::Promise<std::shared_ptr<Engine::Sprite>> User::ProfilePicture() const {
    if (PictureUrl) return Services::DevTools::Media::DownloadProfilePicture(PictureUrl);
    if (FacebookId) return Services::DevTools::Media::DownloadProfilePictureFacebook(*FacebookId);
    return Engine::Promise<std::shared_ptr<Engine::Sprite>>::Rejected(Services::DevTools::Request::VorbexError(
        Services::DevTools::Request::ERROR_STATUS::FORBIDDEN_ACTION, "Can't find url."));
}

std::string User::GetPageIndex(const std::string& /*pageIndexKey*/) const { return _pageIndex.value_or(std::string()); }

void User::Save() {
    // shared_from_this() needs an existing shared_ptr owner and throws std::bad_weak_ptr without
    // one, so Save() must not be called from a constructor. Id completes the key: "42" is stored
    // under "UserAccount_42".
    Services::DevTools::Cache::DataCache::CacheOne<User>(std::string(CACHE_KEY) + Id.value_or(std::string()),
                                                         shared_from_this(), 2,
                                                         Services::DevTools::Cache::TIME_UNIT::Hours, false);
}

bool User::Update(const std::shared_ptr<Libs::JSON::JSONBasedClass>& other) { return Update(other, true); }

bool User::Update(const std::shared_ptr<Libs::JSON::JSONBasedClass>& other, bool doSave) {
    // Only a SelfUser is accepted as the source. Its Id is not copied, so this profile keeps its
    // own cache key.
    const auto profile = std::dynamic_pointer_cast<SelfUser>(other);
    if (!profile) return false;
    CopyWhenSet(FirstName, profile->FirstName);
    CopyWhenSet(LastName, profile->LastName);
    CopyWhenSet(FacebookId, profile->FacebookId);
    CopyWhenSet(Slug, profile->Slug);
    CopyWhenSet(Birthdate, profile->Birthdate);
    // The written "gender" is the text, so the two travel together.
    Gender = profile->Gender;
    _genderText = profile->_genderText;
    // A plain bool has no unset state, so the flags are copied unconditionally, unlike the texts.
    UpdatedUserName = profile->UpdatedUserName;
    CopyWhenSet(UserName, profile->UserName);
    IsFacebookOpponent = profile->IsFacebookOpponent;
    CopyWhenSet(PictureUrl, profile->PictureUrl);
    if (doSave) Save();
    return true;
}

} // namespace Vorbex::Services::MetaGame
