#include "Libs/Processes/Cloud/src/S3Endpoint.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace {

ObjectStoreConfig Config(const std::string& endpointOverride = "", const std::string& bucket = "crashes") {
    ObjectStoreConfig config;
    config.endpointOverride = endpointOverride;
    config.bucket = bucket;
    config.accessKey = "AKIAIOSFODNN7EXAMPLE";
    return config;
}

// "https host header /path/" on one line, or the refusal.
std::string Describe(const ObjectStoreConfig& config) {
    S3Endpoint endpoint;
    const ResultCode result = ResolveS3Endpoint(config, endpoint);
    if (!result) {
        return result.Text();
    }
    return (endpoint.secure ? "https " : "http ") + endpoint.host + " " + std::to_string(endpoint.port) +
           " " + endpoint.HostHeader() + " " + endpoint.bucketPath;
}

constexpr char BadOverride[] = "Endpoint override is not a scheme, a host and a port";

} // namespace

TEST(S3Endpoint, AmazonsEndpointIsTheRegionsOwn) {
    ObjectStoreConfig config = Config();
    EXPECT_EQ("https crashes.s3.us-east-1.amazonaws.com 443 crashes.s3.us-east-1.amazonaws.com /",
              Describe(config));
    config.region = "cn-north-1";
    config.useVirtualAddressing = false;
    EXPECT_EQ("https s3.cn-north-1.amazonaws.com.cn 443 s3.cn-north-1.amazonaws.com.cn /crashes/",
              Describe(config));
}

TEST(S3Endpoint, OverridesAreASchemeAHostAndAPort) {
    static constexpr struct {
        const char* text;
        const char* expected;
    } rows[] = {
        {"http://store.local", "http crashes.store.local 80 crashes.store.local /"},
        {"HTTPS://Store.Local/", "https crashes.store.local 443 crashes.store.local /"},
        {"http://store.local:8080/", "http crashes.store.local 8080 crashes.store.local:8080 /"},
        {"https://localhost:80", "https crashes.localhost 80 crashes.localhost:80 /"},
        {"http://localhost:443", "http crashes.localhost 443 crashes.localhost:443 /"},
        {"http://127.0.0.1:65535", "http 127.0.0.1 65535 127.0.0.1:65535 /crashes/"},
        {"https://127.0.0.1", "https 127.0.0.1 443 127.0.0.1 /crashes/"},
        {"http://[::1]:8080", "http [::1] 8080 [::1]:8080 /crashes/"},
        {"https://[2001:DB8::7]", "https [2001:db8::7] 443 [2001:db8::7] /crashes/"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.expected, Describe(Config(row.text))) << row.text;
    }
}

TEST(S3Endpoint, OtherOverridesAreRefused) {
    const std::string rows[] = {
        "store.local",
        "store.local:8080",
        "//store.local",
        "ftp://store.local",
        "http:/store.local",
        "http://",
        "http:///",
        "http://:8080",
        "http://store:",
        "http://store:0",
        "http://store:65536",
        "http://store:99999999999",
        "http://store:+80",
        "http://store:80:80",
        "http://store: 80",
        "http://store:8o",
        "http://user@store",
        "http://user:pw@store",
        "http://store/path",
        "http://store//",
        "http://store?x",
        "http://store#x",
        "http://store\\x",
        "http://st ore",
        "http://.store",
        "http://store.",
        "http://a..b",
        "http://st\xc3\xb6re",
        "http://store\r\nx: y",
        "http://store\0"s,
        " http://store",
        "http://store ",
        "http://[::1",
        "http://::1",
        "http://[]:80",
        "http://[::1]80",
        "http://[::1%25eth0]",
        "http://[::g]",
        "http://[127.0.0.1]",
        "http://x[::1]",
        "http://%73tore",
        "http://" + std::string(64, 'a'),
        "http://" + std::string(300, 'a'),
    };
    for (const std::string& row : rows) {
        EXPECT_EQ(BadOverride, Describe(Config(row))) << row;
    }
}

TEST(S3Endpoint, OnlyALowerCaseLabelGoesBeforeTheHost) {
    for (const char* bucket : {"a", "my-crashes-2"}) {
        S3Endpoint endpoint;
        EXPECT_TRUE(ResolveS3Endpoint(Config("http://store", bucket), endpoint));
        EXPECT_EQ(std::string(bucket).append(".store"), endpoint.host);
        EXPECT_EQ("/", endpoint.bucketPath);
    }
    for (const char* bucket : {"my.crashes", "Crashes", "a_b", "-a", "a-"}) {
        S3Endpoint endpoint;
        EXPECT_TRUE(ResolveS3Endpoint(Config("http://store", bucket), endpoint));
        EXPECT_EQ("store", endpoint.host);
        EXPECT_EQ(std::string("/").append(bucket).append("/"), endpoint.bucketPath);
    }
}

TEST(S3Endpoint, WhatCouldEndALineOrAPathIsRefused) {
    const std::string hostile[] = {
        "", "a\r\nb", "a\nb", "a\0b"s, "a b", "a/b", "\xc3\xa4", "a\x7f", std::string(256, 'a')};
    for (const std::string& text : hostile) {
        SCOPED_TRACE(text);
        EXPECT_EQ("Bucket name is not valid", Describe(Config("", text)));
        ObjectStoreConfig region = Config();
        region.region = text;
        EXPECT_EQ("Region is not valid", Describe(region));
        ObjectStoreConfig key = Config();
        key.accessKey = text;
        EXPECT_EQ("Access key is not valid", Describe(key));
    }
    for (const char* bucket : {".", "..", "a?b", "a#b", "a%2f", "a\\b", "a:b", "a@b"}) {
        EXPECT_EQ("Bucket name is not valid", Describe(Config("", bucket)));
    }
    ObjectStoreConfig region = Config();
    region.region = "us-east-1.evil.example";
    EXPECT_EQ("Region is not valid", Describe(region));
}
