/*
 * Builds a self-signed certificate and its P-256 key in memory with OpenSSL, then writes both as
 * PEM files into a fresh temporary folder. The constructor fills in the fields and extensions
 * first, signs next and writes last. Require turns a failed step into an exception. The destructor
 * frees the OpenSSL objects and removes the folder.
 */
#include "tests/support/TestCertificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace TestSupport {

namespace {

void Require(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
}

// The certificate is passed as both issuer and subject because it signs itself. The key must
// already be set, since the "hash" value is computed from the public key. X509_add_ext stores a
// copy, so the extension is freed here.
void AddExtension(X509* certificate, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    Require(extension != nullptr, "extension");
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

template <class Writer>
void WritePem(const std::string& path, Writer writer) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    Require(file != nullptr, "open PEM file");
    bool ok = writer(file) == 1;
    // The file is closed even when the writer failed, and a failing close counts as an error
    // because buffered data may be lost there.
    ok = std::fclose(file) == 0 && ok;
    Require(ok, "write PEM file");
}

} // namespace

TestCertificate::TestCertificate() {
    key_ = EVP_EC_gen("P-256");
    Require(key_ != nullptr, "key");
    certificate_ = X509_new();
    Require(certificate_ != nullptr, "certificate");

    // Version numbers count from zero, so 2 means X.509 v3, which extensions need.
    X509_set_version(certificate_, 2);
    unsigned char serial[8];
    Require(RAND_bytes(serial, sizeof serial) == 1, "serial");
    // Clears the top bit: 0xFF becomes 0x7F, for example, so the number fits in eight bytes as a
    // positive ASN.1 integer.
    serial[0] &= 0x7F;
    BIGNUM* serialNumber = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(serialNumber, X509_get_serialNumber(certificate_));
    BN_free(serialNumber);
    // Valid from an hour ago until seven days from now.
    X509_gmtime_adj(X509_getm_notBefore(certificate_), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate_), 7L * 24 * 3600);
    X509_set_pubkey(certificate_, key_);
    X509_NAME* name = X509_get_subject_name(certificate_);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                               -1, 0);
    X509_set_issuer_name(certificate_, name);
    AddExtension(certificate_, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(certificate_, NID_key_usage, "critical,digitalSignature,keyCertSign");
    AddExtension(certificate_, NID_ext_key_usage, "serverAuth");
    AddExtension(certificate_, NID_subject_key_identifier, "hash");
    AddExtension(certificate_, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    // The signature covers everything set above, so later changes to those fields would invalidate
    // it.
    Require(X509_sign(certificate_, key_, EVP_sha256()) > 0, "sign");

    std::string pattern = (std::filesystem::temp_directory_path() / "jewel-cert-XXXXXX").string();
    Require(::mkdtemp(pattern.data()) != nullptr, "temporary folder");
    folder_ = pattern;
    certificateFile_ = (folder_ / "certificate.pem").string();
    keyFile_ = (folder_ / "key.pem").string();
    WritePem(certificateFile_, [this](std::FILE* f) { return PEM_write_X509(f, certificate_); });
    WritePem(keyFile_, [this](std::FILE* f) {
        return PEM_write_PrivateKey(f, key_, nullptr, nullptr, 0, nullptr, nullptr);
    });
}

TestCertificate::~TestCertificate() {
    X509_free(certificate_);
    EVP_PKEY_free(key_);
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

} // namespace TestSupport
