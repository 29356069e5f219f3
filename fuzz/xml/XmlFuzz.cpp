// Reads arbitrary text as the XML of a registered record (a base, texts, an optional text, flags, integers and
// a float). Whatever reads must write and read back to the same text.
#include "engine/registry/TypeRegistry.h"
#include "foundation/extensions/SerializeUtils.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

struct Piece {
    std::string Name;
};
struct Jewel : Piece {
    std::int32_t Carats = 0;
    std::int64_t Price = 0;
    double Shine = 0.0;
    bool Polished = false;
    std::optional<std::string> Engraving;
};

const bool kRegistered = [] {
    Engine::TypeRegistry::Register<Piece>("Fuzz.Piece").Member(Engine::FieldMember("Name", &Piece::Name));
    Engine::TypeRegistry::Register<Jewel>("Fuzz.Jewel")
        .Base<Piece>()
        .Member(Engine::FieldMember("Carats", &Jewel::Carats))
        .Member(Engine::FieldMember("Price", &Jewel::Price))
        .Member(Engine::FieldMember("Shine", &Jewel::Shine))
        .Member(Engine::FieldMember("Polished", &Jewel::Polished))
        .Member(Engine::FieldMember("Engraving", &Jewel::Engraving));
    return true;
}();

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Vorbex::Tools::Class::SerializeUtils;
    (void)kRegistered;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto jewel = SerializeUtils::XmlDeserialize<Jewel>(text);
    if (!jewel) return 0;
    const std::string written = SerializeUtils::XmlSerialize(jewel);
    const auto again = SerializeUtils::XmlDeserialize<Jewel>(written);
    if (!again || SerializeUtils::XmlSerialize(again) != written) {
        std::fprintf(stderr, "written XML does not read back:\n%s\n", written.c_str());
        std::abort();
    }
    return 0;
}
