// Reads arbitrary text as saved data of several types (the first byte picks the type). Whatever reads must
// write a text that reads back to the same text; a refused text throws DataSaveFormatError only.
#include "backend/save/DataSaveCodec.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Vorbex::Services::CustomUserData::DataSaveCodec;
using Vorbex::Services::CustomUserData::DataSaveField;
using Vorbex::Services::CustomUserData::DataSaveFormatError;

// A record mixing text, integer, float, bool, optional and list fields, so one input drives
// several codec paths at once, including a list whose elements may themselves be absent.
struct Setting {
    std::string gem;
    std::int32_t size = 0;
    std::vector<float> weights;
    std::optional<std::string> engraving;
    std::vector<std::optional<std::int64_t>> prices;
    double ratio = 0;
    bool done = false;
    static constexpr auto DataSaveFields() {
        return std::make_tuple(DataSaveField<Setting, std::string>{"gem", &Setting::gem},
                               DataSaveField<Setting, std::int32_t>{"size", &Setting::size},
                               DataSaveField<Setting, std::vector<float>>{"weights", &Setting::weights},
                               DataSaveField<Setting, std::optional<std::string>>{"engraving", &Setting::engraving},
                               DataSaveField<Setting, std::vector<std::optional<std::int64_t>>>{"prices",
                                                                                                &Setting::prices},
                               DataSaveField<Setting, double>{"ratio", &Setting::ratio},
                               DataSaveField<Setting, bool>{"done", &Setting::done});
    }
};

// Reads, writes, reads again and writes again, then compares the two written texts. Texts are
// compared rather than values, because a NaN never equals itself and Setting has no equality
// operator.
template <class T>
void RoundTrip(std::string_view text) {
    T value;
    try {
        value = DataSaveCodec::FromText<T>(text);
    } catch (const DataSaveFormatError&) {
        // A refusal of the arbitrary input is an accepted outcome. The second read, below, stands
        // outside the try: a DataSaveFormatError on text the codec wrote itself escapes and ends
        // the run as a failure.
        return;
    }
    const std::string written = DataSaveCodec::ToText(value);
    const std::string again = DataSaveCodec::ToText(DataSaveCodec::FromText<T>(written));
    if (again != written) {
        std::fprintf(stderr, "saved text does not read back:\n%s\n%s\n", written.c_str(), again.c_str());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte is the type selector, so empty input has nothing to pick with; a single byte
    // is valid and gives an empty text.
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    // The remainder maps every byte value to a case: byte 10 gives 2 and reads an int32, byte 7 or
    // 15 reaches the default. Changing the divisor or the order of cases changes what stored
    // inputs exercise.
    switch (data[0] % 8) {
    case 0: RoundTrip<Setting>(text); break;
    case 1: RoundTrip<std::vector<Setting>>(text); break;
    case 2: RoundTrip<std::int32_t>(text); break;
    case 3: RoundTrip<std::uint64_t>(text); break;
    case 4: RoundTrip<float>(text); break;
    case 5: RoundTrip<double>(text); break;
    case 6: RoundTrip<std::string>(text); break;
    default: RoundTrip<std::vector<std::optional<bool>>>(text); break;
    }
    return 0;
}
