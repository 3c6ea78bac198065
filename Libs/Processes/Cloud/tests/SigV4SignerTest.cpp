#include "Libs/Processes/Cloud/src/SigV4Signer.h"

#include <gtest/gtest.h>

#include "Libs/Processes/Cloud/src/Sha256.h"

namespace {

constexpr char EmptyHash[] = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
constexpr char SecretKey[] = "wJalrXUtnFEMI/K7MDENG/bPxRfiCYEXAMPLEKEY";

struct Vector {
    const char* name;
    SigV4::Request request;
    std::string requestHash; // of the canonical request
    std::string signedNames;
    std::string signature;
};

void ExpectSignature(const Vector& vector, const SigV4::Credentials& credentials, const SigV4::Scope& scope) {
    SCOPED_TRACE(vector.name);
    const std::string canonical = SigV4::CanonicalRequest(vector.request);
    EXPECT_EQ(vector.requestHash, Sha256::ToHex(*Sha256::HashOf(canonical))) << canonical;
    EXPECT_EQ("AWS4-HMAC-SHA256 Credential=" + credentials.accessKey + "/" + scope.timestamp.substr(0, 8) +
                  "/us-east-1/" + scope.service + "/aws4_request, SignedHeaders=" + vector.signedNames +
                  ", Signature=" + vector.signature,
              SigV4::Authorization(vector.request, credentials, scope));
}

} // namespace

// The worked examples of Amazon's S3 documentation.
TEST(SigV4Signer, MatchesTheStoresDocumentedExamples) {
    const HttpHeader host = {"Host", "examplebucket.s3.amazonaws.com"};
    const HttpHeader date = {"x-amz-date", "20130524T000000Z"};
    const HttpHeader noBody = {"x-amz-content-sha256", EmptyHash};
    const std::string putHash = "44ce7dd67c959e0d3524ffac1771dfbba87d2b6b4b4e99e42034a8b803f8b072";
    const Vector vectors[] = {
        {"put object",
         {"PUT",
          SigV4::EncodePath("/test$file.text"),
          "",
          {host,
           {"Date", "Fri, 24 May 2013 00:00:00 GMT"},
           date,
           {"x-amz-storage-class", "REDUCED_REDUNDANCY"},
           {"x-amz-content-sha256", putHash}},
          putHash},
         "9e0e90d9c76de8fa5b200d8c849cd5b8dc7a3be3951ddb7f6a76b4158342019d",
         "date;host;x-amz-content-sha256;x-amz-date;x-amz-storage-class",
         "98ad721746da40c64f1a55b78f14c238d841ea1380cd77a1b5971af0ece108bd"},
        {"list objects",
         {"GET", "/", "max-keys=2&prefix=J", {host, date, noBody}, EmptyHash},
         "df57d21db20da04d7fa30298dd4488ba3a2b47ca3a489c74750e0f1e7df1b9b7",
         "host;x-amz-content-sha256;x-amz-date",
         "34b48302e7b5fa45bde8084f4b7868a86f0a534bc59db6670ed5711ef69dc6f7"},
    };
    for (const Vector& vector : vectors) {
        ExpectSignature(vector, {"AKIAIOSFODNN7EXAMPLE", SecretKey}, {"20130524T000000Z", "us-east-1"});
    }
    EXPECT_EQ(putHash, Sha256::ToHex(*Sha256::HashOf("Welcome to Amazon S3.")));
}

// Cases of the public Signature Version 4 test suite, by their names there.
TEST(SigV4Signer, MatchesThePublicTestSuite) {
    const HttpHeader host = {"Host", "example.amazonaws.com"};
    const HttpHeader date = {"X-Amz-Date", "20150830T123600Z"};
    const Vector vectors[] = {
        {"get-unreserved",
         {"GET",
          SigV4::EncodePath("/-._~0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"),
          "",
          {host, date},
          EmptyHash},
         "6a968768eefaa713e2a6b16b589a8ea192661f098f37349f4e2c0082757446f9",
         "host;x-amz-date",
         "07ef7494c76fa4850883e2b006601f940f8a34d404d0cfa977f52a65bbf5f24f"},
        {"get-utf8",
         {"GET", SigV4::EncodePath("/\xe1\x88\xb4"), "", {host, date}, EmptyHash},
         "2a0a97d02205e45ce2e994789806b19270cfbbb0921b278ccf58f5249ac42102",
         "host;x-amz-date",
         "8318018e0b0f223aa2bbf98705b62bb787dc9c0e678f255a891fd03141be5d85"},
        {"get-header-value-trim",
         {"GET",
          "/",
          "",
          {host, {"My-Header1", " value1"}, {"My-Header2", " \"a   b   c\""}, date},
          EmptyHash},
         "a726db9b0df21c14f559d0a978e563112acb1b9e05476f0a6a1c7d68f28605c7",
         "host;my-header1;my-header2;x-amz-date",
         "acc3ed3afb60bb290fc8d2dd0098b9911fcaa05412b367055dee359757a9c736"},
    };
    for (const Vector& vector : vectors) {
        ExpectSignature(vector, {"AKIDEXAMPLE", "wJalrXUtnFEMI/K7MDENG+bPxRfiCYEXAMPLEKEY"},
                        {"20150830T123600Z", "us-east-1", "service"});
    }
}

TEST(SigV4Signer, PathsAreEncodedOnceAndKeepTheirSlashes) {
    EXPECT_EQ("/a%20b/%C3%BC/..//%2B%25%3F%23%3D%26%2A%00",
              SigV4::EncodePath({"/a b/\xc3\xbc/..//+%?#=&*\0", 20}));
}

TEST(SigV4Signer, HashesFollowThePublishedExamples) {
    EXPECT_EQ("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",
              Sha256::ToHex(*Sha256::HashOf("abc")));
    const std::string key = "Jefe";
    const std::span keyBytes(reinterpret_cast<const uint8_t*>(key.data()), key.size());
    EXPECT_EQ("5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843",
              Sha256::ToHex(*Sha256::KeyedHashOf(keyBytes, "what do ya want for nothing?")));
}
