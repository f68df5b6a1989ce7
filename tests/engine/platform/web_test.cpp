/*
 * Tests how file URLs are turned into paths, then two kinds of web: a fixed one that answers as
 * told, and one on libcurl. A text request is a shared object that starts out pending and ends
 * with either a text or a failure message, so the tests poll done() before reading it. Network
 * cases talk to small servers on the loop-back address. Some also check when libcurl enters the
 * process and how much is logged.
 */
#include "engine/platform/web.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/core/log.hpp"
#include "engine/platform/curl_web_lazy.hpp"
#include "engine/platform/file_url.hpp"

namespace fs = std::filesystem;

namespace {

// Linux lists the files mapped into a process in /proc/self/maps, so a loaded shared library shows
// up there by its path.
bool curlLoaded() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("libcurl") != std::string::npos) return true;
    return false;
}

// Counts matching lines, not occurrences: each comparison adds 0 or 1.
int logLinesWith(const std::string& part) {
    int n = 0;
    for (const std::string& l : eng::Log::lines()) n += l.find(part) != std::string::npos;
    return n;
}

// The scheme may be in either case and the host must be empty or localhost. Cut-off or non-hex
// escapes are refused, and so is %00, which would end the path early in C file calls.
TEST(FileUrl, LocalPathsOnly) {
    EXPECT_EQ(eng::localPathOfFileUrl("file:///a/b.xml"), "/a/b.xml");
    EXPECT_EQ(eng::localPathOfFileUrl("FILE:///a/b%20c.xml"), "/a/b c.xml");
    EXPECT_EQ(eng::localPathOfFileUrl("file://localhost/x"), "/x");
    EXPECT_EQ(eng::localPathOfFileUrl("file://server/x"), std::nullopt);
    EXPECT_EQ(eng::localPathOfFileUrl("file:///a%2"), std::nullopt);
    EXPECT_EQ(eng::localPathOfFileUrl("file:///a%zz"), std::nullopt);
    EXPECT_EQ(eng::localPathOfFileUrl("file:///a%00b"), std::nullopt);
    EXPECT_EQ(eng::localPathOfFileUrl("http://example.com/x"), std::nullopt);
    EXPECT_EQ(eng::localPathOfFileUrl("/plain/path"), std::nullopt);
}

TEST(FixedWeb, AnswersAsToldAndCompletesRequestsAtOnce) {
    // The spaces in the name make the URL need %20, and the process id keeps parallel runs off
    // each other's file.
    const fs::path file = fs::temp_directory_path() / ("atelier web " + std::to_string(::getpid()) + ".xml");
    std::ofstream(file) << "<Root/>";
    auto online = eng::makeFixedWeb(true);
    auto offline = eng::makeFixedWeb(false);
    EXPECT_TRUE(online->canReach("http://example.com"));
    EXPECT_FALSE(offline->canReach("http://example.com"));
    std::string encoded = "file://";
    for (char c : file.string()) encoded += c == ' ' ? std::string("%20") : std::string(1, c);
    const struct {
        std::string url;
        std::optional<std::string> text;
        std::string failure;
    } cases[] = {
        {encoded, "<Root/>", ""},
        {"http://example.com/x.xml", std::nullopt, "cannot read http://example.com/x.xml (not a local file URL)"},
        {"file:///surely/not/here.xml", std::nullopt, "cannot read file:///surely/not/here.xml"},
    };
    for (const auto& c : cases) {
        // Even the online web fetches nothing: the http address fails, and only a local file gives
        // a text.
        const auto request = online->requestText(c.url);
        ASSERT_TRUE(request->done()) << c.url;
        EXPECT_EQ(request->text(), c.text) << c.url;
        EXPECT_EQ(request->failure(), c.failure) << c.url;
    }
    fs::remove(file);
}

// Polls a request the way a frame loop would, for at most 20 s.
bool finishes(const eng::TextRequest& request) {
    for (int i = 0; i < 2000 && !request.done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return request.done();
}

// A loop-back port that nothing listens on: bound, then closed again.
int closedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    // The port is left at zero, so the kernel picks a free one at bind and getsockname reads it
    // back.
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), n);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    ::close(fd);
    return ntohs(a.sin_port);
}

// A loop-back server that takes connections (the kernel's backlog) and never answers.
struct SilentServer {
    // Stays open for the life of the object; closing it is what ends the pending connections.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int port = 0;
    SilentServer() {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), n);
        ::listen(fd, 8);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
        port = ntohs(a.sin_port);
    }
    ~SilentServer() { ::close(fd); }
};

// A loop-back server that answers one connection with `reply`, on its own thread.
struct OneReplyServer {
    // Declared before the thread, so it is listening before the thread starts and is closed only
    // after the destructor has joined it.
    SilentServer socket;
    std::thread thread;
    explicit OneReplyServer(std::string reply) {
        // The reply is captured by copy because the parameter is gone once the constructor
        // returns, possibly before the thread sends it.
        thread = std::thread([this, reply] {
            const int c = ::accept(socket.fd, nullptr, nullptr);
            char buffer[4096];
            (void)::recv(c, buffer, sizeof buffer, 0);   // the request; its content does not matter
            (void)::send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::close(c);
        });
    }
    // The thread waits in accept until a client connects, so each server needs one connection or
    // this join does not return.
    ~OneReplyServer() { thread.join(); }
};

// libcurl is not loaded at start-up: only the first request opens it. A
// closed loop-back port refuses at once, so no network is needed; the
// worker leaves its failure in the request and logs nothing.
TEST(CurlWeb, OpensLibcurlOnTheFirstRequestAndFetchesOffTheCaller) {
    // Holds only while nothing earlier in the process has loaded libcurl, so this test must run
    // before the others that make requests through it.
    ASSERT_FALSE(curlLoaded()) << "libcurl is linked into the process";
    auto web = eng::makeCurlWeb();
    EXPECT_FALSE(curlLoaded());
    const std::string url = "http://127.0.0.1:" + std::to_string(closedPort()) + "/x.xml";
    EXPECT_FALSE(web->canReach(url));
    EXPECT_TRUE(curlLoaded());
    // Cleared after canReach, so the check for an empty log covers the fetch alone.
    eng::Log::clear();
    const auto request = web->requestText(url);
    ASSERT_TRUE(finishes(*request));
    EXPECT_EQ(request->text(), std::nullopt);
    EXPECT_EQ(request->failure(), "cannot fetch " + url + ": Couldn't connect to server");
    EXPECT_TRUE(eng::Log::lines().empty());
}

TEST(CurlWeb, TakesATextOnlyFromA2xxAnswer) {
    auto web = eng::makeCurlWeb();
    // The failure column holds just the ending, because the URL before it contains a port known
    // only at run time.
    const struct {
        std::string reply;
        std::optional<std::string> text;
        std::string failure;
    } cases[] = {
        {"HTTP/1.0 200 OK\r\nContent-Length: 7\r\n\r\n<Root/>", "<Root/>", ""},
        {"HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n", std::nullopt, ": status 404"},
        {"HTTP/1.0 301 Moved\r\nLocation: /y\r\nContent-Length: 0\r\n\r\n", std::nullopt, ": status 301"},
    };
    // The 301 row expects its own status as the failure: a redirect is not followed, and its
    // Location is not fetched.
    for (const auto& c : cases) {
        // One server per row, as each answers a single connection. The request has finished before
        // the server goes out of scope.
        OneReplyServer server(c.reply);
        const std::string url = "http://127.0.0.1:" + std::to_string(server.socket.port) + "/x.xml";
        const auto request = web->requestText(url);
        ASSERT_TRUE(finishes(*request)) << c.reply;
        EXPECT_EQ(request->text(), c.text) << c.reply;
        EXPECT_EQ(request->failure(), c.text ? "" : "cannot fetch " + url + c.failure) << c.reply;
    }
}

TEST(CurlWeb, FileUrlsAreDoneAtOnce) {
    const fs::path file = fs::temp_directory_path() / ("atelier curl file " + std::to_string(::getpid()) + ".xml");
    std::ofstream(file) << "<Root/>";
    auto web = eng::makeCurlWeb();
    // Here the spaces go in unescaped, and the file is still found.
    const auto found = web->requestText("file://" + file.string());
    // No polling: a local file is read before requestText returns, whether that succeeds or fails.
    ASSERT_TRUE(found->done());
    EXPECT_EQ(found->text(), "<Root/>");
    const auto missing = web->requestText("file:///surely/not/here.xml");
    ASSERT_TRUE(missing->done());
    EXPECT_EQ(missing->failure(), "cannot read file:///surely/not/here.xml");
    fs::remove(file);
}

// Going away while a fetch hangs and another waits: both fail as cancelled
// (not after the 5 s time-out) and the worker is joined.
TEST(CurlWeb, DestroyingCancelsWhatIsRunningAndQueued) {
    SilentServer server;
    auto web = eng::makeCurlWeb();
    const std::string url = "http://127.0.0.1:" + std::to_string(server.port) + "/x.xml";
    const auto running = web->requestText(url);
    // The added query makes the two failure messages differ, so each can be matched to its own
    // request.
    const auto queued = web->requestText(url + "?2");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));   // let the first one connect
    EXPECT_FALSE(running->done());
    // Destroys the web while the test still holds both requests, which therefore stay readable
    // afterwards.
    web.reset();
    ASSERT_TRUE(running->done());
    ASSERT_TRUE(queued->done());
    EXPECT_EQ(running->failure(), "cannot fetch " + url + ": cancelled");
    EXPECT_EQ(queued->failure(), "cannot fetch " + url + "?2: cancelled");
}

TEST(CurlWeb, MissingLibraryFailsEveryRequestWithOneLogLine) {
    eng::Log::clear();
    eng::Log::setEcho(false);
    const fs::path file = fs::temp_directory_path() / ("atelier curl " + std::to_string(::getpid()) + ".xml");
    std::ofstream(file) << "<Root/>";
    // A library name that cannot be loaded stands for a machine without libcurl.
    auto web = eng::makeCurlWebFrom("libcurl-not-installed.so.99");
    EXPECT_FALSE(web->canReach("http://127.0.0.1:1/"));
    EXPECT_FALSE(web->canReach("http://127.0.0.1:1/"));
    const auto remote = web->requestText("http://127.0.0.1:1/x.xml");
    // With no library there is nothing to wait for, so the request is already done when it is
    // returned.
    ASSERT_TRUE(remote->done());
    EXPECT_EQ(remote->failure(), "cannot fetch http://127.0.0.1:1/x.xml: libcurl is not available");
    // Local files do not go through libcurl, so they still work.
    EXPECT_EQ(web->requestText("file://" + file.string())->text(), "<Root/>");
    // Two reachability checks and a remote request needed the library, yet its absence was logged
    // once.
    EXPECT_EQ(logLinesWith("cannot load libcurl-not-installed.so.99"), 1);
    eng::Log::setEcho(true);
    fs::remove(file);
}

}  // namespace
