/*
 * Encrypts and decrypts with Rijndael on a 256-bit block, which differs from AES and its fixed
 * 128-bit block, in CBC mode with PKCS#7 padding. Lookup tables built at compile time merge byte
 * substitution and column mixing. The constructor expands the key into one schedule per direction;
 * the block methods only read these, and the CBC methods chain the blocks. A column is held as a
 * 32-bit word with row 0 in its lowest byte, and the tables, round constants and shifts all depend
 * on that layout.
 */
#include "foundation/crypto/Rijndael256.h"

#include "foundation/crypto/CryptographicError.h"

#include <openssl/crypto.h>

#include <cstring>

namespace Dovix::Tools::Encryption {

namespace {

constexpr std::uint8_t Rotl8(std::uint8_t x, int n) {
    return static_cast<std::uint8_t>((x << n) | (x >> (8 - n)));
}
// n must be 1 to 31, since at 0 the right shift would be by 32, which is undefined.
constexpr std::uint32_t Rotl32(std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

// Doubles x in the cipher's finite field; a bit shifted out at the top is folded back with 0x1b.
// 0x57 gives 0xae, and 0xae gives 0x5c ^ 0x1b = 0x47.
constexpr std::uint8_t XTime(std::uint8_t x) {
    return static_cast<std::uint8_t>((x << 1) ^ ((x & 0x80) ? 0x1b : 0x00));
}

// Shift-and-add multiplication in the same field, where adding is XOR: for b = 3 the result is a ^
// XTime(a).
constexpr std::uint8_t Mul(std::uint8_t a, std::uint8_t b) {
    std::uint8_t result = 0;
    while (b) {
        if (b & 1) result ^= a;
        a = XTime(a);
        b >>= 1;
    }
    return result;
}

// For a byte in row k, encrypt[k] and decrypt[k] give its whole contribution to an output column,
// so a column costs four lookups and XORs.
struct Tables {
    std::uint8_t sbox[256]{};
    std::uint8_t inverseSbox[256]{};
    std::uint32_t encrypt[4][256]{};
    std::uint32_t decrypt[4][256]{};
    std::uint8_t rcon[16]{};
};

// The S-box walks the multiplicative group with generator 3 and its inverse, then applies the affine map.
constexpr Tables MakeTables() {
    Tables t;
    // Each pass multiplies p by 3 and divides q by 3, so q stays the inverse of p. The loop visits
    // all 255 non-zero values and ends when p returns to 1; that last pass has q = 1, x = 0x1f and
    // stores 0x1f ^ 0x63 = 0x7c.
    std::uint8_t p = 1;
    std::uint8_t q = 1;
    do {
        p = static_cast<std::uint8_t>(p ^ (p << 1) ^ ((p & 0x80) ? 0x1b : 0x00));
        q = static_cast<std::uint8_t>(q ^ (q << 1));
        q = static_cast<std::uint8_t>(q ^ (q << 2));
        q = static_cast<std::uint8_t>(q ^ (q << 4));
        if (q & 0x80) q = static_cast<std::uint8_t>(q ^ 0x09);
        const std::uint8_t x =
            static_cast<std::uint8_t>(q ^ Rotl8(q, 1) ^ Rotl8(q, 2) ^ Rotl8(q, 3) ^ Rotl8(q, 4));
        t.sbox[p] = static_cast<std::uint8_t>(x ^ 0x63);
    } while (p != 1);
    // Zero has no inverse and is not reached by the loop; the affine map alone gives 0x63.
    t.sbox[0] = 0x63;
    for (int i = 0; i < 256; ++i) t.inverseSbox[t.sbox[i]] = static_cast<std::uint8_t>(i);

    for (int i = 0; i < 256; ++i) {
        const std::uint8_t s = t.sbox[i];
        // The mixing factors 2, 1, 1, 3 for rows 0 to 3, lowest byte first: s = 0x63 gives
        // 0xa56363c6.
        const std::uint32_t e = static_cast<std::uint32_t>(Mul(s, 2)) | (static_cast<std::uint32_t>(s) << 8) |
                                (static_cast<std::uint32_t>(s) << 16) |
                                (static_cast<std::uint32_t>(Mul(s, 3)) << 24);
        const std::uint8_t v = t.inverseSbox[i];
        // The inverse mixing factors 14, 9, 13, 11, applied after the inverse S-box.
        const std::uint32_t d = static_cast<std::uint32_t>(Mul(v, 14)) |
                                (static_cast<std::uint32_t>(Mul(v, 9)) << 8) |
                                (static_cast<std::uint32_t>(Mul(v, 13)) << 16) |
                                (static_cast<std::uint32_t>(Mul(v, 11)) << 24);
        t.encrypt[0][i] = e;
        t.decrypt[0][i] = d;
        // The factors for row k are those of row 0 moved down k rows, which in this byte layout is
        // a left rotation by 8 * k bits.
        for (int k = 1; k < 4; ++k) {
            t.encrypt[k][i] = Rotl32(e, 8 * k);
            t.decrypt[k][i] = Rotl32(d, 8 * k);
        }
    }
    // Round constants are successive doublings: 1, 2, 4 and so on to 0x80, then 0x1b.
    std::uint8_t r = 1;
    for (auto& value : t.rcon) {
        value = r;
        r = XTime(r);
    }
    return t;
}

// Evaluated by the compiler, so there is no start-up cost or initialisation order to mind, and the
// assertions below check sample entries during the build.
constexpr Tables kTables = MakeTables();
static_assert(kTables.sbox[0x00] == 0x63 && kTables.sbox[0x01] == 0x7c && kTables.sbox[0x53] == 0xed);
static_assert(kTables.inverseSbox[0x63] == 0x00);

// Row shifts of a 256-bit block: rows 1, 2 and 3 move by 1, 3 and 4 columns.
constexpr int kShift1 = 1;
// Smaller 128-bit blocks shift rows 2 and 3 by 2 and 3 columns, so these offsets cannot be shared
// with AES.
constexpr int kShift2 = 3;
constexpr int kShift3 = 4;

inline std::uint32_t Byte(std::uint32_t word, int row) { return (word >> (8 * row)) & 0xffu; }

inline std::uint32_t SubWord(std::uint32_t w) {
    return static_cast<std::uint32_t>(kTables.sbox[Byte(w, 0)]) |
           (static_cast<std::uint32_t>(kTables.sbox[Byte(w, 1)]) << 8) |
           (static_cast<std::uint32_t>(kTables.sbox[Byte(w, 2)]) << 16) |
           (static_cast<std::uint32_t>(kTables.sbox[Byte(w, 3)]) << 24);
}

// InvMixColumns of one column word, through the tables: decrypt[k][sbox[x]] is InvMix of x at row k.
inline std::uint32_t InverseMixColumn(std::uint32_t w) {
    // The S-box lookup cancels the inverse S-box built into the decrypt tables, leaving only the
    // mixing.
    return kTables.decrypt[0][kTables.sbox[Byte(w, 0)]] ^ kTables.decrypt[1][kTables.sbox[Byte(w, 1)]] ^
           kTables.decrypt[2][kTables.sbox[Byte(w, 2)]] ^ kTables.decrypt[3][kTables.sbox[Byte(w, 3)]];
}

// Assembled by shifts, so the result does not depend on the machine's byte order or on alignment:
// bytes 01 02 03 04 give 0x04030201.
inline std::uint32_t Load(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

inline void Store(std::uint32_t w, std::uint8_t* p) {
    p[0] = static_cast<std::uint8_t>(w);
    p[1] = static_cast<std::uint8_t>(w >> 8);
    p[2] = static_cast<std::uint8_t>(w >> 16);
    p[3] = static_cast<std::uint8_t>(w >> 24);
}

} // namespace

// The first words are the key itself; each later word is the one a key length back, XORed with the
// previous word, which is transformed first at fixed positions.
Rijndael256::Rijndael256(std::span<const std::uint8_t, KeySize> key) {
    constexpr int keyWords = static_cast<int>(KeySize / 4);
    constexpr int total = Columns * (Rounds + 1);
    auto& w = encryptionKeys_;
    for (int i = 0; i < keyWords; ++i) w[i] = Load(key.data() + 4 * i);
    for (int i = keyWords; i < total; ++i) {
        std::uint32_t temp = w[i - 1];
        if (i % keyWords == 0) {
            // RotWord moves byte 1 to row 0: a right rotation of the little-endian word.
            temp = SubWord((temp >> 8) | (temp << 24)) ^ kTables.rcon[i / keyWords - 1];
        } else if (i % keyWords == 4) {
            // Rijndael adds this substitution, without rotation or constant, only for keys longer
            // than six words.
            temp = SubWord(temp);
        }
        w[i] = w[i - keyWords] ^ temp;
    }
    // Equivalent inverse cipher: the decryption rounds run in reverse order over InvMixColumns of the keys.
    for (int round = 0; round <= Rounds; ++round) {
        for (int c = 0; c < Columns; ++c) {
            const std::uint32_t k = w[(Rounds - round) * Columns + c];
            // Mixing is linear, so a key mixed in advance can be XORed in after the table lookups.
            // The first and last keys stay unmixed because no column mixing surrounds them.
            decryptionKeys_[round * Columns + c] = (round == 0 || round == Rounds) ? k : InverseMixColumn(k);
        }
    }
}

Rijndael256::~Rijndael256() {
    // A plain memset on a dying object could be optimised away; OPENSSL_cleanse is not.
    OPENSSL_cleanse(encryptionKeys_.data(), sizeof(encryptionKeys_));
    OPENSSL_cleanse(decryptionKeys_.data(), sizeof(decryptionKeys_));
}

// The input is loaded in full before anything is stored, so in and out may be the same block.
void Rijndael256::EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const {
    const auto& T = kTables.encrypt;
    const std::uint32_t* rk = encryptionKeys_.data();
    std::uint32_t s[Columns];
    std::uint32_t t[Columns];
    for (int c = 0; c < Columns; ++c) s[c] = Load(in + 4 * c) ^ rk[c];
    for (int round = 1; round < Rounds; ++round) {
        rk += Columns;
        for (int c = 0; c < Columns; ++c) {
            // The row shift is done by picking source columns: with 8 columns, column 6 takes rows
            // 1, 2 and 3 from columns 7, 1 and 2. Results go to t because later columns still need
            // the old s.
            t[c] = T[0][Byte(s[c], 0)] ^ T[1][Byte(s[(c + kShift1) % Columns], 1)] ^
                   T[2][Byte(s[(c + kShift2) % Columns], 2)] ^ T[3][Byte(s[(c + kShift3) % Columns], 3)] ^ rk[c];
        }
        std::memcpy(s, t, sizeof(s));
    }
    rk += Columns;
    for (int c = 0; c < Columns; ++c) {
        // The last round has no column mixing, so it uses the bare S-box instead of the merged
        // tables.
        const std::uint32_t word = static_cast<std::uint32_t>(kTables.sbox[Byte(s[c], 0)]) |
                                   (static_cast<std::uint32_t>(kTables.sbox[Byte(s[(c + kShift1) % Columns], 1)]) << 8) |
                                   (static_cast<std::uint32_t>(kTables.sbox[Byte(s[(c + kShift2) % Columns], 2)]) << 16) |
                                   (static_cast<std::uint32_t>(kTables.sbox[Byte(s[(c + kShift3) % Columns], 3)]) << 24);
        Store(word ^ rk[c], out + 4 * c);
    }
    OPENSSL_cleanse(s, sizeof(s));
    OPENSSL_cleanse(t, sizeof(t));
}

void Rijndael256::DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const {
    const auto& T = kTables.decrypt;
    const std::uint32_t* rk = decryptionKeys_.data();
    std::uint32_t s[Columns];
    std::uint32_t t[Columns];
    for (int c = 0; c < Columns; ++c) s[c] = Load(in + 4 * c) ^ rk[c];
    for (int round = 1; round < Rounds; ++round) {
        rk += Columns;
        for (int c = 0; c < Columns; ++c) {
            // Rows move the opposite way here. Adding Columns first keeps the index from going
            // negative: column 0 takes rows 1, 2 and 3 from columns 7, 5 and 4.
            t[c] = T[0][Byte(s[c], 0)] ^ T[1][Byte(s[(c + Columns - kShift1) % Columns], 1)] ^
                   T[2][Byte(s[(c + Columns - kShift2) % Columns], 2)] ^
                   T[3][Byte(s[(c + Columns - kShift3) % Columns], 3)] ^ rk[c];
        }
        std::memcpy(s, t, sizeof(s));
    }
    rk += Columns;
    const auto& inv = kTables.inverseSbox;
    for (int c = 0; c < Columns; ++c) {
        const std::uint32_t word =
            static_cast<std::uint32_t>(inv[Byte(s[c], 0)]) |
            (static_cast<std::uint32_t>(inv[Byte(s[(c + Columns - kShift1) % Columns], 1)]) << 8) |
            (static_cast<std::uint32_t>(inv[Byte(s[(c + Columns - kShift2) % Columns], 2)]) << 16) |
            (static_cast<std::uint32_t>(inv[Byte(s[(c + Columns - kShift3) % Columns], 3)]) << 24);
        Store(word ^ rk[c], out + 4 * c);
    }
    OPENSSL_cleanse(s, sizeof(s));
    OPENSSL_cleanse(t, sizeof(t));
}

std::vector<std::uint8_t> Rijndael256::EncryptCbc(std::span<const std::uint8_t> plain,
                                                  std::span<const std::uint8_t, BlockSize> iv) const {
    // Ranges from 1 to BlockSize: 5 bytes get 27 more, and 32 bytes get a whole extra block, so
    // the last byte is a padding length for every input.
    const std::size_t padding = BlockSize - plain.size() % BlockSize;
    std::vector<std::uint8_t> out(plain.size() + padding);
    // An empty span may carry a null pointer, which memcpy must not be given even for zero bytes.
    if (!plain.empty()) std::memcpy(out.data(), plain.data(), plain.size());
    std::memset(out.data() + plain.size(), static_cast<int>(padding), padding);
    const std::uint8_t* previous = iv.data();
    std::uint8_t block[BlockSize];
    for (std::size_t offset = 0; offset < out.size(); offset += BlockSize) {
        for (std::size_t i = 0; i < BlockSize; ++i) block[i] = out[offset + i] ^ previous[i];
        EncryptBlock(block, out.data() + offset);
        // The cipher text just written chains into the next block; out is not resized in the loop,
        // so the pointer stays valid.
        previous = out.data() + offset;
    }
    OPENSSL_cleanse(block, sizeof(block));
    return out;
}

std::vector<std::uint8_t> Rijndael256::DecryptCbc(std::span<const std::uint8_t> cipher,
                                                  std::span<const std::uint8_t, BlockSize> iv) const {
    // Encryption yields at least one block, so empty input is an error too; this also guarantees
    // that out.back() exists below.
    if (cipher.empty() || cipher.size() % BlockSize != 0)
        throw CryptographicError("The input data is not a complete block.");
    std::vector<std::uint8_t> out(cipher.size());
    const std::uint8_t* previous = iv.data();
    for (std::size_t offset = 0; offset < cipher.size(); offset += BlockSize) {
        DecryptBlock(cipher.data() + offset, out.data() + offset);
        for (std::size_t i = 0; i < BlockSize; ++i) out[offset + i] ^= previous[i];
        // Chaining uses the cipher text, not the plain text now in out.
        previous = cipher.data() + offset;
    }
    // Checked without an early exit, so the time taken does not tell which padding byte was wrong.
    const std::uint8_t padding = out.back();
    // Bitwise operators evaluate both sides, where || could stop after the first.
    unsigned bad = (padding == 0) | (padding > BlockSize);
    for (std::size_t i = 1; i <= BlockSize; ++i) {
        // Acts as a mask: with padding 3, all 32 bytes are compared but only the last three can
        // set bad.
        const unsigned inPadding = i <= padding;
        bad |= inPadding & (out[out.size() - i] != padding);
    }
    if (bad) {
        // The decrypted bytes are wiped before the throw, so they do not linger in freed memory.
        OPENSSL_cleanse(out.data(), out.size());
        throw CryptographicError("Padding is invalid and cannot be removed.");
    }
    out.resize(out.size() - padding);
    return out;
}

} // namespace Dovix::Tools::Encryption
