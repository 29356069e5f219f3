/*
 * Fetches one address into a result object shared with the caller: a web address is awaited while
 * its transfer runs, a disk path is read in one blocking step. A failure ends up in the error
 * text, which the caller checks once the routine has finished.
 */
#include "backend/packaged/OneShotLoader.h"

#include "engine/settings/Files.h"
#include "engine/web/WaitForWebOperation.h"
#include "engine/web/WebOperation.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace Vorbex::Tools::Plexa {

// The parameters are taken by value because the suspended routine still needs them after the
// calling expression has ended.
Engine::Routine OneShotLoader::Load(std::string address, std::shared_ptr<LoadedData> result) {
    if (address.find("://") != std::string::npos) {
        const auto operation = Engine::WebOperation::Get(std::move(address));
        operation->Send();
        co_await Engine::WaitForWebOperation(operation);
        if (operation->HasError()) {
            // Never an empty text for a failure: callers tell failure from success by it.
            result->error = operation->ErrorText().empty() ? "Unknown Error" : operation->ErrorText();
        } else {
            result->body = operation->Text();
        }
        co_return;
    }
    try {
        const std::vector<std::uint8_t> bytes = Engine::Files::ReadAllBytes(address);
        result->body.assign(bytes.begin(), bytes.end());
    } catch (const std::exception& e) {
        result->error = e.what();
    }
}

} // namespace Vorbex::Tools::Plexa
