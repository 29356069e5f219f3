// The 256-bit-block Rijndael of the string cipher, against libmcrypt's rijndael-256, and the whole string cipher
// (whose cost is the key derivation).
#include "engine/settings/Settings.h"
#include "foundation/crypto/Rijndael256.h"
#include "foundation/crypto/VorbexEncryption.h"
#include "foundation/easing/Easings.h"

#include <benchmark/benchmark.h>

#ifdef JEWEL_BENCH_MCRYPT
#include <mcrypt.h>
#endif

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using Dovix::Tools::Encryption::Rijndael256;
using Dovix::Tools::Encryption::VorbexEncryption;

// Times CBC encryption and decryption with a 32-byte block, a pass-phrase string round trip and a
// sweep of easing curves. The CBC runs share this fixed key, whose bytes i * 7 + 1 run 1, 8, 15 up
// to 218 and so never wrap. Inputs are prepared before each timed loop, and DoNotOptimize keeps
// the results alive.
std::array<std::uint8_t, 32> Key() {
    std::array<std::uint8_t, 32> key{};
    for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<std::uint8_t>(i * 7 + 1);
    return key;
}

void BM_Rijndael256_Cbc(benchmark::State& state) {
    const auto key = Key();
    const std::array<std::uint8_t, 32> iv{};
    const Rijndael256 cipher(key);
    const std::vector<std::uint8_t> plain(static_cast<std::size_t>(state.range(0)), 0x5a);
    for (auto _ : state) benchmark::DoNotOptimize(cipher.EncryptCbc(plain, iv));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Rijndael256_Cbc)->Arg(4096)->Arg(65536);

void BM_Rijndael256_DecryptCbc(benchmark::State& state) {
    const auto key = Key();
    const std::array<std::uint8_t, 32> iv{};
    const Rijndael256 cipher(key);
    // The plain text is one 32-byte block shorter than the argument, 4064 bytes for 4096, leaving
    // that block for padding; the rate is counted on the full argument.
    const auto encrypted = cipher.EncryptCbc(std::vector<std::uint8_t>(static_cast<std::size_t>(state.range(0)) - 32, 1), iv);
    for (auto _ : state) benchmark::DoNotOptimize(cipher.DecryptCbc(encrypted, iv));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Rijndael256_DecryptCbc)->Arg(4096)->Arg(65536);

#ifdef JEWEL_BENCH_MCRYPT
void BM_Mcrypt_Cbc(benchmark::State& state) {
    auto key = Key();
    std::array<std::uint8_t, 32> iv{};
    MCRYPT td = mcrypt_module_open(const_cast<char*>("rijndael-256"), nullptr, const_cast<char*>("cbc"), nullptr);
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(state.range(0)), 0x5a);
    for (auto _ : state) {
        // Init and deinit stay inside the loop, so each pass restarts CBC from the same key and iv
        // and its time includes the key set-up.
        mcrypt_generic_init(td, key.data(), 32, iv.data());
        // Encrypts in place, so each pass works on the previous output. Nothing is padded here:
        // the size must be a multiple of 32, as 4096 is.
        mcrypt_generic(td, buffer.data(), static_cast<int>(buffer.size()));
        mcrypt_generic_deinit(td);
        benchmark::DoNotOptimize(buffer.data());
    }
    mcrypt_module_close(td);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Mcrypt_Cbc)->Arg(4096)->Arg(65536);
#endif

void BM_VorbexEncryption_RoundTrip(benchmark::State& state) {
    Engine::Settings::Set(VorbexEncryption::kPassPhraseSetting, "bench-pass-phrase-0123456789abcd");
    const std::string message(100, 'x');
    // One iteration covers both directions, so the time is an encryption plus a decryption.
    for (auto _ : state) benchmark::DoNotOptimize(VorbexEncryption::Decrypt(VorbexEncryption::Encrypt(message)));
}
BENCHMARK(BM_VorbexEncryption_RoundTrip)->Unit(benchmark::kMicrosecond);

void BM_Easings_AllCurves(benchmark::State& state) {
    using Vorbex::Services::GameTools::EasingFunctions;
    using Vorbex::Services::GameTools::Easings;
    float sum = 0.0f;
    for (auto _ : state) {
        for (int e = 0; e <= 30; ++e) sum += Easings::Interpolate(0.37f, static_cast<EasingFunctions>(e));
        benchmark::DoNotOptimize(sum);
    }
    // 31 matches the inclusive range 0 to 30 above; change both together.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 31);
}
BENCHMARK(BM_Easings_AllCurves);

} // namespace

BENCHMARK_MAIN();
