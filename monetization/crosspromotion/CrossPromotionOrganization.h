/*
 * Declares the organization part of a promotion record, which reads itself from JSON and writes
 * itself back.
 */
#pragma once

#include "foundation/json/JSONBasedClass.h"

#include <memory>
#include <optional>
#include <string>

namespace Vorbex::Services::MetaGame::CrossPromotion {

// The organization of a promoted application: {"name", "slug"}.
class CrossPromotionOrganization : public Libs::JSON::JSONBasedClass {
public:
    using JSONBasedClass::Init;

    CrossPromotionOrganization() = default;
    explicit CrossPromotionOrganization(const std::shared_ptr<Libs::JSON::JSONObject>& json);

    void Init(const std::shared_ptr<Libs::JSON::JSONObject>& json) override;
    // Builds a new object on each call, so changing the result does not alter this one.
    std::shared_ptr<Libs::JSON::JSONObject> ToJSON() const override;

    // Both stay empty until Init reads a record.
    std::optional<std::string> Name;
    std::optional<std::string> Slug;
};

} // namespace Vorbex::Services::MetaGame::CrossPromotion
