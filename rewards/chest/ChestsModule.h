#pragma once

#include "backend/application/Application.h"
#include "foundation/json/JSONObject.h"

#include <memory>

namespace Vorbex::Services::MetaGame::Chest {

// The application record's "chests" module; KeyNotFoundError when the record has none.
std::shared_ptr<Libs::JSON::JSONObject> ChestsModule(const std::shared_ptr<Nimbrel::Application>& app);

} // namespace Vorbex::Services::MetaGame::Chest
