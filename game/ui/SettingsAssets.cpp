#include "game/ui/SettingsAssets.h"

#include "foundation/json/JSON.h"

#include <exception>

namespace Tirvane::Ui {

// Gives null when parsing throws, when there is no root, or when the root is another kind, such as
// an array.
std::shared_ptr<Vorbex::Libs::JSON::JSONObject> ParseAssetObject(std::string_view text) {
    try {
        auto root = Vorbex::Libs::JSON::JSON::Parse(text);
        if (!root || root->Tag() != Vorbex::Libs::JSON::JSONNODE_TYPE::Object) return nullptr;
        return root->AsObject();
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace Tirvane::Ui
