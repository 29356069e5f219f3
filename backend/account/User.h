#pragma once

#include "engine/promise/Promise.h"
#include "engine/texture/Sprite.h"
#include "foundation/json/JSONBasedClass.h"
#include "foundation/json/JSONObject.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Vorbex::Services::MetaGame {

// Any player's public profile. Stored in the data cache under CACHE_KEY + Id. Created with std::make_shared
// (Save hands the profile itself to the cache).
class User : public Libs::JSON::JSONBasedClass, public std::enable_shared_from_this<User> {
public:
    using Text = std::optional<std::string>;
    using JSONObjectPtr = std::shared_ptr<Libs::JSON::JSONObject>;

    static constexpr std::string_view CACHE_KEY = "UserAccount_";

    User() = default;
    explicit User(const JSONObjectPtr& json) { Init(json); }

    using JSONBasedClass::Init;
    // Texts are none when their key is missing; see the profile keys in ToJSON. A "gender" that is not a
    // decimal 32-bit integer gives Gender 0 and is kept as received.
    void Init(const JSONObjectPtr& json) override;
    // "id", "firstname", "lastname", "username", "slug", "name", "page_index", "birthdate", "gender",
    // "facebook_id", "isFacebook", "updated_username", "photo": {"url"}; none or empty texts left out.
    JSONObjectPtr ToJSON() const override;

    bool IsFacebook() const { return FacebookId.has_value(); }
    // The picture by its address, else by the social-network id; VorbexError 700 "Can't find url." without
    // either.
    Engine::Promise<std::shared_ptr<Engine::Sprite>> ProfilePicture() const;
    std::string GetPageIndex(const std::string& pageIndexKey) const override;

    // Caches the profile under CACHE_KEY + Id for 2 hours (keep-on-logout off, current environment).
    virtual void Save();
    // Update(other, true).
    bool Update(const std::shared_ptr<Libs::JSON::JSONBasedClass>& other) override;
    // Takes the public fields of a local player profile (texts only when set) and saves when doSave; false,
    // with nothing changed, for any other kind of profile.
    virtual bool Update(const std::shared_ptr<Libs::JSON::JSONBasedClass>& other, bool doSave);

    Text Id;
    Text FirstName;
    Text LastName;
    Text Slug;
    Text FacebookId;
    Text Birthdate;
    std::int32_t Gender = 0;
    bool UpdatedUserName = false;
    Text UserName;
    bool IsFacebookOpponent = false;
    Text _pageIndex;
    Text _genderText;
    // The display name.
    Text _name;
    Text PictureUrl;
};

} // namespace Vorbex::Services::MetaGame
