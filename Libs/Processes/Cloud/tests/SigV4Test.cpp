#include "Libs/Processes/Cloud/src/SigV4.h"

#include <gtest/gtest.h>

namespace {

constexpr char EmptyHash[] = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
constexpr char PutHash[] = "44ce7dd67c959e0d3524ffac1771dfbba87d2b6b4b4e99e42034a8b803f8b072";

} // namespace

TEST(SigV4, PathsAreEncodedOnceAndKeepTheirSlashes) {
    EXPECT_EQ(SigV4::EncodePath({"/a b/\xc3\xbc/..//+%?#=&*\0", 20}),
              "/a%20b/%C3%BC/..//%2B%25%3F%23%3D%26%2A%00");
}

// Two worked examples of Amazon's S3 documentation, then get-utf8 and get-header-value-trim of the test
// suite.
TEST(SigV4, MatchesPublishedSignatures) {
    const HttpHeader s3Host = {"Host", "examplebucket.s3.amazonaws.com"};
    const HttpHeader s3Date = {"x-amz-date", "20130524T000000Z"};
    const SigV4::Request put = {"PUT",
                                "/test%24file.text",
                                "",
                                {s3Host,
                                 {"Date", "Fri, 24 May 2013 00:00:00 GMT"},
                                 s3Date,
                                 {"x-amz-storage-class", "REDUCED_REDUNDANCY"},
                                 {"x-amz-content-sha256", PutHash}},
                                PutHash};
    const SigV4::Request list = {
        "GET", "/", "max-keys=2&prefix=J", {s3Host, s3Date, {"x-amz-content-sha256", EmptyHash}}, EmptyHash};
    const HttpHeader host = {"Host", "example.amazonaws.com"};
    const HttpHeader date = {"X-Amz-Date", "20150830T123600Z"};
    const SigV4::Request utf8 = {"GET", SigV4::EncodePath("/\xe1\x88\xb4"), "", {host, date}, EmptyHash};
    const SigV4::Request trim = {
        "GET", "/", "", {host, {"My-Header1", " value1"}, {"My-Header2", " \"a   b   c\""}, date}, EmptyHash};
    const SigV4::Credentials s3Key = {"AKIAIOSFODNN7EXAMPLE", "wJalrXUtnFEMI/K7MDENG/bPxRfiCYEXAMPLEKEY"};
    const SigV4::Credentials suiteKey = {"AKIDEXAMPLE", "wJalrXUtnFEMI/K7MDENG+bPxRfiCYEXAMPLEKEY"};
    const SigV4::Scope s3 = {s3Date.value, "us-east-1"};
    const SigV4::Scope suite = {date.value, "us-east-1", "service"};
    const struct {
        const SigV4::Request& request;
        const SigV4::Credentials& credentials;
        const SigV4::Scope& scope;
        const char* ending;
    } rows[] = {
        {put, s3Key, s3,
         "=date;host;x-amz-content-sha256;x-amz-date;x-amz-storage-class, "
         "Signature=98ad721746da40c64f1a55b78f14c238d841ea1380cd77a1b5971af0ece108bd"},
        {list, s3Key, s3,
         "=host;x-amz-content-sha256;x-amz-date, "
         "Signature=34b48302e7b5fa45bde8084f4b7868a86f0a534bc59db6670ed5711ef69dc6f7"},
        {utf8, suiteKey, suite,
         "/20150830/us-east-1/service/aws4_request, SignedHeaders=host;x-amz-date, "
         "Signature=8318018e0b0f223aa2bbf98705b62bb787dc9c0e678f255a891fd03141be5d85"},
        {trim, suiteKey, suite,
         "=host;my-header1;my-header2;x-amz-date, "
         "Signature=acc3ed3afb60bb290fc8d2dd0098b9911fcaa05412b367055dee359757a9c736"},
    };
    for (const auto& row : rows) {
        const auto authorization = SigV4::Authorization(row.request, row.credentials, row.scope);
        EXPECT_TRUE(authorization && authorization->ends_with(row.ending)) << *authorization;
    }
}
