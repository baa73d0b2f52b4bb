/*
 * Computes MD5 digests and runs DES and AES encryption and decryption through OpenSSL's EVP
 * interface. Encryption checks the sizes, passes the raw bytes through RunCipher and writes the
 * result as hexadecimal (DES) or Base64 (AES); decryption decodes that text first, runs the same
 * function the other way and turns the bytes into valid UTF-8. RunCipher hands OpenSSL bare
 * pointers to the key and initialisation vector, so callers must have fixed both sizes before
 * calling it. The only lasting state is the DES cipher, fetched at first use and kept for the
 * whole run.
 */
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <array>
#include <climits>
#include <memory>

#include "game/flow/Logger.h"
#include "game/tool/StringHelper.h"
#include "game/tool/Utf8Text.h"

namespace game {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Sizes in bytes. They must match the ciphers used below, which read exactly this much from the
// key and vector pointers.
constexpr std::size_t kDesKeySize = 8;
constexpr std::size_t kAesKeySize = 16;
constexpr std::size_t kAesIvSize = 16;

// Lets the unique_ptr free the context on every way out of RunCipher, failures included.
struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

// A view without a copy, so the text must outlive the returned span.
std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Decrypted bytes can hold anything, so they are made valid UTF-8 here; binary content would not
// come through unchanged.
std::string AsText(const Bytes& bytes) {
    return Utf8Text::ToValid({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

// Takes the oldest queued error, normally the root cause, and clears the rest so that a later
// failure does not report a stale reason.
std::string OpenSslReason() {
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) {
        return "unknown cipher failure";
    }
    std::array<char, 256> text{};
    ERR_error_string_n(code, text.data(), text.size());
    return text.data();
}

// OpenSSL 3 keeps DES in its legacy provider. Loading that provider into a private library context leaves
// the process-wide default context (and whatever else uses it) without legacy algorithms.
const EVP_CIPHER* DesCbc() {
    // A static initialiser runs once, even when several threads arrive together. Its result is
    // kept, a null one too, so a failed load is not tried again during the run.
    static const EVP_CIPHER* cipher = []() -> const EVP_CIPHER* {
        OSSL_LIB_CTX* library = OSSL_LIB_CTX_new();
        // The default provider is loaded by name because OpenSSL stops supplying it by itself once
        // another provider has been loaded into the context.
        if (library == nullptr || OSSL_PROVIDER_load(library, "legacy") == nullptr ||
            OSSL_PROVIDER_load(library, "default") == nullptr) {
            Logger::LogError(
                "StringHelper: DES needs OpenSSL's legacy provider, which could not be loaded ({})",
                OpenSslReason());
            return nullptr;
        }
        EVP_CIPHER* fetched = EVP_CIPHER_fetch(library, "DES-CBC", nullptr);
        if (fetched == nullptr) {
            Logger::LogError("StringHelper: DES-CBC is not available ({})", OpenSslReason());
        }
        return fetched;
    }();
    return cipher;
}

// Runs a whole input through one cipher in a single pass, with OpenSSL's default PKCS#7 padding.
// `operation` only names the caller in the log.
std::optional<Bytes> RunCipher(const EVP_CIPHER* cipher, bool encrypt, std::span<const std::uint8_t> key,
                               std::span<const std::uint8_t> iv, std::span<const std::uint8_t> input,
                               std::string_view operation) {
    // Happens when DesCbc found no cipher; it logged the reason when it first ran.
    if (cipher == nullptr) {
        return std::nullopt;
    }
    const auto blockSize = static_cast<std::size_t>(EVP_CIPHER_get_block_size(cipher));
    // EVP takes and reports lengths as int. Leaving room for one more block keeps the output
    // length within int as well.
    if (input.size() > static_cast<std::size_t>(INT_MAX) - blockSize) {
        Logger::LogError("StringHelper {}: {} bytes are more than one call can take", operation,
                         input.size());
        return std::nullopt;
    }
    CipherContext context(EVP_CIPHER_CTX_new());
    // Padding adds between one byte and a full block, so the output can outgrow the input: 16
    // bytes under AES become 32, and 5 bytes under DES become 8.
    Bytes output(input.size() + blockSize);
    int written = 0;
    int finalWritten = 0;
    // The order is fixed: initialise, feed the data, finish. The chain stops at the first failure,
    // and the final step writes right behind the bytes already produced, adding the padding when
    // encrypting or checking and removing it when decrypting.
    const bool ok =
        context != nullptr &&
        EVP_CipherInit_ex2(context.get(), cipher, key.data(), iv.data(), encrypt ? 1 : 0, nullptr) == 1 &&
        EVP_CipherUpdate(context.get(), output.data(), &written, input.data(),
                         static_cast<int>(input.size())) == 1 &&
        EVP_CipherFinal_ex(context.get(), output.data() + written, &finalWritten) == 1;
    if (!ok) {
        // A wrong key or damaged text shows up here as bad padding; the key itself stays out of the log.
        Logger::LogError("StringHelper {} failed: {}", operation, OpenSslReason());
        return std::nullopt;
    }
    // Cuts the buffer to what was really written; decrypting 32 AES bytes uses a 48-byte buffer
    // but yields at most 31.
    output.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(finalWritten));
    return output;
}

// The high half of each byte comes first, so 0xAF gives "AF".
std::string ToHex(std::span<const std::uint8_t> bytes, bool upper) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (std::uint8_t byte : bytes) {
        hex += digits[byte >> 4U];
        hex += digits[byte & 0x0FU];
    }
    return hex;
}

// Returns -1 for a character that is no hexadecimal digit, which FromHex turns into a refusal of
// the whole text.
int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Rejects an odd length up front, which also keeps the read of `hex[i + 1]` inside the text. "4a"
// gives 4 * 16 + 10 = 74.
std::optional<Bytes> FromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) {
        return std::nullopt;
    }
    Bytes bytes;
    bytes.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexValue(hex[i]);
        const int low = HexValue(hex[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return bytes;
}

std::string ToBase64(const Bytes& bytes) {
    // Every started group of 3 bytes takes 4 characters; the extra one holds the terminating zero
    // that EVP_EncodeBlock writes. 16 bytes need 24 + 1, and the returned length, 24, leaves the
    // zero out.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                       static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

bool IsBase64Digit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// EVP_DecodeBlock tolerates surrounding white space and reports padding as zero bytes, so the strict form is
// checked here and the padding taken off afterwards.
std::optional<Bytes> FromBase64(std::string_view text) {
    // Base64 comes in groups of 4 characters, and the decoder takes its length as int.
    if (text.size() % 4 != 0 || text.size() > static_cast<std::size_t>(INT_MAX)) {
        return std::nullopt;
    }
    std::size_t padding = 0;
    // Counts two "=" at most; a third one remains among the digits and is refused by the loop
    // below.
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') {
        ++padding;
    }
    for (std::size_t i = 0; i < text.size() - padding; ++i) {
        if (!IsBase64Digit(text[i])) {
            return std::nullopt;
        }
    }
    Bytes bytes(text.size() / 4 * 3);
    const int length = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                       static_cast<int>(text.size()));
    if (length < 0) {
        return std::nullopt;
    }
    // "QQ==" decodes to 3 bytes, of which 2 stand for padding, leaving the single byte "A".
    bytes.resize(static_cast<std::size_t>(length) - padding);
    return bytes;
}

// The array starts zeroed, which supplies the padding for a short key; characters past the
// sixteenth are ignored. Any key length is therefore accepted without a log line, unlike DES.
std::array<std::uint8_t, kAesKeySize> AesKey(std::string_view key) {
    std::array<std::uint8_t, kAesKeySize> bytes{};
    for (std::size_t i = 0; i < std::min(key.size(), kAesKeySize); ++i) {
        bytes[i] = static_cast<std::uint8_t>(key[i]);
    }
    return bytes;
}

// Logs only the expected and actual sizes, never the value, since it is also used on keys.
bool CheckSize(std::string_view value, std::size_t size, std::string_view operation, std::string_view what) {
    if (value.size() == size) {
        return true;
    }
    Logger::LogError("StringHelper {}: the {} must be {} bytes, got {}", operation, what, size, value.size());
    return false;
}

}  // namespace

std::string StringHelper::getMd5Hash(std::string_view input) {
    std::array<std::uint8_t, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(input.data(), input.size(), digest.data(), &length, EVP_md5(), nullptr) != 1) {
        Logger::LogError("StringHelper getMd5Hash failed: {}", OpenSslReason());
        return {};
    }
    // The buffer has room for the largest digest OpenSSL offers; only the 16 bytes MD5 filled are
    // written out.
    return ToHex(std::span(digest).first(length), false);
}

bool StringHelper::verifyMd5Hash(std::string_view input, std::string_view hash) {
    const std::string digest = getMd5Hash(input);
    // An empty digest means hashing failed. It must not count as a match, not even against an
    // empty `hash`.
    if (digest.empty() || digest.size() != hash.size()) {
        return false;
    }
    for (std::size_t i = 0; i < digest.size(); ++i) {
        // Only `hash` needs lower-casing, because getMd5Hash already returns lower-case digits.
        const char c = hash[i] >= 'A' && hash[i] <= 'Z' ? static_cast<char>(hash[i] - 'A' + 'a') : hash[i];
        if (c != digest[i]) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> StringHelper::DESEnCode(std::string_view pToEncrypt, std::string_view sKey) {
    // Must come before RunCipher, which reads 8 bytes from `sKey` without knowing its length.
    if (!CheckSize(sKey, kDesKeySize, "DESEnCode", "key")) {
        return std::nullopt;
    }
    const auto output =
        RunCipher(DesCbc(), true, AsBytes(sKey), AsBytes(sKey), AsBytes(pToEncrypt), "DESEnCode");
    if (!output) {
        return std::nullopt;
    }
    // A 5-byte text is padded to one 8-byte block and so gives 16 digits.
    return ToHex(*output, true);
}

std::optional<std::string> StringHelper::DESDeCode(std::string_view pToDecrypt, std::string_view sKey) {
    if (!CheckSize(sKey, kDesKeySize, "DESDeCode", "key")) {
        return std::nullopt;
    }
    // Decoded before the cipher runs, so malformed text gets its own message instead of a cipher
    // error.
    const auto input = FromHex(pToDecrypt);
    if (!input) {
        Logger::LogError("StringHelper DESDeCode: the text is not a sequence of hexadecimal pairs");
        return std::nullopt;
    }
    const auto output = RunCipher(DesCbc(), false, AsBytes(sKey), AsBytes(sKey), *input, "DESDeCode");
    if (!output) {
        return std::nullopt;
    }
    return AsText(*output);
}

std::optional<std::string> StringHelper::EncodeAES(std::string_view text, std::string_view key,
                                                   std::string_view iv) {
    // Only the vector is checked; AesKey brings a key of any length to 16 bytes.
    if (!CheckSize(iv, kAesIvSize, "EncodeAES", "initialisation vector")) {
        return std::nullopt;
    }
    const auto keyBytes = AesKey(key);
    const auto output = RunCipher(EVP_aes_128_cbc(), true, keyBytes, AsBytes(iv), AsBytes(text), "EncodeAES");
    if (!output) {
        return std::nullopt;
    }
    // A 10-byte text fills one 16-byte block and comes out as 24 characters.
    return ToBase64(*output);
}

std::optional<std::string> StringHelper::DecodeAES(std::string_view text, std::string_view key,
                                                   std::string_view iv) {
    if (!CheckSize(iv, kAesIvSize, "DecodeAES", "initialisation vector")) {
        return std::nullopt;
    }
    const auto input = FromBase64(text);
    if (!input) {
        Logger::LogError("StringHelper DecodeAES: the text is not Base64");
        return std::nullopt;
    }
    // The key must be cut or padded exactly as in EncodeAES, or the text could not be decrypted
    // again; sharing AesKey ensures that.
    const auto keyBytes = AesKey(key);
    const auto output = RunCipher(EVP_aes_128_cbc(), false, keyBytes, AsBytes(iv), *input, "DecodeAES");
    if (!output) {
        return std::nullopt;
    }
    return AsText(*output);
}

}  // namespace game
