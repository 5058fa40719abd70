#include <gtest/gtest.h>

#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/ProcessReset.h"
#include "platform/net/WebAccess.h"
#include "tests/platform/app/TempDir.h"
#include "tests/platform/log/LogCapture.h"
#include "tests/platform/net/LoopbackServer.h"
#include "tests/platform/net/SelfSignedCertificate.h"

namespace {
// Turns the asynchronous Get into a plain call. An address that is refused takes the same way: it
// too ends as done, with the reason in the result's error.
WebResult Fetch(const std::string& url, WebLimits limits = WebLimits::Document()) {
    const auto request = WebAccess::Get(url, limits);
    WebAccess::WaitForPending();
    MainThreadQueue::Drain();
    EXPECT_TRUE(request->done()) << url;
    return request->result();
}

class WebAccessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetProcessState();
        // Routes are added before Start, because the server's own thread reads them once it
        // listens. A path without a route answers 404.
        auto& r = http.routes();
        r.Get("/doc.xml",
              [](const httplib::Request&, httplib::Response& a) { a.set_content("<x/>", "text/xml"); });
        r.Get("/pic.png", [](const httplib::Request&, httplib::Response& a) {
            a.set_content(std::string(5000, 'p'), "image/png");
        });
        r.Get("/big.png", [](const httplib::Request&, httplib::Response& a) {
            a.set_content(std::string(100000, 'p'), "image/png");
        });
        ASSERT_TRUE(http.Start());
    }
    void TearDown() override {
        // Trust given in one test must not carry over to the next.
        WebAccess::SetCertificateAuthorities({});
        ResetProcessState();
    }
    std::string Http(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(http.port()) + path;
    }

    // Members are destroyed from the bottom up, so the capture outlives the server, whose
    // destructor joins its thread.
    LogCapture log;
    LoopbackServer<> http;
    TempDir tmp;
};

TEST_F(WebAccessTest, OnlyHttpAndHttpsAddressesWithAHostAreAsked) {
    for (const char* good : {"http://127.0.0.1/x", "https://example.invalid/a?b=c"})
        EXPECT_TRUE(WebAccess::IsAllowedUrl(good)) << good;
    // In turn: wrong scheme, wrong scheme, no host, an empty host before the path, no colon, a
    // script, a space in the host, and another wrong scheme.
    for (const char* bad : {"file:///etc/passwd", "ftp://h/x", "http://", "https:///x", "HTTP//x",
                            "javascript:x", "http://a b/", "gopher://h"})
        EXPECT_FALSE(WebAccess::IsAllowedUrl(bad)) << bad;
    const WebResult r = Fetch("file:///etc/hostname");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("only http and https"), std::string::npos);
}

TEST_F(WebAccessTest, DownloadsLandWholeOrNotAtAllAndOnlyUnderPlainNames) {
    std::vector<WebResult> done;
    const auto record = [&done](const WebResult& r) { done.push_back(r); };
    WebAccess::Download(Http("/pic.png"), tmp.path(), "pic.png", WebLimits::Picture(), record);
    WebLimits small = WebLimits::Picture();
    small.maxBytes = 10000;
    WebAccess::Download(Http("/big.png"), tmp.path(), "big.png", small, record);
    WebAccess::Download(Http("/missing.png"), tmp.path(), "missing.png", small, record);
    for (const char* name : {"../evil.png", ".hidden", "a/b.png", "", "ü.png"})
        WebAccess::Download(Http("/pic.png"), tmp.path(), name, small, record);
    EXPECT_EQ(WebAccess::Pending(), 3);
    WebAccess::WaitForPending();
    EXPECT_TRUE(done.empty()); // reported on the main thread only
    MainThreadQueue::Drain();
    ASSERT_EQ(done.size(), 8u);
    EXPECT_EQ(WebAccess::Pending(), 0);
    EXPECT_EQ(std::filesystem::file_size(tmp / "pic.png"), 5000u);
    EXPECT_FALSE(std::filesystem::exists(tmp / "big.png"));
    for (const auto& entry : std::filesystem::directory_iterator(tmp.path()))
        EXPECT_NE(entry.path().filename().string().rfind("big.png", 0), 0u) << entry.path(); // nothing left
    EXPECT_FALSE(std::filesystem::exists(tmp / "missing.png"));
    size_t refused = 0;
    for (const WebResult& r : done)
        refused += r.error == "not a plain file name";
    EXPECT_EQ(refused, 5u);
    EXPECT_FALSE(std::filesystem::exists(tmp.path().parent_path() / "evil.png"));
}

TEST_F(WebAccessTest, LinksPlantedAtADownloadsNamesAreNeverWrittenThrough) {
    const std::filesystem::path victim = tmp / "victim.txt", folder = tmp / "cache";
    std::filesystem::create_directories(folder);
    std::ofstream(victim) << "precious";
    // The temporary name of old, and the final name itself.
    std::filesystem::create_symlink(victim, folder / "pic.png.part");
    std::filesystem::create_symlink(victim, folder / "pic.png.download.part");
    std::filesystem::create_symlink(victim, folder / "pic.png");
    std::vector<WebResult> done;
    WebAccess::Download(Http("/pic.png"), folder, "pic.png", WebLimits::Picture(),
                        [&done](const WebResult& r) { done.push_back(r); });
    WebAccess::WaitForPending();
    MainThreadQueue::Drain();
    ASSERT_EQ(done.size(), 1u);
    EXPECT_TRUE(done[0].ok) << done[0].error;
    EXPECT_EQ(ReadFile(victim), "precious");
    EXPECT_FALSE(std::filesystem::is_symlink(folder / "pic.png"));
    EXPECT_EQ(std::filesystem::file_size(folder / "pic.png"), 5000u);
}

TEST_F(WebAccessTest, HttpsIsCheckedAndNeverLeadsToHttp) {
    ASSERT_TRUE(MakeCertificate(tmp / "cert.pem", tmp / "key.pem"));
    LoopbackServer<httplib::SSLServer> https((tmp / "cert.pem").c_str(), (tmp / "key.pem").c_str());
    // Built here and captured by value, since the handler runs on the server's thread.
    const std::string plain = Http("/doc.xml");
    https.routes().Get("/doc.xml", [](const httplib::Request&, httplib::Response& a) {
        a.set_content("<secure/>", "text/xml");
    });
    https.routes().Get("/down.xml",
                       [plain](const httplib::Request&, httplib::Response& a) { a.set_redirect(plain); });
    https.routes().Get("/here.xml",
                       [](const httplib::Request&, httplib::Response& a) { a.set_redirect("/doc.xml"); });
    ASSERT_TRUE(https.Start());
    const std::string base = "https://127.0.0.1:" + std::to_string(https.port());

    // Not signed by an authority the system trusts: refused.
    WebResult r = Fetch(base + "/doc.xml");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("certificate"), std::string::npos) << r.error;

    // A self-signed certificate is its own authority, so naming the server's file is enough for
    // the request refused above to succeed.
    WebAccess::SetCertificateAuthorities(tmp / "cert.pem");
    r = Fetch(base + "/doc.xml");
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.body, "<secure/>");
    r = Fetch(base + "/here.xml");
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.body, "<secure/>");
    // From https to http: refused, not followed.
    r = Fetch(base + "/down.xml");
    // The target exists and would answer "<x/>", so following the redirect would show up as a
    // success with a body.
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "redirect to http refused");
    EXPECT_TRUE(r.body.empty());
}

// Shutdown comes before any wait or drain. The request the test still holds never becomes done,
// even when the queue is drained afterwards, and nothing is left pending.
TEST_F(WebAccessTest, ShutdownDropsResultsNobodyWaitsFor) {
    const auto request = WebAccess::Get(Http("/doc.xml"), WebLimits::Document());
    WebAccess::Shutdown();
    MainThreadQueue::Drain();
    EXPECT_FALSE(request->done());
    EXPECT_EQ(WebAccess::Pending(), 0);
}
} // namespace
