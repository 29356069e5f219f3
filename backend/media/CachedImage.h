#pragma once

#include "engine/scene/MathTypes.h"
#include "engine/texture/Sprite.h"
#include "foundation/json/JSONBasedClass.h"
#include "foundation/json/JSONObject.h"

#include <memory>
#include <optional>
#include <string>

namespace Vorbex::Services::DevTools {

// The stored form of a sprite: {"suffix": the query of the address it came from, "image64": Base64 of its PNG}.
class CachedImage : public Libs::JSON::JSONBasedClass {
public:
    using JSONBasedClass::Init;

    static inline const Engine::Vector2 PIVOT{0.5f, 0.5f};

    CachedImage() = default;
    explicit CachedImage(const std::shared_ptr<Libs::JSON::JSONObject>& json) { Init(json); }
    CachedImage(std::string suffix, std::shared_ptr<Engine::Sprite> sprite)
        : _suffix(std::move(suffix)), _sprite(std::move(sprite)) {}

    void Init(const std::shared_ptr<Libs::JSON::JSONObject>& json) override;
    std::shared_ptr<Libs::JSON::JSONObject> ToJSON() const override;

    // The sprite held, else one decoded from the stored text (over the whole image, pivot PIVOT) and kept; none
    // when the text is not a Base64 PNG.
    std::shared_ptr<Engine::Sprite> GetSprite();
    // The stored text when not empty, else the held sprite's texture as Base64 PNG, kept.
    std::string GetBase64() const;
    // True when both are empty (or none), false when only the own one is, else ordinal equality.
    bool SuffixEquals(const std::optional<std::string>& suffix) const;

    const std::string& Suffix() const { return _suffix; }

private:
    std::string _suffix;
    mutable std::string _image64;
    std::shared_ptr<Engine::Sprite> _sprite;
};

} // namespace Vorbex::Services::DevTools
