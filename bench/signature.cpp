// The request signature beside the bare OpenSSL calls it is made of (the gap is the settings read, the
// initialisation vector and the key wiping of each call), and the action tokens' GUIDs.

#include "backend/request/ActionToken.h"
#include "backend/request/Encryption.h"
#include "engine/settings/Settings.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <string>
#include <vector>

namespace {

using Vorbex::Services::DevTools::Encryption;

// AES-256 takes a 32-byte key. The bare OpenSSL benchmark hands these bytes straight to
// EVP_EncryptInit_ex, which is given no length, so the text must stay 32 characters long.
constexpr const char* kKey = "k3yF0rT3st5OnlyAbCdEfGhIjKlMnOpQ";
// 21 bytes; the leading 13 digits are the same number the benchmarks pass to Encrypt.
const std::string kText = "1712345678901player42";

// Called first by each benchmark that uses Encryption, since a filter on the command line can run
// either of them alone.
void UseSecrets() {
    Engine::Settings::Set(Encryption::kKeySetting, kKey);
    Engine::Settings::Set(Encryption::kDigitsSetting, "QwErTyUiOp");
}

void BM_Encrypt(benchmark::State& state) {
    UseSecrets();
    for (auto _ : state) benchmark::DoNotOptimize(Encryption::Encrypt(kText, 1712345678901));
}
BENCHMARK(BM_Encrypt);

void BM_OpenSslAesCbcBase64(benchmark::State& state) {
    const auto* key = reinterpret_cast<const unsigned char*>(kKey);
    const auto* iv = reinterpret_cast<const unsigned char*>("TyUiOpQwTyUiOpQw");
    for (auto _ : state) {
        EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
        EVP_EncryptInit_ex(context, EVP_aes_256_cbc(), nullptr, key, iv);
        // CBC padding adds 1 to 16 bytes, so 16 spare bytes are enough: 21 bytes become 32.
        std::vector<unsigned char> out(kText.size() + 16);
        int length = 0;
        int tail = 0;
        EVP_EncryptUpdate(context, out.data(), &length, reinterpret_cast<const unsigned char*>(kText.data()),
                          static_cast<int>(kText.size()));
        EVP_EncryptFinal_ex(context, out.data() + length, &tail);
        EVP_CIPHER_CTX_free(context);
        // For 32 bytes this is 4 * ((32 + 2) / 3) = 44 characters. EVP_EncodeBlock also writes a
        // closing NUL, which falls on the string's own terminator.
        std::string text(4 * ((static_cast<std::size_t>(length + tail) + 2) / 3), '\0');
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), out.data(), length + tail);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_OpenSslAesCbcBase64);

void BM_CheckEncryption(benchmark::State& state) {
    UseSecrets();
    // Made once outside the loop, so that only the check is timed.
    const std::string signature = Encryption::Encrypt(kText, 1712345678901);
    for (auto _ : state) benchmark::DoNotOptimize(Encryption::CheckEncryption(kText, signature, 1712345678901));
}
BENCHMARK(BM_CheckEncryption);

void BM_NewGuid(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Vorbex::Services::Security::ActionToken::NewGuid());
}
BENCHMARK(BM_NewGuid);

} // namespace

BENCHMARK_MAIN();
