#pragma once

#include <openssl/types.h>

#include <filesystem>
#include <string>

namespace TestSupport {

// A throw-away self-signed certificate for 127.0.0.1 and localhost (EC P-256), with its key, written as PEM
// files into a fresh temporary folder that goes away with the object. Give CertificateFile() to the client as
// the CA file to trust.
class TestCertificate {
public:
    TestCertificate();
    ~TestCertificate();
    TestCertificate(const TestCertificate&) = delete;
    TestCertificate& operator=(const TestCertificate&) = delete;

    X509* Certificate() const { return certificate_; }
    EVP_PKEY* Key() const { return key_; }
    const std::string& CertificateFile() const { return certificateFile_; }
    const std::string& KeyFile() const { return keyFile_; }

private:
    X509* certificate_ = nullptr;
    EVP_PKEY* key_ = nullptr;
    std::filesystem::path folder_;
    std::string certificateFile_;
    std::string keyFile_;
};

} // namespace TestSupport
