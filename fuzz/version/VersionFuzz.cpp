// Compares versions made of arbitrary text: two lines are compared both ways, and the further lines are the
// registered versions of which the ones newer than the first line are picked. A version with a part that is
// not a number throws FormatError only (OverflowError beyond 32 bits).
#include "backend/patches/PatchingApplier.h"
#include "foundation/errors/FormatError.h"
#include "foundation/errors/OverflowError.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Vorbex::Services::DevTools::PatchingApplier;
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') lines.emplace_back();
        else lines.back() += static_cast<char>(data[i]);
    }
    const std::string& first = lines[0];
    const std::string& second = lines.size() > 1 ? lines[1] : lines[0];
    try {
        const std::int32_t forth = PatchingApplier::CompareVersionString(first, second);
        const std::int32_t back = PatchingApplier::CompareVersionString(second, first);
        if (forth != -back || PatchingApplier::CompareVersionString(first, first) != 0) std::abort();
    } catch (const FormatError&) {
    } catch (const OverflowError&) {
    }
    try {
        const std::vector<std::string> registered(lines.begin() + 1, lines.end());
        for (const auto& version : PatchingApplier::GetNeededVersionsPatch(registered, first)) {
            if (PatchingApplier::CompareVersionString(version, first) <= 0) std::abort();
        }
    } catch (const FormatError&) {
    } catch (const OverflowError&) {
    }
    return 0;
}
