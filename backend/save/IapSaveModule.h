/*
 * Declares a save module whose whole state is one flag, filled by Init, written by ToJSON and
 * cleared by Reset.
 */
#pragma once

#include "backend/save/DataSaveModule.h"

namespace Vorbex::Services::CustomUserData {

// The no-ads flag: {"noads": bool}.
class IapSaveModule : public DataSaveModule {
public:
    using DataSaveModule::Init;

    IapSaveModule();

    void Init(const std::shared_ptr<Libs::JSON::JSONObject>& json) override;
    std::shared_ptr<Libs::JSON::JSONObject> ToJSON() const override;
    void Reset() override;

    bool NoAds = false;
};

} // namespace Vorbex::Services::CustomUserData
