#include "tests/config/ConfigTestSupport.h"

#include "tests/platform/net/LoopbackServer.h"

namespace {
// Every way the makers' server can fail the start-up, each answered for both documents.
class FetchFaults : public StartupTest {
  protected:
    void SetUp() override {
        StartupTest::SetUp();
        game = ConfigDoc("veldrano").Set("update", "appver", "7.7").Text();
        main = ConfigDoc("main").Text();
        auto& r = server.routes();
        const auto body = [this](const httplib::Request& req) {
            return req.path.ends_with("main.xml") ? main : game;
        };
        r.Get("/ok/(.*)", [body](const httplib::Request& q, httplib::Response& a) {
            a.set_content(body(q), "application/xml");
        });
        r.Get("/404/(.*)", [](const httplib::Request&, httplib::Response& a) { a.status = 404; });
        r.Get("/500/(.*)", [](const httplib::Request&, httplib::Response& a) { a.status = 500; });
        r.Get("/slow/(.*)", [this](const httplib::Request&, httplib::Response& a) {
            // One byte a second, for as long as the client listens.
            a.set_chunked_content_provider("application/xml", [this](size_t, httplib::DataSink& sink) {
                if (!sink.write("<", 1) || !server.Pause(1.0)) return false;
                return true;
            });
        });
        r.Get("/truncated/(.*)", [body](const httplib::Request& q, httplib::Response& a) {
            const std::string whole = body(q);
            a.set_content_provider(whole.size(), "application/xml",
                                   [whole](size_t offset, size_t, httplib::DataSink& sink) {
                                       if (offset > 0) return false; // the connection drops
                                       sink.write(whole.data(), whole.size() / 3);
                                       return true;
                                   });
        });
        r.Get("/malformed/(.*)", [](const httplib::Request&, httplib::Response& a) {
            a.set_content("<myadscontroler><update appver=\"7.7\"", "application/xml");
        });
        r.Get("/huge/(.*)", [](const httplib::Request&, httplib::Response& a) {
            a.set_content(std::string(3 * 1024 * 1024, ' '), "application/xml");
        });
        r.Get("/hugechunked/(.*)", [](const httplib::Request&, httplib::Response& a) {
            a.set_chunked_content_provider(
                "application/xml", [sent = size_t(0)](size_t, httplib::DataSink& sink) mutable {
                    static const std::string block(64 * 1024, ' ');
                    if (sent > 8u * 1024 * 1024 || !sink.write(block.data(), block.size())) return false;
                    sent += block.size();
                    return true;
                });
        });
        r.Get("/tofile/(.*)",
              [](const httplib::Request&, httplib::Response& a) { a.set_redirect("file:///etc/hostname"); });
        r.Get("/loop/(.*)", [](const httplib::Request& q, httplib::Response& a) { a.set_redirect(q.path); });
        r.Get("/moved/(.*)", [](const httplib::Request& q, httplib::Response& a) {
            a.set_redirect("/ok/" + q.matches[1].str());
        });
        ASSERT_TRUE(server.Start());
        // Short limits keep the test quick; the real ones are a few seconds.
        RemoteConfig::documentLimits = {400, 1200, 512 * 1024, 3};
    }
    std::string Base(const std::string& route) const {
        return "http://127.0.0.1:" + std::to_string(server.port()) + "/" + route + "/";
    }

    std::string game, main;
    LoopbackServer<> server;
};

// Fetches are started on the first frame and reported before the next one, whatever the
// server's speed: the per-game document on frame 2, the main one on frame 3, the menu 0.25 s on.
constexpr int64_t kMenuFrame = 3 + 15;

TEST_F(FetchFaults, EveryFailedFetchFallsBackToTheBuiltInCopyAndReachesTheMenuOnTheSameFrame) {
    SilentListener silent;
    struct Case {
        std::string base;
        std::string why; // in the log line and the dump's note
    };
    const std::vector<Case> cases = {
        {"http://127.0.0.1:" + std::to_string(RefusingPort()) + "/", "ouldn't connect"},
        {"http://127.0.0.1:" + std::to_string(silent.port()) + "/", "timed out"},
        {Base("slow"), "timed out"},
        {Base("404"), "HTTP 404"},
        {Base("500"), "HTTP 500"},
        {Base("truncated"), "transfer closed"},
        {Base("malformed"), "not well-formed XML"},
        {Base("huge"), "body larger than"},
        {Base("hugechunked"), "body larger than"},
        {Base("tofile"), "redirect to file refused"},
        {Base("loop"), "more than 3 redirects"},
        {"ftp://127.0.0.1/", "only http and https"},
    };
    for (const Case& c : cases) {
        ResetProcessState();
        Prefs::OpenInMemory();
        RemoteConfig::documentLimits = {400, 1200, 512 * 1024, 3};
        log.Clear();
        AppConfig::Get().configUrl = c.base;
        EXPECT_EQ(RunStartup(), kMenuFrame) << c.base;
        for (const ConfigDocumentStatus* d : {&RemoteConfig::gameDocument, &RemoteConfig::mainDocument}) {
            EXPECT_EQ(d->source, ConfigSource::Builtin) << c.base;
            EXPECT_TRUE(d->complete) << c.base;
            EXPECT_NE(d->fetchNote.find(c.why), std::string::npos) << c.base << ": " << d->fetchNote;
        }
        EXPECT_EQ(RemoteConfig::liveVersion, "0.1.0") << c.base; // the built-in copy's
        bool said = false;
        for (const auto& line : log.lines())
            said |= line.level == "warning" && line.text.find(c.why) != std::string::npos &&
                    line.text.find("reading the built-in copy") != std::string::npos;
        EXPECT_TRUE(said) << c.base;
    }
}

TEST_F(FetchFaults, AServerThatAnswersIsReadAndARedirectOnTheSameSchemeIsFollowed) {
    for (const char* route : {"ok", "moved"}) {
        ResetProcessState();
        Prefs::OpenInMemory();
        AppConfig::Get().configUrl = Base(route);
        EXPECT_EQ(RunStartup(), kMenuFrame) << route;
        EXPECT_EQ(RemoteConfig::gameDocument.source, ConfigSource::Remote) << route;
        EXPECT_EQ(RemoteConfig::mainDocument.source, ConfigSource::Remote) << route;
        EXPECT_EQ(RemoteConfig::liveVersion, "7.7") << route;
        // Relative pictures start from the address the document was asked for.
        EXPECT_EQ(record.menuAdPictures.front(), Base(route) + "pictures/orbit-hop-port.png");
    }
}

TEST_F(FetchFaults, OfflineNeverAsksTheServer) {
    int asked = 0;
    server.routes().Get("/count/(.*)", [&asked](const httplib::Request&, httplib::Response& a) {
        ++asked;
        a.status = 404;
    });
    Application::SetOfflineOverride(true);
    AppConfig::Get().configUrl = Base("count");
    EXPECT_EQ(RunStartup(), FrameOf(1.0 / 60.0 + 0.25));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(RemoteConfig::mainDocument.fetchNote, "offline");
}
} // namespace
