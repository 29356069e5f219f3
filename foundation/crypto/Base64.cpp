/*
 * Converts between bytes and Base64 text with OpenSSL's block functions, which map groups of 3
 * bytes to 4 characters. Decode strips white space, checks the text itself before OpenSSL sees it,
 * and then trims the bytes that stand for padding.
 */
#include "foundation/crypto/Base64.h"

#include "foundation/errors/FormatError.h"

#include <openssl/evp.h>

namespace Dovix::Tools::Encryption {

namespace {
bool InAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}
} // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    // Four characters per started group of 3 bytes, plus the NUL that EVP_EncodeBlock appends: 4
    // bytes need 4 * 2 + 1 = 9, and the resize leaves 8.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                        static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(written));
    return out;
}

std::vector<std::uint8_t> Base64::Decode(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        clean += c;
    }
    // Counts at most two; a third '=' stays in the part checked against the alphabet and is
    // rejected there.
    std::size_t padding = 0;
    while (padding < 2 && padding < clean.size() && clean[clean.size() - 1 - padding] == '=') ++padding;
    bool valid = clean.size() % 4 == 0;
    for (std::size_t i = 0; valid && i < clean.size() - padding; ++i) valid = InAlphabet(clean[i]);
    if (!valid) {
        throw FormatError("The input is not a valid Base-64 string as it contains a non-base 64 character, more "
                          "than two padding characters, or an illegal character among the padding characters.");
    }
    std::vector<std::uint8_t> out(clean.size() / 4 * 3);
    const int written = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(clean.data()),
                                        static_cast<int>(clean.size()));
    if (written < 0) throw FormatError("The input is not a valid Base-64 string.");
    // EVP_DecodeBlock counts padding as zero bytes: "TQ==" yields 3, less 2 for padding, so 1 byte
    // remains.
    out.resize(static_cast<std::size_t>(written) - padding);
    return out;
}

} // namespace Dovix::Tools::Encryption
