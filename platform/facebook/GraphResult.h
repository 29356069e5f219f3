#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace Platform::Facebook {

// What a Graph API request answers: the raw reply text and, when the SDK could read it as an object, its
// top-level entries (values as raw text). The stand-in does not parse: the test's script says what is there.
struct GraphResult {
    bool cancelled = false;
    std::string error;
    std::string rawResult;
    std::optional<std::map<std::string, std::string>> resultDictionary;

    // A reply the SDK read as an object.
    static GraphResult Success(std::string raw, std::map<std::string, std::string> entries = {}) {
        GraphResult result;
        result.rawResult = std::move(raw);
        result.resultDictionary = std::move(entries);
        return result;
    }
    static GraphResult Failure(std::string error, std::string raw = {}) {
        GraphResult result;
        result.error = std::move(error);
        result.rawResult = std::move(raw);
        return result;
    }
    static GraphResult Cancelled() {
        GraphResult result;
        result.cancelled = true;
        return result;
    }
};

} // namespace Platform::Facebook
